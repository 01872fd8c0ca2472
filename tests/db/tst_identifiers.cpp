// Identifier generators under concurrent connections.
#include "testdatabase.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <mutex>
#include <thread>

// All slots share the one TestDatabase made in initTestCase, so the counters keep advancing from
// slot to slot; existingIdentifiersAreSkipped therefore reads the counter's current value instead
// of assuming a starting number.
class TstIdentifiers : public QObject
{
    Q_OBJECT

    TestDatabase *m_db = nullptr;

    // Calls `expr` `perThread` times on each of `threads` connections at once.
    QStringList hammer(const QString &expr, int threads, int perThread)
    {
        QStringList all;
        QStringList errors;
        // lock guards both all and errors; each worker collects into its own list and appends it
        // once at the end, so the draws themselves run without holding the lock.
        std::mutex lock;
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t) {
            // t is captured by value, so each thread gets its own connection name gen_0, gen_1 and
            // so on; a QSqlDatabase connection is used only from the thread that opened it, and
            // the names must differ for the connections to coexist.
            workers.emplace_back([&, t] {
                const QString name = QStringLiteral("gen_%1").arg(t);
                QStringList mine;
                {
                    // on a cluster every second connection draws on the other node
                    QSqlDatabase db = t % 2 ? m_db->openPeerAdmin(name) : m_db->openAdmin(name);
                    if (!db.isOpen()) {
                        std::lock_guard g(lock);
                        errors << db.lastError().text();
                    } else {
                        QSqlQuery q(db);
                        for (int i = 0; i < perThread; ++i) {
                            bool ok = q.exec(QStringLiteral("select ") + expr) && q.next();
                            // Nodes certify concurrent draws of one counter: the loser
                            // gets a deadlock error, nothing was issued, and it asks again.
                            while (!ok && TestDatabase::onCluster() && q.lastError().nativeErrorCode() == QLatin1String("1213"))
                                ok = q.exec(QStringLiteral("select ") + expr) && q.next();
                            // After the first failure this thread stops; its partial results are
                            // still merged, so concurrentUnique's size check also shows the
                            // shortfall.
                            if (!ok) {
                                std::lock_guard g(lock);
                                errors << q.lastError().text();
                                break;
                            }
                            mine << q.value(0).toString();
                        }
                    }
                    db.close();
                }
                // The inner block ends the last QSqlDatabase handle before removeDatabase;
                // removing a connection while a handle still holds it makes Qt warn and leaves
                // that handle unusable.
                QSqlDatabase::removeDatabase(name);
                std::lock_guard g(lock);
                all << mine;
            });
        }
        for (auto &w : workers)
            w.join();
        if (!errors.isEmpty())
            qWarning() << errors;
        // QVERIFY2 returns from the function it appears in, and that function must return void;
        // the immediately called lambda provides one, so a failure is recorded and hammer still
        // returns the values it got.
        [&] { QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n')))); }();
        return all;
    }

private slots:
    void initTestCase()
    {
        m_db = new TestDatabase(QStringLiteral("ids"));
        REQUIRE_TEST_DB(*m_db);
    }
    void cleanupTestCase() { delete m_db; }

    void concurrentUnique_data()
    {
        QTest::addColumn<QString>("expr");
        QTest::addColumn<int>("maxLength");
        QTest::newRow("worksheet") << "generate_munkalap_azon()" << 11;
        QTest::newRow("company") << "generate_cegadat_cnr()" << 10;
        QTest::newRow("lookup code") << "torzs_azon_general('HELY')" << 5;
    }
    void concurrentUnique()
    {
        QFETCH(QString, expr);
        QFETCH(int, maxLength);
        const int threads = 8, perThread = 40;
        // 8 threads × 40 draws = 320 identifiers expected; the set built next has 320 entries only
        // if no value came out twice.
        const QStringList ids = hammer(expr, threads, perThread);
        QCOMPARE(ids.size(), threads * perThread);
        const QSet<QString> unique(ids.begin(), ids.end());
        QCOMPARE(unique.size(), ids.size());
        for (const QString &id : ids) {
            QVERIFY2(!id.isEmpty() && id.size() <= maxLength, qPrintable(id));
        }
    }

    void worksheetIdentifierForm()
    {
        const QString id = m_db->scalar(QStringLiteral("select generate_munkalap_azon()")).toString();
        // Expected form is the year, a dash and six digits, e.g. YYYY-000042: 4 + 1 + 6 = 11
        // characters, and the part after the dash must parse as an integer.
        QCOMPARE(id.size(), 11);
        QCOMPARE(id.left(4), QString::number(QDate::currentDate().year()));
        QCOMPARE(id.at(4), QLatin1Char('-'));
        bool ok = false;
        id.mid(5).toInt(&ok);
        QVERIFY(ok);
    }

    void existingIdentifiersAreSkipped()
    {
        // rows entered with identifiers ahead of the counter (imported data)
        const QString year = QString::number(QDate::currentDate().year());
        // next is the number the counter would issue for this year's part. If the counter holds
        // 41, rows YYYY-000042, YYYY-000043 and YYYY-000044 are inserted by hand, and the
        // generator is expected to step past them to YYYY-000045.
        const int next = m_db->scalar(QStringLiteral("select sz_ertek + 1 from _azon_szamlalo"
                                                     " where sz_nev = 'munkalap' and sz_resz = ?"), {year}).toInt();
        for (int i = 0; i < 3; ++i)
            m_db->exec(QStringLiteral("insert into munkalap (munkalap_azon) values (?)"),
                       {QStringLiteral("%1-%2").arg(year).arg(next + i, 6, 10, QLatin1Char('0'))});
        // Inserts a company whose number is the cegadat counter plus one, cast to text; the next
        // generated number must not equal any existing row, which the count of 0 below checks.
        m_db->exec(QStringLiteral("insert into cegadat (Cegadat_Cnr, Cegadat_Cegnev) values"
                                  " (cast((select sz_ertek + 1 from _azon_szamlalo where sz_nev = 'cegadat') as char), 'Import Kft.')"));
        const QString id = m_db->scalar(QStringLiteral("select generate_munkalap_azon()")).toString();
        QCOMPARE(id, QStringLiteral("%1-%2").arg(year).arg(next + 3, 6, 10, QLatin1Char('0')));
        const QString cnr = m_db->scalar(QStringLiteral("select generate_cegadat_cnr()")).toString();
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from cegadat where Cegadat_Cnr = ?"), {cnr}).toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(TstIdentifiers)
#include "tst_identifiers.moc"
