/*
 * Ties a SchedulerStorage to six views held in one stacked widget. setViewType picks a view type.
 * showDates fits the requested dates to that type's range and brings the matching view forward.
 * updateView fetches the appointments of the shown range into m_events and lays the views out
 * again. The selection is kept as event keys, so it survives a re-read, and it is pruned to events
 * still fetched. Edits, moves and deletions reach the storage through guarded or the editor loop;
 * both show SchedulerError and db::DbError in a dialog and refresh the view.
 */
#include "scheduler.h"
#include "lengthlimit.h"

#include "db/dberror.h"
#include "dialogs.h"
#include "scheduleragendaview.h"
#include "schedulerdayview.h"
#include "schedulereventeditor.h"
#include "schedulermonthview.h"
#include "schedulerreminders.h"
#include "schedulerstorage.h"
#include "schedulertimelineview.h"
#include "scheduleryearview.h"
#include "texts.h"

#include <QKeyEvent>
#include <QMenu>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace ui {

// m_first and m_last start on today, so setViewType has a valid range before any dates are shown;
// the day view opens on today scrolled to eight o'clock.
Scheduler::Scheduler(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("scheduler"));
    m_stack = new QStackedWidget(this);
    m_dayView = new SchedulerDayView(this);
    m_monthView = new SchedulerMonthView(this);
    m_stack->addWidget(m_dayView);
    m_stack->addWidget(m_monthView);
    m_agendaView = new SchedulerAgendaView(this);
    m_stack->addWidget(m_agendaView);
    m_yearView = new SchedulerYearView(this);
    m_stack->addWidget(m_yearView);
    m_timelineView = new SchedulerTimelineView(this, SchedulerTimelineView::Mode::Timeline);
    m_stack->addWidget(m_timelineView);
    m_ganttView = new SchedulerTimelineView(this, SchedulerTimelineView::Mode::Gantt);
    m_stack->addWidget(m_ganttView);
    m_reminders = new SchedulerReminders(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);
    setFocusPolicy(Qt::StrongFocus);
    const QDate today = QDate::currentDate();
    m_first = m_last = today;
    m_dayView->setDays({today});
    m_dayView->scrollToTime(QTime(8, 0));
}

Scheduler::~Scheduler() = default;

// The old storage's connections are dropped first, so only the current storage's changes trigger a
// relayout.
void Scheduler::setStorage(SchedulerStorage *storage)
{
    if (m_storage)
        disconnect(m_storage, nullptr, this, nullptr);
    m_storage = storage;
    // Changes raised while updateView itself is reading (ensureRange, events) are skipped, so a
    // read does not queue another read.
    if (storage)
        connect(storage, &SchedulerStorage::changed, this, [this] {
            // rows written or re-read: lay out again once the change is over
            if (!m_updating)
                QMetaObject::invokeMethod(this, &Scheduler::updateView, Qt::QueuedConnection);
        });
    updateView();
}

void Scheduler::setTextColorField(const QString &field)
{
    m_textColorField = field;
    repaintViews();
}

void Scheduler::setDayHeaderFormat(const QString &format)
{
    m_dayHeaderFormat = format;
    repaintViews();
}

// Repaints without fetching again, for changes that affect only drawing: the text colour field,
// the header format, the selection.
void Scheduler::repaintViews()
{
    m_dayView->viewport()->update();
    m_monthView->update();
    m_agendaView->viewport()->update();
    m_yearView->update();
    m_timelineView->viewport()->update();
    m_ganttView->viewport()->update();
}

void Scheduler::setTimeScale(int minutes)
{
    // Example: 90 becomes 60 and 0 becomes 5; only the day view is laid out again.
    m_timeScale = qBound(5, minutes, 60);
    m_dayView->relayout();
}

QWidget *Scheduler::currentViewWidget() const
{
    return m_stack->currentWidget();
}

void Scheduler::setViewType(ViewType type)
{
    // Leaving a range longer than a week for a view of a set length, the day
    // the user is at stays in sight: the selected place's day, else today,
    // when the range holds it (a year view does not jump the next view to
    // January).
    QDate anchor = m_first;
    const bool setLength = type != ViewType::Agenda && type != ViewType::Weeks && type != ViewType::Year;
    // Example: from a Year view of 1 January to 31 December with the selected range on 14 March,
    // switching to Week anchors on 14 March and shows that week. Agenda, Weeks and Year keep
    // m_first, so they carry over the whole range.
    if (setLength && m_first.isValid() && m_first.daysTo(m_last) > 6) {
        const QDate selected = m_rangeStart.date();
        const QDate today = QDate::currentDate();
        if (selected.isValid() && selected >= m_first && selected <= m_last)
            anchor = selected;
        else if (today >= m_first && today <= m_last)
            anchor = today;
    }
    m_viewType = type;
    // Without a new anchor, Day narrows to the first day alone, while other types get the current
    // range for showDates to fit.
    if (anchor != m_first)
        showDates(anchor, anchor);
    else
        showDates(m_first, type == ViewType::Day ? m_first : m_last);
}

