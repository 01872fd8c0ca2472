#include "schedulerrecurrence.h"

#include "texts.h"

#include <libical/ical.h>

#include <QHash>
#include <QTimeZone>

#include <functional>

namespace ui {

namespace {

QByteArray ruleText(const QString &rule)
{
    QString t = rule.trimmed();
    if (t.startsWith(QLatin1String("RRULE:"), Qt::CaseInsensitive))
        t = t.mid(6);
    return t.toUtf8();
}

QString invalidRule(const QString &rule)
{
    return Texts::get(QStringLiteral("scheduler.recurrenceInvalid")).arg(rule.trimmed());
}

// Parses the rule; false (and the message) when libical cannot use it.
bool parse(const QString &rule, icalrecurrencetype *out, QString *error)
{
    const QByteArray text = ruleText(rule);
    if (text.isEmpty() || text.contains('\n') || text.contains('\r')) {
        if (error)
            *error = invalidRule(rule);
        return false;
    }
    icalerror_set_errors_are_fatal(0);
    icalerror_clear_errno();
    *out = icalrecurrencetype_from_string(text.constData());
    if (out->freq == ICAL_NO_RECURRENCE || icalerrno != ICAL_NO_ERROR) {
        icalerror_clear_errno();
        if (error)
            *error = invalidRule(rule);
        return false;
    }
    // An end given as a day includes that day: the appointments carry times.
    if (!icaltime_is_null_time(out->until) && out->until.is_date) {
        out->until.is_date = 0;
        out->until.hour = 23;
        out->until.minute = 59;
        out->until.second = 59;
    }
    return true;
}

icaltimetype toIcal(const QDateTime &dt)
{
    icaltimetype t = icaltime_null_time();
    const QDate d = dt.date();
    const QTime tm = dt.time();
    t.year = d.year();
    t.month = d.month();
    t.day = d.day();
    t.hour = tm.hour();
    t.minute = tm.minute();
    t.second = tm.second();
    t.is_date = 0;
    t.zone = nullptr; // floating: wall-clock times repeat
    return t;
}

QDateTime inZoneOf(const QDate &d, const QTime &t, const QDateTime &ref)
{
    switch (ref.timeSpec()) {
    case Qt::TimeZone: return QDateTime(d, t, ref.timeZone());
    case Qt::OffsetFromUTC: return QDateTime(d, t, Qt::OffsetFromUTC, ref.offsetFromUtc());
    default: return QDateTime(d, t, ref.timeSpec());
    }
}

// The wall-clock time in the reference's time zone (or spec). A time that
// the spring change of the clocks skips is moved on by the length of the
// gap (02:30 becomes 03:30), so the occurrence is not lost.
QDateTime wallClock(const QDate &d, const QTime &t, const QDateTime &ref)
{
    QDateTime dt = inZoneOf(d, t, ref);
    if (dt.isValid())
        return dt;
    const QDateTime w = QDateTime(d, t, Qt::UTC);
    const QDateTime before = inZoneOf(w.addSecs(-3 * 3600).date(), w.addSecs(-3 * 3600).time(), ref);
    const QDateTime fixed(d, t, Qt::OffsetFromUTC, before.offsetFromUtc());
    return ref.timeSpec() == Qt::TimeZone ? fixed.toTimeZone(ref.timeZone()) : fixed.toTimeSpec(ref.timeSpec());
}

// Seconds between two wall-clock times, ignoring daylight saving.
qint64 wallLength(const QDateTime &a, const QDateTime &b)
{
    const QDateTime wa(a.date(), a.time(), Qt::UTC);
    const QDateTime wb(b.date(), b.time(), Qt::UTC);
    return wa.secsTo(wb);
}

QDateTime addWall(const QDateTime &dt, qint64 secs)
{
    const QDateTime w = QDateTime(dt.date(), dt.time(), Qt::UTC).addSecs(secs);
    return wallClock(w.date(), w.time(), dt);
}

// Calls visit(index, day, time) with the wall-clock start of each member of
// the series in order until it returns false. False when the rule cannot be
// used. (Wall-clock values: a QDateTime is made only for what is kept.)
bool walk(const SchedulerEvent &pattern, const std::function<bool(int, const QDate &, const QTime &)> &visit,
          QString *error)
{
    icalrecurrencetype rule;
    if (!parse(pattern.recurrenceInfo, &rule, error))
        return false;
    if (!pattern.start.isValid()) {
        if (error)
            *error = invalidRule(pattern.recurrenceInfo);
        return false;
    }
    icalrecur_iterator *it = icalrecur_iterator_new(rule, toIcal(pattern.start));
    if (!it) {
        icalerror_clear_errno();
        if (error)
            *error = invalidRule(pattern.recurrenceInfo);
        return false;
    }
    for (int index = 0; index < SchedulerRecurrence::MaxSteps; ++index) {
        const icaltimetype next = icalrecur_iterator_next(it);
        if (icaltime_is_null_time(next))
            break;
        if (!visit(index, QDate(next.year, next.month, next.day), QTime(next.hour, next.minute, next.second)))
            break;
    }
    icalrecur_iterator_free(it);
    return true;
}

SchedulerEvent makeOccurrence(const SchedulerEvent &pattern, int index, const QDateTime &start)
{
    SchedulerEvent e = pattern;
    e.id = QVariant();
    e.row = -1;
    e.type = SchedulerEvent::Occurrence;
    e.parentId = pattern.id;
    e.recurrenceIndex = index;
    e.start = start;
    e.finish = addWall(start, wallLength(pattern.start, pattern.effectiveFinish()));
    return e;
}

} // namespace

QString SchedulerRecurrence::check(const QString &rule)
{
    icalrecurrencetype r;
    QString error;
    if (!parse(rule, &r, &error))
        return error;
    icalrecur_iterator *it = icalrecur_iterator_new(r, toIcal(QDateTime(QDate(2000, 1, 1), QTime(0, 0))));
    if (!it) {
        icalerror_clear_errno();
        return invalidRule(rule);
    }
    icalrecur_iterator_free(it);
    return {};
}

QList<SchedulerEvent> SchedulerRecurrence::expand(const SchedulerEvent &pattern,
                                                  const QList<SchedulerEvent> &exceptions,
                                                  const QDateTime &from, const QDateTime &to,
                                                  QString *error)
{
    QList<SchedulerEvent> out;
    QHash<int, bool> taken;
    for (const SchedulerEvent &x : exceptions)
        if (x.recurrenceIndex >= 0)
            taken.insert(x.recurrenceIndex, true);

    // the range as wall-clock values of the series' own zone
    auto wall = [&](const QDateTime &dt) {
        if (dt.timeSpec() == pattern.start.timeSpec() && dt.timeSpec() != Qt::TimeZone)
            return wallKey(dt);
        return wallKey(dt.timeSpec() == Qt::TimeZone || pattern.start.timeSpec() == Qt::TimeZone
                           ? dt.toTimeZone(pattern.start.timeZone())
                           : dt.toTimeSpec(pattern.start.timeSpec()));
    };
    const qint64 fromKey = wall(from), toKey = wall(to);
    const qint64 length = wallLength(pattern.start, pattern.effectiveFinish()) * 1000;
    const bool ok = walk(pattern, [&](int index, const QDate &d, const QTime &t) {
        const qint64 key = d.toJulianDay() * 86400000LL + t.msecsSinceStartOfDay();
        if (key >= toKey)
            return false;
        // ends before the range (an hour's slack for a change of the clocks)
        if (key + length + 3600000LL <= fromKey || taken.contains(index))
            return true;
        SchedulerEvent e = makeOccurrence(pattern, index, wallClock(d, t, pattern.start));
        if (e.overlaps(from, to))
            out << e;
        return true;
    }, error);
    if (!ok) {
        // nothing is hidden from the user: the pattern stands as itself
        SchedulerEvent e = pattern;
        if (e.overlaps(from, to))
            out << e;
    }
    return out;
}

SchedulerEvent SchedulerRecurrence::occurrence(const SchedulerEvent &pattern, int index, QString *error)
{
    SchedulerEvent found;
    if (index < 0)
        return found;
    walk(pattern, [&](int i, const QDate &d, const QTime &t) {
        if (i == index) {
            found = makeOccurrence(pattern, i, wallClock(d, t, pattern.start));
            return false;
        }
        return true;
    }, error);
    return found;
}

QDateTime SchedulerRecurrence::lastStart(const SchedulerEvent &pattern, QString *error)
{
    icalrecurrencetype r;
    if (!parse(pattern.recurrenceInfo, &r, error))
        return {};
    if (r.count == 0 && icaltime_is_null_time(r.until))
        return {};
    QDateTime last;
    QDate lastDay;
    QTime lastTime;
    walk(pattern, [&](int, const QDate &d, const QTime &t) {
        lastDay = d;
        lastTime = t;
        return true;
    }, error);
    if (lastDay.isValid())
        last = wallClock(lastDay, lastTime, pattern.start);
    return last;
}

} // namespace ui
