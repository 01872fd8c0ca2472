// Button columns of the grid (bound to no field), driven as a user drives
// them over an in-memory data set: what a click reports, that nothing is
// edited or written, what filters, sorting, groups, sums, search and exports
// make of them, and how layouts keep them.
#include "widgets/datagrid.h"
#include "widgets/gridcardview.h"
#include "widgets/gridheader.h"
#include "widgets/gridtableview.h"

#include "db/datasource.h"
#include "db/memdataset.h"

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QtTest>

using ui::DataGrid;
using ui::GridSummary;

namespace {

const QString kJelszo = QStringLiteral("ColJelszo");
const QString kMuvelet = QStringLiteral("ColMuvelet");

struct Fixture {
    db::MemDataSet ds;
    db::DataSource source{&ds};
    DataGrid grid;

    Fixture()
    {
        ds.addField(QStringLiteral("azon"), QMetaType(QMetaType::Int));
        ds.addField(QStringLiteral("nev"), QMetaType(QMetaType::QString), 40);
        ds.addField(QStringLiteral("osszeg"), QMetaType(QMetaType::Double));
        ds.appendRow({1, QStringLiteral("Kovács"), 100.0});
        ds.appendRow({2, QStringLiteral("Áron"), 250.0});
        ds.appendRow({3, QStringLiteral("Zoltán"), 50.0});
        ds.open();
        source.setAutoEdit(true);
        grid.setDataSource(&source);
        grid.addColumn(QStringLiteral("azon"), QStringLiteral("Azonosító"), 70);
        grid.addButtonColumn(kJelszo, QStringLiteral("Jelszó")).setWidth(90);
        grid.addColumn(QStringLiteral("nev"), QStringLiteral("Név"), 120);
        grid.addButtonColumn(kMuvelet, QStringLiteral("Műveletek"), {QStringLiteral("Szerkeszt"), QStringLiteral("Töröl")})
            .setWidth(160);
        grid.addColumn(QStringLiteral("osszeg"), QStringLiteral("Összeg"), 90);
        grid.resize(700, 300);
    }

    ui::GridRowModel *rows() { return grid.rowModel(); }
    int section(const QString &name)
    {
        for (int s = 0; s < rows()->columnCount(); ++s)
            if (rows()->headerData(s, Qt::Horizontal).toString() == name)
                return s;
        return -1;
    }
    // The view row that shows a data set row.
    int viewRow(int source) { return rows()->rowOfSource(source); }
    QRect cell(int source, const QString &caption)
    {
        return grid.tableView()->visualRect(rows()->index(viewRow(source), section(caption)));
    }
    void show()
    {
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
    }
};

} // namespace

class TstGridButtonColumns : public QObject
{
    Q_OBJECT

private slots:
    void modelStaysSound()
    {
        Fixture f;
        QAbstractItemModelTester tester(f.rows(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(f.rows()->columnCount(), 5); // three fields, two button columns
        f.grid.addButtonColumn(QStringLiteral("ColHarmadik"), QStringLiteral("Harmadik"));
        QCOMPARE(f.rows()->columnCount(), 6);
        f.grid.removeColumn(kJelszo);
        QCOMPARE(f.rows()->columnCount(), 5);
        QCOMPARE(f.section(QStringLiteral("Műveletek")), 3);
        f.ds.close();
        QCOMPARE(f.rows()->columnCount(), 0);
        f.ds.open();
        QCOMPARE(f.rows()->columnCount(), 5);
    }

    // A click on a button reports the column's name and the button's number;
    // the row clicked becomes current; nothing is edited.
    void clickNamesColumnAndButton_data()
    {
        QTest::addColumn<QString>("oszlop");
        QTest::addColumn<QString>("felirat");
        QTest::addColumn<double>("hol"); // across the cell, 0..1
        QTest::addColumn<int>("gomb");
        QTest::newRow("egyetlen gomb") << kJelszo << QStringLiteral("Jelszó") << 0.5 << 0;
        QTest::newRow("első a kettőből") << kMuvelet << QStringLiteral("Műveletek") << 0.25 << 0;
        QTest::newRow("második a kettőből") << kMuvelet << QStringLiteral("Műveletek") << 0.75 << 1;
    }
    void clickNamesColumnAndButton()
    {
        QFETCH(QString, oszlop);
        QFETCH(QString, felirat);
        QFETCH(double, hol);
        QFETCH(int, gomb);
        Fixture f;
        f.show();
        QSignalSpy spy(&f.grid, &DataGrid::buttonClicked);
        const QRect r = f.cell(2, felirat);
        QVERIFY(r.isValid());
        QTest::mouseClick(f.grid.tableView()->viewport(), Qt::LeftButton, {},
                          QPoint(r.left() + int(r.width() * hol), r.center().y()));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), oszlop);
        QCOMPARE(spy.at(0).at(1).toInt(), gomb);
        QCOMPARE(f.ds.recNo(), 2);
        QCOMPARE(f.ds.state(), db::DataSet::State::Browse);
    }

