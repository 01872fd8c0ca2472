// The kit's connection: the server's error texts as the server wrote them,
// and surviving a server restart (idle, in Edit, in a transaction, a session
// killed in the middle of a statement) on a private server of this test.
#include "privateserver.h"
#include "testdatabase.h"

#include "data/komponensszovegek.h"
#include "db/connection.h"
#include "db/texts.h"
#include "db/dberror.h"
#include "db/sqldataset.h"
#include "db/statement.h"
#include "db/transaction.h"

#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <thread>


using db::DataSet;
using db::SqlDataSet;

namespace {

const QString kClient = QStringLiteral("tst_connection_client");

QSqlDatabase client() { return QSqlDatabase::database(kClient, false); }

} // namespace

class TstConnection : public QObject
{
    Q_OBJECT

    PrivateServer m_server;

    QStringList stored()
    {
        QVariant v;
        m_server.admin({QStringLiteral("select group_concat(nev order by id separator ',') from rc.t")}, &v);
        return v.toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
    }
    std::unique_ptr<SqlDataSet> table(int fetchRows = 0)
    {
        auto ds = std::make_unique<SqlDataSet>(client(), QStringLiteral("select * from t order by id"));
        ds->setUpdateTable(QStringLiteral("t"));
        ds->setFetchRows(fetchRows);
        return ds;
    }
    void restart() { QVERIFY2(m_server.restart(), qPrintable(m_server.output())); }

private slots:
    void initTestCase()
    {
        // the kit's messages in the program's language
        ui::Texts::install(KomponensSzovegekTabla());
        QVERIFY2(m_server.start(), qPrintable(m_server.output()));
        QVERIFY2(m_server.admin({QStringLiteral("create database rc character set utf8mb4 collate utf8mb4_hungarian_ci"),
                                 QStringLiteral("create user 'rc'@'127.0.0.1' identified by 'rc-jelszo'"),
                                 QStringLiteral("grant all on rc.* to 'rc'@'127.0.0.1'"),
                                 QStringLiteral("create table rc.t (id int auto_increment primary key,"
                                                " nev varchar(30) not null unique)")}),
                 qPrintable(m_server.output()));
        db::ConnectionParams p;
        p.host = QStringLiteral("localhost");
        p.port = m_server.port();
        p.database = QStringLiteral("rc");
        p.user = QStringLiteral("rc");
        p.password = QStringLiteral("rc-jelszo");
        db::openConnection(kClient, p);
        db::addSessionStatement(kClient, QStringLiteral("SET @munkamenet = 'él'"));
    }
    void cleanupTestCase()
    {
        client().close();
        QSqlDatabase::removeDatabase(kClient);
        m_server.stop();
    }
    void init()
    {
        QVERIFY(m_server.admin({QStringLiteral("delete from rc.t"),
                                QStringLiteral("insert into rc.t (id, nev) values (1, 'Első'), (2, 'Második'), (3, 'Harmadik')")}));
    }

