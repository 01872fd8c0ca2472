#include "statement.h"
#include "texts.h"

#include "connection.h"
#include "dberror.h"
#include "sqlmonitor.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSqlError>
#include <QStringList>

namespace db {

namespace {

void report(const QString &connection, const QString &sql, const QStringList &names, qint64 ms,
            const QSqlQuery *failed)
{
    if (!SqlMonitor::isEnabled())
        return;
    SqlMonitor::Entry e;
    e.connection = connection;
    e.statement = sql;
    e.parameterNames = names;
    e.elapsedMs = ms;
    if (failed)
        e.error = failed->lastError().text();
    SqlMonitor::record(e);
}

void runNamed(QSqlQuery &q, const QString &connection, const QString &sql, const QVariantMap &binds,
              bool alwaysPrepare)
{
    QElapsedTimer timer;
    timer.start();
    if (binds.isEmpty() && !alwaysPrepare) {
        const bool ok = q.exec(sql);
        report(connection, sql, {}, timer.elapsed(), ok ? nullptr : &q);
        if (!ok)
            throw errorFrom(q.lastError(), sql);
        return;
    }
    if (!q.prepare(sql)) {
        report(connection, sql, binds.keys(), timer.elapsed(), &q);
        throw errorFrom(q.lastError(), sql);
    }
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        q.bindValue(QLatin1Char(':') + it.key(), it.value());
    const bool ok = q.exec();
    report(connection, sql, binds.keys(), timer.elapsed(), ok ? nullptr : &q);
    if (!ok)
        throw errorFrom(q.lastError(), sql);
}

} // namespace

QSqlQuery exec(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds)
{
    QSqlQuery q(db);
    runNamed(q, db.connectionName(), sql, binds, false);
    return q;
}

QSqlQuery execPrepared(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds)
{
    QSqlQuery q(db);
    runNamed(q, db.connectionName(), sql, binds, true);
    return q;
}

void run(QSqlQuery &query, const QString &sql, const QVariantMap &binds, bool alwaysPrepare)
{
    runNamed(query, QString(), sql, binds, alwaysPrepare);
}

void finishResults(QSqlQuery &query)
{
    while (query.nextResult()) {
    }
    const QSqlError error = query.lastError();
    if (error.isValid()) {
        report(QString(), query.lastQuery(), {}, 0, &query);
        throw errorFrom(error, query.lastQuery());
    }
}

void execAll(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds)
{
    QSqlQuery q = exec(db, sql, binds);
    finishResults(q);
}

void inTransaction(const QSqlDatabase &db, const std::function<void()> &work)
{
    QSqlDatabase conn = db;
    const QString name = conn.connectionName();
    if (!conn.transaction())
        throw DbError(0, ui::tr_("db.transactionStart"));
    setTransactionDepth(name, transactionDepth(name) + 1);
    const auto leave = qScopeGuard([&] { setTransactionDepth(name, transactionDepth(name) - 1); });
    try {
        work();
    } catch (...) {
        conn.rollback();
        throw;
    }
    if (!conn.commit()) {
        conn.rollback();
        throw DbError(0, ui::tr_("db.transactionEnd"));
    }
}

void insertRows(const QSqlDatabase &db, const QString &head, const QList<QVariantList> &rows)
{
    constexpr int portion = 500;
    for (int first = 0; first < rows.size(); first += portion) {
        QStringList parts;
        QVariantMap binds;
        for (int i = first; i < qMin(first + portion, int(rows.size())); ++i) {
            QStringList names;
            for (int k = 0; k < rows.at(i).size(); ++k) {
                const QString name = QStringLiteral("p%1_%2").arg(i).arg(k);
                names << QLatin1Char(':') + name;
                binds.insert(name, rows.at(i).at(k));
            }
            parts << QLatin1Char('(') + names.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
        exec(db, head + QStringLiteral(" values ") + parts.join(QStringLiteral(", ")), binds);
    }
}

} // namespace db
