// Recurring appointments as an office plans a weekly round with them: the
// exception rows of a series, deleting a series, the crew clash check over
// every occurrence, checks after every kind of move, two workstations booking
// the same person, reminders from the server, a whole-series move across the
// spring clock change, the memo print and the user's colour.

#include "adatteszt.h"
#include "ablakteszt.h"
#include "bongeszoteszt.h"

#include "admin/tfelhasznalokform.h"
#include "db/datasource.h"
#include "db/memdataset.h"
#include "db/sqldataset.h"
#include "generic/tformaltalanosegymezotszerkeszt.h"
#include "naptar/naptarlegenyseg.h"
#include "naptar/naptarmunkalap.h"
#include "naptar/naptarnyomtatas.h"
#include "naptar/taltalanosnaptarform.h"
#include "pdfszoveg.h"
#include "widgets/dbcolorcombo.h"
#include "widgets/dbnavigator.h"
#include "widgets/dialogs.h"
#include "widgets/scheduler.h"
#include "widgets/schedulereventeditor.h"
#include "widgets/schedulerreminders.h"
#include "widgets/schedulerstorage.h"
#include "worksheets/tmunkalapform.h"

#include <QPushButton>

#include <QDateTimeEdit>
#include <QListWidget>
#include <QMenu>
#include <QSqlError>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <memory>

using ui::Dialogs;
using ui::SchedulerEvent;

namespace {

// Builds a local wall-clock time from a date, an hour and a minute (minute 0 by default). Because
// main sets TZ to Europe/Budapest, times on either side of a clock change keep their written hour.
QDateTime Ido(const QDate &d, int ora, int perc = 0)
{
    return QDateTime(d, QTime(ora, perc));
}

// A Monday at least a week ahead: the series checks look a year ahead from today.
QDate Hetfo()
{
    // dayOfWeek runs from Monday 1 to Sunday 7, so 8 - dayOfWeek is the distance to the next
    // Monday, and + 7 skips one more week. On a Wednesday (3) the result is 5 + 7 = 12 days ahead;
    // on a Monday (1) it is 14. The result is always a Monday 8 to 14 days from today.
    const QDate ma = QDate::currentDate();
    return ma.addDays(8 - ma.dayOfWeek() + 7);
}

// The next last Sunday of March (the spring change of the clocks in Budapest).
QDate TavasziValtas()
{
    // Tries each year from the current one until the change date lies after today. It returns that
    // year's date if it is still ahead, otherwise next year's.
    for (int ev = QDate::currentDate().year();; ++ev) {
        QDate d(ev, 3, 31);
        // Steps back from 31 March to its Sunday: Sunday gives 7 % 7 = 0 and stays put, while a
        // Wednesday (3) goes back three days to the 28th.
        d = d.addDays(-(d.dayOfWeek() % 7));
        if (d > QDate::currentDate())
            return d;
    }
}

// Worksheet record with the given id and a company name built from it; the other three values are
// the same for every worksheet.
TNaptarMunkalap Munkalap(const QString &azon)
{
    return {azon, QStringLiteral("Cég ") + azon, QStringLiteral("1111"), QStringLiteral("Budapest"),
            QStringLiteral("Fő utca 1.")};
}

// Texts of the dialog messages recorded since the last Dialogs::clear(), keeping only the given
// kind, in the order they were recorded.
QStringList Uzenetek(Dialogs::Kind kind)
{
    QStringList out;
    for (const Dialogs::Message &m : Dialogs::messages())
        if (m.kind == kind)
            out << m.text;
    return out;
}

} // namespace

