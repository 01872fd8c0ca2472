#pragma once

#include <QListView>
#include <QStyledItemDelegate>

#include <functional>

namespace ui {

// Card view of a grid: every row is a card of caption / value pairs, picture
// fields shown as pictures at the top of the card.
class GridCardView : public QListView
{
    Q_OBJECT

public:
    struct Field {
        int column = -1;
        QString caption;
        bool image = false;
    };

    explicit GridCardView(QWidget *parent = nullptr);

    void setFields(const QList<Field> &fields);
    QList<Field> fields() const { return m_fields; }
    void setCardWidth(int w);
    int cardWidth() const { return m_cardWidth; }
    int imageHeight() const { return 120; }
    void setEmptyText(const QString &text) { m_emptyText = text; viewport()->update(); }
    void reset() override;

protected:
    void paintEvent(QPaintEvent *e) override;
    void rowsInserted(const QModelIndex &parent, int start, int end) override;

private:
    // Group footers are summaries across a table's columns, not cards.
    void hideFooterRows(int first, int last);

    QList<Field> m_fields;
    int m_cardWidth = 260;
    QString m_emptyText;
};

class GridCardDelegate : public QStyledItemDelegate
{
public:
    explicit GridCardDelegate(GridCardView *view) : QStyledItemDelegate(view), m_view(view) {}
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    GridCardView *m_view;
};

} // namespace ui
