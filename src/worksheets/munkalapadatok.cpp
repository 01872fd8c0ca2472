/*
 * Holds the data sets of the worksheet window. The worksheet query is filtered by phase and
 * visibility, and its master-detail chain covers chimneys, a second chimney view, photos, levels,
 * devices, flue pipes, files, item groups and items. The constructor wires the master links,
 * new-row defaults and save hooks, then sets the worksheet condition. MunkalapNyit reads the
 * worksheets and ReszletekNyit the details. TorzsSorokOlvas reads every lookup list from torzs in
 * one statement, caches the rows in m_torzsSorok and fills the lists that TorzsLista creates on
 * demand. A memory table keeps the level count per chimney; it is reread with the chimney rows and
 * corrected after each save or delete of a chimney or level.
 */
#include "worksheets/munkalapadatok.h"

#include "data/aktfelhasznalo.h"
#include "data/kapcsolat.h"
#include "db/datasource.h"
#include "db/memdataset.h"
#include "db/sqldataset.h"
#include "db/statement.h"
#include "generic/jogosultsagok.h"
#include "worksheets/munkalapallomanyok.h"
#include "worksheets/munkalapmodell.h"

#include <QMetaType>
#include <QSqlQuery>

#include <algorithm>

namespace {

// Name of the count column in m_szintSzamok, which is also the column the KemenySzintekSzama
// lookup returns.
const QString kSzintek = QStringLiteral("szintek");

// Every data set runs on MyConnection() and is owned by szulo. An empty table name leaves the data
// set without an update table.
db::SqlDataSet *Query(QObject *szulo, const QString &sql, const QString &tabla)
{
    auto *q = new db::SqlDataSet(MyConnection(), sql, szulo);
    if (!tabla.isEmpty())
        q->setUpdateTable(tabla);
    return q;
}

// A closed data set is opened; an open one is refreshed.
void NyitVagyFrissit(db::DataSet *d)
{
    if (d->isActive())
        d->refresh();
    else
        d->open();
}

} // namespace

