// Bulk work on data sets: an in-memory table filled from a query on the
// server, one field set on every row, the values of a column, and the
// "controls disabled" switch that keeps views and editors quiet meanwhile.
#include "testdatabase.h"

#include "db/datasetmodel.h"
#include "db/datasource.h"
#include "db/memdataset.h"
#include "db/sqldataset.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QSqlError>
#include <QtTest>

using db::DataSet;
using db::MemDataSet;

// The slots run in declaration order against one shared anyag table that initTestCase seeds once.
// There is no reset between slots, so controlsDisabled, which stores lathato = 1 on every row, has
// to stay after the slots that read the seeded values.
class TstBulkChanges : public QObject
{
    Q_OBJECT

    TestDatabase *m_db = nullptr;

    // Runs raw SQL on the admin connection for loadFrom to read. A failing statement ends the
    // whole test process through qFatal instead of failing one slot. The returned query is
    // positioned before its first row.
    QSqlQuery query(const QString &sql)
    {
        QSqlQuery q(m_db->admin());
        if (!q.exec(sql))
            qFatal("%s", qPrintable(q.lastError().text()));
        return q;
    }

    // Flattens one column, as columnValues returns it, to text so a whole column compares in one
    // QCOMPARE; a null value becomes an empty string.
    static QStringList names(const DataSet &ds, const QString &field)
    {
        QStringList out;
        for (const QVariant &v : ds.columnValues(field))
            out << v.toString();
        return out;
    }

private slots:
    void initTestCase()
    {
        m_db = new TestDatabase(QStringLiteral("bulk"), {false, false});
        REQUIRE_TEST_DB(*m_db);
        m_db->exec(QStringLiteral("create table anyag (azon int primary key, nev varchar(30), lathato int)"));
        // Row 3 has a null lathato so the loads can show that nulls survive, and row 2 has 0,
        // which the filter test later hides.
        m_db->exec(QStringLiteral("insert into anyag values (1, 'Cserép', 1), (2, 'Acél', 0), (3, 'Beton', null),"
                                  " (4, 'Tégla', 1)"));
    }
    void cleanupTestCase() { delete m_db; }

