// Relative date periods of a date column's filter, on a fixed "today":
// where each period begins and ends, the edges of weeks, months and years,
// and the texts the drop-down shows.
#include "widgets/griddatefilter.h"
#include "widgets/gridfilter.h"
#include "widgets/texts.h"

#include <QtTest>

using ui::GridDateFilter;

namespace {
// Its week runs from Monday 11 March to Sunday 17 March, and the February before it has 29 days;
// the week, month and leap-February rows below rest on that.
const QDate kWednesday(2024, 3, 13); // a Wednesday in a leap year
}

class TstGridDateFilter : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs cleanup after each test function, so an injected day never leaks into the next
    // one; an invalid date puts today() back on the clock's date, as
    // conditionFollowsTheInjectedToday checks at its end.
    void cleanup() { GridDateFilter::setToday({}); }

    // Each row names a period id and its first and last day, both inclusive; an invalid date
    // stands for an open end on that side.
    void ranges_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QDate>("from"); // first day in it (invalid: open)
        QTest::addColumn<QDate>("last"); // last day in it (invalid: open)

        const QDate t = kWednesday;
        QTest::newRow("today") << t << "today" << t << t;
        QTest::newRow("yesterday") << t << "yesterday" << QDate(2024, 3, 12) << QDate(2024, 3, 12);
        QTest::newRow("tomorrow") << t << "tomorrow" << QDate(2024, 3, 14) << QDate(2024, 3, 14);
        QTest::newRow("yesterday over a year's edge") << QDate(2024, 1, 1) << "yesterday" << QDate(2023, 12, 31) << QDate(2023, 12, 31);
        // Seven days counting today: 13 March minus 6 days gives 7 March.
        QTest::newRow("last 7 days end today") << t << "last7Days" << QDate(2024, 3, 7) << t;
        // Thirty days counting today reach back over the 29-day February: 17 days from 13 to 29
        // February plus 13 days in March make 30.
        QTest::newRow("last 30 days over February") << t << "last30Days" << QDate(2024, 2, 13) << t;
        // Fourteen days counting today: 13 March plus 13 days gives 26 March.
        QTest::newRow("next 14 days start today") << t << "next14Days" << t << QDate(2024, 3, 26);
        QTest::newRow("this week Monday to Sunday") << t << "thisWeek" << QDate(2024, 3, 11) << QDate(2024, 3, 17);
        QTest::newRow("this week on a Sunday") << QDate(2024, 3, 17) << "thisWeek" << QDate(2024, 3, 11) << QDate(2024, 3, 17);
        QTest::newRow("this week on a Monday") << QDate(2024, 3, 11) << "thisWeek" << QDate(2024, 3, 11) << QDate(2024, 3, 17);
        QTest::newRow("last week") << t << "lastWeek" << QDate(2024, 3, 4) << QDate(2024, 3, 10);
        // The week of Wednesday 27 March ends on 31 March, so next week starts on Monday 1 April.
        QTest::newRow("next week over a month's edge") << QDate(2024, 3, 27) << "nextWeek" << QDate(2024, 4, 1) << QDate(2024, 4, 7);
        QTest::newRow("earlier this week") << t << "earlierThisWeek" << QDate(2024, 3, 11) << QDate(2024, 3, 12);
        QTest::newRow("later this week") << t << "laterThisWeek" << QDate(2024, 3, 14) << QDate(2024, 3, 17);
        QTest::newRow("this month") << t << "thisMonth" << QDate(2024, 3, 1) << QDate(2024, 3, 31);
        QTest::newRow("last month is a leap February") << t << "lastMonth" << QDate(2024, 2, 1) << QDate(2024, 2, 29);
        QTest::newRow("last month from January") << QDate(2024, 1, 20) << "lastMonth" << QDate(2023, 12, 1) << QDate(2023, 12, 31);
        QTest::newRow("next month from December") << QDate(2023, 12, 5) << "nextMonth" << QDate(2024, 1, 1) << QDate(2024, 1, 31);
        // The next month is taken whole, so from 31 January it ends on 28 February in the non-leap
        // 2023.
        QTest::newRow("next month from 31 January") << QDate(2023, 1, 31) << "nextMonth" << QDate(2023, 2, 1) << QDate(2023, 2, 28);
        QTest::newRow("earlier this month") << t << "earlierThisMonth" << QDate(2024, 3, 1) << QDate(2024, 3, 12);
        QTest::newRow("later this month") << t << "laterThisMonth" << QDate(2024, 3, 14) << QDate(2024, 3, 31);
        QTest::newRow("this year") << t << "thisYear" << QDate(2024, 1, 1) << QDate(2024, 12, 31);
        QTest::newRow("last year") << t << "lastYear" << QDate(2023, 1, 1) << QDate(2023, 12, 31);
        QTest::newRow("next year") << t << "nextYear" << QDate(2025, 1, 1) << QDate(2025, 12, 31);
        QTest::newRow("earlier this year") << t << "earlierThisYear" << QDate(2024, 1, 1) << QDate(2024, 3, 12);
        QTest::newRow("later this year") << t << "laterThisYear" << QDate(2024, 3, 14) << QDate(2024, 12, 31);
        QTest::newRow("prior to this year") << t << "priorThisYear" << QDate() << QDate(2023, 12, 31);
        QTest::newRow("beyond this year") << t << "beyondThisYear" << QDate(2025, 1, 1) << QDate();
        // monthPeriod and yearPeriod build ids for a fixed month or year, which do not move with
        // today.
        QTest::newRow("a month of the data") << t << GridDateFilter::monthPeriod(2023, 2) << QDate(2023, 2, 1) << QDate(2023, 2, 28);
        QTest::newRow("a year of the data") << t << GridDateFilter::yearPeriod(2022) << QDate(2022, 1, 1) << QDate(2022, 12, 31);
    }

    // range gives a half-open span: b is the day after the last day, which is why the expected
    // last day is compared with b minus one.
    void ranges()
    {
        QFETCH(QDate, today);
        QFETCH(QString, period);
        QFETCH(QDate, from);
        QFETCH(QDate, last);
        QDate a, b;
        QVERIFY(GridDateFilter::range(period, today, &a, &b));
        QCOMPARE(a, from);
        // For example, thisMonth on 13 March gives b = 1 April, and minus one day that is 31
        // March; an open end stays invalid.
        QCOMPARE(b.isValid() ? b.addDays(-1) : QDate(), last);
        // the edges: the first and last days are in, the days around them are out
        if (from.isValid()) {
            QVERIFY(GridDateFilter::contains(period, today, from));
            QVERIFY(!GridDateFilter::contains(period, today, from.addDays(-1)));
        }
        if (last.isValid()) {
            QVERIFY(GridDateFilter::contains(period, today, last));
            QVERIFY(!GridDateFilter::contains(period, today, last.addDays(1)));
        }
    }

    // Ids that do not parse, including an empty id, a month 13 and a year with letters, must give
    // neither a range nor a match.
    void unknownPeriodsMatchNothing_data()
    {
        QTest::addColumn<QString>("period");
        QTest::newRow("empty") << QString();
        QTest::newRow("unknown word") << "someday";
        QTest::newRow("month out of range") << "month:2024-13";
        QTest::newRow("year not a number") << "year:20x4";
    }

    void unknownPeriodsMatchNothing()
    {
        QFETCH(QString, period);
        // Null out pointers are passed where only the result of range matters.
        QVERIFY(!GridDateFilter::range(period, kWednesday, nullptr, nullptr));
        // Even today itself must not match an unknown period.
        QVERIFY(!GridDateFilter::contains(period, kWednesday, kWednesday));
    }

    // Every relative period must parse and have a text key "grid.date" plus the id with its first
    // letter raised, so "thisWeek" looks up "grid.dateThisWeek".
    void everyRelativePeriodHasItsText()
    {
        for (const QString &p : GridDateFilter::relativePeriods()) {
            // Empty entries in the list are only dividers in the drop-down.
            if (p.isEmpty())
                continue; // separator
            QVERIFY2(GridDateFilter::range(p, kWednesday, nullptr, nullptr), qPrintable(p));
            const QString id = QStringLiteral("grid.date") + p.at(0).toUpper() + p.mid(1);
            QVERIFY2(ui::Texts::english().contains(id), qPrintable(id));
            QCOMPARE(GridDateFilter::text(p), ui::Texts::get(id));
        }
    }

    // A filter condition with InPeriod reads today from GridDateFilter, so moving the injected day
    // moves the period it matches.
    void conditionFollowsTheInjectedToday()
    {
        using Op = ui::GridFilterCondition::Op;
        const ui::GridFilterCondition thisMonth{Op::InPeriod, QStringLiteral("thisMonth")};
        const QVariant day(QDate(2024, 3, 2));
        const QVariant stamp(QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59)));
        GridDateFilter::setToday(kWednesday);
        QCOMPARE(GridDateFilter::today(), kWednesday);
        QVERIFY(ui::GridFilter::matches(thisMonth, QString(), day));
        // The last second of 31 March still falls in March, because only the day part counts.
        QVERIFY(ui::GridFilter::matches(thisMonth, QString(), stamp)); // a date-time by its day
        // A null date value matches no period.
        QVERIFY(!ui::GridFilter::matches(thisMonth, QString(), QVariant(QMetaType(QMetaType::QDate))));
        GridDateFilter::setToday(QDate(2024, 4, 1));
        // With today on 1 April, thisMonth means April, so 2 March drops out.
        QVERIFY(!ui::GridFilter::matches(thisMonth, QString(), day));
        GridDateFilter::setToday({});
        QCOMPARE(GridDateFilter::today(), QDate::currentDate());
    }
};

QTEST_MAIN(TstGridDateFilter)
#include "tst_griddatefilter.moc"
