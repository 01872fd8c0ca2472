// The items page: product pick, item groups, copy and paste, date stamp.

#include "worksheets/tmunkalapform.h"

#include "data/kapcsolat.h"
#include "data/taroltejarasmeghivas.h"
#include "db/dataset.h"
#include "db/datasource.h"
#include "db/memdataset.h"
#include "db/sqldataset.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "generic/bekerodialogusok.h"
#include "generic/exportcommands.h"
#include "generic/taltalanosbongeszesform.h"
#include "widgets/datagrid.h"
#include "widgets/dbnavigator.h"
#include "widgets/dialogs.h"
#include "worksheets/munkalapadatok.h"
#include "worksheets/termekvalaszt.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QToolButton>

#include <memory>

namespace {

const QString kTermek = QStringLiteral("Termék");
const QString kSzolgaltatas = QStringLiteral("Szolgáltatás");
const QString kKivalasztas = QStringLiteral("KIVALASZTAS");

// Shown when the warehouse selling price is asked for a worksheet whose
// customer did not come from the warehouse's register.
const QString kNincsKozosUgyfel =
    QStringLiteral("Nincs közös ügyfél azonosító a Raktár programmal.\n"
                   "Valószínûleg az okozza a gondot, hogy nem az \"Ügyfél lista\" gombot használva töltötték ki az ügyfelet");

// Never carried from one worksheet to another: computed and looked-up values,
// the keys, the product number and classification of the register the item
// came from, its group and its warehouse reservation line.
const QStringList kNemMasolt{QStringLiteral("Lookup_TetelCsoport"),       QStringLiteral("Lookup_TetelCsoport_Csoport"),
                             QStringLiteral("Lookup_TetelCsoportLablec"), QStringLiteral("sorOsszesen"),
                             QStringLiteral("mt_azon"),                   QStringLiteral("mt_munkalap_azon"),
                             QStringLiteral("mt_TermekCikkszam"),         QStringLiteral("mt_Termek_Osztalyozas"),
                             QStringLiteral("mt_tetelcsoport_azon"),      QStringLiteral("mt_raktar_foglalassor_azon")};

// The source rows the user selected, or the current row when none is.
QList<int> KijeloltSorok(ui::DataGrid *grid, db::DataSet *d)
{
    QList<int> sorok = grid->selectedRows();
    if (sorok.isEmpty() && d->recNo() >= 0 && !d->isEmpty())
        sorok << d->recNo();
    return sorok;
}

} // namespace

void TMunkalapForm::TetelekFelepit()
{
    db::SqlDataSet *tetelek = Adatok->MunkalapTetelQuery;

    // The navigator's insert (and the Insert key through it) picks products.
    connect(TetelNavigator, &ui::DbNavigator::buttonClicked, this, [this](ui::DbNavigator::Button gomb, bool &kezelve) {
        if (gomb == ui::DbNavigator::Insert) {
            kezelve = true;
            TermekHozzaad(kTermek);
        }
    });
    connect(SzolgaltatasHozzaadGomb, &QPushButton::clicked, this, [this] { TermekHozzaad(kSzolgaltatas); });
    connect(TetelExcelGomb, &QPushButton::clicked, this, &TMunkalapForm::TetelExcelExport);
    TetelFunkciokMenu->addAction(QStringLiteral("Alapértelmezett tétel csoport beállítása"), this,
                                 [this] { TetelCsoportok(kKivalasztas); });
    TetelFunkciokMenu->addAction(QStringLiteral("Tétel csoportok kezelése"), this, [this] { TetelCsoportok(); });
    TetelFunkciokMenu->addAction(QStringLiteral("Megjegyzés feltöltése dátummal"), this, &TMunkalapForm::MegjegyzesFeltolteseDatummal);
    TetelFunkciokMenu->addAction(QStringLiteral("A kijelölt sorok másolása"), this, &TMunkalapForm::TetelSorokMasol);
    TetelFunkciokMenu->addAction(QStringLiteral("A kijelölt sorok beillesztése"), this, &TMunkalapForm::TetelSorokBeilleszt);

    // Every saved item takes the default group, but only on the worksheet
    // the group belongs to: elsewhere it would point at another worksheet's
    // group.
    tetelek->addHook(db::DataSet::Event::BeforePost, this, [this](db::DataSet &d) {
        if (AlapertelmezettTetelCsopKod != 0
            && d.asString(QStringLiteral("mt_munkalap_azon")).trimmed() == AlapertelmezettTetelCsopMunkalap)
            d.setValue(QStringLiteral("mt_tetelcsoport_azon"), AlapertelmezettTetelCsopKod);
    });
    // The server keeps figures of the worksheet from its items: read its row
    // again, unless the user is editing it (that edit is not thrown away).
    tetelek->addHook(db::DataSet::Event::AfterPost, this, [this](db::DataSet &) {
        db::DataSet *m = Adatok->MunkalapQuery;
        if (!m_ujMod && m->isActive() && !m->isEditing() && m->recNo() >= 0 && !m->isEmpty())
            m->reloadRow();
    });

    // The copy buffer has the columns munkalap_tetelek has on the server.
    auto *puffer = new db::MemDataSet(this);
    puffer->setObjectName(QStringLiteral("TetelMasolatPuffer"));
    TetelMasolatPuffer = puffer;
}

