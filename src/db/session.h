#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace db {

// User variables of a connection's session ("@name") that belong to it for
// good: set at once and again every time the connection is (re)opened. The
// server's triggers read them, e.g. to note who changed a row.
void setSessionVariable(const QSqlDatabase &db, const QString &name, const QVariant &value);
// Sets the remembered variables on a freshly opened connection.
void applySessionVariables(const QSqlDatabase &db);

} // namespace db
