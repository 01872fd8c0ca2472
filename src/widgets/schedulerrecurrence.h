#pragma once

#include "schedulerevent.h"

#include <QList>

#include <stdexcept>

namespace ui {

// A change the scheduler refuses (a recurrence rule it cannot read); the
// text is the message for the user.
class SchedulerError : public std::runtime_error
{
public:
    explicit SchedulerError(const QString &text) : std::runtime_error(text.toStdString()), m_text(text) {}
    QString text() const { return m_text; }

private:
    QString m_text;
};

// How far an edit of a recurring appointment reaches.
enum class RecurrenceScope { ThisOccurrence, WholeSeries };

// Recurring series: the pattern row holds an RFC 5545 RRULE
// ("FREQ=WEEKLY;BYDAY=MO,WE;COUNT=10", with or without "RRULE:") in its
// recurrence info; its occurrences are worked out with libical for the range
// that is shown. Occurrences are counted from 0 in the series' own order; a
// changed (Custom) or deleted (Exception) occurrence is a row with the
// series' id as parent and that number as recurrence index.
//
// The rule repeats wall-clock times: a series at 10:00 stays at 10:00 across
// a change of daylight saving time, and each occurrence has the length of
// the pattern in wall-clock terms, in the pattern's own time zone.
class SchedulerRecurrence
{
public:
    // Empty when the rule is sound, otherwise the message to show.
    static QString check(const QString &rule);

    // The occurrences of the pattern that touch [from, to), with the
    // exceptions applied: deleted ones are left out, changed ones are left
    // out too (their own rows stand for them). A rule that cannot be read
    // gives the pattern once at its own time and the message in *error.
    static QList<SchedulerEvent> expand(const SchedulerEvent &pattern,
                                        const QList<SchedulerEvent> &exceptions,
                                        const QDateTime &from, const QDateTime &to,
                                        QString *error = nullptr);

    // The generated occurrence number `index` (exceptions ignored), or an
    // invalid event (start not valid) when the series has no such member.
    static SchedulerEvent occurrence(const SchedulerEvent &pattern, int index, QString *error = nullptr);

    // Start of the last occurrence, or invalid for a series without end.
    static QDateTime lastStart(const SchedulerEvent &pattern, QString *error = nullptr);

    // Stop-gaps against rules that generate without end (FREQ=SECONDLY with
    // no limit): a walk never takes more steps than this.
    static constexpr int MaxSteps = 200000;
};

} // namespace ui
