/*
 * Provides a general dialog whose content is assembled at run time inside a ui::LayoutForm. A
 * flexible area group (RugalmasTerulet) sits above a bottom row (AlsoCsoport) that holds Rendben
 * and Mégsem. Callers add nested groups with CreateCsoport, and controls either with UjEditor or
 * with the free function LayoutElemLetrehoz, which picks a widget by numeric code. Both member
 * paths go through Cel, so they fill the dialog named by the external-target pointer, not
 * necessarily this one. A shared instance is created on demand by Globalis and released by
 * FormAltalanosEgyMezotSzerkesztElenged, and the outcome is read from KivalasztGombTag and
 * ErvenytelenitGombTag after the modal run.
 */
#include "tformaltalanosegymezotszerkeszt.h"

#include "db/dataset.h"
#include "db/datasource.h"
#include "widgets/datagrid.h"
#include "widgets/dateformat.h"
#include "widgets/dbblobedit.h"
#include "widgets/dbbuttonedit.h"
#include "widgets/dbcalcedit.h"
#include "widgets/dbcheckbox.h"
#include "widgets/dbcolorcombo.h"
#include "widgets/dbcombobox.h"
#include "widgets/dbdateedit.h"
#include "widgets/dbfontcombobox.h"
#include "widgets/dbimage.h"
#include "widgets/dblabel.h"
#include "widgets/dblookupcombo.h"
#include "widgets/dbmemoedit.h"
#include "widgets/dbnavigator.h"
#include "widgets/dbradiogroup.h"
#include "widgets/dbspinedit.h"
#include "widgets/dbtextedit.h"

#include <QAction>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimeEdit>

#include <limits>

