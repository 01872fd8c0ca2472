#pragma once

#include "schedulerevent.h"

#include <QAbstractScrollArea>
#include <QDate>
#include <QList>

namespace ui {

class Scheduler;

// The appointments of the dates as a list: a heading for each day that has
// any, then one line per appointment (time, caption, place) in the order of
// their start.
class SchedulerAgendaView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit SchedulerAgendaView(Scheduler *owner);

    void setDates(const QDate &first, const QDate &last);
    void relayout();

    QRect eventRect(const QString &key) const;
    int eventAt(const QPoint &pos) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    struct Line {
        QDate day;        // a heading when index is -1
        int index = -1;   // into the owner's shown events
        int top = 0;
    };
    int lineHeight() const;

    Scheduler *m_owner;
    QDate m_first;
    QDate m_last;
    QList<Line> m_lines;
};

} // namespace ui
