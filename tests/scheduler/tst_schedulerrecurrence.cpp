// Occurrences of recurring appointments: RRULE expansion with libical over a
// range, exceptions, daylight saving in Europe/Budapest, rules that end by
// count or date, and rules that cannot be read.
#include "widgets/schedulerrecurrence.h"
#include "widgets/texts.h"

#include <QTimeZone>
#include <QtTest>

using ui::SchedulerEvent;
using ui::SchedulerRecurrence;

namespace {

QDateTime at(const QString &text)
{
    // Parses a local wall-clock time with no zone given. Text in another format gives an invalid
    // QDateTime.
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm"));
}

// Builds a Pattern row with id 7 whose finish lies the given number of minutes after its start.
// The default is one hour. The rule text goes into recurrenceInfo unchanged.
SchedulerEvent series(const QString &rule, const QDateTime &start, int minutes = 60)
{
    SchedulerEvent e;
    e.id = 7;
    e.type = SchedulerEvent::Pattern;
    e.caption = QStringLiteral("Heti megbeszélés");
    e.start = start;
    e.finish = start.addSecs(minutes * 60);
    e.recurrenceInfo = rule;
    return e;
}

// Formats starts without the year. Each expected list therefore depends on its range to tell
// occurrences apart.
QStringList starts(const QList<SchedulerEvent> &events)
{
    QStringList out;
    for (const SchedulerEvent &e : events)
        out << e.start.toString(QStringLiteral("MM-dd HH:mm"));
    return out;
}

} // namespace