    // The host may list several servers (the nodes of a cluster), each with
    // its own port or the common one: the first that answers is used.
    void serverListTriedInOrder_data()
    {
        QTest::addColumn<QString>("hosts"); // %1: the server's port; port 1 answers nothing
        QTest::addColumn<bool>("connects");
        QTest::newRow("one address") << "localhost" << true;
        QTest::newRow("first one down") << "127.0.0.1:1, localhost:%1" << true;
        QTest::newRow("common port after a dead one") << "127.0.0.1:1,127.0.0.1" << true;
        QTest::newRow("empty entries") << " , 127.0.0.1:%1 ," << true;
        QTest::newRow("none answers") << "127.0.0.1:1" << false;
    }
    void serverListTriedInOrder()
    {
        QFETCH(QString, hosts);
        QFETCH(bool, connects);
        const QString name = QStringLiteral("tst_connection_list");
        db::ConnectionParams p;
        p.host = hosts.contains(QLatin1String("%1")) ? hosts.arg(m_server.port()) : hosts;
        p.port = m_server.port();
        p.database = QStringLiteral("rc");
        p.user = QStringLiteral("rc");
        p.password = QStringLiteral("rc-jelszo");
        bool opened = false;
        try {
            const QSqlDatabase c = db::openConnection(name, p);
            QSqlQuery q = db::exec(c, QStringLiteral("select @@port"));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), m_server.port());
            opened = true;
        } catch (const db::DbError &e) {
            QVERIFY(!e.text().isEmpty());
        }
        QCOMPARE(opened, connects);
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }

    // The server's messages keep their accents, with and without bound values;
    // the session talks utf8mb4.
    void errorTextKeepsAccents_data()
    {
        QTest::addColumn<bool>("prepared");
        QTest::newRow("text") << false;
        QTest::newRow("prepared") << true;
    }
    void errorTextKeepsAccents()
    {
        QFETCH(bool, prepared);
        db::exec(client(), QStringLiteral("insert into t (nev) values ('KOVÁCS')"));
        try {
            if (prepared)
                db::exec(client(), QStringLiteral("insert into t (nev) values (:nev)"), {{QStringLiteral("nev"), QStringLiteral("KOVÁCS")}});
            else
                db::exec(client(), QStringLiteral("insert into t (nev) values ('KOVÁCS')"));
            QFAIL("a duplicate was accepted");
        } catch (const db::DbError &e) {
            QCOMPARE(e.code(), 1062);
            QVERIFY2(e.text().contains(QStringLiteral("'KOVÁCS'")), qPrintable(e.text()));
        }
        QSqlQuery q = db::exec(client(), QStringLiteral(
            "select @@character_set_client, @@character_set_connection, @@character_set_results"));
        QVERIFY(q.next());
        for (int i = 0; i < 3; ++i)
            QCOMPARE(q.value(i).toString(), QStringLiteral("utf8mb4"));
    }

    // The server restarted while the program sat idle: reads and writes of
    // every kind work again, once re-made, with the session statements.
    void restartWhileIdle()
    {
        auto ds = table();
        ds->open();
        const int before = db::reconnectCount(kClient);
        restart();
        ds->refresh();
        QCOMPARE(ds->recordCount(), 3);
        QCOMPARE(db::reconnectCount(kClient), before + 1);
        QSqlQuery q = db::exec(client(), QStringLiteral("select @munkamenet"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("él"));

        restart();
        ds->edit();
        ds->setValue(QStringLiteral("nev"), QStringLiteral("Újra"));
        ds->post();
        QCOMPARE(stored(), QStringList({QStringLiteral("Újra"), QStringLiteral("Második"), QStringLiteral("Harmadik")}));

        restart();
        db::execPrepared(client(), QStringLiteral("insert into t (nev) values (:nev)"), {{QStringLiteral("nev"), QStringLiteral("Negyedik")}});
        QCOMPARE(stored().size(), 4);
    }

    // Restarted while a data set was in Edit: the edit stays and is saved by
    // the post, exactly once; the other rows on screen stay.
    void restartDuringEdit_data()
    {
        QTest::addColumn<bool>("insert");
        QTest::newRow("edit") << false;
        QTest::newRow("insert") << true;
    }
    void restartDuringEdit()
    {
        QFETCH(bool, insert);
        auto ds = table();
        ds->open();
        if (insert)
            ds->append();
        else
            ds->edit();
        ds->setValue(QStringLiteral("nev"), QStringLiteral("Szerkesztett"));
        restart();
        QCOMPARE(ds->value(QStringLiteral("nev")).toString(), QStringLiteral("Szerkesztett"));
        ds->post();
        QCOMPARE(ds->state(), DataSet::State::Browse);
        QCOMPARE(ds->recordCount(), insert ? 4 : 3);
        const QStringList rows = stored();
        QCOMPARE(rows.count(QStringLiteral("Szerkesztett")), 1);
        QCOMPARE(rows.size(), insert ? 4 : 3);
        QCOMPARE(ds->rowValue(1, ds->fieldIndex(QStringLiteral("nev"))).toString(), QStringLiteral("Második"));
    }

    // The server stays down for a while: the post is refused with a message,
    // the edit and the rows stay, and once the server is back the post works.
    void serverDownForAWhile()
    {
        auto ds = table();
        ds->open();
        ds->edit();
        ds->setValue(QStringLiteral("nev"), QStringLiteral("Várakozó"));
        QVERIFY2(m_server.stop(), qPrintable(m_server.output()));
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                ds->post();
                QFAIL("posted to a stopped server");
            } catch (const db::DbError &e) {
                QVERIFY2(e.text().contains(QStringLiteral("Az újrakapcsolódás nem sikerült")), qPrintable(e.text()));
            }
        }
        QCOMPARE(ds->state(), DataSet::State::Edit);
        QCOMPARE(ds->value(QStringLiteral("nev")).toString(), QStringLiteral("Várakozó"));
        QCOMPARE(ds->rowValue(2, ds->fieldIndex(QStringLiteral("nev"))).toString(), QStringLiteral("Harmadik"));
        QVERIFY2(m_server.start(), qPrintable(m_server.output()));
        ds->post();
        QCOMPARE(stored(), QStringList({QStringLiteral("Várakozó"), QStringLiteral("Második"), QStringLiteral("Harmadik")}));
    }

    // Rows fetched in portions before the restart stay readable, and the
    // next portions come from the new session.
    void portionsSurviveRestart()
    {
        QVERIFY2(m_server.admin({QStringLiteral("insert into rc.t (nev) select concat('Sor ', seq) from rc.seq_1_to_20")}),
                 qPrintable(m_server.output()));
        // prepared (a bound value): its stored results belong to a statement handle of the old session
        auto ds = table(4);
        ds->setSql(QStringLiteral("select * from t where id > :tol order by id"));
        ds->setParam(QStringLiteral("tol"), 0);
        ds->open();
        QCOMPARE(ds->recordCount(), 4);
        restart();
        db::exec(client(), QStringLiteral("select 1"));
        const int nev = ds->fieldIndex(QStringLiteral("nev"));
        QCOMPARE(ds->rowValue(0, nev).toString(), QStringLiteral("Első"));
        QCOMPARE(ds->rowValue(3, nev).toString(), QStringLiteral("Sor 1"));
        ds->fetchAll();
        QCOMPARE(ds->recordCount(), 23);
        QCOMPARE(ds->rowValue(22, nev).toString(), QStringLiteral("Sor 20"));
    }

    // Lost inside a transaction: nothing is repeated, the error says so, what
    // was committed before stays, the edit stays, and the next action works.
    void restartInsideTransaction()
    {
        auto ds = table();
        ds->open();
        ds->edit();
        ds->setValue(QStringLiteral("nev"), QStringLiteral("Tranzakcióban"));
        try {
            db::inTransaction(client(), [&] {
                db::exec(client(), QStringLiteral("insert into t (nev) values ('Elveszett')"));
                restart();
                ds->post();
            });
            QFAIL("the transaction survived a restart");
        } catch (const db::DbError &e) {
            QVERIFY2(db::isConnectionLost(e.code()), qPrintable(QString::number(e.code())));
            QVERIFY2(e.text().startsWith(QStringLiteral("Megszakadt a kapcsolat")), qPrintable(e.text()));
        }
        QCOMPARE(db::transactionDepth(kClient), 0);
        QCOMPARE(ds->state(), DataSet::State::Edit);
        QCOMPARE(ds->value(QStringLiteral("nev")).toString(), QStringLiteral("Tranzakcióban"));
        QCOMPARE(stored(), QStringList({QStringLiteral("Első"), QStringLiteral("Második"), QStringLiteral("Harmadik")}));
        ds->post();
        QCOMPARE(stored(), QStringList({QStringLiteral("Tranzakcióban"), QStringLiteral("Második"), QStringLiteral("Harmadik")}));
    }

    // The session dies before the commit: the commit is not taken for done,
    // nothing is repeated, and the next action works. Both ways of committing:
    // the kit's transaction, and a COMMIT statement at a counted level.
    void commitLost_data()
    {
        QTest::addColumn<bool>("statement");
        QTest::newRow("inTransaction") << false;
        QTest::newRow("COMMIT statement") << true;
    }
    void commitLost()
    {
        QFETCH(bool, statement);
        QSqlQuery idQuery = db::exec(client(), QStringLiteral("select connection_id()"));
        QVERIFY(idQuery.next());
        const qlonglong id = idQuery.value(0).toLongLong();
        const auto work = [&] {
            db::exec(client(), QStringLiteral("insert into t (nev) values ('Véglegesítetlen')"));
            QVERIFY(m_server.admin({QStringLiteral("kill connection %1").arg(id)}));
        };
        try {
            if (statement) {
                db::exec(client(), QStringLiteral("START TRANSACTION"));
                db::setTransactionDepth(kClient, 1);
                const auto leave = qScopeGuard([] { db::setTransactionDepth(kClient, 0); });
                work();
                db::exec(client(), QStringLiteral("COMMIT"));
            } else {
                db::inTransaction(client(), work);
            }
            QFAIL("a commit on a killed session succeeded");
        } catch (const db::DbError &e) {
            QVERIFY2(e.text().startsWith(QStringLiteral("Megszakadt a kapcsolat")), qPrintable(e.text()));
            // the commit went out: whether it landed is not known
            QCOMPARE(e.code() == 2006, !e.text().contains(QStringLiteral("Nem tudható")));
        }
        QVERIFY(!stored().contains(QStringLiteral("Véglegesítetlen")));
        db::exec(client(), QStringLiteral("insert into t (nev) values ('Utána')"));
        QVERIFY(stored().contains(QStringLiteral("Utána")));
    }

    // The server goes away in the middle of a save of a new master row and
    // its detail rows, in one transaction: the rollback puts the data sets
    // back without a statement (nothing throws out of it, the program goes
    // on), a detail that only follows shows its rows again once the server
    // is back, and the same save, pressed again, stores everything once.
    void serverGoneDuringMasterDetailSave_data()
    {
        QTest::addColumn<int>("failingPost"); // 1: the master's, 2..: the details'
        QTest::addColumn<bool>("backAtOnce");
        QTest::newRow("stopped at the master") << 1 << false;
        QTest::newRow("restarted at the first detail") << 2 << true;
        QTest::newRow("stopped at the second detail") << 3 << false;
    }
    void serverGoneDuringMasterDetailSave()
    {
        QFETCH(int, failingPost);
        QFETCH(bool, backAtOnce);
        QVERIFY2(m_server.admin({QStringLiteral("create table if not exists rc.fej (id int primary key, nev varchar(30))"),
                                 QStringLiteral("create table if not exists rc.tetel (id int auto_increment primary key,"
                                                " fej_id int, nev varchar(30))"),
                                 QStringLiteral("delete from rc.tetel"), QStringLiteral("delete from rc.fej"),
                                 QStringLiteral("insert into rc.fej values (1, 'Meglévő')"),
                                 QStringLiteral("insert into rc.tetel (fej_id, nev) values (1, 'régi')")}),
                 qPrintable(m_server.output()));
        SqlDataSet fej(client(), QStringLiteral("select * from fej order by id"));
        fej.setUpdateTable(QStringLiteral("fej"));
        SqlDataSet tetel(client(), QStringLiteral("select * from tetel order by id"));
        tetel.setUpdateTable(QStringLiteral("tetel"));
        tetel.setMaster(&fej, {{QStringLiteral("fej_id"), QStringLiteral("id")}});
        // follows the master only: never written, never remembered by the save
        SqlDataSet kovet(client(), QStringLiteral("select * from tetel order by id"));
        kovet.setMaster(&fej, {{QStringLiteral("fej_id"), QStringLiteral("id")}});
        fej.open();
        tetel.open();
        kovet.open();
        QCOMPARE(kovet.recordCount(), 1);

        int posts = 0;
        const auto fault = [&](DataSet &) {
            if (++posts == failingPost)
                QVERIFY2(backAtOnce ? m_server.restart() : m_server.stop(), qPrintable(m_server.output()));
        };
        const auto h1 = fej.addHook(DataSet::Event::BeforePost, fault);
        const auto h2 = tetel.addHook(DataSet::Event::BeforePost, fault);
        const auto save = [&] {
            db::Transaction::run(client(), [&] {
                if (db::Transaction *t = db::Transaction::current(kClient)) {
                    t->enlist(&fej);
                    t->enlist(&tetel);
                }
                fej.append();
                fej.setValue(QStringLiteral("id"), 2);
                fej.setValue(QStringLiteral("nev"), QStringLiteral("Új"));
                fej.post();
                for (const char *n : {"első", "második", "harmadik"}) {
                    tetel.append();
                    tetel.setValue(QStringLiteral("nev"), QString::fromUtf8(n));
                    tetel.post();
                }
            });
        };
        try {
            save();
            QFAIL("the save went through a stopped server");
        } catch (const db::DbError &e) {
            QVERIFY2(db::isConnectionLost(e.code()), qPrintable(e.text()));
            QVERIFY2(e.text().startsWith(QStringLiteral("Megszakadt a kapcsolat")), qPrintable(e.text()));
        }
        QCOMPARE(db::transactionDepth(kClient), 0);
        QCOMPARE(fej.state(), DataSet::State::Browse);
        QCOMPARE(fej.recordCount(), 1);
        QCOMPARE(fej.asInt(QStringLiteral("id")), 1);
        QCOMPARE(tetel.state(), DataSet::State::Browse);
        QCOMPARE(tetel.recordCount(), 1);
        QCOMPARE(tetel.asString(QStringLiteral("nev")), QStringLiteral("régi"));

        if (!backAtOnce)
            QVERIFY2(m_server.start(), qPrintable(m_server.output()));
        QVERIFY(m_server.admin({QStringLiteral("select count(*) from rc.tetel")}));
        fej.removeHook(h1);
        tetel.removeHook(h2);
        // the follower reads the master's rows again at the master's next move
        fej.first();
        kovet.refresh();
        QCOMPARE(kovet.recordCount(), 1);
        QCOMPARE(kovet.asString(QStringLiteral("nev")), QStringLiteral("régi"));
        save();
        kovet.refresh();
        QVariant n;
        QVERIFY(m_server.admin({QStringLiteral("select concat((select count(*) from rc.fej), '/', count(*)) from rc.tetel "
                                               "where fej_id = 2")},
                               &n));
        QCOMPARE(n.toString(), QStringLiteral("2/3"));
        QCOMPARE(kovet.recordCount(), 3);
    }

    // The session killed while a statement runs: a read is repeated on a new
    // session; a write is not (it may have landed), and the message says so.
    void killedDuringStatement_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("repeated");
        QTest::newRow("read") << QStringLiteral("select sleep(1.5) + count(*) from t") << true;
        QTest::newRow("write") << QStringLiteral("insert into t (nev) select concat('Lassú ', sleep(1.5))") << false;
    }
    void killedDuringStatement()
    {
        QFETCH(QString, sql);
        QFETCH(bool, repeated);
        QSqlQuery idQuery = db::exec(client(), QStringLiteral("select connection_id()"));
        QVERIFY(idQuery.next());
        const qlonglong id = idQuery.value(0).toLongLong();
        bool killed = false;
        std::thread killer([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            killed = m_server.admin({QStringLiteral("kill connection %1").arg(id)});
        });
        bool threw = false;
        QString text;
        try {
            QSqlQuery q = db::exec(client(), sql);
            if (repeated) {
                QVERIFY(q.next());
                QCOMPARE(q.value(0).toInt(), 3);
            }
        } catch (const db::DbError &e) {
            threw = true;
            text = e.text();
        }
        killer.join();
        QVERIFY2(killed, qPrintable(m_server.output()));
        QCOMPARE(threw, !repeated);
        if (!repeated)
            QVERIFY2(text.contains(QStringLiteral("Nem tudható")), qPrintable(text));
        QVERIFY(stored().size() <= 4);
        // the next action works
        db::exec(client(), QStringLiteral("insert into t (nev) values ('Utána')"));
        QVERIFY(stored().contains(QStringLiteral("Utána")));
    }
};

QTEST_GUILESS_MAIN(TstConnection)
#include "tst_connection.moc"
