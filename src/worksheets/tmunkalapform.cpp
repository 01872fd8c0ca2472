// The worksheet window: frame, top bar, status bar, opening and closing, and
// the commands of the toolbar. The list is in tmunkalapformlista.cpp, the
// detailed view and the new-worksheet mode in tmunkalapformreszletek.cpp.

#include "worksheets/tmunkalapform.h"

#include "data/fontosvaltozok.h"
#include "data/kapcsolat.h"
#include "db/dataset.h"
#include "db/datasource.h"
#include "db/sqldataset.h"
#include "generic/adatablaknyitas.h"
#include "generic/ertesito.h"
#include "generic/exportcommands.h"
#include "generic/naplomutat.h"
#include "generic/stiluslapszerkeszt.h"
#include "widgets/closingguard.h"
#include "widgets/datagrid.h"
#include "widgets/dbfieldlink.h"
#include "widgets/gridtableview.h"
#include "widgets/dbnavigator.h"
#include "widgets/dialogs.h"
#include "widgets/guardedapplication.h"
#include "widgets/keyboardstatepanel.h"
#include "widgets/keypreview.h"
#include "widgets/mainwindowaccess.h"
#include "widgets/quicksearchbox.h"
#include "worksheets/fazisform.h"
#include "worksheets/munkalapadatok.h"
#include "worksheets/munkalapmodell.h"
#include "worksheets/munkalapnaplo.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The same string is the window's object name, the key for saving and deleting grid layouts, and
// the key given to AdatAblakMegnyit, so all three refer to one stored set of layouts.
const QString kAblakNev = QStringLiteral("MunkalapForm");

} // namespace

TMunkalapForm *MunkalapForm()
{
    // Unlike MunkalapFormMutat this never creates a window; callers get null when none is open.
    return MunkalapFormRef.get();
}

TMunkalapForm *MunkalapFormMutat(int tab)
{
    // Taken before ensure() runs, because afterwards the reference is never empty and a fresh
    // window could no longer be told apart.
    const bool uj = !MunkalapFormRef;
    // The lambda builds the window only when the reference is empty; otherwise the existing window
    // is reused.
    TMunkalapForm *w = MunkalapFormRef.ensure([] { return new TMunkalapForm(); });
    // A child of the main window's MDI area when there is one.
    QMainWindow *fo = ui::MainWindowAccess::window();
    // When there is no main window, or it has no MDI area, the window is shown as a top-level
    // window instead.
    QMdiArea *mdi = fo ? fo->findChild<QMdiArea *>() : nullptr;
    if (mdi) {
        QMdiSubWindow *sub = nullptr;
        // Looks for the frame that already wraps this window. A window whose frame was closed has
        // none and falls through to a new frame.
        for (QMdiSubWindow *s : mdi->subWindowList())
            if (s->widget() == w)
                sub = s;
        // A fresh window, or one without a frame, gets a new frame. WA_DeleteOnClose makes closing
        // the frame delete it along with the window inside it.
        if (uj || !sub) {
            sub = mdi->addSubWindow(w);
            sub->setAttribute(Qt::WA_DeleteOnClose);
        }
        // Both new and existing frames are shown and activated, so a repeated call brings the
        // window forward.
        sub->show();
        mdi->setActiveSubWindow(sub);
    } else {
        w->show();
        w->raise();
    }
    // The frame's resizes come here too: they must not end a new worksheet.
    if (!w->UjMunkalapUzemmod() && w->MunkalapTabControl->currentIndex() != tab)
        w->MunkalapTabControl->setCurrentIndex(tab);
    // The caller gets the same window whether it was just made or already open.
    return w;
}

