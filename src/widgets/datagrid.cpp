/*
 * Puts a data set model behind a GridRowModel (m_rows) that sorts, filters, groups and summarises
 * its rows. It shows them either in a main table view with a second table view laid over its left
 * part, or in a card view, switched through a stacked widget. All three views share one selection
 * model, and the two tables share vertical scrolling and row heights. The view's current row and
 * the data set's current record follow each other in both directions through onCurrentChanged and
 * syncCurrentFromDataSet, with m_syncing keeping each direction from echoing back. A RowOrder
 * registered on the data source hands the grid's filtered order to navigators. Geometry that
 * depends on the views' final sizes (overlay band, footer cells, details, row heights) is often
 * redone on a zero-length timer.
 */
#include "datagrid.h"
#include "griddefaults.h"
#include "datagrid_p.h"

#include <QApplication>

#include "gridcardview.h"
#include "griddelegate.h"
#include "gridfooter.h"
#include "gridformat.h"
#include "gridgroupbox.h"
#include "gridheader.h"
#include "gridtableview.h"
#include "texts.h"
#include "statuspanel.h"

#include "guardedapplication.h"

#include "db/datasetmodel.h"
#include "db/dberror.h"
#include "db/datasource.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace ui {

// The column's own caption wins only when it differs from its field name, and the comparison is
// case-sensitive. So a column "Price" on field "price" shows "Price", while an unchanged caption
// falls back to the data set field's caption, or to the bare field name when the field is unknown.
QString gridpriv::shownCaption(const GridColumn *c, const db::DataSet *ds, const QString &field)
{
    if (c && c->caption() != c->field())
        return c->caption();
    const int i = ds ? ds->fieldIndex(field) : -1;
    return i >= 0 ? ds->field(i).caption() : field;
}

using gridpriv::shownCaption;

// The grid's order of the data set's rows, for navigators bound to the same source.
class DataGrid::RowOrder : public db::RowOrder
{
public:
    explicit RowOrder(const DataGrid *grid) : m_grid(grid) {}

    // Counts as reordered when a sort or grouping is set, or when filtering hides rows. For
    // example, 100 records with 80 filtered rows is reordered. A missing or closed data set is
    // never reordered.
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
        // A position outside the filtered list yields -1.
        return position >= 0 && position < int(rows.size()) ? rows[position] : -1;
    }
    int orderPosition(int row) const override
    {
        // A linear search through the filtered rows, so each call costs time in proportion to
        // their number. A record that is filtered out yields -1.
        const std::vector<int> &rows = m_grid->m_rows->filteredRows();
        const auto it = std::find(rows.begin(), rows.end(), row);
        return it == rows.end() ? -1 : int(it - rows.begin());
    }

