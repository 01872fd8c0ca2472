/*
 * Draws one year as a grid, a row per month and a column for each day number 1 to 31, with the
 * cells sharing the space left after the month column and the day header. relayout() builds
 * m_byDay, which maps each date of the year to indexes into the owner's shownEvents(). Painting,
 * clicks and the context menu all read that map, so it must be rebuilt whenever the shown events
 * change. A press on a busy day selects its first appointment and starts m_drag. Moves feed it
 * day-aligned times with a one-day step, and the release hands the result to the owner.
 */
#include "scheduleryearview.h"

#include "scheduler.h"
#include "schedulerpainting.h"

#include <QContextMenuEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

namespace ui {

SchedulerYearView::SchedulerYearView(Scheduler *owner) : QWidget(owner), m_owner(owner)
{
    setObjectName(QStringLiteral("schedulerYearView"));
    setFocusPolicy(Qt::StrongFocus);
}

// The month column fits a fixed sample month name in the current font, plus 16 pixels of padding.
int SchedulerYearView::leftWidth() const { return fontMetrics().horizontalAdvance(QStringLiteral("szeptember")) + 16; }
int SchedulerYearView::headerHeight() const { return fontMetrics().height() + 8; }

void SchedulerYearView::setYear(int year)
{
    m_year = year;
    relayout();
}

// An appointment is listed under every day it touches within m_year. Indexes go in shownEvents()
// order, so the first index on a day is the first such appointment in that list.
void SchedulerYearView::relayout()
{
    m_byDay.clear();
    const QList<SchedulerEvent> &events = m_owner->shownEvents();
    for (int i = 0; i < events.size(); ++i) {
        const SchedulerEvent &e = events[i];
        // An end at exactly midnight is not counted as a day. For example, an appointment from day
        // 5 10:00 to day 7 00:00 is listed on days 5 and 6 only, but one that starts and ends on
        // the same midnight keeps its single day.
        QDate last = e.effectiveFinish().date();
        // an end at midnight belongs to the day before
        if (e.effectiveFinish().time() == QTime(0, 0) && last > e.start.date())
            last = last.addDays(-1);
        // The start is clamped to 1 January, so an appointment begun the year before still fills
        // the first days of this year. The loop stops at the last day or where the year runs out.
        for (QDate d = qMax(e.start.date(), QDate(m_year, 1, 1)); d <= last && d.year() == m_year; d = d.addDays(1))
            m_byDay[d] << i;
    }
    update();
}

QRect SchedulerYearView::cellRect(const QDate &date) const
{
    if (!date.isValid() || date.year() != m_year)
        return {};
    // Both sizes are at least 1 pixel. For example, a width of 800 with a month column of 100
    // gives cells 700 / 31 = 22 pixels wide.
    const int cw = qMax(1, (width() - leftWidth()) / 31);
    const int ch = qMax(1, (height() - headerHeight()) / 12);
    return QRect(leftWidth() + (date.day() - 1) * cw, headerHeight() + (date.month() - 1) * ch, cw, ch);
}

// This is the inverse of cellRect(). A point left of the grid, above it or past its last column or
// row gives a null date.
QDate SchedulerYearView::dateAt(const QPoint &pos) const
{
    const int cw = qMax(1, (width() - leftWidth()) / 31);
    const int ch = qMax(1, (height() - headerHeight()) / 12);
    if (pos.x() < leftWidth() || pos.y() < headerHeight())
        return {};
    const int day = (pos.x() - leftWidth()) / cw + 1;
    const int month = (pos.y() - headerHeight()) / ch + 1;
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return {};
    const QDate d(m_year, month, day);
    // A day the month lacks, such as 30 in February, gives a null date rather than a date in the
    // next month.
    return d.isValid() && d.month() == month ? d : QDate();
}

void SchedulerYearView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const SchedulerPalette &pal = SchedulerPalette::standard();
    p.fillRect(rect(), pal.background);
    const QLocale locale;
    const QList<SchedulerEvent> &events = m_owner->shownEvents();
    p.fillRect(QRect(0, 0, width(), headerHeight()), pal.header);
    p.setPen(pal.text);
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.drawText(QRect(4, 0, leftWidth() - 6, headerHeight()), Qt::AlignLeft | Qt::AlignVCenter, QString::number(m_year));
    p.setFont(font());
    const int cw = qMax(1, (width() - leftWidth()) / 31);
    for (int day = 1; day <= 31; ++day)
        p.drawText(QRect(leftWidth() + (day - 1) * cw, 0, cw, headerHeight()), Qt::AlignCenter, QString::number(day));
    for (int month = 1; month <= 12; ++month) {
        const QRect first = cellRect(QDate(m_year, month, 1));
        p.fillRect(QRect(0, first.top(), leftWidth(), first.height()), pal.header);
        p.setPen(pal.text);
        p.drawText(QRect(6, first.top(), leftWidth() - 8, first.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   locale.standaloneMonthName(month));
        for (QDate d(m_year, month, 1); d.isValid() && d.month() == month; d = d.addDays(1)) {
            const QRect cell = cellRect(d);
            const QList<int> on = m_byDay.value(d);
            // Saturdays and Sundays (dayOfWeek 6 and 7) use the off-hours colour. A busy day takes
            // its first appointment's colour, or the default event fill when that colour is unset.
            QColor fill = d.dayOfWeek() >= 6 ? pal.offHours : pal.background;
            if (!on.isEmpty())
                fill = events.at(on.first()).color().isValid() ? events.at(on.first()).color() : pal.eventFill;
            p.fillRect(cell, fill);
            // Today gets a darkened strip 3 pixels high along the top of its cell.
            if (d == QDate::currentDate())
                p.fillRect(cell.adjusted(0, 0, 0, -cell.height() + 3), pal.today.darker(130));
            bool selected = false;
            // The cell gets the thick border if any of its appointments is selected, not only the
            // first.
            for (int i : on)
                selected = selected || m_owner->isSelected(events.at(i));
            p.setPen(QPen(selected ? pal.selectedBorder : pal.rowLine, selected ? 2 : 1));
            p.setBrush(Qt::NoBrush);
            p.drawRect(cell.adjusted(0, 0, -1, -1));
            if (!on.isEmpty()) {
                // The count of appointments on the day is written in the text colour the first
                // appointment asks for.
                p.setPen(eventTextColor(events.at(on.first()), m_owner->textColorField(), pal.text));
                p.drawText(cell, Qt::AlignCenter, QString::number(on.size()));
            }
        }
    }
    // The drag preview applies the same midnight rule as relayout(). Days outside m_year get an
    // invalid rect from cellRect() and are skipped.
    if (m_drag.isDragging()) {
        // the days the dragged appointment would take
        const QDateTime end = m_drag.finish();
        QDate last = end.date();
        if (end.time() == QTime(0, 0) && last > m_drag.start().date())
            last = last.addDays(-1);
        p.setPen(QPen(pal.selectedBorder, 2, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        for (QDate d = m_drag.start().date(); d <= last && d.year() <= m_year; d = d.addDays(1))
            if (const QRect cell = cellRect(d); cell.isValid())
                p.drawRect(cell.adjusted(2, 2, -3, -3));
    }
}

void SchedulerYearView::mousePressEvent(QMouseEvent *event)
{
    setFocus();
    // Any previous drag is dropped before the new press is handled, whichever button it is.
    m_drag.reset();
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    const QDate d = dateAt(pos);
    if (!d.isValid())
        return;
    // The clicked day becomes the selected range, 8:00 to 9:00.
    m_owner->setSelectedRange(QDateTime(d, QTime(8, 0)), QDateTime(d, QTime(9, 0)));
    const QList<int> on = m_byDay.value(d);
    if (on.isEmpty()) {
        m_owner->clearSelection();
        return;
    }
    m_owner->selectEvent(m_owner->shownEvents().at(on.first()), event->modifiers() & Qt::ControlModifier);
    // The drag is anchored at midnight of the clicked day, and moves are measured from there.
    m_drag.press(on.first(), pos, QDateTime(d, QTime(0, 0)), false);
}

void SchedulerYearView::mouseMoveEvent(QMouseEvent *event)
{
    // The move is ignored unless the left button is held and a press has started a drag on an
    // appointment.
    if (!(event->buttons() & Qt::LeftButton) || m_drag.index() < 0)
        return;
    const QPoint pos = event->position().toPoint();
    const QDate d = dateAt(pos);
    // The pointer's day is passed at midnight, or as a null time outside the grid. The step of
    // 86400, a day in seconds, keeps moves to whole days. The view repaints only when follow()
    // reports a change.
    if (m_drag.follow(m_owner->shownEvents().at(m_drag.index()), pos, d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime(),
                      86400))
        update();
}

void SchedulerYearView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    update();
    // The repaint is scheduled first, and release() then passes the drag to the owner.
    m_drag.release(m_owner);
}

void SchedulerYearView::mouseDoubleClickEvent(QMouseEvent *event)
{
    m_drag.reset();
    const QDate d = dateAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !d.isValid())
        return;
    // A double click on a day opens that single day in the owner's day view.
    m_owner->setViewType(Scheduler::ViewType::Day);
    m_owner->showDates(d, d);
}

void SchedulerYearView::contextMenuEvent(QContextMenuEvent *event)
{
    const QDate d = dateAt(event->pos());
    const QList<int> on = m_byDay.value(d);
    // The menu is for the day's first appointment. It gets -1 on an empty day or outside the grid,
    // since a null date has no entry in the map.
    m_owner->showMenu(on.isEmpty() ? -1 : on.first(), event->globalPos());
}

} // namespace ui