// Build order matters: data sets first, then the settings the columns need, then the top bar, tab
// bar, pages and status bar, then the areas built in other files, and FormCreate last.
TMunkalapForm::TMunkalapForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(kAblakNev);
    setWindowTitle(QStringLiteral("Munkalapok"));
    resize(1084, 711);
    // Created before any build step, because FormCreate and the detail areas reach every data set
    // through it.
    Adatok = new TMunkalapAdatok(this);

    // Settings the columns depend on come first.
    IsKemenyTeljesHosszCalcSzamolas = FontosValtozok().GetEgySajatAdat(QStringLiteral("IsKemenyTeljesHosszCalcSzamolas")) == QLatin1String("1");
    // Read once here. FormCreate installs the journal hooks only when this is true, so a later
    // change to the setting does not affect an open window.
    IsKemenyNaplozas = IsMunkalapNaplozasBe();
    // Only the first character is kept; an empty setting gives an empty string.
    VevoFelvitelModjaRaktarban = FontosValtozok().GetEgySajatAdat(QStringLiteral("VevoFelvitelModjaRaktarban")).left(1);

    auto *fo = new QVBoxLayout(this);
    fo->setContentsMargins(2, 2, 2, 0);
    fo->setSpacing(2);
    // The bar is created as a child named "FelsoSav" and fetched back by that name below, so the
    // two names must stay equal.
    felepitFelsoSav();
    fo->addWidget(findChild<QWidget *>(QStringLiteral("FelsoSav")));

    MunkalapTabControl = new QTabBar(this);
    MunkalapTabControl->setObjectName(QStringLiteral("MunkalapTabControl"));
    // Tabs keep the width of their text instead of stretching across the bar.
    MunkalapTabControl->setExpanding(false);
    MunkalapTabControl->setStyleSheet(QStringLiteral(
        "QTabBar::tab { height: 30px; padding: 0 12px; background: palette(button); border: 1px solid palette(mid); }"
        "QTabBar::tab:selected { background: rgb(255, 128, 0); }"
        "QTabBar::tab:disabled { color: palette(mid); }"));
    // Default captions fix the number of phase tabs; FormCreate later replaces their texts from
    // the database.
    for (const QString &f : MunkalapTabFeliratok({}))
        MunkalapTabControl->addTab(f);
    fo->addWidget(MunkalapTabControl);

    MunkalapTipusPageControl = new QTabWidget(this);
    MunkalapTipusPageControl->setObjectName(QStringLiteral("MunkalapTipusPageControl"));
    MunkalapTipusPageControl->setTabPosition(QTabWidget::South);
    MunkalapTipusPageControl->setStyleSheet(QStringLiteral("QTabBar::tab:selected { background: rgb(255, 0, 128); color: white; }"));
    auto *f2 = new QLabel(QStringLiteral("(F2)"), this);
    // The "(F2)" hint matches F2, one of the keys the key preview in FormCreate passes to
    // Billentyu.
    MunkalapTipusPageControl->setCornerWidget(f2, Qt::BottomRightCorner);
    // Stretch 1 gives the page control all the height left over by the top bar, the tab bar and
    // the status bar.
    fo->addWidget(MunkalapTipusPageControl, 1);
    felepitLista();
    felepitReszletek();
    felepitStatusSor();
    // Added after the pages, so the status bar sits at the bottom of the layout.
    fo->addWidget(StatusBar);
    // the areas that live in files of their own
    KemenyReszletekFelepit();
    TetelekFelepit();
    RaktarFelepit();
    NyomtatasFelepit();
    KoltsegElemzesFelepit();

    // Runs last because it touches RaktarUgyfelGomb, MegrendeloValasztGomb,
    // MunkalapBandedTableView and the data sets. All of these must already exist.
    FormCreate();
}

TMunkalapForm::~TMunkalapForm()
{
    // the calendar actions are the main window's: leave them as they were
    if (m_ujMod)
        NaptarActionokEngedelyezese(true);
}

