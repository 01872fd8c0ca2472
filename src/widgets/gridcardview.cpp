#include "gridcardview.h"

#include "gridrowmodel.h"
#include "texts.h"

#include <QPainter>
#include <QPixmapCache>

namespace ui {

GridCardView::GridCardView(QWidget *parent) : QListView(parent)
{
    setViewMode(QListView::ListMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setSpacing(6);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setItemDelegate(new GridCardDelegate(this));
}

void GridCardView::setFields(const QList<Field> &fields)
{
    m_fields = fields;
    doItemsLayout();
    viewport()->update();
}

void GridCardView::setCardWidth(int w)
{
    m_cardWidth = w;
    doItemsLayout();
}

void GridCardView::reset()
{
    QListView::reset();
    if (model())
        hideFooterRows(0, model()->rowCount() - 1);
}

void GridCardView::rowsInserted(const QModelIndex &parent, int start, int end)
{
    QListView::rowsInserted(parent, start, end);
    hideFooterRows(start, end);
}

void GridCardView::hideFooterRows(int first, int last)
{
    for (int r = first; r <= last; ++r) {
        const bool footer = model()->index(r, 0).data(GridRowModel::GroupFooterRole).toBool();
        if (isRowHidden(r) != footer)
            setRowHidden(r, footer);
    }
}

void GridCardView::paintEvent(QPaintEvent *e)
{
    QListView::paintEvent(e);
    if (!model() || model()->rowCount() == 0) {
        QPainter p(viewport());
        p.setPen(palette().color(QPalette::PlaceholderText));
        p.drawText(viewport()->rect().adjusted(0, 8, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                   m_emptyText.isEmpty() ? tr_("grid.noData") : m_emptyText);
    }
}

QSize GridCardDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    const int line = option.fontMetrics.height() + 4;
    int h = 8;
    bool image = false;
    for (const auto &f : m_view->fields()) {
        if (f.image)
            image = true;
        else
            h += line;
    }
    if (image)
        h += m_view->imageHeight() + 4;
    return QSize(m_view->cardWidth(), h);
}

void GridCardDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    painter->save();
    const QRect card = option.rect.adjusted(1, 1, -1, -1);
    const bool selected = option.state & QStyle::State_Selected;
    painter->fillRect(card, option.palette.color(QPalette::Base));
    painter->setPen(selected ? option.palette.color(QPalette::Highlight) : option.palette.color(QPalette::Mid));
    painter->drawRect(card.adjusted(0, 0, -1, -1));
    if (selected)
        painter->drawRect(card.adjusted(1, 1, -2, -2));
    const QAbstractItemModel *m = index.model();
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
        const int w = (card.width() - 8) / int(images.size());
        int x = card.left() + 4;
        for (const auto &f : images) {
            const QByteArray bytes = m->index(index.row(), f.column).data(GridRowModel::RawValueRole).toByteArray();
            const QRect area(x, y, w - 4, m_view->imageHeight());
            painter->fillRect(area, option.palette.color(QPalette::AlternateBase));
            const QString key = QStringLiteral("grid:%1:%2").arg(qHash(bytes)).arg(bytes.size());
            QPixmap pm;
            if (!QPixmapCache::find(key, &pm)) {
                pm.loadFromData(bytes);
                QPixmapCache::insert(key, pm);
            }
            if (!pm.isNull()) {
                const QSize s = pm.size().scaled(area.size(), Qt::KeepAspectRatio);
                painter->setRenderHint(QPainter::SmoothPixmapTransform);
                painter->drawPixmap(QRect(area.x() + (area.width() - s.width()) / 2, area.y() + (area.height() - s.height()) / 2,
                                          s.width(), s.height()), pm);
            }
            x += w;
        }
        y += m_view->imageHeight() + 4;
    }
    const int line = option.fontMetrics.height() + 4;
    const int captionWidth = card.width() * 2 / 5;
    QFont bold = option.font;
    bold.setBold(true);
    for (const auto &f : m_view->fields()) {
        if (f.image)
            continue;
        painter->setFont(bold);
        painter->setPen(option.palette.color(QPalette::Text));
        const QRect capRect(card.left() + 6, y, captionWidth - 8, line);
        painter->drawText(capRect, Qt::AlignLeft | Qt::AlignVCenter,
                          option.fontMetrics.elidedText(f.caption, Qt::ElideRight, capRect.width()));
        painter->setFont(option.font);
        const QModelIndex vi = m->index(index.row(), f.column);
        QString text = vi.data(Qt::DisplayRole).toString();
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
