#include "datagrid.h"

#include "gridcardview.h"
#include "griddatefilter.h"
#include "griddelegate.h"
#include "gridfilterdialog.h"
#include "gridfooter.h"
#include "gridformat.h"
#include "gridgroupbox.h"
#include "gridheader.h"
#include "gridtableview.h"
#include "texts.h"

#include "guardedapplication.h"

#include "db/datasetmodel.h"
#include "db/datasource.h"

#include <QDataStream>
#include <QIODevice>
#include <QLineEdit>
#include <QMenu>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace ui {

namespace {
constexpr quint32 kStateMagic = 0x46475244; // "FGRD"
// 2: the group footers switch at the end; version 1 states are still read.
constexpr quint16 kStateVersion = 2;

// A column's own caption, else the field's label, else the field's name.
QString shownCaption(const GridColumn *c, const db::DataSet *ds, const QString &field)
{
    if (c && c->caption() != c->field())
        return c->caption();
    const int i = ds ? ds->fieldIndex(field) : -1;
    return i >= 0 ? ds->field(i).caption() : field;
}
}

GridColumn &GridColumn::changed()
{
    if (m_grid)
        m_grid->columnChanged();
    return *this;
}

// The grid's order of the data set's rows, for navigators bound to the same source.
class DataGrid::RowOrder : public db::RowOrder
{
public:
    explicit RowOrder(const DataGrid *grid) : m_grid(grid) {}

    bool isReordered() const override
    {
        const GridRowModel *rows = m_grid->m_rows;
        const db::DataSet *ds = m_grid->dataSet();
        if (!ds || !ds->isActive())
            return false;
        return rows->sortColumn() >= 0 || !rows->groupColumns().isEmpty()
            || int(rows->filteredRows().size()) != ds->recordCount();
    }
    int orderedCount() const override { return int(m_grid->m_rows->filteredRows().size()); }
    int orderedRow(int position) const override
    {
        const std::vector<int> &rows = m_grid->m_rows->filteredRows();
        return position >= 0 && position < int(rows.size()) ? rows[position] : -1;
    }
    int orderPosition(int row) const override
    {
        const std::vector<int> &rows = m_grid->m_rows->filteredRows();
        const auto it = std::find(rows.begin(), rows.end(), row);
        return it == rows.end() ? -1 : int(it - rows.begin());
    }

private:
    const DataGrid *m_grid;
};

DataGrid::DataGrid(QWidget *parent)
    : QWidget(parent),
      m_rows(new GridRowModel(this)),
      m_groupBox(new GridGroupBox(this)),
      m_stack(new QStackedWidget(this)),
      m_tablePage(new QWidget(this)),
      m_detailTabs(new QTabWidget(this)),
      m_detailHost(nullptr),
      m_filterTimer(new QTimer(this)),
      m_rowOrder(std::make_unique<RowOrder>(this))
{
    m_view = new GridTableView(m_tablePage);
    m_view->setObjectName(QStringLiteral("gridTable"));
    m_frozen = new GridTableView(m_view);
    m_frozen->setObjectName(QStringLiteral("gridFixedBand"));
    m_footer = new GridFooter(m_tablePage);
    m_card = new GridCardView(this);
    m_delegate = new GridDelegate(this, this);
    m_frozenDelegate = new GridDelegate(this, this);

    auto *pageLayout = new QVBoxLayout(m_tablePage);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    pageLayout->addWidget(m_view, 1);
    pageLayout->addWidget(m_footer);
    m_stack->addWidget(m_tablePage);
    m_stack->addWidget(m_card);

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(m_groupBox);
    lay->addWidget(m_stack, 1);
    // The details unfold under their master row, inside the table's rows.
    m_detailHost = new QWidget(m_view);
    m_detailHost->setObjectName(QStringLiteral("detailHost"));
    m_detailHost->setAutoFillBackground(true);
    m_detailTabs->setParent(m_detailHost);
    m_detailTabs->setObjectName(QStringLiteral("detailTabs"));
    m_detailHost->hide();
    m_footer->hide();

    for (GridTableView *v : {m_view, m_frozen}) {
        v->setModel(m_rows);
        v->setItemDelegate(v == m_view ? m_delegate : m_frozenDelegate);
        v->setEditGate([this](const QModelIndex &i) { return canStartEdit(i); });
        GridHeader *h = v->gridHeader();
        h->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(h, &GridHeader::filterTextEdited, this, &DataGrid::onFilterEdited);
        connect(h, &GridHeader::filterButtonClicked, this, [this](int s, const QPoint &pos) { showFilterMenu(fieldOf(s), pos); });
        connect(h, &QHeaderView::sectionClicked, this, [this](int s) {
            const QString f = fieldOf(s);
            if (f.isEmpty())
                return;
            const bool same = m_sortField.compare(f, Qt::CaseInsensitive) == 0;
            sortBy(f, same && m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
        });
        connect(h, &QHeaderView::sectionMoved, this, &DataGrid::onSectionMoved);
        connect(h, &QHeaderView::sectionResized, this, [this, h](int s, int, int size) {
            if (m_applying)
                return;
            // Stretched widths are not the user's: switching back restores theirs.
            if (GridColumn *c = findColumn(fieldOf(s)); c && !m_autoWidth)
                c->m_width = size;
            // Keep the other part's copy of the column in step.
            GridHeader *other = h == m_view->gridHeader() ? m_frozen->gridHeader() : m_view->gridHeader();
            if (other->sectionSize(s) != size) {
                const QScopedValueRollback applying(m_applying, true);
                other->resizeSection(s, size);
            }
            updateFrozen();
            updateFooter();
        });
        connect(h, &GridHeader::columnDragStarted, this, [this] { m_dragging = true; updateGroupBox(); });
        connect(h, &GridHeader::columnDragFinished, this, [this] { m_dragging = false; updateGroupBox(); });
        connect(h, &QWidget::customContextMenuRequested, this, [this, h](const QPoint &pos) {
            const QString f = fieldOf(h->logicalIndexAt(pos));
            QMenu menu(this);
            if (!f.isEmpty()) {
                menu.addAction(tr_("grid.sortAscending"), this, [this, f] { sortBy(f, Qt::AscendingOrder); });
                menu.addAction(tr_("grid.sortDescending"), this, [this, f] { sortBy(f, Qt::DescendingOrder); });
                menu.addAction(tr_("grid.clearSort"), this, &DataGrid::clearSort);
                menu.addSeparator();
                if (groupFields().contains(f, Qt::CaseInsensitive))
                    menu.addAction(tr_("grid.ungroup"), this, [this, f] { ungroup(f); });
                else
                    menu.addAction(tr_("grid.groupByColumn"), this, [this, f] { addGroup(f); });
                menu.addAction(tr_("grid.expandAll"), this, &DataGrid::expandAll);
                menu.addAction(tr_("grid.collapseAll"), this, &DataGrid::collapseAll);
                menu.addSeparator();
                menu.addAction(tr_("grid.bestFit"), this, [this, h, f] {
                    const int s = sectionOf(f);
                    (h == m_frozen->gridHeader() ? m_frozen : m_view)->resizeColumnToContents(s);
                });
            }
            menu.addAction(tr_("grid.bestFitAll"), this, &DataGrid::bestFit);
            QAction *fr = menu.addAction(tr_("grid.filterRow"), this, [this](bool on) { setFilterRowVisible(on); });
            fr->setCheckable(true);
            fr->setChecked(isFilterRowVisible());
            menu.addAction(tr_("grid.filterClear"), this, &DataGrid::clearFilters);
            if (m_columnChooserEnabled)
                menu.addAction(tr_("grid.columnChooser"), this, [this, h, pos] { showColumnChooser(h->mapToGlobal(pos)); });
            menu.exec(h->mapToGlobal(pos));
        });
        connect(v, &GridTableView::groupToggleRequested, this, [this, v](int row) {
            const int col = std::max(0, v->currentIndex().column());
            m_rows->setExpanded(row, !m_rows->isExpanded(row));
            // The rows above a group row stay, so it keeps its place.
            m_view->selectionModel()->setCurrentIndex(m_rows->index(row, col),
                                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        });
        connect(v, &GridTableView::expandKey, this, &DataGrid::setDetailsExpanded);
        connect(v, &GridTableView::detailToggleRequested, this, &DataGrid::toggleDetailsAt);
    }
    m_frozen->setSelectionModel(m_view->selectionModel());
    m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->verticalHeader()->hide();
    m_frozen->setFrameShape(QFrame::NoFrame);
    m_frozen->setPaintsGroupCaptions(true);
    m_frozen->setPaintsEmptyText(false);
    m_frozen->setEdgeLine(true);
    m_frozen->hide();
    m_card->setModel(m_rows);
    m_card->setSelectionModel(m_view->selectionModel());

    connect(m_view->verticalScrollBar(), &QScrollBar::valueChanged, m_frozen->verticalScrollBar(), &QScrollBar::setValue);
    connect(m_frozen->verticalScrollBar(), &QScrollBar::valueChanged, m_view->verticalScrollBar(), &QScrollBar::setValue);
    connect(m_view->verticalHeader(), &QHeaderView::sectionResized, this, [this](int row, int, int size) {
        if (m_frozen->rowHeight(row) != size)
            m_frozen->setRowHeight(row, size);
        if (m_detailRow >= 0 && row <= m_detailRow)
            placeDetails();
    });
    connect(m_view->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (m_detailRow >= 0)
            placeDetails();
    });
    connect(m_view->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (m_autoHeight)
            QTimer::singleShot(0, this, &DataGrid::resizeVisibleRows);
    });
    connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        m_view->gridHeader()->layoutEditors();
        updateFooter();
    });
    connect(m_view->verticalHeader(), &QHeaderView::sectionDoubleClicked, this, &DataGrid::toggleDetailsAt);
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this, &DataGrid::onCurrentChanged);
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (m_detailsExpanded)
            placeDetails(); // the unfolded details follow the current master row
    });
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection &selected, const QItemSelection &deselected) {
                for (const QModelIndex &i : deselected.indexes())
                    if (i.column() == 0 || !m_view->selectionModel()->isRowSelected(i.row(), {}))
                        m_selectionOrder.removeAll(m_rows->sourceRow(i.row()));
                for (const QModelIndex &i : selected.indexes()) {
                    const int src = m_rows->sourceRow(i.row());
                    if (src >= 0 && !m_selectionOrder.contains(src))
                        m_selectionOrder << src;
                }
            });
    connect(m_rows, &QAbstractItemModel::modelReset, this, [this] { m_selectionOrder.clear(); });
    connect(m_rows, &GridRowModel::rebuilt, this, &DataGrid::onRebuilt);
    // Navigators on the same source follow the grid's order.
    for (auto signal : {&QAbstractItemModel::rowsRemoved, &QAbstractItemModel::rowsInserted})
        connect(m_rows, signal, this, [this] {
            if (db::DataSource *src = dataSource(); src && src->rowOrder() == m_rowOrder.get())
                src->notifyRowOrderChanged();
        });
    connect(m_rows, &GridRowModel::summariesChanged, this, &DataGrid::updateFooter);
    connect(m_rows, &QAbstractItemModel::dataChanged, this, [this] {
        if (m_autoHeight)
            QTimer::singleShot(0, this, &DataGrid::resizeVisibleRows);
    });
    for (GridDelegate *d : {m_delegate, m_frozenDelegate})
        connect(d, &GridDelegate::buttonClicked, this, [this](int section, int button) {
            emit buttonClicked(fieldOf(section), button);
        });

    connect(m_groupBox, &GridGroupBox::groupRequested, this, [this](const QString &f, int pos) { addGroup(f, pos); });
    connect(m_groupBox, &GridGroupBox::ungroupRequested, this, &DataGrid::ungroup);
    connect(m_groupBox, &GridGroupBox::expandAllRequested, this, &DataGrid::expandAll);
    connect(m_groupBox, &GridGroupBox::collapseAllRequested, this, &DataGrid::collapseAll);

    m_cornerButton = new QToolButton(m_view);
    m_cornerButton->setObjectName(QStringLiteral("columnChooserButton"));
    m_cornerButton->setArrowType(Qt::DownArrow);
    m_cornerButton->setAutoRaise(true);
    m_cornerButton->setToolTip(tr_("grid.customizePrompt"));
    connect(m_cornerButton, &QToolButton::clicked, this, [this] {
        showColumnChooser(m_cornerButton->mapToGlobal(QPoint(0, m_cornerButton->height())));
    });

    m_filterTimer->setSingleShot(true);
    m_filterTimer->setInterval(300);
    connect(m_filterTimer, &QTimer::timeout, this, &DataGrid::applyPendingFilter);

    m_view->installEventFilter(this);
    m_view->viewport()->installEventFilter(this);
    updateGroupBox();
}