TMunkalapAdatok::TMunkalapAdatok(QObject *parent) : QObject(parent)
{
    // The :fazis parameter is set below, but the condition that uses it is added only by
    // MunkalapFeltetelBeallit at the end of the constructor.
    MunkalapQuery = Query(this, QStringLiteral("Select * from munkalap\norder by munkalap_azon"), QStringLiteral("munkalap"));
    MunkalapQuery->setKeyFields({QStringLiteral("munkalap_azon")});
    MunkalapQuery->setCheckBoxField(QStringLiteral("munkalap_kategoria"));
    MunkalapQuery->setCheckBoxField(QStringLiteral("munkalap_is_lift"));
    MunkalapQuery->setCheckBoxField(QStringLiteral("munkalap_is_tetore_kijutas"));
    MunkalapQuery->setCheckBoxField(QStringLiteral("munkalap_kell_kemenysep_szakvel"));
    MunkalapQuery->setMoneyField(QStringLiteral("munkalap_tartozik"));
    MunkalapQuery->setFieldFormat(QStringLiteral("munkalap_datum_erkezett"), QStringLiteral("yyyy.MM.dd. HH:mm"));
    MunkalapQuery->setFieldFormat(QStringLiteral("munkalap_datum_felmeres"), QStringLiteral("yyyy.MM.dd. HH:mm"));
    MunkalapQuery->setFieldFormat(QStringLiteral("munkalap_idobelyeg"), QStringLiteral("yyyy.MM.dd. HH:mm:ss"));
    // who created it: the logged-in user, on every new worksheet row
    MunkalapQuery->addHook(db::DataSet::Event::NewRecord, [](db::DataSet &d) {
        d.setValue(QStringLiteral("munkalap_felhasznalo"), AktFelhasznalo.FelhasznaloNev);
    });
    // A new window starts in the first phase; SetFazis changes it.
    m_fazis = FazisKod(1);
    MunkalapQuery->setParam(QStringLiteral("fazis"), m_fazis);

    const QList<db::DataSet::FieldLink> munkalapLink{{QStringLiteral("kemeny_munkalap_azon"), QStringLiteral("munkalap_azon")}};
    KemenyQuery = Query(this, QStringLiteral("Select * from kemeny\norder by kemeny_azon"), QStringLiteral("kemeny"));
    // Chimneys follow the current worksheet through kemeny_munkalap_azon = munkalap_azon.
    KemenyQuery->setMaster(MunkalapQuery, munkalapLink);
    // "Többi szint" unfolds under one chimney: it shows that chimney's row
    KemenyKiegeszitesQuery = Query(this, QStringLiteral("Select * from kemeny\norder by kemeny_azon"), QStringLiteral("kemeny"));
    KemenyKiegeszitesQuery->setKeyFields({QStringLiteral("kemeny_azon")});
    for (db::SqlDataSet *k : {KemenyQuery, KemenyKiegeszitesQuery}) {
        for (const char *m : {"kemeny_l_legbevezeto", "kemeny_l_vegleges", "kemeny_l_hasznalatba_veteli", "kemeny_l_meretezes"})
            k->setCheckBoxField(QString::fromLatin1(m));
        // a new chimney, in the list or in a copy, starts with its four flags off
        k->addHook(db::DataSet::Event::NewRecord, [](db::DataSet &d) {
            for (const char *m : {"kemeny_l_legbevezeto", "kemeny_l_vegleges", "kemeny_l_hasznalatba_veteli", "kemeny_l_meretezes"})
                d.setValue(QString::fromLatin1(m), 0);
        });
    }
    KemenyQuery->addCalculatedField(QStringLiteral("CalcKemenyTeljesMagassag"), QMetaType(QMetaType::Double),
                                    [](const db::Record &r) { return QVariant(CalcKemenyTeljesMagassag(r)); });
    KemenyKiegeszitesQuery->addCalculatedField(QStringLiteral("CalcKemenyTeljesMagassag"), QMetaType(QMetaType::Double),
                                               [](const db::Record &r) { return QVariant(CalcKemenyTeljesMagassag(r)); });

    // The level count of every chimney comes from one grouped statement per
    // read of the chimney rows (not one per row), and follows the saves of
    // chimneys and levels.
    m_szintSzamok = new db::MemDataSet(this);
    m_szintSzamok->addField(QStringLiteral("kemeny_azon"), QMetaType(QMetaType::Int));
    m_szintSzamok->addField(kSzintek, QMetaType(QMetaType::Int));
    m_szintSzamok->open();
    // KemenySzintekSzama of a chimney is looked up in m_szintSzamok by its kemeny_azon.
    KemenyQuery->addLookupField(QStringLiteral("KemenySzintekSzama"), QStringLiteral("kemeny_azon"), m_szintSzamok,
                                QStringLiteral("kemeny_azon"), kSzintek);
    // Any reread of the chimney rows, such as moving to another worksheet, marks the counts as
    // stale. They are read again once at the next afterScroll, not once per row.
    connect(KemenyQuery, &db::DataSet::rowsAboutToBeReset, this, [this] { m_szintSzamokElavult = true; });
    // the rows are in place once the current row is announced
    connect(KemenyQuery, &db::DataSet::afterScroll, this, [this] {
        if (m_szintSzamokElavult)
            SzintSzamokOlvas();
    });
    // A chimney not yet present in the counts, for example one just inserted, gets its row through
    // SzintSzamFrissit. A chimney that already has a row keeps its count.
    KemenyQuery->addHook(db::DataSet::Event::AfterPost, this, [this](db::DataSet &d) {
        const int azon = d.asInt(QStringLiteral("kemeny_azon"));
        if (azon > 0 && m_szintSzamok->find(QStringLiteral("kemeny_azon"), azon) < 0)
            SzintSzamFrissit(azon);
        // the other view of the same chimney shows the saved heights, so that
        // a later save there does not write the old ones back
        SorUjraOlvas(KemenyKiegeszitesQuery, azon);
    });
    // The reverse direction: a save in the second view reloads the same chimney's row in the
    // chimney list.
    KemenyKiegeszitesQuery->addHook(db::DataSet::Event::AfterPost, this, [this](db::DataSet &d) {
        SorUjraOlvas(KemenyQuery, d.asInt(QStringLiteral("kemeny_azon")));
    });

    const QList<db::DataSet::FieldLink> kemenyLink{{QStringLiteral("kf_kemeny_azon"), QStringLiteral("kemeny_azon")}};
    // This view follows KemenyQuery on kemeny_azon itself, so it holds only the current chimney's
    // row.
    KemenyKiegeszitesQuery->setMaster(KemenyQuery, {{QStringLiteral("kemeny_azon"), QStringLiteral("kemeny_azon")}});
    KemenyFenykepekQuery = Query(this, QStringLiteral("Select * from kemeny_fenykepek\norder by kf_azon"), QStringLiteral("kemeny_fenykepek"));
    KemenyFenykepekQuery->setMaster(KemenyQuery, kemenyLink);
    KemenyFenykepekQuery->setCompressedBlobField(QStringLiteral("kf_kep"));
    KemenyFenykepekQuery->setPictureField(QStringLiteral("kf_kep"));
    KemenyFenykepekQuery->setFetchRows(10);

    // Levels of the current worksheet's chimneys, not of every chimney in the
    // database; the link column is a condition only (kts_kemeny_azon is set
    // by whoever adds a level).
    KemenyTobbiSzintQuery = Query(this,
                                  QStringLiteral("Select kemeny_tobbi_szint.* from kemeny_tobbi_szint\n"
                                                 "join kemeny on kemeny.kemeny_azon = kemeny_tobbi_szint.kts_kemeny_azon\n"
                                                 "order by kts_kemeny_azon, kts_azon"),
                                  QStringLiteral("kemeny_tobbi_szint"));
    KemenyTobbiSzintQuery->setKeyFields({QStringLiteral("kts_azon")});
    // The master column is written with its table name because the statement joins kemeny.
    KemenyTobbiSzintQuery->setMaster(MunkalapQuery, {{QStringLiteral("kemeny.kemeny_munkalap_azon"), QStringLiteral("munkalap_azon")}});
    // Shared by the hooks below: it holds the chimneys whose level count a pending save or delete
    // changes. Moving a level from chimney 5 to chimney 7 stores {5, 7}, so both counts are
    // corrected afterwards.
    auto szintChimneys = std::make_shared<QList<int>>();
    KemenyTobbiSzintQuery->addHook(db::DataSet::Event::BeforePost, this, [szintChimneys](db::DataSet &d) {
        *szintChimneys = {d.oldValue(QStringLiteral("kts_kemeny_azon")).toInt(), d.asInt(QStringLiteral("kts_kemeny_azon"))};
    });
    KemenyTobbiSzintQuery->addHook(db::DataSet::Event::BeforeDelete, this, [szintChimneys](db::DataSet &d) {
        *szintChimneys = {d.asInt(QStringLiteral("kts_kemeny_azon"))};
    });
    // An identifier that reads as 0 or less is skipped. The list is cleared after each use.
    const auto szintUtan = [this, szintChimneys](db::DataSet &) {
        for (int azon : *szintChimneys)
            if (azon > 0)
                SzintSzamFrissit(azon);
        szintChimneys->clear();
    };
    KemenyTobbiSzintQuery->addHook(db::DataSet::Event::AfterPost, this, szintUtan);
    KemenyTobbiSzintQuery->addHook(db::DataSet::Event::AfterDelete, this, szintUtan);

    KemenyKeszulekekQuery = Query(this, QStringLiteral("Select * from keszulek\norder by keszulek_kemeny_azon, keszulek_azon"), QStringLiteral("keszulek"));
    KemenyKeszulekekQuery->setMaster(KemenyQuery, {{QStringLiteral("keszulek_kemeny_azon"), QStringLiteral("kemeny_azon")}});
    // the print selects devices and pipes by their worksheet: a new one gets it
    // from its owner
    KemenyKeszulekekQuery->addHook(db::DataSet::Event::NewRecord, this, [this](db::DataSet &d) {
        d.setValue(QStringLiteral("keszulek_munkalap_azon"), KemenyQuery->value(QStringLiteral("kemeny_munkalap_azon")));
    });
    KemenyKeszulekFustcsoQuery = Query(this, QStringLiteral("Select * from keszulek_fustcso\norder by kf_azon"), QStringLiteral("keszulek_fustcso"));
    KemenyKeszulekFustcsoQuery->setMaster(KemenyKeszulekekQuery, {{QStringLiteral("kf_keszulek_azon"), QStringLiteral("keszulek_azon")}});
    // A new flue pipe takes its device's worksheet, or the chimney's worksheet when the device's
    // is blank.
    KemenyKeszulekFustcsoQuery->addHook(db::DataSet::Event::NewRecord, this, [this](db::DataSet &d) {
        // a device stored without its worksheet still has its chimney's
        QVariant munkalap = KemenyKeszulekekQuery->value(QStringLiteral("keszulek_munkalap_azon"));
        if (munkalap.toString().trimmed().isEmpty())
            munkalap = KemenyQuery->value(QStringLiteral("kemeny_munkalap_azon"));
        d.setValue(QStringLiteral("kf_munkalap_azon"), munkalap);
    });

    MunkalapAllomanyQuery = Query(this, QStringLiteral("Select * from munkalap_allomanyok\norder by ma_azon"), QStringLiteral("munkalap_allomanyok"));
    MunkalapAllomanyQuery->setMaster(MunkalapQuery, {{QStringLiteral("ma_munkalap_azon"), QStringLiteral("munkalap_azon")}});
    AllomanyokBeallit(MunkalapAllomanyQuery, this);

    QueryTetelCsopLookup = Query(this, QStringLiteral("Select * from munkalap_tetel_csoport\norder by mtcs_megnevezes"), QStringLiteral("munkalap_tetel_csoport"));
    QueryTetelCsopLookup->setMaster(MunkalapQuery, {{QStringLiteral("mtcs_munkalap_azon"), QStringLiteral("munkalap_azon")}});

    // Items are ordered by group, then by their order within the group; sorOsszesen is worked out
    // per row by SorOsszesen.
    MunkalapTetelQuery = Query(this, QStringLiteral("Select * from munkalap_tetelek\norder by mt_tetelcsoport_azon,mt_sorrend"), QStringLiteral("munkalap_tetelek"));
    MunkalapTetelQuery->setMaster(MunkalapQuery, {{QStringLiteral("mt_munkalap_azon"), QStringLiteral("munkalap_azon")}});
    MunkalapTetelQuery->addCalculatedField(QStringLiteral("sorOsszesen"), QMetaType(QMetaType::Double),
                                           [](const db::Record &r) { return QVariant(SorOsszesen(r)); });
    // Each call adds a lookup from the item's mt_tetelcsoport_azon to the group row with the same
    // mtcs_autoinc, returning that group's column mezo.
    const auto csoport = [this](const char *nev, const char *mezo) {
        MunkalapTetelQuery->addLookupField(QString::fromLatin1(nev), QStringLiteral("mt_tetelcsoport_azon"), QueryTetelCsopLookup,
                                           QStringLiteral("mtcs_autoinc"), QString::fromLatin1(mezo));
    };
    csoport("Lookup_TetelCsoport", "mtcs_megnevezes");
    csoport("Lookup_TetelCsoport_Csoport", "mtcs_csoport");
    csoport("Lookup_TetelCsoportLablec", "mtcs_lablec");

    // by code, from the same statement as the other lists
    auto *munkaJellege = new db::MemDataSet(this);
    munkaJellege->addField(QStringLiteral("torzs_megnevezes"), QMetaType(QMetaType::QString));
    munkaJellege->addField(QStringLiteral("torzs_azon2"), QMetaType(QMetaType::QString));
    munkaJellege->setReadOnly(true);
    MunkaJellegeListaQuery = m_munkaJellege = munkaJellege;

    // Each data source is owned by this object.
    const auto forras = [this](db::DataSet *d) { return new db::DataSource(d, this); };
    MunkalapSource = forras(MunkalapQuery);
    KemenySource = forras(KemenyQuery);
    KemenyKiegeszitesSource = forras(KemenyKiegeszitesQuery);
    KemenyFenykepekSource = forras(KemenyFenykepekQuery);
    KemenyKeszulekekSource = forras(KemenyKeszulekekQuery);
    KemenyKeszulekFustcsoSource = forras(KemenyKeszulekFustcsoQuery);
    KemenyTobbiSzintSource = forras(KemenyTobbiSzintQuery);
    MunkalapAllomanySource = forras(MunkalapAllomanyQuery);
    MunkalapTetelSource = forras(MunkalapTetelQuery);
    TetelCsopLookupSource = forras(QueryTetelCsopLookup);

    // Runs last, so the default of m_osszes (phase filter on) applies to the first open.
    MunkalapFeltetelBeallit();
}

