#pragma once

#include "gridcolumn.h"
#include "gridfilter.h"
#include "gridrowmodel.h"
#include "gridsummary.h"
#include "exporttable.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QMenu;
class QStackedWidget;
class QTabWidget;
class QTimer;
class QToolButton;

namespace db { class DataSet; class DataSetModel; class DataSource; }

namespace ui {

class GridCardView;
class GridDelegate;
class GridFooter;
class GridGroupBox;
class GridHeader;
class GridTableView;

// A data grid over a data set: table, banded (bands over the columns, a fixed
// band that does not scroll sideways) and card views; group-by box with nested
// groups and group summaries; filter row and filter drop-downs; footer
// summaries; incremental search; column chooser; editors by kind; detail
// levels; saveState()/restoreState(). The rows always come from the data set
// through a DataSetModel; the grid keeps row numbers, not rows.
class DataGrid : public QWidget
{
    Q_OBJECT

public:
    enum class ViewKind { Table, Banded, Card };
    enum class GroupBoxMode { Always, WhileGrouped, Never };

    explicit DataGrid(QWidget *parent = nullptr);
    ~DataGrid() override;

    // --- data
    // The grid makes its own model over the source.
    void setDataSource(db::DataSource *source);
    void setModel(db::DataSetModel *model);
    db::DataSetModel *dataSetModel() const { return m_model; }
    db::DataSource *dataSource() const;
    db::DataSet *dataSet() const;
    GridRowModel *rowModel() const { return m_rows; }

    // --- columns (by field name); without any, every field shows. A column
    // stays at its address until it is removed (layout restores, reordering and
    // other removals do not move it), so a window may keep a pointer to it.
    GridColumn &addColumn(const QString &field, const QString &caption = {}, int width = -1);
    // A column bound to no field that shows buttons in every data row (their
    // captions; none: one ellipsis button). A click emits buttonClicked(name,
    // button number from 0) for the row clicked, which becomes current. It
    // never edits or writes the row; filters, sorting, grouping, summaries,
    // search and exports pass it by; layouts keep its place, width and
    // visibility by its name. The name must not be a field's.
    GridColumn &addButtonColumn(const QString &name, const QString &caption, const QStringList &buttons = {});
    GridColumn *column(const QString &field);
    QList<GridColumn *> columns();
    void removeColumn(const QString &field);
    // Columns in their shown order (fields).
    QStringList visibleFields() const;
    int addBand(const QString &caption, bool fixed = false);
    void setBandCaption(int band, const QString &caption);
    // Changes between these (columns, bands, sort, groups) are applied once, at
    // the outermost endUpdate.
    void beginUpdate();
    void endUpdate();
    bool isUpdating() const { return m_updateDepth > 0; }

    // --- views
    void setViewKind(ViewKind kind);
    ViewKind viewKind() const { return m_viewKind; }
    GridTableView *tableView() const { return m_view; }
    GridTableView *frozenView() const { return m_frozen; }
    GridCardView *cardView() const { return m_card; }
    GridHeader *header() const;
    GridFooter *footer() const { return m_footer; }
    GridGroupBox *groupBox() const { return m_groupBox; }

    // --- grouping (on every row: all rows are fetched first)
    void groupBy(const QStringList &fields);
    void addGroup(const QString &field, int position = -1);
    void ungroup(const QString &field);
    QStringList groupFields() const;
    void expandAll();
    void collapseAll();
    void setGroupBoxMode(GroupBoxMode mode);
    GroupBoxMode groupBoxMode() const { return m_groupBoxMode; }

    // --- sorting
    void sortBy(const QString &field, Qt::SortOrder order = Qt::AscendingOrder);
    void clearSort();
    QString sortField() const;
    Qt::SortOrder sortOrder() const;

    // --- filtering
    void setFilterRowVisible(bool on);
    bool isFilterRowVisible() const;
    // As typed into the filter row (applied at once, not debounced).
    void setFilterText(const QString &field, const QString &text);
    QString filterText(const QString &field) const;
    void setColumnFilter(const QString &field, const GridColumnFilter &filter);
    GridColumnFilter columnFilter(const QString &field) const;
    void clearFilters();
    // The active filter in words, for showing to the user.
    QString filterDescription() const;
    // Applies filter-row typing that is still waiting for the pause.
    void applyPendingFilter();
    void setFilterDelay(int ms);
    // The drop-down of a column's filter (normally from the header arrow).
    void showFilterMenu(const QString &field, const QPoint &globalPos);

