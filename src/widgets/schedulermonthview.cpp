/*
 * Draws whole Monday-to-Sunday weeks as a grid of day cells, with each shown event of the owning
 * Scheduler as a bar across the days it covers in each week row. relayout computes the bars and
 * the per-day counts of bars that do not fit from the owner's shown events and the current size.
 * It runs on setDates and on resize. Bars refer to events by index into shownEvents, so painting
 * and hit tests are right only for the list as it was at the last relayout. Mouse input becomes
 * selection, day-wise dragging, editing and new-event requests on the owner.
 */
#include "schedulermonthview.h"

#include "scheduler.h"
#include "schedulerlayout.h"
#include "schedulerpainting.h"
#include "texts.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

namespace ui {

SchedulerMonthView::SchedulerMonthView(Scheduler *owner) : QWidget(owner), m_owner(owner)
{
    setObjectName(QStringLiteral("schedulerMonthView"));
    setFocusPolicy(Qt::StrongFocus);
}

void SchedulerMonthView::setDates(const QDate &first, const QDate &last, const QDate &month)
{
    m_month = month;
    // Both ends widen to whole weeks. A first day on a Wednesday (3) moves back two days to
    // Monday, and a last day on a Friday (5) moves forward two days to Sunday. The day count is
    // then a multiple of seven.
    m_start = first.addDays(1 - first.dayOfWeek());
    const QDate end = last.addDays(7 - last.dayOfWeek());
    m_weeks = int(m_start.daysTo(end) + 1) / 7;
    relayout();
}

int SchedulerMonthView::headerHeight() const { return fontMetrics().height() + 8; }
int SchedulerMonthView::laneHeight() const { return fontMetrics().height() + 4; }

QRect SchedulerMonthView::cellRect(const QDate &date) const
{
    // A date outside the grid gives a null rectangle.
    if (m_weeks == 0 || date < m_start)
        return {};
    const int offset = int(m_start.daysTo(date));
    if (offset >= m_weeks * 7)
        return {};
    // Integer division can leave a few unused pixels at the right and bottom. For example, offset
    // 9 falls in column 2 of row 1.
    const int w = width() / 7, h = (height() - headerHeight()) / m_weeks;
    return QRect((offset % 7) * w, headerHeight() + (offset / 7) * h, w, h);
}

int SchedulerMonthView::lanesPerCell() const
{
    if (m_weeks == 0)
        return 0;
    // The cell height minus the day-number line (font height + 4), divided by the lane height.
    const int h = (height() - headerHeight()) / m_weeks;
    // the day's number, then the lanes; one lane is kept for "+n more"
    return qMax(0, (h - fontMetrics().height() - 4) / laneHeight());
}

void SchedulerMonthView::relayout()
{
    m_bars.clear();
    m_hidden.clear();
    const QList<SchedulerEvent> &events = m_owner->shownEvents();
    const int capacity = lanesPerCell();
    for (int week = 0; week < m_weeks; ++week) {
        const QDate monday = m_start.addDays(7 * week), sunday = monday.addDays(6);
        QList<SchedulerLayout::SpanItem> spans;
        QList<int> index;
        for (int i = 0; i < events.size(); ++i) {
            const SchedulerEvent &e = events[i];
            const QDateTime end = e.effectiveFinish();
            // A finish at midnight after the start is exclusive, so the last shown day is the one
            // before it. The max keeps last from falling before the start day.
            const QDate last = end > e.start && end.time() == QTime(0, 0) ? end.date().addDays(-1) : end.date();
            SchedulerLayout::SpanItem s;
            s.first = qMax(e.start.date(), monday);
            // Clipping to the week splits a multi-week appointment into one bar per row. One
            // running Saturday to Tuesday gives Saturday–Sunday in one row and Monday–Tuesday in
            // the next.
            s.last = qMin(qMax(last, e.start.date()), sunday);
            if (s.first > s.last)
                continue;
            // The index in shownEvents breaks ties, so at an equal first day and length the
            // earlier event gets the lower lane.
            s.order = i;
            spans << s;
            index << i;
        }
        SchedulerLayout::layoutLanes(spans);
        for (int k = 0; k < spans.size(); ++k) {
            const auto &s = spans[k];
            // a bar that does not fit leaves a "+n" on each of its days
            const bool fits = s.lane < capacity - 1 || (s.lane == capacity - 1 && [&] {
                for (QDate d = s.first; d <= s.last; d = d.addDays(1))
                    if (SchedulerLayout::lanesOn(spans, d) > capacity)
                        return false;
                return true;
            }());
            if (!fits) {
                for (QDate d = s.first; d <= s.last; d = d.addDays(1))
                    ++m_hidden[d];
                continue;
            }
            // The bar reaches from its first cell's left edge to its last cell's right edge, inset
            // by a couple of pixels.
            const QRect a = cellRect(s.first), b = cellRect(s.last);
            // Lanes start below the day number, laneHeight apart.
            const int y = a.top() + fontMetrics().height() + 4 + s.lane * laneHeight();
            m_bars << Bar{index[k], QRect(a.left() + 2, y, b.right() - a.left() - 3, laneHeight() - 2),
                          s.first, s.last, s.lane};
        }
    }
    update();
}

int SchedulerMonthView::hiddenOn(const QDate &date) const { return m_hidden.value(date); }

// A bar split across weeks is found at its first row. An event with no drawn bar gives a null
// rectangle.
QRect SchedulerMonthView::eventRect(const QString &key) const
{
    for (const Bar &b : m_bars)
        if (Scheduler::eventKey(m_owner->shownEvents().at(b.index)) == key)
            return b.rect;
    return {};
}

// The first bar containing the point wins; -1 means empty space.
int SchedulerMonthView::eventAt(const QPoint &pos) const
{
    for (const Bar &b : m_bars)
        if (b.rect.contains(pos))
            return b.index;
    return -1;
}

QDate SchedulerMonthView::dateAt(const QPoint &pos) const
{
    // The header has no date. A width below seven would make the column width zero.
    if (m_weeks == 0 || pos.y() < headerHeight() || width() < 7)
        return {};
    // h is kept at least 1 so a very short widget cannot divide by zero.
    const int w = width() / 7, h = qMax(1, (height() - headerHeight()) / m_weeks);
    // Points past the right or bottom edge map to the last column or row.
    const int col = qBound(0, pos.x() / w, 6), row = qBound(0, (pos.y() - headerHeight()) / h, m_weeks - 1);
    return m_start.addDays(row * 7 + col);
}

void SchedulerMonthView::resizeEvent(QResizeEvent *)
{
    relayout();
}

void SchedulerMonthView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const SchedulerPalette &pal = SchedulerPalette::standard();
    p.fillRect(rect(), pal.background);
    const QLocale locale;
    const int w = width() / 7;
    p.fillRect(QRect(0, 0, width(), headerHeight()), pal.header);
    for (int d = 0; d < 7; ++d) {
        p.setPen(d >= 5 ? pal.weekendText : pal.text);
        // dayName takes 1 for Monday, matching the grid's first column. Columns 5 and 6 are
        // Saturday and Sunday.
        p.drawText(QRect(d * w, 0, w, headerHeight()), Qt::AlignCenter, locale.dayName(d + 1));
    }
    const QList<SchedulerEvent> &events = m_owner->shownEvents();
    const QDateTime rangeStart = m_owner->selectionStart(), rangeFinish = m_owner->selectionFinish();
    // The selected time range is shaded only while no appointment is selected.
    const bool showRange = rangeStart.isValid() && m_owner->selectedEvents().isEmpty();
    for (int i = 0; i < m_weeks * 7; ++i) {
        const QDate day = m_start.addDays(i);
        const QRect cell = cellRect(day);
        QColor fill = !m_month.isValid() || day.month() == m_month.month() ? pal.workHours : pal.otherMonth;
        // A day is shaded when its [midnight, next midnight) span overlaps the selected range.
        if (showRange && QDateTime(day, QTime(0, 0)) < rangeFinish
            && QDateTime(day.addDays(1), QTime(0, 0)) > rangeStart)
            fill = pal.selectedRange;
        p.fillRect(cell, fill);
        p.setPen(pal.dayLine);
        p.drawRect(cell.adjusted(0, 0, -1, -1));
        const QRect number(cell.left() + 2, cell.top() + 1, cell.width() - 6, fontMetrics().height() + 2);
        if (day == QDate::currentDate())
            p.fillRect(number, pal.today);
        p.setPen(day.dayOfWeek() >= 6 ? pal.weekendText : pal.text);
        // The first of a month also names the month.
        const QString caption = day.day() == 1 ? locale.toString(day, QStringLiteral("MMM d.")) : QString::number(day.day());
        p.drawText(number, Qt::AlignRight | Qt::AlignVCenter, caption);
        if (const int hidden = m_hidden.value(day)) {
            p.setPen(pal.eventBorder);
            p.drawText(cell.adjusted(4, 0, -4, -2), Qt::AlignRight | Qt::AlignBottom,
                       Texts::get(QStringLiteral("scheduler.moreEvents")).arg(hidden));
        }
    }
    for (const Bar &b : m_bars) {
        // a timed appointment says when it starts
        SchedulerEvent e = events[b.index];
        // An appointment starting at midnight and lasting at least a day shows no time, and
        // neither do the continuation bars of later weeks.
        const bool wholeDays = e.start.time() == QTime(0, 0) && e.start.daysTo(e.effectiveFinish()) >= 1;
        if (!e.isAllDay() && !wholeDays && e.start.date() == b.first)
            e.caption = e.start.toString(QStringLiteral("HH:mm ")) + e.caption;
        paintEventBox(p, b.rect, e, m_owner->isSelected(e), m_owner->textColorField(), pal);
    }
    if (m_drag.isDragging()) {
        // While dragging, the cell of the drag's current start date is outlined.
        const QRect target = cellRect(m_drag.start().date());
        if (target.isValid()) {
            p.setPen(QPen(pal.selectedBorder, 2, Qt::DashLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(target.adjusted(3, 3, -4, -4));
        }
    }
}

// The day under the mouse as the drag's time: appointments move by whole days.
static QDateTime dayStart(const QDate &d)
{
    return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
}

void SchedulerMonthView::mousePressEvent(QMouseEvent *event)
{
    setFocus();
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    const QDate pressDate = dateAt(pos);
    const int index = eventAt(pos);
    // The pressed day's midnight is the drag's time, so a move is measured in whole days.
    m_drag.press(index, pos, dayStart(pressDate), false);
    if (index >= 0) {
        m_owner->selectPressed(index, event->modifiers());
        return;
    }
    m_owner->clearSelection();
    // A press on empty space selects that whole day as the time range.
    if (pressDate.isValid())
        m_owner->setSelectedRange(QDateTime(pressDate, QTime(0, 0)), QDateTime(pressDate.addDays(1), QTime(0, 0)));
}

void SchedulerMonthView::mouseMoveEvent(QMouseEvent *event)
{
    // Only a drag that began on a bar follows the mouse.
    if (!(event->buttons() & Qt::LeftButton) || m_drag.index() < 0)
        return;
    const QPoint pos = event->position().toPoint();
    if (m_drag.follow(m_owner->shownEvents().at(m_drag.index()), pos, dayStart(dateAt(pos)), 86400))
        update();
}

void SchedulerMonthView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    update();
    // The repaint is queued before release hands the drag's result to the owner.
    m_drag.release(m_owner);
}

void SchedulerMonthView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The press that began the double click also started a drag, which is dropped here.
    m_drag.reset();
    const QPoint pos = event->position().toPoint();
    const int index = eventAt(pos);
    if (index >= 0) {
        m_owner->editEvent(m_owner->shownEvents().at(index));
        return;
    }
    const QDate d = dateAt(pos);
    if (d.isValid())
        m_owner->newEvent(QDateTime(d, QTime(8, 0)), QDateTime(d, QTime(8, 0)).addSecs(m_owner->timeScale() * 60));
}

void SchedulerMonthView::contextMenuEvent(QContextMenuEvent *event)
{
    // An index of -1 means the menu was opened over empty space.
    m_owner->showMenu(eventAt(event->pos()), event->globalPos());
}

} // namespace ui
