// The scheduler's storage over an SQL data set on the test server: reading
// only the shown range (series whatever their start), writing through the
// data set, occurrence edits as exception rows, refusals that write nothing.
#include "testdatabase.h"

#include "db/dberror.h"
#include "db/sqldataset.h"
#include "widgets/schedulerstorage.h"

#include <QSqlQuery>
#include <QtTest>

using ui::RecurrenceScope;
using ui::SchedulerEvent;
using ui::SchedulerStorage;

namespace {

QDateTime at(const QString &text)
{
    // Parses local wall-clock text. It is used both for inserted values and for comparisons read
    // back from the server.
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm"));
}

} // namespace

class TstSchedulerStorage : public QObject
{
    Q_OBJECT

    TestDatabase *m_db = nullptr;

    // Each test gets its own data set over the whole table, and the unique_ptr deletes it at the
    // end of that test. Writes go to the same table, and rows are identified by ID.
    std::unique_ptr<db::SqlDataSet> dataSet()
    {
        // Uses the admin connection, the same one m_db uses to insert and check rows behind the
        // storage.
        auto ds = std::make_unique<db::SqlDataSet>(m_db->admin(), QStringLiteral("select * from esemeny"));
        ds->setUpdateTable(QStringLiteral("esemeny"));
        ds->setKeyFields({QStringLiteral("ID")});
        return ds;
    }
    // Maps the extra TextColor column as a custom field. All other fields keep the default
    // mapping.
    static ui::SchedulerFieldMapping mapping()
    {
        ui::SchedulerFieldMapping m;
        // TextColor reaches the event through custom, keyed by the column name.
        m.customFields << QStringLiteral("TextColor");
        return m;
    }
    // Inserts a row directly with SQL, bypassing the storage. A missing parent, an index below 0
    // and an empty rule are written as typed SQL nulls.
    void add(const QString &caption, const QString &start, const QString &finish, int type = 0,
             const QVariant &parent = {}, int index = -1, const QString &rule = {})
    {
        m_db->exec(QStringLiteral("insert into esemeny (Caption, Start, Finish, Type, ParentID, RecurrenceIndex, RecurrenceInfo)"
                                  " values (?, ?, ?, ?, ?, ?, ?)"),
                   {caption, at(start), at(finish), type, parent.isValid() ? parent : QVariant(QMetaType(QMetaType::Int)),
                    index < 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(index),
                    rule.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(rule)});
    }
    // ID is auto-increment, so right after add the largest ID is the row just inserted.
    int lastId() { return m_db->scalar(QStringLiteral("select max(ID) from esemeny")).toInt(); }
    // The where text is appended as is. The default "1" counts every row.
    int count(const QString &where = QStringLiteral("1"))
    {
        return m_db->scalar(QStringLiteral("select count(*) from esemeny where ") + where).toInt();
    }
    // Occurrences get their day appended, so several members of one series can be told apart in an
    // expected list.
    static QStringList captions(const QList<SchedulerEvent> &events)
    {
        QStringList out;
        for (const SchedulerEvent &e : events)
            out << e.caption + (e.type == SchedulerEvent::Occurrence ? e.start.toString(QStringLiteral(" MM-dd")) : QString());
        return out;
    }

private slots:
    void initTestCase()
    {
        // Creates and owns the test connection. cleanupTestCase deletes it.
        m_db = new TestDatabase(QStringLiteral("scheduler"), {false, false});
        REQUIRE_TEST_DB(*m_db);
        // the columns of an appointment table, with one custom column
        m_db->exec(QStringLiteral(
            "create table esemeny (ID int not null auto_increment primary key, Start datetime null,"
            " Finish datetime null, ActualStart datetime null, ActualFinish datetime null,"
            " Caption varchar(40) null, Location varchar(255) null, Message text null, LabelColor int null,"
            " Type int null default 0, Options int null default 0, State int null default 0,"
            " ParentID int null, RecurrenceIndex int null, RecurrenceInfo text null,"
            " ReminderDate datetime null, ReminderMinutes int null, ResourceID varchar(100) null,"
            " TextColor int null, key (Start, Finish))"));
    }
    void cleanupTestCase() { delete m_db; }
    // Every test starts from the same eight rows: five plain appointments, one weekly Monday
    // series and two rows tied to that series.
    void init()
    {
        // Deleting rather than dropping keeps the table and its auto-increment ID sequence. Only
        // the rows are reset.
        m_db->exec(QStringLiteral("delete from esemeny"));
        add(QStringLiteral("januári"), QStringLiteral("2026-01-15 09:00"), QStringLiteral("2026-01-15 10:00"));
        // This row starts before February and ends inside it, so a February read must include it.
        add(QStringLiteral("hónapfordulón"), QStringLiteral("2026-01-31 22:00"), QStringLiteral("2026-02-01 02:00"));
        add(QStringLiteral("februári"), QStringLiteral("2026-02-10 09:00"), QStringLiteral("2026-02-10 10:00"));
        // This zero-length row sits exactly at the February range start.
        add(QStringLiteral("hossz nélkül"), QStringLiteral("2026-02-01 00:00"), QStringLiteral("2026-02-01 00:00"));
        // This row starts exactly at the February range end, which is excluded.
        add(QStringLiteral("márciusi"), QStringLiteral("2026-03-01 00:00"), QStringLiteral("2026-03-01 01:00"));
        add(QStringLiteral("heti"), QStringLiteral("2025-06-02 08:00"), QStringLiteral("2025-06-02 09:00"),
            SchedulerEvent::Pattern, {}, -1, QStringLiteral("FREQ=WEEKLY;BYDAY=MO"));
        // The two rows added next point back to the series through this ID.
        const int series = lastId();
        // 2026-02-02 is occurrence 35 of the Monday series, 02-09 is 36
        add(QStringLiteral("heti"), QStringLiteral("2026-02-02 08:00"), QStringLiteral("2026-02-02 09:00"),
            SchedulerEvent::Exception, series, 35);
        // The Custom row replaces the second February Monday and carries its own caption and time.
        // It falls on a Tuesday afternoon.
        add(QStringLiteral("heti, áttéve"), QStringLiteral("2026-02-10 13:00"), QStringLiteral("2026-02-10 14:00"),
            SchedulerEvent::Custom, series, 36);
    }

