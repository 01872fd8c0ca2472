/*
 * Presents a DataSetModel's rows as a flat table with filtering, multi-column sorting, nested
 * groups with expandable group rows and footers, summaries, and extra unbound columns at the
 * right. Per-column indexes hold each row's folded text, its number, a no-number flag and, on
 * demand, a rank. They are filled when first needed or in short idle timer slices. rebuild()
 * filters the source rows into m_sorted through these indexes, stable-sorts them by the group keys
 * and then the sort column, and cuts the sorted run into nested Group runs. buildFlat() then lays
 * out m_flat, where values from 0 up are source rows and negative codes mark group and footer
 * rows. Source inserts and removes are passed through in place only while rows stay in source
 * order; any other change resets the model and rebuilds.
 */
#include "gridrowmodel.h"

#include "griddatefilter.h"
#include "gridformat.h"
#include "guardedapplication.h"
#include "progress.h"
#include "texts.h"

#include "db/datasetmodel.h"

#include <QCollator>
#include <QDateTime>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ui {

namespace {

// Date, date-time and time values are indexed as epoch milliseconds, get period filters, and keep
// the column's format in filter texts.
bool isDateType(QMetaType t)
{
    return t.id() == QMetaType::QDate || t.id() == QMetaType::QDateTime || t.id() == QMetaType::QTime;
}

} // namespace

GridRowModel::GridRowModel(QObject *parent) : QAbstractTableModel(parent) {}

// The data set the source wraps now; m_dataSet caches it, and onSourceReset catches up when the
// source swaps it.
db::DataSet *GridRowModel::dataSet() const
{
    return m_source ? m_source->dataSet() : nullptr;
}

// Row inserts and removes are passed through only when rows stay in source order and no rebuild is
// running; onRowsInserted and onRowsRemoved end them under the same test. Every other change goes
// through rebuild(), which resets the model.
void GridRowModel::setSourceModel(db::DataSetModel *model)
{
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_source = model;
    m_dataSet = dataSet();
    if (m_source) {
        // m_inRebuild tells the coming rebuild() that this reset has already begun, so it ends the
        // reset without beginning another.
        connect(m_source, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); m_inRebuild = true; });
        connect(m_source, &QAbstractItemModel::modelReset, this, &GridRowModel::onSourceReset);
        connect(m_source, &QAbstractItemModel::rowsAboutToBeInserted, this, [this](const QModelIndex &, int first, int last) {
            if (!needsAllRows() && !m_inRebuild)
                beginInsertRows({}, first, last);
        });
        connect(m_source, &QAbstractItemModel::rowsInserted, this, &GridRowModel::onRowsInserted);
        connect(m_source, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this](const QModelIndex &, int first, int last) {
            // m_removing stays set until the scope guard in onRowsRemoved clears it.
            m_removing = true;
            if (!needsAllRows() && !m_inRebuild)
                beginRemoveRows({}, first, last);
        });
        connect(m_source, &QAbstractItemModel::rowsRemoved, this, &GridRowModel::onRowsRemoved);
        connect(m_source, &QAbstractItemModel::dataChanged, this, &GridRowModel::onDataChanged);
        connect(m_source, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged);
        // A destroyed source detaches the model, which then shows no rows and no columns.
        connect(m_source, &db::DataSetModel::destroyed, this, [this] { setSourceModel(nullptr); });
    }
    if (m_dataSet)
        connect(m_dataSet, &db::DataSet::stateChanged, this, &GridRowModel::onStateChanged);
    // The model begins the reset itself here; the rebuild() reached through onSourceReset ends it.
    beginResetModel();
    m_inRebuild = true;
    onSourceReset();
}

void GridRowModel::onSourceReset()
{
    // Reached from modelReset (after modelAboutToBeReset began ours) or directly.
    if (m_source && m_source->dataSet() != m_dataSet) {
        if (m_dataSet)
            disconnect(m_dataSet, nullptr, this, nullptr);
        m_dataSet = m_source->dataSet();
        if (m_dataSet)
            connect(m_dataSet, &db::DataSet::stateChanged, this, &GridRowModel::onStateChanged);
    }
    // Indexes are dropped before rebuild(), which refills the columns it needs.
    invalidateIndexes();
    m_inRebuild = true;
    rebuild();
}

// Drops all column indexes and cached footer values; idle indexing then starts over.
void GridRowModel::invalidateIndexes()
{
    m_index.clear();
    m_footerCache.clear();
    scheduleIdleIndex();
}

// True when grouping, a sort column or a non-empty filter needs the whole list at hand: then all
// rows are fetched, and every change rebuilds instead of being passed through row by row.
bool GridRowModel::needsAllRows() const
{
    if (!m_groupColumns.isEmpty() || m_sortColumn >= 0)
        return true;
    for (auto it = m_filters.cbegin(); it != m_filters.cend(); ++it)
        if (!it.value().isEmpty())
            return true;
    return false;
}

int GridRowModel::boundColumnCount() const
{
    return m_source ? m_source->columnCount() : 0;
}

// Unbound columns follow the bound ones: with 5 bound columns, raising the count from 1 to 3
// inserts columns 6 and 7, and lowering it back removes them.
void GridRowModel::setUnboundColumnCount(int count)
{
    count = std::max(0, count);
    if (count == m_unbound)
        return;
    const int bound = boundColumnCount();
    if (bound == 0) {
        m_unbound = count; // no columns show until the data set has fields
        return;
    }
    if (count > m_unbound) {
        beginInsertColumns({}, bound + m_unbound, bound + count - 1);
        m_unbound = count;
        endInsertColumns();
    } else {
        beginRemoveColumns({}, bound + count, bound + m_unbound - 1);
        m_unbound = count;
        endRemoveColumns();
    }
}

void GridRowModel::setColumnInfo(int column, const ColumnInfo &info)
{
    const ColumnInfo old = m_info.value(column);
    m_info.insert(column, info);
    // The lookup data set, if any, is watched so its changes refresh this column.
    watchLookup(info.lookup);
    // The index holds shown texts: only what changes them drops it.
    // A text function is never the same as another: a new one drops the index.
    const bool same = old.format == info.format && old.lookup == info.lookup && old.lookupKey == info.lookupKey
        && old.lookupList == info.lookupList && old.image == info.image && !old.displayText && !info.displayText;
    if (!same && column >= 0 && column < int(m_index.size())) {
        m_index[column] = ColumnIndex();
        m_footerCache.clear();
    }
    // The header is repainted only when a header style is set before or after.
    if (old.headerStyle.set || info.headerStyle.set)
        emit headerDataChanged(Qt::Horizontal, column, column);
}

