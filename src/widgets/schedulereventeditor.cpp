/*
 * Edits one scheduler appointment in a modal dialog. The form controls are filled from a stored
 * copy of the event, and event() later merges the control values back into that copy, so fields
 * the form does not show survive. The constructor builds and connects the controls, then calls
 * setEvent. setEvent splits the stored recurrence rule into a kind and a count with the recurrence
 * signals blocked, then calls recurrenceChanged once to rebuild the rule text. Changing the kind,
 * the count or the start time rebuilds that text, because weekly and monthly rules depend on the
 * start date.
 */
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
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStandardItemModel>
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
    // An invalid colour is drawn as a white square, so every entry still shows a bordered swatch.
    painter.setBrush(c.isValid() ? c : QColor(Qt::white));
    painter.drawRect(1, 1, 13, 13);
    return QIcon(p);
}

// Shared by both date-time edits; allDayToggled swaps it for a date-only format and back.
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
    // Eleven entries: the entry at index i + 1 carries label i as its data. setEvent selects label
    // + 1, and event() reads the data back.
    for (int i = -1; i <= 9; ++i)
        m_label->addItem(swatch(SchedulerLabel::defaultColor(i)), SchedulerLabel::name(i), i);
    m_state = new QComboBox;
    m_state->setObjectName(QStringLiteral("state"));
    // The position in this list is stored directly as the event's state, so the order must stay as
    // it is.
    for (const char *id : {"scheduler.stateFree", "scheduler.stateTentative", "scheduler.stateBusy",
                           "scheduler.stateOutOfOffice"})
        m_state->addItem(tr_(id));
    m_reminder = new QCheckBox(Texts::get(QStringLiteral("scheduler.reminder")));
    m_reminder->setObjectName(QStringLiteral("reminder"));
    m_reminderMinutes = new QSpinBox;
    m_reminderMinutes->setObjectName(QStringLiteral("reminderMinutes"));
    // Up to fourteen days before the start: 14 * 24 * 60 = 20160 minutes.
    m_reminderMinutes->setRange(0, 14 * 24 * 60);
    m_reminderMinutes->setSingleStep(5);
    const QString minutes = Texts::get(QStringLiteral("scheduler.reminderMinutes"));
    // The translated text is split at its %1, with the part before it as prefix and the part after
    // it as suffix. For example, "%1 minutes" gives an empty prefix and the suffix " minutes".
    // Without %1 the bare number is shown.
    const int at = minutes.indexOf(QStringLiteral("%1"));
    if (at >= 0) {
        m_reminderMinutes->setPrefix(minutes.left(at));
        m_reminderMinutes->setSuffix(minutes.mid(at + 2));
    }
    m_message = new QPlainTextEdit;
    m_message->setObjectName(QStringLiteral("message"));
    m_recurrence = new QComboBox;
    m_recurrence->setObjectName(QStringLiteral("recurrence"));
    // The combo index is used as a Recurrence value, so this order must match the enum.
    for (const char *id : {"scheduler.recurrenceNone", "scheduler.recurrenceDaily", "scheduler.recurrenceWorkDays",
                           "scheduler.recurrenceWeekly", "scheduler.recurrenceMonthly", "scheduler.recurrenceYearly",
                           "scheduler.recurrenceCustom"})
        m_recurrence->addItem(tr_(id));
    m_recurrenceCount = new QSpinBox;
    m_recurrenceCount->setObjectName(QStringLiteral("recurrenceCount"));
    // 0 shows the special "forever" text, and recurrenceChanged then adds no COUNT.
    m_recurrenceCount->setRange(0, 9999);
    m_recurrenceCount->setSpecialValueText(Texts::get(QStringLiteral("scheduler.recurrenceForever")));
    const QString count = Texts::get(QStringLiteral("scheduler.recurrenceCount"));
    const int countAt = count.indexOf(QStringLiteral("%1"));
    if (countAt >= 0) {
        m_recurrenceCount->setPrefix(count.left(countAt));
        m_recurrenceCount->setSuffix(count.mid(countAt + 2));
    }
    m_rule = new QLineEdit;
    m_rule->setObjectName(QStringLiteral("recurrenceRule"));
    m_rule->setPlaceholderText(QStringLiteral("FREQ=WEEKLY;BYDAY=MO,WE;COUNT=10"));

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
    auto *recurrence = new QHBoxLayout;
    recurrence->addWidget(m_recurrence, 1);
    recurrence->addWidget(new QLabel(Texts::get(QStringLiteral("scheduler.recurrenceEnd"))));
    recurrence->addWidget(m_recurrenceCount, 1);
    form->addRow(Texts::get(QStringLiteral("scheduler.recurrence")), recurrence);
    form->addRow(QString(), m_rule);
    form->addRow(Texts::get(QStringLiteral("scheduler.message")), m_message);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(Texts::get(QStringLiteral("scheduler.ok")));
    buttons->button(QDialogButtonBox::Cancel)->setText(Texts::get(QStringLiteral("scheduler.cancel")));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
    setLayout(form);
    resize(560, 500);

    connect(m_allDay, &QCheckBox::toggled, this, &SchedulerEventEditor::allDayToggled);
    // The minutes box is usable only while the reminder is checked.
    connect(m_reminder, &QCheckBox::toggled, m_reminderMinutes, &QWidget::setEnabled);
    connect(m_recurrence, &QComboBox::currentIndexChanged, this, &SchedulerEventEditor::recurrenceChanged);
    connect(m_recurrenceCount, &QSpinBox::valueChanged, this, &SchedulerEventEditor::recurrenceChanged);
    // Weekly and monthly rules take the weekday or day of month from the start, so a new start
    // rebuilds them.
    connect(m_start, &QDateTimeEdit::dateTimeChanged, this, &SchedulerEventEditor::recurrenceChanged);
    setEvent(event);
}