void Scheduler::showDates(const QDate &first, const QDate &last)
{
    if (!first.isValid())
        return;
    // A missing last date, or one before first, collapses the request to a single day.
    QDate a = first, b = last.isValid() && last >= first ? last : first;
    switch (m_viewType) {
    case ViewType::Day:
        // Example: 1 to 31 May becomes 1 to 14 May.
        if (a.daysTo(b) > 13)
            b = a.addDays(13);
        break;
    case ViewType::WorkWeek:
        // dayOfWeek is 1 for Monday, so 1 - dayOfWeek steps back to Monday. A Thursday (4) goes
        // back three days, and the work week ends on Friday.
        a = first.addDays(1 - first.dayOfWeek());
        b = a.addDays(4);
        break;
    case ViewType::Week:
        a = first.addDays(1 - first.dayOfWeek());
        b = a.addDays(6);
        break;
    case ViewType::Agenda:
        // a + 366 allows at most 367 days, counting both ends.
        if (a.daysTo(b) > 366)
            b = a.addDays(366);
        break;
    case ViewType::Weeks:
        a = first.addDays(1 - first.dayOfWeek());
        // Both ends round outward to whole Monday-to-Sunday weeks.
        b = b.addDays(7 - b.dayOfWeek());
        break;
    case ViewType::Month:
        // Month ignores the last date and shows the whole month of first.
        a = QDate(first.year(), first.month(), 1);
        b = a.addMonths(1).addDays(-1);
        break;
    case ViewType::Year:
        a = QDate(first.year(), 1, 1);
        b = QDate(first.year(), 12, 31);
        break;
    case ViewType::Timeline:
    case ViewType::Gantt:
        a = first.addDays(1 - first.dayOfWeek());
        // Counted from Monday, Timeline covers at least two weeks and Gantt four, and the end
        // rounds up to Sunday. Example: a Wednesday request for Timeline gives Monday through the
        // Sunday thirteen days later.
        b = qMax(b, a.addDays(m_viewType == ViewType::Gantt ? 27 : 13));
        b = b.addDays(7 - b.dayOfWeek());
        break;
    }
    m_first = a;
    m_last = b;
    if (m_viewType == ViewType::Month || m_viewType == ViewType::Weeks) {
        m_monthView->setDates(a, b, m_viewType == ViewType::Month ? a : QDate());
        m_stack->setCurrentWidget(m_monthView);
    } else if (m_viewType == ViewType::Agenda) {
        m_agendaView->setDates(a, b);
        m_stack->setCurrentWidget(m_agendaView);
    } else if (m_viewType == ViewType::Year) {
        m_yearView->setYear(a.year());
        m_stack->setCurrentWidget(m_yearView);
    } else if (m_viewType == ViewType::Timeline || m_viewType == ViewType::Gantt) {
        SchedulerTimelineView *v = m_viewType == ViewType::Gantt ? m_ganttView : m_timelineView;
        v->setDates(a, b);
        m_stack->setCurrentWidget(v);
    } else {
        QList<QDate> days;
        // Day, WorkWeek and Week all go to the day view as a list of every date from a to b.
        for (QDate d = a; d <= b; d = d.addDays(1))
            days << d;
        m_dayView->setDays(days);
        m_stack->setCurrentWidget(m_dayView);
    }
    updateView();
    emit viewChanged();
}

