/*
 * Draws the scheduler's shown events as horizontal bars along a day axis, either as a timeline
 * (overlapping events packed into lanes) or as a Gantt chart (one row per event, with a caption
 * column on the left). relayout() turns the owner's shownEvents() into m_items, pairs of event
 * index and lane, and sets the scroll ranges. xOf() and timeAt() convert between times and
 * viewport x using m_dayWidth pixels per day and the horizontal scroll value. itemRect() gives the
 * bar that painting, hit-testing and the end-edge test all share. m_items holds indexes into
 * shownEvents(), so it is only valid for the list that relayout() last saw.
 */
#include "schedulertimelineview.h"

#include "scheduler.h"
#include "schedulerlayout.h"
#include "schedulerpainting.h"
#include "texts.h"

#include <QContextMenuEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace ui {

// Mouse tracking lets a hover with no button pressed change the cursor over a bar's end. Scrolling
// only needs a repaint, because xOf() and itemRect() subtract the current scroll values.
SchedulerTimelineView::SchedulerTimelineView(Scheduler *owner, Mode mode)
    : QAbstractScrollArea(owner), m_owner(owner), m_mode(mode)
{
    setObjectName(mode == Mode::Timeline ? QStringLiteral("schedulerTimelineView") : QStringLiteral("schedulerGanttView"));
    if (mode == Mode::Gantt)
        m_dayWidth = 60;
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
}

// Two text rows, week captions above day captions, each the font height plus 6; a 14-pixel font
// gives 40.
int SchedulerTimelineView::headerHeight() const { return 2 * (fontMetrics().height() + 6); }
int SchedulerTimelineView::laneHeight() const { return m_mode == Mode::Gantt ? fontMetrics().height() + 10 : 2 * fontMetrics().height() + 10; }
int SchedulerTimelineView::leftWidth() const { return m_mode == Mode::Gantt ? 260 : 0; }

void SchedulerTimelineView::setDayWidth(int pixels)
{
    // Kept to 20..2000 pixels per day, so the divisions by the day width below never see zero from
    // here.
    m_dayWidth = qBound(20, pixels, 2000);
    relayout();
}

void SchedulerTimelineView::setDates(const QDate &first, const QDate &last)
{
    m_first = first;
    m_last = last;
    relayout();
}

