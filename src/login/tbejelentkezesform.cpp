/*
 * Builds and runs the log-in dialog. The constructor lays out every widget with fixed geometry,
 * then, only in log-in mode, loads an optional installation logo and re-creates the administrator
 * before anything is shown. Rendben checks the name and password against the users table,
 * optionally asks for the administrator's password as a second step, then applies the menu rights,
 * fills the current user and adjusts the main window. Mégse, Escape and every other rejection
 * share one path. The agreement text and its close button temporarily take the place of the
 * program name and the agreement button.
 */
#include "tbejelentkezesform.h"

#include "menujogok.h"
#include "rendszergazda.h"

#include "data/aktfelhasznalo.h"
#include "data/fontosvaltozok.h"
#include "data/inifajlfuggvenyek.h"
#include "data/jelszotitkositas.h"
#include "data/kapcsolat.h"
#include "data/taroltejarasmeghivas.h"
#include "data/telepitesibeallitasok.h"
#include "db/statement.h"
#include "generic/bekerodialogusok.h"
#include "generic/viewstilus.h"
#include "widgets/dialogs.h"
#include "widgets/keypreview.h"
#include "widgets/mainwindowaccess.h"
#include "widgets/ribbon.h"
#include "widgets/statuspanel.h"

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMainWindow>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSqlQuery>
#include <QStyle>
#include <QUrl>
#include <QVariant>

namespace {

const QColor HatterSzin(0xEB, 0xEF, 0xBB);
const QColor BejelentkezesSzin(0xDE, 0xE4, 0x8F);
const QColor ProgramNevSzin(0x00, 0x40, 0x80);

// Sets the Window role colour and turns on autoFillBackground; without the latter a child widget
// such as a group box would not paint the palette colour behind itself.
void Hatter(QWidget *w, const QColor &szin)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, szin);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// The maker's picture, drawn so that the program needs no image file: a roof
// with a smoking chimney on an evening sky.
QPixmap KeszitoLogo(const QSize &meret)
{
    // A new QPixmap has undefined content, so the gradient first covers the whole rectangle. The
    // drawing uses fixed coordinates sized for the 509-wide logo label: the text starts at x 280
    // and is meret.width() - 290 wide, which gives 219.
    QPixmap kep(meret);
    QPainter p(&kep);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient eg(0, 0, 0, meret.height());
    eg.setColorAt(0, QColor(0x2E, 0x5C, 0x8A));
    eg.setColorAt(1, QColor(0xF2, 0xC1, 0x6B));
    p.fillRect(kep.rect(), eg);

    // alap is the roof's base line, 10 px above the bottom, e.g. 180 for the 190-high logo. The
    // roof peak is 95 px above it and the chimney top about 125 px above it.
    const int alap = meret.height() - 10;
    QPainterPath teto;
    teto.moveTo(40, alap);
    teto.lineTo(150, alap - 95);
    teto.lineTo(260, alap);
    teto.closeSubpath();
    p.fillPath(teto, QColor(0x8B, 0x2E, 0x16));
    p.fillRect(QRect(185, alap - 125, 26, 90), QColor(0x6E, 0x3B, 0x23));
    p.fillRect(QRect(180, alap - 132, 36, 10), QColor(0x4A, 0x27, 0x17));
    p.setPen(Qt::NoPen);
    // Four smoke puffs rise up and to the right, each one larger and fainter: alpha 200, 160, 120
    // and 80, with radii growing by 4 and 3 px per step.
    for (int i = 0; i < 4; ++i) {
        p.setBrush(QColor(235, 235, 235, 200 - i * 40));
        p.drawEllipse(QPointF(205 + i * 18, alap - 145 - i * 12), 10 + i * 4, 8 + i * 3);
    }

    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPixelSize(44);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0x10, 0x20, 0x40));
    p.drawText(QRect(280, 30, meret.width() - 290, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Brimwell"));
    f.setPixelSize(17);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRect(282, 92, meret.width() - 290, 50), Qt::AlignLeft | Qt::TextWordWrap,
               QStringLiteral("Kéményes munkák nyilvántartása"));
    return kep;
}

