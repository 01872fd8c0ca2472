/*
 * Builds the modal editors for user and group rights, data prohibition, object visibility and edit
 * rights, plus the group list and group assignment windows. Each rights editor loads its rows into
 * an in-memory list owned by a generic browse window, lets the bulk buttons rewrite that list
 * through MindenSorBeallit, and after exec() saves only when KivalasztGombTag is 1. Saving reads
 * the ticks back from the list and either hands them to a saver helper or deletes and reinserts
 * the user's rows in one transaction. The group assignment instead edits a per-connection
 * temporary table and copies its ticked rows into the link table.
 */
#include "jogosultsagszerkesztok.h"

#include "adminsegedek.h"

#include "generic/jogosultsagok.h"
#include "generic/statusbaruzenet.h"
#include "generic/taltalanosbongeszesform.h"

#include "db/datasource.h"
#include "db/dberror.h"
#include "db/memdataset.h"
#include "db/sqldataset.h"
#include "widgets/datagrid.h"
#include "widgets/dialogs.h"

#include <QApplication>
#include <QCursor>
#include <QPushButton>
#include <QSet>
#include <QSqlRecord>

#include <memory>

namespace {

// Display format of the row counters added by SorszamlalokAlul, used for the footer and for each
// group row.
const QString kSzamlaloFormatum = QStringLiteral("### ### ### ### ###");

// A browse window the caller keeps after exec() over its own in-memory list.
std::unique_ptr<TAltalanosBongeszesForm> ListaAblak(db::MemDataSet *lista)
{
    // MyCloseAction 1 is set on every browse window this file builds.
    auto w = std::make_unique<TAltalanosBongeszesForm>();
    w->MyCloseAction = 1;
    // Parenting the list to the window keeps the list alive exactly as long as the window, so the
    // raw pointer captured by the bulk buttons and read after exec() stays valid while `w` is
    // held.
    lista->setParent(w.get());
    w->AltalanosBongeszesDataSource->setDataSet(lista);
    return w;
}

// Sets one field of every row, keeping the current row (the bulk buttons).
void MindenSorBeallit(db::MemDataSet *lista, const QString &mezo, const std::function<QVariant(const QVariant &)> &uj)
{
    // The Vege guard restores the cursor when the function leaves, also when a callback or the
    // data set throws, so the wait cursor is never left on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Vege {
        ~Vege() { QApplication::restoreOverrideCursor(); }
    } vege;
    // Leaves any editing first, as every read of the list in this file does, so the rows copied
    // below are the rows as they stand.
    lista->checkBrowseMode();
    const int aktualis = lista->recNo();
    // The field index is looked up once; `m` indexes each copied row because rows are built field
    // by field in field order.
    const int m = lista->fieldIndex(mezo);
    QList<QVariantList> sorok;
    for (int i = 0; i < lista->recordCount(); ++i) {
        QVariantList sor;
        for (int f = 0; f < lista->fieldCount(); ++f)
            sor << lista->rowValue(i, f);
        // Only this field is replaced; the callback gets the old value, which the "invert" button
        // needs.
        sor[m] = uj(sor.at(m));
        sorok << sor;
    }
    // The list is rebuilt from the copies rather than edited row by row.
    lista->clearRows();
    for (const QVariantList &sor : sorok)
        lista->appendRow(sor);
    // Returns to the same row number: with 40 rows and row 12 current, the cursor is back on 12;
    // qMin keeps it inside the list if it has fewer rows.
    if (aktualis >= 0)
        lista->moveTo(qMin(aktualis, lista->recordCount() - 1));
}

bool Bejelolve(const QVariant &v)
{
    // Only the integer 1 counts as ticked: a null cell converts to 0, and a value of 2 also counts
    // as not ticked.
    return v.toInt() == 1;
}

void SorszamlalokAlul(ui::DataGrid *g, const QString &mezo)
{
    // Row counts of the given column, one in the footer and one in each group row, both with the
    // spaced-digit format.
    g->addSummary(mezo, ui::GridSummary::Kind::Count, kSzamlaloFormatum, ui::GridSummary::Place::Footer);
    g->addSummary(mezo, ui::GridSummary::Kind::Count, kSzamlaloFormatum, ui::GridSummary::Place::Group);
}

