#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

// A pair of private databases (worksheet + warehouse) on the test server that
// scripts/test starts, made from the installed schema for one test executable
// and dropped when the object goes away.
class TestDatabase
{
public:
    struct Options {
        bool optionalTables = true;
        bool demo = false;
    };

    explicit TestDatabase(const QString &tag);
    TestDatabase(const QString &tag, Options options);
    ~TestDatabase();

    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    bool isValid() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }

    QString kemenyName() const { return m_kemeny; }
    QString uzletName() const { return m_uzlet; }

    // Administrator connection over the socket, default database = worksheet db.
    QSqlDatabase admin() const;
    // A further administrator connection (for other threads: open it there).
    QSqlDatabase openAdmin(const QString &connectionName, const QString &database = {}) const;
    // The client's own database user over TCP, as the program connects.
    QSqlDatabase openClient(const QString &connectionName) const;

    // A second workstation's server: on a cluster (scripts/cluster env sets
    // FUMARO_DB_PEER_PORT and FUMARO_DB_PEER_SOCKET) the other node, else the
    // same server as the program's connection.
    static bool onCluster();
    static int peerPort();
    QSqlDatabase openPeerAdmin(const QString &connectionName, const QString &database = {}) const;

    // Runs scripts/db-install for these databases with extra arguments.
    bool runInstaller(const QStringList &extraArgs, QString *output = nullptr) const;

    // Runs one statement on the admin connection; fails the test on error.
    QSqlQuery exec(const QString &sql, const QVariantList &binds = {}) const;
    QVariant scalar(const QString &sql, const QVariantList &binds = {}) const;

    static QString sourceDir();
    static QString configValue(const QString &section, const QString &key);
    static QString environmentProblem();

private:
    QSqlDatabase openAdminOn(const QString &socket, const QString &connectionName, const QString &database) const;

    QString m_tag;
    QString m_kemeny;
    QString m_uzlet;
    QString m_connection;
    QString m_error;
};

#define REQUIRE_TEST_DB(db) \
    do { if (!(db).isValid()) QFAIL(qPrintable((db).error())); } while (false)
