// Saves pictures of the grid's views (banded with a fixed band, cards with
// photos, a detail level, groups with sums, the filter row, the footer) so
// that a person can look at them: gridshots [folder]
#include "widgets/datagrid.h"
#include "widgets/gridcalculator.h"
#include "widgets/griddatefilter.h"
#include "widgets/gridtableview.h"
#include "widgets/texts.h"

#include "db/datasource.h"
#include "db/memdataset.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QTabWidget>
#include <QScrollBar>
#include <QThread>
#include <QTimer>

using ui::DataGrid;
using ui::GridEditorKind;
using ui::GridSummary;

namespace {

QByteArray photo(int i)
{
    // Each photo is a 320×240 image whose hue steps by 47 degrees modulo 360. For example, i = 1
    // gives 47 and i = 8 gives 376 − 360 = 16, so neighbouring photos look clearly different.
    QImage img(320, 240, QImage::Format_RGB32);
    img.fill(QColor::fromHsv((i * 47) % 360, 90, 200));
    QPainter p(&img);
    p.setPen(QPen(Qt::darkGray, 6));
    p.setBrush(QColor(150, 60, 40));
    // The rectangle moves down by 0, 10 or 20 px depending on i % 3, so photos with the same
    // colour still differ.
    p.drawRect(120, 40 + (i % 3) * 10, 80, 200); // a chimney
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 20));
    p.drawText(img.rect().adjusted(8, 8, 0, 0), QStringLiteral("Fotó %1").arg(i));
    p.end();
    // The picture is stored as PNG bytes in a QByteArray, which is the type of the kf_kep field it
    // goes into.
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

