/*
 * Builds a tabbed demonstration dialog of the data widgets over the worksheet database: a banded
 * grid, a card grid, a master-detail grid, a grouped grid and a form of data-aware editors. Each
 * page creates its own data set and wraps it in a DataSource owned by the dialog. It then
 * configures the widget and opens the data set. Grid pages go through racsOldal, which adds quick
 * search, the export, print and column-chooser buttons, and a navigator. A "--lap=N" argument
 * selects page N at the end of the constructor; when several are given, the last one wins.
 */
#include "kitbemutato.h"

#include "data/kapcsolat.h"
#include "db/datasource.h"
#include "db/sqldataset.h"
#include "widgets/datagrid.h"
#include "widgets/dbcalcedit.h"
#include "widgets/dbcheckbox.h"
#include "widgets/dbdateedit.h"
#include "widgets/dbmemoedit.h"
#include "widgets/dbnavigator.h"
#include "widgets/dbtextedit.h"
#include "generic/exportcommands.h"
#include "widgets/exporttable.h"
#include "widgets/layoutform.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// A data set over the demo database, owned by the window.
db::SqlDataSet *adathalmaz(QObject *szulo, const QString &sql, const QString &tabla, int portion = 0)
{
    // The data set is parented to szulo, so it is freed with the dialog. The update table names
    // where edits are written. portion goes to setFetchRows; the pages pass 100, 50 or the default
    // 0.
    auto *ds = new db::SqlDataSet(MyConnection(), sql, szulo);
    ds->setUpdateTable(tabla);
    ds->setFetchRows(portion);
    return ds;
}

ui::ExportTable exportTabla(ui::DataGrid *grid, const QString &cim)
{
    // Called inside each button's handler, so the table is taken when the button is clicked, not
    // when the page is built.
    return grid->exportTable(cim);
}

// A grid with a navigator and the search, export and print buttons under it.
QWidget *racsOldal(ui::DataGrid *grid, db::DataSource *forras, const QString &cim)
{
    auto *lap = new QWidget;
    auto *l = new QVBoxLayout(lap);
    auto *felso = new QHBoxLayout;
    auto *kereses = new QLineEdit;
    kereses->setPlaceholderText(QStringLiteral("Gyorskeresés (első oszlop)"));
    auto *talalat = new QLabel;
    // The connection's context is lap, so it ends with the page. Empty text clears the message,
    // and a false result from incrementalSearch shows "Nincs találat".
    QObject::connect(kereses, &QLineEdit::textEdited, lap, [grid, talalat](const QString &szoveg) {
        talalat->setText(szoveg.isEmpty() || grid->incrementalSearch(szoveg) ? QString() : QStringLiteral("Nincs találat"));
    });
    felso->addWidget(kereses);
    felso->addWidget(talalat, 1);
    auto *excel = new QPushButton(QStringLiteral("Excel"));
    auto *html = new QPushButton(QStringLiteral("Html"));
    auto *nyomtat = new QPushButton(QStringLiteral("Nyomtatás"));
    auto *oszlopok = new QPushButton(QStringLiteral("Oszlopok"));
    // Laid out in this order, so the column chooser sits before the export buttons although it is
    // created last.
    for (QPushButton *b : {oszlopok, excel, html, nyomtat})
        felso->addWidget(b);
    // [=] copies the pointers and the caption into the handler; each handler uses lap as the
    // parent of what it opens.
    QObject::connect(excel, &QPushButton::clicked, lap, [=] { ExportCommands::excelList(lap, exportTabla(grid, cim), cim); });
    QObject::connect(html, &QPushButton::clicked, lap, [=] { ExportCommands::htmlList(lap, exportTabla(grid, cim), cim); });
    QObject::connect(nyomtat, &QPushButton::clicked, lap, [=] { ExportCommands::printPreview(lap, exportTabla(grid, cim), cim); });
    // The chooser opens just under the button's bottom-left corner, in screen coordinates.
    QObject::connect(oszlopok, &QPushButton::clicked, lap, [=] { grid->showColumnChooser(oszlopok->mapToGlobal(QPoint(0, oszlopok->height()))); });
    l->addLayout(felso);
    l->addWidget(grid, 1);
    // The navigator works on the same source as the grid, so both move the same current row.
    auto *nav = new ui::DbNavigator(forras);
    nav->setInfoPanelVisible(true);
    l->addWidget(nav);
    return lap;
}

} // namespace