// The status line shows the text while the object lives.
struct StatusSzoveg {
    // The text shows from construction until the destructor clears it, so a throwing load still
    // clears the status line.
    explicit StatusSzoveg(const QString &szoveg) { StatusBarUzenet(szoveg); }
    ~StatusSzoveg() { StatusBarUzenet(QString()); }
};

bool RendszergazdaElutasit(const QString &loginNev)
{
    // Returns true only after the refusal message has been shown, so callers just return on true.
    if (!IsRendszergazda(loginNev))
        return false;
    ui::Dialogs::info(nullptr, RendszergazdaUzenet);
    return true;
}

bool TablakMegvannak(const QStringList &tablak)
{
    // Stops at the first missing table, naming it, so at most one message is shown.
    for (const QString &t : tablak)
        if (!TablaLetezik(t)) {
            ui::Dialogs::info(nullptr, TablaNemLetezikUzenet(t));
            return false;
        }
    return true;
}

} // namespace

// ------------------------------------------------------------- general rights

void AltalanosJogokSzerkeszt(int azon, int tipus, const QString &nev, const QString &loginNev)
{
    // Only a user holder is checked; group rights (tipus JogCsoport) have no administrator to
    // refuse.
    if (tipus == JogFelhasznalo && RendszergazdaElutasit(loginNev))
        return;

    // Three fields: the text shown, the action number saved, and a 0/1 tick.
    auto *lista = new db::MemDataSet;
    lista->setObjectName(QStringLiteral("VT_Jogok"));
    lista->addField(QStringLiteral("Action"), QMetaType::fromType<QString>(), 100);
    lista->addField(QStringLiteral("ActionAzon"), QMetaType::fromType<int>());
    lista->addField(QStringLiteral("IsJogosult"), QMetaType::fromType<int>());
    auto w = ListaAblak(lista);
    {
        StatusSzoveg s(QStringLiteral(" Adatok betöltése folyamatban "));
        // The action numbers of all known rights are collected so that a single read returns which
        // of them the holder has.
        const QList<TJogosultsag> jogok = JogosultsagLista();
        QList<int> szamok;
        for (const TJogosultsag &j : jogok)
            szamok << j.ActionAzon;
        const QSet<int> megadott = JogosultsagokOlvas(azon, tipus, szamok);
        lista->open();
        for (const TJogosultsag &j : jogok)
            lista->appendRow({j.Action, j.ActionAzon, megadott.contains(j.ActionAzon) ? 1 : 0});
        lista->first();
    }

    w->setWindowTitle(QStringLiteral(" Jogosultságok - ") + nev);
    ui::DataGrid *g = w->AltalanosGrid;
    // ActionAzon is added but hidden: it is needed only to save the ticked numbers.
    g->addColumn(QStringLiteral("ActionAzon")).setVisible(false);
    g->addColumn(QStringLiteral("Action"), QStringLiteral("Jogosultság"), 300).setReadOnly(true);
    g->addColumn(QStringLiteral("IsJogosult"), QStringLiteral("Kiválasztás"), 100)
        .setEditorKind(ui::GridEditorKind::Check);
    w->AblakPozicioMentesiNev = QStringLiteral("FelhasznalokForm_JogosultsagBetolt");
    w->AlapListaBeallitas();
    SorszamlalokAlul(g, QStringLiteral("Action"));
    w->SetNavigatorSzerkesztes(true, QStringLiteral("   Mentés"));
    w->MegseGomb->setText(QStringLiteral("   Mégsem"));
    // Only "Mentés" saves: Enter and a double-click stay in the list.
    w->EnterreNeLepjenKi = true;
    // Double-click selection is switched off so a click on a tick cell cannot close the window.
    w->DuplaKattintassalKivalaszt = false;
    w->KeresesiIndex = 1;

    w->CreateBar(0, QStringLiteral("Kijelölés"));
    const QString allapot = QStringLiteral("Jogosultság beállítása folyamatban ... ");
    // The three bulk buttons capture `lista` and `allapot` by value; the list pointer stays valid
    // while the window lives.
    w->CreateBarComponent(QStringLiteral("Kijelölés"), QStringLiteral("Minden jog be"), QStringLiteral("NagyGomb"), [=] {
        StatusSzoveg s(allapot);
        MindenSorBeallit(lista, QStringLiteral("IsJogosult"), [](const QVariant &) { return 1; });
    });
    w->CreateBarComponent(QStringLiteral("Kijelölés"), QStringLiteral("Minden jog ki"), QStringLiteral("NagyGomb"), [=] {
        StatusSzoveg s(allapot);
        MindenSorBeallit(lista, QStringLiteral("IsJogosult"), [](const QVariant &) { return 0; });
    });
    w->CreateBarComponent(QStringLiteral("Kijelölés"), QStringLiteral("Kijelölés megfordítása"), QStringLiteral("NagyGomb"),
                          [=] {
                              StatusSzoveg s(allapot);
                              MindenSorBeallit(lista, QStringLiteral("IsJogosult"),
                                               [](const QVariant &v) { return Bejelolve(v) ? 0 : 1; });
                          });

    w->exec();
    // Any way of closing other than the save button (tag 1) discards the ticks.
    if (w->KivalasztGombTag != 1)
        return;
    lista->checkBrowseMode();
    QList<int> kijelolt;
    const int fAzon = lista->fieldIndex(QStringLiteral("ActionAzon"));
    const int fJog = lista->fieldIndex(QStringLiteral("IsJogosult"));
    // Only the numbers of ticked rows are passed on; a right left unticked is simply absent from
    // the list given to JogosultsagokMentes.
    for (int i = 0; i < lista->recordCount(); ++i)
        if (Bejelolve(lista->rowValue(i, fJog)))
            kijelolt << lista->rowValue(i, fAzon).toInt();
    JogosultsagokMentes(azon, tipus, kijelolt);
    ui::Dialogs::info(nullptr, JogokKeszUzenet);
}

