/*
 * Builds a modal rich-text editor for one database field: a ribbon of actions, a File button and
 * record navigator under it, the editor, and a line/column status bar. Ribbon actions, keys and
 * the find dialog all call the window's methods, and most edits go through formatum or check
 * vedettetErint first. Text marked with kVedettTulajdonsag counts as protected and is not changed
 * by these paths. m_kovet stops ribbon controls from formatting text while kijelolesKovet moves
 * them to match the caret. Closing always goes through Bezarhato, and m_bezar keeps Bezar, reject
 * and closeEvent from asking twice. RichTextSzerkesztes makes the shared window, binds it, runs it
 * modally and deletes it.
 */
#include "tformribbonnotepad.h"

#include "data/inifajlfuggvenyek.h"
#include "db/datasource.h"
#include "reports/outputdialogs.h"
#include "widgets/closingguard.h"
#include "widgets/dbnavigator.h"
#include "widgets/dbrichedit.h"
#include "widgets/dialogs.h"
#include "widgets/ribbon.h"
#include "widgets/ribbonbar.h"
#include "widgets/ribbonpage.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

// The shared window; being a QPointer, it reads as null once the window is deleted.
QPointer<TFormRibbonNotePad> FormRibbonNotePad;

namespace {

const QString kInformacio = QStringLiteral("Információ");
const QString kNincsTalalat = QStringLiteral("A keresett szöveget nem találtam");
// Protected text carries this character property (for this editing session).
constexpr int kVedettTulajdonsag = QTextFormat::UserProperty + 17;

// Sets the object name to the caption unless a name is given. kijelolesKovet, CsakOlvashato and
// Zarolt later look actions up by these names through Ribbon->findItem.
QAction *parancs(QWidget *owner, const QString &caption, const QString &nev = {})
{
    auto *a = new QAction(caption, owner);
    a->setObjectName(nev.isEmpty() ? caption : nev);
    return a;
}

// Does the text at the cursor (or its selection) equal the searched text?
bool kijelolesEgyezik(const QTextCursor &c, const QString &mit, QTextDocument::FindFlags jelzok)
{
    // With no selection there is nothing to compare, so Csere then only searches.
    if (!c.hasSelection())
        return false;
    // Follows the same case rule as the search, so "Alma" matches a selection of "alma" unless
    // FindCaseSensitively is set.
    const Qt::CaseSensitivity cs = jelzok.testFlag(QTextDocument::FindCaseSensitively) ? Qt::CaseSensitive
                                                                                       : Qt::CaseInsensitive;
    return c.selectedText().compare(mit, cs) == 0;
}

} // namespace

