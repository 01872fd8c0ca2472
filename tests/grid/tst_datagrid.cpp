// The data grid driven as a user drives it, over in-memory data sets:
// grouping with summaries, filter row and drop-down conditions, incremental
// search, layout state, editing gates, editors by kind, selection and texts.
#include "itemlevel.h"

#include "widgets/datagrid.h"
#include "widgets/dbnavigator.h"
#include "widgets/dialogs.h"
#include "widgets/gridcardview.h"
#include "widgets/gridfooter.h"
#include "widgets/gridgroupbox.h"
#include "widgets/gridheader.h"
#include "widgets/skinpackage.h"
#include "widgets/gridtableview.h"
#include "widgets/texts.h"

#include "db/datasetmodel.h"
#include "db/datasource.h"
#include "db/memdataset.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QPlainTextEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QToolButton>
#include "widgets/lengthlimit.h"

#include <QtTest>

using db::DataSet;
using db::DataSource;
using db::MemDataSet;
using ui::DataGrid;
using ui::GridColumnFilter;
using ui::GridEditorKind;
using ui::GridFilterCondition;
using ui::GridSummary;

namespace {

// Worksheet-like rows: id, city, kind, amount, name, flag.
struct Fixture {
    // The data set every test reads and moves. It is declared before source and grid, so it is
    // built first and destroyed last: source takes its address in its initializer, and grid points
    // at source.
    MemDataSet ds;
    // The link between ds and the grid. Tests switch automatic editing on it, and the navigator in
    // the navigation and posting tests is built over it.
    DataSource source{&ds};
    // Declared last, so it is destroyed first and never outlives the source it was given.
    DataGrid grid;

    // With open false the data set is left closed, so a test can add fields and rows before
    // opening it, as the stale-state test does.
    explicit Fixture(bool open = true)
    {
        // Field indexes follow the order they are added: azon 0, varos 1, fajta 2, osszeg 3, nev
        // 4, fontos 5. Tests use these numbers as model columns and header sections, for example
        // index(r, 4) for the name.
        ds.addField(QStringLiteral("azon"), QMetaType(QMetaType::Int));
        ds.addField(QStringLiteral("varos"), QMetaType(QMetaType::QString), 40);
        ds.addField(QStringLiteral("fajta"), QMetaType(QMetaType::QString), 20);
        ds.addField(QStringLiteral("osszeg"), QMetaType(QMetaType::Double));
        ds.addField(QStringLiteral("nev"), QMetaType(QMetaType::QString), 60);
        ds.addField(QStringLiteral("fontos"), QMetaType(QMetaType::QString), 1);
        // Record numbers 0 to 4 hold ids 1 to 5. Budapest has ids 1, 3, 4 and Szeged has 2, 5;
        // Bélelés has 1, 2, 4 and Felmérés has 3, 5. All amounts sum to 1 236 218.0.
        ds.appendRow({1, QStringLiteral("Budapest"), QStringLiteral("Bélelés"), 1000.4, QStringLiteral("ÁRVÍZTŰRŐ Kft."), QStringLiteral("1")});
        ds.appendRow({2, QStringLiteral("Szeged"), QStringLiteral("Bélelés"), 250.0, QStringLiteral("Tükör Bt."), QStringLiteral("0")});
        // Id 3 has a null flag, the empty case of the check column.
        ds.appendRow({3, QStringLiteral("Budapest"), QStringLiteral("Felmérés"), 500.0, QStringLiteral("Kovács János"), QVariant()});
        ds.appendRow({4, QStringLiteral("Budapest"), QStringLiteral("Bélelés"), 1234567.6, QStringLiteral("Fúró Zrt."), QStringLiteral("1")});
        // Id 5 has an empty name, the only row a Blank condition on nev finds.
        ds.appendRow({5, QStringLiteral("Szeged"), QStringLiteral("Felmérés"), -100.0, QString(), QStringLiteral("0")});
        // The grid is attached after opening, so it sees the rows at once; with open false the
        // caller opens it later.
        if (open)
            ds.open();
        // Columns are added in field order, so a column's index equals its field index until a
        // test moves, hides or removes one.
        grid.setDataSource(&source);
        grid.addColumn(QStringLiteral("azon"), QStringLiteral("Azonosító"), 70);
        grid.addColumn(QStringLiteral("varos"), QStringLiteral("Város"), 120);
        grid.addColumn(QStringLiteral("fajta"), QStringLiteral("Fajta"), 100);
        // The group-row test expects this format to show 1 236 068.0 as "1 236 068".
        grid.addColumn(QStringLiteral("osszeg"), QStringLiteral("Összeg"), 110).setDisplayFormat(QStringLiteral("### ### ###"));
        grid.addColumn(QStringLiteral("nev"), QStringLiteral("Név"), 160);
        // The Check kind makes the flag column answer CheckStateRole: "1" is checked, and "0" or
        // null is unchecked.
        grid.addColumn(QStringLiteral("fontos"), QStringLiteral("Fontos?"), 60).setEditorKind(GridEditorKind::Check);
        // A fixed size gives the header and the auto-width tests the same room each run.
        grid.resize(900, 400);
    }

    // The grid's shown rows, with group rows mixed in among the data rows.
    ui::GridRowModel *rows() { return grid.rowModel(); }
    // Counts the rows of the shown model that are not group rows. With no grouping this is the
    // number of rows that pass the filters.
    int shownDataRows()
    {
        int n = 0;
        for (int r = 0; r < rows()->rowCount(); ++r)
            n += rows()->isGroupRow(r) ? 0 : 1;
        return n;
    }
    // Collects column 0 of each non-group row in shown order. Column 0 is azon only while the
    // columns keep the fixture's order.
    QStringList shownIds()
    {
        QStringList out;
        for (int r = 0; r < rows()->rowCount(); ++r)
            if (!rows()->isGroupRow(r))
                out << rows()->index(r, 0).data().toString();
        return out;
    }
};

// Types text as key presses (QTest's own key clicks take ASCII only).
void typeText(QWidget *w, const QString &text)
{
    // Each character goes as a press and a release with key code 0 and the character as its text,
    // so letters such as "á" or "Ű" reach the widget as typed text.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        // Keys go to the current focus widget when there is one. Once the first key opens a cell
        // editor and focuses it, the later keys land in the editor and not the view; w is used
        // only while nothing has focus.
        QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : w, &release);
    }
}

} // namespace

// Each private slot is one test. initTestCase runs once before all of them, and init runs before
// each one, including each data row of a data-driven test.
class TstDataGrid : public QObject
{
    Q_OBJECT

private slots:
    // The sort direction shows on the caption beside the filter arrow, not
    // under it: sorting changes the caption part left of the arrow's strip and
    // leaves the strip itself as it was.
    void sortArrowBesideFilterArrow()
    {
        // Compares header pixels before and after a sort, so the header must be shown and exposed
        // first.
        Fixture f;
        f.grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        ui::GridHeader *h = f.grid.header();
        const int section = 4; // Név, wide enough for both arrows
        // Events are processed before each grab, so the repaint that the sort queues is done
        // before the header is captured.
        const auto shot = [&] {
            QApplication::processEvents();
            return h->grab().toImage();
        };
        // The rectangle of the filter arrow in the Név section.
        const QRect arrow = h->filterButtonRect(section);
        // The caption area runs from the section's left edge across all but its right 18 pixels, 2
        // pixels above and below the arrow. For the 160 pixel Név column that is 142 pixels wide.
        const QRect caption(h->sectionViewportPosition(section), arrow.top() - 2, h->sectionSize(section) - 18,
                            arrow.height() + 4);
        const QImage before = shot();
        f.grid.sortBy(QStringLiteral("nev"), Qt::DescendingOrder);
        const QImage after = shot();
        // The arrow's pixels must be identical before and after the sort, while the caption area
        // must change.
        QCOMPARE(after.copy(arrow), before.copy(arrow));
        QVERIFY(after.copy(caption) != before.copy(caption));
    }

    // Runs once. The handler returns true for every message, so reported errors are recorded and
    // can be read back through Dialogs::messages(), as the posting test does.
    void initTestCase()
    {
        // An error the grid reports is recorded, not shown in a box nobody closes.
        ui::Dialogs::setTestMode([](const ui::Dialogs::Message &) { return true; });
    }

    void init()
    {
        // Recorded messages and installed texts from an earlier test are dropped, and the locale
        // is set to Hungarian, so each test starts from the same texts and number formats.
        ui::Dialogs::clear();
        ui::Texts::reset();
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    }

