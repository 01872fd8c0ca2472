// The companies and products windows driven as a user would (navigator
// clicks, typing into cells and the search box, answers to the questions),
// against a private database.

#include "ablakteszt.h"
#include "adatteszt.h"

#include "app/tmainform.h"
#include "masterdata/tcegadatform.h"
#include "masterdata/ttermekform.h"

#include "data/komponensszovegek.h"
#include "db/datasetmodel.h"
#include "db/sqldataset.h"
#include "widgets/datagrid.h"
#include "widgets/gridheader.h"
#include "widgets/dbnavigator.h"
#include "widgets/dialogs.h"
#include "widgets/quicksearchbox.h"

#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using ui::Dialogs;
using Nav = ui::DbNavigator;

namespace {

// Field names shared by several tests; each must match the data set's field name exactly, or
// fieldIndex, locate and asString miss it.
const QString kCnr = QStringLiteral("Cegadat_Cnr");
const QString kCegnev = QStringLiteral("Cegadat_Cegnev");
const QString kIrszam = QStringLiteral("Cegadat_Iranyitoszam");
const QString kVaros = QStringLiteral("Cegadat_Varos");

// A cell of the current row as the grid's model shows it.
QString Cella(ui::DataGrid *g, const QString &mezo)
{
    // Uses the data set's record number directly as the model row. The value read is therefore the
    // shown one only while the model's rows follow the data set's order.
    db::DataSet *d = g->dataSet();
    db::DataSetModel *m = g->dataSetModel();
    return m->data(m->index(d->recNo(), d->fieldIndex(mezo))).toString();
}

// Types into a cell of the current row, as the grid's editor writes it.
bool Beir(ui::DataGrid *g, const QString &mezo, const QVariant &ertek)
{
    // Returns setData's result, so a caller can see whether the grid accepted the value. The
    // browsing test relies on a false result when no edit is under way.
    db::DataSet *d = g->dataSet();
    db::DataSetModel *m = g->dataSetModel();
    return m->setData(m->index(d->recNo(), d->fieldIndex(mezo)), ertek);
}

// Types a text key by key; accented letters too, which QTest::keyClicks
// cannot send.
void Gepel(QWidget *w, const QString &szoveg)
{
    // Each character goes out as a click with an unknown key code and the character as its text.
    // That way a letter such as "é" reaches the widget as typed text, not as a key.
    for (const QChar c : szoveg)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// The texts of an .xlsx file's cells (its shared strings).
QString XlsxSzovegek(const QString &fajl)
{
    // Asks the external unzip tool to print the shared-strings part of the archive to standard
    // output. The result is whatever unzip writes there, empty when it writes nothing.
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), fajl, QStringLiteral("xl/sharedStrings.xml")});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// The test functions share one database for the whole run. Rows a test adds stay for the later
// tests unless that test deletes them, as some do at their end.
class TstCegek : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> tdb;
    // Program directory handed to the test environment; the export test expects its files to land
    // directly in it.
    QTemporaryDir programDir;
    // The answer the dialog callback gives to every message. Tests set it to false to answer No,
    // and init sets it back to true before each test function.
    bool valasz = true;

    // Runs a single-value query and reads it as an int; used here for counts and for the smallest
    // and largest keys.
    int Darab(const QString &sql, const QVariantList &binds = {})
    {
        return tdb->scalar(sql, binds).toInt();
    }

    // qWait(0) lets the events queued by show() run, so the window is set up before the test
    // clicks or types into it.
    std::unique_ptr<TCegadatForm> CegAblak()
    {
        auto w = std::make_unique<TCegadatForm>();
        w->show();
        QTest::qWait(0);
        return w;
    }

    // Same as CegAblak: shows the window and lets its pending events run before returning.
    std::unique_ptr<TTermekForm> TermekAblak()
    {
        auto w = std::make_unique<TTermekForm>();
        w->show();
        QTest::qWait(0);
        return w;
    }