    // --- summaries
    void addSummary(const QString &field, GridSummary::Kind kind, const QString &format = {},
                    GridSummary::Place place = GridSummary::Place::Footer);
    void clearSummaries();
    void setFooterVisible(bool on);
    bool isFooterVisible() const;
    QVariant footerValue(const QString &field, GridSummary::Kind kind) const;
    // Group footers under every group, open or closed (without it they show
    // under open groups while there are GroupFooter summaries).
    void setGroupFootersVisible(bool on);
    bool groupFootersVisible() const;
    // Date-and-time columns group by their day instead of the full moment.
    void setGroupDateTimeByDay(bool on);
    QString footerText(const QString &field) const;

    // --- search: first row (in the grid's order) whose field begins with the
    // text, ignoring case; moves the data set there. The field defaults to
    // the search field (the first shown column unless set).
    bool incrementalSearch(const QString &text, const QString &field = {});
    void setSearchField(const QString &field);
    QString searchField() const;

    // --- look and behaviour
    void setCellAutoHeight(bool on);
    bool cellAutoHeight() const { return m_autoHeight; }
    void setColumnAutoWidth(bool on);
    bool columnAutoWidth() const { return m_autoWidth; }
    void bestFit();
    void setRowStyle(GridRowModel::RowStyleFunction style);
    void setMultiSelect(bool on);
    bool isMultiSelect() const;
    // Source rows of the selected data rows, in the order they were selected.
    QList<int> selectedRows() const;
    void setRowIndicatorVisible(bool on);
    void setHeaderHeight(int pixels);
    void setEmptyText(const QString &text);
    QString emptyText() const;
    void setReadOnly(bool on);
    bool isReadOnly() const { return m_readOnly; }
    // One column whose editor depends on the row.
    using EditorKindFunction = std::function<GridEditorKind(int sourceRow, const QString &field, GridEditorKind columnKind)>;
    void setEditorKindFunction(EditorKindFunction f) { m_editorKindFn = std::move(f); }
    GridEditorKind editorKindAt(int sourceRow, int section) const;
    const GridColumn *columnForSection(int section) const;
    int fieldSize(int section) const;
    // The quick column chooser (check items of every column).
    void showColumnChooser(const QPoint &globalPos);

    // --- editing rights of the view. A cell editor opens only while editing is
    // allowed and the guard (if any) agrees; the window's navigator follows the
    // insert and delete switches (editRightsChanged tells it when they change).
    void setAllowEdit(bool on);
    bool allowEdit() const { return m_allowEdit; }
    void setAllowInsert(bool on);
    bool allowInsert() const { return m_allowInsert; }
    void setAllowDelete(bool on);
    bool allowDelete() const { return m_allowDelete; }
    using EditGuard = std::function<bool(int sourceRow, const QString &field)>;
    void setEditGuard(EditGuard guard);
    bool hasEditGuard() const { return bool(m_editGuard); }

    // --- a stored look of the view: content font and text colour, odd and
    // even row backgrounds (rows counted from 0 in the shown order), the
    // selected row (focused or not), the footer. Invalid colours and a null
    // font leave the designed look of that part.
    void setContentStyle(const QFont &font, const QColor &text);
    void setOddEvenRowColors(const QColor &odd, const QColor &even);
    void setSelectedRowStyle(const QFont *font, const QColor &text, const QColor &background);
    const QFont *selectedRowFont() const { return m_selectedFontSet ? &m_selectedFont : nullptr; }
    void setFooterStyle(const QFont &font, const QColor &text, const QColor &background);
    // The quick column list (corner button and header menu entry).
    void setColumnChooserEnabled(bool on);
    bool isColumnChooserEnabled() const { return m_columnChooserEnabled; }

    // --- detail levels: data sets linked to this grid's data set by setMaster
    DataGrid *addDetailLevel(const QString &caption, db::DataSource *source);
    QList<DataGrid *> detailLevels() const { return m_details; }
    QTabWidget *detailTabs() const { return m_detailTabs; }
    // Unfolds the current master row: its detail levels show as tabs right
    // under it (one unfolded row at a time; it follows the current row).
    void setDetailsExpanded(bool on);
    bool detailsExpanded() const { return m_detailsExpanded; }
    // The view row the details are unfolded under, or -1 when they do not show.
    int detailRow() const { return m_detailRow; }
    // Height of that row's own cells (the details take the rest).
    int detailBaseHeight() const { return m_detailBaseHeight; }
    void setDetailHeight(int pixels);
    int detailHeight() const { return m_detailHeight; }

    // --- what the grid shows, for exports and printing: the visible columns in
    // their order, the shown rows with their display texts and typed values,
    // group rows (a collapsed group gives its group row only) and the footer.
    // Every row is fetched first.
    ExportTable exportTable(const QString &title = {}) const;

