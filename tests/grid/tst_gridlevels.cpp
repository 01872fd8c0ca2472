// Grid rows beyond the data rows, driven as a user drives them: group footers
// (which rows, which values, what exports and printing get), detail levels
// unfolded under their master row, a header caption dragged onto the group-by
// box, the relative date filters of the drop-down on a fixed today, the
// calculator of a cell editor, and the card view without a group-by box.
#include "itemlevel.h"

#include "widgets/datagrid.h"
#include "widgets/gridcalculator.h"
#include "widgets/griddatefilter.h"
#include "widgets/gridgroupbox.h"
#include "widgets/gridheader.h"
#include "widgets/gridprinter.h"
#include "widgets/gridtableview.h"
#include "widgets/htmlexporter.h"
#include "widgets/texts.h"

#include "db/datasource.h"
#include "db/memdataset.h"

#include <QAction>
#include <QDrag>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using db::DataSource;
using db::MemDataSet;
using ui::DataGrid;
using ui::GridRowModel;
using ui::GridSummary;

namespace {

// Worksheets: id, city, kind, amount, date.
struct Fixture {
    // Members are built in declaration order: the data set first, then the source that takes its
    // address, then the grid. They are destroyed in reverse, so the grid goes first.
    MemDataSet ds;
    DataSource source{&ds};
    DataGrid grid;

    // The six rows split into Budapest (ids 1, 3, 4) and Szeged (ids 2, 5, 6). Their amounts sum
    // to 1000.4+500+1234567.6 = 1236068.0 and 250-100 = 150. Id 6 has no amount and no date, so
    // sums and date filters skip it, but it is still counted by id. The data set is opened before
    // the grid is bound to it.
    Fixture()
    {
        ds.addField(QStringLiteral("azon"), QMetaType(QMetaType::Int));
        ds.addField(QStringLiteral("varos"), QMetaType(QMetaType::QString), 40);
        ds.addField(QStringLiteral("fajta"), QMetaType(QMetaType::QString), 20);
        ds.addField(QStringLiteral("osszeg"), QMetaType(QMetaType::Double));
        ds.addField(QStringLiteral("datum"), QMetaType(QMetaType::QDate));
        ds.appendRow({1, QStringLiteral("Budapest"), QStringLiteral("Bélelés"), 1000.4, QDate(2024, 3, 13)});
        ds.appendRow({2, QStringLiteral("Szeged"), QStringLiteral("Bélelés"), 250.0, QDate(2024, 3, 12)});
        ds.appendRow({3, QStringLiteral("Budapest"), QStringLiteral("Felmérés"), 500.0, QDate(2024, 3, 4)});
        ds.appendRow({4, QStringLiteral("Budapest"), QStringLiteral("Bélelés"), 1234567.6, QDate(2024, 2, 20)});
        ds.appendRow({5, QStringLiteral("Szeged"), QStringLiteral("Felmérés"), -100.0, QDate(2023, 7, 1)});
        ds.appendRow({6, QStringLiteral("Szeged"), QStringLiteral("Felmérés"), QVariant(), QVariant()});
        ds.open();
        grid.setDataSource(&source);
        grid.addColumn(QStringLiteral("azon"), QStringLiteral("Azonosító"), 70);
        grid.addColumn(QStringLiteral("varos"), QStringLiteral("Város"), 110);
        grid.addColumn(QStringLiteral("fajta"), QStringLiteral("Fajta"), 100);
        // addColumn returns the column, so the mask can be chained onto it. This mask rounds the
        // amounts to whole numbers for display.
        grid.addColumn(QStringLiteral("osszeg"), QStringLiteral("Összeg"), 110).setDisplayFormat(QStringLiteral("### ### ###"));
        grid.addColumn(QStringLiteral("datum"), QStringLiteral("Dátum"), 100);
        grid.resize(800, 420);
    }

    GridRowModel *rows() { return grid.rowModel(); }

    // The shown rows in short: G group, D data, F group footer.
    QString layout()
    {
        QString out;
        for (int r = 0; r < rows()->rowCount(); ++r)
            out += rows()->isGroupRow(r) ? u'G' : (rows()->isGroupFooterRow(r) ? u'F' : u'D');
        return out;
    }

