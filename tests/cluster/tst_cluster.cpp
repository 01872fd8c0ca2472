// What only a cluster shows: workstations on two Galera nodes editing the same
// worksheet, drawing identifiers at once, a node stopped and started under a
// working program, and the cost analysis run on both nodes. Runs on the
// cluster of scripts/cluster (scripts/cluster test); skipped on one server.
#include "testdatabase.h"

#include "db/connection.h"
#include "db/dberror.h"
#include "db/literal.h"
#include "db/sqldataset.h"
#include "db/statement.h"
#include "db/transaction.h"

#include <QProcess>
#include <QThread>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

using db::DataSet;
using db::RowChangedError;
using db::SqlDataSet;

namespace {

const QString kA = QStringLiteral("munkaallomas_a");   // node 1
const QString kB = QStringLiteral("munkaallomas_b");   // node 2
const QString kPeer = QStringLiteral("peer_admin");    // administrator on node 2
const QString kWorksheet = QStringLiteral("2026-000001");
const QString kNote = QStringLiteral("munkalap_megjegyzes");

int port1() { return qEnvironmentVariableIntValue("FUMARO_DB_PORT"); }
int port2() { return TestDatabase::peerPort(); }

} // namespace

class TstCluster : public QObject
{
    Q_OBJECT

    TestDatabase *m_db = nullptr;