void TMunkalapForm::felepitFelsoSav()
{
    auto *sav = new QWidget(this);
    sav->setObjectName(QStringLiteral("FelsoSav"));
    // Fixed height, so the bar does not grow when the window is resized; the pages below take the
    // extra room.
    sav->setFixedHeight(41);
    auto *l = new QHBoxLayout(sav);
    l->setContentsMargins(2, 2, 2, 2);

    GombFormRegistryMentes = new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton), QString(), sav);
    GombFormRegistryMentes->setObjectName(QStringLiteral("GombFormRegistryMentes"));
    GombFormRegistryMentes->setToolTip(QStringLiteral("Az ablak rácsai tulajdonságainak mentése"));
    GombFormRegistryTorles = new QPushButton(style()->standardIcon(QStyle::SP_BrowserReload), QString(), sav);
    GombFormRegistryTorles->setObjectName(QStringLiteral("GombFormRegistryTorles"));
    GombFormRegistryTorles->setToolTip(QStringLiteral("Az ablak rácsai eredeti tulajdonságainak visszatöltése"));
    // Both buttons work on this window's grids under kAblakNev, the same key FormCreate loads the
    // layouts with.
    connect(GombFormRegistryMentes, &QPushButton::clicked, this, [this] { AdatAblakRacsokMentese(this, kAblakNev); });
    connect(GombFormRegistryTorles, &QPushButton::clicked, this, [this] { AdatAblakRacsokTorlese(this, kAblakNev); });

    UjMunkalapGomb = new QPushButton(QStringLiteral(" Új munkalap"), sav);
    UjMunkalapGomb->setObjectName(QStringLiteral("UjMunkalapGomb"));
    connect(UjMunkalapGomb, &QPushButton::clicked, this, &TMunkalapForm::UjMunkalapKezd);

    ButtonEgyeb = new QToolButton(sav);
    ButtonEgyeb->setObjectName(QStringLiteral("ButtonEgyeb"));
    ButtonEgyeb->setText(QStringLiteral("   Egyéb     funkciók"));
    // With InstantPopup, clicking opens the menu at once; the button has no action of its own.
    ButtonEgyeb->setPopupMode(QToolButton::InstantPopup);
    auto *egyeb = new QMenu(ButtonEgyeb);
    // The cost-analysis menu follows action 12's caption and rights.
    KoltsegElemzesMenu = egyeb->addMenu(QStringLiteral("Költség elemzés"));
    KoltsegElemzesMenu->setObjectName(QStringLiteral("KoltsegElemzesMenu"));
    KoltsegElemzesMenu->addAction(QStringLiteral("Az aktív munkalapra"));
    KoltsegElemzesMenu->addAction(QStringLiteral("Idointervallumra"));
    // If the main window has no action of this name, the submenu keeps its own caption and stays
    // visible and enabled.
    if (QAction *a12 = FoAblakAction(QStringLiteral("ActionKoltsegElemzes"))) {
        const auto kovet = [this, a12] {
            KoltsegElemzesMenu->menuAction()->setText(a12->text());
            KoltsegElemzesMenu->menuAction()->setVisible(a12->isVisible());
            KoltsegElemzesMenu->menuAction()->setEnabled(a12->isEnabled());
        };
        // KoltsegElemzesMenu is the connection's context object, so the connection ends when the
        // menu is deleted. kovet() is also called once now to copy the action's current state.
        connect(a12, &QAction::changed, KoltsegElemzesMenu, kovet);
        kovet();
    }
    NaploMenu = egyeb->addMenu(QStringLiteral("Napló megtekintés"));
    NaploMenu->setObjectName(QStringLiteral("NaploMenu"));
    // The main window's own action objects are added, not copies. Triggering them here runs the
    // main window's handlers, and their state follows rights set there.
    for (const char *nev : {"ActionNaploKijeloltMunkalapOsszesEsemeny", "ActionNaploKijeloltMunkalapKemenyEsemeny"})
        if (QAction *a = FoAblakAction(QString::fromLatin1(nev)))
            NaploMenu->addAction(a);
    ButtonEgyeb->setMenu(egyeb);

    FazisGomb = new QPushButton(QStringLiteral("Fázis"), sav);
    FazisGomb->setObjectName(QStringLiteral("FazisGomb"));
    connect(FazisGomb, &QPushButton::clicked, this, &TMunkalapForm::FazisValtasInditas);

    KeresesBox = new QGroupBox(QStringLiteral(" Keresés (aktív mezo szerint) "), sav);
    KeresesBox->setObjectName(QStringLiteral("KeresesBox"));
    auto *kl = new QHBoxLayout(KeresesBox);
    kl->setContentsMargins(4, 0, 4, 0);
    GyorskeresesEdit = new ui::QuickSearchBox(KeresesBox);
    GyorskeresesEdit->setObjectName(QStringLiteral("GyorskeresesEdit"));
    // The box hands each typed text to KeresesiSzoveg and uses its bool result.
    GyorskeresesEdit->setSearch([this](const QString &t) { return KeresesiSzoveg(t); });
    kl->addWidget(GyorskeresesEdit);
    KeresesBox->setMinimumWidth(220);

    CheckBoxOsszesRekord = new QCheckBox(QStringLiteral("Összes Munkalap"), sav);
    CheckBoxOsszesRekord->setObjectName(QStringLiteral("CheckBoxOsszesRekord"));
    connect(CheckBoxOsszesRekord, &QCheckBox::toggled, this, &TMunkalapForm::OsszesRekordValtas);

    NyomtatasGomb = new QPushButton(QStringLiteral("Nyomtatas"), sav);
    NyomtatasGomb->setObjectName(QStringLiteral("NyomtatasGomb"));
    connect(NyomtatasGomb, &QPushButton::clicked, this, &TMunkalapForm::Nyomtatas);
    MegtekintesGomb = new QPushButton(QStringLiteral("Megtekintés F9"), sav);
    MegtekintesGomb->setObjectName(QStringLiteral("MegtekintesGomb"));
    connect(MegtekintesGomb, &QPushButton::clicked, this, &TMunkalapForm::Megtekintes);
    ButtonPdf = new QPushButton(style()->standardIcon(QStyle::SP_FileIcon), QStringLiteral("PDF"), sav);
    ButtonPdf->setObjectName(QStringLiteral("ButtonPdf"));
    connect(ButtonPdf, &QPushButton::clicked, this, &TMunkalapForm::PdfKeszites);
    GombExportExcelbe = new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("Excel"), sav);
    GombExportExcelbe->setObjectName(QStringLiteral("GombExportExcelbe"));
    GombExportExcelbe->setToolTip(QStringLiteral("Táblázatos üzemmód adatainak kimentése Excelbe"));
    connect(GombExportExcelbe, &QPushButton::clicked, this, &TMunkalapForm::ExcelExport);

    NaptarGomb = new QToolButton(sav);
    NaptarGomb->setObjectName(QStringLiteral("NaptarGomb"));
    NaptarGomb->setText(QStringLiteral("Naptár"));
    NaptarGomb->setToolTip(QStringLiteral("A kijelölt munkalap naptár bejegyzéseinek a megtekintése"));
    NaptarGomb->setPopupMode(QToolButton::InstantPopup);
    auto *naptar = new QMenu(NaptarGomb);
    naptar->setObjectName(QStringLiteral("NaptarMenu"));
    // These are the main window's shared actions. When NaptarActionokEngedelyezese(false) disables
    // the first two, they grey out in this menu as well.
    for (const char *nev : {"ActionMunkalapKivitEsemeny", "ActionMunkalapFelmerEsemeny", "ActionOsszesKivitelezesiEsemeny",
                            "ActionOsszesFelmeresiEsemeny", "ActionOsszesEsemeny"})
        if (QAction *a = FoAblakAction(QString::fromLatin1(nev)))
            naptar->addAction(a);
    NaptarGomb->setMenu(naptar);

    KilepesGomb = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Bezár"), sav);
    KilepesGomb->setObjectName(QStringLiteral("KilepesGomb"));
    // Closing the MDI frame passes the close on to this window's closeEvent, so the new-worksheet
    // and pending-edit checks still run and can cancel it.
    connect(KilepesGomb, &QPushButton::clicked, this, [this] {
        // inside the main window the frame around it closes
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            sub->close();
        else
            close();
    });

    // Left-to-right order of the bar. The stretch after it pushes KilepesGomb to the right end.
    for (QWidget *w : std::initializer_list<QWidget *>{GombFormRegistryMentes, GombFormRegistryTorles, UjMunkalapGomb, ButtonEgyeb,
                                                       FazisGomb, KeresesBox, CheckBoxOsszesRekord, NyomtatasGomb, MegtekintesGomb,
                                                       ButtonPdf, GombExportExcelbe, NaptarGomb})
        l->addWidget(w);
    l->addStretch(1);
    l->addWidget(KilepesGomb);
}