TFormRibbonNotePad::TFormRibbonNotePad(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormRibbonNotePad"));
    setWindowTitle(QStringLiteral("Szerkesztés"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    auto *fo = new QVBoxLayout(this);
    fo->setContentsMargins(0, 0, 0, 0);
    fo->setSpacing(0);

    Ribbon = new ui::Ribbon(this);
    Ribbon->setColorScheme(QStringLiteral("Blue"));
    fo->addWidget(Ribbon);

    // the application menu's button opens the row under the ribbon
    auto *sor = new QHBoxLayout;
    sor->setContentsMargins(0, 0, 0, 0);
    FajlGomb = new QToolButton(this);
    sor->addWidget(FajlGomb);
    Navigator = new ui::DbNavigator(this);
    // The navigator shows only Post and Cancel, so the user can save or drop the field's edit but
    // cannot move between records.
    Navigator->setVisibleButtons(ui::DbNavigator::Buttons(ui::DbNavigator::Post) | ui::DbNavigator::Cancel);
    sor->addWidget(Navigator);
    sor->addStretch(1);
    fo->addLayout(sor);

    Szerkeszto = new ui::DbRichEdit(this);
    Szerkeszto->setObjectName(QStringLiteral("RichEdit"));
    // Lets eventFilter see the editor's key presses before the editor does, so protected text and
    // the undo counter can be handled.
    Szerkeszto->installEventFilter(this);
    fo->addWidget(Szerkeszto, 1);

    auto *statusz = new QStatusBar(this);
    SorPanel = new QLabel(statusz);
    OszlopPanel = new QLabel(statusz);
    statusz->addWidget(SorPanel);
    statusz->addWidget(OszlopPanel);
    fo->addWidget(statusz);

    ribbonEpit();
    fajlMenuEpit();

    // Each caret move refreshes the line/column panels and makes the ribbon toggles, font and size
    // match the text at the caret.
    connect(Szerkeszto, &QTextEdit::cursorPositionChanged, this, [this] {
        statuszFrissit();
        kijelolesKovet();
    });
    connect(Szerkeszto, &QTextEdit::currentCharFormatChanged, this, [this] { kijelolesKovet(); });
    // The document counts single edits; the user's steps are what it adds to
    // its undo stack at a time (a replace-all is one).
    connect(Szerkeszto->document(), &QTextDocument::undoCommandAdded, this, [this] { ++m_undoLepesek; });
    // When the document has nothing left to undo, the counter is reset so the undo list cannot
    // offer steps that do not exist.
    connect(Szerkeszto->document(), &QTextDocument::undoAvailable, this, [this](bool van) {
        if (!van)
            m_undoLepesek = 0;
    });
    // Initial sync, because no caret signal has fired yet.
    statuszFrissit();
    kijelolesKovet();
}

void TFormRibbonNotePad::ribbonEpit()
{
    ui::RibbonPage *kezdolap = Ribbon->addPage(QStringLiteral("Kezdőlap"));

    ui::RibbonBar *vagolap = kezdolap->addBar(QStringLiteral("Vágólap"));
    // The first entry, Beilleszt, gets a large button and the other four get small ones.
    const std::pair<QString, void (TFormRibbonNotePad::*)()> vagolapParancsok[] = {
        {QStringLiteral("Beilleszt"), &TFormRibbonNotePad::Beilleszt},
        {QStringLiteral("Kivág"), &TFormRibbonNotePad::Kivag},
        {QStringLiteral("Másol"), &TFormRibbonNotePad::Masol},
        {QStringLiteral("Kitöröl"), &TFormRibbonNotePad::Kitorol},
        {QStringLiteral("Mindet kijelöl"), &TFormRibbonNotePad::MindetKijelol},
    };
    bool elso = true;
    for (const auto &[felirat, fv] : vagolapParancsok) {
        QAction *a = parancs(this, felirat);
        connect(a, &QAction::triggered, this, fv);
        vagolap->addButton(a, elso ? ui::RibbonBar::Size::Large : ui::RibbonBar::Size::Small);
        elso = false;
    }

    // The undo button and its list: the list is filled when it opens.
    ui::RibbonBar *visszavonas = kezdolap->addBar(QStringLiteral("Szerkesztés"));
    QAction *undo = parancs(this, QStringLiteral("&Undo"));
    undo->setShortcut(QKeySequence::Undo);
    connect(undo, &QAction::triggered, this, [this] { Visszavon(1); });
    visszavonas->addButton(undo);
    QMenu *lista = visszavonas->addSubMenu(QStringLiteral("UndoLista"), QStringLiteral("Undo lista"), {},
                                           ui::RibbonBar::Size::Small);
    connect(lista, &QMenu::aboutToShow, this, [this, lista] {
        // Rebuilt on each opening, because the number of undo steps changes between openings.
        lista->clear();
        const QStringList sorok = VisszavonasLista();
        for (int i = 0; i < sorok.size(); ++i) {
            QAction *a = lista->addAction(sorok.at(i));
            // The last row is "Cancel". It has no handler and only closes the menu. Row i undoes i
            // + 1 steps, so the second row calls Visszavon(2).
            if (i < sorok.size() - 1)
                connect(a, &QAction::triggered, this, [this, i] { Visszavon(i + 1); });
        }
    });

    // Find and replace go on the same bar as undo.
    ui::RibbonBar *kereses = visszavonas;
    QAction *find = parancs(this, QStringLiteral("&Find"));
    find->setShortcut(QKeySequence::Find);
    connect(find, &QAction::triggered, this, &TFormRibbonNotePad::KeresesAblak);
    kereses->addButton(find, ui::RibbonBar::Size::Small);
    QAction *replace = parancs(this, QStringLiteral("&Replace"));
    replace->setShortcut(QKeySequence::Replace);
    connect(replace, &QAction::triggered, this, &TFormRibbonNotePad::CsereAblak);
    kereses->addButton(replace, ui::RibbonBar::Size::Small);
    // Adding the actions to the window lets their shortcuts work even when the ribbon does not
    // have focus.
    addActions({undo, find, replace});

    ui::RibbonBar *betu = kezdolap->addBar(QStringLiteral("Font"));
    BetuTipusValaszto = new QFontComboBox;
    BetuTipusValaszto->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    BetuTipusValaszto->setMinimumContentsLength(6);
    // The font change goes through BetuTipus and formatum, which ignore it while kijelolesKovet is
    // moving the combo to match the caret.
    connect(BetuTipusValaszto, &QFontComboBox::currentFontChanged, this,
            [this](const QFont &f) { BetuTipus(f.family()); });
    betu->addWidget(QStringLiteral("BetuTipus"), BetuTipusValaszto, QStringLiteral("Betű típus"));
    MeretValaszto = new QComboBox;
    MeretValaszto->setEditable(true);
    for (int m : QFontDatabase::standardSizes())
        MeretValaszto->addItem(QString::number(m));
    connect(MeretValaszto, &QComboBox::textActivated, this, [this](const QString &t) {
        bool jo = false;
        // A comma is accepted as the decimal mark, so "10,5" becomes 10.5. Values up to 0 and
        // above 400 get the warning instead of being applied.
        const double m = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&jo);
        if (jo && m > 0 && m <= 400)
            Meret(m);
        else
            ui::Dialogs::warning(this, QStringLiteral("A betűméret 1 és 400 közötti szám lehet!"));
    });
    betu->addWidget(QStringLiteral("Meret"), MeretValaszto, QStringLiteral("Méret:"));
    // Each toggle passes its new checked state to the handler, which sets or clears that font
    // attribute.
    const std::pair<QString, void (TFormRibbonNotePad::*)(bool)> kapcsolok[] = {
        {QStringLiteral("Félkövér"), &TFormRibbonNotePad::Felkover},
        {QStringLiteral("Dőlt"), &TFormRibbonNotePad::Dolt},
        {QStringLiteral("Aláhúzott"), &TFormRibbonNotePad::Alahuzott},
    };
    for (const auto &[felirat, fv] : kapcsolok) {
        QAction *a = parancs(this, felirat);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, fv);
        betu->addButton(a, ui::RibbonBar::Size::Small);
    }
    QAction *szin = parancs(this, QStringLiteral("Betű szín"));
    szin->setMenu(szinMenu());
    connect(szin, &QAction::triggered, this, [this] {
        // Clicking the main part of the split button applies the colour last picked, which is
        // stored in the button's "szin" property and starts as red.
        BetuSzin(m_szinGomb ? m_szinGomb->property("szin").value<QColor>() : QColor(Qt::red));
    });
    // The tool button is kept so the colour handlers can store the last picked colour on it.
    m_szinGomb = betu->addButton(szin, ui::RibbonBar::Size::Small);
    m_szinGomb->setPopupMode(QToolButton::MenuButtonPopup);
    m_szinGomb->setProperty("szin", QColor(Qt::red));

    ui::RibbonBar *bekezdes = kezdolap->addBar(QStringLiteral("Bekezdés"));
    QAction *felsorolas = parancs(this, QStringLiteral("Felsorolás"));
    felsorolas->setCheckable(true);
    connect(felsorolas, &QAction::triggered, this, &TFormRibbonNotePad::Felsorolas);
    bekezdes->addButton(felsorolas, ui::RibbonBar::Size::Small);
    const std::pair<QString, Qt::Alignment> igazitasok[] = {
        {QStringLiteral("Align &Left"), Qt::AlignLeft},
        {QStringLiteral("&Center"), Qt::AlignHCenter},
        {QStringLiteral("Align &Right"), Qt::AlignRight},
    };
    for (const auto &[felirat, ig] : igazitasok) {
        QAction *a = parancs(this, felirat);
        a->setCheckable(true);
        // The alignment is copied into the lambda, so each button keeps its own value after the
        // loop.
        connect(a, &QAction::triggered, this, [this, ig = ig] { Igazitas(ig); });
        bekezdes->addButton(a, ui::RibbonBar::Size::Small);
    }

    ui::RibbonBar *vedelem = kezdolap->addBar(QStringLiteral("Védelem"));
    QAction *vedett = parancs(this, QStringLiteral("Protected"));
    vedett->setCheckable(true);
    connect(vedett, &QAction::triggered, this, &TFormRibbonNotePad::Vedett);
    vedelem->addButton(vedett, ui::RibbonBar::Size::Small);
    QAction *zarolt = parancs(this, QStringLiteral("   Locked   "));
    zarolt->setCheckable(true);
    connect(zarolt, &QAction::triggered, this, &TFormRibbonNotePad::Zarolt);
    vedelem->addButton(zarolt, ui::RibbonBar::Size::Small);

    ui::RibbonBar *nyomtatas = kezdolap->addBar(QStringLiteral("Rendszer"));
    QAction *print = parancs(this, QStringLiteral("&Print"));
    connect(print, &QAction::triggered, this, [this] { Nyomtat(); });
    nyomtatas->addButton(print);

    // Bezár shares the "Rendszer" bar with Print.
    ui::RibbonBar *rendszer = nyomtatas;
    QAction *bezar = parancs(this, QStringLiteral("Bezár"));
    connect(bezar, &QAction::triggered, this, &TFormRibbonNotePad::Bezar);
    rendszer->addButton(bezar);

    // The colour schemes are names only; the palette is the application's.
    ui::RibbonPage *megjelenes = Ribbon->addPage(QStringLiteral("Megjelenés"));
    ui::RibbonBar *semak = megjelenes->addBar(QStringLiteral("Színséma"));
    for (const auto &[felirat, sema] : {std::pair{QStringLiteral("&Blue"), QStringLiteral("Blue")},
                                        std::pair{QStringLiteral("B&lack"), QStringLiteral("Black")},
                                        std::pair{QStringLiteral("&Silver"), QStringLiteral("Silver")}}) {
        QAction *a = parancs(this, felirat);
        // Each button passes its scheme name to the ribbon.
        connect(a, &QAction::triggered, this, [this, sema = sema] { Ribbon->setColorScheme(sema); });
        semak->addButton(a, ui::RibbonBar::Size::Small);
    }
}

