/*
 * The city window. An editable data set over the city table, ordered by name, is shown in the
 * shared frame with a name column and a postcode column. The BeforePost hook trims both fields and
 * requires both. It then uses a count query to check that no other row has the same name and
 * postcode. The trimmed values are written back only when the row passes all the checks. Closing
 * asks about a pending change through the closing guard.
 */
#include "masterdata/tvarosform.h"

#include "masterdata/adatablakresz.h"

#include "data/kapcsolat.h"
#include "db/datasource.h"
#include "db/dberror.h"
#include "db/sqldataset.h"
#include "db/statement.h"
#include "widgets/closingguard.h"
#include "widgets/datagrid.h"
#include "widgets/dbnavigator.h"
#include "widgets/dialogs.h"

#include <QCloseEvent>

namespace {

const QString kNev = QStringLiteral("Varos_nev");
const QString kIrszam = QStringLiteral("Varos_irszam");

} // namespace

TVarosForm::TVarosForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("VarosForm"));
    setWindowTitle(QStringLiteral("Városok"));

    VarosQuery = new db::SqlDataSet(MyConnection(), QStringLiteral("Select * from varos order by Varos_nev"), this);
    VarosQuery->setUpdateTable(QStringLiteral("varos"));
    VarosDataSource = new db::DataSource(VarosQuery, this);
    VarosQuery->addHook(db::DataSet::Event::BeforePost, this, [this](db::DataSet &d) { PostElott(d); });

    const TAdatAblakResz r = AdatAblakFelepit(this, VarosDataSource, kNev, QStringLiteral("Keresés a város nevében"));
    KilepesGomb = r.Kilepes;
    KeresesEdit = r.Kereses;
    VarosGrid = r.Grid;
    VarosGrid->setObjectName(QStringLiteral("VarosGrid"));
    VarosGrid->addColumn(kNev, QStringLiteral("Város"), 260);
    VarosGrid->addColumn(kIrszam, QStringLiteral("Irányítószám"), 100);
    VarosNavigator = r.Navigator;
    VarosNavigator->setObjectName(QStringLiteral("VarosNavigator"));

    VarosQuery->open();
}

TVarosForm::~TVarosForm() = default;

void TVarosForm::PostElott(db::DataSet &d)
{
    // The checks use the trimmed values, so " Eger " and "Eger" count as the same name.
    const QString nev = d.asString(kNev).trimmed();
    const QString irszam = d.asString(kIrszam).trimmed();
    QString hiba;
    if (nev.isEmpty())
        hiba = QStringLiteral("A város nevét nem töltötte ki!");
    else if (irszam.isEmpty())
        hiba = QStringLiteral("Az irányítószámot nem töltötte ki!");
    else {
        // One city appears once under one postcode; said here rather than as
        // the server's duplicate-key error.
        QSqlQuery q = db::exec(MyConnection(),
                               QStringLiteral("select count(*) from varos where Varos_irszam = :irszam and Varos_nev = :nev "
                                              "and not (Varos_azon <=> :azon)"),
                               {{QStringLiteral("irszam"), irszam},
                                {QStringLiteral("nev"), nev},
                                {QStringLiteral("azon"), d.value(QStringLiteral("Varos_azon"))}});
        // A count above 0 means another row has this name and postcode. The null-safe <=> leaves
        // the edited row out of the count. When Varos_azon is null, no existing row is left out,
        // so every match counts.
        if (q.next() && q.value(0).toLongLong() > 0)
            hiba = QStringLiteral("%1 (%2) már szerepel a városok között!").arg(nev, irszam);
    }
    // On any failed check the post stops before the trimmed values are written back.
    if (!hiba.isEmpty()) {
        ui::Dialogs::warning(this, hiba);
        throw db::Abort();
    }
    d.setValue(kNev, nev);
    d.setValue(kIrszam, irszam);
}

QSize TVarosForm::sizeHint() const
{
    return QSize(480, 600);
}

void TVarosForm::closeEvent(QCloseEvent *e)
{
    // The grid and the data set are added to the guard, and closing goes on only when release()
    // lets the pending change go.
    ui::ClosingGuard orseg(this);
    orseg.addGrid(VarosGrid).add(VarosQuery, QStringLiteral("A módosított város adatot menti?"));
    if (!orseg.release()) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}