// The agreement is a document of the installation, kept beside the program.
QString FelhasznaloiSzerzodes()
{
    // When the file cannot be opened, a fixed notice naming the file is shown instead; a file that
    // opens but is empty gives empty text.
    QFile f(ProgramKonyvtar() + QStringLiteral("/Felhasznaloi_szerzodes.txt"));
    if (f.open(QIODevice::ReadOnly))
        return QString::fromUtf8(f.readAll());
    return QStringLiteral("A Felhasználói szerződés szövege a telepítő csomag része "
                          "(Felhasznaloi_szerzodes.txt a program könyvtárában).");
}

} // namespace

// The mode is stored in the initializer list, before Epit and FormCreate run, because both of them
// branch on it.
TBejelentkezesForm::TBejelentkezesForm(QWidget *AOwner, bool BNoLoginOnlySplashScreen)
    : QDialog(AOwner)
    , m_noLoginOnlySplashScreen(BNoLoginOnlySplashScreen)
{
    Epit();
    FormCreate();
}

void TBejelentkezesForm::Epit()
{
    setObjectName(QStringLiteral("BejelentkezesForm"));
    setWindowTitle(QStringLiteral("Bejelentkezés"));
    // Tool-window border without title-bar buttons.
    setWindowFlags(Qt::Dialog | Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Fixed at 551×489; the frame below is inset 6 px on each side, which gives 539×477.
    setFixedSize(551, 489);
    Hatter(this, HatterSzin);

    GrNagyKeret = new QFrame(this);
    GrNagyKeret->setObjectName(QStringLiteral("GrNagyKeret"));
    GrNagyKeret->setFrameShape(QFrame::Panel);
    GrNagyKeret->setFrameShadow(QFrame::Raised);
    GrNagyKeret->setLineWidth(2);
    GrNagyKeret->setGeometry(6, 6, 539, 477);

    ImageLogo = new QLabel(GrNagyKeret);
    ImageLogo->setObjectName(QStringLiteral("ImageLogo"));
    ImageLogo->setGeometry(15, 10, 509, 190);
    // The logo is drawn at the label's size, so the geometry has to be set before this call.
    ImageLogo->setPixmap(KeszitoLogo(ImageLogo->size()));

    LabelKeszitette = new QLabel(QStringLiteral("A szoftvert készítette:"), GrNagyKeret);
    LabelKeszitette->setObjectName(QStringLiteral("LabelKeszitette"));
    LabelKeszitette->setGeometry(15, 204, 140, 18);

    // The address comes from the installation settings; a click on it is caught by the event
    // filter and opens it.
    LabelWeb = new QLabel(TTelepitesiBeallitasok::Aktualis().KeszitoHonlap, GrNagyKeret);
    LabelWeb->setObjectName(QStringLiteral("LabelWeb"));
    QFont wf = LabelWeb->font();
    wf.setBold(true);
    wf.setUnderline(true);
    LabelWeb->setFont(wf);
    LabelWeb->setCursor(Qt::PointingHandCursor);
    LabelWeb->setGeometry(158, 204, 366, 18);

    LabelProgramNev = new QLabel(GrNagyKeret);
    LabelProgramNev->setObjectName(QStringLiteral("LabelProgramNev"));
    QFont pf = LabelProgramNev->font();
    pf.setPixelSize(32);
    pf.setBold(true);
    LabelProgramNev->setFont(pf);
    QPalette pp = LabelProgramNev->palette();
    pp.setColor(QPalette::WindowText, ProgramNevSzin);
    LabelProgramNev->setPalette(pp);
    LabelProgramNev->setAlignment(Qt::AlignCenter);
    // A shadow with blur 0 and offset 2,2 draws a hard grey copy of the text just behind it.
    auto *arnyek = new QGraphicsDropShadowEffect(LabelProgramNev);
    arnyek->setBlurRadius(0);
    arnyek->setOffset(2, 2);
    arnyek->setColor(QColor(0x80, 0x80, 0x80));
    LabelProgramNev->setGraphicsEffect(arnyek);
    // The label starts as wide as the whole box; ProgramNevBeallit later narrows it and centres it
    // around its text.
    LabelProgramNev->setGeometry(15, 224, 509, 42);

    GroupBoxBejelentkezes = new QGroupBox(QStringLiteral(" Bejelentkezés"), GrNagyKeret);
    GroupBoxBejelentkezes->setObjectName(QStringLiteral("GroupBoxBejelentkezes"));
    Hatter(GroupBoxBejelentkezes, BejelentkezesSzin);
    GroupBoxBejelentkezes->setGeometry(15, 270, 509, 150);

    QFont ef = font();
    ef.setPixelSize(21);
    GroupBoxFelhasznalo = new QGroupBox(QStringLiteral(" Felhasználó név "), GroupBoxBejelentkezes);
    GroupBoxFelhasznalo->setObjectName(QStringLiteral("GroupBoxFelhasznalo"));
    GroupBoxFelhasznalo->setGeometry(10, 20, 300, 58);
    EditFelhasznalo = new QLineEdit(GroupBoxFelhasznalo);
    EditFelhasznalo->setObjectName(QStringLiteral("EditFelhasznalo"));
    EditFelhasznalo->setFont(ef);
    EditFelhasznalo->setGeometry(8, 20, 284, 30);

    GroupBoxJelszo = new QGroupBox(QStringLiteral(" Jelszó "), GroupBoxBejelentkezes);
    GroupBoxJelszo->setObjectName(QStringLiteral("GroupBoxJelszo"));
    GroupBoxJelszo->setGeometry(10, 82, 300, 58);
    EditJelszo = new QLineEdit(GroupBoxJelszo);
    EditJelszo->setObjectName(QStringLiteral("EditJelszo"));
    EditJelszo->setFont(ef);
    EditJelszo->setEchoMode(QLineEdit::Password);
    EditJelszo->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 35; }")); // '#'
    EditJelszo->setGeometry(8, 20, 284, 30);

    RendbenGomb = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("    Rendben"),
                                  GroupBoxBejelentkezes);
    RendbenGomb->setObjectName(QStringLiteral("RendbenGomb"));
    ErvenytelenitGomb = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton),
                                        QStringLiteral("    Mégse "), GroupBoxBejelentkezes);
    ErvenytelenitGomb->setObjectName(QStringLiteral("ErvenytelenitGomb"));
    ButtonHelp = new QPushButton(QStringLiteral("?"), GroupBoxBejelentkezes);
    QFont hf = ButtonHelp->font();
    hf.setBold(true);
    hf.setPixelSize(16);
    ButtonHelp->setFont(hf);
    ButtonHelp->setObjectName(QStringLiteral("ButtonHelp"));
    ButtonHelp->setToolTip(QStringLiteral("Súgó"));
    if (m_noLoginOnlySplashScreen) {
        // Only the two buttons, centred vertically in the box.
        GroupBoxFelhasznalo->hide();
        GroupBoxJelszo->hide();
        const int magas = 34;
        const int koz = 8;
        // Example: the box is 150 high, so felso = (150 - 68 - 8) / 2 = 37 and bal = (509 - 160) /
        // 2 = 174. Help sits 10 px to the right of Mégse.
        const int felso = (GroupBoxBejelentkezes->height() - 2 * magas - koz) / 2;
        const int bal = (GroupBoxBejelentkezes->width() - 160) / 2;
        RendbenGomb->setGeometry(bal, felso, 160, magas);
        ErvenytelenitGomb->setGeometry(bal, felso + magas + koz, 160, magas);
        ButtonHelp->setGeometry(bal + 170, felso + magas + koz, 34, magas);
    } else {
        RendbenGomb->setGeometry(330, 28, 160, 34);
        ErvenytelenitGomb->setGeometry(330, 70, 160, 34);
        ButtonHelp->setGeometry(330, 110, 34, 30);
    }
    // No button is auto-default, so a focused button does not take Enter as the dialog default;
    // Enter and Escape are turned into clicks by FormKeyDown instead.
    for (QPushButton *b : {RendbenGomb, ErvenytelenitGomb, ButtonHelp}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    ElsoLepesToNegyesLepesGomb = new QPushButton(GrNagyKeret);
    ElsoLepesToNegyesLepesGomb->setObjectName(QStringLiteral("ElsoLepesToNegyesLepesGomb"));
    ElsoLepesToNegyesLepesGomb->setAutoDefault(false);
    ElsoLepesToNegyesLepesGomb->setGeometry(15, 426, 509, 42);
    // The caption is longer than the button is wide: a wrapping label carries it.
    ElsoLepesToNegyesLepesGomb->setAccessibleName(
        QStringLiteral("   A Rendben gombra kattintással elfogadja a Felhasználói szerzodés feltételeit "
                       "(kattintson ide a részletekért)"));
    // The label reuses the accessible name as its text and ignores the mouse, so clicks fall
    // through to the button beneath it.
    auto *felirat = new QLabel(ElsoLepesToNegyesLepesGomb->accessibleName(), ElsoLepesToNegyesLepesGomb);
    felirat->setObjectName(QStringLiteral("ElsoLepesToNegyesLepesGombFelirat"));
    felirat->setWordWrap(true);
    felirat->setAlignment(Qt::AlignCenter);
    felirat->setAttribute(Qt::WA_TransparentForMouseEvents);
    felirat->setGeometry(ElsoLepesToNegyesLepesGomb->rect().adjusted(6, 2, -6, -2));

    MemoLeiras = new QPlainTextEdit(GrNagyKeret);
    MemoLeiras->setObjectName(QStringLiteral("MemoLeiras"));
    MemoLeiras->setReadOnly(true);
    MemoLeiras->setPlainText(FelhasznaloiSzerzodes());
    // The memo starts at the logo's position; ElsoLepesToNegyesLepesGombClick stretches its height
    // down to the close button before showing it.
    MemoLeiras->setGeometry(15, 10, 509, 200);
    MemoLeiras->hide();

    GombFelhSzerzBezar = new QPushButton(QStringLiteral("     Bezár"), GrNagyKeret);
    GombFelhSzerzBezar->setObjectName(QStringLiteral("GombFelhSzerzBezar"));
    GombFelhSzerzBezar->setAutoDefault(false);
    GombFelhSzerzBezar->resize(140, 30);
    GombFelhSzerzBezar->hide();

    // Outside the frame, over the log-in box.
    LabelUzenet = new QLabel(this);
    LabelUzenet->setObjectName(QStringLiteral("LabelUzenet"));
    QFont uf = LabelUzenet->font();
    uf.setBold(true);
    LabelUzenet->setFont(uf);
    QPalette up = LabelUzenet->palette();
    up.setColor(QPalette::WindowText, Qt::red);
    LabelUzenet->setPalette(up);
    // Placed in dialog coordinates, i.e. frame offset plus box offset: x = 6 + 15 + 100 = 121 and
    // y = 6 + 270 - 1 = 275, just over the box's top edge.
    LabelUzenet->setGeometry(GrNagyKeret->x() + GroupBoxBejelentkezes->x() + 100,
                             GrNagyKeret->y() + GroupBoxBejelentkezes->y() - 1, 405, 18);
    LabelUzenet->setCursor(Qt::PointingHandCursor);
    LabelUzenet->hide();

    connect(RendbenGomb, &QPushButton::clicked, this, &TBejelentkezesForm::RendbenGombClick);
    connect(ErvenytelenitGomb, &QPushButton::clicked, this, &TBejelentkezesForm::ErvenytelenitGombClick);
    connect(ButtonHelp, &QPushButton::clicked, this, &TBejelentkezesForm::ButtonHelpClick);
    connect(ElsoLepesToNegyesLepesGomb, &QPushButton::clicked, this,
            &TBejelentkezesForm::ElsoLepesToNegyesLepesGombClick);
    connect(GombFelhSzerzBezar, &QPushButton::clicked, this, &TBejelentkezesForm::GombFelhSzerzBezarClick);

    // Key preview: Enter and Escape mean the two buttons wherever the focus is.
    new ui::KeyPreview(this, [this](QWidget *, QKeyEvent *k) { return FormKeyDown(k->key()); });
    // The address and the message are links.
    LabelWeb->installEventFilter(this);
    LabelUzenet->installEventFilter(this);

    // Centres the dialog on the primary screen's available area; with no screen it keeps its
    // default position.
    if (QScreen *kepernyo = QGuiApplication::primaryScreen())
        move(kepernyo->availableGeometry().center() - rect().center());
}

