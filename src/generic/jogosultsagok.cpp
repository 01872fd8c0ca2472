/*
 * Reads, applies and saves user rights through the program's connection. Grid-view rights are
 * keyed by window and view names. FormGridViewkBeallit collects a window's visible grids and reads
 * styles and rights once for the whole window. It puts each stored right on its grid and ties the
 * navigators over the same data set to that grid. Data prohibition adds the server's WHERE
 * condition to queries and replaces forbidden fields. General rights come from main-window
 * actions, the server is asked which are granted, and each save is a delete plus a multi-row
 * insert in one transaction.
 */
#include "jogosultsagok.h"

#include "viewstilus.h"

#include "data/aktfelhasznalo.h"
#include "data/kapcsolat.h"
#include "data/taroltejarasmeghivas.h"
#include "db/dataset.h"
#include "db/dberror.h"
#include "db/datasource.h"
#include "db/sqldataset.h"
#include "db/statement.h"
#include "widgets/datagrid.h"
#include "widgets/dbnavigator.h"
#include "widgets/mainwindowaccess.h"

#include <QAction>
#include <QPointer>
#include <QSqlQuery>
#include <QVariant>
#include <QWidget>

namespace {

const QString LeirasTabla = QStringLiteral("_grid_view_szerkesztes_jog_leiras");
const QString JogTabla = QStringLiteral("_grid_view_szerkesztes_jogok");
// Marks the editing guard that the rights put on a view (and may take off).
const char *const JogOrProperty = "JogosultsagSzerkesztesOr";
// The grid whose rights a navigator already follows.
const char *const NavigatorGridProperty = "JogosultsagGridKovet";

// Every statement goes to MyConnection(), with the given named values bound.
QSqlQuery Futtat(const QString &sql, const QVariantMap &ertekek = {})
{
    return db::exec(MyConnection(), sql, ertekek);
}

// Counts the distinct matching names in the current database, so the result is true only when both
// tables exist. One table present gives a count of 1 and false.
bool MindketTablaLetezik(const QString &t1, const QString &t2)
{
    QSqlQuery q = Futtat(QStringLiteral("select count(distinct TABLE_NAME) from information_schema.TABLES "
                                        "where TABLE_SCHEMA = database() and TABLE_NAME in (:t1, :t2)"),
                         {{QStringLiteral("t1"), t1}, {QStringLiteral("t2"), t2}});
    return q.next() && q.value(0).toInt() == 2;
}

// Reads columns 1 to 3 of a rights row, with column 0 being the view name. A stored 1 allows the
// action and any other value forbids it.
TGridViewSzerkesztesiJog JogSorbol(const QSqlQuery &q)
{
    TGridViewSzerkesztesiJog j;
    j.Talalt = true;
    j.Torolhet = q.value(1).toInt() == 1;
    j.Szerkeszthet = q.value(2).toInt() == 1;
    j.Felvihet = q.value(3).toInt() == 1;
    return j;
}

// Runs the statements of a save in one transaction; a failure rolls it back
// and propagates, so the stored rights stay as they were.
template<typename F>
void Tranzakcioban(F &&munka)
{
    db::inTransaction(MyConnection(), std::forward<F>(munka));
}

// "insert into t (a, b) values (:a0, :b0), (:a1, :b1) ..." with every value bound.
void TobbSoratBeszur(const QString &eleje, const QList<QVariantList> &sorok)
{
    db::insertRows(MyConnection(), eleje, sorok);
}

} // namespace

// ----------------------------------------------------------------- grid views

QList<ui::DataGrid *> FormGridViewk(QWidget *ablak)
{
    // Card views and unnamed grids are skipped because styles and rights are keyed by the name.
    // isVisibleTo drops grids that would stay hidden even while the window is shown.
    QList<ui::DataGrid *> out;
    if (!ablak)
        return out;
    for (ui::DataGrid *g : ablak->findChildren<ui::DataGrid *>()) {
        if (g->viewKind() == ui::DataGrid::ViewKind::Card || g->objectName().isEmpty())
            continue;
        if (!g->isVisibleTo(ablak))
            continue;
        out << g;
    }
    return out;
}

