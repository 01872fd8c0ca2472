// The list window: its construction, modes, run-time bars, search and keys,
// showing and closing. Its static entry points and its commands live in
// taltalanosbongeszesformhivasok.cpp and taltalanosbongeszesformparancsok.cpp.
#include "taltalanosbongeszesform.h"

#include "ablakpozicio.h"
#include "adatablaknyitas.h"
#include "ekezetetlecserelangolkarakterre.h"
#include "jogosultsagok.h"
#include "statusbaruzenet.h"
#include "viewstilus.h"

#include "data/aktfelhasznalo.h"
#include "data/fontosvaltozok.h"
#include "data/inifajlfuggvenyek.h"
#include "data/kapcsolat.h"
#include "data/taroltejarasmeghivas.h"
#include "data/telepitesibeallitasok.h"
#include "db/datasource.h"
#include "widgets/gridediting.h"
#include "widgets/guardedapplication.h"
#include "db/dberror.h"
#include "db/memdataset.h"
#include "db/sqldataset.h"
#include "db/statement.h"
#include "widgets/datagrid.h"
#include "widgets/dbnavigator.h"
#include "widgets/closingguard.h"
#include "widgets/dialogs.h"
#include "generic/exportcommands.h"
#include "widgets/gridformat.h"
#include "widgets/gridtableview.h"
#include "widgets/keypreview.h"
#include "widgets/quicksearchbox.h"
#include "widgets/ribbon.h"
#include "widgets/ribbonbar.h"
#include "widgets/ribbonpage.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QSqlQuery>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Captions of the two ribbon pages; ElsoMegjelenites finds the settings page by kBeallitasokTab.
const QString kAltalanosTab = QStringLiteral("   Általános  ");
const QString kBeallitasokTab = QStringLiteral("Beállítások");
// Starting caption of the search bar; KeresesiOszlopBeallit replaces it with one that names the
// search column.
const QString kKeresesBar = QStringLiteral("Keresés");
// The bars the window works with are kept by pointer and named by these
// names: their captions change (the search bar shows the search column).
const QString kKeresesBarNev = QStringLiteral("KeresesBar");
const QString kUzemmodBarNev = QStringLiteral("UzemmodBar");
const QString kDatumBarNev = QStringLiteral("DatumSzuresBar");
// Captions padded with spaces as they are shown; CsakKilepesGombLatszik replaces the select
// button's caption.
const QString kKivalasztCaption = QStringLiteral("    Kiválaszt ");
const QString kMegseCaption = QStringLiteral("    Mégse  ");

} // namespace

// ============================================================================ construction

TAltalanosBongeszesForm::TAltalanosBongeszesForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("AltalanosBongeszesForm"));
    // Adds the minimise/maximise, title and system-menu hints and removes the context-help button;
    // the close button is set separately in setVisible.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowMinMaxButtonsHint | Qt::WindowTitleHint
                    | Qt::WindowSystemMenuHint)
                   & ~Qt::WindowContextHelpButtonHint);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    resize(907, 608);
    setModal(true);

    // Two datasets on the shared connection, each fetching 100 rows per batch. Their data sources
    // start with auto-edit off, so typing edits nothing until an editing mode (SzerkesztoMod)
    // turns it on.
    AltalanosBongeszesQuery = new db::SqlDataSet(this);
    AltalanosBongeszesQuery->setObjectName(QStringLiteral("AltalanosBongeszesQuery"));
    AltalanosBongeszesQuery->setDatabase(MyConnection());
    AltalanosBongeszesQuery->setFetchRows(100);
    AltalanosBongeszesQuery2 = new db::SqlDataSet(this);
    AltalanosBongeszesQuery2->setObjectName(QStringLiteral("AltalanosBongeszesQuery2"));
    AltalanosBongeszesQuery2->setDatabase(MyConnection());
    AltalanosBongeszesQuery2->setFetchRows(100);
    AltalanosBongeszesDataSource = new db::DataSource(AltalanosBongeszesQuery, this);
    AltalanosBongeszesDataSource->setAutoEdit(false);
    AltalanosBongeszesDataSource2 = new db::DataSource(AltalanosBongeszesQuery2, this);
    AltalanosBongeszesDataSource2->setAutoEdit(false);

    // Without grid mode a list loads every row, so that sorting, grouping,
    // filtering and the summaries see all of them.
    AltalanosBongeszesQuery->addHook(db::DataSet::Event::AfterOpen, this, [this](db::DataSet &) {
        if (!m_gridMode1)
            MindenSorBetolt(AltalanosBongeszesQuery);
    });
    AltalanosBongeszesQuery2->addHook(db::DataSet::Event::AfterOpen, this, [this](db::DataSet &) {
        if (!m_gridMode2)
            MindenSorBetolt(AltalanosBongeszesQuery2);
    });

    // felepit must run before the lines below, which use the check box and the ribbon it creates.
    felepit();

    // What a new window starts with.
    m_elsoMegjelenites = true;
    SzuresSorCheck->setChecked(false);
    // The ribbon's colour scheme follows the application style's name; with no style it gets an
    // empty name.
    BarManager->setColorScheme(QApplication::style() ? QApplication::style()->name() : QString());
    DuplaKattintassalKivalaszt = true;
    // Starts as incremental search, case 0 of GyorsKeresesValtozott.
    AktualisKeresesTipus = 0;

    // Key preview: the first callback routes keys to BillentyuKezel, and the second to
    // BillentyuElsobbseg, which claims the keys this window takes before its children's shortcuts.
    new ui::KeyPreview(
        this, [this](QWidget *w, QKeyEvent *k) { return BillentyuKezel(w, k); },
        [this](QWidget *w, QKeyEvent *k) { return BillentyuElsobbseg(w, k); });
}

TAltalanosBongeszesForm::~TAltalanosBongeszesForm() = default;