DataGrid::~DataGrid()
{
    m_delegate->detach();
    m_frozenDelegate->detach();
    if (db::DataSet *ds = dataSet())
        disconnect(ds, nullptr, this, nullptr);
    if (db::DataSource *src = dataSource(); src && src->rowOrder() == m_rowOrder.get())
        src->setRowOrder(nullptr);
    m_rows->setSourceModel(nullptr);
}

// ----------------------------------------------------------------------------- data

void DataGrid::setDataSource(db::DataSource *source)
{
    auto *model = new db::DataSetModel(source, this);
    setModel(model);
    m_ownsModel = true;
}

void DataGrid::setModel(db::DataSetModel *model)
{
    if (db::DataSource *src = dataSource()) {
        if (src->rowOrder() == m_rowOrder.get())
            src->setRowOrder(nullptr);
        disconnect(src, nullptr, this, nullptr);
    }
    if (m_model && m_ownsModel && m_model != model)
        m_model->deleteLater();
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_ownsModel = false;
    m_model = model;
    attachModel();
}

db::DataSource *DataGrid::dataSource() const
{
    return m_model ? m_model->dataSource() : nullptr;
}

db::DataSet *DataGrid::dataSet() const
{
    return m_model ? m_model->dataSet() : nullptr;
}

void DataGrid::attachModel()
{
    m_rows->setSourceModel(m_model);
    if (m_model) {
        connect(m_model, &QAbstractItemModel::modelReset, this, &DataGrid::applyColumns);
        hookDataSet();
        if (db::DataSource *src = m_model->dataSource()) {
            connect(src, &db::DataSource::dataSetChanged, this, &DataGrid::hookDataSet);
            registerRowOrder();
        }
    }
    applyColumns();
}

void DataGrid::hookDataSet()
{
    if (m_hookedDataSet)
        disconnect(m_hookedDataSet, nullptr, this, nullptr);
    m_hookedDataSet = dataSet();
    db::DataSet *ds = m_hookedDataSet;
    if (!ds)
        return;
    connect(ds, &db::DataSet::afterScroll, this, [this] { syncCurrentFromDataSet(); });
    // Whatever posts (a navigator button, a key, a menu, closing the window)
    // stores what is still typed in the cell first; a cancel throws it away.
    connect(ds, &db::DataSet::aboutToPost, this, &DataGrid::commitOpenEditor);
    connect(ds, &db::DataSet::aboutToCancel, this, &DataGrid::discardOpenEditor);
}

void DataGrid::registerRowOrder()
{
    if (db::DataSource *src = dataSource())
        src->setRowOrder(m_rowOrder.get());
}

// ----------------------------------------------------------------------------- columns