void Scheduler::updateView()
{
    // The scope guard clears m_updating on every return, exceptions included, so a storage call
    // that signals during the read cannot re-enter.
    if (m_updating)
        return;
    m_updating = true;
    const auto done = qScopeGuard([this] { m_updating = false; });
    if (m_storage && m_storage->dataSet()) {
        QDate a = m_first, b = m_last;
        if (m_viewType == ViewType::Month || m_viewType == ViewType::Weeks) {
            // Month and Weeks fetch the month view's whole grid, firstShown plus weeks times seven
            // days. Example: six weeks from 27 April end on 7 June.
            a = m_monthView->firstShown();
            b = a.addDays(7 * m_monthView->weeks() - 1);
        }
        // to is the midnight after the last day and marks the end of the range, so the whole last
        // day is included.
        const QDateTime from(a, QTime(0, 0)), to(b.addDays(1), QTime(0, 0));
        m_storage->ensureRange(from, to);
        // the same range of the same rows gives the same appointments (a
        // change of view keeping the dates, showDates() after setViewType())
        if (m_storage->generation() != m_eventsGeneration || from != m_eventsFrom || to != m_eventsTo) {
            m_errors.clear();
            m_events = m_storage->events(from, to, &m_errors);
            m_eventsGeneration = m_storage->generation();
            m_eventsFrom = from;
            m_eventsTo = to;
        }
    } else {
        m_events.clear();
        m_errors.clear();
        m_eventsGeneration = 0;
    }
    // what is no longer shown is no longer selected
    QStringList keep;
    for (const SchedulerEvent &e : std::as_const(m_events))
        if (m_selection.contains(eventKey(e)))
            keep << eventKey(e);
    // selectionChanged fires only when a key was dropped; keep is rebuilt in the order of
    // m_events.
    const bool selectionLost = keep.size() != m_selection.size();
    m_selection = keep;
    // Day, month and agenda views are laid out on every update, even when hidden.
    m_dayView->relayout();
    m_monthView->relayout();
    m_agendaView->relayout();
    // the newer views lay out only when shown (the timeline packs lanes)
    if (m_stack->currentWidget() == m_yearView)
        m_yearView->relayout();
    else if (m_stack->currentWidget() == m_timelineView)
        m_timelineView->relayout();
    else if (m_stack->currentWidget() == m_ganttView)
        m_ganttView->relayout();
    if (selectionLost)
        emit selectionChanged();
}

QString Scheduler::eventKey(const SchedulerEvent &e)
{
    // A stored row is keyed by "i" plus its id. An occurrence without an id of its own is keyed by
    // "o", the series id and its recurrence index. The key stays the same across fetches, unlike a
    // position in m_events.
    if (!e.id.isNull())
        return QStringLiteral("i") + e.id.toString();
    return QStringLiteral("o%1/%2").arg(e.parentId.toString()).arg(e.recurrenceIndex);
}

bool Scheduler::isSelected(const SchedulerEvent &event) const
{
    if (m_selection.isEmpty())
        return false; // painting asks for every item
    return m_selection.contains(eventKey(event));
}

QList<SchedulerEvent> Scheduler::selectedEvents() const
{
    QList<SchedulerEvent> out;
    for (const SchedulerEvent &e : m_events)
        if (m_selection.contains(eventKey(e)))
            out << e;
    return out;
}

void Scheduler::selectPressed(int index, Qt::KeyboardModifiers modifiers)
{
    const SchedulerEvent &e = shownEvents().at(index);
    const bool ctrl = modifiers & Qt::ControlModifier;
    // Ctrl toggles the event. A plain press on an event that is already selected leaves the
    // selection as it is, so one of several selected events can be pressed without losing the
    // others.
    if (ctrl || !isSelected(e))
        selectEvent(e, ctrl);
}

void Scheduler::selectEvent(const SchedulerEvent &event, bool add)
{
    const QString key = eventKey(event);
    if (add) {
        // removeOne returns true when the key was present, so a second Ctrl press on the same
        // event deselects it.
        if (!m_selection.removeOne(key))
            m_selection << key;
    } else {
        m_selection = {key};
    }
    repaintViews();
    emit selectionChanged();
}

void Scheduler::clearSelection()
{
    if (m_selection.isEmpty())
        return;
    m_selection.clear();
    repaintViews();
    emit selectionChanged();
}

void Scheduler::setSelectedRange(const QDateTime &start, const QDateTime &finish)
{
    // Besides painting, the range supplies the times of a new event from the menu and the anchor
    // day in setViewType.
    m_rangeStart = start;
    m_rangeFinish = finish;
    repaintViews();
}

void Scheduler::reportError(const QString &text)
{
    Dialogs::error(this, text);
}

RecurrenceScope Scheduler::askScope(const SchedulerEvent &event, bool deleting, bool *cancelled)
{
    *cancelled = false;
    const QString title = Texts::get(QStringLiteral("scheduler.editOccurrenceTitle"));
    const QString question = Texts::get(deleting ? QStringLiteral("scheduler.deleteOccurrence")
                                                 : QStringLiteral("scheduler.editOccurrence")).arg(event.caption);
    // Yes means this occurrence only. Otherwise the answer is the whole series: an edit takes it
    // without asking again, while a deletion asks a second time and sets cancelled when declined.
    if (Dialogs::question(this, question, title, true))
        return RecurrenceScope::ThisOccurrence;
    // the whole series goes only when asked twice
    if (deleting && !Dialogs::question(this, Texts::get(QStringLiteral("scheduler.deleteSeries")) + QLatin1Char('?'), title))
        *cancelled = true;
    return RecurrenceScope::WholeSeries;
}

