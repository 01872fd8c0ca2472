#pragma once

#include "gridcolumn.h"

#include <QPointer>
#include <QStyledItemDelegate>

namespace ui {

class DataGrid;

// Cell editors of a grid by editor kind (per column, or per row through the
// grid's callback), and the painting of pictures, colours and buttons.
class GridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit GridDelegate(DataGrid *grid, QObject *parent = nullptr);
    // The grid is going away: editors closing now write nothing.
    void detach() { m_grid = nullptr; }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;
    // The cell editor open now (one at a time), or nullptr.
    QWidget *openEditor() const { return m_editor; }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    // Colours are stored as integers with red in the lowest byte (0xBBGGRR).
    static QColor colourFromValue(const QVariant &v);
    static QVariant valueFromColour(const QColor &c);
    // Rectangles of the buttons of a button-edit cell (ellipsis first).
    static QList<QRect> buttonRects(const QRect &cell, int count);

signals:
    void buttonClicked(int column, int button);

protected:
    // Enter in a cell editor stores the cell and closes the editor, and goes
    // no further (a window must not take it for its own Enter).
    bool eventFilter(QObject *object, QEvent *event) override;
    // The grid's selected-row font, when it has one.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    GridEditorKind kindAt(const QModelIndex &index) const;
    const GridColumn *columnAt(const QModelIndex &index) const;
    void writeEditor(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const;
    QWidget *makeEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const;

    DataGrid *m_grid;
    mutable QPointer<QWidget> m_editor;
};

} // namespace ui