void TBejelentkezesForm::FormCreate()
{
    // Splash mode touches no database: there is no logo lookup and no administrator rebuild.
    if (m_noLoginOnlySplashScreen)
        return;
    IdegenLogoBetolt();
    // The attempt counter is reset to 1 before the rebuild; an exception from
    // RendszergazdaUjraGeneral propagates out of the constructor.
    m_probalkozas = 1;
    RendszergazdaUjraGeneral();
}

void TBejelentkezesForm::IdegenLogoBetolt()
{
    // Only the exact stored value "1" switches to the installation's own logo.
    if (FontosValtozok().GetEgySajatAdat(QStringLiteral("is_bejelentkezo_oldal_idegen_logo")) != QLatin1String("1"))
        return;
    QSqlQuery q = db::exec(MyConnection(),
                           QStringLiteral("select beallitasok_ertek from beallitasok where "
                                          "beallitasok_megnevezes=\"bejelentkezo_oldal_idegen_logo\" limit 1"));
    QPixmap kep;
    // Without a row, or with bytes that are not an image, the pixmap stays null and the label
    // shows nothing, but the drawn picture and the web address are still hidden.
    if (q.next())
        kep.loadFromData(q.value(0).toByteArray());
    IdegenLogo = new QLabel(GrNagyKeret);
    IdegenLogo->setObjectName(QStringLiteral("IdegenLogo"));
    IdegenLogo->setGeometry(ImageLogo->geometry());
    IdegenLogo->setScaledContents(true);
    IdegenLogo->setPixmap(kep);
    IdegenLogo->raise();
    IdegenLogo->show();
    ImageLogo->hide();
    LabelWeb->hide();
}

