// Edit rights of grid views, the data-prohibition condition and the stores of
// general rights, against the test server; windows driven offscreen.
#include "adatteszt.h"
#include "testdatabase.h"

#include "data/aktfelhasznalo.h"
#include "data/kapcsolat.h"
#include "db/connection.h"
#include "db/datasource.h"
#include "db/sqldataset.h"
#include "generic/jogosultsagok.h"
#include "widgets/datagrid.h"
#include "widgets/dbnavigator.h"
#include "widgets/dialogs.h"
#include "widgets/gridtableview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

// Checks the rights layer against a test database: per-user edit rights on a named grid view, the
// data-visibility condition added to queries, and the saving of general and data-prohibition
// rights. Each test builds an Ablak window whose object names match a stored view description and
// calls FormGridViewkBeallit on it. It then types into the grid, clicks the navigator and reads
// the outcome back with SQL. init resets the sample table and the view description before every
// test function. initTestCase fixes the current user as 7 once, so rights rows only take effect
// when written for that number.
void typeText(const QString &text)
{
    for (const QChar c : text) {
        // Key code 0 carries the character only in the event text, which is what a line editor
        // inserts, so accented letters can be typed without a matching Qt key.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        // The focus widget is fetched again for every event because the first key may open a cell
        // editor that takes focus for the keys after it.
        QApplication::sendEvent(QApplication::focusWidget(), &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(QApplication::focusWidget(), &release);
    }
}

// A browse-like window: a grid view over a small table and its navigator.
struct Ablak {
    QWidget w;
    // ds is declared before src on purpose: members are built in declaration order, and src is
    // initialised from &ds.
    db::SqlDataSet ds;
    db::DataSource src{&ds};
    ui::DataGrid *grid = nullptr;
    ui::DbNavigator *nav = nullptr;

    // The dataset is opened here, so the rows written by init must already exist; the test shows
    // the window itself.
    Ablak()
    {
        // TesztBongeszo and TablaView match the form and view names that init stores in the view
        // description, which is how the rights row is found for this window.
        w.setObjectName(QStringLiteral("TesztBongeszo"));
        ds.setDatabase(MyConnection());
        ds.setSql(QStringLiteral("select id, nev from jt_proba order by id"));
        // Naming the update table lets edits and posts write back to jt_proba.
        ds.setUpdateTable(QStringLiteral("jt_proba"));
        ds.open();
        // Auto edit lets a keystroke into a cell start editing, so beir can open an editor by
        // typing alone.
        src.setAutoEdit(true);
        auto *lay = new QVBoxLayout(&w);
        grid = new ui::DataGrid;
        grid->setObjectName(QStringLiteral("TablaView"));
        grid->setDataSource(&src);
        nav = new ui::DbNavigator(&src);
        lay->addWidget(grid);
        lay->addWidget(nav);
        w.resize(500, 300);
    }

    // Types into the name cell of the row; true when an editor opened.
    bool beir(int row, const QString &text)
    {
        ui::GridTableView *view = grid->tableView();
        view->setFocus();
        // Column 1 is nev; column 0 is id, from the select order.
        const QModelIndex i = grid->rowModel()->index(row, 1);
        view->setCurrentIndex(i);
        typeText(text);
        // When the grid refuses editing no QLineEdit gets focus, the cast yields null and beir
        // reports false.
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        if (!editor)
            return false;
        // Return commits the editor into the dataset row; posting to the database is left to the
        // caller.
        QTest::keyClick(editor, Qt::Key_Return);
        // Lets the commit and the closing of the editor finish before the caller looks at the
        // dataset state.
        QApplication::processEvents();
        return true;
    }
};

} // namespace

class TstJogosultsagok : public QObject
{
    Q_OBJECT

private:
    // One database is created for the whole run, so the server tables carry over between test
    // functions unless init clears them.
    std::unique_ptr<TestDatabase> tdb;
    // Key of the view description written by init; it is read back each time because DELETE does
    // not reset the auto-increment counter.
    int leirasAzon = 0;