TMunkalapAdatok::~TMunkalapAdatok() = default;

// Only the parameter changes; the worksheets shown change at the next MunkalapNyit.
void TMunkalapAdatok::SetFazis(const QString &kod)
{
    m_fazis = kod;
    MunkalapQuery->setParam(QStringLiteral("fazis"), kod);
}

QString TMunkalapAdatok::Fazis() const
{
    return m_fazis;
}

// The condition is rebuilt at once, but the rows change only when the query is read again.
void TMunkalapAdatok::SetOsszesMunkalap(bool osszes)
{
    m_osszes = osszes;
    MunkalapFeltetelBeallit();
}

// QueryOpen_MezoLathatosag writes its condition into the query. It is read back as text, the
// query's condition is cleared, and the whole condition is rebuilt. With visibility "a = 1 or b =
// 2", the result is the phase condition plus "(a = 1 or b = 2)".
void TMunkalapAdatok::MunkalapFeltetelBeallit()
{
    // The visibility condition stands in brackets of its own: an OR at its top
    // level must not reach past the phase condition.
    MunkalapQuery->clearWhere();
    QueryOpen_MezoLathatosag(QStringLiteral("Munkalap"), MunkalapQuery);
    const QString lathatosag = MunkalapQuery->where();
    MunkalapQuery->clearWhere();
    // Showing all worksheets drops only the phase condition; the :fazis parameter stays set but
    // unused.
    if (!m_osszes)
        MunkalapQuery->addWhere(QStringLiteral("munkalap_fazis= :fazis"));
    if (!lathatosag.isEmpty())
        MunkalapQuery->addWhere(QStringLiteral("(%1)").arg(lathatosag));
}

