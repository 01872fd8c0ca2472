// The scheduler's views driven with the mouse and keys offscreen over a
// storage on the test server: layout on screen, selection, dragging to move
// and resize, the appointment editor, recurring items and the month cells.
#include "testdatabase.h"

#include "db/sqldataset.h"
#include "db/texts.h"
#include "widgets/dbcolorcombo.h"
#include "widgets/dialogs.h"
#include "widgets/scheduler.h"
#include "widgets/scheduleragendaview.h"
#include "widgets/schedulerdayview.h"
#include "widgets/schedulereventeditor.h"
#include "widgets/schedulerdatenavigator.h"
#include "widgets/schedulermonthview.h"
#include "widgets/schedulerreminders.h"
#include "widgets/schedulertimelineview.h"
#include "widgets/scheduleryearview.h"
#include <QListWidget>
#include "widgets/schedulerstorage.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

using ui::Scheduler;
using ui::SchedulerEvent;

namespace {

// Parses only the "yyyy-MM-dd HH:mm" shape; a string in any other shape yields an invalid
// QDateTime, which add() would then write to the row as a null time.
QDateTime at(const QString &text)
{
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm"));
}

// Runs `work` on the editor as soon as it is shown modally.
void onEditor(std::function<void(ui::SchedulerEventEditor *)> work)
{
    // A polling timer is needed because the action that opens the editor does not return until the
    // editor closes, so `work` can only run from inside the editor's own event loop; it must
    // therefore be armed before that action, and every 10 ms it looks for the modal widget.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, work] {
        // A modal widget that is not an editor is ignored and polling continues, so `work` only
        // ever receives a scheduler editor.
        if (auto *ed = qobject_cast<ui::SchedulerEventEditor *>(QApplication::activeModalWidget())) {
            // The timer is stopped before `work` runs, so a tick that fires during the nested
            // event processing of a button press cannot run `work` a second time; deleteLater
            // frees it once control returns to the loop.
            timer->stop();
            timer->deleteLater();
            work(ed);
        }
    });
    timer->start();
}

void press(ui::SchedulerEventEditor *ed, QDialogButtonBox::StandardButton which)
{
    // Clicks the real button of the editor's first button box, so the editor's own accept or
    // cancel handling runs just as it would for a user, including any refusal that keeps it open.
    QTest::mouseClick(ed->findChild<QDialogButtonBox *>()->button(which), Qt::LeftButton);
}

} // namespace

class TstSchedulerView : public QObject
{
    Q_OBJECT

    TestDatabase *m_db = nullptr;
    // Dataset over the table; the storage below reads and writes through it, and the view reads
    // through the storage, so cleanupTestCase destroys them view first, then storage, then
    // dataset.
    std::unique_ptr<db::SqlDataSet> m_ds;
    std::unique_ptr<ui::SchedulerStorage> m_storage;
    std::unique_ptr<Scheduler> m_view;

