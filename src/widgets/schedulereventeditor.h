#pragma once

#include "schedulerevent.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

namespace ui {

// The modal appointment editor: caption, location, start, end, all day,
// label with its colour, state, reminder and message. It edits a copy;
// event() gives the values as entered. OK refuses an end before the start
// with a message and stays open.
class SchedulerEventEditor : public QDialog
{
    Q_OBJECT

public:
    explicit SchedulerEventEditor(const SchedulerEvent &event, QWidget *parent = nullptr);

    SchedulerEvent event() const;
    void setEvent(const SchedulerEvent &event);

    // The controls, by role, for the owner's additions and for tests.
    QLineEdit *captionEdit() const { return m_caption; }
    QLineEdit *locationEdit() const { return m_location; }
    QDateTimeEdit *startEdit() const { return m_start; }
    QDateTimeEdit *finishEdit() const { return m_finish; }
    QCheckBox *allDayCheck() const { return m_allDay; }
    QComboBox *labelCombo() const { return m_label; }
    QComboBox *stateCombo() const { return m_state; }
    QCheckBox *reminderCheck() const { return m_reminder; }
    QSpinBox *reminderMinutes() const { return m_reminderMinutes; }
    QPlainTextEdit *messageEdit() const { return m_message; }
    // The recurrence: a kind (none, daily, every weekday, weekly, monthly,
    // yearly, custom), the number of occurrences (0: no end) and the RFC 5545
    // rule it makes (typed in for a custom one).
    QComboBox *recurrenceCombo() const { return m_recurrence; }
    QSpinBox *recurrenceCount() const { return m_recurrenceCount; }
    QLineEdit *recurrenceRuleEdit() const { return m_rule; }
    enum Recurrence { NoRecurrence, Daily, WorkDays, Weekly, Monthly, Yearly, CustomRule };
    // The rule of a kind for an appointment starting at `start` (without COUNT).
    static QString ruleFor(int kind, const QDateTime &start);

    void accept() override;

private:
    void allDayToggled(bool on);
    void recurrenceChanged();

    SchedulerEvent m_event;
    QLineEdit *m_caption;
    QLineEdit *m_location;
    QDateTimeEdit *m_start;
    QDateTimeEdit *m_finish;
    QCheckBox *m_allDay;
    QComboBox *m_label;
    QComboBox *m_state;
    QCheckBox *m_reminder;
    QSpinBox *m_reminderMinutes;
    QPlainTextEdit *m_message;
    QComboBox *m_recurrence;
    QSpinBox *m_recurrenceCount;
    QLineEdit *m_rule;
};

} // namespace ui
