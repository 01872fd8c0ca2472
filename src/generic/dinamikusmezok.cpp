/*
 * Adds user-defined fields to a window at run time from two tables. _user_mezok_sorok describes
 * each field, and _user_mezok_view_layout names the grids and layout forms of a table that show
 * such fields. DinamikusMezokBetolt reads the rows and marks newly created fields as loaded,
 * refreshing the data and telling the user once. Then, for each row, it makes a TDinamikusMezo
 * field object, a visible column or detail editor, or both, as the mode asks. The numeric data
 * type (AdatTipus) chooses the field type, the column editor and the detail widget; the place type
 * (HelyTipus) chooses where it goes.
 */
#include "dinamikusmezok.h"

#include "ekezetetlecserelangolkarakterre.h"
#include "jogosultsagok.h"

#include "data/kapcsolat.h"
#include "db/dataset.h"
#include "db/datasource.h"
#include "db/memdataset.h"
#include "db/statement.h"
#include "widgets/datagrid.h"
#include "widgets/dbcalcedit.h"
#include "widgets/dbcheckbox.h"
#include "widgets/dbdateedit.h"
#include "widgets/dbdatetimeedit.h"
#include "widgets/dblookupcombo.h"
#include "widgets/dbmemoedit.h"
#include "widgets/dbtextedit.h"
#include "widgets/dialogs.h"
#include "widgets/layoutform.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QWidget>

#include <stdexcept>