void SchedulerTimelineView::relayout()
{
    m_items.clear();
    const QList<SchedulerEvent> &events = m_owner->shownEvents();
    if (m_mode == Mode::Gantt) {
        // a row each, by start (the shown events come by start)
        for (int i = 0; i < events.size(); ++i)
            m_items << Item{i, int(m_items.size())};
        m_lanes = int(m_items.size());
    } else {
        // the day columns' rule along the whole range: lanes for columns
        QList<SchedulerLayout::TimedItem> timed;
        // Times become seconds from midnight of the first shown day, measured with wallSecsTo.
        const QDateTime origin(m_first, QTime(0, 0));
        for (const SchedulerEvent &e : events) {
            SchedulerLayout::TimedItem t;
            t.start = wallSecsTo(origin, e.start);
            t.finish = wallSecsTo(origin, e.effectiveFinish());
            timed << t;
        }
        // an item is at least as long as a few pixels' worth, so that what
        // would be drawn on top of each other never shares a lane
        const qint64 minimum = qMax<qint64>(1, 86400LL * 40 / qMax(1, m_dayWidth));
        // layoutDay fills in each item's column, which becomes its lane here.
        SchedulerLayout::layoutDay(timed, minimum);
        m_lanes = 0;
        for (int i = 0; i < timed.size(); ++i) {
            m_items << Item{i, timed[i].column};
            // The lane count is the highest column plus one; with no events it is 0.
            m_lanes = qMax(m_lanes, timed[i].column + 1);
        }
    }
    // Both end days are included: Monday to Sunday is 7 days, so at 100 px that is 700 px plus the
    // caption column.
    const int days = m_first.isValid() ? int(m_first.daysTo(m_last)) + 1 : 0;
    const int width = leftWidth() + days * m_dayWidth;
    const int height = headerHeight() + m_lanes * laneHeight();
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(m_dayWidth / 4 + 1);
    // The scroll range is the content minus the viewport, so the last page ends flush. It is 0
    // when everything fits.
    horizontalScrollBar()->setRange(0, qMax(0, width - viewport()->width()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(laneHeight());
    verticalScrollBar()->setRange(0, qMax(0, height - viewport()->height()));
    viewport()->update();
}

int SchedulerTimelineView::xOf(const QDateTime &t) const
{
    const QDateTime origin(m_first, QTime(0, 0));
    // Clamped to the shown range, so events reaching past either end stop at the edge. At 100 px
    // per day, 1.5 days (129600 s) gives 150 px.
    const qint64 secs = qBound<qint64>(0, wallSecsTo(origin, t), (m_first.daysTo(m_last) + 1) * 86400LL);
    return leftWidth() + int(secs * m_dayWidth / 86400) - horizontalScrollBar()->value();
}

QDateTime SchedulerTimelineView::timeAt(int x) const
{
    // The inverse of xOf(), without the clamp: x left of the range gives times before m_first.
    const qint64 secs = qint64(x - leftWidth() + horizontalScrollBar()->value()) * 86400 / qMax(1, m_dayWidth);
    return QDateTime(m_first, QTime(0, 0)).addSecs(secs);
}

QRect SchedulerTimelineView::itemRect(const Item &item) const
{
    const SchedulerEvent &e = m_owner->shownEvents().at(item.index);
    const int left = xOf(e.start);
    // A bar is at least 6 px wide, so a zero-length event stays visible and can be clicked.
    const int right = qMax(left + 6, xOf(e.effectiveFinish()));
    const int top = headerHeight() + item.lane * laneHeight() - verticalScrollBar()->value();
    return QRect(left, top + 2, right - left, laneHeight() - 4);
}

// Returns -1 when the index has no laid-out item.
int SchedulerTimelineView::laneOf(int index) const
{
    for (const Item &it : m_items)
        if (it.index == index)
            return it.lane;
    return -1;
}

QRect SchedulerTimelineView::eventRect(const QString &key) const
{
    for (const Item &it : m_items)
        if (Scheduler::eventKey(m_owner->shownEvents().at(it.index)) == key)
            return itemRect(it);
    return {};
}

// The first matching item in m_items wins.
int SchedulerTimelineView::eventAt(const QPoint &pos) const
{
    for (const Item &it : m_items) {
        QRect r = itemRect(it);
        if (m_mode == Mode::Gantt)
            r.setLeft(0); // the caption column selects its row too
        if (r.contains(pos))
            return it.index;
    }
    return -1;
}

void SchedulerTimelineView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The base class runs first so the page steps use the new viewport size.
    relayout();
}

void SchedulerTimelineView::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    const SchedulerPalette &pal = SchedulerPalette::standard();
    const QRect area = viewport()->rect();
    p.fillRect(area, pal.background);
    if (!m_first.isValid())
        return;
    const QLocale locale;
    const int rowH = fontMetrics().height() + 6;
    const int header = headerHeight();
    // days: weekend shading, lines, minor captions
    for (QDate d = m_first; d <= m_last; d = d.addDays(1)) {
        const int x = xOf(QDateTime(d, QTime(0, 0)));
        const int x2 = xOf(QDateTime(d.addDays(1), QTime(0, 0)));
        // Days that are wholly off-screen, or scrolled behind the Gantt caption column, are
        // skipped.
        if (x2 < leftWidth() || x > area.right())
            continue;
        const QRect column(x, header, x2 - x, area.height() - header);
        // In Qt's dayOfWeek, 6 and 7 are Saturday and Sunday; Monday (1) gets the stronger day
        // line.
        if (d.dayOfWeek() >= 6)
            p.fillRect(column, pal.offHours);
        if (d == QDate::currentDate())
            p.fillRect(column, pal.today.lighter(115));
        p.setPen(d.dayOfWeek() == 1 ? pal.dayLine : pal.rowLine);
        p.drawLine(x, rowH, x, area.bottom());
        const QRect minor(x, rowH, x2 - x, rowH);
        p.fillRect(minor.adjusted(1, 0, 0, 0), pal.header);
        p.setPen(d.dayOfWeek() >= 6 ? pal.weekendText : pal.text);
        // The longer caption is only used when a day is at least 120 px wide.
        const QString caption = m_dayWidth >= 120 ? locale.toString(d, QStringLiteral("MM.dd. dddd"))
                                                  : locale.toString(d, QStringLiteral("dd ddd"));
        p.drawText(minor.adjusted(3, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   fontMetrics().elidedText(caption, Qt::ElideRight, minor.width() - 5));
    }
    // weeks: the major captions
    for (QDate w = m_first.addDays(1 - m_first.dayOfWeek()); w <= m_last; w = w.addDays(7)) {
        const QDate a = qMax(w, m_first), b = qMin(w.addDays(6), m_last);
        const int x = xOf(QDateTime(a, QTime(0, 0)));
        const int x2 = xOf(QDateTime(b.addDays(1), QTime(0, 0)));
        const QRect major(x, 0, x2 - x, rowH);
        p.fillRect(major.adjusted(1, 0, 0, 0), pal.header.darker(104));
        p.setPen(pal.dayLine);
        p.drawLine(x, 0, x, rowH);
        p.setPen(pal.text);
        // The caption names the whole week's dates even when the week is clipped.
        const QString caption = Texts::get(QStringLiteral("scheduler.weekCaption"))
                                    .arg(w.weekNumber())
                                    .arg(locale.toString(w, QStringLiteral("yyyy.MM.dd.")),
                                         locale.toString(w.addDays(6), QStringLiteral("MM.dd.")));
        p.drawText(major.adjusted(4, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   fontMetrics().elidedText(caption, Qt::ElideRight, qMax(0, major.width() - 6)));
    }
    p.setPen(pal.dayLine);
    p.drawLine(area.left(), header - 1, area.right(), header - 1);

    const QList<SchedulerEvent> &events = m_owner->shownEvents();
    // Only a message is drawn here; the drag outline and the caption column still follow.
    if (events.isEmpty()) {
        p.setPen(pal.text);
        p.drawText(area.adjusted(0, header, 0, 0), Qt::AlignCenter, Texts::get(QStringLiteral("grid.noData")));
    }
    // The clip keeps bars out of the header and the caption column.
    p.setClipRect(QRect(leftWidth(), header, area.width() - leftWidth(), area.height() - header));
    for (const Item &it : std::as_const(m_items)) {
        const QRect r = itemRect(it);
        if (r.bottom() < header || r.top() > area.bottom() || r.right() < leftWidth() || r.left() > area.right())
            continue;
        paintEventBox(p, r, events.at(it.index), m_owner->isSelected(events.at(it.index)), m_owner->textColorField(), pal);
    }
    if (m_drag.isDragging()) {
        // where the dragged appointment would go, in its own lane
        const int lane = laneOf(m_drag.index());
        const int left = xOf(m_drag.start());
        const int right = qMax(left + 6, xOf(m_drag.finish()));
        const int top = headerHeight() + lane * laneHeight() - verticalScrollBar()->value();
        p.setPen(QPen(pal.selectedBorder, 2, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(left, top + 1, right - left, laneHeight() - 2));
    }
    p.setClipping(false);
    // Drawn with clipping off and after the bars, so the caption column covers anything scrolled
    // under it.
    if (m_mode == Mode::Gantt) {
        // the caption column: caption, start and end of each row
        const QRect left(0, header, leftWidth(), area.height() - header);
        p.fillRect(left, pal.header);
        p.fillRect(QRect(0, 0, leftWidth(), header), pal.header.darker(104));
        p.setPen(pal.text);
        p.drawText(QRect(6, 0, leftWidth() - 8, header), Qt::AlignLeft | Qt::AlignVCenter,
                   Texts::get(QStringLiteral("scheduler.ganttTask")));
        p.setClipRect(left);
        for (const Item &it : std::as_const(m_items)) {
            const SchedulerEvent &e = events.at(it.index);
            const int top = header + it.lane * laneHeight() - verticalScrollBar()->value();
            const QRect row(0, top, leftWidth(), laneHeight());
            if (row.bottom() < header || row.top() > area.bottom())
                continue;
            if (m_owner->isSelected(e))
                p.fillRect(row, pal.selectedRange);
            p.setPen(pal.text);
            const QString when = locale.toString(e.start, QStringLiteral("MM.dd. HH:mm"));
            // Room is kept on the right for the start time, and the caption is elided to fit what
            // is left.
            const int whenWidth = fontMetrics().horizontalAdvance(when) + 10;
            p.drawText(row.adjusted(6, 0, -whenWidth, 0), Qt::AlignLeft | Qt::AlignVCenter,
                       fontMetrics().elidedText(e.caption, Qt::ElideRight, row.width() - whenWidth - 8));
            p.drawText(row.adjusted(0, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, when);
            p.setPen(pal.rowLine);
            p.drawLine(row.bottomLeft(), row.bottomRight());
        }
        p.setClipping(false);
        p.setPen(pal.dayLine);
        p.drawLine(leftWidth() - 1, 0, leftWidth() - 1, area.bottom());
    }
}

constexpr int kResizeMargin = 5;

bool SchedulerTimelineView::onEndEdge(int index, const QPoint &pos) const
{
    // There is no edge without an event or inside the caption column.
    if (index < 0 || pos.x() < leftWidth())
        return false;
    const SchedulerEvent &e = m_owner->shownEvents().at(index);
    // an end beyond the shown range has no edge to take
    if (isEarlier(QDateTime(m_last.addDays(1), QTime(0, 0)), e.effectiveFinish()))
        return false;
    for (const Item &it : m_items)
        if (it.index == index) {
            const QRect r = itemRect(it);
            // a narrow bar keeps most of its width for moving
            return r.contains(pos) && pos.x() >= r.right() - qMin(kResizeMargin, r.width() / 4);
        }
    return false;
}

qint64 SchedulerTimelineView::dragStep() const
{
    // Takes the first step of at least 4 px: timeScale()*60, an hour, then a day. At 100 px per
    // day with timeScale 30, 1800 s is 2 px, so the 3600 s step (4 px) is used.
    for (const qint64 step : {qint64(m_owner->timeScale()) * 60, qint64(3600), qint64(86400)})
        if (step * m_dayWidth / 86400 >= 4)
            return step;
    return 86400;
}

void SchedulerTimelineView::mousePressEvent(QMouseEvent *event)
{
    setFocus();
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    const int index = eventAt(pos);
    if (index >= 0) {
        // Selection happens first. The drag records the pressed time and whether the end edge was
        // hit, so it can tell a resize from a move.
        m_owner->selectPressed(index, event->modifiers());
        // the caption column of the Gantt chart selects but does not drag
        if (pos.x() >= leftWidth())
            m_drag.press(index, pos, timeAt(pos.x()), onEndEdge(index, pos));
        else
            m_drag.reset();
        return;
    }
    m_drag.reset();
    m_owner->clearSelection();
    // A click on empty space below the header selects 8:00–9:00 of the clicked day as the range
    // for a new appointment.
    if (pos.x() >= leftWidth() && pos.y() >= headerHeight()) {
        // the day clicked is the range a new appointment takes
        const QDate d = timeAt(pos.x()).date();
        m_owner->setSelectedRange(QDateTime(d, QTime(8, 0)), QDateTime(d, QTime(9, 0)));
    }
}

void SchedulerTimelineView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (!(event->buttons() & Qt::LeftButton)) {
        viewport()->setCursor(onEndEdge(eventAt(pos), pos) ? Qt::SizeHorCursor : Qt::ArrowCursor);
        return;
    }
    if (m_drag.index() < 0)
        return;
    // Over the caption column the time is null. follow() returning true means the drag changed, so
    // the outline is repainted.
    const QDateTime at = pos.x() >= leftWidth() ? timeAt(pos.x()) : QDateTime();
    if (m_drag.follow(m_owner->shownEvents().at(m_drag.index()), pos, at, dragStep()))
        viewport()->update();
}

void SchedulerTimelineView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    viewport()->update();
    // The drag result goes to the owner after the repaint is queued, so the dashed outline goes
    // away.
    m_drag.release(m_owner);
}

void SchedulerTimelineView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The drag started by the first click's press is dropped, so a double click never moves the
    // event.
    m_drag.reset();
    const QPoint pos = event->position().toPoint();
    const int index = eventAt(pos);
    if (index >= 0)
        m_owner->editEvent(m_owner->shownEvents().at(index));
    else if (pos.x() >= leftWidth() && pos.y() >= headerHeight())
        m_owner->newEvent(m_owner->selectionStart(), m_owner->selectionFinish());
}

void SchedulerTimelineView::contextMenuEvent(QContextMenuEvent *event)
{
    // eventAt() gives -1 off any event, and that is what the owner receives.
    m_owner->showMenu(eventAt(event->pos()), event->globalPos());
}

} // namespace ui