// Each lookup data set is connected once, however many columns use it; a null lookup is ignored.
// Any row change in it triggers onLookupChanged.
void GridRowModel::watchLookup(db::DataSet *lookup)
{
    if (!lookup || m_lookups.contains(lookup))
        return;
    m_lookups << lookup;
    auto changed = [this, lookup] { onLookupChanged(lookup); };
    connect(lookup, &db::DataSet::rowsReset, this, changed);
    connect(lookup, &db::DataSet::rowChanged, this, changed);
    connect(lookup, &db::DataSet::rowInserted, this, changed);
    connect(lookup, &db::DataSet::rowRemoved, this, changed);
    connect(lookup, &db::DataSet::rowsAppended, this, changed);
}

// Every column shown through this lookup loses its index and footer values and is repainted in
// full, since its texts come from the lookup's rows.
void GridRowModel::onLookupChanged(db::DataSet *lookup)
{
    for (auto it = m_info.cbegin(); it != m_info.cend(); ++it) {
        const int c = it.key();
        if (it.value().lookup != lookup || c < 0 || c >= columnCount())
            continue;
        if (c < int(m_index.size()))
            m_index[c] = ColumnIndex();
        m_footerCache.clear();
        if (rowCount() > 0)
            emit dataChanged(index(0, c), index(rowCount() - 1, c));
    }
}

void GridRowModel::setFilter(int column, const GridColumnFilter &filter)
{
    // An empty filter is removed rather than stored, so needsAllRows can turn false again.
    if (filter.isEmpty())
        m_filters.remove(column);
    else
        m_filters.insert(column, filter);
    rebuild();
}

void GridRowModel::clearFilters()
{
    m_filters.clear();
    rebuild();
}

void GridRowModel::setSort(int column, Qt::SortOrder order)
{
    m_sortColumn = column;
    m_sortOrder = order;
    rebuild();
}

void GridRowModel::setGroupColumns(const QList<int> &columns)
{
    m_groupColumns = columns;
    rebuild();
}

// Applies filters, sort and grouping together with one rebuild, or none at all when nothing
// differs.
void GridRowModel::configure(const QHash<int, GridColumnFilter> &filters, int sortColumn, Qt::SortOrder order,
                             const QList<int> &groupColumns)
{
    // Empty filters are dropped first, so they compare equal to having no filter.
    QHash<int, GridColumnFilter> f;
    for (auto it = filters.cbegin(); it != filters.cend(); ++it)
        if (!it.value().isEmpty())
            f.insert(it.key(), it.value());
    // Relative date periods mean other days once the day has changed.
    bool same = f.size() == m_filters.size() && sortColumn == m_sortColumn && groupColumns == m_groupColumns
        && (sortColumn < 0 || order == m_sortOrder) && (m_periods.isEmpty() || m_periodsDay == GridDateFilter::today());
    for (auto it = f.cbegin(); same && it != f.cend(); ++it) {
        const auto old = m_filters.constFind(it.key());
        same = old != m_filters.cend() && old->rowText == it->rowText && old->conditions == it->conditions;
    }
    if (same)
        return;
    m_filters = f;
    m_sortColumn = sortColumn;
    m_sortOrder = order;
    m_groupColumns = groupColumns;
    rebuild();
}

