#pragma once

#include "schedulerevent.h"
#include "schedulerrecurrence.h"
#include "schedulerstorage.h"

#include <QDate>
#include <QPointer>
#include <QWidget>

#include <functional>

class QMenu;
class QStackedWidget;

namespace ui {

class SchedulerAgendaView;
class SchedulerDayView;
class SchedulerMonthView;
class SchedulerReminders;
class SchedulerTimelineView;
class SchedulerYearView;

// The scheduler control: views of a SchedulerStorage's appointments. Every
// view answers to showDates() / updateView(); what a view shows is laid out
// by SchedulerLayout and painted by the view, the rows stay in the storage.
//
// Mouse: a click selects (Ctrl adds or removes), a double click opens the
// appointment editor (on an empty place: a new appointment there), dragging
// moves an appointment, dragging its lower edge (day views) changes its end.
// The right button opens a menu that the owner fills in aboutToShowMenu().
class Scheduler : public QWidget
{
    Q_OBJECT

public:
    enum class ViewType { Day, WorkWeek, Week, Weeks, Month, Agenda, Year, Timeline, Gantt };
    Q_ENUM(ViewType)

    explicit Scheduler(QWidget *parent = nullptr);
    ~Scheduler() override;

    void setStorage(SchedulerStorage *storage);
    SchedulerStorage *storage() const { return m_storage; }

    // Day: the days first..last side by side (at most 14); work week and
    // week: the week of `first`; weeks: the whole weeks from first to last,
    // as the month shows them; month: the weeks of first's month; agenda:
    // the list of first..last; year: the year of `first`; timeline and
    // Gantt: the whole weeks from first to last, two weeks (timeline) or four
    // (Gantt) at least.
    void setViewType(ViewType type);
    ViewType viewType() const { return m_viewType; }
    void showDates(const QDate &first, const QDate &last);
    QDate firstDate() const { return m_first; }
    QDate lastDate() const { return m_last; }
    // Reads what the dates need from the storage and paints again.
    void updateView();

    // Minutes per row of the day views' time ruler (5..60).
    void setTimeScale(int minutes);
    int timeScale() const { return m_timeScale; }

    // A custom field of the storage that holds the text colour of an
    // appointment (an integer colour); empty: the default text colour.
    void setTextColorField(const QString &field);
    QString textColorField() const { return m_textColorField; }
    // QLocale date format of the day views' headers.
    void setDayHeaderFormat(const QString &format);
    QString dayHeaderFormat() const { return m_dayHeaderFormat; }

    // What is shown, by start.
    const QList<SchedulerEvent> &shownEvents() const { return m_events; }
    QStringList recurrenceErrors() const { return m_errors; }

    QList<SchedulerEvent> selectedEvents() const;
    void selectEvent(const SchedulerEvent &event, bool add = false);
    // A mouse press on a shown appointment (by index): selects it, Ctrl adds
    // or takes it away; a press on one of several selected keeps them all,
    // so that they can be dragged together.
    void selectPressed(int index, Qt::KeyboardModifiers modifiers);
    void clearSelection();
    // Identity of a shown event: its id, or its series and occurrence number.
    static QString eventKey(const SchedulerEvent &event);

    // The selected range of an empty place (from clicks on the day views'
    // cells or month days); what a new appointment takes.
    QDateTime selectionStart() const { return m_rangeStart; }
    QDateTime selectionFinish() const { return m_rangeFinish; }
    void setSelectedRange(const QDateTime &start, const QDateTime &finish);

    // The modal appointment editor. True when the change was saved; a change
    // that cannot be saved is reported and the editor stays open with it.
    bool editEvent(const SchedulerEvent &event);
    bool newEvent(const QDateTime &start, const QDateTime &finish, const QString &caption = {});
    // Moves (or resizes) an appointment; an occurrence asks whether the
    // change is for this occurrence or the whole series.
    bool moveEvent(const SchedulerEvent &event, const QDateTime &start, const QDateTime &finish);
    // Deletes the selected appointments after asking.
    bool deleteSelected();
    // Asked before the editor opens for a new appointment (by a double click,
    // the menu or newEvent()); false: nothing is created (the guard tells the
    // user why).
    void setNewEventGuard(std::function<bool(const SchedulerEvent &)> guard) { m_newEventGuard = std::move(guard); }
    // The scheduler's own entries of the right-click menu over the shown
    // event `index` (open, delete; for an occurrence this one or the
    // series) or, with -1, over an empty place (new appointment).
    void fillMenu(QMenu *menu, int index);

    // The view that shows the dates now (a SchedulerDayView or a
    // SchedulerMonthView).
    QWidget *currentViewWidget() const;
    SchedulerDayView *dayView() const { return m_dayView; }
    SchedulerMonthView *monthView() const { return m_monthView; }
    SchedulerAgendaView *agendaView() const { return m_agendaView; }
    SchedulerYearView *yearView() const { return m_yearView; }
    SchedulerTimelineView *timelineView() const { return m_timelineView; }
    SchedulerTimelineView *ganttView() const { return m_ganttView; }
    // The reminder window (shown by itself when a reminder is due).
    SchedulerReminders *reminders() const { return m_reminders; }

signals:
    void selectionChanged();
    void viewChanged();
    // The right-click menu, before it shows: add the owner's items.
    void aboutToShowMenu(QMenu *menu);
    // An appointment's times were changed and saved (dragged, moveEvent(),
    // or new times in the editor); `event` holds its new times. A change of
    // a whole series gives the series row (type Pattern) as it is now.
    void eventMoved(const ui::SchedulerEvent &event);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend class SchedulerDayView;
    friend class SchedulerMonthView;
    friend class SchedulerAgendaView;
    friend class SchedulerTimelineView;
    friend class SchedulerYearView;
    // The menu over the shown event `index` (selected first) or an empty place (-1).
    void showMenu(int index, const QPoint &globalPos);
    // Runs a change; a refusal is reported and the view shows the rows again.
    bool guarded(const std::function<void()> &change);
    bool isSelected(const SchedulerEvent &event) const;
    RecurrenceScope askScope(const SchedulerEvent &event, bool deleting, bool *cancelled);
    // Saves an edit; gives what was stored (the series row for a change of
    // the whole series), or an event without start when it was cancelled.
    SchedulerEvent saveEdited(const SchedulerEvent &original, const SchedulerEvent &changed);
    void reportError(const QString &text);
    void repaintViews();

    QPointer<SchedulerStorage> m_storage;
    ViewType m_viewType = ViewType::Day;
    QDate m_first;
    QDate m_last;
    int m_timeScale = 30;
    QString m_textColorField;
    QString m_dayHeaderFormat = QStringLiteral("yyyy.MM.dd. dddd");
    QList<SchedulerEvent> m_events;
    QStringList m_errors;
    // what m_events was worked out from (0: nothing)
    quint64 m_eventsGeneration = 0;
    QDateTime m_eventsFrom;
    QDateTime m_eventsTo;
    QStringList m_selection;
    QDateTime m_rangeStart;
    QDateTime m_rangeFinish;
    QStackedWidget *m_stack = nullptr;
    SchedulerDayView *m_dayView = nullptr;
    SchedulerMonthView *m_monthView = nullptr;
    SchedulerAgendaView *m_agendaView = nullptr;
    SchedulerYearView *m_yearView = nullptr;
    SchedulerTimelineView *m_timelineView = nullptr;
    SchedulerTimelineView *m_ganttView = nullptr;
    SchedulerReminders *m_reminders = nullptr;
    bool m_updating = false;
    std::function<bool(const SchedulerEvent &)> m_newEventGuard;
};

} // namespace ui
