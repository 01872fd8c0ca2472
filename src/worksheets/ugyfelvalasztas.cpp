/*
 * Lets the user pick a customer from a list dialog and copies that customer's columns into the
 * current worksheet row. It also opens a single-field dialog bound to a party's e-mail column.
 * UgyfelListaSql picks the list query by whether the warehouse connection is open. UgyfelKivalaszt
 * runs that query in a browse form and, after a confirmed choice, fills either the owner's or the
 * orderer's column pairs from the chosen list row. Neither function posts the worksheet row: it is
 * left in edit for the window's navigator.
 */
#include "worksheets/ugyfelvalasztas.h"

#include "data/kapcsolat.h"
#include "generic/taltalanosbongeszesform.h"
#include "generic/tegymezoszerkesztform.h"

#include "db/datasource.h"
#include "db/sqldataset.h"
#include "widgets/datagrid.h"
#include "worksheets/raktarfoglalas.h"

#include <QPushButton>

#include <memory>

namespace {

// One copy rule: Munkalap names the worksheet column that is written, and Ceg names the column of
// the chosen list row that is read.
struct TUgyfelMezo {
    const char *Munkalap;
    const char *Ceg;
};

// What the choice fills, per party.
const TUgyfelMezo TulajdonosMezok[] = {
    {"munkalap_cnr", "Cegadat_Cnr"},
    {"munkalap_cegnev", "Cegadat_Cegnev"},
    {"munkalap_telefon", "Cegadat_FoTelefon"},
    {"munkalap_utca", "Cegadat_Utca"},
    {"munkalap_kapucsengo", "CEGADAT_KAPUCSENGO"},
    {"munkalap_varos", "Cegadat_Varos"},
    {"munkalap_iranyitoszam", "Cegadat_Iranyitoszam"},
    {"munkalap_email", "email"},
};
// The orderer gets only identifier, name, phone and e-mail, so the worksheet's address columns are
// untouched when kinek is "Megrendelo".
const TUgyfelMezo MegrendeloMezok[] = {
    {"munkalap_ugyintezo_cnr", "Cegadat_Cnr"},
    {"munkalap_ugyintezo_nev", "Cegadat_Cegnev"},
    {"munkalap_ugyintezo_telefon", "Cegadat_FoTelefon"},
    {"munkalap_ugyintezo_email", "email"},
};

} // namespace

QString UgyfelListaSql()
{
    // The warehouse branch must agree with UgyfelKivalaszt, which runs the same query on
    // ConnectionRaktar() under the same test.
    if (ConnectionRaktarNyitva())
        return RaktarUgyfelListaSql();
    // The register has no gate bell: the column is a single blank.
    return QStringLiteral("SELECT Cegadat_Cnr, Cegadat_Cegnev, Cegadat_FoTelefon, Cegadat_Varos, Cegadat_Utca,\n"
                          "       Cegadat_Iranyitoszam, cegadat_email email, ' ' CEGADAT_KAPUCSENGO\n"
                          "from cegadat\n"
                          "where CEGADAT_TIPUS = 'V'\n"
                          "order by Cegadat_Cegnev");
}

bool UgyfelKivalaszt(QWidget *szulo, db::DataSet *munkalap, const QString &kinek)
{
    // Refuses before any dialog opens when there is no row to write into: a null or closed data
    // set, or an empty one that is neither inserting nor editing.
    if (!munkalap || !munkalap->isActive() || (munkalap->isEmpty() && !munkalap->isEditing()))
        return false;
    // Every kinek other than "Megrendelo" (compared case-insensitively) selects the owner's
    // columns, so an empty or misspelled value fills the owner.
    const bool tulajdonos = kinek.compare(QLatin1String("Megrendelo"), Qt::CaseInsensitive) != 0;

    auto w = std::make_unique<TAltalanosBongeszesForm>(szulo);
    w->MyCloseAction = 1;
    w->AblakPozicioMentesiNev = QStringLiteral("MunkalapForm_UgyfelKivalasztas");
    w->setWindowTitle(QStringLiteral(" Válassza ki az ügyfelet:"));
    db::SqlDataSet *q = w->AltalanosBongeszesQuery;
    if (ConnectionRaktarNyitva())
        q->setDatabase(ConnectionRaktar());
    q->setSql(UgyfelListaSql());
    q->open();
    w->AltalanosGrid->addColumn(QStringLiteral("Cegadat_Cnr"), QStringLiteral("Azonosító"), 100);
    w->AltalanosGrid->addColumn(QStringLiteral("Cegadat_Cegnev"), QStringLiteral("Cégnév"), 300);
    w->AlapListaBeallitas(true);
    w->Rendezes(QStringLiteral("Cegadat_Cegnev"));
    w->DuplaKattintassalKivalaszt = true;
    w->KivalasztGomb->setVisible(true);
    w->KeresesiIndex = 1; // the name column
    w->exec();
    // Only a confirmed choice, with tag 1 and a non-empty open list, writes anything; closing the
    // dialog any other way leaves the worksheet row as it was.
    if (w->KivalasztGombTag != 1 || !q->isActive() || q->isEmpty())
        return false;

    if (!munkalap->isEditing())
        munkalap->edit();
    // A null list value is written as a null QVariant; every other value is written as its string
    // form, the identifier included.
    auto tolt = [&](const auto &mezok) {
        for (const TUgyfelMezo &m : mezok) {
            const QString ceg = QString::fromLatin1(m.Ceg);
            munkalap->setValue(QString::fromLatin1(m.Munkalap), q->isNull(ceg) ? QVariant() : QVariant(q->asString(ceg)));
        }
    };
    if (tulajdonos)
        tolt(TulajdonosMezok);
    else
        tolt(MegrendeloMezok);
    return true;
}

void EmailSzerkeszt(QWidget *szulo, db::DataSource *forras, const QString &mezo, const QString &ki)
{
    db::DataSet *d = forras ? forras->dataSet() : nullptr;
    if (!d || !d->isActive() || (d->isEmpty() && !d->isEditing()))
        return;
    // The dialog has no navigator: it opens the edit itself so the address
    // can be typed, and leaves posting to the window's navigator.
    const bool sajatSzerkesztes = !d->isEditing();
    if (sajatSzerkesztes)
        d->edit();
    {
        // The dialog lives in its own scope so it is destroyed before the edit state is checked
        // below.
        TEgyMezoSzerkesztForm f(szulo);
        f.Db_SzovegBeallit(QStringLiteral("e-mail szerkesztés(") + ki + QLatin1Char(')'), forras, mezo);
        f.CsakKilepesGombLatszik(QString());
        f.exec();
    }
    // Only an edit this function opened, still in Edit and with nothing changed, is cancelled; an
    // edit the caller had already opened is left alone.
    if (sajatSzerkesztes && d->state() == db::DataSet::State::Edit && !d->isModified())
        d->cancel();
}