    // Location is always 'Szeged', and editorKeepsRefusedChange relies on it to show that a
    // refused edit left the row alone; an empty rule is stored as a typed null string rather than
    // an empty text.
    int add(const QString &caption, const QString &start, const QString &finish, int type = 0,
            const QString &rule = {}, int color = 0x8cb4ff)
    {
        m_db->exec(QStringLiteral("insert into esemeny (Caption, Location, Start, Finish, Type, RecurrenceInfo, LabelColor)"
                                  " values (?, 'Szeged', ?, ?, ?, ?, ?)"),
                   {caption, at(start), at(finish), type,
                    rule.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(rule), color});
        // The new row's ID is taken as the largest ID, which holds because the column is
        // auto_increment and only this test writes to the table.
        return m_db->scalar(QStringLiteral("select max(ID) from esemeny")).toInt();
    }
    // Reads a column straight from the table, not through the dataset, so the check sees what
    // actually reached the server; the column name is put into the SQL text, so it must be one of
    // the table's own column names.
    QVariant stored(int id, const QString &column)
    {
        return m_db->scalar(QStringLiteral("select %1 from esemeny where ID = ?").arg(column), {id});
    }
    // Returns the first shown event with that caption, or a default-constructed event when none is
    // shown; tests use an invalid start or a null id on that default to prove an appointment is
    // not on screen.
    SchedulerEvent shown(const QString &caption)
    {
        for (const SchedulerEvent &e : m_view->shownEvents())
            if (e.caption == caption)
                return e;
        return {};
    }
    QWidget *dayViewport() { return m_view->dayView()->viewport(); }
    // Month view geometry is used when the scheduler is in Month view, otherwise day view
    // geometry; for the agenda, timeline, Gantt and year views the tests ask those views for
    // rectangles directly.
    QPoint centreOf(const QString &caption)
    {
        const QRect r = m_view->viewType() == Scheduler::ViewType::Month
                            ? m_view->monthView()->eventRect(Scheduler::eventKey(shown(caption)))
                            : m_view->dayView()->eventRect(Scheduler::eventKey(shown(caption)));
        return r.center();
    }
    // `held` runs while the button is still down (to look at the drag).
    void drag(QWidget *w, const QPoint &from, const QPoint &to, const std::function<void()> &held = {})
    {
        // The press and the moves go in four equal steps; for example, from (100, 200) to (100,
        // 280) the points are y = 220, 240, 260 and 280, so the view sees a gradual drag rather
        // than a single jump.
        QTest::mousePress(w, Qt::LeftButton, {}, from);
        for (int i = 1; i <= 4; ++i)
            QTest::mouseMove(w, from + (to - from) * i / 4);
        // mouseMove under offscreen does not carry the button: send moves with it
        for (int i = 1; i <= 4; ++i) {
            // These moves repeat the same four points, but carry Qt::LeftButton in the buttons
            // state, so the view's move handler sees a held button and treats the motion as a
            // drag.
            QMouseEvent move(QEvent::MouseMove, from + (to - from) * i / 4, w->mapToGlobal(from + (to - from) * i / 4),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(w, &move);
        }
        // `held` runs after the last move but before the release, so a screenshot taken there
        // shows the drag preview rather than the saved result.
        if (held)
            held();
        QTest::mouseRelease(w, Qt::LeftButton, {}, to);
    }
    void save(const QString &name)
    {
        // Writes a picture of the whole scheduler to /tmp for looking at by hand; no check depends
        // on it.
        m_view->grab().save(QStringLiteral("/tmp/K-%1.png").arg(name));
    }

private slots:
    void initTestCase()
    {
        // Created once for all tests; the table below is also created only once here, and init()
        // empties it before each test.
        m_db = new TestDatabase(QStringLiteral("schedview"), {false, false});
        REQUIRE_TEST_DB(*m_db);
        // Columns the scheduler maps: Start and Finish, Type (which marks a plain appointment, a
        // series and an occurrence row), ParentID and RecurrenceIndex (which tie an occurrence row
        // to its series), RecurrenceInfo (the rule text), Options and the Reminder columns;
        // TextColor is read as a custom field.
        m_db->exec(QStringLiteral(
            "create table esemeny (ID int not null auto_increment primary key, Start datetime null,"
            " Finish datetime null, ActualStart datetime null, ActualFinish datetime null,"
            " Caption varchar(255) null, Location varchar(255) null, Message text null, LabelColor int null,"
            " Type int null default 0, Options int null default 0, State int null default 0,"
            " ParentID int null, RecurrenceIndex int null, RecurrenceInfo text null,"
            " ReminderDate datetime null, ReminderMinutes int null, ResourceID varchar(100) null,"
            " TextColor int null)"));
        // In test mode each dialog is recorded and answered with the lambda's result, here always
        // yes, so deletions and questions go through without a window.
        ui::Dialogs::setTestMode([](const ui::Dialogs::Message &) { return true; });
    }
    void cleanupTestCase()
    {
        m_view.reset();
        m_storage.reset();
        m_ds.reset();
        delete m_db;
    }
    void init()
    {
        // Clearing the recorded dialogs makes messages().size() count only this test's dialogs;
        // test mode is set again because menuAndSeriesDelete switches the answer to no partway
        // through.
        ui::Dialogs::clear();
        ui::Dialogs::setTestMode([](const ui::Dialogs::Message &) { return true; });
        m_db->exec(QStringLiteral("delete from esemeny"));
        // The old view goes first because it holds the old storage, and the old storage goes
        // before the dataset it points at is replaced on the next lines.
        m_view.reset();
        m_storage.reset();
        m_ds = std::make_unique<db::SqlDataSet>(m_db->admin(), QStringLiteral("select * from esemeny"));
        m_ds->setUpdateTable(QStringLiteral("esemeny"));
        m_storage = std::make_unique<ui::SchedulerStorage>();
        ui::SchedulerFieldMapping m;
        m.customFields << QStringLiteral("TextColor");
        m_storage->setMapping(m);
        m_storage->setDataSet(m_ds.get());
        // The storage is bound to the dataset's range as well, so showing dates narrows what is
        // read; dayLayoutOnScreen expects four rows for one day, not all five.
        m_storage->bindRange(m_ds.get());
        m_view = std::make_unique<Scheduler>();
        // A fixed size keeps hourHeight(), the cell sizes and the number of month appointments
        // hidden per cell the same from run to run.
        m_view->resize(1000, 700);
        m_view->setTextColorField(QStringLiteral("TextColor"));
    }

    // Overlapping appointments stand side by side, and the rows of one day
    // are all that is read for a day.
    void dayLayoutOnScreen()
    {
        add(QStringLiteral("Felmérés"), QStringLiteral("2026-03-10 09:00"), QStringLiteral("2026-03-10 11:00"));
        add(QStringLiteral("Kivitelezés"), QStringLiteral("2026-03-10 10:00"), QStringLiteral("2026-03-10 12:00"), 0, {}, 0x8ce08c);
        add(QStringLiteral("Délután"), QStringLiteral("2026-03-10 14:00"), QStringLiteral("2026-03-10 15:00"));
        add(QStringLiteral("Másnap"), QStringLiteral("2026-03-11 09:00"), QStringLiteral("2026-03-11 10:00"));
        // Spans the 9th up to midnight starting the 12th, so it covers the shown 10th; the band
        // check below expects it in the strip above the hour grid.
        add(QStringLiteral("Szabadság"), QStringLiteral("2026-03-09 00:00"), QStringLiteral("2026-03-12 00:00"));
        m_db->exec(QStringLiteral("update esemeny set Options = 1, TextColor = 255 where Caption = 'Szabadság'"));
        m_view->setStorage(m_storage.get());
        m_view->showDates(QDate(2026, 3, 10), QDate(2026, 3, 10));
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
        // Rows read: the three appointments on the 10th plus "Szabadság", which spans it; "Másnap"
        // on the 11th is outside the range, so it is not read.
        QCOMPARE(m_ds->recordCount(), 4); // not "Másnap"
        const QRect a = m_view->dayView()->eventRect(Scheduler::eventKey(shown(QStringLiteral("Felmérés"))));
        const QRect b = m_view->dayView()->eventRect(Scheduler::eventKey(shown(QStringLiteral("Kivitelezés"))));
        const QRect c = m_view->dayView()->eventRect(Scheduler::eventKey(shown(QStringLiteral("Délután"))));
        const QRect band = m_view->dayView()->eventRect(Scheduler::eventKey(shown(QStringLiteral("Szabadság"))));
        QVERIFY(a.isValid() && b.isValid() && c.isValid() && band.isValid());
        // "Felmérés" (09:00–11:00) and "Kivitelezés" (10:00–12:00) overlap, so they share the
        // column side by side, the earlier one on the left.
        QVERIFY(!a.intersects(b));
        QVERIFY(a.right() < b.left());
        // "Délután" overlaps nothing and gets the full column width, while each of the two
        // overlapping appointments gets about half.
        QVERIFY(c.width() > a.width() * 3 / 2); // alone: the whole day
        // The starts differ by exactly one hour, 09:00 against 10:00, so the tops differ by
        // exactly one hourHeight().
        QCOMPARE(b.top() - a.top(), m_view->dayView()->hourHeight());
        QVERIFY(band.bottom() < m_view->dayView()->hoursTop());
        save(QStringLiteral("day"));

        m_view->setViewType(Scheduler::ViewType::WorkWeek);
        // 10 March 2026 is a Tuesday, so the work week runs from Monday the 9th to Friday the
        // 13th; the wider range is read again, and "Másnap" now appears.
        QCOMPARE(m_view->firstDate(), QDate(2026, 3, 9));
        QCOMPARE(m_view->lastDate(), QDate(2026, 3, 13));
        QVERIFY(m_view->dayView()->eventRect(Scheduler::eventKey(shown(QStringLiteral("Másnap")))).isValid());
        save(QStringLiteral("workweek"));
    }

    void selection()
    {
        add(QStringLiteral("Egy"), QStringLiteral("2026-03-10 09:00"), QStringLiteral("2026-03-10 10:00"));
        add(QStringLiteral("Kettő"), QStringLiteral("2026-03-10 13:00"), QStringLiteral("2026-03-10 14:00"));
        m_view->setStorage(m_storage.get());
        m_view->showDates(QDate(2026, 3, 10), QDate(2026, 3, 10));
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
        QSignalSpy changed(m_view.get(), &Scheduler::selectionChanged);
        // A plain click replaces the selection, a Ctrl click on an unselected item adds it, and a
        // Ctrl click on a selected item removes it, leaving only "Kettő".
        QTest::mouseClick(dayViewport(), Qt::LeftButton, {}, centreOf(QStringLiteral("Egy")));
        QCOMPARE(m_view->selectedEvents().size(), 1);
        QTest::mouseClick(dayViewport(), Qt::LeftButton, Qt::ControlModifier, centreOf(QStringLiteral("Kettő")));
        QCOMPARE(m_view->selectedEvents().size(), 2);
        QTest::mouseClick(dayViewport(), Qt::LeftButton, Qt::ControlModifier, centreOf(QStringLiteral("Egy")));
        QCOMPARE(m_view->selectedEvents().size(), 1);
        QCOMPARE(m_view->selectedEvents()[0].caption, QStringLiteral("Kettő"));
        // At least three signals, one for each click; the count is only a lower bound because the
        // view may emit more than once per click.
        QVERIFY(changed.count() >= 3);
        // an empty place: no appointment, a time range instead
        const QPoint empty(m_view->dayView()->viewport()->width() / 2,
                           m_view->dayView()->hoursTop() + 1 + 3 * m_view->dayView()->hourHeight());
        // A point three hours below the top of the hour grid, where neither appointment lies; the
        // click selects a time slot, which the check below expects to last 30 minutes.
        QTest::mouseClick(dayViewport(), Qt::LeftButton, {}, empty);
        QVERIFY(m_view->selectedEvents().isEmpty());
        QVERIFY(m_view->selectionStart().isValid());
        QCOMPARE(m_view->selectionStart().secsTo(m_view->selectionFinish()), 30 * 60);

        // Delete asks, then deletes
        QTest::mouseClick(dayViewport(), Qt::LeftButton, {}, centreOf(QStringLiteral("Egy")));
        // Delete asks one question; the test-mode answer is yes, so the row goes, and exactly one
        // Question is recorded.
        QTest::keyClick(m_view.get(), Qt::Key_Delete);
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from esemeny where Caption = 'Egy'")).toInt(), 0);
        QCOMPARE(ui::Dialogs::messages().size(), 1);
        QCOMPARE(ui::Dialogs::messages()[0].kind, ui::Dialogs::Kind::Question);
    }

    // Dragging moves by whole steps of the ruler and keeps the length;
    // dragging the lower edge changes the end only.
    void dragMovesAndResizes()
    {
        const int id = add(QStringLiteral("Mozgó"), QStringLiteral("2026-03-10 09:00"), QStringLiteral("2026-03-10 10:30"));
        m_view->setStorage(m_storage.get());
        m_view->showDates(QDate(2026, 3, 10), QDate(2026, 3, 10));
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
        const int hour = m_view->dayView()->hourHeight();
        const QPoint c = centreOf(QStringLiteral("Mozgó"));
        // A drag of two hourHeights down moves the 09:00–10:30 appointment to 11:00–12:30, keeping
        // its 90 minutes.
        drag(dayViewport(), c, c + QPoint(0, 2 * hour));
        QCOMPARE(stored(id, QStringLiteral("Start")).toDateTime(), at(QStringLiteral("2026-03-10 11:00")));
        QCOMPARE(stored(id, QStringLiteral("Finish")).toDateTime(), at(QStringLiteral("2026-03-10 12:30")));

        // The rectangle is read again because the first drag moved the appointment; the point one
        // pixel above its bottom is on the lower edge, which resizes.
        const QRect r = m_view->dayView()->eventRect(Scheduler::eventKey(shown(QStringLiteral("Mozgó"))));
        const QPoint edge(r.center().x(), r.bottom() - 1);
        // One hourHeight on the lower edge moves only the end: 12:30 becomes 13:30, and the start
        // stays at 11:00.
        drag(dayViewport(), edge, edge + QPoint(0, hour));
        QCOMPARE(stored(id, QStringLiteral("Start")).toDateTime(), at(QStringLiteral("2026-03-10 11:00")));
        QCOMPARE(stored(id, QStringLiteral("Finish")).toDateTime(), at(QStringLiteral("2026-03-10 13:30")));
    }

    // A double click on an empty place opens the editor for a new appointment there.
    void editorInsertsAndRefuses()
    {
        m_view->setStorage(m_storage.get());
        m_view->showDates(QDate(2026, 3, 10), QDate(2026, 3, 10));
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
        // Scrolling to midnight makes viewport y = hoursTop + 10 × hourHeight correspond to 10:00;
        // the extra 2 pixels keep the point inside the 10:00 slot rather than on its boundary.
        m_view->dayView()->scrollToTime(QTime(0, 0));
        const QPoint tenOClock(m_view->dayView()->viewport()->width() / 2,
                               m_view->dayView()->hoursTop() + 10 * m_view->dayView()->hourHeight() + 2);

        // first an end before the start: refused with the message, the editor
        // stays open with what was typed; then cancelled: nothing written
        bool stayedOpen = false;
        // Armed before the double click, because mouseDClick does not return until this editor has
        // closed.
        onEditor([&](ui::SchedulerEventEditor *ed) {
            QTest::keyClicks(ed->captionEdit(), QStringLiteral("Rossz ido"));
            ed->finishEdit()->setDateTime(at(QStringLiteral("2026-03-10 08:00")));
            // With the finish at 08:00, before the 10:00 start, OK is refused with a warning and
            // the editor stays open, still showing the typed caption.
            press(ed, QDialogButtonBox::Ok);
            stayedOpen = ed->isVisible() && ed->captionEdit()->text() == QStringLiteral("Rossz ido");
            press(ed, QDialogButtonBox::Cancel);
        });
        // A plain click first, then the double click on the same empty place, which opens the
        // editor for a new appointment at 10:00.
        QTest::mouseClick(dayViewport(), Qt::LeftButton, {}, tenOClock);
        QTest::mouseDClick(dayViewport(), Qt::LeftButton, {}, tenOClock);
        QVERIFY(stayedOpen);
        QCOMPARE(ui::Dialogs::messages().size(), 1);
        QCOMPARE(ui::Dialogs::messages()[0].kind, ui::Dialogs::Kind::Warning);
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from esemeny")).toInt(), 0);

        onEditor([&](ui::SchedulerEventEditor *ed) {
            // The new appointment starts at the clicked 10:00 slot; the finish stored below is
            // 10:30, one 30-minute slot later.
            QCOMPARE(ed->startEdit()->dateTime(), at(QStringLiteral("2026-03-10 10:00")));
            QTest::keyClicks(ed->captionEdit(), QStringLiteral("Kemenyfelmeres"));
            ed->locationEdit()->setText(QStringLiteral("Pécs, Király u. 3."));
            // Combo index 2 is stored as the colour of label 1 (see the LabelColor check below),
            // converted with DbColorCombo::toValue.
            ed->labelCombo()->setCurrentIndex(2); // the second named label
            ed->stateCombo()->setCurrentIndex(SchedulerEvent::OutOfOffice);
            // Ticking the reminder sets the Reminder option; 30 minutes before the 10:00 start
            // gives the 09:30 ReminderDate checked below.
            ed->reminderCheck()->setChecked(true);
            ed->reminderMinutes()->setValue(30);
            QTest::keyClicks(ed->messageEdit(), QStringLiteral("letra kell"));
            ed->grab().save(QStringLiteral("/tmp/K-editor.png"));
            press(ed, QDialogButtonBox::Ok);
        });
        QTest::mouseDClick(dayViewport(), Qt::LeftButton, {}, tenOClock);
        QSqlQuery q = m_db->exec(QStringLiteral("select Caption, Location, Start, Finish, LabelColor, State, Options,"
                                                " ReminderMinutes, ReminderDate, Message from esemeny"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("Kemenyfelmeres"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("Pécs, Király u. 3."));
        QCOMPARE(q.value(2).toDateTime(), at(QStringLiteral("2026-03-10 10:00")));
        QCOMPARE(q.value(3).toDateTime(), at(QStringLiteral("2026-03-10 10:30")));
        QCOMPARE(q.value(4).toInt(), ui::DbColorCombo::toValue(ui::SchedulerLabel::defaultColor(1)));
        QCOMPARE(q.value(5).toInt(), int(SchedulerEvent::OutOfOffice));
        QCOMPARE(q.value(6).toInt(), int(SchedulerEvent::Reminder));
        QCOMPARE(q.value(7).toInt(), 30);
        QCOMPARE(q.value(8).toDateTime(), at(QStringLiteral("2026-03-10 09:30")));
        QCOMPARE(q.value(9).toString(), QStringLiteral("letra kell"));
        // After saving, the scheduler shows the new row with the ID the server gave it, not an
        // appointment that is only on screen.
        QVERIFY(!shown(QStringLiteral("Kemenyfelmeres")).id.isNull());
    }

    // A value the server refuses: reported, and the editor opens again with
    // what the user typed; nothing half-written.
    void editorKeepsRefusedChange()
    {
        // Narrowing Location to 10 characters makes the server refuse the long place name typed
        // below.
        m_db->exec(QStringLiteral("alter table esemeny modify Location varchar(10) null"));
        // The guard restores the width when the function ends, including an early return from a
        // failed QCOMPARE, so later tests get the full column again.
        const auto restore = qScopeGuard([this] {
            m_db->exec(QStringLiteral("alter table esemeny modify Location varchar(255) null"));
        });
        const int id = add(QStringLiteral("Rövid"), QStringLiteral("2026-03-10 09:00"), QStringLiteral("2026-03-10 10:00"));
        m_view->setStorage(m_storage.get());
        m_view->showDates(QDate(2026, 3, 10), QDate(2026, 3, 10));
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
        QString reopenedWith;
        onEditor([&](ui::SchedulerEventEditor *ed) {
            ed->locationEdit()->setText(QStringLiteral("Egy nagyon hosszú helynév"));
            press(ed, QDialogButtonBox::Ok);
            // The second watcher is armed from inside the first, before OK, because after the
            // refusal the editor opens again modally and the first timer has already stopped.
            onEditor([&](ui::SchedulerEventEditor *again) {
                reopenedWith = again->locationEdit()->text();
                press(again, QDialogButtonBox::Cancel);
            });
        });
        // editEvent returns false because the change was not saved; by then the reopened editor
        // showed the refused text and was cancelled.
        QVERIFY(!m_view->editEvent(shown(QStringLiteral("Rövid"))));
        QCOMPARE(reopenedWith, QStringLiteral("Egy nagyon hosszú helynév"));
        QCOMPARE(ui::Dialogs::messages().size(), 1);
        QCOMPARE(ui::Dialogs::messages()[0].kind, ui::Dialogs::Kind::Error);
        // Still the value add() wrote, so nothing from the refused change reached the row.
        QCOMPARE(stored(id, QStringLiteral("Location")).toString(), QStringLiteral("Szeged"));
        // The dataset is back in Browse, so no pending edit is left behind that a later post could
        // write.
        QCOMPARE(m_ds->state(), db::DataSet::State::Browse);
    }

    // Dragging an occurrence asks: "this occurrence" makes a changed row,
    // the series stays.
    void recurringDrag()
    {
        // A weekly series starting Monday 2 March at 09:00; the week of the 11th shows its
        // occurrence on Monday the 9th, which is RecurrenceIndex 1 since the 2nd is index 0.
        const int series = add(QStringLiteral("Heti"), QStringLiteral("2026-03-02 09:00"),
                               QStringLiteral("2026-03-02 10:00"), SchedulerEvent::Pattern, QStringLiteral("FREQ=WEEKLY"));
        m_view->setStorage(m_storage.get());
        m_view->setViewType(Scheduler::ViewType::Week);
        m_view->showDates(QDate(2026, 3, 11), QDate(2026, 3, 11));
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
        QCOMPARE(shown(QStringLiteral("Heti")).type, int(SchedulerEvent::Occurrence));
        const QPoint c = centreOf(QStringLiteral("Heti"));
        // Dragging one hour down triggers one question; the yes answer applies the change to this
        // occurrence only.
        drag(dayViewport(), c, c + QPoint(0, m_view->dayView()->hourHeight()));
        QCOMPARE(ui::Dialogs::messages().size(), 1);
        // One row of Type 4 for the series, with index 1, now at 10:00 on the 9th; the series row
        // itself still starts on the 2nd at 09:00.
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from esemeny where Type = 4 and ParentID = ?"
                                             " and RecurrenceIndex = 1 and Start = '2026-03-09 10:00:00'"), {series}).toInt(), 1);
        QCOMPARE(stored(series, QStringLiteral("Start")).toDateTime(), at(QStringLiteral("2026-03-02 09:00")));
        save(QStringLiteral("week"));
    }

