// The items page of the worksheet window driven as a user would: products
// and services picked with quantities, merged, priced from the warehouse,
// grouped, copied between worksheets and stamped with a date; then what the
// database holds.

#include "adatteszt.h"
#include "ablakteszt.h"

#include "data/aktfelhasznalo.h"
#include "data/kapcsolat.h"
#include "data/komponensszovegek.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "db/datasource.h"
#include "db/sqldataset.h"
#include "generic/taltalanosbongeszesform.h"
#include "generic/tformaltalanosegymezotszerkeszt.h"
#include "widgets/datagrid.h"
#include "widgets/dbnavigator.h"
#include "widgets/dialogs.h"
#include "widgets/gridrowmodel.h"
#include "widgets/gridtableview.h"
#include "worksheets/munkalapadatok.h"
#include "worksheets/termekvalaszt.h"
#include "worksheets/tmunkalapform.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using ui::Dialogs;

namespace {

using Mennyisegek = QList<QPair<QString, QString>>; // product name -> typed quantity

// Each character goes as a key press and release with key code 0 and the character as text; the
// target is chosen afresh for every character because the first one may have opened a line editor
// in the view.
void Gepel(QWidget *w, const QString &szoveg)
{
    for (const QChar c : szoveg) {
        // the editor the first key opened, else the view (the dialog may not
        // be active yet, so the focus is no guide)
        auto *view = qobject_cast<QAbstractItemView *>(w);
        // Item-view editors are children of the viewport, so that is where the open editor is
        // looked for.
        QWidget *szerkeszto = view ? view->viewport()->findChild<QLineEdit *>() : nullptr;
        QWidget *cel = szerkeszto && szerkeszto->isVisible() ? szerkeszto : w;
        // sendEvent delivers synchronously, so each character has been handled before the next
        // target is chosen.
        QKeyEvent le(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(cel, &le);
        QKeyEvent fel(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(cel, &fel);
    }
}

// The next list window, when it is up (its done() is not public: the guard
// of AmikorModal closes it as a QDialog).
void ListaAblakban(std::function<void(TAltalanosBongeszesForm *)> act)
{
    AmikorModal<QDialog>([act](QDialog *d) {
        // A modal dialog of another kind is passed over without the action.
        if (auto *w = qobject_cast<TAltalanosBongeszesForm *>(d))
            act(w);
    });
}

// In the pick window: types the quantities into the "Mennyiség" cells of the
// named rows; the last one stays in its open editor. Then presses
// "   Hozzáad" (or "Mégse").
void Valaszt(const Mennyisegek &mennyisegek, bool hozzaad = true)
{
    // Captured by value: the lambda runs later, from the pick window's event loop, when the
    // caller's arguments may be gone.
    ListaAblakban([mennyisegek, hozzaad](TAltalanosBongeszesForm *w) {
        db::DataSet *lista = w->AltalanosBongeszesDataSource->dataSet();
        ui::GridTableView *view = w->AltalanosGrid->tableView();
        for (int i = 0; i < mennyisegek.size(); ++i) {
            // locate moves the data set's current record to the named row; a missing name only
            // warns, so the other quantities still go in.
            if (!lista->locate(QStringLiteral("Termek_Megnevezes"), mennyisegek.at(i).first)) {
                qWarning("no such product in the pick: %s", qPrintable(mennyisegek.at(i).first));
                continue;
            }
            // The grid shows rows through a row model of its own, so the data set's record number
            // is mapped to a view row before the Mennyiseg cell is made current.
            const int sor = w->AltalanosGrid->rowModel()->rowOfSource(lista->recNo());
            // Focus goes to the view so that Return, when sent to the view itself, reaches it.
            view->setFocus();
            view->setCurrentIndex(w->AltalanosGrid->rowModel()->index(sor, lista->fieldIndex(QStringLiteral("Mennyiseg"))));
            Gepel(view, mennyisegek.at(i).second);
            // Return commits every quantity but the last, and processEvents lets that commit
            // finish before the next locate moves the record.
            if (i + 1 < mennyisegek.size()) {
                QWidget *szerkeszto = view->viewport()->findChild<QLineEdit *>();
                QTest::keyClick(szerkeszto ? szerkeszto : view, Qt::Key_Return);
                QApplication::processEvents();

            }
        }
        // A real mouse click, so the button's own click handling decides what is added, including
        // the value left in the open editor.
        QTest::mouseClick(hozzaad ? w->KivalasztGomb : w->MegseGomb, Qt::LeftButton);
    });
}

QAction *MenuPont(TMunkalapForm *w, const QString &szoveg)
{
    // Entries match only by their exact visible text; nullptr comes back when none has it.
    for (QAction *a : w->TetelFunkciokMenu->actions())
        if (a->text() == szoveg)
            return a;
    return nullptr;
}

} // namespace

// One test database serves every test function; init empties the worksheet, item, group and
// product tables before each, so every function starts from worksheets A001 and A002 and three
// products.
class TstTetelek : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> tdb;
    // Handed to AblakTesztKornyezet; racsEsExport looks for the Excel export in it.
    QTemporaryDir programDir;

    // Qualifies a table with the warehouse database's name, so Uzlet("termek") names the
    // warehouse's termek table from the admin connection, whose default is the worksheet database.
    QString Uzlet(const QString &tabla) const { return QStringLiteral("`%1`.%2").arg(tdb->uzletName(), tabla); }

    void Munkalap(const QString &azon, const QString &cnr = {})
    {
        // The company name is the id with " Kft." appended; an empty customer number is stored as
        // NULL, not as an empty string.
        tdb->exec(QStringLiteral("insert into munkalap (munkalap_azon, munkalap_fazis, munkalap_cegnev, munkalap_cnr) values (?, 'Ajanlat', ?, ?)"),
                  {azon, azon + QStringLiteral(" Kft."), cnr.isEmpty() ? QVariant() : QVariant(cnr)});
    }

    void Beallitas(const QString &nev, const QString &ertek)
    {
        // Deleted first so that exactly one row carries the name.
        tdb->exec(QStringLiteral("delete from beallitasok where beallitasok_megnevezes = ?"), {nev});
        tdb->exec(QStringLiteral("insert into beallitasok (beallitasok_megnevezes, beallitasok_ertek) values (?, ?)"), {nev, ertek});
    }

    // The window on the items page of the worksheet `azon` (phase "Ajanlat").
    std::unique_ptr<TMunkalapForm> Ablak(const QString &azon = QStringLiteral("A001"))
    {
        auto w = std::make_unique<TMunkalapForm>();
        w->resize(1300, 800);
        w->show();
        // qWait(0) lets the shown window handle its pending events before its tabs are switched.
        QTest::qWait(0);
        // Index 3 of the worksheet tabs is taken by position.
        w->MunkalapTabControl->setCurrentIndex(3);
        // QVERIFY returns from the function it sits in, so it is wrapped in a void lambda; a
        // failed locate is recorded, yet the window is still returned.
        [&] { QVERIFY(w->Adatok->MunkalapQuery->locate(QStringLiteral("munkalap_azon"), azon)); }();
        w->MunkalapTipusPageControl->setCurrentWidget(w->ReszletesTabSheet);
        w->AdatKategoriakPageControl->setCurrentWidget(w->TetelekSheet);
        return w;
    }

    // Items of a worksheet as "name|quantity|product number|unit price|labour fee", in the order stored.
    QStringList Tetelek(const QString &azon)
    {
        QStringList out;
        QSqlQuery q = tdb->exec(QStringLiteral("select trim(mt_Termek_Megnevezes), mt_mennyiseg, mt_TermekCikkszam, mt_Termek_egysegar, "
                                               "mt_Termek_munkadij from munkalap_tetelek where mt_munkalap_azon = ? order by mt_azon"),
                                {azon});
        while (q.next()) {
            QStringList s;
            for (int i = 0; i < 5; ++i)
                s << (q.value(i).isNull() ? QStringLiteral("-") : q.value(i).toString());
            out << s.join(QLatin1Char('|'));
        }
        return out;
    }

    int TermekAzon(const QString &nev)
    {
        // 0 when no product has that name.
        return tdb->scalar(QStringLiteral("select Termek_CikkSzam from termek where Termek_Megnevezes = ?"), {nev}).toInt();
    }

    // The warehouse connection open on the test's warehouse database until the guard goes.
    auto RaktarNyit()
    {
        // The same host, port and client credentials as TestDatabase::openClient, but on the
        // warehouse database and under ConnectionRaktarNev.
        db::ConnectionParams p;
        p.host = QStringLiteral("127.0.0.1");
        p.port = qEnvironmentVariableIntValue("FUMARO_DB_PORT");
        p.database = tdb->uzletName();
        p.user = TestDatabase::configValue(QStringLiteral("database"), QStringLiteral("user"));
        p.password = TestDatabase::configValue(QStringLiteral("database"), QStringLiteral("password"));
        db::openConnection(ConnectionRaktarNev, p);
        // The guard closes the connection without removing it; raktarAr keeps it in a local, so
        // the connection lasts until that test ends.
        return qScopeGuard([] { QSqlDatabase::database(ConnectionRaktarNev, false).close(); });
    }

private slots:
    void initTestCase()
    {
        tdb = AblakTesztKornyezet(QStringLiteral("tetelek"), programDir);
        // Stops the whole run here when the database could not be made.
        REQUIRE_TEST_DB(*tdb);
        TesztFelhasznaloBejelentkezve();
    }

    void init()
    {
        // Dialogs::clear drops the messages and answers a previous function left behind.
        Dialogs::clear();
        for (const char *t : {"munkalap", "munkalap_tetelek", "munkalap_tetel_csoport", "termek"})
            tdb->exec(QStringLiteral("delete from %1").arg(QString::fromLatin1(t)));
        tdb->exec(QStringLiteral("delete from %1").arg(Uzlet(QStringLiteral("termek"))));
        // Removed so that only raktarAr, which sets it itself, runs with a warehouse price rule.
        tdb->exec(QStringLiteral("delete from beallitasok where beallitasok_megnevezes = 'RaktarbolAthozottEladasiAr'"));
        Munkalap(QStringLiteral("A001"));
        Munkalap(QStringLiteral("A002"));
        // Product numbers are given by the database, so tests look them up with TermekAzon.
        tdb->exec(QStringLiteral("insert into termek (Termek_Megnevezes, Termek_egysegar, Termek_Munkadij, Termek_MennyisegiEgyseg, "
                                 "Termek_AfaKulcs, ITJ) values "
                                 "('Bélelőcső', 1250.5, 300, 'm', 27, '7306'), ('Esővédő', 4000, 0, 'db', 27, '7326'), "
                                 "('Kéményseprés', 0, 8000, 'alk', 27, NULL)"));
    }

    void cleanup() { AblakTesztUtan(); }

    // The same product picked twice: merged into one item when ticked, two
    // items otherwise. Rows with quantities are added the largest first;
    // the product's name, number, unit, VAT, tariff and prices come along.
    void termekHozzaad_data()
    {
        // Expected rows hold E and B where the product numbers of Esővédő and Bélelőcső go;
        // termekHozzaad fills them in.
        QTest::addColumn<bool>("osszevon");
        QTest::addColumn<QStringList>("vart");
        QTest::newRow("összevonva") << true
                                   << QStringList{QStringLiteral("Esővédő|5|E|4000|0"), QStringLiteral("Bélelőcső|5|B|1250.5|300")};
        QTest::newRow("külön") << false
                              << QStringList{QStringLiteral("Esővédő|5|E|4000|0"), QStringLiteral("Bélelőcső|2|B|1250.5|300"),
                                             QStringLiteral("Bélelőcső|3|B|1250.5|300")};
    }
    void termekHozzaad()
    {
        QFETCH(bool, osszevon);
        QFETCH(QStringList, vart);
        // E.g. "Esővédő|5|E|4000|0" becomes "Esővédő|5|" plus its number plus "|4000|0".
        for (QString &s : vart) {
            s.replace(QStringLiteral("|E|"), QStringLiteral("|%1|").arg(TermekAzon(QStringLiteral("Esővédő"))));
            s.replace(QStringLiteral("|B|"), QStringLiteral("|%1|").arg(TermekAzon(QStringLiteral("Bélelőcső"))));
        }
        auto w = Ablak();
        // Set before picking: it decides whether the later Bélelőcső merges into the one already
        // there.
        w->TetelOsszevonasCheck->setChecked(osszevon);
        // Only arms a handler; the pick window opens at the Insert click below, and the handler
        // fills it from inside its exec().
        Valaszt({{QStringLiteral("Bélelőcső"), QStringLiteral("2")}, {QStringLiteral("Esővédő"), QStringLiteral("5")}});
        w->TetelNavigator->click(ui::DbNavigator::Insert);
        // the Insert key of the items page picks too
        Valaszt({{QStringLiteral("Bélelőcső"), QStringLiteral("3")}});
        // The Insert key on the grid opens the pick a second time, answered by the handler armed
        // just above.
        QTest::keyClick(w->TetelGrid->tableView(), Qt::Key_Insert);
        // Merged, 2 + 3 gives one Bélelőcső of 5; apart, rows of 2 and 3 remain. Esővédő comes
        // first because the first pick's rows are added largest quantity first.
        QCOMPARE(Tetelek(QStringLiteral("A001")), vart);
        QVERIFY(Tetelek(QStringLiteral("A002")).isEmpty());
        // Bélelőcső rows counted by unit, VAT and tariff: 1 when merged, 2 when not.
        QCOMPARE(tdb->scalar(QStringLiteral("select count(*) from munkalap_tetelek where mt_Termek_MennyisegiEgyseg = 'm' "
                                            "and mt_Termek_AfaKulcs = 27 and trim(mt_ITJ) = '7306'"))
                     .toInt(),
                 osszevon ? 1 : 2);
        // The footer counts items: 2 merged, 3 apart.
        QCOMPARE(w->TetelGrid->footerText(QStringLiteral("mt_Termek_Megnevezes")),
                 QStringLiteral("Össz. tétel: %1").arg(vart.size()));
        QVERIFY(Dialogs::messages().isEmpty());
    }

    // Enter does not close the pick; typing quantities and then closing it
    // with "Mégse" adds nothing.
    void megseNemAdHozza()
    {
        auto w = Ablak();
        // Set inside the pick: Return in the quick-search field and in the grid must leave the
        // window open and KivalasztGombTag at 0.
        bool enterUtanNyitva = false;
        ListaAblakban([&](TAltalanosBongeszesForm *f) {
            QTest::keyClick(f->GyorsKeresesEdit, Qt::Key_Return);
            QTest::keyClick(f->AltalanosGrid->tableView(), Qt::Key_Return);
            enterUtanNyitva = f->isVisible() && f->KivalasztGombTag == 0;
            Valaszt({{QStringLiteral("Bélelőcső"), QStringLiteral("2")}, {QStringLiteral("Esővédő"), QStringLiteral("5")}}, false);
        });
        // The handler runs while the pick's exec() is in progress; this line returns only once the
        // window has closed.
        w->TetelNavigator->click(ui::DbNavigator::Insert);
        QVERIFY(enterUtanNyitva);
        QVERIFY(Tetelek(QStringLiteral("A001")).isEmpty());
        // Browse: no half-made item row is left in insert state after the cancel.
        QCOMPARE(w->Adatok->MunkalapTetelQuery->state(), db::DataSet::State::Browse);
    }

    // After an item is saved the worksheet row is read again from the
    // server, except while the user is editing it: that edit stays.
    void munkalapUjraolvasas()
    {
        auto w = Ablak();
        db::DataSet *m = w->Adatok->MunkalapQuery;
        // Changed straight on the server, behind the window.
        tdb->exec(QStringLiteral("update munkalap set munkalap_munkalapcim = 'Szerverről' where munkalap_azon = 'A001'"));
        Valaszt({{QStringLiteral("Esővédő"), QStringLiteral("1")}});
        w->TetelNavigator->click(ui::DbNavigator::Insert);
        // The window can show the server's title only if saving the item read the worksheet row
        // again.
        QCOMPARE(m->asString(QStringLiteral("munkalap_munkalapcim")), QStringLiteral("Szerverről"));

        // An edit in progress now; after the next save the typed title must survive and the row
        // must still be in edit mode.
        m->edit();
        m->setValue(QStringLiteral("munkalap_munkalapcim"), QStringLiteral("Gépelt"));
        Valaszt({{QStringLiteral("Bélelőcső"), QStringLiteral("1")}});
        w->TetelNavigator->click(ui::DbNavigator::Insert);
        QCOMPARE(Tetelek(QStringLiteral("A001")).size(), 2);
        QVERIFY(m->isEditing());
        QCOMPARE(m->asString(QStringLiteral("munkalap_munkalapcim")), QStringLiteral("Gépelt"));
        // Cancelled so the window closes without a pending edit.
        m->cancel();
    }

    // A negative quantity is not added, and the user is told so.
    void negativMennyiseg()
    {
        auto w = Ablak();
        // The -2 row is refused and the 1 kept: one item and one message, whose text counts the
        // refused rows.
        Valaszt({{QStringLiteral("Bélelőcső"), QStringLiteral("-2")}, {QStringLiteral("Esővédő"), QStringLiteral("1")}});
        w->TetelNavigator->click(ui::DbNavigator::Insert);
        QCOMPARE(Tetelek(QStringLiteral("A001")).size(), 1);
        QVERIFY(Tetelek(QStringLiteral("A001")).first().startsWith(QStringLiteral("Esővédő|1|")));
        QCOMPARE(Dialogs::messages().size(), 1);
        QCOMPARE(Dialogs::messages().first().text, QStringLiteral("1 sor negatív mennyisége miatt nem került a tételek közé."));
    }

    // From the warehouse register (its connection open) the price follows
    // RaktarbolAthozottEladasiAr: "E" the warehouse selling price, as the
    // number it is (1234.56, not 1234), in the material price of a product
    // and in the labour fee of a service; "B" the purchase price; anything
    // else none. A worksheet without a customer number gets a message and
    // the item without a price.
    void raktarAr_data()
    {
        QTest::addColumn<QString>("beallitas");
        QTest::addColumn<QString>("fajta");
        QTest::addColumn<QString>("cnr");
        // The expected triple is unit price, labour fee and classification, "-" for NULL. 1234.56
        // equals 1000 × 1.23456, the purchase price and margin inserted below.
        QTest::addColumn<QString>("vart"); // unit price|labour fee|classification
        QTest::addColumn<bool>("uzenet");
        QTest::newRow("E szolgáltatás") << "E" << "Szolgáltatás" << "C7" << "-|1234.56|S" << false;
        QTest::newRow("E termék") << "E" << "Termék" << "C7" << "1234.56|150|T" << false;
        QTest::newRow("E ügyfélszám nélkül") << "E" << "Termék" << "" << "-|150|T" << true;
        QTest::newRow("B termék") << "B" << "Termék" << "C7" << "1000|150|T" << false;
        // An empty customer number brings no message here: only the E rows expect one.
        QTest::newRow("B szolgáltatás") << "B" << "Szolgáltatás" << "" << "1000|-|S" << false;
        QTest::newRow("más") << "X" << "Termék" << "C7" << "-|150|T" << false;
    }
    void raktarAr()
    {
        QFETCH(QString, beallitas);
        QFETCH(QString, fajta);
        QFETCH(QString, cnr);
        QFETCH(QString, vart);
        QFETCH(bool, uzenet);
        tdb->exec(QStringLiteral("delete from munkalap"));
        // A fresh A001 carrying this row's customer number; empty stores NULL.
        Munkalap(QStringLiteral("A001"), cnr);
        Beallitas(QStringLiteral("RaktarbolAthozottEladasiAr"), beallitas);
        // T for a product, S for a service; the second warehouse row gets the other letter, so the
        // pick must leave it out.
        const QString osztaly = fajta == QStringLiteral("Termék") ? QStringLiteral("T") : QStringLiteral("S");
        tdb->exec(QStringLiteral("insert into %1 (Termek_Megnevezes, Termek_Megnevezes2, Termek_SajatCikkSzam, Termek_BeszerzesiAr, "
                                 "Termek_Munkadij, Termek_Osztalyozas, Termek_ArresSzazalek) values "
                                 "('Raktári tétel', 'Saját név', 'S-17', 1000, 150, ?, 23.456), "
                                 "('Másik osztály', NULL, NULL, 5, 5, ?, 0)")
                      .arg(Uzlet(QStringLiteral("termek"))),
                  {osztaly, osztaly == QLatin1String("T") ? QStringLiteral("S") : QStringLiteral("T")});
        // Opened before the window so the pick reads the warehouse register; closed when the test
        // ends.
        const auto raktar = RaktarNyit();
        auto w = Ablak();
        bool masikOsztalyLatszik = true;
        ListaAblakban([&](TAltalanosBongeszesForm *f) {
            db::DataSet *lista = f->AltalanosBongeszesDataSource->dataSet();
            // Kept in a flag rather than verified here, since a QVERIFY in the handler only
            // returns from the lambda.
            masikOsztalyLatszik = lista->locate(QStringLiteral("Termek_Megnevezes"), QStringLiteral("Másik osztály"));
            QVERIFY(lista->locate(QStringLiteral("Termek_Megnevezes"), QStringLiteral("Raktári tétel")));
            // The quantity is set on the data set directly, not typed into the grid.
            lista->edit();
            lista->setValue(QStringLiteral("Mennyiseg"), 2);
            AblakKep(f, QStringLiteral("termekvalasztas-") + fajta);
            QTest::mouseClick(f->KivalasztGomb, Qt::LeftButton);
        });
        // Products come in through the navigator's Insert, services through their own button; each
        // opens the pick answered above.
        if (fajta == QStringLiteral("Termék"))
            w->TetelNavigator->click(ui::DbNavigator::Insert);
        else
            w->SzolgaltatasHozzaadGomb->click();
        QVERIFY(!masikOsztalyLatszik);

        // The first three columns are compared with the expected triple; the rest check that name,
        // own number and quantity came along.
        QSqlQuery q = tdb->exec(QStringLiteral("select mt_Termek_egysegar, mt_Termek_munkadij, mt_Termek_Osztalyozas, trim(mt_Termek_Megnevezes2), "
                                               "mt_Termek_SajatCikkSzam, mt_mennyiseg from munkalap_tetelek"));
        QVERIFY(q.next());
        QStringList s;
        for (int i = 0; i < 3; ++i)
            s << (q.value(i).isNull() ? QStringLiteral("-") : q.value(i).toString());
        QCOMPARE(s.join(QLatin1Char('|')), vart);
        QCOMPARE(q.value(3).toString(), QStringLiteral("Saját név"));
        QCOMPARE(q.value(4).toString(), QStringLiteral("S-17"));
        QCOMPARE(q.value(5).toDouble(), 2.0);
        QVERIFY(!q.next());
        const QString uzenetSzoveg = QStringLiteral("Nincs közös ügyfél azonosító a Raktár programmal.\nValószínûleg az okozza a gondot, "
                                                    "hogy nem az \"Ügyfél lista\" gombot használva töltötték ki az ügyfelet");
        QCOMPARE(Dialogs::messages().size(), uzenet ? 1 : 0);
        if (uzenet)
            QCOMPARE(Dialogs::messages().first().text, uzenetSzoveg);
    }

    // The number in the warehouse's price answer.
    void raktariArErtek_data()
    {
        // The rows expect the number before the first "#", read with a dot; a comma, an empty
        // answer or text gives no value, while "0#" gives 0.
        QTest::addColumn<QString>("valasz");
        QTest::addColumn<bool>("szam");
        QTest::addColumn<double>("ertek");
        QTest::newRow("tizedes") << "1234.56#2#17" << true << 1234.56;
        QTest::newRow("egész") << "800#2#3" << true << 800.0;
        QTest::newRow("nincs ár") << "0#" << true << 0.0;
        QTest::newRow("kettős kereszt nélkül") << "99.5" << true << 99.5;
        QTest::newRow("vessző") << "12,5#2" << false << 0.0;
        QTest::newRow("üres") << "" << false << 0.0;
        QTest::newRow("szöveg") << "hiba#2" << false << 0.0;
    }
    void raktariArErtek()
    {
        QFETCH(QString, valasz);
        QFETCH(bool, szam);
        QFETCH(double, ertek);
        const std::optional<double> ar = RaktariArErtek(valasz);
        QCOMPARE(ar.has_value(), szam);
        if (szam)
            QCOMPARE(*ar, ertek);
    }

    // A default group chosen on a worksheet goes on every item saved there
    // afterwards, new or edited; items of another worksheet keep theirs.
    void alapertelmezettCsoport()
    {
        // Two groups of A001 and one of A002; group ids are generated, so the id of Munkák is
        // looked up.
        tdb->exec(QStringLiteral("insert into munkalap_tetel_csoport (mtcs_munkalap_azon, mtcs_megnevezes, mtcs_sorrend) values "
                                 "('A001', 'Anyagok', 1), ('A001', 'Munkák', 2), ('A002', 'Másik', 1)"));
        const int munkak = tdb->scalar(QStringLiteral("select mtcs_autoinc from munkalap_tetel_csoport where mtcs_megnevezes = 'Munkák'")).toInt();
        // One item per worksheet with no group yet.
        tdb->exec(QStringLiteral("insert into munkalap_tetelek (mt_munkalap_azon, mt_Termek_Megnevezes, mt_mennyiseg) values "
                                 "('A001', 'Régi', 1), ('A002', 'Idegen', 1)"));
        auto w = Ablak();
        QString cim;
        // Armed before the menu entry that opens the group picker.
        ListaAblakban([&](TAltalanosBongeszesForm *f) {
            cim = f->windowTitle();
            QVERIFY(f->AltalanosBongeszesQuery->locate(QStringLiteral("mtcs_megnevezes"), QStringLiteral("Munkák")));
            QTest::mouseClick(f->KivalasztGomb, Qt::LeftButton);
        });
        MenuPont(w.get(), QStringLiteral("Alapértelmezett tétel csoport beállítása"))->trigger();
        QCOMPARE(cim, QStringLiteral("Alapértelmezett Tétel csoport kiválasztása"));
        // The chosen id stays on the window, and its name shows in the panel.
        QCOMPARE(w->AlapertelmezettTetelCsopKod, munkak);
        QCOMPARE(w->TetelCsoportPanel->text(), QStringLiteral("Munkák"));

        Valaszt({{QStringLiteral("Esővédő"), QStringLiteral("1")}});
        // The new item and the edited Régi must both carry Munkák: 2 rows.
        w->TetelNavigator->click(ui::DbNavigator::Insert);
        db::DataSet *t = w->Adatok->MunkalapTetelQuery;
        QVERIFY(t->locate(QStringLiteral("mt_Termek_Megnevezes"), QStringLiteral("Régi")));
        w->TetelNavigator->click(ui::DbNavigator::Edit);
        t->setValue(QStringLiteral("mt_mennyiseg"), 2);
        w->TetelNavigator->click(ui::DbNavigator::Post);
        QCOMPARE(tdb->scalar(QStringLiteral("select count(*) from munkalap_tetelek where mt_munkalap_azon = 'A001' and mt_tetelcsoport_azon = ?"),
                             {munkak})
                     .toInt(),
                 2);
        // The lookup column shows the group's name for the current item.
        QCOMPARE(t->asString(QStringLiteral("Lookup_TetelCsoport")), QStringLiteral("Munkák"));

        // another worksheet: its items do not take a group of A001
        QVERIFY(w->Adatok->MunkalapQuery->locate(QStringLiteral("munkalap_azon"), QStringLiteral("A002")));
        QVERIFY(t->locate(QStringLiteral("mt_Termek_Megnevezes"), QStringLiteral("Idegen")));
        w->TetelNavigator->click(ui::DbNavigator::Edit);
        t->setValue(QStringLiteral("mt_mennyiseg"), 3);
        w->TetelNavigator->click(ui::DbNavigator::Post);
        Valaszt({{QStringLiteral("Esővédő"), QStringLiteral("1")}});
        w->TetelNavigator->click(ui::DbNavigator::Insert);
        // Idegen and the new Esővédő, neither with a group; NULL and 0 both count as none.
        QCOMPARE(tdb->scalar(QStringLiteral("select count(*) from munkalap_tetelek where mt_munkalap_azon = 'A002'")).toInt(), 2);
        QCOMPARE(tdb->scalar(QStringLiteral("select count(*) from munkalap_tetelek where mt_munkalap_azon = 'A002' "
                                            "and ifnull(mt_tetelcsoport_azon, 0) <> 0"))
                     .toInt(),
                 0);
    }

    // Groups are kept in their window; a new one belongs to the worksheet
    // and its name shows in the items' group column at once.
    void csoportokKezelese()
    {
        // Group 0 stands for no group.
        tdb->exec(QStringLiteral("insert into munkalap_tetelek (mt_munkalap_azon, mt_Termek_Megnevezes, mt_mennyiseg, mt_tetelcsoport_azon) "
                                 "values ('A001', 'Cső', 1, 0)"));
        auto w = Ablak();
        QString cim;
        ListaAblakban([&](TAltalanosBongeszesForm *f) {
            cim = f->windowTitle();
            // A new row typed in the group window; the button reads Bezár here, and the row must
            // end up saved for A001.
            f->AltalanosNavigator->click(ui::DbNavigator::Insert);
            f->AltalanosBongeszesQuery->setValue(QStringLiteral("mtcs_megnevezes"), QStringLiteral("Bontás"));
            QCOMPARE(f->KivalasztGomb->text(), QStringLiteral("     Bezár"));
            QTest::mouseClick(f->KivalasztGomb, Qt::LeftButton);
        });
        MenuPont(w.get(), QStringLiteral("Tétel csoportok kezelése"))->trigger();
        QCOMPARE(cim, QStringLiteral("Tétel csoport szerkesztés"));
        const int bontas = tdb->scalar(QStringLiteral("select mtcs_autoinc from munkalap_tetel_csoport where mtcs_munkalap_azon = 'A001' "
                                                      "and mtcs_megnevezes = 'Bontás'"))
                               .toInt();
        QVERIFY(bontas > 0);
        // Every item moved into the new group on the server; refresh must show its name through
        // the lookup without reopening anything.
        tdb->exec(QStringLiteral("update munkalap_tetelek set mt_tetelcsoport_azon = ?"), {bontas});
        w->Adatok->MunkalapTetelQuery->refresh();
        QCOMPARE(w->Adatok->MunkalapTetelQuery->asString(QStringLiteral("Lookup_TetelCsoport")), QStringLiteral("Bontás"));
    }

    // Rows copied in one worksheet and pasted into another arrive without
    // product number, group or reservation link; pasting again pastes them
    // all again, from the first.
    void masolasBeillesztes()
    {
        // A fixed group id so that the inserted items can point at it.
        tdb->exec(QStringLiteral("insert into munkalap_tetel_csoport (mtcs_autoinc, mtcs_munkalap_azon, mtcs_megnevezes) values (900, 'A001', 'Anyag')"));
        // Three items with product numbers, group, classification and reservation links; only the
        // first two get selected.
        tdb->exec(QStringLiteral("insert into munkalap_tetelek (mt_munkalap_azon, mt_Termek_Megnevezes, mt_Termek_Megnevezes2, mt_TermekCikkszam, "
                                 "mt_Termek_egysegar, mt_Termek_munkadij, mt_mennyiseg, mt_Termek_MennyisegiEgyseg, mt_Megjegyzes, "
                                 "mt_tetelcsoport_azon, mt_Termek_Osztalyozas, mt_raktar_foglalassor_azon, mt_sorrend) values "
                                 "('A001', 'Cső', 'Saját cső', 11, 1250.5, 300, 2, 'm', 'hátul', 900, 'T', 55, 1), "
                                 "('A001', 'Könyök', NULL, 12, 800, 0, 1, 'db', NULL, 900, 'T', 56, 2), "
                                 "('A001', 'Nem kell', NULL, 13, 1, 1, 1, 'db', NULL, 900, 'T', 57, 3)"));
        auto w = Ablak();
        db::DataSet *t = w->Adatok->MunkalapTetelQuery;
        QCOMPARE(t->recordCount(), 3);
        // the first two rows selected
        ui::GridTableView *view = w->TetelGrid->tableView();
        view->setFocus();
        // Selected through the selection model as whole rows; the row model maps source records 0
        // and 1 to their view rows.
        view->selectionModel()->clearSelection();
        for (int r : {0, 1})
            view->selectionModel()->select(view->model()->index(w->TetelGrid->rowModel()->rowOfSource(r), 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QCOMPARE(w->TetelGrid->selectedRows().size(), 2);
        MenuPont(w.get(), QStringLiteral("A kijelölt sorok másolása"))->trigger();

        QVERIFY(w->Adatok->MunkalapQuery->locate(QStringLiteral("munkalap_azon"), QStringLiteral("A002")));
        // Pasting twice gives four rows: the copied rows stay after a paste, and each paste starts
        // from the first.
        MenuPont(w.get(), QStringLiteral("A kijelölt sorok beillesztése"))->trigger();
        MenuPont(w.get(), QStringLiteral("A kijelölt sorok beillesztése"))->trigger();
        QCOMPARE(Tetelek(QStringLiteral("A002")),
                 (QStringList{QStringLiteral("Cső|2|-|1250.5|300"), QStringLiteral("Könyök|1|-|800|0"), QStringLiteral("Cső|2|-|1250.5|300"),
                              QStringLiteral("Könyök|1|-|800|0")}));
        // None of the pasted rows keeps a reservation link, a group or a classification; Tetelek
        // already shows the missing product number as "-".
        QCOMPARE(tdb->scalar(QStringLiteral("select count(*) from munkalap_tetelek where mt_munkalap_azon = 'A002' and "
                                            "(mt_raktar_foglalassor_azon is not null or ifnull(mt_tetelcsoport_azon, 0) <> 0 "
                                            "or mt_Termek_Osztalyozas is not null)"))
                     .toInt(),
                 0);
        // Both copies of Cső keep their second name, remark, unit and order 1 and get a timestamp:
        // 2 rows.
        QCOMPARE(tdb->scalar(QStringLiteral("select count(*) from munkalap_tetelek where mt_munkalap_azon = 'A002' and "
                                            "trim(mt_Termek_Megnevezes2) = 'Saját cső' and mt_Megjegyzes = 'hátul' "
                                            "and mt_Termek_MennyisegiEgyseg = 'm' and mt_sorrend = 1 and mt_idobelyeg is not null"))
                     .toInt(),
                 2);
        // The window's item data set, now on A002, lists all four.
        QCOMPARE(t->recordCount(), 4);
        // the source worksheet is untouched
        QCOMPARE(tdb->scalar(QStringLiteral("select count(*) from munkalap_tetelek where mt_munkalap_azon = 'A001' and mt_raktar_foglalassor_azon > 0"))
                     .toInt(),
                 3);
    }

    // A pasted row the server refuses leaves none of the rows pasted, and
    // the list shows what it showed; the error is the server's.
    void beillesztesVisszavonva()
    {
        tdb->exec(QStringLiteral("insert into munkalap_tetelek (mt_munkalap_azon, mt_Termek_Megnevezes, mt_mennyiseg) values "
                                 "('A001', 'Cső', 1), ('A001', 'Tilos', 1)"));
        // Only Tilos going into A002 is refused, so the copying rows of A001 stay possible.
        tdb->exec(QStringLiteral("create trigger tetel_tilos before insert on munkalap_tetelek for each row "
                                 "if new.mt_Termek_Megnevezes = 'Tilos' and new.mt_munkalap_azon = 'A002' then "
                                 "signal sqlstate '45000' set message_text = 'tilos tétel'; end if"));
        // The guard drops the trigger even when a check fails, so later functions are not refused.
        const auto torol = qScopeGuard([this] { tdb->exec(QStringLiteral("drop trigger if exists tetel_tilos")); });
        auto w = Ablak();
        ui::GridTableView *view = w->TetelGrid->tableView();
        view->selectAll();
        MenuPont(w.get(), QStringLiteral("A kijelölt sorok másolása"))->trigger();
        QVERIFY(w->Adatok->MunkalapQuery->locate(QStringLiteral("munkalap_azon"), QStringLiteral("A002")));
        bool hiba = false;
        try {
            // Called directly; the server's refusal arrives as a std::exception whose text must
            // carry the trigger's message.
            w->TetelSorokBeilleszt();
        } catch (const std::exception &e) {
            hiba = QString::fromUtf8(e.what()).contains(QStringLiteral("tilos tétel"));
        }
        QVERIFY(hiba);
        QVERIFY(Tetelek(QStringLiteral("A002")).isEmpty());
        // Nothing on the server and nothing in the list: the rows pasted before the refused one
        // are gone too.
        QCOMPARE(w->Adatok->MunkalapTetelQuery->recordCount(), 0);
        QCOMPARE(w->Adatok->MunkalapTetelQuery->state(), db::DataSet::State::Browse);
    }

    // The remark of the selected items takes the chosen date; the others
    // keep theirs and the current item stays current. A row the server
    // refuses leaves every remark as it was.
    void megjegyzesDatummal_data()
    {
        QTest::addColumn<bool>("elutasit");
        QTest::newRow("rendben") << false;
        QTest::newRow("egy sor elutasítva") << true;
    }
    void megjegyzesDatummal()
    {
        QFETCH(bool, elutasit);
        tdb->exec(QStringLiteral("insert into munkalap_tetelek (mt_munkalap_azon, mt_Termek_Megnevezes, mt_mennyiseg, mt_Megjegyzes) values "
                                 "('A001', 'Első', 1, 'régi'), ('A001', 'Második', 1, 'régi'), ('A001', 'Harmadik', 1, 'régi')"));
        if (elutasit)
            tdb->exec(QStringLiteral("create trigger tetel_tilos before update on munkalap_tetelek for each row "
                                     "if new.mt_Termek_Megnevezes = 'Harmadik' then "
                                     "signal sqlstate '45000' set message_text = 'tilos tétel'; end if"));
        const auto torol = qScopeGuard([this] { tdb->exec(QStringLiteral("drop trigger if exists tetel_tilos")); });
        auto w = Ablak();
        db::DataSet *t = w->Adatok->MunkalapTetelQuery;
        ui::GridTableView *view = w->TetelGrid->tableView();
        view->selectionModel()->clearSelection();
        // Records 0 and 2, Első and Harmadik, are selected; the current record Második is not.
        for (int r : {0, 2})
            view->selectionModel()->select(view->model()->index(w->TetelGrid->rowModel()->rowOfSource(r), 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QVERIFY(t->locate(QStringLiteral("mt_Termek_Megnevezes"), QStringLiteral("Második")));
        QString cim;
        // The date field of the single-field editor is set and accepted once the menu entry opens
        // it.
        AmikorModal<TFormAltalanosEgyMezotSzerkeszt>([&](TFormAltalanosEgyMezotSzerkeszt *f) {
            cim = f->windowTitle();
            f->findChild<QDateEdit *>()->setDate(QDate(2026, 3, 9));
            QTest::mouseClick(f->KivalasztGomb(), Qt::LeftButton);
        });
        bool hiba = false;
        try {
            // The refused update of Harmadik comes out of trigger() as an exception.
            MenuPont(w.get(), QStringLiteral("Megjegyzés feltöltése dátummal"))->trigger();
        } catch (const std::exception &e) {
            hiba = QString::fromUtf8(e.what()).contains(QStringLiteral("tilos tétel"));
        }
        QCOMPARE(hiba, elutasit);
        QCOMPARE(cim, QStringLiteral("Megjegyzés feltöltése dátummal:válassza ki a dátumot"));
        QSqlQuery q = tdb->exec(QStringLiteral("select mt_Megjegyzes from munkalap_tetelek order by mt_azon"));
        QStringList megj;
        while (q.next())
            megj << q.value(0).toString();
        // On success the selected rows read the date as year.month.day with a trailing dot; on
        // refusal all three stay "régi", Első included.
        const QString d = elutasit ? QStringLiteral("régi") : QStringLiteral("2026.03.09.");
        QCOMPARE(megj, (QStringList{d, QStringLiteral("régi"), d}));
        QCOMPARE(t->state(), db::DataSet::State::Browse);
        // The data set's records must match the server's, with no stale remark left in the window.
        for (int r = 0; r < t->recordCount(); ++r)
            QCOMPARE(t->record(r).value(QStringLiteral("mt_Megjegyzes")).toString(), megj.at(r));
        // The current item is checked only on success; after a refusal its position is not
        // asserted.
        if (!elutasit)
            QCOMPARE(t->asString(QStringLiteral("mt_Termek_Megnevezes")).trimmed(), QStringLiteral("Második"));
    }

    // The grid's columns, footers and group sums; the export writes what it shows.
    void racsEsExport()
    {
        tdb->exec(QStringLiteral("insert into munkalap_tetel_csoport (mtcs_autoinc, mtcs_munkalap_azon, mtcs_megnevezes) values "
                                 "(901, 'A001', 'Anyagok'), (902, 'A001', 'Munkák')"));
        // A NULL price or fee counts as 0 in the line sum, as the footer below shows.
        tdb->exec(QStringLiteral("insert into munkalap_tetelek (mt_munkalap_azon, mt_Termek_Megnevezes, mt_mennyiseg, mt_Termek_egysegar, "
                                 "mt_Termek_munkadij, mt_tetelcsoport_azon) values "
                                 "('A001', 'Cső', 2, 1250.5, 300, 901), ('A001', 'Könyök', 1, 800, NULL, 901), "
                                 "('A001', 'Szerelés', 3, NULL, 12000, 902)"));
        auto w = Ablak();
        QCOMPARE(w->TetelGrid->visibleFields(),
                 (QStringList{QStringLiteral("mt_Termek_Megnevezes"), QStringLiteral("mt_Termek_Megnevezes2"), QStringLiteral("mt_Termek_egysegar"),
                              QStringLiteral("mt_Termek_munkadij"), QStringLiteral("mt_mennyiseg"), QStringLiteral("sorOsszesen"),
                              QStringLiteral("mt_Termek_MennyisegiEgyseg"), QStringLiteral("Lookup_TetelCsoport"),
                              QStringLiteral("mt_Termek_AfaKulcs"), QStringLiteral("mt_ITJ"), QStringLiteral("mt_Hossz_meter"),
                              QStringLiteral("mt_Megjegyzes"), QStringLiteral("mt_sorrend")}));
        // 2 * (1250.5 + 300) + 800 + 3 * 12000
        QCOMPARE(w->TetelGrid->footerValue(QStringLiteral("sorOsszesen"), ui::GridSummary::Kind::Sum).toDouble(), 39901.0);
        // Shown with a space between thousands and no decimals.
        QCOMPARE(w->TetelGrid->footerText(QStringLiteral("sorOsszesen")), QStringLiteral("39 901"));
        QCOMPARE(w->TetelGrid->footerText(QStringLiteral("mt_Termek_Megnevezes")), QStringLiteral("Össz. tétel: 3"));
        // Grouped by the group name, so Anyagok and Munkák get their own sums.
        w->TetelGrid->groupBy({QStringLiteral("Lookup_TetelCsoport")});
        w->TetelGrid->expandAll();
        AblakKep(w.get(), QStringLiteral("tetelek-csoportok"));

        // The export is expected as one MunkalapTetel_*.xlsx in programDir, opened once through
        // Dialogs.
        w->TetelExcelGomb->click();
        const QStringList fajlok = QDir(programDir.path()).entryList({QStringLiteral("MunkalapTetel_*.xlsx")}, QDir::Files);
        QCOMPARE(fajlok.size(), 1);
        QCOMPARE(Dialogs::openedUrls().size(), 1);
    }
};

// QTEST_MAIN builds the application object the widgets need and runs every private slot in order.
QTEST_MAIN(TstTetelek)
#include "tst_tetelek.moc"
