#pragma once

#include "schedulerdrag.h"
#include "schedulerevent.h"

#include <QDate>
#include <QList>
#include <QRect>
#include <QWidget>

namespace ui {

class Scheduler;

// Weeks in rows, days in cells; appointments as bars in the lanes that
// SchedulerLayout gives them within their week row. A cell that cannot hold
// all its lanes says how many more there are.
class SchedulerMonthView : public QWidget
{
    Q_OBJECT

public:
    explicit SchedulerMonthView(Scheduler *owner);

    // The weeks from the Monday of `first` to the Sunday of `last`; with a
    // valid `month`, the days of other months are greyed.
    void setDates(const QDate &first, const QDate &last, const QDate &month = {});
    QDate firstShown() const { return m_start; }
    int weeks() const { return m_weeks; }
    void relayout();

    QRect eventRect(const QString &key) const;
    int eventAt(const QPoint &pos) const;
    QDate dateAt(const QPoint &pos) const;
    QRect cellRect(const QDate &date) const;
    // How many appointments of the day do not fit its cell.
    int hiddenOn(const QDate &date) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    struct Bar {
        int index;
        QRect rect;
        QDate first;
        QDate last;
        int lane;
    };
    int headerHeight() const;
    int laneHeight() const;
    int lanesPerCell() const;

    Scheduler *m_owner;
    QDate m_month;    // a day of the month in focus (other months' days are greyed)
    QDate m_start;    // Monday of the first row
    int m_weeks = 0;
    QList<Bar> m_bars;
    QHash<QDate, int> m_hidden;

    SchedulerDrag m_drag;
};

} // namespace ui