QMenu *TFormRibbonNotePad::szinMenu()
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("SzinMenu"));
    // Adds a titled section with a grid of colour swatches. The grid has 10 columns: for example,
    // the 12th colour (i = 11) lands in row 1, column 1.
    const auto csoport = [this, menu](const QString &cim, const QList<QColor> &szinek) {
        menu->addSection(cim);
        auto *racs = new QWidget(menu);
        auto *l = new QGridLayout(racs);
        l->setContentsMargins(4, 2, 4, 2);
        l->setSpacing(2);
        for (int i = 0; i < szinek.size(); ++i) {
            auto *g = new QToolButton(racs);
            g->setObjectName(szinek.at(i).name());
            g->setFixedSize(18, 18);
            g->setAutoRaise(true);
            g->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;").arg(szinek.at(i).name()));
            g->setToolTip(szinek.at(i).name());
            const QColor c = szinek.at(i);
            // A swatch closes the menu, becomes the split button's remembered colour and is
            // applied to the text.
            connect(g, &QToolButton::clicked, this, [this, menu, c] {
                menu->close();
                if (m_szinGomb)
                    m_szinGomb->setProperty("szin", c);
                BetuSzin(c);
            });
            l->addWidget(g, i / 10, i % 10);
        }
        auto *wa = new QWidgetAction(menu);
        wa->setDefaultWidget(racs);
        menu->addAction(wa);
    };
    QList<QColor> tema;
    for (const char *n : {"#ffffff", "#000000", "#eeece1", "#1f497d", "#4f81bd", "#c0504d", "#9bbb59", "#8064a2",
                          "#4bacc6", "#f79646"})
        tema << QColor(QLatin1String(n));
    QList<QColor> alap;
    for (Qt::GlobalColor g : {Qt::darkRed, Qt::red, Qt::darkYellow, Qt::yellow, Qt::green, Qt::darkGreen, Qt::cyan,
                              Qt::blue, Qt::darkBlue, Qt::magenta})
        alap << QColor(g);
    csoport(QStringLiteral("Téma színek"), tema);
    csoport(QStringLiteral("Alap színek"), alap);
    QList<QColor> egyedi;
    // Custom colours equal to white are left out, and the group is added only if any colours
    // remain.
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        if (QColorDialog::customColor(i) != QColor(Qt::white))
            egyedi << QColorDialog::customColor(i);
    if (!egyedi.isEmpty())
        csoport(QStringLiteral("Egyedi színek"), egyedi);
    menu->addSeparator();
    // Passes an invalid colour, which BetuSzin takes as a request to clear the foreground.
    connect(menu->addAction(QStringLiteral("&Nincs szín")), &QAction::triggered, this, [this] { BetuSzin(QColor()); });
    // Opens the colour dialog on the current text colour. If the dialog is cancelled, the colour
    // is invalid and nothing changes.
    const auto tobb = [this] {
        const QColor c = QColorDialog::getColor(Szerkeszto->textColor(), this, QStringLiteral("Betű szín"));
        if (c.isValid()) {
            if (m_szinGomb)
                m_szinGomb->setProperty("szin", c);
            BetuSzin(c);
        }
    };
    connect(menu->addAction(QStringLiteral("&Még több szín...")), &QAction::triggered, this, tobb);
    connect(menu->addAction(QStringLiteral("&Beállítás...")), &QAction::triggered, this, tobb);
    return menu;
}

void TFormRibbonNotePad::Kot(db::DataSource *forras, const QString &mezo)
{
    // Binds the editor and the navigator to the same source. Because the bound text replaces what
    // was shown, the status panels and ribbon controls are synced again afterwards.
    Szerkeszto->setField(mezo);
    Szerkeszto->setDataSource(forras);
    Navigator->setDataSource(forras);
    statuszFrissit();
    kijelolesKovet();
}

// --- clipboard and undo ------------------------------------------------------

void TFormRibbonNotePad::Kivag()
{
    // Cutting is refused when the selection, or a character beside the caret, is protected.
    if (!vedettetErint())
        Szerkeszto->cut();
}

void TFormRibbonNotePad::Masol()
{
    // Copying does not change the text, so it has no protection check.
    Szerkeszto->copy();
}

void TFormRibbonNotePad::Beilleszt()
{
    if (!vedettetErint())
        Szerkeszto->paste();
}

void TFormRibbonNotePad::Kitorol()
{
    // Deleting needs an editable editor and no protected character in reach. With no selection,
    // removeSelectedText removes nothing.
    if (Szerkeszto->isReadOnly() || vedettetErint())
        return;
    QTextCursor c = Szerkeszto->textCursor();
    c.removeSelectedText();
    Szerkeszto->setTextCursor(c);
}

void TFormRibbonNotePad::MindetKijelol()
{
    Szerkeszto->selectAll();
}

void TFormRibbonNotePad::Visszavon(int db)
{
    if (Szerkeszto->isReadOnly())
        return;
    // Stops early once the document has no more undo, so asking for 5 steps with 2 stored undoes
    // 2.
    for (int i = 0; i < db && Szerkeszto->document()->isUndoAvailable(); ++i) {
        Szerkeszto->undo();
        // Keeps the step counter in line with each undo and never lets it go below zero.
        m_undoLepesek = qMax(0, m_undoLepesek - 1);
    }
}