    // Columns go to fields by name, or in order when the query does not name them.
    void loadFrom_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("defineFields");
        QTest::addColumn<QStringList>("nev");
        QTest::addColumn<QVariantList>("lathato");
        const QStringList all{"Cserép", "Acél", "Beton", "Tégla"};
        QTest::newRow("structure copied") << "select azon, nev, lathato from anyag order by azon" << false << all
                                          << QVariantList{1, 0, QVariant(), 1};
        // The query lists lathato first, so only matching by name keeps nev and lathato in their
        // own fields.
        QTest::newRow("by name, other order") << "select lathato, nev, azon from anyag order by azon" << true << all
                                              << QVariantList{1, 0, QVariant(), 1};
        // The coalesce column has no field name to match, so it fills the third field, lathato, by
        // position; row 3 reads 1 instead of null.
        QTest::newRow("in order, unnamed column")
            << "select azon, nev, coalesce(lathato, 1) from anyag order by azon" << true << all
            << QVariantList{1, 0, 1, 1};
        // where 0 is false for every row: the load returns 0 yet must still leave the set active
        // with the defined fields.
        QTest::newRow("no rows") << "select azon, nev, lathato from anyag where 0" << true << QStringList()
                                 << QVariantList();
    }
    void loadFrom()
    {
        QFETCH(QString, sql);
        QFETCH(bool, defineFields);
        QFETCH(QStringList, nev);
        QFETCH(QVariantList, lathato);
        MemDataSet ds;
        if (defineFields) {
            ds.addField(QStringLiteral("azon"), QMetaType(QMetaType::Int));
            ds.addField(QStringLiteral("nev"), QMetaType(QMetaType::QString), 30);
            ds.addField(QStringLiteral("lathato"), QMetaType(QMetaType::Int));
        }
        QSqlQuery q = query(sql);
        // loadFrom returns the number of rows it read, here 4 or 0.
        QCOMPARE(ds.loadFrom(q), nev.size());
        QVERIFY(ds.isActive());
        // Field order is the defined order, or the query's when the structure is copied, even when
        // the query lists the columns in another order.
        QCOMPARE(ds.fieldNames(), (QStringList{"azon", "nev", "lathato"}));
        QCOMPARE(names(ds, QStringLiteral("nev")), nev);
        const QVariantList got = ds.columnValues(QStringLiteral("lathato"));
        QCOMPARE(got.size(), lathato.size());
        for (int i = 0; i < got.size(); ++i) {
            // Nullness is compared first because toInt turns null into 0, which would make row 3's
            // null look like row 2's 0.
            QCOMPARE(got.at(i).isNull(), lathato.at(i).isNull());
            if (!lathato.at(i).isNull())
                QCOMPARE(got.at(i).toInt(), lathato.at(i).toInt());
        }
        // After a load the cursor is on the first row, or at -1 when nothing was read.
        QCOMPARE(ds.recNo(), nev.isEmpty() ? -1 : 0);
    }

    // A second load replaces the rows, posting a pending edit first; views get one reset.
    void loadAgainReplaces()
    {
        MemDataSet ds;
        QSqlQuery q1 = query(QStringLiteral("select azon, nev, lathato from anyag order by azon"));
        ds.loadFrom(q1);
        db::DataSource src;
        src.setDataSet(&ds);
        db::DataSetModel model(&src);
        // The tester checks every signal the model sends during the reload against the item-model
        // rules and fails the slot on a breach.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Row 2 is Beton; its unposted rename to Vasbeton is pending when the second load starts.
        ds.moveTo(2);
        ds.edit();
        ds.setValue(QStringLiteral("nev"), QStringLiteral("Vasbeton"));
        // Created only now, so the count covers just the reload.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSqlQuery q2 = query(QStringLiteral("select azon, nev, lathato from anyag where azon > 2 order by azon"));
        // The second query returns azon 3 and 4. The pending edit is settled and then replaced
        // along with the old rows, so the names read Beton and Tégla, not Vasbeton, and the model
        // sees one reset rather than row removals and inserts.
        QCOMPARE(ds.loadFrom(q2), 2);
        QCOMPARE(ds.state(), DataSet::State::Browse);
        QCOMPARE(names(ds, QStringLiteral("nev")), (QStringList{"Beton", "Tégla"}));
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(resets.count(), 1);
        // Asking for a field the set does not have throws std::logic_error rather than returning
        // an empty list.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, ds.columnValues(QStringLiteral("nincs")));
    }

    // Only the rows the set shows change; the current row stays; a pending edit is posted.
    void setFieldOnAllRows()
    {
        MemDataSet ds;
        QSqlQuery q = query(QStringLiteral("select azon, nev, lathato from anyag order by azon"));
        ds.loadFrom(q);
        // Hides azon 2, Acél, leaving Cserép, Beton and Tégla as visible rows 0 to 2.
        ds.setFilter([](const QVariantList &row) { return row.at(0).toInt() != 2; });
        ds.moveTo(1); // Beton
        ds.edit();
        ds.setValue(QStringLiteral("nev"), QStringLiteral("Vasbeton"));
        // The call posts the pending rename first, which is why the state is back to Browse and
        // the current row keeps Vasbeton, then sets lathato on the three visible rows.
        ds.setFieldOnAllRows(QStringLiteral("lathato"), 0);
        QCOMPARE(ds.state(), DataSet::State::Browse);
        QCOMPARE(ds.asString(QStringLiteral("nev")), QStringLiteral("Vasbeton"));
        QCOMPARE(ds.columnValues(QStringLiteral("lathato")), (QVariantList{0, 0, 0}));
        // The mapper gets each visible row's current value: 0 + 5 gives 5 on all three.
        ds.mapFieldOnAllRows(QStringLiteral("lathato"), [](const QVariant &v) { return v.toInt() + 5; });
        QCOMPARE(ds.columnValues(QStringLiteral("lathato")), (QVariantList{5, 5, 5}));
        // the hidden row kept its value
        ds.setFilter({});
        // Acél comes back as the second row still holding its seeded 0, between the three 5s.
        QCOMPARE(ds.columnValues(QStringLiteral("lathato")), (QVariantList{5, 0, 5, 5}));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, ds.setFieldOnAllRows(QStringLiteral("nincs"), 1));
    }

    // While disabled the model, the detail set and scroll listeners hear nothing;
    // the last enable (of nested pairs) brings one reset and the current row.
    void controlsDisabled()
    {
        // Update table and key fields let each post below write lathato back to anyag by azon.
        db::SqlDataSet master(m_db->admin(), QStringLiteral("select azon, nev, lathato from anyag order by azon"));
        master.setUpdateTable(QStringLiteral("anyag"));
        master.setKeyFields({QStringLiteral("azon")});
        master.open();
        MemDataSet detail;
        detail.addField(QStringLiteral("anyag_azon"), QMetaType(QMetaType::Int));
        detail.addField(QStringLiteral("szoveg"), QMetaType(QMetaType::QString), 20);
        // Detail rows 1 to 4 point at azon 1 to 4, one per master row.
        for (int i = 1; i <= 4; ++i)
            detail.appendRow({i, QStringLiteral("tétel %1").arg(i)});
        detail.open();
        // The master sits on azon 1, so once linked the detail shows only tétel 1.
        detail.setMaster(&master, {{QStringLiteral("anyag_azon"), QStringLiteral("azon")}});
        QCOMPARE(detail.asString(QStringLiteral("szoveg")), QStringLiteral("tétel 1"));

        db::DataSource src;
        src.setDataSet(&master);
        db::DataSetModel model(&src);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy scrolls(&master, &DataSet::afterScroll);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy switched(&master, &DataSet::controlsDisabledChanged);

        // Two levels of disabling, this call and the guard below; leaving the guard's scope drops
        // one level only.
        master.disableControls();
        {
            db::ControlsDisabled nested(&master);
            // Four moves and four posts, each written to the server, none of which may reach the
            // spies or the detail while disabled.
            for (int r = 0; r < master.recordCount(); ++r) {
                master.moveTo(r);
                master.edit();
                master.setValue(QStringLiteral("lathato"), 1);
                master.post();
            }
            QVERIFY(master.controlsDisabled());
        }
        QVERIFY(master.controlsDisabled());
        QCOMPARE(scrolls.count(), 0);
        QCOMPARE(changes.count(), 0);
        QCOMPARE(detail.asString(QStringLiteral("szoveg")), QStringLiteral("tétel 1")); // did not follow
        // The move to azon 3 happens while still disabled, so the detail learns of it only at the
        // enable.
        master.moveTo(2);
        // This enable balances the first disable: one model reset stands for all the skipped row
        // changes, one afterScroll for the final position, and controlsDisabledChanged has fired
        // just twice, at the first disable and at this last enable.
        master.enableControls();
        QVERIFY(!master.controlsDisabled());
        QCOMPARE(resets.count(), 1);
        QCOMPARE(scrolls.count(), 1);
        QCOMPARE(switched.count(), 2);
        QCOMPARE(detail.asString(QStringLiteral("szoveg")), QStringLiteral("tétel 3"));
        // Row 1, column 2 is Acél's lathato, seeded 0, now read through the model as 1.
        QCOMPARE(model.index(1, 2).data().toInt(), 1);
        // All four posts reached the table although no view heard of them.
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from anyag where lathato = 1")).toInt(), 4);
        // an extra enable does not unbalance the counter
        master.enableControls();
        // Still enabled after the surplus call; the guard test below relies on disabling taking
        // effect again.
        QVERIFY(!master.controlsDisabled());

        // the guard gives the views back when the bulk change fails half way
        resets.clear();
        try {
            // The guard's destructor runs during unwinding and re-enables, so the views get their
            // reset even though the block never finishes.
            db::ControlsDisabled guard(&master);
            master.moveTo(0);
            throw std::runtime_error("megszakadt");
        } catch (const std::runtime_error &) {
        }
        QVERIFY(!master.controlsDisabled());
        QCOMPARE(resets.count(), 1);
        // The detail followed the move to azon 1 made inside the aborted block.
        QCOMPARE(detail.asString(QStringLiteral("szoveg")), QStringLiteral("tétel 1"));
    }
};

QTEST_MAIN(TstBulkChanges)
#include "tst_bulkchanges.moc"