void TMunkalapForm::TermekHozzaad(const QString &Fajta)
{
    if (m_ujMod || AktualisMunkalapAzon().isEmpty()) {
        ui::Dialogs::noData(this);
        return;
    }
    db::SqlDataSet *t = Adatok->MunkalapTetelQuery;
    if (!t->isActive())
        t->open();
    const bool termek = Fajta == kTermek;
    const QString osztalyozas = termek ? QStringLiteral("T") : QStringLiteral("S");
    const TTermekForras forras = TermekForras(osztalyozas);
    const QList<QVariantMap> sorok = TermekValasztas(this, Fajta, forras);
    if (sorok.isEmpty())
        return;

    const QString arMod = SqlHiv(QStringLiteral("GetEgyBeallitas('RaktarbolAthozottEladasiAr')"), HivasFuggv).trimmed();
    const QString cnr = Adatok->MunkalapQuery->asString(QStringLiteral("munkalap_cnr")).trimmed();
    const QString arMezo = termek ? QStringLiteral("mt_Termek_egysegar") : QStringLiteral("mt_Termek_munkadij");
    for (const QVariantMap &sor : sorok) {
        const QVariant cikkszam = sor.value(QStringLiteral("Termek_CikkSzam"));
        const double mennyiseg = sor.value(QStringLiteral("Mennyiseg")).toDouble();
        if (TetelOsszevonasCheck->isChecked() && !cikkszam.isNull() && t->locate(QStringLiteral("mt_TermekCikkszam"), cikkszam)) {
            t->edit();
            t->setValue(QStringLiteral("mt_mennyiseg"), t->asDouble(QStringLiteral("mt_mennyiseg")) + mennyiseg);
            t->post();
            continue;
        }
        t->append();
        try {
            t->setValue(QStringLiteral("mt_Termek_Megnevezes"), sor.value(QStringLiteral("Termek_Megnevezes")));
            t->setValue(QStringLiteral("mt_TermekCikkszam"), cikkszam);
            t->setValue(QStringLiteral("mt_mennyiseg"), mennyiseg);
            t->setValue(QStringLiteral("mt_Termek_AfaKulcs"), sor.value(QStringLiteral("Termek_AfaKulcs")));
            t->setValue(QStringLiteral("mt_Termek_MennyisegiEgyseg"), sor.value(QStringLiteral("Termek_MennyisegiEgyseg")));
            t->setValue(QStringLiteral("mt_ITJ"), sor.value(QStringLiteral("ITJ")));
            if (forras.Raktar) {
                t->setValue(QStringLiteral("mt_Termek_Osztalyozas"), osztalyozas);
                t->setValue(QStringLiteral("mt_Termek_Megnevezes2"), sor.value(QStringLiteral("Termek_Megnevezes2")));
                t->setValue(QStringLiteral("mt_Termek_SajatCikkSzam"), sor.value(QStringLiteral("Termek_SajatCikkSzam")));
                if (arMod == QLatin1String("E")) {
                    if (cnr.isEmpty()) {
                        ui::Dialogs::warning(this, kNincsKozosUgyfel);
                    } else {
                        T_TEM_Parameter p;
                        p.sSql = QStringLiteral("select EladasiArKiszamolStr(:cnr, :termek, '2') Vissza");
                        p.HivasTipus = HivasLekerdezes;
                        p.conn = forras.Kapcsolat;
                        p.QueryParameterek = {{QStringLiteral("cnr"), cnr}, {QStringLiteral("termek"), cikkszam}};
                        const QString valasz = SqlHivParameterekkel(p);
                        // the answer is a text with "." for the decimal point: stored as the number it is
                        if (const std::optional<double> ar = RaktariArErtek(valasz))
                            t->setValue(arMezo, *ar);
                        else
                            ui::Dialogs::warning(this, QStringLiteral("A Raktár programtól kapott ár nem értelmezhető: ") + valasz);
                    }
                } else if (arMod == QLatin1String("B")) {
                    t->setValue(QStringLiteral("mt_Termek_egysegar"), sor.value(QStringLiteral("Termek_egysegar")));
                }
            } else {
                t->setValue(QStringLiteral("mt_Termek_egysegar"), sor.value(QStringLiteral("Termek_egysegar")));
            }
            if (termek)
                t->setValue(QStringLiteral("mt_Termek_munkadij"), sor.value(QStringLiteral("Termek_Munkadij")));
            t->post();
        } catch (...) {
            // a failed price or save stops here without leaving a half-made item
            if (t->state() == db::DataSet::State::Insert)
                t->cancel();
            throw;
        }
    }
}