// Each test starts from the tables emptied in init(). Appointments are put straight into the
// database through the helpers below, then read back through TAltalanosNaptarForm windows or the
// calendar functions, and checked against the rows and the recorded dialog messages.
class TstNaptarSorozat : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> tdb;
    // Kept as a member so the directory handed to AblakTesztKornyezet lives for the whole test
    // run.
    QTemporaryDir programDir;

    // Inserts a plain appointment (Type 0, State 2) and returns its ID as the highest ID in
    // naptar. This is the new row only while no other connection inserts in between.
    int Esemeny(const QDateTime &kezdet, const QDateTime &vege, const QString &caption, const QString &munkalap = QStringLiteral("A001"),
                const QString &tipus = NaptarTipusKivitelezes, int options = 0)
    {
        tdb->exec(QStringLiteral("insert into naptar (Start, Finish, Caption, Type, Options, State, SajatTipus, munkalap_azon)"
                                 " values (?, ?, ?, 0, ?, 2, ?, ?)"),
                  {kezdet, vege, caption, options, tipus, munkalap});
        return tdb->scalar(QStringLiteral("select max(ID) from naptar")).toInt();
    }

    // Inserts a series row (Type 1) whose RecurrenceInfo holds the rule text, such as
    // "FREQ=WEEKLY;COUNT=4". A rule without COUNT repeats with no end.
    int Sorozat(const QDateTime &kezdet, const QDateTime &vege, const QString &szabaly, const QString &caption,
                const QString &munkalap = QStringLiteral("A001"), const QString &tipus = NaptarTipusKivitelezes, int options = 0)
    {
        tdb->exec(QStringLiteral("insert into naptar (Start, Finish, Caption, Type, Options, State, RecurrenceInfo,"
                                 " SajatTipus, munkalap_azon) values (?, ?, ?, 1, ?, 2, ?, ?, ?)"),
                  {kezdet, vege, caption, options, szabaly, tipus, munkalap});
        return tdb->scalar(QStringLiteral("select max(ID) from naptar")).toInt();
    }

    // A deleted (3) or changed (4) occurrence of the series.
    int Kivetel(int sorozat, int index, int tipus, const QDateTime &kezdet, const QDateTime &vege,
                const QString &munkalap = QStringLiteral("A001"), const QString &sajatTipus = NaptarTipusKivitelezes)
    {
        // The exception row points to its series through ParentID and to the occurrence through
        // the zero-based RecurrenceIndex. Its caption is always 'kivétel', which lets the tests
        // check whether such rows still show.
        tdb->exec(QStringLiteral("insert into naptar (Start, Finish, Caption, Type, Options, State, ParentID, RecurrenceIndex,"
                                 " SajatTipus, munkalap_azon) values (?, ?, 'kivétel', ?, 0, 2, ?, ?, ?, ?)"),
                  {kezdet, vege, tipus, sorozat, index, sajatTipus, munkalap});
        return tdb->scalar(QStringLiteral("select max(ID) from naptar")).toInt();
    }

    int Tag(const QString &vezetek, const QString &kereszt)
    {
        // Adds a crew member and returns its auto-increment key.
        tdb->exec(QStringLiteral("insert into legenyseg (Legenyseg_VezetekNev, Legenyseg_KeresztNev) values (?, ?)"),
                  {vezetek, kereszt});
        return tdb->scalar(QStringLiteral("select max(Legenyseg_AutoInc) from legenyseg")).toInt();
    }

    void Beoszt(int naptar, int tag)
    {
        // Copies the member's names into the assignment row through insert-select, always under
        // worksheet A001 whatever the appointment's worksheet. If no member has the given key,
        // nothing is inserted.
        tdb->exec(QStringLiteral("insert into naptar_munkalap_legenyseg (nml_naptarazon, nml_legenysegazon, nml_munkalap_azon,"
                                 " nml_legenyseg_vezteteknev, nml_legenyseg_keresztnev)"
                                 " select ?, Legenyseg_AutoInc, 'A001', Legenyseg_VezetekNev, Legenyseg_KeresztNev"
                                 " from legenyseg where Legenyseg_AutoInc = ?"),
                  {naptar, tag});
    }

    // Number of assignment rows the member has on any appointment.
    int Beosztasok(int tag)
    {
        return tdb->scalar(QStringLiteral("select count(*) from naptar_munkalap_legenyseg where nml_legenysegazon = ?"), {tag})
            .toInt();
    }

    // The boolean selects a per-worksheet window for the given type and worksheet. Month view on a
    // single date shows the whole month, and qWait(0) runs queued events so shownEvents() is
    // filled before the test reads it.
    std::unique_ptr<TAltalanosNaptarForm> Ablak(bool munkalapra, const QString &tipus, const QDate &nap,
                                                const TNaptarMunkalap &m = Munkalap(QStringLiteral("A001")))
    {
        auto w = std::make_unique<TAltalanosNaptarForm>();
        w->Beallit(munkalapra, tipus, m);
        w->Scheduler->setViewType(ui::Scheduler::ViewType::Month);
        w->Scheduler->showDates(nap, nap);
        w->show();
        QTest::qWait(0);
        return w;
    }

    // First shown occurrence starting on that day, matching the caption when one is given. With no
    // match it returns a default event, which is why callers check start.isValid().
    static SchedulerEvent Latszo(TAltalanosNaptarForm *w, const QDate &nap, const QString &caption = {})
    {
        for (const SchedulerEvent &e : w->Scheduler->shownEvents())
            if (e.start.date() == nap && (caption.isEmpty() || e.caption == caption))
                return e;
        return {};
    }

    // Start dates of every shown occurrence with that caption, in the order of shownEvents().
    static QList<QDate> Napok(TAltalanosNaptarForm *w, const QString &caption)
    {
        QList<QDate> out;
        for (const SchedulerEvent &e : w->Scheduler->shownEvents())
            if (e.caption == caption)
                out << e.start.date();
        return out;
    }

    // Opens the crew window of the selected appointment and ticks the
    // members named in the picker behind its insert button.
    void LegenysegValaszt(TAltalanosNaptarForm *w, const QStringList &vezeteknevek)
    {
        // Both handlers are registered before w->Legenyseg() opens anything. The outer one acts on
        // the crew list. Inside it, the inner one is registered before the insert button opens the
        // picker, so the picker is handled while the click is still running.
        AmikorMegnyilik([vezeteknevek](TAltalanosBongeszesForm *lista) {
            AmikorMegnyilik(
                [vezeteknevek](TAltalanosBongeszesForm *valaszto) {
                    // The picker's rows sit in an in-memory data set. Each row whose surname is
                    // listed gets its checkb field set and posted before the picker closes with 1.
                    auto *tagok = qobject_cast<db::MemDataSet *>(valaszto->AltalanosBongeszesDataSource->dataSet());
                    QVERIFY(tagok);
                    for (int i = 0; i < tagok->recordCount(); ++i) {
                        tagok->moveTo(i);
                        if (vezeteknevek.contains(tagok->asString(QStringLiteral("Legenyseg_VezetekNev")))) {
                            tagok->edit();
                            tagok->setValue(QStringLiteral("checkb"), 1);
                            tagok->post();
                        }
                    }
                    valaszto->Bezar(1);
                },
                lista);
            lista->AltalanosNavigator->click(ui::DbNavigator::Insert);
            // The crew list closes with 0 once the picker has returned.
            lista->Bezar(0);
        });
        w->Legenyseg();
    }