GridColumn &DataGrid::addColumn(const QString &field, const QString &caption, int width)
{
    if (m_autoColumns) {
        m_columns.clear();
        m_autoColumns = false;
    }
    if (GridColumn *c = findColumn(field)) {
        if (!caption.isEmpty())
            c->m_caption = caption;
        if (width > 0)
            c->m_width = width;
        columnChanged();
        return *c;
    }
    auto c = std::make_unique<GridColumn>(field);
    c->m_caption = caption;
    c->m_width = width;
    c->m_grid = this;
    GridColumn &added = *c;
    m_columns.push_back(std::move(c));
    columnChanged();
    return added;
}

GridColumn *DataGrid::findColumn(const QString &field) const
{
    for (const auto &c : m_columns)
        if (c->m_field.compare(field, Qt::CaseInsensitive) == 0)
            return c.get();
    return nullptr;
}

GridColumn *DataGrid::column(const QString &field)
{
    ensureAutoColumns();
    return findColumn(field);
}

QList<GridColumn *> DataGrid::columns()
{
    ensureAutoColumns();
    QList<GridColumn *> out;
    for (const auto &c : m_columns)
        out << c.get();
    return out;
}

void DataGrid::removeColumn(const QString &field)
{
    for (auto it = m_columns.begin(); it != m_columns.end(); ++it)
        if ((*it)->m_field.compare(field, Qt::CaseInsensitive) == 0) {
            m_columns.erase(it); // only this column goes; the others stay where they are
            break;
        }
    applyColumns();
}

QStringList DataGrid::visibleFields() const
{
    QStringList out;
    for (const auto &c : m_columns)
        if (c->m_visible && sectionOf(c->m_field) >= 0)
            out << c->m_field;
    return out;
}

int DataGrid::addBand(const QString &caption, bool fixed)
{
    m_bands.append({caption, fixed});
    if (m_viewKind == ViewKind::Table)
        m_viewKind = ViewKind::Banded;
    applyColumns();
    return int(m_bands.size()) - 1;
}

void DataGrid::setBandCaption(int band, const QString &caption)
{
    if (band >= 0 && band < m_bands.size())
        m_bands[band].caption = caption;
    applyBands();
}

void DataGrid::columnChanged()
{
    applyColumns();
}

void DataGrid::beginUpdate()
{
    ++m_updateDepth;
}

void DataGrid::endUpdate()
{
    if (m_updateDepth == 0)
        return;
    if (--m_updateDepth == 0 && m_applyPending)
        applyColumns();
}

void DataGrid::ensureAutoColumns()
{
    db::DataSet *ds = dataSet();
    if (!m_autoColumns || !ds || !ds->isActive() || !m_model)
        return;
    QStringList have;
    for (const auto &c : m_columns)
        have << c->m_field;
    if (have == ds->fieldNames())
        return;
    // Columns of fields still there keep their objects (and their settings).
    std::vector<std::unique_ptr<GridColumn>> old;
    old.swap(m_columns);
    for (int i = 0; i < ds->fieldCount(); ++i) {
        const QString name = ds->field(i).name;
        auto it = std::find_if(old.begin(), old.end(), [&](const auto &o) { return o && o->m_field == name; });
        std::unique_ptr<GridColumn> c = it != old.end() ? std::move(*it) : std::make_unique<GridColumn>(name);
        c->m_grid = this;
        m_columns.push_back(std::move(c));
    }
}

int DataGrid::sectionOf(const QString &field) const
{
    const db::DataSet *ds = dataSet();
    if (!ds || !m_model || field.isEmpty())
        return -1;
    const int s = ds->fieldIndex(field);
    return s < m_rows->columnCount() ? s : -1;
}

QString DataGrid::fieldOf(int section) const
{
    const db::DataSet *ds = dataSet();
    if (!ds || section < 0 || section >= ds->fieldCount())
        return {};
    return ds->field(section).name;
}

const GridColumn *DataGrid::columnForSection(int section) const
{
    return findColumn(fieldOf(section));
}

int DataGrid::fieldSize(int section) const
{
    const db::DataSet *ds = dataSet();
    if (!ds || section < 0 || section >= ds->fieldCount())
        return 0;
    const db::FieldDef &f = ds->field(section);
    return f.type.id() == QMetaType::QString ? f.size : 0;
}

GridEditorKind DataGrid::editorKindAt(int sourceRow, int section) const
{
    const GridColumn *c = columnForSection(section);
    GridEditorKind kind = c ? c->m_editor : GridEditorKind::Text;
    // the field's description, where the column says nothing else
    if (kind == GridEditorKind::Text && dataSet() && section >= 0 && section < dataSet()->fieldCount()) {
        const db::FieldDef &f = dataSet()->field(section);
        if (f.checkBox)
            kind = GridEditorKind::Check;
        else if (f.picture)
            kind = GridEditorKind::Image;
    }
    if (m_editorKindFn && sourceRow >= 0)
        kind = m_editorKindFn(sourceRow, fieldOf(section), kind);
    return kind;
}

void DataGrid::applyColumns()
{
    if (m_applying)
        return;
    if (m_updateDepth > 0) {
        m_applyPending = true;
        return;
    }
    m_applyPending = false;
    ensureAutoColumns();
    std::optional<QScopedValueRollback<bool>> applying(std::in_place, m_applying, true);
    const int n = m_rows->columnCount();
    GridHeader *mh = m_view->gridHeader();
    GridHeader *fh = m_frozen->gridHeader();
    QHash<int, QString> names, hints;
    QList<int> order;
    QList<int> fixedOrder;
    for (const auto &col : m_columns) {
        const GridColumn &c = *col;
        const int s = sectionOf(c.m_field);
        if (s < 0)
            continue;
        const bool fixed = c.m_band >= 0 && c.m_band < m_bands.size() && m_bands.at(c.m_band).fixed
            && m_viewKind == ViewKind::Banded;
        (fixed ? fixedOrder : order) << s;
    }
    order = fixedOrder + order;
    for (int s = 0; s < n; ++s) {
        const GridColumn *c = columnForSection(s);
        names.insert(s, fieldOf(s));
        GridRowModel::ColumnInfo info;
        if (c) {
            info.caption = c->m_caption;
            info.format = c->m_format;
            info.alignment = c->m_alignment;
            info.readOnly = c->m_readOnly;
            info.image = c->m_editor == GridEditorKind::Image;
            info.displayText = c->m_displayText;
            info.headerStyle = c->m_headerStyle;
            if (c->m_editor == GridEditorKind::Lookup) {
                info.lookup = c->m_lookup;
                info.lookupKey = c->m_lookupKey;
                info.lookupList = c->m_lookupList;
            }
            if (!c->m_hint.isEmpty())
                hints.insert(s, c->m_hint);
            info.check = c->m_editor == GridEditorKind::Check;
        }
        m_rows->setColumnInfo(s, info);
        const bool visible = c && c->m_visible && order.contains(s);
        mh->setSectionHidden(s, !visible);
        if (c && c->m_width > 0) {
            mh->resizeSection(s, c->m_width);
            fh->resizeSection(s, c->m_width);
        }
        const bool fixed = visible && fixedOrder.contains(s);
        fh->setSectionHidden(s, !fixed);
    }
    for (int i = 0; i < order.size(); ++i) {
        const int s = order.at(i);
        if (mh->visualIndex(s) != i)
            mh->moveSection(mh->visualIndex(s), i);
        if (fh->visualIndex(s) != i)
            fh->moveSection(fh->visualIndex(s), i);
    }
    mh->setFieldNames(names);
    fh->setFieldNames(names);
    mh->setHints(hints);
    fh->setHints(hints);
    applying.reset();

    // Filters, sort, groups and summaries follow the fields to their sections.
    QHash<int, GridColumnFilter> filters;
    for (auto it = m_filters.cbegin(); it != m_filters.cend(); ++it) {
        const int s = sectionOf(it.key());
        if (s >= 0)
            filters.insert(s, it.value());
    }
    QList<int> groups;
    for (const QString &g : m_groupFields)
        if (const int s = sectionOf(g); s >= 0)
            groups << s;
    m_rows->configure(filters, sectionOf(m_sortField), m_sortOrder, groups);
    updateSummaries();
    applyBands();

    // Card view: the shown columns in order.
    QList<GridCardView::Field> cardFields;
    for (int s : order) {
        const GridColumn *c = columnForSection(s);
        if (c && c->m_visible)
            cardFields.append({s, shownCaption(c, dataSet(), c->m_field), editorKindAt(-1, s) == GridEditorKind::Image});
    }
    m_card->setFields(cardFields);
    const int sortSection = sectionOf(m_sortField);
    for (GridHeader *h : {mh, fh}) {
        h->setSortIndicatorShown(sortSection >= 0);
        if (sortSection >= 0)
            h->setSortIndicator(sortSection, m_sortOrder);
        h->layoutEditors();
    }
    if (m_autoWidth)
        setColumnAutoWidth(true);
    updateFrozen();
    updateFooter();
    updateGroupBox();
    emit columnsChanged();
}