SchedulerEvent Scheduler::saveEdited(const SchedulerEvent &original, const SchedulerEvent &changed)
{
    // Occurrence and Custom events are written through updateOccurrence with the scope the user
    // chose; other events are written as rows of their own.
    if (original.type == SchedulerEvent::Occurrence || original.type == SchedulerEvent::Custom) {
        bool cancelled = false;
        const RecurrenceScope scope = askScope(original, false, &cancelled);
        if (cancelled)
            return {};
        m_storage->updateOccurrence(original, changed, scope);
        // a change of the whole series: the series row as it is now stands for it
        return scope == RecurrenceScope::WholeSeries ? m_storage->eventById(original.parentId) : changed;
    }
    // A null id means a new row, and the event returned by insertEvent is passed back.
    if (original.id.isNull())
        return m_storage->insertEvent(changed);
    m_storage->updateEvent(changed);
    return changed;
}

bool Scheduler::editEvent(const SchedulerEvent &event)
{
    if (!m_storage)
        return false;
    // Only new events pass m_newEventGuard, which can refuse one before the editor opens.
    const bool existing = !event.id.isNull() || event.type == SchedulerEvent::Occurrence;
    if (!existing && m_newEventGuard && !m_newEventGuard(event))
        return false;
    SchedulerEventEditor editor(event, this);
    // the columns' limits: nothing typed is cut without a word
    limitToField(editor.captionEdit(), m_storage->dataSet(), m_storage->mapping().caption);
    limitToField(editor.locationEdit(), m_storage->dataSet(), m_storage->mapping().location);
    editor.setEvent(event); // again, now that a long text is not cut at the edit's default limit
    // Each accepted dialog tries to save. A failure reports the error and loops back to exec, so
    // only a successful save returns true; cancelling the editor returns false.
    while (editor.exec() == QDialog::Accepted) {
        try {
            const SchedulerEvent changed = editor.event();
            const SchedulerEvent saved = saveEdited(event, changed);
            updateView();
            // new times typed in the editor are a move like any other
            if (existing && saved.start.isValid()
                && (changed.start != event.start || changed.effectiveFinish() != event.effectiveFinish()))
                emit eventMoved(saved);
            return true;
        } catch (const SchedulerError &e) {
            reportError(e.text());
        } catch (const db::DbError &e) {
            // the editor opens again with what the user entered
            reportError(e.text());
        }
        editor.setEvent(editor.event());
    }
    return false;
}

bool Scheduler::newEvent(const QDateTime &start, const QDateTime &finish, const QString &caption)
{
    SchedulerEvent e;
    e.start = start;
    e.finish = finish;
    e.caption = caption;
    return editEvent(e);
}

bool Scheduler::moveEvent(const SchedulerEvent &event, const QDateTime &start, const QDateTime &finish)
{
    if (!m_storage)
        return false;
    SchedulerEvent changed = event;
    changed.start = start;
    changed.finish = finish;
    if (changed.hasReminder())
        changed.reminderDate = start.addSecs(-60LL * changed.reminderMinutes);
    SchedulerEvent saved;
    const bool ok = guarded([&] { saved = saveEdited(event, changed); });
    // eventMoved fires only when the save succeeded and returned an event with a valid start.
    if (ok && saved.start.isValid())
        emit eventMoved(saved);
    return ok;
}

// Runs one storage change and turns SchedulerError or db::DbError into an error dialog. The view
// refreshes whether or not the change went through. Other exception types pass through without a
// refresh.
bool Scheduler::guarded(const std::function<void()> &change)
{
    bool ok = false;
    try {
        change();
        ok = true;
    } catch (const SchedulerError &e) {
        reportError(e.text());
    } catch (const db::DbError &e) {
        reportError(e.text());
    }
    updateView();
    return ok;
}

