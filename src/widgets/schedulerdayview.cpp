/*
 * Lays out and paints the owner's shown events across a list of days, and turns mouse input into
 * selections, drags and edits. relayout() rebuilds m_pieces from shownEvents(). All-day events and
 * events of a full day or more go into lanes of the fixed band under the header. The rest get
 * columns per day from SchedulerLayout::layoutDay. Each piece keeps an unscrolled rect and an
 * index into shownEvents(). Painting, hit tests and eventRect() read the pieces through shown(),
 * so relayout() has to run again whenever the days, the owner's list or the size change. A press
 * on a piece starts a SchedulerDrag, which release() commits through the owner; a press on empty
 * time anchors a selected range.
 */
#include "schedulerdayview.h"

#include "scheduler.h"
#include "schedulerlayout.h"
#include "schedulerpainting.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace ui {

namespace {

// Pixels above a timed piece's bottom edge where a press resizes instead of moving, and where
// hovering shows the resize cursor.
constexpr int kResizeMargin = 5;

// Band events are flagged all-day or last a whole day or more by the wall clock. For example,
// 09:00 to 09:00 the next day gives 86,400,000 ms and goes to the band, while 09:00 to 08:59 the
// next day stays a timed piece on both days.
bool inBand(const SchedulerEvent &e)
{
    return e.isAllDay() || wallKey(e.effectiveFinish()) - wallKey(e.start) >= 24 * 3600 * 1000LL;
}

// Seconds from the day's midnight by the wall clock, clipped to the day.
qint64 secondsIn(const QDate &day, const QDateTime &dt)
{
    // A time on an earlier day clips to 0 and a later day to 86400, the day's end. So an event
    // from yesterday until 02:00 covers 0..7200 of this day.
    if (dt.date() < day)
        return 0;
    if (dt.date() > day)
        return 24 * 3600;
    // Pure clock arithmetic: 13:30 gives 48600 seconds, whatever the zone does that day.
    return QTime(0, 0).secsTo(dt.time());
}

} // namespace