private slots:
    void initTestCase()
    {
        // Sets up the test database and program directory once for all tests, then logs in the
        // test user.
        tdb = AblakTesztKornyezet(QStringLiteral("naptarsorozat"), programDir);
        REQUIRE_TEST_DB(*tdb);
        TesztFelhasznaloBejelentkezve();
    }

    void init()
    {
        // Every test starts with MindigIgen answering the dialogs; some tests switch to a callback
        // that returns false.
        Dialogs::setTestMode(MindigIgen);
        Dialogs::clear();
        UjMunkalapFelvitel = false;
        // Clears the tables the tests fill. felhasznalok is kept; felhasznaloSzine removes its own
        // user row itself.
        for (const char *t : {"naptar", "naptar_munkalap_legenyseg", "legenyseg", "munkalap"})
            tdb->exec(QStringLiteral("delete from %1").arg(QString::fromLatin1(t)));
        // A001's user 'Teszt Elek' and A002's 'Más Valaki' differ, so felhasznaloSzine can colour
        // the appointments of one worksheet and not the other.
        tdb->exec(QStringLiteral("insert into munkalap (munkalap_azon, munkalap_fazis, munkalap_cegnev, munkalap_felhasznalo)"
                                 " values ('A001', 'FelmeresreVar', 'Kovács Béla', 'Teszt Elek'),"
                                 " ('A002', 'Ajanlat', 'Nagy Anna', 'Más Valaki')"));
    }

    void cleanup() { AblakTesztUtan(); }

    // In "Összes esemény" with A001 selected, an occurrence of A002's weekly
    // survey series is deleted and another one moved: both exception rows
    // belong to A002 as surveys, and A002's own survey window shows the
    // series as changed (three occurrences, one of them moved).
    void kivetelSorozatMunkalapjaEsTipusa()
    {
        // 2 March 2026 is a Monday, so the four weekly occurrences fall on 2, 9, 16 and 23 March,
        // all inside the month view.
        const QDate h = QDate(2026, 3, 2);
        const int s = Sorozat(Ido(h, 10), Ido(h, 11), QStringLiteral("FREQ=WEEKLY;COUNT=4"), QStringLiteral("felmérés"),
                              QStringLiteral("A002"), NaptarTipusFelmeres);
        auto w = Ablak(false, QString(), h);
        QCOMPARE(Napok(w.get(), QStringLiteral("felmérés")).size(), 4);
        // Deletes the second occurrence (index 1), which should leave a Type 3 exception row.
        w->Scheduler->selectEvent(Latszo(w.get(), h.addDays(7)));
        QVERIFY(w->Scheduler->deleteSelected());
        const SchedulerEvent harmadik = Latszo(w.get(), h.addDays(14));
        // Moves the third occurrence (16 March) to Tuesday the 17th, which should leave a Type 4
        // row.
        QVERIFY(w->Scheduler->moveEvent(harmadik, Ido(h.addDays(15), 10), Ido(h.addDays(15), 11)));
        // Ordering by Type gives the deleted row first and the moved row second. Both must carry
        // the series' survey type and worksheet, not the A001 selected in the window.
        QSqlQuery q = tdb->exec(QStringLiteral("select Type, SajatTipus, munkalap_azon from naptar where ParentID = ? order by Type"),
                                {s});
        for (int tipus : {3, 4}) {
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), tipus);
            QCOMPARE(q.value(1).toString(), NaptarTipusFelmeres);
            QCOMPARE(q.value(2).toString(), QStringLiteral("A002"));
        }
        QVERIFY(!q.next());

        auto a002 = Ablak(true, NaptarTipusFelmeres, h, Munkalap(QStringLiteral("A002")));
        // The remaining occurrences are 2, 17 and 23 March: h, h + 15 and h + 21.
        QCOMPARE(Napok(a002.get(), QStringLiteral("felmérés")), (QList<QDate>{h, h.addDays(15), h.addDays(21)}));
        // a new appointment of the window still takes the window's rule
        w->Scheduler->setSelectedRange(Ido(h, 14), Ido(h, 15));
        // The editor is accepted as opened, so the stored type and worksheet come from the window
        // alone. The only Type 0 row must carry MunkalapEsemeny and A001.
        AmikorModal<ui::SchedulerEventEditor>([](ui::SchedulerEventEditor *e) { e->accept(); });
        w->UjEsemeny();
        QCOMPARE(tdb->scalar(QStringLiteral("select concat(SajatTipus, '/', munkalap_azon) from naptar"
                                            " where Type = 0")).toString(),
                 QStringLiteral("MunkalapEsemeny/A001"));
    }

    // The whole series goes from the scheduler's own menu with its changed
    // and deleted occurrences (also one the window has not read, left by an
    // older client under another worksheet) and all their crew rows; other
    // appointments and their crew stay.
    void sorozatTorleseKivetelekkel()
    {
        const QDate h = QDate(2026, 3, 2);
        const int tag = Tag(QStringLiteral("Kiss"), QStringLiteral("Péter"));
        // Six Mondays from 2 March. Occurrence 1 is moved to Tuesday the 10th, occurrence 2 is
        // deleted, and occurrence 3 is moved to the 24th under A002 as a survey. The A001
        // construction window does not read that last row.
        const int s = Sorozat(Ido(h, 10), Ido(h, 11), QStringLiteral("FREQ=WEEKLY;COUNT=6"), QStringLiteral("heti"));
        const int valtozott = Kivetel(s, 1, 4, Ido(h.addDays(8), 10), Ido(h.addDays(8), 11));
        Kivetel(s, 2, 3, Ido(h.addDays(14), 10), Ido(h.addDays(14), 11));
        const int arva = Kivetel(s, 3, 4, Ido(h.addDays(22), 10), Ido(h.addDays(22), 11), QStringLiteral("A002"),
                                 NaptarTipusFelmeres);
        const int marad = Esemeny(Ido(h, 13), Ido(h, 14), QStringLiteral("marad"));
        // Crew rows go on the series, both changed occurrences and the separate appointment, so
        // the deletion must remove three of the four.
        for (int id : {s, valtozott, arva, marad})
            Beoszt(id, tag);

        auto w = Ablak(true, NaptarTipusKivitelezes, h);
        const SchedulerEvent elso = Latszo(w.get(), h, QStringLiteral("heti"));
        QVERIFY(elso.start.isValid());
        w->Scheduler->selectEvent(elso);
        QMenu menu;
        const QList<SchedulerEvent> &latszok = w->Scheduler->shownEvents();
        // fillMenu takes an index into shownEvents(), so the selected occurrence is found there by
        // its event key.
        const int index = int(std::find_if(latszok.begin(), latszok.end(),
                                           [&](const SchedulerEvent &x) { return ui::Scheduler::eventKey(x) == ui::Scheduler::eventKey(elso); })
                              - latszok.begin());
        w->Scheduler->fillMenu(&menu, index);
        QAction *torles = menu.findChild<QAction *>(QStringLiteral("schedulerDeleteSeries"));
        QVERIFY(torles);
        torles->trigger();
        // No series row and no exception row of any kind may remain.
        QCOMPARE(tdb->scalar(QStringLiteral("select count(*) from naptar where ID = ? or ParentID = ?"), {s, s}).toInt(), 0);
        // Only marad's crew row may remain. With two or more left, group_concat returns text
        // containing a comma, toInt() gives 0 and the comparison fails.
        QCOMPARE(tdb->scalar(QStringLiteral("select group_concat(nml_naptarazon) from naptar_munkalap_legenyseg")).toInt(), marad);
        // The view must drop the series and its exceptions at once, with no refresh by the test.
        QCOMPARE(Napok(w.get(), QStringLiteral("heti")), QList<QDate>{});
        QCOMPARE(Napok(w.get(), QStringLiteral("kivétel")), QList<QDate>{});
    }

    // The scheduler's own menu: open and delete an appointment; for an
    // occurrence this one or the whole series; on an empty place a new one.
    void sajatMenu()
    {
        const QDate h = QDate(2026, 3, 2);
        Sorozat(Ido(h, 10), Ido(h, 11), QStringLiteral("FREQ=WEEKLY;COUNT=2"), QStringLiteral("heti"));
        Esemeny(Ido(h, 13), Ido(h, 14), QStringLiteral("sima"));
        auto w = Ablak(true, NaptarTipusKivitelezes, h);
        // Object names of the menu actions that fillMenu adds for the shown event at that index.
        auto nevek = [&](int index) {
            QMenu menu;
            w->Scheduler->fillMenu(&menu, index);
            QStringList out;
            for (QAction *a : menu.actions())
                out << a->objectName();
            return out;
        };
        const QList<SchedulerEvent> &e = w->Scheduler->shownEvents();
        // Indexes of the plain appointment and of the first shown occurrence of the series (2
        // March).
        const int sima = int(std::find_if(e.begin(), e.end(), [](const SchedulerEvent &x) { return x.caption == QLatin1String("sima"); }) - e.begin());
        const int heti = int(std::find_if(e.begin(), e.end(), [](const SchedulerEvent &x) { return x.caption == QLatin1String("heti"); }) - e.begin());
        QCOMPARE(nevek(sima), (QStringList{QStringLiteral("schedulerOpen"), QStringLiteral("schedulerDelete")}));
        QCOMPARE(nevek(heti), (QStringList{QStringLiteral("schedulerOpen"), QStringLiteral("schedulerDeleteOccurrence"),
                                            QStringLiteral("schedulerDeleteSeries")}));
        // Index -1 stands for an empty place in the view, which offers only a new appointment.
        QCOMPARE(nevek(-1), QStringList{QStringLiteral("schedulerNew")});
        QMenu menu;
        // Selects and deletes only the 2 March occurrence. The 9 March one (h + 7) stays, with one
        // Type 3 row for the deleted date.
        w->Scheduler->selectEvent(e.at(heti));
        w->Scheduler->fillMenu(&menu, heti);
        menu.findChild<QAction *>(QStringLiteral("schedulerDeleteOccurrence"))->trigger();
        QCOMPARE(Napok(w.get(), QStringLiteral("heti")), QList<QDate>{h.addDays(7)});
        QCOMPARE(tdb->scalar(QStringLiteral("select count(*) from naptar where Type = 3")).toInt(), 1);
    }

    // The crew clash check against recurrence: the busy member's appointment
    // ("másik") and the one they are being assigned to ("ez"), each plain or a
    // weekly series (begun weeks ago where it says so), with exceptions,
    // all-day appointments and a change of the clocks between.
    void utkozesIsmetlodessel_data()
    {
        // "másik" is the appointment the member already has; "ez" is the one they are being added
        // to.
        QTest::addColumn<QString>("masik");   // "sima" / "sorozat" / "egesznap"
        QTest::addColumn<QDateTime>("masikKezdet");
        QTest::addColumn<QDateTime>("masikVege");
        QTest::addColumn<int>("masikKivetel");   // 0 none, 3 occurrence 4 deleted, 4 occurrence 4 moved a day on
        QTest::addColumn<QString>("ez");
        QTest::addColumn<QDateTime>("ezKezdet");
        QTest::addColumn<QDateTime>("ezVege");
        // For a plain "ez" this is its own start. For a series it is the start of its first
        // occurrence that clashes.
        QTest::addColumn<QDateTime>("utkozes");   // the first clashing start, invalid: none
        // h lies 8 to 14 days ahead and regen 28 days before it, so a weekly series begun on regen
        // has its occurrence index 4 on h.
        const QDate h = Hetfo();
        const QDate regen = h.addDays(-28);
        const QDate valtas = TavasziValtas();
        // valtas is a Sunday, so six days before it and one day after it are the Mondays on either
        // side of the change.
        const QDate elotte = valtas.addDays(-6), utana = valtas.addDays(1);   // Mondays around it
        QTest::newRow("series begun weeks ago vs plain this week")
            << "sorozat" << Ido(regen, 10) << Ido(regen, 12) << 0 << "sima" << Ido(h, 11) << Ido(h, 13) << Ido(h, 11);
        QTest::newRow("series vs plain at another hour")
            << "sorozat" << Ido(regen, 10) << Ido(regen, 12) << 0 << "sima" << Ido(h, 13) << Ido(h, 14) << QDateTime();
        // The series "ez" runs from h at 10 to 12. Its first two occurrences are free, and the
        // third, on h + 14, meets the plain appointment at 10:00.
        QTest::newRow("plain vs series: the first clashing date")
            << "sima" << Ido(h.addDays(14), 10) << Ido(h.addDays(14), 11) << 0 << "sorozat" << Ido(h, 10) << Ido(h, 12)
            << Ido(h.addDays(14), 10);
        QTest::newRow("series vs series")
            << "sorozat" << Ido(regen, 10) << Ido(regen, 12) << 0 << "sorozat" << Ido(h.addDays(7), 11)
            << Ido(h.addDays(7), 13) << Ido(h.addDays(7), 11);
        QTest::newRow("the occurrence is deleted")
            << "sorozat" << Ido(regen, 10) << Ido(regen, 12) << 3 << "sima" << Ido(h, 11) << Ido(h, 13) << QDateTime();
        QTest::newRow("the occurrence moved away")
            << "sorozat" << Ido(regen, 10) << Ido(regen, 12) << 4 << "sima" << Ido(h, 11) << Ido(h, 13) << QDateTime();
        QTest::newRow("the occurrence moved here")
            << "sorozat" << Ido(regen, 10) << Ido(regen, 12) << 4 << "sima" << Ido(h.addDays(1), 11)
            << Ido(h.addDays(1), 13) << Ido(h.addDays(1), 11);
        // All-day appointments end at midnight of the next day, and that boundary alone does not
        // clash.
        QTest::newRow("all day on consecutive days")
            << "egesznap" << Ido(h, 0) << Ido(h.addDays(1), 0) << 0 << "egesznap" << Ido(h.addDays(1), 0)
            << Ido(h.addDays(2), 0) << QDateTime();
        QTest::newRow("all day vs a job that day")
            << "egesznap" << Ido(h, 0) << Ido(h.addDays(1), 0) << 0 << "sima" << Ido(h, 22) << Ido(h, 23) << Ido(h, 22);
        // Timed appointments do clash when one ends at the very minute the other starts.
        QTest::newRow("timed: ending as this starts still clashes")
            << "sima" << Ido(h, 8) << Ido(h, 10) << 0 << "sima" << Ido(h, 10) << Ido(h, 12) << Ido(h, 10);
        QTest::newRow("timed: a minute apart")
            << "sima" << Ido(h, 8) << Ido(h, 9, 59) << 0 << "sima" << Ido(h, 10) << Ido(h, 12) << QDateTime();
        QTest::newRow("series across the spring clock change")
            << "sorozat" << Ido(elotte, 10) << Ido(elotte, 11) << 0 << "sima" << Ido(utana, 10, 30) << Ido(utana, 11)
            << Ido(utana, 10, 30);
        // Stepping the series by a fixed seven times 24 hours would put the occurrence after the
        // spring change at 11:00 to 12:00, which would meet 11:01. No clash is expected, so
        // occurrences must keep 10:00 on the wall clock.
        QTest::newRow("across the clock change, an hour later is free")
            << "sorozat" << Ido(elotte, 10) << Ido(elotte, 11) << 0 << "sima" << Ido(utana, 11, 1) << Ido(utana, 12)
            << QDateTime();
    }

    void utkozesIsmetlodessel()
    {
        QFETCH(QString, masik);
        QFETCH(QDateTime, masikKezdet);
        QFETCH(QDateTime, masikVege);
        QFETCH(int, masikKivetel);
        QFETCH(QString, ez);
        QFETCH(QDateTime, ezKezdet);
        QFETCH(QDateTime, ezVege);
        QFETCH(QDateTime, utkozes);
        const int tag = Tag(QStringLiteral("Kiss"), QStringLiteral("Péter"));
        const int egesz = int(SchedulerEvent::AllDay);
        // A plain or all-day "másik" goes under A002 and a series under A001. Both rules are plain
        // FREQ=WEEKLY with no end.
        const int m = masik == QLatin1String("sorozat")
                          ? Sorozat(masikKezdet, masikVege, QStringLiteral("FREQ=WEEKLY"), QStringLiteral("másik"))
                          : Esemeny(masikKezdet, masikVege, QStringLiteral("másik"), QStringLiteral("A002"),
                                    NaptarTipusKivitelezes, masik == QLatin1String("egesznap") ? egesz : 0);
        if (masikKivetel) {
            // the fifth occurrence (index 4): this week's
            const QDateTime k = masikKezdet.addDays(28 + (masikKivetel == 4 ? 1 : 0));
            Kivetel(m, 4, masikKivetel, k, masikVege.addDays(28 + (masikKivetel == 4 ? 1 : 0)));
        }
        Beoszt(m, tag);
        const int e = ez == QLatin1String("sorozat")
                          ? Sorozat(ezKezdet, ezVege, QStringLiteral("FREQ=WEEKLY"), QStringLiteral("ez"))
                          : Esemeny(ezKezdet, ezVege, QStringLiteral("ez"), QStringLiteral("A001"), NaptarTipusKivitelezes,
                                    ez == QLatin1String("egesznap") ? egesz : 0);
        // The member goes into the result only if no clash is found. The test expects an empty
        // list exactly when a clash is expected.
        const QList<TNaptarLegenysegTag> hozzaadva =
            LegenysegHozzaad(e, QStringLiteral("A001"), {ezKezdet, ezVege, ez == QLatin1String("egesznap")},
                             {{tag, QStringLiteral("Kiss"), QStringLiteral("Péter")}}, nullptr);
        QCOMPARE(hozzaadva.isEmpty(), utkozes.isValid());
        // The date of the clash is appended to the warning only when "ez" is a series, because
        // only then does it differ from the times being saved.
        const QString vart = QStringLiteral("Időpont ütközés:Kiss Péter már egy másik eseményhez van adva.")
                             + (ez == QLatin1String("sorozat") && utkozes.isValid()
                                    ? utkozes.toString(QStringLiteral(" (yyyy.MM.dd. HH:mm)")) : QString());
        QCOMPARE(Uzenetek(Dialogs::Kind::Warning), utkozes.isValid() ? QStringList{vart} : QStringList{});
        // the other way round: the same check from the other appointment's side
        QCOMPARE(ElsoUtkozes(tag, EsemenyIdopontjai(e, {ezKezdet, ezVege, ez == QLatin1String("egesznap")}), e), utkozes);
    }

    // The crew window opened on this week's occurrence of a series begun
    // weeks ago checks that occurrence, not the series' first times.
    void legenysegElofordulason()
    {
        const QDate h = Hetfo();
        const int tag = Tag(QStringLiteral("Kiss"), QStringLiteral("Péter"));
        // The member is busy on h from 10:30 to 11:00. This clashes only with this week's
        // occurrence (10 to 12 on h), not with the series' first times four weeks earlier.
        const int mas = Esemeny(Ido(h, 10, 30), Ido(h, 11), QStringLiteral("máshol"), QStringLiteral("A002"));
        Beoszt(mas, tag);
        const int s = Sorozat(Ido(h.addDays(-28), 10), Ido(h.addDays(-28), 12), QStringLiteral("FREQ=WEEKLY"),
                              QStringLiteral("heti"));
        auto w = Ablak(true, NaptarTipusKivitelezes, h);
        w->Scheduler->setViewType(ui::Scheduler::ViewType::Week);
        w->Scheduler->showDates(h, h);
        w->Scheduler->selectEvent(Latszo(w.get(), h, QStringLiteral("heti")));
        LegenysegValaszt(w.get(), {QStringLiteral("Kiss")});
        // The warning carries the start of the occurrence being edited, h at 10:00, and the member
        // is not added to the series.
        QCOMPARE(Uzenetek(Dialogs::Kind::Warning),
                 QStringList{QStringLiteral("Időpont ütközés:Kiss Péter már egy másik eseményhez van adva.")
                             + Ido(h, 10).toString(QStringLiteral(" (yyyy.MM.dd. HH:mm)"))});
        QCOMPARE(EsemenyLegenysege(s).size(), 0);
    }

    // New times typed in the appointment editor are checked as a drag is;
    // a whole series moved by one occurrence is checked at every occurrence.
    void szerkesztoEsSorozatMozgatasa()
    {
        const QDate h = Hetfo();
        const int tag = Tag(QStringLiteral("Kiss"), QStringLiteral("Péter"));
        // "a" on Monday 8 to 9 and "ott" on Wednesday 10 to 11 share the member, so moving "a"
        // into Wednesday 10:30 to 11:00 clashes.
        const int a = Esemeny(Ido(h, 8), Ido(h, 9), QStringLiteral("a"));
        Beoszt(a, tag);
        const int ott = Esemeny(Ido(h.addDays(2), 10), Ido(h.addDays(2), 11), QStringLiteral("ott"), QStringLiteral("A002"));
        Beoszt(ott, tag);
        auto w = Ablak(true, NaptarTipusKivitelezes, h);
        w->Scheduler->setViewType(ui::Scheduler::ViewType::Week);
        w->Scheduler->showDates(h, h);
        AmikorModal<ui::SchedulerEventEditor>([&](ui::SchedulerEventEditor *ed) {
            // Finish is set before start, so the start typed next never lies after the finish held
            // at that moment (the old 9:00 on Monday).
            ed->finishEdit()->setDateTime(Ido(h.addDays(2), 11));
            ed->startEdit()->setDateTime(Ido(h.addDays(2), 10, 30));
            ed->accept();
        });
        QVERIFY(w->Scheduler->editEvent(Latszo(w.get(), h, QStringLiteral("a"))));
        // The new times are stored although a warning is shown, and the warning has no date
        // because "a" is plain.
        QCOMPARE(tdb->scalar(QStringLiteral("select Start from naptar where ID = ?"), {a}).toDateTime(), Ido(h.addDays(2), 10, 30));
        QCOMPARE(Uzenetek(Dialogs::Kind::Warning),
                 QStringList{QStringLiteral("Időpont ütközés:Kiss Péter már egy másik eseményhez van adva.")});

        // the series on Mondays, moved to Tuesdays: free this week, busy in three
        Dialogs::clear();
        const int s = Sorozat(Ido(h, 13), Ido(h, 14), QStringLiteral("FREQ=WEEKLY"), QStringLiteral("heti"));
        Beoszt(s, tag);
        // "később" is on h + 22, the Tuesday three weeks on, from 13:30 to 15:00. A series moved
        // to Tuesdays at 13 to 14 meets it there and is free in the weeks before.
        const int kesobb = Esemeny(Ido(h.addDays(22), 13, 30), Ido(h.addDays(22), 15), QStringLiteral("később"),
                                   QStringLiteral("A002"));
        Beoszt(kesobb, tag);
        // Reloads the view so the series and appointment just inserted are shown.
        w->Frissites();
        Dialogs::setTestMode([](const Dialogs::Message &) { return false; }); // not this one only: the series
        QVERIFY(w->Scheduler->moveEvent(Latszo(w.get(), h, QStringLiteral("heti")), Ido(h.addDays(1), 13), Ido(h.addDays(1), 14)));
        // The series row itself now starts on Tuesday, and the warning names the first clashing
        // occurrence, h + 22 at 13:00.
        QCOMPARE(tdb->scalar(QStringLiteral("select Start from naptar where ID = ?"), {s}).toDateTime(), Ido(h.addDays(1), 13));
        QCOMPARE(Uzenetek(Dialogs::Kind::Warning),
                 QStringList{QStringLiteral("Időpont ütközés:Kiss Péter már egy másik eseményhez van adva.")
                             + Ido(h.addDays(22), 13).toString(QStringLiteral(" (yyyy.MM.dd. HH:mm)"))});
    }

    // A whole series moved by a week across the spring change of the clocks
    // keeps its time of day: shifted by days on the wall clock.
    void sorozatMozgatasaOraatallitason()
    {
        const QDate valtas = TavasziValtas();
        const QDate elotte = valtas.addDays(-6);
        // The series starts the Monday before elotte. The occurrence on elotte lies before the
        // change, and its target seven days on lies after it.
        const int s = Sorozat(Ido(elotte.addDays(-7), 10), Ido(elotte.addDays(-7), 11), QStringLiteral("FREQ=WEEKLY"),
                              QStringLiteral("heti"));
        auto w = Ablak(true, NaptarTipusKivitelezes, elotte);
        Dialogs::setTestMode([](const Dialogs::Message &) { return false; }); // the whole series
        const SchedulerEvent e = Latszo(w.get(), elotte, QStringLiteral("heti"));
        QVERIFY(e.start.isValid());
        // The old and new occurrence lie 7 days less one hour apart in absolute time. Applying
        // that many seconds to the series' start, which is before the change, would give 9:00.
        // Stored 10:00 and 11:00 show the shift was made in days.
        QVERIFY(w->Scheduler->moveEvent(e, Ido(elotte.addDays(7), 10), Ido(elotte.addDays(7), 11)));
        QCOMPARE(tdb->scalar(QStringLiteral("select Start from naptar where ID = ?"), {s}).toDateTime(), Ido(elotte, 10));
        QCOMPARE(tdb->scalar(QStringLiteral("select Finish from naptar where ID = ?"), {s}).toDateTime(), Ido(elotte, 11));
    }

    // Two workstations book the same person for the same hour: the second
    // waits for the first one's transaction and then sees the clash.
    void ketMunkaallomas()
    {
        const QDate h = Hetfo();
        const int tag = Tag(QStringLiteral("Kiss"), QStringLiteral("Péter"));
        const int ez = Esemeny(Ido(h, 10), Ido(h, 12), QStringLiteral("ez"));
        // Set to 1 by the other thread once it holds the row lock and has written its clashing
        // appointment.
        std::atomic<int> allapot{0};
        QString hiba;
        const QString db = tdb->kemenyName();
        // The inner block destroys the connection handle and its query before removeDatabase,
        // which Qt requires of a named connection.
        QThread *masik = QThread::create([&] {
            {
                QSqlDatabase c = tdb->openAdmin(QStringLiteral("masik_munkaallomas"), db);
                QSqlQuery q(c);
                // Keeps only the first error, so a later failure does not hide the cause.
                auto futtat = [&](const QString &sql) {
                    if (!q.exec(sql) && hiba.isEmpty())
                        hiba = q.lastError().text();
                };
                futtat(QStringLiteral("start transaction"));
                // The for update lock on the member row is held until commit, 800 ms after allapot
                // turns 1.
                futtat(QStringLiteral("select Legenyseg_AutoInc from legenyseg where Legenyseg_AutoInc = %1 for update").arg(tag));
                futtat(QStringLiteral("insert into naptar (Start, Finish, Caption, Type, SajatTipus, munkalap_azon)"
                                      " values ('%1', '%2', 'másik gépen', 0, 'MunkalapEsemeny', 'A002')")
                           .arg(Ido(h, 11).toString(Qt::ISODate), Ido(h, 13).toString(Qt::ISODate)));
                // last_insert_id() on this connection ties the crew row to the appointment just
                // inserted.
                futtat(QStringLiteral("insert into naptar_munkalap_legenyseg (nml_naptarazon, nml_legenysegazon)"
                                      " values (last_insert_id(), %1)").arg(tag));
                allapot = 1;
                QThread::msleep(800);
                futtat(QStringLiteral("commit"));
                c.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("masik_munkaallomas"));
        });
        masik->start();
        // Waits until the other transaction holds the lock before the check in this thread starts.
        QTRY_COMPARE_WITH_TIMEOUT(allapot.load(), 1, 5000);
        const QList<TNaptarLegenysegTag> hozzaadva = LegenysegHozzaad(
            ez, QStringLiteral("A001"), {Ido(h, 10), Ido(h, 12)}, {{tag, QStringLiteral("Kiss"), QStringLiteral("Péter")}}, nullptr);
        // hiba is read only after wait(), when the other thread has finished writing it.
        masik->wait();
        delete masik;
        QVERIFY2(hiba.isEmpty(), qPrintable(hiba));
        QVERIFY(hozzaadva.isEmpty());
        // The only assignment is the other workstation's, so nothing was added here.
        QCOMPARE(Beosztasok(tag), 1);
        QCOMPARE(Uzenetek(Dialogs::Kind::Warning),
                 QStringList{QStringLiteral("Időpont ütközés:Kiss Péter már egy másik eseményhez van adva.")});
    }

    // Reminders come from the server whatever month is shown: a plain
    // appointment's and this week's occurrence of a series begun weeks ago.
    // Dismissed, they stay dismissed in a window opened afterwards; the
    // series reminds again of its next occurrence.
    void emlekeztetok()
    {
        // Current time cut to the whole minute, so the times listed below match the minute-precise
        // text.
        const QDateTime most(QDate::currentDate(), QTime(QTime::currentTime().hour(), QTime::currentTime().minute()));
        const int emlek = int(SchedulerEvent::Reminder);
        const int sima = Esemeny(most.addSecs(600), most.addSecs(1800), QStringLiteral("sima"), QStringLiteral("A001"),
                                 NaptarTipusKivitelezes, emlek);
        // The reminder time is 15 minutes before a start 10 minutes away, that is 5 minutes ago,
        // so it is due now.
        tdb->exec(QStringLiteral("update naptar set ReminderMinutes = 15, ReminderDate = Start - interval 15 minute where ID = ?"),
                  {sima});
        // Begun 28 days ago at the same time of day, so its occurrence index 4 is today, 10
        // minutes from now.
        const QDateTime kezdet = most.addDays(-28).addSecs(600);
        const int s = Sorozat(kezdet, kezdet.addSecs(1800), QStringLiteral("FREQ=WEEKLY"), QStringLiteral("heti"),
                              QStringLiteral("A001"), NaptarTipusKivitelezes, emlek);
        tdb->exec(QStringLiteral("update naptar set ReminderMinutes = 15, ReminderDate = Start - interval 15 minute where ID = ?"),
                  {s});
        // a deleted occurrence of it next week does not remind
        Kivetel(s, 5, 3, kezdet.addDays(35), kezdet.addDays(35).addSecs(1800));
        {
            // The month shown is years away, so the due reminders can only come from the server.
            auto w = Ablak(true, NaptarTipusKivitelezes, QDate(2020, 1, 1));
            ui::SchedulerReminders *r = w->Scheduler->reminders();
            r->check(most);
            // one is chosen, so "Elvetés" acts at once
            QCOMPARE(r->list()->selectedItems().size(), 1);
            QStringList listazott;
            for (const SchedulerEvent &e : r->listed())
                listazott << e.caption + e.start.toString(QStringLiteral(" yyyy.MM.dd. HH:mm"));
            listazott.sort();
            QCOMPARE(listazott, (QStringList{QStringLiteral("heti") + most.addSecs(600).toString(QStringLiteral(" yyyy.MM.dd. HH:mm")),
                                             QStringLiteral("sima") + most.addSecs(600).toString(QStringLiteral(" yyyy.MM.dd. HH:mm"))}));
            // Index 1 is dismissed before index 0, so the first dismissal does not shift the entry
            // still to be dismissed.
            QVERIFY(r->dismiss(1));
            QVERIFY(r->dismiss(0));
            QVERIFY(r->listed().isEmpty());
        }
        // Dismissing the plain appointment clears its Options, which held only the reminder flag.
        QCOMPARE(tdb->scalar(QStringLiteral("select Options from naptar where ID = ?"), {sima}).toInt(), 0);
        auto w = Ablak(true, NaptarTipusKivitelezes, QDate(2020, 1, 1));
        ui::SchedulerReminders *r = w->Scheduler->reminders();
        // A fresh window finds nothing due now or a minute later, so the dismissals were stored.
        QVERIFY(r->due(most).isEmpty());
        r->check(most.addSecs(60));
        QVERIFY(r->listed().isEmpty());
        // next week's occurrence is deleted; the one after reminds
        QVERIFY(r->due(most.addDays(7)).isEmpty());
        r->check(most.addDays(14));
        QCOMPARE(r->listed().size(), 1);
        QCOMPARE(r->listed().first().start, most.addDays(14).addSecs(600));
    }

    // A per-worksheet window with no worksheet selected stores no new
    // appointment: it says so and opens no editor.
    void ujEsemenyMunkalapNelkul()
    {
        // An empty worksheet record: a per-worksheet window with no worksheet selected.
        auto w = Ablak(true, NaptarTipusKivitelezes, QDate(2026, 3, 2), TNaptarMunkalap());
        bool szerkeszto = false;
        QObject gazda;
        // The timer is parented to gazda and fires only while this test runs. If an editor does
        // open, it is accepted, so the test ends instead of waiting on it; qWait(150) gives the
        // timer time to fire.
        QTimer::singleShot(100, &gazda, [&] {
            if (auto *ed = qobject_cast<ui::SchedulerEventEditor *>(QApplication::activeModalWidget())) {
                szerkeszto = true;
                ed->accept();
            }
        });
        w->UjEsemeny();
        QTest::qWait(150);
        QVERIFY(!szerkeszto);
        QCOMPARE(Uzenetek(Dialogs::Kind::Warning), QStringList{QStringLiteral("Nincs adat!")});
        QCOMPARE(tdb->scalar(QStringLiteral("select count(*) from naptar")).toInt(), 0);
    }

    // The memo print lists every occurrence of a series in the printed
    // dates, a deleted one not.
    void memoSorozattal()
    {
        const QDate h = QDate(2026, 3, 2);
        // The weekly occurrences fall on 2, 9, 16 and 23 March, and the one on the 16th (index 2)
        // is deleted.
        const int s = Sorozat(Ido(h, 10), Ido(h, 11), QStringLiteral("FREQ=WEEKLY;COUNT=4"), QStringLiteral("Heti seprés"));
        Kivetel(s, 2, 3, Ido(h.addDays(14), 10), Ido(h.addDays(14), 11));
        auto w = Ablak(true, NaptarTipusKivitelezes, h);
        QTemporaryDir dir;
        const QString fajl = dir.filePath(QStringLiteral("memo.pdf"));
        QString hiba;
        QVERIFY2(w->NyomtatasKeszit(int(NaptarNyomtatasiStilus::Memo))->pdf(fajl, &hiba), qPrintable(hiba));
        // simplified() folds the PDF's line breaks and spacing, so the dates and captions can be
        // searched as plain text.
        const QString szoveg = pdfteszt::szoveg(fajl).simplified();
        for (const QDate &d : {h, h.addDays(7), h.addDays(21)})
            QVERIFY2(szoveg.contains(d.toString(QStringLiteral("yyyy.MM.dd."))), qPrintable(szoveg.left(400)));
        QVERIFY(!szoveg.contains(h.addDays(14).toString(QStringLiteral("yyyy.MM.dd."))));
        // The caption appears once for each of the three remaining occurrences.
        QCOMPARE(szoveg.count(QStringLiteral("Heti seprés")), 3);
    }

    // "A kijelölt felhasználó szín azonosítója": the appointments of the
    // worksheets the user made take the colour; others keep theirs.
    void felhasznaloSzine()
    {
        tdb->exec(QStringLiteral("delete from felhasznalok where felhasznalo_loginnev = 'szines'"));
        // The user's name matches A001's munkalap_felhasznalo and not A002's, so only A001's
        // appointments should take the colour.
        tdb->exec(QStringLiteral("insert into felhasznalok (felhasznalo_loginnev, felhasznalo_nev) values ('szines', 'Teszt Elek')"));
        const int sajat = Esemeny(Ido(QDate(2026, 3, 2), 8), Ido(QDate(2026, 3, 2), 9), QStringLiteral("saját"));
        const int sorozat = Sorozat(Ido(QDate(2026, 3, 2), 10), Ido(QDate(2026, 3, 2), 11), QStringLiteral("FREQ=WEEKLY"),
                                    QStringLiteral("saját sorozat"));
        const int mase = Esemeny(Ido(QDate(2026, 3, 2), 8), Ido(QDate(2026, 3, 2), 9), QStringLiteral("másé"), QStringLiteral("A002"));
        // Every row starts at 255, so any row the colour does not reach keeps it.
        tdb->exec(QStringLiteral("update naptar set LabelColor = 255"));
        auto w = std::make_unique<TFelhasznalokForm>();
        w->show();
        QVERIFY(w->FelhasznalokQuery->locate(QStringLiteral("felhasznalo_loginnev"), QStringLiteral("szines")));
        const QColor kek(0, 0, 255);
        // Registered before SzinAzonosito opens the one-field editor: picks blue in its colour
        // combo and presses the select button.
        AmikorModal<TFormAltalanosEgyMezotSzerkeszt>([&](TFormAltalanosEgyMezotSzerkeszt *f) {
            f->findChild<ui::DbColorCombo *>()->chooseColor(kek);
            QTest::mouseClick(f->KivalasztGomb(), Qt::LeftButton);
        });
        w->SzinAzonosito();
        // The plain appointment and the series row take the combo's stored value for blue.
        for (int id : {sajat, sorozat})
            QCOMPARE(tdb->scalar(QStringLiteral("select LabelColor from naptar where ID = ?"), {id}).toInt(),
                     ui::DbColorCombo::toValue(kek));
        QCOMPARE(tdb->scalar(QStringLiteral("select LabelColor from naptar where ID = ?"), {mase}).toInt(), 255);
    }
};

int main(int argc, char **argv)
{
    // the clock changes of the tests are Budapest's
    qputenv("TZ", "Europe/Budapest");
    // tzset() makes the C library read the new TZ, and the process is set to it before
    // QApplication starts and before any test reads the local time.
    tzset();
    QApplication app(argc, argv);
    TstNaptarSorozat t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_naptarsorozat.moc"