void TMunkalapAdatok::MunkalapNyit()
{
    NyitVagyFrissit(MunkalapQuery);
}

void TMunkalapAdatok::ReszletekNyit()
{
    // A refreshed data set re-opens the details that follow it: those are
    // only opened when closed, not read a second time. A data set whose row
    // is being edited is not read over (nor, then, what follows it).
    QList<db::DataSet *> frissitett;
    // The order matters: every master in this list comes before its details. After a refresh of
    // KemenyQuery, for example, the second view, photos and devices are skipped, and so are the
    // flue pipes through their device master.
    for (db::DataSet *d : {static_cast<db::DataSet *>(KemenyQuery), static_cast<db::DataSet *>(KemenyKiegeszitesQuery),
                           static_cast<db::DataSet *>(KemenyFenykepekQuery), static_cast<db::DataSet *>(MunkalapAllomanyQuery),
                           static_cast<db::DataSet *>(QueryTetelCsopLookup), static_cast<db::DataSet *>(MunkalapTetelQuery),
                           static_cast<db::DataSet *>(KemenyTobbiSzintQuery), static_cast<db::DataSet *>(KemenyKeszulekekQuery),
                           static_cast<db::DataSet *>(KemenyKeszulekFustcsoQuery)}) {
        // A data set opened here is not added to frissitett; its details are handled by their own
        // state.
        if (!d->isActive()) {
            d->open();
            continue;
        }
        if (frissitett.contains(d->master())) {
            frissitett << d; // read again with its master, and so are its own details
            continue;
        }
        if (d->isEditing())
            continue;
        d->refresh();
        frissitett << d;
    }
}

