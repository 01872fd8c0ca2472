/*
 * Draws a grid of month calendars, each with a title, weekday captions, a week number column and
 * up to six weeks, and uses clicks on it to pick what a Scheduler shows. m_firstMonth and m_rows,
 * together with the number of columns that fit the width, fix which months are shown. monthRect()
 * and dayRect() map months and days to pixels, and dateAt() maps a point back to a day. A press, a
 * drag and a release select a day range that showRange() turns into a view type and dates on the
 * scheduler. The scheduler's viewChanged signal calls follow(), which keeps its first shown date
 * on screen and repaints the shown-range highlight.
 */
#include "schedulerdatenavigator.h"

#include "scheduler.h"
#include "schedulerpainting.h"

#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

namespace ui {

SchedulerDateNavigator::SchedulerDateNavigator(Scheduler *scheduler, QWidget *parent)
    : QWidget(parent), m_scheduler(scheduler)
{
    setObjectName(QStringLiteral("schedulerDateNavigator"));
    const QDate today = QDate::currentDate();
    // The grid starts at the first day of the current month; every month kept in m_firstMonth is a
    // first of month, which dayRect() and paintEvent rely on.
    m_firstMonth = QDate(today.year(), today.month(), 1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    if (m_scheduler)
        connect(m_scheduler, &Scheduler::viewChanged, this, &SchedulerDateNavigator::follow);
}

int SchedulerDateNavigator::titleHeight() const { return fontMetrics().height() + 6; }
int SchedulerDateNavigator::cellHeight() const { return fontMetrics().height() + 3; }
int SchedulerDateNavigator::cellWidth() const { return fontMetrics().horizontalAdvance(QStringLiteral("000")) + 4; }

QSize SchedulerDateNavigator::monthSize() const
{
    // title, weekday captions, six weeks; a week number column on the left
    return QSize(8 * cellWidth() + 8, titleHeight() + 7 * cellHeight() + 6);
}

QSize SchedulerDateNavigator::sizeHint() const
{
    const QSize m = monthSize();
    // The hint asks for one column of m_rows months; a wider widget fits more columns through
    // columns().
    return QSize(m.width(), m.height() * m_rows);
}

int SchedulerDateNavigator::columns() const
{
    // Both qMax calls keep this at least 1, so the modulo and division in monthRect() never see
    // zero, even when the widget is narrower than one month.
    return qMax(1, width() / qMax(1, monthSize().width()));
}

void SchedulerDateNavigator::setRows(int rows)
{
    m_rows = qMax(1, rows);
    updateGeometry();
    update();
}

void SchedulerDateNavigator::setFirstMonth(const QDate &date)
{
    if (!date.isValid())
        return;
    m_firstMonth = QDate(date.year(), date.month(), 1);
    update();
}

void SchedulerDateNavigator::setHolidays(std::function<bool(const QDate &)> isHoliday)
{
    m_isHoliday = std::move(isHoliday);
    update();
}

void SchedulerDateNavigator::setMonthColor(std::function<QColor(int)> color)
{
    m_monthColor = std::move(color);
    update();
}

QColor SchedulerDateNavigator::monthColor(int month) const
{
    return m_monthColor ? m_monthColor(month) : QColor();
}

void SchedulerDateNavigator::setBackgroundColor(const QColor &color)
{
    m_background = color;
    update();
}

void SchedulerDateNavigator::setHolidayColor(const QColor &color)
{
    m_holiday = color;
    update();
}

void SchedulerDateNavigator::setWeekendCaption(const QColor &color, bool bold)
{
    m_weekendCaption = color;
    m_weekendBold = bold;
    update();
}

QRect SchedulerDateNavigator::monthRect(int index) const
{
    const QSize m = monthSize();
    const int cols = columns();
    const int left = (width() - cols * m.width()) / 2;
    // Months fill left to right, then down, and the whole grid is centred horizontally: with 3
    // columns, index 4 lands in column 1 of row 1.
    return QRect(left + (index % cols) * m.width(), (index / cols) * m.height(), m.width(), m.height());
}

QRect SchedulerDateNavigator::dayRect(const QDate &date) const
{
    if (!date.isValid())
        return {};
    // The month's place counts from m_firstMonth: with a first month of March 2024, any day of May
    // 2024 gets index 2. Days outside the shown months give an empty rectangle.
    const int index = int((date.year() - m_firstMonth.year()) * 12 + date.month() - m_firstMonth.month());
    if (index < 0 || index >= m_rows * columns())
        return {};
    const QRect m = monthRect(index);
    const QDate first(date.year(), date.month(), 1);
    // Columns run Monday to Sunday. If the month starts on a Wednesday (dayOfWeek 3), day 10 gets
    // offset 2 + 9 = 11, which is row 1, column 4.
    const int offset = first.dayOfWeek() - 1 + date.day() - 1;
    const int row = offset / 7, col = offset % 7;
    // The + 1 on the column skips the week number column, and the + 1 on the row skips the weekday
    // captions.
    return QRect(m.left() + 4 + (col + 1) * cellWidth(), m.top() + titleHeight() + (row + 1) * cellHeight(), cellWidth(),
                 cellHeight());
}

QDate SchedulerDateNavigator::dateAt(const QPoint &pos) const
{
    for (int i = 0; i < m_rows * columns(); ++i) {
        const QRect m = monthRect(i);
        if (!m.contains(pos))
            continue;
        const QDate month = m_firstMonth.addMonths(i);
        for (QDate d = month; d.month() == month.month(); d = d.addDays(1))
            if (dayRect(d).contains(pos))
                return d;
        // The point lies in a month but on its title, captions, week numbers or an empty cell, so
        // there is no date.
        return {};
    }
    return {};
}

void SchedulerDateNavigator::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_background);
    const SchedulerPalette &pal = SchedulerPalette::standard();
    const QLocale locale;
    const QDate today = QDate::currentDate();
    const QDate shownFirst = m_scheduler ? m_scheduler->firstDate() : QDate();
    const QDate shownLast = m_scheduler ? m_scheduler->lastDate() : QDate();
    QFont bold = font();
    bold.setBold(true);
    for (int i = 0; i < m_rows * columns(); ++i) {
        const QRect m = monthRect(i).adjusted(2, 2, -2, -2);
        const QDate month = m_firstMonth.addMonths(i);
        const QColor tint = monthColor(month.month());
        // An invalid colour, which is also the result when no month colour function is set, leaves
        // the month untinted.
        if (tint.isValid())
            p.fillRect(m, tint);
        // title with the paging arrows on the first and last month
        const QRect title(m.left(), m.top(), m.width(), titleHeight());
        p.fillRect(title, pal.header);
        p.setPen(pal.text);
        p.setFont(bold);
        p.drawText(title, Qt::AlignCenter, locale.toString(month, QStringLiteral("yyyy. MMMM")));
        // Only the first and the last month get the paging arrows; mousePressEvent tests the same
        // corners.
        if (i == 0)
            p.drawText(title.adjusted(6, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("\u25C0"));
        if (i == m_rows * columns() - 1)
            p.drawText(title.adjusted(0, 0, -6, 0), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("\u25B6"));
        // weekday captions
        for (int wd = 1; wd <= 7; ++wd) {
            const QRect cap(m.left() + 2 + wd * cellWidth(), title.bottom() + 1, cellWidth(), cellHeight());
            const bool weekend = wd >= 6;
            p.setFont(weekend && m_weekendBold ? bold : font());
            p.setPen(weekend ? m_weekendCaption : pal.text);
            p.drawText(cap, Qt::AlignCenter, locale.dayName(wd, QLocale::ShortFormat).left(2));
        }
        p.setFont(font());
        for (QDate d = month; d.month() == month.month(); d = d.addDays(1)) {
            const QRect r = dayRect(d);
            // The week number is printed on each Monday's row, and also on the row of day 1 when
            // the month does not start on a Monday.
            if (d.day() == 1 || d.dayOfWeek() == 1) {
                // week number
                p.setPen(pal.hourLine);
                p.drawText(QRect(m.left() + 2, r.top(), cellWidth(), r.height()), Qt::AlignCenter,
                           QString::number(d.weekNumber()));
            }
            // The days the scheduler shows are highlighted, even when the range runs over several
            // months.
            if (shownFirst.isValid() && d >= shownFirst && d <= shownLast)
                p.fillRect(r, pal.selectedRange);
            if (isHoliday(d))
                p.fillRect(r.adjusted(1, 1, -1, -1), m_holiday);
            if (d == today) {
                p.setPen(QPen(pal.selectedBorder, 1));
                p.drawRect(r.adjusted(0, 0, -1, -1));
            }
            p.setFont(isHoliday(d) || d == today ? bold : font());
            p.setPen(isHoliday(d) || d.dayOfWeek() >= 6 ? pal.weekendText : pal.text);
            p.drawText(r, Qt::AlignCenter, QString::number(d.day()));
        }
        p.setFont(font());
    }
}

void SchedulerDateNavigator::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    const int last = m_rows * columns() - 1;
    const QRect first = monthRect(0), end = monthRect(last);
    // The arrow hit boxes are 30 px wide and cover the title of the unadjusted month rectangles;
    // each click pages by one month.
    if (QRect(first.left(), first.top(), 30, titleHeight() + 2).contains(pos)) {
        setFirstMonth(m_firstMonth.addMonths(-1));
        return;
    }
    if (QRect(end.right() - 30, end.top(), 30, titleHeight() + 2).contains(pos)) {
        setFirstMonth(m_firstMonth.addMonths(1));
        return;
    }
    // A press outside any day stores an invalid date, which makes the later move and release
    // events do nothing.
    m_pressDate = m_dragDate = dateAt(pos);
}

