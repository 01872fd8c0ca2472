#pragma once

#include "dberror.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>

class QObject;
class QSqlDriver;
class QSqlError;

namespace db {

// Where and as whom a connection logs in.
struct ConnectionParams {
    QString host;
    int port = 3306;
    QString database;
    QString user;
    QString password;
};

// Opens the named QMYSQL connection (re-configuring it if it exists).
// "localhost" is reached over TCP so that the port counts, as it does on the
// workstations. The host may list several servers separated by commas, each
// optionally "host:port" (the nodes of a cluster): the first that answers is
// used, at the start and at every reconnect. Throws DbError with the server's
// code and text on failure (the last server's, when none answers).
QSqlDatabase openConnection(const QString &connectionName, const ConnectionParams &params);

// The name a driver's connection is known by, kept on the driver itself so
// that finding it never touches the connections of other threads (Qt warns
// for each one it is asked for). openConnection() and the statement functions
// remember every connection they are given; empty for one never seen.
void rememberConnection(const QSqlDatabase &db);
QString rememberedConnection(const QSqlDriver *driver);

// The server's error number and text as a DbError. The text is the server's
// own (UTF-8), accents and all.
DbError errorFrom(const QSqlError &error, const QString &statement = {});

// Open transaction levels of a connection, kept by whoever begins and ends
// transactions on it. A lost connection may only be re-made at level 0:
// inside a transaction the work done so far is gone with the old session.
int transactionDepth(const QString &connectionName);
void setTransactionDepth(const QString &connectionName, int depth);

// --- Surviving a lost connection
//
// A connection whose session is gone (server restarted, network dropped) is
// re-made once, with the parameters it was opened with and its session
// statements, by the statement functions of statement.h:
// - a read (a single SELECT, SHOW ...) is repeated on the new session;
// - a write is repeated only when it never reached the server (the check
//   before a write found the session dead, or the client reported 2006
//   before sending); when its outcome is unknown it is reported, never
//   repeated;
// - inside a transaction nothing is repeated: the transaction is lost with
//   the session, which is re-made by the first statement at level 0.

// Error codes that mean the session is gone: the client's 2006 (server has
// gone away), 2013 (lost connection during query), 2055 (lost connection at
// ...), and the server's 1053 (shutdown in progress) and 1927 (connection killed);
// also a cluster node's 1047 (not in the cluster's primary part, or still
// joining): it runs nothing, so the session is made again on a node that works.
bool isConnectionLost(int code);
// The cluster node's refusal: the statement was not run.
inline constexpr int kNodeNotReady = 1047;

// The errors reported when a lost session cannot be survived silently.
// code: the client's error number. outcomeUnknown: a write may or may not
// have been stored. inTransaction: the open transaction was lost.
DbError connectionLostError(int code, bool outcomeUnknown, bool inTransaction,
                            const QString &statement = {});

// Statements every session of the connection needs (variables, modes): run
// now when the connection is open, and after every later connect of it.
void addSessionStatement(const QString &connectionName, const QString &sql);
void clearSessionStatements(const QString &connectionName);

// Re-makes the connection with the parameters it was opened with and runs its
// session statements. Whoever still reads results of the old session is told
// first (onReconnect). Throws DbError when the server cannot be reached.
void reconnect(const QString &connectionName);

// Outside a transaction: makes sure the session is alive before a statement
// that must not run twice, re-making it when it is gone. Inside a
// transaction it does nothing (the statement reports the loss).
void ensureAlive(const QString &connectionName);

// A reconnect of the connection failed: it stays closed until one succeeds.
bool isDropped(const QString &connectionName);

// Calls fn before the named connection is re-made, for as long as context
// lives. One registration per (connection, context); a new one replaces it.
void onReconnect(const QString &connectionName, QObject *context, std::function<void()> fn);

// How often a connection was re-made in this process (for tests and the monitor).
int reconnectCount(const QString &connectionName);

} // namespace db
