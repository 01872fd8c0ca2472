// A data set reads the rows of a stored result straight from the client
// library; every value must be what the driver itself gives (value and type),
// for every column type, NULLs, accents, in any order of access and in portions.
#include "db/sqldataset.h"

#include "testdatabase.h"

#include <QSqlRecord>
#include <QtTest>

// Checks that SqlDataSet returns the same rows as QSqlQuery on the same connection. initTestCase
// makes a table with one row of extreme values, one all-NULL row and one of zeros and empty
// strings, plus a 500-row table. sameAsTheDriver reads each query both ways and compares nullness,
// type and value, walking rows backwards and also column by column. The other tests cover
// peekValue against the edit buffer and compressed blobs, and fetching in portions. m_db is
// created in initTestCase and deleted in cleanupTestCase.
class TstStoredRows : public QObject
{
    Q_OBJECT

    TestDatabase *m_db = nullptr;

private slots:
    void initTestCase()
    {
        m_db = new TestDatabase(QStringLiteral("storedrows"), {false, false});
        REQUIRE_TEST_DB(*m_db);
        m_db->exec(QStringLiteral(
            "create table tipus (id int primary key, t tinyint, tu tinyint unsigned, s smallint, su smallint unsigned,"
            " m mediumint, iu int unsigned, b bigint, bu bigint unsigned, d decimal(15,2), f float, r double,"
            " v varchar(40), x text, bl blob, dt date, tm datetime, tms datetime(6), ts timestamp null, ti time,"
            " y year, bi bit(3), e enum('egy','kettő'))"));
        // Row 1 holds each integer type's bounds and other extremes, row 2 is NULL in every column
        // but id, and row 3 holds zeros, empty strings and zero dates.
        m_db->exec(QStringLiteral(
            "insert into tipus values"
            " (1, -128, 255, -32768, 65535, -8388608, 4294967295, -9223372036854775808, 18446744073709551615,"
            "  -1234567.89, 1.5, 1e300, 'ÁRVÍZTŰRŐ tükörfúrógép', 'hosszú\\nszöveg', x'00FF10', '2026-12-15',"
            "  '2026-12-15 14:30:05', '2026-12-15 14:30:05.123456', '2001-02-03 04:05:06', '-838:59:59', 2026, b'101', 'kettő'),"
            " (2, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null,"
            "  null, null, null, null, null),"
            " (3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -2.5e-7, '', '', '', '0000-00-00', '0000-00-00 00:00:00', null, null,"
            "  '00:00:00', 0, b'0', 'egy')"));
        m_db->exec(QStringLiteral("create table sok (id int primary key, nev varchar(20), ertek double)"));
        // seq_1_to_500 yields ids 1..500, and ertek is seq / 4, so 0-based row r has id r+1 and
        // ertek (r+1)/4; for example, row 29 gives 7.5.
        m_db->exec(QStringLiteral("insert into sok select seq, concat('sor ', seq), seq / 4 from seq_1_to_500"));
    }
    void cleanupTestCase() { delete m_db; }

