/*
 * Extends the horizontal header view with three layers: a band row painted across the top of the
 * viewport for column groups, captions whose right strip holds a filter arrow, and a row of filter
 * line edits kept in the viewport's bottom margin. Editors are keyed by logical section.
 * rebuildEditors recreates them when the section count, the model or the filter-row switch
 * changes, and layoutEditors places them after resizes, moves and geometry updates. Mouse handling
 * tells apart clicks on the arrow, band-row clicks, which are swallowed, and upward drags that
 * give a column's field name to a QDrag for grouping.
 */
#include "gridheader.h"

#include "texts.h"

#include <QApplication>
#include <QDrag>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScopeGuard>
#include <QStyleOptionHeader>
#include <QToolTip>

#include <algorithm>

namespace ui {

namespace {
// Pixels taken from the right of a caption before the base class paints it; this covers the
// 14-pixel arrow box that sits 16 pixels in from the section's right edge.
constexpr int kFilterStrip = 18; // the filter arrow's part of a caption
}

const char *GridHeader::columnMimeType()
{
    return "application/x-fumaro-grid-column";
}

GridHeader::GridHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsMovable(true);
    setSectionsClickable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Resizes and moves shift section positions, so the editors are placed again; a count change
    // may need editors added or removed.
    connect(this, &QHeaderView::sectionResized, this, &GridHeader::layoutEditors);
    connect(this, &QHeaderView::sectionMoved, this, &GridHeader::layoutEditors);
    connect(this, &QHeaderView::sectionCountChanged, this, &GridHeader::rebuildEditors);
}

void GridHeader::setModel(QAbstractItemModel *model)
{
    QHeaderView::setModel(model);
    if (model) {
        connect(model, &QAbstractItemModel::modelReset, this, &GridHeader::rebuildEditors);
        connect(model, &QAbstractItemModel::columnsInserted, this, &GridHeader::rebuildEditors);
    }
    rebuildEditors();
}

void GridHeader::setBands(const QList<Band> &bands, const QHash<int, int> &bandOfSection)
{
    m_bands = bands;
    m_bandOf = bandOfSection;
    updateGeometry();
    updateGeometries();
    viewport()->update();
}

int GridHeader::bandRowHeight() const
{
    // bands without any caption leave out the band row
    const bool captions = std::any_of(m_bands.cbegin(), m_bands.cend(), [](const Band &b) { return !b.caption.isEmpty(); });
    // The font height plus 8 pixels when any band has a caption, otherwise 0, which also makes
    // paintEvent skip the band row.
    return captions ? fontMetrics().height() + 8 : 0;
}

int GridHeader::filterRowHeight() const
{
    return m_filterRow ? fontMetrics().height() + 10 : 0;
}

void GridHeader::setFilterRowVisible(bool on)
{
    if (m_filterRow == on)
        return;
    m_filterRow = on;
    rebuildEditors();
    updateGeometry();
    updateGeometries();
}

// Deletes the editors of sections that no longer exist, or all editors when the filter row is off.
// It then creates one for each section that lacks one, or whose pointer has gone null, so
// surviving editors keep their text. The bottom viewport margin then reserves the filter row, or 0
// when it is hidden.
void GridHeader::rebuildEditors()
{
    const int n = count();
    for (auto it = m_editors.begin(); it != m_editors.end();) {
        if (!m_filterRow || it.key() >= n) {
            delete it.value();
            it = m_editors.erase(it);
        } else {
            ++it;
        }
    }
    if (m_filterRow) {
        for (int l = 0; l < n; ++l) {
            if (m_editors.value(l))
                continue;
            auto *e = new QLineEdit(this);
            e->setPlaceholderText(tr_("grid.filterRowPrompt"));
            e->setClearButtonEnabled(true);
            e->setObjectName(QStringLiteral("filter_%1").arg(l));
            // The lambda captures the logical index, so the signal names the same section wherever
            // it has been moved.
            connect(e, &QLineEdit::textChanged, this, [this, l](const QString &t) { emit filterTextEdited(l, t); });
            m_editors.insert(l, e);
        }
    }
    setViewportMargins(0, 0, 0, filterRowHeight());
    layoutEditors();
}

void GridHeader::setPlainSections(const QSet<int> &sections)
{
    if (m_plain == sections)
        return;
    m_plain = sections;
    layoutEditors();
    viewport()->update();
}

