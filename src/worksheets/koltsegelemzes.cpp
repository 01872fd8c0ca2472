/*
 * Runs the server's cost analysis for one worksheet, or for every worksheet closed in a period,
 * and shows the rows the server wrote to y_jelentes_munkalap_elemzes for this connection. Each run
 * first empties this connection's result rows with EredmenyekUrites. It then calls Elemzes once
 * per worksheet identifier and finally opens the filtered results in a modal browse window through
 * EredmenyMutat. A single-worksheet run checks the answer against the sentinels and stops with a
 * message instead of showing the window. A period run ignores every answer and shows the sums of
 * all rows.
 */
#include "worksheets/koltsegelemzes.h"

#include "data/kapcsolat.h"
#include "data/taroltejarasmeghivas.h"
#include "db/literal.h"
#include "db/sqldataset.h"
#include "db/statement.h"
#include "generic/taltalanosbongeszesform.h"
#include "generic/tegymezoszerkesztform.h"
#include "widgets/datagrid.h"
#include "widgets/dialogs.h"

#include <QDateEdit>
#include <QSqlQuery>

namespace {

// The results table is shared by every workstation: this connection's rows
// only, both when emptying and when reading.
const QString kEredmenySql = QStringLiteral(
    "select jme_munkalap_azon, jme_bevetel, jme_kiadas, jme_vegeredmeny from y_jelentes_munkalap_elemzes"
    " where jme_kapcsolat = GetKapcsolatAzon()");

// Must run before the analyses: the server function adds rows for this connection, and leftover
// rows from an earlier run would otherwise appear in the window.
void EredmenyekUrites()
{
    SqlHiv(QStringLiteral("SetKoltsegElemzesUrites()"), HivasProci);
}

// The identifier goes into the call as an SQL literal quoted for this connection. The function's
// text answer is either a result or one of the sentinels that KoltsegElemzesUzenet recognises.
QString Elemzes(const QString &azon)
{
    return SqlHiv(QStringLiteral("GetEgyMunkalapKoltsegElemzes(") + db::literal(azon, MyConnection())
                      + QLatin1Char(')'),
                  HivasFuggv);
}

// feltetel is appended straight after the where clause of kEredmenySql, so it must be empty or
// start with " and". Its named parameters are bound from parameterek. If opening fails, the window
// is deleted before the exception goes on, so no half-built window stays behind.
void EredmenyMutat(QWidget *szulo, const QString &feltetel, const QVariantMap &parameterek, bool osszegekkel)
{
    auto *w = new TAltalanosBongeszesForm(szulo);
    w->setWindowTitle(QStringLiteral("Költség elemzés"));
    w->resize(800, 600);
    db::SqlDataSet *q = w->AltalanosBongeszesQuery;
    // For one worksheet this gives "... where jme_kapcsolat = GetKapcsolatAzon() and
    // jme_munkalap_azon = :azon order by jme_munkalap_azon".
    q->setSql(kEredmenySql + feltetel + QStringLiteral(" order by jme_munkalap_azon"));
    for (auto it = parameterek.cbegin(); it != parameterek.cend(); ++it)
        q->setParam(it.key(), it.value());
    try {
        q->open();
    } catch (...) {
        delete w;
        throw;
    }
    ui::DataGrid *g = w->AltalanosGrid;
    g->addColumn(QStringLiteral("jme_munkalap_azon"), QStringLiteral("Munkalap azon.")).setWidth(130);
    g->addColumn(QStringLiteral("jme_bevetel"), QStringLiteral("Bevétel"))
        .setWidth(130)
        .setDisplayTextFunction(&TAltalanosBongeszesForm::FloatColumnGetDisplayText);
    g->addColumn(QStringLiteral("jme_kiadas"), QStringLiteral("Kiadás")).setWidth(130);
    g->addColumn(QStringLiteral("jme_vegeredmeny"), QStringLiteral("Eredmény")).setWidth(130);
    if (osszegekkel) {
        // every row at once, so the sums cover them all
        w->CsakNoGridMode();
        for (const char *mezo : {"jme_bevetel", "jme_kiadas", "jme_vegeredmeny"})
            g->addSummary(QString::fromLatin1(mezo), ui::GridSummary::Kind::Sum, QStringLiteral("### ### ###"));
    }
    w->AlapListaBeallitas(false);
    w->CsakKilepesGombLatszik();
    w->exec();
}

} // namespace