// ---------------------------------------------------------- data prohibition

void AdatTiltasSzerkeszt(int felhasznaloAzon, const QString &nev, const QString &loginNev)
{
    if (RendszergazdaElutasit(loginNev))
        return;
    // Without the adat_lathatosag table this program has no data prohibition, so the editor is
    // refused.
    if (!TablaLetezik(QStringLiteral("adat_lathatosag"))) {
        ui::Dialogs::info(nullptr, NemEngedelyezettUzenet);
        return;
    }

    auto *lista = new db::MemDataSet;
    lista->setObjectName(QStringLiteral("Vt_AdatLathatosag"));
    auto w = ListaAblak(lista);
    {
        StatusSzoveg s(QStringLiteral(" Adatok betöltése folyamatban "));
        QSqlQuery q = AdminFuttat(QStringLiteral("select * from adat_lathatosag order by al_mezonev_kiiras, al_azon"));
        // The list takes every column of adat_lathatosag, then a trailing "checkb" tick column, so
        // each row below is the query's values followed by one tick.
        lista->copyStructure(q.record());
        lista->addField(QStringLiteral("checkb"), QMetaType::fromType<int>());
        const QSet<int> tiltott = TiltottAdatmezok(felhasznaloAzon);
        lista->open();
        // The key's position is taken from the query record, which matches the list because the
        // list's leading fields were copied from it.
        const int fAzon = q.record().indexOf(QStringLiteral("al_azon"));
        while (q.next()) {
            QVariantList sor;
            for (int i = 0; i < q.record().count(); ++i)
                sor << q.value(i);
            // A field is ticked when TiltottAdatmezok lists its al_azon for this user.
            sor << (tiltott.contains(q.value(fAzon).toInt()) ? 1 : 0);
            lista->appendRow(sor);
        }
        lista->first();
    }

    w->setWindowTitle(QStringLiteral(" Adat láthatóság - ") + nev);
    ui::DataGrid *g = w->AltalanosGrid;
    g->addColumn(QStringLiteral("al_azon")).setVisible(false);
    g->addColumn(QStringLiteral("al_mezonev_kiiras"), QStringLiteral("Adatmező"), 300).setReadOnly(true);
    g->addColumn(QStringLiteral("checkb"), QStringLiteral("Tiltás?"), 100).setEditorKind(ui::GridEditorKind::Check);
    w->AblakPozicioMentesiNev = QStringLiteral("FelhasznalokForm_AdatLathatosagBetolt");
    w->AlapListaBeallitas();
    // This window alone turns on the group-by box.
    w->SetGroupByBox(true);
    w->SetNavigatorSzerkesztes(true);
    w->CsakKilepesGombLatszik(QStringLiteral("     Bezár"));
    w->KeresesiIndex = 1;

    w->exec();
    if (w->KivalasztGombTag != 1)
        return;
    lista->checkBrowseMode();
    QList<int> tiltott;
    const int fAzon = lista->fieldIndex(QStringLiteral("al_azon"));
    const int fTilt = lista->fieldIndex(QStringLiteral("checkb"));
    for (int i = 0; i < lista->recordCount(); ++i)
        if (Bejelolve(lista->rowValue(i, fTilt)))
            tiltott << lista->rowValue(i, fAzon).toInt();
    // Only the ticked al_azon values are passed on; AdatLathatosagMentes receives the forbidden
    // fields.
    AdatLathatosagMentes(felhasznaloAzon, tiltott);
    ui::Dialogs::info(nullptr, AdatTiltasKeszUzenet);
}

