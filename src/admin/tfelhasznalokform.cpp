/*
 * The users window: a grid over felhasznalok, with button columns opening the rights editors and a
 * command menu for password reset, groups, signature, colour and copying settings. Its select and
 * insert statements are built at start from a fixed text plus the columns marked as user fields;
 * updates go through the data set by changed columns and key, deletes through a keyed statement.
 * The administrator's row is guarded in three places: data-set hooks abort editing and deleting,
 * AktualisSorValtozott disables the navigator buttons and auto edit on that row, and the password,
 * signature and colour actions refuse other users. FelhasznalokFormMutat keeps a single instance
 * and centres it once.
 */
#include "tfelhasznalokform.h"

#include "adminsegedek.h"
#include "jogosultsagszerkesztok.h"

#include "data/aktfelhasznalo.h"
#include "data/fontosvaltozok.h"
#include "data/jelszotitkositas.h"
#include "data/kapcsolat.h"
#include "generic/ablakpozicio.h"
#include "generic/adatablaknyitas.h"
#include "generic/bekerodialogusok.h"
#include "generic/dinamikusmezok.h"
#include "generic/jogosultsagok.h"
#include "generic/taltalanosbongeszesform.h"
#include "generic/tegymezoszerkesztform.h"

#include "db/datasource.h"
#include "db/dberror.h"
#include "db/sqldataset.h"
#include "widgets/mainwindowaccess.h"
#include "widgets/windowclose.h"
#include "widgets/windowfit.h"
#include "widgets/closingguard.h"
#include "widgets/datagrid.h"
#include "widgets/dbnavigator.h"
#include "widgets/dialogs.h"

#include <QMainWindow>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// The window's name, also the key for saving the grids and the window position.
const QString kAblakNev = QStringLiteral("FelhasznalokForm");
// Placeholders in the SQL texts where user-field columns and their parameters are inserted; they
// stay in the text after each insertion.
const QString kMarkerMezok = QStringLiteral("/* egyebmezok */");
const QString kMarkerParameter = QStringLiteral("/* egyebmezok_parameter */");
const QString kLoginNev = QStringLiteral("felhasznalo_loginnev");

// Field names of the button columns, matched in GombOszlopClick and used to hide columns in
// FormCreate.
const QStringList kGombOszlopok = {QStringLiteral("ColJelszo"), QStringLiteral("ColJogok"),
                                   QStringLiteral("ColSzerkesztesiJogok"), QStringLiteral("ColObjektumokElrejtese"),
                                   QStringLiteral("ColAdatTiltas")};

bool IsRendszergazdaSor(const db::DataSet &d)
{
    // False for an inactive or empty data set, so the guards never block when no row is shown.
    return d.isActive() && !d.isEmpty() && IsRendszergazda(d.asString(kLoginNev));
}

} // namespace

