// The record navigator: enabled buttons per state and position, the counter,
// paging, delete with and without a question, a window taking over a button,
// bookmarks, and deleting through a navigator on a server table.
#include "testdatabase.h"

#include "db/datasource.h"
#include "db/memdataset.h"
#include "db/sqldataset.h"
#include "widgets/dbnavigator.h"
#include "widgets/dialogs.h"
#include "widgets/texts.h"

#include <QToolButton>
#include <QtTest>

using db::DataSet;
using db::MemDataSet;
using ui::DbNavigator;

namespace {

// Builds an unopened in-memory dataset with an int id and a 20-character nev field, holding rows
// 1..count named "Sor 1", "Sor 2" and so on, keyed on id. Every test opens it itself, and the
// "inactive" case closes it again.
std::unique_ptr<MemDataSet> rows(int count)
{
    auto ds = std::make_unique<MemDataSet>();
    ds->addField(QStringLiteral("id"), QMetaType(QMetaType::Int));
    ds->addField(QStringLiteral("nev"), QMetaType(QMetaType::QString), 20);
    for (int i = 1; i <= count; ++i)
        ds->appendRow({i, QStringLiteral("Sor %1").arg(i)});
    ds->setKeyFields({QStringLiteral("id")});
    return ds;
}

// Enabled buttons as a string of letters, in flag order:
// F first, p prior page, P prior, N next, n next page, L last, I insert,
// A append, D delete, E edit, S post, C cancel, R refresh, B bookmark save,
// G bookmark goto, Y filter; '.' for a disabled one.
QString enabledPattern(const DbNavigator &nav)
{
    // The letters must stay in the same order as the Button flags, because index i names the
    // button with bit 1 << i. The 16 letters bound ButtonCount, and every expected pattern has 16
    // characters.
    const char letters[] = "FpPNnLIADESCRBGY";
    QString out;
    for (int i = 0; i < DbNavigator::ButtonCount; ++i)
        out += nav.button(DbNavigator::Button(1 << i))->isEnabled() ? QLatin1Char(letters[i]) : QLatin1Char('.');
    return out;
}

} // namespace

class TstNavNavigator : public QObject
{
    Q_OBJECT

    TestDatabase *m_db = nullptr;

private slots:
    // In test mode, dialogs are answered by the given function instead of waiting for a user. Here
    // every answer is yes, unless a test installs another answer for its own run.
    void initTestCase()
    {
        ui::Dialogs::setTestMode([](const ui::Dialogs::Message &) { return true; });
    }
    // m_db is created only by the first deleteOnServerTable row, so it may still be null here.
    void cleanupTestCase() { delete m_db; }
    // Runs before every test, so Dialogs::messages() holds only the questions raised by the
    // current test.
    void init() { ui::Dialogs::clear(); }

    void buttonsFollowState_data()
    {
        QTest::addColumn<int>("rowCount");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("expected");
        QTest::newRow("inactive") << 3 << "close" << "................";
        // An open but empty dataset leaves only insert, append, refresh and filter. In the
        // "inactive" row above, even filter is off.
        QTest::newRow("empty") << 0 << "" << "......IA....R..Y";
        // Traced for 40 rows at row 1: there is nothing before the cursor, so F, p and P are off.
        // Browsing turns post and cancel off, and no bookmark is saved yet, so G is off.
        // Everything else is on.
        QTest::newRow("first row") << 40 << "" << "...NnLIADE..RB.Y";
        QTest::newRow("middle row") << 40 << "move 5" << "FpPNnLIADE..RB.Y";
        QTest::newRow("last row") << 40 << "last" << "FpP...IADE..RB.Y";
        QTest::newRow("single row") << 1 << "" << "......IADE..RB.Y";
        // While editing, navigation and delete stay on and post and cancel turn on. Insert,
        // append, edit and refresh go off.
        QTest::newRow("editing") << 40 << "move 5;edit" << "FpPNnL..D.SC.B.Y";
        QTest::newRow("inserting") << 40 << "insert" << "...NnL..D.SC.B.Y";
        // Read-only keeps navigation and refresh but turns off every button that would change
        // data.
        QTest::newRow("read-only") << 40 << "move 5;readonly" << "FpPNnL......RB.Y";
        QTest::newRow("bookmark saved") << 40 << "bookmark" << "...NnLIADE..RBGY";
    }
    void buttonsFollowState()
    {
        QFETCH(int, rowCount);
        QFETCH(QString, setup);
        QFETCH(QString, expected);
        auto ds = rows(rowCount);
        ds->open();
        db::DataSource src(ds.get());
        DbNavigator nav(&src);
        // The steps run in the order written, and SkipEmptyParts makes an empty setup do nothing.
        for (const QString &op : setup.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            if (op == QLatin1String("close")) ds->close();
            else if (op == QLatin1String("edit")) ds->edit();
            else if (op == QLatin1String("insert")) ds->insert();
            else if (op == QLatin1String("last")) ds->last();
            else if (op == QLatin1String("bookmark")) nav.click(DbNavigator::BookmarkSave);
            else if (op == QLatin1String("readonly")) { ds->setReadOnly(true); nav.setDataSource(&src); }
            else if (op.startsWith(QLatin1String("move "))) ds->moveTo(op.mid(5).toInt());
        }
        QCOMPARE(enabledPattern(nav), expected);
    }