void TMunkalapForm::felepitStatusSor()
{
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    StatusBar->addWidget(new ui::KeyboardStatePanel(StatusBar));
    TetelCsoportPanel = new QLabel(StatusBar);
    TetelCsoportPanel->setObjectName(QStringLiteral("TetelCsoportPanel"));
    // Fixed width, so the item-group text does not shift the settings button as it changes.
    TetelCsoportPanel->setFixedWidth(500);
    StatusBar->addWidget(TetelCsoportPanel);

    CheckComboBoxEgyebBeallitasok = new QToolButton(StatusBar);
    CheckComboBoxEgyebBeallitasok->setObjectName(QStringLiteral("CheckComboBoxEgyebBeallitasok"));
    CheckComboBoxEgyebBeallitasok->setToolTip(QStringLiteral("Általános beállítások"));
    CheckComboBoxEgyebBeallitasok->setPopupMode(QToolButton::InstantPopup);
    CheckComboBoxEgyebBeallitasok->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto *menu = new QMenu(CheckComboBoxEgyebBeallitasok);
    QAction *vegosszeg = menu->addAction(QStringLiteral("Rejtse el  a végösszesent a bizonylaton?"));
    vegosszeg->setObjectName(QStringLiteral("VegosszesentElrejtAction"));
    vegosszeg->setCheckable(true);
    // Ticking the item sets the flag and rewrites the button's caption. The flag is held only in
    // memory.
    connect(vegosszeg, &QAction::toggled, this, [this](bool be) {
        VegosszesentElrejt = be;
        EgyebBeallitasokFrissit();
    });
    CheckComboBoxEgyebBeallitasok->setMenu(menu);
    // Stretch 1 lets the settings button take the rest of the status bar's width.
    StatusBar->addWidget(CheckComboBoxEgyebBeallitasok, 1);
    // The action starts unchecked and toggled does not fire for that, so the caption is set once
    // by hand.
    EgyebBeallitasokFrissit();
}