    // n is compared and then decremented, so the function answers the n-th footer counting from 0,
    // or -1 if there are fewer footers. For example, footerRow(1) in "GDDDFGDDDF" is row 9.
    int footerRow(int n)
    {
        for (int r = 0; r < rows()->rowCount(); ++r)
            if (rows()->isGroupFooterRow(r) && n-- == 0)
                return r;
        return -1;
    }

    // Group and footer rows have no source row and are skipped, so only the ids of shown data rows
    // are collected in view order.
    QStringList shownIds()
    {
        QStringList out;
        for (int r = 0; r < rows()->rowCount(); ++r)
            if (rows()->sourceRow(r) >= 0)
                out << rows()->index(r, 0).data().toString();
        return out;
    }
};

// Runs the drop-down of a column and picks the action with that object name
// (in the menu or one of its sub-menus); answers the names it offered.
QStringList pickFromFilterMenu(DataGrid &grid, const QString &field, const QString &actionName)
{
    QStringList offered;
    // The zero timer runs from the event loop once the drop-down is the active pop-up. If no QMenu
    // is active, it collects nothing.
    QTimer::singleShot(0, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QAction *pick = nullptr;
        // findChildren searches recursively, so the actions of sub-menus are included. Unnamed
        // actions are not reported.
        for (QAction *a : menu->findChildren<QAction *>()) {
            if (!a->objectName().isEmpty())
                offered << a->objectName();
            if (a->objectName() == actionName)
                pick = a;
        }
        for (QMenu *sub : menu->findChildren<QMenu *>())
            offered << sub->objectName();
        // The menu is closed before the pick runs. An empty or unknown actionName only gathers the
        // offered names.
        menu->close();
        if (pick)
            pick->trigger();
    });
    grid.showFilterMenu(field, grid.mapToGlobal(QPoint(10, 10)));
    return offered;
}

} // namespace

class TstGridLevels : public QObject
{
    Q_OBJECT

private slots:
    // This runs before each test function. The Hungarian locale gives the decimal comma seen in
    // "12,5" and "1234567,6", and the date filters count from a fixed Wednesday, 2024.03.13.
    void init()
    {
        ui::Texts::reset();
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        ui::GridDateFilter::setToday(QDate(2024, 3, 13));
    }
    // An empty QDate removes the fixed today again.
    void cleanup() { ui::GridDateFilter::setToday({}); }

    // ------------------------------------------------------------- group footers

    void groupFooterRows_data()
    {
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<bool>("footerSummary");
        QTest::addColumn<bool>("alwaysVisible");
        QTest::addColumn<QString>("open"); // "all", "none" or "outer"
        QTest::addColumn<QString>("layout");

        const QStringList city{QStringLiteral("varos")};
        const QStringList cityKind{QStringLiteral("varos"), QStringLiteral("fajta")};
        QTest::newRow("after each open group") << city << true << false << "all" << "GDDDFGDDDF";
        QTest::newRow("closed groups: none") << city << true << false << "none" << "GG";
        QTest::newRow("closed groups, always visible") << city << true << true << "none" << "GFGF";
        QTest::newRow("always visible without summaries") << city << false << true << "all" << "GDDDFGDDDF";
        QTest::newRow("no footer summary: no footers") << city << false << false << "all" << "GDDDGDDD";
        QTest::newRow("two levels, innermost first") << cityKind << true << false << "all" << "GGDDFGDFFGGDFGDDFF";
        QTest::newRow("two levels, inner closed") << cityKind << true << false << "outer" << "GGGFGGGF";
        QTest::newRow("two levels, inner closed, always") << cityKind << true << true << "outer" << "GGFGFFGGFGFF";
    }