bool Scheduler::deleteSelected()
{
    const QList<SchedulerEvent> selected = selectedEvents();
    if (selected.isEmpty() || !m_storage)
        return false;
    // A single selected occurrence asks for its scope. Any other selection gets one confirmation;
    // then occurrences go one by one and other rows go by id.
    if (selected.size() == 1 && (selected[0].type == SchedulerEvent::Occurrence || selected[0].type == SchedulerEvent::Custom)) {
        bool cancelled = false;
        const RecurrenceScope scope = askScope(selected[0], true, &cancelled);
        if (cancelled)
            return false;
        return guarded([&] { m_storage->removeOccurrence(selected[0], scope); });
    }
    const QString question = Texts::get(selected.size() == 1 ? QStringLiteral("grid.deleteRecord")
                                                             : QStringLiteral("grid.deleteSelected"));
    if (!Dialogs::question(this, question))
        return false;
    // One guarded call covers the whole loop, so the first error stops the remaining deletions and
    // the view refreshes once.
    return guarded([&] {
        for (const SchedulerEvent &e : selected) {
            if (e.type == SchedulerEvent::Occurrence || e.type == SchedulerEvent::Custom)
                m_storage->removeOccurrence(e, RecurrenceScope::ThisOccurrence);
            else
                m_storage->removeEvent(e.id);
        }
    });
}

void Scheduler::fillMenu(QMenu *menu, int index)
{
    // An index outside m_events means a click on empty space. Only a new-event entry is offered
    // there, and only when the storage has a data set.
    if (index < 0 || index >= m_events.size()) {
        if (m_storage && m_storage->dataSet()) {
            QAction *a = menu->addAction(Texts::get(QStringLiteral("scheduler.menuNew")), this, [this] {
                // Without a selected range, the new event starts at 8:00 on the first shown day
                // and lasts one time-scale slot. Example: 8:00 to 8:30 at a scale of 30.
                QDateTime start = m_rangeStart, finish = m_rangeFinish;
                if (!start.isValid()) {
                    start = QDateTime(m_first, QTime(8, 0));
                    finish = start.addSecs(60LL * m_timeScale);
                }
                newEvent(start, finish);
            });
            a->setObjectName(QStringLiteral("schedulerNew"));
        }
        return;
    }
    // The event is copied into the lambdas, so the entries stay valid if m_events is fetched again
    // while the menu is open.
    const SchedulerEvent e = m_events.at(index);
    menu->addAction(Texts::get(QStringLiteral("scheduler.menuOpen")), this, [this, e] { editEvent(e); })
        ->setObjectName(QStringLiteral("schedulerOpen"));
    const bool occurrence = e.type == SchedulerEvent::Occurrence || e.type == SchedulerEvent::Custom;
    // A plain row, or any event within a multi-selection, gets one Delete entry through
    // deleteSelected. A single occurrence gets separate entries for itself and for its series.
    if (!occurrence || selectedEvents().size() > 1) {
        menu->addAction(Texts::get(QStringLiteral("scheduler.menuDelete")), this, [this] { deleteSelected(); })
            ->setObjectName(QStringLiteral("schedulerDelete"));
        return;
    }
    menu->addAction(Texts::get(QStringLiteral("scheduler.menuDeleteOccurrence")), this, [this, e] {
            if (Dialogs::question(this, Texts::get(QStringLiteral("grid.deleteRecord"))))
                guarded([&] { m_storage->removeOccurrence(e, RecurrenceScope::ThisOccurrence); });
        })->setObjectName(QStringLiteral("schedulerDeleteOccurrence"));
    // From this entry the series goes after a single question, unlike the two questions asked in
    // deleteSelected.
    menu->addAction(Texts::get(QStringLiteral("scheduler.deleteSeries")), this, [this, e] {
            if (Dialogs::question(this, Texts::get(QStringLiteral("scheduler.deleteSeries")) + QLatin1Char('?')))
                guarded([&] { m_storage->removeOccurrence(e, RecurrenceScope::WholeSeries); });
        })->setObjectName(QStringLiteral("schedulerDeleteSeries"));
}

void Scheduler::showMenu(int index, const QPoint &globalPos)
{
    // A right-click on an unselected event selects it alone first, so the menu's entries act on
    // that event.
    if (index >= 0 && !isSelected(m_events.at(index)))
        selectEvent(m_events.at(index));
    QMenu menu(this);
    // the scheduler's own entries, then the owner's
    fillMenu(&menu, index);
    emit aboutToShowMenu(&menu);
    // Receivers of aboutToShowMenu may add their own entries; a menu left empty is not shown.
    if (!menu.isEmpty())
        menu.exec(globalPos);
}

void Scheduler::keyPressEvent(QKeyEvent *event)
{
    // Delete is taken even with nothing selected (deleteSelected then returns false); other keys
    // go to QWidget.
    if (event->key() == Qt::Key_Delete) {
        deleteSelected();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace ui