void TMunkalapForm::EgyebBeallitasokFrissit()
{
    // the short texts of the ticked items, separated by ","
    CheckComboBoxEgyebBeallitasok->setText(VegosszesentElrejt ? QStringLiteral("Végösszesent elrejt")
                                                              : QStringLiteral("Egyik sincs kiválasztva"));
}

void TMunkalapForm::FormCreate()
{
    // 1. tab captions from the settings
    const QStringList feliratok = MunkalapTabFeliratokAdatbazisbol();
    // Bounded by both counts. Extra captions from the database are ignored; tabs without one keep
    // their default text.
    for (int i = 0; i < feliratok.size() && i < MunkalapTabControl->count(); ++i)
        MunkalapTabControl->setTabText(i, feliratok.at(i));
    // 2. without the warehouse no customer is made there, nor the orderer taken from it
    if (!ConnectionRaktarNyitva()) {
        // Both buttons are built in felepitReszletek's area, which is why FormCreate must run
        // after it.
        RaktarUgyfelGomb->setEnabled(false);
        MegrendeloValasztGomb->setEnabled(false);
    }
    // journal entries commit with the change they record
    if (IsKemenyNaplozas) {
        // Hooked up only when IsKemenyNaplozas was set in the constructor. Without it, neither
        // worksheet nor chimney changes are journaled by this window.
        MunkalapNaplozasBekapcsol(Adatok->MunkalapQuery, Adatok->KemenyQuery, this);
        // "Többi szint" writes the same chimney rows through a data set of its own
        MunkalapNaplozasBekapcsol(nullptr, Adatok->KemenyKiegeszitesQuery, this);
    }

    // 3. layouts, the user's look and rights, row style sheets
    TAdatAblakNyitas nyitas;
    // Same key as the save and restore buttons of the top bar use.
    nyitas.Kulcs = kAblakNev;
    // The list grid asks SorStilus for each row's style by row number.
    nyitas.SorStilusok << qMakePair(MunkalapBandedTableView, ui::GridRowModel::RowStyleFunction([this](int sor) { return SorStilus(sor); }));
    AdatAblakMegnyit(this, nyitas);

    // 5. lists
    // every lookup list, read with one statement when the grids asked for none
    Adatok->ListakNyit();
    // When the master lists change anywhere, the lookup lists of this window are read again.
    connect(&TErtesito::Peldany(), &TErtesito::TorzsListakValtoztak, this, &TMunkalapForm::ListakFeltolt);
    // The table view's viewport and the frozen-column view are separate widgets, so each gets its
    // own update() for the new row styles to be painted.
    connect(&TErtesito::Peldany(), &TErtesito::StilusLapokValtoztak, this, [this] {
        MunkalapBandedTableView->update();
        MunkalapBandedTableView->tableView()->viewport()->update();
        if (MunkalapBandedTableView->frozenView())
            MunkalapBandedTableView->frozenView()->viewport()->update();
    });
    // The check keeps an edit in progress on the worksheet list from being discarded by the
    // refresh.
    connect(&TErtesito::Peldany(), &TErtesito::MunkalapValtozott, this, [this](const QString &) {
        // another window changed a worksheet: read the list again unless it is being edited
        if (Adatok->MunkalapQuery->isActive() && !Adatok->MunkalapQuery->isEditing())
            Adatok->MunkalapQuery->refresh();
    });

    // The second lambda picks the keys that reach Billentyu: only F2, F3, F4 and F9. Every other
    // key passes on normally.
    new ui::KeyPreview(
        this, [this](QWidget *cel, QKeyEvent *k) { return Billentyu(cel, k); },
        [](QWidget *, QKeyEvent *k) {
            return k->key() == Qt::Key_F2 || k->key() == Qt::Key_F3 || k->key() == Qt::Key_F4 || k->key() == Qt::Key_F9;
        });

    // 6. the list of tab 1; tab 0 is entered only through " Új munkalap"
    MunkalapTabControl->setCurrentIndex(1);
    m_elozoTab = 1;
    TabValtasVegrehajt(1);
    // Tab 0 is disabled only after tab 1 has been made current.
    MunkalapTabControl->setTabEnabled(0, false);
    BetoltAdatBazisbolStilusba();
    connect(MunkalapTabControl, &QTabBar::currentChanged, this, &TMunkalapForm::TabValtas);
    connect(MunkalapTipusPageControl, &QTabWidget::currentChanged, this, &TMunkalapForm::LapValtas);
}