// ---------------------------------------------------------- object visibility

void ObjektumLathatosagSzerkeszt(int felhasznaloAzon, const QString &nev, const QString &loginNev)
{
    if (RendszergazdaElutasit(loginNev))
        return;
    // Both the object descriptions and the per-user table must exist before anything is read.
    if (!TablakMegvannak({QStringLiteral("_ablak_objektumok_leiras"), QStringLiteral("_ablak_objektumok_user_jogok")}))
        return;

    auto *lista = new db::MemDataSet;
    lista->setObjectName(QStringLiteral("VT_ObjektumJogok"));
    // Fields are read back by position at save (0 key, 3 visibility), so their order here must
    // match the select and the save loop.
    lista->addField(QStringLiteral("aol_autoinc"), QMetaType::fromType<int>());
    lista->addField(QStringLiteral("aol_form_user_name"), QMetaType::fromType<QString>(), 200);
    lista->addField(QStringLiteral("aol_objektum_user_name"), QMetaType::fromType<QString>(), 200);
    lista->addField(QStringLiteral("aouj_is_visible"), QMetaType::fromType<int>());
    auto w = ListaAblak(lista);
    {
        StatusSzoveg s(QStringLiteral("Objektumok elrejtés betöltése (hosszabb ideig eltarthat) folyamatban..."));
        // The left join gives every described object a row; where the user has no stored setting,
        // coalesce makes it 1, visible.
        QSqlQuery q = AdminFuttat(
            QStringLiteral("select l.aol_autoinc, l.aol_form_user_name, l.aol_objektum_user_name, "
                           "coalesce(j.aouj_is_visible, 1) "
                           "from _ablak_objektumok_leiras l "
                           "left join _ablak_objektumok_user_jogok j on j.aouj_objektumleiras_autoinc = l.aol_autoinc "
                           "and j.aouj_felhasznalo_autoinc = :felh "
                           "order by l.aol_form_user_name, l.aol_objektum_user_name"),
            {{QStringLiteral("felh"), felhasznaloAzon}});
        lista->open();
        while (q.next())
            lista->appendRow({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt()});
        lista->first();
    }

    // The three choices of the visibility column.
    auto *valasztek = new db::MemDataSet(w.get());
    valasztek->addField(QStringLiteral("ertek"), QMetaType::fromType<int>());
    valasztek->addField(QStringLiteral("felirat"), QMetaType::fromType<QString>(), 20);
    valasztek->open();
    valasztek->appendRow({1, QStringLiteral("Látható")});
    valasztek->appendRow({0, QStringLiteral("Nem látható")});
    valasztek->appendRow({2, QStringLiteral("Csak olvasható")});

    w->setWindowTitle(QStringLiteral(" Objektumok láthatósága - ") + nev);
    ui::DataGrid *g = w->AltalanosGrid;
    g->addColumn(QStringLiteral("aol_form_user_name"), QStringLiteral("Ablak neve"), 200)
        .setReadOnly(true)
        .setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    g->addColumn(QStringLiteral("aol_objektum_user_name"), QStringLiteral("Objektum neve"), 200)
        .setReadOnly(true)
        .setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The lookup maps the stored ertek to its felirat.
    g->addColumn(QStringLiteral("aouj_is_visible"), QStringLiteral("Látható?"), 340)
        .setLookup(valasztek, QStringLiteral("ertek"), QStringLiteral("felirat"))
        .setHeaderHint(QStringLiteral("A \"Csak olvasható\" opció csak bizonyos objektumok esetén működik"));
    w->AblakPozicioMentesiNev = QStringLiteral("_Felhasznalok_ObjektumElrejtesBetolt");
    w->AlapListaBeallitas();
    w->SetNavigatorSzerkesztes(true);
    w->CsakKilepesGombLatszik(QStringLiteral("     Bezár"));
    w->KeresesiIndex = 0;

    w->CreateBar(0, QStringLiteral("Kijelölés"));
    // `mind` builds one closure per value, so each button sets every row to its own value.
    const auto mind = [lista](int ertek) {
        return [lista, ertek] {
            MindenSorBeallit(lista, QStringLiteral("aouj_is_visible"), [ertek](const QVariant &) { return ertek; });
        };
    };
    w->CreateBarComponent(QStringLiteral("Kijelölés"), QStringLiteral("Minden objektum látható"),
                          QStringLiteral("NagyGomb"), mind(1));
    w->CreateBarComponent(QStringLiteral("Kijelölés"), QStringLiteral("Minden objektum láthatatlan"),
                          QStringLiteral("NagyGomb"), mind(0));
    w->CreateBarComponent(QStringLiteral("Kijelölés"), QStringLiteral("Minden objektum csak olvasható"),
                          QStringLiteral("NagyGomb"), mind(2));

    w->exec();
    if (w->KivalasztGombTag != 1)
        return;
    lista->checkBrowseMode();
    QList<QVariantList> sorok;
    for (int i = 0; i < lista->recordCount(); ++i) {
        // Read by position: 0 is aol_autoinc, 3 is aouj_is_visible.
        const QVariant v = lista->rowValue(i, 3);
        // An emptied cell means the default: visible.
        sorok << QVariantList{felhasznaloAzon, lista->rowValue(i, 0).toInt(), v.isNull() ? 1 : v.toInt()};
    }
    // Delete and reinsert run in one transaction: a failing insert leaves the user's previous
    // settings in place. Every described object is written, including those left at the default.
    AdminTranzakcioban([&] {
        AdminFuttat(QStringLiteral("delete from _ablak_objektumok_user_jogok where aouj_felhasznalo_autoinc = :felh"),
                    {{QStringLiteral("felh"), felhasznaloAzon}});
        AdminTobbSoratBeszur(QStringLiteral("insert into _ablak_objektumok_user_jogok "
                                            "(aouj_felhasznalo_autoinc, aouj_objektumleiras_autoinc, aouj_is_visible)"),
                             sorok);
    });
}

