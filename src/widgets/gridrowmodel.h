#pragma once

#include "gridcolumn.h"
#include "gridfilter.h"
#include "gridsummary.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <QDate>
#include <QFont>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QVariant>

class QTimer;

#include <functional>
#include <vector>

#include "db/datasetmodel.h"

namespace ui {

// Look of one data row, given by the grid's row style callback.
struct GridRowStyle {
    QBrush background;
    QBrush foreground;
    QFont font;
    bool hasFont = false;
};

// The rows a grid shows, over a DataSetModel: the rows that pass the filters,
// in sort order, with group rows between them. Holds no copy of the rows: it
// keeps row numbers, and for the columns it filters, sorts, groups, searches
// or sums an index of their texts and numbers, kept in step with the data set's
// changes.
class GridRowModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Roles {
        GroupRowRole = Qt::UserRole + 100, // bool
        GroupLevelRole,                    // int
        GroupTextRole,                     // caption: value (count)
        GroupExpandedRole,                 // bool
        SourceRowRole,                     // int, -1 for group rows
        RawValueRole,                      // the data set's value
        GroupFooterRole,                   // bool: a group's footer row (its summaries)
    };

    // How a column shows its values.
    struct ColumnInfo {
        QString caption;
        QString format;
        Qt::Alignment alignment;
        QPointer<db::DataSet> lookup; // shows lookupList of the row whose lookupKey = value
        QString lookupKey;
        QString lookupList;
        bool image = false;
        bool check = false; // shown as a check box whatever the field says
        bool readOnly = false;
        GridDisplayTextFunction displayText;
        GridHeaderStyle headerStyle;
    };

    explicit GridRowModel(QObject *parent = nullptr);

    void setSourceModel(db::DataSetModel *model);
    db::DataSetModel *sourceModel() const { return m_source; }
    db::DataSet *dataSet() const;

    // Columns after the data set's fields that show no field (button
    // columns): empty, never editable, never filtered, sorted or summed.
    void setUnboundColumnCount(int count);
    int unboundColumnCount() const { return m_unbound; }
    // The data set's fields (the sections before the unbound ones).
    int boundColumnCount() const;
    bool isUnboundColumn(int column) const { return column >= boundColumnCount() && column < columnCount(); }

    void setColumnInfo(int column, const ColumnInfo &info);
    ColumnInfo columnInfo(int column) const { return m_info.value(column); }

    // --- what is shown
    void setFilter(int column, const GridColumnFilter &filter);
    GridColumnFilter filter(int column) const { return m_filters.value(column); }
    QHash<int, GridColumnFilter> filters() const { return m_filters; }
    void clearFilters();
    void setSort(int column, Qt::SortOrder order);
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }
    void setGroupColumns(const QList<int> &columns);
    QList<int> groupColumns() const { return m_groupColumns; }
    void setSummaries(const QList<QPair<int, GridSummary>> &summaries);
    // Columns whose index (search column) is built in idle moments once the
    // rows are read, a slice at a time, as are those of the summaries: the
    // first keystroke or sum finds it ready. Asked before it is done, the
    // rest is finished at once.
    void setIdleIndexColumns(const QList<int> &columns);
    // Group footers (a row after each group's rows with its GroupFooter
    // summaries) show under open groups while there are such summaries;
    // "always visible" shows them under every group, open or closed.
    void setGroupFootersAlwaysVisible(bool on);
    // Date-and-time columns group by their day (rows keep their time order).
    void setGroupDateTimeByDay(bool on);
    bool groupDateTimeByDay() const { return m_groupByDay; }
    bool groupFootersAlwaysVisible() const { return m_footersAlways; }
    // Filters, sort and groups at once (one rebuild; none when nothing changed).
    void configure(const QHash<int, GridColumnFilter> &filters, int sortColumn, Qt::SortOrder order,
                   const QList<int> &groupColumns);
    using RowStyleFunction = std::function<GridRowStyle(int sourceRow)>;
    void setRowStyle(RowStyleFunction f) { m_rowStyle = std::move(f); }

    // --- rows
    bool isGroupRow(int row) const
    {
        return row >= 0 && row < int(m_flat.size()) && m_flat[row] < 0 && -m_flat[row] - 1 < int(m_groups.size());
    }
    bool isGroupFooterRow(int row) const
    {
        return row >= 0 && row < int(m_flat.size()) && -m_flat[row] - 1 >= int(m_groups.size());
    }
    int sourceRow(int row) const;
    int rowOfSource(int sourceRow) const;
    // Level of a group row or a group footer row (0 = outermost), else -1.
    int groupLevel(int row) const;
    int groupCount(int row) const;
    QString groupValueText(int row) const;
    bool isExpanded(int row) const;
    void setExpanded(int row, bool on);
    void expandAll();
    void collapseAll();
    // Opens the groups around a source row so that it shows.
    void reveal(int sourceRow);
    // Rows passing the filters, in view order (collapsed groups included).
    const std::vector<int> &filteredRows() const { return m_sorted; }

    // --- values
    QString displayText(int sourceRow, int column) const;
    QString baseDisplayText(int sourceRow, int column, const ColumnInfo &info) const;
    // Summary over every filtered row (footer) or a group row's rows.
    QVariant summaryValue(int column, GridSummary::Kind kind) const;
    // On a group row or its footer row: over that group's rows.
    QVariant groupSummaryValue(int row, int column, GridSummary::Kind kind) const;
    QString footerText(int column) const;
    QString groupSummaryText(int row, int column) const;
    QString groupFooterText(int row, int column) const;
    bool hasGroupFooterSummary(int column) const;
    bool hasFooterSummary(int column) const;
    // First filtered row (in view order) whose text begins with the text, or -1.
    int findBeginsWith(int column, const QString &text) const;
    // Distinct display texts of a column among all rows (for the drop-down).
    QStringList distinctTexts(int column, int max = 500) const;

    // Rebuilds order and groups now (normally done after each change).
    void rebuild();
    // Between the data set's announcing a row's removal and the removal done.
    bool isRemovingRows() const { return m_removing; }

    // QAbstractItemModel
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

