/*
 * Builds the program's frame, with an MDI area in the middle, a ribbon that stays hidden until
 * log-in, and a status bar whose label is handed to ui::StatusPanel. Each action is made by
 * UjAction with a right number in its "Tag" property and runs through GuardedApplication. Each
 * action is then fetched back by name into its member, and only after that can RibbonEpit place
 * them on the ribbon. Closing the frame first closes every MDI child and free window, and any one
 * that refuses cancels the whole close. After log-in, size and state changes post a single
 * reopening of the worksheet window.
 */
#include "tmainform.h"

#include "kepek.h"
#include "legenyseglista.h"
#include "tbeallitasform.h"

#include "admin/tfelhasznalokform.h"
#include "generic/naplomutat.h"
#include "generic/stiluslapszerkeszt.h"
#include "masterdata/tcegadatform.h"
#include "masterdata/ttermekform.h"
#include "masterdata/ttorzsform.h"
#include "naptar/taltalanosnaptarform.h"
#include "masterdata/tvarosform.h"
#include "worksheets/tmunkalapform.h"

#include "widgets/dialogs.h"
#include "widgets/guardedapplication.h"
#include "widgets/mainwindowaccess.h"
#include "widgets/ribbon.h"
#include "widgets/ribbonbar.h"
#include "widgets/ribbonpage.h"
#include "widgets/statuspanel.h"
#include "widgets/windowfit.h"

#include <QGroupBox>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>