    void windowVetoOnAButton()
    {
        auto ds = rows(3);
        ds->open();
        db::DataSource src(ds.get());
        DbNavigator nav(&src);
        // A disallowed button stays disabled even when a later move would enable it. Allowing it
        // again brings back the enabled state that the current position gives.
        nav.setButtonAllowed(DbNavigator::Edit, false);
        QVERIFY(!nav.button(DbNavigator::Edit)->isEnabled());
        ds->next();
        QVERIFY(!nav.button(DbNavigator::Edit)->isEnabled());
        nav.setButtonAllowed(DbNavigator::Edit, true);
        QVERIFY(nav.button(DbNavigator::Edit)->isEnabled());
    }

    void visibleButtonsAndHints()
    {
        DbNavigator nav;
        nav.setVisibleButtons(DbNavigator::Edit | DbNavigator::Post | DbNavigator::Cancel);
        // The navigator is shown because isVisible() is false for any widget that has never been
        // shown.
        nav.show();
        QVERIFY(nav.button(DbNavigator::Edit)->isVisible());
        QVERIFY(!nav.button(DbNavigator::First)->isVisible());
        QVERIFY(!nav.button(DbNavigator::Delete)->isVisible());
        nav.setButtonVisible(DbNavigator::Delete, true);
        QVERIFY(nav.button(DbNavigator::Delete)->isVisible());

        QCOMPARE(nav.button(DbNavigator::NextPage)->toolTip(), ui::Texts::get(QStringLiteral("nav.nextPage")));
        // Hints are matched to buttons in flag order: First, PriorPage, Prior, Next. An empty
        // string keeps the default text from Texts, as the Prior check shows.
        nav.setHints({QStringLiteral("Elso"), QStringLiteral("Elozo lap"), QString(), QStringLiteral("Következo")});
        QCOMPARE(nav.button(DbNavigator::First)->toolTip(), QStringLiteral("Elso"));
        QCOMPARE(nav.button(DbNavigator::PriorPage)->toolTip(), QStringLiteral("Elozo lap"));
        QCOMPARE(nav.button(DbNavigator::Prior)->toolTip(), ui::Texts::get(QStringLiteral("nav.prior")));
        QCOMPARE(nav.hint(DbNavigator::Next), QStringLiteral("Következo"));
    }