signals:
    // Order, groups or filters changed (rows were reset).
    void rebuilt();
    void summariesChanged();

private:
    struct ColumnIndex {
        bool valid = false;
        bool numeric = false;      // sort and sum by number
        std::vector<QString> text; // folded filter text
        std::vector<double> num;
        std::vector<char> null;
        std::vector<int> rank;     // sort rank; empty until needed
        int filled = 0;            // rows filled so far (valid once all are)
    };
    struct Group {
        int level = 0;
        int first = 0;  // into m_sorted
        int count = 0;
        int parent = -1;
        QString key;    // path of values, for the expanded set
        QString valueText;
        bool expanded = false;
    };

    void onSourceReset();
    void onRowsInserted(const QModelIndex &, int first, int last);
    void onRowsRemoved(const QModelIndex &, int first, int last);
    void onDataChanged(const QModelIndex &tl, const QModelIndex &br);
    void onStateChanged();
    // A lookup list's rows changed: its columns show other texts.
    void watchLookup(db::DataSet *lookup);
    void onLookupChanged(db::DataSet *lookup);
    void scheduleRebuild();
    bool needsAllRows() const;
    void ensureIndex(int column) const;
    void startIndex(ColumnIndex &ci, int column, int rows) const;
    void scheduleIdleIndex();
    void idleIndexStep();
    void ensureRank(int column) const;
    void fillIndex(ColumnIndex &ci, int column, int row) const;
    QString filterText(int sourceRow, int column) const;
    QString filterText(int sourceRow, int column, const QVariant &value) const;
    bool passes(int sourceRow) const;
    void buildFlat();
    void invalidateIndexes();
    QVariant summaryOver(int column, GridSummary::Kind kind, int from, int count) const;
    QVariant rowStyleData(int sourceRow, int role) const;
    // The group of a group row or a group footer row, else -1.
    int groupOf(int row) const;
    QString groupSummaryTextOf(int row, int column, GridSummary::Place place) const;
    QString summaryText(int column, const GridSummary &s, const QVariant &v) const;

    QPointer<db::DataSetModel> m_source;
    QPointer<db::DataSet> m_dataSet;
    QHash<int, ColumnInfo> m_info;
    QHash<int, GridColumnFilter> m_filters;
    QHash<int, QString> m_patterns; // folded filter-row patterns, per rebuild
    // Date periods of the drop-downs as index numbers [from, to), per rebuild:
    // today is taken once, not for every row.
    struct PeriodRange { bool hasFrom = false, hasTo = false; double from = 0, to = 0; };
    QHash<int, QList<PeriodRange>> m_periods; // by column, one per condition
    QDate m_periodsDay;                       // the today they were worked out for
    bool m_footersAlways = false;
    bool m_groupByDay = false;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    QList<int> m_groupColumns;
    QList<QPair<int, GridSummary>> m_summaries;
    RowStyleFunction m_rowStyle;
    int m_unbound = 0;

    mutable std::vector<ColumnIndex> m_index;
    QList<int> m_idleColumns;
    QTimer *m_idleTimer = nullptr;
    std::vector<int> m_sorted;       // filtered source rows in view order
    std::vector<Group> m_groups;
    std::vector<int> m_flat;         // >= 0 source row, < 0 -(group + 1), footers -(groups + group + 1)
    std::vector<int> m_sourceToFlat;
    QSet<QString> m_expanded;
    bool m_rebuildPending = false;
    bool m_inRebuild = false;
    bool m_removing = false;
    mutable QHash<qint64, QVariant> m_footerCache;
    QList<QPointer<db::DataSet>> m_lookups;
};

} // namespace ui