QStringList TFormRibbonNotePad::VisszavonasLista() const
{
    QStringList sorok;
    // Lists at most VisszavonasListaHossz steps. With 2 counted steps the list reads "Undo 1
    // Action", "Undo 2 Actions", "Cancel".
    int lepesek = qMin(m_undoLepesek, VisszavonasListaHossz);
    // If the counter is 0 while the document can still undo, one step is offered anyway.
    if (lepesek == 0 && Szerkeszto->document()->isUndoAvailable())
        lepesek = 1;
    for (int i = 1; i <= lepesek; ++i)
        sorok << QStringLiteral("Undo %1%2").arg(i).arg(i == 1 ? QStringLiteral(" Action") : QStringLiteral(" Actions"));
    sorok << QStringLiteral("Cancel");
    return sorok;
}

// --- find and replace ----------------------------------------------------------

bool TFormRibbonNotePad::Keres(const QString &szoveg, QTextDocument::FindFlags jelzok)
{
    // An empty search string returns false without showing the not-found message.
    if (szoveg.isEmpty())
        return false;
    const QTextCursor most = Szerkeszto->textCursor();
    // Forward from the end of the selection, backward from its start.
    const int honnan = jelzok.testFlag(QTextDocument::FindBackward) ? most.selectionStart() : most.selectionEnd();
    // document()->find wraps nothing: a search that passes the end, or the start when going
    // backward, gives a null cursor and the not-found message.
    const QTextCursor talalat = Szerkeszto->document()->find(szoveg, honnan, jelzok);
    if (talalat.isNull()) {
        ui::Dialogs::info(this, kNincsTalalat, kInformacio);
        return false;
    }
    Szerkeszto->setTextCursor(talalat);
    Szerkeszto->ensureCursorVisible();
    // Keep the dialog off the hit.
    QWidget *ablak = m_csereAblak && m_csereAblak->isVisible() ? m_csereAblak.data() : m_keresAblak.data();
    if (ablak && ablak->isVisible()) {
        // The hit's rectangle, mapped to screen coordinates so it can be compared with the
        // dialog's frame.
        const QRect hely(Szerkeszto->viewport()->mapToGlobal(Szerkeszto->cursorRect().topLeft()),
                         Szerkeszto->cursorRect().size());
        if (ablak->frameGeometry().intersects(hely)) {
            // Moves the dialog 8 pixels above the hit, or below it if that would go off the top.
            // For example, a hit at top 300 with a dialog 200 high puts the dialog at y 92, while
            // a hit at top 100 gives y −108, so the dialog goes 8 pixels below the hit's bottom.
            const int y = hely.top() - ablak->frameGeometry().height() - 8;
            ablak->move(ablak->x(), y >= 0 ? y : hely.bottom() + 8);
        }
    }
    return true;
}

bool TFormRibbonNotePad::Csere(const QString &mit, const QString &mire, QTextDocument::FindFlags jelzok)
{
    if (mit.isEmpty())
        return false;
    QTextCursor c = Szerkeszto->textCursor();
    // Replaces only if the selection already holds the searched text, which is usually the hit
    // from the last search. The result of the next search is then returned, so repeated clicks
    // replace and step through the hits.
    if (kijelolesEgyezik(c, mit, jelzok) && !Szerkeszto->isReadOnly() && !vedettetErint()) {
        c.insertText(mire);
        Szerkeszto->setTextCursor(c);
    }
    return Keres(mit, jelzok);
}

int TFormRibbonNotePad::MindetCserel(const QString &mit, const QString &mire, QTextDocument::FindFlags jelzok)
{
    if (mit.isEmpty() || Szerkeszto->isReadOnly())
        return 0;
    // The loop always walks forward from position 0, so the backward flag is removed.
    jelzok &= ~QTextDocument::FindFlags(QTextDocument::FindBackward);
    QTextDocument *doc = Szerkeszto->document();
    int db = 0;
    int pozicio = 0;
    // This cursor only opens and closes the edit block, so the whole replace-all becomes one undo
    // step.
    QTextCursor szerkeszt(doc);
    szerkeszt.beginEditBlock();
    for (;;) {
        QTextCursor talalat = doc->find(mit, pozicio, jelzok);
        // Searching goes on after the inserted text, so a replacement that
        // holds the searched text does not loop.
        if (talalat.isNull())
            break;
        // Protected hits are left as they are, and the search goes on after them.
        if (talalat.charFormat().hasProperty(kVedettTulajdonsag)) {
            pozicio = talalat.selectionEnd();
            continue;
        }
        talalat.insertText(mire);
        // After insertText the cursor is at the end of the new text. Replacing "a" with "ab" in
        // "aa" gives "aba" at position 2, then "abab" at position 4, so the count is 2.
        pozicio = talalat.position();
        ++db;
    }
    szerkeszt.endEditBlock();
    // The count is reported even when it is 0.
    ui::Dialogs::info(this, QStringLiteral("Kicserélve %1 előfordulás.").arg(db), kInformacio);
    return db;
}

namespace {

// The find and replace dialog: the same window, the replace row shown or not.
class KeresoAblak : public QDialog
{
public:
    // The replace-only widgets exist only when csere is true. The find-only direction radios are
    // created in both modes but are laid out only for find.
    KeresoAblak(TFormRibbonNotePad *np, bool csere) : QDialog(np), m_np(np)
    {
        setWindowTitle(csere ? QStringLiteral("Csere") : QStringLiteral("Keresés"));
        // The dialog deletes itself on close, and the window's QPointer to it then reads null.
        setAttribute(Qt::WA_DeleteOnClose);
        auto *l = new QGridLayout(this);
        m_mit = new QLineEdit(this);
        m_mit->setObjectName(QStringLiteral("Mit"));
        l->addWidget(new QLabel(QStringLiteral("Keresett szöveg:"), this), 0, 0);
        l->addWidget(m_mit, 0, 1);
        if (csere) {
            m_mire = new QLineEdit(this);
            m_mire->setObjectName(QStringLiteral("Mire"));
            l->addWidget(new QLabel(QStringLiteral("Csere erre:"), this), 1, 0);
            l->addWidget(m_mire, 1, 1);
        }
        m_szo = new QCheckBox(QStringLiteral("Csak egész szavak"), this);
        m_kis = new QCheckBox(QStringLiteral("Kis- és nagybetű különbözik"), this);
        l->addWidget(m_szo, 2, 0, 1, 2);
        l->addWidget(m_kis, 3, 0, 1, 2);
        m_fel = new QRadioButton(QStringLiteral("Felfelé"), this);
        auto *le = new QRadioButton(QStringLiteral("Lefelé"), this);
        le->setChecked(true);
        auto *irany = new QHBoxLayout;
        irany->addWidget(m_fel);
        irany->addWidget(le);
        if (!csere) {
            l->addLayout(irany, 4, 0, 1, 2);
        } else {
            // In replace mode the direction radios are hidden and "Felfelé" stays unchecked, so
            // replace always searches forward.
            m_fel->hide();
            le->hide();
        }
        auto *gombok = new QVBoxLayout;
        auto *kovetkezo = new QPushButton(QStringLiteral("Következő"), this);
        kovetkezo->setDefault(true);
        // Each click searches again from the current selection, using the options checked at that
        // moment.
        connect(kovetkezo, &QPushButton::clicked, this, [this] { m_np->Keres(m_mit->text(), jelzok()); });
        gombok->addWidget(kovetkezo);
        if (csere) {
            auto *egy = new QPushButton(QStringLiteral("Csere"), this);
            connect(egy, &QPushButton::clicked, this,
                    [this] { m_np->Csere(m_mit->text(), m_mire->text(), jelzok()); });
            auto *mind = new QPushButton(QStringLiteral("Mindet cseréli"), this);
            connect(mind, &QPushButton::clicked, this,
                    [this] { m_np->MindetCserel(m_mit->text(), m_mire->text(), jelzok()); });
            gombok->addWidget(egy);
            gombok->addWidget(mind);
        }
        auto *megse = new QPushButton(QStringLiteral("Mégse"), this);
        connect(megse, &QPushButton::clicked, this, &QDialog::close);
        gombok->addWidget(megse);
        gombok->addStretch();
        l->addLayout(gombok, 0, 2, 5, 1);
        // Pre-fills the search box with the editor's selection, unless the selection spans
        // paragraphs, which selectedText marks with U+2029.
        const QString kijelolt = np->Szerkeszto->textCursor().selectedText();
        if (!kijelolt.contains(QChar::ParagraphSeparator))
            m_mit->setText(kijelolt);
    }

private:
    QTextDocument::FindFlags jelzok() const
    {
        QTextDocument::FindFlags f;
        if (m_szo->isChecked())
            f |= QTextDocument::FindWholeWords;
        if (m_kis->isChecked())
            f |= QTextDocument::FindCaseSensitively;
        if (m_fel->isChecked())
            f |= QTextDocument::FindBackward;
        return f;
    }

