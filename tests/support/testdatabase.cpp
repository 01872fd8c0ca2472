/*
 * Makes a throwaway pair of databases for one test object and connections to them. The constructor
 * checks the environment scripts/test sets, derives unique database names from the tag, runs
 * scripts/db-install to create them and opens an administrator connection named after them; any
 * failure is kept in m_error instead of thrown. Administrator connections go over the Unix socket
 * as the operating-system user, while openClient goes over TCP with the user and password of the
 * INI config, as the program does. exec and scalar run statements on the administrator connection,
 * and the destructor drops both databases and their grants through it before removing it.
 */
#include "testdatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QUuid>

#include <unistd.h>
#include <pwd.h>

namespace {

QString env(const char *name) { return qEnvironmentVariable(name); }

// The effective user's login name, or root when the passwd lookup finds none; the administrator
// connections log in under it with no password set.
QString osUser()
{
    if (const passwd *pw = getpwuid(geteuid()))
        return QString::fromLocal8Bit(pw->pw_name);
    return QStringLiteral("root");
}

} // namespace

QString TestDatabase::sourceDir()
{
    // Unset, the current directory stands in, so tests run from the checkout find scripts/ without
    // it.
    const QString dir = env("FUMARO_SOURCE_DIR");
    return dir.isEmpty() ? QDir::currentPath() : dir;
}

QString TestDatabase::environmentProblem()
{
    if (env("FUMARO_DB_SOCKET").isEmpty() || env("FUMARO_DB_PORT").isEmpty())
        return QStringLiteral("No test database server: run the tests through scripts/test "
                              "(it starts the server and sets FUMARO_DB_SOCKET/FUMARO_DB_PORT).");
    // The installer script's presence is what marks a usable source folder.
    if (!QFileInfo::exists(sourceDir() + QStringLiteral("/scripts/db-install")))
        return QStringLiteral("FUMARO_SOURCE_DIR does not point at the checkout.");
    return {};
}

QString TestDatabase::configValue(const QString &section, const QString &key)
{
    // FUMARO_CONFIG overrides the checkout's var/fumaro.conf; keys are read as "section/key", e.g.
    // "database/user".
    QString file = env("FUMARO_CONFIG");
    if (file.isEmpty())
        file = sourceDir() + QStringLiteral("/var/fumaro.conf");
    QSettings s(file, QSettings::IniFormat);
    return s.value(section + QLatin1Char('/') + key).toString();
}

TestDatabase::TestDatabase(const QString &tag) : TestDatabase(tag, Options{}) {}

// Every failure is stored in m_error and leaves the object invalid; REQUIRE_TEST_DB then fails the
// test with that text.
TestDatabase::TestDatabase(const QString &tag, Options options) : m_tag(tag)
{
    m_error = environmentProblem();
    // m_kemeny stays empty here, which tells the destructor that nothing was created.
    if (!m_error.isEmpty())
        return;
    // Eight characters of a fresh UUID keep the names of parallel runs apart; the warehouse
    // database takes the same name with "_u" appended.
    const QString suffix = QUuid::createUuid().toString(QUuid::Id128).left(8);
    m_kemeny = QStringLiteral("t_%1_%2").arg(tag, suffix);
    m_uzlet = m_kemeny + QStringLiteral("_u");
    m_connection = QStringLiteral("admin_") + m_kemeny;

    QStringList args;
    // Options map onto installer flags: optional tables off adds --no-optional, demo adds --demo.
    if (!options.optionalTables)
        args << QStringLiteral("--no-optional");
    if (options.demo)
        args << QStringLiteral("--demo");
    QString out;
    if (!runInstaller(args, &out)) {
        m_error = QStringLiteral("db-install failed: ") + out;
        return;
    }
    // Registered under m_connection, the name admin() and the destructor look up later.
    QSqlDatabase db = openAdmin(m_connection);
    if (!db.isOpen())
        m_error = QStringLiteral("cannot open admin connection: ") + db.lastError().text();
}

TestDatabase::~TestDatabase()
{
    if (m_kemeny.isEmpty())
        return;
    {
        // false: an existing connection is fetched without being opened again, so only one still
        // open is used for the drops.
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        if (db.isValid() && db.isOpen()) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(m_kemeny));
            q.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(m_uzlet));
            // Rights on a dropped database stay with the user; the client's
            // user is shared by every test database, so ours go with it.
            q.exec(QStringLiteral("DELETE FROM mysql.tables_priv WHERE Db IN ('%1', '%2')").arg(m_kemeny, m_uzlet));
            q.exec(QStringLiteral("DELETE FROM mysql.db WHERE Db IN ('%1', '%2')").arg(m_kemeny, m_uzlet));
            q.exec(QStringLiteral("FLUSH PRIVILEGES"));
            db.close();
        }
    }
    // The inner block has ended, so no QSqlDatabase copy still refers to the connection when it is
    // removed, which Qt would warn about.
    QSqlDatabase::removeDatabase(m_connection);
}