// --------------------------------------------------------------- edit rights

void SzerkesztesiJogokSzerkeszt(int felhasznaloAzon, const QString &nev, const QString &loginNev)
{
    if (RendszergazdaElutasit(loginNev))
        return;
    // Both the descriptions and the per-user rights table must exist.
    if (!TablakMegvannak({QStringLiteral("_grid_view_szerkesztes_jog_leiras"),
                          QStringLiteral("_grid_view_szerkesztes_jogok")}))
        return;

    auto *lista = new db::MemDataSet;
    lista->setObjectName(QStringLiteral("VT_SzerkesztesiJogok"));
    lista->addField(QStringLiteral("gwsjl_autoinc"), QMetaType::fromType<int>());
    lista->addField(QStringLiteral("gwsjl_form_user_name"), QMetaType::fromType<QString>(), 200);
    lista->addField(QStringLiteral("gwsjl_view_user_name"), QMetaType::fromType<QString>(), 200);
    lista->addField(QStringLiteral("gwsj_is_delete"), QMetaType::fromType<int>());
    lista->addField(QStringLiteral("gwsj_is_edit"), QMetaType::fromType<int>());
    lista->addField(QStringLiteral("gwsj_is_insert"), QMetaType::fromType<int>());
    auto w = ListaAblak(lista);
    {
        StatusSzoveg s(QStringLiteral("Szerkesztési jogok betöltése (hosszabb ideig is eltarthat) folyamatban..."));
        // As with objects, the left join plus coalesce makes every right 1 (allowed) for a view
        // that has no stored row for this user.
        QSqlQuery q = AdminFuttat(
            QStringLiteral("select l.gwsjl_autoinc, l.gwsjl_form_user_name, l.gwsjl_view_user_name, "
                           "coalesce(j.gwsj_is_delete, 1), coalesce(j.gwsj_is_edit, 1), coalesce(j.gwsj_is_insert, 1) "
                           "from _grid_view_szerkesztes_jog_leiras l "
                           "left join _grid_view_szerkesztes_jogok j on j.gwsj_jogleiras_autoinc = l.gwsjl_autoinc "
                           "and j.gwsj_felhasznalo_autoinc = :felh "
                           "order by l.gwsjl_form_user_name, l.gwsjl_view_user_name"),
            {{QStringLiteral("felh"), felhasznaloAzon}});
        lista->open();
        while (q.next())
            lista->appendRow({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt(),
                              q.value(4).toInt(), q.value(5).toInt()});
        lista->first();
    }

    w->setWindowTitle(QStringLiteral(" Szerkesztési Jogosultságok - ") + nev);
    ui::DataGrid *g = w->AltalanosGrid;
    g->addColumn(QStringLiteral("gwsjl_form_user_name"), QStringLiteral("Ablak neve"), 200).setReadOnly(true);
    g->addColumn(QStringLiteral("gwsjl_view_user_name"), QStringLiteral("Táblázat neve"), 200).setReadOnly(true);
    // The grid shows delete, insert, edit in that order, while the list stores delete, edit,
    // insert; columns are bound by name, so the differing order is harmless.
    g->addColumn(QStringLiteral("gwsj_is_delete"), QStringLiteral("Törölhet?"), 90).setEditorKind(ui::GridEditorKind::Check);
    g->addColumn(QStringLiteral("gwsj_is_insert"), QStringLiteral("Felvihet újat?"), 90)
        .setEditorKind(ui::GridEditorKind::Check);
    g->addColumn(QStringLiteral("gwsj_is_edit"), QStringLiteral("Szerkeszthet?"), 90)
        .setEditorKind(ui::GridEditorKind::Check);
    w->AblakPozicioMentesiNev = QStringLiteral("_Felhasznalok_SzerkesztesiJogokBetolt");
    w->AlapListaBeallitas();
    SorszamlalokAlul(g, QStringLiteral("gwsjl_form_user_name"));
    w->SetNavigatorSzerkesztes(true);
    w->CsakKilepesGombLatszik(QStringLiteral("     Bezár"));
    w->KeresesiIndex = 0;

    w->exec();
    if (w->KivalasztGombTag != 1)
        return;
    lista->checkBrowseMode();
    QList<QVariantList> sorok;
    // Positions 3, 4 and 5 are delete, edit and insert, matching the column order of the insert
    // below; any value other than 1 is saved as 0.
    for (int i = 0; i < lista->recordCount(); ++i)
        sorok << QVariantList{felhasznaloAzon, lista->rowValue(i, 0).toInt(), Bejelolve(lista->rowValue(i, 3)) ? 1 : 0,
                              Bejelolve(lista->rowValue(i, 4)) ? 1 : 0, Bejelolve(lista->rowValue(i, 5)) ? 1 : 0};
    // The user's rights are replaced as a whole in one transaction, one row per described view.
    AdminTranzakcioban([&] {
        AdminFuttat(QStringLiteral("delete from _grid_view_szerkesztes_jogok where gwsj_felhasznalo_autoinc = :felh"),
                    {{QStringLiteral("felh"), felhasznaloAzon}});
        AdminTobbSoratBeszur(QStringLiteral("insert into _grid_view_szerkesztes_jogok (gwsj_felhasznalo_autoinc, "
                                            "gwsj_jogleiras_autoinc, gwsj_is_delete, gwsj_is_edit, gwsj_is_insert)"),
                             sorok);
    });
}

