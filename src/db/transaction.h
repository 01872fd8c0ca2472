#pragma once

#include <QList>
#include <QPointer>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace db {

class DataSet;

// One level of a transaction on a connection: the outermost level begins the
// transaction, inner levels are savepoints. A level that goes out of scope
// without commit() rolls back.
//
// The data sets that write while a level is open are remembered with what they
// showed before their first write; when the level rolls back they show that
// again (rows, current row, state, edit buffer), so a failed save of several
// data sets leaves the screen as it was and can simply be repeated.
class Transaction
{
public:
    explicit Transaction(const QSqlDatabase &db);
    ~Transaction();

    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // Ends this level: the outermost commits, an inner level releases its savepoint.
    void commit();
    // Undoes this level's work and restores the data sets that wrote in it.
    // Never throws: it runs on the way out of failures. Putting the data sets
    // back issues no statement of its own (see DeferredReads).
    void rollback() noexcept;

    bool isActive() const { return m_active; }
    int level() const { return m_level; }
    QString connectionName() const { return m_connection; }

    // Remembers what the data set shows, unless it already wrote at this level.
    void enlist(DataSet *dataSet);

    // The innermost open level on the connection, or nullptr.
    static Transaction *current(const QString &connectionName);

    // Runs the work in a transaction and commits it. When the server gives up
    // on the transaction because of a deadlock (which is also how a cluster
    // refuses a commit at certification), the whole work is run again after a
    // short randomised pause, for as long as RetryBudgetMs allows, but only as
    // the outermost level: inside another transaction the error goes on to it.
    // A lock wait timeout is not repeated: another workstation holds the row,
    // and the user hears so at once.
    static void run(const QSqlDatabase &db, const std::function<void()> &work);
    // Server errors after which the whole transaction may be run again.
    static bool isRetryable(int serverError);
    // The time all attempts of one piece of work may take together.
    static constexpr int RetryBudgetMs = 5000;
    // Waits before attempt `attempt` + 1 (a randomised pause growing with the
    // attempt, so that two losers do not meet again); false, without waiting,
    // when that would go beyond the budget counted from `startedMs`
    // (QDateTime::currentMSecsSinceEpoch() at the first attempt).
    static bool pauseBeforeRetry(int attempt, qint64 startedMs);
    // True while a rolled-back level puts its data sets back: a detail whose
    // master moves meanwhile drops its own pending row instead of posting it
    // (the transaction that row belonged to is gone).
    static bool isRestoring();

private:
    struct Enlisted;
    void finish();
    void restoreDataSets(bool sessionGone) noexcept;

    QString m_connection;
    Transaction *m_parent = nullptr;
    int m_level = 0;
    bool m_active = false;
    std::vector<std::unique_ptr<Enlisted>> m_enlisted;
};

} // namespace db
