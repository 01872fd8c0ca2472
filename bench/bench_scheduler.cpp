// The scheduler over a table of many appointments: what showing one month
// reads and costs, against reading the whole table, with the mariadb client
// on the same statements as the yardstick. A share of the rows are weekly
// series with changed and deleted occurrences, which are read whatever
// their start.
//   bench_scheduler [rows]   (server from FUMARO_DB_SOCKET / FUMARO_DB_USER, see bench/run)
#include "widgets/scheduler.h"
#include "widgets/schedulermonthview.h"
#include "widgets/schedulerstorage.h"

#include "benchdatabase.h"
#include "db/sqldataset.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>
#include <utility>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int rows = argc > 1 ? atoi(argv[1]) : 50000;

    QSqlDatabase db = openBenchDatabase();
    if (!db.isOpen())
        return 1;
    QSqlQuery q(db);
    q.exec(QStringLiteral("DROP TABLE IF EXISTS naptar_bench"));
    // The table is rebuilt from scratch on each run so it holds exactly the requested rows. The
    // insert below spreads starts in quarter hours from 2023-01-02 07:00 over four years
    // (4*365*24*4 = 140160 slots, stepped by 37). For example, seq 1 lands 37*15 = 555 minutes
    // later, at 16:15, and lasts 30 + 1*30 = 60 minutes.
    q.exec(QStringLiteral(
        "CREATE TABLE naptar_bench (ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY, Start DATETIME NULL, Finish DATETIME NULL,"
        " ActualStart DATETIME NULL, ActualFinish DATETIME NULL, Caption VARCHAR(255) NULL, Location VARCHAR(255) NULL,"
        " Message TEXT NULL, LabelColor INT NULL, Type INT NULL DEFAULT 0, Options INT NULL DEFAULT 0,"
        " State INT NULL DEFAULT 0, ParentID INT NULL, RecurrenceIndex INT NULL, RecurrenceInfo TEXT NULL,"
        " ReminderDate DATETIME NULL, ReminderMinutes INT NULL, ResourceID VARCHAR(100) NULL,"
        " KEY (Start, Finish), KEY (Type), KEY (ParentID)) ENGINE=InnoDB"));
    // plain appointments over four years, one in 500 a weekly series
    if (!q.exec(QStringLiteral(
            "INSERT INTO naptar_bench (ID, Start, Finish, Caption, Location, Message, LabelColor, Type, RecurrenceInfo)"
            " SELECT seq, date_add('2023-01-02 07:00', interval (seq * 37) % (4 * 365 * 24 * 4) * 15 minute),"
            " date_add(date_add('2023-01-02 07:00', interval (seq * 37) % (4 * 365 * 24 * 4) * 15 minute),"
            "  interval 30 + seq % 4 * 30 minute),"
            " concat('Felmérés ', seq), concat('Budapest, Fő utca ', seq % 300), 'hívja előtte', seq % 7 * 1000,"
            " if(seq % 500 = 0, 1, 0), if(seq % 500 = 0, 'FREQ=WEEKLY;BYDAY=MO,TH', NULL)"
            " FROM seq_1_to_%1").arg(rows))) {
        // A failed fill stops the run, since every later figure would be measured on an empty or
        // partial table.
        fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
        return 1;
    }
    // Each series row (Type 1) gets one changed occurrence (Type 3) that points back at it through
    // ParentID, with its times and caption. With the default 50000 rows, seq % 500 = 0 gives 100
    // series and so 100 extra rows.
    q.exec(QStringLiteral("INSERT INTO naptar_bench (Start, Finish, Caption, Type, ParentID, RecurrenceIndex)"
                          " SELECT Start, Finish, Caption, 3, ID, 3 FROM naptar_bench WHERE Type = 1"));
    // Refreshes the statistics of the freshly filled table before any statement is timed.
    q.exec(QStringLiteral("ANALYZE TABLE naptar_bench"));

    // March 2025 lies inside the four years the rows cover.
    const QDate month(2025, 3, 1);
    // The data set is declared over the whole table; how many of its rows are actually read is
    // reported by recordCount after the month is shown.
    db::SqlDataSet ds(db, QStringLiteral("SELECT * FROM naptar_bench"));
    ds.setUpdateTable(QStringLiteral("naptar_bench"));
    ui::SchedulerStorage storage;
    storage.setDataSet(&ds);
    storage.bindRange(&ds);
    ui::Scheduler view;
    view.resize(1200, 800);
    view.setViewType(ui::Scheduler::ViewType::Month);

    QElapsedTimer t;
    // The timer starts before the storage is attached, so the first figure covers reading,
    // expanding, laying out and painting.
    t.start();
    view.setStorage(&storage);
    view.showDates(month, month);
    view.show();
    // Lets the show and the paint happen before the clock is read.
    QApplication::processEvents();
    const double first = ms(t);
    printf("table rows %d; month shown: %d rows read, %d appointments shown, %.1f ms (read, expand, lay out, paint)\n",
           rows, ds.recordCount(), int(view.shownEvents().size()), first);

    t.restart();
    // Asks the storage again for the six weeks (42 days) the month grid shows, timing events()
    // alone on rows already read.
    const auto shown = storage.events(QDateTime(view.monthView()->firstShown(), QTime(0, 0)),
                                      QDateTime(view.monthView()->firstShown().addDays(42), QTime(0, 0)));
    printf("events() of the month from rows read: %.2f ms for %d appointments\n", ms(t), int(shown.size()));

    t.restart();
    view.showDates(month.addMonths(1), month.addMonths(1));
    QApplication::processEvents();
    const double next = ms(t);
    printf("next month: %.1f ms\n", next);

    t.restart();
    view.setViewType(ui::Scheduler::ViewType::Week);
    view.showDates(QDate(2025, 4, 7), QDate(2025, 4, 7));
    QApplication::processEvents();
    // Only the drawing of the week is timed here; the label states that no statement is sent for
    // it.
    printf("a week inside the month read: %.1f ms (no statement)\n", ms(t));

    // switching as a user pages: twelve months on, then twelve weeks on from
    // outside what was read (each switch reads, expands, lays out and paints)
    auto paging = [&](ui::Scheduler::ViewType type, int steps, auto next) {
        view.setViewType(type);
        double total = 0, worst = 0;
        for (int i = 1; i <= steps; ++i) {
            t.restart();
            const QDate d = next(i);
            view.showDates(d, d);
            QApplication::processEvents();
            const double one = ms(t);
            total += one;
            worst = qMax(worst, one);
        }
        // steps is 12 or 6 in every call, so the division is never by zero.
        return std::make_pair(total / steps, worst);
    };
    // Shows July 2025 through June 2026, one month per step.
    const auto months = paging(ui::Scheduler::ViewType::Month, 12, [](int i) { return QDate(2025, 6, 1).addMonths(i); });
    printf("month to month (12 switches): %.1f ms on average, %.1f ms at most\n", months.first, months.second);
    // Shows the weeks of 14 September through 30 November 2026, which lie outside everything read
    // before.
    const auto weeks = paging(ui::Scheduler::ViewType::Week, 12, [](int i) { return QDate(2026, 9, 7).addDays(7 * i); });
    printf("week to week (12 switches): %.1f ms on average, %.1f ms at most\n", weeks.first, weeks.second);
    // Steps by two weeks, from 20 January to 31 March 2025.
    const auto timeline = paging(ui::Scheduler::ViewType::Timeline, 6, [](int i) { return QDate(2025, 1, 6).addDays(14 * i); });
    printf("timeline, two weeks on (6 switches): %.1f ms on average, %.1f ms at most\n", timeline.first, timeline.second);
    t.restart();
    view.setViewType(ui::Scheduler::ViewType::Year);
    view.showDates(QDate(2025, 1, 1), QDate(2025, 1, 1));
    QApplication::processEvents();
    printf("a whole year (year view): %d appointments, %.1f ms\n", int(view.shownEvents().size()), ms(t));

    // The storage's own range condition uses :a and :b placeholders. They are replaced with
    // literal dates so that the client runs the same condition: 2025-02-24 to 2025-04-07, the 42
    // days of the March grid.
    const QString monthSql = QStringLiteral("SELECT * FROM naptar_bench WHERE ") +
                             ui::SchedulerStorage::rangeCondition(ui::SchedulerFieldMapping(), QStringLiteral("a"), QStringLiteral("b"))
                                 .replace(QStringLiteral(":a"), QStringLiteral("'2025-02-24'"))
                                 .replace(QStringLiteral(":b"), QStringLiteral("'2025-04-07'"));
    // The client figures include starting the process, as cliSeconds measures around the whole
    // run.
    const double cliMonth = cliSeconds(monthSql) * 1000;
    const double cliAll = cliSeconds(QStringLiteral("SELECT * FROM naptar_bench")) * 1000;
    printf("mariadb client: the month's statement %.1f ms, the whole table %.1f ms\n", cliMonth, cliAll);
    // A ratio near 1 means showing the month costs about what the bare statement costs in the
    // client.
    printf("month shown / client's month statement: %.2f\n", first / cliMonth);

    t.restart();
    // A separate data set reads every row, to set against the single month's read.
    db::SqlDataSet all(db, QStringLiteral("SELECT * FROM naptar_bench"));
    all.open();
    all.fetchAll();
    printf("for comparison, every row into a data set: %d rows, %.1f ms\n", all.recordCount(), ms(t));
    return 0;
}