void save(QWidget *w, const QString &dir, const QString &name)
{
    w->show();
    // Five rounds of event processing with 30 ms pauses, about 150 ms in all, let the newly shown
    // widget lay out and paint before it is grabbed. Without them the picture could be blank or
    // half drawn.
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QThread::msleep(30);
    }
    // The saved file's format follows the extension of name, so every picture here is written as
    // PNG.
    w->grab().save(dir + QLatin1Char('/') + name);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The Hungarian default locale sets how numbers and dates are shown in every grid below.
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    // The output folder is the first argument, or var/shots under the current directory. mkpath
    // creates any missing parent folders.
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("var/shots");
    QDir().mkpath(dir);
    // Only these three texts are installed: the group-by hint, the empty-grid text and the
    // filter-row prompt that the pictures show.
    ui::Texts::install({
        {QStringLiteral("grid.groupByPrompt"), QStringLiteral("Húzzon ide egy oszlopnevet, hogy aszerint csoportosítsa az adatokat! Kattintson az oszlopok melletti nyílra a szűréshez!")},
        {QStringLiteral("grid.noData"), QStringLiteral("<Nincs adat>")},
        {QStringLiteral("grid.filterRowPrompt"), QStringLiteral("Kattintson ide, hogy szűrést készítsen ...  ")},
    });

    db::MemDataSet ws;
    const QStringList fields{"munkalap_azon", "munkalap_munkalapcim", "munkalap_cegnev", "munkalap_fazis",
                             "munkalap_varos", "munkalap_utca", "munkalap_datum_erkezett", "munkalap_telefon",
                             "munkalap_kategoria", "munkalap_osszeg"};
    // munkalap_datum_erkezett is a date and munkalap_osszeg a double. Every other field is a
    // string, including the flag field, which holds "0" or "1".
    for (const QString &f : fields)
        ws.addField(f, QMetaType(f == QLatin1String("munkalap_datum_erkezett") ? QMetaType::QDate
                                 : f == QLatin1String("munkalap_osszeg") ? QMetaType::Double : QMetaType::QString), 60);
    const QStringList cities{"Budapest", "Szeged", "Pécs", "Győr", "Érd"};
    const QStringList phases{"Felmérésre vár", "Árajánlat", "Kivitelezés"};
    // 40 rows. Every fourth row has a long title and the flag "1". The company alternates by i %
    // 3, the phase by i % 3 and the city by i % 5. The day is 1 + i % 27, so it never goes past 27
    // and every date is valid. For i = 40 the phone number is +36 30 1316760 and the amount is
    // 493824.
    for (int i = 1; i <= 40; ++i)
        ws.appendRow({QStringLiteral("ML-2024-%1").arg(i, 4, 10, QLatin1Char('0')),
                      i % 4 == 0 ? QStringLiteral("Kémény bélelés, két lakás közös kéményével és egy hosszabb megjegyzéssel") : QStringLiteral("Kémény bélelés"),
                      i % 3 ? QStringLiteral("ÁRVÍZTŰRŐ Kft.") : QStringLiteral("Tükörfúró Bt."), phases.at(i % 3),
                      cities.at(i % 5), QStringLiteral("Fő utca %1.").arg(i), QDate(2024, 1 + i % 12, 1 + i % 27),
                      QStringLiteral("+36 30 %1").arg(1000000 + i * 7919), (i % 4 ? QStringLiteral("0") : QStringLiteral("1")), i * 12345.6});
    // the amount and the flag are shown as their fields say, not by the columns
    ws.setMoneyField(QStringLiteral("munkalap_osszeg"));
    ws.setCheckBoxField(QStringLiteral("munkalap_kategoria"));
    ws.open();
    db::DataSource wsSource(&ws);

    // 1. Banded list with a fixed band, and the filter row in use.
    {
        DataGrid grid;
        grid.setWindowTitle(QStringLiteral("Munkalapok"));
        grid.setDataSource(&wsSource);
        const int important = grid.addBand(QStringLiteral("Fontos Adatok"), true);
        const int extra = grid.addBand(QStringLiteral("Kiegészíto adatok"));
        grid.addColumn(fields[0], QStringLiteral("Azonosító"), 110).setBand(important).setReadOnly(true);
        grid.addColumn(fields[1], QStringLiteral("Munkalap cím"), 160).setBand(important);
        grid.addColumn(fields[2], QStringLiteral("Cégnév"), 130).setBand(important).setButtons(true, {}, true);
        grid.addColumn(fields[3], QStringLiteral("Fázis"), 100).setBand(important);
        grid.addColumn(fields[4], QStringLiteral("Város"), 90).setBand(extra);
        grid.addColumn(fields[5], QStringLiteral("Utca"), 120).setBand(extra);
        grid.addColumn(fields[6], QStringLiteral("Érkezett"), 90).setBand(extra);
        grid.addColumn(fields[7], QStringLiteral("Telefon"), 130).setBand(extra);
        grid.addColumn(fields[8], QStringLiteral("Fontos?"), 60).setBand(extra);
        grid.addColumn(fields[9], QStringLiteral("Összeg"), 110).setBand(extra);
        grid.setCellAutoHeight(true);
        // Column 8 of the dataset is munkalap_kategoria, so rows whose flag is "1", which is every
        // fourth row, get a light orange background.
        grid.setRowStyle([&ws](int row) {
            ui::GridRowStyle s;
            if (ws.rowValue(row, 8).toString() == QLatin1String("1"))
                s.background = QColor(255, 235, 200);
            return s;
        });
        grid.resize(1100, 520);
        save(&grid, dir, QStringLiteral("banded-fixed.png"));
        // A 300 px horizontal scroll shows how the banded header behaves when scrolled. The value
        // is reset to 0 so that the next pictures start at the left edge again.
        grid.tableView()->horizontalScrollBar()->setValue(300);
        save(&grid, dir, QStringLiteral("banded-fixed-scrolled.png"));
        grid.tableView()->horizontalScrollBar()->setValue(0);
        grid.setFilterRowVisible(true);
        // Two column filters are set at once, together with a count and a sum in the footer, so
        // one picture shows the filter row and the footer working together.
        grid.setFilterText(fields[2], QStringLiteral("árvíz"));
        grid.setFilterText(fields[4], QStringLiteral("b%"));
        grid.addSummary(fields[1], GridSummary::Kind::Count, QStringLiteral("Össz. tétel: 0"));
        grid.addSummary(fields[9], GridSummary::Kind::Sum, QStringLiteral("### ### ### ###.##"));
        save(&grid, dir, QStringLiteral("filter-row.png"));
        // Clearing the filters first means only the new city filter applies. Since no city
        // contains that text, the grid has no rows and shows the empty-grid text.
        grid.clearFilters();
        grid.setFilterText(fields[4], QStringLiteral("nincs ilyen"));
        save(&grid, dir, QStringLiteral("empty.png"));
    }

    // 2. Grouping by two columns with group sums and the footer.
    {
        DataGrid grid;
        grid.setDataSource(&wsSource);
        grid.addColumn(fields[0], QStringLiteral("Azonosító"), 110);
        grid.addColumn(fields[4], QStringLiteral("Város"), 100);
        grid.addColumn(fields[3], QStringLiteral("Fázis"), 120);
        grid.addColumn(fields[2], QStringLiteral("Cégnév"), 150);
        grid.addColumn(fields[9], QStringLiteral("Összeg"), 130).setDisplayFormat(QStringLiteral("### ### ###"));
        // This sum is placed in the group rows, while the next sum and the count go to the footer
        // at the bottom.
        grid.addSummary(fields[9], GridSummary::Kind::Sum, QStringLiteral("### ### ###"), GridSummary::Place::Group);
        grid.addSummary(fields[9], GridSummary::Kind::Sum, QStringLiteral("### ### ### ###.##"));
        grid.addSummary(fields[0], GridSummary::Kind::Count, QStringLiteral("Össz. tétel: 0"));
        // Groups first by city and then by phase inside each city. After collapseAll, only the
        // rows at positions 0 and 1 of the row model are opened, so open and closed groups appear
        // side by side.
        grid.groupBy({fields[4], fields[3]});
        grid.collapseAll();
        grid.rowModel()->setExpanded(0, true);
        grid.rowModel()->setExpanded(1, true);
        grid.resize(800, 480);
        save(&grid, dir, QStringLiteral("grouped.png"));
    }

    // 3. Cards with photos, and 4. a detail level under the master.
    db::MemDataSet photos;
    photos.addField(QStringLiteral("kf_azon"), QMetaType(QMetaType::Int));
    photos.addField(QStringLiteral("kf_munkalap"), QMetaType(QMetaType::QString), 20);
    photos.addField(QStringLiteral("kf_megjegyzes"), QMetaType(QMetaType::QString), 60);
    photos.addField(QStringLiteral("kf_kep"), QMetaType(QMetaType::QByteArray));
    // The work-sheet key is built from 1 + i % 3, so the 12 photos belong only to ML-2024-0001,
    // 0002 and 0003, four photos each.
    for (int i = 1; i <= 12; ++i)
        photos.appendRow({i, QStringLiteral("ML-2024-%1").arg(1 + i % 3, 4, 10, QLatin1Char('0')),
                          QStringLiteral("Kémény %1. oldalnézet").arg(i), photo(i)});
    {
        photos.open();
        db::DataSource src(&photos);
        DataGrid grid;
        grid.setDataSource(&src);
        grid.addColumn(QStringLiteral("kf_kep"), QStringLiteral("Kép")).setEditorKind(GridEditorKind::Image);
        grid.addColumn(QStringLiteral("kf_azon"), QStringLiteral("Azonosító"));
        grid.addColumn(QStringLiteral("kf_munkalap"), QStringLiteral("Munkalap"));
        grid.addColumn(QStringLiteral("kf_megjegyzes"), QStringLiteral("Megjegyzés"));
        // The card view shows each record as a card with its image field, instead of a table row.
        grid.setViewKind(DataGrid::ViewKind::Card);
        grid.resize(900, 560);
        save(&grid, dir, QStringLiteral("cards.png"));
        // The photo set is closed here so that the master link can be set before it is opened
        // again for the detail level.
        photos.close();
    }
    {
        // Links each photo's kf_munkalap to the current work sheet's munkalap_azon, so the detail
        // rows follow whichever work-sheet row is current.
        photos.setMaster(&ws, {{QStringLiteral("kf_munkalap"), QStringLiteral("munkalap_azon")}});
        photos.open();
        db::DataSource src(&photos);
        DataGrid grid;
        grid.setDataSource(&wsSource);
        grid.addColumn(fields[0], QStringLiteral("Azonosító"), 110);
        grid.addColumn(fields[1], QStringLiteral("Munkalap cím"), 200);
        grid.addColumn(fields[4], QStringLiteral("Város"), 100);
        DataGrid *level = grid.addDetailLevel(QStringLiteral("Fényképek"), &src);
        level->addColumn(QStringLiteral("kf_azon"), QStringLiteral("Azon"), 60);
        level->addColumn(QStringLiteral("kf_megjegyzes"), QStringLiteral("Megjegyzés"), 220);
        level->addColumn(QStringLiteral("kf_kep"), QStringLiteral("Kép"), 120).setEditorKind(GridEditorKind::Image);
        // Taller rows, 70 px, give the image column in the detail level room to show a thumbnail.
        level->tableView()->verticalHeader()->setDefaultSectionSize(70);
        // A one-field, empty dataset gives a second detail level that has no rows, shown next to
        // the level that has photos.
        db::MemDataSet empty;
        empty.addField(QStringLiteral("x"), QMetaType(QMetaType::QString), 10);
        empty.open();
        db::DataSource emptySource(&empty);
        grid.addDetailLevel(QStringLiteral("Tételek"), &emptySource);
        grid.setDetailsExpanded(true);
        // Moves the work-sheet set to position 1, which lies among the first three rows. Each of
        // those rows has four photos, so the opened detail level is not empty.
        ws.moveTo(1);
        grid.resize(800, 600);
        save(&grid, dir, QStringLiteral("detail-level.png"));
    }
    // 5. Group footers under open groups (and always visible), 6. the
    // drop-down of a date column, 7. the calculator of a cell.
    {
        DataGrid grid;
        grid.setDataSource(&wsSource);
        grid.addColumn(fields[0], QStringLiteral("Azonosító"), 110);
        grid.addColumn(fields[4], QStringLiteral("Város"), 100);
        grid.addColumn(fields[6], QStringLiteral("Érkezett"), 100);
        grid.addColumn(fields[2], QStringLiteral("Cégnév"), 150);
        grid.addColumn(fields[9], QStringLiteral("Összeg"), 130).setDisplayFormat(QStringLiteral("### ### ###"));
        // Both of these summaries are placed in group footers. The first picture is taken with
        // default footer visibility, and the second after setGroupFootersVisible(true).
        grid.addSummary(fields[9], GridSummary::Kind::Sum, QStringLiteral("### ### ###"), GridSummary::Place::GroupFooter);
        grid.addSummary(fields[0], GridSummary::Kind::Count, QStringLiteral("Össz. tétel: 0"), GridSummary::Place::GroupFooter);
        grid.addSummary(fields[9], GridSummary::Kind::Sum, QStringLiteral("### ### ### ###.##"));
        grid.groupBy({fields[4]});
        grid.collapseAll();
        grid.rowModel()->setExpanded(0, true);
        grid.resize(800, 480);
        save(&grid, dir, QStringLiteral("group-footers.png"));
        grid.setGroupFootersVisible(true);
        save(&grid, dir, QStringLiteral("group-footers-always.png"));

        // Sets a fixed current date for the date filter, so the menu's content is the same on
        // every run.
        ui::GridDateFilter::setToday(QDate(2024, 6, 12));
        // The timer is started before the menu opens so that the capture runs while the popup is
        // the active popup widget. If no menu is active when it fires, nothing is saved.
        QTimer::singleShot(300, [&dir] {
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                menu->grab().save(dir + QStringLiteral("/date-filter-menu.png"));
                if (auto *year = menu->findChild<QMenu *>(QStringLiteral("year_2024"))) {
                    // Opens the 2024 submenu against the right edge of the menu and processes
                    // events once, so it is painted before it is grabbed.
                    year->popup(menu->mapToGlobal(QPoint(menu->width(), 0)));
                    QApplication::processEvents();
                    year->grab().save(dir + QStringLiteral("/date-filter-year.png"));
                    year->close();
                }
                // Closing the menu ends the popup opened by showFilterMenu, so the program can
                // continue to the next section.
                menu->close();
            }
        });
        grid.showFilterMenu(fields[6], grid.mapToGlobal(QPoint(200, 40)));
    }
    {
        // A separate data source on the same dataset turns on automatic editing for this grid
        // only, so a cell editor can open without a separate edit step.
        db::DataSource editSource(&ws);
        editSource.setAutoEdit(true);
        DataGrid grid;
        grid.setDataSource(&editSource);
        grid.addColumn(fields[0], QStringLiteral("Azonosító"), 110);
        grid.addColumn(fields[9], QStringLiteral("Összeg"), 160).setEditorKind(GridEditorKind::Calc);
        grid.resize(420, 320);
        save(&grid, dir, QStringLiteral("calc-grid.png"));
        // Picks the amount of row 1, makes it current and opens its editor. The editor must then
        // be the focus widget for the calculator to attach to it.
        const QModelIndex cell = grid.rowModel()->index(1, ws.fieldIndex(fields[9]));
        grid.tableView()->setCurrentIndex(cell);
        grid.tableView()->edit(cell);
        if (auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget())) {
            if (ui::CalculatorPopup *pop = ui::CalculatorPopup::openFor(edit)) {
                // Sends each key straight to the calculator popup and handles it synchronously,
                // without a real keyboard.
                auto typeKey = [pop](int key, const QString &text) {
                    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
                    QApplication::sendEvent(pop, &e);
                };
                // Typing "/0" and Return divides by zero, so the next pictures show the cell and
                // the calculator in that state.
                typeKey(Qt::Key_Slash, QStringLiteral("/"));
                typeKey(Qt::Key_0, QStringLiteral("0"));
                typeKey(Qt::Key_Return, QString());
                save(&grid, dir, QStringLiteral("calc-cell.png"));
                pop->grab().save(dir + QStringLiteral("/calc-popup-error.png"));
                // After Delete, "42+" is typed so that the last picture shows an expression being
                // entered.
                typeKey(Qt::Key_Delete, QString());
                typeKey(Qt::Key_4, QStringLiteral("4"));
                typeKey(Qt::Key_2, QStringLiteral("2"));
                typeKey(Qt::Key_Plus, QStringLiteral("+"));
                pop->grab().save(dir + QStringLiteral("/calc-popup.png"));
                pop->close();
            }
        }
    }
    // The program ends without entering the event loop. Only the processEvents rounds above ever
    // ran events.
    return 0;
}