namespace {

// Maps the local direction enum onto LayoutForm's; any value other than Vizszintes becomes
// vertical.
ui::LayoutForm::Direction Irany(TLayoutIrany irany)
{
    return irany == TLayoutIrany::Vizszintes ? ui::LayoutForm::Direction::Horizontal
                                             : ui::LayoutForm::Direction::Vertical;
}

// A size of 0 would make the control vanish: such a side keeps its default.
void MeretBeallit(QWidget *w, int width, int height)
{
    // Example: MeretBeallit(w, 200, 0) fixes the width at 200 and leaves the height to the
    // control's own size hint.
    if (width > 0)
        w->setFixedWidth(width);
    if (height > 0)
        w->setFixedHeight(height);
}

QDateEdit *UjDatumEdit()
{
    auto *d = new QDateEdit(QDate::currentDate());
    d->setCalendarPopup(true);
    d->setDisplayFormat(ui::DateFormat::shortFormat());
    return d;
}

// Uses the full int range so the spin box never clamps a value the caller sets; QSpinBox's default
// range is only 0 to 99.
QSpinBox *UjSpinEdit()
{
    auto *s = new QSpinBox;
    s->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    return s;
}

// Code 37: digits and backspace only. Keys that carry no character (arrows,
// Delete, Enter for the dialog) and shortcuts pass; a validator keeps pasted
// text to digits as well.
class CsakSzamjegySzuro : public QObject
{
public:
    using QObject::QObject;
    // Example: typing "7" passes and typing "a" is swallowed. Ctrl+V passes, and the validator
    // then decides on the pasted text.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(event);
            const QString t = k->text();
            if (t.isEmpty() || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
                return false;
            // Enter, Escape and Tab carry control characters as text, so they must be let through
            // by key code before the digit test below would swallow them.
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Escape
                || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)
                return false;
            // Backspace also carries a control character as text and would otherwise be swallowed.
            if (k->key() == Qt::Key_Backspace)
                return false;
            // Every character of the key's text must be a digit. Returning true for any other
            // character stops the line edit from ever seeing the key.
            for (const QChar c : t)
                if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                    return true; // swallowed
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// --- the dialog --------------------------------------------------------------

TFormAltalanosEgyMezotSzerkeszt::TFormAltalanosEgyMezotSzerkeszt(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormAltalanosEgyMezotSzerkeszt"));
    // minimise and maximise boxes, no close box
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint);
    // A right-click that no child handles pops the menu up at the cursor, with the point mapped to
    // screen coordinates.
    setContextMenuPolicy(Qt::CustomContextMenu);
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("PopupMenu"));
    menu->addAction(QStringLiteral("Fordítás mentés")); // kept for the translators; does nothing
    connect(this, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint &p) { menu->popup(mapToGlobal(p)); });

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    m_layout = new ui::LayoutForm(this, QStringLiteral("LayoutControl1Group_Root"));
    m_layout->setObjectName(QStringLiteral("LayoutControl1"));
    box->addWidget(m_layout);

    // The flexible area is created with a border, a visible caption and vertical stacking. The
    // button row has no border or caption and runs horizontally. Both have no parent group.
    m_layout->addGroup(RugalmasTerulet, QString(), {}, true, true, ui::LayoutForm::Direction::Vertical);
    m_layout->addGroup(AlsoCsoport, QString(), {}, false, false, ui::LayoutForm::Direction::Horizontal);
    // If the root layout is not a box layout, the stretch and the bottom alignment are simply
    // skipped.
    if (auto *root = qobject_cast<QBoxLayout *>(m_layout->layout())) {
        // the flexible area takes the room, the button row stays at the bottom
        root->setStretchFactor(m_layout->group(RugalmasTerulet), 1);
        root->setAlignment(m_layout->group(AlsoCsoport), Qt::AlignBottom);
    }

    QFont felkover = font();
    felkover.setBold(true);
    m_kivalaszt = new QPushButton(QStringLiteral("  Rendben"));
    m_kivalaszt->setFixedSize(106, 36);
    m_kivalaszt->setFont(felkover);
    // With auto-default off, a focused button ignores Enter, so the key reaches keyPressEvent and
    // EnterreNeLepjenKi can take effect.
    m_kivalaszt->setAutoDefault(false);
    m_ervenytelenit = new QPushButton(QStringLiteral(" Mégsem "));
    m_ervenytelenit->setFixedSize(105, 36);
    m_ervenytelenit->setFont(felkover);
    m_ervenytelenit->setAutoDefault(false);

    // The row reads: gap of 50, Rendben, stretch, Mégsem, gap of 50. This pushes the two buttons
    // to opposite ends inside fixed margins.
    m_layout->addSpace(QStringLiteral("EmptySpaceItem1"), 50, 10, AlsoCsoport);
    m_layout->addItem(QStringLiteral("KivalasztGomb"), m_kivalaszt, AlsoCsoport);
    auto *also = qobject_cast<QBoxLayout *>(m_layout->group(AlsoCsoport)->layout());
    also->addStretch(1);
    m_layout->addItem(QStringLiteral("ErvenytelenitGomb"), m_ervenytelenit, AlsoCsoport);
    m_layout->addSpace(QStringLiteral("EmptySpaceItem2"), 50, 10, AlsoCsoport);

    connect(m_kivalaszt, &QPushButton::clicked, this, &TFormAltalanosEgyMezotSzerkeszt::KivalasztGombClick);
    connect(m_ervenytelenit, &QPushButton::clicked, this, &TFormAltalanosEgyMezotSzerkeszt::ErvenytelenitGombClick);

    // This is only a starting size; setVisible grows the dialog to the controls added later.
    resize(419, 294);
    // the start-up instance (or the first one made) becomes the shared one
    if (!FormAltalanosEgyMezotSzerkeszt)
        FormAltalanosEgyMezotSzerkeszt = this;
}

// Clears the shared pointer only when it names this instance, so destroying a private dialog
// leaves the shared one in place.
TFormAltalanosEgyMezotSzerkeszt::~TFormAltalanosEgyMezotSzerkeszt()
{
    if (FormAltalanosEgyMezotSzerkeszt == this)
        FormAltalanosEgyMezotSzerkeszt = nullptr;
}

// Returns the shared dialog and makes one on first need; parent is used only then. Only an
// instance made here is marked m_sajatPeldany, which tells the release function to delete it
// rather than hide it.
TFormAltalanosEgyMezotSzerkeszt *TFormAltalanosEgyMezotSzerkeszt::Globalis(QWidget *parent)
{
    if (!FormAltalanosEgyMezotSzerkeszt) {
        auto *f = new TFormAltalanosEgyMezotSzerkeszt(parent);
        f->m_sajatPeldany = true;
        FormAltalanosEgyMezotSzerkeszt = f;
    }
    return FormAltalanosEgyMezotSzerkeszt;
}

void FormAltalanosEgyMezotSzerkesztElenged(TFormAltalanosEgyMezotSzerkeszt *form)
{
    // Does nothing unless form is the current shared instance. Afterwards the next Globalis call
    // makes a fresh dialog, and because the pointer is cleared before the delete, the destructor
    // finds nothing to reset.
    if (!form || form != FormAltalanosEgyMezotSzerkeszt)
        return;
    FormAltalanosEgyMezotSzerkeszt = nullptr;
    // the start-up instance lives on the start-up's stack: only forgotten
    if (form->m_sajatPeldany)
        delete form;
    else
        form->hide();
}

