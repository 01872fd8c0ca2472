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
    // Never throws: it runs on the way out of failures.
    void rollback();

    bool isActive() const { return m_active; }
    int level() const { return m_level; }
    QString connectionName() const { return m_connection; }

    // Remembers what the data set shows, unless it already wrote at this level.
    void enlist(DataSet *dataSet);

    // The innermost open level on the connection, or nullptr.
    static Transaction *current(const QString &connectionName);

    // Runs the work in a transaction and commits it. When the server gives up
    // on the transaction because of a deadlock or a lock wait timeout, the whole
    // work is run again after a short pause (at most three attempts in all),
    // but only as the outermost level: inside another transaction the error
    // goes on to it.
    static void run(const QSqlDatabase &db, const std::function<void()> &work);
    static constexpr int MaxAttempts = 3;
    // Server errors after which the whole transaction may be run again.
    static bool isRetryable(int serverError);
    // True while a rolled-back level puts its data sets back: a detail whose
    // master moves meanwhile drops its own pending row instead of posting it
    // (the transaction that row belonged to is gone).
    static bool isRestoring();

private:
    struct Enlisted;
    void finish();
    void restoreDataSets();

    QString m_connection;
    Transaction *m_parent = nullptr;
    int m_level = 0;
    bool m_active = false;
    std::vector<std::unique_ptr<Enlisted>> m_enlisted;
};

} // namespace db
