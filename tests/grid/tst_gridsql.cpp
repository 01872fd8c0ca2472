// The grid over a server data set that arrives in portions: grouping, sums and
// filters see every row, not only the fetched ones; saving from the grid
// writes the row and it takes its place in the groups.
#include "widgets/datagrid.h"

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