TMainForm::TMainForm(QWidget *parent)
    : QMainWindow(parent)
{
    // The global is set first, so it points here for the rest of construction; the destructor
    // resets it only if it still points at this window.
    MainForm = this;
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(TervezettCim);
    setWindowIcon(Kepek::ProgramIkon());
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("MdiArea"));
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Taken from the current palette; changeEvent repeats this on PaletteChange so the background
    // follows a change of look.
    m_mdi->setBackground(palette().color(QPalette::Dark));
    setCentralWidget(m_mdi);

    // Tags are right numbers stored in the database: never renumber them.
    UjAction(QStringLiteral("ActionMunkalap"), 1, QStringLiteral("Munkalap"), &TMainForm::ActionMunkalapExecute);
    UjAction(QStringLiteral("ActionVarosok"), 2, QStringLiteral("Városok"), &TMainForm::ActionVarosokExecute);
    UjAction(QStringLiteral("ActionTorzs"), 3, QStringLiteral("Törzs adatok"), &TMainForm::ActionTorzsExecute);
    UjAction(QStringLiteral("ActionCegadat"), 4, QStringLiteral("Cégek"), &TMainForm::ActionCegadatExecute);
    UjAction(QStringLiteral("ActionTermek"), 5, QStringLiteral("Termékek"), &TMainForm::ActionTermekExecute);
    UjAction(QStringLiteral("ActionBeallitas"), 7, QStringLiteral("Beállítások"), &TMainForm::ActionBeallitasExecute);
    UjAction(QStringLiteral("ActionFelhasznalok"), 8, QStringLiteral("Felhasználók/Jogosultságok"),
             &TMainForm::ActionFelhasznalokExecute);
    UjAction(QStringLiteral("ActionLegenyseg"), 9, QStringLiteral("Legénység"), &TMainForm::ActionLegenysegExecute);
    UjAction(QStringLiteral("ActionStilusLapSzerkeszt"), 10, QStringLiteral("Stílus lapok"),
             &TMainForm::ActionStilusLapSzerkesztExecute);
    UjAction(QStringLiteral("ActionVisszaVetelezesKivalasztassal"), 11, QStringLiteral("Visszavételezés"),
             &TMainForm::ActionVisszaVetelezesKivalasztassalExecute);
    UjAction(QStringLiteral("ActionKoltsegElemzes"), 12, QStringLiteral("Költség elemzés"),
             &TMainForm::ActionKoltsegElemzesExecute);
    UjAction(QStringLiteral("ActionTeljesNaploMegtekintes"), 13, QStringLiteral("Teljes napló megtekintése"),
             &TMainForm::ActionTeljesNaploMegtekintesExecute);
    UjAction(QStringLiteral("ActionNaploKijeloltMunkalapOsszesEsemeny"), 14,
             QStringLiteral("A kijelölt munkalap összes naplójának megtekintése"),
             &TMainForm::ActionNaploKijeloltMunkalapOsszesEsemenyExecute);
    UjAction(QStringLiteral("ActionNaploKijeloltMunkalapKemenyEsemeny"), 15,
             QStringLiteral("A kijelölt munkalap kémény naplójának megtekintése"),
             &TMainForm::ActionNaploKijeloltMunkalapKemenyEsemenyExecute);
    UjAction(QStringLiteral("ActionMunkalapKivitEsemeny"), 16, QStringLiteral("Munkalap kivitelezési eseményei (F3)"),
             &TMainForm::ActionMunkalapKivitEsemenyExecute);
    UjAction(QStringLiteral("ActionMunkalapFelmerEsemeny"), 17, QStringLiteral("Munkalap felmérési eseményei (F4)"),
             &TMainForm::ActionMunkalapFelmerEsemenyExecute);
    UjAction(QStringLiteral("ActionOsszesKivitelezesiEsemeny"), 18, QStringLiteral("Összes kivitelezési esemény"),
             &TMainForm::ActionOsszesKivitelezesiEsemenyExecute);
    UjAction(QStringLiteral("ActionOsszesFelmeresiEsemeny"), 19, QStringLiteral("Összes felmérési esemény"),
             &TMainForm::ActionOsszesFelmeresiEsemenyExecute);
    UjAction(QStringLiteral("ActionOsszesEsemeny"), 20, QStringLiteral("Összes esemény"),
             &TMainForm::ActionOsszesEsemenyExecute);

    // Looked up by object name, so each string must match one given to UjAction exactly; a typo
    // leaves the member null, and RibbonEpit and the handlers use these members without a check.
    ActionMunkalap = Action(QStringLiteral("ActionMunkalap"));
    ActionVarosok = Action(QStringLiteral("ActionVarosok"));
    ActionTorzs = Action(QStringLiteral("ActionTorzs"));
    ActionCegadat = Action(QStringLiteral("ActionCegadat"));
    ActionTermek = Action(QStringLiteral("ActionTermek"));
    ActionBeallitas = Action(QStringLiteral("ActionBeallitas"));
    ActionFelhasznalok = Action(QStringLiteral("ActionFelhasznalok"));
    ActionLegenyseg = Action(QStringLiteral("ActionLegenyseg"));
    ActionStilusLapSzerkeszt = Action(QStringLiteral("ActionStilusLapSzerkeszt"));
    ActionVisszaVetelezesKivalasztassal = Action(QStringLiteral("ActionVisszaVetelezesKivalasztassal"));
    ActionKoltsegElemzes = Action(QStringLiteral("ActionKoltsegElemzes"));
    ActionTeljesNaploMegtekintes = Action(QStringLiteral("ActionTeljesNaploMegtekintes"));
    ActionNaploKijeloltMunkalapOsszesEsemeny = Action(QStringLiteral("ActionNaploKijeloltMunkalapOsszesEsemeny"));
    ActionNaploKijeloltMunkalapKemenyEsemeny = Action(QStringLiteral("ActionNaploKijeloltMunkalapKemenyEsemeny"));
    ActionMunkalapKivitEsemeny = Action(QStringLiteral("ActionMunkalapKivitEsemeny"));
    ActionMunkalapFelmerEsemeny = Action(QStringLiteral("ActionMunkalapFelmerEsemeny"));
    ActionOsszesKivitelezesiEsemeny = Action(QStringLiteral("ActionOsszesKivitelezesiEsemeny"));
    ActionOsszesFelmeresiEsemeny = Action(QStringLiteral("ActionOsszesFelmeresiEsemeny"));
    ActionOsszesEsemeny = Action(QStringLiteral("ActionOsszesEsemeny"));
    // The worksheet window enables these two for its current worksheet.
    ActionMunkalapKivitEsemeny->setShortcut(Qt::Key_F3);
    ActionMunkalapFelmerEsemeny->setShortcut(Qt::Key_F4);

    // Must come after the lookups above, because it sets icons on and adds buttons for
    // ActionMunkalap, ActionCegadat and the others.
    RibbonEpit();

    auto *sb = new QStatusBar(this);
    sb->setObjectName(QStringLiteral("RibbonStatusBar"));
    m_statusPanel = new QLabel(sb);
    m_statusPanel->setObjectName(QStringLiteral("StatusPanel0"));
    m_statusPanel->setMinimumWidth(300);
    sb->addWidget(m_statusPanel, 1);
    setStatusBar(sb);
    // The label is registered only after it sits in the status bar, so it already has its parent
    // when others reach it through StatusPanel.
    ui::StatusPanel::setPanel(m_statusPanel);
    // Registered last, once m_actions holds every action and the ribbon exists, so other windows
    // reach the complete set.
    ui::MainWindowAccess::registerWindow(this, m_ribbon, m_actions);
}