    // The right button selects what it is over and shows its own and the owner's items;
    // deleting an occurrence asks twice before the whole series goes.
    void menuAndSeriesDelete()
    {
        const int series = add(QStringLiteral("Heti"), QStringLiteral("2026-03-02 09:00"),
                               QStringLiteral("2026-03-02 10:00"), SchedulerEvent::Pattern, QStringLiteral("FREQ=WEEKLY"));
        m_view->setStorage(m_storage.get());
        m_view->showDates(QDate(2026, 3, 9), QDate(2026, 3, 9));
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
        QStringList offered;
        // The connection lives until init() drops the view; the item is added after the
        // scheduler's own items, so it comes last in the menu.
        connect(m_view.get(), &Scheduler::aboutToShowMenu, this, [&](QMenu *menu) {
            menu->addAction(QStringLiteral("Legénység"));
            // The menu is run modally, so the zero timer fires inside its loop once it is open; it
            // records the items and closes the menu, which lets sendEvent return.
            QTimer::singleShot(0, menu, [menu, &offered] {
                for (QAction *a : menu->actions())
                    offered << a->text();
                menu->close();
            });
        });
        const QPoint c = centreOf(QStringLiteral("Heti"));
        // A context menu event sent directly, with local and global positions, over the occurrence
        // on the 9th.
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, c, dayViewport()->mapToGlobal(c));
        QApplication::sendEvent(dayViewport(), &menuEvent);
        // the scheduler's own entries for an occurrence, then the owner's
        QCOMPARE(offered, (QStringList{ui::Texts::get(QStringLiteral("scheduler.menuOpen")),
                                       ui::Texts::get(QStringLiteral("scheduler.menuDeleteOccurrence")),
                                       ui::Texts::get(QStringLiteral("scheduler.deleteSeries")), QStringLiteral("Legénység")}));
        // The right click also selects the occurrence under it, so the Delete key below acts on
        // it.
        QCOMPARE(m_view->selectedEvents().size(), 1);

