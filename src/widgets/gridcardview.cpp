/*
 * Shows each model row as a card in a wrapping list: a strip of pictures, then one row of push
 * buttons, then a caption and value line for each remaining field. Group rows are drawn as bold
 * text, and group footer rows are hidden. The view holds the field list and the card sizes. The
 * delegate reads them through m_view to size cards, paint them and place editors. buttonRect,
 * valueRect and the file-local linesTop use the same offsets as paint, so hit testing matches what
 * is drawn. A release on a button makes that card current and emits buttonClicked; a click on a
 * value of the current card, or a double click on any value, goes through editValue, and
 * createEditor records the open editor in m_editor.
 */
#include "gridcardview.h"

#include "gridrowmodel.h"
#include "texts.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QStyleOptionButton>

#include <algorithm>

namespace ui {

GridCardView::GridCardView(QWidget *parent) : QListView(parent)
{
    // Left-to-right flow with wrapping lays the cards out as a grid that reflows on resize.
    // Uniform item sizes let the list use one sizeHint for every card, which holds because the
    // delegate's hint ignores the index.
    setViewMode(QListView::ListMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setSpacing(6);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The delegate keeps this view as m_view and calls back into it for fields, widths and
    // rectangles.
    setItemDelegate(new GridCardDelegate(this));
}

void GridCardView::setFields(const QList<Field> &fields)
{
    m_fields = fields;
    // Card height depends on the field list, so the layout is redone before repainting.
    doItemsLayout();
    viewport()->update();
}

void GridCardView::setCardWidth(int w)
{
    // A negative width is clamped to 0, which makes cardWidth follow the viewport.
    m_cardWidth = std::max(0, w);
    doItemsLayout();
}

void GridCardView::reset()
{
    // After the base reset, every row of the new contents is checked so footer rows are hidden.
    // With an empty model the last row is -1 and the loop does not run.
    QListView::reset();
    if (model())
        hideFooterRows(0, model()->rowCount() - 1);
}

void GridCardView::rowsInserted(const QModelIndex &parent, int start, int end)
{
    QListView::rowsInserted(parent, start, end);
    // Only the inserted rows are checked; rows already present keep their hidden state.
    hideFooterRows(start, end);
}

void GridCardView::hideFooterRows(int first, int last)
{
    for (int r = first; r <= last; ++r) {
        const bool footer = model()->index(r, 0).data(GridRowModel::GroupFooterRole).toBool();
        // setRowHidden is called only when the state differs, so rows already in the right state
        // cause no call.
        if (isRowHidden(r) != footer)
            setRowHidden(r, footer);
    }
}

void GridCardView::paintEvent(QPaintEvent *e)
{
    QListView::paintEvent(e);
    // The placeholder is painted over the base paint, 8 pixels from the top. It appears when there
    // is no model or no rows, using m_emptyText or, when that is empty, the text from tr_.
    if (!model() || model()->rowCount() == 0) {
        QPainter p(viewport());
        p.setPen(palette().color(QPalette::PlaceholderText));
        p.drawText(viewport()->rect().adjusted(0, 8, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                   m_emptyText.isEmpty() ? tr_("grid.noData") : m_emptyText);
    }
}

namespace {

bool hasImages(const QList<GridCardView::Field> &fields)
{
    return std::any_of(fields.cbegin(), fields.cend(), [](const GridCardView::Field &f) { return f.image; });
}

bool hasButtons(const QList<GridCardView::Field> &fields)
{
    return std::any_of(fields.cbegin(), fields.cend(), [](const GridCardView::Field &f) { return !f.buttons.isEmpty(); });
}

int buttonRowHeight(const QFontMetrics &fm)
{
    return fm.height() + 10;
}

int lineHeight(const QFontMetrics &fm)
{
    return fm.height() + 4;
}

// Top of the first caption/value line, from the card's top.
int linesTop(const GridCardView *v, const QFontMetrics &fm)
{
    // With a 120-pixel picture strip, buttons and a 16-pixel font, lines start at 4 + 124 + 30 =
    // 158; with neither, at 4. sizeHint, valueRect and paint all rely on this offset.
    int y = 4;
    if (hasImages(v->fields()))
        y += v->imageHeight() + 4;
    if (hasButtons(v->fields()))
        y += buttonRowHeight(fm) + 4;
    return y;
}

// The data card a left click landed on, and its rectangle; invalid elsewhere.
QModelIndex cardUnder(const GridCardView *v, const QMouseEvent *e, QRect *card)
{
    // Only left-button events over a card count. Group rows are headers, not data cards, so they
    // yield an invalid index.
    if (e->button() != Qt::LeftButton || !v->model())
        return {};
    // The returned rectangle is shrunk by one pixel on each side, the same inset paint uses for
    // the card.
    const QModelIndex at = v->indexAt(e->position().toPoint());
    if (!at.isValid() || at.data(GridRowModel::GroupRowRole).toBool())
        return {};
    *card = v->visualRect(at).adjusted(1, 1, -1, -1);
    return at;
}

} // namespace

int GridCardView::cardWidth() const
{
    // A fixed width wins when set. Otherwise the width is never below 120: a 500-pixel viewport
    // with spacing 6 gives 500 - 12 - 1 = 487.
    if (m_cardWidth > 0)
        return m_cardWidth;
    // as wide as the view, less the spacing on both sides
    return std::max(120, viewport()->width() - 2 * spacing() - 1);
}

void GridCardView::setImageHeight(int h)
{
    // Heights below 20 are raised to 20; card heights change with it, hence the relayout.
    m_imageHeight = std::max(20, h);
    doItemsLayout();
}

void GridCardView::resizeEvent(QResizeEvent *e)
{
    QListView::resizeEvent(e);
    // Only view-wide cards depend on the viewport width, so fixed-width cards skip the relayout.
    if (m_cardWidth <= 0)
        doItemsLayout();
}

QRect GridCardView::buttonRect(const QRect &card, int field, int button) const
{
    const QFontMetrics fm = fontMetrics();
    // The button row sits just under the picture strip, or 4 pixels from the card top when no
    // field is a picture.
    int y = card.top() + 4;
    if (hasImages(m_fields))
        y += m_imageHeight + 4;
    int x = card.left() + 6;
    // The buttons of all fields form one row, in field then button order. Each is its text width
    // plus 24 pixels wide, with 6 pixels between. The loop walks them until it reaches the
    // requested one; an unknown field or button gives an empty rectangle.
    for (int i = 0; i < m_fields.size(); ++i) {
        const QStringList &b = m_fields.at(i).buttons;
        for (int k = 0; k < b.size(); ++k) {
            const QRect r(x, y, fm.horizontalAdvance(b.at(k)) + 24, buttonRowHeight(fm));
            if (i == field && k == button)
                return r;
            x = r.right() + 6;
        }
    }
    return {};
}

QRect GridCardView::valueRect(const QRect &card, int field, const QFontMetrics &fm) const
{
    // Only plain fields take a line, so a field's line counts only the plain fields before it.
    // Picture fields, button fields and out-of-range indexes give an empty rectangle. Captions
    // take the left two fifths: a 250-pixel card puts values at left + 100, 144 pixels wide.
    int y = card.top() + linesTop(this, fm);
    const int captionWidth = card.width() * 2 / 5;
    for (int i = 0; i < m_fields.size(); ++i) {
        const Field &f = m_fields.at(i);
        if (f.image || !f.buttons.isEmpty())
            continue;
        if (i == field)
            return QRect(card.left() + captionWidth, y, card.width() - captionWidth - 6, lineHeight(fm));
        y += lineHeight(fm);
    }
    return {};
}

void GridCardView::clickButton(int row, int section, int button)
{
    // A missing model or a row out of range is ignored.
    if (!model() || row < 0 || row >= model()->rowCount())
        return;
    // the card clicked becomes current first, as with the mouse
    setCurrentIndex(model()->index(row, modelColumn()));
    // section is the field's model column, not its place in the field list, and button counts
    // within that field.
    emit buttonClicked(section, button);
}

void GridCardView::mouseReleaseEvent(QMouseEvent *e)
{
    // The current index is read before the base handler, which may move it to the clicked card.
    // Comparing with it tells a click on the already current card from the click that selects it.
    const QModelIndex before = currentIndex();
    QListView::mouseReleaseEvent(e);
    QRect card;
    const QModelIndex at = cardUnder(this, e, &card);
    if (!at.isValid())
        return;
    // Buttons are hit tested first, and a click on one never opens an editor.
    for (int i = 0; i < m_fields.size(); ++i)
        for (int k = 0; k < m_fields.at(i).buttons.size(); ++k)
            if (buttonRect(card, i, k).contains(e->position().toPoint())) {
                clickButton(at.row(), m_fields.at(i).column, k);
                return;
            }
    // a click on a value of the card already current opens its editor, as a
    // click on the current cell of a table does
    if (e->button() == Qt::LeftButton && before.isValid() && before.row() == at.row()) {
        // An editor is opened only when none is open already.
        const QModelIndex cell = valueUnder(e);
        if (cell.isValid() && !m_editor)
            editValue(cell);
    }
}

QModelIndex GridCardView::valueUnder(QMouseEvent *e) const
{
    QRect card;
    const QModelIndex at = cardUnder(this, e, &card);
    if (!at.isValid())
        return {};
    const QFontMetrics fm = fontMetrics();
    for (int i = 0; i < m_fields.size(); ++i) {
        const Field &f = m_fields.at(i);
        if (f.image || !f.buttons.isEmpty())
            continue;
        const QRect r = valueRect(card, i, fm);
        // Only the vertical position is tested, so a click on the caption part of a line also
        // picks that line's value.
        if (r.top() <= e->position().y() && e->position().y() <= r.bottom())
            return model()->index(at.row(), f.column);
    }
    return {};
}

void GridCardView::editValue(const QModelIndex &cell)
{
    // An edit opens only when m_canEdit is set and approves the cell. Otherwise m_editRefused, if
    // set, is told; with no m_canEdit every edit is refused.
    if (m_canEdit && m_canEdit(cell)) {
        edit(cell);
    } else if (m_editRefused) {
        m_editRefused(cell);
    }
}

void GridCardView::mouseDoubleClickEvent(QMouseEvent *e)
{
    // Edit triggers are off, so the base handler opens no editor itself. Here the value under the
    // pointer opens on any card, current or not.
    QListView::mouseDoubleClickEvent(e);
    const QModelIndex cell = valueUnder(e);
    if (cell.isValid() && !m_editor)
        editValue(cell);
}

void GridCardView::commitAndCloseEditor()
{
    if (QWidget *e = m_editor) {
        // m_editor is cleared before committing and closing, so a call made meanwhile finds no
        // editor and does nothing.
        m_editor = nullptr;
        commitData(e);
        closeEditor(e, QAbstractItemDelegate::NoHint);
    }
}

void GridCardView::closeEditorWithoutCommit()
{
    if (QWidget *e = m_editor) {
        m_editor = nullptr;
        // RevertModelCache closes the editor without writing its value to the model.
        closeEditor(e, QAbstractItemDelegate::RevertModelCache);
    }
}

QWidget *GridCardDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QWidget *e = QStyledItemDelegate::createEditor(parent, option, index);
    // m_editor is a QPointer, so it becomes null on its own when the editor widget is destroyed.
    m_view->m_editor = e;
    return e;
}

QSize GridCardDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // Height is linesTop, one line per plain field and 4 pixels below. With no pictures or
    // buttons, three fields and a 16-pixel font, that is 4 + 60 + 4 = 68. Group rows get the same
    // height.
    int h = linesTop(m_view, option.fontMetrics) + 4;
    for (const auto &f : m_view->fields())
        if (!f.image && f.buttons.isEmpty())
            h += lineHeight(option.fontMetrics);
    return QSize(m_view->cardWidth(), h);
}

void GridCardDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The list knows the card of a row by the model column it shows; the
    // editor goes over the value's line in that card.
    const QRect card = m_view->visualRect(index.siblingAtColumn(m_view->modelColumn())).adjusted(1, 1, -1, -1);
    const auto &fields = m_view->fields();
    // The editor's index carries the value's column, so the field is found by column. A column
    // that no field shows falls back to the base placement.
    for (int i = 0; i < fields.size(); ++i)
        if (fields.at(i).column == index.column()) {
            editor->setGeometry(m_view->valueRect(card, i, option.fontMetrics));
            return;
        }
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
}

void GridCardDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    painter->save();
    // The same one-pixel inset as cardUnder and updateEditorGeometry, so painted parts line up
    // with hit tests.
    const QRect card = option.rect.adjusted(1, 1, -1, -1);
    const bool selected = option.state & QStyle::State_Selected;
    painter->fillRect(card, option.palette.color(QPalette::Base));
    painter->setPen(selected ? option.palette.color(QPalette::Highlight) : option.palette.color(QPalette::Mid));
    painter->drawRect(card.adjusted(0, 0, -1, -1));
    // Selection adds a second, inner border, making the highlighted frame two pixels wide.
    if (selected)
        painter->drawRect(card.adjusted(1, 1, -2, -2));
    const QAbstractItemModel *m = index.model();
    // Group rows show only their wrapped group text and return before any field is drawn.
    if (index.data(GridRowModel::GroupRowRole).toBool()) {
        QFont bold = option.font;
        bold.setBold(true);
        painter->setFont(bold);
        painter->setPen(option.palette.color(QPalette::Text));
        painter->drawText(card.adjusted(6, 4, -6, -4), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                          index.data(GridRowModel::GroupTextRole).toString());
        painter->restore();
        return;
    }
    int y = card.top() + 4;
    // Pictures first, side by side.
    QList<GridCardView::Field> images;
    for (const auto &f : m_view->fields())
        if (f.image)
            images << f;
    if (!images.isEmpty()) {
        // Pictures share the card width less 8 pixels equally, each keeping a 4-pixel gap. Two
        // pictures on a 258-pixel card get 125 each, drawn 121 wide at left + 4 and left + 129.
        const int w = (card.width() - 8) / int(images.size());
        int x = card.left() + 4;
        for (const auto &f : images) {
            const QByteArray bytes = m->index(index.row(), f.column).data(GridRowModel::RawValueRole).toByteArray();
            const QRect area(x, y, w - 4, m_view->imageHeight());
            painter->fillRect(area, option.palette.color(QPalette::AlternateBase));
            // Decoded pixmaps are cached under a key built from the bytes' hash and length, so a
            // repaint of the same picture skips decoding.
            const QString key = QStringLiteral("grid:%1:%2").arg(qHash(bytes)).arg(bytes.size());
            QPixmap pm;
            if (!QPixmapCache::find(key, &pm)) {
                pm.loadFromData(bytes);
                QPixmapCache::insert(key, pm);
            }
            if (!pm.isNull()) {
                // The picture is scaled to fit its area with its aspect ratio kept, then centred
                // in it.
                const QSize s = pm.size().scaled(area.size(), Qt::KeepAspectRatio);
                painter->setRenderHint(QPainter::SmoothPixmapTransform);
                painter->drawPixmap(QRect(area.x() + (area.width() - s.width()) / 2, area.y() + (area.height() - s.height()) / 2,
                                          s.width(), s.height()), pm);
            }
            x += w;
        }
    }
    // Buttons, painted as push buttons.
    const auto &fields = m_view->fields();
    for (int i = 0; i < fields.size(); ++i)
        for (int k = 0; k < fields.at(i).buttons.size(); ++k) {
            QStyleOptionButton b;
            b.initFrom(m_view);
            // The same rectangles mouseReleaseEvent hit tests, so a drawn button is where clicks
            // find it.
            b.rect = m_view->buttonRect(card, i, k);
            b.text = fields.at(i).buttons.at(k);
            b.state |= QStyle::State_Enabled | QStyle::State_Raised;
            m_view->style()->drawControl(QStyle::CE_PushButton, &b, painter, m_view);
        }
    // Value lines start below the pictures and buttons, at the offset sizeHint and valueRect also
    // use.
    y = card.top() + linesTop(m_view, option.fontMetrics);
    const int line = lineHeight(option.fontMetrics);
    const int captionWidth = card.width() * 2 / 5;
    QFont bold = option.font;
    bold.setBold(true);
    for (const auto &f : fields) {
        if (f.image || !f.buttons.isEmpty())
            continue;
        painter->setFont(bold);
        painter->setPen(option.palette.color(QPalette::Text));
        const QRect capRect(card.left() + 6, y, captionWidth - 8, line);
        painter->drawText(capRect, Qt::AlignLeft | Qt::AlignVCenter,
                          option.fontMetrics.elidedText(f.caption, Qt::ElideRight, capRect.width()));
        painter->setFont(option.font);
        const QModelIndex vi = m->index(index.row(), f.column);
        QString text = vi.data(Qt::DisplayRole).toString();
        // A value with check state shows a ticked or unticked box instead of its text.
        if (vi.data(Qt::CheckStateRole).isValid())
            text = vi.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStringLiteral("☑") : QStringLiteral("☐");
        const QRect valRect(card.left() + captionWidth, y, card.width() - captionWidth - 6, line);
        painter->drawText(valRect, Qt::AlignLeft | Qt::AlignVCenter,
                          option.fontMetrics.elidedText(text.simplified(), Qt::ElideRight, valRect.width()));
        y += line;
    }
    painter->restore();
}

} // namespace ui
