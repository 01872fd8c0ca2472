// Columns of overlapping appointments in a day and lanes in a month row,
// checked against the stated rules over many generated days.
#include "widgets/schedulerlayout.h"

#include <QRandomGenerator>
#include <QSet>

#include <numeric>
#include <QtTest>

using ui::SchedulerLayout;
using Item = SchedulerLayout::TimedItem;
using Span = SchedulerLayout::SpanItem;

namespace {

// Zero-length items count as lasting one second. Two items at the same instant therefore overlap,
// while items that merely touch do not. Example: 60-60 minutes gives start 3600 and effective end
// 3601, so two such items overlap. For 60-120 and 120-180, 7200 < 7200 is false, so they do not
// overlap.
bool overlap(const Item &a, const Item &b)
{
    const qint64 ae = std::max(a.finish, a.start + 1), be = std::max(b.finish, b.start + 1);
    return a.start < be && b.start < ae;
}

// Converts whole minutes into the seconds that TimedItem stores. Every other field keeps its
// default, and layoutDay fills in column, span and columns.
Item item(int fromMinute, int toMinute)
{
    Item it;
    it.start = fromMinute * 60;
    it.finish = toMinute * 60;
    return it;
}

} // namespace

class TstSchedulerLayout : public QObject
{
    Q_OBJECT

private slots:
    // Each row: items as "from-to" minutes, then "column/span/columns" of each.
    void day_data()
    {
        // The two columns must stay in the same order. Each expected entry is matched by position
        // to the item at the same index.
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("alone") << QStringList{"60-120"} << QStringList{"0/1/1"};
        // The first item ends exactly where the second begins. overlap finds them apart, so each
        // stands alone with a one-column division.
        QTest::newRow("touching do not overlap") << QStringList{"60-120", "120-180"}
                                                 << QStringList{"0/1/1", "0/1/1"};
        QTest::newRow("two overlapping") << QStringList{"60-180", "120-240"} << QStringList{"0/1/2", "1/1/2"};
        // At equal starts the longer item is placed first. So the second item in the list takes
        // column 0 and the shorter first one is pushed to column 1.
        QTest::newRow("longer first at equal start") << QStringList{"60-90", "60-240"}
                                                     << QStringList{"1/1/2", "0/1/2"};
        // the last reuses column 0, freed by the first
        QTest::newRow("reuse a column") << QStringList{"0-60", "30-90", "0-30", "70-120"}
                                        << QStringList{"0/1/2", "1/1/2", "1/1/2", "0/1/2"};
        // The three items starting at minute 0 take columns 0, 1 and 2. The fourth overlaps only
        // the 0-300 item, so its least free column is 1. Column 2 is also free during its time, so
        // it widens to span 2.
        QTest::newRow("three deep, middle free later")
            << QStringList{"0-300", "0-60", "0-60", "120-180"}
            << QStringList{"0/1/3", "1/1/3", "2/1/3", "1/2/3"};
        // Because overlap treats zero-length items as one second long, two of them at the same
        // minute collide and get separate columns.
        QTest::newRow("zero length items stack") << QStringList{"60-60", "60-60"} << QStringList{"0/1/2", "1/1/2"};
        // The third item overlaps nothing, so its division is its own single column and not the
        // two columns of the first group.
        QTest::newRow("separate groups") << QStringList{"0-60", "30-90", "600-660"}
                                         << QStringList{"0/1/2", "1/1/2", "0/1/1"};
    }
    void day()
    {
        QFETCH(QStringList, items);
        QFETCH(QStringList, expected);
        QList<Item> list;
        // Splits each "from-to" text on the dash. A malformed entry parses as 0 through toInt.
        for (const QString &s : items)
            list << item(s.section(QLatin1Char('-'), 0, 0).toInt(), s.section(QLatin1Char('-'), 1, 1).toInt());
        // layoutDay fills the fields in place and keeps the list order. That is why the results
        // can be compared entry by entry with the input order.
        SchedulerLayout::layoutDay(list);
        QStringList got;
        for (const Item &it : list)
            got << QStringLiteral("%1/%2/%3").arg(it.column).arg(it.span).arg(it.columns);
        QCOMPARE(got, expected);
    }