    // The tester checks the row model's consistency on every signal it sends, and reports any
    // breach as a QtTest failure. The calls below drive grouping, expanding, filtering, sorting,
    // editing and append-then-cancel while it watches.
    void modelPassesTheTester()
    {
        Fixture f;
        QAbstractItemModelTester tester(f.rows(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        f.grid.groupBy({QStringLiteral("varos")});
        f.grid.expandAll();
        f.grid.setFilterText(QStringLiteral("nev"), QStringLiteral("k"));
        f.grid.sortBy(QStringLiteral("osszeg"), Qt::DescendingOrder);
        // Changes an amount while grouped, filtered and sorted, so the model must move or update a
        // row under all three.
        f.ds.moveTo(1);
        f.ds.edit();
        f.ds.setValue(QStringLiteral("osszeg"), 5.0);
        f.ds.post();
        // Append then cancel inserts a row and takes it away again.
        f.ds.append();
        f.ds.cancel();
        f.grid.groupBy({});
        f.grid.clearFilters();
    }

    // Group summaries, footer summaries and two-level grouping, checked against values worked out
    // by hand from the fixture rows.
    void groupingByTwoColumnsWithGroupAndFooterSums()
    {
        Fixture f;
        // This sum shows in group rows. The next two give no place and are read back through
        // footerText, so they are expected in the footer.
        f.grid.addSummary(QStringLiteral("osszeg"), GridSummary::Kind::Sum, QStringLiteral("### ### ###"), GridSummary::Place::Group);
        f.grid.addSummary(QStringLiteral("osszeg"), GridSummary::Kind::Sum, QStringLiteral("### ### ### ###.##"));
        // For the count the format's 0 is expected to become the count, giving "Össz. tétel: 5"
        // over five rows.
        f.grid.addSummary(QStringLiteral("nev"), GridSummary::Kind::Count, QStringLiteral("Össz. tétel: 0"));
        f.grid.groupBy({QStringLiteral("varos"), QStringLiteral("fajta")});
        QCOMPARE(f.grid.groupFields(), (QStringList{"varos", "fajta"}));

        // Collapsed: only the outer groups, in the collation's order.
        QCOMPARE(f.rows()->rowCount(), 2);
        // Group text is "caption: value (rows)": Budapest holds ids 1, 3 and 4.
        QCOMPARE(f.rows()->index(0, 0).data(ui::GridRowModel::GroupTextRole).toString(), QStringLiteral("Város: Budapest (3)"));
        QCOMPARE(f.rows()->index(1, 0).data(ui::GridRowModel::GroupTextRole).toString(), QStringLiteral("Város: Szeged (2)"));
        // Group sums are over the group's rows, rounded only for display.
        QCOMPARE(f.rows()->groupSummaryValue(0, 3, GridSummary::Kind::Sum).toDouble(), 1000.4 + 500.0 + 1234567.6);
        QCOMPARE(f.rows()->index(0, 3).data().toString(), QStringLiteral("1 236 068"));
        // Szeged: 250 + (-100) = 150.
        QCOMPARE(f.rows()->index(1, 3).data().toString(), QStringLiteral("150"));

        // Opens both levels, the city groups and the kind groups inside them.
        f.grid.expandAll();
        // Budapest, Bélelés (2 rows), Felmérés (1), Szeged, Bélelés (1), Felmérés (1)
        QCOMPARE(f.rows()->rowCount(), 2 + 4 + 5);
        // Row 1 is the first inner group, one level below the city.
        QCOMPARE(f.rows()->groupLevel(1), 1);
        QCOMPARE(f.rows()->index(1, 0).data(ui::GridRowModel::GroupTextRole).toString(), QStringLiteral("Fajta: Bélelés (2)"));
        // Budapest Bélelés: 1000.4 + 1234567.6 = 1235568.0, shown "1 235 568".
        QCOMPARE(f.rows()->index(1, 3).data().toString(), QStringLiteral("1 235 568"));
        // Data rows follow group order: Budapest Bélelés 1, 4; Budapest Felmérés 3; Szeged Bélelés
        // 2; Szeged Felmérés 5.
        QCOMPARE(f.shownIds(), (QStringList{"1", "4", "3", "2", "5"}));

        // Footer: over every row, whatever is collapsed or painted.
        f.grid.collapseAll();
        // With every group collapsed, the footer still sums all five amounts: 1 236 218.0.
        QCOMPARE(f.grid.footerValue(QStringLiteral("osszeg"), GridSummary::Kind::Sum).toDouble(), 1000.4 + 250 + 500 + 1234567.6 - 100);
        QCOMPARE(f.grid.footerText(QStringLiteral("osszeg")), QStringLiteral("1 236 218"));
        QCOMPARE(f.grid.footerText(QStringLiteral("nev")), QStringLiteral("Össz. tétel: 5"));
        // The minimum is id 5's -100 and the maximum is id 4's 1234567.6.
        QCOMPARE(f.grid.footerValue(QStringLiteral("osszeg"), GridSummary::Kind::Min).toDouble(), -100.0);
        QCOMPARE(f.grid.footerValue(QStringLiteral("osszeg"), GridSummary::Kind::Max).toDouble(), 1234567.6);

        // Footer follows the filter; the painted footer carries the same text.
        f.grid.setFilterText(QStringLiteral("varos"), QStringLiteral("szeg"));
        QCOMPARE(f.grid.footerText(QStringLiteral("nev")), QStringLiteral("Össz. tétel: 2"));
        // (250 + (-100)) / 2 = 75.
        QCOMPARE(f.grid.footerValue(QStringLiteral("osszeg"), GridSummary::Kind::Average).toDouble(), 75.0);
        f.grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        QStringList painted;
        // The cells the painted footer widget holds, read after the window is exposed.
        for (const auto &c : f.grid.footer()->cells())
            painted << c.text;
        QVERIFY2(painted.contains(QStringLiteral("Össz. tétel: 2")), qPrintable(painted.join(u'|')));

        // A changed amount shows in the sums at once.
        f.ds.moveTo(1);
        f.ds.edit();
        f.ds.setValue(QStringLiteral("osszeg"), 350.0);
        f.ds.post();
        QCOMPARE(f.grid.footerValue(QStringLiteral("osszeg"), GridSummary::Kind::Sum).toDouble(), 250.0);

        // Removes only the city level and leaves kind as the single group field.
        f.grid.ungroup(QStringLiteral("varos"));
        QCOMPARE(f.grid.groupFields(), QStringList{"fajta"});
    }

    // The current row is kept in step both ways: data set to grid, and grid to data set.
    void currentRowFollowsTheGrid()
    {
        Fixture f;
        f.grid.groupBy({QStringLiteral("varos")});
        f.grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        // Moving the data set into a collapsed group opens it and selects the row.
        f.ds.moveTo(4); // Szeged, id 5
        const int r = f.rows()->rowOfSource(4);
        QVERIFY(r >= 0);
        QCOMPARE(f.grid.tableView()->currentIndex().row(), r);
        // Selecting a data row in the grid moves the data set.
        const int other = f.rows()->rowOfSource(1);
        QVERIFY(other >= 0);
        f.grid.tableView()->setCurrentIndex(f.rows()->index(other, 1));
        // Setting the view's current index moves the data set to that record.
        QCOMPARE(f.ds.recNo(), 1);
        // A group row does not move it.
        f.grid.tableView()->setCurrentIndex(f.rows()->index(0, 1));
        QCOMPARE(f.ds.recNo(), 1);
        // Keyboard on a group row: Right expands, Left collapses.
        QVERIFY(!f.rows()->isExpanded(0));
        QTest::keyClick(f.grid.tableView(), Qt::Key_Right);
        QVERIFY(f.rows()->isExpanded(0));
        // Expanding keeps the group row current.
        QCOMPARE(f.grid.tableView()->currentIndex().row(), 0);
        QTest::keyClick(f.grid.tableView(), Qt::Key_Left);
        QVERIFY(!f.rows()->isExpanded(0));
    }

    // Each row gives the field to filter, the text typed into its filter editor, and the ids
    // expected to stay shown.
    void filterRow_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("ids");
        // Lower-case "árvíz" matches the upper-case "ÁRVÍZTŰRŐ Kft.".
        QTest::newRow("accented, case-insensitive") << "nev" << "árvíz" << QStringList{"1"};
        QTest::newRow("anywhere") << "nev" << "ÜKÖR" << QStringList{"2"};
        // A trailing % ties the text to the start: "Kovács János" begins with k, while "Tükör Bt."
        // and "ÁRVÍZTŰRŐ Kft." only hold a k inside.
        QTest::newRow("begins with") << "nev" << "k%" << QStringList{"3"};
        // A leading % ties the text to the end: only "Tükör Bt." ends in "bt.".
        QTest::newRow("ends with") << "nev" << "%bt." << QStringList{"2"};
        QTest::newRow("nothing") << "nev" << "xyz" << QStringList{};
        // The shown amount of id 4 reads "1 234 568", which does not contain "1234", so a match
        // means the number is compared without the display format's spaces.
        QTest::newRow("numbers as typed") << "osszeg" << "1234" << QStringList{"4"};
        // The underscore stands for one character: "szege_" matches "Szeged", ids 2 and 5.
        QTest::newRow("one character") << "varos" << "szege_" << QStringList{"2", "5"};
    }
    void filterRow()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QStringList, ids);
        Fixture f;
        f.grid.setFilterRowVisible(true);
        f.grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        // The section equals the field index because the fixture's columns follow field order.
        const int section = f.ds.fieldIndex(field);
        QLineEdit *editor = f.grid.header()->filterEditor(section);
        QVERIFY(editor);
        QVERIFY(editor->isVisible());
        // The prompt shows whole where it fits, else not at all; the tip always has it.
        const QString prompt = ui::Texts::get(QStringLiteral("grid.filterRowPrompt"));
        // Whatever the width, the placeholder is either the whole prompt or empty, while the
        // tooltip always holds the prompt.
        QVERIFY(editor->placeholderText() == prompt || editor->placeholderText().isEmpty());
        QCOMPARE(editor->toolTip(), prompt);
        editor->setFocus();
        // typeText is used instead of QTest key clicks because rows such as "árvíz" are not ASCII.
        typeText(editor, typed);
        // Typing waits for a pause before filtering.
        QTRY_COMPARE(f.shownIds(), ids);
        // The stored filter text keeps % and _ as typed.
        QCOMPARE(f.grid.filterText(field), typed);
        // Clearing the editor shows every row again.
        editor->clear();
        f.grid.applyPendingFilter();
        QCOMPARE(f.shownDataRows(), 5);
    }

    // Drop-down conditions replace a column's earlier condition, and filters on different columns
    // combine. The description reads them back in words.
    void dropDownConditionsAndDescription()
    {
        Fixture f;
        using Op = GridFilterCondition::Op;
        GridColumnFilter blanks;
        // Blank takes no value; only id 5 has an empty name.
        blanks.conditions = {{Op::Blank, {}}};
        f.grid.setColumnFilter(QStringLiteral("nev"), blanks);
        QCOMPARE(f.shownIds(), QStringList{"5"});
        GridColumnFilter nonBlanks;
        // Setting nev again replaces Blank with NonBlank: the four named rows show.
        nonBlanks.conditions = {{Op::NonBlank, {}}};
        f.grid.setColumnFilter(QStringLiteral("nev"), nonBlanks);
        QCOMPARE(f.shownDataRows(), 4);
        GridColumnFilter greater;
        // Greater than 500 keeps 1000.4 and 1234567.6 (ids 1, 4); 500 itself is not greater. The
        // NonBlank filter on nev still holds.
        greater.conditions = {{Op::Greater, QStringLiteral("500")}};
        f.grid.setColumnFilter(QStringLiteral("osszeg"), greater);
        QCOMPARE(f.shownIds(), (QStringList{"1", "4"}));
        // A value picked from the list is the text the cell shows.
        GridColumnFilter picked;
        // Two conditions on one column join with "or", as the description below shows. Both cities
        // pass, so ids 1 and 4 remain.
        picked.conditions = {{Op::Equals, QStringLiteral("Szeged")}, {Op::Equals, QStringLiteral("Budapest")}};
        f.grid.setColumnFilter(QStringLiteral("varos"), picked);
        QCOMPARE(f.shownIds(), (QStringList{"1", "4"}));
        // The distinct texts of the city column, one each, in sorted order.
        QCOMPARE(f.rows()->distinctTexts(1), (QStringList{"Budapest", "Szeged"}));

        // Operator and joining words are installed so the description is fixed text. init resets
        // them for the next test.
        ui::Texts::install({{QStringLiteral("grid.opGreater"), QStringLiteral("nagyobb, mint")},
                            {QStringLiteral("grid.opNonBlank"), QStringLiteral("nem üres")},
                            {QStringLiteral("grid.opLike"), QStringLiteral("olyan (hasonló)")},
                            {QStringLiteral("grid.opEquals"), QStringLiteral("egyenlő")},
                            {QStringLiteral("grid.filterAnd"), QStringLiteral("és")},
                            {QStringLiteral("grid.filterOr"), QStringLiteral("vagy")}});
        // A filter-row text shows in the description as a Like condition, wrapped as "%bél%".
        f.grid.setFilterText(QStringLiteral("fajta"), QStringLiteral("bél"));
        // Columns appear in column order and join with "and". Only the city column, with two
        // conditions, is bracketed.
        QCOMPARE(f.grid.filterDescription(),
                 QStringLiteral("(Város egyenlő \"Szeged\" vagy Város egyenlő \"Budapest\") és Fajta olyan (hasonló) \"%bél%\""
                                " és Összeg nagyobb, mint \"500\" és Név nem üres"));
        // Clears the filter-row text and the drop-down conditions alike: the description goes
        // empty and all five rows show.
        f.grid.clearFilters();
        QCOMPARE(f.grid.filterDescription(), QString());
        QCOMPARE(f.shownDataRows(), 5);
    }

    // row is the record the data set should be on after the search, which starts with the data set
    // on record 2.
    void incrementalSearch_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("found");
        QTest::addColumn<int>("row");
        // The match is record 1 although the data set starts on record 2, so the search does not
        // only look at rows below the current one.
        QTest::newRow("begins with, any case") << "varos" << "SZE" << true << 1;
        QTest::newRow("accented") << "nev" << "árv" << true << 0;
        // "kft" occurs only inside "ÁRVÍZTŰRŐ Kft.", never at the start, so nothing is found and
        // the data set stays on record 2.
        QTest::newRow("not inside") << "nev" << "kft" << false << 2;
        QTest::newRow("not found") << "varos" << "Pécs" << false << 2;
        // The integer id is searched by its text: "4" finds record 3.
        QTest::newRow("numbers") << "azon" << "4" << true << 3;
    }
    void incrementalSearch()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(bool, found);
        QFETCH(int, row);
        Fixture f;
        // Record 2 (id 3) is a start that none of the expected matches share, so a not-found case
        // shows the position was kept.
        f.ds.moveTo(2);
        QCOMPARE(f.grid.incrementalSearch(text, field), found);
        QCOMPARE(f.ds.recNo(), row); // not found: the data set stays where it was
    }

    void searchFollowsTheShownOrder()
    {
        Fixture f;
        // With a search field set, incrementalSearch can be called without naming a field.
        f.grid.setSearchField(QStringLiteral("varos"));
        // Descending by amount the shown order is ids 4, 1, 3, 2, 5.
        f.grid.sortBy(QStringLiteral("osszeg"), Qt::DescendingOrder);
        // Budapest ids in shown order are 4, 1, 3, so "bu" lands on 4 and not on record 0's id 1.
        QVERIFY(f.grid.incrementalSearch(QStringLiteral("bu")));
        QCOMPARE(f.ds.value(QStringLiteral("azon")).toInt(), 4); // the largest Budapest amount comes first
        // A filtered-out row is not found.
        f.grid.setFilterText(QStringLiteral("fajta"), QStringLiteral("felm"));
        QVERIFY(f.grid.incrementalSearch(QStringLiteral("bu")));
        QCOMPARE(f.ds.value(QStringLiteral("azon")).toInt(), 3);
    }

    void stateRoundTrip()
    {
        // Saved from one grid in the inner block, then restored into a fresh grid with the
        // designed layout.
        QByteArray state;
        {
            Fixture f;
            f.grid.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
            // Logical section 4 (Név) moves to visual position 0.
            f.grid.header()->moveSection(f.grid.header()->visualIndex(4), 0); // Név first
            // Section 2 is the kind column; 222 differs from its designed 100.
            f.grid.header()->resizeSection(2, 222);
            // A hidden column drops out of visibleFields, which lists the shown columns in screen
            // order.
            f.grid.column(QStringLiteral("azon"))->setVisible(false);
            f.grid.sortBy(QStringLiteral("osszeg"), Qt::DescendingOrder);
            f.grid.groupBy({QStringLiteral("fajta")});
            f.grid.setFilterRowVisible(true);
            QCOMPARE(f.grid.visibleFields(), (QStringList{"nev", "varos", "fajta", "osszeg", "fontos"}));
            state = f.grid.saveState();
        }
        Fixture g;
        g.grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g.grid));
        // Order, widths, hidden columns, sort, grouping and the filter row switch all come back
        // from the bytes.
        QVERIFY(g.grid.restoreState(state));
        QCOMPARE(g.grid.visibleFields(), (QStringList{"nev", "varos", "fajta", "osszeg", "fontos"}));
        QCOMPARE(g.grid.header()->visualIndex(4), 0);
        QCOMPARE(g.grid.header()->sectionSize(2), 222);
        QVERIFY(g.grid.header()->isSectionHidden(0));
        QCOMPARE(g.grid.sortField(), QStringLiteral("osszeg"));
        QCOMPARE(g.grid.sortOrder(), Qt::DescendingOrder);
        QCOMPARE(g.grid.groupFields(), QStringList{"fajta"});
        QVERIFY(g.grid.isFilterRowVisible());
        // Grouped by kind and collapsed, so row 0 is a group row.
        QVERIFY(g.rows()->isGroupRow(0));
        // Saving again gives the same layout.
        QCOMPARE(g.grid.saveState(), state);
    }

    void staleStateIgnoresVanishedColumns()
    {
        QByteArray state;
        {
            // Opening is left until the extra field is in place.
            Fixture f(false);
            // The fields are changed only while closed, and the rows are cleared because each row
            // now needs seven values.
            f.ds.close();
            f.ds.addField(QStringLiteral("regi"), QMetaType(QMetaType::QString), 10);
            f.ds.clearRows();
            // The seventh value fills the new field.
            f.ds.appendRow({1, QStringLiteral("Pécs"), QStringLiteral("x"), 1.0, QStringLiteral("y"), QStringLiteral("1"), QStringLiteral("r")});
            f.ds.open();
            // Column 6 is grouped on, sorted on and moved to the front, so the saved state refers
            // to it in several places.
            f.grid.addColumn(QStringLiteral("regi"), QStringLiteral("Régi"), 80);
            f.grid.groupBy({QStringLiteral("regi")});
            f.grid.sortBy(QStringLiteral("regi"));
            f.grid.header()->moveSection(f.grid.header()->visualIndex(6), 0);
            state = f.grid.saveState();
        }
        // This grid has only the six fixture fields, so every use of regi in the state must be
        // dropped.
        Fixture g; // its data no longer has "regi"
        QVERIFY(g.grid.restoreState(state));
        // The design order comes back, since the saved order began with the vanished column.
        QCOMPARE(g.grid.visibleFields(), (QStringList{"azon", "varos", "fajta", "osszeg", "nev", "fontos"}));
        QVERIFY(g.grid.groupFields().isEmpty());
        QVERIFY(g.grid.sortField().isEmpty());
        // With the group and the sort dropped, all five rows show as plain data rows.
        QCOMPARE(g.shownDataRows(), 5);
        // Unreadable state: refused, the design stays.
        QVERIFY(!g.grid.restoreState(QByteArray("not a layout")));
        QVERIFY(!g.grid.restoreState(state.left(state.size() / 2)));
        QCOMPARE(g.grid.visibleFields().size(), 6);
    }

    void typingStartsAnEditOnlyWithAutoEdit_data()
    {
        QTest::addColumn<bool>("autoEdit");
        QTest::newRow("off") << false;
        QTest::newRow("on") << true;
    }
    // The data set's automatic editing decides whether typing on a browsed row starts an edit.
    void typingStartsAnEditOnlyWithAutoEdit()
    {
        QFETCH(bool, autoEdit);
        Fixture f;
        f.source.setAutoEdit(autoEdit);
        f.grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        ui::GridTableView *view = f.grid.tableView();
        view->setFocus();
        // Row 1, column 4 is id 2's name "Tükör Bt." at record 1.
        view->setCurrentIndex(f.rows()->index(1, 4));
        QCOMPARE(f.ds.recNo(), 1);
        typeText(view, QStringLiteral("Új"));
        // If the typing opened an editor, it now has focus.
        QWidget *editor = QApplication::focusWidget();
        if (!autoEdit) {
            QVERIFY(!view->isEditing());
            QCOMPARE(f.ds.state(), DataSet::State::Browse);
            QCOMPARE(f.ds.value(QStringLiteral("nev")).toString(), QStringLiteral("Tükör Bt."));
            // Once the row is being edited (the navigator's Edit), typing works.
            f.ds.edit();
            QTest::keyClicks(view, QStringLiteral("X"));
            editor = QApplication::focusWidget();
            // The first typed key opens a line editor, and the value stored after Return is "X"
            // alone: the typed key replaces the old text.
            QVERIFY(qobject_cast<QLineEdit *>(editor));
            QTest::keyClick(editor, Qt::Key_Return);
            QApplication::processEvents(); // the view commits on Return from the event loop
            QCOMPARE(f.ds.value(QStringLiteral("nev")).toString(), QStringLiteral("X"));
            return;
        }
        // With automatic editing the first typed character both starts the edit and opens the
        // editor.
        QVERIFY(qobject_cast<QLineEdit *>(editor));
        QTest::keyClick(editor, Qt::Key_Return);
            QApplication::processEvents(); // the view commits on Return from the event loop
        // Return stores the cell but does not post the row: the data set stays in Edit.
        QCOMPARE(f.ds.state(), DataSet::State::Edit);
        QCOMPARE(f.ds.value(QStringLiteral("nev")).toString(), QStringLiteral("Új"));
        // The text editor keeps to the field's length instead of cutting silently.
        view->setCurrentIndex(f.rows()->index(1, 1));
        view->edit(f.rows()->index(1, 1));
        auto *le = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(le);
        // The editor's limit is the field's size of 40, given when the field was added.
        QCOMPARE(ui::lengthLimit(le), 40);
        // Escape closes the editor without storing.
        QTest::keyClick(le, Qt::Key_Escape);
        // A read-only column opens no editor even with automatic editing.
        f.grid.column(QStringLiteral("varos"))->setReadOnly(true);
        view->setFocus();
        view->setCurrentIndex(f.rows()->index(1, 1));
        QTest::keyClicks(view, QStringLiteral("Q"));
        QVERIFY(!view->isEditing());
        QCOMPARE(f.ds.value(QStringLiteral("varos")).toString(), QStringLiteral("Szeged"));
    }

    void editorKindChosenPerRow()
    {
        Fixture f;
        f.source.setAutoEdit(true);
        // One value column whose editor depends on the row (settings style).
        f.grid.setEditorKindFunction([&f](int row, const QString &field, GridEditorKind kind) {
            if (field == QLatin1String("nev") && f.ds.rowValue(row, 0).toInt() == 2)
                return GridEditorKind::Spin;
            return kind;
        });
        f.grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        ui::GridTableView *view = f.grid.tableView();
        // Row 1 is id 2, so its name opens a double spin box.
        view->setCurrentIndex(f.rows()->index(1, 4));
        view->edit(f.rows()->index(1, 4));
        QVERIFY(qobject_cast<QDoubleSpinBox *>(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // Row 0 is id 1, so the designed line editor opens.
        view->setCurrentIndex(f.rows()->index(0, 4));
        view->edit(f.rows()->index(0, 4));
        QVERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }

    // typed is keyed into editors that take keys. stored is the expected field value and also sets
    // the field's type.
    void editorsByKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("editorClass");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("memo") << int(GridEditorKind::Memo) << "QPlainTextEdit" << "két\nsor" << QVariant("két\nsor");
        QTest::newRow("calc, decimal comma") << int(GridEditorKind::Calc) << "QLineEdit" << "12,5" << QVariant(12.5);
        // An emptied calc editor stores null. The invalid expected value makes the field a Double.
        QTest::newRow("calc, emptied") << int(GridEditorKind::Calc) << "QLineEdit" << "" << QVariant();
        QTest::newRow("spin") << int(GridEditorKind::Spin) << "QDoubleSpinBox" << "7" << QVariant(7.0);
        // Date and date-time editors are set from the expected value directly, so nothing is
        // typed.
        QTest::newRow("date") << int(GridEditorKind::Date) << "QDateEdit" << "" << QVariant(QDate(2024, 3, 5));
        QTest::newRow("date-time") << int(GridEditorKind::DateTime) << "QDateTimeEdit" << "" << QVariant(QDateTime(QDate(2024, 3, 5), QTime(8, 30)));
        QTest::newRow("colour") << int(GridEditorKind::Colour) << "QComboBox" << "" << QVariant(0x0000FF); // red: red in the lowest byte
        QTest::newRow("button edit") << int(GridEditorKind::ButtonEdit) << "QLineEdit" << "kézzel" << QVariant("kézzel");
    }
    // Each row builds a one-field, one-row data set whose field type matches what the editor
    // should store.
    void editorsByKind()
    {
        QFETCH(int, kind);
        QFETCH(QString, editorClass);
        QFETCH(QString, typed);
        QFETCH(QVariant, stored);
        MemDataSet ds;
        // The field's type comes from the expected value, so the memo and button-edit fields are
        // strings and the date fields are dates. An invalid value falls back to Double.
        ds.addField(QStringLiteral("ertek"), stored.isValid() ? stored.metaType() : QMetaType(QMetaType::Double), 40);
        // One null row, so every editor opens on an empty value.
        ds.appendRow({QVariant()});
        ds.open();
        DataSource source(&ds);
        // Automatic editing makes opening the editor put the data set in Edit.
        source.setAutoEdit(true);
        DataGrid grid;
        grid.setDataSource(&source);
        grid.addColumn(QStringLiteral("ertek"), QStringLiteral("Érték"), 200).setEditorKind(GridEditorKind(kind));
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        const QModelIndex cell = grid.rowModel()->index(0, 0);
        grid.tableView()->setCurrentIndex(cell);
        grid.tableView()->edit(cell);
        QWidget *editor = QApplication::focusWidget();
        QVERIFY(editor);
        // The check goes by class name through inherits(). On failure the actual class name is
        // printed.
        QVERIFY2(editor->inherits(editorClass.toLatin1()), editor->metaObject()->className());
        // QDateEdit derives from QDateTimeEdit, so both date rows are handled here.
        if (auto *de = qobject_cast<QDateTimeEdit *>(editor)) {
            de->setDateTime(stored.toDateTime());
        } else if (auto *cb = qobject_cast<QComboBox *>(editor)) {
            // Picks the colour entry whose text is "#ff0000".
            cb->setCurrentIndex(cb->findText(QStringLiteral("#ff0000")));
        } else if (auto *sb = qobject_cast<QDoubleSpinBox *>(editor)) {
            // Selecting all first makes the typed "7" replace the spin box's text.
            sb->selectAll();
            typeText(sb, typed);
        } else if (auto *pe = qobject_cast<QPlainTextEdit *>(editor)) {
            pe->setPlainText(typed);
        } else {
            typeText(editor, typed);
        }
        // Leaving the cell writes the value; the button edit's text writes on Return.
        if (GridEditorKind(kind) == GridEditorKind::ButtonEdit) {
            // The button edit's line editor must sit in a parent that holds at least one tool
            // button.
            QVERIFY(!editor->parentWidget()->findChildren<QToolButton *>().isEmpty());
            QTest::keyClick(editor, Qt::Key_Return);
        } else {
            // Other editors are committed and closed as leaving the cell would.
            grid.tableView()->commitAndClose(editor);
        }
        // Storing a cell does not post the row: the data set stays in Edit.
        QCOMPARE(ds.state(), DataSet::State::Edit);
        const QVariant v = ds.value(QStringLiteral("ertek"));
        // An emptied calc value must come back null, not zero.
        if (!stored.isValid())
            QVERIFY(v.isNull());
        else
            QCOMPARE(v, stored);
    }

    void lookupShowsOneFieldStoresAnother()
    {
        Fixture f;
        MemDataSet kinds;
        kinds.addField(QStringLiteral("kod"), QMetaType(QMetaType::QString), 20);
        kinds.addField(QStringLiteral("megnevezes"), QMetaType(QMetaType::QString), 40);
        kinds.appendRow({QStringLiteral("Bélelés"), QStringLiteral("Kémény bélelése")});
        kinds.appendRow({QStringLiteral("Felmérés"), QStringLiteral("Helyszíni felmérés")});
        kinds.open();
        f.source.setAutoEdit(true);
        // The kind column keeps codes from kod and shows the matching megnevezes text.
        f.grid.column(QStringLiteral("fajta"))->setLookup(&kinds, QStringLiteral("kod"), QStringLiteral("megnevezes"));
        // Row 2 is id 3 with code "Felmérés", shown as "Helyszíni felmérés".
        QCOMPARE(f.rows()->index(2, 2).data().toString(), QStringLiteral("Helyszíni felmérés"));
        // The filter row works on what the cell shows.
        f.grid.setFilterText(QStringLiteral("fajta"), QStringLiteral("helyszín"));
        QCOMPARE(f.shownIds(), (QStringList{"3", "5"}));
        f.grid.clearFilters();
        f.grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        // Row 0 is id 1 with code "Bélelés", so the combo opens on its description.
        f.grid.tableView()->setCurrentIndex(f.rows()->index(0, 2));
        f.grid.tableView()->edit(f.rows()->index(0, 2));
        auto *cb = qobject_cast<QComboBox *>(QApplication::focusWidget());
        QVERIFY(cb);
        QCOMPARE(cb->currentText(), QStringLiteral("Kémény bélelése"));
        cb->setCurrentIndex(cb->findText(QStringLiteral("Helyszíni felmérés")));
        QTest::keyClick(cb, Qt::Key_Return);
        QApplication::processEvents();
        // Choosing a description stores its code.
        QCOMPARE(f.ds.value(QStringLiteral("fajta")).toString(), QStringLiteral("Felmérés"));
    }

    void checkColumnShowsEmptyUnticked()
    {
        Fixture f;
        // "1" reads as checked and "0" as unchecked.
        QCOMPARE(f.rows()->index(0, 5).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(f.rows()->index(1, 5).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        // A null flag reads as unchecked and shows no text.
        QCOMPARE(f.rows()->index(2, 5).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked)); // empty
        QCOMPARE(f.rows()->index(2, 5).data().toString(), QString());
        // Ticking stores 1 when automatic editing lets it.
        f.source.setAutoEdit(true);
        // Setting the check state through the model is expected to succeed and to store "1".
        QVERIFY(f.rows()->setData(f.rows()->index(2, 5), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(f.ds.value(QStringLiteral("fontos")).toString(), QStringLiteral("1"));
    }

    void multiRowSelectionKeepsTheOrder()
    {
        Fixture f;
        f.grid.setMultiSelect(true);
        f.grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        ui::GridTableView *view = f.grid.tableView();
        // Clicks the centre of column 1 in the given row; Ctrl adds or removes a row without
        // dropping the others.
        auto click = [view](int row, Qt::KeyboardModifiers mod) {
            const QRect r = view->visualRect(view->model()->index(row, 1));
            QTest::mouseClick(view->viewport(), Qt::LeftButton, mod, r.center());
        };
        click(3, Qt::NoModifier);
        click(0, Qt::ControlModifier);
        click(2, Qt::ControlModifier);
        // Selected rows come back in click order, 3, 0, 2, not sorted.
        QCOMPARE(f.grid.selectedRows(), (QList<int>{3, 0, 2}));
        // A second Ctrl-click on row 0 deselects it, and the others keep their order.
        click(0, Qt::ControlModifier);
        QCOMPARE(f.grid.selectedRows(), (QList<int>{3, 2}));
    }

    void rowStyleByRow()
    {
        Fixture f;
        // Called per row. Only rows whose flag (field 5) is "1" get a yellow background; the
        // others return a default style.
        f.grid.setRowStyle([&f](int row) {
            ui::GridRowStyle s;
            if (f.ds.rowValue(row, 5).toString() == QLatin1String("1"))
                s.background = QColor(Qt::yellow);
            return s;
        });
        // Row 0 is id 1, flagged, so it is yellow.
        QCOMPARE(f.rows()->index(0, 1).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::yellow));
        // Row 1 is id 2 with "0", so it gives no background at all.
        QVERIFY(!f.rows()->index(1, 1).data(Qt::BackgroundRole).isValid());
    }

    void hungarianTexts()
    {
        const QString prompt = QStringLiteral("Húzzon ide egy oszlopnevet, hogy aszerint csoportosítsa az adatokat! "
                                              "Kattintson az oszlopok melletti nyílra a szűréshez!");
        // Installed before the fixture is built, so the grid takes these texts from the start.
        ui::Texts::install({{QStringLiteral("grid.groupByPrompt"), prompt},
                            {QStringLiteral("grid.noData"), QStringLiteral("<Nincs adat>")}});
        Fixture f;
        f.grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        // The prompt label is found by its object name inside the group box.
        auto *label = f.grid.groupBox()->findChild<QLabel *>(QStringLiteral("groupByPrompt"));
        QVERIFY(label);
        QVERIFY(label->isVisible());
        QCOMPARE(label->text(), prompt);
        QCOMPARE(f.grid.emptyText(), QStringLiteral("<Nincs adat>"));
        // Shown only while grouped in that mode.
        f.grid.setGroupBoxMode(DataGrid::GroupBoxMode::WhileGrouped);
        QVERIFY(!f.grid.groupBox()->isVisible());
        f.grid.groupBy({QStringLiteral("varos")});
        QVERIFY(f.grid.groupBox()->isVisible());
        // Once grouped the box shows, but its prompt label stays hidden.
        QVERIFY(!label->isVisible());
    }

    void columnChooserAndHiddenColumns()
    {
        Fixture f;
        f.grid.column(QStringLiteral("fajta"))->setVisible(false);
        // Hiding the kind column hides header section 2, leaving five visible fields.
        QVERIFY(f.grid.header()->isSectionHidden(2));
        QCOMPARE(f.grid.visibleFields().size(), 5);
        // Hidden columns still filter and sum.
        f.grid.setFilterText(QStringLiteral("fajta"), QStringLiteral("felm"));
        QCOMPARE(f.shownIds(), (QStringList{"3", "5"}));
        // showColumnChooser returns only after the menu closes, so this zero timer runs while the
        // menu is open, finds it as the active popup, and ticks the kind column.
        QTimer::singleShot(0, [&f] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            for (QAction *a : menu->actions())
                if (a->text() == QLatin1String("Fajta")) {
                    QVERIFY(!a->isChecked());
                    a->trigger();
                }
            menu->close();
        });
        f.grid.showColumnChooser(QPoint(10, 10));
        QVERIFY(!f.grid.header()->isSectionHidden(2));
    }

    void detailLevelFollowsTheMaster()
    {
        Fixture f;
        // The level's items are tied to f.ds by tetel_munkalap = azon.
        ItemLevel items(f.ds, f.grid);
        DataGrid *level = items.level;
        f.grid.setDetailsExpanded(true);
        f.grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        // With details expanded, the level is shown with the grid.
        QVERIFY(level->isVisible());
        // Record 0 is azon 1, which has two items.
        f.ds.moveTo(0);
        QCOMPARE(level->rowModel()->rowCount(), 2);
        // Row 1 is id 2 and moves the master, leaving one item.
        f.grid.tableView()->setCurrentIndex(f.rows()->index(1, 1));
        QCOMPARE(level->rowModel()->rowCount(), 1);
        QCOMPARE(level->rowModel()->index(0, 1).data().toString(), QStringLiteral("Felmérés díja"));
    }

    void buttonColumnsSignalTheirButton()
    {
        Fixture f;
        // Buttons are added to the name column.
        f.grid.column(QStringLiteral("nev"))->setButtons(true, {QStringLiteral("X")}, true);
        QSignalSpy spy(&f.grid, &DataGrid::buttonClicked);
        f.grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        ui::GridTableView *view = f.grid.tableView();
        // Row 0's name cell, whose buttons sit at its right edge.
        const QRect cell = view->visualRect(f.rows()->index(0, 4));
        // The click 5 pixels from the right edge gives button index 1, and the one 22 pixels in
        // gives index 0. Each click sends the field name and the index.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(cell.right() - 5, cell.center().y()));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(cell.right() - 22, cell.center().y()));
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("nev"));
        QCOMPARE(spy.at(0).at(1).toInt(), 1);
        QCOMPARE(spy.at(1).at(1).toInt(), 0);
    }

    void groupBoxTakesDroppedHeaders()
    {
        Fixture f;
        f.grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        // Builds mime data of the header's column type carrying the field name. The drag-enter
        // must be accepted before the drop is sent, both 5 pixels from the top.
        auto drop = [&f](const QByteArray &field, int x) {
            QMimeData mime;
            mime.setData(QLatin1String(ui::GridHeader::columnMimeType()), field);
            QDragEnterEvent enter(QPoint(x, 5), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(f.grid.groupBox(), &enter);
            QVERIFY(enter.isAccepted());
            QDropEvent ev(QPointF(x, 5), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(f.grid.groupBox(), &ev);
        };
        // Dropped into the empty box, city becomes the only group field.
        drop("varos", 600);
        QCOMPARE(f.grid.groupFields(), QStringList{"varos"});
        drop("fajta", 0); // left of the first button: the outer level
        QCOMPARE(f.grid.groupFields(), (QStringList{"fajta", "varos"}));
        // The outer Bélelés group holds ids 1, 2 and 4.
        QCOMPARE(f.rows()->index(0, 0).data(ui::GridRowModel::GroupTextRole).toString(), QStringLiteral("Fajta: Bélelés (3)"));
        // Each group field has a button named "group_" plus the field; clicking it removes that
        // field.
        auto *button = f.grid.groupBox()->findChild<QToolButton *>(QStringLiteral("group_fajta"));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(f.grid.groupFields(), QStringList{"varos"});
    }

    void filterDropDownOffersTheShownValues()
    {
        Fixture f;
        f.grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        // While the filter menu is open, the zero timer records every entry's text, closes the
        // menu, then triggers the chosen entry if one was found. The texts are returned for
        // checking.
        auto pick = [&f](const QString &field, const QString &text) {
            QStringList offered;
            QTimer::singleShot(0, [&offered, text] {
                auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                QVERIFY(menu);
                QAction *chosen = nullptr;
                for (QAction *a : menu->actions()) {
                    offered << a->text();
                    if (a->text() == text)
                        chosen = a;
                }
                menu->close();
                if (chosen)
                    chosen->trigger();
            });
            f.grid.showFilterMenu(field, QPoint(10, 10));
            return offered;
        };
        // The menu offers the city values and "(Blanks)"; choosing Szeged keeps ids 2 and 5.
        const QStringList offered = pick(QStringLiteral("varos"), QStringLiteral("Szeged"));
        QVERIFY2(offered.contains(QStringLiteral("Budapest")) && offered.contains(QStringLiteral("(Blanks)")),
                 qPrintable(offered.join(u'|')));
        QCOMPARE(f.shownIds(), (QStringList{"2", "5"}));
        // With the city filter still on Szeged, blank names leave only id 5.
        pick(QStringLiteral("nev"), QStringLiteral("(Blanks)"));
        QCOMPARE(f.shownIds(), QStringList{"5"});
        // "(All)" removes a column's filter; both are cleared, so all five rows come back.
        pick(QStringLiteral("varos"), QStringLiteral("(All)"));
        pick(QStringLiteral("nev"), QStringLiteral("(All)"));
        QCOMPARE(f.shownDataRows(), 5);
    }

    void autoHeightAutoWidthAndBestFit()
    {
        Fixture f;
        // A name too long for one line of record 0's 160-pixel cell.
        f.ds.moveTo(0);
        f.ds.edit();
        f.ds.setValue(QStringLiteral("nev"), QStringLiteral("Nagyon hosszú cégnév, amely egy sorba nem fér bele, ezért tördelni kell"));
        f.ds.post();
        f.grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        ui::GridTableView *view = f.grid.tableView();
        // Without auto height every row has the same height.
        QCOMPARE(view->rowHeight(0), view->rowHeight(1));
        f.grid.setCellAutoHeight(true);
        // Polled because the new row heights are applied after the switch returns.
        QTRY_VERIFY(view->rowHeight(0) > view->rowHeight(1));
        f.grid.setCellAutoHeight(false);
        QCOMPARE(view->rowHeight(0), view->rowHeight(1));

        // At 30 pixels the city is too narrow; bestFit must widen it past the width of "Budapest".
        f.grid.column(QStringLiteral("varos"))->setWidth(30);
        QCOMPARE(f.grid.header()->sectionSize(1), 30);
        f.grid.bestFit();
        QVERIFY(f.grid.header()->sectionSize(1) > view->fontMetrics().horizontalAdvance(QStringLiteral("Budapest")));

        // The id column's width after bestFit, remembered for the switch back.
        const int fitted = f.grid.header()->sectionSize(0);
        f.grid.setColumnAutoWidth(true);
        int total = 0;
        for (int s = 0; s < f.grid.header()->count(); ++s)
            if (!f.grid.header()->isSectionHidden(s))
                total += f.grid.header()->sectionSize(s);
        // The visible widths must fill the viewport to within one pixel per section, six in all.
        QVERIFY(qAbs(total - view->viewport()->width()) <= f.grid.header()->count());
        QVERIFY(f.grid.header()->sectionSize(0) != fitted);
        // Switching back gives the widths from before, not the stretched ones.
        f.grid.setColumnAutoWidth(false);
        // Switching off restores the earlier widths, not the stretched ones.
        QCOMPARE(f.grid.header()->sectionSize(0), fitted);

        // Filling the width keeps the columns' proportions, not equal widths.
        f.grid.column(QStringLiteral("nev"))->setWidth(300);
        f.grid.column(QStringLiteral("varos"))->setWidth(100);
        f.grid.setColumnAutoWidth(true);
        const int nev = f.grid.header()->sectionSize(f.ds.fieldIndex(QStringLiteral("nev")));
        const int varos = f.grid.header()->sectionSize(f.ds.fieldIndex(QStringLiteral("varos")));
        QVERIFY2(nev > 2 * varos && nev < 4 * varos, qPrintable(QStringLiteral("%1 / %2").arg(nev).arg(varos)));
        // Widening the grid by 200 pixels must widen the name column again; polled because the
        // resize is handled later.
        f.grid.resize(f.grid.width() + 200, f.grid.height());
        QTRY_VERIFY(f.grid.header()->sectionSize(f.ds.fieldIndex(QStringLiteral("nev"))) > nev);
    }

    void emptyGridShowsItsText()
    {
        Fixture f;
        // No name contains "nincs ilyen", so no rows are shown.
        f.grid.setFilterText(QStringLiteral("nev"), QStringLiteral("nincs ilyen"));
        QCOMPARE(f.rows()->rowCount(), 0);
        // The sum over no rows is 0, but the average has no value, and the search finds nothing.
        QCOMPARE(f.grid.footerValue(QStringLiteral("osszeg"), GridSummary::Kind::Sum).toDouble(), 0.0);
        QVERIFY(!f.grid.footerValue(QStringLiteral("osszeg"), GridSummary::Kind::Average).isValid());
        QVERIFY(!f.grid.incrementalSearch(QStringLiteral("a"), QStringLiteral("nev")));
    }

    // A filter that hides the current row makes the first shown row current,
    // so that commands never act on a row the user cannot see.
    void filterMovesTheCurrentRowToAShownOne_data()
    {
        QTest::addColumn<bool>("dropDown");
        QTest::addColumn<bool>("sorted");
        QTest::newRow("filter row") << false << false;
        QTest::newRow("drop-down") << true << false;
        QTest::newRow("filter row, sorted") << false << true;
    }
    void filterMovesTheCurrentRowToAShownOne()
    {
        QFETCH(bool, dropDown);
        QFETCH(bool, sorted);
        Fixture f;
        // Sorted descending, the first shown Budapest row is id 4 (1234567.6) rather than id 1.
        if (sorted)
            f.grid.sortBy(QStringLiteral("osszeg"), Qt::DescendingOrder);
        f.ds.moveTo(1); // Szeged, id 2
        if (dropDown) {
            GridColumnFilter flt;
            flt.conditions = {{GridFilterCondition::Op::Equals, QStringLiteral("Budapest")}};
            f.grid.setColumnFilter(QStringLiteral("varos"), flt);
        } else {
            f.grid.setFilterText(QStringLiteral("varos"), QStringLiteral("budapest"));
        }
        // The record behind the first shown row; the data set and the grid's current row must both
        // be on it.
        const int first = f.rows()->sourceRow(0);
        QCOMPARE(f.ds.recNo(), first);
        QCOMPARE(f.ds.value(QStringLiteral("azon")).toInt(), sorted ? 4 : 1);
        QCOMPARE(f.grid.currentSourceRow(), first);
        // A current row that stays shown stays current.
        f.ds.moveTo(2); // Budapest, id 3
        // "fel" keeps only Budapest Felmérés, id 3, which stays current.
        f.grid.setFilterText(QStringLiteral("fajta"), QStringLiteral("fel"));
        QCOMPARE(f.ds.value(QStringLiteral("azon")).toInt(), 3);
        // Nothing shown: nothing to move to.
        f.grid.setFilterText(QStringLiteral("nev"), QStringLiteral("nincs ilyen"));
        QCOMPARE(f.ds.value(QStringLiteral("azon")).toInt(), 3);
    }

    // The navigator's moves and counter follow the order on screen.
    void navigatorFollowsTheShownOrder()
    {
        Fixture f;
        ui::DbNavigator nav(&f.source);
        // The info panel gives "position / count" of the shown rows.
        nav.setInfoPanelVisible(true);
        f.grid.sortBy(QStringLiteral("osszeg"), Qt::DescendingOrder); // ids 4 1 3 2 5
        auto id = [&] { return f.ds.value(QStringLiteral("azon")).toInt(); };
        nav.click(ui::DbNavigator::First);
        QCOMPARE(id(), 4);
        QCOMPARE(nav.infoText(), QStringLiteral("1 / 5"));
        // On the first shown row Prior is disabled.
        QVERIFY(!nav.button(ui::DbNavigator::Prior)->isEnabled());
        nav.click(ui::DbNavigator::Next);
        QCOMPARE(id(), 1);
        nav.click(ui::DbNavigator::Next);
        QCOMPARE(id(), 3);
        QCOMPARE(nav.infoText(), QStringLiteral("3 / 5"));
        nav.click(ui::DbNavigator::Prior);
        QCOMPARE(id(), 1);
        nav.click(ui::DbNavigator::Last);
        QCOMPARE(id(), 5);
        QVERIFY(!nav.button(ui::DbNavigator::Next)->isEnabled());

        // Filtered and grouped: only the shown rows count, in group order.
        f.grid.setFilterText(QStringLiteral("varos"), QStringLiteral("budapest"));
        f.grid.groupBy({QStringLiteral("fajta")});
        // The count after the slash is 3, the shown rows.
        QCOMPARE(nav.infoText().section(u'/', 1).trimmed(), QStringLiteral("3"));
        nav.click(ui::DbNavigator::First);
        QCOMPARE(id(), 4); // Bélelés: 4 (1,234,567.6), 1 (1,000.4); Felmérés: 3
        nav.click(ui::DbNavigator::Next);
        QCOMPARE(id(), 1);
        nav.click(ui::DbNavigator::Next);
        QCOMPARE(id(), 3);
        QCOMPARE(nav.infoText(), QStringLiteral("3 / 3"));
        QVERIFY(!nav.button(ui::DbNavigator::Next)->isEnabled());

        // Back to the data set's order.
        f.grid.groupBy({});
        f.grid.clearFilters();
        // Without sort, filter or groups the order is the record order again.
        f.grid.clearSort();
        nav.click(ui::DbNavigator::First);
        QCOMPARE(id(), 1);
        nav.click(ui::DbNavigator::Next);
        QCOMPARE(id(), 2);
        QCOMPARE(nav.infoText(), QStringLiteral("2 / 5"));
    }

    // A pointer to a column stays good across layout restores and the removal
    // of other columns; a batch of changes is applied once.
    void columnsStayWhereTheyAre()
    {
        Fixture f;
        QByteArray state;
        {
            // A second grid saves a layout with Név first and the city hidden.
            Fixture other;
            other.grid.header()->moveSection(other.grid.header()->visualIndex(4), 0);
            other.grid.column(QStringLiteral("varos"))->setVisible(false);
            state = other.grid.saveState();
        }
        // Pointers taken before the restore must be the same objects after it.
        ui::GridColumn *nev = f.grid.column(QStringLiteral("nev"));
        ui::GridColumn *fajta = f.grid.column(QStringLiteral("fajta"));
        QVERIFY(f.grid.restoreState(state));
        QCOMPARE(f.grid.column(QStringLiteral("nev")), nev);
        // After the restore put Név first, the column list begins with it.
        QCOMPARE(f.grid.columns().first(), nev);
        nev->setCaption(QStringLiteral("Ügyfél")); // still the grid's column
        // A caption set through the kept pointer shows in the model's header for section 4.
        QCOMPARE(f.rows()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Ügyfél"));
        // Removing another column leaves the pointer to fajta unchanged and still working.
        f.grid.removeColumn(QStringLiteral("azon"));
        QCOMPARE(f.grid.column(QStringLiteral("fajta")), fajta);
        fajta->setWidth(123);
        QCOMPARE(f.grid.header()->sectionSize(2), 123);

        // Between beginUpdate and endUpdate no columnsChanged is sent. endUpdate sends one and
        // applies every change at once.
        QSignalSpy applied(&f.grid, &DataGrid::columnsChanged);
        f.grid.beginUpdate();
        for (ui::GridColumn *c : f.grid.columns())
            c->setWidth(50).setCaption(c->caption() + QLatin1Char('*'));
        f.grid.sortBy(QStringLiteral("osszeg"));
        QCOMPARE(applied.count(), 0);
        f.grid.endUpdate();
        QCOMPARE(applied.count(), 1);
        QCOMPARE(f.grid.header()->sectionSize(2), 50);
        // Model column 3 is the amount, the sort set inside the batch.
        QCOMPARE(f.rows()->sortColumn(), 3);
    }

    // The group footers switch is part of the layout; layouts saved before it
    // was stored are still read.
    void stateKeepsTheGroupFootersSwitch()
    {
        QByteArray state;
        {
            Fixture f;
            f.grid.setGroupFootersVisible(true);
            state = f.grid.saveState();
        }
        Fixture g;
        // A fresh grid's designed default is off.
        QVERIFY(!g.grid.groupFootersVisible());
        QVERIFY(g.grid.restoreState(state));
        QVERIFY(g.grid.groupFootersVisible());

        // The previous version: the same without the switch at the end.
        QByteArray old = state.left(state.size() - 1);
        old[5] = 1; // version after the four bytes of the magic
        // h is designed with footers on. The old layout has no switch, so restoring it must leave
        // that on and still bring back the columns.
        Fixture h;
        h.grid.setGroupFootersVisible(true);
        QVERIFY(h.grid.restoreState(old));
        QVERIFY(h.grid.groupFootersVisible()); // not in the old layout: kept as designed
        QCOMPARE(h.grid.visibleFields(), g.grid.visibleFields());
    }

    // Group footer rows are sums under a table's columns: the card view shows
    // no card for them.
    void cardViewShowsNoGroupFooterCards()
    {
        Fixture f;
        // A sum shown in group footer rows, with no format.
        f.grid.addSummary(QStringLiteral("osszeg"), GridSummary::Kind::Sum, {}, GridSummary::Place::GroupFooter);
        f.grid.groupBy({QStringLiteral("varos")});
        f.grid.setGroupFootersVisible(true);
        f.grid.setViewKind(DataGrid::ViewKind::Card);
        // Two city groups, each expanded with a footer row, give two footer rows.
        f.grid.expandAll();
        ui::GridCardView *cards = f.grid.cardView();
        int footers = 0;
        for (int r = 0; r < f.rows()->rowCount(); ++r) {
            const bool footer = f.rows()->isGroupFooterRow(r);
            footers += footer ? 1 : 0;
            // Each footer row is hidden in the card view and each other row is shown.
            QCOMPARE(cards->isRowHidden(r), footer);
        }
        QCOMPARE(footers, 2);
        // The same rule must hold with the groups collapsed.
        f.grid.collapseAll();
        for (int r = 0; r < f.rows()->rowCount(); ++r)
            QCOMPARE(cards->isRowHidden(r), f.rows()->isGroupFooterRow(r));
    }

    // Enter in a cell editor stores the cell at once and goes no further: the
    // window around the grid must not take it for its own Enter.
    void enterStoresTheCellAndStopsThere_data()
    {
        QTest::addColumn<bool>("fixedBand");
        QTest::newRow("table") << false;
        QTest::newRow("fixed band") << true;
    }
    void enterStoresTheCellAndStopsThere()
    {
        QFETCH(bool, fixedBand);
        QWidget window;
        Fixture fixture; // goes before the window: its grid leaves the window first
        Fixture *f = &fixture;
        // As a child of the window, a key the grid does not take would pass on to the window.
        f->grid.setParent(&window);
        f->source.setAutoEdit(true);
        if (fixedBand) {
            // addBand's second argument makes a band fixed; its index is returned. The name column
            // moves there, so its editor opens in the frozen view.
            const int fixed = f->grid.addBand(QStringLiteral("Fő"), true);
            f->grid.addBand(QStringLiteral("Többi"));
            f->grid.column(QStringLiteral("nev"))->setBand(fixed);
        }
        // Counts Return and Enter presses that reach the window or the grid itself. Returning
        // false only watches and never stops an event.
        struct EnterSpy : QObject {
            int enters = 0;
            bool eventFilter(QObject *, QEvent *e) override
            {
                if (e->type() == QEvent::KeyPress
                    && (static_cast<QKeyEvent *>(e)->key() == Qt::Key_Return || static_cast<QKeyEvent *>(e)->key() == Qt::Key_Enter))
                    ++enters;
                return false;
            }
        } spy;
        window.installEventFilter(&spy);
        f->grid.installEventFilter(&spy);
        window.resize(900, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ui::GridTableView *view = fixedBand ? f->grid.frozenView() : f->grid.tableView();
        QVERIFY(view->isVisible());
        view->setFocus();
        view->setCurrentIndex(f->rows()->index(1, 4));
        // With automatic editing, typing opens an editor in the chosen view.
        typeText(view, QStringLiteral("Új név"));
        QVERIFY(f->grid.hasOpenEditor());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Stored without waiting for the event loop, and the key went no further.
        QVERIFY(!f->grid.hasOpenEditor());
        QCOMPARE(f->ds.value(QStringLiteral("nev")).toString(), QStringLiteral("Új név"));
        QCOMPARE(spy.enters, 0);
        // The cell is stored but the row is not posted.
        QCOMPARE(f->ds.state(), DataSet::State::Edit);
        QApplication::processEvents();
        QCOMPARE(f->ds.value(QStringLiteral("nev")).toString(), QStringLiteral("Új név"));
    }

    // Every post writes the open cell editor first; a cancel drops it; an
    // empty new row is not stored.
    void postTakesTheOpenEditor_data()
    {
        // Three ways a post can happen while a cell editor is open.
        QTest::addColumn<QString>("how");
        QTest::newRow("navigator post") << "post";
        QTest::newRow("navigator prior") << "prior";
        QTest::newRow("data set post (window closing)") << "dataset";
    }
    void postTakesTheOpenEditor()
    {
        QFETCH(QString, how);
        Fixture f;
        ui::DbNavigator nav(&f.source);
        f.grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        // Append puts the data set in Insert; the new row's shown row is found from its record
        // number.
        nav.click(ui::DbNavigator::Append);
        QCOMPARE(f.ds.state(), DataSet::State::Insert);
        ui::GridTableView *view = f.grid.tableView();
        const QModelIndex cell = f.rows()->index(f.rows()->rowOfSource(f.ds.recNo()), 4);
        view->setFocus();
        view->setCurrentIndex(cell);
        view->edit(cell);
        typeText(view, QStringLiteral("Gépelt"));
        QVERIFY(f.grid.hasOpenEditor());
        // Each path must write the open editor's text before the row is posted.
        if (how == QLatin1String("post"))
            nav.click(ui::DbNavigator::Post);
        else if (how == QLatin1String("prior"))
            nav.click(ui::DbNavigator::Prior);
        else
            f.ds.post();
        QCOMPARE(f.ds.state(), DataSet::State::Browse);
        QVERIFY(!f.grid.hasOpenEditor());
        // Six records, with the typed name in the new record 5.
        QCOMPARE(f.ds.recordCount(), 6);
        QCOMPARE(f.ds.rowValue(5, f.ds.fieldIndex(QStringLiteral("nev"))).toString(), QStringLiteral("Gépelt"));

        // Cancel throws the typing away and posts nothing.
        nav.click(ui::DbNavigator::Append);
        view->setCurrentIndex(f.rows()->index(f.rows()->rowOfSource(f.ds.recNo()), 4));
        view->edit(view->currentIndex());
        typeText(view, QStringLiteral("Eldobott"));
        // Cancel drops both the typing and the new row. Events are processed so the editor can
        // close.
        nav.click(ui::DbNavigator::Cancel);
        QApplication::processEvents();
        QCOMPARE(f.ds.state(), DataSet::State::Browse);
        QVERIFY(!f.grid.hasOpenEditor());
        QCOMPARE(f.ds.recordCount(), 6);

        // An untouched new row goes away on save, without a word.
        nav.click(ui::DbNavigator::Append);
        // A new row with nothing entered is not stored, and no message is recorded.
        nav.click(ui::DbNavigator::Post);
        QCOMPARE(f.ds.state(), DataSet::State::Browse);
        QCOMPARE(f.ds.recordCount(), 6);
        QVERIFY(ui::Dialogs::messages().isEmpty());
    }

    // The group-by prompt reads well on every skin of the package and on
    // colours a skin might pick (bright text that is not bright).
    void groupPromptReadsOnEverySkin_data()
    {
        QTest::addColumn<QPalette>("palette");
        // Builds a palette with only the Dark and BrightText roles set.
        auto with = [](const QColor &dark, const QColor &bright) {
            QPalette p;
            p.setColor(QPalette::Dark, dark);
            p.setColor(QPalette::BrightText, bright);
            return p;
        };
        // Three fixed palettes, including bright text colours that are not bright against their
        // background.
        QTest::newRow("white on light grey") << with(QColor(210, 210, 210), Qt::white);
        QTest::newRow("white on dark") << with(QColor(40, 40, 40), Qt::white);
        QTest::newRow("red on dark red") << with(QColor(120, 0, 0), Qt::red);
        ui::SkinPackage skins;
        // An environment variable can name the source tree; without it the path is taken from the
        // test's source directory.
        QString source = qEnvironmentVariable("FUMARO_SOURCE_DIR");
        if (source.isEmpty())
            source = QStringLiteral(QT_TESTCASE_SOURCEDIR "/../..");
        const QString file = source + QStringLiteral("/src/app/resources/kinezetek.qrv");
        // A file that will not load fails the data function with its error text.
        QVERIFY2(skins.load(file), qPrintable(skins.errorString()));
        // One data row per theme, named after it.
        for (const QString &name : skins.themeNames())
            QTest::newRow(qPrintable(name)) << skins.palette(name);
    }
    void groupPromptReadsOnEverySkin()
    {
        QFETCH(QPalette, palette);
        Fixture f;
        f.grid.setPalette(palette);
        f.grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        // 4.5:1 is the WCAG minimum contrast ratio for normal text.
        QVERIFY2(f.grid.groupBox()->promptContrast() >= 4.5, qPrintable(QString::number(f.grid.groupBox()->promptContrast())));
    }

    // The filter-row prompt shows whole or not at all (its tip has it), and a
    // footer sum wider than its column is drawn whole into the empty room.
    void textsAreNotCut()
    {
        // Installed before the fixture, so the filter editors start with this prompt.
        ui::Texts::install({{QStringLiteral("grid.filterRowPrompt"), QStringLiteral("Kattintson ide, hogy szűrést készítsen ...")}});
        Fixture f;
        // At 40 pixels the id column is too narrow for the prompt, while the 400-pixel name column
        // holds it whole.
        f.grid.column(QStringLiteral("azon"))->setWidth(40);
        f.grid.column(QStringLiteral("nev"))->setWidth(400);
        f.grid.setFilterRowVisible(true);
        // A count in a 40-pixel column, narrower than its "Össz. tétel: 5" text.
        f.grid.addSummary(QStringLiteral("fajta"), GridSummary::Kind::Count, QStringLiteral("Össz. tétel: 0"));
        f.grid.column(QStringLiteral("fajta"))->setWidth(40);
        f.grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        QApplication::processEvents();
        const QString prompt = QStringLiteral("Kattintson ide, hogy szűrést készítsen ...");
        // Filter editors are named "filter_" plus the section number.
        auto *narrow = f.grid.header()->findChild<QLineEdit *>(QStringLiteral("filter_0"));
        auto *wide = f.grid.header()->findChild<QLineEdit *>(QStringLiteral("filter_4"));
        QVERIFY(narrow && wide);
        QCOMPARE(narrow->placeholderText(), QString());
        QCOMPARE(narrow->toolTip(), prompt);
        QCOMPARE(wide->placeholderText(), prompt);

        ui::GridFooter *footer = f.grid.footer();
        // One summary gives one footer cell.
        QCOMPARE(footer->cells().size(), 1);
        const QString sum = footer->cells().first().text;
        QCOMPARE(sum, QStringLiteral("Össz. tétel: 5"));
        // The cell is narrower than its text, yet the text rectangle is wider, so the text is
        // drawn whole past the cell.
        QVERIFY(footer->cells().first().width < footer->fontMetrics().horizontalAdvance(sum));
        QVERIFY(footer->textRect(0).width() > footer->fontMetrics().horizontalAdvance(sum));
    }
};

// Creates the application and runs every test slot. The moc include is needed because the Q_OBJECT
// class is declared in this source file.
QTEST_MAIN(TstDataGrid)
#include "tst_datagrid.moc"