void GridRowModel::setSummaries(const QList<QPair<int, GridSummary>> &summaries)
{
    auto anyGroupFooter = [](const QList<QPair<int, GridSummary>> &list) {
        for (const auto &s : list)
            if (s.second.place == GridSummary::Place::GroupFooter)
                return true;
        return false;
    };
    // Whether group footer rows existed before, to tell below whether they come or go.
    const bool footersBefore = anyGroupFooter(m_summaries);
    m_summaries = summaries;
    m_footerCache.clear();
    // Summaries read the column indexes, so idle indexing now covers their columns too.
    scheduleIdleIndex();
    // Sums are over every row the filters let through, not over the portions read so far.
    if (!m_summaries.isEmpty() && !m_inRebuild && m_dataSet && m_dataSet->isActive() && m_dataSet->canFetchMore()
        && !m_dataSet->isEditing()) {
        rebuild();
        return;
    }
    if (footersBefore != anyGroupFooter(m_summaries) && !m_groups.empty() && !m_inRebuild) {
        // group footer rows come or go
        beginResetModel();
        // Only the flat list changes; the groups and the order stay.
        buildFlat();
        endResetModel();
        emit rebuilt();
    }
    emit summariesChanged();
    // All cells are repainted, as group rows show summary texts too.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void GridRowModel::setGroupDateTimeByDay(bool on)
{
    if (m_groupByDay == on)
        return;
    m_groupByDay = on;
    // Day grouping only affects date-time group columns, so a regroup is needed only while
    // grouped.
    if (!m_groupColumns.isEmpty() && !m_inRebuild)
        rebuild();
}

void GridRowModel::setGroupFootersAlwaysVisible(bool on)
{
    if (m_footersAlways == on)
        return;
    m_footersAlways = on;
    // Without groups there are no footer rows to add or remove.
    if (m_groups.empty() || m_inRebuild)
        return;
    beginResetModel();
    buildFlat();
    endResetModel();
    emit rebuilt();
}

// ----------------------------------------------------------------------------- index

QString GridRowModel::filterText(int sourceRow, int column) const
{
    // The text that filters, find and distinct lists work on.
    return filterText(sourceRow, column, m_dataSet ? m_dataSet->peekValue(sourceRow, column) : QVariant());
}

// Nulls give empty text and lookup columns use their shown text. Numbers become a plain number
// text rather than their display format, and byte arrays give nothing. Dates take the column's
// format, and other values none.
QString GridRowModel::filterText(int sourceRow, int column, const QVariant &v) const
{
    if (v.isNull())
        return {};
    const ColumnInfo info = m_info.value(column);
    if (info.lookup)
        return displayText(sourceRow, column);
    if (GridFormat::isNumeric(v))
        return db::DisplayFormat::plainNumber(v);
    if (v.typeId() == QMetaType::QByteArray)
        return {};
    return GridFormat::formatValue(v, isDateType(v.metaType()) ? info.format : QString());
}

void GridRowModel::fillIndex(ColumnIndex &ci, int column, int row) const
{
    const QVariant v = m_dataSet->peekValue(row, column);
    ci.text[row] = GridFilter::fold(filterText(row, column, v));
    double d = 0;
    bool ok = false;
    if (!v.isNull()) {
        if (isDateType(v.metaType())) {
            d = double(v.toDateTime().toMSecsSinceEpoch());
            ok = v.toDateTime().isValid();
        } else if (v.typeId() != QMetaType::QByteArray) {
            d = v.toDouble(&ok);
        }
    }
    ci.num[row] = ok ? d : 0.0;
    ci.null[row] = ok ? 0 : 1;
}

// Builds the column's index when it is not valid, in the same call filling every other column that
// the filters, groups, sort and summaries need. Out-of-range columns or a missing data set leave
// things as they are.
void GridRowModel::ensureIndex(int column) const
{
    if (!m_dataSet || column < 0 || column >= m_dataSet->fieldCount())
        return;
    if (int(m_index.size()) < m_dataSet->fieldCount())
        m_index.resize(m_dataSet->fieldCount());
    if (m_index[column].valid)
        return;
    // Fill every missing column that will be needed in the same pass: the
    // data set converts a whole row at a time.
    QList<int> cols{column};
    auto want = [&](int c) {
        if (c >= 0 && c < int(m_index.size()) && !m_index[c].valid && !cols.contains(c))
            cols << c;
    };
    for (auto it = m_filters.cbegin(); it != m_filters.cend(); ++it)
        want(it.key());
    for (int c : m_groupColumns)
        want(c);
    want(m_sortColumn);
    for (const auto &s : m_summaries)
        want(s.first);
    const int n = m_dataSet->recordCount();
    for (int c : cols) {
        ColumnIndex &ci = m_index[c];
        // an index the idle build began goes on from where it stopped
        if (ci.filled == 0 || int(ci.text.size()) != n)
            startIndex(ci, c, n);
    }
    for (int c : cols) {
        ColumnIndex &ci = m_index[c];
        for (; ci.filled < n; ++ci.filled)
            fillIndex(ci, c, ci.filled);
        // An index counts as valid only once every row is filled; passes() and the summaries skip
        // columns without a valid one.
        ci.valid = true;
    }
}

// Resets ci to rows empty slots; numeric decides whether ensureRank orders by number or by text.
void GridRowModel::startIndex(ColumnIndex &ci, int column, int rows) const
{
    ci = ColumnIndex();
    const QMetaType t = m_dataSet->field(column).type;
    ci.numeric = db::isNumericType(t) || isDateType(t);
    ci.text.resize(rows);
    ci.num.resize(rows);
    ci.null.resize(rows);
}

void GridRowModel::setIdleIndexColumns(const QList<int> &columns)
{
    m_idleColumns = columns;
    scheduleIdleIndex();
}

void GridRowModel::scheduleIdleIndex()
{
    // Without idle columns or summaries there is nothing to index in the background. The
    // zero-interval single-shot timer is made once and restarted, so repeated calls queue a single
    // step.
    if (m_idleColumns.isEmpty() && m_summaries.isEmpty())
        return;
    if (!m_idleTimer) {
        m_idleTimer = new QTimer(this);
        m_idleTimer->setSingleShot(true);
        m_idleTimer->setInterval(0);
        connect(m_idleTimer, &QTimer::timeout, this, [this] {
            try {
                idleIndexStep();
            } catch (...) {
                // An exception is reported here instead of leaving the timer slot.
                GuardedApplication::reportCurrentException();
            }
        });
    }
    m_idleTimer->start();
}

void GridRowModel::idleIndexStep()
{
    // Not while rows are being read or typed in: the next reset asks again.
    if (!m_dataSet || !m_dataSet->isActive() || m_inRebuild || m_dataSet->canFetchMore()
        || m_dataSet->state() != db::DataSet::State::Browse)
        return;
    // The idle columns plus each summary column, each once.
    QList<int> cols = m_idleColumns;
    for (const auto &s : std::as_const(m_summaries))
        if (!cols.contains(s.first))
            cols << s.first;
    const int n = m_dataSet->recordCount();
    if (int(m_index.size()) < m_dataSet->fieldCount())
        m_index.resize(m_dataSet->fieldCount());
    // a slice of a few milliseconds, then the events waiting get their turn
    QElapsedTimer slice;
    slice.start();
    for (int c : std::as_const(cols)) {
        if (c < 0 || c >= int(m_index.size()) || m_index[c].valid)
            continue;
        ColumnIndex &ci = m_index[c];
        if (ci.filled == 0 || int(ci.text.size()) != n)
            startIndex(ci, c, n);
        while (ci.filled < n) {
            fillIndex(ci, c, ci.filled);
            ++ci.filled;
            // The clock is read every 512 rows; after 8 ms the timer is restarted and filled is
            // kept, so the next step resumes at that row. A column becomes valid only when its
            // last row is in.
            if ((ci.filled & 511) == 0 && slice.elapsed() >= 8) {
                m_idleTimer->start();
                return;
            }
        }
        ci.valid = true;
    }
}

// Gives each row a dense rank within the column, so sorting and grouping compare ints. For
// numbers, nulls come first, then ascending values, with equal values sharing a rank: 5, null, 3,
// 5 give ranks 2, 0, 1, 2. Ranks are cleared whenever a row of the column changes and remade on
// the next call.
void GridRowModel::ensureRank(int column) const
{
    ensureIndex(column);
    if (column < 0 || column >= int(m_index.size()))
        return;
    ColumnIndex &ci = m_index[column];
    if (!ci.valid || !ci.rank.empty() || ci.text.empty())
        return;
    const int n = int(ci.text.size());
    ci.rank.assign(n, 0);
    if (ci.numeric) {
        std::vector<int> order(n);
        for (int i = 0; i < n; ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            if (ci.null[a] != ci.null[b])
                return ci.null[a] > ci.null[b];
            return ci.num[a] < ci.num[b];
        });
        int rank = 0;
        for (int i = 0; i < n; ++i) {
            if (i > 0) {
                const int a = order[i - 1], b = order[i];
                if (ci.null[a] != ci.null[b] || ci.num[a] != ci.num[b])
                    ++rank;
            }
            ci.rank[order[i]] = rank;
        }
        return;
    }
    // Texts: rank the distinct values with the locale's collation.
    QHash<QString, int> ids;
    std::vector<const QString *> distinct;
    std::vector<int> idOf(n);
    for (int i = 0; i < n; ++i) {
        auto it = ids.constFind(ci.text[i]);
        if (it == ids.constEnd()) {
            it = ids.insert(ci.text[i], int(distinct.size()));
            distinct.push_back(&ci.text[i]);
        }
        idOf[i] = it.value();
    }
    std::vector<int> order(distinct.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    // Distinct folded texts are ordered case-insensitively with digits compared as numbers, so
    // file2 precedes file10; a collator tie falls back to plain comparison, so distinct texts keep
    // distinct ranks.
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const int c = collator.compare(*distinct[a], *distinct[b]);
        return c != 0 ? c < 0 : *distinct[a] < *distinct[b];
    });
    std::vector<int> rankOf(distinct.size());
    for (size_t i = 0; i < order.size(); ++i)
        rankOf[order[i]] = int(i);
    for (int i = 0; i < n; ++i)
        ci.rank[i] = rankOf[idOf[i]];
}

