/*
 * Paints a footer strip of summary texts, each boxed at the column position that setCells
 * supplies. paintEvent fills the background and draws a top line. For each cell with a text it
 * asks textRect where to draw, so a text too wide for its column spreads into room that no other
 * cell's text claims. Colours from setColors fall back to the palette while invalid.
 */
#include "gridfooter.h"

#include <QPainter>

#include <algorithm>

namespace ui {

GridFooter::GridFooter(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void GridFooter::setCells(const QList<Cell> &cells)
{
    m_cells = cells;
    update();
}

void GridFooter::setColors(const QColor &text, const QColor &background)
{
    m_text = text;
    m_background = background;
    update();
}

QSize GridFooter::sizeHint() const
{
    return QSize(100, fontMetrics().height() + 10);
}

QRect GridFooter::textRect(int cell) const
{
    const Cell &c = m_cells.at(cell);
    QRect r(c.left, 2, c.width, height() - 4);
    // The text width plus 10 pixels of padding: a 50-pixel text needs 60, so a column 60 or more
    // wide keeps its own rectangle.
    const int need = fontMetrics().horizontalAdvance(c.text) + 10;
    if (need <= r.width())
        return r;
    // The room up to the nearest cell with a text on either side.
    int leftLimit = c.clipLeft, rightLimit = width();
    for (int i = 0; i < m_cells.size(); ++i) {
        const Cell &o = m_cells.at(i);
        if (i == cell || o.text.isEmpty())
            continue;
        if (o.left + o.width <= c.left)
            leftLimit = std::max(leftLimit, o.left + o.width);
        else if (o.left >= c.left + c.width)
            rightLimit = std::min(rightLimit, o.left);
    }
    // Left-aligned texts grow rightwards first and only then leftwards; others grow leftwards
    // first. Example: right-aligned, left 100, width 40, need 70 and a text ending at 80 gives
    // left 80, width 60, so the right edge moves out to 149 if rightLimit allows.
    if (c.alignment & Qt::AlignLeft) {
        r.setRight(std::min(rightLimit, c.left + need) - 1);
        if (r.width() < need)
            r.setLeft(std::max(leftLimit, r.right() + 1 - need));
    } else {
        r.setLeft(std::max(leftLimit, c.left + c.width - need));
        if (r.width() < need)
            r.setRight(std::min(rightLimit, r.left() + need) - 1);
    }
    return r;
}

void GridFooter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_background.isValid() ? m_background : palette().color(QPalette::Window).darker(103));
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(rect().topLeft(), rect().topRight());
    for (int i = 0; i < m_cells.size(); ++i) {
        const Cell &c = m_cells.at(i);
        if (c.text.isEmpty())
            continue;
        const QRect r = textRect(i);
        p.save();
        // The clip starts at clipLeft, so a cell scrolled under the frozen band loses the part
        // that lies left of it.
        p.setClipRect(QRect(c.clipLeft, 0, width() - c.clipLeft, height()));
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(r.adjusted(1, 0, -2, -1));
        p.setPen(m_text.isValid() ? m_text : palette().color(QPalette::WindowText));
        p.drawText(r.adjusted(4, 0, -5, 0), int(c.alignment | Qt::AlignVCenter), c.text);
        p.restore();
    }
}

} // namespace ui