TFelhasznalokForm *FelhasznalokFormMutat()
{
    // Read before ensure(), so only a freshly created window is centred; a reopened one keeps its
    // place.
    const bool uj = !FelhasznalokForm;
    TFelhasznalokForm *w = FelhasznalokForm.ensure([] { return new TFelhasznalokForm(); });
    // over the middle of the main window, never over its title bar
    if (uj)
        ui::centreOn(w, ui::MainWindowAccess::window());
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

TFelhasznalokForm::TFelhasznalokForm(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(kAblakNev);
    setWindowTitle(QStringLiteral("Felhasználók - Jogosultságok"));
    // felepit must run first: FormCreate uses the data sets and widgets it creates.
    felepit();
    FormCreate();
}

TFelhasznalokForm::~TFelhasznalokForm() = default;

// ------------------------------------------------------------------ statements

TFelhasznalokForm::TFelhasznaloSql TFelhasznalokForm::FelhasznaloSqlAlap()
{
    // The stored password is not selected: the window never needs it.
    TFelhasznaloSql s;
    s.Select = QStringLiteral(
        "select felhasznalo_azon, felhasznalo_loginnev, felhasznalo_nev, felhasznalo_cim, felhasznalo_telefonszam, "
        "felhasznalo_email, felhasznalo_megjegyzes, felhasznalo_mikorlepetbeutoljara, felhasznalo_tipus, "
        "felhasznalo_is_kettos_belepes /* egyebmezok */ from felhasznalok");
    s.Insert = QStringLiteral(
        "insert into felhasznalok (felhasznalo_loginnev, felhasznalo_jelszo, felhasznalo_nev, felhasznalo_cim, "
        "felhasznalo_telefonszam, felhasznalo_email, felhasznalo_megjegyzes, felhasznalo_tipus, "
        "felhasznalo_is_kettos_belepes /* egyebmezok */) values (:felhasznalo_loginnev, :felhasznalo_jelszo, "
        ":felhasznalo_nev, :felhasznalo_cim, :felhasznalo_telefonszam, :felhasznalo_email, :felhasznalo_megjegyzes, "
        ":felhasznalo_tipus, :felhasznalo_is_kettos_belepes /* egyebmezok_parameter */)");
    // No update statement of its own: the data set writes only the columns
    // that were changed, and only when nobody changed the row meanwhile, so
    // two administrators editing different columns do not revert each other.
    // The last log-in's time stamp is the log-in's to write (read-only here).
    return s;
}

QStringList TFelhasznalokForm::EgyebMezok()
{
    // User fields are the columns of felhasznalok whose comment contains "user field", in table
    // order.
    QSqlQuery q = AdminFuttat(QStringLiteral("select COLUMN_NAME from information_schema.COLUMNS "
                                             "where TABLE_SCHEMA = database() and TABLE_NAME = \"felhasznalok\" "
                                             "and COLUMN_COMMENT like \"%user field%\" order by ORDINAL_POSITION"));
    QStringList mezok;
    // Only plain names can stand as columns and as parameter names.
    static const QRegularExpression nev(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    while (q.next()) {
        const QString m = q.value(0).toString();
        // Names are pasted into the SQL text and turned into ":name" parameters, so a name like
        // "ext_1" is kept and one with a space or hyphen is skipped.
        if (nev.match(m).hasMatch())
            mezok << m;
    }
    return mezok;
}

void TFelhasznalokForm::EgyebMezokBeszur(TFelhasznaloSql &sql, const QStringList &mezok)
{
    // With no user fields the statements keep their markers untouched, which are plain SQL
    // comments.
    if (mezok.isEmpty())
        return;
    const QString lista = mezok.join(QStringLiteral(", "));
    sql.Select.replace(kMarkerMezok, QStringLiteral(", ") + lista + QLatin1Char(' ') + kMarkerMezok);
    if (!sql.Insert.isEmpty()) {
        QStringList parameterek;
        for (const QString &m : mezok)
            parameterek << QLatin1Char(':') + m;
        sql.Insert.replace(kMarkerMezok, QStringLiteral(", ") + lista + QLatin1Char(' ') + kMarkerMezok);
        // The insert gets matching parameters: ", :a, :b" before its parameter marker, so columns
        // and values line up in the same order.
        sql.Insert.replace(kMarkerParameter,
                           QStringLiteral(", ") + parameterek.join(QStringLiteral(", ")) + QLatin1Char(' ') + kMarkerParameter);
    }
    // FelhasznaloSqlAlap leaves Update empty, so for this window this branch does nothing.
    if (!sql.Update.isEmpty()) {
        QStringList ertekadasok;
        for (const QString &m : mezok)
            ertekadasok << m + QStringLiteral(" = :") + m;
        sql.Update.replace(kMarkerMezok,
                           QStringLiteral(", ") + ertekadasok.join(QStringLiteral(", ")) + QLatin1Char(' ') + kMarkerMezok);
    }
}

// --------------------------------------------------------------------- layout

void TFelhasznalokForm::felepit()
{
    auto *fo = new QVBoxLayout(this);
    fo->setContentsMargins(4, 4, 4, 0);

    auto *felso = new QHBoxLayout;
    GombFormRegistryMentes = new QPushButton(QStringLiteral("Rácsok mentése"), this);
    GombFormRegistryMentes->setObjectName(QStringLiteral("GombFormRegistryMentes"));
    GombFormRegistryMentes->setToolTip(QStringLiteral("Az ablak rácsai tulajdonságainak mentése"));
    GombFormRegistryTorles = new QPushButton(QStringLiteral("Alaphelyzet"), this);
    GombFormRegistryTorles->setObjectName(QStringLiteral("GombFormRegistryTorles"));
    GombFormRegistryTorles->setToolTip(QStringLiteral("Az ablak rácsai eredeti tulajdonságainak visszatöltése"));
    connect(GombFormRegistryMentes, &QPushButton::clicked, this, [this] { AdatAblakRacsokMentese(this, kAblakNev); });
    connect(GombFormRegistryTorles, &QPushButton::clicked, this, [this] { AdatAblakRacsokTorlese(this, kAblakNev); });

    RadioGroupLetiltottMenupontok = new QGroupBox(QStringLiteral(" Letiltott menüpontok "), this);
    RadioGroupLetiltottMenupontok->setObjectName(QStringLiteral("RadioGroupLetiltottMenupontok"));
    auto *rl = new QHBoxLayout(RadioGroupLetiltottMenupontok);
    LetiltottMenupontokGombok = new QButtonGroup(this);
    auto *r0 = new QRadioButton(QStringLiteral("Elszürkítése"));
    auto *r1 = new QRadioButton(QStringLiteral("Elrejtése"));
    // The button ids 0 and 1 are what closeEvent stores and FormCreate restores: 1 hides forbidden
    // menu items, 0 greys them.
    LetiltottMenupontokGombok->addButton(r0, 0);
    LetiltottMenupontokGombok->addButton(r1, 1);
    rl->addWidget(r0);
    rl->addWidget(r1);
    rl->addStretch();
    r0->setChecked(true);

    ParancsMenu = new QMenu(this);
    // Adds a menu entry that calls the given member function on this window.
    auto parancs = [this](const QString &felirat, void (TFelhasznalokForm::*f)()) {
        ParancsMenu->addAction(felirat, this, [this, f] { (this->*f)(); });
    };
    parancs(QStringLiteral("A kijelölt felhasználó jelszavának alapértelmezettre állítása"),
            &TFelhasznalokForm::JelszoAlapertelmezett);
    parancs(QStringLiteral("Táblázat szélességet optimalizál"), &TFelhasznalokForm::TablazatSzelessegOptimalizal);
    ParancsMenu->addSeparator();
    parancs(QStringLiteral("Felhasználói csoportok"), &TFelhasznalokForm::FelhasznaloiCsoportok);
    parancs(QStringLiteral("Felhasználói csoportok hozzárendelése a kijelölt felhasználóhoz"),
            &TFelhasznalokForm::CsoportokHozzarendelese);
    parancs(QStringLiteral("A kijelölt felhasználó aláírása"), &TFelhasznalokForm::Alairas);
    parancs(QStringLiteral("A kijelölt felhasználó szín azonosítója"), &TFelhasznalokForm::SzinAzonosito);
    parancs(QStringLiteral("Egy felhasználó összes beállításának az átmásolása egy másik felhasználó alá"),
            &TFelhasznalokForm::BeallitasokAtmasolasa);
    GombParancsok = new QToolButton(this);
    GombParancsok->setObjectName(QStringLiteral("GombParancsok"));
    GombParancsok->setText(QStringLiteral("Egyéb Parancsok"));
    GombParancsok->setPopupMode(QToolButton::InstantPopup);
    GombParancsok->setToolButtonStyle(Qt::ToolButtonTextOnly);
    GombParancsok->setMenu(ParancsMenu);
    GombParancsok->setMinimumHeight(40);

    KilepesGomb = new QPushButton(QStringLiteral("Kilépés"), this);
    KilepesGomb->setObjectName(QStringLiteral("KilepesGomb"));
    KilepesGomb->setMinimumHeight(40);
    connect(KilepesGomb, &QPushButton::clicked, this, [this] { ui::closeWindow(this); });

    felso->addWidget(GombFormRegistryMentes);
    felso->addWidget(GombFormRegistryTorles);
    felso->addWidget(RadioGroupLetiltottMenupontok);
    felso->addStretch();
    felso->addWidget(GombParancsok);
    felso->addWidget(KilepesGomb);
    fo->addLayout(felso);

    FelhasznalokQuery = new db::SqlDataSet(this);
    FelhasznalokQuery->setObjectName(QStringLiteral("FelhasznalokQuery"));
    FelhasznalokQuery->setDatabase(MyConnection());
    FelhasznalokDataSource = new db::DataSource(FelhasznalokQuery, this);
    FelhasznalokDataSource->setAutoEdit(false);
    TipusQuery = new db::SqlDataSet(this);
    TipusQuery->setObjectName(QStringLiteral("TipusQuery"));
    TipusQuery->setDatabase(MyConnection());

    ViewFelhasznalok = new ui::DataGrid(this);
    ViewFelhasznalok->setObjectName(QStringLiteral("ViewFelhasznalok"));
    fo->addWidget(ViewFelhasznalok, 1);

    Navigator = new ui::DbNavigator(FelhasznalokDataSource);
    Navigator->setParent(this);
    // Append is hidden; new rows come through the remaining navigator buttons.
    Navigator->setVisibleButtons(ui::DbNavigator::allButtons() & ~ui::DbNavigator::Append);
    Navigator->setConfirmDelete(false);
    Navigator->setInfoPanelVisible(true);
    Navigator->setInfoFormat(QStringLiteral("[RecordIndex] / [RecordCount]"));
    fo->addWidget(Navigator);

    StatusBar = new QStatusBar(this);
    AutoCheckBox = new QCheckBox(QStringLiteral("Automata szerkesztés"), StatusBar);
    AutoCheckBox->setObjectName(QStringLiteral("AutoCheckBox"));
    StatusBar->addWidget(AutoCheckBox);
    fo->addWidget(StatusBar);
    // On the administrator's row the tick is taken back at once; that setChecked(false) emits
    // toggled(false) again, which runs this handler with `on` false and turns auto edit off.
    connect(AutoCheckBox, &QCheckBox::toggled, this, [this](bool on) {
        // The administrator's row is never edited by typing.
        if (on && IsRendszergazdaSor(*FelhasznalokQuery)) {
            AutoCheckBox->setChecked(false);
            return;
        }
        FelhasznalokDataSource->setAutoEdit(on);
    });
    resize(1100, 600);
}

// ------------------------------------------------------------------- opening

void TFelhasznalokForm::FelhasznaloTipusokBiztosit()
{
    // The user types are values of the settings group "Felhasználó típusok"; the group and one
    // default value are created when the group is missing.
    QSqlQuery van = AdminFuttat(QStringLiteral("select count(*) from beallitascsoport where bcs_megnevezes = :nev"),
                                {{QStringLiteral("nev"), QStringLiteral("Felhasználó típusok")}});
    if (!van.next() || van.value(0).toInt() == 0) {
        AdminTranzakcioban([] {
            // Two windows opening at once: the unique name lets one of them in.
            QSqlQuery be = AdminFuttat(
                QStringLiteral("insert ignore into beallitascsoport (bcs_megnevezes, bcs_sorrend, bcs_csoportleiras, "
                               "bcs_IsBovitheto) select :nev, coalesce(max(bcs_sorrend), 0) + 1, :leiras, \"1\" "
                               "from beallitascsoport"),
                {{QStringLiteral("nev"), QStringLiteral("Felhasználó típusok")},
                 {QStringLiteral("leiras"), QStringLiteral("Gépelje be igény szerint az alábbi mezők értékeit")}});
            // Only the call whose insert went through (one affected row) adds the default value,
            // and LAST_INSERT_ID() is then that group's new key; an ignored duplicate affects 0
            // rows and adds nothing.
            if (be.numRowsAffected() == 1)
                AdminFuttat(QStringLiteral("insert into beallitasok (beallitasok_csoport_azon, beallitasok_megnevezes, "
                                           "beallitasok_ertek) values (LAST_INSERT_ID(), :nev, :ertek)"),
                            {{QStringLiteral("nev"), QStringLiteral("Felhasználó típusok")},
                             {QStringLiteral("ertek"), QStringLiteral("Normál felhasználó").toUtf8()}});
        });
    }
    // Feeds the lookup of the Típus column; the value is cast to text and the list is ordered by
    // it.
    TipusQuery->setSql(QStringLiteral("select beallitasok_azon, cast(beallitasok_ertek as char(1000)) beallitasok_ertek "
                                      "from beallitasok where beallitasok_megnevezes = \"Felhasználó típusok\" "
                                      "order by 2"));
    TipusQuery->open();
}

void TFelhasznalokForm::FormCreate()
{
    // The type lookup must be open before the grid binds its Típus column to TipusQuery.
    FelhasznaloTipusokBiztosit();
    m_adatLathatosagOlvashato = TablaLetezik(QStringLiteral("adat_lathatosag"));
    m_alairasVan = TablaVagyMezoLetezik(QStringLiteral("felhasznalok"), QStringLiteral("felhasznalo_alairas"));

    TFelhasznaloSql sql = FelhasznaloSqlAlap();
    // The marked user fields are added before the statements are handed to the data set.
    EgyebMezokBeszur(sql, EgyebMezok());
    FelhasznalokQuery->setSql(sql.Select);
    FelhasznalokQuery->setInsertSql(sql.Insert);
    FelhasznalokQuery->setDeleteSql(
        QStringLiteral("delete from felhasznalok where felhasznalo_azon = :OLD_felhasznalo_azon"));
    FelhasznalokQuery->setUpdateTable(QStringLiteral("felhasznalok"));
    FelhasznalokQuery->setKeyFields({QStringLiteral("felhasznalo_azon")});
    FelhasznalokQuery->setFetchRows(10);

    // Editing and deleting the administrator's row are cancelled by aborting in these hooks,
    // whatever started them.
    FelhasznalokQuery->addHook(db::DataSet::Event::BeforeEdit, this, [](db::DataSet &d) {
        if (IsRendszergazdaSor(d))
            throw db::Abort();
    });
    FelhasznalokQuery->addHook(db::DataSet::Event::BeforeDelete, this, [](db::DataSet &d) {
        if (IsRendszergazdaSor(d))
            throw db::Abort();
    });
    // A new row starts with double log-in off.
    FelhasznalokQuery->addHook(db::DataSet::Event::NewRecord, this, [](db::DataSet &d) {
        d.setValue(QStringLiteral("felhasznalo_is_kettos_belepes"), QStringLiteral("0"));
    });
    // Before each post: a null double log-in flag becomes "0", the login name is trimmed, a blank
    // login refuses the post, and a new row gets its first password.
    FelhasznalokQuery->addHook(db::DataSet::Event::BeforePost, this, [this](db::DataSet &d) {
        if (d.isNull(QStringLiteral("felhasznalo_is_kettos_belepes")))
            d.setValue(QStringLiteral("felhasznalo_is_kettos_belepes"), QStringLiteral("0"));
        // Stored trimmed, as the log-in trims what is typed: a name with a
        // blank at either end could never log in.
        const QString login = d.asString(kLoginNev).trimmed();
        if (login != d.asString(kLoginNev))
            d.setValue(kLoginNev, login);
        if (login.isEmpty()) {
            ui::Dialogs::warning(this, QStringLiteral("A bejelentkezési név nem lehet üres!"));
            throw db::Abort();
        }
        // A new user's first password is the log-in name, in its stored form.
        if (d.state() == db::DataSet::State::Insert)
            FelhasznalokQuery->setParam(QStringLiteral("felhasznalo_jelszo"), JelszoTitkosit(login));
    });
    // The password parameter is cleared after each post and cancel, so a stored form meant for one
    // new row is not left for the next statement.
    const auto jelszoEldob = [this](db::DataSet &) {
        FelhasznalokQuery->setParam(QStringLiteral("felhasznalo_jelszo"), QVariant());
    };
    FelhasznalokQuery->addHook(db::DataSet::Event::AfterPost, this, jelszoEldob);
    FelhasznalokQuery->addHook(db::DataSet::Event::AfterCancel, this, jelszoEldob);

    ui::DataGrid *g = ViewFelhasznalok;
    g->setDataSource(FelhasznalokDataSource);
    const int fontos = g->addBand(QStringLiteral("Fontos adatok"));
    const int kieg = g->addBand(QStringLiteral("Kiegészítő adatok"));
    // Columns are at least as wide as their captions with the filter arrow.
    const QFontMetrics betu(g->font());
    // Width is the larger of the planned width and the caption's width plus 36 pixels: a caption
    // 110 pixels wide asked for 100 gets 146, one 60 pixels wide asked for 100 keeps 100.
    const auto szeles = [&betu](const QString &felirat, int tervezett) {
        return qMax(tervezett, betu.horizontalAdvance(felirat) + 36);
    };
    g->addColumn(kLoginNev, QStringLiteral("Bejelentkezési név"), szeles(QStringLiteral("Bejelentkezési név"), 130))
        .setBand(fontos)
        .setHeaderHint(QStringLiteral("Figyelem! A bejelentkezési név csak betűkbőlés számokból álló szöveget tartalazhat. "
                                      "Nem lehet benne space és pont, valamint extra karakter!"));
    g->addColumn(QStringLiteral("felhasznalo_nev"), QStringLiteral("Név"),
                 szeles(QStringLiteral("Név"), 160)).setBand(fontos);
    const QStringList gombFeliratok = {QStringLiteral("Jelszó"), QStringLiteral("Általános Jogok"),
                                       QStringLiteral("Szerkesztési jogok"), QStringLiteral("Objektumok elrejtése"),
                                       QStringLiteral("Adat tiltás")};
    // Button columns are named after their field names, so column() below and buttonClicked can
    // find them by those names.
    for (int i = 0; i < kGombOszlopok.size(); ++i)
        g->addButtonColumn(kGombOszlopok.at(i), gombFeliratok.at(i))
            .setWidth(szeles(gombFeliratok.at(i), 110))
            .setBand(fontos)
            .setName(kGombOszlopok.at(i));
    g->addColumn(QStringLiteral("felhasznalo_mikorlepetbeutoljara"), QStringLiteral("Utolsó belépés"),
                 szeles(QStringLiteral("Utolsó belépés"), 120))
        .setBand(kieg)
        .setReadOnly(true)
        .setEditorKind(ui::GridEditorKind::DateTime);
    g->addColumn(QStringLiteral("felhasznalo_telefonszam"), QStringLiteral("Telefonszám"),
                 szeles(QStringLiteral("Telefonszám"), 100)).setBand(kieg);
    g->addColumn(QStringLiteral("felhasznalo_cim"), QStringLiteral("Cím"), szeles(QStringLiteral("Cím"), 150))
        .setBand(kieg)
        .setEditorKind(ui::GridEditorKind::Memo);
    g->addColumn(QStringLiteral("felhasznalo_email"), QStringLiteral("e-mail"),
                 szeles(QStringLiteral("e-mail"), 140)).setBand(kieg);
    g->addColumn(QStringLiteral("felhasznalo_megjegyzes"), QStringLiteral("Megjegyzés"),
                 szeles(QStringLiteral("Megjegyzés"), 150))
        .setBand(kieg)
        .setEditorKind(ui::GridEditorKind::Memo);
    g->addColumn(QStringLiteral("felhasznalo_tipus"), QStringLiteral("Típus"), szeles(QStringLiteral("Típus"), 120))
        .setBand(kieg)
        .setName(QStringLiteral("ColFelhasznaloTipus"))
        .setLookup(TipusQuery, QStringLiteral("beallitasok_azon"), QStringLiteral("beallitasok_ertek"));
    g->addColumn(QStringLiteral("felhasznalo_is_kettos_belepes"), QStringLiteral("Kettős azonosítás belépéskor"),
                 szeles(QStringLiteral("Kettős azonosítás belépéskor"), 90))
        .setBand(kieg)
        .setEditorKind(ui::GridEditorKind::Check);
    g->addColumn(QStringLiteral("felhasznalo_azon"), QStringLiteral("Felhasználó azon.")).setBand(kieg).setVisible(false);
    g->setHeaderHeight(45);
    g->setCellAutoHeight(true);
    g->setGroupBoxMode(ui::DataGrid::GroupBoxMode::WhileGrouped);

    // Dynamic fields of felhasznalok are added before the data set is opened.
    DinamikusMezokBetolt(this, this, QStringLiteral("felhasznalok"), DinMezoCsakLathato, FelhasznalokDataSource);

    FelhasznalokQuery->open();
    g->sortBy(kLoginNev);

    TAdatAblakNyitas nyitas;
    nyitas.Kulcs = kAblakNev;
    AdatAblakMegnyit(this, nyitas);

    // The saved "TiltottMenuPontElrejtese" choice selects the radio button: "1" selects hiding,
    // anything else greying.
    const QString rejt = FontosValtozok().GetEgySajatAdat(QStringLiteral("TiltottMenuPontElrejtese"));
    if (QAbstractButton *b = LetiltottMenupontokGombok->button(rejt == QLatin1String("1") ? 1 : 0))
        b->setChecked(true);

    // The three optional button columns are hidden when their feature is off.
    if (!ObjektumokElrejteseLathato())
        g->column(QStringLiteral("ColObjektumokElrejtese"))->setVisible(false);
    if (!SzerkesztesiJogokLathato())
        g->column(QStringLiteral("ColSzerkesztesiJogok"))->setVisible(false);
    if (!AdatTiltasLathato())
        g->column(QStringLiteral("ColAdatTiltas"))->setVisible(false);

    connect(g, &ui::DataGrid::buttonClicked, this, [this](const QString &mezo, int) { GombOszlopClick(mezo); });
    connect(FelhasznalokQuery, &db::DataSet::afterScroll, this, &TFelhasznalokForm::AktualisSorValtozott);
    connect(FelhasznalokQuery, &db::DataSet::stateChanged, this, &TFelhasznalokForm::AktualisSorValtozott);
    // A tick of the double log-in column is saved at once: the post is queued to run after the
    // change has finished, and the state is checked again because the row may have been posted or
    // cancelled meanwhile.
    connect(FelhasznalokQuery, &db::DataSet::fieldChanged, this, [this](const QString &mezo) {
        // The double log-in switch is saved as soon as it is ticked.
        if (mezo == QLatin1String("felhasznalo_is_kettos_belepes")
            && FelhasznalokQuery->state() == db::DataSet::State::Edit)
            QTimer::singleShot(0, this, [this] {
                if (FelhasznalokQuery->state() == db::DataSet::State::Edit)
                    FelhasznalokQuery->post();
            });
    });
    // Applies the administrator rules to the row shown first.
    AktualisSorValtozott();
}

bool TFelhasznalokForm::ObjektumokElrejteseLathato() const
{
    static const QString kulcs = QStringLiteral("JogosultsagokIsRejtseElAzObjektumElrejteset");
    // Shown only when the descriptions table exists and the setting is not "1".
    return TablaLetezik(QStringLiteral("_ablak_objektumok_leiras")) && FontosValtozok().GetEgySajatAdat(kulcs) != QLatin1String("1");
}

bool TFelhasznalokForm::SzerkesztesiJogokLathato() const
{
    static const QString kulcs = QStringLiteral("JogosultsagokIsRejtseElASzerkesztesiJogot");
    return TablaLetezik(QStringLiteral("_grid_view_szerkesztes_jog_leiras"))
        && FontosValtozok().GetEgySajatAdat(kulcs) != QLatin1String("1");
}

bool TFelhasznalokForm::AdatTiltasLathato() const
{
    // Data prohibition depends on the setting alone; a missing adat_lathatosag table is reported
    // when the button is pressed.
    return FontosValtozok().GetEgySajatAdat(QStringLiteral("JogosultsagokIsRejtseElAzAdatTiltast")) != QLatin1String("1");
}

void TFelhasznalokForm::closeEvent(QCloseEvent *e)
{
    // A row that cannot be saved keeps the window open, with the error shown
    // and the typing kept.
    ui::ClosingGuard orseg(this);
    // Both the grid and the users' data set are checked before the window may close.
    orseg.addGrid(ViewFelhasznalok).add(FelhasznalokQuery);
    if (!orseg.release()) {
        e->ignore();
        return;
    }
    // checkedId() is -1 when no radio button is checked; qMax stores that as 0, the greying
    // choice.
    FontosValtozok().SetEgySajatAdat(QStringLiteral("TiltottMenuPontElrejtese"),
                                     QString::number(qMax(0, LetiltottMenupontokGombok->checkedId())));
    QWidget::closeEvent(e);
}

// ------------------------------------------------------------- editing rules

void TFelhasznalokForm::AktualisSorValtozott()
{
    // Runs on each scroll and state change; on the administrator's row delete and edit are
    // disabled and auto edit is switched off together with its tick.
    const bool admin = IsRendszergazdaSor(*FelhasznalokQuery);
    Navigator->setButtonAllowed(ui::DbNavigator::Delete, !admin);
    Navigator->setButtonAllowed(ui::DbNavigator::Edit, !admin);
    if (admin && AutoCheckBox->isChecked())
        AutoCheckBox->setChecked(false);
    if (admin)
        FelhasznalokDataSource->setAutoEdit(false);
}

bool TFelhasznalokForm::AktualisFelhasznalo(int &azon, QString &nev, QString &loginNev)
{
    if (FelhasznalokQuery->state() == db::DataSet::State::Insert)
        return false; // the buttons are inactive on a row not yet saved
    // A row being edited is left before it is read.
    FelhasznalokQuery->checkBrowseMode();
    if (FelhasznalokQuery->isEmpty()) {
        ui::Dialogs::noData(this);
        return false;
    }
    // The three outputs are written only when true is returned.
    azon = FelhasznalokQuery->asInt(QStringLiteral("felhasznalo_azon"));
    nev = FelhasznalokQuery->asString(QStringLiteral("felhasznalo_nev"));
    loginNev = FelhasznalokQuery->asString(kLoginNev);
    return true;
}

void TFelhasznalokForm::GombOszlopClick(const QString &mezo)
{
    if (mezo == QLatin1String("ColJelszo"))
        JelszoValtoztatas();
    else if (mezo == QLatin1String("ColJogok"))
        AltalanosJogok();
    else if (mezo == QLatin1String("ColSzerkesztesiJogok"))
        SzerkesztesiJogok();
    else if (mezo == QLatin1String("ColObjektumokElrejtese"))
        ObjektumokElrejtese();
    else if (mezo == QLatin1String("ColAdatTiltas"))
        AdatTiltas();
}

// ----------------------------------------------------------------- passwords

void TFelhasznalokForm::JelszoBeallit(int azon, const QString &jelszo)
{
    // Last writer wins on purpose: a password is set, not edited. Nobody sees
    // the old one to base the new one on, and the password given last is the
    // one its giver expects to be in force; the other columns of the row are
    // not touched, so no one else's change is lost.
    AdminFuttat(QStringLiteral("update felhasznalok set felhasznalo_jelszo = :jelszo where felhasznalo_azon = :azon"),
                {{QStringLiteral("jelszo"), JelszoTitkosit(jelszo)}, {QStringLiteral("azon"), azon}});
    // Only the password column is written; the users' data set is then refreshed.
    FelhasznalokQuery->refresh();
}

bool TFelhasznalokForm::JelszotModosithat(int azon, const QString &loginNev)
{
    // The administrator's password opens every right: only the administrator
    // may change or reset it.
    if (!IsRendszergazda(loginNev) || azon == AktFelhasznalo.Azon)
        return true;
    ui::Dialogs::warning(this, QStringLiteral("A rendszergazda jelszavát csak a rendszergazda módosíthatja!"));
    return false;
}

bool TFelhasznalokForm::RendszergazdaAdataModosithato(int azon, const QString &loginNev)
{
    // The administrator row's signature and colour are the administrator's
    // own, like its password.
    if (!IsRendszergazda(loginNev) || azon == AktFelhasznalo.Azon)
        return true;
    ui::Dialogs::warning(this, QStringLiteral("A rendszergazda adatait csak a rendszergazda módosíthatja!"));
    return false;
}

int TFelhasznalokForm::JelszoMaxBajtAdatbazisbol()
{
    QSqlQuery q = AdminFuttat(QStringLiteral("select CHARACTER_OCTET_LENGTH from information_schema.COLUMNS "
                                             "where TABLE_SCHEMA = database() and TABLE_NAME = 'felhasznalok' "
                                             "and COLUMN_NAME = 'felhasznalo_jelszo'"));
    // The byte length of the stored password column goes through JelszoMaxBajt; 0 when the column
    // is not found.
    return q.next() ? JelszoMaxBajt(q.value(0).toInt()) : 0;
}

void TFelhasznalokForm::JelszoValtoztatas()
{
    int azon = 0;
    QString nev, login;
    if (!AktualisFelhasznalo(azon, nev, login) || !JelszotModosithat(azon, login))
        return;
    TEgyMezoSzerkesztForm f(this);
    f.JelszoMaxHossz(JelszoMaxBajtAdatbazisbol());
    // The typed old password is compared with the stored bytes; the window
    // never holds the password itself.
    f.PassWordBeallit(QStringLiteral("Jelszó változtatás"), [azon](const QString &regi) {
        QSqlQuery q = AdminFuttat(QStringLiteral("select felhasznalo_jelszo from felhasznalok where felhasznalo_azon = :azon"),
                                  {{QStringLiteral("azon"), azon}});
        return q.next() && JelszoEllenoriz(regi, q.value(0).toByteArray());
    });
    f.exec();
    // Nothing is written unless the dialog reports Rendben.
    if (!f.Rendben())
        return;
    JelszoBeallit(azon, f.UjJelszo());
}

void TFelhasznalokForm::JelszoAlapertelmezett()
{
    int azon = 0;
    QString nev, login;
    if (!AktualisFelhasznalo(azon, nev, login) || !JelszotModosithat(azon, login))
        return;
    // The question names whose password goes, so that the wrong row is not reset.
    if (!ui::Dialogs::question(this, QStringLiteral("Valóban alapértelmezetté szeretné állítani %1 (%2) felhasználó "
                                                    "jelszavát?\nIlyenkor a jelszó a bejelentkezési név lesz.")
                                         .arg(nev, login)))
        return;
    // The reset password is the trimmed login name, the same value a new user gets when first
    // saved.
    JelszoBeallit(azon, login.trimmed());
}

// -------------------------------------------------------------------- rights

void TFelhasznalokForm::AltalanosJogok()
{
    int azon = 0;
    QString nev, login;
    if (AktualisFelhasznalo(azon, nev, login))
        AltalanosJogokSzerkeszt(azon, JogFelhasznalo, nev, login);
}

void TFelhasznalokForm::SzerkesztesiJogok()
{
    int azon = 0;
    QString nev, login;
    if (AktualisFelhasznalo(azon, nev, login))
        SzerkesztesiJogokSzerkeszt(azon, nev, login);
}

void TFelhasznalokForm::ObjektumokElrejtese()
{
    int azon = 0;
    QString nev, login;
    if (AktualisFelhasznalo(azon, nev, login))
        ObjektumLathatosagSzerkeszt(azon, nev, login);
}

void TFelhasznalokForm::AdatTiltas()
{
    int azon = 0;
    QString nev, login;
    if (!AktualisFelhasznalo(azon, nev, login))
        return;
    // The administrator and a missing adat_lathatosag table are refused here with the window as
    // parent; AdatTiltasSzerkeszt checks both again.
    if (IsRendszergazda(login)) {
        ui::Dialogs::info(this, RendszergazdaUzenet);
        return;
    }
    if (!m_adatLathatosagOlvashato) {
        ui::Dialogs::info(this, NemEngedelyezettUzenet);
        return;
    }
    AdatTiltasSzerkeszt(azon, nev, login);
}

// ------------------------------------------------------------------ commands

void TFelhasznalokForm::TablazatSzelessegOptimalizal()
{
    ViewFelhasznalok->bestFit();
}

void TFelhasznalokForm::FelhasznaloiCsoportok()
{
    FelhasznaloiCsoportokSzerkeszt();
}

void TFelhasznalokForm::CsoportokHozzarendelese()
{
    int azon = 0;
    QString nev, login;
    if (AktualisFelhasznalo(azon, nev, login))
        CsoportHozzarendeles(azon, nev);
}

void TFelhasznalokForm::Alairas()
{
    int azon = 0;
    QString nev, login;
    if (!AktualisFelhasznalo(azon, nev, login) || !RendszergazdaAdataModosithato(azon, login))
        return;
    if (!m_alairasVan) {
        ui::Dialogs::info(this, QStringLiteral("Ebben a programban ez a művelet nem támogatott."));
        return;
    }
    // A separate one-row data set on the signature column, so the users' grid is not put into edit
    // mode.
    db::SqlDataSet q(MyConnection(), QStringLiteral("select felhasznalo_azon, felhasznalo_alairas from felhasznalok "
                                                         "where felhasznalo_azon = :azon"));
    q.setParam(QStringLiteral("azon"), azon);
    q.setUpdateTable(QStringLiteral("felhasznalok"));
    q.setKeyFields({QStringLiteral("felhasznalo_azon")});
    q.open();
    if (q.isEmpty())
        return;
    // The row is put into edit mode before the dialog; it is posted afterwards only if still
    // editing.
    q.edit();
    db::DataSource forras(&q);
    // When the function returns, the guard brings this window back to the front.
    const auto vissza = ElotereHoz();
    KepDialogus(QStringLiteral("Aláírás"), &forras, QStringLiteral("felhasznalo_alairas"));
    if (q.isEditing())
        q.post();
}

void TFelhasznalokForm::SzinAzonosito()
{
    int azon = 0;
    QString nev, login;
    if (!AktualisFelhasznalo(azon, nev, login) || !RendszergazdaAdataModosithato(azon, login))
        return;
    db::SqlDataSet q(MyConnection(), QStringLiteral("select felhasznalo_azon, felhasznalo_szin from felhasznalok "
                                                         "where felhasznalo_azon = :azon"));
    q.setParam(QStringLiteral("azon"), azon);
    q.setUpdateTable(QStringLiteral("felhasznalok"));
    q.setKeyFields({QStringLiteral("felhasznalo_azon")});
    q.open();
    if (q.isEmpty())
        return;
    q.edit();
    const auto vissza = ElotereHoz();
    const int szin = SzinBekeres(QStringLiteral("Felhasználó színe"), QStringLiteral("Szín"), &q, 300, 400,
                                 QStringLiteral("felhasznalo_szin"));
    // -1 means the colour dialog was cancelled: calendars keep their colours.
    if (szin == -1)
        return;
    // The user's calendar entries take the new colour. The worksheets'
    // calendar keeps no user of its own: its entries are the user's when they
    // belong to a worksheet the user made (munkalap_felhasznalo holds the
    // maker's full name). A calendar that keeps the addressee (an older
    // service calendar) is coloured by it.
    AdminFuttat(QStringLiteral("update naptar n join munkalap m on m.munkalap_azon = n.munkalap_azon"
                               " set n.LabelColor = :szin where m.munkalap_felhasznalo = :nev"),
                {{QStringLiteral("szin"), szin}, {QStringLiteral("nev"), nev}});
    // Each calendar table is updated only when it has the addressee column.
    for (const QString &tabla : {QStringLiteral("szerviz_naptar"), QStringLiteral("naptar")})
        if (TablaVagyMezoLetezik(tabla, QStringLiteral("FelhasznaloCimzettAutoinc")))
            AdminFuttat(QStringLiteral("update ") + tabla
                            + QStringLiteral(" set LabelColor = :szin where FelhasznaloCimzettAutoinc = :azon"),
                        {{QStringLiteral("szin"), szin}, {QStringLiteral("azon"), azon}});
}

QScopeGuard<std::function<void()>> TFelhasznalokForm::ElotereHoz()
{
    // The dialogs belong to the main window: when one closes, this window is
    // brought back instead of being left behind the main window.
    QPointer<TFelhasznalokForm> ez(this);
    // QPointer makes the guard do nothing if the window was destroyed meanwhile; a hidden window
    // is not raised.
    return QScopeGuard<std::function<void()>>([ez] {
        if (ez && ez->isVisible()) {
            ez->raise();
            ez->activateWindow();
        }
    });
}

// -------------------------------------------------------- copying settings

bool TFelhasznalokForm::BeallitasokMasolasa(int forrasAzon, int celAzon)
{
    // Copying a user onto itself would delete that user's settings and then find nothing to copy,
    // so it is refused.
    if (forrasAzon == celAzon) {
        ui::Dialogs::info(nullptr, QStringLiteral("A forrás és cél felhasználó nem lehet ugyanaz!"));
        return false;
    }
    if (!ui::Dialogs::question(nullptr, QStringLiteral("Valóban ki szeretné törölni a cél felhasználó összes beállítását, "
                                                       "majd lecserélni a forrás felhasználó beállításaival?")))
        return false;
    // Delete and copy run in one transaction: a failing copy keeps the target's old settings. A
    // source with no settings leaves the target with none.
    AdminTranzakcioban([&] {
        AdminFuttat(QStringLiteral("delete from felhasznalok_beallitasok where beallitasok_felhasznalo_azon = :cel"),
                    {{QStringLiteral("cel"), celAzon}});
        AdminFuttat(QStringLiteral("insert into felhasznalok_beallitasok (beallitasok_csoport_megnevezes, "
                                   "beallitasok_megnevezes, beallitasok_caption, beallitasok_ertek, "
                                   "beallitasok_felhasznalo_azon) select beallitasok_csoport_megnevezes, "
                                   "beallitasok_megnevezes, beallitasok_caption, beallitasok_ertek, :cel "
                                   "from felhasznalok_beallitasok where beallitasok_felhasznalo_azon = :forras"),
                    {{QStringLiteral("cel"), celAzon}, {QStringLiteral("forras"), forrasAzon}});
    });
    return true;
}

void TFelhasznalokForm::BeallitasokAtmasolasa()
{
    // The source list includes the administrator; the target list leaves it out.
    const QString forras = GetFelhasznalo(QStringLiteral("felhasznalo_azon"),
                                          QStringLiteral("Válassza ki a forrás felhasználót"), true);
    // An empty result means the picker was cancelled or had nothing to return.
    if (forras.isEmpty())
        return;
    const QString cel = GetFelhasznalo(QStringLiteral("felhasznalo_azon"), QStringLiteral("Válassza ki a cél felhasználót"),
                                       false);
    if (cel.isEmpty())
        return;
    BeallitasokMasolasa(forras.toInt(), cel.toInt());
}

// -------------------------------------------------------------------- picker

QString TFelhasznalokForm::GetFelhasznalo(const QString &sVisszaadandoMezoNeve, const QString &sCaption,
                                          bool IsRendszergazdatIs)
{
    auto w = std::make_unique<TAltalanosBongeszesForm>();
    w->MyCloseAction = 1;
    w->AblakPozicioMentesiNev = QStringLiteral("FelhasznalokForm_GetEgyFelhasznaloKivalasztas");
    w->setWindowTitle(sCaption);
    db::SqlDataSet *q = w->AltalanosBongeszesQuery;
    // Without IsRendszergazdatIs, rows whose felhasznalo_nev is "rendszergazda" are left out.
    q->setSql(QStringLiteral("select felhasznalo_loginnev, felhasznalo_nev, felhasznalo_azon, felhasznalo_email "
                             "from felhasznalok")
              + (IsRendszergazdatIs ? QString() : QStringLiteral(" where felhasznalo_nev <> \"rendszergazda\""))
              + QStringLiteral(" order by felhasznalo_nev"));
    q->open();
    w->AltalanosGrid->addColumn(QStringLiteral("felhasznalo_loginnev"), QStringLiteral("Bejelentkezési név"), 150);
    w->AltalanosGrid->addColumn(QStringLiteral("felhasznalo_nev"), QStringLiteral("Név"), 200);
    w->AltalanosGrid->addColumn(QStringLiteral("felhasznalo_email"), QStringLiteral("Email cím"), 180);
    w->AlapListaBeallitas(true);
    w->DuplaKattintassalKivalaszt = false;
    w->KeresesiIndex = 1;
    w->exec();
    // Empty unless closed with tag 1 on a non-empty list that has the asked field; otherwise the
    // current row's value as text.
    if (w->KivalasztGombTag != 1 || q->isEmpty() || !q->hasField(sVisszaadandoMezoNeve))
        return {};
    return q->asString(sVisszaadandoMezoNeve);
}