    void groupFooterRows()
    {
        QFETCH(QStringList, groups);
        QFETCH(bool, footerSummary);
        QFETCH(bool, alwaysVisible);
        QFETCH(QString, open);
        QFETCH(QString, layout);
        Fixture f;
        // The tester checks the model's consistency through every change below and reports
        // failures through QtTest.
        QAbstractItemModelTester tester(f.rows(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        if (footerSummary)
            f.grid.addSummary(QStringLiteral("osszeg"), GridSummary::Kind::Sum, QStringLiteral("### ### ###"),
                              GridSummary::Place::GroupFooter);
        f.grid.setGroupFootersVisible(alwaysVisible);
        f.grid.groupBy(groups);
        if (open == QLatin1String("all")) {
            f.grid.expandAll();
        } else if (open == QLatin1String("outer")) {
            // rowCount() is read on each pass, so group rows inserted by an expansion are still
            // visited. Their level is 1, so they stay closed.
            for (int r = 0; r < f.rows()->rowCount(); ++r)
                if (f.rows()->isGroupRow(r) && f.rows()->groupLevel(r) == 0)
                    f.rows()->setExpanded(r, true);
        }
        QCOMPARE(f.layout(), layout);
        // Footer rows are no data rows: no source row, nothing to edit or select.
        for (int r = 0; r < f.rows()->rowCount(); ++r) {
            if (!f.rows()->isGroupFooterRow(r))
                continue;
            QCOMPARE(f.rows()->sourceRow(r), -1);
            QCOMPARE(f.rows()->flags(f.rows()->index(r, 3)), Qt::NoItemFlags);
            QVERIFY(f.rows()->index(r, 0).data(GridRowModel::GroupFooterRole).toBool());
            QVERIFY(!f.rows()->index(r, 0).data(GridRowModel::GroupRowRole).toBool());
        }
        // switching the footers off again leaves the plain groups
        f.grid.setGroupFootersVisible(false);
        // The footer summary alone keeps footers under open groups, so it has to go too before no
        // 'F' is left.
        f.grid.clearSummaries();
        QVERIFY(!f.layout().contains(u'F'));
    }

    // Summaries are kept at three places: group footers (sum and count), the group row (maximum),
    // and the grand footer when no place is given. The Budapest footer sums to 1236068.0, shown "1
    // 236 068". The count counts ids, so Szeged's row 6 still counts, giving 3. The grand total is
    // 1236068 + 150 = 1236218.
    void groupFooterValues()
    {
        Fixture f;
        f.grid.addSummary(QStringLiteral("osszeg"), GridSummary::Kind::Sum, QStringLiteral("### ### ###"),
                          GridSummary::Place::GroupFooter);
        f.grid.addSummary(QStringLiteral("azon"), GridSummary::Kind::Count, QStringLiteral("Össz. tétel: 0"),
                          GridSummary::Place::GroupFooter);
        f.grid.addSummary(QStringLiteral("osszeg"), GridSummary::Kind::Max, QStringLiteral("0.0"), GridSummary::Place::Group);
        f.grid.addSummary(QStringLiteral("osszeg"), GridSummary::Kind::Sum, QStringLiteral("### ### ###"));
        f.grid.groupBy({QStringLiteral("varos")});
        f.grid.expandAll();
        QCOMPARE(f.layout(), QStringLiteral("GDDDFGDDDF"));
        const int budapest = f.footerRow(0), szeged = f.footerRow(1);
        QCOMPARE(f.rows()->groupFooterText(budapest, 3), QStringLiteral("1 236 068"));
        QCOMPARE(f.rows()->groupFooterText(budapest, 0), QStringLiteral("Össz. tétel: 3"));
        QCOMPARE(f.rows()->groupFooterText(szeged, 3), QStringLiteral("150")); // the empty amount counts for nothing
        QCOMPARE(f.rows()->groupFooterText(szeged, 0), QStringLiteral("Össz. tétel: 3"));
        QCOMPARE(f.rows()->groupSummaryValue(budapest, 3, GridSummary::Kind::Sum).toDouble(), 1236068.0);
        // each place keeps its own summaries
        QCOMPARE(f.rows()->index(budapest, 3).data().toString(), QStringLiteral("1 236 068"));
        // The group row shows Budapest's maximum, 1234567.6. The "0.0" mask has no group spaces
        // and uses the locale's comma.
        QCOMPARE(f.rows()->index(0, 3).data().toString(), QStringLiteral("1234567,6")); // group row: its maximum
        QCOMPARE(f.grid.footerText(QStringLiteral("osszeg")), QStringLiteral("1 236 218"));
        QVERIFY(f.rows()->groupFooterText(0, 3).isEmpty());
        // the filtered rows only
        f.grid.setFilterText(QStringLiteral("fajta"), QStringLiteral("bél"));
        QCOMPARE(f.layout(), QStringLiteral("GDDFGDF"));
        QCOMPARE(f.rows()->groupFooterText(f.footerRow(0), 3), QStringLiteral("1 235 568"));
        QCOMPARE(f.rows()->groupFooterText(f.footerRow(0), 0), QStringLiteral("Össz. tétel: 2"));
        // an edit saved moves the sums
        f.ds.moveTo(1);
        f.ds.edit();
        f.ds.setValue(QStringLiteral("osszeg"), 1000.0);
        f.ds.post();
        QTRY_COMPARE(f.rows()->groupFooterText(f.footerRow(1), 3), QStringLiteral("1 000"));
    }

    // The export carries the rows in the order the grid shows them, footers included, so row 4 is
    // the Budapest footer and row 9 the Szeged footer. Only column 3 carries a footer sum; other
    // footer cells stay empty.
    void groupFootersInExportsAndPrinting()
    {
        Fixture f;
        f.grid.addSummary(QStringLiteral("osszeg"), GridSummary::Kind::Sum, QStringLiteral("### ### ###"),
                          GridSummary::Place::GroupFooter);
        f.grid.addSummary(QStringLiteral("osszeg"), GridSummary::Kind::Sum, QStringLiteral("### ### ###"));
        f.grid.setFooterVisible(true);
        f.grid.groupBy({QStringLiteral("varos")});
        f.grid.expandAll();
        const ui::ExportTable t = f.grid.exportTable(QStringLiteral("Munkalapok"));
        QString kinds;
        for (const ui::ExportRow &r : t.rows())
            kinds += r.type == ui::ExportRow::Type::Group ? u'G' : (r.type == ui::ExportRow::Type::GroupFooter ? u'F' : u'D');
        QCOMPARE(kinds, QStringLiteral("GDDDFGDDDF"));
        QCOMPARE(t.dataRowCount(), 6); // footers are no data rows
        const int osszeg = 3;
        QCOMPARE(t.columns().at(osszeg).field, QStringLiteral("osszeg"));
        QCOMPARE(t.rows().at(4).cells.size(), t.columnCount());
        QCOMPARE(t.rows().at(4).cells.at(osszeg).text, QStringLiteral("1 236 068"));
        QCOMPARE(t.rows().at(9).cells.at(osszeg).text, QStringLiteral("150"));
        QVERIFY(t.rows().at(4).cells.at(1).text.isEmpty());
        QCOMPARE(t.footer().at(osszeg).text, QStringLiteral("1 236 218"));
        QVERIFY(ui::HtmlExporter::toHtml(t).contains(QStringLiteral("1 236 068")));

        // printed: read back by a real PDF reader
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("munkalapok.pdf"));
        ui::GridPrinter printer(t);
        printer.setTitle(QStringLiteral("Munkalapok"));
        QVERIFY(printer.printToPdf(pdf).ok());
        QProcess text;
        // -layout keeps the columns placed as printed, and "-" sends the text to standard output.
        // If the tool cannot start, the test is skipped rather than failed.
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        if (!text.waitForStarted())
            QSKIP("pdftotext is not installed");
        QVERIFY(text.waitForFinished(30000));
        const QString out = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY2(out.contains(QStringLiteral("1 236 068")), qPrintable(out));
        QVERIFY(out.contains(QStringLiteral("1 236 218")));
        // the Budapest footer comes after its last row and before the Szeged group
        QVERIFY(out.indexOf(QStringLiteral("1 236 068")) > out.indexOf(QStringLiteral("1 234 568")));
        QVERIFY(out.indexOf(QStringLiteral("1 236 068")) < out.indexOf(QStringLiteral("Szeged")));
    }

    // ------------------------------------------------------------- details under a row

    void detailTabsUnfoldUnderTheMasterRow()
    {
        Fixture f;
        ItemLevel items(f.ds, f.grid);
        DataGrid *level = items.level;
        f.grid.setDetailHeight(150);
        f.grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        ui::GridTableView *view = f.grid.tableView();
        // The unfold signs are drawn in the vertical header, so clicks go to its viewport.
        QWidget *indicator = view->verticalHeader()->viewport();
        QVERIFY(view->hasDetailSigns());
        QCOMPARE(f.grid.detailRow(), -1);
        QVERIFY(!f.grid.detailTabs()->isVisible());
        // The plain row height is taken before anything unfolds, so that later growth and
        // shrinking can be compared against it.
        const int rowHeight = view->rowHeight(1);

        // the sign of the second row unfolds it
        QTest::mouseClick(indicator, Qt::LeftButton, {}, view->detailSignRect(1).center());
        QCOMPARE(f.ds.recNo(), 1);
        QCOMPARE(f.grid.detailRow(), 1);
        QTRY_VERIFY(f.grid.detailTabs()->isVisible());
        QCOMPARE(f.grid.detailTabs()->tabText(0), QStringLiteral("Tételek"));
        QCOMPARE(level->rowModel()->rowCount(), 1);
        QCOMPARE(level->rowModel()->index(0, 1).data().toString(), QStringLiteral("Felmérés díja"));
        // right under the row's cells, and the next row below the tabs
        const QRect tabs(f.grid.detailTabs()->mapTo(view, QPoint(0, 0)) - view->viewport()->pos(), f.grid.detailTabs()->size());
        QCOMPARE(tabs.top(), view->rowViewportPosition(1) + rowHeight);
        QVERIFY(view->rowViewportPosition(2) >= tabs.bottom());
        QCOMPARE(view->rowHeight(1), rowHeight + 150);
        QVERIFY(tabs.width() > view->viewport()->width() - 10);

        // the details follow the current row; the row left gets its height back
        view->setFocus();
        // Moving the current record moves the details with it. The row left behind returns to its
        // plain height, and the level reloads for the new record.
        QTest::keyClick(view, Qt::Key_Down);
        QCOMPARE(f.ds.recNo(), 2);
        QCOMPARE(f.grid.detailRow(), 2);
        QCOMPARE(view->rowHeight(1), rowHeight);
        QCOMPARE(level->rowModel()->rowCount(), 0);
        QTest::keyClick(view, Qt::Key_Up);
        QTest::keyClick(view, Qt::Key_Up);
        QCOMPARE(f.grid.detailRow(), 0);
        QCOMPARE(level->rowModel()->rowCount(), 2);

        // its sign folds it again; Ctrl++ unfolds the current row
        QTest::mouseClick(indicator, Qt::LeftButton, {}, view->detailSignRect(0).center());
        QCOMPARE(f.grid.detailRow(), -1);
        QVERIFY(!f.grid.detailsExpanded());
        QTRY_VERIFY(!f.grid.detailTabs()->isVisible());
        QCOMPARE(view->rowHeight(0), rowHeight);
        // After the two Up presses, row 0 is current, so Ctrl++ unfolds it.
        QTest::keyClick(view, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(f.grid.detailRow(), 0);

        // a group row has no details: they wait until a data row is current
        f.grid.groupBy({QStringLiteral("varos")});
        QTRY_COMPARE(f.grid.detailRow(), -1);
        QVERIFY(!f.grid.detailTabs()->isVisible());
        // the card view shows no unfolded rows
        f.grid.groupBy({});
        // Once grouping is removed, the details come back on the current record's row, found
        // through rowOfSource.
        QTRY_COMPARE(f.grid.detailRow(), f.rows()->rowOfSource(f.ds.recNo()));
        f.grid.setViewKind(DataGrid::ViewKind::Card);
        QCOMPARE(f.grid.detailRow(), -1);
        f.grid.setViewKind(DataGrid::ViewKind::Table);
        QVERIFY(f.grid.detailRow() >= 0);
    }

    // ------------------------------------------------------------- header dragged to the box

    void headerDraggedOntoTheGroupByBox()
    {
        Fixture f;
        f.grid.setGroupBoxMode(DataGrid::GroupBoxMode::WhileGrouped);
        f.grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        QVERIFY(!f.grid.groupBox()->isVisible());
        ui::GridHeader *header = f.grid.header();
        auto dragField = [&](const QString &field, int dropX) {
            const int section = f.ds.fieldIndex(field);
            // The press lands in the middle of the section horizontally and near the header's
            // bottom edge.
            const QPoint start(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                               header->height() - 6);
            bool boxShown = false;
            QByteArray carried;
            // The drag starts inside the move; drop what it carries on the box.
            auto conn = connect(header, &ui::GridHeader::columnDragStarted, this, [&] {
                boxShown = f.grid.groupBox()->isVisible();
                const QList<QDrag *> drags = header->findChildren<QDrag *>();
                QVERIFY(!drags.isEmpty());
                const QMimeData *mime = drags.last()->mimeData();
                carried = mime->data(QLatin1String(ui::GridHeader::columnMimeType()));
                QMimeData copy;
                copy.setData(QLatin1String(ui::GridHeader::columnMimeType()), carried);
                const QPoint at(dropX, f.grid.groupBox()->height() / 2);
                QDragEnterEvent enter(at, Qt::MoveAction, &copy, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(f.grid.groupBox(), &enter);
                QVERIFY(enter.isAccepted());
                QDropEvent drop(QPointF(at), Qt::MoveAction, &copy, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(f.grid.groupBox(), &drop);
                // The drag keeps running until it ends. The cancel is queued so it runs inside
                // that drag and ends it after the synthetic drop, instead of waiting for a real
                // one.
                QTimer::singleShot(0, [] { QDrag::cancel(); });
            });
            // A press, two moves and a release in the header's viewport are expected to start a
            // column drag during the moves, which runs the handler above.
            QTest::mousePress(header->viewport(), Qt::LeftButton, {}, start);
            QTest::mouseMove(header->viewport(), start + QPoint(0, -8));
            QTest::mouseMove(header->viewport(), start + QPoint(3, -30));
            QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, start + QPoint(3, -30));
            // The handler captures this call's locals by reference, so it must be disconnected
            // before the next dragField call leaves them behind.
            disconnect(conn);
            QCOMPARE(QString::fromUtf8(carried), field);
            QVERIFY(boxShown); // the box shows while a caption is dragged
        };
        // A drop in the middle of an empty box adds the field as the only level. The group caption
        // reads column caption, value and row count: Budapest has 3 rows.
        dragField(QStringLiteral("varos"), 600);
        QCOMPARE(f.grid.groupFields(), QStringList{QStringLiteral("varos")});
        QCOMPARE(f.rows()->index(0, 0).data(GridRowModel::GroupTextRole).toString(), QStringLiteral("Város: Budapest (3)"));
        QVERIFY(f.grid.groupBox()->isVisible());
        dragField(QStringLiteral("fajta"), 0); // before the first button: the outer level
        QCOMPARE(f.grid.groupFields(), (QStringList{QStringLiteral("fajta"), QStringLiteral("varos")}));
        // the columns kept their order: the drag did not move a section
        QCOMPARE(header->visualIndex(f.ds.fieldIndex(QStringLiteral("fajta"))), 2);
    }

    void cardViewHidesTheGroupByBox()
    {
        Fixture f;
        f.grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        // With the default box mode, the box is visible even while nothing is grouped.
        QVERIFY(f.grid.groupBox()->isVisible());
        f.grid.groupBy({QStringLiteral("varos")});
        f.grid.setViewKind(DataGrid::ViewKind::Card);
        QVERIFY(!f.grid.groupBox()->isVisible());
        QCOMPARE(f.grid.groupFields(), QStringList{QStringLiteral("varos")}); // the grouping stays
        f.grid.setViewKind(DataGrid::ViewKind::Table);
        QVERIFY(f.grid.groupBox()->isVisible());
    }

    // ------------------------------------------------------------- relative date filters

    void relativeDateFilters_data()
    {
        QTest::addColumn<QString>("period");
        QTest::addColumn<QStringList>("ids");
        // today is Wednesday 2024.03.13.
        QTest::newRow("today") << "today" << QStringList{"1"};
        QTest::newRow("yesterday") << "yesterday" << QStringList{"2"};
        QTest::newRow("tomorrow") << "tomorrow" << QStringList{};
        QTest::newRow("this week") << "thisWeek" << QStringList{"1", "2"};
        QTest::newRow("last week") << "lastWeek" << QStringList{"3"};
        QTest::newRow("earlier this month") << "earlierThisMonth" << QStringList{"2", "3"};
        QTest::newRow("last month") << "lastMonth" << QStringList{"4"};
        QTest::newRow("last 30 days") << "last30Days" << QStringList{"1", "2", "3", "4"};
        QTest::newRow("this year") << "thisYear" << QStringList{"1", "2", "3", "4"};
        QTest::newRow("last year") << "lastYear" << QStringList{"5"};
        QTest::newRow("prior to this year") << "priorThisYear" << QStringList{"5"};
        QTest::newRow("a month found in the data") << "month:2024-02" << QStringList{"4"};
        QTest::newRow("a year found in the data") << "year:2023" << QStringList{"5"};
    }

    void relativeDateFilters()
    {
        QFETCH(QString, period);
        QFETCH(QStringList, ids);
        Fixture f;
        f.grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        // Action names are "period_" followed by the period key, so the row's key selects the item
        // to pick.
        const QStringList offered = pickFromFilterMenu(f.grid, QStringLiteral("datum"), QStringLiteral("period_") + period);
        QVERIFY2(offered.contains(QStringLiteral("period_") + period), qPrintable(offered.join(u' ')));
        QCOMPARE(f.shownIds(), ids);
        const ui::GridColumnFilter filter = f.grid.columnFilter(QStringLiteral("datum"));
        QCOMPARE(filter.conditions.size(), 1);
        // The filter is kept as one InPeriod condition rather than fixed dates. Applying it again
        // after today moves on gives other rows, so "today" on 03.14 matches nothing.
        QCOMPARE(filter.conditions.first().op, ui::GridFilterCondition::Op::InPeriod);
        // another day, the same filter means other rows
        ui::GridDateFilter::setToday(QDate(2024, 3, 14));
        f.grid.setColumnFilter(QStringLiteral("datum"), filter);
        if (period == QLatin1String("today"))
            QCOMPARE(f.shownIds(), QStringList{});
    }

    void dateDropDownOffersTheDataMonthsAndYears()
    {
        Fixture f;
        // The two installed texts override the captions used below, which builds the description
        // "Dátum időszak: Tegnap" from the column caption, the operator text and the period
        // caption.
        ui::Texts::install({{QStringLiteral("grid.dateYesterday"), QStringLiteral("Tegnap")},
                            {QStringLiteral("grid.opInPeriod"), QStringLiteral("időszak:")}});
        f.grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        const QStringList offered = pickFromFilterMenu(f.grid, QStringLiteral("datum"), QStringLiteral("period_yesterday"));
        // Every non-empty relative period must be offered; empty entries in the list are skipped.
        for (const QString &p : ui::GridDateFilter::relativePeriods())
            if (!p.isEmpty())
                QVERIFY2(offered.contains(QStringLiteral("period_") + p), qPrintable(p));
        // Months and years are offered only where the data has dates: 2024-03, 2024-02 and
        // 2023-07, in years 2024 and 2023. No 2024-01 and no 2022 appear.
        for (const char *name : {"year_2024", "year_2023", "period_year:2024", "period_year:2023", "period_month:2024-03",
                                 "period_month:2024-02", "period_month:2023-07"})
            QVERIFY2(offered.contains(QLatin1String(name)), name);
        QVERIFY(!offered.contains(QStringLiteral("period_month:2024-01")));
        QVERIFY(!offered.contains(QStringLiteral("year_2022")));
        QCOMPARE(f.grid.filterDescription(), QStringLiteral("Dátum időszak: Tegnap"));
        // a text column offers no periods
        const QStringList textColumn = pickFromFilterMenu(f.grid, QStringLiteral("varos"), QString());
        QVERIFY(!textColumn.contains(QStringLiteral("period_today")));
    }

    // ------------------------------------------------------------- calculator in a cell

    void calculatorOfACellEditor_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("closes");
        QTest::newRow("adds to the cell's value") << "+5=" << QVariant(17.5) << true;
        QTest::newRow("fraction") << "/4=" << QVariant(3.125) << true;
        QTest::newRow("division by zero keeps the value") << "/0=" << QVariant(12.5) << false;
    }

    void calculatorOfACellEditor()
    {
        QFETCH(QString, keys);
        QFETCH(QVariant, stored);
        QFETCH(bool, closes);
        Fixture f;
        // The stored amount is set through the data set before the grid shows, so the editor opens
        // on exactly 12.5.
        f.ds.moveTo(0);
        f.ds.edit();
        f.ds.setValue(QStringLiteral("osszeg"), 12.5);
        f.ds.post();
        f.source.setAutoEdit(true);
        // The display mask is removed because it would round 12.5 to "13" in the cell.
        f.grid.column(QStringLiteral("osszeg"))->setEditorKind(ui::GridEditorKind::Calc).setDisplayFormat(QString());
        f.grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        const QModelIndex cell = f.rows()->index(0, 3);
        f.grid.tableView()->setCurrentIndex(cell);
        f.grid.tableView()->edit(cell);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        auto *button = editor->findChild<QAction *>(QStringLiteral("calculatorButton"));
        QVERIFY(button);
        button->trigger();
        auto *pop = editor->findChild<ui::CalculatorPopup *>();
        QVERIFY(pop);
        QTRY_VERIFY(pop->isVisible());
        QCOMPARE(pop->displayText(), QStringLiteral("12,5"));
        for (const QChar k : keys) {
            // Operator keys map to named buttons, while digits use their own character, so '5'
            // finds "calc_5".
            const char *name = k == u'+' ? "add" : k == u'/' ? "div" : k == u'=' ? "eq" : nullptr;
            auto *key = pop->findChild<QToolButton *>(name ? QStringLiteral("calc_") + QLatin1String(name)
                                                           : QStringLiteral("calc_") + k);
            QVERIFY(key);
            QTest::mouseClick(key, Qt::LeftButton);
        }
        // the pop-up ends nothing by itself: the cell editor is still open
        QVERIFY(f.grid.tableView()->isEditing());
        // The guard turns null once the pop-up is deleted, which may happen only after the event
        // loop runs, hence the QTRY.
        QPointer<ui::CalculatorPopup> guard(pop);
        if (closes) {
            // The editor text follows QString::number, with a dot ("17.5"), while the pop-up shows
            // the locale's comma.
            QCOMPARE(editor->text(), QString::number(stored.toDouble()));
            QTRY_VERIFY(guard.isNull());
        } else {
            QVERIFY(pop->isVisible());
            QCOMPARE(pop->displayText(), ui::Texts::get(QStringLiteral("calc.divideByZero")));
            QCOMPARE(editor->text(), QStringLiteral("12.5"));
            pop->close();
        }
        // Leaving the cell writes it. (The offscreen platform leaves no window
        // active once a pop-up closes, which already ends the edit.)
        if (f.grid.tableView()->isEditing())
            f.grid.tableView()->commitAndClose(editor);
        // Whether the edit was ended by closing the pop-up or by committing above, the value must
        // now be stored in the data set.
        QCOMPARE(f.ds.value(QStringLiteral("osszeg")), stored);
    }
};

// Unlike the format tests, this needs a full application, because widgets are shown and clicked.
QTEST_MAIN(TstGridLevels)
#include "tst_gridlevels.moc"