    // Stores one rights row for the current user and the current description, with the flags in
    // delete, edit, insert order as 0 or 1.
    void jogSor(int del, int edit, int ins)
    {
        tdb->exec(QStringLiteral("INSERT INTO _grid_view_szerkesztes_jogok "
                                 "(gwsj_felhasznalo_autoinc, gwsj_jogleiras_autoinc, gwsj_is_delete, gwsj_is_edit, gwsj_is_insert) "
                                 "VALUES (?, ?, ?, ?, ?)"),
                  {AktFelhasznalo.Azon, leirasAzon, del, edit, ins});
    }

private slots:
    void initTestCase()
    {
        tdb = std::make_unique<TestDatabase>(QStringLiteral("jogok"));
        REQUIRE_TEST_DB(*tdb);
        ui::Dialogs::setTestMode({});
        MyConnectionTesztre(*tdb);
        tdb->exec(QStringLiteral("CREATE TABLE jt_proba (id INT NOT NULL AUTO_INCREMENT PRIMARY KEY, nev VARCHAR(50) NULL)"));
        // Both the current-user record and felhasznalo_azon are set to 7, so code reading either
        // sees the same user as the rights rows.
        AktFelhasznalo.Azon = 7;
        felhasznalo_azon = 7;
    }

    void init()
    {
        ui::Dialogs::clear();
        tdb->exec(QStringLiteral("DELETE FROM jt_proba"));
        // Two rows, Első then Második in id order; later checks read the first one by name.
        tdb->exec(QStringLiteral("INSERT INTO jt_proba (nev) VALUES ('Első'), ('Második')"));
        tdb->exec(QStringLiteral("DELETE FROM _grid_view_szerkesztes_jogok"));
        tdb->exec(QStringLiteral("DELETE FROM _grid_view_szerkesztes_jog_leiras"));
        tdb->exec(QStringLiteral("INSERT INTO _grid_view_szerkesztes_jog_leiras "
                                 "(gwsjl_form_name, gwsjl_view_name, gwsjl_form_user_name, gwsjl_view_user_name) "
                                 "VALUES ('TesztBongeszo', 'TablaView', 'Teszt', 'Tábla')"));
        // MAX returns the row just inserted, since the table was emptied one statement earlier.
        leirasAzon = tdb->scalar(QStringLiteral("SELECT MAX(gwsjl_autoinc) FROM _grid_view_szerkesztes_jog_leiras")).toInt();
    }

