#include "gridfooter.h"

#include <QPainter>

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

void GridFooter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_background.isValid() ? m_background : palette().color(QPalette::Window).darker(103));
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(rect().topLeft(), rect().topRight());
    for (const Cell &c : m_cells) {
        if (c.text.isEmpty())
            continue;
        const QRect r(c.left, 2, c.width, height() - 4);
        p.save();
        p.setClipRect(QRect(c.clipLeft, 0, width() - c.clipLeft, height()));
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(r.adjusted(1, 0, -2, -1));
        p.setPen(m_text.isValid() ? m_text : palette().color(QPalette::WindowText));
        p.drawText(r.adjusted(4, 0, -5, 0), int(c.alignment | Qt::AlignVCenter), c.text);
        p.restore();
    }
}

} // namespace ui
