#include "schedulereventeditor.h"

#include "dbcolorcombo.h"
#include "dialogs.h"
#include "texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

namespace ui {

namespace {

QIcon swatch(const QColor &c)
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setPen(Qt::gray);
    painter.setBrush(c.isValid() ? c : QColor(Qt::white));
    painter.drawRect(1, 1, 13, 13);
    return QIcon(p);
}

const QString kDateTimeFormat = QStringLiteral("yyyy.MM.dd. HH:mm");

} // namespace

SchedulerEventEditor::SchedulerEventEditor(const SchedulerEvent &event, QWidget *parent)
    : QDialog(parent), m_event(event)
{
    setWindowTitle(Texts::get(QStringLiteral("scheduler.editorTitle")));
    setModal(true);
    m_caption = new QLineEdit;
    m_caption->setObjectName(QStringLiteral("caption"));
    m_location = new QLineEdit;
    m_location->setObjectName(QStringLiteral("location"));
    m_start = new QDateTimeEdit;
    m_start->setObjectName(QStringLiteral("start"));
    m_start->setDisplayFormat(kDateTimeFormat);
    m_start->setCalendarPopup(true);
    m_finish = new QDateTimeEdit;
    m_finish->setObjectName(QStringLiteral("finish"));
    m_finish->setDisplayFormat(kDateTimeFormat);
    m_finish->setCalendarPopup(true);
    m_allDay = new QCheckBox(Texts::get(QStringLiteral("scheduler.allDay")));
    m_allDay->setObjectName(QStringLiteral("allDay"));
    m_label = new QComboBox;
    m_label->setObjectName(QStringLiteral("label"));
    for (int i = -1; i <= 9; ++i)
        m_label->addItem(swatch(SchedulerLabel::defaultColor(i)), SchedulerLabel::name(i), i);
    m_state = new QComboBox;
    m_state->setObjectName(QStringLiteral("state"));
    for (const char *id : {"scheduler.stateFree", "scheduler.stateTentative", "scheduler.stateBusy",
                           "scheduler.stateOutOfOffice"})
        m_state->addItem(tr_(id));
    m_reminder = new QCheckBox(Texts::get(QStringLiteral("scheduler.reminder")));
    m_reminder->setObjectName(QStringLiteral("reminder"));
    m_reminderMinutes = new QSpinBox;
    m_reminderMinutes->setObjectName(QStringLiteral("reminderMinutes"));
    m_reminderMinutes->setRange(0, 14 * 24 * 60);
    m_reminderMinutes->setSingleStep(5);
    const QString minutes = Texts::get(QStringLiteral("scheduler.reminderMinutes"));
    const int at = minutes.indexOf(QStringLiteral("%1"));
    if (at >= 0) {
        m_reminderMinutes->setPrefix(minutes.left(at));
        m_reminderMinutes->setSuffix(minutes.mid(at + 2));
    }
    m_message = new QPlainTextEdit;
    m_message->setObjectName(QStringLiteral("message"));

    auto *form = new QFormLayout;
    form->addRow(Texts::get(QStringLiteral("scheduler.caption")), m_caption);
    form->addRow(Texts::get(QStringLiteral("scheduler.location")), m_location);
    auto *times = new QHBoxLayout;
    times->addWidget(m_start, 1);
    times->addWidget(m_allDay);
    form->addRow(Texts::get(QStringLiteral("scheduler.start")), times);
    form->addRow(Texts::get(QStringLiteral("scheduler.finish")), m_finish);
    form->addRow(Texts::get(QStringLiteral("scheduler.label")), m_label);
    form->addRow(Texts::get(QStringLiteral("scheduler.state")), m_state);
    auto *reminder = new QHBoxLayout;
    reminder->addWidget(m_reminder);
    reminder->addWidget(m_reminderMinutes, 1);
    form->addRow(reminder);
    form->addRow(Texts::get(QStringLiteral("scheduler.message")), m_message);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(Texts::get(QStringLiteral("scheduler.ok")));
    buttons->button(QDialogButtonBox::Cancel)->setText(Texts::get(QStringLiteral("scheduler.cancel")));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
    setLayout(form);
    resize(520, 440);

    connect(m_allDay, &QCheckBox::toggled, this, &SchedulerEventEditor::allDayToggled);
    connect(m_reminder, &QCheckBox::toggled, m_reminderMinutes, &QWidget::setEnabled);
    setEvent(event);
}