void SchedulerEventEditor::setEvent(const SchedulerEvent &e)
{
    m_event = e;
    m_caption->setText(e.caption);
    m_location->setText(e.location);
    m_allDay->setChecked(e.isAllDay());
    // Called directly because setChecked emits toggled only when the state changes, and the
    // display format must still match the event.
    allDayToggled(e.isAllDay());
    m_start->setDateTime(e.start);
    // an all-day appointment ends at midnight after its last day; the editor
    // shows that last day
    m_finish->setDateTime(e.isAllDay() && e.finish.time() == QTime(0, 0) && e.finish > e.start
                              ? e.finish.addDays(-1) : e.effectiveFinish());
    // A result of -2 is treated as a colour that matches no label.
    int label = SchedulerLabel::fromColorValue(e.labelColor);
    if (label == -2) {
        // a colour of its own: offered as it is, so saving keeps it
        const QColor c = e.color();
        // Appended after the fixed entries with the raw stored value as data. event() then sees an
        // index past the fixed ones and writes that value back unchanged.
        m_label->addItem(swatch(c), Texts::get(QStringLiteral("scheduler.labelCustom")), e.labelColor);
        label = m_label->count() - 1;
        m_label->setItemData(label, c.name(), Qt::ToolTipRole);
        m_label->setCurrentIndex(label);
    } else {
        m_label->setCurrentIndex(label + 1);
    }
    // A stored state outside the four entries is clamped to the nearest one.
    m_state->setCurrentIndex(qBound(0, e.state, m_state->count() - 1));
    m_reminder->setChecked(e.hasReminder());
    m_reminderMinutes->setEnabled(e.hasReminder());
    // With no reminder, 15 minutes is offered for when the box gets checked.
    m_reminderMinutes->setValue(e.hasReminder() ? e.reminderMinutes : 15);
    m_message->setPlainText(e.message);

    // an occurrence keeps its series' rule: that is changed on the series
    const bool ruled = e.type == SchedulerEvent::Normal || e.type == SchedulerEvent::Pattern;
    m_recurrence->setEnabled(ruled);
    m_recurrenceCount->setEnabled(ruled);
    m_rule->setEnabled(ruled);
    // a series stays a series (its changed occurrences hang on it)
    if (auto *model = qobject_cast<QStandardItemModel *>(m_recurrence->model()))
        model->item(NoRecurrence)->setEnabled(e.type != SchedulerEvent::Pattern);
    QString rule = e.recurrenceInfo.trimmed();
    // "RRULE:" is six characters long, which mid(6) drops.
    if (rule.startsWith(QLatin1String("RRULE:"), Qt::CaseInsensitive))
        rule = rule.mid(6);
    int count = 0;
    QStringList parts = rule.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // Walks backwards so that removeAt does not shift entries still to be visited. Every COUNT
    // part is removed, and the first one in the rule sets the count. For example,
    // "FREQ=DAILY;COUNT=5" gives count 5 and leaves "FREQ=DAILY".
    for (int i = parts.size() - 1; i >= 0; --i)
        if (parts[i].startsWith(QLatin1String("COUNT="), Qt::CaseInsensitive)) {
            count = parts[i].mid(6).toInt();
            parts.removeAt(i);
        }
    const QString withoutCount = parts.join(QLatin1Char(';'));
    // A rule that matches a preset for this start, ignoring case, picks that preset; any other
    // non-empty rule is custom. For example, a Wednesday start with
    // "FREQ=WEEKLY;BYDAY=WE;COUNT=10" gives Weekly with count 10, while an extra INTERVAL part
    // makes the rule custom.
    int kind = rule.isEmpty() ? NoRecurrence : CustomRule;
    for (int k = Daily; k <= Yearly && !rule.isEmpty(); ++k)
        if (ruleFor(k, e.start).compare(withoutCount, Qt::CaseInsensitive) == 0)
            kind = k;
    // Stops the setters from calling recurrenceChanged before the rule text is set. The explicit
    // call at the end then rebuilds preset rules from kind and count, and leaves custom text as
    // stored.
    const QSignalBlocker b1(m_recurrence), b2(m_recurrenceCount);
    m_recurrence->setCurrentIndex(kind);
    // A custom rule keeps its COUNT in the text, so the box shows 0.
    m_recurrenceCount->setValue(kind == CustomRule ? 0 : count);
    m_rule->setText(rule);
    recurrenceChanged();
}