void DataGrid::applyBands()
{
    QList<GridHeader::Band> bands;
    QHash<int, int> bandOf;
    if (m_viewKind == ViewKind::Banded) {
        for (const BandDef &b : m_bands)
            bands.append({b.caption, b.fixed});
        for (const auto &c : m_columns) {
            const int s = sectionOf(c->m_field);
            if (s >= 0 && c->m_band >= 0)
                bandOf.insert(s, c->m_band);
        }
    }
    m_view->gridHeader()->setBands(bands, bandOf);
    m_frozen->gridHeader()->setBands(bands, bandOf);
}

void DataGrid::onSectionMoved()
{
    if (m_applying)
        return;
    GridHeader *h = m_view->gridHeader();
    std::stable_sort(m_columns.begin(), m_columns.end(), [&](const auto &a, const auto &b) {
        const int sa = sectionOf(a->m_field), sb = sectionOf(b->m_field);
        const int va = sa >= 0 ? h->visualIndex(sa) : INT_MAX, vb = sb >= 0 ? h->visualIndex(sb) : INT_MAX;
        return va < vb;
    });
    m_card->setFields(m_card->fields());
    updateFooter();
}

// ----------------------------------------------------------------------------- views

void DataGrid::setViewKind(ViewKind kind)
{
    m_viewKind = kind;
    m_stack->setCurrentWidget(kind == ViewKind::Card ? static_cast<QWidget *>(m_card) : m_tablePage);
    applyColumns();
    placeDetails();
}

GridHeader *DataGrid::header() const
{
    return m_view->gridHeader();
}

void DataGrid::updateFrozen()
{
    GridHeader *fh = m_frozen->gridHeader();
    int width = 0;
    for (int s = 0; s < fh->count(); ++s)
        if (!fh->isSectionHidden(s))
            width += fh->sectionSize(s);
    if (width == 0 || m_viewKind != ViewKind::Banded) {
        m_frozen->hide();
        updateCornerButton();
        return;
    }
    const int fw = m_view->frameWidth();
    const int x = fw + (m_view->verticalHeader()->isVisible() ? m_view->verticalHeader()->width() : 0);
    const int headerHeight = m_view->horizontalHeader()->height();
    fh->setFixedHeight(headerHeight);
    m_frozen->setGeometry(x, fw, std::min(width + 1, m_view->viewport()->width()), m_view->viewport()->height() + headerHeight);
    m_frozen->verticalScrollBar()->setValue(m_view->verticalScrollBar()->value());
    m_frozen->show();
    m_frozen->raise();
    updateCornerButton();
}

void DataGrid::updateCornerButton()
{
    const bool on = m_view->verticalHeader()->isVisible() && m_columnChooserEnabled;
    m_cornerButton->setVisible(on);
    if (on) {
        const int fw = m_view->frameWidth();
        m_cornerButton->setGeometry(fw, fw, m_view->verticalHeader()->width(), m_view->horizontalHeader()->height());
        m_cornerButton->raise();
    }
}

void DataGrid::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    updateFrozen();
    updateFooter();
}

bool DataGrid::eventFilter(QObject *watched, QEvent *e)
{
    if ((watched == m_view || watched == m_view->viewport()) && (e->type() == QEvent::Resize || e->type() == QEvent::Show)) {
        QTimer::singleShot(0, this, [this] {
            updateFrozen();
            updateFooter();
            m_view->gridHeader()->layoutEditors();
            if (m_autoHeight)
                resizeVisibleRows();
            placeDetails();
        });
    }
    return QWidget::eventFilter(watched, e);
}

// ----------------------------------------------------------------------------- grouping

void DataGrid::groupBy(const QStringList &fields)
{
    m_groupFields.clear();
    for (const QString &f : fields)
        if (!m_groupFields.contains(f, Qt::CaseInsensitive))
            m_groupFields << f;
    applyColumns();
    emit groupingChanged();
}

void DataGrid::addGroup(const QString &field, int position)
{
    QStringList g = m_groupFields;
    for (int i = 0; i < g.size(); ++i)
        if (g.at(i).compare(field, Qt::CaseInsensitive) == 0) {
            if (position > i)
                --position;
            g.removeAt(i);
            break;
        }
    if (position < 0 || position > g.size())
        position = int(g.size());
    g.insert(position, field);
    groupBy(g);
}

void DataGrid::ungroup(const QString &field)
{
    QStringList g = m_groupFields;
    g.removeIf([&](const QString &f) { return f.compare(field, Qt::CaseInsensitive) == 0; });
    groupBy(g);
}

QStringList DataGrid::groupFields() const
{
    return m_groupFields;
}

void DataGrid::expandAll()
{
    m_rows->expandAll();
}

void DataGrid::collapseAll()
{
    m_rows->collapseAll();
}

void DataGrid::setGroupBoxMode(GroupBoxMode mode)
{
    m_groupBoxMode = mode;
    updateGroupBox();
}

void DataGrid::updateGroupBox()
{
    QList<QPair<QString, QString>> groups;
    for (const QString &f : m_groupFields) {
        const GridColumn *c = findColumn(f);
        groups.append({f, shownCaption(c, dataSet(), f)});
    }
    m_groupBox->setGroups(groups);
    bool show = true;
    if (m_groupBoxMode == GroupBoxMode::Never)
        show = false;
    else if (m_groupBoxMode == GroupBoxMode::WhileGrouped)
        show = !m_groupFields.isEmpty() || m_dragging;
    if (m_viewKind == ViewKind::Card)
        show = false; // cards have no headers to drag
    m_groupBox->setVisible(show);
    for (GridTableView *v : {m_view, m_frozen})
        v->gridHeader()->setDragToGroupEnabled(m_groupBoxMode != GroupBoxMode::Never);
}

// ----------------------------------------------------------------------------- sorting

void DataGrid::sortBy(const QString &field, Qt::SortOrder order)
{
    m_sortField = field;
    m_sortOrder = order;
    applyColumns();
}

void DataGrid::clearSort()
{
    m_sortField.clear();
    applyColumns();
}

QString DataGrid::sortField() const
{
    return m_sortField;
}

Qt::SortOrder DataGrid::sortOrder() const
{
    return m_sortOrder;
}

// ----------------------------------------------------------------------------- filtering

void DataGrid::setFilterRowVisible(bool on)
{
    m_view->gridHeader()->setFilterRowVisible(on);
    m_frozen->gridHeader()->setFilterRowVisible(on);
    for (auto it = m_filters.cbegin(); it != m_filters.cend(); ++it)
        if (const int s = sectionOf(it.key()); s >= 0) {
            m_view->gridHeader()->setFilterText(s, it.value().rowText);
            m_frozen->gridHeader()->setFilterText(s, it.value().rowText);
        }
    QTimer::singleShot(0, this, [this] { updateFrozen(); updateCornerButton(); });
}

