/*
 * Builds a small modal dialog that edits one value in one of four modes: a password change with
 * old, new and repeated fields, a single date, a from–to date pair, or a text field bound to a
 * data source. All editor groups are created hidden in the constructor, and each ...Beallit method
 * first calls ModKezd, which resets the result and the password state and hides every group, then
 * shows only its own group and focuses its first editor. The Rendben and Mégsem buttons, Enter,
 * Escape and the window's close all end in KivalasztGombClick or ErvenytelenitGombClick, which set
 * m_rendben and leave password mode before accept or reject. In password mode, acceptance passes
 * only through Ervenyes, whose checks run in a fixed order.
 */
#include "tegymezoszerkesztform.h"

#include "db/datasource.h"
#include "widgets/dateformat.h"
#include "widgets/dbtextedit.h"
#include "widgets/dialogs.h"

#include <QBoxLayout>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Creates a hidden group box holding one masked line edit, hands the edit back through the
// reference parameter, and names the edit after the group minus its first two characters, so group
// and field names stay paired.
QGroupBox *JelszoCsoport(const QString &nev, const QString &caption, QLineEdit *&edit, QWidget *parent)
{
    auto *g = new QGroupBox(caption, parent);
    g->setObjectName(nev);
    auto *box = new QVBoxLayout(g);
    edit = new QLineEdit(g);
    edit->setObjectName(nev.mid(2)); // "GrTextEdit1" -> "TextEdit1"
    edit->setEchoMode(QLineEdit::Password);
    // masked with "#" as everywhere in the system
    edit->setStyleSheet(QStringLiteral("lineedit-password-character: 35;"));
    edit->setFixedWidth(170);
    box->addWidget(edit);
    // Created hidden: only PassWordBeallit shows the password groups.
    g->hide();
    return g;
}

// Makes a date editor that starts at today, with a calendar pop-up and the program's short date
// format; the editor itself stays visible, and its container is what gets hidden.
QDateEdit *Datum(const QString &nev, QWidget *parent)
{
    auto *d = new QDateEdit(QDate::currentDate(), parent);
    d->setObjectName(nev);
    d->setCalendarPopup(true);
    d->setDisplayFormat(ui::DateFormat::shortFormat());
    d->setFixedWidth(120);
    return d;
}

} // namespace