TMainForm::~TMainForm()
{
    // Unregistered first, so nothing can reach this window through MainWindowAccess while it is
    // being torn down.
    ui::MainWindowAccess::unregisterWindow(this);
    if (MainForm == this)
        MainForm = nullptr;
}

QAction *TMainForm::UjAction(const QString &nev, int tag, const QString &felirat, void (TMainForm::*kezelo)())
{
    auto *a = new QAction(felirat, this);
    a->setObjectName(nev);
    // The right number is kept as a dynamic property; Tag() below answers through
    // MainWindowAccess, which was given the m_actions list.
    a->setProperty("Tag", tag);
    // Actions run from menus of other windows too; the guard keeps a failing
    // action from ending the program.
    connect(a, &QAction::triggered, this, [this, kezelo] {
        // The member-function pointer is captured by value and called through ->* on this, so one
        // lambda shape serves every handler.
        ui::GuardedApplication::guarded([this, kezelo] { (this->*kezelo)(); });
    });
    // m_actions is the list that Action() searches and that is passed to
    // MainWindowAccess::registerWindow.
    m_actions << a;
    return a;
}

QAction *TMainForm::Action(const QString &nev) const
{
    // This is a linear search by object name. With duplicate names the first one added wins, and
    // an unknown name gives nullptr.
    for (QAction *a : m_actions) {
        if (a->objectName() == nev)
            return a;
    }
    return nullptr;
}

int TMainForm::Tag(const QAction *action)
{
    return ui::MainWindowAccess::tag(action);
}

QStatusBar *TMainForm::RibbonStatusBar() const { return statusBar(); }

void TMainForm::RibbonEpit()
{
    m_ribbon = new ui::Ribbon(this);
    m_ribbon->setColorScheme(QStringLiteral("Blue"));
    ui::RibbonPage *fumaro = m_ribbon->addPage(QStringLiteral("Fumaro"));

    ui::RibbonBar *funkciok = fumaro->addBar(QStringLiteral("Funkciók"));
    ActionMunkalap->setIcon(Kepek::Kep(Kepek::Munkalap));
    funkciok->addButton(ActionMunkalap);
    QMenu *kieg = funkciok->addSubMenu(QStringLiteral("MenuKiegeszitoAdatok"), QStringLiteral("Kiegészíto adatok"),
                                       Kepek::Kep(Kepek::KiegeszitoAdatok));
    kieg->addActions({ActionCegadat, ActionTermek, ActionTorzs, ActionLegenyseg, ActionStilusLapSzerkeszt,
                      ActionVarosok, ActionVisszaVetelezesKivalasztassal, ActionTeljesNaploMegtekintes});
    QMenu *beall = funkciok->addSubMenu(QStringLiteral("MenuBeallitasok"), QStringLiteral("Beállítások"),
                                        Kepek::Kep(Kepek::Beallitasok));
    beall->addActions({ActionBeallitas, ActionFelhasznalok});

    ui::RibbonBar *kilepesBar = fumaro->addBar(QStringLiteral("Kilépés"));
    auto *kilepes = new QAction(Kepek::Kep(Kepek::Kilepes), QStringLiteral("Kilépés"), this);
    kilepes->setObjectName(QStringLiteral("KilepesGomb"));
    kilepes->setToolTip(QStringLiteral("Kilépés"));
    connect(kilepes, &QAction::triggered, this, &TMainForm::KilepesGombClick);
    kilepesBar->addButton(kilepes);

    setMenuWidget(m_ribbon);
    // Shown after a successful log-in.
    m_ribbon->hide();
}