bool DataGrid::isFilterRowVisible() const
{
    return m_view->gridHeader()->isFilterRowVisible();
}

void DataGrid::onFilterEdited(int section, const QString &text)
{
    const QString field = fieldOf(section);
    if (field.isEmpty())
        return;
    m_filters[field.toLower()].rowText = text;
    for (GridTableView *v : {m_view, m_frozen})
        if (v->gridHeader()->filterText(section) != text)
            v->gridHeader()->setFilterText(section, text);
    m_pendingFilter.insert(section);
    m_filterTimer->start();
}

void DataGrid::setFilterDelay(int ms)
{
    m_filterTimer->setInterval(ms);
}

void DataGrid::applyPendingFilter()
{
    m_filterTimer->stop();
    if (m_pendingFilter.isEmpty())
        return;
    m_pendingFilter.clear();
    applyColumns();
    for (GridTableView *v : {m_view, m_frozen})
        for (int s = 0; s < m_rows->columnCount(); ++s)
            v->gridHeader()->setFilterActive(s, !m_rows->filter(s).isEmpty());
    emit filterChanged();
}

void DataGrid::setFilterText(const QString &field, const QString &text)
{
    m_filters[field.toLower()].rowText = text;
    if (const int s = sectionOf(field); s >= 0) {
        m_view->gridHeader()->setFilterText(s, text);
        m_frozen->gridHeader()->setFilterText(s, text);
        m_pendingFilter.insert(s);
    }
    m_pendingFilter.insert(-1);
    applyPendingFilter();
}

QString DataGrid::filterText(const QString &field) const
{
    return m_filters.value(field.toLower()).rowText;
}

void DataGrid::setColumnFilter(const QString &field, const GridColumnFilter &filter)
{
    m_filters[field.toLower()] = filter;
    if (const int s = sectionOf(field); s >= 0) {
        m_view->gridHeader()->setFilterText(s, filter.rowText);
        m_frozen->gridHeader()->setFilterText(s, filter.rowText);
    }
    m_pendingFilter.insert(-1);
    applyPendingFilter();
}

GridColumnFilter DataGrid::columnFilter(const QString &field) const
{
    return m_filters.value(field.toLower());
}

void DataGrid::clearFilters()
{
    m_filters.clear();
    for (GridTableView *v : {m_view, m_frozen})
        for (int s = 0; s < m_rows->columnCount(); ++s)
            v->gridHeader()->setFilterText(s, QString());
    m_pendingFilter.insert(-1);
    applyPendingFilter();
}

QString DataGrid::filterDescription() const
{
    QStringList parts;
    // In the order of the columns, then any filter on a field without a column.
    QStringList done;
    auto describe = [&](const QString &field) {
        const GridColumnFilter f = m_filters.value(field.toLower());
        if (f.isEmpty() || done.contains(field.toLower()))
            return;
        done << field.toLower();
        const GridColumn *c = findColumn(field);
        const QString caption = shownCaption(c, dataSet(), field);
        parts << GridFilter::describe(caption, f);
    };
    for (const auto &c : m_columns)
        describe(c->m_field);
    for (auto it = m_filters.cbegin(); it != m_filters.cend(); ++it)
        describe(it.key());
    return parts.join(QLatin1Char(' ') + tr_("grid.filterAnd") + QLatin1Char(' '));
}

void DataGrid::showFilterMenu(const QString &field, const QPoint &globalPos)
{
    const int s = sectionOf(field);
    if (s < 0)
        return;
    using Op = GridFilterCondition::Op;
    GridColumnFilter current = columnFilter(field);
    auto setConditions = [this, field](const QList<GridFilterCondition> &conds) {
        GridColumnFilter f = columnFilter(field);
        f.conditions = conds;
        setColumnFilter(field, f);
    };
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("filterMenu"));
    menu.addAction(tr_("grid.filterAll"), this, [=] { setConditions({}); });
    menu.addAction(tr_("grid.filterCustom"), this, [=, this] {
        const GridColumn *c = findColumn(field);
        GridFilterDialog dlg(shownCaption(c, dataSet(), field), current.conditions.value(0), this);
        if (dlg.exec() == QDialog::Accepted)
            setConditions({dlg.condition()});
    });
    menu.addAction(tr_("grid.filterBlanks"), this, [=] { setConditions({{Op::Blank, {}}}); });
    menu.addAction(tr_("grid.filterNonBlanks"), this, [=] { setConditions({{Op::NonBlank, {}}}); });
    menu.addSeparator();
    const db::DataSet *ds = dataSet();
    const int typeId = ds ? ds->field(s).type.id() : 0;
    if (typeId == QMetaType::QDate || typeId == QMetaType::QDateTime)
        addPeriodItems(menu, field, s, setConditions, current);
    for (const QString &v : m_rows->distinctTexts(s)) {
        QAction *a = menu.addAction(v, this, [=] { setConditions({{Op::Equals, v}}); });
        a->setCheckable(true);
        a->setChecked(current.conditions.size() == 1 && current.conditions.first().op == Op::Equals
                      && current.conditions.first().value.toString() == v);
    }
    menu.exec(globalPos);
}

void DataGrid::addPeriodItems(QMenu &menu, const QString &field, int section,
                              const std::function<void(const QList<GridFilterCondition> &)> &setConditions,
                              const GridColumnFilter &current)
{
    Q_UNUSED(field)
    using Op = GridFilterCondition::Op;
    const QString chosen = current.conditions.size() == 1 && current.conditions.first().op == Op::InPeriod
        ? current.conditions.first().value.toString()
        : QString();
    auto add = [&](QMenu *to, const QString &period) {
        QAction *a = to->addAction(GridDateFilter::text(period), this, [=] { setConditions({{Op::InPeriod, period}}); });
        a->setObjectName(QStringLiteral("period_") + period);
        a->setCheckable(true);
        a->setChecked(period == chosen);
    };
    for (const QString &p : GridDateFilter::relativePeriods()) {
        if (p.isEmpty())
            menu.addSeparator();
        else
            add(&menu, p);
    }
    // The years the column holds, latest first, each with its months found.
    QSet<int> months;
    if (const db::DataSet *ds = dataSet()) {
        for (int r = 0, n = ds->recordCount(); r < n; ++r) {
            const QDate d = ds->rowValue(r, section).toDate();
            if (d.isValid())
                months.insert(d.year() * 12 + d.month() - 1);
        }
    }
    QList<int> sorted(months.cbegin(), months.cend());
    std::sort(sorted.begin(), sorted.end(), std::greater<int>());
    if (!sorted.isEmpty())
        menu.addSeparator();
    QMenu *year = nullptr;
    for (int m : sorted) {
        const QString yp = GridDateFilter::yearPeriod(m / 12);
        if (!year || year->property("period").toString() != yp) {
            year = menu.addMenu(GridDateFilter::text(yp));
            year->setObjectName(QStringLiteral("year_") + QString::number(m / 12));
            year->setProperty("period", yp);
            add(year, yp);
            year->addSeparator();
        }
        add(year, GridDateFilter::monthPeriod(m / 12, m % 12 + 1));
    }
    menu.addSeparator();
}

// ----------------------------------------------------------------------------- summaries

void DataGrid::addSummary(const QString &field, GridSummary::Kind kind, const QString &format, GridSummary::Place place)
{
    GridSummary s;
    s.field = field;
    s.kind = kind;
    s.format = format;
    s.place = place;
    m_summaries.append({field, s});
    if (place == GridSummary::Place::Footer)
        m_footer->show();
    updateSummaries();
}

void DataGrid::clearSummaries()
{
    m_summaries.clear();
    updateSummaries();
}