QAction *TMunkalapForm::FoAblakAction(const QString &nev) const
{
    // May return null when the main window has no action of that name; every caller in this file
    // tests the result before use.
    return ui::MainWindowAccess::action(nev);
}

void TMunkalapForm::ListakFeltolt()
{
    // The slot for TorzsListakValtoztak; the reload itself happens in the data module.
    Adatok->ListakFeltolt();
}

db::DataSource *TMunkalapForm::MunkalapForras() const
{
    // All worksheet editors are rebound together, so the first registered one's source stands for
    // all of them. Before any editor is registered, the worksheet source itself is returned.
    return m_munkalapSzerkesztok.isEmpty() ? Adatok->MunkalapSource : m_munkalapSzerkesztok.first()->dataSource();
}

QString TMunkalapForm::AktualisMunkalapAzon() const
{
    db::DataSet *m = Adatok->MunkalapQuery;
    // a new worksheet has no identifier yet; the list's row is another one
    if (m_ujMod || !m->isActive() || m->recordCount() == 0 || m->state() == db::DataSet::State::Insert)
        return {};
    // Reached only with an active, non-empty list positioned on a stored row. The value is trimmed
    // of surrounding whitespace.
    return m->asString(QStringLiteral("munkalap_azon")).trimmed();
}

bool TMunkalapForm::FuggoSzerkesztesekRendezese(bool munkalapIs)
{
    // The question is appended to every message, each starting on a new line.
    const QString kerdes = QStringLiteral("\r\nMentsem a változtatásokat?");
    ui::ClosingGuard orseg(this);
    // Every data grid child is registered, so edits still open inside a grid are also covered.
    for (ui::DataGrid *g : findChildren<ui::DataGrid *>())
        orseg.addGrid(g);
    // The item, file, flue-pipe, level, photo, device and chimney data sets are always covered.
    // The worksheet row is added only with munkalapIs, which both callers in this file leave at
    // its default of true.
    orseg.add(Adatok->MunkalapTetelQuery, QStringLiteral("A tételek tábla szerkesztési üzemmódban maradt.") + kerdes)
        .add(Adatok->MunkalapAllomanyQuery, QStringLiteral("Az állományok szerkesztési üzemmódban maradt.") + kerdes)
        .add(Adatok->KemenyKeszulekFustcsoQuery, QStringLiteral("A füstcsövek tábla szerkesztési üzemmódban maradt.") + kerdes)
        .add(Adatok->KemenyTobbiSzintQuery, QStringLiteral("A többi szint tábla szerkesztési üzemmódban maradt.") + kerdes)
        .add(Adatok->KemenyFenykepekQuery, QStringLiteral("A fényképek tábla szerkesztési üzemmódban maradt.") + kerdes)
        // chimneys and devices would otherwise be dropped unasked
        .add(Adatok->KemenyKeszulekekQuery, QStringLiteral("A készülékek tábla szerkesztési üzemmódban maradt.") + kerdes)
        .add(Adatok->KemenyQuery, QStringLiteral("A kémények tábla szerkesztési üzemmódban maradt.") + kerdes)
        .add(Adatok->KemenyKiegeszitesQuery, QStringLiteral("A kémények tábla szerkesztési üzemmódban maradt.") + kerdes);
    if (munkalapIs)
        orseg.add(Adatok->MunkalapQuery, QStringLiteral("A munkalap szerkesztési üzemmódban maradt.") + kerdes);
    // False means one of the edits could not be settled; callers then stop what they were doing.
    return orseg.release();
}

