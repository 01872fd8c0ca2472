#pragma once

#include <QListView>
#include <QPointer>
#include <QStyledItemDelegate>

#include <functional>

namespace ui {

// Card view of a grid: every row is a card of caption / value pairs, picture
// fields shown as pictures at the top of the card, the grid's button columns
// as a row of buttons under the picture. A double click on a value opens its
// editor where the grid allows the edit (canEdit).
class GridCardView : public QListView
{
    Q_OBJECT

public:
    struct Field {
        int column = -1;
        QString caption;
        bool image = false;
        QStringList buttons; // a button column: its buttons' captions
    };

    explicit GridCardView(QWidget *parent = nullptr);

    void setFields(const QList<Field> &fields);
    QList<Field> fields() const { return m_fields; }
    // 0: every card is as wide as the view.
    void setCardWidth(int w);
    int cardWidth() const;
    void setImageHeight(int h);
    int imageHeight() const { return m_imageHeight; }
    // Whether a value may be edited in its card (the grid's rules).
    void setCanEdit(std::function<bool(const QModelIndex &)> canEdit) { m_canEdit = std::move(canEdit); }
    // Told of a click on a value whose editor may not open now.
    void setEditRefused(std::function<void(const QModelIndex &)> handler) { m_editRefused = std::move(handler); }
    // The rectangles of a card's parts, relative to the card's rectangle.
    QRect buttonRect(const QRect &card, int field, int button) const;
    QRect valueRect(const QRect &card, int field, const QFontMetrics &fm) const;
    // Presses a button of a card as a click would (tests, keys).
    void clickButton(int row, int section, int button);
    // The value editor open in a card, if any; commit or drop it.
    QWidget *openEditor() const { return m_editor; }
    void commitAndCloseEditor();
    void closeEditorWithoutCommit();

    void setEmptyText(const QString &text) { m_emptyText = text; viewport()->update(); }
    void reset() override;

signals:
    void buttonClicked(int section, int button);

protected:
    void paintEvent(QPaintEvent *e) override;
    void rowsInserted(const QModelIndex &parent, int start, int end) override;
    void resizeEvent(QResizeEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    // Group footers are summaries across a table's columns, not cards.
    void hideFooterRows(int first, int last);

    QList<Field> m_fields;
    int m_cardWidth = 260;
    int m_imageHeight = 120;
    QString m_emptyText;
    std::function<bool(const QModelIndex &)> m_canEdit;
    std::function<void(const QModelIndex &)> m_editRefused;
    // The value line of a card under the point (invalid when none).
    QModelIndex valueUnder(QMouseEvent *e) const;
    void editValue(const QModelIndex &cell);
    QPointer<QWidget> m_editor;
    friend class GridCardDelegate;
};

class GridCardDelegate : public QStyledItemDelegate
{
public:
    explicit GridCardDelegate(GridCardView *view) : QStyledItemDelegate(view), m_view(view) {}
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    GridCardView *m_view;
};

} // namespace ui
