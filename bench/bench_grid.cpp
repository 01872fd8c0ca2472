// A data grid over 100,000 server rows: what one keystroke of the incremental
// search, a group-by of one column, a footer sum and one keystroke of the
// filter row cost. The first of each builds the grid's index of the column
// (the rows are converted once); later ones use it.
//   bench_grid [rows]   (server from FUMARO_DB_SOCKET / FUMARO_DB_USER, see bench/run)
#include "widgets/datagrid.h"

#include "benchdatabase.h"
#include "db/datasource.h"
#include "db/sqldataset.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>

// main drops and rebuilds racs_sorok on the bench server, with argv[1] rows (default 100000) made
// from the seq table. It opens the table through SqlDataSet, DataSource and DataGrid with seven
// columns and a filter row. Search, footer sum, filter row and group-by are then each timed twice:
// a first call and a later one. Only the later time is compared with the goal in report.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The default locale is set before the grid exists, so every default-constructed QLocale
    // afterwards is Hungarian.
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    // atoi gives 0 for text that is not a number, which leaves the table empty.
    const int rows = argc > 1 ? atoi(argv[1]) : 100000;

    QSqlDatabase db = openBenchDatabase();
    if (!db.isOpen())
        return 1;
    QSqlQuery q(db);
    // Dropping the table first makes each run start from the same generated rows, whatever an
    // earlier run left.
    q.exec(QStringLiteral("DROP TABLE IF EXISTS racs_sorok"));
    q.exec(QStringLiteral("CREATE TABLE racs_sorok (id INT PRIMARY KEY, azon VARCHAR(20), nev VARCHAR(60), varos VARCHAR(40),"
                          " utca VARCHAR(60), fazis VARCHAR(20), osszeg DOUBLE, datum DATE) ENGINE=InnoDB"));
    // elt picks by 1 + seq % n. For seq = 99 the name is elt(4) = 'Szabó', giving 'Szabó 99', the
    // row the later search types. The city cycles through 50 names, the phase through 8, and the
    // date through 1800 days from 2020-01-01.
    if (!q.exec(QStringLiteral(
            "INSERT INTO racs_sorok SELECT seq, concat('ML-', lpad(seq, 7, '0')),"
            " concat(elt(1 + seq % 4, 'Árvíztűrő', 'Kovács', 'Tükörfúró', 'Szabó'), ' ', seq),"
            " elt(1 + seq % 50, 'Budapest', 'Debrecen', 'Szeged', 'Miskolc', 'Pécs', 'Győr', 'Nyíregyháza', 'Kecskemét',"
            "  'Székesfehérvár', 'Szombathely', 'Szolnok', 'Érd', 'Tatabánya', 'Kaposvár', 'Sopron', 'Veszprém', 'Békéscsaba',"
            "  'Zalaegerszeg', 'Eger', 'Nagykanizsa', 'Dunakeszi', 'Hódmezővásárhely', 'Dunaújváros', 'Cegléd', 'Baja',"
            "  'Szigetszentmiklós', 'Vác', 'Gödöllő', 'Ózd', 'Szekszárd', 'Mosonmagyaróvár', 'Pápa', 'Gyöngyös', 'Hajdúböszörmény',"
            "  'Gyula', 'Esztergom', 'Jászberény', 'Kiskunfélegyháza', 'Nagykőrös', 'Ajka', 'Orosháza', 'Szentendre',"
            "  'Kazincbarcika', 'Makó', 'Budaörs', 'Hatvan', 'Kiskunhalas', 'Szentes', 'Mezőtúr', 'Tiszaújváros'),"
            " concat('Fő utca ', seq % 300), elt(1 + seq % 8, 'Felmérés', 'Ajánlat', 'Rendelés', 'Kivitelezés',"
            "  'Szakvélemény', 'Tartozás', 'Lezárva', 'Archív'), round(seq * 37.31 % 100000, 2),"
            " date_add('2020-01-01', interval seq % 1800 day) FROM seq_1_to_%1").arg(rows))) {
        fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
        return 1;
    }

    db::SqlDataSet ds(db, QStringLiteral("SELECT * FROM racs_sorok ORDER BY id"));
    db::DataSource source(&ds);
    ui::DataGrid grid;
    grid.resize(1200, 800);
    grid.setDataSource(&source);
    grid.addColumn(QStringLiteral("azon"), QStringLiteral("Azonosító"));
    grid.addColumn(QStringLiteral("nev"), QStringLiteral("Név"));
    grid.addColumn(QStringLiteral("varos"), QStringLiteral("Város"));
    grid.addColumn(QStringLiteral("utca"), QStringLiteral("Utca"));
    grid.addColumn(QStringLiteral("fazis"), QStringLiteral("Fázis"));
    grid.addColumn(QStringLiteral("osszeg"), QStringLiteral("Összeg")).setDisplayFormat(QStringLiteral("### ### ###"));
    grid.addColumn(QStringLiteral("datum"), QStringLiteral("Dátum"));
    grid.setFilterRowVisible(true);
    QElapsedTimer t;
    t.start();
    // The data set is opened only after every column is added, so the printed time covers the open
    // and the first paint together.
    ds.open();
    grid.show();
    QApplication::processEvents();
    printf("rows %d, open and first paint %.1f ms\n", ds.recordCount(), ms(t));

    auto report = [](const char *what, double first, double later, double goal) {
        printf("%-28s first %8.1f ms   later %7.2f ms   goal < %.0f ms: %s\n", what, first, later, goal,
               later < goal ? "met" : "MISSED");
    };

    // Incremental search: each keystroke searches the whole text typed so far.
    t.restart();
    // The first keystroke searches "s" and pays for the column index. The later search then types
    // the full "szabó 99".
    grid.incrementalSearch(QStringLiteral("s"), QStringLiteral("nev"));
    QApplication::processEvents();
    const double searchFirst = ms(t);
    t.restart();
    // The text is lower case while the stored name is 'Szabó 99'. found is true only if the search
    // matches without regard to case, and a miss is flagged in the label.
    const bool found = grid.incrementalSearch(QStringLiteral("szabó 99"), QStringLiteral("nev"));
    QApplication::processEvents();
    const double searchLater = ms(t);
    report(found ? "search keystroke" : "search keystroke (missed!)", searchFirst, searchLater, 30);

    // Footer sum over every row.
    t.restart();
    grid.addSummary(QStringLiteral("osszeg"), ui::GridSummary::Kind::Sum, QStringLiteral("### ### ### ###.##"));
    // footerValue is read straight after addSummary, so sumFirst includes computing the sum over
    // every row.
    const double sum = grid.footerValue(QStringLiteral("osszeg"), ui::GridSummary::Kind::Sum).toDouble();
    QApplication::processEvents();
    const double sumFirst = ms(t);
    // Row 10 is edited and then cancelled, so its value is back as before. The later footerValue
    // measures the recompute, not a different total.
    ds.moveTo(10);
    ds.edit();
    ds.setValue(QStringLiteral("osszeg"), 1.0); // a change makes the sum stale
    ds.cancel();
    t.restart();
    grid.footerValue(QStringLiteral("osszeg"), ui::GridSummary::Kind::Sum);
    QApplication::processEvents();
    report("footer sum", sumFirst, ms(t), 30);

    // Filter row: keystrokes into the name column (applied as the pause ends).
    t.restart();
    // "á" then "árv" extends the same filter text. Only the first builds the index. 'Árvíztűrő'
    // names are the rows with seq % 4 == 0.
    grid.setFilterText(QStringLiteral("nev"), QStringLiteral("á"));
    QApplication::processEvents();
    const double filterFirst = ms(t);
    t.restart();
    grid.setFilterText(QStringLiteral("nev"), QStringLiteral("árv"));
    QApplication::processEvents();
    const double filterLater = ms(t);
    report("filter-row keystroke", filterFirst, filterLater, 30);
    // The filtered row count is read before clearFilters, which restores every row.
    const int shown = grid.rowModel()->rowCount();
    grid.clearFilters();
    QApplication::processEvents();

    // Group by one column (50 cities), with group sums.
    grid.addSummary(QStringLiteral("osszeg"), ui::GridSummary::Kind::Sum, QStringLiteral("### ### ###"),
                    ui::GridSummary::Place::Group);
    t.restart();
    grid.groupBy({QStringLiteral("varos")});
    QApplication::processEvents();
    const double groupFirst = ms(t);
    // Grouping is removed and the events run, so the later groupBy starts from an ungrouped grid
    // with the index already built.
    grid.groupBy({});
    QApplication::processEvents();
    t.restart();
    grid.groupBy({QStringLiteral("varos")});
    QApplication::processEvents();
    // Group-by alone gets a 300 ms goal; the other three operations get 30 ms.
    report("group-by one column", groupFirst, ms(t), 300);
    printf("[sum %.2f, rows after filter %d, groups %d]\n", sum, shown, grid.rowModel()->rowCount());
    return 0;
}
