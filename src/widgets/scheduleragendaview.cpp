/*
 * Lists the shown appointments day by day in a vertically scrolling widget, for a Scheduler that
 * owns it. setDates() and resizes call relayout(), which turns the owner's shownEvents() into a
 * flat list of fixed-height lines: a heading for each day that has appointments, then one line per
 * appointment, each line holding an index into shownEvents(). Painting, hit testing (eventAt,
 * eventRect) and the mouse handlers all read that list and hand selection, editing and menus back
 * to the owner. Because lines keep indexes rather than copies, relayout() must run again whenever
 * the owner's shown events change.
 */
#include "scheduleragendaview.h"

#include "scheduler.h"
#include "schedulerpainting.h"
#include "texts.h"

#include <QContextMenuEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace ui {

SchedulerAgendaView::SchedulerAgendaView(Scheduler *owner) : QAbstractScrollArea(owner), m_owner(owner)
{
    setObjectName(QStringLiteral("schedulerAgendaView"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    // Any scroll repaints the viewport, because paintEvent offsets every line by the scroll bar's
    // value.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
}

// Every line, heading or appointment, has this height, so eventAt() and the scroll range can work
// in plain multiples of it.
int SchedulerAgendaView::lineHeight() const { return fontMetrics().height() + 8; }

void SchedulerAgendaView::setDates(const QDate &first, const QDate &last)
{
    m_first = first;
    m_last = last;
    relayout();
}

void SchedulerAgendaView::relayout()
{
    m_lines.clear();
    const QList<SchedulerEvent> &events = m_owner->shownEvents();
    int top = 0;
    // an appointment over several days is listed on each of them
    for (QDate day = m_first; day.isValid() && day <= m_last; day = day.addDays(1)) {
        const QDateTime from(day, QTime(0, 0)), to(day.addDays(1), QTime(0, 0));
        bool heading = false;
        for (int i = 0; i < events.size(); ++i) {
            if (!events[i].overlaps(from, to))
                continue;
            if (!heading) {
                // A heading is added only before the first appointment that touches the day, so
                // days without appointments take no space.
                m_lines << Line{day, -1, top};
                top += lineHeight();
                heading = true;
            }
            m_lines << Line{day, i, top};
            top += lineHeight();
        }
    }
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(lineHeight());
    // The range is the content height minus the viewport height, never below 0: 20 lines of 24 px
    // with a 300 px viewport give 480 - 300, so the range is 0..180.
    verticalScrollBar()->setRange(0, qMax(0, top - viewport()->height()));
    viewport()->update();
}

QRect SchedulerAgendaView::eventRect(const QString &key) const
{
    // An appointment over several days has one line per day; only the first of them is found here,
    // in viewport coordinates; an appointment that is not listed gives an empty rectangle.
    for (const Line &l : m_lines)
        if (l.index >= 0 && Scheduler::eventKey(m_owner->shownEvents().at(l.index)) == key)
            return QRect(0, l.top - verticalScrollBar()->value(), viewport()->width(), lineHeight());
    return {};
}

int SchedulerAgendaView::eventAt(const QPoint &pos) const
{
    const int y = pos.y() + verticalScrollBar()->value();
    for (const Line &l : m_lines)
        if (y >= l.top && y < l.top + lineHeight())
            return l.index;
    return -1;
}

void SchedulerAgendaView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

void SchedulerAgendaView::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    const SchedulerPalette &pal = SchedulerPalette::standard();
    p.fillRect(viewport()->rect(), pal.background);
    const QList<SchedulerEvent> &events = m_owner->shownEvents();
    const int scroll = verticalScrollBar()->value();
    const QLocale locale;
    const int timeWidth = fontMetrics().horizontalAdvance(QStringLiteral("00:00 - 00:00")) + 40;
    if (m_lines.isEmpty()) {
        p.setPen(pal.text);
        p.drawText(viewport()->rect(), Qt::AlignCenter, Texts::get(QStringLiteral("grid.noData")));
        return;
    }
    for (const Line &l : m_lines) {
        const QRect row(0, l.top - scroll, viewport()->width(), lineHeight());
        if (!row.intersects(viewport()->rect()))
            continue;
        // Heading lines have index -1; today's heading gets the today colour and Saturdays and
        // Sundays get the weekend text colour.
        if (l.index < 0) {
            p.fillRect(row, l.day == QDate::currentDate() ? pal.today : pal.header);
            p.setPen(l.day.dayOfWeek() >= 6 ? pal.weekendText : pal.text);
            QFont bold = font();
            bold.setBold(true);
            p.setFont(bold);
            p.drawText(row.adjusted(6, 0, -6, 0), Qt::AlignLeft | Qt::AlignVCenter,
                       locale.toString(l.day, m_owner->dayHeaderFormat()));
            p.setFont(font());
            continue;
        }
        const SchedulerEvent &e = events[l.index];
        const bool selected = m_owner->isSelected(e);
        if (selected)
            p.fillRect(row, pal.selectedRange);
        QString when;
        if (e.isAllDay())
            when = Texts::get(QStringLiteral("scheduler.allDay"));
        else
            when = (e.start.date() < l.day ? QStringLiteral("00:00") : e.start.toString(QStringLiteral("HH:mm")))
                   + QStringLiteral(" - ")
                   + (e.effectiveFinish().date() > l.day ? QStringLiteral("24:00") : e.effectiveFinish().toString(QStringLiteral("HH:mm")));
        p.setPen(pal.text);
        p.drawText(QRect(20, row.top(), timeWidth - 20, row.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   fontMetrics().elidedText(when, Qt::ElideRight, timeWidth - 26));
        paintEventBox(p, QRect(timeWidth, row.top() + 2, row.width() - timeWidth - 6, row.height() - 4), e, selected,
                      m_owner->textColorField(), pal);
        p.setPen(pal.rowLine);
        p.drawLine(row.bottomLeft(), row.bottomRight());
    }
}

void SchedulerAgendaView::mousePressEvent(QMouseEvent *event)
{
    // Focus is taken before the button check, so a right or middle click also focuses the view.
    setFocus();
    if (event->button() != Qt::LeftButton)
        return;
    const int index = eventAt(event->position().toPoint());
    if (index < 0) {
        m_owner->clearSelection();
        return;
    }
    // With Ctrl held, the owner's selectEvent() adds the appointment to the selection instead of
    // replacing it.
    m_owner->selectEvent(m_owner->shownEvents().at(index), event->modifiers() & Qt::ControlModifier);
}

void SchedulerAgendaView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const int index = eventAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index >= 0)
        m_owner->editEvent(m_owner->shownEvents().at(index));
}

void SchedulerAgendaView::contextMenuEvent(QContextMenuEvent *event)
{
    // A heading or an empty place gives -1, so the owner shows the menu for an empty place.
    m_owner->showMenu(eventAt(event->pos()), event->globalPos());
}

} // namespace ui