void TAltalanosBongeszesForm::felepit()
{
    m_fo = new QVBoxLayout(this);
    m_fo->setContentsMargins(0, 0, 0, 0);
    m_fo->setSpacing(0);

    // --- ribbon
    BarManager = new ui::Ribbon(this);
    BarManager->setObjectName(QStringLiteral("BarManager"));
    // The page order fixes their indexes: 0 is Általános and 1 is Beállítások. CreateBar's
    // TabSorszam and the tab handler below rely on these indexes.
    ui::RibbonPage *altalanos = BarManager->addPage(kAltalanosTab);
    ui::RibbonPage *beallitasok = BarManager->addPage(kBeallitasokTab);

    ui::RibbonBar *segitseg = altalanos->addBar(QStringLiteral("Segítség"));
    QMenu *sugo = segitseg->addSubMenu(QStringLiteral("SugoGomb"), QStringLiteral(" ? "));
    sugo->addAction(QStringLiteral("Keresés különböző oszlopokra"), this, [this] { KeresesKulonbozoOszlopokraSugo(); });
    sugo->addAction(QStringLiteral("Adatrácsok kezelése"), this, [this] { AdatracsokKezeleseSugo(); });

    ui::RibbonBar *exportBar = altalanos->addBar(QStringLiteral("Export / Nyomtat"));
    auto *exportal = new QAction(QStringLiteral("Exportál"), this);
    exportal->setObjectName(QStringLiteral("Exportal"));
    exportal->setToolTip(QStringLiteral("Exportálás Excelbe"));
    connect(exportal, &QAction::triggered, this, [this] { ExcelExport(AltalanosGrid); });
    exportBar->addButton(exportal);
    auto *nyomtat = new QAction(QStringLiteral("Táblázat nyomtatása"), this);
    nyomtat->setObjectName(QStringLiteral("TablazatNyomtatasa"));
    connect(nyomtat, &QAction::triggered, this, [this] { TablazatNyomtatasa(); });
    exportBar->addButton(nyomtat);
    // The export bar is built but hidden; the same commands stay reachable through each grid row's
    // Excel and Nyomtatás buttons.
    exportBar->hide();

    ui::RibbonBar *uzemmod = altalanos->addBar(QStringLiteral("Üzemmód"));
    uzemmod->setObjectName(kUzemmodBarNev);
    m_uzemmodBar = uzemmod;
    // Automata szerkesztés is created but hidden; only the quick-mode check is wired.
    GyorsUzemmodCheck = uzemmod->addCheck(QStringLiteral("GyorsUzemmod"), QStringLiteral("Gyors üzemmód (Ctrl+G)"));
    AutomataSzerkesztesCheck = uzemmod->addCheck(QStringLiteral("AutomataSzerkesztes"), QStringLiteral("Automata szerkesztés"));
    AutomataSzerkesztesCheck->hide();
    connect(GyorsUzemmodCheck, &QCheckBox::toggled, this, [this](bool on) { GyorsUzemmodValtozott(on); });

    ui::RibbonBar *kereses = altalanos->addBar(kKeresesBar);
    kereses->setObjectName(kKeresesBarNev);
    m_keresesBar = kereses;
    GyorsKeresesEdit = new ui::QuickSearchBox;
    // The box calls GyorsKeresesValtozott on each change; a false return makes it beep and drop
    // the last character.
    GyorsKeresesEdit->setSearch([this](const QString &t) { return GyorsKeresesValtozott(t); });
    GyorsKeresesEdit->setFixedWidth(124);
    kereses->addWidget(QStringLiteral("GyorsKereses"), GyorsKeresesEdit);
    // The filter-row check stays hidden until AlapListaBeallitas shows it.
    SzuresSorCheck = kereses->addCheck(QStringLiteral("SzuresSor"), QStringLiteral("Szűrés sor be"));
    SzuresSorCheck->hide();
    // Three radio buttons keyed K, S and D. idClicked goes through KeresesTipusValtozott, which
    // clamps the id into 0 to 2, the three cases of GyorsKeresesValtozott.
    QButtonGroup *tipus = kereses->addRadioGroup(QStringLiteral("KeresesTipus"),
                                                 {{QStringLiteral("Keresés"), QStringLiteral("K")},
                                                  {QStringLiteral("Szűrés"), QStringLiteral("S")},
                                                  {QStringLiteral("Direkt keresés"), QStringLiteral("D")}});
    connect(tipus, &QButtonGroup::idClicked, this, [this](int id) { KeresesTipusValtozott(id); });
    connect(SzuresSorCheck, &QCheckBox::toggled, this, [this](bool on) { SzuresSorValtozott(on); });

    ui::RibbonBar *datum = altalanos->addBar(QStringLiteral("DátumSzűrés"));
    datum->setObjectName(kDatumBarNev);
    m_datumBar = datum;
    // Both dates start as today; the bar stays hidden until DatumraKeresesInit shows it.
    DatumTol = new QDateEdit(QDate::currentDate());
    DatumTol->setCalendarPopup(true);
    DatumTol->setAlignment(Qt::AlignRight);
    DatumIg = new QDateEdit(QDate::currentDate());
    DatumIg->setCalendarPopup(true);
    DatumIg->setAlignment(Qt::AlignRight);
    datum->addWidget(QStringLiteral("DatumTol"), DatumTol, QStringLiteral("Tól"));
    datum->addWidget(QStringLiteral("DatumIg"), DatumIg, QStringLiteral("Ig"));
    datum->hide();

    ui::RibbonBar *mentes = beallitasok->addBar(QStringLiteral("Ablak mentés és visszatöltés"));
    auto *racsMent = new QAction(QStringLiteral("Az ablak rácsainak mentése"), this);
    racsMent->setObjectName(QStringLiteral("AzablakracsainakMentese"));
    racsMent->setToolTip(QStringLiteral("Az ablak rácsai tulajdonságainak és az ablak pozíciójának mentése"));
    connect(racsMent, &QAction::triggered, this, [this] { RacsokMentese(); });
    mentes->addButton(racsMent);
    auto *racsVissza = new QAction(QStringLiteral("Az ablak rácsainak visszatöltése"), this);
    racsVissza->setObjectName(QStringLiteral("AzablakracsainakVisszatoltese"));
    racsVissza->setToolTip(QStringLiteral("Az ablak pozíciójának és rácsai eredeti tulajdonságainak visszaállítása"));
    connect(racsVissza, &QAction::triggered, this, [this] { RacsokVisszatoltese(); });
    mentes->addButton(racsVissza);
    auto *lablec = new QAction(QStringLiteral("Lábléc ki / bekapcsolása"), this);
    lablec->setObjectName(QStringLiteral("LablecKiBe"));
    lablec->setVisible(false);
    // Hidden action that toggles the upper grid's footer.
    connect(lablec, &QAction::triggered, this, [this] { SetFooter(!AltalanosGrid->isFooterVisible()); });
    mentes->addButton(lablec);

    ui::RibbonBar *meret = beallitasok->addBar(QStringLiteral("Ablak méret"));
    AblakSzelessegSpin = new QSpinBox;
    // Sizes run from 100 to 10000 pixels and are applied only when editing finishes, so a
    // half-typed number does not resize the window.
    AblakSzelessegSpin->setRange(100, 10000);
    AblakSzelessegSpin->setFixedWidth(50);
    AblakSzelessegSpin->setButtonSymbols(QAbstractSpinBox::NoButtons);
    AblakSzelessegSpin->setToolTip(QStringLiteral("Ablak szélesség pixelben"));
    AblakMagassagSpin = new QSpinBox;
    AblakMagassagSpin->setRange(100, 10000);
    AblakMagassagSpin->setFixedWidth(50);
    AblakMagassagSpin->setButtonSymbols(QAbstractSpinBox::NoButtons);
    AblakMagassagSpin->setToolTip(QStringLiteral("Ablak magasság pixelben"));
    meret->addWidget(QStringLiteral("AblakSzelesseg"), AblakSzelessegSpin, QStringLiteral("Ablak szélesség "));
    meret->addWidget(QStringLiteral("AblakMagassag"), AblakMagassagSpin, QStringLiteral("Ablak magasság"));
    connect(AblakSzelessegSpin, &QSpinBox::editingFinished, this, [this] { resize(AblakSzelessegSpin->value(), height()); });
    connect(AblakMagassagSpin, &QSpinBox::editingFinished, this, [this] { resize(width(), AblakMagassagSpin->value()); });

    ui::RibbonBar *menuMentes = beallitasok->addBar(QStringLiteral("Menü mentés és visszatöltés"));
    menuMentes->hide();

    ui::RibbonBar *egyebFunkciok = beallitasok->addBar(QStringLiteral("Egyéb funkciók"));
    QMenu *egyeb = egyebFunkciok->addSubMenu(QStringLiteral("EgyebFunkciok"), QStringLiteral("Egyéb funkciók"));
    // The shortcuts named in these captions are also handled by BillentyuKezel.
    QAction *teljes = egyeb->addAction(QStringLiteral("Teljes képernyő (CTRL+ALT+M)"), this, [this] { showMaximized(); });
    teljes->setObjectName(QStringLiteral("TeljesKepernyo"));
    teljes->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_M));
    // Back to normal size; a top-level window is then moved to the top of the screen (y = 0).
    QAction *normal = egyeb->addAction(QStringLiteral("Normál képernyő (CTRL+ALT+N)"), this, [this] {
        showNormal();
        if (parentWidget() == nullptr || isWindow())
            move(x(), 0);
    });
    normal->setObjectName(QStringLiteral("NormalKepernyo"));
    normal->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_N));

    // The sizes show what the window is when its settings tab opens.
    if (auto *tabs = BarManager->findChild<QTabBar *>()) {
        connect(tabs, &QTabBar::currentChanged, this, [this](int index) {
            // Index 1 is the Beállítások page.
            if (index == 1) {
                AblakSzelessegSpin->setValue(width());
                AblakMagassagSpin->setValue(height());
            }
        });
    }
    m_fo->addWidget(BarManager);

    // --- the two grids in a splitter
    Splitter = new QSplitter(Qt::Vertical, this);
    Splitter->setObjectName(QStringLiteral("Splitter"));
    Splitter->setHandleWidth(1);
    Splitter->setChildrenCollapsible(true);
    // racsResz assigns AltalanosGrid/AltalanosNavigator and the lower pair through its reference
    // parameters, so they exist after these two lines.
    FelsoResz = racsResz(AltalanosGrid, AltalanosNavigator, AltalanosBongeszesDataSource, QStringLiteral("Tabla"), true);
    AlsoResz = racsResz(AltalanosGrid2, AltalanosNavigator2, AltalanosBongeszesDataSource2, QStringLiteral("Tabla2"), false);
    Splitter->addWidget(FelsoResz);
    Splitter->addWidget(AlsoResz);
    // The upper part takes all extra height and cannot be collapsed; the sizes {1, 0} start with
    // the lower part closed.
    Splitter->setStretchFactor(0, 1);
    Splitter->setCollapsible(0, false);
    Splitter->setSizes({1, 0});
    // The first drag that gives the lower part any height gives it a frame; m_alsoKinyitva makes
    // this happen only once.
    connect(Splitter, &QSplitter::splitterMoved, this, [this] {
        if (!m_alsoKinyitva && Splitter->sizes().value(1) > 0) {
            m_alsoKinyitva = true;
            if (auto *f = qobject_cast<QFrame *>(AlsoResz))
                f->setFrameShape(QFrame::StyledPanel);
        }
    });
    m_fo->addWidget(Splitter, 1);

    // The lower view edits nothing at design and deletes nothing ever.
    AltalanosGrid2->setGroupBoxMode(ui::DataGrid::GroupBoxMode::Never);

    // --- bottom button row
    GombSor = new QWidget(this);
    GombSor->setObjectName(QStringLiteral("GombSor"));
    m_gombSorLayout = new QHBoxLayout(GombSor);
    m_gombSorLayout->setContentsMargins(10, 4, 10, 4);
    m_gombSorLayout->addStretch(1);
    // Kiválaszt closes with 1 (accepted) and Mégse with 0. Both go through Bezar, so pending edits
    // are saved or asked about first.
    KivalasztGomb = new QPushButton(kKivalasztCaption, GombSor);
    KivalasztGomb->setObjectName(QStringLiteral("KivalasztGomb"));
    KivalasztGomb->setFixedSize(120, 36);
    // Neither button is auto-default, so Enter is left to BillentyuKezel.
    KivalasztGomb->setAutoDefault(false);
    QFont vastag = KivalasztGomb->font();
    vastag.setBold(true);
    KivalasztGomb->setFont(vastag);
    m_gombSorLayout->addWidget(KivalasztGomb);
    // Fixed 90-pixel gap between the buttons; CsakKilepesGombLatszik hides it together with Mégse.
    m_gombKoz = new QWidget(GombSor);
    m_gombKoz->setFixedWidth(90);
    m_gombSorLayout->addWidget(m_gombKoz);
    MegseGomb = new QPushButton(kMegseCaption, GombSor);
    MegseGomb->setObjectName(QStringLiteral("MegseGomb"));
    MegseGomb->setFixedSize(117, 36);
    MegseGomb->setAutoDefault(false);
    MegseGomb->setFont(vastag);
    m_gombSorLayout->addWidget(MegseGomb);
    m_gombSorLayout->addStretch(1);
    connect(KivalasztGomb, &QPushButton::clicked, this, [this] { Bezar(1); });
    connect(MegseGomb, &QPushButton::clicked, this, [this] { Bezar(0); });
    m_fo->addWidget(GombSor);
}