void TMunkalapForm::closeEvent(QCloseEvent *e)
{
    // The new worksheet is handled before the pending edits, because saving it writes the buffers
    // those edits belong to.
    if (m_ujMod) {
        // the new worksheet is offered for saving first, then the mode ends
        if (ui::Dialogs::question(this, QStringLiteral("Az új munkalap nincs elmentve.\r\nMentsem?"),
                                  QStringLiteral("Figyelmeztetés"))) {
            try {
                UjMunkalapMent();
            } catch (...) {
                // not saved: the error is shown, the window and the entry stay
                ui::GuardedApplication::reportCurrentException();
                // Ignoring the event keeps the window open, and m_ujMod stays set for another try.
                e->ignore();
                return;
            }
        } else {
            UjMunkalapErvenytelenit();
        }
    }
    // Any edit that cannot be settled cancels the close.
    if (!FuggoSzerkesztesekRendezese()) {
        e->ignore();
        return;
    }
    // Reached only when nothing blocks the close; the base class accepts the event.
    QWidget::closeEvent(e);
}

// --------------------------------------------------------------- commands

void TMunkalapForm::FazisValtasInditas()
{
    // An empty identifier covers three cases: no row, a row being inserted, and new-worksheet
    // mode.
    if (AktualisMunkalapAzon().isEmpty()) {
        ui::Dialogs::noData(this);
        return;
    }
    if (!FuggoSzerkesztesekRendezese())
        return;
    db::DataSet *m = Adatok->MunkalapQuery;
    // FazisValtas receives the current phase tab index. A false result leaves the list as it was,
    // and nothing further is done.
    if (!FazisValtas(this, m, MunkalapTabControl->currentIndex()))
        return;
    // the worksheet may have left this phase: the list is read again
    if (!m->isEditing())
        m->refresh();
    // After the refresh the worksheet may be gone from this phase's list. An empty list goes back
    // to the first pages; otherwise page visibility is recomputed.
    if (m->recordCount() == 0)
        ElsoLapokMutatasa();
    else
        LapokLathatosaga();
}

void TMunkalapForm::NaploMegtekintes(bool csakKemeny)
{
    const QString azon = AktualisMunkalapAzon();
    if (azon.isEmpty()) {
        ui::Dialogs::noData(this);
        return;
    }
    // With csakKemeny only the chimney events of the worksheet are shown.
    NaploKijeloltMunkalapMutat(azon, csakKemeny);
}

void TMunkalapForm::ExcelExport()
{
    // Exports what the list grid shows, with "Munkalap" given as the export's name.
    ExportCommands::excelStamped(this, MunkalapBandedTableView->exportTable(), QStringLiteral("Munkalap"));
}

void TMunkalapForm::KemenyExcelExport()
{
    // Exports what the chimney grid shows, with "MunkalapKemeny" given as the export's name.
    ExportCommands::excelStamped(this, KemenyGrid->exportTable(), QStringLiteral("MunkalapKemeny"));
}

void TMunkalapForm::NaptarActionokEngedelyezese(bool be)
{
    // Disabling records each action's enabled state first, so enabling can restore it. Calls must
    // alternate: a second false before true records the already-disabled state, and the later true
    // then leaves the actions disabled.
    if (!be) {
        m_naptarActionok.clear();
        for (const char *nev : {"ActionMunkalapKivitEsemeny", "ActionMunkalapFelmerEsemeny"})
            if (QAction *a = FoAblakAction(QString::fromLatin1(nev))) {
                // Held through QPointer, so an action the main window deletes meanwhile is skipped
                // on restore.
                m_naptarActionok.append({a, a->isEnabled()});
                a->setEnabled(false);
            }
        return;
    }
    // back to what the rights had left them
    for (const auto &[a, volt] : std::as_const(m_naptarActionok))
        if (a)
            a->setEnabled(volt);
    // Emptied so that a later restore, such as the one in the destructor, changes nothing further.
    m_naptarActionok.clear();
}
