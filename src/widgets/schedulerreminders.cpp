/*
 * Lists appointments whose reminder time has come, in a window that does not block the rest of the
 * program, and saves the user's dismissals back to the rows. A one-minute timer calls check(), and
 * check() asks due() for what is due in the rows that source() picks. Keys already in m_seen are
 * skipped; new ones are appended both to m_listed and to the list widget. The two stay parallel,
 * so a list row number is also an index into m_listed. dismiss() writes through the same storage
 * and then removes the entry from both lists.
 */
#include "schedulerreminders.h"

#include "db/dataset.h"
#include "db/dberror.h"
#include "dialogs.h"
#include "scheduler.h"
#include "schedulerstorage.h"
#include "texts.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace ui {

SchedulerReminders::SchedulerReminders(Scheduler *scheduler) : QDialog(scheduler), m_scheduler(scheduler)
{
    setObjectName(QStringLiteral("schedulerReminders"));
    setWindowTitle(Texts::get(QStringLiteral("scheduler.reminderTitle")));
    setModal(false);
    m_list = new QListWidget(this);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *dismissButton = buttons->addButton(Texts::get(QStringLiteral("scheduler.reminderDismiss")),
                                                    QDialogButtonBox::ActionRole);
    QPushButton *close = buttons->addButton(QDialogButtonBox::Close);
    connect(close, &QPushButton::clicked, this, &QDialog::hide);
    connect(dismissButton, &QPushButton::clicked, this, [this] {
        QList<int> rows;
        for (QListWidgetItem *item : m_list->selectedItems())
            rows << m_list->row(item);
        // Rows are dismissed from the highest down, because removing one row shifts only the rows
        // after it. Example: with rows 1 and 3 chosen, row 3 goes first and row 1 still points at
        // the right entry.
        std::sort(rows.begin(), rows.end(), std::greater<int>());
        for (int row : rows)
            dismiss(row);
    });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
    resize(420, 260);
    m_timer = new QTimer(this);
    m_timer->setInterval(60 * 1000);
    connect(m_timer, &QTimer::timeout, this, [this] { check(QDateTime::currentDateTime()); });
    m_timer->start();
}

QString SchedulerReminders::key(const SchedulerEvent &e)
{
    // The reminder time is part of the key. When an appointment gets a new reminder time it lists
    // again, while the same time is listed only once.
    return Scheduler::eventKey(e) + QLatin1Char('@') + e.reminderDate.toString(Qt::ISODate);
}

void SchedulerReminders::setDataSet(db::DataSet *dataSet, std::function<void(const QDateTime &)> read)
{
    // The own storage is created on the first call only. It takes the scheduler's field mapping as
    // it stands at that moment.
    if (!m_own) {
        m_own = new SchedulerStorage(this);
        if (m_scheduler && m_scheduler->storage())
            m_own->setMapping(m_scheduler->storage()->mapping());
    }
    m_own->setDataSet(dataSet);
    m_read = std::move(read);
    // The first look comes one second later, not every minute, so a newly given data set is
    // checked soon.
    QTimer::singleShot(1000, this, [this] { check(QDateTime::currentDateTime()); });
}

SchedulerStorage *SchedulerReminders::source() const
{
    // Own rows with a data set come first; otherwise the rows the scheduler read are used; without
    // either, nothing is due.
    if (m_own && m_own->dataSet())
        return m_own;
    if (m_scheduler && m_scheduler->storage() && m_scheduler->storage()->dataSet())
        return m_scheduler->storage();
    return nullptr;
}