void GridHeader::layoutEditors()
{
    if (!m_filterRow)
        return;
    const int h = filterRowHeight();
    // Editors sit in the bottom h pixels of the header, the strip left free by the viewport
    // margin.
    const int y = height() - h;
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it) {
        QLineEdit *e = it.value();
        if (!e)
            continue;
        const int l = it.key();
        // Hidden sections, sections past count() and plain sections keep their editor, but hidden.
        if (isSectionHidden(l) || l >= count() || m_plain.contains(l)) {
            e->hide();
            continue;
        }
        e->setGeometry(sectionViewportPosition(l), y, sectionSize(l), h);
        // The prompt where it fits whole; a cut prompt says nothing. The tip
        // always has it.
        const QString prompt = tr_("grid.filterRowPrompt");
        // Room for the prompt is the width minus both frame widths and 8 pixels, minus the clear
        // button's square, taken as the editor height, while text is present. A 100-pixel editor
        // with frame 1, height 22 and some text leaves 100 - 2 - 8 - 22 = 68.
        const int room = e->width() - 2 * e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) - 8
            - (e->isClearButtonEnabled() && !e->text().isEmpty() ? e->height() : 0);
        e->setPlaceholderText(e->fontMetrics().horizontalAdvance(prompt) <= room ? prompt : QString());
        e->setToolTip(prompt);
        e->show();
    }
}

void GridHeader::updateGeometries()
{
    // The margin is set before the base class lays out the viewport so the filter row is kept out
    // of it, and the editors are placed afterwards against the final geometry.
    setViewportMargins(0, 0, 0, filterRowHeight());
    QHeaderView::updateGeometries();
    layoutEditors();
}

void GridHeader::setFilterText(int logical, const QString &text)
{
    if (QLineEdit *e = m_editors.value(logical)) {
        // The blocker stops a text set here from emitting filterTextEdited back to whoever set it.
        const QSignalBlocker block(e);
        e->setText(text);
    }
}

QString GridHeader::filterText(int logical) const
{
    const QLineEdit *e = m_editors.value(logical);
    return e ? e->text() : QString();
}

void GridHeader::setFilterActive(int logical, bool on)
{
    // The flag only changes the arrow's colour in paintSection.
    m_active.insert(logical, on);
    viewport()->update();
}

QSize GridHeader::sizeHint() const
{
    QSize s = QHeaderView::sizeHint();
    // The base caption height plus the band row and the filter row, either of which may be 0.
    s.setHeight(s.height() + bandRowHeight() + filterRowHeight());
    return s;
}

QRect GridHeader::filterButtonRect(int logical) const
{
    const int band = bandRowHeight();
    // The viewport excludes the filter-row margin, so the caption area is the viewport height less
    // the band row. A 48-pixel viewport with a 22-pixel band gives 26, so the 12-pixel arrow box
    // starts at 22 + 7 = 29.
    const int captionHeight = viewport()->height() - band;
    const int x = sectionViewportPosition(logical) + sectionSize(logical) - 16;
    return QRect(x, band + (captionHeight - 12) / 2, 14, 12);
}

void GridHeader::paintSection(QPainter *painter, const QRect &rect, int logical) const
{
    const QRect caption = rect.adjusted(0, bandRowHeight(), 0, 0);
    // The same three conditions are tested in mousePressEvent, so the arrow reacts to clicks only
    // where it is drawn.
    const bool button = m_filterButtons && sectionSize(logical) > 30 && !m_plain.contains(logical);
    painter->save();
    if (button) {
        // The filter arrow has its own strip at the right, so the style's sort
        // indicator shows next to it instead of under it.
        QStyleOptionHeader strip;
        // The style's section background is drawn over the whole caption first, so the strip under
        // the arrow looks like part of the section.
        strip.initFrom(this);
        strip.rect = caption;
        strip.orientation = Qt::Horizontal;
        strip.state |= QStyle::State_Raised;
        style()->drawControl(QStyle::CE_HeaderSection, &strip, painter, this);
        QHeaderView::paintSection(painter, caption.adjusted(0, 0, -kFilterStrip, 0), logical);
    } else {
        QHeaderView::paintSection(painter, caption, logical);
    }
    painter->restore();
    if (button) {
        // filterButtonRect works in viewport coordinates, so it is shifted by the gap between rect
        // and the section's viewport position, to land wherever the base class asks for the
        // section to be painted.
        const QRect r = filterButtonRect(logical).translated(rect.x() - sectionViewportPosition(logical), 0);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const bool active = m_active.value(logical);
        painter->setPen(Qt::NoPen);
        painter->setBrush(active ? QColor(0, 90, 200) : palette().color(QPalette::Mid));
        const QPointF c = QRectF(r).center();
        const QPolygonF arrow{{c.x() - 4, c.y() - 2}, {c.x() + 4, c.y() - 2}, {c.x(), c.y() + 3}};
        painter->drawPolygon(arrow);
        painter->restore();
    }
}