    // --- layout
    QByteArray saveState() const;
    bool restoreState(const QByteArray &state);

    // Current data row as a source row (-1 on a group row or none).
    int currentSourceRow() const;

    // --- the cell editor. The data set asks the grid to commit it before every
    // post and to drop it on a cancel; windows ask before they act on a key.
    bool hasOpenEditor() const;
    // Writes the open editor's value into the data set and closes it; true
    // when there was one.
    bool commitOpenEditor();
    // Closes the open editor without writing it.
    void discardOpenEditor();

signals:
    void buttonClicked(const QString &field, int button);
    void filterChanged();
    void groupingChanged();
    void columnsChanged();
    void editRightsChanged();
    // The details were unfolded (true) or folded (false).
    void detailsExpandedChanged(bool expanded);

protected:
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    friend class GridColumn;
    void columnChanged();
    void attachModel();
    void applyColumns();
    void applyBands();
    void updateFrozen();
    void updateFooter();
    void updateGroupBox();
    void updateSummaries();
    // Selects the data set's current row; opens its groups when told to.
    void syncCurrentFromDataSet(bool reveal = true);
    void onCurrentChanged(const QModelIndex &current);
    void onFilterEdited(int section, const QString &text);
    void onRebuilt();
    void onSectionMoved();
    void resizeVisibleRows();
    void fitColumnsToWidth();
    void ensureAutoColumns();
    int sectionOf(const QString &field) const;
    // The section of a data field; -1 for a button column.
    int dataSectionOf(const QString &field) const;
    bool isButtonColumn(const QString &name) const;
    void updateUnboundCount();
    QString fieldOf(int section) const;
    GridColumn *findColumn(const QString &field) const;
    bool canStartEdit(const QModelIndex &index) const;
    void hookDataSet();
    QWidget *openEditor(GridTableView **view = nullptr) const;
    // The data set's rows in the order the grid shows them, for navigators.
    void registerRowOrder();
    void moveToFirstVisibleRow();
    void updateCornerButton();
    void applyFilterFor(int section);
    void placeDetails();
    void toggleDetailsAt(int row);
    void addPeriodItems(QMenu &menu, const QString &field, int section,
                        const std::function<void(const QList<GridFilterCondition> &)> &setConditions,
                        const GridColumnFilter &current);

    QPointer<db::DataSetModel> m_model;
    bool m_ownsModel = false;
    GridRowModel *m_rows;
    GridTableView *m_view;
    GridTableView *m_frozen;
    GridCardView *m_card;
    GridDelegate *m_delegate;
    GridDelegate *m_frozenDelegate;
    GridFooter *m_footer;
    GridGroupBox *m_groupBox;
    QStackedWidget *m_stack;
    QWidget *m_tablePage;
    QTabWidget *m_detailTabs;
    QWidget *m_detailHost;   // clips the tabs to the rows' area, over the fixed band
    int m_detailRow = -1;
    int m_detailBaseHeight = 0;
    int m_detailHeight = 220;
    bool m_placingDetails = false;
    QToolButton *m_cornerButton;
    QTimer *m_filterTimer;

    std::vector<std::unique_ptr<GridColumn>> m_columns;
    QStringList m_unboundColumns; // button columns by section, after the fields
    int m_updateDepth = 0;
    bool m_applyPending = false;
    class RowOrder;
    std::unique_ptr<RowOrder> m_rowOrder;
    QPointer<db::DataSet> m_hookedDataSet;
    bool m_autoColumns = true;
    QList<GridHeader *> m_headersForBands;
    struct BandDef { QString caption; bool fixed = false; };
    QList<BandDef> m_bands;
    QList<QPair<QString, GridSummary>> m_summaries;
    QStringList m_groupFields;
    QString m_sortField;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    QHash<QString, GridColumnFilter> m_filters; // lower-case field
    QSet<int> m_pendingFilter;
    QString m_searchField;
    ViewKind m_viewKind = ViewKind::Table;
    GroupBoxMode m_groupBoxMode = GroupBoxMode::Always;
    bool m_dragging = false;
    bool m_autoHeight = false;
    bool m_autoWidth = false;
    bool m_readOnly = false;
    bool m_syncing = false;
    bool m_applying = false;
    bool m_detailsExpanded = false;
    QString m_emptyText;
    EditorKindFunction m_editorKindFn;
    QList<DataGrid *> m_details;
    QList<int> m_selectionOrder;
    bool m_allowEdit = true;
    bool m_allowInsert = true;
    bool m_allowDelete = true;
    EditGuard m_editGuard;
    QFont m_selectedFont;
    bool m_selectedFontSet = false;
    bool m_columnChooserEnabled = true;
};

} // namespace ui
