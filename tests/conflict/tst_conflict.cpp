// Two workstations on one database, each with its own connection as the
// program opens it: a write never silently overwrites or resurrects what the
// other one did, a transaction over several data sets rolls the screen back
// with the database, and a deadlock is retried.
#include "testdatabase.h"

#include "data/komponensszovegek.h"
#include "db/connection.h"
#include "db/dberror.h"
#include "db/memdataset.h"
#include "db/literal.h"
#include "db/sqldataset.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "db/writetransaction.h"
#include "widgets/dialogs.h"
#include "widgets/guardedapplication.h"

#include <QProcess>
#include <QSemaphore>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QtTest>

#include <memory>
#include <stdexcept>

using db::DataSet;
using db::RowChangedError;
using db::SqlDataSet;

namespace {

// Connection names of the two stations; every data set and transaction below is tied to one of
// them by this name.
const QString kA = QStringLiteral("station_a");
const QString kB = QStringLiteral("station_b");
const QString kPrice = QStringLiteral("Termek_egysegar");
const QString kName = QStringLiteral("Termek_Megnevezes");

// What a failed write threw, or nothing.
struct Outcome {
    // Set only when a RowChangedError was caught; the other fields are meaningful only then.
    bool thrown = false;
    // Defaults to Changed, so a test must check thrown before it trusts kind.
    RowChangedError::Kind kind = RowChangedError::Kind::Changed;
    QString by;
    QDateTime at;
};

// Runs the write and records a RowChangedError in the returned Outcome. Any other exception passes
// through and fails the test function, so each case that expects a database error must catch it
// itself.
Outcome attempt(const std::function<void()> &write)
{
    Outcome o;
    try {
        write();
    } catch (const RowChangedError &e) {
        o.thrown = true;
        o.kind = e.kind();
        o.by = e.changedBy();
        o.at = e.changedAt();
    }
    return o;
}

} // namespace

class TstConflict : public QObject
{
    Q_OBJECT

    TestDatabase *m_db = nullptr;
    // Set in init() to the lower of the two product keys.
    int m_id = 0; // the product both stations edit

    // On a cluster the second station works on the other node.
    QSqlDatabase station(const QString &name, const QString &user, int port)
    {
        // Both stations use the same database, login and password from the test configuration;
        // only the port differs, so on a single server both ports can point at the same node.
        db::ConnectionParams p;
        p.host = QStringLiteral("127.0.0.1");
        p.port = port;
        p.database = m_db->kemenyName();
        p.user = TestDatabase::configValue(QStringLiteral("database"), QStringLiteral("user"));
        p.password = TestDatabase::configValue(QStringLiteral("database"), QStringLiteral("password"));
        // db::openConnection registers the connection under name, which is how
        // QSqlDatabase::database(kA) and db::transactionDepth(kA) find it later.
        const QSqlDatabase c = db::openConnection(name, p);
        // Registered as a session statement rather than run once on c. The tests expect a conflict
        // to report this user name for changes made through the connection, including changes made
        // by a stored routine called through it.
        db::addSessionStatement(name, QStringLiteral("SET @modosito_felhasznalo = ") + db::literal(user, c));
        return c;
    }
    // Opens at once and is ordered by key, so the row positions used by rowValue and recordCount
    // stay the same from test to test.
    std::unique_ptr<SqlDataSet> products(const QString &connection)
    {
        auto ds = std::make_unique<SqlDataSet>(QSqlDatabase::database(connection),
                                               QStringLiteral("select * from termek order by Termek_CikkSzam"));
        ds->open();
        return ds;
    }
    // Reads through the test's own connection, not a station's, so it sees only what was
    // committed.
    double storedPrice() { return m_db->scalar(QStringLiteral("select Termek_egysegar from termek where Termek_CikkSzam = ?"), {m_id}).toDouble(); }
    // True only when exactly one row has the key; after a delete it returns false and
    // storedPrice() would read a missing row.
    bool stored() { return m_db->scalar(QStringLiteral("select count(*) from termek where Termek_CikkSzam = ?"), {m_id}).toInt() == 1; }

private slots:
    void initTestCase()
    {
        // Must run before any message text is produced; handlerOffersReload compares the start of
        // the conflict prompt word for word.
        KomponensSzovegekTelepit(); // the messages are read in Hungarian
        m_db = new TestDatabase(QStringLiteral("conflict"), {false, false});
        // Stops the whole test case when no test database is reachable.
        REQUIRE_TEST_DB(*m_db);
        // The return values are dropped; the connections stay registered under kA and kB for the
        // test functions.
        station(kA, QStringLiteral("anna"), qEnvironmentVariableIntValue("FUMARO_DB_PORT"));
        station(kB, QStringLiteral("bela"), TestDatabase::peerPort());
        // Doubles the price of one product. On the row init() prices at 100, it yields 200, the
        // value several tests expect after an outside change.
        m_db->exec(QStringLiteral("create procedure dragit(p_azon int) "
                                  "update termek set Termek_egysegar = Termek_egysegar * 2 where Termek_CikkSzam = p_azon"));
    }
    void cleanupTestCase()
    {
        // Passing false for open fetches the registered connection without reopening it just to
        // close it.
        QSqlDatabase::database(kA, false).close();
        QSqlDatabase::database(kB, false).close();
        delete m_db;
    }
    void init()
    {
        // Every test function starts from the same rows. The product rows get fresh keys, which is
        // why m_id is read again below.
        m_db->exec(QStringLiteral("delete from termek"));
        m_db->exec(QStringLiteral("delete from torzs"));
        m_db->exec(QStringLiteral("insert into termek (Termek_Megnevezes, Termek_egysegar) values ('Bélés', 100), ('Kupak', 5)"));
        // The lower key is the row priced 100; the expectations below, such as 150 after an
        // unopposed edit, rely on that.
        m_id = m_db->scalar(QStringLiteral("select min(Termek_CikkSzam) from termek")).toInt();
        // Two code rows, ordered by their second key: row 0 is the one nestedRollback expects to
        // stay untouched, and row 1 is the one it edits.
        m_db->exec(QStringLiteral("insert into torzs values ('SZIN', '1', 'Piros'), ('SZIN', '2', 'Kék')"));
    }