namespace {

// Display format of number columns (data types 2 and 3).
const QString SzamFormatum = QStringLiteral("### ### ###.##");
const QString ErtekMezo = QStringLiteral("ertek");

// "Col" / "Lay" names: the field name without accents, blanks and "_".
QString TisztaNev(const QString &mezoNev)
{
    return EkezetetLecserelAngolKarakterre(mezoNev, EkezetSzokozTorles | EkezetAlahuzasTorles);
}

ui::GridEditorKind OszlopSzerkeszto(int adatTipus, bool savos)
{
    // Example: data type 8 gives a memo editor in a banded view and a plain text editor elsewhere;
    // types without a case get text.
    switch (adatTipus) {
    case 1: return ui::GridEditorKind::Memo;
    case 2:
    case 3: return ui::GridEditorKind::Calc;
    case 5: return ui::GridEditorKind::DateTime;
    case 6: return ui::GridEditorKind::Check;
    case 8: return savos ? ui::GridEditorKind::Memo : ui::GridEditorKind::Text;
    default: return ui::GridEditorKind::Text;
    }
}

// A column in a grid view (kinds 0, 1) or a card view (kind 3).
void OszlopotHozzaad(ui::DataGrid *grid, const TUserMezoSor &sor, const QString &nev, bool savos)
{
    // A field the view already has keeps its one column (set up as a user field).
    int sav = -1;
    // In a banded view the loop leaves sav at the band of the last column the grid has, so the new
    // column goes into that band. A grid with no columns leaves sav at -1 and the band untouched.
    if (savos)
        for (ui::GridColumn *c : grid->columns())
            sav = c->band();
    ui::GridColumn &col = grid->addColumn(sor.MezoNev, sor.MezoUserNev + QLatin1Char('*'));
    col.setName(nev);
    col.setEditorKind(OszlopSzerkeszto(sor.AdatTipus, savos));
    if (sav >= 0)
        col.setBand(sav);
    if (sor.AdatTipus == 2 || sor.AdatTipus == 3)
        col.setDisplayFormat(SzamFormatum);
    if (sor.AdatTipus == 7)
        col.setItems(ValasztekLista(sor.ExtraAdatok));
}

// The choices of a detail combo: the list data set under it, one row per
// choice; choices it already has are not added again.
void ValasztekotHozzaad(ui::DbLookupCombo *combo, const QStringList &elemek)
{
    // The list data set is a child of the combo, found by its name, so later calls for the same
    // combo add to the same list instead of making a new one.
    auto *lista = combo->findChild<db::MemDataSet *>(QStringLiteral("Valasztek"));
    if (!lista) {
        lista = new db::MemDataSet(combo);
        lista->setObjectName(QStringLiteral("Valasztek"));
        lista->addField(ErtekMezo, QMetaType(QMetaType::QString));
        lista->open();
        combo->setLookup(lista, ErtekMezo, ErtekMezo);
    }
    for (const QString &e : elemek)
        if (lista->find(ErtekMezo, e) < 0)
            lista->appendRow({e});
}

// A detail editor in a layout form (kind 2).
void ReszletesSzerkesztot(ui::LayoutForm *lf, const TUserMezoSor &sor, db::DataSource *forras)
{
    const QString nev = QStringLiteral("L_Felhasznalo_") + sor.MezoNev;
    if (sor.AdatTipus == 7) {
        // A control of this name that is not a combo leaves combo null: nothing is created and no
        // choices are added.
        auto *combo = lf->control<ui::DbLookupCombo>(nev);
        if (!lf->control(nev)) {
            combo = new ui::DbLookupCombo;
            combo->setFixedSize(120, 20);
            combo->setDataSource(forras);
            combo->setField(sor.MezoNev);
            lf->addItem(nev, combo, sor.ObjektumNev2, sor.MezoUserNev);
        }
        if (combo)
            ValasztekotHozzaad(combo, ValasztekLista(sor.ExtraAdatok));
        return;
    }
    QWidget *w = nullptr;
    switch (sor.AdatTipus) {
    case 0: {
        auto *e = new ui::DbTextEdit(forras, sor.MezoNev);
        e->setFixedSize(200, 20);
        w = e;
        break;
    }
    case 1: {
        auto *e = new ui::DbMemoEdit(forras, sor.MezoNev);
        e->setFixedSize(400, 300);
        e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        e->setLineWrapMode(QPlainTextEdit::NoWrap);
        w = e;
        break;
    }
    case 2:
    case 3: {
        auto *e = new ui::DbCalcEdit(forras, sor.MezoNev);
        e->setFixedSize(80, 20);
        w = e;
        break;
    }
    case 4: {
        auto *e = new ui::DbDateEdit(forras, sor.MezoNev);
        e->setFixedSize(90, 20);
        w = e;
        break;
    }
    case 5: {
        auto *e = new ui::DbDateTimeEdit(forras, sor.MezoNev);
        e->setFixedSize(120, 20);
        w = e;
        break;
    }
    case 6: {
        auto *e = new ui::DbCheckBox(QString(), forras, sor.MezoNev);
        e->setFixedSize(120, 20);
        w = e;
        break;
    }
    default:
        return; // memo (8) and unknown types have no detail editor
    }
    try {
        // If adding throws, the new widget is deleted before the error is passed on, so it is not
        // left without a parent.
        lf->addItem(nev, w, sor.ObjektumNev2, sor.MezoUserNev);
    } catch (...) {
        delete w;
        throw;
    }
}

template<typename T>
T *Megnevezett(QWidget *ablak, const QString &nev)
{
    // The window itself counts when its own name matches and it is of type T; otherwise a
    // descendant of that name is searched for at any depth.
    if (nev.isEmpty())
        return nullptr;
    if (ablak->objectName() == nev)
        if (auto *a = qobject_cast<T *>(ablak))
            return a;
    return ablak->findChild<T *>(nev);
}

void LathatoElemek(QWidget *ablak, const TUserMezoSor &sor, db::DataSource *forras)
{
    switch (sor.HelyTipus) {
    case 0:
    case 1:
        if (!sor.TablazatbanLathato)
            return;
        if (auto *grid = Megnevezett<ui::DataGrid>(ablak, sor.ObjektumNev)) {
            const bool savos = sor.HelyTipus == 0;
            // Example: field "ar_1" in view "GridView1" with place 0 becomes "Colar1_GridView1";
            // with place 1 it is just "Colar1".
            QString nev = QStringLiteral("Col") + TisztaNev(sor.MezoNev);
            if (savos)
                nev += QLatin1Char('_') + sor.ObjektumNev;
            OszlopotHozzaad(grid, sor, nev, savos);
        }
        return;
    case 3:
        if (!sor.TablazatbanLathato)
            return;
        if (auto *grid = Megnevezett<ui::DataGrid>(ablak, sor.ObjektumNev))
            OszlopotHozzaad(grid, sor, QStringLiteral("Lay") + TisztaNev(sor.MezoNev), false);
        return;
    case 2:
        if (!sor.ReszletesbenLathato)
            return;
        if (auto *lf = Megnevezett<ui::LayoutForm>(ablak, sor.ObjektumNev))
            ReszletesSzerkesztot(lf, sor, forras);
        return;
    default:
        return;
    }
}

} // namespace

// The field keeps the data set pointer without owning it; its owner QObject is its parent.
TDinamikusMezo::TDinamikusMezo(const QString &mezoNev, QMetaType tipus, db::DataSet *dataSet, QObject *owner)
    : QObject(owner), m_mezoNev(mezoNev), m_tipus(tipus), m_dataSet(dataSet)
{
}

QMetaType DinamikusMezoTipus(int adatTipus)
{
    switch (adatTipus) {
    case 0:
    case 1:
    case 7:
    case 8: return QMetaType(QMetaType::QString);
    case 2: return QMetaType(QMetaType::Int);
    case 3: return QMetaType(QMetaType::Double);
    case 4: return QMetaType(QMetaType::QDate);
    case 5: return QMetaType(QMetaType::QDateTime);
    // Checkbox fields (type 6) are held as a signed char.
    case 6: return QMetaType(QMetaType::SChar);
    default: return QMetaType();
    }
}

QStringList ValasztekLista(const QString &extraAdatok)
{
    // Both kinds of quote are removed everywhere, and the rest is split at each comma without
    // trimming: "'a','b'" gives "a" and "b"; blank input gives no choices.
    QString s = extraAdatok;
    s.remove(QLatin1Char('\'')).remove(QLatin1Char('"'));
    if (s.trimmed().isEmpty())
        return {};
    return s.split(QLatin1Char(','));
}

