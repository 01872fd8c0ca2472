// A grid hands exports and printing what it shows: visible columns in order,
// display texts, group rows, the footer.
#include "db/datasource.h"
#include "db/memdataset.h"
#include "widgets/datagrid.h"
#include "widgets/htmlexporter.h"

#include <QtTest>

// Builds a grouped grid with a hidden column, a formatted sum and a footer, then checks the export
// table and its HTML.
class TstGridExport : public QObject
{
    Q_OBJECT

private slots:
    void groupedGridExportsWhatItShows()
    {
        db::MemDataSet ds;
        ds.addField(QStringLiteral("fazis"), QMetaType(QMetaType::QString));
        ds.addField(QStringLiteral("nev"), QMetaType(QMetaType::QString));
        ds.addField(QStringLiteral("osszeg"), QMetaType(QMetaType::Double));
        ds.addField(QStringLiteral("rejtett"), QMetaType(QMetaType::QString));
        // The name carries <, > and &, so the HTML check has something to escape; 1234567.6 with
        // the format shows as 1 234 568.
        ds.appendRow({QStringLiteral("Lezart"), QStringLiteral("Kovács <Bt.> & Tsa"), 1234567.6, QStringLiteral("x")});
        ds.appendRow({QStringLiteral("Lezart"), QStringLiteral("Nagy"), 1000.0, QStringLiteral("y")});
        ds.appendRow({QStringLiteral("Ajanlat"), QStringLiteral("Szabó"), 5.0, QStringLiteral("z")});
        db::DataSource source(&ds);
        ui::DataGrid grid;
        grid.setDataSource(&source);
        grid.addColumn(QStringLiteral("fazis"), QStringLiteral("Fázis"));
        grid.addColumn(QStringLiteral("nev"), QStringLiteral("Név"));
        grid.addColumn(QStringLiteral("osszeg"), QStringLiteral("Összeg")).setDisplayFormat(QStringLiteral("### ### ###"));
        // Hidden, so the export has three columns and the later cells are indexed without it.
        grid.addColumn(QStringLiteral("rejtett")).setVisible(false);
        // The footer sum 1234567.6 + 1000 + 5 = 1235572.6 shows as 1 235 573 with the same format.
        grid.addSummary(QStringLiteral("osszeg"), ui::GridSummary::Kind::Sum, QStringLiteral("### ### ###"));
        grid.setFooterVisible(true);
        ds.open();
        // Two phases give the two group rows counted below.
        grid.groupBy({QStringLiteral("fazis")});
        grid.expandAll();

        const ui::ExportTable t = grid.exportTable(QStringLiteral("Munkalapok"));
        QCOMPARE(t.title(), QStringLiteral("Munkalapok"));
        QCOMPARE(t.columnCount(), 3); // the hidden column stays out
        QCOMPARE(t.columns().at(2).caption, QStringLiteral("Összeg"));
        // dataRowCount counts data rows only; rowCount also counts group rows.
        QCOMPARE(t.dataRowCount(), 3);
        int groups = 0;
        QStringList texts;
        for (const ui::ExportRow &r : t.rows()) {
            if (r.type == ui::ExportRow::Type::Group) {
                ++groups;
                continue;
            }
            // Cell 1 is Név and cell 2 is Összeg, because the hidden column is left out of the
            // cells.
            texts << r.cells.at(1).text + QLatin1Char('|') + r.cells.at(2).text;
            // Only the text is formatted; the value keeps the raw double.
            QCOMPARE(r.cells.at(2).value.metaType().id(), int(QMetaType::Double)); // numbers stay numbers
        }
        QCOMPARE(groups, 2);
        QVERIFY(texts.contains(QStringLiteral("Kovács <Bt.> & Tsa|1 234 568")));
        QVERIFY(t.hasFooter());
        QCOMPARE(t.footer().at(2).text, QStringLiteral("1 235 573"));

        const QString html = ui::HtmlExporter::toHtml(t);
        // The HTML escapes the name's markup characters.
        QVERIFY(html.contains(QStringLiteral("Kovács &lt;Bt.&gt; &amp; Tsa")));

        // a collapsed group gives its group row only
        grid.collapseAll();
        const ui::ExportTable collapsed = grid.exportTable();
        QCOMPARE(collapsed.dataRowCount(), 0);
        // Two groups, both collapsed, leave two group rows and no data rows.
        QCOMPARE(collapsed.rowCount(), 2);
    }
};

QTEST_MAIN(TstGridExport)
#include "tst_gridexport.moc"
