// The lookup-code and cities windows driven as a user would (navigator
// clicks, answers to the questions), against a private database.

#include "ablakteszt.h"
#include "adatteszt.h"

#include "app/tmainform.h"
#include "masterdata/torzshasznalat.h"
#include "masterdata/ttorzsform.h"
#include "masterdata/tvarosform.h"
#include "worksheets/munkalapmodell.h"

#include "data/komponensszovegek.h"
#include "db/sqldataset.h"
#include "generic/ertesito.h"
#include "widgets/datagrid.h"
#include "widgets/dbnavigator.h"
#include "widgets/dialogs.h"
#include "widgets/tabrows.h"

#include <QApplication>
#include <QAction>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using ui::Dialogs;
using Nav = ui::DbNavigator;

// Drives the lookup-code and cities windows against one database seeded once in initTestCase. The
// slots share that database, so state carries over between them: codes handed out under
// TETO_ANYAGA or KESZ_OSZTALY stay used for the rest of the run. Every question a window asks is
// answered from valasz, and messages are counted per test because init clears them.
class TstTorzsAdatok : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> tdb;
    // Held as a member so the directory given to AblakTesztKornyezet lives for the whole run, not
    // just for initTestCase.
    QTemporaryDir programDir;
    // The answer the callback installed in initTestCase gives to every question. A test sets it to
    // false before an action that should be refused, and init puts it back to true.
    bool valasz = true;

    // Returns the first column of the query's single row as an int. A NULL result converts to 0,
    // so counts and min() can be compared directly.
    int Darab(const QString &sql, const QVariantList &binds = {})
    {
        return tdb->scalar(sql, binds).toInt();
    }

    std::unique_ptr<TTorzsForm> TorzsAblak(const QString &lista)
    {
        // The window is shown and the event queue drained once, so it is fully set up before the
        // tab is chosen by the position of the list code in TorzsKodok.
        auto w = std::make_unique<TTorzsForm>();
        w->show();
        QTest::qWait(0);
        w->TorzsTabControl->setCurrentIndex(w->TorzsKodok.indexOf(lista));
        return w;
    }

    // A new value of the shown list, as the navigator adds it; the code the server gave.
    QString UjErtek(TTorzsForm *w, const QString &nev)
    {
        // The code is read right after Insert, before Post, so the returned code is the one
        // assigned when the row was opened. It is returned even when the post is refused, which
        // lets callers ignore it.
        w->TorzsNavigator->click(Nav::Insert);
        const QString kod = w->TorzsQuery->asString(QStringLiteral("torzs_azon2"));
        w->TorzsQuery->setValue(QStringLiteral("torzs_megnevezes"), nev);
        w->TorzsNavigator->click(Nav::Post);
        return kod;
    }

    // Moves the dataset's cursor to the matching row. Callers wrap it in QVERIFY so a missing seed
    // row fails the test here, not at a later, less clear step.
    bool Valaszt(db::DataSet *d, const QString &mezo, const QString &ertek)
    {
        return d->locate(mezo, ertek);
    }

