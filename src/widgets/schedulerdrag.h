#pragma once

#include "schedulerevent.h"

#include <QDateTime>
#include <QPoint>

namespace ui {

class Scheduler;

// Dragging an appointment with the mouse, the same in every view: a press on
// an appointment waits until the mouse has gone the start distance, then
// moves it (or, pressed on its end edge, moves the end only); the proposal
// follows the time under the mouse in whole steps, and the release saves it
// through Scheduler::moveEvent(), which asks about occurrences, reports a
// refusal and tells the owner (eventMoved) - whichever view the drag was in.
// The view says what time lies under the mouse and how long a step is;
// a step of a whole day or more moves by days and keeps the clock times.
class SchedulerDrag
{
public:
    enum class Kind { None, Pending, Move, Resize };

    // Pressed on the shown event `index` at `pos`, over the time `at` (the
    // view's time or day there); on its end edge when `resize`.
    void press(int index, const QPoint &pos, const QDateTime &at, bool resize);
    // The mouse at `pos` over the time `at` (invalid: outside the times, the
    // proposal stays). True when the proposal changed (paint it again).
    bool follow(const SchedulerEvent &event, const QPoint &pos, const QDateTime &at, qint64 step);
    // The button went up: saves the proposal when it differs from the event's
    // times. True when it was saved.
    bool release(Scheduler *owner);
    void reset();

    Kind kind() const { return m_kind; }
    // Into the owner's shown events; -1 when nothing is pressed.
    int index() const { return m_index; }
    // A move or resize is under way and has a proposal to show.
    bool isDragging() const { return (m_kind == Kind::Move || m_kind == Kind::Resize) && m_start.isValid(); }
    QDateTime start() const { return m_start; }
    QDateTime finish() const { return m_finish; }

    // The start of the step that holds `t` (steps counted from midnight).
    static QDateTime floorToStep(const QDateTime &t, qint64 step);

private:
    Kind m_kind = Kind::None;
    int m_index = -1;
    QPoint m_pressPos;
    QDateTime m_pressAt;
    QDateTime m_start;
    QDateTime m_finish;
};

} // namespace ui
