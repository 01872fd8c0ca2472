// How a field is shown is said once, on the field: the grid, the data-aware
// editors and the exports read the same description, a grid column only
// overrides it. Numbers never show in exponent form; money shows grouped.
// Lookups go through a keyed index that follows changes of the lookup list.
#include "widgets/datagrid.h"
#include "widgets/dblabel.h"
#include "widgets/dbtextedit.h"
#include "widgets/exporttable.h"
#include "widgets/gridrowmodel.h"
#include "widgets/htmlexporter.h"

#include "db/datasetmodel.h"
#include "db/datasource.h"
#include "db/sqldataset.h"

#include "testdatabase.h"

#include <QtTest>

using ui::DataGrid;
using ui::ExportColumn;

// Test class whose slots QtTest runs in order: initTestCase builds the tables every later test
// reads, and m_db stays shared until cleanupTestCase deletes it.
class TstFieldDisplay : public QObject
{
    Q_OBJECT

    TestDatabase *m_db = nullptr;

    // Finds an export column by its field name, so the checks do not depend on the export's column
    // order; gives -1 when no column shows that field.
    static int columnOf(const ui::ExportTable &t, const QString &field)
    {
        for (int i = 0; i < t.columnCount(); ++i)
            if (t.columns().at(i).field == field)
                return i;
        return -1;
    }

private slots:
    void initTestCase()
    {
        // The expected texts below depend on this default locale: the decimal comma ("0,50"), the
        // grouped money ("1 234 568") and the date "2026.12.15.".
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary)); // as the program runs
        // Owned by the test object and deleted in cleanupTestCase.
        m_db = new TestDatabase(QStringLiteral("fielddisplay"), {false, false});
        REQUIRE_TEST_DB(*m_db);
        // One column per display case: varchar for label and alignment, DECIMAL as money, DOUBLE
        // with a format, tinyint as check box, date, and blob as picture.
        m_db->exec(QStringLiteral("create table tetel (id int primary key, nev varchar(40), osszeg decimal(15,2),"
                                  " ar double, aktiv tinyint, datum date, kep blob)"));
        // Row 1 fills each column; row 2 is nulls with aktiv 0, used for the unchecked state and
        // then for the tick that stores 1.
        m_db->exec(QStringLiteral("insert into tetel values (1, 'Kéményseprés', 1234567.50, 0.5, 1, '2026-12-15', 'x'),"
                                  " (2, 'Bélelés', null, null, 0, null, null)"));
        // one row per value of the number table: a plain DOUBLE and a DECIMAL amount
        m_db->exec(QStringLiteral("create table szam (nev varchar(20) primary key, n double, penz decimal(30,2))"));
        // kod is the lookup list; munka's third row points at code 3, which kod lacks until
        // lookupFollowsItsList appends it.
        m_db->exec(QStringLiteral("create table kod (kod int primary key, megnevezes varchar(40))"));
        m_db->exec(QStringLiteral("insert into kod values (1, 'Egyes'), (2, 'Kettes')"));
        m_db->exec(QStringLiteral("create table munka (id int primary key, kod int)"));
        m_db->exec(QStringLiteral("insert into munka values (1, 1), (2, 2), (3, 3)"));
    }
    void cleanupTestCase() { delete m_db; }

    // One description, shown the same way by the grid, an editor and an export.
    void oneDescriptionEverywhere()
    {
        // Label, format, alignment, check box and picture are set on the data set before open, and
        // the grid, editors and exports below read them from there.
        db::SqlDataSet ds(m_db->admin(), QStringLiteral("select * from tetel order by id"));
        ds.setFieldLabel(QStringLiteral("nev"), QStringLiteral("Megnevezés"));
        ds.setFieldFormat(QStringLiteral("ar"), QStringLiteral("0.00"));
        ds.setFieldAlignment(QStringLiteral("nev"), Qt::AlignHCenter);
        ds.setCheckBoxField(QStringLiteral("aktiv"));
        ds.setPictureField(QStringLiteral("kep"));
        ds.open(); // said before the open: kept when the fields are read
        const int nev = ds.fieldIndex(QStringLiteral("nev"));
        const int osszeg = ds.fieldIndex(QStringLiteral("osszeg"));
        const int ar = ds.fieldIndex(QStringLiteral("ar"));
        const int aktiv = ds.fieldIndex(QStringLiteral("aktiv"));
        const int datum = ds.fieldIndex(QStringLiteral("datum"));
        // osszeg is never marked with setMoneyField here, so its DECIMAL type alone makes it
        // money.
        QVERIFY(ds.field(osszeg).money); // DECIMAL: money without being told

        db::DataSource source(&ds);
        DataGrid grid;
        grid.setDataSource(&source);
        grid.resize(900, 300);
        grid.show();
        ui::GridRowModel *rows = grid.rowModel();
        QCOMPARE(rows->headerData(nev, Qt::Horizontal).toString(), QStringLiteral("Megnevezés"));
        // Worked number: 1234567.50 as money is rounded to whole units, 1234568, and grouped by
        // threes, giving "1 234 568".
        QCOMPARE(rows->displayText(0, osszeg), QStringLiteral("1 234 568"));
        // The field format "0.00" gives two decimals for 0.5, with the locale's decimal comma.
        QCOMPARE(rows->displayText(0, ar), QStringLiteral("0,50"));
        QCOMPARE(rows->displayText(0, datum), QStringLiteral("2026.12.15."));
        // A check-box field shows no text; its state comes through CheckStateRole, Checked for
        // aktiv 1 in row 0 and Unchecked for 0 in row 1.
        QCOMPARE(rows->displayText(0, aktiv), QString());
        QCOMPARE(rows->data(rows->index(0, aktiv), Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(rows->data(rows->index(1, aktiv), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QCOMPARE(Qt::Alignment(rows->data(rows->index(0, nev), Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask,
                 Qt::AlignHCenter);
        // No alignment was set for osszeg, yet it comes out right-aligned, as numbers and money do
        // by default.
        QCOMPARE(Qt::Alignment(rows->data(rows->index(0, osszeg), Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask,
                 Qt::AlignRight);
        // The editor kinds follow setCheckBoxField and setPictureField.
        QCOMPARE(grid.editorKindAt(0, aktiv), ui::GridEditorKind::Check);
        QCOMPARE(grid.editorKindAt(0, ds.fieldIndex(QStringLiteral("kep"))), ui::GridEditorKind::Image);
        // the plain model shows the same, with nothing of its own
        db::DataSetModel plain(&source);
        // The plain DataSetModel has no columns of its own, yet gives the same header and money
        // text, and an empty text for the picture field.
        QCOMPARE(plain.headerData(nev, Qt::Horizontal).toString(), QStringLiteral("Megnevezés"));
        QCOMPARE(plain.data(plain.index(0, osszeg)).toString(), QStringLiteral("1 234 568"));
        QCOMPARE(plain.data(plain.index(0, ds.fieldIndex(QStringLiteral("kep")))).toString(), QString());

        // ticking the check box in the grid stores 1 / 0
        source.setAutoEdit(true);
        // With auto edit on, setData on the check state is accepted; after post, reading the row
        // back from the server gives 1.
        QVERIFY(rows->setData(rows->index(1, aktiv), Qt::Checked, Qt::CheckStateRole));
        ds.post();
        QCOMPARE(m_db->scalar(QStringLiteral("select aktiv from tetel where id = 2")).toInt(), 1);

        // editors
        ds.first();
        // Editors show the current record, which ds.first() has just made row 0; the label takes
        // the money text and right alignment from the field.
        ui::DbLabel label(&source, QStringLiteral("osszeg"));
        QCOMPARE(label.text(), QStringLiteral("1 234 568"));
        QCOMPARE(label.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        ui::DbLabel priceLabel(&source, QStringLiteral("ar"));
        QCOMPARE(priceLabel.text(), QStringLiteral("0,50"));
        ui::DbTextEdit nameEdit(&source, QStringLiteral("nev"));
        // The text editor takes the centred alignment set with setFieldAlignment.
        QCOMPARE(nameEdit.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

        // exports (the printer prints the same table)
        const ui::ExportTable t = grid.exportTable(QStringLiteral("Tételek"));
        const int xNev = columnOf(t, QStringLiteral("nev"));
        const int xOsszeg = columnOf(t, QStringLiteral("osszeg"));
        const int xAktiv = columnOf(t, QStringLiteral("aktiv"));
        QVERIFY(xNev >= 0 && xOsszeg >= 0 && xAktiv >= 0);
        QCOMPARE(t.columns().at(xNev).caption, QStringLiteral("Megnevezés"));
        // The money column carries the pattern "### ### ###" as its format, while its cell text is
        // already formatted.
        QCOMPARE(t.columns().at(xOsszeg).format, QStringLiteral("### ### ###"));
        QCOMPARE(t.columns().at(xAktiv).kind, ExportColumn::Kind::Bool);
        QCOMPARE(t.rows().at(0).cells.at(xOsszeg).text, QStringLiteral("1 234 568"));
        // A Bool column's cell text is the raw value "1".
        QCOMPARE(t.rows().at(0).cells.at(xAktiv).text, QStringLiteral("1"));
        // The HTML export is built from this same table, so the label and the money text appear
        // unchanged.
        const QString html = ui::HtmlExporter::toHtml(t);
        QVERIFY(html.contains(QStringLiteral("Megnevezés")));
        QVERIFY(html.contains(QStringLiteral("1 234 568")));

        // a column overrides the field; a later change of the field shows at once
        grid.addColumn(QStringLiteral("ar"), QStringLiteral("Egységár")).setDisplayFormat(QStringLiteral("0.000"));
        // The column format "0.000" overrides the field's "0.00", so 0.5 shows "0,500", and the
        // caption "Egységár" replaces the field label.
        QCOMPARE(rows->displayText(0, ar), QStringLiteral("0,500"));
        QCOMPARE(rows->headerData(ar, Qt::Horizontal).toString(), QStringLiteral("Egységár"));
        // Changed after the grid and label exist: with money off, 1234567.50 is no longer rounded
        // or grouped and shows as "1234567,5", with no reopen needed.
        ds.setFieldLabel(QStringLiteral("osszeg"), QStringLiteral("Összeg"));
        ds.setMoneyField(QStringLiteral("osszeg"), false);
        QCOMPARE(plain.headerData(osszeg, Qt::Horizontal).toString(), QStringLiteral("Összeg"));
        QCOMPARE(rows->displayText(0, osszeg), QStringLiteral("1234567,5"));
        QCOMPARE(label.text(), QStringLiteral("1234567,5"));
    }

    // Numbers without a format: plain digits with the decimal comma, never an
    // exponent; money: "### ### ###". On screen, in the plain model and in exports.
    void numberTable_data()
    {
        // Each row's value goes into both the DOUBLE n and the DECIMAL(30,2) penz; plain is the
        // expected text for n, money for penz.
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("money");
        QTest::newRow("zero") << QVariant(0.0) << "0" << "0";
        // As money, 0.5 rounds to whole units, giving "1".
        QTest::newRow("half") << QVariant(0.5) << "0,5" << "1";
        QTest::newRow("500000") << QVariant(500000.0) << "500000" << "500 000";
        QTest::newRow("1e6") << QVariant(1e6) << "1000000" << "1 000 000";
        QTest::newRow("decimals") << QVariant(1234567.891) << "1234567,891" << "1 234 568";
        QTest::newRow("negative") << QVariant(-3.0) << "-3" << "-3";
        // 1e20 is written out in full digits, never as an exponent; it still fits DECIMAL(30,2).
        QTest::newRow("very large") << QVariant(1e20) << "100000000000000000000" << "100 000 000 000 000 000 000";
        // Plain, 1e-7 keeps all its digits; the DECIMAL column holds only two decimals, so the
        // money text is "0".
        QTest::newRow("very small") << QVariant(1e-7) << "0,0000001" << "0";
        // In binary, 0.1 + 0.2 is slightly above 0.3; the expected "0,3" and the row name point to
        // a limit of fifteen significant digits, which hides that error.
        QTest::newRow("fifteen digits") << QVariant(0.1 + 0.2) << "0,3" << "0";
        // A null shows as an empty text on every path.
        QTest::newRow("null") << QVariant() << "" << "";
    }
    void numberTable()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, plain);
        QFETCH(QString, money);
        // Emptied for each data row so the select finds exactly one record and the fixed key 'sor'
        // does not clash.
        m_db->exec(QStringLiteral("delete from szam"));
        m_db->exec(QStringLiteral("insert into szam values ('sor', ?, ?)"), {value, value});
        db::SqlDataSet ds(m_db->admin(), QStringLiteral("select * from szam"));
        ds.open();
        QCOMPARE(ds.recordCount(), 1);
        const int n = ds.fieldIndex(QStringLiteral("n"));
        const int penz = ds.fieldIndex(QStringLiteral("penz"));
        db::DataSource source(&ds);
        DataGrid grid;
        grid.setDataSource(&source);
        // The same expected text is checked on three paths: the grid row model, the plain model
        // and the export.
        QCOMPARE(grid.rowModel()->displayText(0, n), plain);
        QCOMPARE(grid.rowModel()->displayText(0, penz), money);
        db::DataSetModel model(&source);
        QCOMPARE(model.data(model.index(0, n)).toString(), plain);
        QCOMPARE(model.data(model.index(0, penz)).toString(), money);
        const ui::ExportTable t = grid.exportTable();
        QCOMPARE(t.rows().at(0).cells.at(columnOf(t, QStringLiteral("n"))).text, plain);
        QCOMPARE(t.rows().at(0).cells.at(columnOf(t, QStringLiteral("penz"))).text, money);
        // the value behind the text stays the number (spreadsheets get numbers)
        if (!value.isNull())
            QCOMPARE(t.rows().at(0).cells.at(columnOf(t, QStringLiteral("n"))).value.toDouble(), value.toDouble());
    }

    // The lookup index follows its data set: a change after the first paint shows.
    void lookupFollowsItsList()
    {
        // setUpdateTable lets the list be edited and posted below.
        db::SqlDataSet kod(m_db->admin(), QStringLiteral("select * from kod order by kod"));
        kod.setUpdateTable(QStringLiteral("kod"));
        kod.open();
        db::SqlDataSet munka(m_db->admin(), QStringLiteral("select * from munka order by id"));
        // kodnev is a lookup field on munka: the code in kod is looked up in the kod list and its
        // megnevezes is shown.
        munka.addLookupField(QStringLiteral("kodnev"), QStringLiteral("kod"), &kod, QStringLiteral("kod"),
                             QStringLiteral("megnevezes"));
        munka.open();
        db::DataSource source(&munka);
        DataGrid grid;
        grid.setDataSource(&source);
        grid.addColumn(QStringLiteral("id"));
        // The grid column on the raw code has its own lookup, so both paths are checked after each
        // change.
        grid.addColumn(QStringLiteral("kod")).setLookup(&kod, QStringLiteral("kod"), QStringLiteral("megnevezes"));
        grid.addColumn(QStringLiteral("kodnev"));
        grid.resize(600, 300);
        grid.show();
        // Waiting for exposure makes sure the first paint has happened before the list changes.
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        const int kodCol = munka.fieldIndex(QStringLiteral("kod"));
        const int nevCol = munka.fieldIndex(QStringLiteral("kodnev"));
        ui::GridRowModel *rows = grid.rowModel();
        QCOMPARE(rows->displayText(0, kodCol), QStringLiteral("Egyes"));
        QCOMPARE(rows->displayText(1, nevCol), QStringLiteral("Kettes"));
        // Code 3 is not yet in the list, so the text is empty.
        QCOMPARE(rows->displayText(2, kodCol), QString()); // no such code yet

        // Records dataChanged to prove the grid is told to repaint when the list changes.
        QSignalSpy repaint(rows, &QAbstractItemModel::dataChanged);
        // a row of the list edited, and one added
        QVERIFY(kod.locate(QStringLiteral("kod"), 1));
        kod.edit();
        kod.setValue(QStringLiteral("megnevezes"), QStringLiteral("Első"));
        kod.post();
        kod.append();
        kod.setValue(QStringLiteral("kod"), 3);
        kod.setValue(QStringLiteral("megnevezes"), QStringLiteral("Harmadik"));
        kod.post();
        QVERIFY(!repaint.isEmpty());
        QCOMPARE(rows->displayText(0, kodCol), QStringLiteral("Első"));
        QCOMPARE(rows->displayText(0, nevCol), QStringLiteral("Első"));
        QCOMPARE(rows->displayText(2, kodCol), QStringLiteral("Harmadik"));
        QCOMPARE(rows->displayText(2, nevCol), QStringLiteral("Harmadik"));
        // The appended key 3 is found at the last row, so the index follows appends as well as
        // edits.
        QCOMPARE(kod.keyRow(QStringLiteral("kod"), 3), kod.recordCount() - 1);
        // keys compare as values: 2 found by 2.0 and by "2"
        QCOMPARE(kod.keyRow(QStringLiteral("kod"), 2.0), 1);
        // Keys compare by value: 2.0 and "2" both find row 1.
        QCOMPARE(kod.keyRow(QStringLiteral("kod"), QStringLiteral("2")), 1);

        // the list read again from the server (changed by someone else)
        m_db->exec(QStringLiteral("update kod set megnevezes = 'Kettő' where kod = 2"));
        // refresh reads the list from the server again; both lookup paths then show the new name.
        kod.refresh();
        QCOMPARE(rows->displayText(1, kodCol), QStringLiteral("Kettő"));
        QCOMPARE(rows->displayText(1, nevCol), QStringLiteral("Kettő"));
    }
};

// QTEST_MAIN supplies main(); the moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TstFieldDisplay)
#include "tst_fielddisplay.moc"