private slots:
    void initTestCase()
    {
        // Every message box that asks a question gets valasz as its answer, so the tests steer Yes
        // and No without any user input.
        tdb = AblakTesztKornyezet(QStringLiteral("torzs"), programDir,
                                  [this](const Dialogs::Message &) { return valasz; },
                                  TestDatabase::Options{false, false});
        REQUIRE_TEST_DB(*tdb);
        // Worksheet rows reference HOLHALLOTT '3' and both chimneys use KEMENY_ANYAGA '7'. These
        // references make those codes "used", while '8' and HOLHALLOTT '4' stay unused for the
        // delete tests.
        tdb->exec(QStringLiteral("insert into munkalap (munkalap_azon, munkalap_holhallott_rolunk) values ('2026-000001', '3')"));
        tdb->exec(QStringLiteral("insert into kemeny (kemeny_munkalap_azon, kemeny_t_kemeny_anyaga) "
                                 "values ('2026-000001', '7'), ('2026-000001', '7')"));
        // The id of the first inserted chimney, so the device below hangs on an existing chimney
        // and references KESZ_TIPUS '2'.
        const int kemeny = Darab(QStringLiteral("select min(kemeny_azon) from kemeny"));
        tdb->exec(QStringLiteral("insert into keszulek (keszulek_kemeny_azon, keszulek_tipus) values (?, '2')"), {kemeny});
        // TETO_ANYAGA starts with only code '1', which is why the first new roof code expected
        // later is '2'.
        tdb->exec(QStringLiteral("insert into torzs (torzs_azon1, torzs_azon2, torzs_megnevezes) values "
                                 "('KEMENY_ANYAGA', '7', 'Tégla'), ('KEMENY_ANYAGA', '8', 'Beton'), "
                                 "('KESZ_TIPUS', '2', 'Kondenzációs'), ('HOLHALLOTT', '3', 'Ismerős'), "
                                 "('HOLHALLOTT', '4', 'Újság'), ('TETO_ANYAGA', '1', 'Cserép')"));
    }

    void init()
    {
        // Resetting the answer and the recorded dialogs makes KerdesekSzama and VoltUzenet count
        // only what the current test caused.
        valasz = true;
        Dialogs::clear();
    }

    void cleanup() { AblakTesztUtan(); }

    void tizennyolcLapSorrendben_data()
    {
        QTest::addColumn<int>("lap");
        QTest::addColumn<QString>("felirat");
        QTest::addColumn<QString>("kod");
        // Captions and list codes in the order the tabs are expected to appear. The row's position
        // is the tab index, and the code names the data row.
        const char *const lapok[][2] = {
            {"Munka jellege", "MUNKA_JELLEGE"},      {"Kémény anyaga", "KEMENY_ANYAGA"},
            {"Tető anyaga", "TETO_ANYAGA"},          {"Bélelés anyaga", "KURTO_ANYAGA"},
            {"Készülék Fajta", "KESZULEK_FAJTA"},    {"Készülék Típus", "KESZ_TIPUS"},
            {"Készülék Teljesítmény", "KESZ_TELJESIT"}, {"Készülék Osztály", "KESZ_OSZTALY"},
            {"Hely", "HELY"},                        {"Kéményfej állapota", "KEMFEJ_ALLAPOTA"},
            {"Tetőkibújó állapota", "TETOKIB_ALLAPOTA"}, {"Tetőjárda", "TETOJARDA"},
            {"Kéményajtó helye", "KEMENYAJTO_HELY"}, {"Légbevezető helye", "LEGBEVEZ_HELY"},
            {"Légbevezető típusa", "LEGBEVEZ_TIPUS"}, {"Hol hallott rólunk?", "HOLHALLOTT"},
            {"Mennyire sürgős?", "SURGOSSEGI_FOK"},  {"Kéménybélelés oka", "KEMENYBELEL_OK"},
        };
        // The bound 18 matches both the table and the tab count checked in the test.
        for (int i = 0; i < 18; ++i)
            QTest::newRow(lapok[i][1]) << i << QString::fromUtf8(lapok[i][0]) << QString::fromLatin1(lapok[i][1]);
    }

    // Each tab shows its own list, and only it.
    void tizennyolcLapSorrendben()
    {
        QFETCH(int, lap);
        QFETCH(QString, felirat);
        QFETCH(QString, kod);
        // Built without being shown; the tab control and query are usable without displaying the
        // window.
        TTorzsForm w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Törzs adatok"));
        QCOMPARE(w.TorzsTabControl->count(), 18);
        QCOMPARE(w.TorzsTabControl->tabText(lap), felirat);
        QCOMPARE(w.TorzsKodok.value(lap), kod);
        w.TorzsTabControl->setCurrentIndex(lap);
        QCOMPARE(w.AktualisLista(), kod);
        // Row count and list column together prove the tab's query holds exactly this list: no
        // rows missing and none from another list.
        QCOMPARE(w.TorzsQuery->recordCount(),
                 Darab(QStringLiteral("select count(*) from torzs where torzs_azon1 = ?"), {kod}));
        for (const QVariant &v : w.TorzsQuery->columnValues(QStringLiteral("torzs_azon1")))
            QCOMPARE(v.toString(), kod);
    }

    // Every list the worksheet columns are bound to has its tab.
    void mindenKotottListanakVanLapja()
    {
        TTorzsForm w;
        // Chimney entries whose search field is an empty C string are skipped, since they are
        // bound to no lookup list. Device entries are all checked.
        for (const TListakRekord &r : KemenyListak)
            if (*r.TorzsKeresesiMezo)
                QVERIFY2(w.TorzsKodok.contains(QLatin1String(r.TorzsKeresesiMezo)), r.TorzsKeresesiMezo);
        for (const TListakRekord &r : KeszulekListak)
            QVERIFY2(w.TorzsKodok.contains(QLatin1String(r.TorzsKeresesiMezo)), r.TorzsKeresesiMezo);
    }

    // A new value gets its code from the server; a deleted code never comes back.
    void ujKodFrissAkkorIsHaToroltek()
    {
        auto w = TorzsAblak(QStringLiteral("TETO_ANYAGA"));
        // One emission is expected per stored change, post or delete, so the count tracks how many
        // times other windows would be told to reload lists.
        QSignalSpy ertesites(&TErtesito::Peldany(), &TErtesito::TorzsListakValtoztak);
        const QString elso = UjErtek(w.get(), QStringLiteral("Pala"));
        QCOMPARE(w->TorzsQuery->state(), db::DataSet::State::Browse);
        // The seed holds only '1', so the server's next roof code is 2.
        QCOMPARE(elso, QStringLiteral("2"));
        QCOMPARE(ertesites.count(), 1);
        QCOMPARE(Darab(QStringLiteral("select count(*) from torzs where torzs_azon1 = 'TETO_ANYAGA' and torzs_azon2 = ? "
                                      "and torzs_megnevezes = 'Pala'"), {elso}),
                 1);
        // The largest code is deleted (asked, answered Yes) ...
        QVERIFY(Valaszt(w->TorzsQuery, QStringLiteral("torzs_azon2"), elso));
        w->TorzsNavigator->click(Nav::Delete);
        QCOMPARE(KerdesekSzama(), 1);
        // The delete emits the second notification, after the single question was answered Yes.
        QCOMPARE(ertesites.count(), 2);
        // Only the seeded '1' remains once '2' is gone.
        QCOMPARE(Darab(QStringLiteral("select count(*) from torzs where torzs_azon1 = 'TETO_ANYAGA'")), 1);
        // ... and the next value still gets a code never given before.
        const QString masodik = UjErtek(w.get(), QStringLiteral("Nád"));
        // 3, not 2: the deleted code 2 is not reused.
        QCOMPARE(masodik, QStringLiteral("3"));
        // A new value abandoned before saving uses up its code, too.
        w->TorzsNavigator->click(Nav::Insert);
        // The Insert took code 4, and cancelling discards the row but not the code, so the next
        // value gets 5.
        w->TorzsNavigator->click(Nav::Cancel);
        QCOMPARE(UjErtek(w.get(), QStringLiteral("Zsindely")), QStringLiteral("5"));
    }

    void uresMegnevezesElutasitva_data()
    {
        QTest::addColumn<QString>("nev");
        // Empty, spaces only, and control whitespace are all expected to count as a blank name.
        QTest::newRow("empty") << QString();
        QTest::newRow("spaces") << QStringLiteral("   ");
        QTest::newRow("tab and newline") << QStringLiteral("\t\n");
    }

    void uresMegnevezesElutasitva()
    {
        QFETCH(QString, nev);
        auto w = TorzsAblak(QStringLiteral("HELY"));
        QSignalSpy ertesites(&TErtesito::Peldany(), &TErtesito::TorzsListakValtoztak);
        UjErtek(w.get(), nev);
        QVERIFY(VoltUzenet(QStringLiteral("A megnevezést nem töltötte ki!"), Dialogs::Kind::Warning));
        // The row stays in Insert so the user can correct it. No row is stored and no notification
        // is sent.
        QCOMPARE(w->TorzsQuery->state(), db::DataSet::State::Insert);
        QCOMPARE(Darab(QStringLiteral("select count(*) from torzs where torzs_azon1 = 'HELY'")), 0);
        QCOMPARE(ertesites.count(), 0);
        // The pending row is cancelled so it does not carry into cleanup.
        w->TorzsNavigator->click(Nav::Cancel);
    }

    void hasznaltKodNemTorolheto_data()
    {
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("hely");
        // The expected warning names table.column and the number of referencing rows. For the
        // chimney case that is 2, because two chimneys were seeded with '7'.
        QTest::newRow("chimney") << QStringLiteral("KEMENY_ANYAGA") << QStringLiteral("7")
                                 << QStringLiteral("kemeny.kemeny_t_kemeny_anyaga: 2 sor");
        QTest::newRow("device") << QStringLiteral("KESZ_TIPUS") << QStringLiteral("2")
                                << QStringLiteral("keszulek.keszulek_tipus: 1 sor");
        QTest::newRow("worksheet") << QStringLiteral("HOLHALLOTT") << QStringLiteral("3")
                                   << QStringLiteral("munkalap.munkalap_holhallott_rolunk: 1 sor");
    }

    // Refused before the question, saying where the code is stored.
    void hasznaltKodNemTorolheto()
    {
        QFETCH(QString, lista);
        QFETCH(QString, kod);
        QFETCH(QString, hely);
        auto w = TorzsAblak(lista);
        QVERIFY(Valaszt(w->TorzsQuery, QStringLiteral("torzs_azon2"), kod));
        // The refusal comes before any question: zero questions, and the row is still in the
        // database.
        w->TorzsNavigator->click(Nav::Delete);
        QVERIFY(VoltUzenet(hely, Dialogs::Kind::Warning));
        QVERIFY(VoltUzenet(QStringLiteral("nem törölhető"), Dialogs::Kind::Warning));
        QCOMPARE(KerdesekSzama(), 0);
        QCOMPARE(Darab(QStringLiteral("select count(*) from torzs where torzs_azon1 = ? and torzs_azon2 = ?"), {lista, kod}), 1);
        // A delete from elsewhere than the navigator is refused as well.
        Dialogs::clear();
        // Deleting on the dataset directly, not through the navigator, must hit the same usage
        // check.
        w->TorzsQuery->remove();
        QVERIFY(VoltUzenet(hely, Dialogs::Kind::Warning));
        QCOMPARE(Darab(QStringLiteral("select count(*) from torzs where torzs_azon1 = ? and torzs_azon2 = ?"), {lista, kod}), 1);
    }

    // An unused code is deleted only when the question is answered Yes.
    void nemHasznaltKodTorleseKerdez()
    {
        auto w = TorzsAblak(QStringLiteral("HOLHALLOTT"));
        QVERIFY(Valaszt(w->TorzsQuery, QStringLiteral("torzs_azon2"), QStringLiteral("4")));
        // First a No, which keeps both HOLHALLOTT rows. Then a Yes on a fresh Delete removes code
        // '4'.
        valasz = false;
        w->TorzsNavigator->click(Nav::Delete);
        QCOMPARE(KerdesekSzama(), 1);
        QCOMPARE(Darab(QStringLiteral("select count(*) from torzs where torzs_azon1 = 'HOLHALLOTT'")), 2);
        valasz = true;
        w->TorzsNavigator->click(Nav::Delete);
        QCOMPARE(Darab(QStringLiteral("select count(*) from torzs where torzs_azon1 = 'HOLHALLOTT' and torzs_azon2 = '4'")), 0);
    }

    void lapvaltasFuggoSzerkesztessel_data()
    {
        QTest::addColumn<QString>("uj");
        QTest::addColumn<bool>("valaszIgen");
        QTest::addColumn<bool>("lapotValt");
        QTest::addColumn<QString>("tarolt");
        // Yes stores the new name and moves on. No drops the edit and moves on, leaving Beton
        // stored. A blank name answered Yes fails the post, so the tab and the edit stay.
        QTest::newRow("saved") << QStringLiteral("Fém") << true << true << QStringLiteral("Fém");
        QTest::newRow("dropped") << QStringLiteral("Fém") << false << true << QStringLiteral("Beton");
        QTest::newRow("blank name stays") << QStringLiteral("  ") << true << false << QStringLiteral("Beton");
    }

    // Switching tabs with a row in edit asks; a refused post keeps the tab and the edit.
    void lapvaltasFuggoSzerkesztessel()
    {
        QFETCH(QString, uj);
        QFETCH(bool, valaszIgen);
        QFETCH(bool, lapotValt);
        QFETCH(QString, tarolt);
        auto w = TorzsAblak(QStringLiteral("KEMENY_ANYAGA"));
        const int lap = w->TorzsTabControl->currentIndex();
        QVERIFY(Valaszt(w->TorzsQuery, QStringLiteral("torzs_azon2"), QStringLiteral("8")));
        w->TorzsNavigator->click(Nav::Edit);
        w->TorzsQuery->setValue(QStringLiteral("torzs_megnevezes"), uj);
        valasz = valaszIgen;
        // Clicks the tab button as a user would, not setCurrentIndex. From KEMENY_ANYAGA (index 1)
        // this targets TETO_ANYAGA.
        QTest::mouseClick(w->TorzsTabControl->tabButton(lap + 1), Qt::LeftButton);
        QCOMPARE(KerdesekSzama(), 1);
        // The question comes first among the messages. The blank-name case also adds a warning
        // after it.
        QCOMPARE(Dialogs::messages().first().title, QStringLiteral("Figyelmeztetés"));
        QCOMPARE(w->TorzsTabControl->currentIndex(), lapotValt ? lap + 1 : lap);
        // Only the current tab's button may be checked. After a refused switch the clicked button
        // must not stay checked.
        QVERIFY(w->TorzsTabControl->tabButton(w->TorzsTabControl->currentIndex())->isChecked());
        QVERIFY(!w->TorzsTabControl->tabButton(lapotValt ? lap : lap + 1)->isChecked());
        QCOMPARE(w->AktualisLista(), w->TorzsKodok.at(w->TorzsTabControl->currentIndex()));
        QCOMPARE(w->TorzsQuery->isEditing(), !lapotValt);
        QCOMPARE(tdb->scalar(QStringLiteral("select torzs_megnevezes from torzs where torzs_azon1 = 'KEMENY_ANYAGA' "
                                            "and torzs_azon2 = '8'")).toString(),
                 tarolt);
        // Any leftover edit is cancelled and 'Beton' is written back, so every data row starts
        // from the same stored value for code '8'.
        if (w->TorzsQuery->isEditing())
            w->TorzsQuery->cancel();
        tdb->exec(QStringLiteral("update torzs set torzs_megnevezes = 'Beton' where torzs_azon1 = 'KEMENY_ANYAGA' "
                                 "and torzs_azon2 = '8'"));
    }

    // Closing with a new value pending asks; a blank one keeps the window open.
    void bezarasFuggoSzerkesztessel()
    {
        auto w = TorzsAblak(QStringLiteral("TETOJARDA"));
        w->TorzsNavigator->click(Nav::Insert);
        w->TorzsQuery->setValue(QStringLiteral("torzs_megnevezes"), QStringLiteral(" "));
        // Closing asks, the Yes answer tries to post the blank name, and the refused post keeps
        // the window open with the row still in edit.
        QVERIFY(!w->close());
        QVERIFY(w->TorzsQuery->isEditing());
        w->TorzsQuery->setValue(QStringLiteral("torzs_megnevezes"), QStringLiteral("Van"));
        AblakKep(w.get(), QStringLiteral("torzs"));
        // Now the post succeeds, so close returns true and the value is stored.
        QVERIFY(w->close());
        QCOMPARE(Darab(QStringLiteral("select count(*) from torzs where torzs_azon1 = 'TETOJARDA' and torzs_megnevezes = 'Van'")), 1);
    }

    // A new row nothing was typed into goes without a question.
    void ujUresSorKerdesNelkulMegy()
    {
        auto w = TorzsAblak(QStringLiteral("TETOJARDA"));
        // TETOJARDA is at index 11, so lap - 1 is the tab to its left.
        const int lap = w->TorzsTabControl->currentIndex();
        w->TorzsNavigator->click(Nav::Insert);
        // The untouched new row is dropped without a question, so the switch goes through at once.
        w->TorzsTabControl->setCurrentIndex(lap - 1);
        QCOMPARE(w->TorzsTabControl->currentIndex(), lap - 1);
        w->TorzsNavigator->click(Nav::Insert);
        QVERIFY(w->close());
        // No messages at all: neither a question nor a blank-name warning for the two empty rows.
        QVERIFY(Dialogs::messages().isEmpty());
    }

    void varosFelvitelEsTorles()
    {
        TVarosForm w;
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("Városok"));
        w.VarosNavigator->click(Nav::Insert);
        w.VarosQuery->setValue(QStringLiteral("Varos_nev"), QStringLiteral("Hódmezővásárhely"));
        w.VarosQuery->setValue(QStringLiteral("Varos_irszam"), QStringLiteral("6800"));
        w.VarosNavigator->click(Nav::Post);
        QCOMPARE(w.VarosQuery->state(), db::DataSet::State::Browse);
        QCOMPARE(Darab(QStringLiteral("select count(*) from varos where Varos_nev = 'Hódmezővásárhely' and Varos_irszam = '6800'")), 1);
        // The server function finds the stored city by its postcode, so the row is visible to
        // server code as well as to the window.
        QCOMPARE(tdb->scalar(QStringLiteral("select GetVarosFromIrszam('6800')")).toString(), QStringLiteral("Hódmezővásárhely"));
        AblakKep(&w, QStringLiteral("varos"));

        // No keeps the city, and the following Yes deletes it.
        valasz = false;
        w.VarosNavigator->click(Nav::Delete);
        QCOMPARE(KerdesekSzama(), 1);
        QCOMPARE(Darab(QStringLiteral("select count(*) from varos where Varos_irszam = '6800'")), 1);
        valasz = true;
        w.VarosNavigator->click(Nav::Delete);
        QCOMPARE(Darab(QStringLiteral("select count(*) from varos where Varos_irszam = '6800'")), 0);
    }

    void varosHibasAdat_data()
    {
        QTest::addColumn<QString>("nev");
        QTest::addColumn<QString>("irszam");
        QTest::addColumn<QString>("uzenet");
        // Spaces count as a blank name, a null postcode as a missing one, and the third row
        // repeats the Szeged seed below.
        QTest::newRow("no name") << QStringLiteral("  ") << QStringLiteral("1011") << QStringLiteral("A város nevét nem töltötte ki!");
        QTest::newRow("no postcode") << QStringLiteral("Eger") << QString() << QStringLiteral("Az irányítószámot nem töltötte ki!");
        QTest::newRow("twice") << QStringLiteral("Szeged") << QStringLiteral("6720") << QStringLiteral("már szerepel");
    }

    // Refused with the message, the typed row kept, nothing stored.
    void varosHibasAdat()
    {
        QFETCH(QString, nev);
        QFETCH(QString, irszam);
        QFETCH(QString, uzenet);
        // Runs once per data row. With insert ignore, a repeat of the seed is skipped instead of
        // failing the test.
        tdb->exec(QStringLiteral("insert ignore into varos (Varos_nev, Varos_irszam) values ('Szeged', '6720')"));
        // Counted after seeding, so the comparison below measures only what the form's post
        // stored.
        const int elotte = Darab(QStringLiteral("select count(*) from varos"));
        TVarosForm w;
        w.VarosNavigator->click(Nav::Insert);
        w.VarosQuery->setValue(QStringLiteral("Varos_nev"), nev);
        w.VarosQuery->setValue(QStringLiteral("Varos_irszam"), irszam);
        w.VarosNavigator->click(Nav::Post);
        QVERIFY(VoltUzenet(uzenet, Dialogs::Kind::Warning));
        QCOMPARE(w.VarosQuery->state(), db::DataSet::State::Insert);
        QCOMPARE(Darab(QStringLiteral("select count(*) from varos")), elotte);
        w.VarosQuery->cancel();
    }

    // The main window's actions show one window each, made on first use and
    // brought forward afterwards; closing it frees it.
    void foablakEgyAblakotMutat()
    {
        TMainForm m;
        // A template lambda: the type W is taken from the null pointer passed in, and it counts
        // sub-windows whose widget casts to W.
        auto darab = [&m]<class W>(W *) {
            int n = 0;
            for (QMdiSubWindow *s : m.MdiArea()->subWindowList())
                n += qobject_cast<W *>(s->widget()) != nullptr;
            return n;
        };
        // Each action is triggered twice. A single window of each kind afterwards proves the
        // second trigger reused the first window.
        m.ActionTorzs->trigger();
        m.ActionTorzs->trigger();
        m.ActionVarosok->trigger();
        m.ActionVarosok->trigger();
        QCOMPARE(darab(static_cast<TTorzsForm *>(nullptr)), 1);
        QCOMPARE(darab(static_cast<TVarosForm *>(nullptr)), 1);
        // The global pointers are set while the windows exist.
        QVERIFY(TorzsForm && VarosForm);
        m.resize(1300, 800);
        m.show();
        AblakKep(&m, QStringLiteral("foablak"));
        for (QMdiSubWindow *s : m.MdiArea()->subWindowList())
            s->close();
        // Polls while the event loop runs, since the pointers may clear only after queued events
        // are handled.
        QTRY_VERIFY(!TorzsForm && !VarosForm);
        QVERIFY(Dialogs::messages().isEmpty());
    }

    // The lists' code generator, asked directly: never a code given before.
    void kodGeneratorSohaNemAdVisszaKodot()
    {
        QSqlQuery q(tdb->admin());
        auto kovetkezo = [&] { return tdb->scalar(QStringLiteral("select torzs_azon_general('KESZ_OSZTALY')")).toInt(); };
        const int a = kovetkezo();
        // Code a is stored, so the next code b must be greater.
        tdb->exec(QStringLiteral("insert into torzs values ('KESZ_OSZTALY', ?, 'A')"), {QString::number(a)});
        const int b = kovetkezo();
        QVERIFY(b > a);
        tdb->exec(QStringLiteral("insert into torzs values ('KESZ_OSZTALY', ?, 'B')"), {QString::number(b)});
        // With both codes deleted, the generator still answers above b, so freed codes are never
        // handed out again.
        tdb->exec(QStringLiteral("delete from torzs where torzs_azon1 = 'KESZ_OSZTALY'"));
        QVERIFY(kovetkezo() > b);
        // A code entered by other means moves the counter past it.
        tdb->exec(QStringLiteral("insert into torzs values ('KESZ_OSZTALY', '500', 'C')"));
        // 500 is above every code given out so far, so the next one is 500 + 1.
        QCOMPARE(kovetkezo(), 501);
    }
};

QTEST_MAIN(TstTorzsAdatok)
#include "tst_torzsadatok.moc"