// The map entry is taken by reference, so the new list is stored in m_listak before any reading.
// If nothing has been read yet, TorzsSorokOlvas fills it along with every other list.
db::DataSet *TMunkalapAdatok::TorzsLista(const QString &kategoria)
{
    db::MemDataSet *&lista = m_listak[kategoria];
    if (!lista) {
        lista = new db::MemDataSet(this);
        lista->addField(QStringLiteral("torzs_megnevezes"), QMetaType(QMetaType::QString));
        lista->addField(QStringLiteral("torzs_azon2"), QMetaType(QMetaType::QString));
        lista->setReadOnly(true);
        if (m_torzsOlvasva)
            TorzsListaKitolt(lista, kategoria);
        else
            TorzsSorokOlvas(); // fills this one too
    }
    return lista;
}

void TMunkalapAdatok::ListakNyit()
{
    // Reads torzs only once; ListakFeltolt rereads it on every call.
    if (!m_torzsOlvasva)
        TorzsSorokOlvas();
}

void TMunkalapAdatok::ListakFeltolt()
{
    TorzsSorokOlvas();
}

// Builds one placeholder per chimney category. With two chimney lists, the clause becomes "in
// (:k0,:k1)". For those categories the rows sort by name, then code; for the others the if gives
// '', so they sort by code alone.
void TMunkalapAdatok::TorzsSorokOlvas()
{
    // One statement for every list of the window: the chimney categories by
    // name, the others by code.
    QStringList kemenyKategoriak;
    for (const TListakRekord &r : KemenyListak)
        kemenyKategoriak << QLatin1String(r.TorzsKeresesiMezo);
    QVariantMap p;
    QStringList nevek;
    for (int i = 0; i < kemenyKategoriak.size(); ++i) {
        nevek << QStringLiteral(":k%1").arg(i);
        p.insert(QStringLiteral("k%1").arg(i), kemenyKategoriak.at(i));
    }
    QSqlQuery q = db::exec(MyConnection(),
                           QStringLiteral("Select torzs_azon1,torzs_megnevezes,torzs_azon2 from torzs\n"
                                          "order by torzs_azon1, if(torzs_azon1 in (%1), torzs_megnevezes, ''), torzs_azon2")
                               .arg(nevek.join(QLatin1Char(','))),
                           p);
    // Rows are grouped by category as [name, code] pairs, keeping the statement's order.
    m_torzsSorok.clear();
    while (q.next())
        m_torzsSorok[q.value(0).toString()] << QVariantList{q.value(1).toString(), q.value(2).toString()};
    m_torzsOlvasva = true;
    // Every list created so far, and the work-kind list, is refilled from the new rows.
    for (auto it = m_listak.cbegin(); it != m_listak.cend(); ++it)
        TorzsListaKitolt(it.value(), it.key());
    TorzsListaKitolt(m_munkaJellege, QStringLiteral("MUNKA_JELLEGE"));
}