// Picks the dialog that CreateCsoport and UjEditor fill. Once the target pointer is set, by the
// caller or by the first Cel call, nothing here clears it, so later calls from another dialog
// still go to that target until the caller resets it.
TFormAltalanosEgyMezotSzerkeszt *TFormAltalanosEgyMezotSzerkeszt::Cel()
{
    // a private dialog whose caller left the target empty fills itself, not the shared one
    if (!FormAltalanosEgyMezotSzerkesztKULSO_FORM)
        FormAltalanosEgyMezotSzerkesztKULSO_FORM = this;
    return FormAltalanosEgyMezotSzerkesztKULSO_FORM;
}

// An empty parent name places the new group directly in RugalmasTerulet. The group is created on
// the target dialog, which may not be this one.
QWidget *TFormAltalanosEgyMezotSzerkeszt::CreateCsoport(const QString &UjCsoportNev, const QString &MyCaption,
                                                        const QString &ParentCsoportNev, bool IsShowBorder,
                                                        bool IsCaptionVisible, TLayoutIrany MyLayoutDirection)
{
    TFormAltalanosEgyMezotSzerkeszt *cel = Cel();
    const QString szulo = ParentCsoportNev.isEmpty() ? RugalmasTerulet : ParentCsoportNev;
    return cel->m_layout->addGroup(UjCsoportNev, MyCaption, szulo, IsShowBorder, IsCaptionVisible,
                                   Irany(MyLayoutDirection));
}

// Resolves the group by name on the target dialog, with an empty name meaning RugalmasTerulet. If
// no such group exists, it throws std::invalid_argument naming the group before any widget is
// made.
QWidget *TFormAltalanosEgyMezotSzerkeszt::UjEditor(const QString &sNev, int iWidth, int iHeight,
                                                   TLayoutElemek ObjekumTipus, const QString &MilyenGroupbaTegye)
{
    TFormAltalanosEgyMezotSzerkeszt *cel = Cel();
    QWidget *csoport = cel->m_layout->group(MilyenGroupbaTegye.isEmpty() ? RugalmasTerulet : MilyenGroupbaTegye);
    if (!csoport)
        throw std::invalid_argument(
            (QStringLiteral("Nincs ilyen csoport: ") + MilyenGroupbaTegye).toStdString());
    return UjEditor(sNev, iWidth, iHeight, ObjekumTipus, csoport);
}

// Creates the control for the kind, sizes it, names it sNev and adds it to the group as an item.
// iLe_Ures, and any kind without a case, creates nothing and returns null. A null group pointer
// adds the control to RugalmasTerulet.
QWidget *TFormAltalanosEgyMezotSzerkeszt::UjEditor(const QString &sNev, int iWidth, int iHeight,
                                                   TLayoutElemek ObjekumTipus, QWidget *MilyenGroupbaTegye)
{
    TFormAltalanosEgyMezotSzerkeszt *cel = Cel();
    QWidget *w = nullptr;
    bool meret = true;
    switch (ObjekumTipus) {
    case iLe_Ures:
        return nullptr;
    case iLe_EditBox: {
        auto *e = new QLineEdit;
        e->clear();
        w = e;
        break;
    }
    case iLe_Memo: w = new QPlainTextEdit; break;
    case iLe_CheckBox: w = new QCheckBox(QString()); break;
    case iLe_ListBox: w = new QListWidget; break;
    case iLe_DateEdit: w = UjDatumEdit(); break;
    case iLe_DbDateEdit: w = new ui::DbDateEdit; break;
    case iLe_Label: w = new QLabel; break;
    case iLe_SpinEdit: w = UjSpinEdit(); break;
    case iLe_CalcEdit: w = new ui::DbCalcEdit; break; // unbound, with the calculator pop-up
    case iLe_RadioGroup:
        w = new ui::DbRadioGroup;
        // A radio group keeps its natural size; iWidth and iHeight are ignored for it.
        meret = false;
        break;
    case iLe_CheckListBox: w = new TCheckListBox; break;
    case iLe_RichEdit: w = new QTextEdit; break;
    case iLe_Button: w = new QPushButton; break;
    case iLe_ButtonEdit: w = new TButtonEdit; break;
    case iLe_DbLabel: w = new ui::DbLabel; break;
    case iLe_DBNavigator: w = new ui::DbNavigator; break;
    case iLe_DbTextEdit: w = new ui::DbTextEdit; break;
    case iLe_DbCalcEdit: w = new ui::DbCalcEdit; break;
    case iLe_DbMemo: w = new ui::DbMemoEdit; break;
    case iLe_DbCheckBox: w = new ui::DbCheckBox; break; // stores 1 / 0
    case iLe_DbImage: w = new ui::DbImage; break;
    case iLe_DBButtonEdit: w = new ui::DbButtonEdit; break;
    case iLe_DbColorComboBox: w = new ui::DbColorCombo; break; // any colour, no names
    }
    if (!w)
        return nullptr;
    if (meret)
        MeretBeallit(w, iWidth, iHeight);
    w->setObjectName(sNev);
    // the item caption stays empty; the caller labels the group instead
    cel->m_layout->addItem(sNev, w, MilyenGroupbaTegye ? MilyenGroupbaTegye->objectName() : RugalmasTerulet);
    return w;
}