SchedulerDayView::SchedulerDayView(Scheduler *owner) : QAbstractScrollArea(owner), m_owner(owner)
{
    setObjectName(QStringLiteral("schedulerDayView"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Without tracking, mouseMoveEvent gets no button-less moves, and the resize cursor on hover
    // depends on those.
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Scrolling only shifts timed pieces at paint time through shown(), so a repaint is enough and
    // no relayout is needed.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
}

void SchedulerDayView::setDays(const QList<QDate> &days)
{
    m_days = days;
    relayout();
}

int SchedulerDayView::rowHeight() const { return fontMetrics().height() + 6; }
// One row per time-scale step, and at least one row per hour. Scale 15 gives 4 rows; scale 60 or
// more gives 1. With a 20 px row, an hour is 80 px at scale 15.
int SchedulerDayView::hourHeight() const { return rowHeight() * qMax(1, 60 / m_owner->timeScale()); }
int SchedulerDayView::rulerWidth() const { return fontMetrics().horizontalAdvance(QStringLiteral("00:00")) + 18; }
int SchedulerDayView::headerHeight() const { return fontMetrics().height() + 10; }
// Keeps at least one lane's height even with no band events, so the band never collapses.
int SchedulerDayView::allDayHeight() const { return qMax(1, m_allDayLanes) * (fontMetrics().height() + 6) + 6; }
int SchedulerDayView::hoursTop() const { return headerHeight() + allDayHeight(); }
int SchedulerDayView::dayWidth() const
{
    // Integer division leaves the remainder at the right unused. For example, 700 px with a 60 px
    // ruler and 7 days gives 91 px per day, and 3 px stay empty.
    return m_days.isEmpty() ? 0 : qMax(1, (viewport()->width() - rulerWidth()) / int(m_days.size()));
}
int SchedulerDayView::dayLeft(int day) const { return rulerWidth() + day * dayWidth(); }

void SchedulerDayView::relayout()
{
    // Cleared before the empty check so an empty day list leaves no stale pieces to paint or hit.
    m_pieces.clear();
    m_allDayLanes = 0;
    const QList<SchedulerEvent> &events = m_owner->shownEvents();
    if (m_days.isEmpty()) {
        viewport()->update();
        return;
    }
    const QDate first = m_days.first(), last = m_days.last();

    // the band of all-day and long appointments
    QList<SchedulerLayout::SpanItem> spans;
    QList<int> spanIndex;
    for (int i = 0; i < events.size(); ++i) {
        const SchedulerEvent &e = events[i];
        if (!inBand(e))
            continue;
        // The finish minus one second marks the last covered day, so an event ending exactly at
        // midnight does not spill onto the next day. An event with no length uses its start day.
        const QDate endDay = e.effectiveFinish() > e.start ? e.effectiveFinish().addSecs(-1).date() : e.start.date();
        SchedulerLayout::SpanItem s;
        // Clipped to the shown days; a span wholly outside them ends with first after last and is
        // dropped.
        s.first = qMax(e.start.date(), first);
        s.last = qMin(endDay, last);
        if (s.first > s.last)
            continue;
        // spanIndex runs parallel to spans and is read with the same k after layoutLanes to find
        // the event again.
        s.order = i;
        spans << s;
        spanIndex << i;
    }
    SchedulerLayout::layoutLanes(spans);
    const int laneHeight = fontMetrics().height() + 6;
    for (int k = 0; k < spans.size(); ++k) {
        const auto &s = spans[k];
        // The highest lane used sets m_allDayLanes, which sizes the band and so moves hoursTop()
        // and every timed piece.
        m_allDayLanes = qMax(m_allDayLanes, s.lane + 1);
        // a and b are the columns of the clipped first and last days. The rect runs from a's left
        // edge to b's right edge, inset 2 px. The piece is marked clipped at the top when the
        // event began before the first shown day.
        const int a = int(first.daysTo(s.first)), b = int(first.daysTo(s.last));
        const SchedulerEvent &e = events[spanIndex[k]];
        m_pieces << Piece{spanIndex[k],
                          QRect(dayLeft(a) + 2, headerHeight() + 3 + s.lane * laneHeight,
                                dayLeft(b) + dayWidth() - dayLeft(a) - 4, laneHeight - 2),
                          true, e.start.date() < s.first, false};
    }

    // timed appointments, day by day
    const qint64 minimum = qint64(m_owner->timeScale()) * 60;
    // minimum, one time-scale step in seconds, is also the shortest height a timed piece is drawn
    // with below.
    for (int d = 0; d < m_days.size(); ++d) {
        const QDate day = m_days[d];
        // The day's half-open range: events from earlier days that reach into it are taken, and
        // secondsIn() clips them.
        const QDateTime from(day, QTime(0, 0)), to(day.addDays(1), QTime(0, 0));
        QList<SchedulerLayout::TimedItem> items;
        QList<int> index;
        for (int i = 0; i < events.size(); ++i) {
            const SchedulerEvent &e = events[i];
            // Band events are skipped here so they are not drawn twice.
            if (inBand(e) || !e.overlaps(from, to))
                continue;
            SchedulerLayout::TimedItem it;
            it.start = secondsIn(day, e.start);
            it.finish = secondsIn(day, e.effectiveFinish());
            items << it;
            index << i;
        }
        SchedulerLayout::layoutDay(items, minimum);
        const int w = dayWidth() - 6;
        for (int k = 0; k < items.size(); ++k) {
            const auto &it = items[k];
            // Columns split w by integer division. With w = 85 and 3 columns, column 1 of span 1
            // runs from offset 28 to 56.
            const int x = dayLeft(d) + 2 + it.column * w / it.columns;
            const int x2 = dayLeft(d) + 2 + (it.column + it.span) * w / it.columns;
            // Content y from seconds: 10:30 (37800 s) with an 80 px hour gives 840. The end is at
            // least one step past the start, so a 5-minute event at scale 30 is drawn half an hour
            // tall.
            const int y = int(it.start * hourHeight() / 3600);
            const int y2 = int(qMax(it.finish, it.start + minimum) * hourHeight() / 3600);
            const SchedulerEvent &e = events[index[k]];
            // clippedBottom marks pieces continuing past this day's midnight; they offer no resize
            // edge.
            m_pieces << Piece{index[k], QRect(x, y, x2 - x - 2, qMax(y2 - y, rowHeight()) - 1), false,
                              e.start.date() < day, isEarlier(to, e.effectiveFinish())};
        }
    }
    updateScrollBar();
    viewport()->update();
}

void SchedulerDayView::updateScrollBar()
{
    // The content is 24 hours tall and a page is the viewport below the fixed header and band, so
    // the largest value puts 24:00 at the bottom.
    const int content = 24 * hourHeight();
    const int page = qMax(0, viewport()->height() - hoursTop());
    verticalScrollBar()->setPageStep(page);
    verticalScrollBar()->setSingleStep(rowHeight());
    verticalScrollBar()->setRange(0, qMax(0, content - page));
}

void SchedulerDayView::scrollToTime(const QTime &time)
{
    // Puts the time at the top of the hours area; the scroll bar clamps values past its range.
    verticalScrollBar()->setValue(QTime(0, 0).secsTo(time) * hourHeight() / 3600);
}

QRect SchedulerDayView::shown(const Piece &p) const
{
    if (p.allDay)
        return p.rect;
    // Band pieces never scroll. Timed pieces are stored in content y, so they move down by
    // hoursTop() and up by the scroll value.
    return p.rect.translated(0, hoursTop() - verticalScrollBar()->value());
}

QRect SchedulerDayView::eventRect(const QString &key) const
{
    // Pieces are added band first and then day by day, so the first match is the band piece or the
    // earliest day's piece.
    for (const Piece &p : m_pieces)
        if (Scheduler::eventKey(m_owner->shownEvents().at(p.index)) == key)
            return shown(p);
    return {};
}

int SchedulerDayView::eventAt(const QPoint &pos) const
{
    // later pieces are painted on top
    for (int k = int(m_pieces.size()) - 1; k >= 0; --k) {
        const Piece &p = m_pieces[k];
        if (!p.allDay && pos.y() < hoursTop())
            continue;
        if (shown(p).contains(pos))
            return p.index;
    }
    return -1;
}

QDateTime SchedulerDayView::timeAt(const QPoint &pos) const
{
    if (m_days.isEmpty() || pos.x() < rulerWidth() || pos.y() < hoursTop())
        return {};
    // The column is clamped so the unused pixels at the right map to the last day.
    const int d = qBound(0, (pos.x() - rulerWidth()) / dayWidth(), int(m_days.size()) - 1);
    const qint64 y = pos.y() - hoursTop() + verticalScrollBar()->value();
    // Clamped to 23:59:59 so a point below the last hour stays on the same day.
    const qint64 secs = qBound<qint64>(qint64(0), y * 3600 / hourHeight(), qint64(24 * 3600 - 1));
    return QDateTime(m_days[d], QTime(0, 0).addSecs(int(secs)));
}

qint64 SchedulerDayView::step() const
{
    return m_owner->timeScale() * 60;
}

QDateTime SchedulerDayView::snap(const QDateTime &dt) const
{
    return SchedulerDrag::floorToStep(dt, step());
}

void SchedulerDayView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Piece rects depend on the day width, so a resize lays everything out again.
    relayout();
}

void SchedulerDayView::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    const QRect all = viewport()->rect();
    const SchedulerPalette &pal = SchedulerPalette::standard();
    p.fillRect(all, pal.background);
    const int top = hoursTop();
    const int scroll = verticalScrollBar()->value();
    const int hh = hourHeight();
    const int rows = qMax(1, 60 / m_owner->timeScale());
    const QList<SchedulerEvent> &events = m_owner->shownEvents();

    // hours area
    p.save();
    // Clips scrolled content so it never paints over the header and band, which are drawn after
    // restore().
    p.setClipRect(QRect(0, top, all.width(), all.height() - top));
    for (int d = 0; d < m_days.size(); ++d) {
        // Working hours are 08:00 for nine hours. Only days other than Saturday and Sunday
        // (dayOfWeek 6 and 7) get them filled.
        const QRect work(dayLeft(d), top - scroll + 8 * hh, dayWidth(), 9 * hh);
        const bool weekend = m_days[d].dayOfWeek() >= 6;
        p.fillRect(QRect(dayLeft(d), top - scroll, dayWidth(), 24 * hh), pal.offHours);
        if (!weekend)
            p.fillRect(work, pal.workHours);
    }
    // the selected empty range
    if (m_owner->selectionStart().isValid() && m_owner->selectedEvents().isEmpty()) {
        for (int d = 0; d < m_days.size(); ++d) {
            const QDateTime a = qMax(m_owner->selectionStart(), QDateTime(m_days[d], QTime(0, 0)));
            const QDateTime b = qMin(m_owner->selectionFinish(), QDateTime(m_days[d].addDays(1), QTime(0, 0)));
            if (a >= b)
                continue;
            const int y1 = int(secondsIn(m_days[d], a) * hh / 3600), y2 = int(secondsIn(m_days[d], b) * hh / 3600);
            p.fillRect(QRect(dayLeft(d) + 1, top - scroll + y1, dayWidth() - 1, y2 - y1), pal.selectedRange);
        }
    }
    for (int h = 0; h < 24; ++h) {
        for (int r = 0; r < rows; ++r) {
            const int y = top - scroll + h * hh + r * hh / rows;
            p.setPen(r == 0 ? pal.hourLine : pal.rowLine);
            p.drawLine(rulerWidth(), y, all.width(), y);
        }
    }
    // Going to size() also draws the right edge of the last day.
    for (int d = 0; d <= m_days.size(); ++d) {
        p.setPen(pal.dayLine);
        p.drawLine(dayLeft(d), top, dayLeft(d), all.height());
    }
    // the ruler shows hours and their minutes
    p.fillRect(QRect(0, top, rulerWidth(), all.height() - top), pal.header);
    QFont small = font();
    small.setPointSizeF(font().pointSizeF() * 0.8);
    for (int h = 0; h < 24; ++h) {
        const int y = top - scroll + h * hh;
        p.setPen(pal.hourLine);
        p.drawLine(4, y, rulerWidth() - 2, y);
        p.setPen(pal.text);
        p.setFont(font());
        p.drawText(QRect(0, y + 1, rulerWidth() - 4, rowHeight()), Qt::AlignRight | Qt::AlignTop,
                   QStringLiteral("%1:00").arg(h, 2, 10, QLatin1Char('0')));
        p.setFont(small);
        // Minute labels for the inner rows: scale 15 gives ":15", ":30" and ":45".
        for (int r = 1; r < rows; ++r)
            p.drawText(QRect(0, y + r * hh / rows + 1, rulerWidth() - 4, rowHeight()), Qt::AlignRight | Qt::AlignTop,
                       QStringLiteral(":%1").arg(r * m_owner->timeScale(), 2, 10, QLatin1Char('0')));
    }
    p.setFont(font());
    // Painted in list order, so later pieces overlap earlier ones; this is why eventAt() searches
    // backwards.
    for (const Piece &piece : m_pieces)
        if (!piece.allDay)
            paintEventBox(p, shown(piece), events[piece.index], m_owner->isSelected(events[piece.index]),
                          m_owner->textColorField(), pal);
    // where a dragged appointment would go
    if (m_drag.isDragging()) {
        // The proposal is a dashed outline on every day it touches, at least one row tall.
        for (int d = 0; d < m_days.size(); ++d) {
            const QDateTime from(m_days[d], QTime(0, 0)), to(m_days[d].addDays(1), QTime(0, 0));
            if (!(m_drag.start() < to && m_drag.finish() > from))
                continue;
            const int y1 = int(secondsIn(m_days[d], m_drag.start()) * hh / 3600);
            const int y2 = int(secondsIn(m_days[d], m_drag.finish()) * hh / 3600);
            p.setPen(QPen(pal.selectedBorder, 2, Qt::DashLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRect(dayLeft(d) + 3, top - scroll + y1, dayWidth() - 7, qMax(y2 - y1, rowHeight())));
        }
    }
    p.restore();

    // header and the all-day band stay in place
    p.fillRect(QRect(0, 0, all.width(), top), pal.header);
    const QLocale locale;
    // narrow days fall back to shorter forms of the date, the same for all
    QString headerFormat;
    // Tries the owner's format, then "MM.dd. ddd", then "d". The first one that fits every shown
    // day within dayWidth() - 6 is used for all days. When none fits, "d" stays.
    for (const QString &format : {m_owner->dayHeaderFormat(), QStringLiteral("MM.dd. ddd"), QStringLiteral("d")}) {
        headerFormat = format;
        bool fits = true;
        for (const QDate &day : std::as_const(m_days))
            fits = fits && fontMetrics().horizontalAdvance(locale.toString(day, format)) <= dayWidth() - 6;
        if (fits)
            break;
    }
    for (int d = 0; d < m_days.size(); ++d) {
        const QRect head(dayLeft(d), 0, dayWidth(), headerHeight());
        if (m_days[d] == QDate::currentDate())
            p.fillRect(head, pal.today);
        p.setPen(pal.dayLine);
        p.drawRect(head.adjusted(0, 0, 0, -1));
        p.setPen(m_days[d].dayOfWeek() >= 6 ? pal.weekendText : pal.text);
        p.drawText(head, Qt::AlignCenter, locale.toString(m_days[d], headerFormat));
        p.setPen(pal.dayLine);
        p.drawLine(dayLeft(d), headerHeight(), dayLeft(d), top);
    }
    p.setPen(pal.hourLine);
    p.drawLine(0, top - 1, all.width(), top - 1);
    // Band pieces are painted last, unscrolled, on top of the header fill.
    for (const Piece &piece : m_pieces)
        if (piece.allDay)
            paintEventBox(p, piece.rect, events[piece.index], m_owner->isSelected(events[piece.index]),
                          m_owner->textColorField(), pal);
}

void SchedulerDayView::mousePressEvent(QMouseEvent *event)
{
    // Focus is taken before the button check, so any click focuses the view.
    setFocus();
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    const int index = eventAt(pos);
    if (index >= 0) {
        m_owner->selectPressed(index, event->modifiers());
        bool resize = false;
        // A resize needs the press within kResizeMargin of the bottom of a visible, not
        // bottom-clipped timed piece of the same event.
        for (const Piece &p : m_pieces)
            if (p.index == index && !p.allDay && !p.clippedBottom && shown(p).contains(pos)
                && pos.y() >= shown(p).bottom() - kResizeMargin)
                resize = true;
        // The drag stays pending until the mouse has moved the start distance, so a plain click
        // only selects.
        m_drag.press(index, pos, timeAt(pos), resize);
        return;
    }
    // On empty time, selects one snapped step. At scale 30, a press at 10:47 selects 10:30 to
    // 11:00.
    m_drag.reset();
    m_owner->clearSelection();
    const QDateTime t = timeAt(pos);
    if (t.isValid()) {
        m_rangeAnchor = snap(t);
        m_owner->setSelectedRange(m_rangeAnchor, m_rangeAnchor.addSecs(step()));
    }
}

void SchedulerDayView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (!(event->buttons() & Qt::LeftButton)) {
        // show where the end can be dragged
        bool edge = false;
        for (const Piece &p : m_pieces)
            if (!p.allDay && !p.clippedBottom && shown(p).contains(pos) && pos.y() >= shown(p).bottom() - kResizeMargin
                && pos.y() >= hoursTop())
                edge = true;
        viewport()->setCursor(edge ? Qt::SizeVerCursor : Qt::ArrowCursor);
        return;
    }
    if (m_drag.index() < 0) {
        const QDateTime t = timeAt(pos);
        // The range always covers both anchor and mouse steps. At scale 30, dragging from 10:30 up
        // to 09:10 selects 09:00 to 11:00.
        if (m_rangeAnchor.isValid() && t.isValid()) {
            const QDateTime s = snap(t);
            if (s >= m_rangeAnchor)
                m_owner->setSelectedRange(m_rangeAnchor, s.addSecs(step()));
            else
                m_owner->setSelectedRange(s, m_rangeAnchor.addSecs(step()));
        }
        return;
    }
    // whole steps of the ruler; whole days for all-day appointments
    const SchedulerEvent &e = m_owner->shownEvents().at(m_drag.index());
    // Band events move by whole days, but resizing them uses the ruler step. kind() may still be
    // Pending here; follow() promotes it.
    if (m_drag.follow(e, pos, timeAt(pos), inBand(e) && m_drag.kind() != SchedulerDrag::Kind::Resize ? 86400 : step()))
        viewport()->update();
}

void SchedulerDayView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The anchor is cleared and a repaint drops the dashed outline; release() then commits and
    // resets the drag.
    m_rangeAnchor = {};
    viewport()->update();
    m_drag.release(m_owner);
}

void SchedulerDayView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Resets the drag so a double click never leaves a pending press.
    m_drag.reset();
    const int index = eventAt(event->position().toPoint());
    if (index >= 0) {
        m_owner->editEvent(m_owner->shownEvents().at(index));
        return;
    }
    // On empty time, the range selected by the preceding press becomes the new event's times.
    if (m_owner->selectionStart().isValid())
        m_owner->newEvent(m_owner->selectionStart(), m_owner->selectionFinish());
}

void SchedulerDayView::contextMenuEvent(QContextMenuEvent *event)
{
    // eventAt() gives -1 over empty space, and the owner builds the menu for that case.
    m_owner->showMenu(eventAt(event->pos()), event->globalPos());
}

} // namespace ui