TKitBemutatoForm::TKitBemutatoForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("KitBemutatoForm"));
    setWindowTitle(QStringLiteral("Vezérlők bemutatója (fejlesztői eszköz)"));
    resize(1400, 850);
    // Kept as a member so the constructor's last step can pick the starting page.
    m_lapok = new QTabWidget(this);
    auto *l = new QVBoxLayout(this);
    l->addWidget(m_lapok);

    // 1. banded list with a fixed band, filter row, footer, incremental search
    {
        // A fetch portion of 100; munkalap_azon is the key the data set uses to find the row it
        // writes.
        auto *ds = adathalmaz(this, QStringLiteral("Select * from munkalap order by munkalap_azon"), QStringLiteral("munkalap"), 100);
        ds->setKeyFields({QStringLiteral("munkalap_azon")});
        auto *forras = new db::DataSource(ds, this);
        auto *grid = new ui::DataGrid;
        grid->setObjectName(QStringLiteral("SavosLista"));
        grid->setDataSource(forras);
        const int fontos = grid->addBand(QStringLiteral("Fontos Adatok"), true);
        const int kieg = grid->addBand(QStringLiteral("Kiegészíto adatok"));
        const QList<QPair<QString, QString>> oszlopok{
            {QStringLiteral("munkalap_azon"), QStringLiteral("Azonosító")}, {QStringLiteral("munkalap_munkalapcim"), QStringLiteral("Munkalap cím")},
            {QStringLiteral("munkalap_cegnev"), QStringLiteral("Cégnév")}, {QStringLiteral("munkalap_fazis"), QStringLiteral("Fázis")},
            {QStringLiteral("munkalap_iranyitoszam"), QStringLiteral("Irszám")}, {QStringLiteral("munkalap_varos"), QStringLiteral("Város")},
            {QStringLiteral("munkalap_utca"), QStringLiteral("Utca")}, {QStringLiteral("munkalap_datum_erkezett"), QStringLiteral("Érkezett")},
            {QStringLiteral("munkalap_vallalasi_osszeg"), QStringLiteral("Vállalási összeg")}, {QStringLiteral("munkalap_kategoria"), QStringLiteral("Fontos?")}};
        // The first four columns (id, title, company, phase) go to the "Fontos Adatok" band and
        // the rest to the second band.
        for (int i = 0; i < oszlopok.size(); ++i)
            grid->addColumn(oszlopok.at(i).first, oszlopok.at(i).second).setBand(i < 4 ? fontos : kieg);
        grid->column(QStringLiteral("munkalap_azon"))->setReadOnly(true);
        grid->column(QStringLiteral("munkalap_kategoria"))->setEditorKind(ui::GridEditorKind::Check);
        grid->column(QStringLiteral("munkalap_vallalasi_osszeg"))->setDisplayFormat(QStringLiteral("### ### ###"));
        grid->column(QStringLiteral("munkalap_cegnev"))->setButtons(true);
        grid->setViewKind(ui::DataGrid::ViewKind::Banded);
        grid->setFilterRowVisible(true);
        // The third argument of each summary is its display format or text.
        grid->addSummary(QStringLiteral("munkalap_azon"), ui::GridSummary::Kind::Count, QStringLiteral("Össz.: 0"));
        grid->addSummary(QStringLiteral("munkalap_vallalasi_osszeg"), ui::GridSummary::Kind::Sum, QStringLiteral("### ### ###"));
        grid->setFooterVisible(true);
        grid->setCellAutoHeight(true);
        // Opened only after the grid and its columns are configured.
        ds->open();
        m_lapok->addTab(racsOldal(grid, forras, QStringLiteral("Munkalapok")), QStringLiteral("Sávos lista"));
    }

    // 2. card view of the chimney photos
    {
        // A fetch portion of 50; kf_kep is named as the compressed image field the Image editor
        // shows.
        auto *ds = adathalmaz(this, QStringLiteral("Select * from kemeny_fenykepek order by kf_azon"), QStringLiteral("kemeny_fenykepek"), 50);
        ds->setCompressedBlobField(QStringLiteral("kf_kep"));
        auto *forras = new db::DataSource(ds, this);
        auto *grid = new ui::DataGrid;
        grid->setObjectName(QStringLiteral("Kartyak"));
        grid->setDataSource(forras);
        grid->addColumn(QStringLiteral("kf_azon"), QStringLiteral("Azonosító"));
        grid->addColumn(QStringLiteral("kf_kep"), QStringLiteral("Kép")).setEditorKind(ui::GridEditorKind::Image);
        grid->addColumn(QStringLiteral("kf_megjegyzes"), QStringLiteral("Megjegyzés:"));
        grid->setViewKind(ui::DataGrid::ViewKind::Card);
        ds->open();
        m_lapok->addTab(racsOldal(grid, forras, QStringLiteral("Fényképek")), QStringLiteral("Kártyák"));
    }

    // 3. master rows with their chimneys and devices as detail levels
    {
        auto *ds = adathalmaz(this, QStringLiteral("Select * from munkalap order by munkalap_azon"), QStringLiteral("munkalap"));
        ds->setKeyFields({QStringLiteral("munkalap_azon")});
        auto *forras = new db::DataSource(ds, this);
        auto *kemeny = adathalmaz(this, QStringLiteral("Select * from kemeny order by kemeny_azon"), QStringLiteral("kemeny"));
        // The detail data sets are bound to the master by field pairs (detail field, master
        // field), so chimneys and items follow the current worksheet row.
        kemeny->setMaster(ds, {{QStringLiteral("kemeny_munkalap_azon"), QStringLiteral("munkalap_azon")}});
        auto *kemenyForras = new db::DataSource(kemeny, this);
        auto *allomany = adathalmaz(this, QStringLiteral("Select * from munkalap_tetelek order by mt_tetelcsoport_azon, mt_sorrend"), QStringLiteral("munkalap_tetelek"));
        allomany->setMaster(ds, {{QStringLiteral("mt_munkalap_azon"), QStringLiteral("munkalap_azon")}});
        auto *tetelForras = new db::DataSource(allomany, this);
        auto *grid = new ui::DataGrid;
        grid->setObjectName(QStringLiteral("Reszletek"));
        grid->setDataSource(forras);
        for (const QString &m : {QStringLiteral("munkalap_azon"), QStringLiteral("munkalap_cegnev"), QStringLiteral("munkalap_fazis"), QStringLiteral("munkalap_varos")})
            grid->addColumn(m);
        // addDetailLevel returns the child grid for the level; its columns are added to that grid,
        // not to the master.
        ui::DataGrid *kemenyek = grid->addDetailLevel(QStringLiteral("Kémények"), kemenyForras);
        for (const QString &m : {QStringLiteral("kemeny_azon"), QStringLiteral("kemeny_t_munkajellege"), QStringLiteral("kemeny_kurto_atmeroje"), QStringLiteral("kemeny_megjegyzes")})
            kemenyek->addColumn(m);
        ui::DataGrid *tetelek = grid->addDetailLevel(QStringLiteral("Tételek"), tetelForras);
        for (const QString &m : {QStringLiteral("mt_Termek_Megnevezes"), QStringLiteral("mt_mennyiseg"), QStringLiteral("mt_Termek_egysegar")})
            tetelek->addColumn(m);
        grid->setDetailsExpanded(true);
        // The master is opened before its two detail data sets.
        ds->open();
        kemeny->open();
        allomany->open();
        m_lapok->addTab(racsOldal(grid, forras, QStringLiteral("Részletek")), QStringLiteral("Részletek"));
    }

    // 4. items grouped by two columns with group and footer sums
    {
        auto *ds = adathalmaz(this, QStringLiteral(
            "select t.mt_azon, t.mt_munkalap_azon, m.munkalap_fazis, t.mt_Termek_Megnevezes, t.mt_mennyiseg,"
            " t.mt_Termek_egysegar, t.mt_mennyiseg * t.mt_Termek_egysegar as osszesen"
            " from munkalap_tetelek t join munkalap m on m.munkalap_azon = t.mt_munkalap_azon order by t.mt_azon"),
            QStringLiteral("munkalap_tetelek"));
        // Read-only, since the rows come from a join and osszesen is computed.
        ds->setReadOnly(true);
        auto *forras = new db::DataSource(ds, this);
        auto *grid = new ui::DataGrid;
        grid->setObjectName(QStringLiteral("Csoportositas"));
        grid->setDataSource(forras);
        grid->addColumn(QStringLiteral("munkalap_fazis"), QStringLiteral("Fázis"));
        grid->addColumn(QStringLiteral("mt_munkalap_azon"), QStringLiteral("Munkalap"));
        grid->addColumn(QStringLiteral("mt_Termek_Megnevezes"), QStringLiteral("Megnevezés"));
        grid->addColumn(QStringLiteral("mt_mennyiseg"), QStringLiteral("Mennyiség"));
        grid->addColumn(QStringLiteral("mt_Termek_egysegar"), QStringLiteral("Nettó ár")).setDisplayFormat(QStringLiteral("### ### ###"));
        grid->addColumn(QStringLiteral("osszesen"), QStringLiteral("Összesen")).setDisplayFormat(QStringLiteral("### ### ###"));
        // Group place: a sum per group. The next line adds the footer total, formatted with two
        // decimals.
        grid->addSummary(QStringLiteral("osszesen"), ui::GridSummary::Kind::Sum, QStringLiteral("### ### ###"), ui::GridSummary::Place::Group);
        grid->addSummary(QStringLiteral("osszesen"), ui::GridSummary::Kind::Sum, QStringLiteral("### ### ### ###.##"));
        grid->addSummary(QStringLiteral("mt_Termek_Megnevezes"), ui::GridSummary::Kind::Count, QStringLiteral("Össz. tétel: 0"));
        grid->setFooterVisible(true);
        ds->open();
        // Rows nest first by phase, then by worksheet id; expandAll opens every group.
        grid->groupBy({QStringLiteral("munkalap_fazis"), QStringLiteral("mt_munkalap_azon")});
        grid->expandAll();
        m_lapok->addTab(racsOldal(grid, forras, QStringLiteral("Tételek")), QStringLiteral("Csoportosítás"));
    }

    // 5. a row form: data-aware editors on a layout form
    {
        // A data set separate from the first page's, so the form keeps its own current row.
        auto *ds = adathalmaz(this, QStringLiteral("Select * from munkalap order by munkalap_azon"), QStringLiteral("munkalap"));
        ds->setKeyFields({QStringLiteral("munkalap_azon")});
        auto *forras = new db::DataSource(ds, this);
        auto *lap = new QWidget;
        auto *l = new QVBoxLayout(lap);
        auto *urlap = new ui::LayoutForm;
        urlap->addGroup(QStringLiteral("Tulajdonos"), QStringLiteral(" Tulajdonos adatai "));
        // The arguments are the item's name, the editor, its group and its label. The checkbox on
        // the Lift item gets no label, since its caption is in the box.
        urlap->addItem(QStringLiteral("Nev"), new ui::DbTextEdit(forras, QStringLiteral("munkalap_cegnev")), QStringLiteral("Tulajdonos"), QStringLiteral(" Név "));
        urlap->addItem(QStringLiteral("Utca"), new ui::DbTextEdit(forras, QStringLiteral("munkalap_utca")), QStringLiteral("Tulajdonos"), QStringLiteral(" Utca "));
        urlap->addItem(QStringLiteral("Varos"), new ui::DbTextEdit(forras, QStringLiteral("munkalap_varos")), QStringLiteral("Tulajdonos"), QStringLiteral(" Város "));
        urlap->addGroup(QStringLiteral("Egyeb"), QStringLiteral(" Egyéb "));
        urlap->addItem(QStringLiteral("Erkezett"), new ui::DbDateEdit(forras, QStringLiteral("munkalap_datum_kivitelezes")), QStringLiteral("Egyeb"), QStringLiteral(" Kivitelezés "));
        urlap->addItem(QStringLiteral("Osszeg"), new ui::DbCalcEdit(forras, QStringLiteral("munkalap_vallalasi_osszeg")), QStringLiteral("Egyeb"), QStringLiteral(" Vállalási összeg "));
        urlap->addItem(QStringLiteral("Lift"), new ui::DbCheckBox(QStringLiteral(" Van lift?"), forras, QStringLiteral("munkalap_is_lift")), QStringLiteral("Egyeb"));
        urlap->addItem(QStringLiteral("Megjegyzes"), new ui::DbMemoEdit(forras, QStringLiteral("munkalap_megjegyzes")), QStringLiteral("Egyeb"), QStringLiteral(" Megjegyzés "));
        l->addWidget(urlap);
        l->addStretch(1);
        auto *nav = new ui::DbNavigator(forras);
        nav->setInfoPanelVisible(true);
        l->addWidget(nav);
        // Opened after all editors are bound to the source.
        ds->open();
        m_lapok->addTab(lap, QStringLiteral("Szerkesztők"));
    }

    // "--lap=N" opens on page N (for screenshots)
    for (const QString &arg : QApplication::arguments())
        if (arg.startsWith(QStringLiteral("--lap=")))
            m_lapok->setCurrentIndex(arg.mid(6).toInt());
}