void TBejelentkezesForm::ProgramNevBeallit(const QString &szoveg)
{
    LabelProgramNev->setText(szoveg);
    // The width is the text's size hint plus 6, at least 40, and the label is then centred in the
    // frame: a 300 px hint gives 306 px at x = (539 - 306) / 2 = 116.
    const int szeles = qMax(LabelProgramNev->sizeHint().width() + 6, 40);
    LabelProgramNev->setGeometry((GrNagyKeret->width() - szeles) / 2, LabelProgramNev->y(), szeles,
                                 LabelProgramNev->height());
}

void TBejelentkezesForm::showEvent(QShowEvent *event)
{
    // The base class handles the show first; only then does FormShow activate the window and focus
    // the name edit.
    QDialog::showEvent(event);
    FormShow();
}

void TBejelentkezesForm::FormShow()
{
    if (!m_noLoginOnlySplashScreen) {
        activateWindow();
        EditFelhasznalo->setFocus();
    }
}

// Return and keypad Enter click Rendben and Escape clicks Mégse, each reported as handled with
// true; any other key returns false.
bool TBejelentkezesForm::FormKeyDown(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        RendbenGomb->click();
        return true;
    case Qt::Key_Escape:
        ErvenytelenitGomb->click();
        return true;
    default:
        return false;
    }
}