// A row must pass every filtered column: the row-text pattern when there is one, and at least one
// of the column's conditions. Columns without a valid index are skipped, so rebuild() ensures each
// filter column first.
bool GridRowModel::passes(int row) const
{
    if (m_dataSet && m_dataSet->state() == db::DataSet::State::Insert && row == m_dataSet->recNo())
        return true; // the row being inserted stays in sight
    for (auto it = m_filters.cbegin(); it != m_filters.cend(); ++it) {
        const int c = it.key();
        if (c < 0 || c >= int(m_index.size()) || !m_index[c].valid)
            continue;
        const ColumnIndex &ci = m_index[c];
        const GridColumnFilter &f = it.value();
        const QString pattern = m_patterns.value(c);
        if (!pattern.isEmpty() && !GridFilter::like(ci.text[row], pattern))
            return false;
        if (!f.conditions.isEmpty()) {
            bool any = false;
            const auto periods = m_periods.constFind(c);
            for (int k = 0; k < f.conditions.size(); ++k) {
                const GridFilterCondition &cond = f.conditions.at(k);
                using Op = GridFilterCondition::Op;
                // InPeriod with a precomputed range keeps from ≤ value < to on the index number;
                // on a column with no ranges it falls to the last branch.
                if (cond.op == Op::InPeriod && periods != m_periods.cend() && k < periods->size()) {
                    const PeriodRange &p = periods->at(k);
                    if (!ci.null[row] && (!p.hasFrom || ci.num[row] >= p.from) && (!p.hasTo || ci.num[row] < p.to)) {
                        any = true;
                        break;
                    }
                } else if (cond.op == Op::Like || cond.op == Op::NotLike || cond.op == Op::Blank || cond.op == Op::NonBlank) {
                    // No need for the value itself.
                    if (GridFilter::matches(cond, ci.text[row], ci.null[row] && ci.text[row].isEmpty() ? QVariant() : QVariant(ci.text[row]))) {
                        any = true;
                        break;
                    }
                } else if (GridFilter::matches(cond, ci.text[row], m_dataSet->rowValue(row, c))) {
                    any = true;
                    break;
                }
            }
            if (!any)
                return false;
        }
    }
    return true;
}

// ----------------------------------------------------------------------------- rebuild

void GridRowModel::scheduleRebuild()
{
    // Requests made before the event loop turns give one rebuild; a direct rebuild() meanwhile
    // clears the flag, and the queued call then does nothing.
    if (m_rebuildPending)
        return;
    m_rebuildPending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_rebuildPending)
            rebuild();
    });
}

void GridRowModel::rebuild()
{
    m_rebuildPending = false;
    const bool began = m_inRebuild; // modelAboutToBeReset already began it
    if (!began)
        beginResetModel();
    m_inRebuild = true;
    m_footerCache.clear();
    m_sorted.clear();
    m_groups.clear();
    db::DataSet *ds = m_dataSet;
    if (ds && ds->isActive()) {
        // Rows are fetched in full only when ordering, filtering or summaries need them, and never
        // while a row is being edited.
        if ((needsAllRows() || !m_summaries.isEmpty()) && ds->canFetchMore() && !ds->isEditing()) {
            // reading every row of a large list takes a moment: say so in the status bar
            Progress loading(Texts::get(QStringLiteral("grid.loadingRows")), 1, nullptr, false);
            loading.setValue(0);
            try {
                ds->fetchAll();
            } catch (...) {
                // Said once; the rows read so far still show, and the reset begun above ends.
                GuardedApplication::reportCurrentException();
            }
            loading.setValue(1);
        }
        const int n = ds->recordCount();
        // A changed field count makes every index start afresh; otherwise indexes built for
        // another row count are dropped.
        if (int(m_index.size()) != ds->fieldCount())
            m_index.assign(ds->fieldCount(), ColumnIndex());
        for (auto &ci : m_index)
            if ((ci.valid || ci.filled > 0) && int(ci.text.size()) != n)
                ci = ColumnIndex();
        m_patterns.clear();
        m_periods.clear();
        // One today for all periods; m_periodsDay lets configure() rebuild once the day has
        // changed.
        const QDate today = GridDateFilter::today();
        m_periodsDay = today;
        for (auto it = m_filters.cbegin(); it != m_filters.cend(); ++it) {
            ensureIndex(it.key());
            if (!it.value().rowText.trimmed().isEmpty())
                m_patterns.insert(it.key(), GridFilter::rowPattern(it.value().rowText.trimmed()));
            // Date periods as index numbers (the index keeps dates as local msecs).
            if (it.key() < 0 || it.key() >= ds->fieldCount() || !isDateType(ds->field(it.key()).type))
                continue;
            QList<PeriodRange> ranges;
            bool any = false;
            for (const GridFilterCondition &cond : it.value().conditions) {
                PeriodRange p;
                QDate from, to;
                if (cond.op == GridFilterCondition::Op::InPeriod) {
                    any = true;
                    if (GridDateFilter::range(cond.value.toString(), today, &from, &to)) {
                        p.hasFrom = from.isValid();
                        p.hasTo = to.isValid();
                        // From and to become local midnight in epoch milliseconds; passes() keeps
                        // from ≤ value < to, so midnight of the to day is already outside.
                        p.from = p.hasFrom ? double(QDateTime(from, QTime(0, 0)).toMSecsSinceEpoch()) : 0;
                        p.to = p.hasTo ? double(QDateTime(to, QTime(0, 0)).toMSecsSinceEpoch()) : 0;
                    } else {
                        p.hasFrom = p.hasTo = true; // unknown period: matches nothing
                        p.from = 1;
                        p.to = 0;
                    }
                }
                // One entry per condition, left empty for non-period ones, so the k-th range lines
                // up with the k-th condition in passes().
                ranges << p;
            }
            if (any)
                m_periods.insert(it.key(), ranges);
        }
        m_sorted.reserve(n);
        for (int r = 0; r < n; ++r)
            if (m_filters.isEmpty() || passes(r))
                m_sorted.push_back(r);
        // Group columns first, then the sort column; out-of-range columns are left out.
        QList<int> keys;
        for (int c : m_groupColumns)
            if (c >= 0 && c < ds->fieldCount())
                keys << c;
        const int groupKeys = int(keys.size());
        if (m_sortColumn >= 0 && m_sortColumn < ds->fieldCount())
            keys << m_sortColumn;
        if (!keys.isEmpty()) {
            for (int c : keys)
                ensureRank(c);
            std::vector<const int *> ranks;
            for (int c : keys)
                ranks.push_back(m_index[c].rank.data());
            const bool desc = m_sortOrder == Qt::DescendingOrder;
            // Group keys always run ascending; only the sort key follows m_sortOrder. The stable
            // sort keeps equal rows in source order.
            std::stable_sort(m_sorted.begin(), m_sorted.end(), [&](int a, int b) {
                for (size_t k = 0; k < ranks.size(); ++k) {
                    const int ra = ranks[k][a], rb = ranks[k][b];
                    if (ra != rb)
                        return (int(k) >= groupKeys && desc) ? ra > rb : ra < rb;
                }
                return false;
            });
        }
        // Walks the sorted rows: the first level at which a row differs from the one before starts
        // new groups at that level and every deeper one. With keys (A, B) and rows (x,1) (x,1)
        // (x,2) (y,2), the third row opens a level-1 group, and the fourth opens a level-0 and a
        // level-1 group. Groups are pushed in pre-order, so m_groups is ordered by first.
        if (groupKeys > 0) {
            // Columns whose groups are days: same day, same group.
            std::vector<char> napra(groupKeys, 0);
            // napra[k] is set for date-time key columns when grouping by day; masik then compares
            // the two rows' dates for those keys, and ranks for the rest.
            if (m_groupByDay)
                for (int k = 0; k < groupKeys; ++k)
                    napra[k] = ds->field(keys[k]).type.id() == QMetaType::QDateTime;
            auto masik = [&](int k, int row, int prev) {
                if (napra[k])
                    return ds->rowValue(row, keys[k]).toDate() != ds->rowValue(prev, keys[k]).toDate();
                return m_index[keys[k]].rank[row] != m_index[keys[k]].rank[prev];
            };
            std::vector<int> current(groupKeys, -1);
            for (int i = 0; i < int(m_sorted.size()); ++i) {
                const int row = m_sorted[i];
                int from = 0;
                if (i > 0) {
                    const int prev = m_sorted[i - 1];
                    from = groupKeys;
                    for (int k = 0; k < groupKeys; ++k)
                        if (masik(k, row, prev)) {
                            from = k;
                            break;
                        }
                }
                for (int k = from; k < groupKeys; ++k) {
                    Group g;
                    g.level = k;
                    g.first = i;
                    g.parent = k > 0 ? current[k - 1] : -1;
                    if (napra[k]) {
                        const QDate nap = ds->rowValue(row, keys[k]).toDate();
                        g.valueText = nap.isValid() ? nap.toString(QStringLiteral("yyyy.MM.dd.")) : QString();
                    } else {
                        g.valueText = displayText(row, keys[k]);
                    }
                    // The key is the path of value texts joined by U+001F; expansion is kept in
                    // m_expanded under this key, so it survives rebuilds while the values stay.
                    g.key = (g.parent >= 0 ? m_groups[g.parent].key + QChar(0x1f) : QString()) + g.valueText;
                    g.expanded = m_expanded.contains(g.key);
                    current[k] = int(m_groups.size());
                    m_groups.push_back(g);
                }
                // Each row adds to the current group at every level.
                for (int k = 0; k < groupKeys; ++k)
                    ++m_groups[current[k]].count;
            }
        }
    }
    buildFlat();
    m_inRebuild = false;
    endResetModel();
    // Idle indexing is rescheduled once the reset has ended.
    scheduleIdleIndex();
    emit rebuilt();
    emit summariesChanged();
}

