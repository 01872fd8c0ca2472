/*
 * Remembers session user variables per connection name in one process-wide map guarded by one
 * mutex, and sets them on the server with SET statements whose value is bound as a parameter.
 * setSessionVariable() stores a value and sets it at once if the connection is open;
 * applySessionVariables() sets every stored one again.
 */
#include "session.h"

#include "statement.h"

#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QVariantMap>

#include <stdexcept>

namespace db {

namespace {

QMutex &lock()
{
    static QMutex m;
    return m;
}

QHash<QString, QVariantMap> &variables()
{
    static QHash<QString, QVariantMap> v;
    return v;
}

void setOne(const QSqlDatabase &db, const QString &name, const QVariant &value)
{
    execPrepared(db, QStringLiteral("SET @%1 = :value").arg(name), {{QStringLiteral("value"), value}});
}

} // namespace

void setSessionVariable(const QSqlDatabase &db, const QString &name, const QVariant &value)
{
    // the name becomes part of the statement: plain names only
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,63}$"));
    if (!plain.match(name).hasMatch())
        throw std::invalid_argument("setSessionVariable: not a plain variable name");
    {
        QMutexLocker l(&lock());
        // Kept even while the connection is closed, so the next applySessionVariables() sets it.
        variables()[db.connectionName()].insert(name, value);
    }
    if (db.isOpen())
        setOne(db, name, value);
}

void applySessionVariables(const QSqlDatabase &db)
{
    QVariantMap vars;
    {
        QMutexLocker l(&lock());
        // Copied under the lock and set outside it, so no server round trip runs while the mutex
        // is held.
        vars = variables().value(db.connectionName());
    }
    for (auto it = vars.cbegin(); it != vars.cend(); ++it)
        setOne(db, it.key(), it.value());
}

} // namespace db
