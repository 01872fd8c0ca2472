// The worksheet window driven as a user would (keys, clicks, answers to the
// questions), against a private database: what it shows and what it writes.

#include "ablakteszt.h"
#include "adatteszt.h"

#include "app/tmainform.h"

#include "data/aktfelhasznalo.h"
#include "data/komponensszovegek.h"
#include "db/dataset.h"
#include "db/datasource.h"
#include "db/sqldataset.h"
#include "generic/ertesito.h"
#include "widgets/datagrid.h"
#include "widgets/dblookupcombo.h"
#include "widgets/dbmemoedit.h"
#include "widgets/dbnavigator.h"
#include "widgets/dbtextedit.h"
#include "widgets/dialogs.h"
#include "widgets/gridtableview.h"
#include "widgets/quicksearchbox.h"
#include "worksheets/fazisform.h"
#include "worksheets/memoszerkeszt.h"
#include "worksheets/munkalapadatok.h"
#include "worksheets/tmunkalapform.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using ui::Dialogs;

namespace {

// Returns the text of each recorded message of the Question kind, in the order the dialogs
// recorded them. Tests compare the whole list, so both which prompts appeared and their order are
// checked; since init calls Dialogs::clear, it holds only the current test's questions.
QStringList Kerdesek()
{
    QStringList out;
    for (const Dialogs::Message &m : Dialogs::messages())
        if (m.kind == Dialogs::Kind::Question)
            out << m.text;
    return out;
}

// True when any recorded message of any kind contains the given text as a substring. It is used
// where only part of a message is pinned down, such as the "időközben" report in ketMunkaallomas.
bool VoltUzenet(const QString &szoveg)
{
    for (const Dialogs::Message &m : Dialogs::messages())
        if (m.text.contains(szoveg))
            return true;
    return false;
}

// Clicks the list cell of the field in the first row, in whichever of the
// grid's two views shows it.
void CellaKattint(ui::DataGrid *g, const QString &mezo)
{
    // The frozen view is tried before the scrolling view, so a field shown in the frozen part is
    // clicked there. A view that is null or hidden is skipped.
    for (QTableView *v : {static_cast<QTableView *>(g->frozenView()), static_cast<QTableView *>(g->tableView())}) {
        if (!v || !v->isVisible())
            continue;
        // Each model column is mapped to its GridColumn by section number, because the field name
        // lives on the grid column, not on the view.
        for (int c = 0; c < v->model()->columnCount(); ++c) {
            const ui::GridColumn *col = g->columnForSection(c);
            // Hidden columns are skipped, since their cell would have no usable rectangle to
            // click.
            if (!col || col->field() != mezo || v->isColumnHidden(c))
                continue;
            const QRect r = v->visualRect(v->model()->index(0, c));
            // A column that is scrolled out of sight or has zero width gives an invalid or empty
            // rectangle. Such a column is passed over in favour of the other view.
            if (!r.isValid() || r.isEmpty())
                continue;
            // Clicks the centre of row 0's cell, then returns at once, so at most one click
            // happens per call.
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
            return;
        }
    }
    // Reached only when no visible view shows the field. QFAIL returns from this helper, not from
    // the calling test, so the caller's next checks still run.
    QFAIL(qPrintable(QStringLiteral("no cell for %1").arg(mezo)));
}

} // namespace

// Each slot runs against the shared test database. init reseeds three worksheets before every
// slot, and cleanup runs AblakTesztUtan after it.
class TstMunkalapForm : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> tdb;
    // Its path is handed to AblakTesztKornyezet, and excelExport looks for the exported workbook
    // in this folder.
    QTemporaryDir programDir;
    // The answer that the dialog callback gives to every question: true for Yes, false for No.
    // init sets it back to true; tests that want No set it just before the action that asks.
    bool valasz = true;

    // Inserts a worksheet with only its id, phase and company name; every other column takes the
    // table's default.
    void Munkalap(const QString &azon, const QString &fazis, const QString &cegnev)
    {
        tdb->exec(QStringLiteral("insert into munkalap (munkalap_azon, munkalap_fazis, munkalap_cegnev) values (?, ?, ?)"),
                  {azon, fazis, cegnev});
    }

    // The zero-millisecond wait lets events posted while showing the window be processed before
    // the test inspects it. The unique_ptr deletes the window when the test function returns.
    std::unique_ptr<TMunkalapForm> Ablak()
    {
        auto w = std::make_unique<TMunkalapForm>();
        w->show();
        QTest::qWait(0);
        return w;
    }

    // Counts rows in naplozas. init empties that table, so the count is exactly the entries this
    // test caused.
    int Naplo() { return tdb->scalar(QStringLiteral("select count(*) from naplozas")).toInt(); }