    TFormRibbonNotePad *m_np;
    QLineEdit *m_mit = nullptr;
    QLineEdit *m_mire = nullptr;
    QCheckBox *m_szo = nullptr;
    QCheckBox *m_kis = nullptr;
    QRadioButton *m_fel = nullptr;
};

} // namespace

void TFormRibbonNotePad::KeresesAblak()
{
    // A closed dialog has been deleted and the pointer is null, so a new one is built. An open one
    // is reused and brought to the front.
    if (!m_keresAblak)
        m_keresAblak = new KeresoAblak(this, false);
    m_keresAblak->show();
    m_keresAblak->raise();
}

void TFormRibbonNotePad::CsereAblak()
{
    if (!m_csereAblak)
        m_csereAblak = new KeresoAblak(this, true);
    m_csereAblak->show();
    m_csereAblak->raise();
}

// --- formatting -----------------------------------------------------------------

void TFormRibbonNotePad::formatum(const QTextCharFormat &f)
{
    // Does nothing while kijelolesKovet sets the controls, because otherwise setting the font
    // combo would reformat the text. It also does nothing when read-only or when protected text is
    // in reach.
    if (m_kovet || Szerkeszto->isReadOnly() || vedettetErint())
        return;
    QTextCursor c = Szerkeszto->textCursor();
    // With no selection the format goes to the word under the caret.
    if (!c.hasSelection())
        c.select(QTextCursor::WordUnderCursor);
    // One undo step for the word and the caret's format.
    c.beginEditBlock();
    c.mergeCharFormat(f);
    // The current char format is merged too, so text typed next at the caret takes the same
    // format.
    Szerkeszto->mergeCurrentCharFormat(f);
    c.endEditBlock();
}

void TFormRibbonNotePad::BetuTipus(const QString &csalad)
{
    QTextCharFormat f;
    f.setFontFamilies({csalad});
    formatum(f);
}

void TFormRibbonNotePad::Meret(double pont)
{
    // A size of 0 or below is ignored.
    if (pont <= 0)
        return;
    QTextCharFormat f;
    f.setFontPointSize(pont);
    formatum(f);
}

void TFormRibbonNotePad::Felkover(bool be)
{
    QTextCharFormat f;
    // Unchecking sets normal weight rather than removing the weight, so the text becomes
    // explicitly normal.
    f.setFontWeight(be ? QFont::Bold : QFont::Normal);
    formatum(f);
}

void TFormRibbonNotePad::Dolt(bool be)
{
    QTextCharFormat f;
    f.setFontItalic(be);
    formatum(f);
}

void TFormRibbonNotePad::Alahuzott(bool be)
{
    QTextCharFormat f;
    f.setFontUnderline(be);
    formatum(f);
}

void TFormRibbonNotePad::BetuSzin(const QColor &szin)
{
    // A valid colour goes through formatum like the other attributes. Only the "no colour" case is
    // handled below.
    if (szin.isValid()) {
        QTextCharFormat f;
        f.setForeground(szin);
        formatum(f);
        return;
    }
    // No colour: the text takes the default colour again.
    if (m_kovet || Szerkeszto->isReadOnly() || vedettetErint())
        return;
    QTextCursor c = Szerkeszto->textCursor();
    if (!c.hasSelection())
        c.select(QTextCursor::WordUnderCursor);
    // Takes the format at the cursor, removes its foreground, and sets that format on the
    // selection or on the word under the caret.
    QTextCharFormat f = c.charFormat();
    f.clearForeground();
    c.beginEditBlock();
    c.setCharFormat(f);
    c.endEditBlock();
}

void TFormRibbonNotePad::Felsorolas(bool be)
{
    if (m_kovet || Szerkeszto->isReadOnly() || vedettetErint())
        return;
    QTextCursor c = Szerkeszto->textCursor();
    c.beginEditBlock();
    // Turning the list on makes a disc-bullet list from the blocks under the cursor.
    if (be) {
        QTextListFormat lf;
        lf.setStyle(QTextListFormat::ListDisc);
        c.createList(lf);
    } else if (QTextList *lista = c.currentList()) {
        // Takes every block from the selection's start to its end out of the caret's list, leaving
        // blocks of other lists alone.
        for (QTextBlock b = c.document()->findBlock(c.selectionStart());
             b.isValid() && b.position() <= c.selectionEnd(); b = b.next())
            if (b.textList() == lista)
                lista->remove(b);
        // Sets the cursor block's indent to 0.
        QTextBlockFormat bf = c.blockFormat();
        bf.setIndent(0);
        c.setBlockFormat(bf);
    }
    c.endEditBlock();
    // Called because the caret may not move, so the Felsorolás button would otherwise keep its old
    // state.
    kijelolesKovet();
}

void TFormRibbonNotePad::Igazitas(Qt::Alignment igazitas)
{
    // Alignment is not blocked by protection, only by m_kovet and read-only.
    if (m_kovet || Szerkeszto->isReadOnly())
        return;
    Szerkeszto->setAlignment(igazitas);
    kijelolesKovet(); // the caret has not moved: the buttons follow by hand
}

