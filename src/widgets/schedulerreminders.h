#pragma once

#include "schedulerevent.h"

#include <QDialog>
#include <QPointer>
#include <QSet>

class QListWidget;
class QTimer;

namespace ui {

class Scheduler;

// The reminder window of a scheduler: every minute it looks for appointments
// read whose reminder time has come, and lists them (once per appointment
// and reminder time). "Dismiss" turns the reminder of the chosen ones off and
// saves them.
class SchedulerReminders : public QDialog
{
    Q_OBJECT

public:
    explicit SchedulerReminders(Scheduler *scheduler);

    // Appointments among the rows read whose reminder is due at `now`.
    QList<SchedulerEvent> due(const QDateTime &now) const;
    // Lists what became due and shows the window when there is any.
    void check(const QDateTime &now);
    // Turns the reminder off for the listed appointment at `row` and saves it.
    bool dismiss(int row);

    QListWidget *list() const { return m_list; }
    const QList<SchedulerEvent> &listed() const { return m_listed; }

private:
    static QString key(const SchedulerEvent &e);
    QPointer<Scheduler> m_scheduler;
    QListWidget *m_list;
    QTimer *m_timer;
    QList<SchedulerEvent> m_listed;
    QSet<QString> m_seen;
};

} // namespace ui
