#pragma once

#include "texts.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace db {

class DataSet;

// A statement the server refused, or a connection that failed. Carries the
// server's error number and text; the global error handler shows it.
class DbError : public std::runtime_error
{
public:
    DbError(int code, const QString &text, const QString &statement = {})
        : std::runtime_error(text.toStdString()), m_code(code), m_text(text), m_statement(statement) {}

    int code() const { return m_code; }
    QString text() const { return m_text; }
    // The statement text (never the bound values), for the crash log.
    QString statement() const { return m_statement; }
    // A write whose session was lost on the way: it may or may not be stored.
    bool outcomeUnknown() const { return m_outcomeUnknown; }
    void setOutcomeUnknown(bool on) { m_outcomeUnknown = on; }

private:
    int m_code;
    QString m_text;
    QString m_statement;
    bool m_outcomeUnknown = false;
};

// An update or delete found the row changed or deleted by someone else since
// it was read. Nothing was written; the data set keeps the user's edit.
class RowChangedError : public DbError
{
public:
    enum class Kind { Changed, Deleted, ChangedOrDeleted };
    // The server's own number for "record has changed since last read".
    static constexpr int Code = 1020;

    RowChangedError(Kind kind, const QString &changedBy = {}, const QDateTime &changedAt = {},
                    const QString &statement = {})
        : DbError(Code, message(kind, changedBy, changedAt), statement),
          m_kind(kind), m_changedBy(changedBy), m_changedAt(changedAt) {}

    Kind kind() const { return m_kind; }
    bool isDeleted() const { return m_kind == Kind::Deleted; }
    // Who changed the row and when, where the database knows it (else empty).
    QString changedBy() const { return m_changedBy; }
    QDateTime changedAt() const { return m_changedAt; }
    // The data set whose write failed (set by the data set itself).
    DataSet *dataSet() const;
    void setDataSet(DataSet *dataSet);

    static QString message(Kind kind, const QString &changedBy, const QDateTime &changedAt)
    {
        if (kind == Kind::Deleted)
            return ui::tr_("db.rowDeleted");
        if (kind == Kind::ChangedOrDeleted)
            return ui::tr_("db.rowChangedOrDeleted");
        QStringList who;
        if (!changedBy.isEmpty())
            who << changedBy;
        if (changedAt.isValid())
            who << changedAt.toString(QStringLiteral("yyyy.MM.dd. HH:mm:ss"));
        if (who.isEmpty())
            return ui::tr_("db.rowChanged");
        return ui::tr_("db.rowChangedBy").arg(who.join(QStringLiteral(", ")));
    }

private:
    Kind m_kind;
    QString m_changedBy;
    QDateTime m_changedAt;
    QPointer<QObject> m_dataSet;
};

// Thrown by a hook to cancel the operation silently.
class Abort
{
};

} // namespace db