private slots:
    // Every message the code under test shows is answered through the lambda with the current
    // valasz. The seeded cities give the postcode test its matches, and the doubled quote stores
    // the name O'Brien falva. Company 904 has no city, and the two product groups feed the
    // discount test.
    void initTestCase()
    {
        tdb = AblakTesztKornyezet(QStringLiteral("cegek"), programDir,
                                  [this](const Dialogs::Message &) { return valasz; },
                                  TestDatabase::Options{false, false});
        REQUIRE_TEST_DB(*tdb);
        tdb->exec(QStringLiteral("insert into varos (Varos_nev, Varos_irszam) values "
                                 "('Győr', '9021'), ('Pécs', '7621'), ('O''Brien falva', '1111')"));
        tdb->exec(QStringLiteral("insert into cegadat (Cegadat_Cnr, Cegadat_Cegnev, CEGADAT_TIPUS, Cegadat_Varos) values "
                                 "('901', 'Alfa Kft', 'V', 'Budapest'), ('902', 'Béta Bt', 'V', 'Szeged'), "
                                 "('903', 'Kovács és Társa', 'V', 'Győr'), ('904', 'Zeta Zrt', 'V', NULL)"));
        tdb->exec(QStringLiteral("insert into termekcsoport (termekcsop_megnevezes) values ('Bélelés'), ('Kéményfej')"));
    }

    // Clears the recorded dialogs so that message checks and question counts see only the current
    // test function.
    void init()
    {
        valasz = true;
        Dialogs::clear();
    }

    // Runs after every test function, data rows included.
    void cleanup() { AblakTesztUtan(); }

    // The grid's columns, in their order, over every company.
    void cegOszlopok()
    {
        // The expected title keeps its trailing space.
        auto w = CegAblak();
        QCOMPARE(w->windowTitle(), QStringLiteral("Cégek "));
        QCOMPARE(w->BezarGomb->text(), QStringLiteral("Bezár"));
        QCOMPARE(w->CegadatQuery->recordCount(), Darab(QStringLiteral("select count(*) from cegadat")));
        QCOMPARE(w->CegadatGrid->visibleFields(),
                 (QStringList{kCnr, kCegnev, QStringLiteral("Cegadat_FoTelefon"), kIrszam, kVaros,
                              QStringLiteral("Cegadat_Utca"), QStringLiteral("Cegadat_AlapertFizmod"),
                              QStringLiteral("Cegadat_Bankszamlaszam"), QStringLiteral("cegadat_email")}));
        // Ten captions are expected against nine visible fields, so columns() must hold one column
        // that visibleFields() does not name.
        QStringList feliratok;
        for (ui::GridColumn *c : w->CegadatGrid->columns())
            feliratok << c->caption();
        QCOMPARE(feliratok, (QStringList{QStringLiteral("Sorszám"), QStringLiteral("Cégnév"), QStringLiteral("Telefon"),
                                         QStringLiteral("IrSzám"), QStringLiteral("Város"), QStringLiteral("Utca"),
                                         QStringLiteral("Fizetési mód"), QStringLiteral("Számlaszám"),
                                         QStringLiteral("Késedelmi Kamat"), QStringLiteral("e-mail")}));
        QVERIFY(w->CegadatGrid->column(kCnr)->isReadOnly());
        QCOMPARE(w->CegadatNavigator->hint(Nav::Insert), QStringLiteral("Új rekordot szúr be"));
        QCOMPARE(w->CegadatNavigator->hint(Nav::BookmarkGoto), QStringLiteral("Könyvjelzőhöz megy"));
        // Payment method as radio choices storing K / A.
        QVERIFY(w->CegadatQuery->locate(kCegnev, QStringLiteral("Zeta Zrt")));
        // Edit is needed first: outside editing the grid refuses setData, as bongeszveNincsKereses
        // shows.
        w->CegadatNavigator->click(Nav::Edit);
        QVERIFY(Beir(w->CegadatGrid, QStringLiteral("Cegadat_AlapertFizmod"), QStringLiteral("A")));
        w->CegadatNavigator->click(Nav::Post);
        // Read back from the database, not from the data set, so this proves the post reached the
        // server.
        QCOMPARE(tdb->scalar(QStringLiteral("select Cegadat_AlapertFizmod from cegadat where Cegadat_Cnr = '904'")).toString(),
                 QStringLiteral("A"));
        AblakKep(w.get(), QStringLiteral("cegek"));
    }

    // A started row shows the server's number at once; a cancelled one
    // stores nothing, and the next start asks the server again.
    void cegszamMegszakitasUtanUjra()
    {
        // The row count is taken before any insert so that a cancelled row can be shown to leave
        // the table unchanged.
        auto w = CegAblak();
        const int elotte = Darab(QStringLiteral("select count(*) from cegadat"));
        w->CegadatNavigator->click(Nav::Insert);
        QCOMPARE(w->CegadatQuery->state(), db::DataSet::State::Insert);
        // The number is read right after Insert, before anything is typed. The grid cell is
        // compared with it, so the number is shown at once as well.
        const QString elso = w->CegadatQuery->asString(kCnr);
        QVERIFY(!elso.isEmpty());
        QCOMPARE(Cella(w->CegadatGrid, kCnr), elso);
        w->CegadatNavigator->click(Nav::Cancel);
        QCOMPARE(Darab(QStringLiteral("select count(*) from cegadat")), elotte);

        // A second Insert after the cancel must fetch a fresh number. If it reused the first one,
        // the inequality check below would fail.
        w->CegadatNavigator->click(Nav::Insert);
        const QString masodik = w->CegadatQuery->asString(kCnr);
        QVERIFY(!masodik.isEmpty());
        QVERIFY2(masodik != elso, qPrintable(masodik));
        QCOMPARE(Cella(w->CegadatGrid, kCnr), masodik);
        QVERIFY(Beir(w->CegadatGrid, kCegnev, QStringLiteral("Gamma Kft")));
        w->CegadatNavigator->click(Nav::Post);
        QCOMPARE(w->CegadatQuery->state(), db::DataSet::State::Browse);
        QCOMPARE(tdb->scalar(QStringLiteral("select Cegadat_Cegnev from cegadat where Cegadat_Cnr = ?"), {masodik}).toString(),
                 QStringLiteral("Gamma Kft"));
        QCOMPARE(Darab(QStringLiteral("select count(*) from cegadat")), elotte + 1);
        // The number left unused by the cancel is not given again.
        QVERIFY(tdb->scalar(QStringLiteral("select generate_cegadat_cnr()")).toString() != elso);
    }

    // Each row gives whether a new row is used, the postcode typed, and the city expected
    // afterwards. The typed city is always Kecskemét.
    void iranyitoszamVarosa_data()
    {
        QTest::addColumn<bool>("uj");
        QTest::addColumn<QString>("irszam");
        QTest::addColumn<QString>("varos");

        QTest::newRow("ismert felülírja a beírt várost") << false << QStringLiteral("9021") << QStringLiteral("Győr");
        QTest::newRow("ismeretlen meghagyja") << false << QStringLiteral("0000") << QStringLiteral("Kecskemét");
        QTest::newRow("üres meghagyja") << false << QString() << QStringLiteral("Kecskemét");
        // The spaces around the postcode are expected not to stop the lookup: " 7621 " must still
        // give Pécs.
        QTest::newRow("szóközökkel is ismert") << false << QStringLiteral(" 7621 ") << QStringLiteral("Pécs");
        // A postcode holding quotes must match no city, so the typed Kecskemét stays and no
        // message appears.
        QTest::newRow("idézőjeles csak szöveg") << false << QStringLiteral("1' or '1'='1") << QStringLiteral("Kecskemét");
        // Checks the lookup during an insert too, and that a city name holding a quote comes back
        // whole.
        QTest::newRow("új sorban is") << true << QStringLiteral("1111") << QStringLiteral("O'Brien falva");
    }

    // While a row is edited the postcode fills the city when the server
    // knows it; otherwise the city typed stays.
    void iranyitoszamVarosa()
    {
        // The data-set city is checked as well as the grid cell, so the model and the data set
        // must agree.
        QFETCH(bool, uj);
        QFETCH(QString, irszam);
        QFETCH(QString, varos);
        auto w = CegAblak();
        if (uj) {
            w->CegadatNavigator->click(Nav::Insert);
            QVERIFY(Beir(w->CegadatGrid, kCegnev, QStringLiteral("Új Cég")));
        } else {
            QVERIFY(w->CegadatQuery->locate(kCegnev, QStringLiteral("Alfa Kft")));
            w->CegadatNavigator->click(Nav::Edit);
        }
        // The city is typed before the postcode, so a known postcode must overwrite it. With the
        // order swapped, the typed city would win in every row.
        QVERIFY(Beir(w->CegadatGrid, kVaros, QStringLiteral("Kecskemét")));
        QVERIFY(Beir(w->CegadatGrid, kIrszam, irszam));
        QCOMPARE(w->CegadatQuery->asString(kVaros), varos);
        QCOMPARE(Cella(w->CegadatGrid, kVaros), varos);
        QVERIFY(Dialogs::messages().isEmpty());
        // Cancel keeps the city from being stored, so Alfa Kft and the new row stay unchanged for
        // the later tests.
        w->CegadatNavigator->click(Nav::Cancel);
    }

    // Only an edit looks the city up: a row merely browsed keeps its city.
    void bongeszveNincsKereses()
    {
        // Béta Bt is seeded with Szeged, which differs from the Győr that 9021 would give.
        auto w = CegAblak();
        QVERIFY(w->CegadatQuery->locate(kCegnev, QStringLiteral("Béta Bt")));
        // Not editable while browsing: the grid does not start the edit.
        QVERIFY(!Beir(w->CegadatGrid, kIrszam, QStringLiteral("9021")));
        // Still browsing, so the refused write started no edit and no lookup.
        QCOMPARE(w->CegadatQuery->state(), db::DataSet::State::Browse);
        QCOMPARE(w->CegadatQuery->asString(kVaros), QStringLiteral("Szeged"));
    }

    // Each row gives the company to start from, the text typed into the search box, and the
    // company expected to be current afterwards.
    void keresesCegnevre_data()
    {
        QTest::addColumn<QString>("honnan");
        QTest::addColumn<QString>("szoveg");
        QTest::addColumn<QString>("hova");

        // Shows the match is a prefix one and ignores case: "kov" reaches Kovács és Társa from
        // Alfa Kft.
        QTest::newRow("eleje kis betűvel") << QStringLiteral("Alfa Kft") << QStringLiteral("kov") << QStringLiteral("Kovács és Társa");
        QTest::newRow("ékezettel") << QStringLiteral("Zeta Zrt") << QStringLiteral("Bé") << QStringLiteral("Béta Bt");
        QTest::newRow("nincs ilyen: marad") << QStringLiteral("Béta Bt") << QStringLiteral("Qx") << QStringLiteral("Béta Bt");
        // "ft" appears inside "Kft" but starts no name, so the row stays on Zeta Zrt.
        QTest::newRow("közepe nem számít") << QStringLiteral("Zeta Zrt") << QStringLiteral("ft") << QStringLiteral("Zeta Zrt");
    }

    // The search moves to the first company whose name begins with the
    // text; a text no name begins with leaves the row where it was. It
    // never filters.
    void keresesCegnevre()
    {
        QFETCH(QString, honnan);
        QFETCH(QString, szoveg);
        QFETCH(QString, hova);
        auto w = CegAblak();
        // Taken before typing; comparing it afterwards shows the search moved the cursor without
        // filtering rows out.
        const int osszes = w->CegadatQuery->recordCount();
        QVERIFY(w->CegadatQuery->locate(kCegnev, honnan));
        Gepel(w->KeresesEdit, szoveg);
        QCOMPARE(w->CegadatQuery->asString(kCegnev), hova);
        QCOMPARE(w->CegadatQuery->recordCount(), osszes);
        QCOMPARE(w->CegadatQuery->state(), db::DataSet::State::Browse);
    }

    // Delete asks first; No keeps the company.
    void cegTorlesKerdez()
    {
        // The row to delete is inserted straight into the database, so refresh is needed before
        // the data set can locate it.
        auto w = CegAblak();
        tdb->exec(QStringLiteral("insert into cegadat (Cegadat_Cnr, Cegadat_Cegnev) values ('950', 'Törlendő Kft')"));
        w->CegadatQuery->refresh();
        QVERIFY(w->CegadatQuery->locate(kCegnev, QStringLiteral("Törlendő Kft")));
        // The first Delete is answered No. Exactly one question must be recorded and the row must
        // still be in the table.
        valasz = false;
        w->CegadatNavigator->click(Nav::Delete);
        QCOMPARE(KerdesekSzama(), 1);
        QCOMPARE(Darab(QStringLiteral("select count(*) from cegadat where Cegadat_Cnr = '950'")), 1);
        valasz = true;
        // Answered Yes this time; the question count goes to two and the row is gone.
        w->CegadatNavigator->click(Nav::Delete);
        QCOMPARE(KerdesekSzama(), 2);
        QCOMPARE(Darab(QStringLiteral("select count(*) from cegadat where Cegadat_Cnr = '950'")), 0);
    }

    // Closing with a typed row asks; Yes stores it, No drops it. Either way
    // the window closes.
    void bezarasKerdez_data()
    {
        QTest::addColumn<bool>("igen");
        QTest::newRow("igen: ment") << true;
        QTest::newRow("nem: eldobja") << false;
    }

    void bezarasKerdez()
    {
        QFETCH(bool, igen);
        // Made on the heap with delete-on-close, so closing frees it. The QPointer becomes null
        // once it is deleted.
        auto *w = new TCegadatForm;
        w->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<TCegadatForm> ablak(w);
        w->show();
        w->CegadatNavigator->click(Nav::Insert);
        const QString cnr = w->CegadatQuery->asString(kCnr);
        QVERIFY(Beir(w->CegadatGrid, kCegnev, QStringLiteral("Bezáráskor Kft")));
        valasz = igen;
        // close() must return true, so the question does not stop the close whichever answer is
        // given.
        QVERIFY(w->close());
        QVERIFY(VoltUzenet(QStringLiteral("A módosított cég adatot menti?"), Dialogs::Kind::Question));
        // QTRY_VERIFY keeps polling because Qt frees a delete-on-close widget later, through
        // deleteLater, not inside close().
        QTRY_VERIFY(!ablak);
        QCOMPARE(Darab(QStringLiteral("select count(*) from cegadat where Cegadat_Cnr = ? and Cegadat_Cegnev = 'Bezáráskor Kft'"),
                       {cnr}),
                 igen ? 1 : 0);
        // Removes the row the Yes case stored, so the table is back to its earlier contents for
        // later tests.
        tdb->exec(QStringLiteral("delete from cegadat where Cegadat_Cegnev = 'Bezáráskor Kft'"));
    }

    // The discount tables open with the window and follow the current company.
    void kedvezmenyekNyitva()
    {
        // The smallest group key is taken rather than a fixed value, since the keys are given by
        // the database.
        const int csop = Darab(QStringLiteral("select min(termekcsop_sajatazon) from termekcsoport"));
        tdb->exec(QStringLiteral("insert into termek (Termek_Megnevezes) values ('Kéménybélés 130')"));
        const int termek = Darab(QStringLiteral("select max(Termek_CikkSzam) from termek"));
        // Company 901 gets a 10 group discount and 902 a 5 one; only 901 gets a product discount,
        // of 15.
        tdb->exec(QStringLiteral("insert into cegadat_csop_kedvezmeny (cegadat_cseng_cnr, cegadat_cseng_termcsop_azon, "
                                 "cegadat_cseng_engedmeny) values ('901', ?, 10), ('902', ?, 5)"),
                  {csop, csop});
        tdb->exec(QStringLiteral("insert into cegadat_kedvezmeny (cegadat_eng_cnr, cegadat_eng_termek_azon, "
                                 "cegadat_eng_engedmeny) values ('901', ?, 15)"),
                  {termek});
        auto w = CegAblak();
        // All four detail data sets must already be open once the window shows, before any row is
        // moved.
        for (db::SqlDataSet *d : {w->CsopKedvezmenyQuery, w->KedvezmenyQuery, w->TermekCsoportQuery, w->TermekQuery})
            QVERIFY(d->isActive());
        QVERIFY(w->CegadatQuery->locate(kCegnev, QStringLiteral("Alfa Kft")));
        QCOMPARE(w->CsopKedvezmenyQuery->recordCount(), 1);
        QCOMPARE(w->CsopKedvezmenyQuery->asString(QStringLiteral("termekcsop_megnevezes")), QStringLiteral("Bélelés"));
        QCOMPARE(w->KedvezmenyQuery->recordCount(), 1);
        QCOMPARE(w->KedvezmenyQuery->asString(QStringLiteral("Termek_Megnevezes")), QStringLiteral("Kéménybélés 130"));
        // After moving to Béta Bt the details must follow: one group row holding 5 and no product
        // row.
        QVERIFY(w->CegadatQuery->locate(kCegnev, QStringLiteral("Béta Bt")));
        QCOMPARE(w->CsopKedvezmenyQuery->recordCount(), 1);
        QCOMPARE(w->CsopKedvezmenyQuery->value(QStringLiteral("cegadat_cseng_engedmeny")).toDouble(), 5.0);
        QCOMPARE(w->KedvezmenyQuery->recordCount(), 0);
        // Deletes the discounts so they do not stay in the shared database.
        tdb->exec(QStringLiteral("delete from cegadat_csop_kedvezmeny"));
        tdb->exec(QStringLiteral("delete from cegadat_kedvezmeny"));
    }

    // New products get their article number from the database; a name is
    // required; a cancelled row stores nothing.
    void termekCikkszamAdatbazisbol()
    {
        auto w = TermekAblak();
        QCOMPARE(w->windowTitle(), QStringLiteral("Termékek"));
        QVERIFY(w->TermekGrid->column(QStringLiteral("Termek_CikkSzam"))->isReadOnly());
        const int elotte = Darab(QStringLiteral("select count(*) from termek"));

        w->TermekNavigator->click(Nav::Insert);
        // A name of only spaces must count as empty. The post must be refused with a warning, the
        // row must stay in Insert, and nothing is stored.
        QVERIFY(Beir(w->TermekGrid, QStringLiteral("Termek_Megnevezes"), QStringLiteral("   ")));
        w->TermekNavigator->click(Nav::Post);
        QVERIFY(VoltUzenet(QStringLiteral("A megnevezést nem töltötte ki!"), Dialogs::Kind::Warning));
        QCOMPARE(w->TermekQuery->state(), db::DataSet::State::Insert);
        QCOMPARE(Darab(QStringLiteral("select count(*) from termek")), elotte);

        QVERIFY(Beir(w->TermekGrid, QStringLiteral("Termek_Megnevezes"), QStringLiteral("Kürtőtoldó")));
        // Typed with a space between thousands and a decimal comma; the database must hold 1234.5.
        QVERIFY(Beir(w->TermekGrid, QStringLiteral("Termek_egysegar"), QStringLiteral("1 234,5")));
        w->TermekNavigator->click(Nav::Post);
        QCOMPARE(w->TermekQuery->state(), db::DataSet::State::Browse);
        const int elso = w->TermekQuery->asInt(QStringLiteral("Termek_CikkSzam"));
        QVERIFY(elso > 0);
        QCOMPARE(tdb->scalar(QStringLiteral("select Termek_Megnevezes from termek where Termek_CikkSzam = ?"), {elso}).toString(),
                 QStringLiteral("Kürtőtoldó"));
        QCOMPARE(tdb->scalar(QStringLiteral("select Termek_egysegar from termek where Termek_CikkSzam = ?"), {elso}).toDouble(),
                 1234.5);

        w->TermekNavigator->click(Nav::Insert);
        QVERIFY(Beir(w->TermekGrid, QStringLiteral("Termek_Megnevezes"), QStringLiteral("Esővédő")));
        w->TermekNavigator->click(Nav::Post);
        // Each later product must get a larger number than the one before.
        QVERIFY(w->TermekQuery->asInt(QStringLiteral("Termek_CikkSzam")) > elso);

        w->TermekNavigator->click(Nav::Insert);
        QVERIFY(Beir(w->TermekGrid, QStringLiteral("Termek_Megnevezes"), QStringLiteral("Mégsem")));
        w->TermekNavigator->click(Nav::Cancel);
        // Two rows were posted and one cancelled, so the count rises by exactly two.
        QCOMPARE(Darab(QStringLiteral("select count(*) from termek")), elotte + 2);
    }

    // An older database whose article number does not count by itself gets
    // it from the installer, which may run again; numbers go on after the
    // largest stored.
    void regiAdatbazisCikkszama()
    {
        // In MySQL, MODIFY without AUTO_INCREMENT drops it, which gives the column the older
        // layout.
        tdb->exec(QStringLiteral("alter table termek modify Termek_CikkSzam INT NOT NULL"));
        tdb->exec(QStringLiteral("insert into termek (Termek_CikkSzam, Termek_Megnevezes) values (5000, 'Régi termék')"));
        QString ki;
        // Run twice, so a second run over a database already changed must also succeed.
        QVERIFY2(tdb->runInstaller({QStringLiteral("--no-optional")}, &ki), qPrintable(ki));
        QVERIFY2(tdb->runInstaller({QStringLiteral("--no-optional")}, &ki), qPrintable(ki));
        // The EXTRA column of information_schema shows whether the installer restored
        // auto_increment.
        QCOMPARE(tdb->scalar(QStringLiteral("select EXTRA from information_schema.COLUMNS where TABLE_SCHEMA = database() "
                                            "and TABLE_NAME = 'termek' and COLUMN_NAME = 'Termek_CikkSzam'"))
                     .toString(),
                 QStringLiteral("auto_increment"));
        auto w = TermekAblak();
        w->TermekNavigator->click(Nav::Insert);
        QVERIFY(Beir(w->TermekGrid, QStringLiteral("Termek_Megnevezes"), QStringLiteral("Új a régiben")));
        w->TermekNavigator->click(Nav::Post);
        // 5000 is the largest stored number, so the next insert must get 5000 + 1 = 5001.
        QCOMPARE(w->TermekQuery->asInt(QStringLiteral("Termek_CikkSzam")), 5001);
    }

    // Two exports in the same second write the same file again (the later
    // content), and each opens it. An empty list exports and opens too.
    void exportKetszerEgyMasodpercben()
    {
        // The directory is emptied and made again, so the file count below sees only this test's
        // exports.
        QDir(programDir.path()).removeRecursively();
        QDir().mkpath(programDir.path());
        // Product discounts are cleared before the products they name are deleted, which leaves an
        // empty list to export.
        tdb->exec(QStringLiteral("delete from cegadat_kedvezmeny"));
        tdb->exec(QStringLiteral("delete from termek"));
        auto w = TermekAblak();
        // The file name keeps the time only to the second, as the expected name shows with .300
        // dropped.
        const QDateTime mikor(QDate(2026, 12, 15), QTime(10, 1, 2, 300));
        const ui::ExportResult ures = w->ExcelExport(mikor);
        QVERIFY2(ures.ok(), qPrintable(ures.message));
        QCOMPARE(QFileInfo(ures.fileName).fileName(), QStringLiteral("TermekLista_20261215_100102.xlsx"));
        QCOMPARE(QFileInfo(ures.fileName).absolutePath(), QDir(programDir.path()).absolutePath());
        QVERIFY(!XlsxSzovegek(ures.fileName).contains(QStringLiteral("Füstcső")));

        tdb->exec(QStringLiteral("insert into termek (Termek_Megnevezes, Termek_egysegar) values ('Füstcső 120', 4500)"));
        w->TermekQuery->refresh();
        // Adding 500 ms to .300 gives .800 of the same second, so the name must match the first
        // export's and the file is written again.
        const ui::ExportResult masodik = w->ExcelExport(mikor.addMSecs(500));
        QVERIFY2(masodik.ok(), qPrintable(masodik.message));
        QCOMPARE(masodik.fileName, ures.fileName);
        // Exactly one export file may be in the directory after both exports.
        QCOMPARE(QDir(programDir.path()).entryList({QStringLiteral("TermekLista_*")}, QDir::Files).size(), 1);
        QVERIFY(XlsxSzovegek(masodik.fileName).contains(QStringLiteral("Füstcső 120")));
        // Both exports must open the file they wrote, and both opens point at the same file.
        QCOMPARE(Dialogs::openedUrls(), (QList<QUrl>{QUrl::fromLocalFile(ures.fileName), QUrl::fromLocalFile(ures.fileName)}));
        QVERIFY(!VoltUzenet(QStringLiteral("Hiba"), Dialogs::Kind::Error));
    }

    // The export button's hint, and the search on names of products.
    void termekGombokKereses()
    {
        // Adds three product names for the search steps further down.
        tdb->exec(QStringLiteral("insert into termek (Termek_Megnevezes) values ('Bélelőcső'), ('Sapka'), ('Kémény tisztító')"));
        auto w = TermekAblak();
        QCOMPARE(w->ExportGomb->toolTip(), QStringLiteral("Táblázatos üzemmód adatainak kimentése Excelbe"));
        // the level "Összes termék": one band over every column, without a band row
        QCOMPARE(w->TermekGrid->accessibleName(), QStringLiteral("Összes termék"));
        QCOMPARE(w->TermekGrid->viewKind(), ui::DataGrid::ViewKind::Banded);
        for (ui::GridColumn *c : w->TermekGrid->columns())
            QCOMPARE(c->band(), 0);
        // The single band covers every column and is drawn with no band row, so the band row
        // height is zero.
        QCOMPARE(w->TermekGrid->header()->bandRowHeight(), 0);
        AblakKep(w.get(), QStringLiteral("termekek"));
        QVERIFY(w->TermekQuery->locate(QStringLiteral("Termek_Megnevezes"), QStringLiteral("Sapka")));
        // No name begins with "qq", so the row stays on Sapka.
        Gepel(w->KeresesEdit, QStringLiteral("qq"));
        QCOMPARE(w->TermekQuery->asString(QStringLiteral("Termek_Megnevezes")), QStringLiteral("Sapka"));
        // Empties the box first, so the next text does not add on to "qq".
        w->KeresesEdit->clearQuietly();
        // A lower-case "kém" must find "Kémény tisztító".
        Gepel(w->KeresesEdit, QStringLiteral("kém"));
        QCOMPARE(w->TermekQuery->asString(QStringLiteral("Termek_Megnevezes")), QStringLiteral("Kémény tisztító"));
        // Delete asks first.
        valasz = false;
        w->TermekNavigator->click(Nav::Delete);
        QCOMPARE(KerdesekSzama(), 1);
        QCOMPARE(Darab(QStringLiteral("select count(*) from termek where Termek_Megnevezes = 'Kémény tisztító'")), 1);
    }

    // Actions 4 and 5 show one window each, made on first use and brought
    // forward afterwards; closing frees it.
    void foablakAkciok()
    {
        TMainForm m;
        // Counts the sub-windows whose widget is of type W. The null pointer argument only picks
        // W.
        auto darab = [&m]<class W>(W *) {
            int n = 0;
            for (QMdiSubWindow *s : m.MdiArea()->subWindowList())
                n += qobject_cast<W *>(s->widget()) != nullptr;
            return n;
        };
        QCOMPARE(m.ActionCegadat->text(), QStringLiteral("Cégek"));
        QCOMPARE(m.ActionTermek->text(), QStringLiteral("Termékek"));
        // Each action is triggered twice, yet only one window of each kind may exist.
        m.ActionCegadat->trigger();
        m.ActionCegadat->trigger();
        m.ActionTermek->trigger();
        m.ActionTermek->trigger();
        QCOMPARE(darab(static_cast<TCegadatForm *>(nullptr)), 1);
        QCOMPARE(darab(static_cast<TTermekForm *>(nullptr)), 1);
        // Both shared pointers must be set once each window has been made.
        QVERIFY(CegadatForm && TermekForm);
        // A third trigger must bring the existing company window forward, not open a new one.
        m.ActionCegadat->trigger();
        QCOMPARE(m.MdiArea()->activeSubWindow()->widget(), static_cast<QWidget *>(CegadatForm.get()));
        m.resize(1400, 800);
        m.show();
        AblakKep(&m, QStringLiteral("foablak_cegek"));
        for (QMdiSubWindow *s : m.MdiArea()->subWindowList())
            s->close();
        // Closing the sub-windows must free both forms and null their shared pointers; QTRY waits
        // because the freeing may come after close().
        QTRY_VERIFY(!CegadatForm && !TermekForm);
        QVERIFY(Dialogs::messages().isEmpty());
    }
};

QTEST_MAIN(TstCegek)
#include "tst_cegek.moc"