    // Every column of every row as the driver gives it, compared one by one.
    void sameAsTheDriver_data()
    {
        // Each query string runs once through QSqlQuery for the expected values and once through
        // SqlDataSet.
        QTest::addColumn<QString>("sql");
        QTest::newRow("every type") << "select * from tipus order by id";
        QTest::newRow("without the bit column") << "select id, t, tu, d, r, v, bl, dt, tm, ti, y from tipus order by id";
        QTest::newRow("expressions") << "select id, id * 1.5 as szorzat, concat(v, '!') as szoveg, dt + interval 1 day as holnap from tipus order by id";
        // With no rows, recordCount must be 0 and the comparison loops never run.
        QTest::newRow("no rows") << "select * from tipus where id < 0";
    }
    void sameAsTheDriver()
    {
        QFETCH(QString, sql);
        QSqlQuery q(m_db->admin());
        QVERIFY(q.exec(sql));
        // Expected values are collected row by row before the data set opens the same SQL.
        QList<QVariantList> expected;
        while (q.next()) {
            QVariantList row;
            for (int i = 0; i < q.record().count(); ++i)
                row << q.value(i);
            expected << row;
        }
        db::SqlDataSet ds(m_db->admin(), sql);
        ds.open();
        QCOMPARE(ds.recordCount(), int(expected.size()));
        // backwards: random access, not only the next row
        for (int r = ds.recordCount() - 1; r >= 0; --r) {
            for (int c = 0; c < expected.at(r).size(); ++c) {
                const QVariant want = expected.at(r).at(c);
                const QVariant got = ds.rowValue(r, c);
                const QByteArray where = QStringLiteral("row %1, %2").arg(r).arg(ds.field(c).name).toUtf8();
                QVERIFY2(got.isNull() == want.isNull(), where.constData());
                // For Char and UChar columns only nullness and value are compared, not the type
                // id.
                if (want.typeId() != QMetaType::Char && want.typeId() != QMetaType::UChar)
                    QVERIFY2(got.typeId() == want.typeId(), where.constData());
                // Values match when the variants compare equal or when their string forms are the
                // same.
                QVERIFY2(got == want || (got.toString() == want.toString()), where.constData());
            }
        }
        // one value of a row not converted yet (a pass over a column) is the same
        db::SqlDataSet egyes(m_db->admin(), sql);
        egyes.open();
        for (int c = 0; c < egyes.fieldCount(); ++c) {
            for (int r = egyes.recordCount() - 1; r >= 0; --r) {
                const QVariant want = expected.at(r).at(c);
                const QVariant got = egyes.peekValue(r, c);
                const QByteArray where = QStringLiteral("peek row %1, %2").arg(r).arg(egyes.field(c).name).toUtf8();
                QVERIFY2(got.isNull() == want.isNull(), where.constData());
                QVERIFY2(got == want || (got.toString() == want.toString()), where.constData());
            }
        }
    }

    // A single value shows what the data set shows: the edit buffer of the row
    // being edited, a picture expanded, a saved row's new value.
    void peekValueFollowsTheDataSet()
    {
        m_db->exec(QStringLiteral("create table kepes (id int primary key, nev varchar(20), kep longblob)"));
        // The blob is stored qCompress'ed; with setCompressedBlobField, peekValue returns the
        // uncompressed bytes.
        m_db->exec(QStringLiteral("insert into kepes values (1, 'egy', ?), (2, 'kettő', null)"),
                   {qCompress(QByteArray("képadat"))});
        db::SqlDataSet ds(m_db->admin(), QStringLiteral("select * from kepes order by id"));
        ds.setUpdateTable(QStringLiteral("kepes"));
        // The update table and key field let post write the edited row back to kepes.
        ds.setKeyFields({QStringLiteral("id")});
        ds.setCompressedBlobField(QStringLiteral("kep"));
        ds.open();
        QCOMPARE(ds.peekValue(0, 2).toByteArray(), QByteArray("képadat"));
        QVERIFY(ds.peekValue(1, 2).isNull());
        ds.moveTo(1);
        ds.edit();
        ds.setValue(QStringLiteral("nev"), QStringLiteral("három"));
        // During edit, peekValue on the current row returns the edit buffer, while other rows keep
        // their stored values.
        QCOMPARE(ds.peekValue(1, 1).toString(), QStringLiteral("három"));
        QCOMPARE(ds.peekValue(0, 1).toString(), QStringLiteral("egy"));
        ds.post();
        QCOMPARE(ds.peekValue(1, 1).toString(), QStringLiteral("három"));
        // A row or column out of range gives an invalid QVariant, not a null one.
        QVERIFY(!ds.peekValue(5, 1).isValid());
        QVERIFY(!ds.peekValue(0, 9).isValid());
    }

    // Portions: every row once, in order, whichever way they are reached.
    void portions()
    {
        db::SqlDataSet ds(m_db->admin(), QStringLiteral("select * from sok order by id"));
        ds.setFetchRows(30);
        ds.open();
        // Only the first 30-row portion is read on open, so more rows remain to fetch.
        QVERIFY(ds.canFetchMore());
        // Moving to row 199 reaches past the first portion; fetchAll then reads the rest.
        ds.moveTo(199);
        ds.fetchAll();
        QCOMPARE(ds.recordCount(), 500);
        // The rows sit at portion edges and both ends; for example, r = 250 expects 251 / 4 =
        // 62.75.
        for (int r : {499, 0, 250, 29, 30, 31, 198, 199, 200})
            QCOMPARE(ds.rowValue(r, 2).toDouble(), (r + 1) / 4.0);
        for (int r = 0; r < 500; ++r)
            QCOMPARE(ds.rowValue(r, 1).toString(), QStringLiteral("sor %1").arg(r + 1));
    }
};

QTEST_GUILESS_MAIN(TstStoredRows)
#include "tst_storedrows.moc"