QString SchedulerEventEditor::ruleFor(int kind, const QDateTime &start)
{
    static const char *days[] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};
    switch (kind) {
    case Daily:
        return QStringLiteral("FREQ=DAILY");
    case WorkDays:
        return QStringLiteral("FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR");
    case Weekly:
        // dayOfWeek gives 1 for Monday through 7 for Sunday, and 0 for an invalid date, which the
        // clamp turns into "MO".
        return QStringLiteral("FREQ=WEEKLY;BYDAY=") + QLatin1String(days[qBound(1, start.date().dayOfWeek(), 7) - 1]);
    case Monthly:
        // The start's day of month, e.g. BYMONTHDAY=31 for a start on the 31st.
        return QStringLiteral("FREQ=MONTHLY;BYMONTHDAY=%1").arg(start.date().day());
    case Yearly:
        return QStringLiteral("FREQ=YEARLY");
    default:
        // NoRecurrence and CustomRule have no preset rule.
        return {};
    }
}

void SchedulerEventEditor::recurrenceChanged()
{
    const int kind = m_recurrence->currentIndex();
    const bool custom = kind == CustomRule;
    // Only a custom rule can be typed; preset rules are shown read-only.
    m_rule->setReadOnly(!custom);
    // The count stays disabled for occurrences, whose combo setEvent disables, for no recurrence,
    // and for custom rules.
    m_recurrenceCount->setEnabled(m_recurrence->isEnabled() && kind != NoRecurrence && !custom);
    if (custom)
        return; // typed in as it is
    // NoRecurrence gives an empty rule, which clears the field.
    QString rule = ruleFor(kind, m_start->dateTime());
    if (!rule.isEmpty() && m_recurrenceCount->value() > 0)
        rule += QStringLiteral(";COUNT=%1").arg(m_recurrenceCount->value());
    m_rule->setText(rule);
}

