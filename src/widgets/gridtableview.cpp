/*
 * Paints and drives the grid's table part. After QTableView paints the cells, paintEvent paints
 * group rows and group footer rows across the whole row from GridRowModel's roles, along with the
 * empty-grid text and the fixed band's edge line. A click on a group's sign, a double click on a
 * group row and the group keys emit groupToggleRequested instead of changing the model. The
 * private GridRowIndicator replaces the vertical header and draws detail signs where
 * detailSignRect places them. edit() asks the gate before any editor opens.
 */
#include "gridtableview.h"

#include "gridheader.h"
#include "gridrowmodel.h"
#include "guardedapplication.h"
#include "texts.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>

namespace ui {

namespace {
// Horizontal step per group level, in pixels. paintEvent places the signs with it and
// mousePressEvent hit-tests them with it, so both follow any change.
constexpr int kIndent = 18;

// The row indicator: a master row's expand sign, and the click on it.
class GridRowIndicator : public QHeaderView
{
public:
    explicit GridRowIndicator(GridTableView *view) : QHeaderView(Qt::Vertical, view), m_view(view) {}

protected:
    void paintSection(QPainter *p, const QRect &rect, int logicalIndex) const override
    {
        p->save(); // the style may leave its own state behind
        QHeaderView::paintSection(p, rect, logicalIndex);
        p->restore();
        if (!m_view->hasDetailSigns() || !isDataRow(logicalIndex))
            return;
        // detailSignRect gives the sign in the header viewport's coordinates; shifting it by
        // rect.top() minus the section's viewport position places it inside the rect being
        // painted.
        const QRect sign = m_view->detailSignRect(logicalIndex).translated(0, rect.top() - sectionViewportPosition(logicalIndex));
        p->save();
        p->setPen(palette().color(QPalette::Dark));
        p->fillRect(sign, palette().color(QPalette::Base));
        p->drawRect(sign);
        p->drawLine(sign.left() + 2, sign.center().y(), sign.right() - 2, sign.center().y());
        // The horizontal bar is always drawn; the vertical bar turns it into a plus on every row
        // but the unfolded one.
        if (m_view->expandedDetailRow() != logicalIndex)
            p->drawLine(sign.center().x(), sign.top() + 2, sign.center().x(), sign.bottom() - 2);
        p->restore();
    }

    void mousePressEvent(QMouseEvent *e) override
    {
        const QPoint pos = e->position().toPoint();
        const int row = logicalIndexAt(pos);
        // The hit area is the 9x9 sign grown by 2 pixels on each side and 3 above and below, 13 by
        // 15 pixels, so a near miss still toggles.
        if (e->button() == Qt::LeftButton && m_view->hasDetailSigns() && isDataRow(row)
            && m_view->detailSignRect(row).adjusted(-2, -3, 2, 3).contains(pos)) {
            emit m_view->detailToggleRequested(row);
            e->accept();
            return;
        }
        QHeaderView::mousePressEvent(e);
    }

private:
    bool isDataRow(int row) const
    {
        const QAbstractItemModel *m = model();
        // Rows whose SourceRowRole is negative, such as group rows, get no sign and no toggle.
        return m && row >= 0 && row < m->rowCount() && m->index(row, 0).data(GridRowModel::SourceRowRole).toInt() >= 0;
    }

