#pragma once

#include "schedulerdrag.h"
#include "schedulerevent.h"

#include <QAbstractScrollArea>
#include <QDate>
#include <QList>
#include <QRect>

namespace ui {

class Scheduler;

// Days side by side with a time ruler: a header with each day's date, a band
// of all-day and multi-day appointments, then the hours. Timed appointments
// take the columns SchedulerLayout gives them.
class SchedulerDayView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit SchedulerDayView(Scheduler *owner);

    void setDays(const QList<QDate> &days);
    QList<QDate> days() const { return m_days; }
    // Lays the shown events out again (after the owner's list changed).
    void relayout();

    // Where an appointment is drawn (viewport coordinates; the first piece
    // when it spans days), or an empty rectangle.
    QRect eventRect(const QString &key) const;
    // Index into the owner's shown events of what is drawn at the point, or -1.
    int eventAt(const QPoint &pos) const;
    // The date-time of a point in the hours area (invalid elsewhere).
    QDateTime timeAt(const QPoint &pos) const;
    // Top of the hours area and height of one hour (for tests and painting).
    int hoursTop() const;
    int hourHeight() const;
    void scrollToTime(const QTime &time);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    struct Piece {
        int index;       // into the owner's shown events
        QRect rect;      // viewport coordinates without scrolling (hours area: content y)
        bool allDay;
        bool clippedTop;
        bool clippedBottom;
    };
    int rulerWidth() const;
    int headerHeight() const;
    int allDayHeight() const;
    int rowHeight() const;
    int dayLeft(int day) const;
    int dayWidth() const;
    QRect shown(const Piece &p) const;
    void updateScrollBar();
    QDateTime snap(const QDateTime &dt) const;
    qint64 step() const;

    Scheduler *m_owner;
    QList<QDate> m_days;
    QList<Piece> m_pieces;
    int m_allDayLanes = 0;

    SchedulerDrag m_drag;
    QDateTime m_rangeAnchor;
};

} // namespace ui
