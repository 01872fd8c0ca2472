#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace ui {

// The periods a date column's filter drop-down offers: relative ones (today,
// this week, last month, later this year...) worked out against today, and
// the months and years found in the data. A period is named by an id
// ("thisWeek", "month:2024-03", "year:2024") and covers whole days from
// `from` up to, not including, `to`. Weeks start on Monday.
class GridDateFilter
{
public:
    // Today for the relative periods; an invalid date (the default) is the clock's.
    static void setToday(const QDate &day);
    static QDate today();

    // The relative periods in the drop-down's order; an empty id separates groups.
    static QStringList relativePeriods();
    static QString monthPeriod(int year, int month);
    static QString yearPeriod(int year);

    // The days of a period: [from, to); an invalid bound is open. False for an unknown id.
    static bool range(const QString &period, const QDate &today, QDate *from, QDate *to);
    static bool contains(const QString &period, const QDate &today, const QDate &day);
    // The drop-down's text of a period.
    static QString text(const QString &period);
};

} // namespace ui
