// A lone INSERT whose answer never arrives (the session lost while the
// server was still at it): the data set finds out whether the row landed
// before it lets the user save again, so the row is never stored twice.
#include "testdatabase.h"

#include "data/komponensszovegek.h"
#include "db/connection.h"
#include "db/dberror.h"
#include "db/sqldataset.h"

#include <QSqlDatabase>
#include <QTest>

namespace {
const QString kKapcsolat = QStringLiteral("kimenet_kliens");
}

class TstKimenetIsmeretlen : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> tdb;

    int Szam(const QString &sql) { return tdb->scalar(sql).toInt(); }

private slots:
    void initTestCase()
    {
        KomponensSzovegekTelepit();
        tdb = std::make_unique<TestDatabase>(QStringLiteral("kimenet"));
        REQUIRE_TEST_DB(*tdb);
        tdb->exec(QStringLiteral("create table ib (id int auto_increment primary key, nev varchar(30), megj varchar(30))"));
        // the server takes its time over some rows; 'elutasít' rows it refuses after the wait
        tdb->exec(QStringLiteral(
            "create trigger ib_lassu after insert on ib for each row begin "
            "if new.nev like 'lassú%' then do sleep(3); end if; "
            "if new.megj = 'elutasít' then signal sqlstate '45000' set message_text = 'Elutasítva'; end if; end"));
        db::ConnectionParams p;
        p.host = QStringLiteral("127.0.0.1");
        p.port = qEnvironmentVariableIntValue("FUMARO_DB_PORT");
        p.database = tdb->kemenyName();
        p.user = TestDatabase::configValue(QStringLiteral("database"), QStringLiteral("user"));
        p.password = TestDatabase::configValue(QStringLiteral("database"), QStringLiteral("password"));
        QSqlDatabase d = db::openConnection(kKapcsolat, p);
        // a client that gives up waiting after a second, as a dropped network would
        d.close();
        d.setConnectOptions(QStringLiteral("CLIENT_FOUND_ROWS=1;MYSQL_OPT_READ_TIMEOUT=1"));
        QVERIFY(d.open());
    }
    void init() { tdb->exec(QStringLiteral("delete from ib")); }

    // landed: the post is done with the server's key; did not land: the
    // insert is kept and the next post stores it once
    void insertValaszNelkul_data()
    {
        QTest::addColumn<QString>("megj");
        QTest::addColumn<bool>("landolt");
        QTest::newRow("landed") << "jó" << true;
        QTest::newRow("refused") << "elutasít" << false;
    }
    void insertValaszNelkul()
    {
        QFETCH(QString, megj);
        QFETCH(bool, landolt);
        tdb->exec(QStringLiteral("insert into ib (nev, megj) values ('lassú', 'jó')")); // an older row of the same values
        db::SqlDataSet d(QSqlDatabase::database(kKapcsolat, false), QStringLiteral("select id, nev, megj from ib order by id"));
        d.open();
        QCOMPARE(d.recordCount(), 1);
        d.append();
        d.setValue(QStringLiteral("nev"), QStringLiteral("lassú"));
        d.setValue(QStringLiteral("megj"), megj);
        bool hiba = false;
        try {
            d.post();
        } catch (const db::DbError &e) {
            hiba = true;
            QVERIFY2(db::isConnectionLost(e.code()), qPrintable(e.text()));
            QVERIFY2(e.text().contains(QStringLiteral("nem történt meg")), qPrintable(e.text()));
        }
        QCOMPARE(hiba, !landolt);
        if (landolt) {
            QCOMPARE(d.state(), db::DataSet::State::Browse);
            QCOMPARE(d.recordCount(), 2);
            QCOMPARE(d.value(QStringLiteral("id")).toInt(), Szam(QStringLiteral("select max(id) from ib")));
        } else {
            QCOMPARE(d.state(), db::DataSet::State::Insert);
            QCOMPARE(d.asString(QStringLiteral("megj")), megj);
            QCOMPARE(Szam(QStringLiteral("select count(*) from ib")), 1);
            // the cause gone, saving again stores it once
            d.setValue(QStringLiteral("nev"), QStringLiteral("gyors"));
            d.setValue(QStringLiteral("megj"), QStringLiteral("jó"));
            d.post();
        }
        QCOMPARE(Szam(QStringLiteral("select count(*) from ib")), 2);
        QCOMPARE(d.recordCount(), 2);
    }
};

QTEST_MAIN(TstKimenetIsmeretlen)
#include "tst_kimenetismeretlen.moc"