QWidget *TAltalanosBongeszesForm::racsResz(ui::DataGrid *&grid, ui::DbNavigator *&nav, db::DataSource *source,
                                           const QString &nev, bool felso)
{
    // Builds one grid with its navigator row inside a frame. grid and nav refer to the form's
    // members and are assigned here. felso chooses the upper variant, which alone gets an
    // always-shown group box and the Egyéb menu.
    auto *resz = new QFrame;
    resz->setFrameShape(QFrame::NoFrame);
    auto *l = new QVBoxLayout(resz);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);

    grid = new ui::DataGrid(resz);
    grid->setObjectName(nev);
    grid->setDataSource(source);
    grid->setGroupBoxMode(felso ? ui::DataGrid::GroupBoxMode::Always : ui::DataGrid::GroupBoxMode::Never);
    grid->setEmptyText(QStringLiteral("<Nincs adat>"));
    grid->setFooterVisible(true);
    grid->setRowIndicatorVisible(true);
    grid->setColumnAutoWidth(true);
    grid->setCellAutoHeight(true);
    l->addWidget(grid, 1);

    auto *sor = new QWidget(resz);
    auto *sl = new QHBoxLayout(sor);
    sl->setContentsMargins(2, 0, 2, 2);
    nav = new ui::DbNavigator(source, sor);
    nav->setObjectName(felso ? QStringLiteral("AltalanosNavigator") : QStringLiteral("AltalanosNavigator2"));
    // At first only the movement, refresh, bookmark and filter buttons show; SzerkesztoMod adds
    // the editing ones.
    nav->setVisibleButtons(ui::DbNavigator::movementButtons() | ui::DbNavigator::Refresh | ui::DbNavigator::BookmarkSave
                           | ui::DbNavigator::BookmarkGoto | ui::DbNavigator::Filter);
    nav->setHints({QStringLiteral("Elso"), QStringLiteral("Elozo lap"), QStringLiteral("Elozo"), QStringLiteral("Következo"),
                   QStringLiteral("Következo lap"), QStringLiteral("Utolsó"), QStringLiteral("Új sort szúr be"), {},
                   QStringLiteral("Töröl"), QStringLiteral("Szerkeszt"), QStringLiteral("Elment"), QStringLiteral("Mégsem"),
                   QStringLiteral("Adat frissítés"), QStringLiteral("Könyvjelzo mentése"), QStringLiteral("Könyvjelzohöz megy"),
                   QStringLiteral("Szuro")});
    // Deleting from the navigator asks for no confirmation.
    nav->setConfirmDelete(false);
    ui::DataGrid *g = grid;
    // The navigator's filter button shows or hides this grid's filter row.
    connect(nav, &ui::DbNavigator::filterRequested, this, [g] { g->setFilterRowVisible(!g->isFilterRowVisible()); });
    // "+" leaves the user in the new row's first cell, not where the mouse was
    connect(nav, &ui::DbNavigator::buttonDone, this, [g](ui::DbNavigator::Button b) {
        if (b == ui::DbNavigator::Insert || b == ui::DbNavigator::Append)
            ui::editFirstCell(g);
    });
    sl->addWidget(nav);

    auto *optimalizal = new QPushButton(QStringLiteral("Szélességet Optimalizál"), sor);
    optimalizal->setObjectName(felso ? QStringLiteral("SzelessegetOptimalizal") : QStringLiteral("SzelessegetOptimalizal2"));
    optimalizal->setToolTip(QStringLiteral("Szélességet optimalizál"));
    optimalizal->setAutoDefault(false);
    connect(optimalizal, &QPushButton::clicked, this, [g] { g->bestFit(); });
    sl->addWidget(optimalizal);
    auto *excel = new QPushButton(QStringLiteral("Excel"), sor);
    excel->setObjectName(felso ? QStringLiteral("ExcelGomb") : QStringLiteral("ExcelGomb2"));
    excel->setToolTip(QStringLiteral("Mentés excelbe"));
    excel->setAutoDefault(false);
    connect(excel, &QPushButton::clicked, this, [this, g] { ExcelExport(g); });
    sl->addWidget(excel);
    auto *nyomtat = new QPushButton(QStringLiteral("Nyomtatás"), sor);
    nyomtat->setObjectName(felso ? QStringLiteral("NyomtatGomb") : QStringLiteral("NyomtatGomb2"));
    nyomtat->setToolTip(QStringLiteral("Nyomtatás"));
    nyomtat->setAutoDefault(false);
    // The upper grid prints through TablazatNyomtatasa; the lower one goes to a print preview of
    // its exported table under the window title.
    connect(nyomtat, &QPushButton::clicked, this, [this, g] {
        if (g == AltalanosGrid)
            TablazatNyomtatasa();
        else
            ExportCommands::printPreview(this, g->exportTable(windowTitle()), windowTitle());
    });
    sl->addWidget(nyomtat);

    // Only the upper part gets the Egyéb menu; each of its entries calls one of the form's
    // commands.
    if (felso) {
        auto *egyebGomb = new QToolButton(sor);
        egyebGomb->setObjectName(QStringLiteral("EgyebGomb"));
        egyebGomb->setText(QStringLiteral("Egyéb"));
        egyebGomb->setPopupMode(QToolButton::InstantPopup);
        EgyebMenu = new QMenu(egyebGomb);
        EgyebMenu->setObjectName(QStringLiteral("EgyebMenu"));
        EgyebMenu->addAction(QStringLiteral("Csoportosítást szétnyit"), this, [this] { CsoportositastSzetnyit(); });
        EgyebMenu->addAction(QStringLiteral("Csoportosítást bezár"), this, [this] { CsoportositastBezar(); });
        EgyebMenu->addSeparator();
        EgyebMenu->addAction(QStringLiteral("Szám típusú oszlopok: 2 tizedes"), this, [this] { SzamOszlopokKetTizedes(); });
        EgyebMenu->addAction(QStringLiteral("Szám típusú oszlopok: tizedes nélkül"), this, [this] { SzamOszlopokTizedesNelkul(); });
        EgyebMenu->addSeparator();
        EgyebMenu->addAction(QStringLiteral("Szűrőfeltétel megmutatása"), this, [this] { SzuroFeltetelMegmutatasa(); });
        EgyebMenu->addSeparator();
        EgyebMenu->addAction(QStringLiteral("Exportálás Htm formátumba"), this, [this] { HtmlExport(); });
        EgyebMenu->addAction(QStringLiteral("Exportálás Xml formátumba"), this, [this] { XmlExport(); });
        EgyebMenu->addSeparator();
        EgyebMenu->addAction(QStringLiteral("Az ablak rácsainak mentése erre a számítógépre (registry)"), this,
                             [this] { RacsokMenteseRegistry(); });
        EgyebMenu->addAction(QStringLiteral("Az ablak rácsainak visszatöltése erről a számítógépről (registry)"), this,
                             [this] { RacsokVisszatolteseRegistry(); });
        EgyebMenu->addSeparator();
        EgyebMenu->addAction(QStringLiteral("Az ablak rácsainak mentése erre a számítógépre (Ini állomány)"), this,
                             [this] { RacsokMenteseIni(); });
        EgyebMenu->addAction(QStringLiteral("Az ablak rácsainak visszatöltése erről a számítógépről (Ini állomány)"), this,
                             [this] { RacsokVisszatolteseIni(); });
        egyebGomb->setMenu(EgyebMenu);
        sl->addWidget(egyebGomb);
    }
    sl->addStretch(1);
    l->addWidget(sor);
    // Remembered so that MegjelenitesiBeallitasokOlvas can move each navigator row above its grid.
    m_navigatorSorok << qMakePair(static_cast<QWidget *>(grid), sor);

    // A double-click on a row selects (group rows open and close instead).
    connect(grid->tableView(), &QAbstractItemView::doubleClicked, this, [this, g](const QModelIndex &) {
        if (g->currentSourceRow() >= 0)
            DuplaKattintas();
    });
    return resz;
}