bool TBejelentkezesForm::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        // A left-button release on either the web label or the message label opens the address.
        // Both go to LabelWebClick, which reads LabelWeb's text, and returning true consumes the
        // event.
        if ((watched == LabelWeb || watched == LabelUzenet)
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            LabelWebClick();
            return true;
        }
        break;
    case QEvent::Enter:
    case QEvent::Leave:
        if (watched == LabelWeb) { // hot-tracking
            QPalette p = LabelWeb->palette();
            // Enter turns the address blue; Leave gives it back the dialog's own text colour.
            p.setColor(QPalette::WindowText, event->type() == QEvent::Enter ? QColor(Qt::blue) : palette().color(QPalette::WindowText));
            LabelWeb->setPalette(p);
        }
        break;
    default:
        break;
    }
    // All other events, including the hover events handled above, continue to the base filter.
    return QDialog::eventFilter(watched, event);
}

void TBejelentkezesForm::RendbenGombClick()
{
    // In splash mode Rendben only closes the window with Accepted and checks nothing.
    if (m_noLoginOnlySplashScreen) {
        accept();
        return;
    }
    // On success the message is hidden and the main window adjusted before accept() hands control
    // back to the caller.
    if (BejelentkezesEllenoriz()) {
        LabelUzenet->hide();
        BelepesUtanFoablak();
        accept();
        return;
    }
    // m_probalkozas is the number of the current failure: the first wrong try shows 1, and the
    // third one triggers the warning and the cancel path.
    if (m_probalkozas == 3) {
        // Said before the program ends, so that nobody wonders why it did.
        ui::Dialogs::warning(this, HaromRosszProbalkozasUzenet);
        ErvenytelenitGombClick();
    }
    QApplication::beep();
    LabelUzenet->setText(QStringLiteral("Rossz a felhasználói név és/vagy a jelszó! ") + QString::number(m_probalkozas)
                         + QStringLiteral(" próbálkozás"));
    LabelUzenet->show();
    LabelUzenet->raise();
    // The password is cleared and focused while the name is kept for the next try, and the counter
    // then moves on to the next attempt number.
    EditJelszo->clear();
    EditJelszo->setFocus();
    ++m_probalkozas;
}