void TFormRibbonNotePad::Vedett(bool be)
{
    if (m_kovet || Szerkeszto->isReadOnly())
        return;
    QTextCursor c = Szerkeszto->textCursor();
    // Marking needs a selection. Without one the button changes only its own checked state.
    if (!c.hasSelection())
        return;
    QTextCharFormat f;
    if (be) {
        // Merging adds the mark and keeps the other attributes of the selected text.
        f.setProperty(kVedettTulajdonsag, true);
        c.mergeCharFormat(f);
    } else {
        // Remove the mark from every fragment of the selection.
        QTextCursor d(c);
        const int vege = c.selectionEnd();
        d.setPosition(c.selectionStart());
        // Goes one character at a time, because setCharFormat on the whole selection would give
        // every fragment the same format. A selection from 3 to 6 takes three steps.
        while (d.position() < vege) {
            d.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
            QTextCharFormat g = d.charFormat();
            g.clearProperty(kVedettTulajdonsag);
            d.setCharFormat(g);
            d.clearSelection();
        }
    }
}

bool TFormRibbonNotePad::vedettetErint() const
{
    QTextDocument *doc = Szerkeszto->document();
    const auto vedett = [doc](int p) {
        // characterCount includes the closing paragraph separator, so only positions up to count −
        // 2 hold real characters. For "abc" the count is 4 and p must be below 3.
        if (p < 0 || p >= doc->characterCount() - 1)
            return false;
        // Selects the single character at p to read its own format.
        QTextCursor d(doc);
        d.setPosition(p);
        d.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        return d.charFormat().hasProperty(kVedettTulajdonsag);
    };
    const QTextCursor c = Szerkeszto->textCursor();
    // Without a selection the caret touches the characters on both sides
    // (what it types takes the format of the one before).
    if (!c.hasSelection())
        return vedett(c.position() - 1) || vedett(c.position());
    // Every character of the selection is checked, and one protected character is enough.
    for (int p = c.selectionStart(); p < c.selectionEnd(); ++p)
        if (vedett(p))
            return true;
    return false;
}

void TFormRibbonNotePad::CsakOlvashato(bool be)
{
    // The field is read-only when either this flag or m_zarolt is set, so clearing one does not
    // unlock the field while the other is set.
    m_csakOlvashato = be;
    Szerkeszto->setReadOnlyField(m_zarolt || m_csakOlvashato);
    // In read-only mode the lock and protection buttons are disabled, so the user cannot change
    // them.
    for (const QString &nev : {QStringLiteral("   Locked   "), QStringLiteral("Protected")})
        if (QAction *a = Ribbon->findItem(nev))
            a->setEnabled(!be);
}

void TFormRibbonNotePad::Zarolt(bool be)
{
    m_zarolt = be;
    Szerkeszto->setReadOnlyField(m_zarolt || m_csakOlvashato);
    // Also sets the button's checked state, so the ribbon matches when Zarolt is called from code.
    if (QAction *a = Ribbon->findItem(QStringLiteral("   Locked   ")))
        a->setChecked(be);
}

bool TFormRibbonNotePad::eventFilter(QObject *obj, QEvent *e)
{
    // Keys that would change protected text are swallowed.
    if (obj == Szerkeszto && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        // Undo and redo by key keep the undo list in step.
        if (k->matches(QKeySequence::Undo)) {
            // Undo by key goes through Visszavon so the step counter drops along with the
            // document's undo.
            Visszavon(1);
            return true;
        }
        if (k->matches(QKeySequence::Redo)) {
            if (!Szerkeszto->isReadOnly() && Szerkeszto->document()->isRedoAvailable()) {
                Szerkeszto->redo();
                // A redo brings back one undo step, so the counter goes up by one.
                ++m_undoLepesek;
            }
            return true;
        }
        // A key counts as an edit if it types text, deletes, cuts or pastes.
        const bool szerkeszt = !k->text().isEmpty() || k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete
            || k->matches(QKeySequence::Cut) || k->matches(QKeySequence::Paste);
        // Copy and select-all are let through even though their keys may produce text.
        const bool mozgas = k->matches(QKeySequence::Copy) || k->matches(QKeySequence::SelectAll);
        // Escape is let through so it still reaches reject and closes the window.
        if (szerkeszt && !mozgas && k->key() != Qt::Key_Escape && vedettetErint())
            return true;
    }
    return QDialog::eventFilter(obj, e);
}

// --- the controls follow the caret ------------------------------------------------

void TFormRibbonNotePad::kijelolesKovet()
{
    const QTextCharFormat f = Szerkeszto->currentCharFormat();
    // Keeps formatum from applying the changes these control updates cause.
    m_kovet = true;
    const auto allit = [this](const QString &nev, bool be) {
        if (QAction *a = Ribbon->findItem(nev))
            a->setChecked(be);
    };
    allit(QStringLiteral("Félkövér"), f.fontWeight() >= QFont::Bold);
    allit(QStringLiteral("Dőlt"), f.fontItalic());
    allit(QStringLiteral("Aláhúzott"), f.fontUnderline());
    allit(QStringLiteral("Protected"), f.hasProperty(kVedettTulajdonsag));
    const Qt::Alignment ig = Szerkeszto->alignment();
    // Left is checked whenever neither centre nor right is set, including justified text.
    allit(QStringLiteral("Align &Left"), !(ig & (Qt::AlignHCenter | Qt::AlignRight)));
    allit(QStringLiteral("&Center"), (ig & Qt::AlignHCenter) != 0);
    allit(QStringLiteral("Align &Right"), (ig & Qt::AlignRight) != 0);
    allit(QStringLiteral("Felsorolás"), Szerkeszto->textCursor().currentList() != nullptr);
    const QFont font = f.font();
    BetuTipusValaszto->setCurrentFont(font);
    // When the format has no point size, pointSizeF is 0 or below and the editor's font size is
    // shown instead.
    const double pont = font.pointSizeF() > 0 ? font.pointSizeF() : Szerkeszto->font().pointSizeF();
    MeretValaszto->setCurrentText(QString::number(pont));
    m_kovet = false;
}

void TFormRibbonNotePad::statuszFrissit()
{
    const QTextCursor c = Szerkeszto->textCursor();
    SorPanel->setText(QString::asprintf(" Line: %3d ", c.blockNumber() + 1));
    OszlopPanel->setText(QString::asprintf(" Row: %3d ", c.positionInBlock() + 1));
}

// --- printing ---------------------------------------------------------------------

