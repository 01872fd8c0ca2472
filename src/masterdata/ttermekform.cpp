/*
 * The products window. An editable data set over the product table is shown in the shared frame as
 * a banded grid with one band without a caption. An Excel button is added among the top-panel
 * buttons. A BeforePost hook refuses a row without a name. Export first commits any open cell
 * editor and then writes the grid's table. Closing asks about unsaved changes through the closing
 * guard.
 */
#include "masterdata/ttermekform.h"

#include "masterdata/adatablakresz.h"

#include "data/kapcsolat.h"
#include "db/datasource.h"
#include "db/dberror.h"
#include "db/sqldataset.h"
#include "generic/exportcommands.h"
#include "widgets/closingguard.h"
#include "widgets/datagrid.h"
#include "widgets/dbnavigator.h"
#include "widgets/gridtableview.h"
#include "widgets/dialogs.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QPushButton>

namespace {

const QString kCikkSzam = QStringLiteral("Termek_CikkSzam");
const QString kMegnevezes = QStringLiteral("Termek_Megnevezes");

} // namespace

TTermekForm::TTermekForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TermekForm"));
    setWindowTitle(QStringLiteral("Termékek"));

    TermekQuery = new db::SqlDataSet(MyConnection(), QStringLiteral("Select * from termek"), this);
    TermekQuery->setUpdateTable(QStringLiteral("termek"));
    TermekDataSource = new db::DataSource(TermekQuery, this);
    // The hook uses this as its context object, so it ends when the form is destroyed.
    TermekQuery->addHook(db::DataSet::Event::BeforePost, this, [this](db::DataSet &d) { PostElott(d); });

    // The button is created before the frame so it can be passed in FelsoGombok. The frame places
    // it before the close button, aligned to the bottom.
    ExportGomb = new QPushButton(QStringLiteral("Excel"), this);
    ExportGomb->setObjectName(QStringLiteral("ExportGomb"));
    ExportGomb->setToolTip(QStringLiteral("Táblázatos üzemmód adatainak kimentése Excelbe"));
    connect(ExportGomb, &QPushButton::clicked, this, [this] { ExcelExport(); });

    TAdatAblakTerv terv;
    terv.KeresesiMezo = kMegnevezes;
    terv.KeresesSugo = QStringLiteral("A terméknév eleje");
    terv.KilepesFelirat = QStringLiteral("Bezár");
    terv.KeresesCsoport = QStringLiteral(" Keresés terméknévre ");
    terv.FelsoGombok = {ExportGomb};
    const TAdatAblakResz r = AdatAblakFelepit(this, TermekDataSource, terv);
    BezarGomb = r.Kilepes;
    BezarGomb->setObjectName(QStringLiteral("BezarGomb"));
    KeresesEdit = r.Kereses;
    TermekNavigator = r.Navigator;
    TermekNavigator->setObjectName(QStringLiteral("TermekNavigator"));

    TermekGrid = r.Grid;
    TermekGrid->setObjectName(QStringLiteral("TermekGrid"));
    // The single level "Összes termék": a banded view with one band, without
    // a caption and so without a band row. The band is not frozen at the left:
    // it holds every column, which then scroll and stretch as one table.
    TermekGrid->setAccessibleName(QStringLiteral("Összes termék"));
    TermekGrid->beginUpdate();
    TermekGrid->setViewKind(ui::DataGrid::ViewKind::Banded);
    // A band with an empty caption is added, and the index it returns is passed to every column
    // below so that all of them sit in that one band.
    const int band = TermekGrid->addBand(QString());
    // The database gives the article number; nobody types it.
    TermekGrid->addColumn(kCikkSzam, QStringLiteral("Cikkszám"), 80).setReadOnly(true).setBand(band);
    TermekGrid->addColumn(kMegnevezes, QStringLiteral("Megnevezés"), 280).setBand(band);
    TermekGrid->addColumn(QStringLiteral("Termek_egysegar"), QStringLiteral("Egységár (nettó)"), 125)
        .setEditorKind(ui::GridEditorKind::Calc)
        .setBand(band);
    TermekGrid->addColumn(QStringLiteral("Termek_Munkadij"), QStringLiteral("Munkadíj"), 100)
        .setEditorKind(ui::GridEditorKind::Calc)
        .setBand(band);
    TermekGrid->addColumn(QStringLiteral("Termek_MennyisegiEgyseg"), QStringLiteral("Menny. egys."), 100).setBand(band);
    // Only values in the 16-bit signed range are accepted.
    TermekGrid->addColumn(QStringLiteral("Termek_AfaKulcs"), QStringLiteral("Áfa kulcs"), 85)
        .setEditorKind(ui::GridEditorKind::Calc)
        .setRange(-32768, 32767, 0)
        .setBand(band);
    TermekGrid->addColumn(QStringLiteral("ITJ"), QStringLiteral("ITJ / VTSZ"), 90).setBand(band);
    TermekGrid->endUpdate();
    // The columns keep their widths (the grid's own fill would make them all
    // equal and cut the payment choices); the last one takes the rest.
    TermekGrid->tableView()->horizontalHeader()->setStretchLastSection(true);
    TermekGrid->setCellAutoHeight(true);
    TermekGrid->setRowIndicatorVisible(true);
    TermekGrid->setColumnChooserEnabled(true);
    // This replaces the frame's "<Nincs adat>" empty text with one without the angle brackets.
    TermekGrid->setEmptyText(QStringLiteral("Nincs adat"));

    TermekQuery->open();
}

TTermekForm::~TTermekForm() = default;

void TTermekForm::PostElott(db::DataSet &d)
{
    // Said here rather than as the server's "cannot be null".
    if (d.asString(kMegnevezes).trimmed().isEmpty()) {
        // After the warning, the throw makes the data set stop the post.
        ui::Dialogs::warning(this, QStringLiteral("A megnevezést nem töltötte ki!"));
        throw db::Abort();
    }
}

ui::ExportResult TTermekForm::ExcelExport(const QDateTime &mikor)
{
    // Committing the editor first makes sure a value still being typed into a cell is part of the
    // exported table.
    ui::ClosingGuard::commitOpenEditor(TermekGrid);
    // The table is exported with the window title. The file name is built from "TermekLista" and
    // the time given in mikor.
    return ExportCommands::excelStamped(this, TermekGrid->exportTable(windowTitle()), QStringLiteral("TermekLista"),
                                        mikor);
}

QSize TTermekForm::sizeHint() const
{
    // The starting size in the main window's MDI area: 960 by 600.
    return QSize(960, 600);
}

void TTermekForm::closeEvent(QCloseEvent *e)
{
    ui::ClosingGuard orseg(this);
    // The grid is added to the guard together with the data set, so its open editor is also
    // handled before the save question.
    orseg.addGrid(TermekGrid).add(TermekQuery, QStringLiteral("A módosított termék adatot menti?"));
    // release() returns false when the pending change stays; the close is then refused.
    if (!orseg.release()) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}
