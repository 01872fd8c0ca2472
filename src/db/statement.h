#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QList>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

namespace db {

// Runs a statement text on the connection and returns the query positioned
// before the first row of the first result. Errors throw DbError.
//
// Without bound values the text goes as it is, so it may hold several
// statements separated by ";" ("delete ...; commit;"). With bound values
// (names without the colon) it is prepared on the server: one statement only.
// Note: a select-list column computed from a parameter must be CAST to a
// fixed length, or the driver fails to fetch longer values.
QSqlQuery exec(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds = {});

// Same, but always prepared, also with no bound values (parameters left
// unset go to the server as NULL).
QSqlQuery execPrepared(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds = {});

// Walks the remaining results of a multi-statement text; the first error of a
// later statement throws DbError. Call it after reading what you need from the
// first result: it discards that result.
void finishResults(QSqlQuery &query);

// The same on a query the caller made (to set its precision policy or
// forward-only mode first). alwaysPrepare as execPrepared().
void run(QSqlQuery &query, const QString &sql, const QVariantMap &binds = {},
         bool alwaysPrepare = false);

// exec() followed by finishResults(): runs every statement of the text.
void execAll(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds = {});

// Runs the work in one transaction of the connection (a savepoint inside an
// open one): a failing statement (any exception) rolls it back and goes on to
// the caller. See db::Transaction.
void inTransaction(const QSqlDatabase &db, const std::function<void()> &work);

// head ("insert into t (a, b)") + " values (...), (...)" with every value
// bound, in portions that stay well under the server's placeholder limit.
void insertRows(const QSqlDatabase &db, const QString &head, const QList<QVariantList> &rows);

} // namespace db