void TMunkalapForm::TetelCsoportok(const QString &Mod)
{
    const QString azon = AktualisMunkalapAzon();
    if (m_ujMod || azon.isEmpty()) {
        ui::Dialogs::noData(this);
        return;
    }
    const bool kivalasztas = Mod == kKivalasztas;
    auto w = std::make_unique<TAltalanosBongeszesForm>(this);
    w->MyCloseAction = 1;
    w->AblakPozicioMentesiNev = QStringLiteral("MunkalapForm_TetelCsoportok");
    db::SqlDataSet *q = w->AltalanosBongeszesQuery;
    q->setSql(QStringLiteral("SELECT * from munkalap_tetel_csoport \nWhere mtcs_munkalap_azon=:munkalap_azon \n order by mtcs_sorrend "));
    q->setParam(QStringLiteral("munkalap_azon"), azon);
    q->setUpdateTable(QStringLiteral("munkalap_tetel_csoport"));
    q->addHook(db::DataSet::Event::BeforePost, [azon](db::DataSet &d) {
        d.setValue(QStringLiteral("mtcs_munkalap_azon"), azon);
    });
    q->open();
    ui::DataGrid *g = w->AltalanosGrid;
    g->beginUpdate();
    g->addColumn(QStringLiteral("mtcs_megnevezes"), QStringLiteral("Megnevezés"), 150);
    g->addColumn(QStringLiteral("mtcs_lablec"), QStringLiteral("Lábléc"), 50).setEditorKind(ui::GridEditorKind::Memo);
    g->addColumn(QStringLiteral("mtcs_csoport"), QStringLiteral("Csoportosítás"), 50);
    g->endUpdate();
    if (kivalasztas) {
        w->setWindowTitle(QStringLiteral("Alapértelmezett Tétel csoport kiválasztása"));
        w->AlapListaBeallitas(true);
        w->DuplaKattintassalKivalaszt = true;
        w->CsakKilepesGombLatszik(QStringLiteral("   Kiválaszt"));
    } else {
        w->setWindowTitle(QStringLiteral("Tétel csoport szerkesztés"));
        w->AlapListaBeallitas(false);
        w->SetNavigatorFelvitel(true);
        w->CsakKilepesGombLatszik();
    }
    w->KivalasztGomb->setVisible(true);
    w->exec();

    if (!kivalasztas) {
        // new and renamed groups show in the items' group column
        db::SqlDataSet *lookup = Adatok->QueryTetelCsopLookup;
        if (lookup->isActive())
            lookup->refresh();
        else
            lookup->open();
        return;
    }
    if (w->KivalasztGombTag != 1 || !q->isActive() || q->isEmpty())
        return;
    AlapertelmezettTetelCsopKod = q->asInt(QStringLiteral("mtcs_autoinc"));
    AlapertelmezettTetelCsopMunkalap = azon;
    TetelCsoportPanel->setText(q->asString(QStringLiteral("mtcs_megnevezes")));
}