    // Only February's rows are read (plus the series and its exceptions), and
    // the occurrences show with the exceptions applied.
    void readsOnlyTheRange()
    {
        auto ds = dataSet();
        SchedulerStorage storage;
        storage.setMapping(mapping());
        storage.setDataSet(ds.get());
        // bindRange lets the storage narrow the data set's query to the range it needs.
        storage.bindRange(ds.get());
        const QDateTime from = at(QStringLiteral("2026-02-01 00:00")), to = at(QStringLiteral("2026-03-01 00:00"));
        // Opens the data set with only the rows for this range.
        storage.ensureRange(from, to);
        QVERIFY(ds->isActive());
        // The six rows are the month-turn row, the zero-length row, the February row, the series
        // and its two rows. The January row ends too early and the March row starts at the
        // excluded end.
        QCOMPARE(ds->recordCount(), 6); // not "januári", not "márciusi"
        QStringList errors;
        const auto shown = storage.events(from, to, &errors);
        QVERIFY(errors.isEmpty());
        // Events come sorted by start. The first two Mondays are missing: one is removed by the
        // Exception row, and one is replaced by the Custom row shown under its own caption.
        QCOMPARE(captions(shown), (QStringList{"hónapfordulón", "hossz nélkül", "februári", "heti, áttéve",
                                               "heti 02-16", "heti 02-23"}));

        // a range inside what was read is not read again
        int reads = 0;
        // rowsReset fires on each reload of the data set, so it counts actual reads.
        connect(ds.get(), &db::DataSet::rowsReset, this, [&] { ++reads; });
        storage.ensureRange(at(QStringLiteral("2026-02-09 00:00")), at(QStringLiteral("2026-02-16 00:00")));
        QCOMPARE(reads, 0);
        // A range outside what was read forces exactly one new read.
        storage.ensureRange(at(QStringLiteral("2026-03-01 00:00")), at(QStringLiteral("2026-04-01 00:00")));
        QCOMPARE(reads, 1);
        // The March row plus the series and its two rows. Series rows are read whatever their
        // dates.
        QCOMPARE(ds->recordCount(), 4); // "márciusi" and the series' rows
    }