    // Station B acts (before A starts editing, or between A's edit and post);
    // then A posts its price or deletes the row.
    void interleavings_data()
    {
        // What station B does to the shared row.
        QTest::addColumn<QString>("other");     // price, name, delete, none
        // True runs B's action before A's edit, false between A's setValue and post; when mine is
        // delete, only true is used.
        QTest::addColumn<bool>("beforeEdit");
        QTest::addColumn<QString>("mine");      // price, delete
        // Empty means A's write must succeed.
        QTest::addColumn<QString>("conflict");  // "", changed, deleted
        // Checked only when rowStored is true.
        QTest::addColumn<double>("price");      // stored afterwards
        QTest::addColumn<bool>("rowStored");

        // For example, with nobody else acting, A's edit from 100 to 150 is stored and no error is
        // thrown.
        QTest::newRow("nobody else") << "none" << true << "price" << "" << 150.0 << true;
        QTest::newRow("price changed, then my price") << "price" << true << "price" << "changed" << 200.0 << true;
        QTest::newRow("price changed while I edit it") << "price" << false << "price" << "changed" << 200.0 << true;
        // B changed another column of the row, so A's price change is written over it without a
        // conflict.
        QTest::newRow("name changed, my price merges") << "name" << false << "price" << "" << 150.0 << true;
        QTest::newRow("deleted, then my price") << "delete" << true << "price" << "deleted" << 0.0 << false;
        QTest::newRow("deleted while I edit") << "delete" << false << "price" << "deleted" << 0.0 << false;
        QTest::newRow("price changed, I delete") << "price" << true << "delete" << "changed" << 200.0 << true;
        // A delete is refused even when only another column changed, so the price stays at 100.
        QTest::newRow("name changed, I delete") << "name" << true << "delete" << "changed" << 100.0 << true;
        QTest::newRow("deleted, I delete") << "delete" << true << "delete" << "deleted" << 0.0 << false;
        QTest::newRow("nobody else, I delete") << "none" << true << "delete" << "" << 0.0 << false;
    }
    void interleavings()
    {
        QFETCH(QString, other);
        QFETCH(bool, beforeEdit);
        QFETCH(QString, mine);
        QFETCH(QString, conflict);
        QFETCH(double, price);
        QFETCH(bool, rowStored);

        // Both data sets read the rows before B acts, so A's copy of the row is stale whenever B
        // changes or deletes it.
        auto a = products(kA);
        auto b = products(kB);
        QVERIFY(a->locate(QStringLiteral("Termek_CikkSzam"), m_id));
        QVERIFY(b->locate(QStringLiteral("Termek_CikkSzam"), m_id));
        const auto otherActs = [&] {
            if (other == QLatin1String("price") || other == QLatin1String("name")) {
                b->edit();
                if (other == QLatin1String("price"))
                    b->setValue(kPrice, 200);
                else
                    b->setValue(kName, QStringLiteral("Bélés, új"));
                b->post();
            } else if (other == QLatin1String("delete")) {
                // remove() on B writes at once; no post follows.
                b->remove();
            }
        };
        if (beforeEdit)
            otherActs();
        Outcome o;
        if (mine == QLatin1String("price")) {
            a->edit();
            a->setValue(kPrice, 150);
            if (!beforeEdit)
                otherActs();
            o = attempt([&] { a->post(); });
        } else {
            o = attempt([&] { a->remove(); });
        }

        // The error type is the only signal here: a refused write must throw a RowChangedError,
        // not fail quietly.
        QCOMPARE(o.thrown, !conflict.isEmpty());
        QCOMPARE(stored(), rowStored);
        // storedPrice() is meaningful only while the row still exists.
        if (rowStored)
            QCOMPARE(storedPrice(), price);
        if (conflict.isEmpty())
            return;
        QCOMPARE(o.kind, conflict == QLatin1String("deleted") ? RowChangedError::Kind::Deleted
                                                                : RowChangedError::Kind::Changed);
        // A Deleted conflict has no author or time to report, so only a Changed conflict is
        // checked for them.
        if (o.kind == RowChangedError::Kind::Changed) {
            QCOMPARE(o.by, QStringLiteral("bela"));
            // The change time must be within two minutes of now, which allows for clock skew
            // between the server and the test.
            QVERIFY(qAbs(o.at.secsTo(QDateTime::currentDateTime())) < 120);
        }
        // nothing written, the edit kept, the row still on screen
        QCOMPARE(a->asInt(QStringLiteral("Termek_CikkSzam")), m_id);
        if (mine == QLatin1String("price")) {
            // After a refused post, A must still be editing with its own value of 150, so the user
            // can decide what to do with it.
            QCOMPARE(a->state(), DataSet::State::Edit);
            QCOMPARE(a->asDouble(kPrice), 150.0);
        }
        // dropping the own edit shows the row as it is now, or takes it away
        const int rows = a->recordCount();
        // Throws away A's own edit and fetches the row as the database now holds it.
        a->reloadRow();
        QCOMPARE(a->state(), DataSet::State::Browse);
        if (rowStored) {
            // When the row still exists it keeps its place; when B deleted it, it leaves the data
            // set and recordCount drops by one.
            QCOMPARE(a->recordCount(), rows);
            QCOMPARE(a->asDouble(kPrice), price);
            // and the next edit goes through
            a->edit();
            a->setValue(kPrice, 300);
            // After the reload, A's copy matches the database, so this write is not a conflict and
            // stores 300.
            a->post();
            QCOMPARE(storedPrice(), 300.0);
        } else {
            QCOMPARE(a->recordCount(), rows - 1);
            QVERIFY(a->find(QStringLiteral("Termek_CikkSzam"), m_id) < 0);
        }
    }

