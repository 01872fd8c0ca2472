// The grid over a server data set that arrives in portions: grouping, sums and
// filters see every row, not only the fetched ones; saving from the grid
// writes the row and it takes its place in the groups.
#include "widgets/datagrid.h"
#include "widgets/dbnavigator.h"
#include "widgets/dialogs.h"
#include "widgets/gridtableview.h"

#include "db/datasource.h"
#include "db/sqldataset.h"

#include "testdatabase.h"

#include <QtTest>

using ui::DataGrid;
using ui::GridSummary;

class TstGridSql : public QObject
{
    Q_OBJECT

    TestDatabase *m_db = nullptr;

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary)); // as the program runs
        m_db = new TestDatabase(QStringLiteral("gridsql"), {false, false});
        REQUIRE_TEST_DB(*m_db);
        m_db->exec(QStringLiteral("create table munka (id int primary key, varos varchar(40), nev varchar(60), osszeg double)"));
        // 250 rows: 5 cities, the names alternate between two owners.
        m_db->exec(QStringLiteral(
            "insert into munka select seq, elt(1 + seq % 5, 'Budapest', 'Szeged', 'Pécs', 'Győr', 'Érd'),"
            " if(seq % 2 = 0, concat('ÁRVÍZTŰRŐ Kft. ', seq), concat('Kovács ', seq)), seq * 10.5 from seq_1_to_250"));
    }
    void cleanupTestCase() { delete m_db; }

    void init()
    {
        // Errors the grid reports are recorded instead of shown.
        ui::Dialogs::setTestMode([](const ui::Dialogs::Message &) { return true; });
        ui::Dialogs::clear();
        m_db->exec(QStringLiteral("create or replace table sor (id int primary key, nev varchar(60))"));
        m_db->exec(QStringLiteral("insert into sor select seq, concat('Név ', seq) from seq_1_to_100"));
    }

    // Footer sums are over every row, not over the portions read so far,
    // whether the data set was open before the grid was set up or after.
    void footerSumsSeeEveryRow_data()
    {
        QTest::addColumn<bool>("openFirst");
        QTest::newRow("opened before") << true;
        QTest::newRow("opened after") << false;
    }
    void footerSumsSeeEveryRow()
    {
        QFETCH(bool, openFirst);
        db::SqlDataSet ds(m_db->admin(), QStringLiteral("select * from sor order by id"));
        ds.setFetchRows(20);
        if (openFirst)
            ds.open();
        db::DataSource source(&ds);
        DataGrid grid;
        grid.setDataSource(&source);
        grid.addSummary(QStringLiteral("id"), GridSummary::Kind::Sum);
        grid.addSummary(QStringLiteral("nev"), GridSummary::Kind::Count);
        if (!openFirst)
            ds.open();
        QCOMPARE(grid.footerValue(QStringLiteral("id"), GridSummary::Kind::Sum).toInt(), 5050);
        QCOMPARE(grid.footerValue(QStringLiteral("nev"), GridSummary::Kind::Count).toInt(), 100);
        grid.setFilterText(QStringLiteral("nev"), QStringLiteral("név 1%"));
        QCOMPARE(grid.footerValue(QStringLiteral("id"), GridSummary::Kind::Sum).toInt(),
                 m_db->scalar(QStringLiteral("select sum(id) from sor where nev like 'Név 1%'")).toInt());
    }

    // A post the server refuses (a name one character too long), then Cancel:
    // the new row goes at once, nothing is posted again, no error follows.
    void cancelAfterARefusedPost_data()
    {
        QTest::addColumn<bool>("sorted");
        QTest::newRow("data set order") << false;
        QTest::newRow("sorted") << true;
    }
    void cancelAfterARefusedPost()
    {
        QFETCH(bool, sorted);
        db::SqlDataSet ds(m_db->admin(), QStringLiteral("select * from sor order by id"));
        ds.setKeyFields({QStringLiteral("id")});
        ds.setUpdateTable(QStringLiteral("sor"));
        ds.open();
        db::DataSource source(&ds);
        DataGrid grid;
        grid.setDataSource(&source);
        if (sorted)
            grid.sortBy(QStringLiteral("nev"), Qt::DescendingOrder);
        ui::DbNavigator nav(&source);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        ds.moveTo(3);
        nav.click(ui::DbNavigator::Insert);
        QCOMPARE(ds.state(), db::DataSet::State::Insert);
        ds.setValue(QStringLiteral("id"), 1000);
        ds.setValue(QStringLiteral("nev"), QString(61, u'Ő'));
        nav.click(ui::DbNavigator::Post);
        QCOMPARE(ui::Dialogs::messages().size(), 1); // the server's refusal, shown once
        QCOMPARE(ds.state(), db::DataSet::State::Insert);
        QCOMPARE(ds.value(QStringLiteral("nev")).toString(), QString(61, u'Ő')); // the typing is kept

        nav.click(ui::DbNavigator::Cancel);
        QCOMPARE(ds.state(), db::DataSet::State::Browse);
        QCOMPARE(ui::Dialogs::messages().size(), 1);
        QCOMPARE(ds.recordCount(), 100);
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from sor")).toInt(), 100);
        QApplication::processEvents();
        QCOMPARE(grid.currentSourceRow(), ds.recNo());
        // And the grid goes on following the data set.
        ds.moveTo(10);
        QCOMPARE(grid.currentSourceRow(), 10);
    }

    // Moving to another row in the grid while the server refuses the post that
    // moving needs: the error is reported, the data set keeps its row and edit,
    // and the grid stays in step with it afterwards.
    void refusedMoveLeavesGridInStep()
    {
        db::SqlDataSet ds(m_db->admin(), QStringLiteral("select * from sor order by id"));
        ds.setKeyFields({QStringLiteral("id")});
        ds.setUpdateTable(QStringLiteral("sor"));
        ds.open();
        db::DataSource source(&ds);
        DataGrid grid;
        grid.setDataSource(&source);
        grid.resize(600, 400);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        ds.moveTo(1);
        ds.edit();
        ds.setValue(QStringLiteral("id"), 1); // the key of the first row: refused
        ui::GridTableView *view = grid.tableView();
        const QModelIndex other = grid.rowModel()->index(grid.rowModel()->rowOfSource(4), 1);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(other).center());
        QCOMPARE(ui::Dialogs::messages().size(), 1);
        QCOMPARE(ui::Dialogs::messages().first().kind, ui::Dialogs::Kind::Error);
        QCOMPARE(ds.recNo(), 1);
        QCOMPARE(ds.state(), db::DataSet::State::Edit);
        QTRY_COMPARE(grid.currentSourceRow(), 1);

        ds.cancel();
        ds.moveTo(6);
        QCOMPARE(grid.currentSourceRow(), 6);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(grid.rowModel()->index(grid.rowModel()->rowOfSource(2), 1)).center());
        QCOMPARE(ds.recNo(), 2);
    }

    void groupingAndSumsSeeEveryRow()
    {
        db::SqlDataSet ds(m_db->admin(), QStringLiteral("select * from munka order by id"));
        ds.setKeyFields({QStringLiteral("id")});
        ds.setUpdateTable(QStringLiteral("munka"));
        ds.setFetchRows(20);
        ds.open();
        QVERIFY(ds.canFetchMore());
        db::DataSource source(&ds);
        DataGrid grid;
        grid.setDataSource(&source);
        grid.addColumn(QStringLiteral("id"), QStringLiteral("Azon"));
        grid.addColumn(QStringLiteral("varos"), QStringLiteral("Város"));
        grid.addColumn(QStringLiteral("nev"), QStringLiteral("Név"));
        grid.addColumn(QStringLiteral("osszeg"), QStringLiteral("Összeg")).setDisplayFormat(QStringLiteral("### ### ###"));
        grid.addSummary(QStringLiteral("osszeg"), GridSummary::Kind::Sum, QStringLiteral("### ### ###"));
        grid.addSummary(QStringLiteral("osszeg"), GridSummary::Kind::Sum, QStringLiteral("### ### ###"), GridSummary::Place::Group);

        grid.groupBy({QStringLiteral("varos")});
        QVERIFY(!ds.canFetchMore());
        QCOMPARE(ds.recordCount(), 250);
        QCOMPARE(grid.rowModel()->rowCount(), 5);
        // Groups in Hungarian alphabetical order, as the server's collation has them.
        QStringList groups;
        int total = 0;
        for (int r = 0; r < 5; ++r) {
            groups << grid.rowModel()->groupValueText(r);
            total += grid.rowModel()->groupCount(r);
        }
        QCOMPARE(groups, (QStringList{"Budapest", "Érd", "Győr", "Pécs", "Szeged"}));
        QCOMPARE(total, 250);
        const double expected = m_db->scalar(QStringLiteral("select sum(osszeg) from munka")).toDouble();
        QCOMPARE(grid.footerValue(QStringLiteral("osszeg"), GridSummary::Kind::Sum).toDouble(), expected);

        grid.setFilterText(QStringLiteral("nev"), QStringLiteral("árvíz"));
        QCOMPARE(grid.footerValue(QStringLiteral("osszeg"), GridSummary::Kind::Sum).toDouble(),
                 m_db->scalar(QStringLiteral("select sum(osszeg) from munka where nev like '%árvíz%'")).toDouble());

        // An edit saved through the data set moves the row to its new group.
        grid.clearFilters();
        QVERIFY(ds.locate(QStringLiteral("id"), 6)); // in Szeged
        ds.edit();
        ds.setValue(QStringLiteral("varos"), QStringLiteral("Budapest"));
        ds.post();
        QTRY_COMPARE(grid.rowModel()->groupCount(0), 51);
        QCOMPARE(m_db->scalar(QStringLiteral("select varos from munka where id = 6")).toString(), QStringLiteral("Budapest"));
    }

    void portionsStayPortionsWithoutGroupingOrFilters()
    {
        db::SqlDataSet ds(m_db->admin(), QStringLiteral("select * from munka order by id"));
        ds.setFetchRows(20);
        ds.open();
        db::DataSource source(&ds);
        DataGrid grid;
        grid.setDataSource(&source);
        QCOMPARE(grid.rowModel()->rowCount(), ds.recordCount());
        QVERIFY(ds.recordCount() < 250);
        QVERIFY(grid.rowModel()->canFetchMore({}));
        // Searching needs no grouping: it looks among the rows fetched so far.
        QVERIFY(grid.incrementalSearch(QStringLiteral("kovács 1"), QStringLiteral("nev")));
        QCOMPARE(ds.value(QStringLiteral("id")).toInt(), 1);
    }
};

QTEST_MAIN(TstGridSql)
#include "tst_gridsql.moc"