void DataGrid::updateSummaries()
{
    QList<QPair<int, GridSummary>> mapped;
    for (const auto &s : m_summaries)
        if (const int sec = sectionOf(s.first); sec >= 0)
            mapped.append({sec, s.second});
    m_rows->setSummaries(mapped);
    updateFooter();
}

void DataGrid::setGroupFootersVisible(bool on)
{
    m_rows->setGroupFootersAlwaysVisible(on);
}

void DataGrid::setGroupDateTimeByDay(bool on)
{
    m_rows->setGroupDateTimeByDay(on);
}

bool DataGrid::groupFootersVisible() const
{
    return m_rows->groupFootersAlwaysVisible();
}

void DataGrid::setFooterVisible(bool on)
{
    m_footer->setVisible(on);
}

bool DataGrid::isFooterVisible() const
{
    return !m_footer->isHidden();
}

QVariant DataGrid::footerValue(const QString &field, GridSummary::Kind kind) const
{
    const int s = sectionOf(field);
    return s >= 0 ? m_rows->summaryValue(s, kind) : QVariant();
}

ExportTable DataGrid::exportTable(const QString &title) const
{
    ExportTable table;
    table.setTitle(title);
    db::DataSet *ds = dataSet();
    QList<ExportColumn> columns;
    for (const QString &f : visibleFields()) {
        ExportColumn c;
        c.column = ds ? ds->fieldIndex(f) : -1;
        c.field = f;
        // what the grid shows: the column's settings over the field's description
        const GridColumn *gc = findColumn(f);
        c.caption = shownCaption(gc, ds, f);
        c.format = gc ? gc->displayFormat() : QString();
        if (c.format.isEmpty() && ds && c.column >= 0)
            c.format = ds->field(c.column).effectiveFormat();
        if (c.column >= 0 && editorKindAt(-1, c.column) == GridEditorKind::Check)
            c.kind = ExportColumn::Kind::Bool;
        columns << c;
    }
    table.setColumns(columns);
    if (!ds || !ds->isActive())
        return table;
    ds->fetchAll();
    for (int r = 0; r < m_rows->rowCount(); ++r) {
        if (m_rows->isGroupRow(r)) {
            table.addGroupRow(m_rows->groupLevel(r),
                              m_rows->data(m_rows->index(r, 0), GridRowModel::GroupTextRole).toString());
            continue;
        }
        if (m_rows->isGroupFooterRow(r)) {
            QList<ExportCell> cells;
            for (const ExportColumn &c : columns) {
                const QString text = m_rows->groupFooterText(r, c.column);
                cells << ExportCell{text, text.isEmpty() ? QVariant() : QVariant(text)};
            }
            table.addGroupFooterRow(m_rows->groupLevel(r), cells);
            continue;
        }
        const int source = m_rows->sourceRow(r);
        QList<ExportCell> cells;
        for (const ExportColumn &c : columns) {
            const QVariant v = ds->rowValue(source, c.column);
            QString text = m_rows->displayText(source, c.column);
            if (text.isEmpty() && !v.isNull() && v.metaType().id() != QMetaType::QByteArray)
                text = v.toString();
            cells << ExportCell{text, v};
        }
        table.addDataRow(cells);
    }
    if (isFooterVisible()) {
        QList<ExportCell> footer;
        bool any = false;
        for (const ExportColumn &c : columns) {
            const QString text = footerText(c.field);
            any = any || !text.isEmpty();
            footer << ExportCell{text, text.isEmpty() ? QVariant() : QVariant(text)};
        }
        if (any)
            table.setFooter(footer);
    }
    table.resolveKinds();
    return table;
}

QString DataGrid::footerText(const QString &field) const
{
    const int s = sectionOf(field);
    return s >= 0 ? m_rows->footerText(s) : QString();
}

void DataGrid::updateFooter()
{
    if (m_footer->isHidden())
        return;
    QList<GridFooter::Cell> cells;
    GridHeader *mh = m_view->gridHeader();
    GridHeader *fh = m_frozen->gridHeader();
    const bool frozen = m_frozen->isVisible();
    const int viewX = m_view->x() + m_view->viewport()->x();
    const int clip = frozen ? m_view->x() + m_frozen->geometry().right() + 1 : viewX;
    for (int s = 0; s < m_rows->columnCount(); ++s) {
        if (!m_rows->hasFooterSummary(s))
            continue;
        GridFooter::Cell c;
        c.text = m_rows->footerText(s);
        const GridColumn *col = columnForSection(s);
        if (col && (col->m_alignment & Qt::AlignHorizontal_Mask))
            c.alignment = col->m_alignment & Qt::AlignHorizontal_Mask;
        else if (dataSet() && !GridFormat::isNumeric(QVariant(dataSet()->field(s).type, nullptr)))
            c.alignment = Qt::AlignLeft;
        if (frozen && !fh->isSectionHidden(s)) {
            c.left = m_view->x() + m_frozen->x() + fh->sectionViewportPosition(s);
            c.width = fh->sectionSize(s);
            c.clipLeft = viewX;
        } else if (!mh->isSectionHidden(s)) {
            c.left = viewX + mh->sectionViewportPosition(s);
            c.width = mh->sectionSize(s);
            c.clipLeft = clip;
        } else {
            continue;
        }
        cells << c;
    }
    m_footer->setCells(cells);
}

// ----------------------------------------------------------------------------- search

void DataGrid::setSearchField(const QString &field)
{
    m_searchField = field;
}

QString DataGrid::searchField() const
{
    if (!m_searchField.isEmpty())
        return m_searchField;
    const QStringList v = visibleFields();
    return v.value(0);
}

bool DataGrid::incrementalSearch(const QString &text, const QString &field)
{
    db::DataSet *ds = dataSet();
    if (!ds || !ds->isActive())
        return false;
    if (text.isEmpty())
        return true;
    const int s = sectionOf(field.isEmpty() ? searchField() : field);
    if (s < 0)
        return false;
    const int row = m_rows->findBeginsWith(s, text);
    if (row < 0)
        return false;
    if (ds->recNo() != row)
        ds->moveTo(row);
    syncCurrentFromDataSet();
    if (const int r = m_rows->rowOfSource(row); r >= 0) {
        const QModelIndex i = m_rows->index(r, s);
        m_view->scrollTo(i);
        m_view->selectionModel()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
    }
    return true;
}

// ----------------------------------------------------------------------------- current row

int DataGrid::currentSourceRow() const
{
    return m_rows->sourceRow(m_view->currentIndex().row());
}

QWidget *DataGrid::openEditor(GridTableView **view) const
{
    for (auto [v, d] : {std::pair{m_view, m_delegate}, std::pair{m_frozen, m_frozenDelegate}}) {
        if (QWidget *editor = d->openEditor(); editor && v->isEditing()) {
            if (view)
                *view = v;
            return editor;
        }
    }
    return nullptr;
}

bool DataGrid::hasOpenEditor() const
{
    return openEditor() != nullptr;
}

bool DataGrid::commitOpenEditor()
{
    GridTableView *view = nullptr;
    QWidget *editor = openEditor(&view);
    if (!editor)
        return false;
    view->commitAndClose(editor);
    return true;
}

void DataGrid::discardOpenEditor()
{
    GridTableView *view = nullptr;
    if (QWidget *editor = openEditor(&view))
        view->closeWithoutCommit(editor);
}

void DataGrid::onCurrentChanged(const QModelIndex &current)
{
    // A row the data set takes away moves the view's current row: that is not
    // the user moving, and moving would post the row being cancelled.
    if (m_syncing || !current.isValid() || m_rows->isRemovingRows())
        return;
    db::DataSet *ds = dataSet();
    const int src = m_rows->sourceRow(current.row());
    if (!ds || src < 0 || ds->recNo() == src)
        return;
    bool moved = false;
    try {
        const QScopedValueRollback syncing(m_syncing, true);
        moved = ds->moveTo(src);
    } catch (...) {
        // e.g. the server refused the post that moving needs: the data set
        // stays where it is, and so does the grid
        GuardedApplication::reportCurrentException();
    }
    if (!moved)
        QTimer::singleShot(0, this, [this] { syncCurrentFromDataSet(); });
}

