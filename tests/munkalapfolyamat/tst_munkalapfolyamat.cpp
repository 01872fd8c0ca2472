// The worksheet window as the office uses it, driven through the window
// against a private database with the warehouse beside it: what the journal
// gets from every writer of a worksheet or chimney, what the commands do in
// the new-worksheet mode, the warehouse customer button's two sides, and the
// grid font chosen for the next start.

#include "ablakteszt.h"
#include "adatteszt.h"
#include "bongeszoteszt.h"

#include "data/kapcsolat.h"
#include "data/telepitesibeallitasok.h"
#include "db/dataset.h"
#include "db/datasource.h"
#include "db/sqldataset.h"
#include "generic/stiluslapform.h"
#include "generic/tegymezoszerkesztform.h"
#include "widgets/datagrid.h"
#include "widgets/dbnavigator.h"
#include "widgets/dbtextedit.h"
#include "widgets/dialogs.h"
#include "widgets/griddefaults.h"
#include "widgets/gridtableview.h"
#include "widgets/keyboardstatepanel.h"
#include "worksheets/munkalapadatok.h"
#include "worksheets/tmunkalapform.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFontComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using ui::Dialogs;

namespace {

// Collects the text of every recorded message of the given kind, in recorded order, since the last
// Dialogs::clear(). Duplicates are kept, so three identical warnings compare equal to a
// three-element list.
QStringList Uzenetek(Dialogs::Kind kind)
{
    QStringList out;
    for (const Dialogs::Message &m : Dialogs::messages())
        if (m.kind == kind)
            out << m.text;
    return out;
}

// The section of the field in the grid's model.
int Szakasz(ui::DataGrid *g, const QString &mezo)
{
    // Scans the model's sections left to right and returns the first one whose grid column is
    // bound to the field, or -1 when no column shows it.
    for (int c = 0; c < g->rowModel()->columnCount(); ++c)
        if (const ui::GridColumn *col = g->columnForSection(c); col && col->field() == mezo)
            return c;
    return -1;
}

// Writes a value into the cell of the current row, as a cell editor does.
bool CellabaIr(ui::DataGrid *g, const QString &mezo, const QVariant &ertek)
{
    // The visible row is looked up from the dataset's record number through the row model rather
    // than assumed equal to it. The write goes through the model's setData in EditRole, the path a
    // cell editor takes, and its bool result is what callers verify.
    const int sor = g->rowModel()->rowOfSource(g->dataSet()->recNo());
    return g->rowModel()->setData(g->rowModel()->index(sor, Szakasz(g, mezo)), ertek, Qt::EditRole);
}

// Returns the first DbTextEdit anywhere under the widget that is bound to the field, or nullptr
// when none is.
ui::DbTextEdit *Szerkeszto(QWidget *w, const QString &mezo)
{
    for (ui::DbTextEdit *e : w->findChildren<ui::DbTextEdit *>())
        if (e->field() == mezo)
            return e;
    return nullptr;
}

// Types the text over what the field's editor shows, as a user does.
void Gepel(QWidget *w, const QString &mezo, const QString &szoveg)
{
    ui::DbTextEdit *e = Szerkeszto(w, mezo);
    // On failure QVERIFY returns from this helper before the null editor is used; the failure is
    // recorded for the running test.
    QVERIFY(e);
    e->setFocus();
    // Focus comes first so the keys reach this editor, then selectAll so the typed text replaces
    // the shown value instead of being inserted into it.
    e->selectAll();
    QTest::keyClicks(e, szoveg);
}

} // namespace