void FormGridViewkBeallit(QWidget *ablak)
{
    if (!ablak || ablak->objectName().isEmpty())
        return;
    const QList<ui::DataGrid *> viewk = FormGridViewk(ablak);
    if (viewk.isEmpty())
        return;
    // Styles and rights are each read once per window, then looked up by the lower-cased view
    // name.
    const TFormGridViewStilusok stilusok = FormGridViewStilusokOlvas(ablak->objectName());
    const QMap<QString, TGridViewSzerkesztesiJog> jogok = FormSzerkesztesiJogokOlvas(ablak->objectName());
    for (ui::DataGrid *view : viewk) {
        const QString kulcs = view->objectName().toLower();
        if (stilusok.Viewk.contains(kulcs))
            GridViewStilusBeallit(ablak, view, stilusok.Viewk.value(kulcs), stilusok.Oszlopok);
        const TGridViewSzerkesztesiJog jog = jogok.value(kulcs);
        // A view with no stored right keeps its own settings, and no navigator is tied to it.
        if (!jog.Talalt)
            continue;
        GridViewJogAlkalmaz(view, jog);
        // The window's navigators over the same data follow the view's rights.
        for (ui::DbNavigator *nav : ablak->findChildren<ui::DbNavigator *>())
            if (nav->dataSet() && nav->dataSet() == view->dataSet())
                NavigatorGridJogokKovet(nav, view);
    }
}

// Uses the same join as the per-window read, narrowed to one view. With this order, limit 1 takes
// the same row that the per-window read keeps first.
TGridViewSzerkesztesiJog GridViewSzerkesztesiJogOlvas(const QString &formNev, const QString &viewNev)
{
    if (formNev.isEmpty() || viewNev.isEmpty() || !MindketTablaLetezik(LeirasTabla, JogTabla))
        return {};
    QSqlQuery q = Futtat(QStringLiteral("select l.gwsjl_view_name, j.gwsj_is_delete, j.gwsj_is_edit, j.gwsj_is_insert "
                                        "from _grid_view_szerkesztes_jog_leiras l "
                                        "join _grid_view_szerkesztes_jogok j on j.gwsj_jogleiras_autoinc = l.gwsjl_autoinc "
                                        "and j.gwsj_felhasznalo_autoinc = :felh "
                                        "where l.gwsjl_form_name = :form and l.gwsjl_view_name = :view "
                                        "order by l.gwsjl_autoinc, j.gwsj_autoinc limit 1"),
                         {{QStringLiteral("felh"), AktFelhasznalo.Azon},
                          {QStringLiteral("form"), formNev},
                          {QStringLiteral("view"), viewNev}});
    return q.next() ? JogSorbol(q) : TGridViewSzerkesztesiJog();
}

QMap<QString, TGridViewSzerkesztesiJog> FormSzerkesztesiJogokOlvas(const QString &formNev)
{
    QMap<QString, TGridViewSzerkesztesiJog> out;
    if (formNev.isEmpty() || !MindketTablaLetezik(LeirasTabla, JogTabla))
        return out;
    QSqlQuery q = Futtat(QStringLiteral("select l.gwsjl_view_name, j.gwsj_is_delete, j.gwsj_is_edit, j.gwsj_is_insert "
                                        "from _grid_view_szerkesztes_jog_leiras l "
                                        "join _grid_view_szerkesztes_jogok j on j.gwsj_jogleiras_autoinc = l.gwsjl_autoinc "
                                        "and j.gwsj_felhasznalo_autoinc = :felh "
                                        "where l.gwsjl_form_name = :form "
                                        "order by l.gwsjl_autoinc, j.gwsj_autoinc"),
                         {{QStringLiteral("felh"), AktFelhasznalo.Azon}, {QStringLiteral("form"), formNev}});
    while (q.next()) {
        // Names compare without regard to case, as the server compares them.
        const QString kulcs = q.value(0).toString().toLower();
        // Rows arrive in description and right order, so the first row of each view wins and later
        // duplicates are ignored.
        if (!out.contains(kulcs))
            out.insert(kulcs, JogSorbol(q));
    }
    return out;
}

void GridViewJogAlkalmaz(ui::DataGrid *view, const TGridViewSzerkesztesiJog &jog)
{
    if (!view || !jog.Talalt)
        return;
    view->setAllowDelete(jog.Torolhet);
    view->setAllowInsert(jog.Felvihet);
    // For example, delete 0, edit 0 and insert 1 turn deleting off and inserting on. Editing comes
    // back on behind the guard, which checks Insert state and that the current record number
    // equals the row.
    if (!jog.Szerkeszthet && jog.Felvihet) {
        view->setAllowEdit(true);
        view->setProperty(JogOrProperty, true);
        // The guard reads the view's current data set at each check rather than capturing one.
        view->setEditGuard([view](int sor, const QString &) {
            const db::DataSet *ds = view->dataSet();
            return ds && ds->state() == db::DataSet::State::Insert && ds->recNo() == sor;
        });
        return;
    }
    // Every other combination sets editing as stored. A guard is removed only when the property
    // marks it as one set here, so a guard set elsewhere stays.
    view->setAllowEdit(jog.Szerkeszthet);
    if (view->property(JogOrProperty).toBool()) {
        view->setProperty(JogOrProperty, false);
        view->setEditGuard({});
    }
}

void GridViewJogokAlkalmaz(QWidget *ablak, ui::DataGrid *view)
{
    if (!ablak || !view)
        return;
    GridViewJogAlkalmaz(view, GridViewSzerkesztesiJogOlvas(ablak->objectName(), view->objectName()));
}

