// The calendar window driven as a user would against a private database:
// which appointments it reads, what it writes for new appointments, moves,
// colours, names and crews, and the crew clash check.

#include "adatteszt.h"
#include "ablakteszt.h"
#include "bongeszoteszt.h"

#include "data/komponensszovegek.h"
#include "db/datasource.h"
#include "db/memdataset.h"
#include "db/sqldataset.h"
#include "naptar/naptarlegenyseg.h"
#include "naptar/naptarmunkalap.h"
#include "naptar/naptarnyomtatas.h"
#include "pdfszoveg.h"
#include "naptar/taltalanosnaptarform.h"
#include "widgets/dbcolorcombo.h"
#include "widgets/dbnavigator.h"
#include "widgets/dialogs.h"
#include "widgets/ribbon.h"
#include "widgets/ribbonbar.h"
#include "widgets/ribbonpage.h"
#include "widgets/scheduler.h"
#include "widgets/schedulereventeditor.h"
#include "widgets/schedulerpainting.h"
#include "widgets/schedulerstorage.h"
#include "widgets/schedulertimelineview.h"
#include "widgets/scheduleryearview.h"
#include "worksheets/tmunkalapform.h"

#include <QDir>
#include <QScopeGuard>
#include <QRegularExpression>
#include <QLineEdit>
#include <QMenu>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using ui::Dialogs;

namespace {

// A fixed day, 10 March 2026. Every appointment time in these tests is built from it or from a few
// days after it.
const QDate Nap(2026, 3, 10);

// Builds a date-time on d at ora:perc with zero seconds. For example, Ido(Nap, 11, 30) is
// 2026-03-10 11:30.
QDateTime Ido(const QDate &d, int ora, int perc = 0)
{
    return QDateTime(d, QTime(ora, perc));
}

// Press, moves with the button held (offscreen mouse moves do not carry it), release.
void Huz(QWidget *w, const QPoint &honnan, const QPoint &hova)
{
    QTest::mousePress(w, Qt::LeftButton, {}, honnan);
    // Four moves at quarter steps. From (0,0) to (100,0) they go to 25, 50, 75 and 100, so the
    // last move lands on the target. Integer division truncates each step.
    for (int i = 1; i <= 4; ++i) {
        const QPoint p = honnan + (hova - honnan) * i / 4;
        // The button field is NoButton, while the buttons-held field carries LeftButton, so the
        // view sees a move with the left button down.
        QMouseEvent move(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    }
    QTest::mouseRelease(w, Qt::LeftButton, {}, hova);
}

// Texts of the recorded messages of the given kind, in the order they were recorded.
QStringList Uzenetek(Dialogs::Kind kind)
{
    QStringList out;
    for (const Dialogs::Message &m : Dialogs::messages())
        if (m.kind == kind)
            out << m.text;
    return out;
}

// The same name and address as the A001 row that init inserts. Together they form "Kovács
// Béla,1111 Budapest Fő utca 1.".
TNaptarMunkalap MunkalapA001()
{
    return {QStringLiteral("A001"), QStringLiteral("Kovács Béla"), QStringLiteral("1111"), QStringLiteral("Budapest"),
            QStringLiteral("Fő utca 1.")};
}

} // namespace

// Each test starts from empty calendar, assignment and crew tables and the two worksheets A001
// (Budapest) and A002 (Szeged). Appointments and crew members are added through the helpers below.
class TstNaptarForm : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> tdb;
    QTemporaryDir programDir;

    // Inserts an appointment with Type 0, Options 0 and State 2, and returns max(ID) as its id.
    // That assumes ids grow and nothing else inserts at the same time. Passing an empty string
    // stores '' as the worksheet, and passing QVariant() stores NULL.
    int Esemeny(const QDateTime &kezdet, const QDateTime &vege, const QString &caption,
                const QString &tipus = NaptarTipusKivitelezes, const QVariant &munkalap = QStringLiteral("A001"))
    {
        tdb->exec(QStringLiteral("insert into naptar (Start, Finish, Caption, Type, Options, State, SajatTipus, munkalap_azon)"
                                 " values (?, ?, ?, 0, 0, 2, ?, ?)"),
                  {kezdet, vege, caption, tipus, munkalap});
        return tdb->scalar(QStringLiteral("select max(ID) from naptar")).toInt();
    }

    // Adds a crew member and returns its key as max(Legenyseg_AutoInc), under the same assumption
    // as Esemeny.
    int Tag(const QString &vezetek, const QString &kereszt)
    {
        tdb->exec(QStringLiteral("insert into legenyseg (Legenyseg_VezetekNev, Legenyseg_KeresztNev) values (?, ?)"),
                  {vezetek, kereszt});
        return tdb->scalar(QStringLiteral("select max(Legenyseg_AutoInc) from legenyseg")).toInt();
    }

    // Assigns a member to an appointment by copying the member's names in an insert-select. When
    // no member has that key, no row is inserted.
    void Beoszt(int naptar, int tag, const QString &munkalap = QStringLiteral("A001"))
    {
        tdb->exec(QStringLiteral("insert into naptar_munkalap_legenyseg (nml_naptarazon, nml_legenysegazon, nml_munkalap_azon,"
                                 " nml_legenyseg_vezteteknev, nml_legenyseg_keresztnev)"
                                 " select ?, Legenyseg_AutoInc, ?, Legenyseg_VezetekNev, Legenyseg_KeresztNev"
                                 " from legenyseg where Legenyseg_AutoInc = ?"),
                  {naptar, munkalap, tag});
    }

    // Sets the window up for one worksheet or for all, for a type, and for a worksheet. It is put
    // on the month view at Nap before it is shown, so the tests' appointments are among the shown
    // events.
    std::unique_ptr<TAltalanosNaptarForm> Ablak(bool munkalapra, const QString &tipus,
                                                const TNaptarMunkalap &m = MunkalapA001())
    {
        auto w = std::make_unique<TAltalanosNaptarForm>();
        w->Beallit(munkalapra, tipus, m);
        w->Scheduler->setViewType(ui::Scheduler::ViewType::Month);
        w->Scheduler->showDates(Nap, Nap);
        w->show();
        QTest::qWait(0);
        return w;
    }

