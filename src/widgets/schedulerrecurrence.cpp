#include "schedulerrecurrence.h"

#include "texts.h"

#include <libical/ical.h>

#include <QHash>
#include <QTimeZone>

#include <algorithm>
#include <memory>
#include <vector>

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

// A series walked so far: libical's iterator stays alive with the starts it
// gave, so that paging through the views does not walk a long series from
// its first member again on every switch (libical's steps are dear: a series
// begun years ago costs hundreds of them for one shown week). Kept per rule
// and wall-clock start, so a changed series is a new entry; GUI thread only.
struct Walked {
    icalrecur_iterator *it = nullptr;
    std::vector<qint64> keys; // wall-clock starts as wallKey() values, ascending
    bool finished = false;

    Walked() = default;
    Walked(const Walked &) = delete;
    Walked &operator=(const Walked &) = delete;
    ~Walked()
    {
        if (it)
            icalrecur_iterator_free(it);
    }
    // Takes the next member; false at the end of the series.
    bool step()
    {
        if (finished)
            return false;
        const icaltimetype next = keys.size() < size_t(SchedulerRecurrence::MaxSteps)
                                      ? icalrecur_iterator_next(it)
                                      : icaltime_null_time();
        if (icaltime_is_null_time(next)) {
            finished = true;
            icalrecur_iterator_free(it);
            it = nullptr;
            return false;
        }
        keys.push_back(QDate(next.year, next.month, next.day).toJulianDay() * 86400000LL
                       + QTime(next.hour, next.minute, next.second).msecsSinceStartOfDay());
        return true;
    }
    // Walks on until a start at or after `key` is known (or the series ends).
    void reach(qint64 key)
    {
        while ((keys.empty() || keys.back() < key) && step()) {
        }
    }
};

QDate dayOf(qint64 key) { return QDate::fromJulianDay(key / 86400000LL); }
QTime timeOf(qint64 key) { return QTime::fromMSecsSinceStartOfDay(int(key % 86400000LL)); }

// The walk of the pattern's series (from the cache, or begun), or null when
// the rule cannot be used.
Walked *walked(const SchedulerEvent &pattern, QString *error)
{
    static QHash<QString, std::shared_ptr<Walked>> cache;
    icalrecurrencetype rule;
    if (!parse(pattern.recurrenceInfo, &rule, error))
        return nullptr;
    if (!pattern.start.isValid()) {
        if (error)
            *error = invalidRule(pattern.recurrenceInfo);
        return nullptr;
    }
    const QString key = QString::fromUtf8(ruleText(pattern.recurrenceInfo)) + QLatin1Char('|')
                        + QString::number(wallKey(pattern.start) / 1000);
    if (const auto found = cache.value(key))
        return found.get();
    icalrecur_iterator *it = icalrecur_iterator_new(rule, toIcal(pattern.start));
    if (!it) {
        icalerror_clear_errno();
        if (error)
            *error = invalidRule(pattern.recurrenceInfo);
        return nullptr;
    }
    // series edited over and over leave their old walks behind: start afresh now and then
    if (cache.size() >= 2000)
        cache.clear();
    auto w = std::make_shared<Walked>();
    w->it = it;
    cache.insert(key, w);
    return w.get();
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
    Walked *w = walked(pattern, error);
    const bool ok = w != nullptr;
    if (ok) {
        w->reach(toKey);
        // the first member that can reach the range (an hour's slack for a change of the clocks)
        const auto first = std::upper_bound(w->keys.begin(), w->keys.end(), fromKey - length - 3600000LL);
        for (auto k = first; k != w->keys.end() && *k < toKey; ++k) {
            const int index = int(k - w->keys.begin());
            if (taken.contains(index))
                continue;
            SchedulerEvent e = makeOccurrence(pattern, index, wallClock(dayOf(*k), timeOf(*k), pattern.start));
            if (e.overlaps(from, to))
                out << e;
        }
    }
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
    Walked *w = walked(pattern, error);
    if (!w)
        return found;
    while (w->keys.size() <= size_t(index) && w->step()) {
    }
    if (size_t(index) < w->keys.size()) {
        const qint64 k = w->keys[size_t(index)];
        found = makeOccurrence(pattern, index, wallClock(dayOf(k), timeOf(k), pattern.start));
    }
    return found;
}

QDateTime SchedulerRecurrence::lastStart(const SchedulerEvent &pattern, QString *error)
{
    icalrecurrencetype r;
    if (!parse(pattern.recurrenceInfo, &r, error))
        return {};
    if (r.count == 0 && icaltime_is_null_time(r.until))
        return {};
    Walked *w = walked(pattern, error);
    if (!w)
        return {};
    while (w->step()) {
    }
    if (w->keys.empty())
        return {};
    return wallClock(dayOf(w->keys.back()), timeOf(w->keys.back()), pattern.start);
}

} // namespace ui