bool TFormRibbonNotePad::Nyomtat()
{
    QPrinter nyomtato(QPrinter::HighResolution);
    nyomtato.setDocName(windowTitle());
    // Returns false if the print setup dialog is cancelled, and nothing is printed.
    if (!reports::OutputDialogs::printSetup(&nyomtato, this))
        return false;
    Szerkeszto->document()->print(&nyomtato);
    return true;
}

// --- closing ---------------------------------------------------------------------

QString TFormRibbonNotePad::Kerdes()
{
    return QStringLiteral("Az adatokat nem mentette el.\n\nMentsem el az adatokat kilépéskor?\n"
                          "(ha az igenre kattint elmenti, ha a nemre kattint, elvesznek a legutóbbi módosítások)");
}

bool TFormRibbonNotePad::Bezarhato()
{
    // The guard collects the data set together with the save question, and its release() decides
    // whether the window may close.
    ui::ClosingGuard orseg(this);
    if (db::DataSource *forras = Szerkeszto->dataSource()) {
        // a row opened for editing and left as it was: nothing to ask about
        db::DataSet *d = forras->dataSet();
        if (d && d->isActive() && d->state() == db::DataSet::State::Edit && !d->isModified())
            d->cancel();
        // Called only when the editor has a data source. Without one nothing is added.
        orseg.add(d, Kerdes());
    }
    return orseg.release();
}

void TFormRibbonNotePad::Bezar()
{
    // Stops a second close while the first is still running.
    if (m_bezar)
        return;
    if (!Bezarhato())
        return;
    // m_bezar is set during the base reject so that reject and closeEvent do not ask again.
    m_bezar = true;
    QDialog::reject();
    m_bezar = false;
}

void TFormRibbonNotePad::reject()
{
    // Escape closes like "Bezár".
    if (m_bezar)
        QDialog::reject();
    else
        Bezar();
}

void TFormRibbonNotePad::closeEvent(QCloseEvent *e)
{
    // The close box asks like "Bezár"; QDialog's own handler then rejects.
    if (!m_bezar && !Bezarhato()) {
        e->ignore();
        return;
    }
    const bool volt = m_bezar;
    // QDialog::closeEvent calls reject(), and the override sees m_bezar set and goes straight to
    // QDialog::reject without asking again.
    m_bezar = true;
    QDialog::closeEvent(e);
    // The earlier state is restored, so a close started by Bezar keeps its flag until Bezar clears
    // it.
    m_bezar = volt;
}

void RichTextSzerkesztes(const QString &caption, const QString &mezo, db::DataSource *forras, int magassag,
                         int szelesseg, bool csakOlvashato)
{
    // A shared window that already exists is reused. Otherwise one is made on the active window.
    if (!FormRibbonNotePad)
        FormRibbonNotePad = new TFormRibbonNotePad(QApplication::activeWindow());
    TFormRibbonNotePad *np = FormRibbonNotePad;
    np->setWindowTitle(caption);
    np->Kot(forras, mezo);
    np->CsakOlvashato(csakOlvashato);
    // A width of 0 keeps the window's current size, and the height is used only together with a
    // width.
    if (szelesseg != 0)
        np->resize(szelesseg, magassag);
    np->exec();
    // The reference is cleared before the window is deleted, so the next call builds a fresh one.
    FormRibbonNotePad.clear();
    delete np;
}

// ------------------------------------------------------------- file commands

namespace {

const QString kJegyzetIni = QStringLiteral("Beallitasok.ini");
const QString kJegyzetSzekcio = QStringLiteral("Jegyzettömb");
const QString kFormazottSzuro = QStringLiteral("Formázott szöveg (*.htm *.html);;Szöveg (*.txt);;Minden fájl (*)");
const QString kSzovegSzuro = QStringLiteral("Szöveg (*.txt);;Minden fájl (*)");

// Index 0 maps to key "Fajl1", index 1 to "Fajl2", and so on.
QString LegutobbiKulcs(int i)
{
    return QStringLiteral("Fajl%1").arg(i + 1);
}

} // namespace

void TFormRibbonNotePad::fajlMenuEpit()
{
    FajlGomb->setObjectName(QStringLiteral("FajlGomb"));
    FajlGomb->setText(QStringLiteral("Fájl"));
    FajlGomb->setPopupMode(QToolButton::InstantPopup);
    FajlGomb->setToolButtonStyle(Qt::ToolButtonTextOnly);
    FajlMenu = new QMenu(FajlGomb);
    FajlMenu->setObjectName(QStringLiteral("FajlMenu"));
    FajlGomb->setMenu(FajlMenu);
    // the recently used files change while the window is open
    connect(FajlMenu, &QMenu::aboutToShow, this, &TFormRibbonNotePad::fajlMenuFrissit);
    // Filled once here, so the menu is not empty before its first opening.
    fajlMenuFrissit();
}

void TFormRibbonNotePad::fajlMenuFrissit()
{
    FajlMenu->clear();
    // New, Open and the recent files are disabled when locked or read-only, but the save entries
    // stay enabled.
    const bool modosithato = !m_zarolt && !m_csakOlvashato;
    QAction *uj = FajlMenu->addAction(QStringLiteral("&New"), this, [this] { UjSzoveg(); });
    QAction *megnyit = FajlMenu->addAction(QStringLiteral("&Open"), this, [this] { FajlMegnyit(); });
    uj->setEnabled(modosithato);
    megnyit->setEnabled(modosithato);
    FajlMenu->addAction(QStringLiteral("&Save"), this, [this] { FajlMent(); });
    QMenu *mentesMint = FajlMenu->addMenu(QStringLiteral("Mentés másként"));
    mentesMint->addAction(QStringLiteral("&Rich Text Format"), this, [this] { FajlMentFormazott(); });
    mentesMint->addAction(QStringLiteral("&Text"), this, [this] { FajlMentSzoveg(); });
    const QStringList legutobbiak = LegutobbiFajlok();
    if (!legutobbiak.isEmpty())
        FajlMenu->addSeparator();
    for (int i = 0; i < legutobbiak.size(); ++i) {
        const QString f = legutobbiak.at(i);
        QAction *a = FajlMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(f)), this,
                                         [this, f] { FajlMegnyit(f); });
        a->setEnabled(modosithato);
    }
}

bool TFormRibbonNotePad::szovegCsere(const QString &szoveg, bool html)
{
    // Refuses with a warning when either flag is set or the editor is read-only.
    if (m_zarolt || m_csakOlvashato || Szerkeszto->isReadOnly()) {
        ui::Dialogs::warning(this, QStringLiteral("A szöveg zárolt, nem cserélhető le."));
        return false;
    }
    // protected text is never overwritten, not even as a whole
    for (QTextBlock b = Szerkeszto->document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().hasProperty(kVedettTulajdonsag)) {
                ui::Dialogs::warning(this, QStringLiteral("A szöveg védett részt tartalmaz, ezért nem cserélhető le."));
                return false;
            }
    QTextCursor c(Szerkeszto->document());
    // Removing the old text and inserting the new is one edit block, so one undo brings the old
    // text back.
    c.beginEditBlock();
    c.select(QTextCursor::Document);
    c.removeSelectedText();
    // HTML is inserted as formatted text. Plain text is inserted only when not empty, so an empty
    // string just clears the document.
    if (html)
        c.insertHtml(szoveg);
    else if (!szoveg.isEmpty())
        c.insertText(szoveg);
    c.endEditBlock();
    return true;
}