// ============================================================================ modes

void TAltalanosBongeszesForm::SzerkesztoMod(ui::DataGrid *grid, ui::DbNavigator *nav, db::DataSource *forras,
                                             ui::DbNavigator::Buttons gombok, bool AutoEdit)
{
    // Turns a grid into an editing grid: it becomes editable, the given buttons join those already
    // shown, and auto-edit is set as asked, so with true a keystroke in a cell starts editing the
    // row. Cell selection replaces row selection so that a single cell can be edited.
    grid->setReadOnly(false);
    nav->setVisibleButtons(nav->visibleButtons() | gombok);
    nav->setMinimumWidth(400); // at least: the counter must stay readable
    forras->setAutoEdit(AutoEdit);
    grid->tableView()->setSelectionBehavior(QAbstractItemView::SelectItems);
}

void TAltalanosBongeszesForm::SetNavigatorFelvitel(bool AutoEdit)
{
    SzerkesztoMod(AltalanosGrid, AltalanosNavigator, AltalanosBongeszesDataSource, FelvitelGombok, AutoEdit);
    // Insert and delete are both allowed on the upper navigator.
    AltalanosNavigator->setButtonAllowed(ui::DbNavigator::Insert, true);
    AltalanosNavigator->setButtonAllowed(ui::DbNavigator::Delete, true);
}

void TAltalanosBongeszesForm::SetNavigatorFelvitel2(bool AutoEdit)
{
    // The lower navigator's allowed flags are left as they are.
    SzerkesztoMod(AltalanosGrid2, AltalanosNavigator2, AltalanosBongeszesDataSource2, FelvitelGombok, AutoEdit);
}

void TAltalanosBongeszesForm::SetNavigatorSzerkesztes(bool AutoEdit, const QString &KivalasztGombCaption)
{
    SzerkesztoMod(AltalanosGrid, AltalanosNavigator, AltalanosBongeszesDataSource, SzerkesztesGombok, AutoEdit);
    // Editing only: no new rows from the grid.
    AltalanosNavigator->setButtonAllowed(ui::DbNavigator::Insert, false);
    if (!KivalasztGombCaption.isEmpty())
        KivalasztGomb->setText(KivalasztGombCaption);
}

void TAltalanosBongeszesForm::SetNavigatorSzerkesztes2(bool AutoEdit, const QString &KivalasztGombCaption)
{
    SzerkesztoMod(AltalanosGrid2, AltalanosNavigator2, AltalanosBongeszesDataSource2, SzerkesztesGombok, AutoEdit);
    if (!KivalasztGombCaption.isEmpty())
        KivalasztGomb->setText(KivalasztGombCaption);
}

void TAltalanosBongeszesForm::MindenSorBetoltRacsModNelkul()
{
    // Each open dataset that is not in grid mode loads the rest of its rows; closed datasets are
    // left to their AfterOpen hooks.
    if (!m_gridMode1 && AltalanosBongeszesQuery->isActive())
        MindenSorBetolt(AltalanosBongeszesQuery);
    if (!m_gridMode2 && AltalanosBongeszesQuery2->isActive())
        MindenSorBetolt(AltalanosBongeszesQuery2);
}

void TAltalanosBongeszesForm::GyorsKeresesTorol()
{
    // Emptied by the window, not typed: no search runs.
    GyorsKeresesEdit->clearQuietly();
}

void TAltalanosBongeszesForm::KeresesTipusEngedelyez(bool on)
{
    // Enables or disables all three search-type radio buttons together; without the bar or its
    // group, nothing changes.
    if (ui::RibbonBar *b = m_keresesBar)
        if (QButtonGroup *g = b->radioGroup(QStringLiteral("KeresesTipus")))
            for (QAbstractButton *rb : g->buttons())
                rb->setEnabled(on);
}

void TAltalanosBongeszesForm::CsakNoGridMode()
{
    // Leaves batch loading: both flags go off, every row is loaded, and the quick-mode bar is
    // hidden, so the quick-mode check cannot turn batch loading back on.
    m_gridMode1 = false;
    m_gridMode2 = false;
    MindenSorBetoltRacsModNelkul();
    if (ui::RibbonBar *b = m_uzemmodBar)
        b->hide();
    KeresesTipusEngedelyez(true);
}

void TAltalanosBongeszesForm::SetGridMode(bool GM)
{
    // Upper grid only. Turning it on keeps the rows already loaded; turning it off loads the rest
    // at once.
    m_gridMode1 = GM;
    if (!GM && AltalanosBongeszesQuery->isActive())
        MindenSorBetolt(AltalanosBongeszesQuery);
}

void TAltalanosBongeszesForm::CsakKilepesGombLatszik(const QString &GombCaption)
{
    // Kiválaszt stays as the only closing button and still closes with 1, so Enter from the search
    // box keeps clicking it.
    MegseGomb->hide();
    m_gombKoz->hide();
    // An empty caption gives "     Bezár".
    KivalasztGomb->setText(GombCaption.isEmpty() ? QStringLiteral("     Bezár") : GombCaption);
}

void TAltalanosBongeszesForm::AlapListaBeallitas(bool kivalasztas, bool enterreNeLepjenKi)
{
    // Sets the upper grid up as a read-only list with every row loaded: fixed column widths, auto
    // row height, footer, group box only while grouped, single selection, the counter
    // "[RecordIndex] / [RecordCount]" and the filter-row check shown.
    ui::DataGrid *g = AltalanosGrid;
    g->setColumnAutoWidth(false);
    // Columns without a width of their own would start narrow: fit them once.
    bool vanSzelesseg = false;
    // Any column with a width of its own skips the fit, so saved widths are kept; with none,
    // bestFit runs once.
    for (const ui::GridColumn *c : felsoOszlopok())
        vanSzelesseg = vanSzelesseg || c->width() > 0;
    if (!vanSzelesseg)
        g->bestFit();
    g->setCellAutoHeight(true);
    g->setFooterVisible(true);
    g->setGroupBoxMode(ui::DataGrid::GroupBoxMode::WhileGrouped);
    g->tableView()->setSelectionBehavior(QAbstractItemView::SelectItems);
    g->setMultiSelect(false);
    AltalanosNavigator->setInfoPanelVisible(true);
    AltalanosNavigator->setInfoFormat(QStringLiteral("[RecordIndex] / [RecordCount]"));
    g->setGroupDateTimeByDay(true);
    // Read-only here. An editing mode set afterwards (as the colour editor does) makes the grid
    // editable again, so the order of the two calls matters.
    g->setReadOnly(true);
    SzuresSorCheck->setVisible(true);
    GyorsUzemmod = false;
    GyorsUzemmodCheck->setChecked(false);
    if (ui::RibbonBar *b = m_uzemmodBar)
        b->hide();
    KeresesTipusEngedelyez(true);
    // The radio is set to filter (S) and AktualisKeresesTipus to 1 at the same time, so the radio
    // and the search that runs agree.
    if (ui::RibbonBar *b = m_keresesBar)
        b->setRadioValue(QStringLiteral("KeresesTipus"), QStringLiteral("S"));
    AktualisKeresesTipus = 1;
    m_gridMode1 = false;
    m_gridMode2 = false;
    MindenSorBetoltRacsModNelkul();
    // For a picker: searching no longer refits the columns, a double-click no longer selects, and
    // Enter follows enterreNeLepjenKi.
    if (kivalasztas) {
        ApplyBestFitKeresesUtanTiltas = true;
        DuplaKattintassalKivalaszt = false;
        EnterreNeLepjenKi = enterreNeLepjenKi;
    }
}

