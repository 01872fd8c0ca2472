#pragma once

#include "schedulerevent.h"

#include <QDialog>
#include <QPointer>
#include <QSet>

#include <functional>

class QListWidget;
class QTimer;

namespace db { class DataSet; }

namespace ui {

class Scheduler;
class SchedulerStorage;

// The reminder window of a scheduler: every minute it looks for appointments
// whose reminder time has come, and lists them (once per appointment, or
// occurrence, and reminder time). "Dismiss" turns the reminder of the chosen
// ones off and saves them.
//
// Where it looks: the rows of its own data set when the owner gives one
// (setDataSet: the rows with a reminder, read again before every look, so
// that reminders do not depend on the dates shown), else the rows the
// scheduler has read. A series reminds of its occurrences: an occurrence is
// due from its reminder time (start - the series' minutes) until it ends,
// unless a deleted or changed occurrence stands for it; the series row's
// reminder date is the earliest reminder time still counted, so dismissing
// an occurrence moves it past that occurrence's and the dismissal stays.
class SchedulerReminders : public QDialog
{
    Q_OBJECT

public:
    explicit SchedulerReminders(Scheduler *scheduler);

    // The rows to look at; `read` (optional) reads them for the time given,
    // otherwise the data set is refreshed before every look. Checks soon.
    void setDataSet(db::DataSet *dataSet, std::function<void(const QDateTime &now)> read = {});
    // Appointments (and occurrences) whose reminder is due at `now`, among
    // the rows as they were last read.
    QList<SchedulerEvent> due(const QDateTime &now) const;
    // Lists what became due and shows the window when there is any.
    void check(const QDateTime &now);
    // Turns the reminder off for the listed appointment at `row` and saves it.
    bool dismiss(int row);

    QListWidget *list() const { return m_list; }
    const QList<SchedulerEvent> &listed() const { return m_listed; }

private:
    static QString key(const SchedulerEvent &e);
    SchedulerStorage *source() const;
    QPointer<Scheduler> m_scheduler;
    SchedulerStorage *m_own = nullptr;
    std::function<void(const QDateTime &)> m_read;
    QListWidget *m_list;
    QTimer *m_timer;
    QList<SchedulerEvent> m_listed;
    QSet<QString> m_seen;
};

} // namespace ui