    void counterAndPaging_data()
    {
        QTest::addColumn<QString>("moves");
        QTest::addColumn<QString>("info");
        QTest::newRow("opened") << "" << "1 / 40";
        QTest::newRow("next twice") << "next;next" << "3 / 40";
        // A page is 10 rows, so row 1 goes to 11. From the end, 40 goes back to 30. Near an edge
        // the move is clamped: 39 goes to 40, and 3 goes back to 1.
        QTest::newRow("next page") << "nextpage" << "11 / 40";
        QTest::newRow("next page near the end") << "last;prior;nextpage" << "40 / 40";
        QTest::newRow("prior page near the start") << "next;next;priorpage" << "1 / 40";
        QTest::newRow("page back from the end") << "last;priorpage" << "30 / 40";
        QTest::newRow("last") << "last" << "40 / 40";
        QTest::newRow("first after last") << "last;first" << "1 / 40";
        // The counter is 1-based "index / count". An appended row counts at once, giving 41 / 41.
        QTest::newRow("append counts the new row") << "append" << "41 / 41";
        // Deleting row 40 leaves the cursor on the new last row, 39 / 39.
        QTest::newRow("delete") << "last;delete" << "39 / 39";
    }
    void counterAndPaging()
    {
        QFETCH(QString, moves);
        QFETCH(QString, info);
        auto ds = rows(40);
        ds->open();
        db::DataSource src(ds.get());
        DbNavigator nav(&src);
        nav.setInfoPanelVisible(true);
        const QHash<QString, DbNavigator::Button> byName = {
            {QStringLiteral("next"), DbNavigator::Next}, {QStringLiteral("prior"), DbNavigator::Prior},
            {QStringLiteral("first"), DbNavigator::First}, {QStringLiteral("last"), DbNavigator::Last},
            {QStringLiteral("nextpage"), DbNavigator::NextPage}, {QStringLiteral("priorpage"), DbNavigator::PriorPage},
            {QStringLiteral("append"), DbNavigator::Append}, {QStringLiteral("delete"), DbNavigator::Delete}};
        for (const QString &m : moves.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            QTest::mouseClick(nav.button(byName.value(m)), Qt::LeftButton);
        QCOMPARE(nav.infoText(), info);
        QVERIFY(nav.isInfoPanelVisible());
    }

    void counterOnEmptyAndInactive()
    {
        auto ds = rows(0);
        db::DataSource src(ds.get());
        DbNavigator nav(&src);
        // A closed dataset gives an empty counter, while an open empty one gives "0 / 0".
        QCOMPARE(nav.infoText(), QString());
        ds->open();
        QCOMPARE(nav.infoText(), QStringLiteral("0 / 0"));
        // [RecordIndex] and [RecordCount] in the format are replaced by the same 1-based index and
        // the count.
        nav.setInfoFormat(QStringLiteral("[RecordIndex]. sor a(z) [RecordCount] közül"));
        ds->append();
        QCOMPARE(nav.infoText(), QStringLiteral("1. sor a(z) 1 közül"));
    }

    void deleteConfirmation_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<int>("remaining");
        QTest::addColumn<int>("questions");
        QTest::newRow("no question") << false << false << 2 << 0;
        QTest::newRow("asked, yes") << true << true << 2 << 1;
        QTest::newRow("asked, no") << true << false << 3 << 1;
    }
    void deleteConfirmation()
    {
        QFETCH(bool, confirm);
        QFETCH(bool, answer);
        QFETCH(int, remaining);
        QFETCH(int, questions);
        // The answer is captured by value for this row. The yes answer is set back at the end of
        // the test, because init does not restore it.
        ui::Dialogs::setTestMode([answer](const ui::Dialogs::Message &) { return answer; });
        auto ds = rows(3);
        ds->open();
        db::DataSource src(ds.get());
        DbNavigator nav(&src);
        nav.setConfirmDelete(confirm);
        // The cursor moves to the second row before the delete.
        ds->next();
        QTest::mouseClick(nav.button(DbNavigator::Delete), Qt::LeftButton);
        QCOMPARE(ds->recordCount(), remaining);
        const auto asked = ui::Dialogs::messages();
        QCOMPARE(asked.size(), questions);
        // When asked, there is exactly one question: of kind Question, with the
        // "grid.deleteRecord" text.
        if (questions) {
            QCOMPARE(asked.first().kind, ui::Dialogs::Kind::Question);
            QCOMPARE(asked.first().text, ui::Texts::get(QStringLiteral("grid.deleteRecord")));
        }
        ui::Dialogs::setTestMode([](const ui::Dialogs::Message &) { return true; });
    }

    void deletingAPendingNewRowAsksNothing()
    {
        auto ds = rows(3);
        ds->open();
        db::DataSource src(ds.get());
        DbNavigator nav(&src);
        nav.setConfirmDelete(true);
        nav.click(DbNavigator::Insert);
        // Deleting a row that was inserted but never posted just drops it. No question is asked
        // even with confirmation on, the state returns to Browse and the count stays 3.
        nav.click(DbNavigator::Delete);
        QCOMPARE(ds->state(), DataSet::State::Browse);
        QCOMPARE(ds->recordCount(), 3);
        QVERIFY(ui::Dialogs::messages().isEmpty());
    }

