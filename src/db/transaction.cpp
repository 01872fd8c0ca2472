#include "transaction.h"

#include <QScopeGuard>

#include "connection.h"
#include "dataset.h"
#include "dberror.h"
#include "statement.h"

#include <QDateTime>
#include <QHash>
#include <QRandomGenerator>
#include <QMutex>
#include <QThread>

#include <algorithm>

namespace db {

namespace {

// Innermost open level per connection. Connections belong to one thread each,
// but tests and workers open theirs in other threads: hence the lock.
QMutex &registryLock()
{
    static QMutex m;
    return m;
}

QHash<QString, Transaction *> &registry()
{
    static QHash<QString, Transaction *> r;
    return r;
}

QString savepointName(int level)
{
    return QStringLiteral("sp_level_%1").arg(level);
}

} // namespace

struct Transaction::Enlisted {
    QPointer<DataSet> dataSet;
    std::shared_ptr<const DataSet::Snapshot> snapshot;
};

Transaction::Transaction(const QSqlDatabase &db) : m_connection(db.connectionName())
{
    rememberConnection(db);
    {
        QMutexLocker lock(&registryLock());
        m_parent = registry().value(m_connection, nullptr);
    }
    m_level = m_parent ? m_parent->m_level + 1 : 1;
    // begin on a live session: a transaction cannot survive a lost one
    if (!m_parent) {
        try {
            ensureAlive(m_connection);
        } catch (const DbError &e) {
            throw connectionLostError(e.code(), false, false);
        }
    }
    const QSqlDatabase conn = QSqlDatabase::database(m_connection, false);
    if (m_parent)
        exec(conn, QStringLiteral("SAVEPOINT ") + savepointName(m_level));
    else
        exec(conn, QStringLiteral("START TRANSACTION"));
    m_active = true;
    {
        QMutexLocker lock(&registryLock());
        registry().insert(m_connection, this);
    }
    setTransactionDepth(m_connection, m_level);
}

Transaction::~Transaction()
{
    // rollback() throws nothing: this runs while a failure unwinds
    if (m_active)
        rollback();
}

Transaction *Transaction::current(const QString &connectionName)
{
    QMutexLocker lock(&registryLock());
    return registry().value(connectionName, nullptr);
}

void Transaction::finish()
{
    m_active = false;
    {
        QMutexLocker lock(&registryLock());
        if (m_parent)
            registry().insert(m_connection, m_parent);
        else
            registry().remove(m_connection);
    }
    setTransactionDepth(m_connection, m_level - 1);
}

void Transaction::enlist(DataSet *dataSet)
{
    if (!m_active || !dataSet)
        return;
    for (const auto &e : m_enlisted)
        if (e->dataSet == dataSet)
            return;
    auto e = std::make_unique<Enlisted>();
    e->dataSet = dataSet;
    e->snapshot = dataSet->takeSnapshot();
    m_enlisted.push_back(std::move(e));
}

void Transaction::commit()
{
    if (!m_active)
        throw std::logic_error("Transaction::commit: the transaction has already ended");
    if (Transaction::current(m_connection) != this)
        throw std::logic_error("Transaction::commit: an inner transaction is still open");
    const QSqlDatabase conn = QSqlDatabase::database(m_connection, false);
    if (m_parent) {
        exec(conn, QStringLiteral("RELEASE SAVEPOINT ") + savepointName(m_level));
        // What this level did is now the outer level's: it rolls back with it.
        for (auto &e : m_enlisted) {
            const bool known = std::any_of(m_parent->m_enlisted.begin(), m_parent->m_enlisted.end(),
                                           [&](const auto &p) { return p->dataSet == e->dataSet; });
            if (!known && e->dataSet)
                m_parent->m_enlisted.push_back(std::move(e));
        }
        m_enlisted.clear();
        finish();
        return;
    }
    try {
        exec(conn, QStringLiteral("COMMIT"));
    } catch (const DbError &e) {
        rollback();
        // a commit lost on the way: it may or may not have landed
        if (isConnectionLost(e.code()))
            throw connectionLostError(e.code(), true, false);
        throw;
    }
    m_enlisted.clear();
    finish();
}

void Transaction::rollback() noexcept
{
    if (!m_active)
        return;
    // Inner levels still open go first (an exception skipped their commit).
    while (Transaction *inner = Transaction::current(m_connection)) {
        if (inner == this)
            break;
        inner->rollback();
    }
    bool sessionGone = false;
    try {
        const QSqlDatabase conn = QSqlDatabase::database(m_connection, false);
        if (m_parent)
            exec(conn, QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepointName(m_level));
        else
            exec(conn, QStringLiteral("ROLLBACK"));
    } catch (const DbError &e) {
        // A deadlock has already rolled the whole transaction back and taken
        // the savepoints with it; a lost connection took everything. Either
        // way nothing of this level is left to undo on the server.
        sessionGone = isConnectionLost(e.code());
    } catch (...) {
    }
    finish();
    restoreDataSets(sessionGone);
}

namespace {
thread_local int t_restoring = 0;
}

bool Transaction::isRestoring()
{
    return t_restoring > 0;
}

void Transaction::restoreDataSets(bool sessionGone) noexcept
{
    ++t_restoring;
    const auto done = qScopeGuard([] { --t_restoring; });
    // Putting rows back needs no statement; a detail whose master moves
    // meanwhile re-reads only when the session is there, else later.
    const DeferredReads deferred(sessionGone);
    // latest first, so a data set ends up showing what it showed first
    for (auto it = m_enlisted.rbegin(); it != m_enlisted.rend(); ++it) {
        if (!(*it)->dataSet)
            continue;
        try {
            (*it)->dataSet->restoreSnapshot(*(*it)->snapshot);
        } catch (const std::exception &e) {
            qWarning("Transaction: a data set could not be put back: %s", e.what());
        } catch (...) {
            qWarning("Transaction: a data set could not be put back");
        }
    }
    m_enlisted.clear();
}

bool Transaction::isRetryable(int serverError)
{
    return serverError == 1213; // deadlock, and a cluster's certification failure
}

bool Transaction::pauseBeforeRetry(int attempt, qint64 startedMs)
{
    const int cap = std::min(10 << std::min(attempt - 1, 5), 250);
    const int pause = cap / 2 + int(QRandomGenerator::global()->bounded(cap / 2 + 1));
    if (QDateTime::currentMSecsSinceEpoch() - startedMs + pause > RetryBudgetMs)
        return false;
    QThread::msleep(pause);
    return true;
}

void Transaction::run(const QSqlDatabase &db, const std::function<void()> &work)
{
    const bool outermost = current(db.connectionName()) == nullptr;
    const qint64 started = QDateTime::currentMSecsSinceEpoch();
    for (int attempt = 1;; ++attempt) {
        try {
            Transaction t(db);
            work();
            t.commit();
            return;
        } catch (const DbError &e) {
            // t has rolled back and the data sets show what they showed before
            if (!outermost || !isRetryable(e.code()) || !pauseBeforeRetry(attempt, started))
                throw;
        }
    }
}

} // namespace db