// Hides Mégsem's layout item and gives Rendben the given caption, or " Bezár" when the caption is
// empty.
void TFormAltalanosEgyMezotSzerkeszt::CsakKilepesGombLatszik(const QString &GombCaption)
{
    if (QWidget *item = m_layout->item(QStringLiteral("ErvenytelenitGomb")))
        item->hide();
    m_kivalaszt->setText(GombCaption.isEmpty() ? QStringLiteral("     Bezár") : GombCaption);
    // centred: equal room on both sides
    if (auto *also = qobject_cast<QBoxLayout *>(m_layout->group(AlsoCsoport)->layout())) {
        // A stretch is put at the front of the row only when the first entry is not already a
        // spacer item, so repeated calls do not pile up stretches.
        const int i = also->indexOf(m_layout->item(QStringLiteral("KivalasztGomb")));
        if (i >= 0 && !also->itemAt(0)->spacerItem())
            also->insertStretch(0, 1);
    }
    m_layout->fitToContent();
}

// First looks up a control registered under nev, then any descendant widget with that object name,
// so groups and other named children can be found too. Returns null when neither exists.
QWidget *TFormAltalanosEgyMezotSzerkeszt::Elem(const QString &nev) const
{
    if (QWidget *w = m_layout->control(nev))
        return w;
    return m_layout->findChild<QWidget *>(nev);
}

void TFormAltalanosEgyMezotSzerkeszt::SetRugalmasTeruletCaption(const QString &caption)
{
    m_layout->setGroupCaption(RugalmasTerulet, caption);
}

void TFormAltalanosEgyMezotSzerkeszt::SetRugalmasTeruletIrany(TLayoutIrany irany)
{
    m_layout->setGroupDirection(RugalmasTerulet, Irany(irany));
}

// Lets a control fill its item. It removes any fixed size MeretBeallit set and expands
// horizontally; with magassagIs it also expands vertically. Names with no control or no item are
// ignored.
void TFormAltalanosEgyMezotSzerkeszt::ElemKitolt(const QString &nev, bool magassagIs)
{
    QWidget *c = m_layout->control(nev);
    QWidget *item = m_layout->item(nev);
    if (!c || !item)
        return;
    c->setMinimumSize(0, 0);
    c->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    c->setSizePolicy(QSizePolicy::Expanding, magassagIs ? QSizePolicy::Expanding : c->sizePolicy().verticalPolicy());
    if (magassagIs) {
        item->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // up the chain of groups every level gives this item its room
        for (QWidget *w = item; w && w != m_layout; w = w->parentWidget())
            if (auto *box = qobject_cast<QBoxLayout *>(w->parentWidget() ? w->parentWidget()->layout() : nullptr))
                box->setStretchFactor(w, 1);
    }
    m_layout->fitToContent();
}

// While BelsoStatusz is 1, Rendben does nothing: the dialog stays open and the tags keep their
// values. The tags are set before accept, so they are readable when the modal run returns.
void TFormAltalanosEgyMezotSzerkeszt::KivalasztGombClick()
{
    if (BelsoStatusz == 1)
        return;
    KivalasztGombTag = 1;
    ErvenytelenitGombTag = 0;
    QDialog::accept();
}

void TFormAltalanosEgyMezotSzerkeszt::ErvenytelenitGombClick()
{
    // Each of the two tags is always the opposite of the other after either button.
    ErvenytelenitGombTag = 1;
    KivalasztGombTag = 0;
    QDialog::reject();
}

