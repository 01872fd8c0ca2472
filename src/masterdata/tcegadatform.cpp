/*
 * The companies window. One editable data set over the company table drives the shared frame's
 * grid. Four more data sets are opened with it: the two discount tables follow the current company
 * through its number, and each shows the name of the product group or product for its stored key.
 * New rows take their number from a server function in a NewRecord hook. Changing the postcode
 * fills in the city while a row is being edited. Closing goes through a guard that asks about a
 * pending change.
 */
#include "masterdata/tcegadatform.h"

#include "masterdata/adatablakresz.h"

#include "data/kapcsolat.h"
#include "data/taroltejarasmeghivas.h"
#include "db/datasource.h"
#include "db/dberror.h"
#include "db/sqldataset.h"
#include "widgets/closingguard.h"
#include "widgets/datagrid.h"
#include "widgets/dbnavigator.h"
#include "widgets/gridtableview.h"
#include "widgets/dialogs.h"
#include "worksheets/munkalapallomanyok.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QPushButton>

namespace {

// The field names are kept as constants because the hooks, the grid columns and the master links
// all refer to them.
const QString kCnr = QStringLiteral("Cegadat_Cnr");
const QString kCegnev = QStringLiteral("Cegadat_Cegnev");
const QString kIrszam = QStringLiteral("Cegadat_Iranyitoszam");
const QString kVaros = QStringLiteral("Cegadat_Varos");

} // namespace

TCegadatForm::TCegadatForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CegadatForm"));
    setWindowTitle(QStringLiteral("Cégek "));

    // Rows are read with the plain select, and changes are written back to the cegadat table with
    // Cegadat_Cnr as the row key.
    CegadatQuery = new db::SqlDataSet(MyConnection(), QStringLiteral("Select * from cegadat"), this);
    CegadatQuery->setUpdateTable(QStringLiteral("cegadat"));
    CegadatQuery->setKeyFields({kCnr});
    CegadatDataSource = new db::DataSource(CegadatQuery, this);
    // The hook and the fieldChanged connection both take this as their context object, so they
    // stop when the form is destroyed.
    CegadatQuery->addHook(db::DataSet::Event::NewRecord, this, [this](db::DataSet &d) { UjSor(d); });
    connect(CegadatQuery, &db::DataSet::fieldChanged, this, &TCegadatForm::MezoValtozott);

    TermekCsoportQuery = new db::SqlDataSet(
        MyConnection(), QStringLiteral("Select termekcsop_sajatazon,termekcsop_megnevezes from termekcsoport"), this);
    TermekQuery = new db::SqlDataSet(MyConnection(), QStringLiteral("Select Termek_CikkSzam,Termek_Megnevezes from termek"),
                                     this);
    CsopKedvezmenyQuery = new db::SqlDataSet(MyConnection(), QStringLiteral("Select * from cegadat_csop_kedvezmeny"), this);
    CsopKedvezmenyQuery->setUpdateTable(QStringLiteral("cegadat_csop_kedvezmeny"));
    // The detail field cegadat_cseng_cnr is linked to the master's Cegadat_Cnr, so the group
    // discounts shown are always those of the current company row.
    CsopKedvezmenyQuery->setMaster(CegadatQuery, {{QStringLiteral("cegadat_cseng_cnr"), kCnr}});
    // The added column termekcsop_megnevezes is looked up by matching cegadat_cseng_termcsop_azon
    // against termekcsop_sajatazon in the product-group set.
    CsopKedvezmenyQuery->addLookupField(QStringLiteral("termekcsop_megnevezes"), QStringLiteral("cegadat_cseng_termcsop_azon"),
                                        TermekCsoportQuery, QStringLiteral("termekcsop_sajatazon"),
                                        QStringLiteral("termekcsop_megnevezes"));
    KedvezmenyQuery = new db::SqlDataSet(MyConnection(), QStringLiteral("Select * from cegadat_kedvezmeny"), this);
    KedvezmenyQuery->setUpdateTable(QStringLiteral("cegadat_kedvezmeny"));
    KedvezmenyQuery->setMaster(CegadatQuery, {{QStringLiteral("cegadat_eng_cnr"), kCnr}});
    // In the same way, Termek_Megnevezes comes from the product set, matched through
    // cegadat_eng_termek_azon against Termek_CikkSzam.
    KedvezmenyQuery->addLookupField(QStringLiteral("Termek_Megnevezes"), QStringLiteral("cegadat_eng_termek_azon"),
                                    TermekQuery, QStringLiteral("Termek_CikkSzam"), QStringLiteral("Termek_Megnevezes"));

    TAdatAblakTerv terv;
    terv.KeresesiMezo = kCegnev;
    terv.KeresesSugo = QStringLiteral("A cégnév eleje");
    terv.KilepesFelirat = QStringLiteral("Bezár");
    // A non-empty group title selects the layout with the search box inside a titled group and the
    // close button at the right end.
    terv.KeresesCsoport = QStringLiteral(" Keresés cégnévre ");
    const TAdatAblakResz r = AdatAblakFelepit(this, CegadatDataSource, terv);
    BezarGomb = r.Kilepes;
    // The frame named the button KilepesGomb; the name is changed to match this form's member.
    BezarGomb->setObjectName(QStringLiteral("BezarGomb"));
    KeresesEdit = r.Kereses;
    CegadatNavigator = r.Navigator;
    CegadatNavigator->setObjectName(QStringLiteral("CegadatNavigator"));
    CegadatGrid = r.Grid;
    CegadatGrid->setObjectName(QStringLiteral("CegadatGrid"));
    // The columns are added between beginUpdate and endUpdate, so the grid is rebuilt once rather
    // than once per column.
    CegadatGrid->beginUpdate();
    // The number is set by UjSor from the server, so the column is read-only.
    CegadatGrid->addColumn(kCnr, QStringLiteral("Sorszám"), 70).setReadOnly(true);
    CegadatGrid->addColumn(kCegnev, QStringLiteral("Cégnév"), 190);
    CegadatGrid->addColumn(QStringLiteral("Cegadat_FoTelefon"), QStringLiteral("Telefon"), 95);
    CegadatGrid->addColumn(kIrszam, QStringLiteral("IrSzám"), 62);
    CegadatGrid->addColumn(kVaros, QStringLiteral("Város"), 120);
    CegadatGrid->addColumn(QStringLiteral("Cegadat_Utca"), QStringLiteral("Utca"), 160);
    // The column stores K or A and shows them as the two payment-method choices.
    CegadatGrid->addColumn(QStringLiteral("Cegadat_AlapertFizmod"), QStringLiteral("Fizetési mód"), 170)
        .setRadioItems({{QStringLiteral("K"), QStringLiteral("Készpénz")}, {QStringLiteral("A"), QStringLiteral("Átutalás")}});
    CegadatGrid->addColumn(QStringLiteral("Cegadat_Bankszamlaszam"), QStringLiteral("Számlaszám"), 170);
    // The column starts hidden; the column chooser enabled below lets the user show it. The range
    // is that of a 16-bit signed integer.
    CegadatGrid->addColumn(QStringLiteral("Cegadat_KesedelmiKamatSzazalek"), QStringLiteral("Késedelmi Kamat"), 90)
        .setEditorKind(ui::GridEditorKind::Calc)
        .setRange(-32768, 32767, 0)
        .setVisible(false);
    CegadatGrid->addColumn(QStringLiteral("cegadat_email"), QStringLiteral("e-mail"), 150);
    CegadatGrid->endUpdate();
    // The columns keep their widths (the grid's own fill would make them all
    // equal and cut the payment choices); the last one takes the rest.
    CegadatGrid->tableView()->horizontalHeader()->setStretchLastSection(true);
    CegadatGrid->setCellAutoHeight(true);
    CegadatGrid->setRowIndicatorVisible(true);
    // A count of rows is shown under the name column, in the footer that is turned on next.
    CegadatGrid->addSummary(kCegnev, ui::GridSummary::Kind::Count, QStringLiteral("0 cég"));
    CegadatGrid->setFooterVisible(true);
    CegadatGrid->setColumnChooserEnabled(true);

    // The company set is opened first, then the two lookup sources and the two detail sets linked
    // to it.
    CegadatQuery->open();
    TermekCsoportQuery->open();
    TermekQuery->open();
    CsopKedvezmenyQuery->open();
    KedvezmenyQuery->open();
}