void TAltalanosBongeszesForm::MindenSorBetolt(db::SqlDataSet *query)
{
    // Without the progress flag, a single fetchAll. With it, rows load batch by batch, and events
    // other than user input are processed between batches, so the window repaints while clicks and
    // keys wait.
    if (!IsFolyamatJelzesBetolteskor) {
        query->fetchAll();
        return;
    }
    while (query->canFetchMore()) {
        query->fetchMore();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

// ============================================================================ run-time bars

ui::RibbonBar *TAltalanosBongeszesForm::CreateBar(int TabSorszam, const QString &Fejlec, TAltalanosBongeszesForm *myForm)
{
    // myForm lets a caller add bars to another form; null means this one.
    TAltalanosBongeszesForm *f = myForm ? myForm : this;
    const QList<ui::RibbonPage *> lapok = f->BarManager->pages();
    // TabSorszam counts pages from 0; a value out of range gives null and adds nothing.
    if (TabSorszam < 0 || TabSorszam >= lapok.size())
        return nullptr;
    ui::RibbonBar *b = lapok.at(TabSorszam)->addBar(Fejlec);
    b->show();
    return b;
}

QString TAltalanosBongeszesForm::BarKomponensNev(const QString &caption, bool gomb)
{
    // The helper replaces accents with the two flags given; buttons also lose '-' and '.'; then
    // only letters, digits and '_' remain. For example, "Tol-Ig 2." left by the helper becomes
    // "TolIg2". The result is the object name that BarKomponens looks up.
    QString nev = EkezetetLecserelAngolKarakterre(caption, EkezetSzokozTorles | EkezetJelTorles);
    if (gomb)
        nev.remove(QLatin1Char('-')).remove(QLatin1Char('.'));
    QString csak;
    for (const QChar c : nev)
        if (c.isLetterOrNumber() || c == QLatin1Char('_'))
            csak += c;
    return csak;
}

QWidget *TAltalanosBongeszesForm::CreateBarComponent(const QString &BarCaption, const QString &ComponentCaption,
                                                     const QString &ComponentType, std::function<void()> MyOnClick,
                                                     quint8 bVisszaTeroErtek, TAltalanosBongeszesForm *myForm)
{
    TAltalanosBongeszesForm *f = myForm ? myForm : this;
    // The bar is found by caption on myForm (or on this form); an unknown caption adds nothing and
    // returns null.
    ui::RibbonBar *b = f->BarManager->bar(BarCaption);
    if (!b)
        return nullptr;
    // NagyGomb and Gomb make an action, large or small; CheckBox, RadioGroup and Altalanos make
    // those controls; any other type adds nothing.
    const bool gomb = ComponentType == QLatin1String("NagyGomb") || ComponentType == QLatin1String("Gomb");
    const QString nev = BarKomponensNev(ComponentCaption, gomb);
    if (gomb) {
        auto *a = new QAction(ComponentCaption, f);
        a->setObjectName(nev);
        // The return value is also kept as the action's Tag property.
        a->setProperty("Tag", int(bVisszaTeroErtek));
        // A non-zero return value makes the button close the window through RugalmasGombKilepes,
        // and MyOnClick is then not connected; with zero, MyOnClick runs, if one was given.
        if (bVisszaTeroErtek != 0)
            connect(a, &QAction::triggered, f, [f, a, bVisszaTeroErtek] { f->RugalmasGombKilepes(a, bVisszaTeroErtek); });
        else if (MyOnClick)
            connect(a, &QAction::triggered, f, [MyOnClick] { MyOnClick(); });
        b->addButton(a, ComponentType == QLatin1String("NagyGomb") ? ui::RibbonBar::Size::Large : ui::RibbonBar::Size::Small);
        // Only the Altalanos branch returns a widget, namely what the bar's addWidget gives for
        // the line edit; every other branch returns null.
        return nullptr;
    }
    if (ComponentType == QLatin1String("CheckBox")) {
        QCheckBox *c = b->addCheck(nev, ComponentCaption, false);
        c->setLayoutDirection(Qt::RightToLeft); // caption on the left
        // With a non-zero value, toggling only records the state in VisszaTeroErtek ("1" or "0")
        // and does not close the window.
        if (bVisszaTeroErtek != 0)
            connect(c, &QCheckBox::toggled, f, [f, c] { f->RugalmasGombKilepes(c, 0); });
        else if (MyOnClick)
            connect(c, &QCheckBox::toggled, f, [MyOnClick] { MyOnClick(); });
        return nullptr;
    }
    if (ComponentType == QLatin1String("RadioGroup")) {
        // The radio group is created with no buttons.
        b->addRadioGroup(nev, {});
        return nullptr;
    }
    if (ComponentType == QLatin1String("Altalanos")) {
        auto *edit = new QLineEdit;
        return b->addWidget(nev, edit, ComponentCaption);
    }
    return nullptr;
}

void TAltalanosBongeszesForm::RugalmasGombKilepes(QObject *sender, quint8 tag)
{
    // A check box stores its state without closing the window.
    if (auto *c = qobject_cast<QCheckBox *>(sender)) {
        VisszaTeroErtek = c->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        return;
    }
    if (qobject_cast<QAction *>(sender)) {
        // A button stores its tag as text (3 gives "3") and then closes with KivalasztGombTag, the
        // value left by the last Bezar call, not with the tag.
        VisszaTeroErtek = QString::number(tag);
        Bezar(KivalasztGombTag);
    }
}

void TAltalanosBongeszesForm::CreateBarButtonDropDown(const QString &BarCaption, const QString &ComponentCaption,
                                                      QMenu *PopupMenu, TAltalanosBongeszesForm *myForm,
                                                      const QString &PImageIndex)
{
    TAltalanosBongeszesForm *f = myForm ? myForm : this;
    ui::RibbonBar *b = f->BarManager->bar(BarCaption);
    if (!b || !PopupMenu)
        return;
    // The submenu is named like a button and receives the popup's own action objects, so those
    // actions are shared with PopupMenu.
    QMenu *m = b->addSubMenu(BarKomponensNev(ComponentCaption, true), ComponentCaption);
    for (QAction *a : PopupMenu->actions())
        m->addAction(a);
    // A non-blank image index is stored as an int property; text that is not a number gives 0.
    if (!PImageIndex.trimmed().isEmpty())
        m->menuAction()->setProperty("LargeImageIndex", PImageIndex.trimmed().toInt());
}

QObject *TAltalanosBongeszesForm::BarKomponens(const QString &nev) const
{
    // Searches every page and bar without regard to case: first the bar's actions, then its named
    // child widgets. The first match wins, and null means there is none.
    for (ui::RibbonPage *p : BarManager->pages())
        for (ui::RibbonBar *b : p->bars()) {
            for (QAction *a : b->items())
                if (a->objectName().compare(nev, Qt::CaseInsensitive) == 0)
                    return a;
            for (QWidget *w : b->findChildren<QWidget *>())
                if (!w->objectName().isEmpty() && w->objectName().compare(nev, Qt::CaseInsensitive) == 0)
                    return w;
        }
    return nullptr;
}

// ============================================================================ the upper view

QList<ui::GridColumn *> TAltalanosBongeszesForm::felsoOszlopok() const
{
    return AltalanosGrid->columns();
}

ui::GridColumn *TAltalanosBongeszesForm::keresesiOszlop() const
{
    const QList<ui::GridColumn *> o = felsoOszlopok();
    // A KeresesiIndex past the last column gives null, and keresesiMezo then gives an empty field,
    // which turns the quick search off.
    return KeresesiIndex < o.size() ? o.at(KeresesiIndex) : nullptr;
}

QString TAltalanosBongeszesForm::keresesiMezo() const
{
    const ui::GridColumn *c = keresesiOszlop();
    return c ? c->field() : QString();
}

void TAltalanosBongeszesForm::Rendezes(const QString &mezonev)
{
    AltalanosGrid->sortBy(mezonev, Qt::AscendingOrder);
}

void TAltalanosBongeszesForm::MultiSelect(bool on) { AltalanosGrid->setMultiSelect(on); }

void TAltalanosBongeszesForm::SetGroupByBox(bool on)
{
    AltalanosGrid->setGroupBoxMode(on ? ui::DataGrid::GroupBoxMode::Always : ui::DataGrid::GroupBoxMode::Never);
}

void TAltalanosBongeszesForm::SetFooter(bool on) { AltalanosGrid->setFooterVisible(on); }

void TAltalanosBongeszesForm::AutomatikusSorMagassagFelsoGrid(bool on) { AltalanosGrid->setCellAutoHeight(on); }

void TAltalanosBongeszesForm::OszlopSzerkesztotBeallit_Memo(ui::GridColumn &MyColumn)
{
    MyColumn.setEditorKind(ui::GridEditorKind::Memo);
}

void TAltalanosBongeszesForm::OszlopCaptionFGombokHozzafuz()
{
    const QList<ui::GridColumn *> o = felsoOszlopok();
    // Appends the F-key to each of the first 12 captions, matching the F1 to F12 keys that pick
    // the search column: "Név" becomes "Név (F1)". Each call appends again.
    for (int i = 0; i < o.size() && i < 12; ++i)
        o.at(i)->setCaption(o.at(i)->caption() + QStringLiteral(" (F") + QString::number(i + 1) + QLatin1Char(')'));
}

void TAltalanosBongeszesForm::GyorskeresesEditElrejt()
{
    if (ui::RibbonBar *b = m_keresesBar)
        b->hide();
}

void TAltalanosBongeszesForm::DatumraKeresesInit()
{
    if (ui::RibbonBar *b = m_datumBar)
        b->show();
}

void TAltalanosBongeszesForm::KetTablazatSplitterMagassagMentesMenuKeszites()
{
    // The upper grid keeps its height and the lower one stretches. The save action is added to the
    // Egyéb funkciók submenu only when BarKomponens finds its menu action.
    Splitter->setStretchFactor(0, 0);
    Splitter->setStretchFactor(1, 1);
    if (auto *egyeb = qobject_cast<QAction *>(BarKomponens(QStringLiteral("EgyebFunkciok"))); egyeb && egyeb->menu()) {
        QAction *a = egyeb->menu()->addAction(QStringLiteral("A két táblázat méretének mentése"), this,
                                              [this] { KetTablazatMeretenekMentese(); });
        a->setObjectName(QStringLiteral("AKetTablazatMeretenekMentese"));
    }
}

void TAltalanosBongeszesForm::KeresesiOszlopBeallit()
{
    // Skipped while the window is shown but the upper grid is hidden; before the window is shown
    // it still runs.
    if (!AltalanosGrid->isVisible() && isVisible())
        return;
    const QList<ui::GridColumn *> o = felsoOszlopok();
    if (ui::RibbonBar *b = m_keresesBar) {
        // The caption becomes " Keresés (Ctrl+K) " followed by the search column's caption, or by
        // nothing when the index is out of range.
        const QString caption = KeresesiIndex < o.size() ? o.at(KeresesiIndex)->caption() : QString();
        b->setCaption(QStringLiteral(" Keresés (Ctrl+K) ") + caption);
    }
    // The search column's header is bold blue Tahoma 8 on green. Every other column gets the
    // default style back, so a new index clears the old mark.
    ui::GridHeaderStyle kiemelt;
    kiemelt.set = true;
    kiemelt.font = QFont(QStringLiteral("Tahoma"), 8, QFont::Bold);
    kiemelt.foreground = QColor(Qt::blue);
    kiemelt.background = QColor(Qt::green); // lime
    for (int i = 0; i < o.size(); ++i)
        o.at(i)->setHeaderStyle(i == KeresesiIndex ? kiemelt : ui::GridHeaderStyle());
    GyorsKeresesEdit->setFocus();
}

// ============================================================================ showing and closing

void TAltalanosBongeszesForm::setVisible(bool visible)
{
    // The flags change only when going from hidden to shown, because setWindowFlags on a shown
    // window hides it.
    if (visible && !isVisible()) {
        // The close box stays off unless a caller asks for it; flags change
        // only while the window is hidden.
        const Qt::WindowFlags f = windowFlags();
        // IsJelenitseMegAzXGombot adds the close button, otherwise it is removed; unchanged flags
        // are not set again.
        const Qt::WindowFlags kell = IsJelenitseMegAzXGombot ? (f | Qt::WindowCloseButtonHint)
                                                             : (f & ~Qt::WindowCloseButtonHint);
        if (kell != f)
            setWindowFlags(kell);
    }
    QDialog::setVisible(visible);
}

void TAltalanosBongeszesForm::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // ElsoMegjelenites runs on the first show only.
    if (m_elsoMegjelenites) {
        m_elsoMegjelenites = false;
        ElsoMegjelenites();
    }
    // Pickers hide the mode bar, not the search: their column is marked too.
    if (m_keresesBar->isVisibleTo(this))
        KeresesiOszlopBeallit();
    // SetFocusOnView focuses the upper view and opens an editor on its first cell; an empty model
    // gives an invalid index, and no editor opens.
    if (SetFocusOnView) {
        AltalanosGrid->tableView()->setFocus();
        const QModelIndex i = AltalanosGrid->tableView()->model()->index(0, 0);
        if (i.isValid()) {
            AltalanosGrid->tableView()->setCurrentIndex(i);
            AltalanosGrid->tableView()->edit(i);
        }
    }
    // With ShowBarManagerBarDatumTolIg, the date bar is shown and both dates are reset to today on
    // every show.
    if (ShowBarManagerBarDatumTolIg) {
        DatumraKeresesInit();
        DatumTol->setDate(QDate::currentDate());
        DatumIg->setDate(QDate::currentDate());
    }
}

void TAltalanosBongeszesForm::ElsoMegjelenites()
{
    // A position key makes AdatAblakMegnyit run with that key as a window-name key; without a key,
    // the Beállítások tab is hidden.
    if (!AblakPozicioMentesiNev.trimmed().isEmpty()) {
        TAdatAblakNyitas nyitas;
        nyitas.Kulcs = AblakPozicioMentesiNev;
        nyitas.AblakNevKulcs = true;
        AdatAblakMegnyit(this, nyitas);
    } else if (ui::RibbonPage *p = BarManager->page(kBeallitasokTab)) {
        if (auto *tabs = BarManager->findChild<QTabBar *>())
            tabs->setTabVisible(BarManager->pages().indexOf(p), false);
    }
    // Any exception from reading the settings is swallowed, so a failure there only leaves the
    // defaults in place.
    try {
        MegjelenitesiBeallitasokOlvas();
    } catch (...) {
        // the window opens with its defaults
    }
}

void TAltalanosBongeszesForm::MegjelenitesiBeallitasokOlvas()
{
    QSqlDatabase kapcsolat = MyConnection();
    // With no open connection nothing is read, and the defaults stay.
    if (!kapcsolat.isOpen())
        return;
    const QString splitterNev = AblakPozicioMentesiNev + QStringLiteral("_splitter");
    // One query returns the two global flags from beallitasok and this user's saved splitter
    // height, which is stored under the position key plus "_splitter".
    QSqlQuery q = db::execPrepared(
        kapcsolat,
        QStringLiteral("select beallitasok_megnevezes,"
                       " convert(beallitasok_ertek using utf8mb4) collate utf8mb4_hungarian_ci beallitasok_ertek"
                       " from beallitasok"
                       " where lower(beallitasok_megnevezes) in ('altalanosbongeszesform_ismenuiselrejt',"
                       " 'altalanosbongeszesform_isgombsorfent')"
                       " union all"
                       " select beallitasok_megnevezes, beallitasok_ertek from felhasznalok_beallitasok"
                       " where beallitasok_felhasznalo_azon = :azon"
                       " and beallitasok_csoport_megnevezes = 'FormBeallitasSplitterMagassag'"
                       " and beallitasok_megnevezes = :nev"),
        {{QStringLiteral("azon"), felhasznalo_azon}, {QStringLiteral("nev"), splitterNev}});
    QString menuRejt, gombSorFent, splitter;
    while (q.next()) {
        const QString nev = q.value(0).toString();
        const QString ertek = q.value(1).toString();
        // Global names match without regard to case, the splitter name exactly; unknown names are
        // ignored, and a later row overwrites an earlier one.
        if (nev.compare(QLatin1String("altalanosbongeszesform_ismenuiselrejt"), Qt::CaseInsensitive) == 0)
            menuRejt = ertek;
        else if (nev.compare(QLatin1String("altalanosbongeszesform_isgombsorfent"), Qt::CaseInsensitive) == 0)
            gombSorFent = ertek;
        else if (nev == splitterNev)
            splitter = ertek;
    }
    // "1" hides the ribbon's groups.
    if (menuRejt.trimmed() == QLatin1String("1"))
        BarManager->setGroupsVisible(false);
    if (!splitter.trimmed().isEmpty()) {
        bool ok = false;
        const int h = splitter.trimmed().toInt(&ok);
        // A height that is not a number, or is negative, is ignored.
        if (ok && h >= 0) {
            // The upper part keeps its height; the lower one takes the rest.
            Splitter->setStretchFactor(0, 0);
            Splitter->setStretchFactor(1, 1);
            // Example: h = 200 in a 500-pixel splitter gives {200, 300}; before layout, with the
            // splitter at 150 pixels, the total becomes 201 and the sizes {200, 1}.
            const int ossz = qMax(Splitter->height(), h + 1);
            Splitter->setSizes({h, qMax(1, ossz - h)});
        }
    }
    // "1" moves the button row to index 1, right below the ribbon, and each navigator row to the
    // top of its grid's frame.
    if (gombSorFent.trimmed() == QLatin1String("1")) {
        m_fo->removeWidget(GombSor);
        m_fo->insertWidget(1, GombSor);
        for (const auto &[grid, sor] : std::as_const(m_navigatorSorok))
            if (auto *l = qobject_cast<QVBoxLayout *>(grid->parentWidget()->layout())) {
                l->removeWidget(sor);
                l->insertWidget(0, sor);
            }
    }
}

void TAltalanosBongeszesForm::Bezar(int kivalasztas)
{
    // Stored before anything else; RugalmasGombKilepes later reads it as the last closing choice.
    KivalasztGombTag = kivalasztas;
    // Rows still being edited are saved first (upper list, then lower); when
    // one cannot be, the window stays with the edit and the error shown.
    ui::ClosingGuard orseg(this);
    orseg.addGrid(AltalanosGrid).addGrid(AltalanosGrid2);
    // a new row is asked about, an edited one is saved
    for (db::DataSource *f : {AltalanosBongeszesDataSource, AltalanosBongeszesDataSource2}) {
        db::DataSet *ds = f->dataSet();
        // Only a row in Insert state gets the question; rows in any other state pass an empty
        // message.
        orseg.add(ds, ds && ds->state() == db::DataSet::State::Insert
                          ? QStringLiteral("Az új sor nincs elmentve.\r\nMentsem?")
                          : QString());
    }
    // When the guard gives false, the window stays open with the edit.
    if (!orseg.release())
        return;
    // m_bezarhato lets reject() and closeEvent through while done runs, and it is cleared
    // afterwards.
    m_bezarhato = true;
    // A maximised window is brought back to normal size before it closes.
    if (isMaximized())
        showNormal();
    // Only 1 gives Accepted; 0 and every other value give Rejected.
    done(kivalasztas == 1 ? QDialog::Accepted : QDialog::Rejected);
    m_bezarhato = false;
}

void TAltalanosBongeszesForm::done(int r)
{
    // With MyCloseAction at any value other than 0, the form survives done and the caller deletes
    // it, as SzinekBeallitasaMegnyit does.
    QDialog::done(r);
    // Released once the caller has read what it needs and the event loop runs.
    if (MyCloseAction == 0)
        deleteLater();
}

// Escape reaches QDialog::reject and is ignored outside Bezar; Shift+Escape closes through
// BillentyuKezel.
void TAltalanosBongeszesForm::reject()
{
    // Escape alone does not close the list; its buttons and keys do.
    if (m_bezarhato)
        QDialog::reject();
}

void TAltalanosBongeszesForm::closeEvent(QCloseEvent *e)
{
    // A close request is refused unless it comes from Bezar or the close button is enabled.
    if (!m_bezarhato && !IsJelenitseMegAzXGombot) {
        e->ignore();
        return;
    }
    // The window's own close command leaves the selection flag alone.
    if (isMaximized())
        showNormal();
    // QDialog's closeEvent calls reject() for a visible dialog, so the flag is raised to let that
    // call through and then restored.
    const bool volt = m_bezarhato;
    m_bezarhato = true;
    QDialog::closeEvent(e);
    m_bezarhato = volt;
}

void TAltalanosBongeszesForm::DuplaKattintas()
{
    // Selects only when Kiválaszt is visible and double-click selection has not been turned off
    // (AlapListaBeallitas turns it off for pickers).
    if (KivalasztGomb->isVisible() && DuplaKattintassalKivalaszt)
        Bezar(1);
}

// ============================================================================ search

bool TAltalanosBongeszesForm::GyorsKeresesValtozott(const QString &text)
{
    const QString mezo = keresesiMezo();
    // Returning true accepts the text; with no search column or no open data, nothing is searched.
    if (mezo.isEmpty() || !AltalanosBongeszesDataSource->dataSet() || !AltalanosBongeszesDataSource->dataSet()->isActive())
        return true;
    switch (AktualisKeresesTipus) {
    case 0: {
        // Case 0, incremental: an empty box does nothing, and text with no match returns false.
        if (text.isEmpty())
            break;
        if (!AltalanosGrid->incrementalSearch(text, mezo))
            return false; // the box beeps and shortens the text
        const ui::GridColumn *c = keresesiOszlop();
        // A non-zero column tag is a length limit: longer text gives a warning, and text of
        // exactly that length closes with a selection. Example: with tag 6, the sixth matching
        // character calls Bezar(1).
        const int tag = c ? c->tag() : 0;
        if (tag != 0) {
            if (text.size() > tag) {
                ui::Dialogs::warning(this, QStringLiteral("A beírt karakterek száma nem lehet több mint ") + QString::number(tag));
                // Both tag branches return before the column fit below.
                return true;
            }
            if (text.size() == tag) {
                Bezar(1);
                return true;
            }
        }
        break;
    }
    case 1: {
        // Case 1, filter: the previous filter is cleared and, for non-empty text, replaced by a
        // Like filter "%text%" on the search column, so "ab" keeps the values that contain ab.
        AltalanosGrid->clearFilters();
        if (!text.isEmpty()) {
            ui::GridColumnFilter f;
            ui::GridFilterCondition like;
            like.op = ui::GridFilterCondition::Op::Like;
            like.value = QStringLiteral("%") + text + QStringLiteral("%");
            f.conditions << like;
            AltalanosGrid->setColumnFilter(mezo, f);
        }
        break;
    }
    case 2: {
        if (text.isEmpty())
            break;
        // Case 2, direct: a partial, case-insensitive locate on the search column, with repaints
        // off meanwhile.
        db::DataSet *ds = AltalanosBongeszesDataSource->dataSet();
        AltalanosGrid->setUpdatesEnabled(false);
        ds->locate(mezo, text, db::DataSet::LocateOptions(db::DataSet::CaseInsensitive | db::DataSet::PartialKey));
        AltalanosGrid->setUpdatesEnabled(true);
        break;
    }
    default: break;
    }
    // Columns are refitted after every search unless a picker turned this off in
    // AlapListaBeallitas.
    if (!ApplyBestFitKeresesUtanTiltas)
        AltalanosGrid->bestFit();
    return true;
}

void TAltalanosBongeszesForm::KeresesTipusValtozott(int index)
{
    // Clamped into 0 to 2. The box is emptied without a search and the filters are cleared, so no
    // result of the old type stays.
    AktualisKeresesTipus = quint8(qBound(0, index, 2));
    GyorsKeresesTorol();
    AltalanosGrid->clearFilters();
    GyorsKeresesEdit->setFocus();
}

void TAltalanosBongeszesForm::GyorsUzemmodValtozott(bool on)
{
    // Quick mode is grid mode on both grids, and turning it off loads every row. While it is on,
    // only incremental search is offered: the radio is set to K and all three radios are disabled.
    GyorsUzemmod = on;
    m_gridMode1 = on;
    m_gridMode2 = on;
    MindenSorBetoltRacsModNelkul();
    GyorsKeresesTorol();
    if (on) {
        if (ui::RibbonBar *b = m_keresesBar)
            b->setRadioValue(QStringLiteral("KeresesTipus"), QStringLiteral("K"));
        AktualisKeresesTipus = 0;
    }
    KeresesTipusEngedelyez(!on);
}

void TAltalanosBongeszesForm::SzuresSorValtozott(bool on)
{
    // The check's caption flips between turning the filter row on and off.
    AltalanosGrid->setFilterRowVisible(on);
    SzuresSorCheck->setText(on ? QStringLiteral("Szűrés sor ki") : QStringLiteral("Szűrés sor be"));
}

// ============================================================================ keys

bool TAltalanosBongeszesForm::BillentyuElsobbseg(QWidget *w, QKeyEvent *k) const
{
    // Keys of this window win over shortcuts of its controls.
    const int key = k->key();
    // Enter, Insert, Delete and F1 to F12 are claimed before the focused control's shortcuts,
    // unless BillentyuKezelheto leaves Enter to an open cell editor.
    return (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Insert || key == Qt::Key_Delete
            || (key >= Qt::Key_F1 && key <= Qt::Key_F12))
        && BillentyuKezelheto(w, k);
}

bool TAltalanosBongeszesForm::BillentyuKezelheto(QWidget *w, QKeyEvent *k) const
{
    // An open cell editor takes Enter for itself.
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
        // Applies only when the focused widget lies inside a grid that has an open editor.
        for (ui::DataGrid *g : {AltalanosGrid, AltalanosGrid2})
            if (w && g->hasOpenEditor() && g->isAncestorOf(w))
                return false; // the grid stores the cell (the fixed band's editors too)
    }
    return true;
}