void TFormAltalanosEgyMezotSzerkeszt::reject()
{
    // Escape and the window's own close count as " Mégsem "
    ErvenytelenitGombClick();
}

void TFormAltalanosEgyMezotSzerkeszt::setVisible(bool visible)
{
    QDialog::setVisible(visible);
    // the controls came after the size was set, and the groups know their
    // room only once shown: grow to them before the first paint
    if (visible) {
        const QSize kell = m_layout->minimumSizeHint();
        // The content size also becomes the minimum, so the user cannot shrink the dialog below
        // its controls.
        setMinimumSize(kell);
        resize(size().expandedTo(kell));
    }
}

void TFormAltalanosEgyMezotSzerkeszt::keyPressEvent(QKeyEvent *event)
{
    // With EnterreNeLepjenKi set, Enter is swallowed and the dialog stays open. Otherwise Enter
    // accepts when Rendben's item is shown and cancels when it is hidden, setting the tags the
    // same way the buttons do.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (EnterreNeLepjenKi) {
            event->accept();
            return;
        }
        const bool latszik = !m_layout->item(QStringLiteral("KivalasztGomb"))->isHidden();
        KivalasztGombTag = latszik ? 1 : 0;
        ErvenytelenitGombTag = latszik ? 0 : 1;
        event->accept();
        if (latszik)
            QDialog::accept();
        else
            QDialog::reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

// --- the numeric kinds ---------------------------------------------------------