void SchedulerEventEditor::setEvent(const SchedulerEvent &e)
{
    m_event = e;
    m_caption->setText(e.caption);
    m_location->setText(e.location);
    m_allDay->setChecked(e.isAllDay());
    allDayToggled(e.isAllDay());
    m_start->setDateTime(e.start);
    // an all-day appointment ends at midnight after its last day; the editor
    // shows that last day
    m_finish->setDateTime(e.isAllDay() && e.finish.time() == QTime(0, 0) && e.finish > e.start
                              ? e.finish.addDays(-1) : e.effectiveFinish());
    int label = SchedulerLabel::fromColorValue(e.labelColor);
    if (label == -2) {
        // a colour of its own: offered as it is, so saving keeps it
        const QColor c = e.color();
        m_label->addItem(swatch(c), c.name(), e.labelColor);
        label = m_label->count() - 1;
        m_label->setCurrentIndex(label);
    } else {
        m_label->setCurrentIndex(label + 1);
    }
    m_state->setCurrentIndex(qBound(0, e.state, m_state->count() - 1));
    m_reminder->setChecked(e.hasReminder());
    m_reminderMinutes->setEnabled(e.hasReminder());
    m_reminderMinutes->setValue(e.hasReminder() ? e.reminderMinutes : 15);
    m_message->setPlainText(e.message);
}

void SchedulerEventEditor::allDayToggled(bool on)
{
    const QString format = on ? QStringLiteral("yyyy.MM.dd.") : kDateTimeFormat;
    m_start->setDisplayFormat(format);
    m_finish->setDisplayFormat(format);
}

SchedulerEvent SchedulerEventEditor::event() const
{
    SchedulerEvent e = m_event;
    e.caption = m_caption->text();
    e.location = m_location->text();
    e.message = m_message->toPlainText();
    const bool allDay = m_allDay->isChecked();
    e.options = (e.options & ~(SchedulerEvent::AllDay | SchedulerEvent::Reminder))
                | (allDay ? SchedulerEvent::AllDay : 0) | (m_reminder->isChecked() ? SchedulerEvent::Reminder : 0);
    e.start = m_start->dateTime();
    e.finish = m_finish->dateTime();
    if (allDay) {
        e.start = QDateTime(e.start.date(), QTime(0, 0), e.start.timeSpec());
        e.finish = QDateTime(e.finish.date().addDays(1), QTime(0, 0), e.finish.timeSpec());
    }
    const QVariant label = m_label->currentData();
    if (m_label->currentIndex() < SchedulerLabel::Count) {
        const int index = label.toInt();
        e.labelColor = index < 0 ? QVariant() : QVariant(DbColorCombo::toValue(SchedulerLabel::defaultColor(index)));
    } else {
        e.labelColor = label;
    }
    e.state = m_state->currentIndex();
    e.reminderMinutes = m_reminder->isChecked() ? m_reminderMinutes->value() : 0;
    e.reminderDate = m_reminder->isChecked() ? e.start.addSecs(-60LL * e.reminderMinutes) : QDateTime();
    return e;
}

void SchedulerEventEditor::accept()
{
    // an all-day end is the last day itself, so only a day before the start is wrong
    const bool allDay = m_allDay->isChecked();
    const bool wrong = allDay ? m_finish->date() < m_start->date() : m_finish->dateTime() < m_start->dateTime();
    if (wrong) {
        Dialogs::warning(this, Texts::get(QStringLiteral("scheduler.endBeforeStart")));
        m_finish->setFocus();
        return;
    }
    QDialog::accept();
}

} // namespace ui