bool TAltalanosBongeszesForm::BillentyuKezel(QObject *watched, QKeyEvent *k)
{
    auto *w = qobject_cast<QWidget *>(watched);
    const int key = k->key();
    // Only Shift, Ctrl and Alt count, so the keypad flag on keypad Enter does not stop it from
    // matching NoModifier.
    const Qt::KeyboardModifiers mods = k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool keresoben = w == GyorsKeresesEdit;
    // True on the upper grid or on any of its children, such as its cell editors.
    const bool felsoRacsban = w && (w == AltalanosGrid || AltalanosGrid->isAncestorOf(w));

    // Order of Enter handling: an open cell editor keeps it; a row being inserted in either list
    // is posted and the window stays; a picker set not to close consumes it; otherwise the window
    // closes.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && mods == Qt::NoModifier) {
        if (!BillentyuKezelheto(w, k))
            return false;
        // Enter stores a new row being typed and stays for the next one; it
        // never closes the window over it. An edited row is saved by the close.
        for (db::DataSource *f : {AltalanosBongeszesDataSource, AltalanosBongeszesDataSource2}) {
            db::DataSet *ds = f ? f->dataSet() : nullptr;
            if (ds && ds->isActive() && ds->state() == db::DataSet::State::Insert) {
                // Errors from the post are handled by GuardedApplication::guarded; the key is
                // consumed either way, and only the first inserting dataset is posted.
                ui::GuardedApplication::guarded([ds] { ds->post(); });
                return true;
            }
        }
        if (EnterreNeLepjenKi)
            return qobject_cast<QAbstractButton *>(w) == nullptr; // a focused button still takes it
        // From the search box, Enter presses Kiválaszt when it is shown, and otherwise closes
        // without a choice.
        if (keresoben) {
            if (KivalasztGomb->isVisible())
                KivalasztGomb->click();
            else
                Bezar(0);
            return true;
        }
        // Anywhere else, Enter closes, choosing the current row only when Kiválaszt is visible.
        Bezar(KivalasztGomb->isVisible() ? 1 : 0);
        return true;
    }
    // Ctrl+Q closes like Enter, but without the insert and editor checks.
    if (key == Qt::Key_Q && mods == Qt::ControlModifier) {
        Bezar(KivalasztGomb->isVisible() ? 1 : 0);
        return true;
    }
    // Shift+Escape always closes without a choice; plain Escape goes to reject() and is ignored.
    if (key == Qt::Key_Escape && mods == Qt::ShiftModifier) {
        Bezar(0);
        return true;
    }
    if (key == Qt::Key_K && mods == Qt::ControlModifier) {
        GyorsKeresesEdit->setFocus();
        return true;
    }
    // Alt+K switches to incremental search, setting the radio and the search type together.
    if (key == Qt::Key_K && mods == Qt::AltModifier) {
        if (ui::RibbonBar *b = m_keresesBar)
            b->setRadioValue(QStringLiteral("KeresesTipus"), QStringLiteral("K"));
        KeresesTipusValtozott(0);
        return true;
    }
    if (key == Qt::Key_G && mods == Qt::ControlModifier) {
        // Flipping the check fires its toggled signal, which runs GyorsUzemmodValtozott.
        GyorsUzemmodCheck->setChecked(!GyorsUzemmodCheck->isChecked());
        return true;
    }
    // Up and Down outside both grids (in the search box, for example) move the upper dataset's
    // current row; inside a grid, the grid handles them.
    if ((key == Qt::Key_Down || key == Qt::Key_Up) && mods == Qt::NoModifier && !felsoRacsban
        && !(w && AltalanosGrid2->isAncestorOf(w))) {
        db::DataSet *ds = AltalanosBongeszesDataSource->dataSet();
        if (ds && ds->isActive()) {
            if (key == Qt::Key_Down)
                ds->next();
            else
                ds->prior();
        }
        return true;
    }
    // Insert acts only when the upper navigator has an Insert button that is shown and allowed;
    // the key is consumed in every case.
    if (key == Qt::Key_Insert && mods == Qt::NoModifier) {
        if (AltalanosNavigator->button(ui::DbNavigator::Insert)
            && AltalanosNavigator->visibleButtons().testFlag(ui::DbNavigator::Insert)
            && AltalanosNavigator->isButtonAllowed(ui::DbNavigator::Insert)) {
            BeszurGomb();
        }
        return true; // the grid never inserts by itself
    }
    // Ctrl+Delete is swallowed in the upper grid, so it deletes nothing there.
    if (key == Qt::Key_Delete && mods == Qt::ControlModifier && felsoRacsban)
        return true;
    // Ctrl+H shows the geometry of both grids in a message box.
    if (key == Qt::Key_H && mods == Qt::ControlModifier) {
        ui::Dialogs::warning(this, RacsPoziciok());
        return true;
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12 && mods == Qt::NoModifier) {
        // F-key n picks column n−1 as the search column when that column exists: F3 needs at least
        // 3 columns and sets KeresesiIndex to 2. The key is consumed even when there is no such
        // column.
        const int n = key - Qt::Key_F1 + 1;
        if (felsoOszlopok().size() >= n) {
            KeresesiIndex = quint8(n - 1);
            KeresesiOszlopBeallit();
        }
        return true;
    }
    if (key == Qt::Key_M && mods == (Qt::ControlModifier | Qt::AltModifier)) {
        showMaximized();
        return true;
    }
    // Unlike the menu action, Ctrl+Alt+N moves the window to y = 0 whether or not it is top-level.
    if (key == Qt::Key_N && mods == (Qt::ControlModifier | Qt::AltModifier)) {
        showNormal();
        move(x(), 0);
        return true;
    }
    return false;
}