private slots:
    // Built once for the whole run. The lambda captures this and reads valasz when each question
    // is asked, so a test can change the answer between actions.
    void initTestCase()
    {
        tdb = AblakTesztKornyezet(QStringLiteral("munkalapform"), programDir,
                                  [this](const Dialogs::Message &) { return valasz; });
        REQUIRE_TEST_DB(*tdb);
        // The journal rows checked in naplozas carry the user name "teszt", which comes from the
        // user logged in here.
        TesztFelhasznaloBejelentkezve();
    }

    void init()
    {
        valasz = true;
        Dialogs::clear();
        // Emptied so that every test starts with no chimneys, no items, no journal entries and
        // only the three worksheets seeded below.
        for (const char *t : {"munkalap", "kemeny", "munkalap_tetelek", "naplozas"})
            tdb->exec(QStringLiteral("delete from %1").arg(QString::fromLatin1(t)));
        // Drops tab caption settings and the journaling switch so the window starts from its
        // defaults. In the SQL text the backslash escapes the underscore in LIKE, so only names
        // that literally begin with "munkalap_tab" match.
        tdb->exec(QStringLiteral("delete from beallitasok where beallitasok_megnevezes like 'munkalap\\_tab%' "
                                 "or beallitasok_megnevezes = 'IsMunkalapNaplozas'"));
        // Two worksheets are in FelmeresreVar and one in Ajanlat. As the tests show, tab 1 lists 2
        // rows on opening and tab 3 lists 1.
        Munkalap(QStringLiteral("A001"), QStringLiteral("FelmeresreVar"), QStringLiteral("Kovács Béla"));
        Munkalap(QStringLiteral("A002"), QStringLiteral("FelmeresreVar"), QStringLiteral("Nagy Anna"));
        Munkalap(QStringLiteral("A003"), QStringLiteral("Ajanlat"), QStringLiteral("Szabó Éva"));
    }

    void cleanup() { AblakTesztUtan(); }

    // "Összes Munkalap" shows every worksheet under "Összes rekord"; another
    // tab then unticks it, gives the tab its caption back and shows its phase.
    void osszesMunkalapUtanMasikTab()
    {
        auto w = Ablak();
        // The window opens on the tab listing the two FelmeresreVar worksheets, not the full table
        // of 3.
        QCOMPARE(w->Adatok->MunkalapQuery->recordCount(), 2);
        w->CheckBoxOsszesRekord->click();
        QCOMPARE(w->MunkalapTabControl->tabText(1), QStringLiteral("Összes rekord"));
        QCOMPARE(w->Adatok->MunkalapQuery->recordCount(), 3);
        AblakKep(w.get(), QStringLiteral("munkalap-osszes"));
        // Switching tabs clears the box and narrows the list: 3 rows become 1, A003 in Ajanlat.
        w->MunkalapTabControl->setCurrentIndex(3);
        QVERIFY(!w->CheckBoxOsszesRekord->isChecked());
        QCOMPARE(w->MunkalapTabControl->tabText(1), QStringLiteral("Felmérésre vár"));
        QCOMPARE(w->Adatok->MunkalapQuery->recordCount(), 1);
        QCOMPARE(w->Adatok->MunkalapQuery->asString(QStringLiteral("munkalap_fazis")), QStringLiteral("Ajanlat"));
        AblakKep(w.get(), QStringLiteral("munkalap-tab3"));
    }

    // A caption setting of tab 5 changes that tab only.
    void tabFeliratBeallitasbol()
    {
        // The setting is keyed by tab index. The expected list below holds, at index 5, the value
        // stored here, and at every other index the caption the window shows with no setting.
        tdb->exec(QStringLiteral("insert into beallitasok (beallitasok_megnevezes, beallitasok_ertek) values ('munkalap_tab5', 'Munkában')"));
        auto w = Ablak();
        const QStringList alap{QStringLiteral("Új munkalap"), QStringLiteral("Felmérésre vár"), QStringLiteral("Ajánlatra vár"),
                               QStringLiteral("Ajánlatok"), QStringLiteral("Megrendelt munkák"), QStringLiteral("Munkában"),
                               QStringLiteral("Szakvéleményre vár"), QStringLiteral("Tartozik"), QStringLiteral("Lezárt munkák")};
        for (int i = 0; i < alap.size(); ++i)
            QCOMPARE(w->MunkalapTabControl->tabText(i), alap.at(i));
        // Outside the new-worksheet mode, tab 0 is shown but disabled; ujMunkalapUzemmod checks
        // the opposite.
        QVERIFY(!w->MunkalapTabControl->isTabEnabled(0));
    }

    // Three letters where only the first finds something: the box keeps the
    // first letter, with two beeps; the search column is the clicked cell's.
    void gyorskeresesHaromBetu()
    {
        auto w = Ablak();
        // The clicked cell's column becomes the search column, and the box title names that
        // column's caption.
        CellaKattint(w->MunkalapBandedTableView, QStringLiteral("munkalap_cegnev"));
        QCOMPARE(w->KeresesBox->title(), QStringLiteral("Keresés: Cégnév"));
        // Each keystroke the search box rejects emits refused, so the spy counts the beeps.
        QSignalSpy sipolas(w->GyorskeresesEdit, &ui::QuickSearchBox::refused);
        w->GyorskeresesEdit->setFocus();
        // "N" finds Nagy Anna (A002). "Nx" and then "Nq" match no company, so both letters are
        // refused: the spy counts 2 and the text stays "N".
        QTest::keyClicks(w->GyorskeresesEdit, QStringLiteral("Nxq"));
        QCOMPARE(w->GyorskeresesEdit->text(), QStringLiteral("N"));
        QCOMPARE(sipolas.count(), 2);
        // Trimmed before comparing, so any trailing spaces in the stored id do not matter.
        QCOMPARE(w->Adatok->MunkalapQuery->asString(QStringLiteral("munkalap_azon")).trimmed(), QStringLiteral("A002"));
    }

    // Insert on "Alap adatok" starts nothing; F2 toggles the pages.
    void insertAlapAdatokon()
    {
        auto w = Ablak();
        // F2 from the list opens the detailed page on its first sheet. The title carries the
        // current worksheet's id, A001, which is first in the list.
        QTest::keyClick(w->MunkalapBandedTableView->tableView(), Qt::Key_F2);
        QCOMPARE(w->MunkalapTipusPageControl->currentWidget(), w->ReszletesTabSheet);
        QCOMPARE(w->AdatKategoriakPageControl->currentWidget(), w->AlapAdatokSheet);
        QCOMPARE(w->windowTitle(), QStringLiteral("Munkalapok -A001"));
        AblakKep(w.get(), QStringLiteral("munkalap-alapadatok"));
        // Insert typed into the address editor must not put any of the three data sets into insert
        // or edit state.
        QTest::keyClick(w->MunkalapCimEdit, Qt::Key_Insert);
        QCOMPARE(w->Adatok->MunkalapQuery->state(), db::DataSet::State::Browse);
        QCOMPARE(w->Adatok->MunkalapTetelQuery->state(), db::DataSet::State::Browse);
        QCOMPARE(w->Adatok->KemenyQuery->state(), db::DataSet::State::Browse);
        w->AdatKategoriakPageControl->setCurrentWidget(w->AlapAdatok2Sheet);
        AblakKep(w.get(), QStringLiteral("munkalap-alapadatok2"));
        // F2 pressed inside the detailed page goes back to the table page.
        QTest::keyClick(w->MunkalapCimEdit, Qt::Key_F2);
        QCOMPARE(w->MunkalapTipusPageControl->currentWidget(), w->TablazatosSheet);
    }

    // An empty list refuses the detailed page with "Nincs adat!"; "Fázis"
    // and the log entries have no worksheet to act on either.
    void uresLista()
    {
        auto w = Ablak();
        // Tab 6 matches none of the seeded phases, so its list is empty.
        w->MunkalapTabControl->setCurrentIndex(6);
        QCOMPARE(w->Adatok->MunkalapQuery->recordCount(), 0);
        QTest::keyClick(w->MunkalapBandedTableView->tableView(), Qt::Key_F2);
        QCOMPARE(w->MunkalapTipusPageControl->currentWidget(), w->TablazatosSheet);
        // Exactly one message: the refused F2 gives a single "Nincs adat!" and no question.
        QCOMPARE(Dialogs::messages().size(), 1);
        QCOMPARE(Dialogs::messages().first().text, QStringLiteral("Nincs adat!"));
        Dialogs::clear();
        // Each of these three actions, the button and both log views, must give its own "Nincs
        // adat!", hence 3 messages after the clear.
        w->FazisGomb->click();
        w->NaploMegtekintes(false);
        w->NaploMegtekintes(true);
        QCOMPARE(Dialogs::messages().size(), 3);
        for (const Dialogs::Message &m : Dialogs::messages())
            QCOMPARE(m.text, QStringLiteral("Nincs adat!"));
    }

    // "Fázis" moves the current worksheet to the chosen phase; the list of
    // the tab it left is read again.
    void fazisValtas()
    {
        auto w = Ablak();
        // Makes A001 current, since the phase change acts on the current worksheet.
        QVERIFY(w->Adatok->MunkalapQuery->locate(QStringLiteral("munkalap_azon"), QStringLiteral("A001")));
        // Queued before the click, the timer fires inside the phase dialog's own event loop. It
        // picks phase tab 3 and saves. If no TFazisForm is the active modal widget, it does
        // nothing.
        QTimer::singleShot(0, this, [] {
            if (auto *f = qobject_cast<TFazisForm *>(QApplication::activeModalWidget())) {
                f->FazisTabKijelol(3);
                f->MentesGombClick();
            }
        });
        w->FazisGomb->click();
        // The stored phase is checked in the database, not only in the list.
        QCOMPARE(tdb->scalar(QStringLiteral("select munkalap_fazis from munkalap where munkalap_azon = 'A001'")).toString(),
                 QStringLiteral("Ajanlat"));
        // Tab 1 is read again without A001: 2 rows become 1, and A002, the only one left, becomes
        // current.
        QCOMPARE(w->Adatok->MunkalapQuery->recordCount(), 1);
        QCOMPARE(w->AktualisMunkalapAzon(), QStringLiteral("A002"));
    }

    // Closing with an item and the worksheet being edited asks twice, items
    // first; Yes saves each.
    void bezarasKetKerdes()
    {
        // One item for A001, so the items data set has a row to edit.
        tdb->exec(QStringLiteral("insert into munkalap_tetelek (mt_munkalap_azon, mt_Termek_Megnevezes, mt_mennyiseg) values ('A001', 'Cső', 1)"));
        auto w = Ablak();
        w->MunkalapTipusPageControl->setCurrentWidget(w->ReszletesTabSheet);
        db::DataSet *m = w->Adatok->MunkalapQuery;
        db::DataSet *t = w->Adatok->MunkalapTetelQuery;
        QCOMPARE(t->recordCount(), 1);
        // The item is edited through the data set, while the worksheet is edited through the
        // navigator and typing. Both are left pending when the window closes.
        t->edit();
        t->setValue(QStringLiteral("mt_mennyiseg"), 4);
        w->NavigatorMunkalapReszletes->click(ui::DbNavigator::Edit);
        QTest::keyClicks(w->MunkalapCimEdit, QStringLiteral("Tetojavitas"));
        QVERIFY(m->isEditing());
        // With valasz true, both questions get Yes, and close goes ahead after saving both.
        QVERIFY(w->close());
        QCOMPARE(Kerdesek(), (QStringList{QStringLiteral("A tételek tábla szerkesztési üzemmódban maradt.\r\nMentsem a változtatásokat?"),
                                          QStringLiteral("A munkalap szerkesztési üzemmódban maradt.\r\nMentsem a változtatásokat?")}));
        QCOMPARE(Dialogs::messages().first().title, QStringLiteral("Figyelmeztetés"));
        // Both saved values are read back from the database to show that Yes really posted them.
        QCOMPARE(tdb->scalar(QStringLiteral("select mt_mennyiseg from munkalap_tetelek")).toDouble(), 4.0);
        QCOMPARE(tdb->scalar(QStringLiteral("select munkalap_munkalapcim from munkalap where munkalap_azon = 'A001'")).toString(),
                 QStringLiteral("Tetojavitas"));
    }

    // The detailed page shows the worksheet's edit as it is: going there asks
    // nothing about it and keeps what was typed; a pending item edit is asked
    // about before the items are read again.
    void reszletesLapFuggoSzerkesztessel()
    {
        tdb->exec(QStringLiteral("insert into munkalap_tetelek (mt_munkalap_azon, mt_Termek_Megnevezes, mt_mennyiseg) values ('A001', 'Cső', 1)"));
        auto w = Ablak();
        db::DataSet *m = w->Adatok->MunkalapQuery;
        // Edits the worksheet through the data set alone, without the navigator, so the pending
        // edit comes only from code.
        m->edit();
        m->setValue(QStringLiteral("munkalap_munkalapcim"), QStringLiteral("Gépelt"));
        // Going to the detailed page raises no question and leaves the typed value in the editor.
        QTest::keyClick(w->MunkalapBandedTableView->tableView(), Qt::Key_F2);
        QCOMPARE(w->MunkalapTipusPageControl->currentWidget(), w->ReszletesTabSheet);
        QVERIFY(Kerdesek().isEmpty());
        QVERIFY(m->isEditing());
        QCOMPARE(w->MunkalapCimEdit->text(), QStringLiteral("Gépelt"));

        // Back to the table page, so the next F2 goes to the detailed page again and reloads its
        // items.
        QTest::keyClick(w->MunkalapCimEdit, Qt::Key_F2);
        db::DataSet *t = w->Adatok->MunkalapTetelQuery;
        t->edit();
        t->setValue(QStringLiteral("mt_mennyiseg"), 7);
        // The item question below gets No.
        valasz = false;
        // Only the item edit is asked about. No cancels it, so the quantity returns to the stored
        // 1, while the worksheet edit stays open.
        QTest::keyClick(w->MunkalapBandedTableView->tableView(), Qt::Key_F2);
        QCOMPARE(Kerdesek(), QStringList{QStringLiteral("A tételek tábla szerkesztési üzemmódban maradt.\r\nMentsem a változtatásokat?")});
        QCOMPARE(t->state(), db::DataSet::State::Browse);
        QCOMPARE(t->asDouble(QStringLiteral("mt_mennyiseg")), 1.0);
        QVERIFY(m->isEditing());
        // Cancelled so the window is destroyed at the end of the scope with no edit pending.
        m->cancel();
    }

    // A pending edit is asked about before another tab reads the list; No
    // drops it, Yes saves it.
    void tabValtasFuggoSzerkesztessel_data()
    {
        // The test runs once with a Yes answer and once with a No answer.
        QTest::addColumn<bool>("igen");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }

    void tabValtasFuggoSzerkesztessel()
    {
        QFETCH(bool, igen);
        auto w = Ablak();
        db::DataSet *m = w->Adatok->MunkalapQuery;
        m->edit();
        m->setValue(QStringLiteral("munkalap_munkalapcim"), QStringLiteral("Új cím"));
        // Set before the tab switch, because the question is asked during the switch.
        valasz = igen;
        w->MunkalapTabControl->setCurrentIndex(3);
        QCOMPARE(Kerdesek(), QStringList{QStringLiteral("A munkalap szerkesztési üzemmódban maradt.\r\nMentsem a változtatásokat?")});
        // Whichever answer is given, the tab change itself goes through to tab 3.
        QCOMPARE(w->MunkalapTabControl->currentIndex(), 3);
        // The list has already been read for tab 3, so its only row is in Ajanlat.
        QCOMPARE(m->asString(QStringLiteral("munkalap_fazis")), QStringLiteral("Ajanlat"));
        // coalesce turns a NULL address into an empty string. No therefore compares equal to an
        // empty QString, and Yes to the saved "Új cím".
        QCOMPARE(tdb->scalar(QStringLiteral("select coalesce(munkalap_munkalapcim, '') from munkalap where munkalap_azon = 'A001'")).toString(),
                 igen ? QStringLiteral("Új cím") : QString());
    }

    // Journal entries follow the setting: "1" writes them, a missing ("-1")
    // or "0" setting none; a refused post leaves no entry.
    void naplozas_data()
    {
        // vart is the number of journal rows expected after the three actions below.
        QTest::addColumn<QString>("beallitas");
        QTest::addColumn<int>("vart");
        QTest::newRow("on") << QStringLiteral("1") << 3;
        QTest::newRow("missing") << QString() << 0;
        QTest::newRow("off") << QStringLiteral("0") << 0;
    }

    void naplozas()
    {
        QFETCH(QString, beallitas);
        QFETCH(int, vart);
        // An empty beallitas inserts no row, which gives the missing-setting case.
        if (!beallitas.isEmpty())
            tdb->exec(QStringLiteral("insert into beallitasok (beallitasok_megnevezes, beallitasok_ertek) values ('IsMunkalapNaplozas', ?)"),
                      {beallitas});
        auto w = Ablak();
        // The window reads the setting when it is built: only the value "1" turns journaling on.
        QCOMPARE(w->IsKemenyNaplozas, beallitas == QLatin1String("1"));
        db::DataSet *m = w->Adatok->MunkalapQuery;
        // A new worksheet, A009, posted straight through the data set; this is the first journaled
        // action.
        m->append();
        m->setValue(QStringLiteral("munkalap_azon"), QStringLiteral("A009"));
        m->post();
        // a duplicate key: the server refuses, no entry stays
        m->append();
        m->setValue(QStringLiteral("munkalap_azon"), QStringLiteral("A009"));
        // The duplicate insert throws from post; an exception derived from std::exception is
        // expected.
        QVERIFY_THROWS_EXCEPTION(std::exception, m->post());
        // Leaves the refused insert, so the data set is back in browse state before the next
        // locate.
        m->cancel();
        QVERIFY(m->locate(QStringLiteral("munkalap_azon"), QStringLiteral("A001")));
        // The edit and post go through the navigator, giving the modification entry.
        w->MunkalapNavigator->click(ui::DbNavigator::Edit);
        m->setValue(QStringLiteral("munkalap_munkalapcim"), QStringLiteral("Kémény"));
        w->MunkalapNavigator->click(ui::DbNavigator::Post);
        QVERIFY(m->locate(QStringLiteral("munkalap_azon"), QStringLiteral("A002")));
        // The delete asks no question, and Kerdesek below confirms it.
        w->MunkalapNavigator->click(ui::DbNavigator::Delete); // no question
        QVERIFY(Kerdesek().isEmpty());
        // Three seeded rows, plus A009, minus A002, gives 3; the refused duplicate added nothing.
        QCOMPARE(tdb->scalar(QStringLiteral("select count(*) from munkalap")).toInt(), 3);
        QCOMPARE(Naplo(), vart);
        if (vart) {
            // Ordered by the journal's id, so the rows come in the order the actions were taken.
            QSqlQuery q = tdb->exec(QStringLiteral("select naplo_kategoria_kifejtett, naplo_hivatkozasi_szam, naplo_felhasznalo_neve "
                                                   "from naplozas order by naplo_azon"));
            QStringList sorok;
            while (q.next())
                sorok << q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString() + QLatin1Char(' ') + q.value(2).toString();
            // Each line is the category, the worksheet id and the user name, in that order:
            // insert, modify, delete.
            QCOMPARE(sorok, (QStringList{QStringLiteral("Felvitel(Munkalap) A009 teszt"), QStringLiteral("Módosítás(Munkalap) A001 teszt"),
                                         QStringLiteral("Törlés(Munkalap) A002 teszt")}));
        }
    }

    // A code added in the lookup-code window appears in the open window's lists.
    void ujTorzsKodMegjelenik()
    {
        auto w = Ablak();
        // Removes any ZZ9 rows left behind, since init does not clear torzs.
        tdb->exec(QStringLiteral("delete from torzs where torzs_azon2 = 'ZZ9'"));
        // The list data set the window uses for that code group. The check further down expects
        // the same object to serve the chimney grid's lookup column.
        db::DataSet *anyag = w->Adatok->TorzsLista(QStringLiteral("KEMENY_ANYAGA"));
        auto *hol = w->findChild<ui::DbLookupCombo *>(QStringLiteral("munkalap_holhallott_rolunk"));
        QVERIFY(hol);
        QCOMPARE(anyag->find(QStringLiteral("torzs_azon2"), QStringLiteral("ZZ9")), -1);
        // Adds ZZ9 to two lists at once, one seen through the grid lookup and one through the
        // combo.
        tdb->exec(QStringLiteral("insert into torzs values ('KEMENY_ANYAGA', 'ZZ9', 'Üvegszál'), ('HOLHALLOTT', 'ZZ9', 'Rádió')"));
        // The checks follow with no wait, so the window must reread its lists while this signal is
        // handled.
        emit TErtesito::Peldany().TorzsListakValtoztak();
        QVERIFY(anyag->find(QStringLiteral("torzs_azon2"), QStringLiteral("ZZ9")) >= 0);
        // The grid column still points to the same data set object, so the list was refreshed in
        // place rather than replaced.
        QVERIFY(w->KemenyGrid->column(QStringLiteral("kemeny_t_kemeny_anyaga"))->lookupDataSet() == anyag);
        QVERIFY(hol->indexOfKey(QStringLiteral("ZZ9")) >= 0);
        // Removes the test codes again, since no later init deletes them.
        tdb->exec(QStringLiteral("delete from torzs where torzs_azon2 = 'ZZ9'"));
    }

    // Two workstations edit one worksheet: the second save reports the
    // first's change and writes nothing; the edit stays.
    void ketMunkaallomas()
    {
        auto w = Ablak();
        db::DataSet *m = w->Adatok->MunkalapQuery;
        QVERIFY(m->locate(QStringLiteral("munkalap_azon"), QStringLiteral("A001")));
        w->MunkalapTipusPageControl->setCurrentWidget(w->ReszletesTabSheet);
        w->NavigatorMunkalapReszletes->click(ui::DbNavigator::Edit);
        QTest::keyClicks(w->MunkalapCimEdit, QStringLiteral("Enyem"));
        {
            QSqlDatabase masik = tdb->openClient(QStringLiteral("masik"));
            QVERIFY(masik.isOpen());
            QSqlQuery q(masik);
            QVERIFY(q.exec(QStringLiteral("update munkalap set munkalap_munkalapcim = 'Övé' where munkalap_azon = 'A001'")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("masik"));
        valasz = false; // keep editing
        // Posting finds that the row changed since it was read, reports it, and with the No answer
        // stays in edit.
        w->NavigatorMunkalapReszletes->click(ui::DbNavigator::Post);
        QVERIFY(VoltUzenet(QStringLiteral("időközben")));
        QVERIFY(m->isEditing());
        QCOMPARE(w->MunkalapCimEdit->text(), QStringLiteral("Enyem"));
        // The database still holds the other client's value: nothing of "Enyem" was written.
        QCOMPARE(tdb->scalar(QStringLiteral("select munkalap_munkalapcim from munkalap where munkalap_azon = 'A001'")).toString(),
                 QStringLiteral("Övé"));
        m->cancel();
    }

    // The list goes to Munkalap_<stamp>.xlsx in the program's folder, which
    // is then opened.
    void excelExport()
    {
        auto w = Ablak();
        // The folder is emptied first, so the single-file check counts only this export.
        QDir(programDir.path()).removeRecursively();
        QDir().mkpath(programDir.path());
        w->GombExportExcelbe->click();
        const QStringList fajlok = QDir(programDir.path()).entryList({QStringLiteral("Munkalap_*.xlsx")}, QDir::Files);
        QCOMPARE(fajlok.size(), 1);
        QVERIFY(QFileInfo(QDir(programDir.path()).filePath(fajlok.first())).size() > 0);
        // Dialogs records each opened URL, so the file is shown to have been opened without
        // actually launching anything.
        QCOMPARE(Dialogs::openedUrls().size(), 1);
        QVERIFY(Dialogs::openedUrls().first().toLocalFile().endsWith(fajlok.first()));
    }

    // Another window's notice re-reads the list, but not over a row being edited.
    void ertesitesSzerkesztesAlatt()
    {
        auto w = Ablak();
        db::DataSet *m = w->Adatok->MunkalapQuery;
        // Changed directly in the database, as another window would change it, without the open
        // window knowing.
        tdb->exec(QStringLiteral("update munkalap set munkalap_munkalapcim = 'Máshol' where munkalap_azon = 'A002'"));
        // Edits the current row, so the notice arrives while an edit is pending.
        m->edit();
        m->setValue(QStringLiteral("munkalap_munkalapcim"), QStringLiteral("Itt"));
        // The notice arrives during the edit. The list is not reread, and the typed "Itt"
        // survives.
        emit TErtesito::Peldany().MunkalapValtozott(QStringLiteral("A002"));
        QVERIFY(m->isEditing());
        QCOMPARE(m->asString(QStringLiteral("munkalap_munkalapcim")), QStringLiteral("Itt"));
        m->cancel();
        // With no edit pending, the same notice rereads the list, and A002 now shows "Máshol".
        emit TErtesito::Peldany().MunkalapValtozott(QStringLiteral("A002"));
        QVERIFY(m->locate(QStringLiteral("munkalap_azon"), QStringLiteral("A002")));
        QCOMPARE(m->asString(QStringLiteral("munkalap_munkalapcim")), QStringLiteral("Máshol"));
    }

    // The new-worksheet mode: tab 0 only, the detailed page, every worksheet
    // editor and the chimney list on the buffers; voiding writes nothing and
    // returns to tab 1.
    void ujMunkalapUzemmod()
    {
        auto w = Ablak();
        auto *cim = w->MunkalapCimEdit;
        w->UjMunkalapGomb->click();
        QVERIFY(w->UjMunkalapUzemmod());
        // A flag declared outside the window; it is true for as long as the mode lasts and false
        // again after voiding.
        QVERIFY(UjMunkalapFelvitel);
        QCOMPARE(w->MunkalapTabControl->currentIndex(), 0);
        QVERIFY(w->MunkalapTabControl->isTabEnabled(0));
        // Every tab after index 0 is disabled while the mode lasts.
        for (int i = 1; i < w->MunkalapTabControl->count(); ++i)
            QVERIFY(!w->MunkalapTabControl->isTabEnabled(i));
        QCOMPARE(w->MunkalapTipusPageControl->currentWidget(), w->ReszletesTabSheet);
        QVERIFY(!w->MunkalapTipusPageControl->isTabEnabled(w->MunkalapTipusPageControl->indexOf(w->TablazatosSheet)));
        QVERIFY(!w->UjMunkalapGomb->isEnabled());
        QVERIFY(!w->FazisGomb->isEnabled());
        QVERIFY(!w->KemenyReszletesGomb->isEnabled());
        QVERIFY(w->UjMunkalapMentesGomb->isVisible());
        QVERIFY(!w->NavigatorMunkalapReszletes->isVisible());
        // The buffer's source differs from the data module's, so edits here never touch
        // MunkalapQuery.
        db::DataSource *puffer = w->MunkalapForras();
        QVERIFY(puffer != w->Adatok->MunkalapSource);
        QCOMPARE(cim->dataSource(), puffer);
        // The buffer comes prefilled: a placeholder id, a default city and an arrival date. The
        // window title shows the placeholder id too.
        QCOMPARE(puffer->dataSet()->asString(QStringLiteral("munkalap_azon")), QStringLiteral("Nem mentett"));
        QCOMPARE(puffer->dataSet()->asString(QStringLiteral("munkalap_varos")), QStringLiteral("Budapest"));
        QVERIFY(!puffer->dataSet()->isNull(QStringLiteral("munkalap_datum_erkezett")));
        QCOMPARE(w->windowTitle(), QStringLiteral("Munkalapok -Nem mentett"));
        // every recorded editor shows the buffer
        for (ui::DbTextEdit *e : w->findChildren<ui::DbTextEdit *>())
            if (!e->field().isEmpty() && e->field().startsWith(QLatin1String("munkalap_")))
                QCOMPARE(e->dataSource(), puffer);
        AblakKep(w.get(), QStringLiteral("munkalap-uj"));

        cim->setFocus();
        QTest::keyClicks(cim, QStringLiteral("Uj kemeny"));
        QCOMPARE(puffer->dataSet()->asString(QStringLiteral("munkalap_munkalapcim")), QStringLiteral("Uj kemeny"));
        // The chimney grid is switched to a separate buffer data set as well.
        db::DataSet *kemenyek = w->KemenyGrid->dataSet();
        QVERIFY(kemenyek != w->Adatok->KemenyQuery);
        // Three chimneys posted into the buffer only; the database check after voiding shows that
        // none reached the kemeny table.
        for (int i = 0; i < 3; ++i) {
            kemenyek->append();
            kemenyek->setValue(QStringLiteral("kemeny_megjegyzes"), QString::number(i));
            kemenyek->post();
        }
        QCOMPARE(kemenyek->recordCount(), 3);
        // A chimney row in the buffer carries 0 in kemeny_l_vegleges.
        QCOMPARE(kemenyek->value(QStringLiteral("kemeny_l_vegleges")).toInt(), 0);

        // Voiding rebinds the editors and the grid to the data module and returns to tab 1 with
        // its 2 rows. The database still holds 3 worksheets and 0 chimneys, and no message was
        // shown.
        w->UjMunkalapErvenytelenitesGomb->click();
        QVERIFY(!w->UjMunkalapUzemmod());
        QVERIFY(!UjMunkalapFelvitel);
        QCOMPARE(w->MunkalapTabControl->currentIndex(), 1);
        QVERIFY(!w->MunkalapTabControl->isTabEnabled(0));
        QVERIFY(w->MunkalapTabControl->isTabEnabled(3));
        QCOMPARE(w->MunkalapTipusPageControl->currentWidget(), w->TablazatosSheet);
        QCOMPARE(cim->dataSource(), w->Adatok->MunkalapSource);
        QCOMPARE(w->KemenyGrid->dataSet(), w->Adatok->KemenyQuery);
        QCOMPARE(w->Adatok->MunkalapQuery->recordCount(), 2);
        QCOMPARE(tdb->scalar(QStringLiteral("select count(*) from munkalap")).toInt(), 3);
        QCOMPARE(tdb->scalar(QStringLiteral("select count(*) from kemeny")).toInt(), 0);
        QVERIFY(Dialogs::messages().isEmpty());
    }

    // A row with a style sheet paints in its look (bold 1, italic 0: bold,
    // upright); a style that is gone leaves the normal look; "X" clears the
    // choice and saves it.
    void stilusLapSor()
    {
        // Emptied so the one style inserted here is the only one, and its id can be read back with
        // max.
        tdb->exec(QStringLiteral("delete from stiluslap"));
        tdb->exec(QStringLiteral("insert into stiluslap (Stiluslap_megnevezes, Stiluslap_TextColor, Stiluslap_BackGroundColor, "
                                 "Stiluslap_Font_Bold, Stiluslap_Font_Italic) values ('Sürgős', 255, 16777215, 1, 0)"));
        // The new style's autoincrement id, linked to A001 below.
        const int stilus = tdb->scalar(QStringLiteral("select max(Stiluslap_autoinc) from stiluslap")).toInt();
        tdb->exec(QStringLiteral("update munkalap set munkalap_Stiluslap_autoinc = ?, munkalap_Stiluslap_megnevezes = 'Sürgős' "
                                 "where munkalap_azon = 'A001'"), {stilus});
        // A002 points to an id one hundred above the only style, so its style is missing.
        tdb->exec(QStringLiteral("update munkalap set munkalap_Stiluslap_autoinc = ? where munkalap_azon = 'A002'"), {stilus + 100});
        auto w = Ablak();
        QAbstractItemModel *sorok = w->MunkalapBandedTableView->tableView()->model();
        db::DataSet *m = w->Adatok->MunkalapQuery;
        // Finds the worksheet's row in the data set and reads the font role of that row's first
        // cell. No valid font means the normal look.
        const auto betu = [&](const QString &azon) {
            const int sor = m->find(QStringLiteral("munkalap_azon"), azon);
            return sorok->index(sor, 0).data(Qt::FontRole);
        };
        const QVariant stilusos = betu(QStringLiteral("A001"));
        QVERIFY(stilusos.isValid());
        QVERIFY(stilusos.value<QFont>().bold());
        QVERIFY(!stilusos.value<QFont>().italic());
        QVERIFY(!betu(QStringLiteral("A002")).isValid());
        AblakKep(w.get(), QStringLiteral("munkalap-stilus"));

        QVERIFY(m->locate(QStringLiteral("munkalap_azon"), QStringLiteral("A001")));
        // Emitted directly with the style field and 1, as the grid emits it when the style cell's
        // button is clicked. The handler clears the choice and saves it.
        emit w->MunkalapBandedTableView->buttonClicked(QStringLiteral("munkalap_Stiluslap_autoinc"), 1);
        // Clearing saves at once, so the data set is back in browse state.
        QCOMPARE(m->state(), db::DataSet::State::Browse);
        // The id is stored as 0 and the name as NULL, which coalesce turns into "", so the pair
        // reads "0/".
        QCOMPARE(tdb->scalar(QStringLiteral("select concat(munkalap_Stiluslap_autoinc, '/', coalesce(munkalap_Stiluslap_megnevezes, '')) "
                                            "from munkalap where munkalap_azon = 'A001'")).toString(),
                 QStringLiteral("0/"));
        QVERIFY(!betu(QStringLiteral("A001")).isValid());
    }

    // The main window's "Munkalap" makes one window inside its frame on tab 1
    // and brings the same one back; its resizes do not end a new worksheet,
    // whose calendar actions are off meanwhile; the log actions need a
    // current worksheet; closing frees the window.
    void foAblakbol()
    {
        // A main window made here, so the worksheet window can be checked inside its MDI area.
        TMainForm fo;
        fo.show();
        fo.ActionMunkalap->trigger();
        // MunkalapForm returns the window the action created. QPointer becomes null once that
        // window is deleted, which the last checks rely on.
        QPointer<TMunkalapForm> w = MunkalapForm();
        QVERIFY(w);
        QVERIFY(fo.MdiArea()->subWindowList().size() == 1);
        QCOMPARE(fo.MdiArea()->subWindowList().first()->widget(), w.data());
        QCOMPARE(w->MunkalapTabControl->currentIndex(), 1);
        w->MunkalapTabControl->setCurrentIndex(3);
        // Triggering again reuses the same window and moves it back to tab 1, even though it was
        // left on tab 3; still only one subwindow exists.
        fo.ActionMunkalap->trigger();
        QCOMPARE(MunkalapForm(), w.data());
        QCOMPARE(w->MunkalapTabControl->currentIndex(), 1);
        QCOMPARE(fo.MdiArea()->subWindowList().size(), 1);

        QVERIFY(fo.ActionMunkalapKivitEsemeny->isEnabled());
        // Entering the new-worksheet mode turns off both calendar actions of the main window.
        w->UjMunkalapGomb->click();
        QVERIFY(!fo.ActionMunkalapKivitEsemeny->isEnabled());
        QVERIFY(!fo.ActionMunkalapFelmerEsemeny->isEnabled());
        // Triggering the action during the mode neither ends the mode nor leaves tab 0.
        fo.ActionMunkalap->trigger();
        QVERIFY(w->UjMunkalapUzemmod());
        QCOMPARE(w->MunkalapTabControl->currentIndex(), 0);
        w->UjMunkalapErvenytelenitesGomb->click();
        QVERIFY(fo.ActionMunkalapKivitEsemeny->isEnabled());
        QVERIFY(fo.ActionMunkalapFelmerEsemeny->isEnabled());

        // Tab 6 is empty, so both log actions have no current worksheet and each reports "Nincs
        // adat!".
        w->MunkalapTabControl->setCurrentIndex(6);
        fo.ActionNaploKijeloltMunkalapOsszesEsemeny->trigger();
        fo.ActionNaploKijeloltMunkalapKemenyEsemeny->trigger();
        QCOMPARE(Dialogs::messages().size(), 2);
        QCOMPARE(Dialogs::messages().last().text, QStringLiteral("Nincs adat!"));

        w->KilepesGomb->click();
        // The window is deleted through a deferred delete. This processes it now, so the QPointer
        // and MunkalapForm can be checked as null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!w);
        QVERIFY(!MunkalapForm());
        QVERIFY(fo.MdiArea()->subWindowList().isEmpty());
    }

    // Saving a new worksheet ends the mode on tab 1 with the new row current;
    // when the user's visibility condition hides it, the window says so.
    void ujMunkalapMentes_data()
    {
        // Run once with the saved worksheet visible in the list, and once with it hidden by a
        // visibility rule.
        QTest::addColumn<bool>("rejtett");
        QTest::newRow("shown") << false;
        QTest::newRow("hidden by visibility") << true;
    }

    void ujMunkalapMentes()
    {
        QFETCH(bool, rejtett);
        // Clears visibility rights so that only the rule inserted below, if any, applies.
        tdb->exec(QStringLiteral("delete from felhasznalo_jogok_adatlathatosag"));
        if (rejtett) {
            // The condition matches on either the address or the company, so typing "Titkos" into
            // the address is enough to hide the worksheet.
            tdb->exec(QStringLiteral("insert into adat_lathatosag (al_mezonev_kiiras, al_tablanev, al_feltetel) "
                                     "values ('Rejtett', 'Munkalap', ?)"),
                      {QStringLiteral("munkalap_munkalapcim = 'Titkos' or munkalap_cegnev = 'Titkos'")});
            // Grants the newest rule to user id 1.
            tdb->exec(QStringLiteral("insert into felhasznalo_jogok_adatlathatosag (fja_felhasznalo_azon, fja_adatlathatosag_azon) "
                                     "select 1, max(al_azon) from adat_lathatosag"));
        }
        auto w = Ablak();
        w->UjMunkalapGomb->click();
        w->MunkalapCimEdit->setFocus();
        QTest::keyClicks(w->MunkalapCimEdit, rejtett ? QStringLiteral("Titkos") : QStringLiteral("Padlas"));
        db::DataSet *kemenyek = w->KemenyGrid->dataSet();
        // Two chimneys: the first is posted through the navigator, and the second is left in
        // insert state.
        for (int i = 0; i < 2; ++i) {
            w->KemenyNavigator->click(ui::DbNavigator::Insert);
            kemenyek->setValue(QStringLiteral("kemeny_megjegyzes"), QString::number(i));
            if (i == 0)
                w->KemenyNavigator->click(ui::DbNavigator::Post);
        }
        // the second chimney is still being typed: the save takes it along
        w->UjMunkalapMentesGomb->click();
        // Rights are removed right after the save, so the rule affects only the save just made.
        tdb->exec(QStringLiteral("delete from felhasznalo_jogok_adatlathatosag"));
        QVERIFY(!w->UjMunkalapUzemmod());
        QCOMPARE(w->MunkalapTabControl->currentIndex(), 1);
        // The new worksheet is the one whose id does not start with A00; it is trimmed before use
        // as a parameter.
        const QString azon = tdb->scalar(QStringLiteral("select munkalap_azon from munkalap where munkalap_azon not like 'A00%'")).toString().trimmed();
        QVERIFY(!azon.isEmpty());
        // Both chimneys were saved, including the one still being typed, so there are 2 rows.
        QCOMPARE(tdb->scalar(QStringLiteral("select count(*) from kemeny where kemeny_munkalap_azon = ?"), {azon}).toInt(), 2);
        if (rejtett) {
            // The hidden case gives exactly one message, which names the new id.
            QCOMPARE(Dialogs::messages().size(), 1);
            QVERIFY(Dialogs::messages().first().text.contains(azon));
            QVERIFY(Dialogs::messages().first().text.contains(QStringLiteral("A lista nem mutatja")));
        } else {
            QVERIFY(Dialogs::messages().isEmpty());
            // In the visible case, the new row becomes current and the window title shows its id.
            QCOMPARE(w->AktualisMunkalapAzon(), azon);
            QCOMPARE(w->windowTitle(), QStringLiteral("Munkalapok -") + azon);
        }
    }

    // In the new-worksheet mode the detail pages' helpers act on the buffer
    // row: the postcode names its city, the long-remark editor shows it; the
    // current worksheet is left alone.
    void ujMunkalapPufferbeIr()
    {
        // Removes any earlier 9999 city so the lookup finds exactly the one inserted next.
        tdb->exec(QStringLiteral("delete from varos where Varos_irszam = '9999'"));
        tdb->exec(QStringLiteral("insert into varos (Varos_nev, Varos_irszam) values ('Kisváros', '9999')"));
        auto w = Ablak();
        db::DataSet *m = w->Adatok->MunkalapQuery;
        // The current worksheet's city, kept to show it is unchanged after typing into the buffer.
        const QString elotte = m->asString(QStringLiteral("munkalap_varos"));
        w->UjMunkalapGomb->click();
        db::DataSet *puffer = w->MunkalapForras()->dataSet();
        w->IranyitoszamEdit->setFocus();
        // The postcode fills in its city on the buffer row, while MunkalapQuery stays in browse
        // state with its old city.
        QTest::keyClicks(w->IranyitoszamEdit, QStringLiteral("9999"));
        QCOMPARE(puffer->asString(QStringLiteral("munkalap_varos")), QStringLiteral("Kisváros"));
        QCOMPARE(m->state(), db::DataSet::State::Browse);
        QCOMPARE(m->asString(QStringLiteral("munkalap_varos")), elotte);

        db::DataSource *memoForras = nullptr;
        // memoForras is captured by reference. The comparison right after the click needs it to be
        // set already, so the timer must fire inside the editor's own loop started by the click.
        QTimer::singleShot(0, this, [&memoForras] {
            if (TMemoSzerkesztForm *f = TMemoSzerkesztForm::Aktiv()) {
                memoForras = f->Memo->dataSource();
                f->BezarGomb->click();
            }
        });
        w->MegjegyzesGomb->click();
        QCOMPARE(memoForras, w->MunkalapForras());
        QVERIFY(memoForras != w->Adatok->MunkalapSource);
        // Voiding afterwards shows the helpers wrote nothing: there are still 3 worksheets.
        w->UjMunkalapErvenytelenitesGomb->click();
        QCOMPARE(tdb->scalar(QStringLiteral("select count(*) from munkalap")).toInt(), 3);
    }

    // Closing in the new-worksheet mode asks first; No voids the entry.
    void bezarasUjMunkalapUzemmodban()
    {
        auto w = Ablak();
        w->UjMunkalapGomb->click();
        // The closing question gets No.
        valasz = false;
        // close still succeeds: No voids the new worksheet instead of keeping the window open.
        QVERIFY(w->close());
        // Exactly one question is asked, and afterwards the mode and the flag are both off.
        QCOMPARE(Kerdesek().size(), 1);
        QVERIFY(!w->UjMunkalapUzemmod());
        QVERIFY(!UjMunkalapFelvitel);
        QCOMPARE(tdb->scalar(QStringLiteral("select count(*) from munkalap")).toInt(), 3);
    }
};

// Creates the application and runs each private slot in turn, with init before and cleanup after
// each test function.
QTEST_MAIN(TstMunkalapForm)
#include "tst_munkalapform.moc"