// Lays out the shown rows in m_flat: a source row as itself, group g as -g-1 and its footer as
// -(groups+g)-1. With 3 groups, group 1's row is -2 and its footer -5. Without groups, m_flat is
// m_sorted.
void GridRowModel::buildFlat()
{
    m_flat.clear();
    const int sourceRows = m_dataSet && m_dataSet->isActive() ? m_dataSet->recordCount() : 0;
    m_sourceToFlat.assign(sourceRows, -1);
    if (m_groups.empty()) {
        m_flat = m_sorted;
    } else {
        // Footers appear when always asked for or when some summary is placed in group footers.
        bool footers = m_footersAlways;
        for (const auto &s : m_summaries)
            footers = footers || s.second.place == GridSummary::Place::GroupFooter;
        const int groups = int(m_groups.size());
        std::vector<char> visible(m_groups.size(), 0); // group row shown
        std::vector<char> shown(m_groups.size(), 0);   // group row shown and its contents open
        std::vector<int> open;                         // groups whose rows have begun, outermost first
        // Closes each open group whose run ends by pos, innermost first. A footer follows only a
        // visible group row, and only when that group is open or footers are always shown.
        auto closeUpTo = [&](int pos) {
            // Footers of the groups that end before pos, innermost first.
            while (!open.empty() && m_groups[open.back()].first + m_groups[open.back()].count <= pos) {
                const int g = open.back();
                open.pop_back();
                if (footers && visible[g] && (shown[g] || m_footersAlways))
                    m_flat.push_back(-(groups + g) - 1);
            }
        };
        size_t gi = 0;
        int deepest = -1;
        for (int i = 0; i < int(m_sorted.size()); ++i) {
            closeUpTo(i);
            while (gi < m_groups.size() && m_groups[gi].first == i) {
                const Group &g = m_groups[gi];
                // A group row shows when it is top level or its parent is shown, that is visible
                // and expanded.
                visible[gi] = g.parent < 0 || shown[g.parent];
                if (visible[gi])
                    m_flat.push_back(-int(gi) - 1);
                shown[gi] = visible[gi] && g.expanded;
                deepest = int(gi);
                open.push_back(int(gi));
                ++gi;
            }
            // deepest is the innermost group holding row i, since a new outer group always opens
            // new inner ones; the row shows only when that group is shown, which needs every
            // ancestor open.
            if (deepest >= 0 && shown[deepest])
                m_flat.push_back(m_sorted[i]);
        }
        // Closes the groups still open after the last row.
        closeUpTo(std::numeric_limits<int>::max());
    }
    // Maps source rows back to flat rows; rows filtered out or inside collapsed groups stay -1.
    for (int i = 0; i < int(m_flat.size()); ++i)
        if (m_flat[i] >= 0 && m_flat[i] < sourceRows)
            m_sourceToFlat[m_flat[i]] = i;
}

// ----------------------------------------------------------------------------- source changes

void GridRowModel::onRowsInserted(const QModelIndex &, int first, int last)
{
    // Valid indexes take the new rows in place and fill them, half-built ones start over, and
    // ranks are cleared.
    const int count = last - first + 1;
    for (int c = 0; c < int(m_index.size()); ++c) {
        ColumnIndex &ci = m_index[c];
        if (!ci.valid) {
            ci = ColumnIndex(); // a half-built one starts again
            continue;
        }
        ci.text.insert(ci.text.begin() + first, count, QString());
        ci.num.insert(ci.num.begin() + first, count, 0.0);
        ci.null.insert(ci.null.begin() + first, count, 1);
        ci.rank.clear();
        for (int r = first; r <= last; ++r)
            fillIndex(ci, c, r);
    }
    m_footerCache.clear();
    scheduleIdleIndex();
    if (m_inRebuild)
        return;
    // Rows in source order: m_sorted becomes every row, and endInsertRows pairs the begin made in
    // rowsAboutToBeInserted.
    if (!needsAllRows()) {
        m_sorted.clear();
        const int n = m_dataSet ? m_dataSet->recordCount() : 0;
        m_sorted.reserve(n);
        for (int r = 0; r < n; ++r)
            m_sorted.push_back(r);
        m_groups.clear();
        buildFlat();
        endInsertRows();
        emit summariesChanged();
        return;
    }
    // Sorted, filtered or grouped: a full rebuild under its own reset places the new rows.
    rebuild();
}