void SchedulerEventEditor::allDayToggled(bool on)
{
    // Only the display changes; the times stay in the edits, and event() resets them to midnight.
    const QString format = on ? QStringLiteral("yyyy.MM.dd.") : kDateTimeFormat;
    m_start->setDisplayFormat(format);
    m_finish->setDisplayFormat(format);
}

SchedulerEvent SchedulerEventEditor::event() const
{
    // Starting from the stored copy keeps every field this form does not edit.
    SchedulerEvent e = m_event;
    e.caption = m_caption->text();
    e.location = m_location->text();
    e.message = m_message->toPlainText();
    const bool allDay = m_allDay->isChecked();
    // Only the AllDay and Reminder bits are replaced; the other option bits are kept.
    e.options = (e.options & ~(SchedulerEvent::AllDay | SchedulerEvent::Reminder))
                | (allDay ? SchedulerEvent::AllDay : 0) | (m_reminder->isChecked() ? SchedulerEvent::Reminder : 0);
    e.start = m_start->dateTime();
    e.finish = m_finish->dateTime();
    // This is the reverse of setEvent. Days shown as 3 to 5 are saved as 3 at 00:00 to 6 at 00:00.
    if (allDay) {
        e.start = QDateTime(e.start.date(), QTime(0, 0), e.start.timeSpec());
        e.finish = QDateTime(e.finish.date().addDays(1), QTime(0, 0), e.finish.timeSpec());
    }
    const QVariant label = m_label->currentData();
    // A fixed entry holds a label number: -1 saves no colour, and any other label saves its
    // default colour's value. A custom entry holds the raw value.
    if (m_label->currentIndex() < SchedulerLabel::Count) {
        const int index = label.toInt();
        e.labelColor = index < 0 ? QVariant() : QVariant(DbColorCombo::toValue(SchedulerLabel::defaultColor(index)));
    } else {
        e.labelColor = label;
    }
    e.state = m_state->currentIndex();
    e.reminderMinutes = m_reminder->isChecked() ? m_reminderMinutes->value() : 0;
    // The reminder falls that many minutes before the start, e.g. 09:45 for a 10:00 start with 15
    // minutes. The arithmetic is done in 64 bits.
    e.reminderDate = m_reminder->isChecked() ? e.start.addSecs(-60LL * e.reminderMinutes) : QDateTime();
    if (e.type == SchedulerEvent::Normal || e.type == SchedulerEvent::Pattern) {
        // the storage checks the rule when it is saved
        e.recurrenceInfo = m_rule->text().trimmed();
        // A plain appointment that gets a rule becomes a series; occurrences keep their rule
        // untouched.
        if (e.type == SchedulerEvent::Normal && !e.recurrenceInfo.isEmpty())
            e.type = SchedulerEvent::Pattern;
    }
    return e;
}

void SchedulerEventEditor::accept()
{
    // an all-day end is the last day itself, so only a day before the start is wrong
    const bool allDay = m_allDay->isChecked();
    // Timed appointments may end exactly at their start; only an earlier end is refused.
    const bool wrong = allDay ? m_finish->date() < m_start->date() : m_finish->dateTime() < m_start->dateTime();
    if (wrong) {
        Dialogs::warning(this, Texts::get(QStringLiteral("scheduler.endBeforeStart")));
        // Returning without QDialog::accept leaves the dialog open, with the focus on the field to
        // correct.
        m_finish->setFocus();
        return;
    }
    QDialog::accept();
}

} // namespace ui