TEgyMezoSzerkesztForm::TEgyMezoSzerkesztForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("EgyMezoSzerkesztForm"));
    // a tool window with minimise and maximise icons only
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint);

    auto *fo = new QVBoxLayout(this);
    m_keret = new QGroupBox(QStringLiteral(" Szerkesztés / Módosítás "), this);
    m_keret->setObjectName(QStringLiteral("GroupBox1"));
    auto *keretBox = new QVBoxLayout(m_keret);
    // Together with the stretch added after the last group, this keeps whichever single group is
    // shown vertically centred in the frame.
    keretBox->addStretch(1);

    GrTextEdit3 = JelszoCsoport(QStringLiteral("GrTextEdit3"), QStringLiteral(" Régi jelszó "), TextEdit3, m_keret);
    keretBox->addWidget(GrTextEdit3, 0, Qt::AlignHCenter);
    auto *ujak = new QHBoxLayout;
    // The new password and its repeat sit side by side in one row, centred by the stretches at
    // both ends of the row.
    GrTextEdit1 = JelszoCsoport(QStringLiteral("GrTextEdit1"), QStringLiteral(" Jelszó"), TextEdit1, m_keret);
    GrTextEdit2 = JelszoCsoport(QStringLiteral("GrTextEdit2"), QStringLiteral(" Jelszó még egyszer "), TextEdit2,
                                m_keret);
    ujak->addStretch(1);
    ujak->addWidget(GrTextEdit1);
    ujak->addWidget(GrTextEdit2);
    ujak->addStretch(1);
    keretBox->addLayout(ujak);

    // Each non-password mode gets a plain container that is hidden and shown as a whole, so
    // ModKezd can turn a mode off with one call.
    GrDateEdit = new QWidget(m_keret);
    GrDateEdit->setObjectName(QStringLiteral("GrDateEdit"));
    auto *egyDatum = new QHBoxLayout(GrDateEdit);
    DateEdit = Datum(QStringLiteral("DateEdit"), GrDateEdit);
    egyDatum->addWidget(DateEdit);
    GrDateEdit->hide();
    keretBox->addWidget(GrDateEdit, 0, Qt::AlignHCenter);

    GrDateEditTolIg = new QWidget(m_keret);
    GrDateEditTolIg->setObjectName(QStringLiteral("GrDateEditTolIg"));
    auto *tolIg = new QHBoxLayout(GrDateEditTolIg);
    DateEditTol = Datum(QStringLiteral("DateEditTol"), GrDateEditTolIg);
    DateEditIg = Datum(QStringLiteral("DateEditIg"), GrDateEditTolIg);
    tolIg->addWidget(new QLabel(QStringLiteral("Dátum -tól"), GrDateEditTolIg));
    tolIg->addWidget(DateEditTol);
    tolIg->addSpacing(12);
    tolIg->addWidget(new QLabel(QStringLiteral("Dátum -ig"), GrDateEditTolIg));
    tolIg->addWidget(DateEditIg);
    GrDateEditTolIg->hide();
    keretBox->addWidget(GrDateEditTolIg, 0, Qt::AlignHCenter);

    GrDbTextEdit = new QWidget(m_keret);
    GrDbTextEdit->setObjectName(QStringLiteral("GrDbTextEdit"));
    auto *szoveg = new QHBoxLayout(GrDbTextEdit);
    // The editor is left unbound here and gets its field and data source only in Db_SzovegBeallit.
    DbTextEdit = new ui::DbTextEdit(GrDbTextEdit);
    DbTextEdit->setObjectName(QStringLiteral("DbTextEdit"));
    DbTextEdit->setMinimumWidth(360);
    szoveg->addWidget(DbTextEdit);
    GrDbTextEdit->hide();
    keretBox->addWidget(GrDbTextEdit);
    keretBox->addStretch(1);
    fo->addWidget(m_keret, 1);

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto *gombok = new QHBoxLayout(panel);
    gombok->setContentsMargins(0, 0, 0, 0);
    // spacing rather than a spacer: it goes with a hidden button, so one button stays centred
    gombok->setSpacing(30);
    KivalasztGomb = new QPushButton(QStringLiteral("    Rendben"), panel);
    KivalasztGomb->setObjectName(QStringLiteral("KivalasztGomb"));
    ErvenytelenitGomb = new QPushButton(QStringLiteral("    Mégsem "), panel);
    ErvenytelenitGomb->setObjectName(QStringLiteral("ErvenytelenitGomb"));
    for (QPushButton *b : {KivalasztGomb, ErvenytelenitGomb}) {
        // With auto-default off, a focused button ignores Enter, so the key reaches this dialog's
        // keyPressEvent instead of clicking that button.
        b->setAutoDefault(false);
        b->setMinimumSize(100, 30);
    }
    gombok->addStretch(1);
    gombok->addWidget(KivalasztGomb);
    gombok->addWidget(ErvenytelenitGomb);
    gombok->addStretch(1);
    fo->addWidget(panel);

    connect(KivalasztGomb, &QPushButton::clicked, this, &TEgyMezoSzerkesztForm::KivalasztGombClick);
    connect(ErvenytelenitGomb, &QPushButton::clicked, this, &TEgyMezoSzerkesztForm::ErvenytelenitGombClick);

    resize(418, 182);
}

TEgyMezoSzerkesztForm::~TEgyMezoSzerkesztForm()
{
    // nothing typed into the password fields outlives the dialog in its editors
    for (QLineEdit *e : {TextEdit1, TextEdit2, TextEdit3})
        e->clear();
}

// This is the common start of every mode. It sets the title, clears the previous result and any
// password checker, and hides all six editor groups, so the calling ...Beallit can show just one.
// Editor contents, button visibility and button captions are left as they are.
void TEgyMezoSzerkesztForm::ModKezd(const QString &capt)
{
    setWindowTitle(capt);
    m_rendben = false;
    JelszoModVege();
    for (QWidget *g : {static_cast<QWidget *>(GrTextEdit1), static_cast<QWidget *>(GrTextEdit2),
                       static_cast<QWidget *>(GrTextEdit3), GrDateEdit, GrDateEditTolIg, GrDbTextEdit})
        g->hide();
}

// Leaves password mode and drops the stored checker, so a later Ervenyes accepts without checking
// and the caller's function is released.
void TEgyMezoSzerkesztForm::JelszoModVege()
{
    m_jelszoMod = false;
    m_regiJelszoEllenorzo = nullptr;
}

// Clears all three fields so text from an earlier run cannot be accepted. The checker is stored
// only after ModKezd, because ModKezd clears it. Focus starts on the old password.
void TEgyMezoSzerkesztForm::PassWordBeallit(const QString &capt, RegiJelszoEllenorzo rj)
{
    ModKezd(capt);
    for (QLineEdit *e : {TextEdit1, TextEdit2, TextEdit3})
        e->clear();
    GrTextEdit3->show();
    GrTextEdit1->show();
    GrTextEdit2->show();
    m_regiJelszoEllenorzo = std::move(rj);
    m_jelszoMod = true;
    TextEdit3->setFocus();
}

void TEgyMezoSzerkesztForm::DateEditBeallit(const QString &capt)
{
    ModKezd(capt);
    // Each run starts again at today, whatever date was picked last time.
    DateEdit->setDate(QDate::currentDate());
    GrDateEdit->show();
    DateEdit->setFocus();
}

