// The phase window and the event log: what the phase window stores, what the
// log viewer shows, and that the client's database user can add to the log
// but never change or remove an entry.

#include "ablakteszt.h"
#include "adatteszt.h"
#include "bongeszoteszt.h"

#include "worksheets/fazisform.h"
#include "worksheets/munkalapmodell.h"
#include "worksheets/munkalapnaplo.h"

#include "data/aktfelhasznalo.h"
#include "data/komponensszovegek.h"
#include "db/sqldataset.h"
#include "generic/ertesito.h"
#include "generic/naplomutat.h"
#include "generic/taltalanosbongeszesform.h"
#include "widgets/datagrid.h"
#include "widgets/dbradiogroup.h"
#include "widgets/dialogs.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSqlError>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using ui::Dialogs;

namespace {

// The one worksheet row that initTestCase inserts; Tarolt always reads this row, so the tests,
// which run in declaration order, share it and each may leave its phase changed for the next.
const QString kAzon = QStringLiteral("2026-000042");

// Runs act once the phase window is up (from its exec()); closes it after a
// while if the test did not.
void AmikorFazisMegnyilik(std::function<void(TFazisForm *)> act)
{
    // The timer is started before the caller enters the window's blocking exec(), and it polls
    // every 10 ms. It has no parent and deletes itself once the window is found.
    auto *t = new QTimer;
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [t, act] {
        // activeModalWidget gives whatever modal window is on top; while that is not a visible
        // TFazisForm, the tick returns and the timer keeps polling.
        auto *w = qobject_cast<TFazisForm *>(QApplication::activeModalWidget());
        if (!w || !w->isVisible())
            return;
        // Stopping first means act runs once, however long the window then stays open.
        t->stop();
        t->deleteLater();
        // The QPointer becomes null if the window is destroyed, so the fallback below does not
        // touch a form that act already closed and deleted.
        QPointer<TFazisForm> figyelt(w);
        // Fallback: if act left the window open, reject() ends its exec() after 5000 ms instead of
        // letting the test hang.
        QTimer::singleShot(5000, [figyelt] {
            if (figyelt && figyelt->isVisible())
                figyelt->reject();
        });
        act(w);
    });
    t->start();
}

} // namespace

// Drives the phase window and the log viewer against a test database, and checks what a second
// connection made as the client's database user may do to the log.
class TstFazisNaplo : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> tdb;
    // Passed to AblakTesztKornyezet as the program directory; QTemporaryDir removes it when the
    // test object is destroyed.
    QTemporaryDir programDir;
    // Answer the dialog callback from initTestCase gives to every question box; init resets it to
    // true before each test.
    bool valasz = true;

    // The worksheet as the worksheet window holds it.
    std::unique_ptr<db::SqlDataSet> Munkalap(const QString &azon = kAzon)
    {
        // Opens the row as an updatable data set keyed on munkalap_azon, so a save through it
        // writes back to that row; the id is bound as a parameter.
        auto d = std::make_unique<db::SqlDataSet>(MyConnection(),
                                                  QStringLiteral("Select * from munkalap where munkalap_azon = :azon"));
        d->setParam(QStringLiteral("azon"), azon);
        d->setUpdateTable(QStringLiteral("munkalap"));
        d->setKeyFields({QStringLiteral("munkalap_azon")});
        d->open();
        return d;
    }

    QVariant Tarolt(const QString &mezo)
    {
        // mezo is spliced into the SQL text as a column name, while the id is bound. The read
        // bypasses any data set, so it shows what was really stored.
        return tdb->scalar(QStringLiteral("select %1 from munkalap where munkalap_azon = ?").arg(mezo), {kAzon});
    }

    void Beallitas(const QString &nev, const QString &ertek)
    {
        // Goes through the server's SetEgyBeallitas procedure, so the setting is in place before
        // the phase window reads it.
        tdb->exec(QStringLiteral("call SetEgyBeallitas(?, ?)"), {nev, ertek});
    }

    void FazisMent(db::DataSet *d, int tab)
    {
        // The window is never shown: the save button is clicked directly, and the form is
        // destroyed on return.
        TFazisForm f(nullptr, d);
        // Tab n ticks item n-1, as elojeloltElemATabotKoveti checks; here tab 8 saves 'Lezart' and
        // tab 2 'AjanlatraVar'.
        f.FazisTabKijelol(tab);
        f.MentesGomb->click();
    }

    void NaploSor(const QString &muvelet, const QString &hiv, const QString &szulo, const QString &kategoria = QStringLiteral("Munkalap"))
    {
        // Written straight into the table under the user 'teszt'. The parent reference is what
        // lets a worksheet filter pick up the rows of its chimneys.
        tdb->exec(QStringLiteral("insert into naplozas (naplo_kategoria, naplo_kategoria_kifejtett, naplo_felhasznalo_neve, "
                                 "naplo_hivatkozasi_szam, naplo_hivatkozasi_szam_parent) values (?, ?, 'teszt', ?, ?)"),
                  {kategoria, muvelet, hiv, szulo});
    }

    // The rows the viewer shows for the condition: (operation, reference).
    QStringList NaploSorok(const QString &szuro)
    {
        // The second argument is a title suffix: "-Teljes napló" gives the title "Naplózás -Teljes
        // napló" in naploAblak.
        std::unique_ptr<TAltalanosBongeszesForm> f(NaploMutatKeszit(szuro, QString()));
        db::DataSet *d = f->AltalanosBongeszesQuery;
        QStringList sorok;
        // Walks every record by moving the current row. An entry with no reference leaves nothing
        // after the slash, as in "Felvitel(Kémény)/".
        for (int i = 0; i < d->recordCount(); ++i) {
            d->moveTo(i);
            sorok << d->asString(QStringLiteral("naplo_kategoria_kifejtett")) + QLatin1Char('/')
                         + d->asString(QStringLiteral("naplo_hivatkozasi_szam"));
        }
        return sorok;
    }