void GridHeader::paintEvent(QPaintEvent *e)
{
    QHeaderView::paintEvent(e);
    const int h = bandRowHeight();
    // Without any band caption there is no band row to draw.
    if (h == 0)
        return;
    QPainter p(viewport());
    for (int b = 0; b < m_bands.size(); ++b) {
        // A band spans from the leftmost to the rightmost visible section mapped to it. A band
        // with no visible section keeps INT_MAX and INT_MIN and is skipped.
        int left = INT_MAX, right = INT_MIN;
        for (int l = 0; l < count(); ++l) {
            if (isSectionHidden(l) || m_bandOf.value(l, -1) != b)
                continue;
            left = std::min(left, sectionViewportPosition(l));
            right = std::max(right, sectionViewportPosition(l) + sectionSize(l));
        }
        if (left >= right)
            continue;
        QStyleOptionHeader opt;
        initStyleOption(&opt);
        opt.rect = QRect(left, 0, right - left, h);
        opt.section = b;
        opt.text = m_bands.at(b).caption;
        opt.textAlignment = Qt::AlignCenter;
        opt.position = QStyleOptionHeader::Middle;
        opt.sortIndicator = QStyleOptionHeader::None;
        style()->drawControl(QStyle::CE_Header, &opt, &p, this);
    }
}

void GridHeader::mousePressEvent(QMouseEvent *e)
{
    const QPoint pos = e->position().toPoint();
    const int l = logicalIndexAt(pos);
    // The hit area is the arrow box widened by 2 pixels on each side and 3 above and below. The
    // popup point is 150 pixels left of the arrow's right edge and 4 below it, in global
    // coordinates.
    if (e->button() == Qt::LeftButton && l >= 0 && m_filterButtons && sectionSize(l) > 30 && !m_plain.contains(l)
        && filterButtonRect(l).adjusted(-2, -3, 2, 3).contains(pos)) {
        const QRect r = filterButtonRect(l);
        emit filterButtonClicked(l, viewport()->mapToGlobal(QPoint(r.right() - 150, r.bottom() + 4)));
        e->accept();
        return;
    }
    if (pos.y() < bandRowHeight()) {
        e->accept(); // the band row neither sorts nor moves
        return;
    }
    // Only a left press records a section for drag-to-group; the press point is kept so a matching
    // release can be built later.
    m_pressSection = e->button() == Qt::LeftButton ? l : -1;
    m_pressPos = pos;
    QHeaderView::mousePressEvent(e);
}

void GridHeader::mouseMoveEvent(QMouseEvent *e)
{
    const QPoint pos = e->position().toPoint();
    // A group drag starts only when the pointer is more than 4 pixels above the header's top, the
    // left button is held, and the pressed section has a field name.
    if (m_dragToGroup && !m_dragging && m_pressSection >= 0 && (e->buttons() & Qt::LeftButton) && pos.y() < -4
        && m_fieldNames.contains(m_pressSection)) {
        // Leave the header's own moving first: release where it started.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(m_pressPos), viewport()->mapToGlobal(QPointF(m_pressPos)),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        // A release at the press point ends the base class's own section move before the drag
        // takes over the mouse.
        QHeaderView::mouseReleaseEvent(&release);
        const QString field = m_fieldNames.value(m_pressSection);
        m_pressSection = -1;
        // drag->exec blocks, and m_dragging stays true until this function returns, so move events
        // during the drag cannot start a second drag.
        const QScopedValueRollback dragging(m_dragging, true);
        auto *drag = new QDrag(this);
        auto *mime = new QMimeData;
        mime->setData(QLatin1String(columnMimeType()), field.toUtf8());
        mime->setText(field);
        drag->setMimeData(mime);
        emit columnDragStarted(field);
        // The guard emits columnDragFinished once exec has returned, whatever became of the drop.
        const auto finished = qScopeGuard([this] { emit columnDragFinished(); });
        drag->exec(Qt::MoveAction);
        return;
    }
    QHeaderView::mouseMoveEvent(e);
}

void GridHeader::mouseReleaseEvent(QMouseEvent *e)
{
    // Clearing the pressed section means later moves without a new press cannot start a drag.
    m_pressSection = -1;
    QHeaderView::mouseReleaseEvent(e);
}

bool GridHeader::viewportEvent(QEvent *e)
{
    if (e->type() == QEvent::ToolTip) {
        auto *he = static_cast<QHelpEvent *>(e);
        const int l = logicalIndexAt(he->pos());
        // Sections without a hint, including -1 when no section is under the pointer, fall through
        // to the base class's tool tip handling.
        const QString hint = m_hints.value(l);
        if (!hint.isEmpty()) {
            QToolTip::showText(he->globalPos(), hint, this);
            return true;
        }
    }
    return QHeaderView::viewportEvent(e);
}

} // namespace ui
