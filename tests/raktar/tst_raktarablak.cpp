// The warehouse link in the worksheet window, driven as a user would: the
// reservation box and its menu, the customer button, the customer choice from
// the warehouse register, and the buttons while the warehouse is closed.

#include "adatteszt.h"
#include "ablakteszt.h"
#include "bongeszoteszt.h"

#include "data/aktfelhasznalo.h"
#include "data/kapcsolat.h"
#include "data/komponensszovegek.h"
#include "data/telepitesibeallitasok.h"
#include "db/dataset.h"
#include "db/sqldataset.h"
#include "widgets/datagrid.h"
#include "widgets/dialogs.h"
#include "worksheets/munkalapadatok.h"
#include "worksheets/tmunkalapform.h"
#include "worksheets/ugyfelvalasztas.h"

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using ui::Dialogs;

// The warehouse tables live in a second schema that tdb reaches through U. init resets both sides
// before every slot, so each test starts from worksheet W1 and an open warehouse.
class TstRaktarAblak : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> tdb;
    QTemporaryDir programDir;
    // Answers the Dialogs test hook hands to questions, in order. Once the list is empty, every
    // question is answered Yes.
    QList<bool> valaszok;
    // Id of the one warehouse product, inserted in initTestCase and used as the article number of
    // W1's item.
    QVariant termek;

    // Qualifies a table with the warehouse database name in backticks, so a statement run through
    // tdb reaches the warehouse's table rather than one in the worksheet database.
    QString U(const QString &tabla) const { return QStringLiteral("`%1`.%2").arg(tdb->uzletName(), tabla); }

    // Always closes the warehouse connection first. false leaves it closed; true rewrites
    // adatbazis.ini and opens the connection again.
    void RaktarNyit(bool nyitva)
    {
        ConnectionRaktar().close();
        if (!nyitva)
            return;
        QFile f(programDir.filePath(QStringLiteral("adatbazis.ini")));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The port comes from FUMARO_DB_PORT and the database name is tdb's warehouse schema, so
        // the link points at the test server.
        f.write(QStringLiteral("[Raktar kapcsolodas]\nTcpIp=127.0.0.1\nPort=%1\ndb=%2\n")
                    .arg(qEnvironmentVariable("FUMARO_DB_PORT"), tdb->uzletName())
                    .toUtf8());
        // Closing flushes the file before ConnectionRaktarMegnyit runs, so the whole INI is on
        // disk by then.
        f.close();
        QVERIFY(ConnectionRaktarMegnyit());
    }

    // Opens a fresh worksheet window at a fixed size. qWait(0) processes pending events once, so
    // the window has handled being shown before any check.
    std::unique_ptr<TMunkalapForm> Ablak()
    {
        auto w = std::make_unique<TMunkalapForm>();
        w->resize(1400, 900);
        w->show();
        QTest::qWait(0);
        return w;
    }

    // The items page of the current worksheet.
    void TetelekLap(TMunkalapForm *w)
    {
        // The items tab sits inside the detailed page, so the outer tab is selected first.
        w->MunkalapTipusPageControl->setCurrentWidget(w->ReszletesTabSheet);
        w->AdatKategoriakPageControl->setCurrentWidget(w->TetelekSheet);
        QTest::qWait(0);
    }

    // Finds a reservation menu entry by its exact text, spelling included. Returns nullptr when no
    // entry matches.
    QAction *MenuPont(TMunkalapForm *w, const QString &szoveg)
    {
        for (QAction *a : w->FoglalasMenu->actions())
            if (a->text() == szoveg)
                return a;
        return nullptr;
    }

    QVariant Ertek(const QString &sql, const QVariantList &binds = {}) const { return tdb->scalar(sql, binds); }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        KomponensSzovegekTelepit();
        qputenv("FUMARO_PROGRAM_DIR", programDir.path().toUtf8());
        // Each question is answered from valaszok in order, and Yes once the list runs out. The
        // message itself is not looked at.
        Dialogs::setTestMode([this](const Dialogs::Message &) { return valaszok.isEmpty() ? true : valaszok.takeFirst(); });
        tdb = std::make_unique<TestDatabase>(QStringLiteral("raktarablak"));
        REQUIRE_TEST_DB(*tdb);
        TTelepitesiBeallitasok::Ujraolvas();
        MyConnectionTesztre(*tdb);
        // A logged-in user, id 1 with login 'teszt', is set before any window opens.
        felhasznalo_azon = 1;
        AktFelhasznalo.Azon = 1;
        AktFelhasznalo.LoginNev = QStringLiteral("teszt");
        // The product goes into the warehouse's termek table. last_insert_id() then gives the id
        // that init puts on W1's item.
        tdb->exec(QStringLiteral("insert into %1 (Termek_Megnevezes, Termek_BeszerzesiAr, Termek_Osztalyozas) "
                                 "values ('Bélelőcső 130', 1000, 'T')")
                      .arg(U(QStringLiteral("termek"))));
        termek = tdb->scalar(QStringLiteral("select last_insert_id()"));
    }

    void init()
    {
        valaszok.clear();
        Dialogs::clear();
        // Items are deleted before worksheets, and reservation lines before reservations, so each
        // child goes ahead of its head.
        for (const QString &t : {QStringLiteral("munkalap_tetelek"), QStringLiteral("munkalap")})
            tdb->exec(QStringLiteral("delete from ") + t);
        for (const QString &t : {QStringLiteral("foglalas_sorok"), QStringLiteral("foglalas"), QStringLiteral("cegadat")})
            tdb->exec(QStringLiteral("delete from ") + U(t));
        // Naming mode '2' is the one foglalasMenubol expects the box to tick: the address in the
        // customer's place.
        tdb->exec(QStringLiteral("call SetEgyBeallitas('VevoFelvitelModjaRaktarban', '2')"));
        // W1 starts with the old customer number 'C-régi' and one class 'T' item of quantity 3 for
        // the warehouse product.
        tdb->exec(QStringLiteral("insert into munkalap (munkalap_azon, munkalap_fazis, munkalap_cegnev, munkalap_cnr,\n"
                                 "  munkalap_iranyitoszam, munkalap_varos, munkalap_utca, munkalap_kapucsengo)\n"
                                 "values ('W1', 'FelmeresreVar', 'Kovács Béla', 'C-régi', '1111', 'Budapest', 'Fő utca 1', '12')"));
        tdb->exec(QStringLiteral("insert into munkalap_tetelek (mt_munkalap_azon, mt_TermekCikkszam, mt_Termek_Megnevezes,\n"
                                 "  mt_mennyiseg, mt_Termek_Osztalyozas) values ('W1', ?, 'Bélelőcső 130', 3, 'T')"),
                  {termek});
        // Every slot starts with the warehouse open. zartRaktarGombok then reopens or closes it
        // for each data row.
        RaktarNyit(true);
    }

    // QtTest runs cleanup after every slot, whether the slot passed or failed.
    void cleanup() { AblakTesztUtan(); }

    // While the warehouse is closed, nothing of the link can be started.
    void zartRaktarGombok_data()
    {
        QTest::addColumn<bool>("nyitva");
        QTest::newRow("open") << true;
        QTest::newRow("closed") << false;
    }

    void zartRaktarGombok()
    {
        QFETCH(bool, nyitva);
        RaktarNyit(nyitva);
        auto w = Ablak();
        // The reservation box, the customer button and the orderer choice button must all be
        // enabled exactly when the warehouse is open.
        QCOMPARE(w->FoglalasCsoport->isEnabled(), nyitva);
        QCOMPARE(w->RaktarUgyfelGomb->isEnabled(), nyitva);
        QCOMPARE(w->MegrendeloValasztGomb->isEnabled(), nyitva);
    }

    // The box ticks the setting's way of naming; the owner's menu entry
    // reserves under the address, and the window shows the links at once.
    void foglalasMenubol()
    {
        auto w = Ablak();
        TetelekLap(w.get());
        // The radio button is ticked because init stored naming mode '2'.
        QVERIFY(w->CimAVevoHelyereRadio->isChecked());
        QCOMPARE(w->FoglalasRaktarbanGomb->text(), QStringLiteral(" Foglalás a Raktárban"));
        // The menu has three entries: reservation under the owner, reservation under the orderer,
        // and the pull from the warehouse.
        QCOMPARE(w->FoglalasMenu->actions().size(), 3);
        AblakKep(w->TetelekSheet, QStringLiteral("foglalas-doboz"));

        QAction *tulajdonos = MenuPont(w.get(), QStringLiteral("Foglalás létrehozása a Raktár progamban a Tulajdonos nevére"));
        QVERIFY(tulajdonos);
        tulajdonos->trigger();
        // Mode 2 names the reservation by the address: postcode, city, street and gate bell joined
        // with blanks.
        QCOMPARE(Ertek(QStringLiteral("select Foglalas_Ceg_nev from ") + U(QStringLiteral("foglalas"))).toString(),
                 QStringLiteral("1111 Budapest Fő utca 1 12"));
        const int foglalas = Ertek(QStringLiteral("select Foglalas_Azonosito from ") + U(QStringLiteral("foglalas"))).toInt();
        // The window's own records already hold the new reservation number and the item's line
        // key, with no reload by the test.
        QCOMPARE(w->Adatok->MunkalapQuery->asInt(QStringLiteral("munkalap_RaktarFoglalasAzon")), foglalas);
        QVERIFY(w->Adatok->MunkalapTetelQuery->asInt(QStringLiteral("mt_raktar_foglalassor_azon")) > 0);

        // the orderer's entry now asks about the update; No changes nothing
        w->VevoEsCimRadio->click();
        // Messages are cleared so that the single message counted below is the one this entry
        // asks. valaszok = {false} answers it No.
        Dialogs::clear();
        valaszok = {false};
        MenuPont(w.get(), QStringLiteral("Foglalás létrehozása a Raktár progamban a Megrendelo nevére"))->trigger();
        QCOMPARE(Dialogs::messages().size(), 1);
        QCOMPARE(Dialogs::messages().at(0).kind, Dialogs::Kind::Question);
        // There is still one reservation, because the No kept the entry from making a second one.
        QCOMPARE(Ertek(QStringLiteral("select count(*) from ") + U(QStringLiteral("foglalas"))).toInt(), 1);
    }

    // An item edit still open is offered for saving before the reservation
    // reads the items; its quantity is what the warehouse gets.
    void fuggoSzerkesztesElobb()
    {
        auto w = Ablak();
        TetelekLap(w.get());
        db::DataSet *t = w->Adatok->MunkalapTetelQuery;
        QVERIFY(t->isActive() && !t->isEmpty());
        // The item is left in edit mode with quantity 7. The empty answer list says Yes to the
        // notice about it, so the warehouse line gets 7 rather than the stored 3.
        t->edit();
        t->setValue(QStringLiteral("mt_mennyiseg"), 7);
        MenuPont(w.get(), QStringLiteral("Foglalás létrehozása a Raktár progamban a Tulajdonos nevére"))->trigger();
        QVERIFY(Dialogs::messages().at(0).text.startsWith(QStringLiteral("A tételek tábla szerkesztési üzemmódban maradt.")));
        QCOMPARE(Ertek(QStringLiteral("select Fs_Mennyiseg from ") + U(QStringLiteral("foglalas_sorok"))).toDouble(), 7.0);
    }

    // The pull entry brings a line made in the warehouse into the item list.
    void visszahuzasMenubol()
    {
        auto w = Ablak();
        TetelekLap(w.get());
        MenuPont(w.get(), QStringLiteral("Foglalás létrehozása a Raktár progamban a Tulajdonos nevére"))->trigger();
        const int foglalas = w->Adatok->MunkalapQuery->asInt(QStringLiteral("munkalap_RaktarFoglalasAzon"));
        // The line is added straight in the warehouse with 0 in Fs_IdegenAdatbazisAzon, the value
        // the pull treats as not yet linked to an item.
        tdb->exec(QStringLiteral("insert into %1 (Fs_Foglalas_azon, Fs_Termek_azon, Fs_Termek_Megnevezes, Fs_Mennyiseg, "
                                 "Fs_IdegenAdatbazisAzon) values (?, ?, 'Raktárban felvett', 2, 0)")
                      .arg(U(QStringLiteral("foglalas_sorok"))),
                  {foglalas, termek});
        MenuPont(w.get(), QStringLiteral("Foglalás frissítése a Raktár programból"))->trigger();
        // There are now two items: W1's own and the one pulled in.
        QCOMPARE(w->Adatok->MunkalapTetelQuery->recordCount(), 2);
        QVERIFY(w->Adatok->MunkalapTetelQuery->locate(QStringLiteral("mt_Termek_Megnevezes"), QStringLiteral("Raktárban felvett")));
    }

    // "Ügyfél létrehozás a Raktár programban" stores the new number; a
    // declined creation leaves the customer link as it was.
    void ugyfelGomb()
    {
        auto w = Ablak();
        // The first click, with an empty answer list, creates the customer. Its number must reach
        // W1 and the record must be back in Browse, so the change is saved.
        w->RaktarUgyfelGomb->click();
        const QString cnr = Ertek(QStringLiteral("select CEGADAT_CNR from ") + U(QStringLiteral("cegadat"))).toString();
        QVERIFY(!cnr.isEmpty());
        QCOMPARE(Ertek(QStringLiteral("select munkalap_cnr from munkalap")).toString(), cnr);
        QCOMPARE(w->Adatok->MunkalapQuery->state(), db::DataSet::State::Browse);

        // W1 is reset behind the window's back, so refresh is needed for the data set to see
        // 'C-régi' again.
        tdb->exec(QStringLiteral("update munkalap set munkalap_cnr = 'C-régi'"));
        w->Adatok->MunkalapQuery->refresh();
        // The first question this click asks is answered No. That must keep 'C-régi' and add no
        // second customer.
        valaszok = {false};
        w->RaktarUgyfelGomb->click();
        QCOMPARE(Ertek(QStringLiteral("select munkalap_cnr from munkalap")).toString(), QStringLiteral("C-régi"));
        QCOMPARE(Ertek(QStringLiteral("select count(*) from ") + U(QStringLiteral("cegadat"))).toInt(), 1);
    }

    // With the warehouse open the customer choice lists the warehouse's
    // customers (gate bell included), so the number fits the warehouse.
    void ugyfelValasztasRaktarbol()
    {
        // Two warehouse customers of different type are inserted. Only the type '1' customer may
        // appear in the choice.
        tdb->exec(QStringLiteral("insert into %1 (CEGADAT_CNR, CEGADAT_TIPUS, CEGADAT_CEGNEV, CEGADAT_IRANYITOSZAM, CEGADAT_VAROS,\n"
                                 "  CEGADAT_UTCA, CEGADAT_KAPUCSENGO, CEGADAT_FOTELEFON, CEGADAT_FOEMAIL) values\n"
                                 "(41, '1', 'Lukács Ádám', '6722', 'Szeged', 'Kossuth Lajos sugárút 18.', '8', '+36 70 245 1180', 'lukacs@pelda.hu'),\n"
                                 "(42, '2', 'Szállító Kft.', '1000', 'Budapest', 'x', 'x', 'x', 'x')")
                      .arg(U(QStringLiteral("cegadat"))));
        auto w = Ablak();
        db::DataSet *m = w->Adatok->MunkalapQuery;
        // The handler is registered before the choice opens the browse form. It checks that the
        // form lists one record, then Bezar(1) closes it so UgyfelKivalaszt can go on.
        AmikorMegnyilik([](TAltalanosBongeszesForm *f) {
            QCOMPARE(f->AltalanosBongeszesQuery->recordCount(), 1);
            f->Bezar(1);
        });
        QVERIFY(UgyfelKivalaszt(w.get(), m, QStringLiteral("Tulajdonos")));
        // Number, name, gate bell, phone and e-mail all come from warehouse row 41.
        QCOMPARE(m->asString(QStringLiteral("munkalap_cnr")), QStringLiteral("41"));
        QCOMPARE(m->asString(QStringLiteral("munkalap_cegnev")), QStringLiteral("Lukács Ádám"));
        QCOMPARE(m->asString(QStringLiteral("munkalap_kapucsengo")), QStringLiteral("8"));
        QCOMPARE(m->asString(QStringLiteral("munkalap_telefon")), QStringLiteral("+36 70 245 1180"));
        QCOMPARE(m->asString(QStringLiteral("munkalap_email")), QStringLiteral("lukacs@pelda.hu"));
        // cancel drops the copied values so nothing of the choice is saved.
        m->cancel();
    }
};

QTEST_MAIN(TstRaktarAblak)
#include "tst_raktarablak.moc"