void NavigatorGridJogokKovet(ui::DbNavigator *nav, ui::DataGrid *grid)
{
    if (!nav || !grid)
        return;
    // Guarded pointers make the handler do nothing once either widget is gone.
    const QPointer<ui::DbNavigator> n(nav);
    const QPointer<ui::DataGrid> g(grid);
    auto kovet = [n, g] {
        if (!n || !g)
            return;
        n->setButtonAllowed(ui::DbNavigator::Insert, g->allowInsert());
        n->setButtonAllowed(ui::DbNavigator::Append, g->allowInsert());
        n->setButtonAllowed(ui::DbNavigator::Delete, g->allowDelete());
        // With the guard only the new row may be edited: no Edit of stored rows.
        n->setButtonAllowed(ui::DbNavigator::Edit, g->allowEdit() && !g->property(JogOrProperty).toBool());
    };
    // Once per navigator and grid, however often the rights are applied.
    const QVariant kovetett = QVariant::fromValue(quintptr(grid));
    // The grid's address is stored on the navigator as a number. A repeat call with the same grid
    // adds no second connection, while a different grid adds one.
    if (nav->property(NavigatorGridProperty) != kovetett) {
        nav->setProperty(NavigatorGridProperty, kovetett);
        QObject::connect(grid, &ui::DataGrid::editRightsChanged, nav, kovet);
    }
    // Also applied at once, so the buttons match the grid's current rights without waiting for a
    // signal.
    kovet();
}

// ------------------------------------------------------------ data prohibition

void QueryOpen_MezoLathatosag(const QString &TablaNev, db::SqlDataSet *Q)
{
    if (!Q)
        return;
    T_TEM_Parameter p;
    p.sSql = QStringLiteral("select GetFelhasznaloTablaLathatosagWhere(:Azon, :TablaNev) Vissza");
    p.HivasTipus = HivasLekerdezes;
    p.conn = MyConnection();
    p.QueryParameterek = {{QStringLiteral("Azon"), AktFelhasznalo.Azon}, {QStringLiteral("TablaNev"), TablaNev}};
    // The server builds the condition text, and only a non-empty, trimmed answer is added.
    const QString feltetel = SqlHivParameterekkel(p).trimmed();
    if (!feltetel.isEmpty())
        Q->addWhere(feltetel);
}

QSet<int> TiltottAdatmezok(int felhasznaloAzon)
{
    QSet<int> out;
    // Returns one row per adat_lathatosag entry, and only a textual "1" from the server function
    // marks the field forbidden.
    QSqlQuery q = Futtat(QStringLiteral("select al_azon, IsNotFelhasznaloiAdatLathatosag(:felh, al_azon) from adat_lathatosag"),
                         {{QStringLiteral("felh"), felhasznaloAzon}});
    while (q.next())
        if (q.value(1).toString() == QLatin1String("1"))
            out.insert(q.value(0).toInt());
    return out;
}

void AdatLathatosagMentes(int felhasznaloAzon, const QList<int> &tiltottAlAzonok)
{
    // Deletes all of the user's forbidden fields, then inserts one row per given identifier.
    Tranzakcioban([&] {
        Futtat(QStringLiteral("delete from felhasznalo_jogok_adatlathatosag where fja_felhasznalo_azon = :felh"),
               {{QStringLiteral("felh"), felhasznaloAzon}});
        QList<QVariantList> sorok;
        for (int al : tiltottAlAzonok)
            sorok << QVariantList{felhasznaloAzon, al};
        TobbSoratBeszur(QStringLiteral("insert into felhasznalo_jogok_adatlathatosag "
                                       "(fja_felhasznalo_azon, fja_adatlathatosag_azon)"),
                        sorok);
    });
}

// -------------------------------------------------------------- general rights

QList<TJogosultsag> JogosultsagLista()
{
    QList<TJogosultsag> out;
    // Every main-window action with a non-zero tag is a right. Its caption loses the '&' mnemonic
    // marks, so "&Munkalap" gives "Munkalap".
    for (const QAction *a : ui::MainWindowAccess::actions()) {
        const int tag = ui::MainWindowAccess::tag(a);
        if (tag != 0)
            out << TJogosultsag{tag, a->text().remove(QLatin1Char('&'))};
    }
    if (!out.isEmpty())
        return out;
    // Before the main window registers (and in tools without it).
    static const QList<TJogosultsag> alap{
        {1, QStringLiteral("Munkalap")},
        {2, QStringLiteral("Városok")},
        {3, QStringLiteral("Törzs adatok")},
        {4, QStringLiteral("Cégek")},
        {5, QStringLiteral("Termékek")},
        {7, QStringLiteral("Beállítások")},
        {8, QStringLiteral("Felhasználók/Jogosultságok")},
        {9, QStringLiteral("Legénység")},
        {10, QStringLiteral("Stílus lapok")},
        {11, QStringLiteral("Visszavételezés")},
        {12, QStringLiteral("Költség elemzés")},
        {13, QStringLiteral("Teljes napló megtekintése")},
        {14, QStringLiteral("A kijelölt munkalap összes naplójának megtekintése")},
        {15, QStringLiteral("A kijelölt munkalap kémény naplójának megtekintése")},
        {16, QStringLiteral("Munkalap kivitelezési eseményei (F3)")},
        {17, QStringLiteral("Munkalap felmérési eseményei (F4)")},
        {18, QStringLiteral("Összes kivitelezési esemény")},
        {19, QStringLiteral("Összes felmérési esemény")},
        {20, QStringLiteral("Összes esemény")},
    };
    // The fixed list is returned only when no tagged action was found.
    return alap;
}