    // A reader given by the owner is asked for the range instead.
    void ownerReads()
    {
        auto ds = dataSet();
        // The data set is opened by the test. The storage is not bound to it here.
        ds->open();
        SchedulerStorage storage;
        storage.setDataSet(ds.get());
        QList<QPair<QDateTime, QDateTime>> asked;
        // With a range reader set, the storage asks the owner for the range instead of reading it
        // itself.
        storage.setRangeReader([&](const QDateTime &f, const QDateTime &t) { asked << qMakePair(f, t); });
        storage.ensureRange(at(QStringLiteral("2026-02-01 00:00")), at(QStringLiteral("2026-02-08 00:00")));
        // This range lies inside the first, so the owner is not asked again.
        storage.ensureRange(at(QStringLiteral("2026-02-02 00:00")), at(QStringLiteral("2026-02-03 00:00")));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].first, at(QStringLiteral("2026-02-01 00:00")));
    }

    void writesThroughTheDataSet()
    {
        auto ds = dataSet();
        SchedulerStorage storage;
        storage.setMapping(mapping());
        storage.setDataSet(ds.get());
        storage.bindRange(ds.get());
        // The range is loaded first so the new row is written through an open data set.
        storage.ensureRange(at(QStringLiteral("2026-04-01 00:00")), at(QStringLiteral("2026-05-01 00:00")));

        SchedulerEvent e;
        e.caption = QStringLiteral("Felmérés");
        e.location = QStringLiteral("Budapest, Fő utca 1.");
        e.message = QStringLiteral("hívja előtte");
        e.start = at(QStringLiteral("2026-04-14 08:00"));
        e.finish = at(QStringLiteral("2026-04-14 09:30"));
        e.labelColor = 0x8cff8c;
        e.options = SchedulerEvent::Reminder;
        e.state = SchedulerEvent::Tentative;
        e.reminderDate = at(QStringLiteral("2026-04-14 07:45"));
        e.reminderMinutes = 15;
        e.resourceId = QStringLiteral("R1");
        e.custom.insert(QStringLiteral("TextColor"), 255);
        // insertEvent returns the event with the ID the server assigned.
        const SchedulerEvent stored = storage.insertEvent(e);
        QVERIFY(!stored.id.isNull());
        QSqlQuery q = m_db->exec(QStringLiteral("select Caption, Location, Message, LabelColor, Options, State,"
                                                " ReminderDate, ReminderMinutes, ResourceID, TextColor, Start, Finish, Type"
                                                " from esemeny where ID = ?"), {stored.id});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), e.caption);
        QCOMPARE(q.value(1).toString(), e.location);
        QCOMPARE(q.value(2).toString(), e.message);
        QCOMPARE(q.value(3).toInt(), 0x8cff8c);
        QCOMPARE(q.value(4).toInt(), int(SchedulerEvent::Reminder));
        QCOMPARE(q.value(5).toInt(), int(SchedulerEvent::Tentative));
        QCOMPARE(q.value(6).toDateTime(), e.reminderDate);
        QCOMPARE(q.value(7).toInt(), 15);
        QCOMPARE(q.value(8).toString(), QStringLiteral("R1"));
        QCOMPARE(q.value(9).toInt(), 255);
        QCOMPARE(q.value(10).toDateTime(), e.start);
        QCOMPARE(q.value(11).toDateTime(), e.finish);
        // A plain appointment is stored with Type 0.
        QCOMPARE(q.value(12).toInt(), 0);

        // read back as it is stored
        const SchedulerEvent back = storage.eventById(stored.id);
        // eventById reads the row back through the mapping, including the custom TextColor field.
        QCOMPARE(back.caption, e.caption);
        QCOMPARE(back.custom.value(QStringLiteral("TextColor")).toInt(), 255);
        // labelColor is read as 0xRRGGBB. For example, 0x8cff8c gives red 0x8c, green 0xff and
        // blue 0x8c.
        QCOMPARE(back.color(), QColor(0x8c, 0xff, 0x8c));

        SchedulerEvent moved = back;
        moved.start = moved.start.addDays(1);
        moved.finish = moved.finish.addDays(1);
        moved.caption = QStringLiteral("Felmérés (áttéve)");
        // The update is written to the same row, found by its ID.
        storage.updateEvent(moved);
        QCOMPARE(m_db->scalar(QStringLiteral("select Caption from esemeny where ID = ?"), {stored.id}).toString(),
                 moved.caption);
        QCOMPARE(m_db->scalar(QStringLiteral("select Start from esemeny where ID = ?"), {stored.id}).toDateTime(),
                 moved.start);

        // Deleting by ID removes the row from the table.
        storage.removeEvent(stored.id);
        QCOMPARE(count(QStringLiteral("ID = ") + stored.id.toString()), 0);
        // After the write sequence the data set is back in Browse, with no edit left pending.
        QCOMPARE(ds->state(), db::DataSet::State::Browse);
    }

    // Refused changes write nothing and leave no pending row: a rule that
    // cannot be read, an end before the start, a value the server refuses,
    // a row someone else changed meanwhile.
    void refusals()
    {
        auto ds = dataSet();
        SchedulerStorage storage;
        storage.setDataSet(ds.get());
        storage.bindRange(ds.get());
        storage.ensureRange(at(QStringLiteral("2026-02-01 00:00")), at(QStringLiteral("2026-03-01 00:00")));
        // Both the table count and the loaded row count are taken before the refusals, so the test
        // can show nothing changed.
        const int before = count();
        const int rows = ds->recordCount();

        SchedulerEvent bad;
        bad.caption = QStringLiteral("rossz szabály");
        bad.type = SchedulerEvent::Pattern;
        bad.start = at(QStringLiteral("2026-02-03 10:00"));
        bad.finish = bad.start.addSecs(3600);
        bad.recurrenceInfo = QStringLiteral("FREQ=NAPONTA");
        // An unknown frequency is refused by the storage with SchedulerError.
        QVERIFY_THROWS_EXCEPTION(ui::SchedulerError, storage.insertEvent(bad));

        SchedulerEvent backwards = bad;
        backwards.type = SchedulerEvent::Normal;
        backwards.recurrenceInfo.clear();
        backwards.finish = bad.start.addSecs(-60);
        // A finish before the start is refused with SchedulerError.
        QVERIFY_THROWS_EXCEPTION(ui::SchedulerError, storage.insertEvent(backwards));

        SchedulerEvent tooLong = backwards;
        tooLong.finish = bad.finish;
        // One character over the column's width. The storage passes it on, and the server's
        // refusal reaches the caller as DbError.
        tooLong.caption = QString(41, QLatin1Char('x')); // the column holds 40
        QVERIFY_THROWS_EXCEPTION(db::DbError, storage.insertEvent(tooLong));
        // None of the three refusals left a row on the server or in the loaded data set.
        QCOMPARE(count(), before);
        QCOMPARE(ds->state(), db::DataSet::State::Browse);
        QCOMPARE(ds->recordCount(), rows);

        // someone else renames "februári"; our move is not written over it
        SchedulerEvent feb;
        // storedEvents gives the loaded rows as events. This picks out the February row with its
        // ID.
        for (const SchedulerEvent &e : storage.storedEvents())
            if (e.caption == QStringLiteral("februári"))
                feb = e;
        QVERIFY(!feb.id.isNull());
        // Renames the row directly on the server. The data set still holds the old caption.
        m_db->exec(QStringLiteral("update esemeny set Caption = 'máshol átírva' where ID = ?"), {feb.id});
        feb.caption = QStringLiteral("itt átírva");
        // The storage finds that the stored row no longer matches what it read, and throws
        // RowChangedError instead of overwriting.
        QVERIFY_THROWS_EXCEPTION(db::RowChangedError, storage.updateEvent(feb));
        // The other writer's caption stays on the server.
        QCOMPARE(m_db->scalar(QStringLiteral("select Caption from esemeny where ID = ?"), {feb.id}).toString(),
                 QStringLiteral("máshol átírva"));
        QCOMPARE(ds->state(), db::DataSet::State::Browse);
    }

    // "This occurrence" makes or changes one exception row; "the whole series"
    // changes the pattern; deleting a series takes its exceptions along.
    void occurrenceEdits()
    {
        auto ds = dataSet();
        SchedulerStorage storage;
        storage.setDataSet(ds.get());
        storage.bindRange(ds.get());
        const QDateTime from = at(QStringLiteral("2026-02-01 00:00")), to = at(QStringLiteral("2026-03-01 00:00"));
        storage.ensureRange(from, to);
        // Returns the first event in the February range on that day whose caption starts with
        // "heti". When there is none it returns an empty event, whose caption is empty.
        auto occurrenceOn = [&](const QString &day) {
            for (const SchedulerEvent &e : storage.events(from, to))
                if (e.start.date() == QDate::fromString(day, Qt::ISODate) && e.caption.startsWith(QLatin1String("heti")))
                    return e;
            return SchedulerEvent();
        };
        // The queries below rely on Type values: 1 for a pattern, 4 for a Custom row and 3 for an
        // Exception row.
        const int series = m_db->scalar(QStringLiteral("select ID from esemeny where Type = 1")).toInt();

        // this occurrence only: moved to the afternoon
        SchedulerEvent o = occurrenceOn(QStringLiteral("2026-02-16"));
        // The third February Monday has no row yet, so it is still a generated occurrence.
        QCOMPARE(o.type, int(SchedulerEvent::Occurrence));
        SchedulerEvent c = o;
        c.start = o.start.addSecs(5 * 3600);
        c.finish = o.finish.addSecs(5 * 3600);
        c.caption = QStringLiteral("heti, délután");
        storage.updateOccurrence(o, c, RecurrenceScope::ThisOccurrence);
        // Exactly one Custom row now exists, carrying the pattern's ID and the occurrence's index.
        QCOMPARE(count(QStringLiteral("Type = 4 and ParentID = %1 and RecurrenceIndex = %2").arg(series).arg(o.recurrenceIndex)), 1);
        SchedulerEvent changed = occurrenceOn(QStringLiteral("2026-02-16"));
        // Expansion now shows the Custom row in place of the generated occurrence.
        QCOMPARE(changed.type, int(SchedulerEvent::Custom));
        QCOMPARE(changed.start.time(), QTime(13, 0));

        // changed again: the same row, no second one
        SchedulerEvent c2 = changed;
        c2.caption = QStringLiteral("heti, délután 2");
        // Changing an already custom occurrence updates its existing row.
        storage.updateOccurrence(changed, c2, RecurrenceScope::ThisOccurrence);
        // The count covers every row type with this parent and index, so it would catch a second
        // row of any kind.
        QCOMPARE(count(QStringLiteral("ParentID = %1 and RecurrenceIndex = %2").arg(series).arg(o.recurrenceIndex)), 1);

        // deleted: the changed row becomes a deleted occurrence
        storage.removeOccurrence(occurrenceOn(QStringLiteral("2026-02-16")), RecurrenceScope::ThisOccurrence);
        // Removing a changed occurrence turns its Custom row into an Exception row, so the index
        // stays suppressed.
        QCOMPARE(count(QStringLiteral("Type = 3 and ParentID = %1 and RecurrenceIndex = %2").arg(series).arg(o.recurrenceIndex)), 1);
        // The day now has no "heti" event, so occurrenceOn returns an empty event.
        QVERIFY(occurrenceOn(QStringLiteral("2026-02-16")).caption.isEmpty());
        // and a generated one deleted gets its own row at its own time
        const SchedulerEvent last = occurrenceOn(QStringLiteral("2026-02-23"));
        // Removing a generated occurrence inserts an Exception row for its index.
        storage.removeOccurrence(last, RecurrenceScope::ThisOccurrence);
        // The new Exception row keeps the occurrence's own start.
        QCOMPARE(m_db->scalar(QStringLiteral("select Start from esemeny where Type = 3 and RecurrenceIndex = ?"),
                              {last.recurrenceIndex}).toDateTime(), last.start);

        // the whole series: moved an hour later, renamed
        ds->refresh();
        // March's first Monday is outside every row tied to the series, so it comes back as a
        // plain generated occurrence.
        SchedulerEvent any = storage.events(at(QStringLiteral("2026-03-01 00:00")), at(QStringLiteral("2026-03-03 00:00"))).value(0);
        QCOMPARE(any.type, int(SchedulerEvent::Occurrence));
        SchedulerEvent whole = any;
        // One hour later than the occurrence. Applied to the whole series, the shift moves the
        // pattern's own start from 08:00 to 09:00 on its first day.
        whole.start = any.start.addSecs(3600);
        whole.finish = any.finish.addSecs(3600);
        whole.caption = QStringLiteral("heti, kilenckor");
        // WholeSeries writes the change to the pattern row, not to an exception row.
        storage.updateOccurrence(any, whole, RecurrenceScope::WholeSeries);
        QCOMPARE(m_db->scalar(QStringLiteral("select Start from esemeny where ID = ?"), {series}).toDateTime(),
                 at(QStringLiteral("2025-06-02 09:00")));
        QCOMPARE(m_db->scalar(QStringLiteral("select Caption from esemeny where ID = ?"), {series}).toString(),
                 whole.caption);

        // Removing the whole series deletes the pattern and every row whose ParentID points at it.
        storage.removeOccurrence(any, RecurrenceScope::WholeSeries);
        QCOMPARE(count(QStringLiteral("ID = %1 or ParentID = %1").arg(series)), 0);
        // Five rows remain: the five plain appointments from init.
        QCOMPARE(count(), 5);
    }
};

// Runs the tests on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TstSchedulerStorage)
#include "tst_schedulerstorage.moc"
