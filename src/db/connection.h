#pragma once

#include "dberror.h"

#include <QSqlDatabase>
#include <QString>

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
// workstations. Throws DbError with the server's code and text on failure.
QSqlDatabase openConnection(const QString &connectionName, const ConnectionParams &params);

// The server's error number and text as a DbError.
DbError errorFrom(const QSqlError &error, const QString &statement = {});

// Open transaction levels of a connection, kept by whoever begins and ends
// transactions on it. A lost connection may only be re-made at level 0:
// inside a transaction the work done so far is gone with the old session.
int transactionDepth(const QString &connectionName);
void setTransactionDepth(const QString &connectionName, int depth);

} // namespace db
