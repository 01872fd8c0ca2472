#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

namespace ui {

// The footer row of a grid: summary texts placed under their columns. The
// grid tells it where each column is.
class GridFooter : public QWidget
{
    Q_OBJECT

public:
    struct Cell {
        int left = 0;
        int width = 0;
        QString text;
        Qt::Alignment alignment = Qt::AlignRight;
        int clipLeft = 0; // nothing left of this is painted (frozen band)
    };

    explicit GridFooter(QWidget *parent = nullptr);

    void setCells(const QList<Cell> &cells);
    QList<Cell> cells() const { return m_cells; }
    // Stored look: text and background colours (invalid = the palette's).
    void setColors(const QColor &text, const QColor &background);
    QColor textColor() const { return m_text; }
    QColor backgroundColor() const { return m_background; }
    QSize sizeHint() const override;
    // Where a cell's text is drawn: its column, or wider (into empty
    // neighbours) when the text does not fit, so that no sum is cut.
    QRect textRect(int cell) const;

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QList<Cell> m_cells;
    QColor m_text;
    QColor m_background;
};

} // namespace ui