void TEgyMezoSzerkesztForm::DateEditTolIgBeallit(const QString &capt)
{
    ModKezd(capt);
    // Both ends of the range start at today.
    DateEditTol->setDate(QDate::currentDate());
    DateEditIg->setDate(QDate::currentDate());
    GrDateEditTolIg->show();
    DateEditTol->setFocus();
}

// Binds the text editor to field F of dt, setting the field name before attaching the data source,
// then shows only that group.
void TEgyMezoSzerkesztForm::Db_SzovegBeallit(const QString &capt, db::DataSource *dt, const QString &F)
{
    ModKezd(capt);
    DbTextEdit->setField(F);
    DbTextEdit->setDataSource(dt);
    GrDbTextEdit->show();
    DbTextEdit->setFocus();
}

// Turns the dialog into a single-button notice. Mégsem is hidden, and the remaining button gets
// the given caption, or " Bezár" when the caption is empty. Nothing in ModKezd shows Mégsem again.
void TEgyMezoSzerkesztForm::CsakKilepesGombLatszik(const QString &GombCaption)
{
    ErvenytelenitGomb->hide();
    KivalasztGomb->setText(GombCaption.isEmpty() ? QStringLiteral("     Bezár") : GombCaption);
    // the stretches on both sides of the row keep the single button centred
}

// Reads the first new-password field trimmed, the same way Ervenyes checked it, so leading or
// trailing spaces are not part of the returned password.
QString TEgyMezoSzerkesztForm::UjJelszo() const
{
    return TextEdit1->text().trimmed();
}

// Outside password mode every input is accepted. Otherwise the checks run in this order: old
// password, equality, non-empty, minimum length, byte limit. The first failure shows its message,
// puts focus on the field to correct and returns false. Example: a correct old password and "abc"
// typed twice passes equality and non-empty, but fails at length 3 < 5.
bool TEgyMezoSzerkesztForm::Ervenyes()
{
    if (!m_jelszoMod)
        return true;
    const QString regi = TextEdit3->text().trimmed();
    const QString uj1 = TextEdit1->text().trimmed();
    const QString uj2 = TextEdit2->text().trimmed();
    // without a check there is nothing to compare with: refused
    if (!m_regiJelszoEllenorzo || !m_regiJelszoEllenorzo(regi)) {
        ui::Dialogs::info(this, QStringLiteral("A régi jelszó nem egyezik!"));
        TextEdit3->setFocus();
        return false;
    }
    if (uj1 != uj2) {
        ui::Dialogs::info(this, QStringLiteral("A két jelszó nem egyforma!"));
        TextEdit1->setFocus();
        return false;
    }
    if (uj1.isEmpty()) {
        ui::Dialogs::info(this, QStringLiteral("Kötelező kitölteni a jelszót!"));
        TextEdit1->setFocus();
        return false;
    }
    // length() counts UTF-16 code units, while the upper limit below counts UTF-8 bytes: "ééééé"
    // passes here with length 5 but is 10 bytes.
    if (uj1.length() < 5) {
        ui::Dialogs::info(this, QStringLiteral("A jelszó minimális hosszúsága 5 karakter!"));
        TextEdit1->setFocus();
        return false;
    }
    // With m_jelszoMaxBajt at 8, "abcdéé" is 6 characters but 8 bytes and passes; "abcdééé" is 10
    // bytes and is refused.
    if (m_jelszoMaxBajt > 0 && uj1.toUtf8().size() > m_jelszoMaxBajt) {
        ui::Dialogs::info(this, QStringLiteral("A jelszó legfeljebb %1 karakter hosszú lehet (az ékezetes betű kettőnek "
                                               "számít)!")
                                    .arg(m_jelszoMaxBajt));
        TextEdit1->setFocus();
        return false;
    }
    return true;
}

// Nothing happens unless validation passes. m_rendben is set before accept, so Rendben() is
// already true when the modal run returns. The typed text stays in the fields for UjJelszo.
void TEgyMezoSzerkesztForm::KivalasztGombClick()
{
    if (!Ervenyes())
        return;
    m_rendben = true;
    JelszoModVege();
    QDialog::accept();
}

void TEgyMezoSzerkesztForm::ErvenytelenitGombClick()
{
    // A cancelled run always reports false, even if an earlier run was accepted.
    m_rendben = false;
    JelszoModVege();
    QDialog::reject();
}

void TEgyMezoSzerkesztForm::reject()
{
    // Escape and the window's close leave like " Mégsem "
    ErvenytelenitGombClick();
}

// Enter ends the dialog the way the main button would; if that button is hidden, Enter cancels
// instead. Accepting the event keeps QDialog's own Enter handling from also acting on it.
void TEgyMezoSzerkesztForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        if (KivalasztGomb->isHidden())
            ErvenytelenitGombClick();
        else
            KivalasztGombClick();
        return;
    }
    QDialog::keyPressEvent(event);
}
