/*
 * Compares appointment times by wall clock where both sides share a local or UTC spec, derives an
 * event's effective end and overlap, and maps label indexes to names and default colours.
 */
#include "schedulerevent.h"

#include "dbcolorcombo.h"
#include "texts.h"

namespace ui {

qint64 wallKey(const QDateTime &dt)
{
    // Julian day times milliseconds per day plus the clock's milliseconds, with no zone lookup. So
    // the same clock time one day later is always 86,400,000 higher.
    return dt.date().toJulianDay() * 86400000LL + dt.time().msecsSinceStartOfDay();
}

bool isEarlier(const QDateTime &a, const QDateTime &b)
{
    const Qt::TimeSpec spec = a.timeSpec();
    if (spec == b.timeSpec() && (spec == Qt::LocalTime || spec == Qt::UTC))
        return wallKey(a) < wallKey(b);
    return a < b;
}

qint64 wallSecsTo(const QDateTime &a, const QDateTime &b)
{
    const Qt::TimeSpec spec = a.timeSpec();
    if (spec == b.timeSpec() && (spec == Qt::LocalTime || spec == Qt::UTC))
        return (wallKey(b) - wallKey(a)) / 1000;
    return a.secsTo(b);
}

bool SchedulerEvent::overlaps(const QDateTime &from, const QDateTime &to) const
{
    if (!start.isValid() || !isEarlier(start, to))
        return false;
    const QDateTime end = effectiveFinish();
    // An event starting before `to` counts if it ends after `from`, or if it starts at or after
    // `from`; the second case covers zero-length events.
    return isEarlier(from, end) || !isEarlier(start, from);
}

QDateTime SchedulerEvent::effectiveFinish() const
{
    return finish.isValid() && isEarlier(start, finish) ? finish : start;
}

QColor SchedulerEvent::color() const
{
    if (labelColor.isNull() || !labelColor.isValid())
        return {};
    return DbColorCombo::fromValue(labelColor.toInt());
}

QString SchedulerLabel::name(int index)
{
    if (index < 0)
        return Texts::get(QStringLiteral("scheduler.labelNone"));
    return Texts::get(QStringLiteral("scheduler.label%1").arg(index));
}

QColor SchedulerLabel::defaultColor(int index)
{
    // the toolkit's customary label colours
    static const QRgb colors[] = {0xffffff, 0xff8c8c, 0x8cb4ff, 0x8ce08c, 0xdcdcdc, 0xffc08c,
                                  0xa0e6ff, 0xdcc8a0, 0xc8a0ff, 0xa0e6c8, 0xffff9c};
    // Indexes -1..9 map to table entries 0..10.
    if (index < -1 || index > 9)
        return {};
    return QColor::fromRgb(colors[index + 1]);
}

int SchedulerLabel::fromColorValue(const QVariant &value)
{
    if (value.isNull())
        return -1;
    const QColor c = DbColorCombo::fromValue(value.toInt());
    // The first default colour that matches wins; -2 when none does.
    for (int i = -1; i <= 9; ++i)
        if (defaultColor(i) == c)
            return i;
    return -2;
}

} // namespace ui