private:
    // Not owned. The grid owns this object through m_rowOrder, and its destructor unregisters it
    // from the source first.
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
    // Made a child of the main view, so it is drawn over the main view's area (see updateFrozen
    // for its geometry).
    m_frozen = new GridTableView(m_view);
    m_frozen->setObjectName(QStringLiteral("gridFixedBand"));
    m_footer = new GridFooter(m_tablePage);
    m_card = new GridCardView(this);
    // Each table view has its own delegate, so openEditor can tell which view holds an open
    // editor.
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

    // A key typed into a cell (or a click on a card's value) that opens no
    // editor only because the row is not being edited and automatic editing
    // is off is not lost without a word: a beep and the status bar say what
    // to press.
    const auto saysNeedsEdit = [this](const QModelIndex &index) {
        db::DataSet *ds = dataSet();
        // It stays silent whenever an edit would be impossible anyway, whenever the row is already
        // editing, and whenever automatic editing would have started the edit itself.
        if (m_readOnly || !m_allowEdit || !ds || !ds->isActive() || ds->isReadOnly() || ds->isEditing() || !dataSource()
            || dataSource()->autoEdit())
            return;
        const int src = m_rows->sourceRow(index.row());
        if (src < 0 || m_rows->isUnboundColumn(index.column()) || !(index.flags() & Qt::ItemIsEditable))
            return;
        if (const GridColumn *c = columnForSection(index.column()); c && c->m_readOnly)
            return;
        // A refusal by the edit guard is deliberate, so it gets no beep either.
        if (m_editGuard && !m_editGuard(src, fieldOf(index.column())))
            return;
        QApplication::beep();
        StatusPanel::show(tr_("edit.needsEdit"));
    };
    for (GridTableView *v : {m_view, m_frozen}) {
        v->setModel(m_rows);
        v->setItemDelegate(v == m_view ? m_delegate : m_frozenDelegate);
        v->setEditGate([this](const QModelIndex &i) {
            // canStartEdit makes the same checks as saysNeedsEdit, but returns the answer instead
            // of beeping.
            if (!canStartEdit(i))
                return false;
            // An editor opened by typing puts its row into editing at once, so
            // that the navigator's save and cancel act on what is being typed.
            db::DataSet *ds = dataSet();
            // edit() is called only when the typed-in row is the data set's current record and
            // that record is not yet editing. In every other allowed case the editor opens without
            // it.
            if (ds->isEditing() || ds->recNo() != m_rows->sourceRow(i.row()))
                return true;
            try {
                ds->edit();
            } catch (const db::Abort &) {
                return false;
            } catch (...) {
                GuardedApplication::reportCurrentException();
                return false;
            }
            // A handler may leave the data set browsing after edit(). Then no editor opens.
            return ds->isEditing();
        });
        v->setTypingRefused(saysNeedsEdit);
        GridHeader *h = v->gridHeader();
        h->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(h, &GridHeader::filterTextEdited, this, &DataGrid::onFilterEdited);
        connect(h, &GridHeader::filterButtonClicked, this, [this](int s, const QPoint &pos) { showFilterMenu(fieldOf(s), pos); });
        connect(h, &QHeaderView::sectionClicked, this, [this](int s) {
            const QString f = fieldOf(s);
            if (f.isEmpty())
                return;
            // The field name is compared case-insensitively. Clicking the field already sorted
            // ascending turns it descending. Any other click sorts ascending. So three clicks on
            // "name" give ascending, descending, ascending.
            const bool same = m_sortField.compare(f, Qt::CaseInsensitive) == 0;
            sortBy(f, same && m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
        });
        connect(h, &QHeaderView::sectionMoved, this, &DataGrid::onSectionMoved);
        connect(h, &QHeaderView::sectionResized, this, [this, h](int s, int, int size) {
            // m_applying is set while the grid sets widths itself, and also while this handler
            // resizes the other header. That makes the other header's own sectionResized return
            // here at once, instead of resizing back and forth.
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
        // m_dragging lets the group box appear during a header drag in the WhileGrouped mode, even
        // with no group yet.
        connect(h, &GridHeader::columnDragStarted, this, [this] { m_dragging = true; updateGroupBox(); });
        connect(h, &GridHeader::columnDragFinished, this, [this] { m_dragging = false; updateGroupBox(); });
        connect(h, &QWidget::customContextMenuRequested, this, [this, h](const QPoint &pos) {
            gridpriv::execHeaderMenu(this, h, pos, fieldOf(h->logicalIndexAt(pos)),
                                     [this](const QString &f) { return sectionOf(f); });
        });
        connect(v, &GridTableView::groupToggleRequested, this, [this, v](int row) {
            // The current column is kept across the toggle. It becomes 0 when there is no current
            // cell.
            const int col = std::max(0, v->currentIndex().column());
            m_rows->setExpanded(row, !m_rows->isExpanded(row));
            // The rows above a group row stay, so it keeps its place.
            m_view->selectionModel()->setCurrentIndex(m_rows->index(row, col),
                                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        });
        connect(v, &GridTableView::expandKey, this, &DataGrid::setDetailsExpanded);
        connect(v, &GridTableView::detailToggleRequested, this, &DataGrid::toggleDetailsAt);
    }
    // With one shared selection model, a row selected in either table, or in the card view, is
    // selected in all of them.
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

    // Scrolling is mirrored both ways. Setting the value a scroll bar already has emits nothing,
    // so the pair does not loop.
    connect(m_view->verticalScrollBar(), &QScrollBar::valueChanged, m_frozen->verticalScrollBar(), &QScrollBar::setValue);
    connect(m_frozen->verticalScrollBar(), &QScrollBar::valueChanged, m_view->verticalScrollBar(), &QScrollBar::setValue);
    connect(m_view->verticalHeader(), &QHeaderView::sectionResized, this, [this](int row, int, int size) {
        if (m_frozen->rowHeight(row) != size)
            m_frozen->setRowHeight(row, size);
        // Only a height change at or above the unfolded row moves where the details must sit.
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
                // m_selectionOrder lists source rows in the order they were selected. A row leaves
                // it when its first cell is deselected or when no part of the row is still
                // selected, and joins it at most once.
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
            // Only while this grid's order is still the one registered on the source are
            // navigators told that it changed.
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
    // cards show the button columns as buttons, and edit their values by the grid's rules
    connect(m_card, &GridCardView::buttonClicked, this, [this](int section, int button) {
        emit buttonClicked(fieldOf(section), button);
    });
    // The card view edits by the same rules as the tables, and refusals get the same beep and
    // hint.
    m_card->setCanEdit([this](const QModelIndex &i) { return canStartEdit(i); });
    m_card->setEditRefused(saysNeedsEdit);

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

    // A single-shot timer, so the filter is applied once, 300 ms after the timer was last started,
    // instead of on every keystroke.
    m_filterTimer->setSingleShot(true);
    m_filterTimer->setInterval(300);
    connect(m_filterTimer, &QTimer::timeout, this, &DataGrid::applyPendingFilter);

    // Resizes and shows of the view and its viewport are watched in eventFilter, to refit the
    // columns and overlays.
    m_view->installEventFilter(this);
    m_view->viewport()->installEventFilter(this);
    updateGroupBox();
    // The content font from the grid defaults is applied only when one is configured.
    if (const std::optional<QFont> f = defaultGridContentFont())
        setContentStyle(*f, QColor());
}

DataGrid::~DataGrid()
{
    // The delegates, the data set's signals and the row order are let go before members are
    // destroyed. The row order is cleared on the source only if it is still this grid's.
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
    // setModel resets m_ownsModel to false, so ownership of the new model is claimed only after it
    // returns.
    auto *model = new db::DataSetModel(source, this);
    setModel(model);
    m_ownsModel = true;
}

void DataGrid::setModel(db::DataSetModel *model)
{
    // The old source loses this grid's row order and its connections before the new model is
    // attached.
    if (db::DataSource *src = dataSource()) {
        if (src->rowOrder() == m_rowOrder.get())
            src->setRowOrder(nullptr);
        disconnect(src, nullptr, this, nullptr);
    }
    // A model the grid made itself is deleted later, and never when the same model is set again.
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
        // A model reset brings new fields, so the columns are laid out again.
        connect(m_model, &QAbstractItemModel::modelReset, this, &DataGrid::applyColumns);
        hookDataSet();
        if (db::DataSource *src = m_model->dataSource()) {
            // When the source switches data sets, the grid's hooks move to the new one.
            connect(src, &db::DataSource::dataSetChanged, this, &DataGrid::hookDataSet);
            registerRowOrder();
        }
    }
    applyColumns();
}

void DataGrid::hookDataSet()
{
    // Hooks on the previously hooked data set are dropped first, so a data set is never connected
    // twice.
    if (m_hookedDataSet)
        disconnect(m_hookedDataSet, nullptr, this, nullptr);
    m_hookedDataSet = dataSet();
    db::DataSet *ds = m_hookedDataSet;
    // With no data set, nothing is left hooked.
    if (!ds)
        return;
    // A record change made anywhere else moves the grid's current row to match.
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

// ----------------------------------------------------------------------------- views

void DataGrid::setViewKind(ViewKind kind)
{
    m_viewKind = kind;
    // The tables' page and the card view share one stacked widget. The columns and details are
    // applied again for the new kind.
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
    // The overlay's width is the sum of the visible sections of its own header.
    int width = 0;
    for (int s = 0; s < fh->count(); ++s)
        if (!fh->isSectionHidden(s))
            width += fh->sectionSize(s);
    // With no visible section, or in any kind but Banded, the overlay is hidden.
    if (width == 0 || m_viewKind != ViewKind::Banded) {
        m_frozen->hide();
        updateCornerButton();
        return;
    }
    const int fw = m_view->frameWidth();
    const int x = fw + (m_view->verticalHeader()->isVisible() ? m_view->verticalHeader()->width() : 0);
    const int headerHeight = m_view->horizontalHeader()->height();
    fh->setFixedHeight(headerHeight);
    // It starts after the frame and the row indicator and covers the header and the viewport's
    // height. The extra pixel makes room for its edge line, and the width never exceeds the
    // viewport. For example, sections of 80 and 120 give 201 px.
    m_frozen->setGeometry(x, fw, std::min(width + 1, m_view->viewport()->width()), m_view->viewport()->height() + headerHeight);
    // It takes the main view's scroll position, since the two may have drifted while it was
    // hidden.
    m_frozen->verticalScrollBar()->setValue(m_view->verticalScrollBar()->value());
    m_frozen->show();
    m_frozen->raise();
    updateCornerButton();
}

void DataGrid::updateCornerButton()
{
    // The button covers the corner above the row indicator, so it is shown only when that
    // indicator is visible.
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
        // Only a viewport resize changes the width the columns share. That fit is done at once,
        // and the rest waits for the layout to settle.
        if (watched == m_view->viewport())
            fitColumnsToWidth();
        QTimer::singleShot(0, this, [this] {
            updateFrozen();
            updateFooter();
            m_view->gridHeader()->layoutEditors();
            if (m_autoHeight)
                resizeVisibleRows();
            placeDetails();
        });
    }
    // The event is never consumed here. It goes on to the view.
    return QWidget::eventFilter(watched, e);
}

// ----------------------------------------------------------------------------- grouping

void DataGrid::groupBy(const QStringList &fields)
{
    // Duplicates are dropped case-insensitively, and button columns never group. For example,
    // ["City", "city", "Name"] becomes ["City", "Name"].
    m_groupFields.clear();
    for (const QString &f : fields)
        if (!m_groupFields.contains(f, Qt::CaseInsensitive) && !isButtonColumn(f))
            m_groupFields << f;
    applyColumns();
    emit groupingChanged();
}

void DataGrid::addGroup(const QString &field, int position)
{
    QStringList g = m_groupFields;
    // A field already grouped moves. Its removal shifts later slots down by one. For example, [A,
    // B, C] with A dropped at slot 2 becomes [B, A, C].
    for (int i = 0; i < g.size(); ++i)
        if (g.at(i).compare(field, Qt::CaseInsensitive) == 0) {
            if (position > i)
                --position;
            g.removeAt(i);
            break;
        }
    // A negative or too large position appends the field as the innermost group.
    if (position < 0 || position > g.size())
        position = int(g.size());
    g.insert(position, field);
    groupBy(g);
}

void DataGrid::ungroup(const QString &field)
{
    QStringList g = m_groupFields;
    // Every case-insensitive match of the field is removed.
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
    // Any mode other than Never and WhileGrouped always shows the box.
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
    if (isButtonColumn(field))
        return; // buttons have no order
    // The sort order itself is applied by applyColumns.
    m_sortField = field;
    m_sortOrder = order;
    applyColumns();
}

void DataGrid::clearSort()
{
    // Only the field is cleared. m_sortOrder keeps its last value.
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

// ----------------------------------------------------------------------------- summaries

void DataGrid::addSummary(const QString &field, GridSummary::Kind kind, const QString &format, GridSummary::Place place)
{
    GridSummary s;
    s.field = field;
    s.kind = kind;
    s.format = format;
    s.place = place;
    // Summaries are stored by field name and mapped to sections in updateSummaries. Adding one
    // twice keeps both. A footer summary shows the footer, but clearing the summaries never hides
    // it.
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
        if (const int sec = dataSectionOf(s.first); sec >= 0)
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
    const int s = dataSectionOf(field);
    // A field with no section gives an invalid QVariant.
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
        // The field's own effective format is used only when the column sets none.
        if (c.format.isEmpty() && ds && c.column >= 0)
            c.format = ds->field(c.column).effectiveFormat();
        if (c.column >= 0 && editorKindAt(-1, c.column) == GridEditorKind::Check)
            c.kind = ExportColumn::Kind::Bool;
        columns << c;
    }
    table.setColumns(columns);
    // With no open data set, the table holds only its columns.
    if (!ds || !ds->isActive())
        return table;
    // All records are fetched first, so the walk below reaches the last row. The walk follows the
    // grid's rows, with its sort, filter and grouping.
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
            // The raw value's text fills an empty display text, except for byte arrays, which stay
            // empty.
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
        // A footer whose cells are all empty is not exported.
        if (any)
            table.setFooter(footer);
    }
    table.resolveKinds();
    return table;
}

QString DataGrid::footerText(const QString &field) const
{
    const int s = dataSectionOf(field);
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
    // Cells of the main table are clipped at the overlay's right edge while it is shown, so they
    // do not draw under it. Otherwise they are clipped at the viewport's left edge.
    const int clip = frozen ? m_view->x() + m_frozen->geometry().right() + 1 : viewX;
    for (int s = 0; s < m_rows->columnCount(); ++s) {
        if (!m_rows->hasFooterSummary(s))
            continue;
        GridFooter::Cell c;
        c.text = m_rows->footerText(s);
        const GridColumn *col = columnForSection(s);
        // The alignment is the column's own when it sets one horizontally, and left for a field
        // that is not numeric. Otherwise it is GridFooter's default.
        if (col && (col->m_alignment & Qt::AlignHorizontal_Mask))
            c.alignment = col->m_alignment & Qt::AlignHorizontal_Mask;
        else if (dataSet() && !GridFormat::isNumeric(QVariant(dataSet()->field(s).type, nullptr)))
            c.alignment = Qt::AlignLeft;
        // A section shown in the overlay is placed by the overlay's header. A section hidden in
        // both tables gets no cell.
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
    // the first keystroke finds the search column's index built in idle time
    const int s = field.isEmpty() ? -1 : dataSectionOf(field);
    // An empty or unknown field clears the idle index.
    m_rows->setIdleIndexColumns(s >= 0 ? QList<int>{s} : QList<int>());
}

QString DataGrid::searchField() const
{
    if (!m_searchField.isEmpty())
        return m_searchField;
    const QStringList v = visibleFields();
    // Without a set field, the first visible field is searched. With no visible field, the result
    // is empty.
    return v.value(0);
}

bool DataGrid::incrementalSearch(const QString &text, const QString &field)
{
    db::DataSet *ds = dataSet();
    if (!ds || !ds->isActive())
        return false;
    // Empty text counts as found and leaves the current record where it is.
    if (text.isEmpty())
        return true;
    const int s = dataSectionOf(field.isEmpty() ? searchField() : field);
    if (s < 0)
        return false;
    const int row = m_rows->findBeginsWith(s, text);
    if (row < 0)
        return false;
    // The result is compared with the data set's record number, so findBeginsWith gives a source
    // row.
    if (ds->recNo() != row)
        ds->moveTo(row);
    syncCurrentFromDataSet();
    if (const int r = m_rows->rowOfSource(row); r >= 0) {
        const QModelIndex i = m_rows->index(r, s);
        m_view->scrollTo(i);
        // NoUpdate moves the current cell to the search column without changing the selection.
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
        // A delegate's editor counts only while its own view reports that it is editing. The main
        // table is checked before the overlay.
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
    return openEditor() != nullptr || m_card->openEditor() != nullptr;
}

bool DataGrid::commitOpenEditor()
{
    // An editor open in the card view is committed first. True means an editor was written.
    if (m_card->openEditor()) {
        m_card->commitAndCloseEditor();
        return true;
    }
    GridTableView *view = nullptr;
    QWidget *editor = openEditor(&view);
    if (!editor)
        return false;
    view->commitAndClose(editor);
    return true;
}

void DataGrid::discardOpenEditor()
{
    // Both the card view and the tables close their editors without writing. This runs when the
    // data set is about to cancel.
    m_card->closeEditorWithoutCommit();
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
        // While moving, m_syncing makes the afterScroll sync do nothing. The rollback ends with
        // the try block, before the syncs below.
        const QScopedValueRollback syncing(m_syncing, true);
        moved = ds->moveTo(src);
    } catch (...) {
        // e.g. the server refused the post that moving needs: the data set
        // stays where it is, and so does the grid
        GuardedApplication::reportCurrentException();
    }
    if (!moved)
        QTimer::singleShot(0, this, [this] { syncCurrentFromDataSet(); });
    else {
        // A handler of the move may have rebuilt the rows or changed their
        // heights under the view; a mouse press then goes on to select by
        // its old position, so the selection is checked once more after it.
        syncCurrentFromDataSet();
        QTimer::singleShot(0, this, [this] { syncCurrentFromDataSet(false); });
    }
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
    // With reveal, a record hidden in a collapsed group is brought into view before the row is
    // looked up again.
    if (row < 0 && reveal) {
        m_rows->reveal(src);
        row = m_rows->rowOfSource(src);
    }
    if (row < 0)
        return;
    // Nothing is done when the row is already current and selected, or, in multi-select, merely
    // current.
    if (m_view->currentIndex().row() == row
        && (isMultiSelect() || m_view->selectionModel()->isRowSelected(row, QModelIndex())))
        return;
    const QScopedValueRollback syncing(m_syncing, true);
    int col = m_view->currentIndex().isValid() ? m_view->currentIndex().column() : -1;
    // The current column is kept when it is visible. Otherwise the first visual column is used.
    if (col < 0 || m_view->isColumnHidden(col))
        col = m_view->horizontalHeader()->logicalIndex(0);
    const QModelIndex idx = m_rows->index(row, std::max(col, 0));
    // In multi-select only the current cell moves, so the user's selection survives.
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
        // The first filtered row is taken, since the current record is neither shown nor in a
        // collapsed group.
        ds->moveTo(shown.front());
    } catch (...) {
        GuardedApplication::reportCurrentException();
    }
}

void DataGrid::onRebuilt()
{
    // the fields may have come with the rows
    if (!m_searchField.isEmpty())
        if (const int s = dataSectionOf(m_searchField); s >= 0)
            m_rows->setIdleIndexColumns({s});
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
    // The footer is redrawn, since rebuilt rows can change the summary values it shows.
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
        // Turning it off gives every row the header's default height back.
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
        // When the rows end before the viewport's bottom, rowAt gives -1, and up to 60 rows after
        // the first are measured. For example, first 10 gives last = min(count - 1, 70).
        if (last < 0)
            last = std::min(m_rows->rowCount() - 1, first + 60);
        for (int r = first; r <= last; ++r) {
            int h = m_view->rowSizeHint(r);
            if (m_frozen->isVisible())
                h = std::max(h, m_frozen->rowSizeHint(r));
            h = std::max(h, m_view->verticalHeader()->minimumSectionSize());
            // The details' row keeps its measured height in m_detailBaseHeight and grows by the
            // details' height.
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
    // Sections always stay interactive. Auto width sets their sizes from code instead.
    h->setSectionResizeMode(QHeaderView::Interactive);
    if (on) {
        fitColumnsToWidth();
    } else {
        for (const auto &c : m_columns)
            if (const int s = sectionOf(c->m_field); s >= 0 && c->m_width > 0)
                h->resizeSection(s, c->m_width);
    }
}

// The shown columns share the view's width in proportion to their own widths
// (a column without one counts as the default, none less than its caption),
// so a wide text column stays wider than a date beside it; the last column
// takes what rounding leaves.
void DataGrid::fitColumnsToWidth()
{
    // For example, with 600 px available and weights 100 and 200, the first column gets 200 px and
    // the last gets 600 - 200 = 400 px. The product is computed in 64 bits so that it cannot
    // overflow int.
    if (!m_autoWidth)
        return;
    QHeaderView *h = m_view->horizontalHeader();
    const int available = m_view->viewport()->width();
    if (available <= 0)
        return;
    QList<QPair<int, int>> shares; // section, weight
    int total = 0;
    for (int s = 0; s < h->count(); ++s) {
        if (h->isSectionHidden(s))
            continue;
        const GridColumn *c = findColumn(fieldOf(s));
        // a narrow column still gets room for its caption beside the arrows
        const QString caption = m_rows->headerData(s, Qt::Horizontal, Qt::DisplayRole).toString();
        const int weight = std::max(c && c->m_width > 0 ? c->m_width : h->defaultSectionSize(),
                                    h->fontMetrics().horizontalAdvance(caption) + 30);
        shares.append({s, weight});
        total += weight;
    }
    if (total <= 0)
        return;
    int used = 0;
    for (qsizetype i = 0; i < shares.size(); ++i) {
        const int w = i + 1 == shares.size() ? available - used : int(qint64(available) * shares.at(i).second / total);
        // The header's minimum section size can push the sum past the width. `used` counts the
        // shares, not the enlarged sizes.
        const int size = std::max(w, h->minimumSectionSize());
        if (h->sectionSize(shares.at(i).first) != size)
            h->resizeSection(shares.at(i).first, size);
        used += w;
    }
}

void DataGrid::bestFit()
{
    for (int s = 0; s < m_rows->columnCount(); ++s) {
        GridTableView *v = nullptr;
        // A column shown in the overlay is measured there, since the main table's copy lies
        // underneath.
        if (!m_frozen->isHidden() && !m_frozen->isColumnHidden(s))
            v = m_frozen;
        else if (!m_view->isColumnHidden(s))
            v = m_view;
        if (!v)
            continue;
        v->resizeColumnToContents(s);
        // the caption stays whole beside the filter and sort arrows
        const QString caption = m_rows->headerData(s, Qt::Horizontal, Qt::DisplayRole).toString();
        const int minimum = v->horizontalHeader()->fontMetrics().horizontalAdvance(caption) + 30;
        if (v->columnWidth(s) < minimum)
            v->setColumnWidth(s, minimum);
    }
}

void DataGrid::setRowStyle(GridRowModel::RowStyleFunction style)
{
    m_rows->setRowStyle(std::move(style));
    // Both viewports repaint at once so the new style shows without waiting for data changes.
    m_view->viewport()->update();
    m_frozen->viewport()->update();
}

void DataGrid::setMultiSelect(bool on)
{
    // All three views take the same mode, because they share one selection model.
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
    // Rows come in the order they were selected, leaving out those no longer shown or selected.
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
    // The views receive the text as set. Only this getter substitutes the default.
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
    if (!ds || !ds->isActive() || ds->isReadOnly() || src < 0 || m_rows->isUnboundColumn(index.column()))
        return false;
    if (const GridColumn *c = columnForSection(index.column()); c && c->m_readOnly)
        return false;
    if (!m_allowEdit || (m_editGuard && !m_editGuard(src, fieldOf(index.column()))))
        return false;
    // The row already being edited accepts any editor. Any other row needs automatic editing to
    // start one.
    if (ds->isEditing() && ds->recNo() == src)
        return true;
    // Typing starts an edit only with automatic editing.
    return dataSource() && dataSource()->autoEdit();
}

} // namespace ui