void TBejelentkezesForm::ErvenytelenitGombClick()
{
    // In splash mode somebody may already be logged in: only the window goes.
    if (!m_noLoginOnlySplashScreen)
        felhasznalo_azon = -1;
    // done() is called directly instead of reject(), so the overridden reject(), which calls this
    // method, is not entered again.
    QDialog::done(QDialog::Rejected);
}

void TBejelentkezesForm::reject()
{
    // Sending every rejection through ErvenytelenitGombClick means that in log-in mode each of
    // them sets felhasznalo_azon to -1.
    ErvenytelenitGombClick();
}

bool TBejelentkezesForm::BejelentkezesEllenoriz()
{
    // Both the name and the password are trimmed, so spaces around them never count; the query
    // compares the password only in its JelszoTitkosit form.
    const QString loginNev = EditFelhasznalo->text().trimmed();
    // Only the stored form travels: the password and the key stay here.
    QSqlQuery q = db::exec(MyConnection(),
                           QStringLiteral("Select felhasznalo_azon,felhasznalo_is_kettos_belepes from felhasznalok\n"
                                          "WHERE (felhasznalo_loginnev = :LoginNev) AND felhasznalo_jelszo = :Jelszo"),
                           {{QStringLiteral("LoginNev"), loginNev},
                            {QStringLiteral("Jelszo"), JelszoTitkosit(EditJelszo->text().trimmed())}});
    // No row means a wrong name or a wrong password; nothing has been changed at this point.
    if (!q.next())
        return false;
    const qint32 azon = q.value(0).toInt();
    // The second-step flag is on only for the text "1".
    const bool kettosBelepes = q.value(1).toString() == QLatin1String("1");
    // finish() releases the result set before the following statements run on the same connection.
    q.finish();

    if (kettosBelepes) {
        const QString adminJelszo = SzovegBekeres(QStringLiteral("Rendszergazda jelszava"), QString(), true);
        // Cancelling the prompt fails the log-in just like a wrong password does, so it also
        // counts as an attempt.
        if (adminJelszo == NemIrtamBele)
            return false;
        T_TEM_Parameter p;
        p.sSql = QStringLiteral("select count(*)vissza from felhasznalok WHERE (felhasznalo_loginnev = \"rendszergazda\") "
                                "AND felhasznalo_jelszo = :Jelszo");
        p.HivasTipus = HivasLekerdezes;
        p.conn = MyConnection();
        p.QueryParameterek = {{QStringLiteral("Jelszo"), JelszoTitkosit(adminJelszo)}};
        // The count comes back as text; "0" means the administrator's password did not match.
        if (SqlHivParameterekkel(p) == QLatin1String("0"))
            return false;
    }

    ui::StatusPanel::show(loginNev + QStringLiteral(" jogainak betöltése..."));
    // From here on the user counts as logged in: the key is stored, the last log-in time is
    // updated and the menu rights are applied.
    felhasznalo_azon = azon;
    db::exec(MyConnection(),
             QStringLiteral("Update felhasznalok set felhasznalo_mikorlepetbeutoljara=CURRENT_TIMESTAMP()\n"
                            "Where felhasznalo_azon=:F_azon "),
             {{QStringLiteral("F_azon"), azon}});
    MenuJogokAlkalmaz(azon);

    QSqlQuery f = db::exec(MyConnection(),
                           QStringLiteral("Select felhasznalo_azon,felhasznalo_loginnev,felhasznalo_nev,"
                                          "felhasznalo_telefonszam,felhasznalo_email from felhasznalok\n"
                                          "WHERE (felhasznalo_azon = :Azon) "),
                           {{QStringLiteral("Azon"), azon}});
    // The AktFelhasznalo fields are filled only when the row is found again; otherwise they keep
    // their earlier values.
    if (f.next()) {
        AktFelhasznalo.Azon = f.value(0).toInt();
        AktFelhasznalo.LoginNev = f.value(1).toString();
        AktFelhasznalo.FelhasznaloNev = f.value(2).toString();
        AktFelhasznalo.Telefonszam = f.value(3).toString();
        AktFelhasznalo.Email = f.value(4).toString();
    }
    // The status panel is left showing a single space.
    ui::StatusPanel::show(QStringLiteral(" "));
    return true;
}

