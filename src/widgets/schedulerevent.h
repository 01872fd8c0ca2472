#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace ui {

// Times of appointments are compared as wall-clock values when both sides
// are in the same local or UTC time spec (the server's DATETIME values):
// QDateTime's own operators look the local time zone up on every call,
// which dominates the cost of laying out a month. Times in different
// zones are compared as instants.
qint64 wallKey(const QDateTime &dt);
bool isEarlier(const QDateTime &a, const QDateTime &b);
// Seconds from a to b along the views' time axes: by the wall clock on the
// same terms as isEarlier() (a 10:00 start sits at 10:00 of its day).
qint64 wallSecsTo(const QDateTime &a, const QDateTime &b);

// One appointment as the scheduler sees it: a stored row, or an occurrence of
// a recurring series worked out for the visible range.
struct SchedulerEvent {
    // Stored values of the type column. Occurrence is never stored: it is a
    // generated member of a series. Exception marks a deleted occurrence,
    // Custom a changed one (both carry the series' id and the occurrence's
    // index).
    enum Type { Normal = 0, Pattern = 1, Occurrence = 2, Exception = 3, Custom = 4 };
    // Bits of the options column.
    enum Option { AllDay = 0x1, Reminder = 0x2 };
    // Values of the state column.
    enum State { Free = 0, Tentative = 1, Busy = 2, OutOfOffice = 3 };

    QVariant id;                 // null for generated occurrences and new events
    QDateTime start;
    QDateTime finish;
    QDateTime actualStart;
    QDateTime actualFinish;
    QString caption;
    QString location;
    QString message;
    QVariant labelColor;         // integer colour (red in the lowest byte) or null
    int type = Normal;
    int options = 0;
    int state = Busy;
    QVariant parentId;
    int recurrenceIndex = -1;
    QString recurrenceInfo;      // RFC 5545 RRULE text
    QDateTime reminderDate;
    int reminderMinutes = 0;
    QVariant resourceId;
    QVariantMap custom;          // the mapped custom fields by name
    int row = -1;                // row of the data set, -1 for generated occurrences

    bool isAllDay() const { return options & AllDay; }
    bool hasReminder() const { return options & Reminder; }
    bool isRecurring() const { return type == Pattern || type == Occurrence || type == Custom; }
    // The end used for overlap tests: never before the start.
    QDateTime effectiveFinish() const;
    // True when the event touches the half-open range [from, to); an event
    // without length counts when it starts inside it.
    bool overlaps(const QDateTime &from, const QDateTime &to) const;
    QColor color() const;
};

// Which columns of the data set hold what. An empty name leaves the item
// unmapped; custom fields are carried in SchedulerEvent::custom as they are.
struct SchedulerFieldMapping {
    QString id = QStringLiteral("ID");
    QString start = QStringLiteral("Start");
    QString finish = QStringLiteral("Finish");
    QString actualStart = QStringLiteral("ActualStart");
    QString actualFinish = QStringLiteral("ActualFinish");
    QString caption = QStringLiteral("Caption");
    QString location = QStringLiteral("Location");
    QString message = QStringLiteral("Message");
    QString labelColor = QStringLiteral("LabelColor");
    QString type = QStringLiteral("Type");
    QString options = QStringLiteral("Options");
    QString state = QStringLiteral("State");
    QString parentId = QStringLiteral("ParentID");
    QString recurrenceIndex = QStringLiteral("RecurrenceIndex");
    QString recurrenceInfo = QStringLiteral("RecurrenceInfo");
    QString reminderDate = QStringLiteral("ReminderDate");
    QString reminderMinutes = QStringLiteral("ReminderMinutes");
    QString resourceId = QStringLiteral("ResourceID");
    QStringList customFields;
};

// The appointment labels: index -1 is "none", 0..9 the named ones. Names come
// from ui::Texts ("scheduler.labelNone", "scheduler.label0" ...).
struct SchedulerLabel {
    static constexpr int Count = 11;
    static QString name(int index);
    static QColor defaultColor(int index);
    // The label whose default colour equals the stored value, or -2.
    static int fromColorValue(const QVariant &value);
};

} // namespace ui