    // The captions are sorted, so comparisons do not depend on the order the scheduler returns.
    static QStringList Feliratok(TAltalanosNaptarForm *w)
    {
        QStringList out;
        for (const ui::SchedulerEvent &e : w->Scheduler->shownEvents())
            out << e.caption;
        out.sort();
        return out;
    }

    // Selects every shown event whose caption is in the list. The count check fails when a caption
    // is not shown or is shown more than once.
    static void Kijelol(TAltalanosNaptarForm *w, const QStringList &feliratok)
    {
        w->Scheduler->clearSelection();
        for (const ui::SchedulerEvent &e : w->Scheduler->shownEvents())
            if (feliratok.contains(e.caption))
                w->Scheduler->selectEvent(e, true);
        QCOMPARE(w->Scheduler->selectedEvents().size(), feliratok.size());
    }

    QString Uzenet(int id)
    {
        return tdb->scalar(QStringLiteral("select Message from naptar where ID = ?"), {id}).toString();
    }

    // Opens the crew window of the selected appointment, ticks the members
    // named in the picker behind its insert button and closes both.
    void LegenysegValaszt(TAltalanosNaptarForm *w, const QStringList &vezeteknevek)
    {
        // The inner handler is registered before Insert is clicked at 539, because that click is
        // what opens the picker over the crew list.
        AmikorMegnyilik([vezeteknevek](TAltalanosBongeszesForm *lista) {
            AmikorMegnyilik(
                [vezeteknevek](TAltalanosBongeszesForm *valaszto) {
                    // The picker's rows are an in-memory dataset. Each row whose last name is
                    // listed gets checkb set to 1 through edit and post.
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
                    // The picker is closed with 1. The utkozes checks show that the ticked members
                    // are then assigned.
                    valaszto->Bezar(1);
                },
                lista);
            lista->AltalanosNavigator->click(ui::DbNavigator::Insert);
            lista->Bezar(0);
        });
        // Opens the crew list. Both handlers above run while this call is in progress.
        w->Legenyseg();
    }

private slots:
    void initTestCase()
    {
        // Unlike the other test file, no answer callback is passed here.
        tdb = AblakTesztKornyezet(QStringLiteral("naptarform"), programDir);
        REQUIRE_TEST_DB(*tdb);
    }

    void init()
    {
        Dialogs::clear();
        // A set flag makes KijeloltMunkalap report an empty selection (see kijeloltMunkalap), so
        // it is cleared before every test.
        UjMunkalapFelvitel = false;
        for (const char *t : {"naptar", "naptar_munkalap_legenyseg", "legenyseg", "munkalap"})
            tdb->exec(QStringLiteral("delete from %1").arg(QString::fromLatin1(t)));
        // A002 has its own name and address, so sajatMunkalap can tell which worksheet's data was
        // used.
        tdb->exec(QStringLiteral("insert into munkalap (munkalap_azon, munkalap_fazis, munkalap_cegnev, munkalap_iranyitoszam,"
                                 " munkalap_varos, munkalap_utca) values"
                                 " ('A001', 'FelmeresreVar', 'Kovács Béla', '1111', 'Budapest', 'Fő utca 1.'),"
                                 " ('A002', 'Ajanlat', 'Nagy Anna', '6720', 'Szeged', 'Kárász utca 5.')"));
    }

    void cleanup() { AblakTesztUtan(); }

    // What each use of the window reads and how it is titled. Without a
    // worksheet selected the per-worksheet views show nothing, not the
    // appointments that belong to no worksheet.
    void olvasasEsCim_data()
    {
        // munkalapra chooses one worksheet or all, tipus the appointment type, vanMunkalap whether
        // a worksheet is passed, cim the expected title, and latszik the captions that must be
        // shown.
        QTest::addColumn<bool>("munkalapra");
        QTest::addColumn<QString>("tipus");
        QTest::addColumn<bool>("vanMunkalap");
        QTest::addColumn<QString>("cim");
        QTest::addColumn<QStringList>("latszik");
        QTest::newRow("worksheet execution") << true << NaptarTipusKivitelezes << true
                                             << "Munkalap kivitelezési eseményei (A001 munkalapra)"
                                             << QStringList{"A001 kivitelezés"};
        QTest::newRow("worksheet survey") << true << NaptarTipusFelmeres << true
                                          << "Munkalap felmérési eseményei (A001 munkalapra)"
                                          << QStringList{"A001 felmérés"};
        QTest::newRow("all execution") << false << NaptarTipusKivitelezes << true
                                       << "Munkalap kivitelezési eseményei (összes munkalapra)"
                                       << QStringList{"A001 kivitelezés", "A002 kivitelezés", "üres kivitelezés",
                                                      "null kivitelezés"};
        QTest::newRow("all survey") << false << NaptarTipusFelmeres << true
                                    << "Munkalap felmérési eseményei (összes munkalapra)"
                                    << QStringList{"A001 felmérés"};
        QTest::newRow("everything") << false << QString() << true << "Összes esemény (összes munkalapra)"
                                    << QStringList{"A001 felmérés", "A001 kivitelezés", "A002 kivitelezés",
                                                   "üres kivitelezés", "null kivitelezés"};
        // With no worksheet the id in the title is empty, which leaves "( munkalapra)". No
        // appointment is shown, not even the ones stored with '' or NULL.
        QTest::newRow("no worksheet selected") << true << NaptarTipusKivitelezes << false
                                               << "Munkalap kivitelezési eseményei ( munkalapra)" << QStringList{};
    }

    void olvasasEsCim()
    {
        QFETCH(bool, munkalapra);
        QFETCH(QString, tipus);
        QFETCH(bool, vanMunkalap);
        QFETCH(QString, cim);
        QFETCH(QStringList, latszik);
        // Five appointments on Nap: an execution and a survey for A001, an execution for A002, and
        // executions whose worksheet is '' and NULL.
        Esemeny(Ido(Nap, 8), Ido(Nap, 10), QStringLiteral("A001 kivitelezés"));
        Esemeny(Ido(Nap, 9), Ido(Nap, 11), QStringLiteral("A001 felmérés"), NaptarTipusFelmeres);
        Esemeny(Ido(Nap, 12), Ido(Nap, 13), QStringLiteral("A002 kivitelezés"), NaptarTipusKivitelezes, QStringLiteral("A002"));
        Esemeny(Ido(Nap, 14), Ido(Nap, 15), QStringLiteral("üres kivitelezés"), NaptarTipusKivitelezes, QString(""));
        Esemeny(Ido(Nap, 16), Ido(Nap, 17), QStringLiteral("null kivitelezés"), NaptarTipusKivitelezes, QVariant());
        // When vanMunkalap is false, a default TNaptarMunkalap is passed, whose id is empty.
        auto w = Ablak(munkalapra, tipus, vanMunkalap ? MunkalapA001() : TNaptarMunkalap());
        QCOMPARE(w->windowTitle(), cim);
        latszik.sort();
        // Both lists are sorted, so only the set of shown captions is compared.
        QCOMPARE(Feliratok(w.get()), latszik);
    }