        // "only this one?" No, "the series?" No: nothing goes
        ui::Dialogs::setTestMode([](const ui::Dialogs::Message &) { return false; });
        // With the answer no, two questions are asked (this occurrence, then the series), and both
        // refusals leave the one series row.
        QTest::keyClick(m_view.get(), Qt::Key_Delete);
        QCOMPARE(ui::Dialogs::messages().size(), 2);
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from esemeny")).toInt(), 1);
        // "only this one?" Yes: a deleted-occurrence row, the series stays
        ui::Dialogs::setTestMode([](const ui::Dialogs::Message &) { return true; });
        // With the answer yes, the first question decides: one Type 3 row tied to the series
        // removes the 9th, so the occurrence disappears from the view.
        QTest::keyClick(m_view.get(), Qt::Key_Delete);
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from esemeny where Type = 3 and ParentID = ?"), {series}).toInt(), 1);
        QVERIFY(!shown(QStringLiteral("Heti")).start.isValid());
    }

    // The agenda lists each day's appointments under its heading; a long
    // one on each of its days; a click selects, a double click edits.
    void agenda()
    {
        add(QStringLiteral("Reggel"), QStringLiteral("2026-03-10 08:00"), QStringLiteral("2026-03-10 09:00"));
        // Runs from 22:00 on the 10th to 02:00 on the 11th, so the agenda lists it under both
        // days.
        add(QStringLiteral("Éjszakán át"), QStringLiteral("2026-03-10 22:00"), QStringLiteral("2026-03-11 02:00"));
        add(QStringLiteral("Később"), QStringLiteral("2026-03-20 08:00"), QStringLiteral("2026-03-20 09:00"));
        m_view->setStorage(m_storage.get());
        m_view->setViewType(Scheduler::ViewType::Agenda);
        m_view->showDates(QDate(2026, 3, 10), QDate(2026, 3, 16));
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
        QCOMPARE(m_view->currentViewWidget(), static_cast<QWidget *>(m_view->agendaView()));
        // "Később" is on the 20th, outside the shown 10th–16th, so it is not shown.
        QVERIFY(!shown(QStringLiteral("Később")).start.isValid());
        auto *agenda = m_view->agendaView();
        const QRect morning = agenda->eventRect(Scheduler::eventKey(shown(QStringLiteral("Reggel"))));
        const QRect night = agenda->eventRect(Scheduler::eventKey(shown(QStringLiteral("Éjszakán át"))));
        QVERIFY(morning.isValid() && night.isValid());
        QVERIFY(morning.top() < night.top());
        // heading, two lines, heading, the night again
        QCOMPARE(agenda->eventAt(QPoint(50, night.bottom() + 2 * morning.height() - 2)),
                 agenda->eventAt(night.center()));
        QTest::mouseClick(agenda->viewport(), Qt::LeftButton, {}, night.center());
        QCOMPARE(m_view->selectedEvents().value(0).caption, QStringLiteral("Éjszakán át"));
        save(QStringLiteral("agenda"));

        // Armed before the double click, because mouseDClick does not return until the editor has
        // closed.
        onEditor([](ui::SchedulerEventEditor *ed) {
            ed->captionEdit()->setText(QStringLiteral("Éjszakai munka"));
            press(ed, QDialogButtonBox::Ok);
        });
        QTest::mouseDClick(agenda->viewport(), Qt::LeftButton, {}, night.center());
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from esemeny where Caption = 'Éjszakai munka'")).toInt(), 1);
    }

    // The month: a busy day says how many do not fit; dragging a bar to
    // another day moves it by whole days.
    void month()
    {
        // Twelve half-hour appointments on the 18th, from 08:00 to 19:30, which is more than the
        // cell can draw.
        for (int i = 0; i < 12; ++i)
            add(QStringLiteral("Sok %1").arg(i), QStringLiteral("2026-03-18 %1:00").arg(8 + i, 2, 10, QLatin1Char('0')),
                QStringLiteral("2026-03-18 %1:30").arg(8 + i, 2, 10, QLatin1Char('0')));
        const int id = add(QStringLiteral("Egyedül"), QStringLiteral("2026-03-04 09:00"), QStringLiteral("2026-03-04 10:00"));
        // Runs from the 5th up to midnight starting the 8th, so it covers three days and is drawn
        // as one bar.
        add(QStringLiteral("Hosszú"), QStringLiteral("2026-03-05 00:00"), QStringLiteral("2026-03-08 00:00"), 0, {}, 0xa0e6ff);
        add(QStringLiteral("Áprilisi"), QStringLiteral("2026-04-20 09:00"), QStringLiteral("2026-04-20 10:00"));
        m_view->setStorage(m_storage.get());
        m_view->setViewType(Scheduler::ViewType::Month);
        m_view->showDates(QDate(2026, 3, 14), QDate(2026, 3, 14));
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
        // Showing the 14th in Month view shows all of March; the grid starts on Monday 23 February
        // because 1 March 2026 is a Sunday, and it runs six weeks, to 5 April.
        QCOMPARE(m_view->firstDate(), QDate(2026, 3, 1));
        QCOMPARE(m_view->monthView()->firstShown(), QDate(2026, 2, 23));
        QCOMPARE(m_view->monthView()->weeks(), 6);
        QVERIFY(!shown(QStringLiteral("Áprilisi")).start.isValid());
        // hiddenOn gives the number of the 18th's appointments that do not fit; the sum below
        // proves that each one is either drawn or counted, never both.
        const int hidden = m_view->monthView()->hiddenOn(QDate(2026, 3, 18));
        QVERIFY(hidden > 0);
        int drawn = 0;
        for (int i = 0; i < 12; ++i)
            drawn += m_view->monthView()->eventRect(Scheduler::eventKey(shown(QStringLiteral("Sok %1").arg(i)))).isValid();
        QCOMPARE(drawn + hidden, 12);
        // a bar over several days is one bar
        const QRect longBar = m_view->monthView()->eventRect(Scheduler::eventKey(shown(QStringLiteral("Hosszú"))));
        // Wider than two cells, so it is a single bar across its three days rather than one piece
        // per cell.
        QVERIFY(longBar.width() > 2 * m_view->monthView()->cellRect(QDate(2026, 3, 5)).width());
        save(QStringLiteral("month"));

        // several weeks: whole weeks from the first day to the last
        m_view->setViewType(Scheduler::ViewType::Weeks);
        // The 4th and the 18th widen to whole Monday-to-Sunday weeks: 2 to 22 March, three weeks.
        m_view->showDates(QDate(2026, 3, 4), QDate(2026, 3, 18));
        QCOMPARE(m_view->firstDate(), QDate(2026, 3, 2));
        QCOMPARE(m_view->lastDate(), QDate(2026, 3, 22));
        QCOMPARE(m_view->monthView()->weeks(), 3);
        // Three weeks in the same height give taller cells than six weeks, so fewer of the 18th's
        // appointments are hidden.
        QVERIFY(m_view->monthView()->hiddenOn(QDate(2026, 3, 18)) < hidden); // taller cells hold more
        save(QStringLiteral("weeks"));
        m_view->setViewType(Scheduler::ViewType::Month);
        m_view->showDates(QDate(2026, 3, 1), QDate(2026, 3, 1));

        const QPoint from = centreOf(QStringLiteral("Egyedül"));
        const QRect target = m_view->monthView()->cellRect(QDate(2026, 3, 12));
        // Dragged on the month view widget itself; from the 4th to the cell of the 12th moves the
        // appointment by eight whole days and keeps its 09:00–10:00 times.
        drag(m_view->monthView(), from, target.center());
        QCOMPARE(stored(id, QStringLiteral("Start")).toDateTime(), at(QStringLiteral("2026-03-12 09:00")));
        QCOMPARE(stored(id, QStringLiteral("Finish")).toDateTime(), at(QStringLiteral("2026-03-12 10:00")));
    }

    // Year, timeline and Gantt: what each reads and where the appointments
    // go. The timeline packs overlapping appointments into different lanes
    // From the year view to a view of a set length: the selected day stays in
    // sight instead of the view jumping to January.
    void viewSwitchKeepsSelectedDay_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        // 1 July 2026 is a Wednesday, so the week runs Monday 29 June to Sunday 5 July, and the
        // two-week timeline runs from that Monday to 12 July.
        QTest::newRow("day") << int(Scheduler::ViewType::Day) << QDate(2026, 7, 1) << QDate(2026, 7, 1);
        QTest::newRow("week") << int(Scheduler::ViewType::Week) << QDate(2026, 6, 29) << QDate(2026, 7, 5);
        QTest::newRow("month") << int(Scheduler::ViewType::Month) << QDate(2026, 7, 1) << QDate(2026, 7, 31);
        QTest::newRow("timeline") << int(Scheduler::ViewType::Timeline) << QDate(2026, 6, 29) << QDate(2026, 7, 12);
    }
    void viewSwitchKeepsSelectedDay()
    {
        QFETCH(int, view);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        m_view->setStorage(m_storage.get());
        m_view->setViewType(Scheduler::ViewType::Year);
        m_view->showDates(QDate(2026, 3, 10), QDate(2026, 3, 10));
        // The year is showing 2026 from the 10 March request; only this selected range on 1 July
        // decides where the next view lands.
        m_view->setSelectedRange(QDateTime(QDate(2026, 7, 1), QTime(8, 0)), QDateTime(QDate(2026, 7, 1), QTime(8, 30)));
        m_view->setViewType(Scheduler::ViewType(view));
        QCOMPARE(m_view->firstDate(), first);
        QCOMPARE(m_view->lastDate(), last);
    }

    // (the day columns' rule), the Gantt chart gives each a row by start.
    void yearTimelineGantt()
    {
        add(QStringLiteral("Első"), QStringLiteral("2026-03-10 08:00"), QStringLiteral("2026-03-10 12:00"));
        add(QStringLiteral("Átfedő"), QStringLiteral("2026-03-10 11:00"), QStringLiteral("2026-03-11 09:00"));
        add(QStringLiteral("Utána"), QStringLiteral("2026-03-10 12:00"), QStringLiteral("2026-03-10 13:00"));
        add(QStringLiteral("Nyári"), QStringLiteral("2026-07-01 08:00"), QStringLiteral("2026-07-01 09:00"));
        add(QStringLiteral("Jövő évi"), QStringLiteral("2027-01-05 08:00"), QStringLiteral("2027-01-05 09:00"));
        m_view->setStorage(m_storage.get());
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));

        m_view->setViewType(Scheduler::ViewType::Year);
        m_view->showDates(QDate(2026, 3, 10), QDate(2026, 3, 10));
        QCOMPARE(m_view->firstDate(), QDate(2026, 1, 1));
        QCOMPARE(m_view->lastDate(), QDate(2026, 12, 31));
        QCOMPARE(m_view->currentViewWidget(), static_cast<QWidget *>(m_view->yearView()));
        ui::SchedulerYearView *year = m_view->yearView();
        // Three appointments touch the 10th, and only "Átfedő" reaches into the 11th; "Jövő évi"
        // is in 2027, outside the shown year.
        QCOMPARE(year->eventsOn(QDate(2026, 3, 10)).size(), 3);
        QCOMPARE(year->eventsOn(QDate(2026, 3, 11)).size(), 1);
        QCOMPARE(year->eventsOn(QDate(2026, 7, 1)).size(), 1);
        QVERIFY(!shown(QStringLiteral("Jövő évi")).start.isValid());
        QCOMPARE(year->dateAt(year->cellRect(QDate(2026, 7, 1)).center()), QDate(2026, 7, 1));
        // Clicking a day cell selects that day's appointment, here the only one on 1 July.
        QTest::mouseClick(year, Qt::LeftButton, {}, year->cellRect(QDate(2026, 7, 1)).center());
        QCOMPARE(m_view->selectedEvents().value(0).caption, QStringLiteral("Nyári"));
        save(QStringLiteral("year"));

        m_view->setViewType(Scheduler::ViewType::Timeline);
        m_view->showDates(QDate(2026, 3, 10), QDate(2026, 3, 10));
        // The timeline shows two weeks starting on the Monday of the shown day: 9 to 22 March.
        QCOMPARE(m_view->firstDate(), QDate(2026, 3, 9));
        QCOMPARE(m_view->lastDate(), QDate(2026, 3, 22));
        ui::SchedulerTimelineView *line = m_view->timelineView();
        QCOMPARE(m_view->currentViewWidget(), static_cast<QWidget *>(line));
        // laneOf() takes a position in shownEvents(), so captions are turned into positions, with
        // -1 when a caption is not shown.
        auto index = [&](const QString &caption) {
            for (int i = 0; i < m_view->shownEvents().size(); ++i)
                if (m_view->shownEvents()[i].caption == caption)
                    return i;
            return -1;
        };
        QCOMPARE(line->laneOf(index(QStringLiteral("Első"))), 0);
        QCOMPARE(line->laneOf(index(QStringLiteral("Átfedő"))), 1);
        // "Utána" starts at 12:00, exactly when "Első" ends, so it reuses lane 0, while "Átfedő"
        // (11:00 until the next day) needs lane 1.
        QCOMPARE(line->laneOf(index(QStringLiteral("Utána"))), 0); // touching is not overlapping
        const QRect first = line->eventRect(Scheduler::eventKey(shown(QStringLiteral("Első"))));
        // "Első" lasts four hours, so its width is 4/24 of a day's width, with one pixel allowed
        // for rounding.
        QVERIFY(qAbs(first.width() - line->dayWidth() * 4 / 24) <= 1);
        QTest::mouseClick(line->viewport(), Qt::LeftButton, {}, first.center());
        QCOMPARE(m_view->selectedEvents().value(0).caption, QStringLiteral("Első"));
        save(QStringLiteral("timeline"));

        m_view->setViewType(Scheduler::ViewType::Gantt);
        // The Gantt range ends on 5 April, four weeks from the 9 March start of the timeline
        // range.
        QCOMPARE(m_view->lastDate(), QDate(2026, 4, 5));
        ui::SchedulerTimelineView *gantt = m_view->ganttView();
        QStringList rows;
        // Only the three March appointments are in the Gantt range; the lanes are read in order,
        // so the list shows one row each, ordered by start, with "Utána" on its own row even
        // though it shared a lane in the timeline.
        for (int lane = 0; lane < 3; ++lane)
            for (int i = 0; i < m_view->shownEvents().size(); ++i)
                if (gantt->laneOf(i) == lane)
                    rows << m_view->shownEvents()[i].caption;
        QCOMPARE(rows, (QStringList{QStringLiteral("Első"), QStringLiteral("Átfedő"), QStringLiteral("Utána")}));
        save(QStringLiteral("gantt"));
    }

    // Dragging in the timeline, the Gantt chart and the year: the same
    // mechanism as the day and month views, saved through moveEvent() (the
    // owner hears eventMoved). The timeline moves by ruler steps (its days
    // are wide), the Gantt chart by whole days (its are narrow) keeping the
    // clock times; the end edge changes the end only; the year moves the
    // day's first appointment by days; the Gantt caption column only selects.
    void dragInTimelineGanttYear_data()
    {
        QTest::addColumn<Scheduler::ViewType>("view");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("finish");
        using V = Scheduler::ViewType;
        // Move: 08:00–20:00 on the 10th, moved a day and two hours, becomes 10:00–22:00 on the
        // 11th.
        QTest::newRow("timeline move") << V::Timeline << "move" << "2026-03-11 10:00" << "2026-03-11 22:00";
        // End edge: the end, dragged to 14:45, is stored as 15:00, so it lands on a ruler step;
        // the start does not move.
        QTest::newRow("timeline end edge") << V::Timeline << "resize" << "2026-03-10 08:00" << "2026-03-10 15:00";
        // In the Gantt chart two day widths move the appointment two whole days, and the clock
        // times stay 08:00–20:00.
        QTest::newRow("gantt move") << V::Gantt << "move" << "2026-03-12 08:00" << "2026-03-12 20:00";
        // The Gantt end at 20:00 on the 10th, dragged two days on, is stored as midnight starting
        // the 13th, a whole-day boundary, not 20:00 on the 12th.
        QTest::newRow("gantt end edge") << V::Gantt << "resize" << "2026-03-10 08:00" << "2026-03-13 00:00";
        // A drag in the caption column at x = 20 only selects: the times stay unchanged and
        // eventMoved is not emitted.
        QTest::newRow("gantt caption column") << V::Gantt << "caption" << "2026-03-10 08:00" << "2026-03-10 20:00";
        QTest::newRow("year move") << V::Year << "move" << "2026-03-14 08:00" << "2026-03-14 20:00";
    }
    void dragInTimelineGanttYear()
    {
        QFETCH(Scheduler::ViewType, view);
        QFETCH(QString, how);
        QFETCH(QString, start);
        QFETCH(QString, finish);
        const int id = add(QStringLiteral("Húzott"), QStringLiteral("2026-03-10 08:00"), QStringLiteral("2026-03-10 20:00"));
        // A second appointment that must come through every drag untouched; the two counts at the
        // end show that nothing else was moved or inserted.
        add(QStringLiteral("Marad"), QStringLiteral("2026-03-16 08:00"), QStringLiteral("2026-03-16 09:00"));
        m_view->setStorage(m_storage.get());
        m_view->setViewType(view);
        m_view->showDates(QDate(2026, 3, 10), QDate(2026, 3, 10));
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
        QSignalSpy moved(m_view.get(), &Scheduler::eventMoved);
        const QString key = Scheduler::eventKey(shown(QStringLiteral("Húzott")));

        if (view == Scheduler::ViewType::Year) {
            ui::SchedulerYearView *year = m_view->yearView();
            // In the year view, the drag goes from the 10th's cell to the 14th's, moving the day's
            // first appointment by four whole days and keeping its times.
            drag(year, year->cellRect(QDate(2026, 3, 10)).center(), year->cellRect(QDate(2026, 3, 14)).center(),
                 [this] { save(QStringLiteral("drag-year")); });
        } else {
            const auto look = [this] {
                save(QStringLiteral("drag-") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
            };
            ui::SchedulerTimelineView *line = view == Scheduler::ViewType::Gantt ? m_view->ganttView() : m_view->timelineView();
            const QRect r = line->eventRect(key);
            QVERIFY(r.isValid());
            const int day = line->dayWidth();
            // A point a third of the way into the bar, so a move does not start on the end edge
            // one pixel inside the right side, which resizes instead.
            const QPoint middle(r.left() + r.width() / 3, r.center().y());
            const QPoint edge(r.right() - 1, r.center().y());
            if (how == QLatin1String("move")) // a day and two hours on
                drag(line->viewport(), middle, middle + QPoint(view == Scheduler::ViewType::Gantt ? 2 * day : day + day / 12 + 3, 0), look);
            else if (how == QLatin1String("resize") && view == Scheduler::ViewType::Timeline) // back to 14:45
                drag(line->viewport(), edge, QPoint(r.left() + int(6.75 * day / 24), edge.y()), look);
            else if (how == QLatin1String("resize")) // two days on
                drag(line->viewport(), edge, edge + QPoint(2 * day, 0), look);
            else
                drag(line->viewport(), QPoint(20, r.center().y()), QPoint(20 + 2 * day, r.center().y()));
        }
        QCOMPARE(stored(id, QStringLiteral("Start")).toDateTime(), at(start));
        QCOMPARE(stored(id, QStringLiteral("Finish")).toDateTime(), at(finish));
        // Each drag that changes times emits one eventMoved, and that signal carries the new
        // start; the caption column emits none.
        QCOMPARE(moved.size(), how == QLatin1String("caption") ? 0 : 1);
        if (!moved.isEmpty())
            QCOMPARE(moved[0][0].value<SchedulerEvent>().start, at(start));
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from esemeny where Caption = 'Marad'"
                                             " and Start = '2026-03-16 08:00'")).toInt(), 1);
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from esemeny")).toInt(), 2);
    }

    // The recurrence part of the editor: a weekly rule with an end made from
    // the choices, stored as a series, expanded over the month, and read back
    // into the same choices; a rule that cannot be read is refused.
    void recurrenceEditor()
    {
        m_view->setStorage(m_storage.get());
        m_view->setViewType(Scheduler::ViewType::Month);
        m_view->showDates(QDate(2026, 3, 1), QDate(2026, 3, 1));
        // The view is not shown; newEvent opens the editor modally, so this watcher is armed
        // first.
        onEditor([](ui::SchedulerEventEditor *ed) {
            ed->captionEdit()->setText(QStringLiteral("Heti"));
            ed->recurrenceCombo()->setCurrentIndex(ui::SchedulerEventEditor::Weekly);
            ed->recurrenceCount()->setValue(3);
            // 10 March 2026 is a Tuesday, so a weekly rule takes BYDAY=TU, and three repetitions
            // give COUNT=3.
            QCOMPARE(ed->recurrenceRuleEdit()->text(), QStringLiteral("FREQ=WEEKLY;BYDAY=TU;COUNT=3"));
            press(ed, QDialogButtonBox::Ok);
        });
        QVERIFY(m_view->newEvent(at(QStringLiteral("2026-03-10 08:00")), at(QStringLiteral("2026-03-10 09:00"))));
        // Stored as one series row with Type 1 and the rule text, not as three rows.
        QCOMPARE(m_db->scalar(QStringLiteral("select concat(Type, ' ', RecurrenceInfo) from esemeny")).toString(),
                 QStringLiteral("1 FREQ=WEEKLY;BYDAY=TU;COUNT=3"));
        QList<QDate> days;
        for (const SchedulerEvent &e : m_view->shownEvents())
            days << e.start.date();
        // The month shows the three occurrences expanded from the rule, one week apart.
        QCOMPARE(days, (QList<QDate>{QDate(2026, 3, 10), QDate(2026, 3, 17), QDate(2026, 3, 24)}));

        // The table holds only this one series row, so the first stored event is that series.
        const SchedulerEvent series = m_storage->storedEvents().front();
        ui::SchedulerEventEditor again(series);
        QCOMPARE(again.recurrenceCombo()->currentIndex(), int(ui::SchedulerEventEditor::Weekly));
        QCOMPARE(again.recurrenceCount()->value(), 3);
        // A rule that cannot be read makes updateEvent throw before writing, so the row still
        // holds the weekly rule.
        again.recurrenceCombo()->setCurrentIndex(ui::SchedulerEventEditor::CustomRule);
        again.recurrenceRuleEdit()->setText(QStringLiteral("FREQ=SOMETIMES"));
        QVERIFY_THROWS_EXCEPTION(ui::SchedulerError, m_storage->updateEvent(again.event()));
        QCOMPARE(m_db->scalar(QStringLiteral("select RecurrenceInfo from esemeny")).toString(),
                 QStringLiteral("FREQ=WEEKLY;BYDAY=TU;COUNT=3"));
    }

    // Reminders: due ones are listed once; dismissing one turns its
    // reminder off in the row.
    void reminders()
    {
        const int due = add(QStringLiteral("Esedékes"), QStringLiteral("2026-03-10 10:00"), QStringLiteral("2026-03-10 11:00"));
        const int later = add(QStringLiteral("Később"), QStringLiteral("2026-03-10 16:00"), QStringLiteral("2026-03-10 17:00"));
        // Both rows get the reminder option with a reminder 15 minutes before their start: 09:45
        // for the first and 15:45 for the second.
        m_db->exec(QStringLiteral("update esemeny set Options = 2, ReminderMinutes = 15,"
                                  " ReminderDate = Start - interval 15 minute"));
        m_view->setStorage(m_storage.get());
        m_view->setViewType(Scheduler::ViewType::Day);
        m_view->showDates(QDate(2026, 3, 10), QDate(2026, 3, 10));
        ui::SchedulerReminders *r = m_view->reminders();
        // At 09:50 only the 09:45 reminder is due; the 15:45 one is not yet.
        const QDateTime now = at(QStringLiteral("2026-03-10 09:50"));
        QCOMPARE(r->due(now).size(), 1);
        r->check(now);
        // The second check at the same time must not list the same reminder again, so the list
        // keeps one entry.
        r->check(now);
        QCOMPARE(r->list()->count(), 1);
        QVERIFY(r->list()->item(0)->text().contains(QStringLiteral("Esedékes")));
        // Dismissing clears the reminder option of that row only (Options becomes 0); the later
        // row keeps 2, and nothing is due any more.
        QVERIFY(r->dismiss(0));
        QCOMPARE(stored(due, QStringLiteral("Options")).toInt(), 0);
        QCOMPARE(stored(later, QStringLiteral("Options")).toInt(), 2);
        QVERIFY(r->due(now).isEmpty());
        QVERIFY(!r->isVisible());
    }

    // The date navigator: two rows of months, days found where they are
    // drawn, holidays as the owner says; a click shows the day, a drag the days.
    void dateNavigator()
    {
        m_view->setStorage(m_storage.get());
        m_view->setViewType(Scheduler::ViewType::Day);
        m_view->showDates(QDate(2026, 3, 20), QDate(2026, 3, 20));
        ui::SchedulerDateNavigator nav(m_view.get());
        // Twice the hinted width makes room for two month columns, and with two rows that gives
        // four months.
        nav.resize(nav.sizeHint().width() * 2, nav.sizeHint().height());
        // Any date in March makes March the first month, so the four months are March to June.
        nav.setFirstMonth(QDate(2026, 3, 15));
        nav.setHolidays([](const QDate &d) { return d == QDate(2026, 3, 15); });
        nav.show();
        QVERIFY(QTest::qWaitForWindowExposed(&nav));
        QCOMPARE(nav.rows(), 2);
        QCOMPARE(nav.columns(), 2);
        QCOMPARE(nav.lastMonth(), QDate(2026, 6, 1));
        // Every day from March to June is found again at the centre of its own rectangle; 1 July
        // is not drawn, so its rectangle is invalid.
        for (QDate d(2026, 3, 1); d < QDate(2026, 7, 1); d = d.addDays(1))
            QCOMPARE(nav.dateAt(nav.dayRect(d).center()), d);
        QVERIFY(!nav.dayRect(QDate(2026, 7, 1)).isValid());
        QVERIFY(nav.isHoliday(QDate(2026, 3, 15)) && !nav.isHoliday(QDate(2026, 3, 16)));
        // In Day view a click on a day shows just that day.
        QTest::mouseClick(&nav, Qt::LeftButton, {}, nav.dayRect(QDate(2026, 4, 8)).center());
        QCOMPARE(m_view->firstDate(), QDate(2026, 4, 8));
        QCOMPARE(m_view->lastDate(), QDate(2026, 4, 8));
        QTest::mousePress(&nav, Qt::LeftButton, {}, nav.dayRect(QDate(2026, 5, 4)).center());
        // A move with the button held, as in drag(), so the navigator sees a drag from the 4th to
        // the 6th and shows the three days.
        QMouseEvent move(QEvent::MouseMove, nav.dayRect(QDate(2026, 5, 6)).center(),
                         nav.mapToGlobal(nav.dayRect(QDate(2026, 5, 6)).center()), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&nav, &move);
        QTest::mouseRelease(&nav, Qt::LeftButton, {}, nav.dayRect(QDate(2026, 5, 6)).center());
        QCOMPARE(m_view->firstDate(), QDate(2026, 5, 4));
        QCOMPARE(m_view->lastDate(), QDate(2026, 5, 6));
        m_view->setViewType(Scheduler::ViewType::Month);
        // In Month view a click on 20 June shows the whole of June, so the first date is 1 June.
        QTest::mouseClick(&nav, Qt::LeftButton, {}, nav.dayRect(QDate(2026, 6, 20)).center());
        QCOMPARE(m_view->firstDate(), QDate(2026, 6, 1));
        nav.grab().save(QStringLiteral("/tmp/K-navigator.png"));
    }
};

// Creates the application that the widgets need and runs each private slot as a test, calling
// init() before each one.
QTEST_MAIN(TstSchedulerView)
#include "tst_schedulerview.moc"