void TMainForm::BejelentkezesUtan()
{
    m_ribbon->show();
    // If the ribbon's groups are collapsed, the page headers are shown so the user still has
    // something to click.
    if (!m_ribbon->groupsVisible())
        m_ribbon->setTabHeadersVisible(true);
    // Resize and state changes (FormCanResize) do nothing until this is set.
    m_bejelentkezve = true;
}

void TMainForm::MdiHozzaad(QWidget *w)
{
    QMdiSubWindow *sub = m_mdi->addSubWindow(w);
    // The sub-window deletes itself when closed, and because the widget is its child, the widget
    // goes with it; MdiElore then no longer finds it.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(w->windowIcon());
    // inside the visible area at any screen size, status bar included; once
    // more after the window's own opening steps (a restored position) have run
    ui::fitWindow(sub);
    // With sub as the context object, the queued call is dropped if the sub-window is deleted
    // before the event loop runs it.
    QTimer::singleShot(0, sub, [sub] { ui::fitWindow(sub); });
}

void TMainForm::MdiElore(QWidget *w)
{
    // If w is already wrapped in a sub-window, that sub-window is shown and activated rather than
    // adding a second one.
    for (QMdiSubWindow *sub : m_mdi->subWindowList()) {
        if (sub->widget() == w) {
            sub->show();
            m_mdi->setActiveSubWindow(sub);
            return;
        }
    }
    // Otherwise w is treated as a free window and brought forward.
    w->show();
    w->raise();
}

void TMainForm::KilepesGombClick()
{
    if (!ui::Dialogs::question(this, QStringLiteral("Valóban ki szeretne lépni a programból?"),
                               QStringLiteral("Kérdés")))
        return;
    // close() returns false when closeEvent ignored the event, which happens when some child
    // refused to close.
    if (!close())
        return; // a window with an edit that could not be saved stays, and so does the program
    // This is reached only after the frame accepted closing.
    AltalanosNaptarForm.clear();
}

// Every open window closes first, through its own closing guard (the
// questions about pending edits); one that must stay keeps the program
// running, with that window in front.
void TMainForm::closeEvent(QCloseEvent *event)
{
    // The children are closed in list order and the loop stops at the first refusal. The ones
    // closed before it stay closed, and the refusing one is made active so the user sees why.
    for (QMdiSubWindow *sub : m_mdi->subWindowList()) {
        if (!sub->close()) {
            m_mdi->setActiveSubWindow(sub);
            event->ignore();
            return;
        }
    }
    // A copy is taken first, because closing windows can change the set of top-level widgets while
    // the loop runs.
    const QList<QWidget *> ablakok = QApplication::topLevelWidgets();
    for (QWidget *w : ablakok) {
        // The frame itself is skipped, since closing it from its own closeEvent would recurse.
        // Hidden windows, modal dialogs and popup or tool-type widgets are skipped as well.
        if (w == this || !w->isVisible() || w->isModal()
            || (w->windowType() != Qt::Window && w->windowType() != Qt::Dialog))
            continue;
        if (!w->close()) {
            w->raise();
            event->ignore();
            return;
        }
    }
    event->accept();
}

// Every size change of the frame, its first maximised display included,
// (re)opens the worksheet window. Posted, so that a window is never made
// inside a resize of its own frame; several changes in a row give one call.
void TMainForm::FormCanResize()
{
    // The check runs before log-in, and a repeat is ignored while a call is still queued. For
    // example, three resizes in one burst set the flag once and lead to one trigger.
    if (!m_bejelentkezve || m_munkalapFuggoben)
        return;
    m_munkalapFuggoben = true;
    QTimer::singleShot(0, this, [this] {
        // The flag is cleared before triggering, so a resize caused by opening the window can
        // queue the next call.
        m_munkalapFuggoben = false;
        // The trigger goes through the guarded handler, so a failure while opening the worksheet
        // does not end the program.
        ActionMunkalap->trigger();
    });
}

void TMainForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // The base handler runs first so the new geometry is in place before the reopen is queued.
    FormCanResize();
}

void TMainForm::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Maximising, restoring and minimising arrive here rather than as resizes, so they also reopen
    // the worksheet window.
    if (event->type() == QEvent::WindowStateChange)
        FormCanResize();
    else if (event->type() == QEvent::PaletteChange)
        m_mdi->setBackground(palette().color(QPalette::Dark)); // follows the look
}

// --- action handlers -------------------------------------------------------
// The windows behind these come with their own modules; until then the
// actions carry their rights and do nothing.

void TMainForm::ActionMunkalapExecute()
{
    MunkalapFormMutat(1);
}

void TMainForm::ActionVarosokExecute()
{
    AblakMutat(VarosForm, [] { return new TVarosForm(); });
}
void TMainForm::ActionTorzsExecute()
{
    AblakMutat(TorzsForm, [] { return new TTorzsForm(); });
}
void TMainForm::ActionCegadatExecute()
{
    AblakMutat(CegadatForm, [] { return new TCegadatForm(); });
}
void TMainForm::ActionTermekExecute()
{
    AblakMutat(TermekForm, [] { return new TTermekForm(); });
}
void TMainForm::ActionBeallitasExecute()
{
    // AblakMutat returns the window, whether it was just made or already existed, so the filter
    // group is hidden each time this action opens it.
    TBeallitasForm *w = AblakMutat(BeallitasForm, [] { return new TBeallitasForm(); });
    w->SzuresRadioGroup->hide();
}
void TMainForm::ActionFelhasznalokExecute()
{
    FelhasznalokFormMutat();
}
void TMainForm::ActionLegenysegExecute()
{
    LegenysegListaMegjelenit();
}
void TMainForm::ActionStilusLapSzerkesztExecute()
{
    StiluslapSzerkesztMegnyit(this);
}
void TMainForm::ActionVisszaVetelezesKivalasztassalExecute()
{
    NaptarEgyszeruMegnyit();
}

// Lends its caption and right number to the worksheet window's cost-analysis
// menu; nothing of its own.
void TMainForm::ActionKoltsegElemzesExecute() {}

void TMainForm::ActionTeljesNaploMegtekintesExecute()
{
    NaploMutat(QString(), QStringLiteral("-Teljes napló"));
}
void TMainForm::ActionNaploKijeloltMunkalapOsszesEsemenyExecute()
{
    // MunkalapForm() gives nullptr when there is no worksheet window, and the user then gets the
    // no-data message instead of the log.
    if (TMunkalapForm *f = MunkalapForm())
        f->NaploMegtekintes(false);
    else
        ui::Dialogs::noData(this);
}
void TMainForm::ActionNaploKijeloltMunkalapKemenyEsemenyExecute()
{
    if (TMunkalapForm *f = MunkalapForm())
        f->NaploMegtekintes(true);
    else
        ui::Dialogs::noData(this);
}
void TMainForm::ActionMunkalapKivitEsemenyExecute()
{
    // The first argument is true for the actions tied to a single worksheet (F3, F4) and false for
    // the "Összes" actions.
    NaptarMegnyit(true, NaptarTipusKivitelezes);
}
void TMainForm::ActionMunkalapFelmerEsemenyExecute()
{
    NaptarMegnyit(true, NaptarTipusFelmeres);
}
void TMainForm::ActionOsszesKivitelezesiEsemenyExecute()
{
    NaptarMegnyit(false, NaptarTipusKivitelezes);
}
void TMainForm::ActionOsszesFelmeresiEsemenyExecute()
{
    NaptarMegnyit(false, NaptarTipusFelmeres);
}
void TMainForm::ActionOsszesEsemenyExecute()
{
    // An empty type goes with the all-events action, so this is the only call that names neither
    // kivitelezés nor felmérés.
    NaptarMegnyit(false, QString());
}