    // The worksheet window's selection: none open, a new worksheet being
    // entered (not saved, nothing may be planned for it), a saved one.
    void kijeloltMunkalap()
    {
        // With no worksheet window open, the selection is empty.
        QVERIFY(KijeloltMunkalap().Ures());
        // Opens a worksheet window and owns it here. While it is open, A001 is the selection, with
        // the name and address joined as the helper shows.
        std::unique_ptr<TMunkalapForm> mw(MunkalapFormMutat(1));
        QCOMPARE(KijeloltMunkalap().Azon, QStringLiteral("A001"));
        QCOMPARE(KijeloltMunkalap().NevCim(), QStringLiteral("Kovács Béla,1111 Budapest Fő utca 1."));
        // The new-worksheet flag empties the selection even though the window is open, so nothing
        // can be planned for a worksheet that has not been saved.
        UjMunkalapFelvitel = true;
        QVERIFY(KijeloltMunkalap().Ures());
        UjMunkalapFelvitel = false;
        // NaptarKeszit builds a window titled for the selected A001 and records it in
        // AltalanosNaptarForm.
        std::unique_ptr<TAltalanosNaptarForm> w(NaptarKeszit(true, NaptarTipusFelmeres));
        QCOMPARE(w->windowTitle(), QStringLiteral("Munkalap felmérési eseményei (A001 munkalapra)"));
        QCOMPARE(AltalanosNaptarForm.data(), w.get());
    }

    // The "Speciális" bar comes first with the new-appointment button named
    // after the worksheet; the new appointment takes the selected range, the
    // worksheet's name and address, the worksheet and the window's type.
    void ujEsemeny_data()
    {
        // A row with an empty type still shows the execution caption and saves the execution type.
        // The captions are compared character for character, including the space before the
        // bracket that only the survey caption has.
        QTest::addColumn<QString>("tipus");
        QTest::addColumn<QString>("gomb");
        QTest::addColumn<QString>("mentettTipus");
        QTest::newRow("execution") << NaptarTipusKivitelezes << "Új Kivitelezés esemény(A001)" << NaptarTipusKivitelezes;
        QTest::newRow("survey") << NaptarTipusFelmeres << "Új Felmérés esemény (A001)" << NaptarTipusFelmeres;
        QTest::newRow("no type") << QString() << "Új Kivitelezés esemény(A001)" << NaptarTipusKivitelezes;
    }