class TstSchedulerRecurrence : public QObject
{
    Q_OBJECT

private slots:
    // Each row: the rule, the series start, the half-open range [from, to), and the expected
    // occurrence starts in order.
    void expand_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("expected");
        const QString march = QStringLiteral("2026-03-01 00:00");
        const QString april = QStringLiteral("2026-04-01 00:00");
        QTest::newRow("weekly over a month")
            << "FREQ=WEEKLY;BYDAY=MO,WE" << "2026-03-02 09:00" << march << april
            << QStringList{"03-02 09:00", "03-04 09:00", "03-09 09:00", "03-11 09:00", "03-16 09:00",
                           "03-18 09:00", "03-23 09:00", "03-25 09:00", "03-30 09:00"};
        // The series starts years before the range, yet only the two Mondays inside the range come
        // back. The range ends on a Sunday at midnight.
        QTest::newRow("series begun long before the range")
            << "FREQ=WEEKLY" << "2020-01-06 08:00" << march << "2026-03-15 00:00"
            << QStringList{"03-02 08:00", "03-09 08:00"};
        // The third occurrence would fall on the range's end instant, which is excluded. So
        // COUNT=3 yields only two here.
        QTest::newRow("count") << "FREQ=DAILY;COUNT=3" << "2026-03-30 10:00" << march << april
                               << QStringList{"03-30 10:00", "03-31 10:00"};
        // The first two of the three occurrences end well before the range starts. Only the third,
        // on the range's first day, is returned.
        QTest::newRow("count beyond the range start")
            << "FREQ=DAILY;COUNT=3" << "2026-02-27 10:00" << march << april << QStringList{"03-01 10:00"};
        // The UNTIL instant is late on the third Tuesday. The 14:00 occurrence that day is before
        // it and is included.
        QTest::newRow("until") << "FREQ=WEEKLY;UNTIL=20260317T235959" << "2026-03-03 14:00" << march << april
                               << QStringList{"03-03 14:00", "03-10 14:00", "03-17 14:00"};
        // a day as the end includes that day
        QTest::newRow("until as a date") << "FREQ=WEEKLY;UNTIL=20260310" << "2026-03-03 14:00" << march << april
                                         << QStringList{"03-03 14:00", "03-10 14:00"};
        // The "RRULE:" prefix is accepted. A monthly rule that started two months earlier still
        // gives only the occurrence inside the range.
        QTest::newRow("with RRULE: prefix") << "RRULE:FREQ=MONTHLY;BYMONTHDAY=15" << "2026-01-15 12:00"
                                            << march << april << QStringList{"03-15 12:00"};
        // INTERVAL=2 with COUNT=4 gives every other day. The fourth occurrence is the last one in
        // the range.
        QTest::newRow("every second day") << "FREQ=DAILY;INTERVAL=2;COUNT=4" << "2026-03-25 07:30" << march
                                          << april << QStringList{"03-25 07:30", "03-27 07:30", "03-29 07:30", "03-31 07:30"};
        // an occurrence that began before the range but still runs into it shows
        QTest::newRow("running into the range")
            << "FREQ=DAILY;COUNT=2" << "2026-02-28 23:00" << march << april
            << QStringList{"02-28 23:00", "03-01 23:00"};
        // The series begins inside the range, and its second occurrence starts exactly at the
        // range end. Only the first is returned.
        QTest::newRow("range end is exclusive") << "FREQ=DAILY" << "2026-03-31 00:00" << "2026-03-30 00:00"
                                                << april << QStringList{"03-31 00:00"};
    }
    // Every row is expanded with a 120-minute duration. Because of this, the 23:00 occurrence just
    // before the range ends at 01:00 inside it and is returned.
    void expand()
    {
        QFETCH(QString, rule);
        QFETCH(QString, start);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, expected);
        QString error;
        // The empty list means no exception rows. A non-empty error would mean the rule was
        // rejected.
        const auto out = SchedulerRecurrence::expand(series(rule, at(start), 120), {}, at(from), at(to), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(starts(out), expected);
        // Each generated occurrence copies the pattern's caption and duration. It has type
        // Occurrence, points back to the pattern through parentId, and has no id of its own.
        for (const SchedulerEvent &e : out) {
            QCOMPARE(e.type, int(SchedulerEvent::Occurrence));
            QCOMPARE(e.parentId.toInt(), 7);
            QVERIFY(e.id.isNull());
            QCOMPARE(e.start.secsTo(e.finish), 7200);
            QCOMPARE(e.caption, QStringLiteral("Heti megbeszélés"));
        }
    }

    // Occurrence numbers count the whole series, whatever range is shown, so
    // an exception row keeps pointing at the same occurrence.
    void indexesAreStable()
    {
        // A weekly series starting on a Monday. Its occurrences in the February range are the
        // fifth and sixth of the series.
        const SchedulerEvent p = series(QStringLiteral("FREQ=WEEKLY"), at(QStringLiteral("2026-01-05 09:00")));
        const auto feb = SchedulerRecurrence::expand(p, {}, at(QStringLiteral("2026-02-01 00:00")),
                                                     at(QStringLiteral("2026-02-10 00:00")));
        QCOMPARE(feb.size(), 2);
        // recurrenceIndex counts from 0 at the series start, so the fifth Monday has index 4 even
        // though it is first in this range.
        QCOMPARE(feb[0].recurrenceIndex, 4);
        QCOMPARE(feb[1].recurrenceIndex, 5);
        // occurrence rebuilds one member from its index alone and must match what expand produced
        // for the same index.
        const SchedulerEvent fifth = SchedulerRecurrence::occurrence(p, 4);
        QCOMPARE(fifth.start, feb[0].start);
        // A COUNT=2 series has only indexes 0 and 1. Asking for index 2 gives an event with an
        // invalid start.
        QVERIFY(!SchedulerRecurrence::occurrence(series(QStringLiteral("FREQ=DAILY;COUNT=2"), p.start), 2).start.isValid());
    }

    // A series is walked once and its starts are kept: ranges asked for in any
    // order (far ahead, back, again) give the same members with the same
    // numbers, and another series with the same rule and start keeps its own
    // length and texts.
    void rangesInAnyOrder()
    {
        const SchedulerEvent p = series(QStringLiteral("FREQ=WEEKLY;BYDAY=MO"), at(QStringLiteral("2024-01-01 09:00")));
        // Ranges are visited far ahead, then back, then sideways, then the far one again. The last
        // window ends just before the series' first Monday, so it must give nothing.
        const QStringList order{"2027-03-01", "2024-02-01", "2025-06-02", "2027-03-01", "2023-12-01"};
        for (const QString &day : order) {
            const QDateTime from = at(day + QStringLiteral(" 00:00"));
            const auto out = SchedulerRecurrence::expand(p, {}, from, from.addDays(31));
            int mondays = 0;
            // Counts the Mondays in the 31-day window that are not before the series start. For
            // the last window this is 0.
            for (QDate d = from.date(); d < from.date().addDays(31); d = d.addDays(1))
                mondays += d.dayOfWeek() == 1 && d >= p.start.date();
            QCOMPARE(out.size(), mondays);
            for (const SchedulerEvent &e : out) {
                // Each member's index must equal its number of whole weeks from the series start,
                // whichever range produced it.
                QCOMPARE(e.start, p.start.addDays(7LL * e.recurrenceIndex));
                QCOMPARE(e.finish, e.start.addSecs(3600));
            }
        }
        // Index 3 is the fourth Monday, 21 days after the start.
        QCOMPARE(SchedulerRecurrence::occurrence(p, 3).start, at(QStringLiteral("2024-01-22 09:00")));
        // Same rule and start, but 150 minutes and its own caption. Expansion must take both from
        // the pattern it is given. Example: 09:00 plus 150 minutes gives 11:30.
        SchedulerEvent longer = series(p.recurrenceInfo, p.start, 150);
        longer.caption = QStringLiteral("Hosszabb");
        const auto out = SchedulerRecurrence::expand(longer, {}, at(QStringLiteral("2024-01-08 00:00")),
                                                     at(QStringLiteral("2024-01-09 00:00")));
        QCOMPARE(out.size(), 1);
        QCOMPARE(out[0].caption, QStringLiteral("Hosszabb"));
        QCOMPARE(out[0].finish, at(QStringLiteral("2024-01-08 11:30")));
    }

    void exceptions()
    {
        // Occurrences in the range are Mondays and Wednesdays with indexes 0 to 3. The range ends
        // before index 4.
        const SchedulerEvent p = series(QStringLiteral("FREQ=WEEKLY;BYDAY=MO,WE"), at(QStringLiteral("2026-03-02 09:00")));
        // An Exception row with no start of its own only removes the occurrence its index names.
        SchedulerEvent removed;
        removed.type = SchedulerEvent::Exception;
        removed.parentId = 7;
        removed.recurrenceIndex = 1; // 03-04
        // A Custom row also suppresses the generated occurrence at its index. expand does not
        // return the Custom row itself, even though its new start falls inside the range.
        SchedulerEvent moved;
        moved.type = SchedulerEvent::Custom;
        moved.parentId = 7;
        moved.recurrenceIndex = 2; // 03-09, stored as its own row
        moved.start = at(QStringLiteral("2026-03-10 15:00"));
        const auto out = SchedulerRecurrence::expand(p, {removed, moved}, at(QStringLiteral("2026-03-01 00:00")),
                                                     at(QStringLiteral("2026-03-12 00:00")));
        // Only indexes 0 and 3 remain generated. The output is ordered by start.
        QCOMPARE(starts(out), (QStringList{"03-02 09:00", "03-11 09:00"}));
        QCOMPARE(out[1].recurrenceIndex, 3);
    }

    // Wall-clock times repeat across the change of daylight saving: 10:00
    // stays 10:00 (its UTC offset changes) and an hour stays an hour.
    void daylightSaving_data()
    {
        // offsets are UTC offsets in seconds: 7200 on summer time and 3600 on winter time in this
        // zone.
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QList<int>>("offsets");
        // The clocks go back between the first and second weeks, so the first occurrence still has
        // the summer offset.
        QTest::newRow("autumn") << "FREQ=WEEKLY;COUNT=3" << "2026-10-18 10:00"
                                << QStringList{"10-18 10:00", "10-25 10:00", "11-01 10:00"}
                                << QList<int>{7200, 3600, 3600};
        // The clocks go forward between the first and second weeks, so the offsets change in the
        // opposite direction.
        QTest::newRow("spring") << "FREQ=WEEKLY;COUNT=3" << "2026-03-22 10:00"
                                << QStringList{"03-22 10:00", "03-29 10:00", "04-05 10:00"}
                                << QList<int>{3600, 7200, 7200};
        // 01:30 on the night of the change falls before the clocks go back, so the second day
        // still has the summer offset. The third day is on winter time.
        QTest::newRow("night of the autumn change") << "FREQ=DAILY;COUNT=3" << "2026-10-24 01:30"
                                                    << QStringList{"10-24 01:30", "10-25 01:30", "10-26 01:30"}
                                                    << QList<int>{7200, 7200, 3600};
    }
    void daylightSaving()
    {
        QFETCH(QString, rule);
        QFETCH(QString, start);
        QFETCH(QStringList, expected);
        QFETCH(QList<int>, offsets);
        // Needs the time zone database to know this zone. The test fails rather than run on a zone
        // it cannot check.
        const QTimeZone budapest("Europe/Budapest");
        QVERIFY(budapest.isValid());
        const QDateTime local = at(start);
        // Reattaches the parsed wall-clock date and time to the zone, so the series start carries
        // the zone and its offset.
        const QDateTime s(local.date(), local.time(), budapest);
        QString error;
        // The range runs from a day before the start to 30 days after it, which covers all three
        // occurrences.
        const auto out = SchedulerRecurrence::expand(series(rule, s), {}, s.addDays(-1), s.addDays(30), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(starts(out), expected);
        for (int i = 0; i < out.size(); ++i) {
            // Each occurrence keeps the pattern's zone. The wall-clock time repeats while the UTC
            // offset follows the date.
            QCOMPARE(out[i].start.timeZone(), budapest);
            QCOMPARE(out[i].start.offsetFromUtc(), offsets[i]);
            // The one-hour duration is kept in wall-clock terms across the change.
            QCOMPARE(out[i].finish.time(), out[i].start.time().addSecs(3600));
        }
    }

    // A time that the spring change skips still gives its occurrence (the
    // clock's next valid time), never a gap in the series.
    void skippedHour()
    {
        const QTimeZone budapest("Europe/Budapest");
        // 02:30 on the day before the spring change. The next day's 02:30 falls in the hour the
        // clocks skip.
        const QDateTime s(QDate(2026, 3, 28), QTime(2, 30), budapest);
        const auto out = SchedulerRecurrence::expand(series(QStringLiteral("FREQ=DAILY;COUNT=3"), s), {},
                                                     s.addDays(-1), s.addDays(5));
        // All three occurrences must come back. The skipped time is not dropped.
        QCOMPARE(out.size(), 3);
        QCOMPARE(out[1].start.date(), QDate(2026, 3, 29));
        QVERIFY(out[1].start.isValid());
        // The skipped 02:30 becomes the next valid wall-clock time, 03:30.
        QCOMPARE(out[1].start.time(), QTime(3, 30));
        // The following day has 02:30 again, so the shift applies only to the skipped day.
        QCOMPARE(out[2].start.time(), QTime(2, 30));
    }

    void lastStart()
    {
        // Five daily starts from the first day put the last one four days later at the same time.
        QCOMPARE(SchedulerRecurrence::lastStart(series(QStringLiteral("FREQ=DAILY;COUNT=5"), at(QStringLiteral("2026-03-01 08:00")))),
                 at(QStringLiteral("2026-03-05 08:00")));
        // A rule without COUNT or UNTIL has no last start, so lastStart returns an invalid
        // QDateTime.
        QVERIFY(!SchedulerRecurrence::lastStart(series(QStringLiteral("FREQ=DAILY"), at(QStringLiteral("2026-03-01 08:00")))).isValid());
    }

    // A rule that cannot be read: a clear message naming it, and the
    // appointment still shows once at its own time (nothing is hidden).
    void malformed_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::newRow("empty") << "";
        QTest::newRow("unknown frequency") << "FREQ=SOMETIMES";
        QTest::newRow("no frequency") << "COUNT=3";
        QTest::newRow("not a rule") << "minden kedden";
        QTest::newRow("bad weekday") << "FREQ=WEEKLY;BYDAY=XX";
        // Two rule lines in one text are also refused.
        QTest::newRow("two lines") << "FREQ=DAILY\nFREQ=WEEKLY";
    }
    void malformed()
    {
        QFETCH(QString, rule);
        // Installs the message text with %1 standing for the rule. check must build its message
        // from it, and the test removes it again at the end.
        ui::Texts::install({{QStringLiteral("scheduler.recurrenceInvalid"),
                             QStringLiteral("Az ismétlődési szabály nem értelmezhető: %1")}});
        const QString message = SchedulerRecurrence::check(rule);
        QVERIFY2(message.startsWith(QStringLiteral("Az ismétlődési szabály nem értelmezhető: ")), qPrintable(message));
        // The message must quote the rule without its surrounding whitespace.
        QVERIFY(message.contains(rule.trimmed()));

        // The same unreadable rule is placed in a pattern with id 7.
        const SchedulerEvent p = series(rule, at(QStringLiteral("2026-03-02 09:00")));
        QString error;
        const auto out = SchedulerRecurrence::expand(p, {}, at(QStringLiteral("2026-03-01 00:00")),
                                                     at(QStringLiteral("2026-04-01 00:00")), &error);
        // expand reports the very message check gives.
        QCOMPARE(error, message);
        // Instead of no occurrences, the pattern itself comes back once. It keeps id 7 and its
        // rule text rather than becoming an occurrence.
        QCOMPARE(out.size(), 1);
        QCOMPARE(out[0].id.toInt(), 7);
        QCOMPARE(out[0].recurrenceInfo, rule);
        ui::Texts::reset();
    }

    // Rules that expand must accept. check signals success with an empty string.
    void soundRulesPass_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::newRow("weekly") << "FREQ=WEEKLY;BYDAY=MO,WE,FR";
        QTest::newRow("monthly last friday") << "FREQ=MONTHLY;BYDAY=-1FR";
        // The "RRULE:" prefix is accepted by check as well as by expand.
        QTest::newRow("yearly") << "RRULE:FREQ=YEARLY;BYMONTH=12;BYMONTHDAY=24";
    }
    void soundRulesPass()
    {
        QFETCH(QString, rule);
        QCOMPARE(SchedulerRecurrence::check(rule), QString());
    }
};

// Runs the tests on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TstSchedulerRecurrence)
#include "tst_schedulerrecurrence.moc"