void SchedulerDateNavigator::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressDate.isValid())
        return;
    const QDate d = dateAt(event->position().toPoint());
    // Moving over a gap between days keeps the last day the pointer was on.
    if (d.isValid())
        m_dragDate = d;
}

void SchedulerDateNavigator::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressDate.isValid())
        return;
    // The dates are ordered, so a drag backwards gives the same range as a drag forwards.
    const QDate a = qMin(m_pressDate, m_dragDate), b = qMax(m_pressDate, m_dragDate);
    m_pressDate = m_dragDate = {};
    showRange(a, b);
}

void SchedulerDateNavigator::showRange(QDate first, QDate last)
{
    if (!m_scheduler)
        return;
    using View = Scheduler::ViewType;
    const View type = m_scheduler->viewType();
    // A dragged range, or any click while the work week is shown, switches to the day view with
    // those days side by side.
    if (first != last || type == View::WorkWeek) {
        // several days: side by side in the day view
        m_scheduler->setViewType(View::Day);
        m_scheduler->showDates(first, last);
    } else if (type == View::Weeks || type == View::Agenda || type == View::Timeline || type == View::Gantt) {
        // keep the length of what is shown, from the day clicked
        m_scheduler->showDates(first, first.addDays(m_scheduler->firstDate().daysTo(m_scheduler->lastDate())));
    } else {
        // The day, week, month and year views get just the clicked day, and each of them widens it
        // to its own span.
        m_scheduler->showDates(first, first);
    }
}

void SchedulerDateNavigator::follow()
{
    // the shown dates stay in sight
    if (!m_scheduler)
        return;
    const QDate d = m_scheduler->firstDate();
    // The months are moved only when the first shown date falls before the first month or after
    // the day before one month past lastMonth(), so a date already in view causes no jump.
    if (d.isValid() && (d < m_firstMonth || d > lastMonth().addMonths(1).addDays(-1)))
        setFirstMonth(d);
    update();
}

} // namespace ui