QSqlDatabase TestDatabase::admin() const
{
    // With the default open argument Qt reopens this connection if it has been closed.
    return QSqlDatabase::database(m_connection);
}

QSqlDatabase TestDatabase::openAdmin(const QString &connectionName, const QString &database) const
{
    // An empty database name falls back to the worksheet database inside openAdminOn.
    return openAdminOn(env("FUMARO_DB_SOCKET"), connectionName, database);
}

bool TestDatabase::onCluster()
{
    // Both peer variables must be set; one alone counts as no cluster.
    return !env("FUMARO_DB_PEER_PORT").isEmpty() && !env("FUMARO_DB_PEER_SOCKET").isEmpty();
}

int TestDatabase::peerPort()
{
    // Off a cluster the peer is the program's own server, so its port is returned.
    return qEnvironmentVariableIntValue(onCluster() ? "FUMARO_DB_PEER_PORT" : "FUMARO_DB_PORT");
}

QSqlDatabase TestDatabase::openPeerAdmin(const QString &connectionName, const QString &database) const
{
    return openAdminOn(env(onCluster() ? "FUMARO_DB_PEER_SOCKET" : "FUMARO_DB_SOCKET"), connectionName, database);
}

QSqlDatabase TestDatabase::openAdminOn(const QString &socket, const QString &connectionName,
                                       const QString &database) const
{
    // A connection of that name is reused and reconfigured rather than added a second time.
    QSqlDatabase db = QSqlDatabase::contains(connectionName)
        ? QSqlDatabase::database(connectionName, false)
        : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), connectionName);
    db.setHostName(QStringLiteral("localhost"));
    db.setUserName(osUser());
    db.setDatabaseName(database.isEmpty() ? m_kemeny : database);
    db.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + socket);
    // An open failure is not reported here; callers check isOpen() and lastError().
    db.open();
    if (db.isOpen()) {
        QSqlQuery q(db);
        // utf8mb4 so the accented names the tests write and read go over the connection as full
        // UTF-8.
        q.exec(QStringLiteral("SET NAMES utf8mb4"));
    }
    return db;
}

QSqlDatabase TestDatabase::openClient(const QString &connectionName) const
{
    QSqlDatabase db = QSqlDatabase::contains(connectionName)
        ? QSqlDatabase::database(connectionName, false)
        : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), connectionName);
    db.setHostName(QStringLiteral("127.0.0.1"));
    db.setPort(env("FUMARO_DB_PORT").toInt());
    db.setUserName(configValue(QStringLiteral("database"), QStringLiteral("user")));
    db.setPassword(configValue(QStringLiteral("database"), QStringLiteral("password")));
    db.setDatabaseName(m_kemeny);
    db.open();
    return db;
}

bool TestDatabase::runInstaller(const QStringList &extraArgs, QString *output) const
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    QStringList args{QStringLiteral("--quiet"), QStringLiteral("--kemeny-db"), m_kemeny,
                     QStringLiteral("--uzlet-db"), m_uzlet};
    args << extraArgs;
    p.start(sourceDir() + QStringLiteral("/scripts/db-install"), args);
    // Up to five minutes for the installer; with merged channels its error output is part of the
    // text handed back.
    const bool finished = p.waitForFinished(300000);
    const QString out = QString::fromUtf8(p.readAll());
    if (output)
        *output = out;
    return finished && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QSqlQuery TestDatabase::exec(const QString &sql, const QVariantList &binds) const
{
    QSqlQuery q(admin());
    bool ok;
    // Without binds the text runs as is; with binds it is prepared and the values fill the ?
    // placeholders in order.
    if (binds.isEmpty()) {
        ok = q.exec(sql);
    } else {
        ok = q.prepare(sql);
        for (const QVariant &v : binds)
            q.addBindValue(v);
        // A failed prepare skips exec and keeps ok false.
        ok = ok && q.exec();
    }
    if (!ok)
        QTest::qFail(qPrintable(QStringLiteral("SQL failed: %1\n%2").arg(sql, q.lastError().text())), __FILE__, __LINE__);
    return q;
}

QVariant TestDatabase::scalar(const QString &sql, const QVariantList &binds) const
{
    QSqlQuery q = exec(sql, binds);
    // No row gives an invalid QVariant, so toInt() on it yields 0.
    return q.next() ? q.value(0) : QVariant();
}