    // A server table: the answer decides whether the row leaves the database.
    void deleteOnServerTable_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<int>("rowsLeft");
        QTest::newRow("yes") << true << 2;
        QTest::newRow("no") << false << 3;
    }
    void deleteOnServerTable()
    {
        QFETCH(bool, answer);
        QFETCH(int, rowsLeft);
        // The database is created and the table made once, on the first data row. Later rows reuse
        // m_db and only reset the table's contents.
        if (!m_db) {
            m_db = new TestDatabase(QStringLiteral("nav_navigator"), {false, false});
            REQUIRE_TEST_DB(*m_db);
            m_db->exec(QStringLiteral("create table nav_proba (id int primary key, nev varchar(20))"));
        }
        REQUIRE_TEST_DB(*m_db);
        // Each row empties and refills the table, so both answers start from ids 1 to 3.
        m_db->exec(QStringLiteral("delete from nav_proba"));
        m_db->exec(QStringLiteral("insert into nav_proba values (1, 'Első'), (2, 'Második'), (3, 'Harmadik')"));
        ui::Dialogs::setTestMode([answer](const ui::Dialogs::Message &) { return answer; });
        db::SqlDataSet ds(m_db->admin(), QStringLiteral("select * from nav_proba order by id"));
        // The update table and the key column are set before open. The checks below find id 2 gone
        // from nav_proba only on yes, so the delete reaches the server.
        ds.setUpdateTable(QStringLiteral("nav_proba"));
        ds.setKeyFields({QStringLiteral("id")});
        ds.open();
        db::DataSource src(&ds);
        DbNavigator nav(&src);
        nav.setConfirmDelete(true);
        // The query is ordered by id, so one Next puts the cursor on id 2.
        nav.click(DbNavigator::Next);
        QTest::mouseClick(nav.button(DbNavigator::Delete), Qt::LeftButton);
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from nav_proba")).toInt(), rowsLeft);
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from nav_proba where id = 2")).toInt(),
                 answer ? 0 : 1);
        // The dataset's own count must match the server's, in both the yes and the no case.
        QCOMPARE(ds.recordCount(), rowsLeft);
        ui::Dialogs::setTestMode([](const ui::Dialogs::Message &) { return true; });
    }

    void windowTakesOverAButton()
    {
        auto ds = rows(3);
        ds->open();
        db::DataSource src(ds.get());
        DbNavigator nav(&src);
        int picked = 0;
        // handled is passed by reference, so the lambda can change it only through a direct call.
        // Sender and receiver are on the same thread here, which makes the call direct. Setting
        // handled stops the navigator's own insert.
        connect(&nav, &DbNavigator::buttonClicked, &nav, [&](DbNavigator::Button b, bool &handled) {
            if (b == DbNavigator::Insert) {
                ++picked; // a picker would run here instead of a plain insert
                handled = true;
            }
        });
        QTest::mouseClick(nav.button(DbNavigator::Insert), Qt::LeftButton);
        QCOMPARE(picked, 1);
        // Because handled was set, no row was inserted: the state is still Browse and the count is
        // 3.
        QCOMPARE(ds->state(), DataSet::State::Browse);
        QCOMPARE(ds->recordCount(), 3);
        // the other buttons keep their own action
        QTest::mouseClick(nav.button(DbNavigator::Edit), Qt::LeftButton);
        QCOMPARE(ds->state(), DataSet::State::Edit);
        QTest::mouseClick(nav.button(DbNavigator::Cancel), Qt::LeftButton);
        QCOMPARE(ds->state(), DataSet::State::Browse);
    }

    void filterButtonSignals()
    {
        auto ds = rows(3);
        ds->open();
        db::DataSource src(ds.get());
        DbNavigator nav(&src);
        QSignalSpy spy(&nav, &DbNavigator::filterRequested);
        QTest::mouseClick(nav.button(DbNavigator::Filter), Qt::LeftButton);
        // The filter button only emits filterRequested, once per click.
        QCOMPARE(spy.count(), 1);
    }

    void editPostAndCancel()
    {
        auto ds = rows(3);
        ds->open();
        db::DataSource src(ds.get());
        DbNavigator nav(&src);
        // click() from code goes through the same action as a mouse click on the button.
        nav.click(DbNavigator::Edit);
        ds->setValue(QStringLiteral("nev"), QStringLiteral("Átírt"));
        nav.click(DbNavigator::Post);
        QCOMPARE(ds->asString(QStringLiteral("nev")), QStringLiteral("Átírt"));
        nav.click(DbNavigator::Edit);
        ds->setValue(QStringLiteral("nev"), QStringLiteral("Eldobott"));
        // Cancel throws away the unposted change and restores the value posted before.
        nav.click(DbNavigator::Cancel);
        QCOMPARE(ds->asString(QStringLiteral("nev")), QStringLiteral("Átírt"));
        // a disabled button does nothing when run from code either
        nav.click(DbNavigator::Post);
        QCOMPARE(ds->state(), DataSet::State::Browse);
    }

    void bookmarkFindsTheRowAfterSorting()
    {
        auto ds = rows(5);
        ds->open();
        db::DataSource src(ds.get());
        DbNavigator nav(&src);
        // moveTo counts from zero.
        ds->moveTo(1); // id 2
        nav.click(DbNavigator::BookmarkSave);
        ds->setSort(QStringLiteral("id"), Qt::DescendingOrder);
        ds->first();
        // The saved bookmark finds the same record after the sort changed its position.
        nav.click(DbNavigator::BookmarkGoto);
        QCOMPARE(ds->asInt(QStringLiteral("id")), 2);
        // In descending order the ids run 5, 4, 3, 2, 1, so id 2 sits at zero-based position 3.
        // The info counter, by contrast, shows positions from 1.
        QCOMPARE(ds->recNo(), 3);
    }
};

QTEST_MAIN(TstNavNavigator)
#include "tst_nav_navigator.moc"