void GridRowModel::onRowsRemoved(const QModelIndex &, int first, int last)
{
    // Clears m_removing on every return path.
    const QScopeGuard removed([this] { m_removing = false; });
    for (ColumnIndex &ci : m_index) {
        if (!ci.valid) {
            ci = ColumnIndex();
            continue;
        }
        ci.text.erase(ci.text.begin() + first, ci.text.begin() + last + 1);
        ci.num.erase(ci.num.begin() + first, ci.num.begin() + last + 1);
        ci.null.erase(ci.null.begin() + first, ci.null.begin() + last + 1);
        ci.rank.clear();
    }
    m_footerCache.clear();
    scheduleIdleIndex();
    if (m_inRebuild)
        return;
    // As for inserts: source order ends the removal begun in rowsAboutToBeRemoved; otherwise
    // rebuild.
    if (!needsAllRows()) {
        m_sorted.clear();
        const int n = m_dataSet ? m_dataSet->recordCount() : 0;
        for (int r = 0; r < n; ++r)
            m_sorted.push_back(r);
        m_groups.clear();
        buildFlat();
        endRemoveRows();
        emit summariesChanged();
        return;
    }
    rebuild();
}

void GridRowModel::onDataChanged(const QModelIndex &tl, const QModelIndex &br)
{
    if (!m_dataSet || m_inRebuild)
        return;
    const int n = m_dataSet->recordCount();
    // A change from the first row to the last of more than one row may touch values derived across
    // all rows, so every index goes and every cell is repainted.
    if (tl.row() == 0 && br.row() >= n - 1 && n > 1) {
        // Derived values of every row may have changed.
        invalidateIndexes();
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        emit summariesChanged();
        return;
    }
    // Otherwise each changed row is refilled in valid or partly filled indexes and the ranks are
    // cleared; order and groups wait for onStateChanged.
    for (int r = tl.row(); r <= br.row(); ++r) {
        for (int c = 0; c < int(m_index.size()); ++c) {
            ColumnIndex &ci = m_index[c];
            if ((ci.valid || r < ci.filled) && r < int(ci.text.size())) {
                fillIndex(ci, c, r);
                ci.rank.clear();
            }
        }
        // Rows not in the flat list are not repainted.
        const int f = rowOfSource(r);
        if (f >= 0)
            emit dataChanged(index(f, 0), index(f, columnCount() - 1));
    }
    m_footerCache.clear();
    emit summariesChanged();
}

void GridRowModel::onStateChanged()
{
    // A saved row takes its place in the order and groups; not while typing.
    if (m_dataSet && m_dataSet->state() == db::DataSet::State::Browse && needsAllRows())
        scheduleRebuild();
}

// ----------------------------------------------------------------------------- rows

int GridRowModel::sourceRow(int row) const
{
    // -1 for group rows, footer rows and rows out of range.
    if (row < 0 || row >= int(m_flat.size()))
        return -1;
    return m_flat[row] >= 0 ? m_flat[row] : -1;
}

int GridRowModel::rowOfSource(int sourceRow) const
{
    if (sourceRow < 0 || sourceRow >= int(m_sourceToFlat.size()))
        return -1;
    return m_sourceToFlat[sourceRow];
}

// Group and footer rows both map to their group: with 3 groups, code 1 is group 1 and code 4 is
// group 1's footer.
int GridRowModel::groupOf(int row) const
{
    if (row < 0 || row >= int(m_flat.size()) || m_flat[row] >= 0)
        return -1;
    const int code = -m_flat[row] - 1;
    const int groups = int(m_groups.size());
    return code < groups ? code : (code - groups < groups ? code - groups : -1);
}

int GridRowModel::groupLevel(int row) const
{
    const int g = groupOf(row);
    return g >= 0 ? m_groups[g].level : -1;
}

int GridRowModel::groupCount(int row) const
{
    // isGroupRow is checked first, since -m_flat[row]-1 is the group index only for group rows.
    return isGroupRow(row) ? m_groups[-m_flat[row] - 1].count : 0;
}

QString GridRowModel::groupValueText(int row) const
{
    return isGroupRow(row) ? m_groups[-m_flat[row] - 1].valueText : QString();
}

bool GridRowModel::isExpanded(int row) const
{
    return isGroupRow(row) && m_groups[-m_flat[row] - 1].expanded;
}

// The state is kept by group key, so it survives rebuilds; only the flat list is laid out again.
void GridRowModel::setExpanded(int row, bool on)
{
    if (!isGroupRow(row))
        return;
    Group &g = m_groups[-m_flat[row] - 1];
    if (g.expanded == on)
        return;
    g.expanded = on;
    if (on)
        m_expanded.insert(g.key);
    else
        m_expanded.remove(g.key);
    beginResetModel();
    buildFlat();
    endResetModel();
    emit rebuilt();
}

void GridRowModel::expandAll()
{
    beginResetModel();
    for (Group &g : m_groups) {
        g.expanded = true;
        m_expanded.insert(g.key);
    }
    buildFlat();
    endResetModel();
    emit rebuilt();
}

// m_expanded is emptied entirely, so groups not present now also come back collapsed.
void GridRowModel::collapseAll()
{
    beginResetModel();
    for (Group &g : m_groups)
        g.expanded = false;
    m_expanded.clear();
    buildFlat();
    endResetModel();
    emit rebuilt();
}

// Opens the groups over a source row hidden in collapsed groups. A row filtered out is not in
// m_sorted and is left alone, and a row already shown needs nothing.
void GridRowModel::reveal(int sourceRow)
{
    if (m_groups.empty() || rowOfSource(sourceRow) >= 0)
        return;
    const auto it = std::find(m_sorted.begin(), m_sorted.end(), sourceRow);
    if (it == m_sorted.end())
        return;
    const int pos = int(it - m_sorted.begin());
    // The deepest group holding the position, and its ancestors.
    int g = -1;
    // The group at the deepest level whose run covers the position; it and then each parent in
    // turn are expanded.
    for (int i = 0; i < int(m_groups.size()); ++i)
        if (m_groups[i].level == m_groupColumns.size() - 1 && m_groups[i].first <= pos && pos < m_groups[i].first + m_groups[i].count)
            g = i;
    bool changed = false;
    for (; g >= 0; g = m_groups[g].parent)
        if (!m_groups[g].expanded) {
            m_groups[g].expanded = true;
            m_expanded.insert(m_groups[g].key);
            changed = true;
        }
    if (changed) {
        beginResetModel();
        buildFlat();
        endResetModel();
        emit rebuilt();
    }
}

// ----------------------------------------------------------------------------- values

QString GridRowModel::displayText(int sourceRow, int column) const
{
    // A column without info uses a default ColumnInfo; a displayText function then rewrites the
    // base text, also getting the raw value.
    static const ColumnInfo none;
    const auto it = m_info.constFind(column);
    const ColumnInfo &info = it == m_info.constEnd() ? none : *it;
    QString text = baseDisplayText(sourceRow, column, info);
    if (info.displayText && m_dataSet)
        text = info.displayText(m_dataSet->rowValue(sourceRow, column), text);
    return text;
}