// Codes: 1 hot-key edit, 2 text edit (cleared), 3 memo, 4 check box*, 5 picture,
// 6 list box, 7 combo box, 8 date edit, 9 radio button, 10 label*, 11 spin edit,
// 12 calculator edit, 13 radio group*, 14 time edit, 15 push button*, 16 button
// edit, 17 blob (pop-up memo) edit, 18 data-aware label, 19 data-aware button
// edit, 20 data-aware picture, 21 data-aware font name, 22 data-aware colour,
// 23 data-aware lookup combo, 24 navigator, 25 data-aware memo, 26 data-aware
// calculator, 27 data-aware pop-up edit, 28 data-aware blob edit, 29 data-aware
// radio group*, 30 data-aware check box*, 31 data-aware combo box, 32 data-aware
// text edit, 33 data-aware spin edit, 34 data-aware date edit, 35 grid filling
// its parent, 36 empty space, 37 text edit of digits only; other: empty item.
// (* the control shows the caption itself)
QWidget *LayoutElemLetrehoz(TFormAltalanosEgyMezotSzerkeszt *form, ui::LayoutForm *layout, const QString &nev,
                            const QString &csoportNev, int kod, int width, int height, const QString &caption)
{
    // With no layout passed, the form's own layout is used; with neither a layout nor a form,
    // nothing is made and null is returned.
    if (!layout && form)
        layout = form->LayoutControl();
    if (!layout)
        return nullptr;
    const QString csoport = csoportNev.isEmpty() ? TFormAltalanosEgyMezotSzerkeszt::RugalmasTerulet : csoportNev;
    // The group is checked before anything is created, so a bad name throws without leaving a
    // stray widget.
    if (!layout->group(csoport))
        throw std::invalid_argument((QStringLiteral("Nincs ilyen csoport: ") + csoport).toStdString());

    // Code 36 adds only a gap, with negative sizes clamped to 0, and returns null because no
    // widget exists.
    if (kod == 36) {
        layout->addSpace(nev, qMax(0, width), qMax(0, height), csoport);
        return nullptr;
    }

    QWidget *w = nullptr;
    bool kitolt = false;
    switch (kod) {
    case 1: w = new QKeySequenceEdit; break;
    case 2: {
        auto *e = new QLineEdit;
        e->clear();
        w = e;
        break;
    }
    case 3: w = new QPlainTextEdit; break;
    case 4: w = new QCheckBox(caption); break;
    // The picture label stretches its pixmap to whatever size the label gets.
    case 5: {
        auto *l = new QLabel;
        l->setScaledContents(true);
        w = l;
        break;
    }
    case 6: w = new QListWidget; break;
    case 7: w = new QComboBox; break;
    case 8: w = UjDatumEdit(); break;
    case 9: w = new QRadioButton; break;
    case 10: w = new QLabel(caption); break;
    case 11: w = UjSpinEdit(); break;
    case 12: w = new ui::DbCalcEdit; break; // unbound, with the calculator pop-up
    case 13: {
        auto *r = new ui::DbRadioGroup;
        r->setTitle(caption);
        w = r;
        break;
    }
    case 14: {
        auto *t = new QTimeEdit;
        // Shows hours and minutes in 24-hour form, without seconds.
        t->setDisplayFormat(QStringLiteral("HH:mm"));
        w = t;
        break;
    }
    case 15: w = new QPushButton(caption); break;
    case 16: w = new TButtonEdit; break;
    case 17: w = new ui::DbBlobEdit; break; // unbound pop-up memo
    case 18: w = new ui::DbLabel; break;
    case 19: w = new ui::DbButtonEdit; break;
    case 20: w = new ui::DbImage; break;
    case 21: w = new ui::DbFontComboBox; break;
    case 22: w = new ui::DbColorCombo; break;
    case 23: w = new ui::DbLookupCombo; break;
    case 24: w = new ui::DbNavigator; break;
    case 25: w = new ui::DbMemoEdit; break;
    case 26: w = new ui::DbCalcEdit; break;
    case 27: w = new ui::DbButtonEdit; break;
    case 28: w = new ui::DbMemoEdit; break;
    case 29: w = new ui::DbRadioGroup(caption, nullptr, QString()); break;
    case 30: w = new ui::DbCheckBox(caption, nullptr, QString()); break;
    case 31: w = new ui::DbComboBox; break;
    case 32: w = new ui::DbTextEdit; break;
    case 33: w = new ui::DbSpinEdit; break;
    case 34: w = new ui::DbDateEdit; break;
    case 35: {
        auto *g = new ui::DataGrid;
        // The grid is shown without a group box of its own, since it sits inside a layout group.
        g->setGroupBoxMode(ui::DataGrid::GroupBoxMode::Never);
        w = g;
        kitolt = true;
        break;
    }
    case 37: {
        auto *e = new QLineEdit;
        // Both the filter and the validator are parented to the edit, so they are deleted with it.
        e->installEventFilter(new CsakSzamjegySzuro(e));
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
        w = e;
        break;
    }
    default: break;
    }

    // Only a created widget is sized and named. The grid of code 35 keeps its default size here,
    // because ElemKitolt below makes it fill its group.
    if (w) {
        if (kod == 8 || kod == 9 || kod == 14)
            MeretBeallit(w, width, height); // 0 keeps the default
        else if (!kitolt)
            MeretBeallit(w, width, height);
        w->setObjectName(nev);
    }
    // Codes 13 and 30 get an empty item caption. Every other code passes caption to the item,
    // including an unknown code that has a null widget.
    const bool sajatCaption = kod == 13 || kod == 30;
    layout->addItem(nev, w, csoport, sajatCaption ? QString() : caption);
    // The grid is stretched only when a form is given; called with just a layout, it keeps its
    // default size.
    if (kitolt && form)
        form->ElemKitolt(nev, true);
    return w;
}

// --- small controls --------------------------------------------------------------

TCheckListBox::TCheckListBox(QWidget *parent) : QListWidget(parent) {}

// An out-of-range row reads as unchecked.
bool TCheckListBox::isChecked(int row) const
{
    const QListWidgetItem *i = item(row);
    return i && i->checkState() == Qt::Checked;
}

// An out-of-range row is ignored.
void TCheckListBox::setChecked(int row, bool on)
{
    if (QListWidgetItem *i = item(row))
        i->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

// Every inserted row, however it was added, becomes user-checkable. A row with no check state
// starts unchecked so its box is drawn, while a state set before insertion is kept.
void TCheckListBox::rowsInserted(const QModelIndex &parent, int start, int end)
{
    QListWidget::rowsInserted(parent, start, end);
    for (int r = start; r <= end; ++r)
        if (QListWidgetItem *i = item(r)) {
            i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
            if (!i->data(Qt::CheckStateRole).isValid())
                i->setCheckState(Qt::Unchecked);
        }
}

TButtonEdit::TButtonEdit(QWidget *parent) : QLineEdit(parent)
{
    QAction *a = addAction(QIcon(), QLineEdit::TrailingPosition);
    a->setText(QStringLiteral("…"));
    a->setObjectName(QStringLiteral("EllipsisButton"));
    // The trailing action is the control's single ellipsis button, and triggering it emits
    // buttonClicked with index 0.
    connect(a, &QAction::triggered, this, [this] { emit buttonClicked(0); });
}