void DataGrid::syncCurrentFromDataSet(bool reveal)
{
    db::DataSet *ds = dataSet();
    if (m_syncing || !ds || !ds->isActive())
        return;
    const int src = ds->recNo();
    if (src < 0)
        return;
    int row = m_rows->rowOfSource(src);
    if (row < 0 && reveal) {
        m_rows->reveal(src);
        row = m_rows->rowOfSource(src);
    }
    if (row < 0 || m_view->currentIndex().row() == row)
        return;
    const QScopedValueRollback syncing(m_syncing, true);
    int col = m_view->currentIndex().isValid() ? m_view->currentIndex().column() : -1;
    if (col < 0 || m_view->isColumnHidden(col))
        col = m_view->horizontalHeader()->logicalIndex(0);
    const QModelIndex idx = m_rows->index(row, std::max(col, 0));
    const auto flags = isMultiSelect() ? QItemSelectionModel::Current
                                       : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    m_view->selectionModel()->setCurrentIndex(idx, flags);
    m_view->scrollTo(idx);
}

void DataGrid::moveToFirstVisibleRow()
{
    // Commands act on the current row: it must be one the user can see. Not
    // while a row is being edited (moving would post it).
    db::DataSet *ds = dataSet();
    if (!ds || !ds->isActive() || ds->isEditing() || ds->recNo() < 0)
        return;
    if (m_rows->rowOfSource(ds->recNo()) >= 0)
        return;
    const std::vector<int> &shown = m_rows->filteredRows();
    if (std::find(shown.begin(), shown.end(), ds->recNo()) != shown.end())
        return; // in a collapsed group: still a row of the list
    if (shown.empty())
        return;
    try {
        ds->moveTo(shown.front());
    } catch (...) {
        GuardedApplication::reportCurrentException();
    }
}

void DataGrid::onRebuilt()
{
    if (m_rows->isRemovingRows())
        QTimer::singleShot(0, this, &DataGrid::moveToFirstVisibleRow); // once the data set has settled
    else
        moveToFirstVisibleRow();
    if (db::DataSource *src = dataSource(); src && src->rowOrder() == m_rowOrder.get())
        src->notifyRowOrderChanged();
    m_detailRow = -1; // a reset gives every row its default height again
    m_detailHost->hide();
    QTimer::singleShot(0, this, &DataGrid::placeDetails);
    // Grouping or collapsing does not open groups by itself.
    syncCurrentFromDataSet(false);
    if (m_autoHeight)
        QTimer::singleShot(0, this, &DataGrid::resizeVisibleRows);
    updateFooter();
}

// ----------------------------------------------------------------------------- look

void DataGrid::setCellAutoHeight(bool on)
{
    m_autoHeight = on;
    m_view->setWordWrap(on);
    m_frozen->setWordWrap(on);
    if (on) {
        resizeVisibleRows();
    } else {
        const int h = m_view->verticalHeader()->defaultSectionSize();
        for (int r = 0; r < m_rows->rowCount(); ++r)
            if (m_view->rowHeight(r) != h)
                m_view->setRowHeight(r, h); // the fixed band follows
    }
}

void DataGrid::resizeVisibleRows()
{
    if (!m_autoHeight || m_rows->rowCount() == 0)
        return;
    // Only the rows in sight: measuring every row of a long list costs too much.
    for (int pass = 0; pass < 2; ++pass) {
        const int first = std::max(0, m_view->rowAt(0));
        int last = m_view->rowAt(m_view->viewport()->height() - 1);
        if (last < 0)
            last = std::min(m_rows->rowCount() - 1, first + 60);
        for (int r = first; r <= last; ++r) {
            int h = m_view->rowSizeHint(r);
            if (m_frozen->isVisible())
                h = std::max(h, m_frozen->rowSizeHint(r));
            h = std::max(h, m_view->verticalHeader()->minimumSectionSize());
            if (r == m_detailRow) {
                m_detailBaseHeight = h;
                h += m_detailHeight;
            }
            if (m_view->rowHeight(r) != h)
                m_view->setRowHeight(r, h);
        }
    }
}

void DataGrid::setColumnAutoWidth(bool on)
{
    m_autoWidth = on;
    QHeaderView *h = m_view->horizontalHeader();
    if (on) {
        h->setSectionResizeMode(QHeaderView::Stretch);
    } else {
        h->setSectionResizeMode(QHeaderView::Interactive);
        for (const auto &c : m_columns)
            if (const int s = sectionOf(c->m_field); s >= 0 && c->m_width > 0)
                h->resizeSection(s, c->m_width);
    }
}

void DataGrid::bestFit()
{
    for (int s = 0; s < m_rows->columnCount(); ++s) {
        if (!m_frozen->isHidden() && !m_frozen->isColumnHidden(s))
            m_frozen->resizeColumnToContents(s);
        else if (!m_view->isColumnHidden(s))
            m_view->resizeColumnToContents(s);
    }
}

void DataGrid::setRowStyle(GridRowModel::RowStyleFunction style)
{
    m_rows->setRowStyle(std::move(style));
    m_view->viewport()->update();
    m_frozen->viewport()->update();
}

void DataGrid::setMultiSelect(bool on)
{
    m_view->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    m_frozen->setSelectionMode(m_view->selectionMode());
    m_card->setSelectionMode(m_view->selectionMode());
}

bool DataGrid::isMultiSelect() const
{
    return m_view->selectionMode() == QAbstractItemView::ExtendedSelection;
}

QList<int> DataGrid::selectedRows() const
{
    QList<int> out;
    for (int src : m_selectionOrder) {
        const int r = m_rows->rowOfSource(src);
        if (r >= 0 && m_view->selectionModel()->isRowSelected(r, {}))
            out << src;
    }
    return out;
}

void DataGrid::setRowIndicatorVisible(bool on)
{
    m_view->verticalHeader()->setVisible(on);
    updateFrozen();
}

void DataGrid::setHeaderHeight(int pixels)
{
    m_view->horizontalHeader()->setMinimumHeight(pixels);
    m_frozen->horizontalHeader()->setMinimumHeight(pixels);
    updateFrozen();
}

void DataGrid::setEmptyText(const QString &text)
{
    m_emptyText = text;
    m_view->setEmptyText(text);
    m_card->setEmptyText(text);
}

QString DataGrid::emptyText() const
{
    return m_emptyText.isEmpty() ? tr_("grid.noData") : m_emptyText;
}

void DataGrid::setReadOnly(bool on)
{
    m_readOnly = on;
}

bool DataGrid::canStartEdit(const QModelIndex &index) const
{
    if (m_readOnly)
        return false;
    db::DataSet *ds = dataSet();
    const int src = m_rows->sourceRow(index.row());
    if (!ds || !ds->isActive() || ds->isReadOnly() || src < 0)
        return false;
    if (const GridColumn *c = columnForSection(index.column()); c && c->m_readOnly)
        return false;
    if (!m_allowEdit || (m_editGuard && !m_editGuard(src, fieldOf(index.column()))))
        return false;
    if (ds->isEditing() && ds->recNo() == src)
        return true;
    // Typing starts an edit only with automatic editing.
    return dataSource() && dataSource()->autoEdit();
}

