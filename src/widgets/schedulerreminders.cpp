#include "schedulerreminders.h"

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
    return Scheduler::eventKey(e) + QLatin1Char('@') + e.reminderDate.toString(Qt::ISODate);
}

QList<SchedulerEvent> SchedulerReminders::due(const QDateTime &now) const
{
    QList<SchedulerEvent> out;
    if (!m_scheduler || !m_scheduler->storage() || !m_scheduler->storage()->dataSet())
        return out;
    for (const SchedulerEvent &e : m_scheduler->storage()->storedEvents())
        if (e.hasReminder() && e.reminderDate.isValid() && !isEarlier(now, e.reminderDate)
            && (e.type == SchedulerEvent::Normal || e.type == SchedulerEvent::Custom))
            out << e;
    return out;
}

void SchedulerReminders::check(const QDateTime &now)
{
    bool added = false;
    const QLocale locale;
    for (const SchedulerEvent &e : due(now)) {
        if (m_seen.contains(key(e)))
            continue;
        m_seen.insert(key(e));
        m_listed << e;
        m_list->addItem(Texts::get(QStringLiteral("scheduler.reminderDue"))
                            .arg(locale.toString(e.start, QStringLiteral("yyyy.MM.dd. HH:mm")), e.caption));
        added = true;
    }
    if (added) {
        show();
        raise();
    }
}

bool SchedulerReminders::dismiss(int row)
{
    if (row < 0 || row >= m_listed.size() || !m_scheduler || !m_scheduler->storage())
        return false;
    SchedulerStorage *storage = m_scheduler->storage();
    SchedulerEvent e = storage->eventById(m_listed.at(row).id);
    if (e.row >= 0) {
        e.options &= ~SchedulerEvent::Reminder;
        e.reminderDate = QDateTime();
        try {
            storage->updateEvent(e);
        } catch (const db::DbError &err) {
            Dialogs::error(this, err.text());
            return false;
        } catch (const SchedulerError &err) {
            Dialogs::error(this, err.text());
            return false;
        }
    }
    m_listed.removeAt(row);
    delete m_list->takeItem(row);
    if (m_listed.isEmpty())
        hide();
    return true;
}

} // namespace ui