    // The rule over many generated days: overlapping items never share a
    // column (nor a widened one); each item has the least column that no
    // item placed before it and overlapping it takes; and an item cannot
    // widen further, so the widths fill the day.
    void dayRuleHolds()
    {
        // A fixed seed makes every run generate the same 2000 days, so a failing day can be
        // reproduced from its number.
        QRandomGenerator rng(20261215);
        for (int day = 0; day < 2000; ++day) {
            QList<Item> list;
            // Gives 1 to 13 items per day. bounded excludes its upper limit.
            const int n = rng.bounded(1, 14);
            for (int i = 0; i < n; ++i) {
                // Starts fall on quarter hours from 0 to 1425 minutes. Lengths run from 0 to 19
                // quarters, so zero-length items are generated too.
                const int from = rng.bounded(0, 24 * 4) * 15;
                list << item(from, from + rng.bounded(0, 5 * 4) * 15);
            }
            SchedulerLayout::layoutDay(list);
            // Rebuilds the placement order the layout is expected to use: earlier start first,
            // then the longer effective end. stable_sort keeps list order for full ties.
            QList<int> order(n);
            std::iota(order.begin(), order.end(), 0);
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
                const qint64 ae = std::max(list[a].finish, list[a].start + 1);
                const qint64 be = std::max(list[b].finish, list[b].start + 1);
                return list[a].start != list[b].start ? list[a].start < list[b].start : ae > be;
            });
            for (int k = 0; k < n; ++k) {
                const Item &a = list[order[k]];
                // A span must be at least one column wide and must not run past the division's
                // right edge.
                QVERIFY(a.column >= 0 && a.span >= 1 && a.column + a.span <= a.columns);
                // Collects the columns of items placed earlier that overlap this one. The item's
                // column must be the smallest number missing from that set.
                QSet<int> takenBefore;
                for (int j = 0; j < k; ++j)
                    if (overlap(a, list[order[j]]))
                        takenBefore << list[order[j]].column;
                int least = 0;
                while (takenBefore.contains(least))
                    ++least;
                QCOMPARE(a.column, least);
                // Checks the item against every overlapping item in the list, not just the earlier
                // ones.
                for (int j = 0; j < n; ++j) {
                    const Item &b = list[j];
                    if (j == order[k] || !overlap(a, b))
                        continue;
                    // Overlap chains form one group, so any two overlapping items must report the
                    // same column count.
                    QCOMPARE(a.columns, b.columns); // one group, one division
                    // Two column ranges [column, column+span) must not intersect. The failure
                    // message names the day so it can be replayed with the same seed.
                    const bool disjoint = a.column + a.span <= b.column || b.column + b.span <= a.column;
                    QVERIFY2(disjoint, qPrintable(QStringLiteral("day %1").arg(day)));
                }
                // cannot widen: the next column is the edge or taken by an overlapping item
                const int next = a.column + a.span;
                // Only an item that stops short of the right edge needs a blocker. That blocker is
                // an overlapping item whose range contains the very next column.
                if (next < a.columns) {
                    bool blocked = false;
                    for (const Item &b : list)
                        blocked = blocked || (&b != &a && overlap(a, b) && b.column <= next && next < b.column + b.span);
                    QVERIFY(blocked);
                }
            }
        }
    }

    // Month rows: items sharing a day never share a lane, and each item has
    // the least lane free on all its days among those placed before it.
    void lanesRuleHolds()
    {
        // A fixed seed keeps the generated rows repeatable.
        QRandomGenerator rng(7);
        // Anchors a seven-day row that starts on a Monday. Every span is kept within it.
        const QDate monday(2026, 3, 2);
        for (int row = 0; row < 2000; ++row) {
            QList<Span> list;
            // Gives 1 to 11 spans per row.
            const int n = rng.bounded(1, 12);
            for (int i = 0; i < n; ++i) {
                Span s;
                // The first day is one of the row's seven days. The span extends 0 to 3 more days
                // and is clipped at the row's last day.
                s.first = monday.addDays(rng.bounded(0, 7));
                s.last = std::min(s.first.addDays(rng.bounded(0, 4)), monday.addDays(6));
                // order only breaks ties between spans with the same first day and length. Its
                // range here is 0 to 1439.
                s.order = rng.bounded(0, 1440);
                list << s;
            }
            SchedulerLayout::layoutLanes(list);
            QList<int> order(n);
            std::iota(order.begin(), order.end(), 0);
            // Mirrors the placement order layoutLanes must use: earlier first day, then the longer
            // span, then the smaller order.
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
                const Span &x = list[a], &y = list[b];
                if (x.first != y.first)
                    return x.first < y.first;
                if (x.first.daysTo(x.last) != y.first.daysTo(y.last))
                    return x.first.daysTo(x.last) > y.first.daysTo(y.last);
                return x.order < y.order;
            });
            // Days are inclusive at both ends, so spans that meet on one day share it.
            auto share = [](const Span &a, const Span &b) { return a.first <= b.last && b.first <= a.last; };
            for (int k = 0; k < n; ++k) {
                const Span &a = list[order[k]];
                QSet<int> taken;
                for (int j = 0; j < k; ++j)
                    if (share(a, list[order[j]]))
                        taken << list[order[j]].lane;
                int least = 0;
                while (taken.contains(least))
                    ++least;
                // The lane must be the lowest one not used by an earlier-placed span that shares a
                // day with it.
                QCOMPARE(a.lane, least);
                for (int j = 0; j < n; ++j)
                    if (j != order[k] && share(a, list[j]))
                        QVERIFY(a.lane != list[j].lane);
            }
            // lanesOn must give one more than the highest lane of any span covering that day. It
            // gives 0 when no span covers the day.
            for (int d = 0; d < 7; ++d) {
                int expected = 0;
                for (const Span &s : list)
                    if (s.first <= monday.addDays(d) && monday.addDays(d) <= s.last)
                        expected = std::max(expected, s.lane + 1);
                QCOMPARE(SchedulerLayout::lanesOn(list, monday.addDays(d)), expected);
            }
        }
    }
};

// Runs the tests on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TstSchedulerLayout)
#include "tst_schedulerlayout.moc"
