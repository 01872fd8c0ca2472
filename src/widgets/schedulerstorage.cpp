/*
 * Turns the rows of a data set into SchedulerEvent values through a field mapping, and writes
 * events back into rows. Data set signals, the mapping and range reads all call markDirty().
 * storedEvents() then reads every row again on its next call and caches them until the next
 * change. events() builds on that cache: it expands series rows with SchedulerRecurrence, leaves
 * out deleted occurrences and sorts the result. ensureRange() reads the rows of a time range
 * through a reader or a bound SQL data set. Writes check the event first, then go through append
 * or edit and post, cancelling the pending row when something fails.
 */
#include "schedulerstorage.h"

#include "db/dataset.h"
#include "db/sqldataset.h"
#include "db/transaction.h"
#include "texts.h"

#include <QSqlDatabase>

#include <algorithm>

namespace ui {

namespace {

bool mapped(const db::DataSet *ds, const QString &field)
{
    // A field is written only when the mapping names it and the data set has it.
    return !field.isEmpty() && ds->hasField(field);
}

QDateTime asDateTime(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return {};
    return v.toDateTime();
}

QVariant dateTimeValue(const QDateTime &dt)
{
    // An invalid time is written as a NULL typed as a date-time, not as an untyped empty value.
    return dt.isValid() ? QVariant(dt) : QVariant(QMetaType(QMetaType::QDateTime));
}

QVariant intValue(const QVariant &v)
{
    return v.isNull() || !v.isValid() ? QVariant(QMetaType(QMetaType::Int)) : v;
}

// Seconds between two times read on the wall clock (a day is 24 hours even
// on the day the clocks change).
qint64 wallShift(const QDateTime &a, const QDateTime &b)
{
    // Both times are read as UTC, so daylight saving is ignored. Example: 01:00 to 03:00 on the
    // night the clocks spring forward gives 7200 s.
    return QDateTime(a.date(), a.time(), Qt::UTC).secsTo(QDateTime(b.date(), b.time(), Qt::UTC));
}

QDateTime addWallSecs(const QDateTime &dt, qint64 secs)
{
    // The addition is done on the wall clock. The result then goes into a copy of dt, which keeps
    // dt's time spec or zone.
    const QDateTime w = QDateTime(dt.date(), dt.time(), Qt::UTC).addSecs(secs);
    QDateTime out = dt;
    out.setDate(w.date());
    out.setTime(w.time());
    return out;
}

bool sameId(const QVariant &a, const QVariant &b)
{
    // A null id never matches, so a row without an id is never found by id. Ids compare as text,
    // so 5 and "5" are the same.
    if (a.isNull() || b.isNull())
        return false;
    return a.toString() == b.toString();
}

} // namespace

SchedulerStorage::SchedulerStorage(QObject *parent) : QObject(parent) {}

SchedulerStorage::~SchedulerStorage() = default;

void SchedulerStorage::setDataSet(db::DataSet *dataSet)
{
    // Connections to the previous data set are dropped first, so its signals no longer mark this
    // storage dirty.
    for (const auto &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_dataSet = dataSet;
    if (dataSet) {
        using D = db::DataSet;
        for (auto signal : {&D::rowsReset, &D::derivedValuesChanged})
            m_connections << connect(dataSet, signal, this, &SchedulerStorage::markDirty);
        for (auto signal : {&D::rowChanged, &D::rowInserted, &D::rowRemoved})
            m_connections << connect(dataSet, signal, this, &SchedulerStorage::markDirty);
        m_connections << connect(dataSet, &D::rowsAppended, this, &SchedulerStorage::markDirty);
        // Only the Inactive and Browse states mark dirty: the rows are settled then, after a post,
        // a cancel or a close.
        m_connections << connect(dataSet, &D::stateChanged, this, [this](D::State s) {
            if (s == D::State::Inactive || s == D::State::Browse)
                markDirty();
        });
    }
    markDirty();
}

void SchedulerStorage::setMapping(const SchedulerFieldMapping &mapping)
{
    m_mapping = mapping;
    markDirty();
}

void SchedulerStorage::markDirty()
{
    // The counter is shared by all storages, so each generation number is handed out only once,
    // across every instance.
    static quint64 generations = 0;
    m_generation = ++generations;
    m_dirty = true;
    emit changed();
}

void SchedulerStorage::setRangeReader(RangeReader reader)
{
    m_reader = std::move(reader);
    invalidateRange();
}

QString SchedulerStorage::rangeCondition(const SchedulerFieldMapping &m, const QString &fromParam,
                                         const QString &toParam)
{
    // Column names come from the program's own mapping, never from input.
    const QString from = QLatin1Char(':') + fromParam;
    const QString to = QLatin1Char(':') + toParam;
    // A row is read when it starts before the range's end and either ends after its start or
    // itself starts inside the range. Example: for [1 Mar, 8 Mar), a row from 28 Feb 23:00 to 1
    // Mar 01:00 matches. Without a finish field, start stands in for finish.
    QString cond = QStringLiteral("(%1 < %2 AND (%3 > %4 OR %1 >= %4))")
                       .arg(m.start, to, m.finish.isEmpty() ? m.start : m.finish, from);
    // Series rows, deleted occurrences and changed occurrences are read whatever their dates,
    // because a series begun long ago still expands into the range.
    if (!m.type.isEmpty())
        cond = QStringLiteral("(%1 OR %2 IN (%3, %4, %5))")
                   .arg(cond, m.type)
                   .arg(int(SchedulerEvent::Pattern))
                   .arg(int(SchedulerEvent::Exception))
                   .arg(int(SchedulerEvent::Custom));
    return cond;
}

void SchedulerStorage::bindRange(db::SqlDataSet *dataSet, const QString &fromParam, const QString &toParam)
{
    m_rangeDataSet = dataSet;
    m_fromParam = fromParam;
    m_toParam = toParam;
    // The condition is added to the data set's filter now; ensureRange() binds the parameter
    // values later.
    dataSet->addWhere(rangeCondition(m_mapping, fromParam, toParam));
    invalidateRange();
}

void SchedulerStorage::invalidateRange()
{
    // An invalid start makes the next ensureRange() read, whatever range it asks for.
    m_loadedFrom = {};
    m_loadedTo = {};
}

void SchedulerStorage::ensureRange(const QDateTime &from, const QDateTime &to)
{
    // No reading is done when the requested range lies inside the one already loaded.
    if (m_loadedFrom.isValid() && m_loadedFrom <= from && to <= m_loadedTo)
        return;
    if (m_reader) {
        m_reader(from, to);
    } else if (m_rangeDataSet) {
        m_rangeDataSet->setParam(m_fromParam, from);
        m_rangeDataSet->setParam(m_toParam, to);
        if (m_rangeDataSet->isActive())
            m_rangeDataSet->refresh();
        else
            m_rangeDataSet->open();
    } else {
        // With neither a reader nor a bound data set, no range is recorded and nothing is marked
        // dirty.
        return; // the data set holds what it holds
    }
    m_loadedFrom = from;
    m_loadedTo = to;
    markDirty();
}

SchedulerStorage::Columns SchedulerStorage::columns() const
{
    // looked up once per reading: by name, a lookup is a walk over the fields
    const db::DataSet *ds = m_dataSet;
    // An unmapped field gives -1, and readRow() then reads a null value for it.
    auto index = [ds](const QString &field) { return field.isEmpty() ? -1 : ds->fieldIndex(field); };
    const SchedulerFieldMapping &m = m_mapping;
    Columns c;
    c.id = index(m.id);
    c.start = index(m.start);
    c.finish = index(m.finish);
    c.actualStart = index(m.actualStart);
    c.actualFinish = index(m.actualFinish);
    c.caption = index(m.caption);
    c.location = index(m.location);
    c.message = index(m.message);
    c.labelColor = index(m.labelColor);
    c.type = index(m.type);
    c.options = index(m.options);
    c.state = index(m.state);
    c.parentId = index(m.parentId);
    c.recurrenceIndex = index(m.recurrenceIndex);
    c.recurrenceInfo = index(m.recurrenceInfo);
    c.reminderDate = index(m.reminderDate);
    c.reminderMinutes = index(m.reminderMinutes);
    c.resourceId = index(m.resourceId);
    for (const QString &f : m.customFields)
        if (const int i = index(f); i >= 0)
            c.custom.append({f, i});
    return c;
}

SchedulerEvent SchedulerStorage::readRow(int row, const Columns &c) const
{
    const db::DataSet *ds = m_dataSet;
    auto v = [&](int column) -> QVariant { return column < 0 ? QVariant() : ds->rowValue(row, column); };
    SchedulerEvent e;
    e.row = row;
    e.id = v(c.id);
    e.start = asDateTime(v(c.start));
    e.finish = asDateTime(v(c.finish));
    e.actualStart = asDateTime(v(c.actualStart));
    e.actualFinish = asDateTime(v(c.actualFinish));
    e.caption = v(c.caption).toString();
    e.location = v(c.location).toString();
    e.message = v(c.message).toString();
    const QVariant color = v(c.labelColor);
    if (!color.isNull() && color.isValid())
        e.labelColor = color.toInt();
    e.type = v(c.type).toInt();
    e.options = v(c.options).toInt();
    const QVariant state = v(c.state);
    // A missing state counts as Busy.
    e.state = state.isNull() || !state.isValid() ? int(SchedulerEvent::Busy) : state.toInt();
    const QVariant parent = v(c.parentId);
    if (!parent.isNull() && parent.isValid())
        e.parentId = parent;
    const QVariant index = v(c.recurrenceIndex);
    // A missing number becomes -1, which marks a row that is not a numbered occurrence.
    e.recurrenceIndex = index.isNull() || !index.isValid() ? -1 : index.toInt();
    e.recurrenceInfo = v(c.recurrenceInfo).toString();
    e.reminderDate = asDateTime(v(c.reminderDate));
    e.reminderMinutes = v(c.reminderMinutes).toInt();
    const QVariant resource = v(c.resourceId);
    if (!resource.isNull() && resource.isValid())
        e.resourceId = resource;
    for (const auto &[name, column] : c.custom)
        e.custom.insert(name, v(column));
    return e;
}

const std::vector<SchedulerEvent> &SchedulerStorage::storedEvents() const
{
    // The cache is rebuilt only when dirty, so repeated calls between changes reuse the same
    // vector.
    if (m_dirty) {
        m_events.clear();
        if (m_dataSet && m_dataSet->isActive()) {
            // All rows are fetched first, so that recordCount() covers the whole data set and not
            // only what has been fetched so far.
            m_dataSet->fetchAll();
            const int n = m_dataSet->recordCount();
            m_events.reserve(n);
            // the pending row of an insert is not stored yet
            const bool inserting = m_dataSet->state() == db::DataSet::State::Insert;
            const Columns c = columns();
            for (int r = 0; r < n; ++r) {
                // While inserting, the current record is the new row still being edited, and it is
                // left out.
                if (inserting && r == m_dataSet->recNo())
                    continue;
                m_events.push_back(readRow(r, c));
            }
        }
        m_dirty = false;
    }
    return m_events;
}

int SchedulerStorage::rowOf(const QVariant &id) const
{
    for (const SchedulerEvent &e : storedEvents())
        if (sameId(e.id, id))
            return e.row;
    return -1;
}

SchedulerEvent SchedulerStorage::eventById(const QVariant &id) const
{
    for (const SchedulerEvent &e : storedEvents())
        if (sameId(e.id, id))
            return e;
    return {};
}

QList<SchedulerEvent> SchedulerStorage::exceptionsOf(const QVariant &patternId) const
{
    QList<SchedulerEvent> out;
    for (const SchedulerEvent &e : storedEvents())
        if ((e.type == SchedulerEvent::Exception || e.type == SchedulerEvent::Custom) && sameId(e.parentId, patternId))
            out << e;
    return out;
}

QList<SchedulerEvent> SchedulerStorage::events(const QDateTime &from, const QDateTime &to, QStringList *errors) const
{
    QList<SchedulerEvent> out;
    const auto &all = storedEvents();
    // Exceptions are grouped under the parent id as text, the same comparison sameId() uses.
    QHash<QString, QList<SchedulerEvent>> exceptions;
    for (const SchedulerEvent &e : all)
        if ((e.type == SchedulerEvent::Exception || e.type == SchedulerEvent::Custom) && !e.parentId.isNull())
            exceptions[e.parentId.toString()] << e;
    for (const SchedulerEvent &e : all) {
        switch (e.type) {
        case SchedulerEvent::Pattern: {
            QString error;
            out << SchedulerRecurrence::expand(e, exceptions.value(e.id.toString()), from, to, &error);
            if (!error.isEmpty() && errors)
                *errors << error;
            break;
        }
        case SchedulerEvent::Exception:
            // A deleted occurrence only keeps its number out of the expansion; it is never shown
            // itself.
            break; // a deleted occurrence
        default:
            if (e.overlaps(from, to))
                out << e;
        }
    }
    // by start, the longer first; the keys are worked out once per event
    // (a year holds tens of thousands) when all times are wall-clock values
    // of one kind, otherwise compared as instants
    const Qt::TimeSpec spec = out.isEmpty() ? Qt::LocalTime : out.first().start.timeSpec();
    bool wall = spec == Qt::LocalTime || spec == Qt::UTC;
    for (const SchedulerEvent &e : std::as_const(out))
        wall = wall && e.start.timeSpec() == spec && e.effectiveFinish().timeSpec() == spec;
    if (!wall) {
        std::stable_sort(out.begin(), out.end(), [](const SchedulerEvent &a, const SchedulerEvent &b) {
            // Neither start earlier means equal starts; then the later finish comes first.
            if (isEarlier(a.start, b.start) || isEarlier(b.start, a.start))
                return isEarlier(a.start, b.start);
            return isEarlier(b.effectiveFinish(), a.effectiveFinish());
        });
        return out;
    }
    struct Key {
        qint64 start;
        qint64 finish;
        int index;
    };
    std::vector<Key> keys;
    keys.reserve(out.size());
    for (int i = 0; i < out.size(); ++i)
        keys.push_back({wallKey(out[i].start), wallKey(out[i].effectiveFinish()), i});
    std::stable_sort(keys.begin(), keys.end(), [](const Key &a, const Key &b) {
        // Example: two events at 09:00, ending at 10:00 and 11:00, sort with the 11:00 one first.
        // The stable sort keeps the read order for full ties.
        return a.start != b.start ? a.start < b.start : b.finish < a.finish;
    });
    QList<SchedulerEvent> sorted;
    sorted.reserve(out.size());
    for (const Key &k : keys)
        sorted.append(std::move(out[k.index]));
    return sorted;
}

// ---------------------------------------------------------------- writing

template <typename Work>
void SchedulerStorage::inTransaction(Work work)
{
    const QString connection = m_dataSet->connectionName();
    // A data set without a connection name runs the work without a transaction.
    if (connection.isEmpty()) {
        work();
        return;
    }
    db::Transaction t(QSqlDatabase::database(connection, false));
    // An exception thrown by the work skips the commit.
    work();
    t.commit();
}

void SchedulerStorage::writeValues(const SchedulerEvent &e, bool includeId)
{
    db::DataSet *ds = m_dataSet;
    const SchedulerFieldMapping &m = m_mapping;
    auto set = [&](const QString &field, const QVariant &value) {
        // Read-only fields are never written.
        if (mapped(ds, field) && !ds->field(ds->fieldIndex(field)).readOnly)
            ds->setValue(field, value);
    };
    // The id is written only when asked for and not null; postValues() always passes false.
    if (includeId && !e.id.isNull())
        set(m.id, e.id);
    set(m.start, dateTimeValue(e.start));
    set(m.finish, dateTimeValue(e.finish));
    set(m.actualStart, dateTimeValue(e.actualStart));
    set(m.actualFinish, dateTimeValue(e.actualFinish));
    set(m.caption, e.caption);
    set(m.location, e.location);
    set(m.message, e.message);
    set(m.labelColor, intValue(e.labelColor));
    set(m.type, e.type);
    set(m.options, e.options);
    set(m.state, e.state);
    set(m.parentId, e.parentId.isNull() ? QVariant(QMetaType(QMetaType::Int)) : e.parentId);
    set(m.recurrenceIndex, e.recurrenceIndex < 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(e.recurrenceIndex));
    set(m.recurrenceInfo, e.recurrenceInfo.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(e.recurrenceInfo));
    set(m.reminderDate, dateTimeValue(e.reminderDate));
    set(m.reminderMinutes, e.reminderMinutes);
    set(m.resourceId, e.resourceId);
    for (const QString &f : m.customFields)
        if (e.custom.contains(f))
            set(f, e.custom.value(f));
}

static void checkEvent(const SchedulerEvent &e)
{
    // A finish before the start is refused; a finish equal to the start is accepted.
    if (e.start.isValid() && e.finish.isValid() && e.finish < e.start)
        throw SchedulerError(Texts::get(QStringLiteral("scheduler.endBeforeStart")));
    if (e.type == SchedulerEvent::Pattern) {
        // Only series rows have their rule checked.
        const QString error = SchedulerRecurrence::check(e.recurrenceInfo);
        if (!error.isEmpty())
            throw SchedulerError(error);
    }
}

SchedulerEvent SchedulerStorage::insertEvent(const SchedulerEvent &event)
{
    return insertRow(event, -1);
}

SchedulerEvent SchedulerStorage::insertRow(const SchedulerEvent &event, int likeRow)
{
    checkEvent(event);
    db::DataSet *ds = m_dataSet;
    ds->checkBrowseMode();
    // the columns the scheduler does not know (the owner's: whose the
    // appointment is, its kind) come from the series row, whatever the
    // owner's new-row rule put there: an exception belongs where its series does
    QList<std::pair<QString, QVariant>> inherited;
    // Only callers that pass a row copy columns; insertEvent() passes -1, so it inherits none.
    if (likeRow >= 0) {
        const SchedulerFieldMapping &m = m_mapping;
        QStringList known{m.id, m.start, m.finish, m.actualStart, m.actualFinish, m.caption, m.location,
                          m.message, m.labelColor, m.type, m.options, m.state, m.parentId,
                          m.recurrenceIndex, m.recurrenceInfo, m.reminderDate, m.reminderMinutes, m.resourceId};
        known += m.customFields;
        for (int f = 0; f < ds->fieldCount(); ++f) {
            const db::FieldDef &def = ds->field(f);
            // Copied are the data columns that can be written, are not filled automatically and
            // are not mapped, with names compared case-insensitively. Their values are read from
            // likeRow before append() creates the new row.
            if (def.isData() && !def.readOnly && !def.autoValue && !known.contains(def.name, Qt::CaseInsensitive))
                inherited.append({def.name, ds->rowValue(likeRow, f)});
        }
    }
    ds->append();
    try {
        for (const auto &[name, value] : std::as_const(inherited))
            ds->setValue(name, value);
    } catch (...) {
        if (ds->isEditing())
            ds->cancel();
        throw;
    }
    postValues(event);
    SchedulerEvent stored = event;
    // The id is read after the post, so any value that posting put in the id field is the one
    // returned.
    if (mapped(ds, m_mapping.id))
        stored.id = ds->value(m_mapping.id);
    stored.row = ds->recNo();
    return stored;
}

void SchedulerStorage::writeRow(int row, const SchedulerEvent &event)
{
    db::DataSet *ds = m_dataSet;
    // rowOf() gives -1 for an unknown id; that, or a failed move, is reported as a vanished
    // appointment.
    if (row < 0 || !ds->moveTo(row))
        throw SchedulerError(Texts::get(QStringLiteral("scheduler.eventGone")));
    ds->edit();
    postValues(event);
}

void SchedulerStorage::postValues(const SchedulerEvent &event)
{
    // a refused post leaves no pending row behind: the caller keeps the event
    db::DataSet *ds = m_dataSet;
    try {
        writeValues(event, false);
        ds->post();
    } catch (...) {
        if (ds->isEditing())
            ds->cancel();
        throw;
    }
}

void SchedulerStorage::updateEvent(const SchedulerEvent &event)
{
    checkEvent(event);
    m_dataSet->checkBrowseMode();
    writeRow(rowOf(event.id), event);
}

void SchedulerStorage::removeEvent(const QVariant &id)
{
    db::DataSet *ds = m_dataSet;
    ds->checkBrowseMode();
    const SchedulerEvent e = eventById(id);
    if (e.row < 0)
        throw SchedulerError(Texts::get(QStringLiteral("scheduler.eventGone")));
    // The exceptions are listed before anything is removed.
    const QList<SchedulerEvent> children =
        e.type == SchedulerEvent::Pattern ? exceptionsOf(e.id) : QList<SchedulerEvent>();
    inTransaction([&] {
        for (const SchedulerEvent &c : children) {
            // Each row is looked up again before it is removed, because a removal can change the
            // rows and their numbers.
            const int r = rowOf(c.id);
            if (r >= 0 && ds->moveTo(r))
                ds->remove();
        }
        const int r = rowOf(id);
        if (r < 0 || !ds->moveTo(r))
            throw SchedulerError(Texts::get(QStringLiteral("scheduler.eventGone")));
        ds->remove();
    });
}

void SchedulerStorage::updateOccurrence(const SchedulerEvent &original, const SchedulerEvent &changed,
                                        RecurrenceScope scope)
{
    m_dataSet->checkBrowseMode();
    const SchedulerEvent pattern = eventById(original.parentId);
    if (pattern.row < 0)
        throw SchedulerError(Texts::get(QStringLiteral("scheduler.eventGone")));
    if (scope == RecurrenceScope::WholeSeries) {
        SchedulerEvent p = pattern;
        // the series moves by what the occurrence moved on the wall clock:
        // whole days and clock time, so a move across a change of daylight
        // saving leaves every occurrence at the time of day it was given
        const qint64 shift = wallShift(original.start, changed.start);
        const qint64 length = wallShift(changed.start, changed.effectiveFinish());
        p.start = addWallSecs(pattern.start, shift);
        p.finish = addWallSecs(p.start, length);
        p.caption = changed.caption;
        p.location = changed.location;
        p.message = changed.message;
        p.labelColor = changed.labelColor;
        p.options = changed.options;
        p.state = changed.state;
        p.reminderMinutes = changed.reminderMinutes;
        p.custom = changed.custom;
        // The rule is replaced only when the changed event brings one.
        if (changed.type == SchedulerEvent::Pattern || !changed.recurrenceInfo.isEmpty())
            p.recurrenceInfo = changed.recurrenceInfo;
        updateEvent(p);
        return;
    }
    SchedulerEvent c = changed;
    // A change to one occurrence becomes a Custom row carrying the series id and the occurrence
    // number, with no rule of its own.
    c.type = SchedulerEvent::Custom;
    c.parentId = pattern.id;
    c.recurrenceIndex = original.recurrenceIndex;
    c.recurrenceInfo.clear();
    checkEvent(c);
    // An occurrence that is already a stored Custom row is updated in place; otherwise a new row
    // is added, inheriting the unmapped columns of the series row.
    if (original.type == SchedulerEvent::Custom && !original.id.isNull()) {
        c.id = original.id;
        updateEvent(c);
    } else {
        c.id = QVariant();
        insertRow(c, pattern.row);
    }
}

void SchedulerStorage::removeOccurrence(const SchedulerEvent &occurrence, RecurrenceScope scope)
{
    m_dataSet->checkBrowseMode();
    if (scope == RecurrenceScope::WholeSeries) {
        removeEvent(occurrence.parentId);
        return;
    }
    const SchedulerEvent pattern = eventById(occurrence.parentId);
    if (pattern.row < 0)
        throw SchedulerError(Texts::get(QStringLiteral("scheduler.eventGone")));
    // a deleted occurrence stays as a row at the time it had in the series
    SchedulerEvent x = SchedulerRecurrence::occurrence(pattern, occurrence.recurrenceIndex);
    // When the series has no member with this number, the occurrence as given is stored instead.
    if (!x.start.isValid())
        x = occurrence;
    x.type = SchedulerEvent::Exception;
    x.parentId = pattern.id;
    x.recurrenceIndex = occurrence.recurrenceIndex;
    x.recurrenceInfo.clear();
    if (occurrence.type == SchedulerEvent::Custom && !occurrence.id.isNull()) {
        x.id = occurrence.id;
        updateEvent(x);
    } else {
        x.id = QVariant();
        insertRow(x, pattern.row);
    }
}

} // namespace ui