void TBejelentkezesForm::BelepesUtanFoablak()
{
    // The user's full name is appended to whatever title the main window currently has.
    if (QMainWindow *foablak = ui::MainWindowAccess::window())
        foablak->setWindowTitle(foablak->windowTitle() + QStringLiteral(" Felhasználó:") + AktFelhasznalo.FelhasznaloNev);
    if (ui::Ribbon *ribbon = ui::MainWindowAccess::ribbon()) {
        ribbon->show();
        // Tab headers are forced visible only when the ribbon's groups are hidden, so a collapsed
        // ribbon still offers its tabs.
        if (!ribbon->groupsVisible())
            ribbon->setTabHeadersVisible(true);
    }
}

void TBejelentkezesForm::ButtonHelpClick()
{
    // The user's own setting wins; an empty value or "-1" falls back to the installation's help
    // address.
    QString cim = FontosValtozok().GetEgySajatAdat(QStringLiteral("OnlineHelpBejelentkezes"));
    if (cim.isEmpty() || cim == QLatin1String("-1"))
        cim = TTelepitesiBeallitasok::Aktualis().SugoBejelentkezes;
    HonlapMegnyit(cim);
}

void TBejelentkezesForm::LabelWebClick()
{
    // An empty address does nothing here, so HonlapMegnyit's empty-address message never comes
    // from this label.
    const QString cim = LabelWeb->text().trimmed();
    if (!cim.isEmpty())
        HonlapMegnyit(cim);
}

void TBejelentkezesForm::ElsoLepesToNegyesLepesGombClick()
{
    // The close button is centred 8 px above the frame's bottom: x = (539 - 140) / 2 = 199 and y =
    // 477 - 30 - 8 = 439.
    GombFelhSzerzBezar->move((GrNagyKeret->width() - GombFelhSzerzBezar->width()) / 2,
                             GrNagyKeret->height() - GombFelhSzerzBezar->height() - 8);
    GombFelhSzerzBezar->show();
    GombFelhSzerzBezar->raise();
    LabelProgramNev->hide();
    // the close button takes the place of the agreement button meanwhile
    ElsoLepesToNegyesLepesGomb->hide();
    // The height is the button's y minus 20, e.g. 439 - 20 = 419, so the memo runs from 10 to 429
    // and leaves a 10 px gap above the button.
    MemoLeiras->setGeometry(MemoLeiras->x(), MemoLeiras->y(), MemoLeiras->width(), GombFelhSzerzBezar->y() - 20);
    MemoLeiras->show();
    MemoLeiras->raise();
}

void TBejelentkezesForm::GombFelhSzerzBezarClick()
{
    // Undoes the swap: the program name and the agreement button come back, and the memo keeps its
    // stretched height for the next opening.
    GombFelhSzerzBezar->hide();
    MemoLeiras->hide();
    LabelProgramNev->show();
    ElsoLepesToNegyesLepesGomb->show();
}