QSet<int> JogosultsagokOlvas(int azon, int tipus, const QList<int> &jogAzonok)
{
    QSet<int> out;
    if (jogAzonok.isEmpty())
        return out;
    // The right numbers are our own integers; the holder goes in bound.
    QStringList szamok;
    // Builds a derived table of one row per number, such as "select 3 as n union all select 5 as
    // n" for 3 and 5, so a single statement asks about every right.
    for (int j : jogAzonok)
        szamok << QStringLiteral("select %1 as n").arg(j);
    QSqlQuery q = Futtat(QStringLiteral("select j.n, IsFelhasznaloiJog(:azon, j.n, :tipus) Vissza from (")
                             + szamok.join(QStringLiteral(" union all ")) + QStringLiteral(") j"),
                         {{QStringLiteral("azon"), azon}, {QStringLiteral("tipus"), tipus}});
    // Only a textual "1" grants the right, and duplicate numbers collapse in the set.
    while (q.next())
        if (q.value(1).toString() == QLatin1String("1"))
            out.insert(q.value(0).toInt());
    return out;
}

QSet<int> FelhasznaloJogai(int felhasznaloAzon)
{
    QSet<int> out;
    // The first half takes the user's direct rights (tipus 0). The second takes tipus 1 rights of
    // every group linked to the user through _autoinc_osszekotes, and union drops duplicates.
    QSqlQuery q = Futtat(QStringLiteral("select fj_jogosultsag_azon from felhasznalo_jogok "
                                        "where fj_felhasznalo_azon = :felh and tipus = 0 "
                                        "union "
                                        "select j.fj_jogosultsag_azon from felhasznalo_jogok j "
                                        "join _autoinc_osszekotes o on o.ao_autoinc1 = j.fj_felhasznalo_azon "
                                        "where j.tipus = 1 and o.ao_tablanev1 = 'beallitasok' "
                                        "and o.ao_tablanev2 = 'felhasznalok' and o.ao_autoinc2 = :felh2 "
                                        "and o.ao_plusz_info = 'FelhasznaloCsoportok'"),
                         {{QStringLiteral("felh"), felhasznaloAzon}, {QStringLiteral("felh2"), felhasznaloAzon}});
    while (q.next())
        out.insert(q.value(0).toInt());
    return out;
}

void JogosultsagokMentes(int azon, int tipus, const QList<int> &jogAzonok)
{
    Tranzakcioban([&] {
        // Only this holder's rows of this tipus are deleted, so a user and a group with the same
        // number stay apart.
        Futtat(QStringLiteral("delete from felhasznalo_jogok where fj_felhasznalo_azon = :azon and tipus = :tipus"),
               {{QStringLiteral("azon"), azon}, {QStringLiteral("tipus"), tipus}});
        QList<QVariantList> sorok;
        for (int j : jogAzonok)
            sorok << QVariantList{azon, j, tipus};
        TobbSoratBeszur(QStringLiteral("insert into felhasznalo_jogok (fj_felhasznalo_azon, fj_jogosultsag_azon, tipus)"),
                        sorok);
    });
}

bool TablaLetezik(const QString &tablaNev)
{
    QSqlQuery q = Futtat(QStringLiteral("select count(*) from information_schema.TABLES "
                                        "where TABLE_SCHEMA = database() and TABLE_NAME = :t"),
                         {{QStringLiteral("t"), tablaNev}});
    return q.next() && q.value(0).toInt() > 0;
}

QString TablaNemLetezikUzenet(const QString &tablaNev)
{
    return QStringLiteral("A \"%1\" tábla nem létezik!").arg(tablaNev);
}

bool IsRendszergazda(const QString &loginNev)
{
    // Surrounding blanks and letter case are ignored, so " RendszerGazda " matches.
    return loginNev.trimmed().compare(RendszergazdaLoginNev, Qt::CaseInsensitive) == 0;
}