TDinamikusMezo *PersistentFieldLetrehoz(QObject *owner, const TUserMezoSor &sor, db::DataSource *forras)
{
    db::DataSet *ds = forras ? forras->dataSet() : nullptr;
    if (!ds)
        return nullptr;
    const QMetaType tipus = DinamikusMezoTipus(sor.AdatTipus);
    // A data type with no case above has no field type and is an error for the caller;
    // DinamikusMezokBetolt catches it.
    if (!tipus.isValid())
        throw std::runtime_error("no field type for this data type");
    // The object name joins the data set's name and the field name. A second field of that name
    // among the owner's direct children is refused.
    const QString nev = ds->objectName() + sor.MezoNev;
    // Without an owner the data set keeps its field objects.
    QObject *tulaj = owner ? owner : ds;
    if (tulaj->findChild<TDinamikusMezo *>(nev, Qt::FindDirectChildrenOnly))
        throw std::runtime_error("a field of this name exists");
    auto *mezo = new TDinamikusMezo(sor.MezoNev, tipus, ds, tulaj);
    mezo->setObjectName(nev);
    return mezo;
}

QList<TDinamikusMezo *> DinamikusMezok(QObject *owner, const db::DataSet *dataSet)
{
    QList<TDinamikusMezo *> out;
    if (!owner)
        return out;
    // Owned fields are searched for at any depth and kept only when bound to the given data set.
    for (TDinamikusMezo *m : owner->findChildren<TDinamikusMezo *>())
        if (m->DataSet() == dataSet)
            out << m;
    return out;
}

void DinamikusMezokBetolt(QObject *owner, QWidget *ablak, const QString &tablaNev, int mod, db::DataSource *forras)
{
    // Both tables must exist, so a database without user fields opens the window unchanged.
    if (!ablak || !TablaLetezik(QStringLiteral("_user_mezok_sorok")) || !TablaLetezik(QStringLiteral("_user_mezok_view_layout")))
        return;
    const QSqlDatabase conn = MyConnection();
    QList<TUserMezoSor> sorok;
    {
        // The join pairs each created field of the table with every layout row of the table, so
        // one field gives one TUserMezoSor per view it can appear in.
        QSqlQuery q = db::exec(conn,
                               QStringLiteral("select * from _user_mezok_sorok, _user_mezok_view_layout "
                                              "where ums_tablanev = :tabla and ums_is_letrehozva = 1 "
                                              "and ums_tablanev = umvl_tablanev "
                                              "order by ums_autoinc, umvl_autoinc"),
                               {{QStringLiteral("tabla"), tablaNev}});
        while (q.next()) {
            const QSqlRecord r = q.record();
            auto v = [&r](const char *nev) { return r.value(QLatin1String(nev)); };
            TUserMezoSor s;
            s.TablaNev = v("ums_tablanev").toString();
            s.MezoNev = v("ums_mezonev").toString();
            s.MezoUserNev = v("ums_mezo_usernev").toString();
            s.AdatTipus = v("ums_adattipus").toInt();
            s.TablazatbanLathato = v("ums_is_show_in_tablazat").toInt() == 1;
            s.ReszletesbenLathato = v("ums_is_show_in_reszletes").toInt() == 1;
            s.ExtraAdatok = v("ums_extra_adatok").toString();
            s.HelyTipus = v("umvl_tipus").toInt();
            s.ObjektumNev = v("umvl_objektum_nev").toString();
            s.ObjektumNev2 = v("umvl_objektum_nev2").toString();
            sorok << s;
        }
    }
    if (sorok.isEmpty())
        return;

    // Marking the new fields and asking who marked them in one statement: of
    // two clients opening at the same moment only one shows the message.
    QSqlQuery jelol = db::exec(conn,
                               QStringLiteral("update _user_mezok_sorok set ums_is_betoltve = 1 "
                                              "where ums_tablanev = :tabla and ums_is_letrehozva = 1 "
                                              "and ums_is_betoltve = 0"),
                               {{QStringLiteral("tabla"), tablaNev}});
    if (jelol.numRowsAffected() > 0) {
        if (forras && forras->dataSet() && forras->dataSet()->isActive()) {
            try {
                forras->dataSet()->refresh();
            } catch (...) {
                // the window still opens with the rows it has
            }
        }
        ui::Dialogs::info(ablak, DinamikusMezokFrissitveUzenet);
    }

    for (const TUserMezoSor &s : sorok) {
        // Field objects are attempted once per row of the join. From the second view of the same
        // field on, PersistentFieldLetrehoz throws on the duplicate name and the catch skips it.
        if (mod == DinMezoMind || mod == DinMezoCsakMezok) {
            try {
                PersistentFieldLetrehoz(owner, s, forras);
            } catch (...) {
                // a field that cannot be made (a duplicate) does not stop the others
            }
        }
        if (mod == DinMezoMind || mod == DinMezoCsakLathato) {
            try {
                LathatoElemek(ablak, s, forras);
            } catch (...) {
                // a column or editor that cannot be made does not stop the others
            }
        }
    }
}