void TMunkalapAdatok::TorzsListaKitolt(db::MemDataSet *lista, const QString &kategoria) const
{
    // An unknown category gives an empty list.
    QList<QVariantList> sorok = m_torzsSorok.value(kategoria);
    // the list of work kinds apart from the chimney grid comes by code
    if (lista == m_munkaJellege)
        std::sort(sorok.begin(), sorok.end(), [](const QVariantList &a, const QVariantList &b) {
            return a.at(1).toString() < b.at(1).toString();
        });
    // A list opened here and left empty is not moved to its first row.
    const bool nyitva = lista->isActive();
    if (!nyitva)
        lista->open();
    lista->clearRows();
    for (const QVariantList &sor : std::as_const(sorok))
        lista->appendRow(sor);
    if (nyitva || lista->recordCount() > 0)
        lista->first();
}

// Called after a chimney save for the other view of the same chimney.
void TMunkalapAdatok::SorUjraOlvas(db::DataSet *d, int kemenyAzon)
{
    // only a row shown and not being edited; an edit writes only the columns
    // it changed, so it cannot put old heights back either
    if (kemenyAzon <= 0 || !d->isActive() || d->isEditing() || d->recordCount() == 0)
        return;
    // the other view shows the current chimney, the one saved
    if (d->asInt(QStringLiteral("kemeny_azon")) == kemenyAzon)
        d->reloadRow();
}

// A chimney missing from the counts gives 0.
int TMunkalapAdatok::SzintekSzama(int kemenyAzon) const
{
    const int sor = m_szintSzamok->keyRow(QStringLiteral("kemeny_azon"), kemenyAzon);
    return sor < 0 ? 0 : m_szintSzamok->rowValue(sor, m_szintSzamok->fieldIndex(kSzintek)).toInt();
}

// The flag is cleared first, so a failing statement does not retry at every scroll.
void TMunkalapAdatok::SzintSzamokOlvas()
{
    m_szintSzamokElavult = false;
    if (!KemenyQuery->isActive()) {
        m_szintSzamok->clearRows();
        return;
    }
    // every chimney the chimney statement reads, with 0 for those without levels
    QSqlQuery q = db::exec(MyConnection(),
                           QStringLiteral("select k.kemeny_azon, count(t.kts_azon) szintek from (%1) k\n"
                                          "left join kemeny_tobbi_szint t on t.kts_kemeny_azon = k.kemeny_azon\n"
                                          "group by k.kemeny_azon")
                               .arg(KemenyQuery->effectiveSql()),
                           KemenyQuery->effectiveParams());
    m_szintSzamok->loadFrom(q);
}

// One count for one chimney. For chimney 12 with 3 levels and no row yet, {12, 3} is appended;
// otherwise the existing row's count is overwritten.
void TMunkalapAdatok::SzintSzamFrissit(int kemenyAzon)
{
    QSqlQuery q = db::exec(MyConnection(), QStringLiteral("select count(*) from kemeny_tobbi_szint where kts_kemeny_azon = :azon"),
                           {{QStringLiteral("azon"), kemenyAzon}});
    const int db = q.next() ? q.value(0).toInt() : 0;
    const int sor = m_szintSzamok->find(QStringLiteral("kemeny_azon"), kemenyAzon);
    if (sor < 0) {
        m_szintSzamok->appendRow({kemenyAzon, db});
        return;
    }
    // Moves the current row of the count table to that chimney before editing it.
    m_szintSzamok->moveTo(sor);
    m_szintSzamok->edit();
    m_szintSzamok->setValue(kSzintek, db);
    m_szintSzamok->post();
}