private slots:
    void initTestCase()
    {
        // Every question box is answered with the current valasz, so a test steers a yes/no dialog
        // by setting that field first.
        tdb = AblakTesztKornyezet(QStringLiteral("fazis"), programDir,
                                  [this](const Dialogs::Message &) { return valasz; },
                                  TestDatabase::Options{false, false});
        REQUIRE_TEST_DB(*tdb);
        // Log entries written by the client carry this name; naplobaIr looks for 'kovacs'.
        AktFelhasznalo.LoginNev = QStringLiteral("kovacs");
        // The row starts in phase 'Ajanlat' with every other column left to its default.
        tdb->exec(QStringLiteral("insert into munkalap (munkalap_azon, munkalap_fazis) values (?, 'Ajanlat')"), {kAzon});
    }

    void init()
    {
        // Resets the answer and empties the captured messages, so VoltUzenet and
        // messages().isEmpty() see only this test's dialogs.
        valasz = true;
        Dialogs::clear();
    }

    void cleanup() { AblakTesztUtan(); }

    // Closing captures the overhead of the moment; leaving the closed phase clears it.
    void lezarasARezsitRogziti()
    {
        auto d = Munkalap();
        // The notifier is a singleton, so the spy is made here to count only the signals raised by
        // this test's saves.
        QSignalSpy valtozott(&TErtesito::Peldany(), &TErtesito::MunkalapValtozott);
        // 1000 is stored as 1000.0 in the worksheet when it is closed.
        Beallitas(QStringLiteral("AktRezsiOrakoltseg"), QStringLiteral("1000"));
        FazisMent(d.get(), 8);
        QCOMPARE(Tarolt(QStringLiteral("munkalap_fazis")).toString(), QStringLiteral("Lezart"));
        QCOMPARE(Tarolt(QStringLiteral("munkalap_AktRezsiOrakoltseg")).toDouble(), 1000.0);
        // The first save emits MunkalapValtozott once, with the worksheet id as its argument.
        QCOMPARE(valtozott.count(), 1);
        QCOMPARE(valtozott.first().first().toString(), kAzon);

        // Typed as the settings window shows numbers.
        Beallitas(QStringLiteral("AktRezsiOrakoltseg"), QStringLiteral("1 250,5"));
        // Closing again updates the captured value: the space is read as a thousands separator and
        // the comma as the decimal point, giving 1250.5.
        FazisMent(d.get(), 8);
        QCOMPARE(Tarolt(QStringLiteral("munkalap_AktRezsiOrakoltseg")).toDouble(), 1250.5);

        // Tab 2 leaves the closed phase, which sets the stored overhead to NULL. The data set is
        // back in Browse, and no message appeared.
        FazisMent(d.get(), 2);
        QCOMPARE(Tarolt(QStringLiteral("munkalap_fazis")).toString(), QStringLiteral("AjanlatraVar"));
        QVERIFY(Tarolt(QStringLiteral("munkalap_AktRezsiOrakoltseg")).isNull());
        QCOMPARE(d->state(), db::DataSet::State::Browse);
        QVERIFY(Dialogs::messages().isEmpty());
    }

    // A setting that is not a number is said, and nothing changes.
    void hibasRezsiBeallitas()
    {
        auto d = Munkalap();
        const QString elotte = Tarolt(QStringLiteral("munkalap_fazis")).toString();
        // "sok" is not a number: an error naming the setting appears, the phase stays as it was,
        // and the data set is not left in edit.
        Beallitas(QStringLiteral("AktRezsiOrakoltseg"), QStringLiteral("sok"));
        FazisMent(d.get(), 8);
        QVERIFY(VoltUzenet(QStringLiteral("AktRezsiOrakoltseg"), Dialogs::Kind::Error));
        QCOMPARE(Tarolt(QStringLiteral("munkalap_fazis")).toString(), elotte);
        QCOMPARE(d->state(), db::DataSet::State::Browse);
        // Puts back a numeric value, so later tests that close the worksheet do not hit the same
        // error.
        Beallitas(QStringLiteral("AktRezsiOrakoltseg"), QStringLiteral("1000"));
    }

    // Another workstation moved the worksheet meanwhile: the save is refused,
    // and the row is left as the user had it.
    void utkozesVisszaallit_data()
    {
        QTest::addColumn<bool>("sajatSzerkesztes");
        QTest::newRow("browsing") << false;
        QTest::newRow("already editing") << true;
    }

    void utkozesVisszaallit()
    {
        QFETCH(bool, sajatSzerkesztes);
        // Puts the row into a known state ('Megrendelt', with no overhead or remark) before the
        // data set reads it.
        tdb->exec(QStringLiteral("update munkalap set munkalap_fazis = 'Megrendelt', munkalap_AktRezsiOrakoltseg = null, "
                                 "munkalap_megjegyzes = null where munkalap_azon = ?"), {kAzon});
        auto d = Munkalap();
        // In the editing case, an unsaved remark is pending when the save runs.
        if (sajatSzerkesztes) {
            d->edit();
            d->setValue(QStringLiteral("munkalap_megjegyzes"), QStringLiteral("gépelés alatt"));
        }
        // Changes the phase after the data set has read the row, so its copy is stale when the
        // save is attempted.
        tdb->exec(QStringLiteral("update munkalap set munkalap_fazis = 'Tartozik' where munkalap_azon = ?"), {kAzon});
        valasz = false; // keep the own edit rather than reload
        // The save is refused with a message, and the server keeps 'Tartozik'.
        FazisMent(d.get(), 8);
        QVERIFY(!Dialogs::messages().isEmpty());
        QCOMPARE(Tarolt(QStringLiteral("munkalap_fazis")).toString(), QStringLiteral("Tartozik"));
        // The data set keeps the state it had: it is still in edit only if it was, and it holds
        // the user's values ('Megrendelt', no overhead, the typed remark), not the server's.
        QCOMPARE(d->isEditing(), sajatSzerkesztes);
        QCOMPARE(d->asString(QStringLiteral("munkalap_fazis")), QStringLiteral("Megrendelt"));
        QVERIFY(d->isNull(QStringLiteral("munkalap_AktRezsiOrakoltseg")));
        if (sajatSzerkesztes) {
            QCOMPARE(d->asString(QStringLiteral("munkalap_megjegyzes")), QStringLiteral("gépelés alatt"));
            // Drops the pending edit before the data set is destroyed at the end of the test.
            d->cancel();
        }
    }

    // A caption setting of a tab renames its item only; the values never change.
    void tabFeliratAtnevezi()
    {
        // A setting named munkalap_tab3 renames the third item, at index 2.
        tdb->exec(QStringLiteral("insert into beallitasok (beallitasok_megnevezes, beallitasok_ertek) values ('munkalap_tab3', 'Árajánlat kiadva')"));
        auto d = Munkalap();
        TFazisForm f(nullptr, d.get());
        // The setting is deleted before the captions are checked. They still show the new text, so
        // the form read them when it was built, and no later test sees the setting.
        tdb->exec(QStringLiteral("delete from beallitasok where beallitasok_megnevezes = 'munkalap_tab3'"));
        QCOMPARE(f.FazisRadioGroup->count(), 8);
        for (int i = 0; i < 8; ++i) {
            // Every other item keeps the caption from MunkalapFazisok.
            const QString vart = i == 2 ? QStringLiteral("Árajánlat kiadva") : QString::fromUtf8(MunkalapFazisok[i].FazisFelirat);
            QCOMPARE(f.FazisRadioGroup->button(i)->text(), vart);
        }
        QCOMPARE(f.windowTitle(), QStringLiteral(" Fázis váltás:") + kAzon);
        f.FazisTabKijelol(3);
        f.show();
        AblakKep(&f, QStringLiteral("fazis"));
        f.MentesGomb->click();
        // Saving tab 3 stores 'Ajanlat': the renamed item's phase code is unchanged, though the
        // previous test left the row in 'Tartozik'.
        QCOMPARE(Tarolt(QStringLiteral("munkalap_fazis")).toString(), QStringLiteral("Ajanlat"));
    }

    void elojeloltElemATabotKoveti_data()
    {
        QTest::addColumn<int>("tab");
        // One row per tab 1 to 8, named by the phase code of the item at index tab-1.
        for (int tab = 1; tab <= 8; ++tab)
            QTest::newRow(MunkalapFazisok[tab - 1].Kod) << tab;
    }

    // Whatever the worksheet's own phase, the item of the tab is ticked;
    // leaving without saving changes nothing.
    void elojeloltElemATabotKoveti()
    {
        QFETCH(int, tab);
        tdb->exec(QStringLiteral("update munkalap set munkalap_fazis = 'Folyamatban' where munkalap_azon = ?"), {kAzon});
        auto d = Munkalap();
        // -2 is never a radio index, so it shows whether the callback ran at all.
        int kijelolt = -2;
        // Set up before FazisValtas, because FazisValtas runs the window modally and does not
        // return until it closes.
        AmikorFazisMegnyilik([&](TFazisForm *w) {
            kijelolt = w->FazisRadioGroup->currentIndex();
            // Another item is picked and the window is left with Kilepes. FazisValtas returns
            // false, and the 'Folyamatban' phase stays stored.
            w->FazisRadioGroup->setCurrentIndex(7);
            w->KilepesGomb->click();
        });
        QVERIFY(!FazisValtas(nullptr, d.get(), tab));
        QCOMPARE(kijelolt, tab - 1);
        QCOMPARE(Tarolt(QStringLiteral("munkalap_fazis")).toString(), QStringLiteral("Folyamatban"));
    }

    void fazisValtasMent()
    {
        auto d = Munkalap();
        // Item index 5 saves 'SzakvelemenyreVar', whatever tab FazisValtas was given, and
        // FazisValtas then returns true.
        AmikorFazisMegnyilik([](TFazisForm *w) {
            w->FazisRadioGroup->setCurrentIndex(5);
            w->MentesGomb->click();
        });
        QVERIFY(FazisValtas(nullptr, d.get(), 1));
        QCOMPARE(Tarolt(QStringLiteral("munkalap_fazis")).toString(), QStringLiteral("SzakvelemenyreVar"));
    }

    void nincsAdat_data()
    {
        QTest::addColumn<QString>("azon");
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("nyitott");
        QTest::addColumn<bool>("ujSor");
        // An id with no row opens an empty data set, and tab 0 is the new-worksheet tab. The last
        // row appends an unsaved record to that empty set.
        QTest::newRow("no worksheet") << QStringLiteral("nincs ilyen") << 1 << true << false;
        QTest::newRow("new worksheet tab") << kAzon << 0 << true << false;
        QTest::newRow("closed data set") << kAzon << 2 << false << false;
        QTest::newRow("row being inserted") << QStringLiteral("nincs ilyen") << 1 << true << true;
    }

    // Nothing to move: the warning, and no row made or changed.
    void nincsAdat()
    {
        QFETCH(QString, azon);
        QFETCH(int, tab);
        QFETCH(bool, nyitott);
        QFETCH(bool, ujSor);
        auto d = Munkalap(azon);
        if (!nyitott)
            d->close();
        if (ujSor) {
            d->append();
            // The typed id is never saved: the count below stays 1, because the insert the append
            // started is kept pending.
            d->setValue(QStringLiteral("munkalap_azon"), QStringLiteral("2026-000099"));
        }
        const QString elotte = Tarolt(QStringLiteral("munkalap_fazis")).toString();
        QVERIFY(!FazisValtas(nullptr, d.get(), tab));
        QVERIFY(VoltUzenet(QStringLiteral("Nincs adat!"), Dialogs::Kind::Warning));
        // Only the kAzon row exists, so a count of 1 shows that no row was made.
        QCOMPARE(tdb->scalar(QStringLiteral("select count(*) from munkalap")).toInt(), 1);
        QCOMPARE(Tarolt(QStringLiteral("munkalap_fazis")).toString(), elotte);
        if (ujSor)
            QCOMPARE(d->state(), db::DataSet::State::Insert); // the typed row is kept
        // A null data set gives false as well.
        QVERIFY(!FazisValtas(nullptr, nullptr, 1));
    }

    // With the journal hooks on, the phase change is logged as a change of the worksheet.
    void naplobaIr()
    {
        // Emptied first, so the counts below see only this save.
        tdb->exec(QStringLiteral("delete from naplozas"));
        auto d = Munkalap();
        QObject kontextus;
        // The hooks are given a context object that lives only until the end of this test.
        MunkalapNaplozasBekapcsol(d.get(), nullptr, &kontextus);
        // The tab 4 save yields exactly one entry: a 'Módosítás(Munkalap)' for the worksheet under
        // the login name.
        FazisMent(d.get(), 4);
        QCOMPARE(tdb->scalar(QStringLiteral("select count(*) from naplozas where naplo_kategoria = 'Munkalap' "
                                            "and naplo_kategoria_kifejtett = 'Módosítás(Munkalap)' "
                                            "and naplo_hivatkozasi_szam = ? and naplo_felhasznalo_neve = 'kovacs'"), {kAzon})
                     .toInt(),
                 1);
        QCOMPARE(tdb->scalar(QStringLiteral("select count(*) from naplozas")).toInt(), 1);
    }

    // --- the log viewer

    void naploSzurok_data()
    {
        QTest::addColumn<QString>("szuro");
        QTest::addColumn<QStringList>("sorok");
        // The worksheet the filters are built for: rows 1, 3 and 7 refer to it, and rows 2 and 3
        // name it as parent.
        const QString m = QStringLiteral("2026-000007");
        // With no condition, every entry is listed in the order NaploSor wrote them.
        QTest::newRow("whole log") << QString()
                                   << QStringList{"Felvitel(Munkalap)/2026-000007", "Felvitel(Kémény)/", "Módosítás(Kémény)/11",
                                                  "Felvitel(Munkalap)/2026-000008", "Törlés(Kémény)/12", "Más/2026-000007",
                                                  "Módosítás(Munkalap)/2026-000007", "Felvitel(Munkalap)/x'1\"\\"};
        // A condition of only blanks is treated like no condition.
        QTest::newRow("blank condition") << QStringLiteral("  ") << QStringList{"Felvitel(Munkalap)/2026-000007", "Felvitel(Kémény)/",
                                                                                 "Módosítás(Kémény)/11", "Felvitel(Munkalap)/2026-000008",
                                                                                 "Törlés(Kémény)/12", "Más/2026-000007",
                                                                                 "Módosítás(Munkalap)/2026-000007",
                                                                                 "Felvitel(Munkalap)/x'1\"\\"};
        // With false, the filter gives the worksheet's own 'Munkalap' entries plus the entries
        // whose parent is the id. The 'Más' entry, of category 'Egyéb' with the same reference, is
        // left out.
        QTest::newRow("worksheet and chimneys") << NaploMunkalapSzuro(m, false)
                                                << QStringList{"Felvitel(Munkalap)/2026-000007", "Felvitel(Kémény)/",
                                                               "Módosítás(Kémény)/11", "Módosítás(Munkalap)/2026-000007"};
        // With true, only the entries whose parent is the id are listed.
        QTest::newRow("chimneys only") << NaploMunkalapSzuro(m, true)
                                       << QStringList{"Felvitel(Kémény)/", "Módosítás(Kémény)/11"};
        // Single quote, double quote and backslash in the id are matched literally against the
        // stored reference.
        QTest::newRow("quote in the id") << NaploMunkalapSzuro(QStringLiteral("x'1\"\\"), false)
                                         << QStringList{"Felvitel(Munkalap)/x'1\"\\"};
        // The text is matched as an id and finds no entry.
        QTest::newRow("id that looks like SQL") << NaploMunkalapSzuro(QStringLiteral("x' or '1'='1"), false) << QStringList{};
        QTest::newRow("no entries") << NaploMunkalapSzuro(QStringLiteral("2026-999999"), false) << QStringList{};
    }

    void naploSzurok()
    {
        QFETCH(QString, szuro);
        QFETCH(QStringList, sorok);
        tdb->exec(QStringLiteral("delete from naplozas"));
        // Eight entries in a fixed order, which every expected list above follows.
        NaploSor(QStringLiteral("Felvitel(Munkalap)"), QStringLiteral("2026-000007"), QString());
        NaploSor(QStringLiteral("Felvitel(Kémény)"), QString(), QStringLiteral("2026-000007"));
        NaploSor(QStringLiteral("Módosítás(Kémény)"), QStringLiteral("11"), QStringLiteral("2026-000007"));
        NaploSor(QStringLiteral("Felvitel(Munkalap)"), QStringLiteral("2026-000008"), QString());
        NaploSor(QStringLiteral("Törlés(Kémény)"), QStringLiteral("12"), QStringLiteral("2026-000008"));
        NaploSor(QStringLiteral("Más"), QStringLiteral("2026-000007"), QString(), QStringLiteral("Egyéb"));
        NaploSor(QStringLiteral("Módosítás(Munkalap)"), QStringLiteral("2026-000007"), QString());
        NaploSor(QStringLiteral("Felvitel(Munkalap)"), QStringLiteral("x'1\"\\"), QString());
        QCOMPARE(NaploSorok(szuro), sorok);
    }

    void naploAblak()
    {
        tdb->exec(QStringLiteral("delete from naplozas"));
        // With an empty log, the viewer opens with no rows.
        QVERIFY(NaploSorok(QString()).isEmpty()); // an empty log opens empty
        NaploSor(QStringLiteral("Felvitel(Munkalap)"), QStringLiteral("2026-000007"), QString());
        NaploSor(QStringLiteral("Módosítás(Kémény)"), QStringLiteral("11"), QStringLiteral("2026-000007"));
        std::unique_ptr<TAltalanosBongeszesForm> f(NaploMutatKeszit(QString(), QStringLiteral("-Teljes napló")));
        QCOMPARE(f->windowTitle(), QStringLiteral("Naplózás -Teljes napló"));
        // The grid shows these four fields; the reference columns are left out.
        QCOMPARE(f->AltalanosGrid->visibleFields(),
                 (QStringList{"naplo_idobelyeg", "naplo_kategoria", "naplo_kategoria_kifejtett", "naplo_felhasznalo_neve"}));
        QStringList feliratok;
        for (ui::GridColumn *c : f->AltalanosGrid->columns())
            feliratok << c->caption();
        QCOMPARE(feliratok, (QStringList{"Időbélyeg", "Kategória", "Művelet", "Felhasználó"}));
        f->show();
        AblakKep(f.get(), QStringLiteral("naplo"));
    }

    // The worksheet's log from the main window's actions: shown modally with
    // its title; no worksheet says "Nincs adat!".
    void kijeloltMunkalapNaploja()
    {
        tdb->exec(QStringLiteral("delete from naplozas"));
        NaploSor(QStringLiteral("Felvitel(Munkalap)"), QStringLiteral("2026-000007"), QString());
        NaploSor(QStringLiteral("Törlés(Kémény)"), QStringLiteral("5"), QStringLiteral("2026-000007"));
        QString cim;
        int sorok = -1;
        // The viewer runs modally, so its title and row count are read from inside, and Bezar(0)
        // closes it to let the call return.
        AmikorMegnyilik([&](TAltalanosBongeszesForm *w) {
            cim = w->windowTitle();
            sorok = w->AltalanosBongeszesQuery->recordCount();
            w->Bezar(0);
        });
        // Of the two entries about this worksheet, one is listed.
        NaploKijeloltMunkalapMutat(QStringLiteral("2026-000007"), true);
        QCOMPARE(cim, QStringLiteral("Naplózás - 2026-000007 munkalap teljes naplója"));
        QCOMPARE(sorok, 1);

        // With no worksheet id, the warning is shown instead of a viewer.
        NaploKijeloltMunkalapMutat(QString(), false);
        QVERIFY(VoltUzenet(QStringLiteral("Nincs adat!"), Dialogs::Kind::Warning));
    }

    // --- the journal's rights

    // The client's database user adds entries through WriteNaplo and can
    // neither change nor remove one; its other tables stay writable, and the
    // administrator keeps every right on the log.
    void naploCsakBovulhet()
    {
        tdb->exec(QStringLiteral("delete from naplozas"));
        // A second connection, made as the client's database user rather than the administrator
        // that tdb uses.
        QSqlDatabase kliens = tdb->openClient(QStringLiteral("naplojog"));
        QVERIFY2(kliens.isOpen(), qPrintable(kliens.lastError().text()));
        QSqlQuery q(kliens);
        // The entry is added through WriteNaplo, and the administrator's count confirms the row
        // exists.
        QVERIFY2(q.exec(QStringLiteral("call WriteNaplo('Munkalap', 'Felvitel(Munkalap)', 'kovacs', '2026-000001', '', '', '')")),
                 qPrintable(q.lastError().text()));
        QCOMPARE(tdb->scalar(QStringLiteral("select count(*) from naplozas")).toInt(), 1);
        // The client can also read the log.
        QVERIFY(q.exec(QStringLiteral("select count(*) from naplozas")));

        // Each statement here would change or remove existing entries: the last two rewrite
        // existing rows through their keys. Every one must fail for the client.
        const QStringList tiltott = {
            QStringLiteral("update naplozas set naplo_felhasznalo_neve = 'mas'"),
            QStringLiteral("delete from naplozas"),
            QStringLiteral("truncate table naplozas"),
            QStringLiteral("drop table naplozas"),
            QStringLiteral("replace into naplozas (naplo_azon, naplo_kategoria) select naplo_azon, 'hamis' from naplozas"),
            QStringLiteral("insert into naplozas (naplo_azon, naplo_kategoria) select naplo_azon, 'hamis' from naplozas "
                           "on duplicate key update naplo_kategoria = 'hamis'"),
        };
        for (const QString &sql : tiltott)
            QVERIFY2(!q.exec(sql), qPrintable(sql));
        // The single entry is unchanged after all the refused statements.
        QCOMPARE(tdb->scalar(QStringLiteral("select count(*) from naplozas where naplo_felhasznalo_neve = 'kovacs' "
                                            "and naplo_kategoria = 'Munkalap'")).toInt(),
                 1);

        // The rest of the database is the client's to write.
        QVERIFY2(q.exec(QStringLiteral("update munkalap set munkalap_megjegyzes = 'jog' where munkalap_azon = '%1'").arg(kAzon)),
                 qPrintable(q.lastError().text()));
        QVERIFY(q.exec(QStringLiteral("insert into varos (Varos_nev, Varos_irszam) values ('Jogfalva', '9999')")));
        QVERIFY(q.exec(QStringLiteral("delete from varos where Varos_irszam = '9999'")));
        QVERIFY2(q.exec(QStringLiteral("create temporary table Y_TT_jog (a int)")), qPrintable(q.lastError().text()));
        QVERIFY(q.exec(QStringLiteral("drop temporary table Y_TT_jog")));
        QVERIFY2(q.exec(QStringLiteral("truncate table varos")), qPrintable(q.lastError().text()));
        // The client connection is closed before the administrator edits and then empties the log,
        // which shows that it keeps those rights.
        kliens.close();
        tdb->exec(QStringLiteral("update naplozas set naplo_egyeb1 = 'admin'"));
        tdb->exec(QStringLiteral("delete from naplozas"));
    }
};

// QTEST_MAIN rather than the GUI-less variant, because these tests build and show widgets.
QTEST_MAIN(TstFazisNaplo)
#include "tst_fazisnaplo.moc"
