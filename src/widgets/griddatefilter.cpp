/*
 * Works out the half-open day ranges of named date periods, tests days against them, and gives
 * each period id its drop-down text. range does the work: month and year ids are parsed, and
 * relative ids are measured from the today passed in. contains builds on range. Callers take today
 * from today(), which returns the date stored by setToday when valid, else the system clock.
 */
#include "griddatefilter.h"

#include "texts.h"

#include <QLocale>

namespace ui {

namespace {

QDate &injectedToday()
{
    // One function-local static shared by all callers, invalid until setToday stores a date.
    static QDate day;
    return day;
}

QDate monday(const QDate &d)
{
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, so a Wednesday moves back 2 days.
    return d.addDays(1 - d.dayOfWeek());
}

QDate firstOfMonth(const QDate &d)
{
    return QDate(d.year(), d.month(), 1);
}

} // namespace

void GridDateFilter::setToday(const QDate &day)
{
    injectedToday() = day;
}

QDate GridDateFilter::today()
{
    return injectedToday().isValid() ? injectedToday() : QDate::currentDate();
}

QStringList GridDateFilter::relativePeriods()
{
    return {QStringLiteral("today"), QStringLiteral("yesterday"), QStringLiteral("tomorrow"),
            QStringLiteral("last7Days"), QStringLiteral("last14Days"), QStringLiteral("last30Days"),
            QStringLiteral("next7Days"), QStringLiteral("next14Days"), QStringLiteral("next30Days"),
            QString(),
            QStringLiteral("thisWeek"), QStringLiteral("lastWeek"), QStringLiteral("nextWeek"),
            QStringLiteral("earlierThisWeek"), QStringLiteral("laterThisWeek"),
            QString(),
            QStringLiteral("thisMonth"), QStringLiteral("lastMonth"), QStringLiteral("nextMonth"),
            QStringLiteral("earlierThisMonth"), QStringLiteral("laterThisMonth"),
            QString(),
            QStringLiteral("thisYear"), QStringLiteral("lastYear"), QStringLiteral("nextYear"),
            QStringLiteral("earlierThisYear"), QStringLiteral("laterThisYear"),
            QStringLiteral("priorThisYear"), QStringLiteral("beyondThisYear")};
}

QString GridDateFilter::monthPeriod(int year, int month)
{
    // Zero padding keeps the id parseable as an ISO date: year 987 and month 11 give
    // month:0987-11.
    return QStringLiteral("month:%1-%2").arg(year, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'));
}

QString GridDateFilter::yearPeriod(int year)
{
    return QStringLiteral("year:%1").arg(year);
}

bool GridDateFilter::range(const QString &period, const QDate &today, QDate *from, QDate *to)
{
    QDate a, b;
    const QDate t = today;
    const QDate week = monday(t);
    const QDate month = firstOfMonth(t);
    const QDate year(t.year(), 1, 1);
    if (period.startsWith(QLatin1String("month:"))) {
        // Appending -01 turns the rest of the id into an ISO date of the month's first day; any
        // malformed id fails to parse.
        const QDate m = QDate::fromString(period.mid(6) + QStringLiteral("-01"), Qt::ISODate);
        if (!m.isValid())
            return false;
        a = m;
        b = m.addMonths(1);
    } else if (period.startsWith(QLatin1String("year:"))) {
        bool ok = false;
        const int y = period.mid(5).toInt(&ok);
        // A non-number, or a year QDate cannot represent, rejects the id.
        if (!ok || !QDate(y, 1, 1).isValid())
            return false;
        a = QDate(y, 1, 1);
        b = QDate(y + 1, 1, 1);
    } else if (period == QLatin1String("today")) {
        a = t, b = t.addDays(1);
    } else if (period == QLatin1String("yesterday")) {
        a = t.addDays(-1), b = t;
    } else if (period == QLatin1String("tomorrow")) {
        a = t.addDays(1), b = t.addDays(2);
    } else if (period == QLatin1String("last7Days") || period == QLatin1String("last14Days")
               || period == QLatin1String("last30Days")) {
        // the days up to and including today
        const int n = period.mid(4, period.size() - 8).toInt();
        // n is the digits between the prefix and Days: last14Days gives mid(4, 2) = 14. With today
        // the 20th, that covers the 7th up to the 21st.
        a = t.addDays(1 - n), b = t.addDays(1);
    } else if (period == QLatin1String("next7Days") || period == QLatin1String("next14Days")
               || period == QLatin1String("next30Days")) {
        // the days from today on
        const int n = period.mid(4, period.size() - 8).toInt();
        a = t, b = t.addDays(n);
    } else if (period == QLatin1String("thisWeek")) {
        a = week, b = week.addDays(7);
    } else if (period == QLatin1String("lastWeek")) {
        a = week.addDays(-7), b = week;
    } else if (period == QLatin1String("nextWeek")) {
        a = week.addDays(7), b = week.addDays(14);
    } else if (period == QLatin1String("earlierThisWeek")) {
        // Earlier periods end before today and later ones start the day after, so today belongs to
        // neither.
        a = week, b = t;
    } else if (period == QLatin1String("laterThisWeek")) {
        a = t.addDays(1), b = week.addDays(7);
    } else if (period == QLatin1String("thisMonth")) {
        a = month, b = month.addMonths(1);
    } else if (period == QLatin1String("lastMonth")) {
        a = month.addMonths(-1), b = month;
    } else if (period == QLatin1String("nextMonth")) {
        a = month.addMonths(1), b = month.addMonths(2);
    } else if (period == QLatin1String("earlierThisMonth")) {
        a = month, b = t;
    } else if (period == QLatin1String("laterThisMonth")) {
        a = t.addDays(1), b = month.addMonths(1);
    } else if (period == QLatin1String("thisYear")) {
        a = year, b = year.addYears(1);
    } else if (period == QLatin1String("lastYear")) {
        a = year.addYears(-1), b = year;
    } else if (period == QLatin1String("nextYear")) {
        a = year.addYears(1), b = year.addYears(2);
    } else if (period == QLatin1String("earlierThisYear")) {
        a = year, b = t;
    } else if (period == QLatin1String("laterThisYear")) {
        a = t.addDays(1), b = year.addYears(1);
    } else if (period == QLatin1String("priorThisYear")) {
        // Only one bound is set; the other stays invalid and so is open.
        b = year;
    } else if (period == QLatin1String("beyondThisYear")) {
        a = year.addYears(1);
    } else {
        // Unknown ids leave from and to untouched.
        return false;
    }
    // Either output pointer may be null when the caller needs only one bound.
    if (from)
        *from = a;
    if (to)
        *to = b;
    return true;
}

bool GridDateFilter::contains(const QString &period, const QDate &today, const QDate &day)
{
    QDate a, b;
    if (!day.isValid() || !range(period, today, &a, &b))
        return false;
    // With thisWeek and today Wednesday the 10th, the range runs from Monday the 8th up to the
    // 15th. Sunday the 14th is in, the 15th is out. An invalid day is never in any period.
    return (!a.isValid() || day >= a) && (!b.isValid() || day < b);
}

QString GridDateFilter::text(const QString &period)
{
    if (period.startsWith(QLatin1String("month:"))) {
        const QDate m = QDate::fromString(period.mid(6) + QStringLiteral("-01"), Qt::ISODate);
        if (!m.isValid())
            return period;
        // A malformed month id is shown as the raw id. Otherwise the text gets the year and the
        // locale's standalone month name.
        return tr_("grid.dateMonthItem").arg(m.year()).arg(QLocale().standaloneMonthName(m.month()));
    }
    if (period.startsWith(QLatin1String("year:")))
        return tr_("grid.dateYearItem").arg(period.mid(5));
    // Empty ids are the group separators and get no text.
    if (period.isEmpty())
        return {};
    // Other ids map to a text key with the first letter capitalised, so lastWeek looks up
    // grid.dateLastWeek.
    return Texts::get(QStringLiteral("grid.date") + period.at(0).toUpper() + period.mid(1));
}

} // namespace ui
