/*
 * Follows one mouse drag of an appointment, the same way in every view. press() records the event
 * index, the point and the time under the mouse. Each follow() turns a pending press into a move
 * after the start distance and recomputes the proposal. release() commits it through the owner's
 * moveEvent() only when it differs from the event's times.
 */
#include "schedulerdrag.h"

#include "scheduler.h"

#include <QApplication>

namespace ui {

void SchedulerDrag::press(int index, const QPoint &pos, const QDateTime &at, bool resize)
{
    m_index = index;
    m_kind = index < 0 ? Kind::None : resize ? Kind::Resize : Kind::Pending;
    m_pressPos = pos;
    m_pressAt = at;
    // The proposal is cleared, so isDragging() stays false until follow() computes one.
    m_start = {};
    m_finish = {};
}

void SchedulerDrag::reset()
{
    press(-1, {}, {}, false);
}

QDateTime SchedulerDrag::floorToStep(const QDateTime &t, qint64 step)
{
    if (step >= 86400)
        return QDateTime(t.date(), QTime(0, 0));
    const qint64 secs = QTime(0, 0).secsTo(t.time());
    // Floors within the day: 10:47 with a 900 s step gives 10:45.
    return QDateTime(t.date(), QTime(0, 0).addSecs(int(secs / step * step)));
}

bool SchedulerDrag::follow(const SchedulerEvent &e, const QPoint &pos, const QDateTime &at, qint64 step)
{
    if (m_kind == Kind::Pending && (pos - m_pressPos).manhattanLength() >= QApplication::startDragDistance())
        m_kind = Kind::Move;
    if ((m_kind != Kind::Move && m_kind != Kind::Resize) || !at.isValid())
        return false;
    // At least a minute, so the divisions below never see zero.
    step = qMax<qint64>(60, step);
    QDateTime start, finish;
    if (m_kind == Kind::Resize) {
        // the end goes to the end of the step under the mouse, one step after the start at least
        start = e.start;
        // The end goes to the end of the step under the mouse: 10:47 with 900 s gives 11:00. For
        // day steps it goes to the next midnight.
        finish = step >= 86400 ? QDateTime(at.date().addDays(1), QTime(0, 0))
                               : floorToStep(at, step).addSecs(step);
        if (!isEarlier(e.start, finish))
            finish = step >= 86400 ? e.start.addDays(1) : e.start.addSecs(step);
    } else if (!m_pressAt.isValid()) {
        return false;
    } else if (step >= 86400) {
        // A day step shifts by whole days, so the clock times stay.
        const qint64 days = m_pressAt.date().daysTo(at.date());
        start = e.start.addDays(days);
        finish = e.effectiveFinish().addDays(days);
    } else {
        // Truncated toward zero to whole steps: 40 minutes of mouse travel with a 900 s step moves
        // by 30 minutes.
        const qint64 shift = m_pressAt.secsTo(at) / step * step;
        start = e.start.addSecs(shift);
        finish = e.effectiveFinish().addSecs(shift);
    }
    // Unchanged proposals return false, so the view skips repainting.
    if (start == m_start && finish == m_finish)
        return false;
    m_start = start;
    m_finish = finish;
    return true;
}

bool SchedulerDrag::release(Scheduler *owner)
{
    // Copies are taken first because reset() clears them. The drag then ends even when nothing is
    // saved.
    const int index = m_index;
    const bool dragging = isDragging();
    const QDateTime s = m_start, f = m_finish;
    reset();
    // The index is checked again because the owner's list may have changed during the drag.
    if (!dragging || index < 0 || index >= owner->shownEvents().size())
        return false;
    const SchedulerEvent e = owner->shownEvents().at(index);
    if (s == e.start && f == e.effectiveFinish())
        return false;
    return owner->moveEvent(e, s, f);
}

} // namespace ui