// -------------------------------------------------------------------- groups

void FelhasznaloiCsoportokSzerkeszt()
{
    auto w = std::make_unique<TAltalanosBongeszesForm>();
    w->MyCloseAction = 1;
    w->setObjectName(QStringLiteral("FelhasznaloiCsoportok"));
    w->AblakPozicioMentesiNev = QStringLiteral("FelhasznaloiCsoportok");
    w->setWindowTitle(QStringLiteral("Felhasználói csoportok"));
    db::SqlDataSet *q = w->AltalanosBongeszesQuery;
    // Groups are rows of beallitasok whose beallitasok_megnevezes is "FelhasznaloiCsoportok"; the
    // data set edits beallitasok directly by beallitasok_azon.
    q->setSql(QStringLiteral("select * from beallitasok where beallitasok_megnevezes = \"FelhasznaloiCsoportok\" "
                             "order by beallitasok_caption"));
    q->setUpdateTable(QStringLiteral("beallitasok"));
    q->setKeyFields({QStringLiteral("beallitasok_azon")});
    q->setFetchRows(50);
    // Hook run before each post: a new row is stamped with the group name so it lands in this
    // list, and a blank or whitespace-only caption aborts the post with a warning.
    q->addHook(db::DataSet::Event::BeforePost, w.get(), [](db::DataSet &d) {
        if (d.state() == db::DataSet::State::Insert)
            d.setValue(QStringLiteral("beallitasok_megnevezes"), QStringLiteral("FelhasznaloiCsoportok"));
        if (d.asString(QStringLiteral("beallitasok_caption")).trimmed().isEmpty()) {
            ui::Dialogs::warning(nullptr, QStringLiteral("A csoport neve nem lehet üres!"));
            throw db::Abort();
        }
    });
    q->open();
    w->AltalanosGrid->addColumn(QStringLiteral("beallitasok_caption"), QStringLiteral("Csoport"), 300);
    w->AlapListaBeallitas();
    w->SetNavigatorFelvitel(true);
    w->CsakKilepesGombLatszik(QStringLiteral("     Bezár"));
    w->KeresesiIndex = 0;

    // The raw pointer is captured instead of the unique_ptr; the button lives inside this window,
    // so it can only run while the window exists.
    TAltalanosBongeszesForm *ablak = w.get();
    w->CreateBar(0, QStringLiteral("Műveletek"));
    w->CreateBarComponent(QStringLiteral("Műveletek"), QStringLiteral("Csoport jogok"), QStringLiteral("NagyGomb"), [ablak] {
        db::SqlDataSet *cs = ablak->AltalanosBongeszesQuery;
        cs->checkBrowseMode();
        if (cs->isEmpty()) {
            ui::Dialogs::noData(ablak);
            return;
        }
        // No login name is passed, so the group editor skips the administrator check.
        AltalanosJogokSzerkeszt(cs->asInt(QStringLiteral("beallitasok_azon")), JogCsoport,
                                cs->asString(QStringLiteral("beallitasok_caption")));
    });
    w->exec();
}