// Every slot runs against the same test database, and init() rebuilds the fixture before each one.
// The fixture is worksheet W1 in phase FelmeresreVar with one chimney, an empty journal, empty
// warehouse customer and reservation tables, journaling off, and a reopened warehouse connection.
class TstMunkalapFolyamat : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> tdb;
    // Directory the environment is built in. RaktarNyit writes adatbazis.ini here, and
    // ujMunkalapParancsok checks it for PDF files.
    QTemporaryDir programDir;
    // Answers to dialog questions. The handler set in initTestCase takes them front first and
    // answers true once the list is empty; init() empties it.
    QList<bool> valaszok;
    // Id of the chimney init() inserts. The database assigns it, so it is read back after the
    // insert.
    int kemeny = 0;

    // Prefixes a table with the backquoted name of the database the warehouse connection is
    // pointed at, so one query can reach it beside the worksheet tables.
    QString U(const QString &tabla) const { return QStringLiteral("`%1`.%2").arg(tdb->uzletName(), tabla); }
    QVariant Ertek(const QString &sql, const QVariantList &binds = {}) const { return tdb->scalar(sql, binds); }
    int Ugyfelek() const { return Ertek(QStringLiteral("select count(*) from ") + U(QStringLiteral("cegadat"))).toInt(); }

    // Renders each journal row as "category reference/parent" in naplo_azon order. For example, a
    // change of chimney 7 of W1 reads "Módosítás(Kémény) 7/W1", and a NULL parent leaves nothing
    // after the slash.
    QStringList Naplo() const
    {
        QSqlQuery q = tdb->exec(QStringLiteral("select naplo_kategoria_kifejtett, naplo_hivatkozasi_szam, naplo_hivatkozasi_szam_parent "
                                               "from naplozas order by naplo_azon"));
        QStringList out;
        while (q.next())
            out << QStringLiteral("%1 %2/%3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
        return out;
    }

    // init() deletes this setting, so only tests that call this helper run with journaling on.
    void NaplozasBe() { tdb->exec(QStringLiteral("call SetEgyBeallitas('IsMunkalapNaplozas', '1')")); }

    void RaktarNyit()
    {
        // The warehouse connection is closed before the file is rewritten and opened again after
        // it. Truncate drops whatever an earlier test wrote, and the port comes from the
        // FUMARO_DB_PORT environment variable.
        ConnectionRaktar().close();
        QFile f(programDir.filePath(QStringLiteral("adatbazis.ini")));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QStringLiteral("[Raktar kapcsolodas]\nTcpIp=127.0.0.1\nPort=%1\ndb=%2\n")
                    .arg(qEnvironmentVariable("FUMARO_DB_PORT"), tdb->uzletName())
                    .toUtf8());
        f.close();
        QVERIFY(ConnectionRaktarMegnyit());
    }

    // The window on W1's detailed page.
    std::unique_ptr<TMunkalapForm> Ablak()
    {
        // Waiting for activation matters because later steps send keys and focus into the window.
        // nullptr, which every caller QVERIFYs, means the window never became active or W1 was not
        // found in the list.
        auto w = std::make_unique<TMunkalapForm>();
        w->resize(1400, 900);
        w->show();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w.get()))
            return nullptr;
        if (!w->Adatok->MunkalapQuery->locate(QStringLiteral("munkalap_azon"), QStringLiteral("W1")))
            return nullptr;
        // The detailed page is chosen only after W1 is current.
        w->MunkalapTipusPageControl->setCurrentWidget(w->ReszletesTabSheet);
        return w;
    }

    // Returns the first action of the reservation menu whose text begins with the prefix, or
    // nullptr when none does.
    QAction *MenuPont(TMunkalapForm *w, const QString &eleje)
    {
        for (QAction *a : w->FoglalasMenu->actions())
            if (a->text().startsWith(eleje))
                return a;
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        // Questions are answered from valaszok front first; with the list empty every question
        // gets true.
        tdb = AblakTesztKornyezet(QStringLiteral("munkalapfolyamat"), programDir,
                                  [this](const Dialogs::Message &) { return valaszok.isEmpty() ? true : valaszok.takeFirst(); });
        REQUIRE_TEST_DB(*tdb);
        TTelepitesiBeallitasok::Ujraolvas();
        TesztFelhasznaloBejelentkezve();
    }

    void init()
    {
        valaszok.clear();
        Dialogs::clear();
        // Items and chimneys are deleted before the worksheets, and reservation lines before the
        // reservations and customers.
        for (const char *t : {"munkalap_tetelek", "munkalap", "kemeny", "naplozas"})
            tdb->exec(QStringLiteral("delete from %1").arg(QString::fromLatin1(t)));
        for (const QString &t : {QStringLiteral("foglalas_sorok"), QStringLiteral("foglalas"), QStringLiteral("cegadat")})
            tdb->exec(QStringLiteral("delete from ") + U(t));
        // Without this row journaling stays off until a test calls NaplozasBe.
        tdb->exec(QStringLiteral("delete from beallitasok where beallitasok_megnevezes = 'IsMunkalapNaplozas'"));
        // W1's customer number 'C-régi' is the value raktarUgyfelTorlotMunkalap expects to survive
        // on W1.
        tdb->exec(QStringLiteral("insert into munkalap (munkalap_azon, munkalap_fazis, munkalap_cegnev, munkalap_cnr,\n"
                                 "  munkalap_iranyitoszam, munkalap_varos, munkalap_utca)\n"
                                 "values ('W1', 'FelmeresreVar', 'Kovács Béla', 'C-régi', '1111', 'Budapest', 'Fő utca 1')"));
        tdb->exec(QStringLiteral("insert into kemeny (kemeny_munkalap_azon, kemeny_padlaster_magassag, kemeny_megjegyzes) "
                                 "values ('W1', 2, 'első')"));
        // kemeny was emptied above, so max() is the id of the single chimney just inserted.
        kemeny = Ertek(QStringLiteral("select max(kemeny_azon) from kemeny")).toInt();
        RaktarNyit();
    }

    void cleanup()
    {
        // Resets the grid content font so the font loaded by racsBetuUjrainditasUtan does not
        // reach later tests.
        ui::setDefaultGridContentFont(std::nullopt);
        AblakTesztUtan();
    }

    // A height saved in "Többi szint" is a change of the chimney: it gets its
    // entry like a save in the chimney list.
    void naploTobbiSzint()
    {
        NaplozasBe();
        auto w = Ablak();
        QVERIFY(w);
        // The chimney is made current before the detail opens, so "Többi szint" shows its row, as
        // the next comparison checks.
        QVERIFY(w->Adatok->KemenyQuery->locate(QStringLiteral("kemeny_azon"), kemeny));
        w->KemenyGrid->setDetailsExpanded(true);
        w->KemenyGrid->detailTabs()->setCurrentWidget(w->KemenyKiegeszitesView);
        // A zero wait lets queued events run before the detail dataset is read.
        QTest::qWait(0);
        db::DataSet *tobbi = w->Adatok->KemenyKiegeszitesQuery;
        QCOMPARE(tobbi->asInt(QStringLiteral("kemeny_azon")), kemeny);
        tobbi->edit();
        // The height goes in through the grid's model, as if typed. After the post exactly one
        // journal entry must exist, naming the chimney id and W1.
        QVERIFY(CellabaIr(w->KemenyKiegeszitesView, QStringLiteral("kemeny_toldo_magassag"), 2.5));
        tobbi->post();
        QCOMPARE(Ertek(QStringLiteral("select kemeny_toldo_magassag from kemeny")).toDouble(), 2.5);
        QCOMPARE(Naplo(), QStringList{QStringLiteral("Módosítás(Kémény) %1/W1").arg(kemeny)});
    }

    // Pushing the items to the reservation and pulling it back change the
    // worksheet's items: each is journaled like the reservation itself.
    void naploRaktar()
    {
        NaplozasBe();
        // Creates a product in the warehouse termek table, reads its generated id with
        // last_insert_id() on the same connection, and gives W1 one item of it with quantity 3.
        tdb->exec(QStringLiteral("insert into %1 (Termek_Megnevezes, Termek_BeszerzesiAr, Termek_Osztalyozas) "
                                 "values ('Bélelőcső 130', 1000, 'T')")
                      .arg(U(QStringLiteral("termek"))));
        const QVariant termek = Ertek(QStringLiteral("select last_insert_id()"));
        tdb->exec(QStringLiteral("insert into munkalap_tetelek (mt_munkalap_azon, mt_TermekCikkszam, mt_Termek_Megnevezes,\n"
                                 "  mt_mennyiseg, mt_Termek_Osztalyozas) values ('W1', ?, 'Bélelőcső 130', 3, 'T')"),
                  {termek});
        auto w = Ablak();
        QVERIFY(w);
        // The items page is made current before the reservation menu is used.
        w->AdatKategoriakPageControl->setCurrentWidget(w->TetelekSheet);
        MenuPont(w.get(), QStringLiteral("Foglalás létrehozása a Raktár progamban a Tulajdonos"))->trigger();
        QCOMPARE(Naplo().size(), 1);
        // the second reservation entry pushes the items (Yes to its question)
        tdb->exec(QStringLiteral("update munkalap_tetelek set mt_mennyiseg = 5"));
        MenuPont(w.get(), QStringLiteral("Foglalás létrehozása a Raktár progamban a Megrendel"))->trigger();
        QCOMPARE(Ertek(QStringLiteral("select Fs_Mennyiseg from ") + U(QStringLiteral("foglalas_sorok"))).toDouble(), 5.0);
        MenuPont(w.get(), QStringLiteral("Foglalás frissítése"))->trigger();
        // The three actions leave three identical entries with W1 as reference and an empty
        // parent.
        QCOMPARE(Naplo(), QStringList(3, QStringLiteral("Módosítás(Munkalap) W1/")));
    }

    // While a new worksheet is entered, print, preview, PDF and the log
    // entries have no worksheet to act on: nothing reaches the list's row.
    void ujMunkalapParancsok()
    {
        auto w = Ablak();
        QVERIFY(w);
        w->UjMunkalapGomb->click();
        // In this mode the print, preview and PDF buttons and the log menu are disabled, and no
        // current worksheet id is reported.
        QVERIFY(w->UjMunkalapUzemmod());
        for (QWidget *g : std::initializer_list<QWidget *>{w->NyomtatasGomb, w->MegtekintesGomb, w->ButtonPdf})
            QVERIFY(!g->isEnabled());
        QVERIFY(!w->NaploMenu->isEnabled());
        QCOMPARE(w->AktualisMunkalapAzon(), QString());
        QTest::keyClick(w.get(), Qt::Key_F9);
        // the main window's actions reach these too; a log window that
        // opened all the same is noted and closed
        QString cim;
        // A 10 ms timer polls for a modal dialog while the three calls run, records its title and
        // rejects it. A window that opens anyway therefore neither blocks the test nor goes
        // unnoticed, and an empty title proves none opened.
        QTimer figyelo;
        figyelo.setInterval(10);
        connect(&figyelo, &QTimer::timeout, this, [&cim] {
            if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                cim = d->windowTitle();
                d->reject();
            }
        });
        figyelo.start();
        w->PdfKeszites();
        w->NaploMegtekintes(false);
        w->NaploMegtekintes(true);
        figyelo.stop();
        QCOMPARE(cim, QString());
        // No PDF may appear in the program directory, and exactly three "Nincs adat!" warnings
        // must be recorded.
        QCOMPARE(QDir(programDir.path()).entryList({QStringLiteral("*.pdf")}), QStringList());
        QCOMPARE(Uzenetek(Dialogs::Kind::Warning), QStringList(3, QStringLiteral("Nincs adat!")));

        // Voiding the entry brings back the commands, the log menu and a current worksheet id.
        w->UjMunkalapErvenytelenitesGomb->click();
        for (QWidget *g : std::initializer_list<QWidget *>{w->NyomtatasGomb, w->MegtekintesGomb, w->ButtonPdf})
            QVERIFY(g->isEnabled());
        QVERIFY(w->NaploMenu->isEnabled());
        QVERIFY(!w->AktualisMunkalapAzon().isEmpty());
    }

    // The customer button says "Rendben" only once the worksheet holds the
    // number; a worksheet deleted meanwhile takes the new customer back.
    void raktarUgyfelTorlotMunkalap()
    {
        auto w = Ablak();
        QVERIFY(w);
        // W1 is deleted behind the window's back, so the save the button depends on cannot store
        // anything.
        tdb->exec(QStringLiteral("delete from munkalap where munkalap_azon = 'W1'"));
        valaszok = {false}; // keep the edit rather than reload
        w->RaktarUgyfelGomb->click();
        // No "Rendben" appears, the reason is shown instead, and cegadat stays empty, so the
        // customer is not left in the warehouse.
        QVERIFY(!Uzenetek(Dialogs::Kind::Information).contains(QStringLiteral("Rendben")));
        QVERIFY(Uzenetek(Dialogs::Kind::Information)
                    .contains(QStringLiteral("A munkalap nem menthető, ezért az ügyfél a Raktár programban sem jött létre.")));
        QCOMPARE(Ugyfelek(), 0);
        // Either the window left edit mode, or the row still carries the old number C-régi.
        QVERIFY(w->Adatok->MunkalapQuery->state() != db::DataSet::State::Edit
                || w->Adatok->MunkalapQuery->asString(QStringLiteral("munkalap_cnr")) == QStringLiteral("C-régi"));

        // a stored worksheet takes the number: then "Rendben"
        tdb->exec(QStringLiteral("insert into munkalap (munkalap_azon, munkalap_fazis, munkalap_cegnev) "
                                 "values ('W2', 'FelmeresreVar', 'Nagy Anna')"));
        // The pending edit is cancelled and the list reloaded, so the freshly inserted W2 can be
        // located.
        w->Adatok->MunkalapQuery->cancel();
        w->Adatok->MunkalapQuery->refresh();
        QVERIFY(w->Adatok->MunkalapQuery->locate(QStringLiteral("munkalap_azon"), QStringLiteral("W2")));
        // Messages from the first attempt are cleared, so the second click must produce exactly
        // one "Rendben".
        Dialogs::clear();
        w->RaktarUgyfelGomb->click();
        QCOMPARE(Uzenetek(Dialogs::Kind::Information), QStringList{QStringLiteral("Rendben")});
        // cegadat held no row before this click, so the single customer's CNR is compared with
        // W2's number.
        QCOMPARE(Ertek(QStringLiteral("select munkalap_cnr from munkalap where munkalap_azon = 'W2'")).toString(),
                 Ertek(QStringLiteral("select CEGADAT_CNR from ") + U(QStringLiteral("cegadat"))).toString());
    }

    // In the new-worksheet mode the customer, e-mail, print form and
    // warehouse customer dialogs write the buffer only; voiding the entry
    // takes the warehouse customer back; saving keeps it, linked.
    void ujMunkalapParbeszedek_data()
    {
        // One row ends the entry by voiding it, the other by saving it.
        QTest::addColumn<bool>("mentes");
        QTest::newRow("voided") << false;
        QTest::newRow("saved") << true;
    }

    void ujMunkalapParbeszedek()
    {
        QFETCH(bool, mentes);
        // Customer 41 is the only row in cegadat, since init() cleared the table, so the owner
        // picked in the browse window is Lukács Ádám.
        tdb->exec(QStringLiteral("insert into %1 (CEGADAT_CNR, CEGADAT_TIPUS, CEGADAT_CEGNEV, CEGADAT_FOEMAIL) "
                                 "values (41, '1', 'Lukács Ádám', 'lukacs@pelda.hu')")
                      .arg(U(QStringLiteral("cegadat"))));
        auto w = Ablak();
        QVERIFY(w);
        db::DataSet *m = w->Adatok->MunkalapQuery;
        w->UjMunkalapGomb->click();
        // The entry edits its own buffer dataset, not the list's MunkalapQuery. The checks below
        // read the buffer, and W1 in the database must stay untouched.
        db::DataSet *puffer = w->MunkalapForras()->dataSet();
        QVERIFY(puffer != m);

        AmikorMegnyilik([](TAltalanosBongeszesForm *f) { f->Bezar(1); });
        w->TulajdonosValasztGomb->click();
        QCOMPARE(puffer->asString(QStringLiteral("munkalap_cegnev")), QStringLiteral("Lukács Ádám"));

        // The one-field editor is filled as a user would fill it and then accepted.
        AmikorModal<TEgyMezoSzerkesztForm>([](TEgyMezoSzerkesztForm *f) {
            f->DbTextEdit->setFocus();
            f->DbTextEdit->selectAll();
            QTest::keyClicks(f->DbTextEdit, QStringLiteral("uj@pelda.hu"));
            f->accept();
        });
        w->TulajdonosEmailGomb->click();
        QCOMPARE(puffer->asString(QStringLiteral("munkalap_email")), QStringLiteral("uj@pelda.hu"));

        // The print-form browser is moved to record 2 before closing, and the buffer must then
        // hold "3.".
        AmikorMegnyilik([](TAltalanosBongeszesForm *f) {
            f->AltalanosBongeszesDataSource->dataSet()->moveTo(2);
            f->Bezar(1);
        });
        w->AdatKategoriakPageControl->setCurrentWidget(w->AlapAdatok2Sheet);
        QTest::mouseClick(w->NyomtatvanyCimke, Qt::LeftButton);
        QCOMPARE(puffer->asString(QStringLiteral("munkalap_munkalap_riport")), QStringLiteral("3."));

        w->AdatKategoriakPageControl->setCurrentWidget(w->AlapAdatokSheet);
        // The typed name becomes the new customer's name. The button creates it in the warehouse,
        // and its number, the largest CNR, must land in the buffer.
        Gepel(w.get(), QStringLiteral("munkalap_cegnev"), QStringLiteral("Uj Ugyfel"));
        w->RaktarUgyfelGomb->click();
        QVERIFY(Uzenetek(Dialogs::Kind::Information).contains(QStringLiteral("Rendben")));
        const QString cnr = Ertek(QStringLiteral("select max(CEGADAT_CNR) from ") + U(QStringLiteral("cegadat"))).toString();
        QCOMPARE(puffer->asString(QStringLiteral("munkalap_cnr")), cnr);
        // the list's worksheet stays as it was
        QCOMPARE(m->state(), db::DataSet::State::Browse);
        QCOMPARE(Ertek(QStringLiteral("select concat(munkalap_cegnev, '/', munkalap_cnr, '/', coalesce(munkalap_email, ''), '/', "
                                      "coalesce(munkalap_munkalap_riport, '')) from munkalap where munkalap_azon = 'W1'"))
                     .toString(),
                 QStringLiteral("Kovács Béla/C-régi//"));

        // Saving leaves the mode and stores a second worksheet carrying all four buffered values,
        // and both customers remain. Voiding leaves only customer 41 and adds no worksheet.
        if (mentes) {
            w->UjMunkalapMentesGomb->click();
            QVERIFY(!w->UjMunkalapUzemmod());
            QCOMPARE(Ertek(QStringLiteral("select concat(munkalap_cegnev, '/', munkalap_cnr, '/', munkalap_email, '/', "
                                          "munkalap_munkalap_riport) from munkalap where munkalap_azon <> 'W1'"))
                         .toString(),
                     QStringLiteral("Uj Ugyfel/%1/uj@pelda.hu/3.").arg(cnr));
            QCOMPARE(Ugyfelek(), 2);
        } else {
            w->UjMunkalapErvenytelenitesGomb->click();
            QCOMPARE(Ugyfelek(), 1);
            QCOMPARE(Ertek(QStringLiteral("select count(*) from munkalap")).toInt(), 1);
        }
    }

    // A new worksheet that cannot be saved is reported by the window; the
    // entry stays for another try.
    void ujMunkalapSikertelenMentes()
    {
        auto w = Ablak();
        QVERIFY(w);
        w->UjMunkalapGomb->click();
        db::DataSet *puffer = w->MunkalapForras()->dataSet();
        puffer->edit();
        // A 400-character name is posted to the buffer so the save fails.
        puffer->setValue(QStringLiteral("munkalap_cegnev"), QString(400, QLatin1Char('x')));
        puffer->post();
        // Anything thrown out of the click is caught here, so an escaping exception fails the
        // QVERIFY below instead of ending the run.
        bool kivetel = false;
        try {
            w->UjMunkalapMentesGomb->click();
        } catch (...) {
            kivetel = true;
        }
        QVERIFY(!kivetel);
        // Exactly one error naming "túl hosszú" is shown. The mode stays, W1 is still the only
        // worksheet, and a shorter name typed into the same entry then saves.
        const QStringList hibak = Uzenetek(Dialogs::Kind::Error);
        QCOMPARE(hibak.size(), 1);
        QVERIFY(hibak.first().contains(QStringLiteral("túl hosszú")));
        QVERIFY(w->UjMunkalapUzemmod());
        QCOMPARE(Ertek(QStringLiteral("select count(*) from munkalap")).toInt(), 1);
        Gepel(w.get(), QStringLiteral("munkalap_cegnev"), QStringLiteral("Veg Bela"));
        w->UjMunkalapMentesGomb->click();
        QVERIFY(!w->UjMunkalapUzemmod());
        QCOMPARE(Ertek(QStringLiteral("select count(*) from munkalap where munkalap_cegnev = 'Veg Bela'")).toInt(), 1);
    }

    // The status bar's keyboard panel follows the lock keys and Insert.
    void billentyuzetPanel()
    {
        auto w = Ablak();
        QVERIFY(w);
        auto *panel = w->StatusBar->findChild<ui::KeyboardStatePanel *>();
        QVERIFY(panel);
        QVERIFY(panel->isVisible());
        // The panel must sit at or left of TetelCsoportPanel's x position.
        QCOMPARE(panel->x() <= w->TetelCsoportPanel->x(), true);
        w->MunkalapCimEdit->setFocus();
        QVERIFY(QApplication::focusWidget());
        // The Caps Lock state is read first because it may already be on. Two presses must flip it
        // and flip it back. Insert starts off, and one press turns it on.
        const bool caps = panel->isOn(ui::KeyboardStatePanel::Key::CapsLock);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_CapsLock);
        QCOMPARE(panel->isOn(ui::KeyboardStatePanel::Key::CapsLock), !caps);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_CapsLock);
        QCOMPARE(panel->isOn(ui::KeyboardStatePanel::Key::CapsLock), caps);
        QVERIFY(!panel->isOn(ui::KeyboardStatePanel::Key::Insert));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
        QVERIFY(panel->isOn(ui::KeyboardStatePanel::Key::Insert));
        AblakKep(w->StatusBar, QStringLiteral("munkalap-statusz"));
    }

    // The grid font of " Táblázatok beállításai" is what every grid shows
    // after the next start.
    void racsBetuUjrainditasUtan()
    {
        {
            // The inner scope destroys the settings form before the message is checked and the
            // font is loaded.
            TStilusLapForm f;
            f.FontNevBox->setEditText(QStringLiteral("DejaVu Serif"));
            f.FontMeretEdit->setValue(15);
            f.RendbenGomb->click();
        }
        QVERIFY(Uzenetek(Dialogs::Kind::Information).first().startsWith(QStringLiteral("Indítsa újra a programot")));
        // what the program's start does
        TablazatBetuBetoltes();
        auto w = Ablak();
        QVERIFY(w);
        // In each of the three grids, the table view must show the chosen family and size, and the
        // default row height must be at least one line of that font.
        for (ui::DataGrid *g : {w->MunkalapBandedTableView, w->KemenyGrid, w->TetelGrid}) {
            const QFont f = g->tableView()->font();
            QCOMPARE(f.family(), QStringLiteral("DejaVu Serif"));
            QCOMPARE(f.pointSize(), 15);
            QVERIFY(g->tableView()->verticalHeader()->defaultSectionSize() >= QFontMetrics(f).height());
        }
    }
};

// Creates the application and runs every private slot, calling init() before and cleanup() after
// each.
QTEST_MAIN(TstMunkalapFolyamat)
#include "tst_munkalapfolyamat.moc"