void TAltalanosBongeszesForm::BeszurGomb()
{
    // When the new row's first cell is already open (see racsResz's buttonDone handler), nothing
    // more is done. Otherwise the view gets focus and the current cell moves to column 0 of its
    // row.
    AltalanosNavigator->click(ui::DbNavigator::Insert);
    if (AltalanosGrid->hasOpenEditor())
        return; // the new row's first cell is open
    AltalanosGrid->tableView()->setFocus();
    QAbstractItemView *v = AltalanosGrid->tableView();
    const QModelIndex cur = v->currentIndex();
    if (cur.isValid())
        v->setCurrentIndex(v->model()->index(cur.row(), 0));
}

QString TAltalanosBongeszesForm::RacsPoziciok() const
{
    // Position and size relative to each grid's parent widget, formatted as the text of the Ctrl+H
    // message.
    auto egy = [](const QWidget *g) {
        return QStringLiteral("Top: ") + QString::number(g->y()) + QStringLiteral(" / Left: ") + QString::number(g->x())
            + QStringLiteral(" / Width: ") + QString::number(g->width()) + QStringLiteral(" / Heigth: ")
            + QString::number(g->height());
    };
    return QStringLiteral("Tabla pozíció -> ") + egy(AltalanosGrid) + QStringLiteral(" \n\nTabla2 pozíció -> ") + egy(AltalanosGrid2);
}