    // In the card view the button columns are buttons on every card: a click
    // makes the card current and reports column and button. A double click
    // on a value edits it by the grid's rules; the grid commits that editor.
    void cardButtonsAndValues_data()
    {
        QTest::addColumn<QString>("oszlop");
        QTest::addColumn<int>("gomb");
        QTest::newRow("egyetlen gomb") << kJelszo << 0;
        QTest::newRow("második a kettőből") << kMuvelet << 1;
    }
    void cardButtonsAndValues()
    {
        QFETCH(QString, oszlop);
        QFETCH(int, gomb);
        Fixture f;
        f.grid.setViewKind(DataGrid::ViewKind::Card);
        f.grid.cardView()->setCardWidth(0);
        f.show();
        ui::GridCardView *v = f.grid.cardView();
        QCOMPARE(v->cardWidth(), v->viewport()->width() - 2 * v->spacing() - 1);
        int mezo = -1, nev = -1;
        for (int i = 0; i < v->fields().size(); ++i) {
            if (v->fields().at(i).caption == (oszlop == kJelszo ? QStringLiteral("Jelszó") : QStringLiteral("Műveletek")))
                mezo = i;
            if (v->fields().at(i).caption == QStringLiteral("Név"))
                nev = i;
        }
        QVERIFY(mezo >= 0 && nev >= 0);
        QSignalSpy spy(&f.grid, &DataGrid::buttonClicked);
        const QRect kartya = v->visualRect(f.rows()->index(f.viewRow(1), v->modelColumn())).adjusted(1, 1, -1, -1);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->buttonRect(kartya, mezo, gomb).center());
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), oszlop);
        QCOMPARE(spy.at(0).at(1).toInt(), gomb);
        QCOMPARE(f.ds.recNo(), 1);
        QCOMPARE(f.ds.state(), db::DataSet::State::Browse);

        // without automatic editing a double click opens nothing
        f.source.setAutoEdit(false);
        const QPoint ertek = v->valueRect(kartya, nev, v->fontMetrics()).center();
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, ertek);
        QVERIFY(!f.grid.hasOpenEditor());
        f.source.setAutoEdit(true);
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, ertek);
        QVERIFY(f.grid.hasOpenEditor());
        auto *editor = qobject_cast<QLineEdit *>(v->openEditor());
        QVERIFY(editor);
        editor->setText(QStringLiteral("Ábel"));
        QVERIFY(f.grid.commitOpenEditor());
        QVERIFY(!f.grid.hasOpenEditor());
        f.ds.post();
        QCOMPARE(f.ds.asString(QStringLiteral("nev")), QStringLiteral("Ábel"));
    }

    // Double clicks, F2, typing (automatic editing is on) and writes through
    // the model leave the data set browsing and its rows as they were.
    void neverEdits()
    {
        Fixture f;
        f.show();
        ui::GridTableView *view = f.grid.tableView();
        const QModelIndex i = f.rows()->index(f.viewRow(1), f.section(QStringLiteral("Jelszó")));
        QVERIFY(!(i.flags() & Qt::ItemIsEditable));
        QVERIFY(!f.rows()->setData(i, QStringLiteral("x")));
        QVERIFY(!i.data(Qt::DisplayRole).isValid());
        QVERIFY(!i.data(ui::GridRowModel::RawValueRole).isValid());
        QCOMPARE(i.data(ui::GridRowModel::SourceRowRole).toInt(), 1);

        view->setCurrentIndex(i);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, QPoint(view->visualRect(i).left() + 3,
                                                                         view->visualRect(i).top() + 3));
        QTest::keyClick(view, Qt::Key_F2);
        QTest::keyClicks(view, QStringLiteral("abc"));
        QCOMPARE(f.ds.state(), db::DataSet::State::Browse);
        QVERIFY(!f.grid.hasOpenEditor());
        QCOMPARE(f.ds.recordCount(), 3);
        QCOMPARE(f.ds.rowValue(1, 1).toString(), QStringLiteral("Áron"));
    }

    // Filters, sorting, groups, sums, search and exports pass a button column by.
    void ignoredByDataCommands()
    {
        Fixture f;
        f.grid.setFilterText(kJelszo, QStringLiteral("zzz"));
        QCOMPARE(int(f.rows()->filteredRows().size()), 3);
        f.grid.sortBy(QStringLiteral("nev"));
        f.grid.sortBy(kJelszo, Qt::DescendingOrder);
        QCOMPARE(f.grid.sortField(), QStringLiteral("nev"));
        f.grid.groupBy({kJelszo});
        QVERIFY(f.grid.groupFields().isEmpty());
        f.grid.addGroup(kMuvelet);
        QVERIFY(f.grid.groupFields().isEmpty());
        f.grid.addSummary(kJelszo, GridSummary::Kind::Count);
        f.grid.addSummary(QStringLiteral("osszeg"), GridSummary::Kind::Sum);
        QVERIFY(!f.grid.footerValue(kJelszo, GridSummary::Kind::Count).isValid());
        QCOMPARE(f.grid.footerValue(QStringLiteral("osszeg"), GridSummary::Kind::Sum).toDouble(), 400.0);
        QVERIFY(!f.grid.incrementalSearch(QStringLiteral("K"), kJelszo));
        QVERIFY(f.grid.incrementalSearch(QStringLiteral("Z"), QStringLiteral("nev")));

        QCOMPARE(f.grid.visibleFields(), (QStringList{"azon", "nev", "osszeg"}));
        const ui::ExportTable t = f.grid.exportTable(QStringLiteral("Lista"));
        QCOMPARE(t.columnCount(), 3);
        for (const ui::ExportColumn &c : t.columns())
            QVERIFY(c.field != kJelszo && c.field != kMuvelet);
        QCOMPARE(t.dataRowCount(), 3);

        // the filter row has no editor and the header no filter arrow over it
        f.grid.setFilterRowVisible(true);
        f.show();
        ui::GridHeader *h = f.grid.tableView()->gridHeader();
        QVERIFY(h->filterEditor(f.section(QStringLiteral("Név")))->isVisible());
        QVERIFY(!h->filterEditor(f.section(QStringLiteral("Jelszó")))->isVisible());
    }

    // A row style paints button cells like the rest of the row.
    void rowStyleReachesButtons()
    {
        Fixture f;
        f.grid.setRowStyle([](int src) {
            ui::GridRowStyle s;
            if (src == 0)
                s.background = QBrush(Qt::yellow);
            return s;
        });
        const QModelIndex i = f.rows()->index(f.viewRow(0), f.section(QStringLiteral("Jelszó")));
        QCOMPARE(i.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::yellow));
    }

    // A saved layout brings back the button column's place, width and
    // visibility, also in a grid whose data set has other fields by then.
    void layoutKeepsPlaceAndWidth()
    {
        QByteArray allapot;
        {
            Fixture f;
            f.show();
            ui::GridHeader *h = f.grid.tableView()->gridHeader();
            const int s = f.section(QStringLiteral("Műveletek"));
            h->moveSection(h->visualIndex(s), 0);
            h->resizeSection(s, 133);
            f.grid.column(kJelszo)->setVisible(false);
            allapot = f.grid.saveState();
        }
        Fixture g;
        g.ds.close();
        g.ds.addField(QStringLiteral("uj"), QMetaType(QMetaType::QString), 10); // one more field before them
        g.ds.open();
        QVERIFY(g.grid.restoreState(allapot));
        g.show();
        ui::GridHeader *h = g.grid.tableView()->gridHeader();
        const int s = g.section(QStringLiteral("Műveletek"));
        QCOMPARE(s, 5);
        QCOMPARE(h->visualIndex(s), 0);
        QCOMPARE(h->sectionSize(s), 133);
        QVERIFY(h->isSectionHidden(g.section(QStringLiteral("Jelszó"))));

        QSignalSpy spy(&g.grid, &DataGrid::buttonClicked);
        const QRect r = g.cell(1, QStringLiteral("Műveletek"));
        QTest::mouseClick(g.grid.tableView()->viewport(), Qt::LeftButton, {}, QPoint(r.right() - 10, r.center().y()));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), kMuvelet);
        QCOMPARE(spy.at(0).at(1).toInt(), 1);
    }

    // A grid that shows every field by itself keeps them and adds the buttons.
    void automaticColumnsStay()
    {
        db::MemDataSet ds;
        ds.addField(QStringLiteral("a"), QMetaType(QMetaType::Int));
        ds.addField(QStringLiteral("b"), QMetaType(QMetaType::QString), 10);
        ds.appendRow({1, QStringLiteral("x")});
        ds.open();
        db::DataSource src(&ds);
        DataGrid grid;
        grid.setDataSource(&src);
        grid.addButtonColumn(kJelszo, QStringLiteral("Jelszó"));
        QCOMPARE(grid.visibleFields(), (QStringList{"a", "b"}));
        QCOMPARE(grid.rowModel()->columnCount(), 3);
        QVERIFY(grid.column(kJelszo) && grid.column(kJelszo)->isUnbound());
        QCOMPARE(grid.rowModel()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Jelszó"));
    }
};

QTEST_MAIN(TstGridButtonColumns)
#include "tst_gridbuttoncolumns.moc"