bool TFormRibbonNotePad::UjSzoveg()
{
    if (!szovegCsere(QString(), false))
        return false;
    // Dropping the file name makes the next save ask for one.
    m_fajl.clear();
    return true;
}

bool TFormRibbonNotePad::FajlMegnyit(const QString &fajl)
{
    const QString nev = fajl.isEmpty()
        ? ui::Dialogs::openFileName(this, QStringLiteral("Megnyitás"), ProgramKonyvtar(), kFormazottSzuro)
        : fajl;
    // An empty name, for example from a cancelled dialog, returns false with no message.
    if (nev.isEmpty())
        return false;
    QFile f(nev);
    if (!f.open(QIODevice::ReadOnly)) {
        ui::Dialogs::warning(this, QStringLiteral("A fájl nem olvasható: %1\n%2").arg(QDir::toNativeSeparators(nev), f.errorString()));
        return false;
    }
    const QByteArray tartalom = f.readAll();
    // Files starting with the RTF header are refused with an explanation instead of being shown as
    // raw text.
    if (tartalom.startsWith("{\\rtf")) {
        ui::Dialogs::warning(this, QStringLiteral("RTF fájlt a program nem tud olvasni: %1\n"
                                                  "Mentse el a szövegszerkesztőjében HTML vagy szöveg formátumban, és azt nyissa meg.")
                                       .arg(QDir::toNativeSeparators(nev)));
        return false;
    }
    // a file that is not UTF-8 is read as Latin-1 rather than lost
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString szoveg = utf8.decode(tartalom);
    // Bytes that are not valid UTF-8 are read again as Latin-1, so the file opens instead of
    // failing.
    if (utf8.hasError())
        szoveg = QString::fromLatin1(tartalom);
    // A leading byte-order mark is dropped so it does not show up as text.
    if (szoveg.startsWith(QChar(0xFEFF)))
        szoveg.remove(0, 1);
    const QString kiterjesztes = QFileInfo(nev).suffix().toLower();
    // .htm and .html always open as HTML and .txt never does. Any other extension is decided by
    // Qt::mightBeRichText, so notes.dat starting with "<b>" opens as HTML.
    const bool html = kiterjesztes == QLatin1String("htm") || kiterjesztes == QLatin1String("html")
        || (kiterjesztes != QLatin1String("txt") && Qt::mightBeRichText(szoveg));
    if (!szovegCsere(szoveg, html))
        return false;
    // The file becomes the current one and goes to the recent list only after its text has
    // replaced the editor's.
    m_fajl = nev;
    legutobbiFelvesz(nev);
    return true;
}

bool TFormRibbonNotePad::fajlIr(const QString &fajl, const QByteArray &tartalom)
{
    QSaveFile f(fajl);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file as it was.
    if (!f.open(QIODevice::WriteOnly) || f.write(tartalom) != tartalom.size() || !f.commit()) {
        ui::Dialogs::warning(this, QStringLiteral("A fájl nem írható: %1\n%2").arg(QDir::toNativeSeparators(fajl), f.errorString()));
        return false;
    }
    // The saved file becomes the current one and moves to the top of the recent list.
    m_fajl = fajl;
    legutobbiFelvesz(fajl);
    return true;
}

bool TFormRibbonNotePad::FajlMent()
{
    // With no current file, saving asks for a name and saves as HTML.
    if (m_fajl.isEmpty())
        return FajlMentFormazott();
    const QString k = QFileInfo(m_fajl).suffix().toLower();
    // .htm and .html are saved as HTML. Any other extension, such as .txt or .dat, is saved as
    // plain text and loses its formatting.
    return k == QLatin1String("htm") || k == QLatin1String("html") ? FajlMentFormazott(m_fajl) : FajlMentSzoveg(m_fajl);
}

bool TFormRibbonNotePad::FajlMentFormazott(const QString &fajl)
{
    QString nev = fajl.isEmpty()
        ? ui::Dialogs::saveFileName(this, QStringLiteral("Mentés formázott szövegként"), ProgramKonyvtar(), kFormazottSzuro)
        : fajl;
    if (nev.isEmpty())
        return false;
    // A name with no extension gets ".htm", so "level" is saved as "level.htm".
    if (QFileInfo(nev).suffix().isEmpty())
        nev += QStringLiteral(".htm");
    return fajlIr(nev, Szerkeszto->document()->toHtml().toUtf8());
}

bool TFormRibbonNotePad::FajlMentSzoveg(const QString &fajl)
{
    QString nev = fajl.isEmpty()
        ? ui::Dialogs::saveFileName(this, QStringLiteral("Mentés szövegként"), ProgramKonyvtar(), kSzovegSzuro)
        : fajl;
    if (nev.isEmpty())
        return false;
    // A name with no extension gets ".txt".
    if (QFileInfo(nev).suffix().isEmpty())
        nev += QStringLiteral(".txt");
    return fajlIr(nev, Szerkeszto->document()->toPlainText().toUtf8());
}

QStringList TFormRibbonNotePad::LegutobbiFajlok()
{
    QStringList out;
    for (int i = 0; i < LegutobbiFajlokSzama; ++i) {
        // Reads slots 0 to LegutobbiFajlokSzama − 1 in order, trims each, and skips empty slots
        // and repeated paths.
        const QString f = IniStringOlvasIrasNelkul(kJegyzetIni, kJegyzetSzekcio, LegutobbiKulcs(i), true).trimmed();
        if (!f.isEmpty() && !out.contains(f))
            out << f;
    }
    return out;
}

void TFormRibbonNotePad::legutobbiFelvesz(const QString &fajl)
{
    QStringList lista = LegutobbiFajlok();
    // Stored as an absolute path, so the same file opened by different relative names is listed
    // once.
    const QString teljes = QFileInfo(fajl).absoluteFilePath();
    // Moves the file to the front. With A, B, C stored, opening B gives B, A, C.
    lista.removeAll(teljes);
    lista.prepend(teljes);
    // Writes every slot. value(i) gives an empty string past the list's end, which empties that
    // slot, and entries beyond LegutobbiFajlokSzama are dropped.
    for (int i = 0; i < LegutobbiFajlokSzama; ++i)
        IniStringIr(kJegyzetIni, kJegyzetSzekcio, LegutobbiKulcs(i), true, lista.value(i));
}