    // What a user may do in a view with a stored row, driven through the grid
    // and its navigator, then read back from the table.
    void szerkesztesiJogok_data()
    {
        QTest::addColumn<int>("del");
        QTest::addColumn<int>("edit");
        QTest::addColumn<int>("ins");
        QTest::addColumn<bool>("regiSorSzerkesztheto");
        QTest::addColumn<bool>("ujSorFelviheto");
        QTest::addColumn<bool>("torolheto");
        QTest::newRow("minden szabad") << 1 << 1 << 1 << true << true << true;
        // Delete and insert set, edit clear: the stored row stays closed while appending and
        // deleting work.
        QTest::newRow("csak új sor") << 1 << 0 << 1 << false << true << true;
        QTest::newRow("semmi") << 0 << 0 << 0 << false << false << false;
        // Edit only: typing changes the stored row, but Append and Delete do nothing.
        QTest::newRow("szerkeszt, nem töröl") << 0 << 1 << 0 << true << false << false;
    }
    void szerkesztesiJogok()
    {
        QFETCH(int, del);
        QFETCH(int, edit);
        QFETCH(int, ins);
        QFETCH(bool, regiSorSzerkesztheto);
        QFETCH(bool, ujSorFelviheto);
        QFETCH(bool, torolheto);
        jogSor(del, edit, ins);
        Ablak a;
        a.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&a.w));
        // Applied to the top widget after it is exposed; the stored rights reach the grid named
        // TablaView inside it.
        FormGridViewkBeallit(&a.w);

        QCOMPARE(a.grid->allowDelete(), torolheto);
        QCOMPARE(a.grid->allowInsert(), ujSorFelviheto);

        // A stored row: typing changes it only with the edit right.
        const bool nyilt = a.beir(0, QStringLiteral("X"));
        QCOMPARE(nyilt, regiSorSzerkesztheto);
        // Posts only when an edit is pending; without the right nothing has changed.
        if (a.ds.isEditing())
            a.ds.post();
        QCOMPARE(tdb->scalar(QStringLiteral("SELECT nev FROM jt_proba ORDER BY id LIMIT 1")).toString(),
                 regiSorSzerkesztheto ? QStringLiteral("X") : QStringLiteral("Első"));

        // A new row: the navigator offers Append only with the insert right;
        // once appended the row takes typing.
        a.nav->click(ui::DbNavigator::Append);
        // Without the insert right the click leaves the dataset out of Insert state.
        QCOMPARE(a.ds.state() == db::DataSet::State::Insert, ujSorFelviheto);
        if (ujSorFelviheto) {
            QVERIFY(a.beir(a.ds.recNo(), QStringLiteral("Új")));
            a.ds.post();
            QCOMPARE(tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM jt_proba WHERE nev = 'Új'")).toInt(), 1);
            // Once stored, the new row is as closed as the others.
            if (!regiSorSzerkesztheto)
                QVERIFY(!a.beir(a.ds.recNo(), QStringLiteral("Y")));
        }

        // Delete through the navigator.
        const int elotte = tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM jt_proba")).toInt();
        // Moves to Első so that Delete targets a known stored row.
        a.ds.first();
        a.nav->click(ui::DbNavigator::Delete);
        // Example: in the minden szabad row there are 3 rows (the two from init plus Új) before
        // the delete and 2 after; without the right the count stays the same.
        QCOMPARE(tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM jt_proba")).toInt(), torolheto ? elotte - 1 : elotte);
    }

    // No description of the view, or no row of the user: the view keeps its own settings.
    void nincsSorMaradASajat_data()
    {
        QTest::addColumn<bool>("leirasSincs");
        QTest::newRow("nincs leírás") << true;
        QTest::newRow("a felhasználónak nincs sora") << false;
    }
    void nincsSorMaradASajat()
    {
        QFETCH(bool, leirasSincs);
        if (leirasSincs)
            tdb->exec(QStringLiteral("DELETE FROM _grid_view_szerkesztes_jog_leiras"));
        else // another user's row does not count
            tdb->exec(QStringLiteral("INSERT INTO _grid_view_szerkesztes_jogok "
                                     "(gwsj_felhasznalo_autoinc, gwsj_jogleiras_autoinc, gwsj_is_delete, gwsj_is_edit, gwsj_is_insert) "
                                     "VALUES (99, ?, 0, 0, 0)"),
                      {leirasAzon});
        Ablak a;
        a.grid->setAllowDelete(false); // the window's own choice
        a.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&a.w));
        FormGridViewkBeallit(&a.w);
        // The false set before applying survives: with no matching row nothing is overwritten, not
        // even back to true.
        QVERIFY(!a.grid->allowDelete());
        QVERIFY(a.grid->allowEdit());
        QVERIFY(a.grid->allowInsert());
        QVERIFY(!a.grid->hasEditGuard());
        QVERIFY(a.beir(0, QStringLiteral("Z")));
        // Talalt tells whether a matching row was found; in both cases user 7 has none.
        QVERIFY(!GridViewSzerkesztesiJogOlvas(QStringLiteral("TesztBongeszo"), QStringLiteral("TablaView")).Talalt);
    }

    // A database without the edit-rights tables: the window opens as designed.
    void hianyzoTablak()
    {
        // A rights row that closes everything exists, so any reading of the description would shut
        // the grid.
        jogSor(0, 0, 0);
        // Renamed rather than dropped so it can be restored. The rename back runs before the
        // check, so a failing QVERIFY cannot leave the table missing for later tests.
        tdb->exec(QStringLiteral("RENAME TABLE _grid_view_szerkesztes_jog_leiras TO jt_felre"));
        Ablak a;
        a.w.show();
        FormGridViewkBeallit(&a.w);
        tdb->exec(QStringLiteral("RENAME TABLE jt_felre TO _grid_view_szerkesztes_jog_leiras"));
        QVERIFY(a.grid->allowEdit() && a.grid->allowInsert() && a.grid->allowDelete());
    }

    // The server's condition is ANDed to the query; an empty answer leaves it.
    void adatLathatosag_data()
    {
        QTest::addColumn<bool>("tiltott");
        QTest::addColumn<QStringList>("latott");
        QTest::newRow("nincs tiltás") << false << QStringList{QStringLiteral("Első"), QStringLiteral("Második")};
        QTest::newRow("tiltott mező") << true << QStringList{QStringLiteral("Második")};
    }
    void adatLathatosag()
    {
        QFETCH(bool, tiltott);
        QFETCH(QStringList, latott);
        tdb->exec(QStringLiteral("DELETE FROM felhasznalo_jogok_adatlathatosag"));
        tdb->exec(QStringLiteral("DELETE FROM adat_lathatosag"));
        // Condition 5 belongs to the logical table name Proba. A user linked to it sees only
        // Második, so the stored condition marks the rows that are hidden.
        tdb->exec(QStringLiteral("INSERT INTO adat_lathatosag (al_azon, al_mezonev_kiiras, al_tablanev, al_feltetel) "
                                 "VALUES (5, 'Első sorok', 'Proba', 'nev = ''Első''')"));
        if (tiltott)
            tdb->exec(QStringLiteral("INSERT INTO felhasznalo_jogok_adatlathatosag (fja_felhasznalo_azon, fja_adatlathatosag_azon) "
                                     "VALUES (?, 5)"),
                      {AktFelhasznalo.Azon});
        // The query has its own where clause plus an addWhere, so the added condition must join
        // them rather than replace them.
        db::SqlDataSet q(MyConnection(), QStringLiteral("select nev from jt_proba where id > 0 order by id"));
        q.addWhere(QStringLiteral("nev is not null"));
        const QString elotte = q.where();
        // Proba is the al_tablanev key, not the SQL table name the query reads.
        QueryOpen_MezoLathatosag(QStringLiteral("Proba"), &q);
        // With no prohibition the where text must come out exactly as before.
        if (!tiltott)
            QCOMPARE(q.where(), elotte);
        q.open();
        QStringList nevek;
        for (q.first(); !q.eof(); q.next())
            nevek << q.asString(QStringLiteral("nev"));
        QCOMPARE(nevek, latott);
        // The ids of the prohibitions linked to the user: {5} or empty.
        QCOMPARE(TiltottAdatmezok(AktFelhasznalo.Azon), tiltott ? QSet<int>{5} : QSet<int>{});
    }

    // Saving a group's rights leaves the user rows of the same numbers; a
    // save replaces only its own holder's rows.
    void altalanosJogokMentese()
    {
        tdb->exec(QStringLiteral("DELETE FROM felhasznalo_jogok"));
        tdb->exec(QStringLiteral("DELETE FROM _autoinc_osszekotes"));
        // user 7 holds 4 directly; group 3 (user 7 is a member) holds 4 and 5
        tdb->exec(QStringLiteral("INSERT INTO felhasznalo_jogok (fj_felhasznalo_azon, fj_jogosultsag_azon, tipus) "
                                 "VALUES (3, 4, 0), (3, 4, 1), (3, 5, 1), (7, 9, 0)"));
        // This link row makes user 7 a member of group 3.
        tdb->exec(QStringLiteral("INSERT INTO _autoinc_osszekotes (ao_tablanev1, ao_autoinc1, ao_tablanev2, ao_autoinc2, ao_plusz_info) "
                                 "VALUES ('beallitasok', 3, 'felhasznalok', 7, 'FelhasznaloCsoportok')"));
        // User 7 gets its own 9 plus group 3's 4 and 5.
        QCOMPARE(FelhasznaloJogai(7), (QSet<int>{4, 5, 9}));
        // Reads return only the numbers in this list; every stored number lies within it.
        const QList<int> szamok{1, 2, 3, 4, 5, 7, 8, 9};
        QCOMPARE(JogosultsagokOlvas(3, JogCsoport, szamok), (QSet<int>{4, 5}));

        JogosultsagokMentes(3, JogCsoport, {1, 2});
        QCOMPARE(JogosultsagokOlvas(3, JogCsoport, szamok), (QSet<int>{1, 2}));
        // the user with the group's number keeps its row
        QCOMPARE(JogosultsagokOlvas(3, JogFelhasznalo, szamok), (QSet<int>{4}));
        // Group 3's new {1, 2} plus user 7's own 9.
        QCOMPARE(FelhasznaloJogai(7), (QSet<int>{1, 2, 9}));

        JogosultsagokMentes(3, JogCsoport, {});
        QCOMPARE(tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM felhasznalo_jogok WHERE tipus = 1")).toInt(), 0);
        // The 2 remaining rows are user 3's 4 and user 7's 9.
        QCOMPARE(tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM felhasznalo_jogok WHERE tipus = 0")).toInt(), 2);
    }

    // A failing statement of a save leaves every stored right as it was.
    void mentesHibanalSemmiSemValtozik()
    {
        tdb->exec(QStringLiteral("DELETE FROM felhasznalo_jogok"));
        tdb->exec(QStringLiteral("INSERT INTO felhasznalo_jogok (fj_felhasznalo_azon, fj_jogosultsag_azon, tipus) VALUES (8, 4, 0)"));
        // The trigger rejects right 13, so the save fails after right 1 could already have been
        // written.
        tdb->exec(QStringLiteral("CREATE TRIGGER jt_tilt BEFORE INSERT ON felhasznalo_jogok FOR EACH ROW "
                                 "BEGIN IF NEW.fj_jogosultsag_azon = 13 THEN "
                                 "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'nem'; END IF; END"));
        bool hiba = false;
        try {
            JogosultsagokMentes(8, JogFelhasznalo, {1, 13});
        } catch (const std::exception &) {
            hiba = true;
        }
        // Dropped before the checks so a failing QVERIFY cannot leave it active for later tests.
        tdb->exec(QStringLiteral("DROP TRIGGER jt_tilt"));
        QVERIFY(hiba);
        // Still only {4}: neither the removal of the old row nor the insert of 1 remains, so the
        // whole save is undone.
        QCOMPARE(JogosultsagokOlvas(8, JogFelhasznalo, {1, 4, 13}), QSet<int>{4});
    }

    // Saving prohibitions for user 7 replaces only that user's rows. Its 1 becomes 2 and 3, and an
    // empty save leaves only user 8's row, a count of 1.
    void adatTiltasMentese()
    {
        tdb->exec(QStringLiteral("DELETE FROM felhasznalo_jogok_adatlathatosag"));
        tdb->exec(QStringLiteral("INSERT INTO felhasznalo_jogok_adatlathatosag (fja_felhasznalo_azon, fja_adatlathatosag_azon) "
                                 "VALUES (7, 1), (8, 1)"));
        AdatLathatosagMentes(7, {2, 3});
        QCOMPARE(tdb->scalar(QStringLiteral("SELECT GROUP_CONCAT(fja_adatlathatosag_azon ORDER BY 1) "
                                            "FROM felhasznalo_jogok_adatlathatosag WHERE fja_felhasznalo_azon = 7")).toString(),
                 QStringLiteral("2,3"));
        AdatLathatosagMentes(7, {});
        QCOMPARE(tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM felhasznalo_jogok_adatlathatosag")).toInt(), 1);
    }

    void segedek()
    {
        QVERIFY(TablaLetezik(QStringLiteral("_grid_view_szerkesztes_jogok")));
        QVERIFY(!TablaLetezik(QStringLiteral("nincs_ilyen_tabla")));
        QCOMPARE(TablaNemLetezikUzenet(QStringLiteral("_ablak_objektumok_leiras")),
                 QStringLiteral("A \"_ablak_objektumok_leiras\" tábla nem létezik!"));
        // Only the name rendszergazda is checked as accepted, and one other name as refused.
        QVERIFY(IsRendszergazda(QStringLiteral("rendszergazda")));
        QVERIFY(!IsRendszergazda(QStringLiteral("kovacs")));
        const QList<TJogosultsag> lista = JogosultsagLista();
        QVERIFY(!lista.isEmpty());
        // The list starts with action 1, Munkalap; the test relies on that order.
        QCOMPARE(lista.first().ActionAzon, 1);
        QCOMPARE(lista.first().Action, QStringLiteral("Munkalap"));
    }
};

// QTEST_MAIN creates the QApplication the widgets need; the moc include is required because a
// Q_OBJECT class is defined in this file.
QTEST_MAIN(TstJogosultsagok)
#include "tst_jogosultsagok.moc"