    // Changes that do not come from a data set are seen just the same.
    void changesFromOutside_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("stored routine") << "routine";
        QTest::newRow("command-line client") << "client";
    }
    void changesFromOutside()
    {
        QFETCH(QString, how);
        auto a = products(kA);
        QVERIFY(a->locate(QStringLiteral("Termek_CikkSzam"), m_id));
        a->edit();
        a->setValue(kPrice, 150);
        QString expectedBy;
        if (how == QLatin1String("routine")) {
            // Goes through station B's connection, so the expected author is B's user name from
            // its session statement.
            db::exec(QSqlDatabase::database(kB), QStringLiteral("call dragit(:id)"), {{QStringLiteral("id"), m_id}});
            expectedBy = QStringLiteral("bela");
        } else {
            QProcess p;
            // A separate client process logs in over the local socket without the session
            // statement, so the change can only be attributed to its login.
            p.start(QStringLiteral("mariadb"),
                    {QStringLiteral("--socket=") + qEnvironmentVariable("FUMARO_DB_SOCKET"), m_db->kemenyName(),
                     QStringLiteral("-e"), QStringLiteral("call dragit(%1)").arg(m_id)});
            // Waits up to 30 seconds for the client to finish; an exit code other than 0 means the
            // routine did not run.
            QVERIFY(p.waitForFinished(30000));
            QCOMPARE(p.exitCode(), 0);
            // The expected author is the login name of the test's own connection, cut at the '@'
            // of user().
            expectedBy = m_db->scalar(QStringLiteral("select substring_index(user(), '@', 1)")).toString();
        }
        // The routine doubled the stored price to 200 while A held 100 in its copy, so A's post of
        // 150 must be refused.
        const Outcome o = attempt([&] { a->post(); });
        QVERIFY(o.thrown);
        QCOMPARE(o.by, expectedBy);
        QVERIFY(o.at.isValid());
        QCOMPARE(storedPrice(), 200.0);
        QCOMPARE(a->state(), DataSet::State::Edit);
        QCOMPARE(a->asDouble(kPrice), 150.0);
    }

    // Statements of the caller's own, with :OLD_ values: the row is checked the
    // same way, and a statement that matched no row is never taken for saved.
    // Without a key the row cannot be checked: such a data set is refused
    // when it opens (a programming error), before anyone edits through it.
    void callerStatements_data()
    {
        // An empty key runs the data set on a computed key column only, which leaves it with
        // nothing to check the row by.
        QTest::addColumn<QString>("key");       // key fields given, or none
        // Station B is not involved here; the test's own connection changes or deletes the row.
        QTest::addColumn<QString>("other");
        QTest::addColumn<bool>("conflict");
        QTest::newRow("keyed, nobody else") << "Termek_CikkSzam" << "none" << false;
        QTest::newRow("keyed, price changed") << "Termek_CikkSzam" << "price" << true;
        QTest::newRow("keyed, deleted") << "Termek_CikkSzam" << "delete" << true;
        QTest::newRow("no key: refused when opened") << "" << "none" << true;
    }
    void callerStatements()
    {
        QFETCH(QString, key);
        QFETCH(QString, other);
        QFETCH(bool, conflict);
        // The select aliases a computed expression, so the data set has no plain key column. The
        // update statement refers to it through :OLD_azon.
        auto a = std::make_unique<SqlDataSet>(QSqlDatabase::database(kA),
                                              QStringLiteral("select Termek_CikkSzam + 0 azon, Termek_egysegar from termek"));
        a->setUpdateSql(QStringLiteral("update termek set Termek_egysegar = :Termek_egysegar "
                                       "where Termek_CikkSzam = :OLD_azon"));
        // Replaces the query and the statement with ones that select the real key column, and
        // names that column as the key.
        if (!key.isEmpty()) {
            a->setUpdateTable(QStringLiteral("termek"));
            a->setSql(QStringLiteral("select Termek_CikkSzam, Termek_egysegar from termek"));
            a->setUpdateSql(QStringLiteral("update termek set Termek_egysegar = :Termek_egysegar "
                                           "where Termek_CikkSzam = :OLD_Termek_CikkSzam"));
            a->setKeyFields({key});
        }
        if (key.isEmpty()) {
            // Refused at open: no row has been read, so nothing can have been written.
            QVERIFY_THROWS_EXCEPTION(std::logic_error, a->open());
            // Shows that the refused data set wrote nothing.
            QVERIFY(stored());
            return;
        }
        a->open();
        QVERIFY(a->locate(key.isEmpty() ? QStringLiteral("azon") : key, m_id));
        a->edit();
        a->setValue(kPrice, 150);
        if (other == QLatin1String("price"))
            m_db->exec(QStringLiteral("update termek set Termek_egysegar = 200 where Termek_CikkSzam = ?"), {m_id});
        else if (other == QLatin1String("delete"))
            m_db->exec(QStringLiteral("delete from termek where Termek_CikkSzam = ?"), {m_id});
        // If the row was deleted, the update matches no row. That must throw rather than be taken
        // for saved, and the data set stays in Edit.
        const Outcome o = attempt([&] { a->post(); });
        QCOMPARE(o.thrown, conflict);
        QCOMPARE(a->state(), conflict ? DataSet::State::Edit : DataSet::State::Browse);
        if (other == QLatin1String("delete"))
            QVERIFY(!stored());
        else
            QCOMPARE(storedPrice(), conflict ? 200.0 : 150.0);
    }

    // Amounts (DECIMAL) read by a list with or without parameters (text or
    // binary protocol) are the same amounts; a change of one cent is a change.
    void amountsCompared_data()
    {
        // True selects with a :azon parameter, which the comment above ties to the binary
        // protocol; false lists the whole table as text.
        QTest::addColumn<bool>("prepared");
        QTest::addColumn<bool>("otherChangesACent");
        QTest::newRow("text, nobody else") << false << false;
        QTest::newRow("text, a cent changed") << false << true;
        QTest::newRow("prepared, nobody else") << true << false;
        QTest::newRow("prepared, a cent changed") << true << true;
    }
    void amountsCompared()
    {
        QFETCH(bool, prepared);
        QFETCH(bool, otherChangesACent);
        // munkalap is not reset by init(), so the test clears it itself.
        m_db->exec(QStringLiteral("delete from munkalap"));
        m_db->exec(QStringLiteral("insert into munkalap (munkalap_azon, munkalap_vallalasi_osszeg, munkalap_tartozik) "
                                  "values ('M-1', 1234567.50, 0.10)"));
        SqlDataSet a(QSqlDatabase::database(kA), prepared ? QStringLiteral("select * from munkalap where munkalap_azon = :azon")
                                                          : QStringLiteral("select * from munkalap"));
        // Set in both cases; only the prepared query has a :azon placeholder to use it.
        a.setParam(QStringLiteral("azon"), QStringLiteral("M-1"));
        a.setUpdateTable(QStringLiteral("munkalap"));
        a.open();
        a.edit();
        // Both amount columns are edited, so both stored values go through the row check when A
        // posts.
        a.setValue(QStringLiteral("munkalap_vallalasi_osszeg"), 99);
        a.setValue(QStringLiteral("munkalap_tartozik"), 1);
        if (otherChangesACent)
            m_db->exec(QStringLiteral("update munkalap set munkalap_vallalasi_osszeg = 1234567.51"));
        const Outcome o = attempt([&] { a.post(); });
        QCOMPARE(o.thrown, otherChangesACent);
        // Compared as whole cents to avoid floating-point error. Without a conflict it reads 99 ×
        // 100 = 9900; with one it reads the other writer's 123456751.
        QCOMPARE(m_db->scalar(QStringLiteral("select munkalap_vallalasi_osszeg * 100 from munkalap")).toLongLong(),
                 otherChangesACent ? 123456751LL : 9900LL);
    }

    // Typing a value and then the original back writes the same value: the row
    // matched, so it is saved, not a conflict (found rows, not changed rows).
    void sameValueAgainIsSaved()
    {
        auto a = products(kA);
        QVERIFY(a->locate(QStringLiteral("Termek_CikkSzam"), m_id));
        a->edit();
        // The price goes 100 → 1 → 100, so the UPDATE sent by post writes the value that is
        // already stored.
        a->setValue(kPrice, 1);
        a->setValue(kPrice, 100);
        a->post();
        // Back in Browse, so post counted the matched row as saved even though no value changed.
        QCOMPARE(a->state(), DataSet::State::Browse);
        QSqlQuery q = db::exec(QSqlDatabase::database(kA),
                               QStringLiteral("update termek set Termek_egysegar = Termek_egysegar where Termek_CikkSzam = :id"),
                               {{QStringLiteral("id"), m_id}});
        // Shows the connection reports matched rows: this UPDATE changes nothing, yet it counts 1.
        // That is why the post above was not a conflict.
        QCOMPARE(q.numRowsAffected(), 1);
    }

    // The global handler asks; Yes reloads the row, No keeps the edit.
    void handlerOffersReload_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("reload") << true;
        QTest::newRow("keep editing") << false;
    }
    void handlerOffersReload()
    {
        QFETCH(bool, answer);
        auto a = products(kA);
        QVERIFY(a->locate(QStringLiteral("Termek_CikkSzam"), m_id));
        a->edit();
        a->setValue(kPrice, 150);
        // Station B doubles the stored price to 200 while A holds 150, so A's post will be
        // refused.
        db::exec(QSqlDatabase::database(kB), QStringLiteral("call dragit(:id)"), {{QStringLiteral("id"), m_id}});
        QString asked;
        // Replaces the real dialog with a callback that records the prompt text and answers with
        // the row's value: true for Yes, false for No.
        ui::Dialogs::setTestMode([&](const ui::Dialogs::Message &m) {
            asked = m.text;
            return answer;
        });
        // guarded catches the error from post and shows it through the dialog, so no exception
        // reaches the test.
        ui::GuardedApplication::guarded([&] { a->post(); });
        // Replaced straight after use, because the callback above captures this function's local
        // variables by reference.
        ui::Dialogs::setTestMode([](const ui::Dialogs::Message &) { return false; });
        // The prompt must name station B's user; the time that follows is not compared.
        QVERIFY2(asked.startsWith(QStringLiteral("A sort időközben módosította: bela, ")), qPrintable(asked));
        QCOMPARE(a->state(), answer ? DataSet::State::Browse : DataSet::State::Edit);
        // Yes reloads the row, which shows B's 200 and returns to Browse; No keeps A's 150 in
        // Edit. Either way the database holds 200.
        QCOMPARE(a->asDouble(kPrice), answer ? 200.0 : 150.0);
        QCOMPARE(storedPrice(), 200.0);
    }

    // A save over two data sets: the inner level (a savepoint) or the outer
    // one rolls back, explicitly or by an exception; the data sets show again
    // what they showed before, and saving again works.
    void nestedRollback_data()
    {
        // Which level ends the inner block, and how.
        QTest::addColumn<QString>("how"); // inner, innerThrows, outer, outerAfterInnerCommit
        QTest::newRow("inner rolled back") << "inner";
        QTest::newRow("inner left by an exception") << "innerThrows";
        QTest::newRow("outer rolled back") << "outer";
        QTest::newRow("outer after the inner committed") << "outerAfterInnerCommit";
    }
    void nestedRollback()
    {
        QFETCH(QString, how);
        const QSqlDatabase conn = QSqlDatabase::database(kA);
        auto prod = products(kA);
        // The code rows are read through station A too, so both data sets write inside the same
        // transactions.
        auto codes = std::make_unique<SqlDataSet>(conn, QStringLiteral("select * from torzs order by torzs_azon2"));
        codes->open();
        QVERIFY(prod->locate(QStringLiteral("Termek_CikkSzam"), m_id));
        prod->edit();
        prod->setValue(kPrice, 150);
        // Row 1 is the second code row in key order; row 0 is checked later to show it was not
        // touched.
        codes->moveTo(1);
        codes->edit();
        codes->setValue(QStringLiteral("torzs_megnevezes"), QStringLiteral("Zöld"));
        // The count before the inner level appends a row, used to check that the append is undone.
        const int codeRows = codes->recordCount();

        {
            // The outer level. Posting inside it only writes; the write is not final until the
            // outer level commits.
            db::Transaction outer(conn);
            prod->post();
            QCOMPARE(prod->state(), DataSet::State::Browse);
            try {
                // A second Transaction on the same connection nests. The depth check below shows
                // it is counted as a second level.
                db::Transaction inner(conn);
                QCOMPARE(db::transactionDepth(kA), 2);
                codes->post();
                // Appends a third code row inside the inner level, so a rollback must also remove
                // a row from the data set.
                codes->append();
                codes->setValue(QStringLiteral("torzs_azon1"), QStringLiteral("SZIN"));
                codes->setValue(QStringLiteral("torzs_azon2"), QStringLiteral("3"));
                codes->setValue(QStringLiteral("torzs_megnevezes"), QStringLiteral("Sárga"));
                codes->post();
                QCOMPARE(codes->recordCount(), codeRows + 1);
                if (how == QLatin1String("innerThrows"))
                    throw std::runtime_error("a later step failed");
                if (how == QLatin1String("inner"))
                    inner.rollback();
                else
                    inner.commit();
            } catch (const std::runtime_error &) {
            }
            // Whichever way the inner level ended, only the outer level is still open.
            QCOMPARE(db::transactionDepth(kA), 1);
            if (how.startsWith(QLatin1String("inner"))) {
                // the codes show their edit again, the product stays saved
                QCOMPARE(codes->state(), DataSet::State::Edit);
                // The appended row is gone again, and the current row is back on row 1 with its
                // unsaved edit.
                QCOMPARE(codes->recordCount(), codeRows);
                QCOMPARE(codes->recNo(), 1);
                QCOMPARE(codes->asString(QStringLiteral("torzs_megnevezes")), QStringLiteral("Zöld"));
                QCOMPARE(codes->rowValue(0, codes->fieldIndex(QStringLiteral("torzs_megnevezes"))).toString(),
                         QStringLiteral("Piros"));
                outer.commit();
            } else {
                // Rolling back the outer level undoes the product's post as well. The product data
                // set returns to Edit with 150, even though post had already moved it to Browse.
                outer.rollback();
                QCOMPARE(prod->state(), DataSet::State::Edit);
                QCOMPARE(prod->asDouble(kPrice), 150.0);
                QCOMPARE(codes->state(), DataSet::State::Edit);
                QCOMPARE(codes->recordCount(), codeRows);
                QCOMPARE(codes->asString(QStringLiteral("torzs_megnevezes")), QStringLiteral("Zöld"));
                // The product rows themselves are unchanged: row 1 in key order is still the
                // second product.
                QCOMPARE(prod->rowValue(1, prod->fieldIndex(kName)).toString(), QStringLiteral("Kupak"));
            }
        }
        // Both Transaction objects are gone, so no level remains open on station A.
        QCOMPARE(db::transactionDepth(kA), 0);
        const bool outerCommitted = how.startsWith(QLatin1String("inner"));
        // Only the inner cases commit the outer level, keeping the product at 150; otherwise it is
        // back at 100. The code rows are unchanged in all four cases, since every inner level was
        // rolled back or its commit was undone by the outer rollback.
        QCOMPARE(storedPrice(), outerCommitted ? 150.0 : 100.0);
        QCOMPARE(m_db->scalar(QStringLiteral("select group_concat(torzs_megnevezes order by torzs_azon2) from torzs")).toString(),
                 QStringLiteral("Piros,Kék"));
        // pressing save again stores what is on screen
        db::inTransaction(conn, [&] {
            prod->post();
            codes->post();
        });
        QCOMPARE(storedPrice(), 150.0);
        QCOMPARE(m_db->scalar(QStringLiteral("select torzs_megnevezes from torzs where torzs_azon2 = '2'")).toString(),
                 QStringLiteral("Zöld"));
    }

    // A master row and its details inserted in one transaction that fails on
    // a later detail: after the rollback nothing of it is stored, also not the
    // detail row that was pending when the master was put back.
    void masterAndDetailsRollBackTogether()
    {
        const QSqlDatabase conn = QSqlDatabase::database(kA);
        // kemeny is emptied first because its rows point at munkalap rows.
        m_db->exec(QStringLiteral("delete from kemeny"));
        m_db->exec(QStringLiteral("delete from munkalap"));
        m_db->exec(QStringLiteral("insert into munkalap (munkalap_azon, munkalap_cegnev) values ('M-1', 'Régi')"));
        SqlDataSet master(conn, QStringLiteral("select * from munkalap order by munkalap_azon"));
        master.setUpdateTable(QStringLiteral("munkalap"));
        master.setKeyFields({QStringLiteral("munkalap_azon")});
        SqlDataSet detail(conn, QStringLiteral("select * from kemeny order by kemeny_azon"));
        detail.setUpdateTable(QStringLiteral("kemeny"));
        // The detail's kemeny_munkalap_azon is tied to the master's munkalap_azon, so each
        // appended detail belongs to the master's current row.
        detail.setMaster(&master, {{QStringLiteral("kemeny_munkalap_azon"), QStringLiteral("munkalap_azon")}});
        master.open();
        detail.open();
        bool failed = false;
        try {
            // If anything throws before commit, t leaves scope and the depth check below shows the
            // transaction is closed.
            db::Transaction t(conn);
            master.append();
            master.setValue(QStringLiteral("munkalap_azon"), QStringLiteral("M-2"));
            master.post();
            // The first detail row is written. The second, 40 characters long, makes its post
            // throw a DbError after the master row and one detail are already written inside t.
            for (const QString &size : {QStringLiteral("20"), QString(40, u'9')}) { // the second is too long
                detail.append();
                detail.setValue(QStringLiteral("kemeny_kurto_atmeroje"), size);
                detail.post();
            }
            t.commit();
        } catch (const db::DbError &) {
            failed = true;
        }
        QVERIFY(failed);
        // The rollback removed both the written master row and the first detail row; only the
        // 'M-1' row from the setup remains.
        QCOMPARE(db::transactionDepth(kA), 0);
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from kemeny")).toInt(), 0);
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from munkalap")).toInt(), 1);
        // the master shows its new row again, ready to be saved once more
        QCOMPARE(master.state(), DataSet::State::Insert);
        // Compared trimmed, so padding on the read value does not matter.
        QCOMPARE(master.asString(QStringLiteral("munkalap_azon")).trimmed(), QStringLiteral("M-2"));
        QVERIFY(!detail.isEditing());
        // The detail rows written in the transaction are gone from the data set as well.
        QCOMPARE(detail.recordCount(), 0);
        // nothing is posted later either, when the user gives up the new row
        master.cancel();
        // Cancelling and moving the master must not post a detail row that was still pending; the
        // counts stay as they were.
        master.first();
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from kemeny")).toInt(), 0);
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from munkalap")).toInt(), 1);
    }

    // A data set that writes together with its hooks: a journal row written by
    // a BeforePost/BeforeDelete hook exists exactly when the change does.
    void hookWritesCommitWithRow_data()
    {
        QTest::addColumn<bool>("remove");
        // The change is made through the test's own connection, not station B.
        QTest::addColumn<bool>("otherFirst"); // station B changes the row first: A's write is refused
        QTest::newRow("post") << false << false;
        QTest::newRow("post refused") << false << true;
        QTest::newRow("delete") << true << false;
        QTest::newRow("delete refused") << true << true;
    }
    void hookWritesCommitWithRow()
    {
        QFETCH(bool, remove);
        QFETCH(bool, otherFirst);
        const QSqlDatabase conn = QSqlDatabase::database(kA);
        auto prod = products(kA);
        // The data set's post or delete and the hooks it runs share one transaction on the data
        // set's connection.
        db::setWritesInTransaction(prod.get(), true);
        QObject context;
        // The journal row goes through the same connection as the data set. So it is written or
        // undone together with the row change.
        const auto journal = [conn](DataSet &) {
            QSqlQuery q(conn);
            QVERIFY(q.exec(QStringLiteral("insert into torzs values ('NAPLO', '1', 'bejegyzés')")));
        };
        prod->addHook(DataSet::Event::BeforePost, &context, journal);
        prod->addHook(DataSet::Event::BeforeDelete, &context, journal);
        QVERIFY(prod->locate(QStringLiteral("Termek_CikkSzam"), m_id));
        if (!remove) {
            prod->edit();
            prod->setValue(kPrice, 150);
        }
        // Changes the stored price to 300 while A's copy still holds 100, so A's write is refused.
        if (otherFirst)
            m_db->exec(QStringLiteral("update termek set Termek_egysegar = 300 where Termek_CikkSzam = ?"), {m_id});
        const Outcome o = attempt([&] { remove ? prod->remove() : prod->post(); });
        QCOMPARE(o.thrown, otherFirst);
        const int entries = m_db->scalar(QStringLiteral("select count(*) from torzs where torzs_azon1 = 'NAPLO'")).toInt();
        // A refused write leaves no journal row, even though the hook ran and inserted one: the
        // refusal rolled it back.
        QCOMPARE(entries, otherFirst ? 0 : 1);
        // The transaction used for the write is closed whether the write succeeded or was refused.
        QCOMPARE(db::transactionDepth(kA), 0);
        if (otherFirst) {
            QCOMPARE(storedPrice(), 300.0);
            QVERIFY(stored());
            // A refused delete leaves the data set in Browse; a refused post keeps the edit with
            // A's 150.
            QCOMPARE(prod->state(), remove ? DataSet::State::Browse : DataSet::State::Edit);
            if (!remove)
                QCOMPARE(prod->asDouble(kPrice), 150.0);
        } else {
            QCOMPARE(stored(), !remove);
            if (!remove)
                QCOMPARE(storedPrice(), 150.0);
        }
    }

    // Two connections lock two rows in opposite order; the server picks one as
    // the deadlock victim, whose work is run again and lands after the other's.
    void deadlockIsRetried()
    {
        const QString source = qEnvironmentVariable("FUMARO_DB_SOCKET");
        // The test requires FUMARO_DB_SOCKET to be set.
        QVERIFY(!source.isEmpty());
        const int first = m_id;
        // The higher key is the product priced 5; first is the one priced 100.
        const int second = m_db->scalar(QStringLiteral("select max(Termek_CikkSzam) from termek")).toInt();
        // mineLocked tells the other thread that the main thread holds the lock on first.
        // otherLocked tells the main thread that the other thread holds the lock on second.
        QSemaphore mineLocked, otherLocked;
        QString otherError;
        const QString dbName = m_db->kemenyName();
        std::unique_ptr<QThread> other(QThread::create([&] {
            {
                // A connection of its own, made in this thread and removed in it below, after the
                // inner block has destroyed q and c.
                QSqlDatabase c = m_db->openAdmin(QStringLiteral("deadlock_other"), dbName);
                QSqlQuery q(c);
                mineLocked.acquire();
                q.exec(QStringLiteral("start transaction"));
                // heavier than the main thread's work, so the server rolls that one back
                q.exec(QStringLiteral("update torzs set torzs_megnevezes = concat(torzs_megnevezes, '+')"));
                q.exec(QStringLiteral("update termek set Termek_egysegar = Termek_egysegar + 1 where Termek_CikkSzam = %1").arg(second));
                otherLocked.release();
                // This update waits for the main thread's lock on first. Any failure here or at
                // commit is kept in otherError for the main thread to report.
                if (!q.exec(QStringLiteral("update termek set Termek_egysegar = Termek_egysegar + 1 where Termek_CikkSzam = %1").arg(first))
                    || !q.exec(QStringLiteral("commit")))
                    otherError = q.lastError().text();
                c.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("deadlock_other"));
        }));
        other->start();

        const QSqlDatabase conn = QSqlDatabase::database(kA);
        int attempts = 0;
        // Transaction::run calls the lambda again when it fails with a retryable error, which is
        // what the attempt count checks.
        db::Transaction::run(conn, [&] {
            ++attempts;
            db::exec(conn, QStringLiteral("update termek set Termek_egysegar = Termek_egysegar * 10 where Termek_CikkSzam = :id"),
                     {{QStringLiteral("id"), first}});
            // Only the first attempt waits for the other thread, so the lock cycle forms only once
            // and the retry can finish.
            if (attempts == 1) {
                mineLocked.release();
                otherLocked.acquire();
            }
            // Here the main thread waits for second while the other thread waits for first: the
            // deadlock. The server rolls back the main thread's work, which also lets the other
            // thread finish and commit.
            db::exec(conn, QStringLiteral("update termek set Termek_egysegar = Termek_egysegar * 10 where Termek_CikkSzam = :id"),
                     {{QStringLiteral("id"), second}});
        });
        QVERIFY(other->wait(60000));
        QVERIFY2(otherError.isEmpty(), qPrintable(otherError));
        // One attempt ended in the deadlock and the second succeeded.
        QCOMPARE(attempts, 2);
        // both landed: the other's +1 first, then the retried *10
        QCOMPARE(storedPrice(), 1010.0);
        QCOMPARE(m_db->scalar(QStringLiteral("select Termek_egysegar from termek where Termek_CikkSzam = ?"), {second}).toDouble(), 60.0);
        QCOMPARE(db::transactionDepth(kA), 0);
    }

    // Other errors, and errors inside an enclosing transaction, are not retried.
    void onlyRetryableErrorsAreRetried()
    {
        const QSqlDatabase conn = QSqlDatabase::database(kA);
        int attempts = 0;
        QVERIFY_THROWS_EXCEPTION(db::DbError, db::Transaction::run(conn, [&] {
            ++attempts;
            // init() already inserted this key, so the insert fails. The test expects a DbError
            // from it that is thrown after a single attempt.
            db::exec(conn, QStringLiteral("insert into torzs values ('SZIN', '1', 'Kettőzött')"));
        }));
        QCOMPARE(attempts, 1);
        attempts = 0;
        // With a transaction already open, run() does not retry, even for an error with the
        // deadlock code.
        db::Transaction outer(conn);
        try {
            db::Transaction::run(conn, [&] {
                ++attempts;
                throw db::DbError(1213, QStringLiteral("Deadlock found"));
            });
        } catch (const db::DbError &e) {
            // The error reaches the caller unchanged.
            QCOMPARE(e.code(), 1213);
        }
        QCOMPARE(attempts, 1);
        // Closes the outer level, so later tests start with no transaction open on station A.
        outer.rollback();
    }

    // A hook dies with its context object, or when it is removed.
    void hooksWithContext()
    {
        // A MemDataSet is enough to show hook handling without a database.
        db::MemDataSet ds;
        ds.addField(QStringLiteral("n"), QMetaType(QMetaType::Int));
        ds.open();
        QStringList calls;
        auto window = std::make_unique<QObject>();
        // Tied to window: the hook is dropped when that object is destroyed.
        ds.addHook(DataSet::Event::BeforePost, window.get(), [&](DataSet &) { calls << QStringLiteral("window"); });
        // Only this hook's handle is kept, so it is the only one removed by handle below.
        const auto handle = ds.addHook(DataSet::Event::BeforePost, [&](DataSet &) { calls << QStringLiteral("removed"); });
        ds.addHook(DataSet::Event::BeforePost, [&](DataSet &) { calls << QStringLiteral("plain"); });
        ds.append();
        ds.setValue(QStringLiteral("n"), 1);
        ds.post();
        // Hooks of one event run in the order they were added.
        QCOMPARE(calls, (QStringList{QStringLiteral("window"), QStringLiteral("removed"), QStringLiteral("plain")}));

        calls.clear();
        // Destroying the context object alone drops its hook; removeHook drops the second one, so
        // only the plain hook is left.
        window.reset();
        ds.removeHook(handle);
        ds.append();
        ds.setValue(QStringLiteral("n"), 2);
        ds.post();
        QCOMPARE(calls, QStringList{QStringLiteral("plain")});

        // a window closed by an earlier hook of the same event is not called either
        calls.clear();
        auto closing = std::make_unique<QObject>();
        // The first AfterPost hook destroys the context of the second hook while the same event is
        // running.
        ds.addHook(DataSet::Event::AfterPost, [&](DataSet &) { closing.reset(); });
        ds.addHook(DataSet::Event::AfterPost, closing.get(), [&](DataSet &) { calls << QStringLiteral("closed"); });
        ds.append();
        ds.setValue(QStringLiteral("n"), 3);
        ds.post();
        // The second hook is skipped, because its context is already gone when its turn comes.
        QVERIFY(!calls.contains(QStringLiteral("closed")));
    }

    // The installer upgrades an installed database again without harm, and
    // what it adds stays out of the way of the other programs on these tables.
    void installerRunsTwice()
    {
        QString out;
        const QStringList args{QStringLiteral("--no-optional")};
        // Each run's output is shown if it fails. Both runs use the same arguments, so the second
        // runs against a database the first has already upgraded.
        QVERIFY2(m_db->runInstaller(args, &out), qPrintable(out));
        QVERIFY2(m_db->runInstaller(args, &out), qPrintable(out));
        // Counted after the second run: the added sor_modosito and sor_modositva columns must all
        // be invisible, and the count must be the number given.
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from information_schema.COLUMNS where TABLE_SCHEMA = database() "
                                             "and COLUMN_NAME in ('sor_modosito', 'sor_modositva') and EXTRA like '%INVISIBLE%'")).toInt(),
                 20);
        // The triggers whose names contain sor_modositas are counted the same way after the second
        // run.
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from information_schema.TRIGGERS "
                                             "where TRIGGER_SCHEMA = database() and TRIGGER_NAME like '%sor_modositas%'")).toInt(),
                 20);
        // a peer's INSERT without a column list and its SELECT * see the old shape
        m_db->exec(QStringLiteral("insert into torzs values ('SZIN', '9', 'Fehér')"));
        QSqlQuery q = m_db->exec(QStringLiteral("select * from torzs limit 1"));
        // SELECT * returns only the three visible columns.
        QCOMPARE(q.record().count(), 3);
        // The hidden column is still filled for a row inserted without naming it.
        QVERIFY(!m_db->scalar(QStringLiteral("select sor_modositva from torzs where torzs_azon2 = '9'")).isNull());
    }
};

// Creates the application object and runs every private slot, with initTestCase first and
// cleanupTestCase last.
QTEST_MAIN(TstConflict)
#include "tst_conflict.moc"