QList<SchedulerEvent> SchedulerReminders::due(const QDateTime &now) const
{
    QList<SchedulerEvent> out;
    SchedulerStorage *storage = source();
    if (!storage)
        return out;
    const auto &rows = storage->storedEvents();
    for (const SchedulerEvent &e : rows) {
        if (!e.hasReminder())
            continue;
        if (e.type == SchedulerEvent::Normal || e.type == SchedulerEvent::Custom) {
            // Due once now is not earlier than the reminder time, so a time exactly equal to now
            // counts.
            if (e.reminderDate.isValid() && !isEarlier(now, e.reminderDate))
                out << e;
            continue;
        }
        if (e.type != SchedulerEvent::Pattern)
            continue;
        // the occurrences under way or starting within the lead time
        const qint64 lead = 60LL * qMax(0, e.reminderMinutes);
        const QList<SchedulerEvent> near =
            SchedulerRecurrence::expand(e, storage->exceptionsOf(e.id), now, now.addSecs(lead + 1));
        SchedulerEvent latest;
        for (SchedulerEvent o : near) {
            o.reminderDate = o.start.addSecs(-lead);
            // Skipped are occurrences whose reminder time is still ahead, and those before the
            // series' reminder date, which were dismissed already. Of the rest, only the latest
            // start is kept, so a series lists at most one occurrence per look.
            if (isEarlier(now, o.reminderDate) || (e.reminderDate.isValid() && isEarlier(o.reminderDate, e.reminderDate)))
                continue;
            if (!latest.start.isValid() || isEarlier(latest.start, o.start))
                latest = o;
        }
        if (latest.start.isValid())
            out << latest;
    }
    return out;
}

void SchedulerReminders::check(const QDateTime &now)
{
    // Own rows are read again before each look. A database error drops this look, and the timer
    // tries again a minute later.
    if (m_own && m_own->dataSet()) {
        try {
            if (m_read)
                m_read(now);
            else if (m_own->dataSet()->isActive())
                m_own->dataSet()->refresh();
            else
                m_own->dataSet()->open();
        } catch (const db::DbError &) {
            return; // looked at again in a minute
        }
    }
    bool added = false;
    const QLocale locale;
    for (const SchedulerEvent &e : due(now)) {
        // m_seen is only ever added to, so a key already listed does not come back even after it
        // has been dismissed.
        if (m_seen.contains(key(e)))
            continue;
        m_seen.insert(key(e));
        m_listed << e;
        m_list->addItem(Texts::get(QStringLiteral("scheduler.reminderDue"))
                            .arg(locale.toString(e.start, QStringLiteral("yyyy.MM.dd. HH:mm")), e.caption));
        added = true;
    }
    if (added) {
        // "Dismiss" acts on the chosen ones: one is chosen to begin with
        if (m_list->selectedItems().isEmpty())
            m_list->setCurrentRow(0);
        show();
        raise();
    }
}

bool SchedulerReminders::dismiss(int row)
{
    SchedulerStorage *storage = source();
    if (row < 0 || row >= m_listed.size() || !storage)
        return false;
    const SchedulerEvent listed = m_listed.at(row);
    // an occurrence: its series counts reminders from after this one's
    const bool occurrence = listed.type == SchedulerEvent::Occurrence;
    // For an occurrence, the series row is the one updated, found through its parent id.
    SchedulerEvent e = storage->eventById(occurrence ? listed.parentId : listed.id);
    // When the row is not found, nothing is saved, but the entry still leaves the list below.
    if (e.row >= 0) {
        if (occurrence) {
            // The series' reminder date moves one second past this occurrence's reminder time.
            // due() then skips this occurrence and every earlier one.
            e.reminderDate = listed.reminderDate.addSecs(1);
        } else {
            // A plain or changed appointment loses its Reminder option bit and its date.
            e.options &= ~SchedulerEvent::Reminder;
            e.reminderDate = QDateTime();
        }
        try {
            storage->updateEvent(e);
        } catch (const db::DbError &err) {
            Dialogs::error(this, err.text());
            return false;
        } catch (const SchedulerError &err) {
            Dialogs::error(this, err.text());
            return false;
        }
        // the views show the row as it is now
        if (storage == m_own && m_scheduler && m_scheduler->storage()) {
            m_scheduler->storage()->invalidateRange();
            m_scheduler->updateView();
        }
    }
    // Removed from both lists at the same index, which keeps m_listed and the widget rows
    // parallel.
    m_listed.removeAt(row);
    delete m_list->takeItem(row);
    if (m_listed.isEmpty())
        hide();
    return true;
}

} // namespace ui
