#pragma once

#include "schedulerevent.h"
#include "schedulerrecurrence.h"

#include <QObject>
#include <QPointer>

#include "db/dataset.h"

#include <functional>
#include <utility>
#include <vector>

namespace db {
class SqlDataSet;
}

namespace ui {

// The appointments of a scheduler, kept in a db::DataSet through a column
// mapping. The data set stays the only copy of the rows: the storage reads
// them as events and writes inserts, updates and deletes through it, so the
// data set's conflict check, hooks and transactions apply to every change.
//
// Only the range that is shown is read. The owner either gives a reader
// (called with the range whenever a view needs rows outside what was read)
// or lets the storage set two parameters of an SQL data set whose condition
// rangeCondition() makes. Recurring series and their exceptions are read
// whatever their start, so that a series begun long ago still shows.
class SchedulerStorage : public QObject
{
    Q_OBJECT

public:
    using RangeReader = std::function<void(const QDateTime &from, const QDateTime &to)>;

    explicit SchedulerStorage(QObject *parent = nullptr);
    ~SchedulerStorage() override;

    void setDataSet(db::DataSet *dataSet);
    db::DataSet *dataSet() const { return m_dataSet; }
    void setMapping(const SchedulerFieldMapping &mapping);
    const SchedulerFieldMapping &mapping() const { return m_mapping; }

    // --- the range read from the owner
    void setRangeReader(RangeReader reader);
    // Adds rangeCondition() to the data set's WHERE and sets the two
    // parameters (by name, without the colon) for every range asked for.
    void bindRange(db::SqlDataSet *dataSet, const QString &fromParam = QStringLiteral("RangeFrom"),
                   const QString &toParam = QStringLiteral("RangeTo"));
    // The condition that reads the rows touching [:from, :to) and every row of
    // a recurring series.
    static QString rangeCondition(const SchedulerFieldMapping &mapping, const QString &fromParam,
                                  const QString &toParam);
    // Makes sure the rows of [from, to) are read; reads only when the range
    // is not inside what was read last.
    void ensureRange(const QDateTime &from, const QDateTime &to);
    // Forgets the range read, so the next ensureRange() reads again.
    void invalidateRange();
    QDateTime loadedFrom() const { return m_loadedFrom; }
    QDateTime loadedTo() const { return m_loadedTo; }
    // Changes whenever the stored rows or the mapping change (unique across
    // storages): what events() gives for a range is the same while it stays.
    quint64 generation() const { return m_generation; }

    // --- reading
    // Every stored row as an event.
    const std::vector<SchedulerEvent> &storedEvents() const;
    // The row of the event with this id, or -1.
    int rowOf(const QVariant &id) const;
    SchedulerEvent eventById(const QVariant &id) const;
    // What [from, to) shows: plain and changed appointments, and the
    // occurrences of the series with their exceptions applied; by start.
    // Does not read; call ensureRange() first. Rules that cannot be read give
    // their messages in *errors (the pattern then shows once as itself).
    QList<SchedulerEvent> events(const QDateTime &from, const QDateTime &to,
                                 QStringList *errors = nullptr) const;
    // The stored rows that belong to the series (its changed and deleted occurrences).
    QList<SchedulerEvent> exceptionsOf(const QVariant &patternId) const;

    // --- writing (each throws what the data set throws and leaves no
    // pending row behind; several rows go in one transaction)
    // Inserts the event and returns it as stored (its id filled in).
    SchedulerEvent insertEvent(const SchedulerEvent &event);
    // Writes a stored event's values to its row.
    void updateEvent(const SchedulerEvent &event);
    // Deletes a stored event; a series goes with its exceptions.
    void removeEvent(const QVariant &id);
    // Changes an occurrence (generated or changed) of a series: this one only
    // (a changed-occurrence row) or the whole series (the pattern moves by the
    // occurrence's shift and takes its texts). A recurrence rule that cannot
    // be read is refused with its message (db::DbError is not involved).
    void updateOccurrence(const SchedulerEvent &original, const SchedulerEvent &changed,
                          RecurrenceScope scope);
    // Deletes one occurrence (a deleted-occurrence row) or the whole series.
    void removeOccurrence(const SchedulerEvent &occurrence, RecurrenceScope scope);

signals:
    // The stored rows changed (read, written, or changed by someone else's
    // use of the data set).
    void changed();

private:
    void markDirty();
    // Field indexes of the mapped items (-1: not mapped or no such field).
    struct Columns {
        int id, start, finish, actualStart, actualFinish, caption, location, message, labelColor, type,
            options, state, parentId, recurrenceIndex, recurrenceInfo, reminderDate, reminderMinutes, resourceId;
        QList<std::pair<QString, int>> custom;
    };
    Columns columns() const;
    SchedulerEvent readRow(int row, const Columns &columns) const;
    void writeValues(const SchedulerEvent &event, bool includeId);
    void writeRow(int row, const SchedulerEvent &event);
    void postValues(const SchedulerEvent &event);
    // Inserts the event; with `likeRow`, the columns the mapping does not
    // name are copied from that row (an exception takes its series').
    SchedulerEvent insertRow(const SchedulerEvent &event, int likeRow);
    template <typename Work> void inTransaction(Work work);

    QPointer<db::DataSet> m_dataSet;
    SchedulerFieldMapping m_mapping;
    RangeReader m_reader;
    QPointer<db::SqlDataSet> m_rangeDataSet;
    QString m_fromParam;
    QString m_toParam;
    QDateTime m_loadedFrom;
    QDateTime m_loadedTo;
    QList<QMetaObject::Connection> m_connections;
    mutable std::vector<SchedulerEvent> m_events;
    mutable bool m_dirty = true;
    quint64 m_generation = 0;
};

} // namespace ui