QList<int> FelhasznaloCsoportjai(int felhasznaloAzon)
{
    // Memberships are link rows: table 1 beallitasok (the group key in ao_autoinc1), table 2
    // felhasznalok (the user in ao_autoinc2), tagged "FelhasznaloCsoportok".
    QSqlQuery q = AdminFuttat(QStringLiteral("select ao_autoinc1 from _autoinc_osszekotes where ao_tablanev1 = \"beallitasok\" "
                                             "and ao_tablanev2 = \"felhasznalok\" and ao_autoinc2 = :felh "
                                             "and ao_plusz_info = \"FelhasznaloCsoportok\" order by ao_autoinc1"),
                              {{QStringLiteral("felh"), felhasznaloAzon}});
    QList<int> ki;
    while (q.next())
        ki << q.value(0).toInt();
    return ki;
}

void CsoportHozzarendeles(int felhasznaloAzon, const QString &nev)
{
    const QString tt = QStringLiteral("Y_TT_FelhasznaloCsopHozzarendelesFelhasznalohoz");
    // A temporary table belongs to this connection only, so two people
    // assigning groups at once do not see each other's ticks.
    AdminFuttat(QStringLiteral("drop temporary table if exists ") + tt);
    AdminFuttat(QStringLiteral("create temporary table ") + tt
                + QStringLiteral(" (beallitasok_azon int unsigned not null primary key, "
                                 "beallitasok_caption varchar(200), Kijelolve tinyint not null default 0) "
                                 "engine=memory"));
    // Every group starts unticked.
    AdminFuttat(QStringLiteral("insert into ") + tt
                + QStringLiteral(" (beallitasok_azon, beallitasok_caption, Kijelolve) "
                                 "select beallitasok_azon, beallitasok_caption, 0 from beallitasok "
                                 "where beallitasok_megnevezes = \"FelhasznaloiCsoportok\""));
    // Then each group that already has a link row for this user is set to 1, so the window opens
    // with the current memberships ticked.
    AdminFuttat(QStringLiteral("update ") + tt
                    + QStringLiteral(" t set Kijelolve = 1 where exists (select 1 from _autoinc_osszekotes a "
                                     "where a.ao_tablanev1 = \"beallitasok\" and a.ao_tablanev2 = \"felhasznalok\" "
                                     "and a.ao_autoinc1 = t.beallitasok_azon and a.ao_autoinc2 = :felh "
                                     "and a.ao_plusz_info = \"FelhasznaloCsoportok\")"),
                {{QStringLiteral("felh"), felhasznaloAzon}});

    auto w = std::make_unique<TAltalanosBongeszesForm>();
    w->MyCloseAction = 1;
    w->setObjectName(QStringLiteral("FelhasznaloCsopHozzarendelesFelhasznalohoz"));
    w->AblakPozicioMentesiNev = QStringLiteral("FelhasznaloCsopHozzarendelesFelhasznalohoz");
    w->setWindowTitle(QStringLiteral("Felhasználói csoportok - ") + nev);
    db::SqlDataSet *q = w->AltalanosBongeszesQuery;
    // The browse window reads and writes the temporary table directly, keyed by beallitasok_azon,
    // so ticks change only this table until saving.
    q->setSql(QStringLiteral("select * from ") + tt + QStringLiteral(" order by beallitasok_caption"));
    q->setUpdateTable(tt);
    q->setKeyFields({QStringLiteral("beallitasok_azon")});
    q->open();
    w->AltalanosGrid->addColumn(QStringLiteral("beallitasok_caption"), QStringLiteral("Csoport"), 300).setReadOnly(true);
    w->AltalanosGrid->addColumn(QStringLiteral("Kijelolve"), QStringLiteral("Kijelölve?"), 100)
        .setEditorKind(ui::GridEditorKind::Check);
    w->AlapListaBeallitas();
    w->SetNavigatorSzerkesztes(true, QStringLiteral("     Bezár"));
    w->KeresesiIndex = 0;
    w->exec();
    // On save all the user's memberships are deleted and the ticked rows copied back, in one
    // transaction.
    if (w->KivalasztGombTag == 1) {
        AdminTranzakcioban([&] {
            AdminFuttat(QStringLiteral("delete from _autoinc_osszekotes where ao_tablanev1 = \"beallitasok\" "
                                       "and ao_tablanev2 = \"felhasznalok\" and ao_autoinc2 = :felh "
                                       "and ao_plusz_info = \"FelhasznaloCsoportok\""),
                        {{QStringLiteral("felh"), felhasznaloAzon}});
            AdminFuttat(QStringLiteral("insert into _autoinc_osszekotes (ao_tablanev1, ao_autoinc1, ao_tablanev2, "
                                       "ao_autoinc2, ao_plusz_info) select \"beallitasok\", beallitasok_azon, "
                                       "\"felhasznalok\", :felh, \"FelhasznaloCsoportok\" from ")
                            + tt + QStringLiteral(" where Kijelolve = 1"),
                        {{QStringLiteral("felh"), felhasznaloAzon}});
        });
    }
    // The window and its data set over the temporary table are destroyed before the table is
    // dropped.
    w.reset();
    AdminFuttat(QStringLiteral("drop temporary table if exists ") + tt);
}
