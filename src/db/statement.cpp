#include "statement.h"
#include "texts.h"

#include "connection.h"
#include "dberror.h"
#include "sqlmonitor.h"
#include "transaction.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSqlDriver>
#include <QSqlError>
#include <QStringList>
#include <QThread>

#include <initializer_list>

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

bool startsWithWord(const QString &s, std::initializer_list<const char *> words)
{
    for (const char *w : words) {
        const QLatin1String word(w);
        if (s.startsWith(word, Qt::CaseInsensitive)
            && (s.size() == word.size() || !(s.at(word.size()).isLetterOrNumber() || s.at(word.size()) == QLatin1Char('_'))))
            return true;
    }
    return false;
}

// One statement only: a ";" outside quotes with more text after it is a second one.
bool isSingleStatement(const QString &s)
{
    QChar quote;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (!quote.isNull()) {
            if (c == QLatin1Char('\\'))
                ++i;
            else if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            quote = c;
        } else if (c == QLatin1Char(';') && !s.mid(i + 1).trimmed().isEmpty()) {
            return false;
        }
    }
    return true;
}

// A statement that only reads: repeating it on a new session changes nothing.
// (A SELECT that calls a function which writes counts as a read; such
// functions must be harmless to run again.)
bool isRead(const QString &sql)
{
    const QString s = sql.trimmed();
    return startsWithWord(s, {"select", "show", "describe", "desc", "explain"}) && isSingleStatement(s);
}

// Outside a transaction one such statement is a transaction of its own: a
// deadlock, or a cluster's certification conflict (reported as a deadlock),
// rolled all of it back, so it may run again. Not CALL: each statement of a
// procedure commits on its own, and the ones before the failure stay.
bool isAtomicStatement(const QString &sql)
{
    const QString s = sql.trimmed();
    return startsWithWord(s, {"select", "insert", "update", "delete", "replace"}) && isSingleStatement(s);
}

// The statement that ends a transaction by storing it.
bool isCommit(const QString &sql)
{
    QString s = sql.trimmed().toLower();
    while (s.endsWith(QLatin1Char(';')))
        s.chop(1);
    s = s.simplified();
    return s == QLatin1String("commit") || s == QLatin1String("commit work");
}

// The connection a query was made on (queries made by callers carry no name).
QString connectionOf(const QSqlQuery &q)
{
    const QSqlDriver *driver = q.driver();
    if (!driver)
        return {};
    const QString known = rememberedConnection(driver);
    if (!known.isEmpty())
        return known;
    // A connection the kit was never given stays unnamed: walking the
    // connections would ask for other threads' ones too.
    return {};
}

int nativeCode(const QSqlError &error)
{
    bool numeric = false;
    const int code = error.nativeErrorCode().toInt(&numeric);
    return numeric ? code : -1;
}

// One try. Returns the error (invalid on success); *executed tells whether
// the statement itself went out (a failed prepare runs nothing).
QSqlError attempt(QSqlQuery &q, const QString &connection, const QString &sql, const QVariantMap &binds,
                  bool alwaysPrepare, bool *executed)
{
    QElapsedTimer timer;
    timer.start();
    *executed = false;
    if (binds.isEmpty() && !alwaysPrepare) {
        *executed = true;
        const bool ok = q.exec(sql);
        report(connection, sql, {}, timer.elapsed(), ok ? nullptr : &q);
        return ok ? QSqlError() : q.lastError();
    }
    if (!q.prepare(sql)) {
        report(connection, sql, binds.keys(), timer.elapsed(), &q);
        return q.lastError();
    }
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        q.bindValue(QLatin1Char(':') + it.key(), it.value());
    *executed = true;
    const bool ok = q.exec();
    report(connection, sql, binds.keys(), timer.elapsed(), ok ? nullptr : &q);
    return ok ? QSqlError() : q.lastError();
}

void runNamed(QSqlQuery &q, const QString &connectionName, const QString &sql, const QVariantMap &binds,
              bool alwaysPrepare)
{
    const QString connection = connectionName.isEmpty() ? connectionOf(q) : connectionName;
    const bool read = isRead(sql);
    if (!connection.isEmpty() && transactionDepth(connection) == 0 && (!read || isDropped(connection))) {
        // a write must not go out on a dead session: its outcome would be unknown
        try {
            ensureAlive(connection);
        } catch (const DbError &e) {
            throw connectionLostError(e.code(), false, false, sql);
        }
    }
    bool executed = false;
    QSqlError error = attempt(q, connection, sql, binds, alwaysPrepare, &executed);
    const qint64 started = QDateTime::currentMSecsSinceEpoch();
    for (int tries = 1; error.isValid() && Transaction::isRetryable(nativeCode(error)) && !connection.isEmpty()
                        && transactionDepth(connection) == 0 && isAtomicStatement(sql)
                        && Transaction::pauseBeforeRetry(tries, started);
         ++tries)
        error = attempt(q, connection, sql, binds, alwaysPrepare, &executed);
    if (!error.isValid())
        return;
    const int code = nativeCode(error);
    if (connection.isEmpty() || !isConnectionLost(code))
        throw errorFrom(error, sql);
    if (transactionDepth(connection) > 0) {
        // a commit lost on the way may or may not have landed; one that never
        // went out (2006) or that the node refused (1047) went with the
        // session, as the whole transaction did
        if (isCommit(sql)) {
            const bool notSent = code == 2006 || code == kNodeNotReady;
            throw connectionLostError(code, !notSent, notSent, sql);
        }
        throw connectionLostError(code, true, true, sql);
    }

    // 2006: the client found the session gone before sending anything;
    // 1047: the node refused the statement without running it
    const bool safe = read || !executed || code == 2006 || code == kNodeNotReady;
    try {
        reconnect(connection);
    } catch (const DbError &) {
        throw connectionLostError(code, !safe, false, sql);
    }
    if (!safe)
        throw connectionLostError(code, true, false, sql);

    // the old query belongs to the old session: the same settings on a new one
    QSqlQuery fresh(QSqlDatabase::database(connection, false));
    fresh.setForwardOnly(q.isForwardOnly());
    fresh.setNumericalPrecisionPolicy(q.numericalPrecisionPolicy());
    q = std::move(fresh);
    error = attempt(q, connection, sql, binds, alwaysPrepare, &executed);
    if (error.isValid()) {
        if (isConnectionLost(nativeCode(error)))
            throw connectionLostError(nativeCode(error), !read, false, sql);
        throw errorFrom(error, sql);
    }
}

} // namespace

QSqlQuery exec(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds)
{
    rememberConnection(db);
    QSqlQuery q(db);
    runNamed(q, db.connectionName(), sql, binds, false);
    return q;
}

QSqlQuery execPrepared(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds)
{
    rememberConnection(db);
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
        const QString connection = connectionOf(query);
        report(connection, query.lastQuery(), {}, 0, &query);
        // a later statement of the text was lost with the session: what ran before it is unknown
        if (isConnectionLost(nativeCode(error)))
            throw connectionLostError(nativeCode(error), true, transactionDepth(connection) > 0,
                                      query.lastQuery());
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
    Transaction t(db);
    work();
    t.commit();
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