    QSqlDatabase workstation(const QString &name, const QString &host, int port, const QString &user)
    {
        db::ConnectionParams p;
        p.host = host;
        p.port = port;
        p.database = m_db->kemenyName();
        p.user = TestDatabase::configValue(QStringLiteral("database"), QStringLiteral("user"));
        p.password = TestDatabase::configValue(QStringLiteral("database"), QStringLiteral("password"));
        const QSqlDatabase c = db::openConnection(name, p);
        db::clearSessionStatements(name);
        db::addSessionStatement(name, QStringLiteral("SET @modosito_felhasznalo = ") + db::literal(user, c));
        return c;
    }
    static void closeConnection(const QString &name)
    {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    std::unique_ptr<SqlDataSet> worksheets(const QString &connection)
    {
        auto ds = std::make_unique<SqlDataSet>(QSqlDatabase::database(connection),
                                               QStringLiteral("select * from munkalap order by munkalap_azon"));
        ds->setUpdateTable(QStringLiteral("munkalap"));
        ds->open();
        return ds;
    }
    // A value as node 2 holds it.
    QVariant peerScalar(const QString &sql, const QVariantList &binds = {})
    {
        QSqlQuery q(QSqlDatabase::database(kPeer));
        q.prepare(sql);
        for (const QVariant &v : binds)
            q.addBindValue(v);
        if (!q.exec() || !q.next()) {
            QTest::qFail(qPrintable(sql + QLatin1Char('\n') + q.lastError().text()), __FILE__, __LINE__);
            return {};
        }
        return q.value(0);
    }
    // The value on both nodes; they must agree.
    QVariant onBothNodes(const QString &sql, const QVariantList &binds = {})
    {
        const QVariant one = m_db->scalar(sql, binds);
        const QVariant two = peerScalar(sql, binds);
        if (one.toString() != two.toString())
            QTest::qFail(qPrintable(QStringLiteral("%1: node 1 %2, node 2 %3").arg(sql, one.toString(), two.toString())),
                         __FILE__, __LINE__);
        return one;
    }
    static QProcess *clusterCommand(const QStringList &args)
    {
        auto *p = new QProcess;
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(TestDatabase::sourceDir() + QStringLiteral("/scripts/cluster"), args);
        return p;
    }
    static bool finished(QProcess *p, QString *output)
    {
        if (p->state() != QProcess::NotRunning)
            p->waitForFinished(300000);
        const bool ok = p->state() == QProcess::NotRunning && p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0;
        *output = QString::fromUtf8(p->readAll());
        return ok;
    }

    // Runs `work` on station A while a trigger holds A's UPDATE of a
    // worksheet on node 1; meanwhile another workstation ("bela") stores
    // `otherSql` on node 2. Answers what went wrong on the other side.
    QString raceOnNode1(const std::function<void()> &work, const QString &otherSql)
    {
        m_db->exec(QStringLiteral("create or replace trigger munkalap_var before update on munkalap for each row "
                                  "begin if @var_masikra = 1 then set @var_masikra = 0; do sleep(60); end if; end"));
        const auto dropTrigger = qScopeGuard([&] { m_db->exec(QStringLiteral("drop trigger if exists munkalap_var")); });
        QString otherError;
        std::atomic<bool> done{false};
        const QString kemeny = m_db->kemenyName();
        std::thread other([&] {
            {
                QSqlDatabase watch = m_db->openAdmin(QStringLiteral("figyelo"));
                QSqlDatabase b = m_db->openPeerAdmin(QStringLiteral("b_nyers"));
                QSqlQuery w(watch), q(b);
                bool waiting = false;
                // until A's UPDATE sleeps in the trigger on node 1
                while (!waiting && !done) {
                    if (!w.exec(QStringLiteral("select count(*) from information_schema.processlist where db = '%1'"
                                               " and info like 'do sleep%' and state = 'User sleep'").arg(kemeny))
                        || !w.next()) {
                        otherError = w.lastError().text();
                        break;
                    }
                    waiting = w.value(0).toInt() > 0;
                    if (!waiting)
                        QThread::msleep(5);
                }
                if (waiting && !(q.exec(QStringLiteral("set @modosito_felhasznalo = 'bela'")) && q.exec(otherSql)))
                    otherError = q.lastError().text();
                watch.close();
                b.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("figyelo"));
            QSqlDatabase::removeDatabase(QStringLiteral("b_nyers"));
        });
        db::exec(QSqlDatabase::database(kA), QStringLiteral("set @var_masikra = 1"));
        work();
        done = true;
        other.join();
        return otherError;
    }

    // After A lost the race: told of B's change of the same column with its
    // edit kept, or stored with B's change of another column; both nodes agree.
    void checkRaceOutcome(const DataSet &a, bool conflict, bool refused, const QString &by, const QString &note,
                          const QString &phone)
    {
        QCOMPARE(refused, conflict);
        if (conflict) {
            QCOMPARE(by, QStringLiteral("bela"));
            QCOMPARE(a.state(), DataSet::State::Edit);
            QCOMPARE(a.asString(kNote), QStringLiteral("A írta"));
        } else {
            QCOMPARE(a.state(), DataSet::State::Browse);
        }
        QCOMPARE(onBothNodes(QStringLiteral("select munkalap_megjegyzes from munkalap where munkalap_azon = ?"), {kWorksheet}).toString(), note);
        QCOMPARE(onBothNodes(QStringLiteral("select munkalap_telefon from munkalap where munkalap_azon = ?"), {kWorksheet}).toString(), phone);
    }

private slots:
    void initTestCase()
    {
        if (!TestDatabase::onCluster())
            QSKIP("Needs a cluster: scripts/cluster test");
        QVERIFY(!qEnvironmentVariable("FUMARO_CLUSTER_DIR").isEmpty());
        m_db = new TestDatabase(QStringLiteral("cluster"), {false, false});
        REQUIRE_TEST_DB(*m_db);
        QVERIFY(m_db->openPeerAdmin(kPeer).isOpen());
        QCOMPARE(m_db->scalar(QStringLiteral("select @@port")).toInt(), port1());
        QCOMPARE(peerScalar(QStringLiteral("select @@port")).toInt(), port2());
        workstation(kA, QStringLiteral("127.0.0.1"), port1(), QStringLiteral("anna"));
        workstation(kB, QStringLiteral("127.0.0.1"), port2(), QStringLiteral("bela"));
    }
    void cleanupTestCase()
    {
        if (!m_db)
            return;
        closeConnection(kA);
        closeConnection(kB);
        closeConnection(kPeer);
        delete m_db;
    }
    void init()
    {
        m_db->exec(QStringLiteral("delete from munkalap"));
        m_db->exec(QStringLiteral("insert into munkalap (munkalap_azon, munkalap_megjegyzes, munkalap_telefon)"
                                  " values (?, 'eredeti', '111')"), {kWorksheet});
    }

    // Both stations have read the worksheet; A's check and write are done
    // but not yet committed when B saves on the other node. Node 1 does not
    // see B's lock, so both pass their checks; the cluster certifies B first
    // and refuses A's commit as a deadlock. A's save runs again: the second
    // check sees B's change of the same column as a conflict (A keeps its
    // edit), while B's change of another column merges with A's.
    void sameWorksheetOnTwoNodes_data()
    {
        QTest::addColumn<QString>("bColumn");
        QTest::addColumn<QString>("bValue");
        QTest::addColumn<bool>("conflict");
        QTest::addColumn<QString>("note");   // stored afterwards
        QTest::addColumn<QString>("phone");

        QTest::newRow("same column: the later save is told") << kNote << "B írta" << true << "B írta" << "111";
        QTest::newRow("other column: both changes stay") << "munkalap_telefon" << "222" << false << "A írta" << "222";
    }
    void sameWorksheetOnTwoNodes()
    {
        QFETCH(QString, bColumn);
        QFETCH(QString, bValue);
        QFETCH(bool, conflict);
        QFETCH(QString, note);
        QFETCH(QString, phone);

        auto a = worksheets(kA);
        auto b = worksheets(kB);
        QVERIFY(a->locate(QStringLiteral("munkalap_azon"), kWorksheet));
        QVERIFY(b->locate(QStringLiteral("munkalap_azon"), kWorksheet));
        a->edit();
        a->setValue(kNote, QStringLiteral("A írta"));
        b->edit();
        b->setValue(bColumn, bValue);

        int attempts = 0;
        bool refused = false;
        QString by;
        try {
            db::Transaction::run(QSqlDatabase::database(kA), [&] {
                ++attempts;
                a->post();
                if (attempts == 1)
                    b->post();
            });
        } catch (const RowChangedError &e) {
            refused = true;
            by = e.changedBy();
        }
        QCOMPARE(attempts, 2); // the certification failure was retried
        QCOMPARE(b->state(), DataSet::State::Browse);
        checkRaceOutcome(*a, conflict, refused, by, note, phone);
        qInfo("certification conflicts provoked and retried: 1 (%s)", conflict ? "then reported" : "then stored");
    }

    // The same race when the save is not inside a caller's transaction: A's
    // UPDATE waits in a trigger on node 1, holding its row, while B's change
    // is stored on node 2; the cluster aborts A's write in favour of B's. The
    // post runs its check and write again on its own, so A is told of the
    // conflict in plain words, or its change merges, instead of a raw
    // deadlock error.
    void postOnItsOwnLosesCertification_data() { sameWorksheetOnTwoNodes_data(); }
    void postOnItsOwnLosesCertification()
    {
        QFETCH(QString, bColumn);
        QFETCH(QString, bValue);
        QFETCH(bool, conflict);
        QFETCH(QString, note);
        QFETCH(QString, phone);

        auto a = worksheets(kA);
        QVERIFY(a->locate(QStringLiteral("munkalap_azon"), kWorksheet));
        a->edit();
        a->setValue(kNote, QStringLiteral("A írta"));
        bool refused = false;
        QString by, error;
        const QString otherError = raceOnNode1(
            [&] {
                try {
                    a->post();
                } catch (const RowChangedError &e) {
                    refused = true;
                    by = e.changedBy();
                } catch (const db::DbError &e) {
                    error = e.text();
                }
            },
            QStringLiteral("update munkalap set %1 = '%2' where munkalap_azon = '%3'").arg(bColumn, bValue, kWorksheet));
        QVERIFY2(otherError.isEmpty(), qPrintable(otherError));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        checkRaceOutcome(*a, conflict, refused, by, note, phone);
    }

    // One statement outside a transaction that loses to the other node's
    // change is run again by the kit (the server's own retry is switched
    // off here, as a second loss in a row would exhaust it).
    void statementOnItsOwnLosesCertification()
    {
        m_db->exec(QStringLiteral("set global wsrep_retry_autocommit = 0"));
        const auto restore = qScopeGuard([&] { m_db->exec(QStringLiteral("set global wsrep_retry_autocommit = 1")); });
        workstation(kA, QStringLiteral("127.0.0.1"), port1(), QStringLiteral("anna")); // a session with the setting
        QString error;
        const QString otherError = raceOnNode1(
            [&] {
                try {
                    db::exec(QSqlDatabase::database(kA),
                             QStringLiteral("update munkalap set munkalap_megjegyzes = concat(munkalap_megjegyzes, '+A')"
                                            " where munkalap_azon = :a"),
                             {{QStringLiteral("a"), kWorksheet}});
                } catch (const db::DbError &e) {
                    error = e.text();
                }
            },
            QStringLiteral("update munkalap set munkalap_megjegyzes = 'B' where munkalap_azon = '%1'").arg(kWorksheet));
        QVERIFY2(otherError.isEmpty(), qPrintable(otherError));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(onBothNodes(QStringLiteral("select munkalap_megjegyzes from munkalap where munkalap_azon = ?"), {kWorksheet}).toString(),
                 QStringLiteral("B+A"));
    }

    // A save on one node when the other node's station has already stored a
    // change: the check reads the committed change at once (reads wait for
    // the node to catch up) and refuses, naming who changed it.
    void saveAfterTheOtherNodesSave()
    {
        auto a = worksheets(kA);
        auto b = worksheets(kB);
        QVERIFY(a->locate(QStringLiteral("munkalap_azon"), kWorksheet));
        QVERIFY(b->locate(QStringLiteral("munkalap_azon"), kWorksheet));
        b->edit();
        b->setValue(kNote, QStringLiteral("B írta"));
        b->post();
        a->edit();
        a->setValue(kNote, QStringLiteral("A írta"));
        QVERIFY_THROWS_EXCEPTION(RowChangedError, a->post());
        QCOMPARE(a->state(), DataSet::State::Edit);
        QCOMPARE(onBothNodes(QStringLiteral("select munkalap_megjegyzes from munkalap where munkalap_azon = ?"), {kWorksheet}).toString(),
                 QStringLiteral("B írta"));
    }

    // 8 connections, 4 on each node, 200 draws each, all at once. A draw that
    // loses certification against the other node gets a deadlock error and
    // nothing; asked again it gets a new value. No value is issued twice.
    void identifiersOnBothNodesAtOnce_data()
    {
        QTest::addColumn<QString>("expr");
        QTest::addColumn<QString>("counter");
        QTest::newRow("worksheet") << "generate_munkalap_azon()" << "munkalap";
        QTest::newRow("company") << "generate_cegadat_cnr()" << "cegadat";
        QTest::newRow("lookup code") << "torzs_azon_general('HELY')" << "torzs";
    }
    void identifiersOnBothNodesAtOnce()
    {
        QFETCH(QString, expr);
        QFETCH(QString, counter);
        // Under this load one connection may lose many times in a row; the
        // bound only keeps a fault from hanging the test.
        const int connections = 8, calls = 200, maxTries = 100000;
        QStringList all, errors;
        std::atomic<int> retried{0}, longest{0};
        std::mutex lock;
        std::vector<std::thread> workers;
        for (int t = 0; t < connections; ++t) {
            workers.emplace_back([&, t] {
                const QString name = QStringLiteral("azon_%1").arg(t);
                QStringList mine;
                {
                    QSqlDatabase c = t % 2 ? m_db->openPeerAdmin(name) : m_db->openAdmin(name);
                    QSqlQuery q(c);
                    for (int i = 0; i < calls && c.isOpen(); ++i) {
                        int tries = 1;
                        bool ok = q.exec(QStringLiteral("select ") + expr) && q.next();
                        while (!ok && q.lastError().nativeErrorCode() == QLatin1String("1213") && tries < maxTries) {
                            ++tries;
                            ++retried;
                            ok = q.exec(QStringLiteral("select ") + expr) && q.next();
                        }
                        if (!ok) {
                            std::lock_guard g(lock);
                            errors << q.lastError().nativeErrorCode() + QLatin1Char(' ') + q.lastError().text();
                            break;
                        }
                        for (int l = longest; tries > l && !longest.compare_exchange_weak(l, tries);) {
                        }
                        mine << q.value(0).toString();
                    }
                    if (!c.isOpen()) {
                        std::lock_guard g(lock);
                        errors << c.lastError().text();
                    }
                    c.close();
                }
                QSqlDatabase::removeDatabase(name);
                std::lock_guard g(lock);
                all << mine;
            });
        }
        for (auto &w : workers)
            w.join();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        QCOMPARE(all.size(), connections * calls);
        const QSet<QString> unique(all.begin(), all.end());
        QCOMPARE(unique.size(), all.size());
        for (const QString &id : std::as_const(all))
            QVERIFY2(!id.trimmed().isEmpty(), qPrintable(expr));
        // both nodes hold the same counter afterwards
        onBothNodes(QStringLiteral("select group_concat(sz_resz, '=', sz_ertek order by sz_resz) from _azon_szamlalo where sz_nev = ?"),
                    {counter});
        qInfo("%s: %d identifiers drawn on two nodes, all distinct; %d certification conflicts retried, "
              "at most %d tries for one draw", qPrintable(expr), int(all.size()), retried.load(), longest.load());
    }

    // The same load through the kit, as the program draws: one statement on
    // its own, which the kit runs again after a lost certification (with
    // randomised pauses, within its time budget), and a draw inside
    // Transaction::run, the way a save draws its worksheet's identifier.
    // No draw reaches the caller as an error.
    void identifiersThroughTheKit_data()
    {
        QTest::addColumn<QString>("expr");
        QTest::addColumn<bool>("inTransaction");
        QTest::newRow("worksheet, statement") << "generate_munkalap_azon()" << false;
        QTest::newRow("worksheet, transaction") << "generate_munkalap_azon()" << true;
        QTest::newRow("lookup code, statement") << "torzs_azon_general('HELY')" << false;
    }
    void identifiersThroughTheKit()
    {
        QFETCH(QString, expr);
        QFETCH(bool, inTransaction);
        const int connections = 8, calls = 200;
        QStringList all, errors;
        std::mutex lock;
        std::vector<std::thread> workers;
        for (int t = 0; t < connections; ++t) {
            workers.emplace_back([&, t] {
                const QString name = QStringLiteral("kit_azon_%1").arg(t);
                QStringList mine, failed;
                {
                    QSqlDatabase c = t % 2 ? m_db->openPeerAdmin(name) : m_db->openAdmin(name);
                    for (int i = 0; i < calls && c.isOpen(); ++i) {
                        try {
                            // a value of an attempt that was rolled back was never issued
                            QString drawn;
                            const auto draw = [&] {
                                QSqlQuery q = db::exec(c, QStringLiteral("select ") + expr);
                                drawn = q.next() ? q.value(0).toString() : QString();
                            };
                            if (inTransaction)
                                db::Transaction::run(c, draw);
                            else
                                draw();
                            mine << drawn;
                        } catch (const db::DbError &e) {
                            failed << QString::number(e.code()) + QLatin1Char(' ') + e.text();
                        }
                    }
                    c.close();
                }
                QSqlDatabase::removeDatabase(name);
                std::lock_guard g(lock);
                all << mine;
                errors << failed;
            });
        }
        for (auto &w : workers)
            w.join();
        qInfo("%s%s: %d of %d draws failed", qPrintable(expr), inTransaction ? " in Transaction::run" : "",
              int(errors.size()), connections * calls);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.mid(0, 5).join(QLatin1Char('\n'))));
        const QSet<QString> unique(all.begin(), all.end());
        QCOMPARE(all.size(), connections * calls);
        QCOMPARE(unique.size(), all.size());
    }

    // Two nodes create the same new setting at once: it is stored once.
    void sameNewSettingOnBothNodes()
    {
        const int rounds = 40;
        QStringList errors;
        std::mutex lock;
        for (int r = 0; r < rounds; ++r) {
            const QString setting = QStringLiteral("Új beállítás %1").arg(r);
            std::vector<std::thread> workers;
            for (int t = 0; t < 2; ++t) {
                workers.emplace_back([&, t] {
                    const QString name = QStringLiteral("beallitas_%1").arg(t);
                    {
                        QSqlDatabase c = t ? m_db->openPeerAdmin(name) : m_db->openAdmin(name);
                        try {
                            db::Transaction::run(c, [&] {
                                QSqlQuery q(c);
                                db::run(q, QStringLiteral("Call SetEgyBeallitas(:n, :e)"),
                                        {{QStringLiteral("n"), setting}, {QStringLiteral("e"), QString::number(t)}}, true);
                                db::finishResults(q);
                            });
                        } catch (const db::DbError &e) {
                            std::lock_guard g(lock);
                            errors << e.text();
                        }
                        c.close();
                    }
                    QSqlDatabase::removeDatabase(name);
                });
            }
            for (auto &w : workers)
                w.join();
        }
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        QCOMPARE(onBothNodes(QStringLiteral("select count(*) from beallitasok where beallitasok_megnevezes like 'Új beállítás %'"))
                     .toInt(),
                 rounds);
    }

    // Node 2 is stopped while two stations keep saving on it, then started
    // again. The station that lists both nodes goes on on node 1 at once; the
    // one that names only node 2 is told the server is gone, and works again
    // once the node is back. A save whose outcome the program could not know
    // was reported; every save reported done is on both nodes afterwards, and
    // a two-row save is there whole or not at all.
    void nodeStoppedAndStartedWhileWorking()
    {
        const QString list = QStringLiteral("lista"), single = QStringLiteral("egy_cim");
        workstation(list, QStringLiteral("127.0.0.1:%1, 127.0.0.1:%2").arg(port2()).arg(port1()), 0,
                    QStringLiteral("anna"));
        workstation(single, QStringLiteral("127.0.0.1"), port2(), QStringLiteral("bela"));
        const auto guard = qScopeGuard([&] {
            closeConnection(list);
            closeConnection(single);
            // a failure half-way leaves the node down: the later cases need it
            std::unique_ptr<QProcess> start(clusterCommand({QStringLiteral("start"), QStringLiteral("2")}));
            QString out;
            finished(start.get(), &out);
        });

        QStringList committed, unknown;
        QList<QStringList> pairs; // saved together in one transaction
        int n = 0, lostReported = 0;
        const auto insert = [](const QSqlDatabase &c, const QString &id, const QString &station) {
            db::exec(c, QStringLiteral("insert into munkalap (munkalap_azon, munkalap_megjegyzes) values (:a, :m)"),
                     {{QStringLiteral("a"), id}, {QStringLiteral("m"), station}});
        };
        // One save of a station: every third saves two rows in one transaction.
        const auto save = [&](const QString &station) {
            QStringList ids{QStringLiteral("U%1").arg(++n, 6, 10, QLatin1Char('0'))};
            if (n % 3 == 0)
                ids << QStringLiteral("U%1").arg(++n, 6, 10, QLatin1Char('0'));
            // not database(station): that would try to open a closed one itself
            const QSqlDatabase c = QSqlDatabase::database(station, false);
            try {
                if (ids.size() == 2) {
                    db::inTransaction(c, [&] {
                        for (const QString &id : std::as_const(ids))
                            insert(c, id, station);
                    });
                    pairs << ids;
                } else {
                    insert(c, ids.first(), station);
                }
                committed << ids;
                return true;
            } catch (const db::DbError &e) {
                // the lost connection is told, in words
                if (e.text().isEmpty())
                    QTest::qFail("an interrupted save without a message", __FILE__, __LINE__);
                ++lostReported;
                unknown << ids;
                if (ids.size() == 2)
                    pairs << ids;
                return false;
            }
        };
        const auto portOf = [](const QString &station) {
            QSqlQuery q = db::exec(QSqlDatabase::database(station, false), QStringLiteral("select @@port"));
            return q.next() ? q.value(0).toInt() : 0;
        };

        const int cycles = 2;
        int checked = 0;
        for (int cycle = 1; cycle <= cycles; ++cycle) {
            if (cycle > 1) // back to the first node of its list
                workstation(list, QStringLiteral("127.0.0.1:%1, 127.0.0.1:%2").arg(port2()).arg(port1()), 0,
                            QStringLiteral("anna"));
            QCOMPARE(portOf(list), port2());
            QCOMPARE(portOf(single), port2());
            const int reconnects = db::reconnectCount(list);
            for (int i = 0; i < 10; ++i) {
                QVERIFY(save(list));
                QVERIFY(save(single));
            }
            // saving goes on while the node shuts down
            std::unique_ptr<QProcess> stop(clusterCommand({QStringLiteral("stop"), QStringLiteral("2")}));
            while (!stop->waitForFinished(20)) {
                save(list);
                save(single);
            }
            QString out;
            QVERIFY2(finished(stop.get(), &out), qPrintable(out));

            QVERIFY(save(list));                 // on node 1 now
            QCOMPARE(portOf(list), port1());
            QVERIFY(db::reconnectCount(list) > reconnects);
            QVERIFY(!save(single));              // its only server is down: told so
            QVERIFY(!save(single));              // and again, without harm

            std::unique_ptr<QProcess> start(clusterCommand({QStringLiteral("start"), QStringLiteral("2")}));
            QVERIFY2(finished(start.get(), &out), qPrintable(out));
            QVERIFY(save(single));               // the same node again
            QCOMPARE(portOf(single), port2());
            QVERIFY(save(list));

            // every save reported done is on both nodes, once
            QSqlDatabase::database(kPeer, false).close();
            QVERIFY(m_db->openPeerAdmin(kPeer).isOpen());
            for (const QString &id : std::as_const(committed)) {
                QCOMPARE(onBothNodes(QStringLiteral("select count(*) from munkalap where munkalap_azon = ?"), {id}).toInt(), 1);
                ++checked;
            }
            for (const QStringList &pair : std::as_const(pairs))
                QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from munkalap where munkalap_azon in (?, ?)"),
                                      {pair.at(0), pair.at(1)}).toInt() % 2, 0);
            onBothNodes(QStringLiteral("select count(*) from munkalap"));
            // a reported save may or may not be there, whole
            for (const QString &id : std::as_const(unknown))
                QVERIFY(m_db->scalar(QStringLiteral("select count(*) from munkalap where munkalap_azon = ?"), {id}).toInt() <= 1);
        }
        qInfo("node 2 stopped and started %d times under two working stations: %d rows saved, %d saves reported as "
              "interrupted; %d row checks on both nodes, none missing",
              cycles, int(committed.size()), lostReported, checked);
    }

    // The shared results table on two nodes at once, with connections whose
    // numbers coincide (each node counts its own): each sees and empties its
    // own rows only.
    void costAnalysisOnBothNodes()
    {
        const QStringList ids{QStringLiteral("2026-000011"), QStringLiteral("2026-000012"), QStringLiteral("2026-000013")};
        for (const QString &id : ids)
            m_db->exec(QStringLiteral("insert into munkalap (munkalap_azon, munkalap_fazis, munkalap_vallalasi_osszeg)"
                                      " values (?, 'Lezart', 1000)"), {id});
        // a connection on each node with the same connection number
        const QString one = QStringLiteral("elemzes_1"), two = QStringLiteral("elemzes_2");
        const auto threadId = [](const QSqlDatabase &c) {
            QSqlQuery q(c);
            return q.exec(QStringLiteral("select connection_id()")) && q.next() ? q.value(0).toLongLong() : -1;
        };
        QSqlDatabase c1 = m_db->openAdmin(one);
        QSqlDatabase c2 = m_db->openPeerAdmin(two);
        for (int i = 0; i < 20000 && threadId(c1) != threadId(c2); ++i) {
            // the node that is behind opens a new one
            if (threadId(c1) < threadId(c2)) {
                c1.close();
                c1 = m_db->openAdmin(one);
            } else {
                c2.close();
                c2 = m_db->openPeerAdmin(two);
            }
        }
        QCOMPARE(threadId(c1), threadId(c2));
        {
            QSqlQuery a(c1), b(c2);
            QVERIFY(a.exec(QStringLiteral("call SetKoltsegElemzesUrites()")));
            QVERIFY(b.exec(QStringLiteral("call SetKoltsegElemzesUrites()")));
            QVERIFY(a.exec(QStringLiteral("select GetEgyMunkalapKoltsegElemzes('%1')").arg(ids.at(0))));
            QVERIFY(b.exec(QStringLiteral("select GetEgyMunkalapKoltsegElemzes('%1')").arg(ids.at(1))));
            QVERIFY(b.exec(QStringLiteral("select GetEgyMunkalapKoltsegElemzes('%1')").arg(ids.at(2))));
            const auto own = [](QSqlQuery &q) {
                QStringList rows;
                if (q.exec(QStringLiteral("select jme_munkalap_azon from y_jelentes_munkalap_elemzes"
                                          " where jme_kapcsolat = GetKapcsolatAzon() order by jme_munkalap_azon")))
                    while (q.next())
                        rows << q.value(0).toString();
                return rows;
            };
            QCOMPARE(own(a), QStringList{ids.at(0)});
            QCOMPARE(own(b), (QStringList{ids.at(1), ids.at(2)}));
            // node 2 empties its own rows; node 1's stay
            QVERIFY(b.exec(QStringLiteral("call SetKoltsegElemzesUrites()")));
            QCOMPARE(own(b), QStringList{});
            QCOMPARE(own(a), QStringList{ids.at(0)});
        }
        c1.close();
        c2.close();
        QSqlDatabase::removeDatabase(one);
        QSqlDatabase::removeDatabase(two);
    }

    // A node cut off from the rest of the cluster refuses every statement
    // (1047). A workstation whose server list goes on to another node leaves
    // it: the next write and read run on node 1, and a new connection with
    // the same list skips node 2 at once.
    void nodeCutOffIsLeft()
    {
        const QString list = QStringLiteral("elvagott_lista"), fresh = QStringLiteral("uj_lista");
        const QString servers = QStringLiteral("127.0.0.1:%1, 127.0.0.1:%2").arg(port2()).arg(port1());
        workstation(list, servers, 0, QStringLiteral("anna"));
        QSqlQuery peer(QSqlDatabase::database(kPeer));
        const auto status = [&](const QString &name) {
            return peer.exec(QStringLiteral("show status like '%1'").arg(name)) && peer.next() ? peer.value(1).toString()
                                                                                                : QString();
        };
        const auto waitFor = [&](const QString &name, const QString &value) {
            for (int i = 0; i < 1200 && status(name) != value; ++i)
                QThread::msleep(100);
            return status(name) == value;
        };
        const auto guard = qScopeGuard([&] {
            closeConnection(list);
            closeConnection(fresh);
            // node 2 joins again for what runs after
            peer.exec(QStringLiteral("set global wsrep_provider_options = 'gmcast.isolate=0'"));
            waitFor(QStringLiteral("wsrep_local_state_comment"), QStringLiteral("Synced"));
        });
        const auto portOf = [](const QString &connection) {
            QSqlQuery q = db::exec(QSqlDatabase::database(connection),
                                   QStringLiteral("select @@port from munkalap limit 1"));
            return q.next() ? q.value(0).toInt() : -1;
        };
        QCOMPARE(portOf(list), port2());

        QVERIFY(peer.exec(QStringLiteral("set global wsrep_provider_options = 'gmcast.isolate=1'")));
        QVERIFY(waitFor(QStringLiteral("wsrep_ready"), QStringLiteral("OFF")));

        db::exec(QSqlDatabase::database(list),
                 QStringLiteral("update munkalap set munkalap_megjegyzes = 'elvagva' where munkalap_azon = :azon"),
                 {{QStringLiteral("azon"), kWorksheet}});
        QCOMPARE(m_db->scalar(QStringLiteral("select munkalap_megjegyzes from munkalap where munkalap_azon = ?"), {kWorksheet})
                     .toString(),
                 QStringLiteral("elvagva"));
        QCOMPARE(portOf(list), port1());
        QVERIFY(db::reconnectCount(list) >= 1);

        workstation(fresh, servers, 0, QStringLiteral("bela"));
        QCOMPARE(portOf(fresh), port1());
    }
};

QTEST_GUILESS_MAIN(TstCluster)
#include "tst_cluster.moc"
