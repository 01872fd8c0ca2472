#pragma once

#include "schedulerdrag.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QWidget>

namespace ui {

class Scheduler;

// A year at a glance: a row per month, a cell per day; a day with
// appointments takes the colour of its first one and shows how many it has.
// A click selects the day (and its first appointment), dragging the day
// moves that appointment by whole days, a double click opens the day.
class SchedulerYearView : public QWidget
{
    Q_OBJECT

public:
    explicit SchedulerYearView(Scheduler *owner);

    void setYear(int year);
    int year() const { return m_year; }
    void relayout();

    QDate dateAt(const QPoint &pos) const;
    QRect cellRect(const QDate &date) const;
    // Indexes of the shown events on the day, by start.
    QList<int> eventsOn(const QDate &date) const { return m_byDay.value(date); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    int leftWidth() const;
    int headerHeight() const;

    Scheduler *m_owner;
    int m_year = 0;
    QHash<QDate, QList<int>> m_byDay;
    SchedulerDrag m_drag;
};

} // namespace ui
