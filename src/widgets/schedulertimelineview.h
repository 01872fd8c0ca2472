#pragma once

#include "schedulerdrag.h"
#include "schedulerevent.h"

#include <QAbstractScrollArea>
#include <QDate>
#include <QList>

namespace ui {

class Scheduler;

// The appointments along a horizontal time axis: weeks as the major unit,
// days as the minor one (dayWidth() pixels each). As a timeline the
// appointments are packed into lanes (SchedulerLayout's day rule, lanes for
// columns); as a Gantt chart each has a row of its own, by start, with its
// caption and times in a column on the left.
class SchedulerTimelineView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    enum class Mode { Timeline, Gantt };

    SchedulerTimelineView(Scheduler *owner, Mode mode);

    Mode mode() const { return m_mode; }
    void setDates(const QDate &first, const QDate &last);
    void relayout();

    void setDayWidth(int pixels);
    int dayWidth() const { return m_dayWidth; }

    QRect eventRect(const QString &key) const;
    int eventAt(const QPoint &pos) const;
    // The lane (timeline) or row (Gantt) of a shown event, -1 when not shown.
    int laneOf(int index) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    struct Item {
        int index;
        int lane;
    };
    int headerHeight() const;
    int laneHeight() const;
    int leftWidth() const;
    int xOf(const QDateTime &t) const;
    QRect itemRect(const Item &item) const;
    QDateTime timeAt(int x) const;
    // On the end edge of the shown event `index` (its end lies in the range).
    bool onEndEdge(int index, const QPoint &pos) const;
    // A drag's step: the ruler's, or longer until it is a few pixels wide.
    qint64 dragStep() const;

    Scheduler *m_owner;
    Mode m_mode;
    QDate m_first;
    QDate m_last;
    int m_dayWidth = 250;
    int m_lanes = 0;
    QList<Item> m_items;
    SchedulerDrag m_drag;
};

} // namespace ui