void TMunkalapForm::TetelSorokMasol()
{
    auto *puffer = static_cast<db::MemDataSet *>(TetelMasolatPuffer);
    if (!puffer->isActive()) {
        QSqlQuery ures = db::exec(MyConnection(), QStringLiteral("Select munkalap_tetelek.* from munkalap_tetelek \nwhere 0  LIMIT 0"));
        puffer->copyStructure(ures.record());
        puffer->open();
    }
    puffer->clearRows();
    db::DataSet *t = Adatok->MunkalapTetelQuery;
    if (!t->isActive() || t->isEmpty())
        return;

    // what the grid shows, not what the data set happens to hold besides
    QStringList mezok;
    for (const ui::GridColumn *c : TetelGrid->columns())
        if (!c->isUnbound() && !kNemMasolt.contains(c->field()) && puffer->fieldIndex(c->field()) >= 0)
            mezok << c->field();
    for (int sor : KijeloltSorok(TetelGrid, t)) {
        // the row being edited is copied as it is shown
        const db::Record rec = sor == t->recNo() && t->isEditing() ? t->currentRecord() : t->record(sor);
        puffer->append();
        for (const QString &m : std::as_const(mezok))
            puffer->setValue(m, rec.value(m));
        puffer->post();
    }
}

void TMunkalapForm::TetelSorokBeilleszt()
{
    if (m_ujMod || AktualisMunkalapAzon().isEmpty()) {
        ui::Dialogs::noData(this);
        return;
    }
    auto *puffer = static_cast<db::MemDataSet *>(TetelMasolatPuffer);
    if (!puffer->isActive() || puffer->isEmpty())
        return;
    db::DataSet *t = Adatok->MunkalapTetelQuery;
    if (!t->isActive())
        t->open();
    if (t->isEditing())
        t->post();

    // Always the whole buffer, from its first row, in one transaction: a
    // refused row leaves none of them pasted.
    const QStringList mezok = puffer->fieldNames();
    try {
        db::Transaction tr(MyConnection());
        for (int r = 0; r < puffer->recordCount(); ++r) {
            const db::Record rec = puffer->record(r);
            t->append();
            for (const QString &mezo : mezok) {
                const QVariant v = rec.value(mezo);
                // an empty value leaves the server's default (time stamp, order)
                if (v.isNull() || kNemMasolt.contains(mezo) || t->fieldIndex(mezo) < 0)
                    continue;
                t->setValue(mezo, v);
            }
            t->post();
        }
        tr.commit();
    } catch (...) {
        // The rollback shows the items as before the first save, which was
        // the first pasted row being inserted: that goes too.
        if (t->isEditing())
            t->cancel();
        throw;
    }
}

void TMunkalapForm::MegjegyzesFeltolteseDatummal()
{
    db::SqlDataSet *t = Adatok->MunkalapTetelQuery;
    if (m_ujMod || !t->isActive() || t->isEmpty()) {
        ui::Dialogs::noData(this);
        return;
    }
    const QList<int> sorok = KijeloltSorok(TetelGrid, t);
    const QDate datum = DatumBekeres(QStringLiteral("Megjegyzés feltöltése dátummal:válassza ki a dátumot"), QDate::currentDate());
    if (!datum.isValid() || sorok.isEmpty())
        return;
    if (t->isEditing())
        t->post();
    const QString szoveg = datum.toString(QStringLiteral("yyyy.MM.dd."));
    QVariantList azonok;
    for (int sor : sorok)
        azonok << t->record(sor).value(QStringLiteral("mt_azon"));
    const QVariant aktualis = t->value(QStringLiteral("mt_azon"));
    try {
        db::ControlsDisabled csend(t);
        db::Transaction tr(MyConnection());
        for (const QVariant &azon : std::as_const(azonok)) {
            if (!t->locate(QStringLiteral("mt_azon"), azon))
                continue;
            t->edit();
            t->setValue(QStringLiteral("mt_Megjegyzes"), szoveg);
            t->post();
        }
        tr.commit();
        t->locate(QStringLiteral("mt_azon"), aktualis);
    } catch (...) {
        // all or none: the rollback leaves the first stamped row in its edit
        if (t->isEditing())
            t->cancel();
        throw;
    }
    t->refresh();
}

void TMunkalapForm::TetelExcelExport()
{
    ExportCommands::excelStamped(this, TetelGrid->exportTable(), QStringLiteral("MunkalapTetel"));
}