    void ujEsemeny()
    {
        QFETCH(QString, tipus);
        QFETCH(QString, gomb);
        QFETCH(QString, mentettTipus);
        auto w = Ablak(true, tipus);
        // The first bar on the first ribbon page must be "Speciális". Its items must be exactly
        // the new-appointment button and the crew button.
        ui::RibbonPage *lap = w->BarManager->pages().first();
        QCOMPARE(lap->bars().first()->caption(), QStringLiteral("Speciális"));
        QStringList gombok;
        for (QAction *a : lap->bars().first()->items())
            gombok << a->text();
        QCOMPARE(gombok, (QStringList{gomb, QStringLiteral("Legénységet hozzáad /szerkeszt")}));

        // The range 9:00 to 11:30 is selected, and the new appointment must be stored with exactly
        // these times.
        w->Scheduler->setSelectedRange(Ido(Nap, 9), Ido(Nap, 11, 30));
        // The editor must open with the caption already filled with A001's name and address.
        // Accepting it stores the appointment.
        AmikorModal<ui::SchedulerEventEditor>([](ui::SchedulerEventEditor *e) {
            QCOMPARE(e->captionEdit()->text(), QStringLiteral("Kovács Béla,1111 Budapest Fő utca 1."));
            e->accept();
        });
        lap->bars().first()->items().first()->trigger();
        // Reads every appointment. Exactly one row may exist, with the range, the saved type and
        // A001.
        QSqlQuery q = tdb->exec(QStringLiteral("select Start, Finish, Caption, SajatTipus, munkalap_azon from naptar"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDateTime(), Ido(Nap, 9));
        QCOMPARE(q.value(1).toDateTime(), Ido(Nap, 11, 30));
        QCOMPARE(q.value(3).toString(), mentettTipus);
        QCOMPARE(q.value(4).toString(), QStringLiteral("A001"));
        QVERIFY(!q.next());
        // The new appointment is shown without a manual refresh.
        QVERIFY(Feliratok(w.get()).contains(QStringLiteral("Kovács Béla,1111 Budapest Fő utca 1.")));
    }

    // The clash check over the crew member's other appointment, against
    // this one from 10:00 to 12:00; both ends count.
    void utkozes_data()
    {
        // The other appointment's start and end, and whether it clashes with this one (10:00 to
        // 12:00). Touching counts: ending at 10:00 or starting at 12:00 clashes, while 9:59 or
        // 12:01 does not.
        QTest::addColumn<QDateTime>("masikKezdet");
        QTest::addColumn<QDateTime>("masikVege");
        QTest::addColumn<bool>("utkozik");
        QTest::newRow("ends as this starts") << Ido(Nap, 8) << Ido(Nap, 10) << true;
        QTest::newRow("starts as this ends") << Ido(Nap, 12) << Ido(Nap, 13) << true;
        QTest::newRow("lies inside") << Ido(Nap, 10, 30) << Ido(Nap, 11) << true;
        QTest::newRow("contains this") << Ido(Nap, 9) << Ido(Nap, 13) << true;
        QTest::newRow("overlaps the start") << Ido(Nap, 9) << Ido(Nap, 10, 30) << true;
        QTest::newRow("same times") << Ido(Nap, 10) << Ido(Nap, 12) << true;
        QTest::newRow("before") << Ido(Nap, 8) << Ido(Nap, 9, 59) << false;
        QTest::newRow("after") << Ido(Nap, 12, 1) << Ido(Nap, 14) << false;
        QTest::newRow("other day") << Ido(Nap.addDays(1), 10) << Ido(Nap.addDays(1), 12) << false;
    }

    void utkozes()
    {
        QFETCH(QDateTime, masikKezdet);
        QFETCH(QDateTime, masikVege);
        QFETCH(bool, utkozik);
        // Kiss is assigned to the other appointment, which belongs to A002, so the clash is found
        // across worksheets.
        const int tag = Tag(QStringLiteral("Kiss"), QStringLiteral("Péter"));
        const int masik = Esemeny(masikKezdet, masikVege, QStringLiteral("másik"), NaptarTipusKivitelezes,
                                  QStringLiteral("A002"));
        Beoszt(masik, tag, QStringLiteral("A002"));
        const int ez = Esemeny(Ido(Nap, 10), Ido(Nap, 12), QStringLiteral("ez"));
        // The last argument is the appointment being checked, whose own assignment is left out of
        // the search.
        QCOMPARE(LegenysegUtkozik(tag, Ido(Nap, 10), Ido(Nap, 12), ez), utkozik);
        // the appointment's own assignment never clashes with itself
        QVERIFY(!LegenysegUtkozik(tag, masikKezdet, masikVege, masik));

        // through the picker: the clashing member is reported and left out,
        // the other one is assigned
        Tag(QStringLiteral("Nagy"), QStringLiteral("Ödön"));
        // The picker run that follows needs a second member, Nagy, who has no other appointment.
        auto w = Ablak(true, NaptarTipusKivitelezes);
        Kijelol(w.get(), {QStringLiteral("ez")});
        // Ticks both Kiss and Nagy in the picker for "ez".
        LegenysegValaszt(w.get(), {QStringLiteral("Kiss"), QStringLiteral("Nagy")});
        QStringList tagok;
        // Reads the names of the crew now assigned to "ez", in the order they are returned.
        for (const TNaptarLegenysegTag &t : EsemenyLegenysege(ez))
            tagok << t.Nev();
        // On a clash only Nagy is assigned. Otherwise Kiss comes before Nagy.
        QCOMPARE(tagok, utkozik ? QStringList{QStringLiteral("Nagy Ödön")}
                                : QStringList({QStringLiteral("Kiss Péter"), QStringLiteral("Nagy Ödön")}));
        // Exactly one warning naming Kiss on a clash, and none otherwise.
        QCOMPARE(Uzenetek(Dialogs::Kind::Warning),
                 utkozik ? QStringList{QStringLiteral("Időpont ütközés:Kiss Péter már egy másik eseményhez van adva.")}
                         : QStringList{});
        // Every assignment of "ez" carries A001, even though Kiss's other assignment belongs to
        // A002.
        QCOMPARE(tdb->scalar(QStringLiteral("select group_concat(distinct nml_munkalap_azon) from naptar_munkalap_legenyseg"
                                            " where nml_naptarazon = ?"), {ez}).toString(),
                 QStringLiteral("A001"));
    }

    // The crew block of the message: added after the text, replaced (not
    // added again) on every later rewrite, text around it kept.
    void legenysegBlokk_data()
    {
        // uzenet is the starting message, nevek the crew names, and vart the expected message.
        QTest::addColumn<QString>("uzenet");
        QTest::addColumn<QStringList>("nevek");
        QTest::addColumn<QString>("vart");
        // The block is a space, "Legénység:", CR LF, each name followed by a space, then "
        // /Legénység". With two names that gives two spaces before the end mark; with no names,
        // one.
        const QString b = QStringLiteral(" Legénység:\r\nKiss Péter Nagy Ödön  /Legénység");
        const QStringList ketten{QStringLiteral("Kiss Péter"), QStringLiteral("Nagy Ödön")};
        QTest::newRow("empty") << QString() << ketten << b;
        QTest::newRow("text") << QStringLiteral("Hozzon létrát") << ketten << QStringLiteral("Hozzon létrát") + b;
        QTest::newRow("block at the end") << QStringLiteral("Hozzon létrát Legénység:\r\nRégi Név  /Legénység") << ketten
                                          << QStringLiteral("Hozzon létrát") + b;
        // The old block between the two text parts is removed. "Eleje" and "vége" are joined with
        // one space, and the new block goes to the end.
        QTest::newRow("text after the block")
            << QStringLiteral("Eleje  Legénység:\r\nRégi Név  /Legénység vége") << ketten << QStringLiteral("Eleje vége") + b;
        // With no names left, the block is still written, with nothing between the two marks.
        QTest::newRow("no crew left") << QStringLiteral("x Legénység:\r\nRégi Név  /Legénység") << QStringList{}
                                      << QStringLiteral("x Legénység:\r\n /Legénység");
        // An end mark without a start mark is kept as ordinary text, and a new block is appended
        // after it.
        QTest::newRow("end mark only") << QStringLiteral("x /Legénység") << QStringList{QStringLiteral("A B")}
                                       << QStringLiteral("x /Legénység Legénység:\r\nA B  /Legénység");
    }

    void legenysegBlokk()
    {
        QFETCH(QString, uzenet);
        QFETCH(QStringList, nevek);
        QFETCH(QString, vart);
        const QString egyszer = LegenysegBlokkAtir(uzenet, nevek);
        QCOMPARE(egyszer, vart);
        // Rewriting the result with the same names must not change it, which proves the block is
        // replaced and not added again.
        QCOMPARE(LegenysegBlokkAtir(egyszer, nevek), vart);
    }

    // Opening the crew window twice leaves one block in the message, with
    // the crew as it is then.
    void legenysegAblakKetszer()
    {
        Tag(QStringLiteral("Kiss"), QStringLiteral("Péter"));
        Tag(QStringLiteral("Nagy"), QStringLiteral("Ödön"));
        const int ez = Esemeny(Ido(Nap, 10), Ido(Nap, 12), QStringLiteral("ez"));
        // The message starts with "Hozzon létrát", so the checks can see that the text before the
        // block is kept.
        tdb->exec(QStringLiteral("update naptar set Message = 'Hozzon létrát' where ID = ?"), {ez});
        auto w = Ablak(true, NaptarTipusKivitelezes);
        Kijelol(w.get(), {QStringLiteral("ez")});
        // Picking Kiss gives one block with Kiss. Picking Nagy later gives one block with both
        // names, because Kiss's assignment is still there.
        LegenysegValaszt(w.get(), {QStringLiteral("Kiss")});
        QCOMPARE(Uzenet(ez), QStringLiteral("Hozzon létrát Legénység:\r\nKiss Péter  /Legénység"));
        Kijelol(w.get(), {QStringLiteral("ez")});
        LegenysegValaszt(w.get(), {QStringLiteral("Nagy")});
        QCOMPARE(Uzenet(ez), QStringLiteral("Hozzon létrát Legénység:\r\nKiss Péter Nagy Ödön  /Legénység"));
        // The selected event in the scheduler carries the same message as the database, so the
        // shown copy is updated too.
        QCOMPARE(w->Scheduler->selectedEvents().value(0).message, Uzenet(ez));
    }

    // In the all-worksheets view the name and address and the crew rows are
    // those of the appointment's own worksheet, not of the selected one.
    void sajatMunkalap()
    {
        Tag(QStringLiteral("Kiss"), QStringLiteral("Péter"));
        const int masik = Esemeny(Ido(Nap, 10), Ido(Nap, 12), QStringLiteral("szegedi"), NaptarTipusKivitelezes,
                                  QStringLiteral("A002"));
        // All-worksheets view. The selected worksheet stays A001, as Ablak's default passes it.
        auto w = Ablak(false, NaptarTipusKivitelezes);
        Kijelol(w.get(), {QStringLiteral("szegedi")});
        // Writes the name and address of the appointment's own worksheet, A002, into its empty
        // message.
        w->NevCimHozzaadas();
        QCOMPARE(Uzenet(masik), QStringLiteral("Nagy Anna,6720 Szeged Kárász utca 5."));
        Kijelol(w.get(), {QStringLiteral("szegedi")});
        LegenysegValaszt(w.get(), {QStringLiteral("Kiss")});
        // The crew row gets A002 from the appointment, not A001 from the selection.
        QCOMPARE(tdb->scalar(QStringLiteral("select nml_munkalap_azon from naptar_munkalap_legenyseg where nml_naptarazon = ?"),
                             {masik}).toString(),
                 QStringLiteral("A002"));
    }

    // Three selected appointments moved to another date keep each its time
    // of day and length; a crew member who clashes at the new time is named.
    void harmatAthelyez()
    {
        // The target date is 20 March.
        const QDate uj(2026, 3, 20);
        const int a = Esemeny(Ido(Nap, 8), Ido(Nap, 9, 30), QStringLiteral("a"));
        // b runs from 11 March 13:15 to 12 March 10:00 and c from 13 March 23:00 to 14 March
        // 01:00. Both cross midnight, so their length has to be kept across days.
        const int b = Esemeny(Ido(Nap.addDays(1), 13, 15), Ido(Nap.addDays(2), 10), QStringLiteral("b"));
        const int c = Esemeny(Ido(Nap.addDays(3), 23, 0), Ido(Nap.addDays(4), 1, 0), QStringLiteral("c"));
        // d has the same times as a but is not selected, so it must stay where it is.
        const int d = Esemeny(Ido(Nap, 8), Ido(Nap, 9), QStringLiteral("marad"));
        const int tag = Tag(QStringLiteral("Kiss"), QStringLiteral("Péter"));
        Beoszt(a, tag);
        // "ott" is a survey on the target date from 9:00 to 10:00 with Kiss, who is also on a. The
        // move puts a at 8:00 to 9:30 on that day, which overlaps.
        const int ott = Esemeny(Ido(uj, 9), Ido(uj, 10), QStringLiteral("ott"), NaptarTipusFelmeres);
        Beoszt(ott, tag);

        auto w = Ablak(true, NaptarTipusKivitelezes);
        Kijelol(w.get(), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        // The move is expected to report success by returning true.
        QVERIFY(w->EsemenyekAthelyezese(uj));
        struct Vart { int id; QDateTime kezdet, vege; };
        // Each selected appointment starts on the target date at its own time of day, even though
        // they started on different days. For example, b lands at 20 March 13:15 and ends at 21
        // March 10:00.
        for (const Vart &v : {Vart{a, Ido(uj, 8), Ido(uj, 9, 30)}, Vart{b, Ido(uj, 13, 15), Ido(uj.addDays(1), 10)},
                              Vart{c, Ido(uj, 23), Ido(uj.addDays(1), 1)}, Vart{d, Ido(Nap, 8), Ido(Nap, 9)}}) {
            QSqlQuery q = tdb->exec(QStringLiteral("select Start, Finish from naptar where ID = ?"), {v.id});
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toDateTime(), v.kezdet);
            QCOMPARE(q.value(1).toDateTime(), v.vege);
        }
        // Exactly one warning, because only a has crew.
        QCOMPARE(Uzenetek(Dialogs::Kind::Warning),
                 QStringList{QStringLiteral("Időpont ütközés:Kiss Péter már egy másik eseményhez van adva.")});
        // a date before 1900 (the answer of a cancelled question) moves nothing
        Kijelol(w.get(), {QStringLiteral("marad")});
        QVERIFY(!w->EsemenyekAthelyezese(QDate(1899, 12, 31)));
        QVERIFY(!w->EsemenyekAthelyezese(QDate()));
        // After the two refused moves, d still starts at 8:00 on Nap.
        QCOMPARE(tdb->scalar(QStringLiteral("select Start from naptar where ID = ?"), {d}).toDateTime(), Ido(Nap, 8));
    }

    // A drag in the timeline, the Gantt chart or the year view is saved as
    // in the day view and runs the same crew clash check at the new time.
    void huzasUtkozes_data()
    {
        QTest::addColumn<ui::Scheduler::ViewType>("nezet");
        QTest::newRow("timeline") << ui::Scheduler::ViewType::Timeline;
        QTest::newRow("gantt") << ui::Scheduler::ViewType::Gantt;
        QTest::newRow("year") << ui::Scheduler::ViewType::Year;
    }
    void huzasUtkozes()
    {
        QFETCH(ui::Scheduler::ViewType, nezet);
        // a (10:00 to 12:00) and the next day's "ott" (10:30 to 11:00) share Kiss, so moving a one
        // day later clashes.
        const int a = Esemeny(Ido(Nap, 10), Ido(Nap, 12), QStringLiteral("a"));
        const int tag = Tag(QStringLiteral("Kiss"), QStringLiteral("Péter"));
        Beoszt(a, tag);
        const int ott = Esemeny(Ido(Nap.addDays(1), 10, 30), Ido(Nap.addDays(1), 11), QStringLiteral("ott"), NaptarTipusFelmeres);
        Beoszt(ott, tag);

        auto w = Ablak(true, NaptarTipusKivitelezes);
        // The window is enlarged before switching view, so the event rectangles and day cells are
        // large enough to hit with the mouse.
        w->resize(1400, 900);
        w->Scheduler->setViewType(nezet);
        w->Scheduler->showDates(Nap, Nap);
        QTest::qWait(0);
        // Only a is shown. "ott" is a survey, and this window reads A001's executions.
        const QString kulcs = ui::Scheduler::eventKey(w->Scheduler->shownEvents().value(0));
        if (nezet == ui::Scheduler::ViewType::Year) {
            ui::SchedulerYearView *ev = w->Scheduler->yearView();
            // In the year view the drag goes from the centre of Nap's cell to the centre of the
            // next day's cell.
            Huz(ev, ev->cellRect(Nap).center(), ev->cellRect(Nap.addDays(1)).center());
        } else {
            ui::SchedulerTimelineView *v = nezet == ui::Scheduler::ViewType::Gantt ? w->Scheduler->ganttView()
                                                                                    : w->Scheduler->timelineView();
            const QRect r = v->eventRect(kulcs);
            QVERIFY(r.isValid());
            // The press is a third of the way into the bar, away from its ends, at its vertical
            // centre.
            const QPoint honnan(r.left() + r.width() / 3, r.center().y());
            // The drag covers exactly one day's width, so a keeps its times on the next day.
            Huz(v->viewport(), honnan, honnan + QPoint(v->dayWidth(), 0));
        }
        QSqlQuery q = tdb->exec(QStringLiteral("select Start, Finish from naptar where ID = ?"), {a});
        QVERIFY(q.next());
        // a now runs from 11 March 10:00 to 12:00, and the same warning about Kiss is recorded.
        QCOMPARE(q.value(0).toDateTime(), Ido(Nap.addDays(1), 10));
        QCOMPARE(q.value(1).toDateTime(), Ido(Nap.addDays(1), 12));
        QCOMPARE(Uzenetek(Dialogs::Kind::Warning),
                 QStringList{QStringLiteral("Időpont ütközés:Kiss Péter már egy másik eseményhez van adva.")});
    }

    // The pop-up menu's own items follow the selection; a colour from it is
    // stored; without a stored colour the default text colour stays.
    void menuEsSzinek()
    {
        Esemeny(Ido(Nap, 8), Ido(Nap, 9), QStringLiteral("a"));
        const int b = Esemeny(Ido(Nap, 10), Ido(Nap, 11), QStringLiteral("b"));
        auto w = Ablak(true, NaptarTipusKivitelezes);
        Kijelol(w.get(), {QStringLiteral("a"), QStringLiteral("b")});
        QMenu menu;
        // Emitting the signal with an empty menu lets the window fill it. Apart from separators,
        // only these four items, in this order, may appear.
        emit w->Scheduler->aboutToShowMenu(&menu);
        QStringList feliratok;
        for (QAction *a : menu.actions())
            if (!a->isSeparator())
                feliratok << a->text();
        QCOMPARE(feliratok, (QStringList{QStringLiteral("Kiválasztott események áthelyezése"), QStringLiteral("Legénység"),
                                         QStringLiteral("Név, cím hozzáadása az eseményhez"), QStringLiteral("Betű színek")}));
        QMenu *szinek = menu.findChild<QMenu *>(QStringLiteral("BetuSzinek"));
        QVERIFY(szinek);
        // The colour submenu has 18 actions, and the third one's tooltip is #0000FF.
        QCOMPARE(szinek->actions().size(), 18);
        QCOMPARE(szinek->actions().at(2)->toolTip(), QStringLiteral("#0000FF"));

        // Before any colour is chosen, every shown event uses the palette's default text colour.
        const QColor alap = ui::SchedulerPalette::standard().text;
        for (const ui::SchedulerEvent &e : w->Scheduler->shownEvents())
            QCOMPARE(ui::eventTextColor(e, w->Scheduler->textColorField(), alap), alap);
        Kijelol(w.get(), {QStringLiteral("b")});
        // Picking blue with only b selected stores DbColorCombo::toValue of blue in b's row, and
        // only b is drawn blue.
        szinek->actions().at(2)->trigger();
        QCOMPARE(tdb->scalar(QStringLiteral("select FontColor_Sajat from naptar where ID = ?"), {b}).toInt(),
                 ui::DbColorCombo::toValue(QColor(0, 0, 255)));
        for (const ui::SchedulerEvent &e : w->Scheduler->shownEvents())
            QCOMPARE(ui::eventTextColor(e, w->Scheduler->textColorField(), alap),
                     e.caption == QLatin1String("b") ? QColor(0, 0, 255) : alap);

        // nothing selected: the crew is not opened, the user is told
        w->Scheduler->clearSelection();
        // With nothing selected, the crew window does not open, and one information message is
        // recorded.
        w->Legenyseg();
        QCOMPARE(Uzenetek(Dialogs::Kind::Information), QStringList{QStringLiteral("Nincs esemény kiválasztva!")});
    }

    // Deleting an appointment deletes its crew rows with it; the crew of
    // other appointments stays.
    void torlesLegenyseggel()
    {
        const int tag = Tag(QStringLiteral("Kiss"), QStringLiteral("Péter"));
        const int a = Esemeny(Ido(Nap, 8), Ido(Nap, 9), QStringLiteral("a"));
        const int b = Esemeny(Ido(Nap, 10), Ido(Nap, 11), QStringLiteral("b"));
        // Both appointments have Kiss, so the test can tell one appointment's crew rows from the
        // other's.
        Beoszt(a, tag);
        Beoszt(b, tag);
        auto w = Ablak(true, NaptarTipusKivitelezes);
        Kijelol(w.get(), {QStringLiteral("a")});
        QVERIFY(w->Scheduler->deleteSelected());
        QCOMPARE(tdb->scalar(QStringLiteral("select count(*) from naptar where ID = ?"), {a}).toInt(), 0);
        // group_concat yields a bare number only when a single crew row is left. Here that must be
        // b's, so a's row went with it.
        QCOMPARE(tdb->scalar(QStringLiteral("select group_concat(nml_naptarazon) from naptar_munkalap_legenyseg")).toInt(), b);
    }

    // The view buttons: what each shows.
    void nezetGombok()
    {
        auto w = Ablak(true, NaptarTipusKivitelezes);
        ui::RibbonBar *nezet = w->BarManager->bar(QStringLiteral("Naptár nézet"));
        QVERIFY(nezet);
        auto nyom = [&](const QString &nev) {
            QAction *a = nezet->item(nev);
            QVERIFY2(a, qPrintable(nev));
            a->trigger();
        };
        // The button checks are relative to today's date.
        const QDate ma = QDate::currentDate();
        nyom(QStringLiteral("Mainap"));
        QCOMPARE(w->Scheduler->viewType(), ui::Scheduler::ViewType::Day);
        QCOMPARE(w->Scheduler->firstDate(), ma);
        QCOMPARE(w->Scheduler->lastDate(), ma);
        // The first press shows from today to six days later. With GombMatolEgyHetNapokSzama set
        // to 3, the same button ends three days later.
        nyom(QStringLiteral("Matolegyhet"));
        QCOMPARE(w->Scheduler->lastDate(), ma.addDays(6));
        w->GombMatolEgyHetNapokSzama = 3;
        nyom(QStringLiteral("Matolegyhet"));
        QCOMPARE(w->Scheduler->lastDate(), ma.addDays(3));
        // The work week runs from a Monday (dayOfWeek 1) to a Friday (dayOfWeek 5).
        nyom(QStringLiteral("Munkahet"));
        QCOMPARE(w->Scheduler->firstDate().dayOfWeek(), 1);
        QCOMPARE(w->Scheduler->lastDate().dayOfWeek(), 5);
        nyom(QStringLiteral("Teljeshet"));
        QCOMPARE(w->Scheduler->viewType(), ui::Scheduler::ViewType::Week);
        // The month view starts on the first day of today's month.
        nyom(QStringLiteral("Honap"));
        QCOMPARE(w->Scheduler->viewType(), ui::Scheduler::ViewType::Month);
        QCOMPARE(w->Scheduler->firstDate(), QDate(ma.year(), ma.month(), 1));
        nyom(QStringLiteral("Teendok"));
        QCOMPARE(w->Scheduler->viewType(), ui::Scheduler::ViewType::Agenda);

        // "Frissítés" shows what was written elsewhere meanwhile
        nyom(QStringLiteral("Honap"));
        // Nap has no appointment yet. The one written straight into the table must appear only
        // after "Frissites".
        w->Scheduler->showDates(Nap, Nap);
        QCOMPARE(Feliratok(w.get()), QStringList{});
        Esemeny(Ido(Nap, 8), Ido(Nap, 9), QStringLiteral("máshol írt"));
        nyom(QStringLiteral("Frissites"));
        QCOMPARE(Feliratok(w.get()), QStringList{QStringLiteral("máshol írt")});
    }

    // Every printing style through the report engine: a landscape A4 PDF
    // with the window's title and the style; the list styles list the
    // appointments (memo: all read, details: the dates shown) and go on over
    // as many pages as they need.
    void nyomtatas_data()
    {
        // stilus is the index of the printing style, szovegek the texts the PDF must contain, and
        // nincs the texts it must not contain.
        QTest::addColumn<int>("stilus");
        QTest::addColumn<QStringList>("szovegek");
        QTest::addColumn<QStringList>("nincs");
        const QStringList kepes{};
        for (int i = 0; i < NaptarNyomtatasiStilusok().size(); ++i) {
            const auto st = NaptarNyomtatasiStilus(i);
            if (st == NaptarNyomtatasiStilus::Memo)
                QTest::newRow("memo") << i << QStringList{"Márciusi 1", "Áprilisi", "Hozzon létrát"} << QStringList{};
            else if (st == NaptarNyomtatasiStilus::Reszletek)
                QTest::newRow("details") << i << QStringList{"Márciusi 1", "Márciusi 60", "Hozzon létrát"}
                                         << QStringList{"Áprilisi"};
            else
                QTest::newRow(qPrintable(NaptarNyomtatasiStilusok().at(i))) << i << QStringList{} << QStringList{"Márciusi 1 "};
        }
    }

    void nyomtatas()
    {
        QFETCH(int, stilus);
        QFETCH(QStringList, szovegek);
        QFETCH(QStringList, nincs);
        // Sixty appointments spread over the 20 days from Nap, each one hour long. i = 1 gives 11
        // March 9:00 to 10:00, and i = 21 lands in the same slot.
        for (int i = 1; i <= 60; ++i)
            Esemeny(Ido(Nap.addDays(i % 20), 8 + i % 10), Ido(Nap.addDays(i % 20), 9 + i % 10), QStringLiteral("Márciusi %1").arg(i));
        // Only "Márciusi 1" has a message. The list styles must print it.
        tdb->exec(QStringLiteral("update naptar set Message = 'Hozzon létrát' where Caption = 'Márciusi 1'"));
        Esemeny(Ido(QDate(2026, 4, 20), 8), Ido(QDate(2026, 4, 20), 9), QStringLiteral("Áprilisi"));
        auto w = Ablak(true, NaptarTipusKivitelezes);
        w->Scheduler->setViewType(ui::Scheduler::ViewType::Month);
        // April is shown first, so its appointment is read, then the view returns to Nap. The memo
        // style prints every appointment read, including "Áprilisi"; the details style prints only
        // the shown dates.
        w->Scheduler->showDates(QDate(2026, 4, 1), QDate(2026, 4, 1));
        w->Scheduler->showDates(Nap, Nap);
        QTemporaryDir dir;
        const QString fajl = dir.filePath(QStringLiteral("naptar.pdf"));
        QString hiba;
        QVERIFY2(w->NyomtatasKeszit(stilus)->pdf(fajl, &hiba), qPrintable(hiba));
        // A4 measures 595 × 842 points, so 842 appears in the reported page size.
        QVERIFY(pdfteszt::info(fajl, QStringLiteral("Page size")).contains(QStringLiteral("842")));
        const QString szoveg = pdfteszt::szoveg(fajl).simplified();
        // The PDF text must contain the window title, " - ", and the style's name.
        QVERIFY2(szoveg.contains(QStringLiteral("Munkalap kivitelezési eseményei (A001 munkalapra) - ")
                                 + NaptarNyomtatasiStilusok().at(stilus)), qPrintable(szoveg.left(300)));
        for (const QString &t : szovegek)
            QVERIFY2(szoveg.contains(t), qPrintable(t));
        for (const QString &t : nincs)
            QVERIFY2(!szoveg.contains(t), qPrintable(t));
        // The details style has to run over more than one page. Its second page must show "2 / N",
        // where N is the page count and spacing around the slash is allowed.
        if (NaptarNyomtatasiStilus(stilus) == NaptarNyomtatasiStilus::Reszletek) {
            QVERIFY(pdfteszt::oldalak(fajl) > 1);
            const QString masodik = pdfteszt::szoveg(fajl, 2).simplified();
            QVERIFY2(masodik.contains(QRegularExpression(QStringLiteral("2\\s*/\\s*%1").arg(pdfteszt::oldalak(fajl)))),
                     qPrintable(masodik.right(200)));
        }
        // Saves a picture of the first page of the monthly style, only when the variable is set.
        if (qEnvironmentVariableIsSet("FUMARO_SHOTS") && NaptarNyomtatasiStilus(stilus) == NaptarNyomtatasiStilus::Havi)
            pdfteszt::kep(fajl, 1, 100).save(QDir(qEnvironmentVariable("FUMARO_SHOTS")).filePath(QStringLiteral("naptar-havi-nyomtatas.png")));
    }

    // Pictures of the window over the demo data, to look at (only with
    // FUMARO_SHOTS set): every view, the appointment editor, the crew window.
    void demoKepek()
    {
        if (!qEnvironmentVariableIsSet("FUMARO_SHOTS"))
            QSKIP("pictures only with FUMARO_SHOTS");
        TestDatabase demo(QStringLiteral("naptardemo"), {true, true});
        REQUIRE_TEST_DB(demo);
        // Switches the connection to the demo database. The scope guard switches back to tdb when
        // the function returns, including the early return of a failed check.
        MyConnectionTesztre(demo);
        const auto vissza = qScopeGuard([this] { MyConnectionTesztre(*tdb); });
        // the busiest week of the demo calendar
        const QDate nap = demo.scalar(QStringLiteral("select date(Start) from naptar group by yearweek(Start, 3)"
                                                     " order by count(*) desc limit 1")).toDate();
        QVERIFY(nap.isValid());
        auto w = std::make_unique<TAltalanosNaptarForm>();
        // The window shows all worksheets and every type. The worksheet passed is the one
        // belonging to an appointment on the chosen day.
        w->Beallit(false, QString(), MunkalapAdatai(demo.scalar(QStringLiteral("select munkalap_azon from naptar"
                                                                               " where date(Start) = ? limit 1"), {nap}).toString()));
        w->resize(1500, 900);
        w->show();
        QTest::qWait(0);
        using V = ui::Scheduler::ViewType;
        // Nine views, each paired with the name of its picture.
        const QList<QPair<V, QString>> nezetek{{V::Day, QStringLiteral("nap")}, {V::WorkWeek, QStringLiteral("munkahet")},
                                                {V::Week, QStringLiteral("het")}, {V::Weeks, QStringLiteral("hetek")},
                                                {V::Month, QStringLiteral("honap")}, {V::Year, QStringLiteral("ev")},
                                                {V::Timeline, QStringLiteral("folyamatos")}, {V::Gantt, QStringLiteral("gantt")},
                                                {V::Agenda, QStringLiteral("teendok")}};
        for (const auto &[nezet, nev] : nezetek) {
            w->Scheduler->setViewType(nezet);
            // The agenda is shown over seven days and the other views on the day itself.
            w->Scheduler->showDates(nap, nezet == V::Agenda ? nap.addDays(6) : nap);
            AblakKep(w.get(), QStringLiteral("naptar-") + nev);
        }
        w->Scheduler->setViewType(V::Week);
        w->Scheduler->showDates(nap, nap);
        QVERIFY(!w->Scheduler->shownEvents().isEmpty());
        const ui::SchedulerEvent e = w->Scheduler->shownEvents().first();
        // The editor's picture is taken, then the editor is rejected, so nothing is stored.
        AmikorModal<ui::SchedulerEventEditor>([](ui::SchedulerEventEditor *ed) {
            AblakKep(ed, QStringLiteral("naptar-szerkeszto"));
            ed->reject();
        });
        w->Scheduler->editEvent(e);
        w->Scheduler->selectEvent(e);
        // Pictures of the crew list and the picker are taken. Both are closed with 0.
        AmikorMegnyilik([](TAltalanosBongeszesForm *lista) {
            AblakKep(lista, QStringLiteral("naptar-legenyseg"));
            AmikorMegnyilik(
                [](TAltalanosBongeszesForm *valaszto) {
                    AblakKep(valaszto, QStringLiteral("naptar-legenyseg-valaszto"));
                    valaszto->Bezar(0);
                },
                lista);
            lista->AltalanosNavigator->click(ui::DbNavigator::Insert);
            lista->Bezar(0);
        });
        w->Legenyseg();
        QMenu menu;
        emit w->Scheduler->aboutToShowMenu(&menu);
        QTemporaryDir dir;
        // The three-part style is printed to PDF and its first page saved as a picture.
        QVERIFY(w->NyomtatasKeszit(int(NaptarNyomtatasiStilus::HaromOsztasu))->pdf(dir.filePath(QStringLiteral("h.pdf"))));
        pdfteszt::kep(dir.filePath(QStringLiteral("h.pdf")), 1, 100)
            .save(QDir(qEnvironmentVariable("FUMARO_SHOTS")).filePath(QStringLiteral("naptar-harom-nyomtatas.png")));
    }
};

QTEST_MAIN(TstNaptarForm)
#include "tst_naptarform.moc"