QString GridRowModel::baseDisplayText(int sourceRow, int column, const ColumnInfo &info) const
{
    if (!m_source || !m_dataSet || column < 0 || column >= m_dataSet->fieldCount())
        return {};
    // how the field is shown, with what the column overrides
    const db::FieldDef &f = m_dataSet->field(column);
    // Image and check columns show no text, whether set on the column or on the field.
    if (info.image || info.check || f.picture || f.checkBox)
        return {};
    const QVariant v = m_dataSet->rowValue(sourceRow, column);
    if (info.lookup) {
        if (v.isNull() || !info.lookup->isActive())
            return {};
        // Lookup: the value is sought in the lookupKey field and that row's lookupList field is
        // shown; a value not found shows empty.
        const int r = info.lookup->keyRow(info.lookupKey, v);
        return r < 0 ? QString() : info.lookup->rowValue(r, info.lookup->fieldIndex(info.lookupList)).toString();
    }
    // A typed null (a number column without a value) shows empty, not "0".
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QByteArray)
        return tr_("grid.picture");
    // The column's format overrides the field's.
    return GridFormat::formatValue(v, info.format.isEmpty() ? f.effectiveFormat() : info.format);
}

// Summaries run over positions from to from+count-1 of m_sorted: the whole list for the footer, or
// a group's run, as each group covers consecutive positions. Count counts rows with nulls too; the
// others skip rows with no number. Over 4, null and 6, Sum gives 10 and Average 5; with no numbers
// Sum is 0 while Min, Max and Average give no value.
QVariant GridRowModel::summaryOver(int column, GridSummary::Kind kind, int from, int count) const
{
    if (kind == GridSummary::Kind::Count)
        return count;
    ensureIndex(column);
    if (column < 0 || column >= int(m_index.size()) || !m_index[column].valid)
        return {};
    const ColumnIndex &ci = m_index[column];
    double sum = 0, mn = std::numeric_limits<double>::max(), mx = std::numeric_limits<double>::lowest();
    int n = 0;
    for (int i = from; i < from + count; ++i) {
        const int r = m_sorted[i];
        if (ci.null[r])
            continue;
        const double d = ci.num[r];
        sum += d;
        mn = std::min(mn, d);
        mx = std::max(mx, d);
        ++n;
    }
    switch (kind) {
    case GridSummary::Kind::Sum: return sum;
    case GridSummary::Kind::Min: return n ? QVariant(mn) : QVariant();
    case GridSummary::Kind::Max: return n ? QVariant(mx) : QVariant();
    case GridSummary::Kind::Average: return n ? QVariant(sum / n) : QVariant();
    default: return {};
    }
}

QVariant GridRowModel::summaryValue(int column, GridSummary::Kind kind) const
{
    // Cache key: column 3 with kind value 2 gives 26; keys stay distinct while kind values are
    // below 8. The row, index and summary changes above clear this cache.
    const qint64 key = qint64(column) * 8 + int(kind);
    const auto it = m_footerCache.constFind(key);
    if (it != m_footerCache.constEnd())
        return it.value();
    const QVariant v = summaryOver(column, kind, 0, int(m_sorted.size()));
    m_footerCache.insert(key, v);
    return v;
}

// Group summaries are not cached; each call scans the group's run.
QVariant GridRowModel::groupSummaryValue(int row, int column, GridSummary::Kind kind) const
{
    const int gi = groupOf(row);
    if (gi < 0)
        return {};
    const Group &g = m_groups[gi];
    return summaryOver(column, kind, g.first, g.count);
}

// Format choice: the summary's own format, then plain text for Count, then the column's format,
// the field's, and 0.## last. An invalid value, such as Min over no numbers, shows empty.
QString GridRowModel::summaryText(int column, const GridSummary &s, const QVariant &v) const
{
    if (!v.isValid())
        return {};
    if (!s.format.isEmpty())
        return GridFormat::formatNumber(v.toDouble(), s.format);
    if (s.kind == GridSummary::Kind::Count)
        return v.toString();
    // without a format of its own a summary takes the column's (money: "### ### ###")
    QString format = m_info.value(column).format;
    if (format.isEmpty() && m_dataSet && column >= 0 && column < m_dataSet->fieldCount())
        format = m_dataSet->field(column).effectiveFormat();
    return GridFormat::formatNumber(v.toDouble(), format.isEmpty() ? QStringLiteral("0.##") : format);
}

bool GridRowModel::hasFooterSummary(int column) const
{
    for (const auto &s : m_summaries)
        if (s.first == column && s.second.place == GridSummary::Place::Footer)
            return true;
    return false;
}

QString GridRowModel::footerText(int column) const
{
    // Several footer summaries of one column are joined with spaces.
    QStringList parts;
    for (const auto &s : m_summaries)
        if (s.first == column && s.second.place == GridSummary::Place::Footer)
            parts << summaryText(column, s.second, summaryValue(column, s.second.kind));
    return parts.join(QLatin1Char(' '));
}

QString GridRowModel::groupSummaryText(int row, int column) const
{
    return isGroupRow(row) ? groupSummaryTextOf(row, column, GridSummary::Place::Group) : QString();
}

QString GridRowModel::groupFooterText(int row, int column) const
{
    return isGroupFooterRow(row) ? groupSummaryTextOf(row, column, GridSummary::Place::GroupFooter) : QString();
}

QString GridRowModel::groupSummaryTextOf(int row, int column, GridSummary::Place place) const
{
    QStringList parts;
    for (const auto &s : m_summaries)
        if (s.first == column && s.second.place == place)
            parts << summaryText(column, s.second, groupSummaryValue(row, column, s.second.kind));
    return parts.join(QLatin1Char(' '));
}

bool GridRowModel::hasGroupFooterSummary(int column) const
{
    for (const auto &s : m_summaries)
        if (s.first == column && s.second.place == GridSummary::Place::GroupFooter)
            return true;
    return false;
}

// Searches in display order, rows hidden in collapsed groups included, with the same folding as
// the index; returns a source row or -1.
int GridRowModel::findBeginsWith(int column, const QString &text) const
{
    ensureIndex(column);
    if (column < 0 || column >= int(m_index.size()) || !m_index[column].valid)
        return -1;
    const QString t = GridFilter::fold(text);
    const ColumnIndex &ci = m_index[column];
    for (int r : m_sorted)
        if (ci.text[r].startsWith(t))
            return r;
    return -1;
}

// Scans every loaded row of the data set, not only the rows the filters pass, until max distinct
// texts are found; blank texts are left out. The result is sorted case-insensitively, with digits
// compared as numbers.
QStringList GridRowModel::distinctTexts(int column, int max) const
{
    QStringList out;
    if (!m_dataSet || column < 0 || column >= m_dataSet->fieldCount())
        return out;
    QSet<QString> seen;
    const int n = m_dataSet->recordCount();
    for (int r = 0; r < n && out.size() < max; ++r) {
        const QString t = filterText(r, column);
        if (t.trimmed().isEmpty() || seen.contains(t))
            continue;
        seen.insert(t);
        out << t;
    }
    QCollator collator;
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(out.begin(), out.end(), [&](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    return out;
}

// ----------------------------------------------------------------------------- model

int GridRowModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_flat.size());
}

int GridRowModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_source)
        return 0;
    const int bound = m_source->columnCount();
    // Unbound columns show only once the source has columns, as in setUnboundColumnCount.
    return bound > 0 ? bound + m_unbound : 0;
}

// The style function runs on each call; a brush with no style or an unset font leaves that role to
// the view.
QVariant GridRowModel::rowStyleData(int sourceRow, int role) const
{
    if (m_rowStyle) {
        const GridRowStyle s = m_rowStyle(sourceRow);
        if (role == Qt::BackgroundRole && s.background.style() != Qt::NoBrush)
            return s.background;
        if (role == Qt::ForegroundRole && s.foreground.style() != Qt::NoBrush)
            return s.foreground;
        if (role == Qt::FontRole && s.hasFont)
            return s.font;
    }
    return {};
}

QVariant GridRowModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_flat.size()) || !m_source)
        return {};
    const int row = index.row();
    const int column = index.column();
    // Footer rows are answered first, then group rows, then unbound columns, then the source's own
    // cells.
    if (isGroupFooterRow(row)) {
        switch (role) {
        case GroupFooterRole: return true;
        case GroupRowRole: return false;
        case GroupLevelRole: return groupLevel(row);
        case SourceRowRole: return -1;
        case Qt::DisplayRole: return groupFooterText(row, column);
        case Qt::TextAlignmentRole: return int(Qt::AlignRight | Qt::AlignVCenter);
        default: return {};
        }
    }
    if (isGroupRow(row)) {
        switch (role) {
        case GroupRowRole: return true;
        case GroupFooterRole: return false;
        case GroupLevelRole: return groupLevel(row);
        case GroupExpandedRole: return isExpanded(row);
        case SourceRowRole: return -1;
        // Caption: value (count), with the caption taken from the column info or else from the
        // source.
        case GroupTextRole: {
            const Group &g = m_groups[-m_flat[row] - 1];
            const int c = m_groupColumns.value(g.level, -1);
            const QString caption = m_info.value(c).caption.isEmpty() ? m_source->caption(c) : m_info.value(c).caption;
            return caption + QStringLiteral(": ") + g.valueText + QStringLiteral(" (") + QString::number(g.count) + QLatin1Char(')');
        }
        case Qt::DisplayRole: return groupSummaryText(row, column);
        case Qt::TextAlignmentRole: return int(Qt::AlignRight | Qt::AlignVCenter);
        default: return {};
        }
    }
    const int src = m_flat[row];
    if (column >= boundColumnCount()) {
        // a button column: the row's look, no value
        switch (role) {
        case GroupRowRole:
        case GroupFooterRole: return false;
        case SourceRowRole: return src;
        case Qt::BackgroundRole:
        case Qt::ForegroundRole:
        case Qt::FontRole: return rowStyleData(src, role);
        default: return {};
        }
    }
    const QModelIndex si = m_source->index(src, column);
    switch (role) {
    case GroupRowRole:
    case GroupFooterRole: return false;
    case SourceRowRole: return src;
    case RawValueRole: return m_source->data(si, Qt::EditRole);
    case Qt::DisplayRole: return displayText(src, column);
    case Qt::ToolTipRole: {
        if (m_info.value(column).image)
            return {};
        const QString t = displayText(src, column);
        // A tooltip only for text longer than 40 characters or with a line break.
        return t.size() > 40 || t.contains(u'\n') ? QVariant(t) : QVariant();
    }
    case Qt::TextAlignmentRole: {
        const Qt::Alignment a = m_info.value(column).alignment;
        // The column's alignment gets vertical centring unless it already sets a vertical
        // alignment.
        if (a)
            return int(a | ((a & Qt::AlignVertical_Mask) ? Qt::Alignment() : Qt::AlignVCenter));
        return m_source->data(si, role);
    }
    case Qt::CheckStateRole:
        if (m_info.value(column).check)
            return db::DataSetModel::isChecked(m_source->data(si, Qt::EditRole)) ? Qt::Checked : Qt::Unchecked;
        return m_source->data(si, role);
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
    case Qt::FontRole:
        return rowStyleData(src, role);
    default:
        return m_source->data(si, role);
    }
}

bool GridRowModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Writes to the source row behind the flat row; group and footer rows give -1 and write
    // nothing.
    const int src = sourceRow(index.row());
    if (src < 0 || !m_source || index.column() >= boundColumnCount())
        return false; // a button column holds nothing to write
    return m_source->setData(m_source->index(src, index.column()), value, role);
}

QVariant GridRowModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!m_source)
        return {};
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant() : QVariant();
    // A column caption overrides the source's text; a set header style supplies font and colours,
    // for unbound columns too, which otherwise have no header data.
    if (role == Qt::DisplayRole && !m_info.value(section).caption.isEmpty())
        return m_info.value(section).caption;
    if (role == Qt::FontRole || role == Qt::ForegroundRole || role == Qt::BackgroundRole) {
        const GridHeaderStyle st = m_info.value(section).headerStyle;
        if (st.set) {
            if (role == Qt::FontRole)
                return st.font;
            const QColor c = role == Qt::ForegroundRole ? st.foreground : st.background;
            return c.isValid() ? QVariant(c) : QVariant();
        }
    }
    if (section >= boundColumnCount())
        return {};
    return m_source->headerData(section, orientation, role);
}

Qt::ItemFlags GridRowModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || !m_source)
        return Qt::NoItemFlags;
    if (isGroupRow(index.row()))
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (isGroupFooterRow(index.row()))
        return Qt::NoItemFlags; // the cursor passes over it
    if (index.column() >= boundColumnCount())
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable; // clicked, never edited
    const int src = sourceRow(index.row());
    Qt::ItemFlags fl = m_source->flags(m_source->index(src, index.column()));
    const ColumnInfo info = m_info.value(index.column());
    // A check column is toggled, not edited: its editable flag becomes user-checkable. Read-only
    // and image columns lose both.
    if (info.check && (fl & Qt::ItemIsEditable))
        fl = (fl & ~Qt::ItemIsEditable) | Qt::ItemIsUserCheckable;
    if (info.readOnly || info.image)
        fl &= ~(Qt::ItemIsEditable | Qt::ItemIsUserCheckable);
    return fl;
}

bool GridRowModel::canFetchMore(const QModelIndex &parent) const
{
    // Portions are fetched through the view only while rows stay in source order; otherwise
    // rebuild() fetches every row.
    return !parent.isValid() && m_source && !needsAllRows() && m_source->canFetchMore({});
}

void GridRowModel::fetchMore(const QModelIndex &parent)
{
    if (!parent.isValid() && m_source && !needsAllRows())
        m_source->fetchMore({});
}

} // namespace ui