// Surrounding spaces are ignored, so " -222.222 " matches the second case. Any other answer,
// including an empty one, yields an empty message, which callers treat as a successful analysis.
QString KoltsegElemzesUzenet(const QString &valasz)
{
    const QString v = valasz.trimmed();
    if (v == QLatin1String("-111,111") || v == QLatin1String("-111.111"))
        return QStringLiteral("Nincs kitöltési a vállalási összeg és nem került át a munkalap a \"Lezárt\" fázisba!");
    if (v == QLatin1String("-222,222") || v == QLatin1String("-222.222"))
        return QStringLiteral("Nincs kitöltési a vállalási összeg!");
    if (v == QLatin1String("-333,333") || v == QLatin1String("-333.333"))
        return QStringLiteral("Nem került át a munkalap a \"Lezárt\" fázisba!");
    return {};
}

void KoltsegElemzesMunkalapra(QWidget *szulo, const QString &azon)
{
    // Without an identifier nothing is emptied or analysed.
    if (azon.isEmpty()) {
        ui::Dialogs::noData(szulo);
        return;
    }
    EredmenyekUrites();
    const QString uzenet = KoltsegElemzesUzenet(Elemzes(azon));
    if (!uzenet.isEmpty()) {
        ui::Dialogs::info(szulo, uzenet);
        return;
    }
    // Only the analysed worksheet's row is shown, without footer sums.
    EredmenyMutat(szulo, QStringLiteral(" and jme_munkalap_azon = :azon"), {{QStringLiteral("azon"), azon}}, false);
}

// The upper bound is the day after ig, compared with a strict less-than, so ig itself is inside
// the range. A worksheet without a contract price or without a captured overhead cost is left out.
QStringList KoltsegElemzesMunkalapjai(const QDate &tol, const QDate &ig)
{
    // munkalap_datum_lezarva is a date; compared as dates, both ends count
    QSqlQuery q = db::execPrepared(
        MyConnection(),
        QStringLiteral("select munkalap_azon from munkalap"
                       " where munkalap_vallalasi_osszeg <> 0"
                       " and munkalap_AktRezsiOrakoltseg is not null and munkalap_AktRezsiOrakoltseg <> 0"
                       " and munkalap_datum_lezarva >= :tol and munkalap_datum_lezarva < :utan"
                       " order by munkalap_azon"),
        {{QStringLiteral("tol"), tol}, {QStringLiteral("utan"), ig.addDays(1)}});
    // The identifiers come back as text, in ascending order.
    QStringList azonok;
    while (q.next())
        azonok << q.value(0).toString();
    return azonok;
}

// If tol is later than ig, the query finds no worksheet and the window opens empty.
// KoltsegElemzesIdointervallumra prevents this case before calling.
void KoltsegElemzesIdoszakra(QWidget *szulo, const QDate &tol, const QDate &ig)
{
    EredmenyekUrites();
    // the answers are not examined: a worksheet that cannot be analysed simply has no row
    for (const QString &azon : KoltsegElemzesMunkalapjai(tol, ig))
        Elemzes(azon);
    // No extra condition: every row of this connection is shown, with sums over all of them.
    EredmenyMutat(szulo, {}, {}, true);
}

void KoltsegElemzesIdointervallumra(QWidget *szulo)
{
    QDate tol, ig;
    {
        // The date dialog is destroyed at the end of this block, before the analysis window opens.
        TEgyMezoSzerkesztForm f(szulo);
        f.DateEditTolIgBeallit(QStringLiteral("Válassza ki a kezdő és a záró dátumot"));
        f.exec();
        // Closing the dialog without confirming runs nothing.
        if (!f.Rendben())
            return;
        tol = f.DateEditTol->date();
        ig = f.DateEditIg->date();
    }
    // Equal days are allowed and give a one-day period; only a reversed range is refused.
    if (tol > ig) {
        ui::Dialogs::warning(szulo, QStringLiteral("A kezdő dátum későbbi, mint a záró dátum!"));
        return;
    }
    KoltsegElemzesIdoszakra(szulo, tol, ig);
}