void DataGrid::showColumnChooser(const QPoint &globalPos)
{
    ensureAutoColumns();
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("columnChooser"));
    for (const auto &c : m_columns) {
        if (sectionOf(c->m_field) < 0)
            continue;
        QAction *a = menu.addAction(shownCaption(c.get(), dataSet(), c->m_field));
        a->setCheckable(true);
        a->setChecked(c->m_visible);
        GridColumn *col = c.get();
        connect(a, &QAction::toggled, this, [col](bool on) { col->setVisible(on); });
    }
    menu.addSeparator();
    menu.addAction(tr_("grid.bestFitAll"), this, &DataGrid::bestFit);
    menu.exec(globalPos);
}

// ----------------------------------------------------------------------------- details

DataGrid *DataGrid::addDetailLevel(const QString &caption, db::DataSource *source)
{
    auto *g = new DataGrid(m_detailTabs);
    g->setObjectName(QStringLiteral("detail_") + QString::number(m_details.size()));
    g->setGroupBoxMode(GroupBoxMode::Never);
    g->setDataSource(source);
    m_detailTabs->addTab(g, caption);
    m_details << g;
    placeDetails();
    return g;
}

void DataGrid::setDetailsExpanded(bool on)
{
    m_detailsExpanded = on;
    placeDetails();
    if (on && m_detailRow >= 0 && m_view->isVisible())
        m_view->scrollTo(m_rows->index(m_detailRow, std::max(0, m_view->currentIndex().column())));
}

void DataGrid::setDetailHeight(int pixels)
{
    m_detailHeight = std::max(60, pixels);
    if (m_detailRow >= 0) {
        m_view->setRowHeight(m_detailRow, m_detailBaseHeight + m_detailHeight);
        placeDetails();
    }
}

void DataGrid::toggleDetailsAt(int row)
{
    if (m_details.isEmpty() || m_rows->sourceRow(row) < 0)
        return;
    if (m_detailsExpanded && row == m_detailRow) {
        setDetailsExpanded(false);
        return;
    }
    // The detail data sets follow the current master row: make it current.
    const int col = std::max(0, m_view->currentIndex().column());
    m_view->selectionModel()->setCurrentIndex(m_rows->index(row, col),
                                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    setDetailsExpanded(true);
}

void DataGrid::placeDetails()
{
    if (m_placingDetails || !m_detailHost)
        return;
    const QScopedValueRollback placing(m_placingDetails, true);
    int row = -1;
    if (m_detailsExpanded && !m_details.isEmpty() && m_viewKind != ViewKind::Card) {
        const db::DataSet *ds = dataSet();
        if (ds && ds->isActive() && ds->recNo() >= 0)
            row = m_rows->rowOfSource(ds->recNo());
    }
    if (row != m_detailRow) {
        // Give the row that had the details its own height back.
        if (m_detailRow >= 0 && m_detailRow < m_rows->rowCount())
            m_view->setRowHeight(m_detailRow, m_detailBaseHeight);
        m_detailRow = row;
        if (row >= 0) {
            m_detailBaseHeight = m_view->rowHeight(row);
            m_view->setRowHeight(row, m_detailBaseHeight + m_detailHeight);
        }
    }
    for (GridTableView *v : {m_view, m_frozen})
        v->setDetailSigns(!m_details.isEmpty(), m_detailRow);
    if (m_detailRow < 0) {
        m_detailHost->hide();
        return;
    }
    // Right under the row's own cells, across the visible width; the host
    // clips what has scrolled out of the rows' area.
    const QRect vp = m_view->viewport()->geometry();
    const QRect area(vp.left(), vp.top() + m_view->rowViewportPosition(m_detailRow) + m_detailBaseHeight, vp.width(),
                     m_detailHeight - 1);
    const QRect shown = area.intersected(vp);
    if (shown.isEmpty()) {
        m_detailHost->hide();
    } else {
        m_detailHost->setGeometry(shown);
        m_detailTabs->setGeometry(area.left() - shown.left() + 2, area.top() - shown.top(), area.width() - 4,
                                  area.height());
        m_detailHost->show();
        m_detailHost->raise(); // over the fixed band
    }
}

// ----------------------------------------------------------------------------- state

QByteArray DataGrid::saveState() const
{
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s.setVersion(QDataStream::Qt_6_4);
    s << kStateMagic << kStateVersion;
    s << qint32(m_viewKind);
    GridHeader *h = m_view->gridHeader();
    s << qint32(m_columns.size());
    for (const auto &col : m_columns) {
        const GridColumn &c = *col;
        const int sec = sectionOf(c.m_field);
        const int width = sec >= 0 && h->sectionSize(sec) > 0 && !m_autoWidth ? h->sectionSize(sec) : c.m_width;
        s << c.m_field << qint32(width) << c.m_visible << qint32(c.m_band);
    }
    s << m_sortField << qint32(m_sortOrder);
    s << m_groupFields;
    s << m_autoHeight << m_autoWidth << isFilterRowVisible();
    s << groupFootersVisible();
    return out;
}

bool DataGrid::restoreState(const QByteArray &state)
{
    QDataStream s(state);
    s.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0;
    quint16 version = 0;
    s >> magic >> version;
    if (magic != kStateMagic || version < 1 || version > kStateVersion || s.status() != QDataStream::Ok)
        return false;
    qint32 kind = 0, count = 0;
    s >> kind >> count;
    if (s.status() != QDataStream::Ok || count < 0 || count > 10000)
        return false;
    struct Saved { QString field; qint32 width; bool visible; qint32 band; };
    QList<Saved> saved;
    for (int i = 0; i < count; ++i) {
        Saved c;
        s >> c.field >> c.width >> c.visible >> c.band;
        saved << c;
    }
    QString sortField;
    qint32 sortOrder = 0;
    QStringList groups;
    bool autoHeight = false, autoWidth = false, filterRow = false;
    s >> sortField >> sortOrder >> groups >> autoHeight >> autoWidth >> filterRow;
    bool groupFooters = groupFootersVisible();
    if (version >= 2)
        s >> groupFooters;
    if (s.status() != QDataStream::Ok)
        return false; // unreadable: the grid keeps its design

    ensureAutoColumns();
    const db::DataSet *ds = dataSet();
    auto known = [&](const QString &field) {
        return findColumn(field) || (ds && ds->isActive() && m_autoColumns && ds->hasField(field));
    };
    // Saved columns first, in their order; saved fields the data no longer has
    // are dropped. The column objects themselves stay where they are.
    std::vector<std::unique_ptr<GridColumn>> ordered;
    for (const Saved &c : saved) {
        auto it = std::find_if(m_columns.begin(), m_columns.end(), [&](const auto &col) {
            return col && col->m_field.compare(c.field, Qt::CaseInsensitive) == 0;
        });
        if (it == m_columns.end())
            continue;
        GridColumn &col = **it;
        if (c.width > 0)
            col.m_width = c.width;
        col.m_visible = c.visible;
        if (c.band >= -1 && c.band < m_bands.size())
            col.m_band = c.band;
        ordered.push_back(std::move(*it)); // leaves an empty slot: taken
    }
    for (auto &c : m_columns)
        if (c)
            ordered.push_back(std::move(c));
    m_columns.swap(ordered);
    m_groupFields.clear();
    for (const QString &g : groups)
        if (known(g))
            m_groupFields << g;
    m_sortField = known(sortField) ? sortField : QString();
    m_sortOrder = Qt::SortOrder(sortOrder);
    if (kind >= 0 && kind <= int(ViewKind::Card) && (ViewKind(kind) != ViewKind::Banded || !m_bands.isEmpty()))
        m_viewKind = ViewKind(kind);
    m_stack->setCurrentWidget(m_viewKind == ViewKind::Card ? static_cast<QWidget *>(m_card) : m_tablePage);
    applyColumns();
    setCellAutoHeight(autoHeight);
    setColumnAutoWidth(autoWidth);
    setFilterRowVisible(filterRow);
    setGroupFootersVisible(groupFooters);
    emit groupingChanged();
    return true;
}

} // namespace ui