    GridTableView *m_view;
};

} // namespace

// Row heights follow the font: a 16-pixel font gives rows of 24 pixels by default and no less than
// 20, the same rule setContentStyle applies to a new font.
GridTableView::GridTableView(QWidget *parent) : QTableView(parent), m_header(new GridHeader(this))
{
    setHorizontalHeader(m_header);
    setVerticalHeader(new GridRowIndicator(this));
    verticalHeader()->setSectionsClickable(true);
    verticalHeader()->setHighlightSections(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed lets typing open an editor, which edit() can still refuse.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    setTabKeyNavigation(true);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    verticalHeader()->setMinimumSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setFixedWidth(14);
    verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
}

void GridTableView::setDetailSigns(bool on, int expandedRow)
{
    if (m_detailSigns == on && m_expandedDetailRow == expandedRow)
        return;
    m_detailSigns = on;
    m_expandedDetailRow = expandedRow;
    verticalHeader()->viewport()->update();
}

QRect GridTableView::detailSignRect(int row) const
{
    // At the top of the row: an unfolded row is taller by its details.
    const int h = std::min(rowHeight(row), verticalHeader()->defaultSectionSize());
    const int w = verticalHeader()->width();
    // Example: a default height of 24 and an unfolded row 120 high give h = 24, so the sign's top
    // sits 7 pixels below the section's top.
    return QRect((w - 9) / 2, verticalHeader()->sectionViewportPosition(row) + (h - 9) / 2, 9, 9);
}

bool GridTableView::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // Group rows never open an editor, whatever the trigger or the gate says.
    if (index.isValid() && index.data(GridRowModel::GroupRowRole).toBool())
        return false;
    // Refused: the delegate still sees the event (cell buttons), no editor opens.
    if (trigger != NoEditTriggers && trigger != CurrentChanged && m_gate && index.isValid() && !m_gate(index)) {
        // Only typing reports the refusal; a refused double click or edit key stays silent.
        if (trigger == AnyKeyPressed && m_typingRefused)
            m_typingRefused(index);
        return QTableView::edit(index, NoEditTriggers, event);
    }
    return QTableView::edit(index, trigger, event);
}

void GridTableView::paintEvent(QPaintEvent *e)
{
    // The base class paints the cells first, and group and footer rows are then painted over them
    // across the full width.
    QTableView::paintEvent(e);
    QAbstractItemModel *m = model();
    QPainter p(viewport());
    if (m_edgeLine)
        p.fillRect(viewport()->width() - 2, 0, 2, viewport()->height(), palette().color(QPalette::Dark));
    // With no rows, only the empty-grid text is drawn, and only if this part shows it; an empty
    // own text falls back to the translated default.
    if (!m || m->rowCount() == 0) {
        if (!m_emptyTextShown)
            return;
        p.setPen(palette().color(QPalette::PlaceholderText));
        p.drawText(viewport()->rect().adjusted(0, 8, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                   m_emptyText.isEmpty() ? tr_("grid.noData") : m_emptyText);
        return;
    }
    const int first = rowAt(0);
    int last = rowAt(viewport()->height() - 1);
    if (first < 0)
        return;
    // rowAt gives -1 below the last row, so when the rows end above the viewport's bottom the loop
    // stops at the last row.
    if (last < 0)
        last = m->rowCount() - 1;
    const QColor groupBg = palette().color(QPalette::AlternateBase).darker(104);
    const QColor footerBg = palette().color(QPalette::AlternateBase).darker(108);
    for (int r = first; r <= last; ++r) {
        const QModelIndex idx0 = m->index(r, 0);
        if (idx0.data(GridRowModel::GroupFooterRole).toBool()) {
            // A group's footer: its summaries under their columns, set in by its level.
            const int y = rowViewportPosition(r);
            const int h = rowHeight(r);
            const QRect row(0, y, viewport()->width(), h);
            // The indent applies only when this part paints captions: a level 0 footer starts at
            // 18 and a level 1 footer at 36, and the part left of it is filled with Base.
            const int indent = m_groupCaptions ? (idx0.data(GridRowModel::GroupLevelRole).toInt() + 1) * kIndent : 0;
            p.fillRect(row, palette().color(QPalette::Base));
            p.fillRect(row.adjusted(indent, 0, 0, 0), footerBg);
            p.setPen(palette().color(QPalette::Mid));
            p.drawLine(QPoint(indent, row.top()), row.topRight());
            p.drawLine(row.bottomLeft(), row.bottomRight());
            QFont bold = font();
            bold.setBold(true);
            p.setFont(bold);
            p.setPen(palette().color(QPalette::Text));
            for (int c = 0; c < m->columnCount(); ++c) {
                if (isColumnHidden(c))
                    continue;
                const QString s = m->index(r, c).data(Qt::DisplayRole).toString();
                if (s.isEmpty())
                    continue;
                QRect cell(columnViewportPosition(c), y, columnWidth(c), h);
                cell.setLeft(std::max(cell.left(), indent));
                const QRect inner = cell.adjusted(3, 0, -4, 0);
                // too wide for its column: it starts at the left and runs on to the right
                const bool fits = QFontMetrics(bold).horizontalAdvance(s) <= inner.width();
                // Example: a 120-pixel text in an 80-pixel inner cell is left-aligned in a rect
                // widened by the viewport's width, so it runs over the columns to its right.
                p.drawText(fits ? inner : inner.adjusted(0, 0, viewport()->width(), 0),
                           (fits ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, s);
            }
            continue;
        }
        if (!idx0.data(GridRowModel::GroupRowRole).toBool())
            continue;
        const int y = rowViewportPosition(r);
        const int h = rowHeight(r);
        const QRect row(0, y, viewport()->width(), h);
        const bool selected = selectionModel() && selectionModel()->isRowSelected(r, {});
        // This fill covers the base class's selection paint, so a selected group row gets a pale
        // highlight here.
        p.fillRect(row, selected ? palette().color(QPalette::Highlight).lighter(170) : groupBg);
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(row.bottomLeft(), row.bottomRight());
        // Summaries under their columns.
        int captionRight = row.right();
        p.setPen(palette().color(QPalette::Text));
        QFont bold = font();
        bold.setBold(true);
        for (int c = 0; c < m->columnCount(); ++c) {
            if (isColumnHidden(c))
                continue;
            const QString s = m->index(r, c).data(Qt::DisplayRole).toString();
            if (s.isEmpty())
                continue;
            const QRect cell(columnViewportPosition(c), y, columnWidth(c), h);
            p.setFont(bold);
            p.drawText(cell.adjusted(3, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, s);
            // captionRight ends at the left edge of the leftmost summary drawn, so the caption
            // stops before any summary.
            captionRight = std::min(captionRight, cell.left());
        }
        if (!m_groupCaptions)
            continue;
        const int level = idx0.data(GridRowModel::GroupLevelRole).toInt();
        const bool expanded = idx0.data(GridRowModel::GroupExpandedRole).toBool();
        // At level 1 the sign is at x = 22 and the caption starts at 38; a summary column starting
        // at 300 leaves the caption 300 - 22 - 20 = 258 pixels.
        const int x = level * kIndent + 4;
        const QRect sign(x, y + (h - 9) / 2, 9, 9);
        p.setFont(font());
        p.setPen(palette().color(QPalette::Dark));
        p.fillRect(sign, palette().color(QPalette::Base));
        p.drawRect(sign);
        p.drawLine(sign.left() + 2, sign.center().y(), sign.right() - 2, sign.center().y());
        if (!expanded)
            p.drawLine(sign.center().x(), sign.top() + 2, sign.center().x(), sign.bottom() - 2);
        p.setPen(palette().color(QPalette::Text));
        p.setFont(bold);
        p.drawText(QRect(x + 16, y, std::max(0, captionRight - x - 20), h), Qt::AlignLeft | Qt::AlignVCenter,
                   idx0.data(GridRowModel::GroupTextRole).toString());
    }
}

void GridTableView::mousePressEvent(QMouseEvent *e)
{
    const QModelIndex idx = indexAt(e->position().toPoint());
    if (idx.isValid() && idx.data(GridRowModel::GroupRowRole).toBool() && m_groupCaptions) {
        const int level = idx.data(GridRowModel::GroupLevelRole).toInt();
        const int x = e->position().toPoint().x();
        // The hit band is one indent wide from the level's start and covers the sign at level * 18
        // + 4, so level 1 takes x from 18 to 35. The click makes the row current and is not passed
        // on.
        if (x >= level * kIndent && x < level * kIndent + 18) {
            setCurrentIndex(idx);
            emit groupToggleRequested(idx.row());
            return;
        }
    }
    QTableView::mousePressEvent(e);
}

void GridTableView::mouseDoubleClickEvent(QMouseEvent *e)
{
    const QModelIndex idx = indexAt(e->position().toPoint());
    // A double click anywhere on a group row toggles it; the base class is not called, so no
    // editor opens.
    if (idx.isValid() && idx.data(GridRowModel::GroupRowRole).toBool()) {
        emit groupToggleRequested(idx.row());
        return;
    }
    QTableView::mouseDoubleClickEvent(e);
}

// A widget placed on the view that is no cell editor (the detail pages of a
// master row) passes the focus on along the window's chain: a page hidden
// with the focus in it must not step the view to another row as a Tab would.
bool GridTableView::focusNextPrevChild(bool next)
{
    QWidget *f = QApplication::focusWidget();
    // The focus is inside the view but outside its viewport, where the cell editors live.
    if (f && f != this && isAncestorOf(f) && !viewport()->isAncestorOf(f))
        return QWidget::focusNextPrevChild(next);
    return QTableView::focusNextPrevChild(next);
}

void GridTableView::keyPressEvent(QKeyEvent *e)
{
    // A key that moves rows may post, and the server may refuse: say so and
    // leave the data set as it is.
    try {
        handleKey(e);
    } catch (...) {
        GuardedApplication::reportCurrentException();
    }
}

void GridTableView::handleKey(QKeyEvent *e)
{
    const QModelIndex idx = currentIndex();
    const bool onGroup = idx.isValid() && idx.data(GridRowModel::GroupRowRole).toBool();
    // Group and expand keys act only while no editor is open; while editing, every key goes to the
    // base class.
    if (state() != EditingState) {
        if (onGroup && (e->key() == Qt::Key_Plus || e->key() == Qt::Key_Minus || e->key() == Qt::Key_Right
                        || e->key() == Qt::Key_Left || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
            const bool expanded = idx.data(GridRowModel::GroupExpandedRole).toBool();
            // Plus and Right expand, Minus and Left collapse, Return and Enter flip. On a closed
            // group Enter gives want = true and opens it, while Plus on an open group changes
            // nothing.
            const bool want = e->key() == Qt::Key_Plus || e->key() == Qt::Key_Right
                || ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !expanded);
            if (want != expanded)
                emit groupToggleRequested(idx.row());
            return;
        }
        // Ctrl with Plus or Minus on a data row asks the owner to expand or collapse through
        // expandKey.
        if (!onGroup && (e->modifiers() & Qt::ControlModifier) && (e->key() == Qt::Key_Plus || e->key() == Qt::Key_Minus)) {
            emit expandKey(e->key() == Qt::Key_Plus);
            return;
        }
    }
    const bool wasEditing = state() == EditingState;
    QTableView::keyPressEvent(e);
    // The key that opened an editor was given to it: it goes no further (the
    // fixed band lies in the main part, which would open a second editor).
    if (!wasEditing && state() == EditingState)
        e->accept();
}

} // namespace ui
