/*
 * Builds a list window over the naplozas table. NaploMutatKeszit composes the SELECT from an
 * optional condition, opens the form's query and sets four grid columns, and NaploMutat shows that
 * window modally and frees it. NaploMunkalapSzuro makes the worksheet condition with the
 * identifier escaped by db::literal, and NaploKijeloltMunkalapMutat joins the two after checking
 * for an empty identifier.
 */
#include "generic/naplomutat.h"

#include "generic/taltalanosbongeszesform.h"

#include "data/kapcsolat.h"
#include "db/literal.h"
#include "db/sqldataset.h"
#include "widgets/datagrid.h"
#include "widgets/dialogs.h"

#include <memory>

TAltalanosBongeszesForm *NaploMutatKeszit(const QString &szuro, const QString &cimResz)
{
    // Held by a unique_ptr so that a throw from open() or from the grid setup frees the half-built
    // form; release() at the end hands ownership to the caller.
    auto keszulo = std::make_unique<TAltalanosBongeszesForm>(nullptr);
    TAltalanosBongeszesForm *form = keszulo.get();
    QString sql = QStringLiteral("Select * from naplozas\n");
    // A blank or whitespace-only condition adds no Where clause, so every row is listed.
    if (!szuro.trimmed().isEmpty())
        sql += QStringLiteral("Where ") + szuro + QLatin1Char('\n');
    // The surrogate key keeps entries of one moment in the order they were written.
    sql += QStringLiteral(" order by naplo_idobelyeg, naplo_azon");
    db::SqlDataSet *q = form->AltalanosBongeszesQuery;
    q->setSql(sql);
    q->open();

    ui::DataGrid *g = form->AltalanosGrid;
    // Painting is off while the columns are added, so the grid redraws once at the end.
    g->setUpdatesEnabled(false);
    g->addColumn(QStringLiteral("naplo_idobelyeg"), QStringLiteral("Időbélyeg"), 150);
    g->addColumn(QStringLiteral("naplo_kategoria"), QStringLiteral("Kategória"));
    g->addColumn(QStringLiteral("naplo_kategoria_kifejtett"), QStringLiteral("Művelet"));
    g->addColumn(QStringLiteral("naplo_felhasznalo_neve"), QStringLiteral("Felhasználó"));
    g->setUpdatesEnabled(true);

    form->setWindowTitle(QStringLiteral("Naplózás ") + cimResz);
    form->resize(form->width() + 200, form->height());
    form->CsakKilepesGombLatszik(QString());
    return keszulo.release();
}

void NaploMutat(const QString &szuro, const QString &cimResz)
{
    std::unique_ptr<TAltalanosBongeszesForm> form(NaploMutatKeszit(szuro, cimResz));
    form->exec();
}

QString NaploMunkalapSzuro(const QString &azon, bool csakKemeny)
{
    const QString l = db::literal(azon, MyConnection());
    if (csakKemeny)
        return QStringLiteral("naplo_kategoria=\"Munkalap\"  and naplo_hivatkozasi_szam_parent=") + l;
    return QStringLiteral("naplo_kategoria=\"Munkalap\" and (naplo_hivatkozasi_szam=%1 or naplo_hivatkozasi_szam_parent=%1)")
        .arg(l);
}

void NaploKijeloltMunkalapMutat(const QString &azon, bool csakKemeny)
{
    if (azon.trimmed().isEmpty()) {
        ui::Dialogs::noData(nullptr);
        return;
    }
    NaploMutat(NaploMunkalapSzuro(azon, csakKemeny), QStringLiteral("- ") + azon + QStringLiteral(" munkalap teljes naplója"));
}