TCegadatForm::~TCegadatForm() = default;

// Every row started asks the server for its number, whether or not it is
// posted later: a number once given is never handed out again.
void TCegadatForm::UjSor(db::DataSet &d)
{
    // The server's answer is trimmed. An empty answer throws a DbError, so the new row never gets
    // an empty key.
    const QString cnr = SqlHiv(QStringLiteral("generate_cegadat_cnr()"), HivasFuggv).trimmed();
    if (cnr.isEmpty())
        throw db::DbError(0, QStringLiteral("A szerver nem adott új cégszámot."));
    d.setValue(kCnr, cnr);
}

// The city follows a known postcode while the row is being edited; an
// unknown one leaves the city as it was.
void TCegadatForm::MezoValtozott(const QString &mezo)
{
    // The field name is compared without regard to case. The check passes only while editing, so
    // rows being loaded or scrolled do not start a lookup. Setting Varos below raises fieldChanged
    // again, but that call returns here because the field name does not match.
    if (mezo.compare(kIrszam, Qt::CaseInsensitive) != 0 || !CegadatQuery->isEditing())
        return;
    QString varos;
    try {
        varos = VarosIranyitoszambol(CegadatQuery->asString(kIrszam));
    } catch (const db::DbError &h) {
        // The postcode typed stays; only the city is not looked up.
        ui::Dialogs::error(this, h.text());
        return;
    }
    // An unknown postcode returns an empty string, and in that case the city is not changed.
    if (!varos.isEmpty())
        CegadatQuery->setValue(kVaros, varos);
}

QSize TCegadatForm::sizeHint() const
{
    return QSize(1240, 600);
}

void TCegadatForm::closeEvent(QCloseEvent *e)
{
    ui::ClosingGuard orseg(this);
    orseg.addGrid(CegadatGrid).add(CegadatQuery, QStringLiteral("A módosított cég adatot menti?"));
    // release() returns false when the pending change stays, for example when saving it failed. In
    // that case the close is refused and the window remains open.
    if (!orseg.release()) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}
