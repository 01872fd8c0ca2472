/*
 * Drives the log-in form, the start-up log-in step, the menu-rights routine and the administrator
 * re-creation against a private test database, and checks both what a user would see and what ends
 * up in the tables. Before each slot, init empties the user, rights and link tables, removes the
 * settings the tests write, resets the shared felhasznalo_azon and AktFelhasznalo values and
 * builds a fresh main window; cleanup deletes pending timers and that window. The helpers insert
 * users, settings, rights, groups and memberships with plain SQL, type text key by key, and submit
 * with Enter. Questions the form opens as modal windows are answered by a polling timer that must
 * be set up before the key press that opens them. Dialogs runs in test mode, so the tests read the
 * recorded messages and opened URLs instead of seeing boxes.
 */
#include "adatteszt.h"
#include "kepteszt.h"
#include "app/bejelentkeztetes.h"
#include "app/tmainform.h"
#include "login/menujogok.h"
#include "login/rendszergazda.h"
#include "login/tbejelentkezesform.h"

#include "data/aktfelhasznalo.h"
#include "data/jelszotitkositas.h"
#include "data/kapcsolat.h"
#include "db/connection.h"
#include "db/sqlmonitor.h"
#include "testdatabase.h"
#include "widgets/dialogs.h"
#include "widgets/guardedapplication.h"
#include "widgets/mainwindowaccess.h"
#include "widgets/ribbon.h"
#include "widgets/statuspanel.h"

#include <QAction>
#include <QBuffer>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using ui::Dialogs;

namespace {

// Key for the server's AES_ENCRYPT, read from the test configuration; the helpers use it to store
// passwords the same way the program reads them.
QString Kulcs() { return TestDatabase::configValue(QStringLiteral("secrets"), QStringLiteral("password_key")); }
// Initial administrator password from the same configuration section; the administrator and double
// log-in tests compare against it.
QString AdminKezdo()
{
    return TestDatabase::configValue(QStringLiteral("secrets"), QStringLiteral("admin_initial_password"));
}

// Runs fn on the next modal window that is not `kiveve` as soon as it is up.
// The timer lives until it has found one or the owner goes away.
void ModalisAblakon(QObject *tulaj, std::function<void(QWidget *)> fn, QWidget *kiveve = nullptr)
{
    // Parenting the timer to tulaj is what lets cleanup find it with findChildren and delete it
    // when its window never appeared.
    auto *t = new QTimer(tulaj);
    // Tests check the result right after the call that opens the modal window returns, so the
    // answer has to come from this timer firing inside the event loop the modal window runs.
    t->setInterval(20);
    // The lambda runs in t's context and copies fn; references fn captured must stay alive until
    // the timer is stopped or deleted.
    QObject::connect(t, &QTimer::timeout, t, [t, fn, kiveve] {
        QWidget *m = QApplication::activeModalWidget();
        // Waits through ticks while no modal window is up, while the active one is the excluded
        // window, such as the log-in form that opens the question, or while it is not yet visible.
        if (!m || m == kiveve || !m->isVisible())
            return;
        // Stopped before fn runs, because fn may block in a further nested loop (Belep on the
        // form), and a tick arriving then must not call fn a second time.
        t->stop();
        // deleteLater rather than delete, since the timer is the sender of the signal being
        // handled.
        t->deleteLater();
        fn(m);
    });
    t->start();
}

// Answers the text question: types the text and confirms, or cancels it.
void SzovegetValaszol(QWidget *m, const QString &szoveg, bool megse)
{
    // A modal widget that is not a QDialog can still be filled and answered through its button,
    // but only a QDialog can be rejected or accepted directly.
    auto *d = qobject_cast<QDialog *>(m);
    if (megse) {
        if (d)
            d->reject();
        return;
    }
    // Only the first line edit found gets the text.
    if (auto *edit = m->findChild<QLineEdit *>())
        edit->setText(szoveg);
    // Clicking the visible Rendben button lets the dialog's own click handling run; labels are
    // trimmed because buttons carry leading blanks, as the log-in form's do.
    for (QPushButton *b : m->findChildren<QPushButton *>()) {
        if (b->isVisible() && b->text().trimmed() == QStringLiteral("Rendben")) {
            b->click();
            return;
        }
    }
    // accept() is the fallback when no such button is found.
    if (d)
        d->accept();
}

} // namespace

// The log-in window driven like a user would, on a database of its own.
class TstBejelentkezes : public QObject
{
    Q_OBJECT

private:
    // Created once in initTestCase and used by every slot.
    std::unique_ptr<TestDatabase> tdb;
    // Rebuilt by init for each slot and destroyed in cleanup; Action and the rights tests read its
    // actions.
    std::unique_ptr<TMainForm> foablak;

    // Inserts a user with a fixed phone number and an e-mail made from the login name, and returns
    // the new key; kettos sets the double log-in flag, stored as the text 1 or 0.
    qint32 Felhasznalo(const QString &login, const QString &jelszo, const QString &nev, bool kettos = false)
    {
        // Made by the server's own AES_ENCRYPT, as older clients and the demo data do.
        tdb->exec(QStringLiteral("INSERT INTO felhasznalok (felhasznalo_loginnev,felhasznalo_jelszo,felhasznalo_nev,"
                                 "felhasznalo_telefonszam,felhasznalo_email,felhasznalo_is_kettos_belepes) "
                                 "VALUES (?, AES_ENCRYPT(?, ?), ?, ?, ?, ?)"),
                  {login, jelszo, Kulcs(), nev, QStringLiteral("+36 1 555 0101"), login + QStringLiteral("@example.hu"),
                   kettos ? QStringLiteral("1") : QStringLiteral("0")});
        // LAST_INSERT_ID belongs to the connection, so it gives the key of the insert just made
        // through tdb.
        return tdb->scalar(QStringLiteral("SELECT LAST_INSERT_ID()")).toInt();
    }

    // Replaces a setting: earlier rows with the name are removed first, so a null QVariant leaves
    // the setting absent, which the data rows use for their no-setting cases.
    void Beallit(const QString &nev, const QVariant &ertek)
    {
        tdb->exec(QStringLiteral("DELETE FROM beallitasok WHERE beallitasok_megnevezes = ?"), {nev});
        if (!ertek.isNull())
            tdb->exec(QStringLiteral("INSERT INTO beallitasok (beallitasok_megnevezes, beallitasok_ertek) VALUES (?, ?)"),
                      {nev, ertek});
    }

    // In these tests tipus 0 marks a right keyed by a user and 1 a right keyed by a group, as the
    // rows in menuJogok show.
    void Jog(qint32 azon, int jog, int tipus)
    {
        tdb->exec(QStringLiteral("INSERT INTO felhasznalo_jogok (fj_felhasznalo_azon,fj_jogosultsag_azon,tipus) "
                                 "VALUES (?, ?, ?)"),
                  {azon, jog, tipus});
    }

    // Group keys far from the user keys, so that a test decides where they meet.
    qint32 Csoport(const QString &nev)
    {
        // With no settings key above 900000 the first group gets 900010 and the next one 900020,
        // because each call reads the new maximum.
        const qint32 azon = qMax(900000, tdb->scalar(QStringLiteral("SELECT MAX(beallitasok_azon) FROM beallitasok")).toInt())
            + 10;
        tdb->exec(QStringLiteral("INSERT INTO beallitasok (beallitasok_azon, beallitasok_megnevezes, "
                                 "beallitasok_caption) VALUES (?, 'FelhasznaloiCsoportok', ?)"),
                  {azon, nev});
        return azon;
    }

    // The default plus-info marks the link as a group membership; menuJogok passes another text to
    // make a link that must not count.
    void Tag(qint32 csoport, qint32 felhasznalo, const QString &pluszInfo = QStringLiteral("FelhasznaloCsoportok"))
    {
        tdb->exec(QStringLiteral("INSERT INTO _autoinc_osszekotes (ao_tablanev1,ao_autoinc1,ao_tablanev2,ao_autoinc2,"
                                 "ao_plusz_info) VALUES ('beallitasok', ?, 'felhasznalok', ?, ?)"),
                  {csoport, felhasznalo, pluszInfo});
    }

    // Key by key, accented letters included (QTest::keyClicks knows Latin-1 only).
    static void Gepel(QWidget *w, const QString &szoveg)
    {
        // Key_unknown with the character as event text makes the line edit insert exactly that
        // character, accented or not.
        for (const QChar c : szoveg)
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    static void Begepel(TBejelentkezesForm &f, const QString &nev, const QString &jelszo)
    {
        // Fields are cleared first, so text left from an earlier attempt does not mix with the new
        // one.
        f.EditFelhasznalo->clear();
        Gepel(f.EditFelhasznalo, nev);
        f.EditJelszo->clear();
        Gepel(f.EditJelszo, jelszo);
        // These comparisons catch any character the line edit did not accept.
        QCOMPARE(f.EditFelhasznalo->text(), nev);
        QCOMPARE(f.EditJelszo->text(), jelszo);
    }

    static void Belep(TBejelentkezesForm &f, const QString &nev, const QString &jelszo)
    {
        Begepel(f, nev, jelszo);
        // Return on the password field is how the tests submit; billentyuk shows that Enter
        // elsewhere submits too.
        QTest::keyClick(f.EditJelszo, Qt::Key_Return);
    }

    // Looks up an action by object name on the current main window.
    QAction *Action(const QString &nev) const { return foablak->Action(nev); }

private slots:
    void initTestCase()
    {
        // Each test program uses its own named database.
        tdb = std::make_unique<TestDatabase>(QStringLiteral("login"));
        REQUIRE_TEST_DB(*tdb);
        // The test-mode handler answers false to every message, so no box blocks a test while the
        // messages stay readable through Dialogs::messages.
        Dialogs::setTestMode([](const Dialogs::Message &) { return false; });
        // The code under test must read the very tables the helpers fill.
        MyConnectionTesztre(*tdb);
        // An empty secret would make the leak check fail, because every line contains the empty
        // string, and would make the stored-password checks meaningless.
        QVERIFY(!Kulcs().isEmpty());
        QVERIFY(!AdminKezdo().isEmpty());
    }

    void init()
    {
        // Recorded dialog output of the previous slot is dropped.
        Dialogs::clear();
        // The log-in result and the current user are globals: 0 means no decision yet, a
        // successful log-in sets the user's key, and giving up sets -1.
        felhasznalo_azon = 0;
        AktFelhasznalo = TAktFelhasznalo();
        for (const char *t : {"felhasznalok", "felhasznalo_jogok", "_autoinc_osszekotes"})
            tdb->exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        // Only the settings these tests write are removed; other settings rows stay.
        tdb->exec(QStringLiteral("DELETE FROM beallitasok WHERE beallitasok_megnevezes IN ('FelhasznaloiCsoportok',"
                                 "'TiltottMenuPontElrejtese','OnlineHelpBejelentkezes',"
                                 "'is_bejelentkezo_oldal_idegen_logo','bejelentkezo_oldal_idegen_logo')"));
        // A new window for each slot, so action visibility and enabled state set by one test do
        // not carry over.
        foablak = std::make_unique<TMainForm>();
    }

    void cleanup()
    {
        // a question that never came must not answer a later test
        qDeleteAll(findChildren<QTimer *>());
        foablak.reset();
        // jelszoNemUtazik installs a sink that writes into a local list; removing it here stops
        // later statements from writing there.
        db::SqlMonitor::setSink({});
        db::SqlMonitor::setEnabled(false);
    }

    // ------------------------------------------------------------ the window

    void ablakFelepitese()
    {
        // The second argument false is the normal log-in mode; splashMod passes true.
        TBejelentkezesForm f(nullptr, false);
        f.ProgramNevBeallit(QStringLiteral("Fumaro"));
        f.show();
        QCOMPARE(f.windowTitle(), QStringLiteral("Bejelentkezés"));
        QCOMPARE(f.size(), QSize(551, 489));
        QVERIFY(!(f.windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(f.GroupBoxBejelentkezes->title(), QStringLiteral(" Bejelentkezés"));
        QCOMPARE(f.GroupBoxFelhasznalo->title(), QStringLiteral(" Felhasználó név "));
        QCOMPARE(f.GroupBoxJelszo->title(), QStringLiteral(" Jelszó "));
        // The expected labels include their leading blanks.
        QCOMPARE(f.RendbenGomb->text(), QStringLiteral("    Rendben"));
        QCOMPARE(f.ErvenytelenitGomb->text(), QStringLiteral("    Mégse "));
        QCOMPARE(f.EditJelszo->echoMode(), QLineEdit::Password);
        QCOMPARE(f.LabelProgramNev->text(), QStringLiteral("Fumaro"));
        // centred in the frame
        const int bal = f.LabelProgramNev->x();
        // geometry().right() is the last pixel column, hence the -1: a frame 500 wide with the
        // label at x 100 and width 300 gives right 399 and 500-399-1 = 100, equal to the left
        // margin.
        const int jobb = f.GrNagyKeret->width() - f.LabelProgramNev->geometry().right() - 1;
        // A difference of one pixel is allowed for odd leftover widths.
        QVERIFY2(qAbs(bal - jobb) <= 1, qPrintable(QStringLiteral("%1 / %2").arg(bal).arg(jobb)));
        QVERIFY(f.LabelUzenet->isHidden());
        QVERIFY(f.MemoLeiras->isHidden());
        // A fresh form is on its first attempt.
        QCOMPARE(f.Probalkozas(), quint8(1));
        QVERIFY(f.ImageLogo->isVisible());
        // No custom logo widget exists unless the settings ask for one.
        QVERIFY(!f.IdegenLogo);
        // Focus is given through the event loop after show, hence QTRY_.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.EditFelhasznalo));

        // the user agreement comes and goes, the log-in does not depend on it
        f.ElsoLepesToNegyesLepesGomb->click();
        QVERIFY(f.MemoLeiras->isVisible());
        QVERIFY(f.GombFelhSzerzBezar->isVisible());
        QVERIFY(f.LabelProgramNev->isHidden());
        QVERIFY(f.ElsoLepesToNegyesLepesGomb->isHidden());
        // The text area is expected to end 20 pixels above the close button.
        QCOMPARE(f.MemoLeiras->height(), f.GombFelhSzerzBezar->y() - 20);
        QCOMPARE(f.GombFelhSzerzBezar->text(), QStringLiteral("     Bezár"));
        // Screenshots are saved for inspection; the save result is not checked, so a missing
        // directory does not fail the test.
        f.GrNagyKeret->grab().save(QStringLiteral("/tmp/login/szerzodes.png"));
        f.GombFelhSzerzBezar->click();
        QVERIFY(f.MemoLeiras->isHidden());
        QVERIFY(f.LabelProgramNev->isVisible());
        QVERIFY(f.ElsoLepesToNegyesLepesGomb->isVisible());
        f.grab().save(QStringLiteral("/tmp/login/bejelentkezes.png"));
    }

    void sajatLogo()
    {
        // A solid red picture makes the pixel check below independent of size and scaling.
        QImage kep(40, 20, QImage::Format_RGB32);
        kep.fill(Qt::red);
        // Stored as JPEG bytes; the thresholds below leave room for JPEG's colour shift.
        const QByteArray jpeg = JpgBajtok(kep);
        QVERIFY(!jpeg.isEmpty());
        // The switch and the picture are stored as two settings.
        Beallit(QStringLiteral("is_bejelentkezo_oldal_idegen_logo"), QStringLiteral("1"));
        Beallit(QStringLiteral("bejelentkezo_oldal_idegen_logo"), jpeg);

        TBejelentkezesForm f(nullptr, false);
        f.show();
        QVERIFY(f.IdegenLogo);
        QVERIFY(f.IdegenLogo->isVisible());
        // The custom logo takes the standard logo's exact place.
        QCOMPARE(f.IdegenLogo->geometry(), f.ImageLogo->geometry());
        QVERIFY(f.ImageLogo->isHidden());
        QVERIFY(f.LabelWeb->isHidden());
        const QImage lathato = f.IdegenLogo->grab().toImage();
        QVERIFY(!lathato.isNull());
        const QColor kozep = lathato.pixelColor(lathato.width() / 2, lathato.height() / 2);
        // The centre pixel proves the stored picture is drawn, not just an empty widget of the
        // right size.
        QVERIFY2(kozep.red() > 200 && kozep.green() < 60, qPrintable(kozep.name()));
    }

    void sajatLogoKikapcsolva()
    {
        // The form is never shown, so isHidden is used: it tests an explicit hide, while isVisible
        // would be false for every widget here.
        Beallit(QStringLiteral("is_bejelentkezo_oldal_idegen_logo"), QStringLiteral("0"));
        TBejelentkezesForm f(nullptr, false);
        QVERIFY(!f.IdegenLogo);
        QVERIFY(!f.ImageLogo->isHidden());
        QVERIFY(!f.LabelWeb->isHidden());
    }

    void splashMod()
    {
        TBejelentkezesForm f(nullptr, true);
        f.show();
        // In splash mode the name and password boxes are hidden, leaving only the two buttons.
        QVERIFY(f.GroupBoxFelhasznalo->isHidden());
        QVERIFY(f.GroupBoxJelszo->isHidden());
        // the two buttons sit in the middle of the box, one above the other
        const int felul = f.RendbenGomb->y();
        // Same margin sum as in ablakFelepitese, taken vertically with bottom() and -1.
        const int alul = f.GroupBoxBejelentkezes->height() - f.ErvenytelenitGomb->geometry().bottom() - 1;
        QVERIFY2(qAbs(felul - alul) <= 1, qPrintable(QStringLiteral("%1 / %2").arg(felul).arg(alul)));
        // no administrator is made for a splash screen
        QCOMPARE(tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM felhasznalok")).toInt(), 0);
        // A value set before the click must survive it, showing that Rendben in splash mode
        // accepts without checking or changing the log-in result.
        felhasznalo_azon = 5;
        f.RendbenGomb->click();
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QVERIFY(f.isHidden());
        QCOMPARE(felhasznalo_azon, 5);
    }

    // ------------------------------------------------------------ log-in

    // Blanks around the name and the password do not count; the record,
    // the title, the ribbon, the status bar and the time stamp follow.
    void sikeresBelepes_data()
    {
        QTest::addColumn<QString>("nev");
        QTest::addColumn<QString>("jelszo");
        QTest::newRow("as stored") << QStringLiteral("kovacs") << QStringLiteral("titok");
        QTest::newRow("blanks around the name") << QStringLiteral("  kovacs ") << QStringLiteral("titok");
        // Blanks around the password are dropped too; rosszAdatok shows that a blank inside the
        // password is kept.
        QTest::newRow("blanks around the password") << QStringLiteral("kovacs") << QStringLiteral("  titok  ");
        QTest::newRow("blanks around both") << QStringLiteral(" kovacs ") << QStringLiteral(" titok ");
    }

    void sikeresBelepes()
    {
        QFETCH(QString, nev);
        QFETCH(QString, jelszo);
        const qint32 azon = Felhasznalo(QStringLiteral("kovacs"), QStringLiteral("titok"), QStringLiteral("Kovács Anna"));
        // A known starting title lets the check below see exactly what the log-in appends.
        foablak->setWindowTitle(TMainForm::TervezettCim);
        TBejelentkezesForm f(nullptr, false);
        f.show();
        Belep(f, nev, jelszo);
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QVERIFY(f.isHidden());
        QCOMPARE(felhasznalo_azon, azon);
        QCOMPARE(AktFelhasznalo.Azon, azon);
        QCOMPARE(AktFelhasznalo.LoginNev, QStringLiteral("kovacs"));
        QCOMPARE(AktFelhasznalo.FelhasznaloNev, QStringLiteral("Kovács Anna"));
        QCOMPARE(AktFelhasznalo.Telefonszam, QStringLiteral("+36 1 555 0101"));
        QCOMPARE(AktFelhasznalo.Email, QStringLiteral("kovacs@example.hu"));
        QCOMPARE(foablak->windowTitle(), TMainForm::TervezettCim + QStringLiteral(" Felhasználó:Kovács Anna"));
        QVERIFY(!foablak->Ribbon()->isHidden());
        // After a log-in the status bar is expected to hold a single blank.
        QCOMPARE(ui::StatusPanel::text(), QStringLiteral(" "));
        // Compared in the database against NOW; a stamp older than 600 seconds fails, and so does
        // NULL, because the comparison gives NULL and toBool turns it into false.
        QVERIFY(tdb->scalar(QStringLiteral("SELECT TIMESTAMPDIFF(SECOND, felhasznalo_mikorlepetbeutoljara, NOW()) < 600 "
                                           "FROM felhasznalok WHERE felhasznalo_azon = ?"),
                            {azon})
                    .toBool());
        // A successful log-in raises no message.
        QVERIFY(Dialogs::messages().isEmpty());
    }

    // Every failure: the red message with the attempt number, the password
    // emptied and focused, the name kept; the third says why and ends with -1.
    void haromProbalkozas()
    {
        Felhasznalo(QStringLiteral("kovacs"), QStringLiteral("titok"), QStringLiteral("Kovács Anna"));
        TBejelentkezesForm f(nullptr, false);
        f.show();
        for (int i = 1; i <= 3; ++i) {
            Belep(f, QStringLiteral("kovacs"), QStringLiteral("rossz%1").arg(i));
            QCOMPARE(f.LabelUzenet->text(),
                     QStringLiteral("Rossz a felhasználói név és/vagy a jelszó! %1 próbálkozás").arg(i));
            QVERIFY(!f.LabelUzenet->isHidden());
            QVERIFY(f.EditJelszo->text().isEmpty());
            QCOMPARE(f.EditFelhasznalo->text(), QStringLiteral("kovacs"));
            // Probalkozas holds the number of the next attempt, so after failure i it is i+1,
            // reaching 4 after the third.
            QCOMPARE(f.Probalkozas(), quint8(i + 1));
            // Only the first two failures keep the form open.
            if (i < 3) {
                QVERIFY(Dialogs::messages().isEmpty());
                QVERIFY(f.isVisible());
                QCOMPARE(felhasznalo_azon, 0);
                QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.EditJelszo));
            }
        }
        // After the third failure the form is rejected, the result is -1, no user is current and
        // one warning carries the shared text.
        QVERIFY(f.isHidden());
        QCOMPARE(f.result(), int(QDialog::Rejected));
        QCOMPARE(felhasznalo_azon, -1);
        QVERIFY(AktFelhasznalo.LoginNev.isEmpty());
        QCOMPARE(Dialogs::messages().size(), 1);
        QCOMPARE(Dialogs::messages().at(0).kind, Dialogs::Kind::Warning);
        QCOMPARE(Dialogs::messages().at(0).text, HaromRosszProbalkozasUzenet);
    }

    // Two failures and then the right password still get in.
    void harmadikraSikerul()
    {
        const qint32 azon = Felhasznalo(QStringLiteral("kovacs"), QStringLiteral("titok"), QStringLiteral("Kovács Anna"));
        TBejelentkezesForm f(nullptr, false);
        f.show();
        // One wrong password and one unknown name spend two attempts; the third, right one must
        // still be accepted.
        Belep(f, QStringLiteral("kovacs"), QStringLiteral("x"));
        Belep(f, QStringLiteral("nincsilyen"), QStringLiteral("titok"));
        Belep(f, QStringLiteral("kovacs"), QStringLiteral("titok"));
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QCOMPARE(felhasznalo_azon, azon);
    }

    void rosszAdatok_data()
    {
        QTest::addColumn<QString>("nev");
        QTest::addColumn<QString>("jelszo");
        QTest::newRow("wrong password") << QStringLiteral("kovacs") << QStringLiteral("titkos");
        QTest::newRow("password of another user") << QStringLiteral("kovacs") << QStringLiteral("masik");
        QTest::newRow("unknown name") << QStringLiteral("kovacsne") << QStringLiteral("titok");
        // Empty QString values stand for a name or password left blank.
        QTest::newRow("empty name") << QString() << QStringLiteral("titok");
        QTest::newRow("empty password") << QStringLiteral("kovacs") << QString();
        QTest::newRow("blank inside the password") << QStringLiteral("kovacs") << QStringLiteral("ti tok");
        // Input shaped like SQL must fail like any other wrong name.
        QTest::newRow("SQL in the name") << QStringLiteral("x\" OR \"1\"=\"1") << QStringLiteral("titok");
        QTest::newRow("SQL in the password") << QStringLiteral("kovacs") << QStringLiteral("\" OR 1=1 -- ");
        // A user whose password column is NULL must not get in with an empty password.
        QTest::newRow("user without password") << QStringLiteral("jelszonelkul") << QString();
    }

    void rosszAdatok()
    {
        QFETCH(QString, nev);
        QFETCH(QString, jelszo);
        Felhasznalo(QStringLiteral("kovacs"), QStringLiteral("titok"), QStringLiteral("Kovács Anna"));
        // A second user, so another user's password can be tried against kovacs.
        Felhasznalo(QStringLiteral("masik"), QStringLiteral("masik"), QStringLiteral("Másik"));
        // Inserted with no password at all.
        tdb->exec(QStringLiteral("INSERT INTO felhasznalok (felhasznalo_loginnev,felhasznalo_nev) "
                                 "VALUES ('jelszonelkul','Nincs jelszava')"));
        TBejelentkezesForm f(nullptr, false);
        f.show();
        Belep(f, nev, jelszo);
        QVERIFY(f.isVisible());
        QCOMPARE(felhasznalo_azon, 0);
        // One failure moves the counter from 1 to 2.
        QCOMPARE(f.Probalkozas(), quint8(2));
        // A first failure only shows the label, no message box.
        QVERIFY(Dialogs::messages().isEmpty());
    }

    // Names with quotes, backslashes and accents are stored and checked as
    // they are, also in passwords.
    void kulonlegesNevek_data()
    {
        QTest::addColumn<QString>("nev");
        QTest::addColumn<QString>("jelszo");
        QTest::newRow("apostrophe") << QStringLiteral("o'brien") << QStringLiteral("o'brien");
        QTest::newRow("double quote") << QStringLiteral("a\"b") << QStringLiteral("x\"y");
        QTest::newRow("backslash") << QStringLiteral("dom\\kovacs") << QStringLiteral("c:\\titok\\");
        QTest::newRow("accents") << QStringLiteral("Győri Ödön") << QStringLiteral("árvíztűrő");
        QTest::newRow("everything") << QStringLiteral("Ő'\"\\ű") << QStringLiteral("\\'\"Ű");
    }

    void kulonlegesNevek()
    {
        QFETCH(QString, nev);
        QFETCH(QString, jelszo);
        const qint32 azon = Felhasznalo(nev, jelszo, QStringLiteral("Különleges"));
        // The stored name is read back first, proving it went into the table unchanged before the
        // log-in is tried.
        QCOMPARE(tdb->scalar(QStringLiteral("SELECT felhasznalo_loginnev FROM felhasznalok WHERE felhasznalo_azon=?"),
                             {azon})
                     .toString(),
                 nev);
        TBejelentkezesForm f(nullptr, false);
        f.show();
        // Gepel types accented letters that QTest::keyClicks would not.
        Belep(f, nev, jelszo);
        QCOMPARE(felhasznalo_azon, azon);
        QCOMPARE(AktFelhasznalo.LoginNev, nev);
    }

    // A user with the double log-in also needs the administrator's password;
    // a cancelled or wrong one is a failed attempt like any other.
    void kettosBelepes_data()
    {
        QTest::addColumn<bool>("megse");
        QTest::addColumn<QString>("adminJelszo");
        QTest::addColumn<bool>("sikeres");
        QTest::newRow("administrator's password") << false << QString() << true;
        QTest::newRow("cancelled") << true << QString() << false;
        QTest::newRow("wrong password") << false << QStringLiteral("nem ez") << false;
        // The user's own password must not pass as the administrator's.
        QTest::newRow("the user's own password") << false << QStringLiteral("titok") << false;
    }

    void kettosBelepes()
    {
        QFETCH(bool, megse);
        QFETCH(QString, adminJelszo);
        QFETCH(bool, sikeres);
        // An empty value in a data row means the configured initial administrator password, filled
        // in here at run time.
        if (adminJelszo.isEmpty())
            adminJelszo = AdminKezdo();
        const qint32 azon = Felhasznalo(QStringLiteral("kovacs"), QStringLiteral("titok"), QStringLiteral("Kovács Anna"),
                                        true);
        TBejelentkezesForm f(nullptr, false);
        f.show();
        // Typed but not submitted, so the answering timer is in place before the question can
        // appear.
        Begepel(f, QStringLiteral("kovacs"), QStringLiteral("titok"));
        bool kerdezte = false;
        QString cim;
        // The lambda captures locals by reference; it runs during the keyClick below, while they
        // are alive.
        ModalisAblakon(this, [&](QWidget *m) {
            kerdezte = true;
            cim = m->windowTitle();
            SzovegetValaszol(m, adminJelszo, megse);
        }, &f);
        // keyClick returns only after the question was answered and closed, so kerdezte can be
        // checked right away.
        QTest::keyClick(f.EditJelszo, Qt::Key_Return);
        QVERIFY(kerdezte);
        QCOMPARE(cim, QStringLiteral("Rendszergazda jelszava"));
        if (sikeres) {
            QCOMPARE(f.result(), int(QDialog::Accepted));
            QCOMPARE(felhasznalo_azon, azon);
        } else {
            QVERIFY(f.isVisible());
            QCOMPARE(felhasznalo_azon, 0);
            // A refused administrator check counts as attempt 1 and shows the same text as a wrong
            // password.
            QCOMPARE(f.LabelUzenet->text(), QStringLiteral("Rossz a felhasználói név és/vagy a jelszó! 1 próbálkozás"));
            QCOMPARE(f.Probalkozas(), quint8(2));
        }
    }

    void billentyuk()
    {
        Felhasznalo(QStringLiteral("kovacs"), QStringLiteral("titok"), QStringLiteral("Kovács Anna"));
        {
            // Enter anywhere is "Rendben", also with the focus on "Mégse".
            TBejelentkezesForm f(nullptr, false);
            f.show();
            Begepel(f, QStringLiteral("kovacs"), QStringLiteral("titok"));
            // Enter with the focus on the Mégse button still submits.
            QTest::keyClick(f.ErvenytelenitGomb, Qt::Key_Enter);
            QCOMPARE(f.result(), int(QDialog::Accepted));
            QVERIFY(felhasznalo_azon > 0);
        }
        // Reset, so each block sees only its own form's outcome.
        felhasznalo_azon = 0;
        {
            TBejelentkezesForm f(nullptr, false);
            f.show();
            Begepel(f, QStringLiteral("kovacs"), QStringLiteral("titok"));
            // Escape cancels even with valid text typed, and gives -1.
            QTest::keyClick(f.EditFelhasznalo, Qt::Key_Escape);
            QCOMPARE(f.result(), int(QDialog::Rejected));
            QCOMPARE(felhasznalo_azon, -1);
        }
        felhasznalo_azon = 0;
        {
            TBejelentkezesForm f(nullptr, false);
            f.show();
            // Mégse with nothing typed gives the same -1 and hides the form.
            f.ErvenytelenitGomb->click();
            QCOMPARE(felhasznalo_azon, -1);
            QVERIFY(f.isHidden());
        }
    }

    // A database error during the check is reported; the window stays and
    // the attempt is not counted.
    void adatbazisHiba()
    {
        Felhasznalo(QStringLiteral("kovacs"), QStringLiteral("titok"), QStringLiteral("Kovács Anna"));
        TBejelentkezesForm f(nullptr, false);
        f.show();
        // With the users table renamed the check query fails while the form stays usable; the
        // table is renamed back before the checks, so the next attempt can succeed.
        tdb->exec(QStringLiteral("RENAME TABLE felhasznalok TO felhasznalok_el"));
        Belep(f, QStringLiteral("kovacs"), QStringLiteral("titok"));
        tdb->exec(QStringLiteral("RENAME TABLE felhasznalok_el TO felhasznalok"));
        // One error box, the attempt counter still at 1 and the result untouched.
        QCOMPARE(Dialogs::messages().size(), 1);
        QCOMPARE(Dialogs::messages().first().kind, Dialogs::Kind::Error);
        QVERIFY(f.isVisible());
        QCOMPARE(f.Probalkozas(), quint8(1));
        QCOMPARE(felhasznalo_azon, 0);
        // The same window and the same input now succeed, so the error left no state behind.
        Belep(f, QStringLiteral("kovacs"), QStringLiteral("titok"));
        QVERIFY(felhasznalo_azon > 0);
    }

    // Neither the password nor the key goes into any statement.
    void jelszoNemUtazik()
    {
        // A distinctive password, so a hit in the log cannot be a coincidence.
        const QString jelszo = QStringLiteral("EzATitok-91827");
        // Double log-in, so the administrator password also goes through the check.
        Felhasznalo(QStringLiteral("kovacs"), jelszo, QStringLiteral("Kovács Anna"), true);
        QStringList naplo;
        db::SqlMonitor::setEnabled(true);
        db::SqlMonitor::setSink([&naplo](const db::SqlMonitor::Entry &e) {
            // Each statement is logged with its parameter names, not their values; the test fails
            // if the text or the names contain any secret.
            naplo << e.statement + QLatin1Char(' ') + e.parameterNames.join(QLatin1Char(','));
        });
        TBejelentkezesForm f(nullptr, false);
        f.show();
        // Set before Belep, because Belep blocks until the administrator question is answered.
        ModalisAblakon(this, [](QWidget *m) { SzovegetValaszol(m, AdminKezdo(), false); }, &f);
        Belep(f, QStringLiteral("kovacs"), jelszo);
        QVERIFY(felhasznalo_azon > 0);
        // More than three statements must be seen, so an empty log cannot pass the loop below
        // without checking anything.
        QVERIFY(naplo.size() > 3);
        for (const QString &sor : naplo) {
            QVERIFY2(!sor.contains(jelszo), qPrintable(sor));
            QVERIFY2(!sor.contains(Kulcs()), qPrintable(sor));
            QVERIFY2(!sor.contains(AdminKezdo()), qPrintable(sor));
        }
    }

    // ------------------------------------------------------------ help

    void sugo_data()
    {
        QTest::addColumn<QVariant>("beallitas");
        QTest::addColumn<QString>("cim");    // empty: nothing opened
        QTest::addColumn<QString>("uzenet"); // what is said instead
        // Default help address from the test configuration.
        const QString alap = TestDatabase::configValue(QStringLiteral("addresses"), QStringLiteral("help_login"));
        QTest::newRow("no setting") << QVariant() << alap << QString();
        // An empty value falls back to the default, like a missing one.
        QTest::newRow("empty setting") << QVariant(QString()) << alap << QString();
        QTest::newRow("own page") << QVariant(QStringLiteral("https://sugo.example.hu/belepes"))
                                  << QStringLiteral("https://sugo.example.hu/belepes") << QString();
        // Blanks only count as unfilled and are reported instead of opened.
        QTest::newRow("blanks only") << QVariant(QStringLiteral("   ")) << QString()
                                     << QStringLiteral("Nincs kitöltve honlap cím!");
        // A value that is not a web address is refused with a message naming it, and nothing is
        // opened.
        QTest::newRow("a program") << QVariant(QStringLiteral("/usr/bin/xterm")) << QString()
                                   << QStringLiteral("Érvénytelen honlap cím: /usr/bin/xterm");
    }

    void sugo()
    {
        QFETCH(QVariant, beallitas);
        QFETCH(QString, cim);
        QFETCH(QString, uzenet);
        Beallit(QStringLiteral("OnlineHelpBejelentkezes"), beallitas);
        TBejelentkezesForm f(nullptr, false);
        f.ButtonHelp->click();
        // An empty expected address selects the refusal path.
        if (cim.isEmpty()) {
            QVERIFY(Dialogs::openedUrls().isEmpty());
            QCOMPARE(Dialogs::messages().size(), 1);
            QCOMPARE(Dialogs::messages().first().text, uzenet);
        } else {
            QCOMPARE(Dialogs::openedUrls(), QList<QUrl>{QUrl(cim)});
        }
    }

    void weboldal()
    {
        TBejelentkezesForm f(nullptr, false);
        f.show();
        // The label shows the maker's address from the configuration, and a click opens that same
        // text as a URL.
        QCOMPARE(f.LabelWeb->text(), TestDatabase::configValue(QStringLiteral("addresses"), QStringLiteral("maker_web")));
        QTest::mouseClick(f.LabelWeb, Qt::LeftButton);
        QCOMPARE(Dialogs::openedUrls(), QList<QUrl>{QUrl(f.LabelWeb->text())});
    }

    // ------------------------------------------------------------ rights

    // Hidden or greyed out as the setting says; a right through a group
    // counts, one of a group the user is not in does not.
    void menuJogok_data()
    {
        QTest::addColumn<QVariant>("beallitas");
        QTest::addColumn<bool>("rejt");
        QTest::newRow("hide") << QVariant(QStringLiteral("1")) << true;
        QTest::newRow("only the first character counts") << QVariant(QStringLiteral("10")) << true;
        QTest::newRow("grey") << QVariant(QStringLiteral("0")) << false;
        QTest::newRow("no setting") << QVariant() << false;
        // Any value not starting with 1 greys the actions instead of hiding them.
        QTest::newRow("anything else") << QVariant(QStringLiteral("igen")) << false;
    }

    void menuJogok()
    {
        QFETCH(QVariant, beallitas);
        QFETCH(bool, rejt);
        Beallit(QStringLiteral("TiltottMenuPontElrejtese"), beallitas);
        const qint32 azon = Felhasznalo(QStringLiteral("kovacs"), QStringLiteral("titok"), QStringLiteral("Kovács Anna"));
        const qint32 masik = Felhasznalo(QStringLiteral("masik"), QStringLiteral("masik"), QStringLiteral("Másik"));
        // Three groups, their keys from Csoport, far above the two user keys.
        const qint32 iroda = Csoport(QStringLiteral("Iroda"));
        const qint32 muszak = Csoport(QStringLiteral("Műszak"));
        const qint32 idegen = Csoport(QStringLiteral("Idegen"));
        Tag(iroda, azon);
        Tag(muszak, azon, QStringLiteral("Valami mas"));     // not a group membership
        Jog(azon, 1, 0);                                     // own right
        Jog(iroda, 4, 1);                                    // through the group
        Jog(muszak, 5, 1);                                   // link of another kind
        Jog(idegen, 7, 1);                                   // group of others
        Jog(masik, 8, 0);                                    // right of another user
        Jog(azon, 9, 1);                                     // a group row whose key equals the user's
        Jog(iroda, 3, 0);                                    // a user row whose key equals the group's
        // an action hidden before stays hidden when only greyed out
        Action(QStringLiteral("ActionTorzs"))->setVisible(false);
        Action(QStringLiteral("ActionTermek"))->setVisible(false);

        MenuJogokAlkalmaz(azon);

        // The two actions expected to come from the own right and the right through the group.
        const QSet<QString> jogos{QStringLiteral("ActionMunkalap"), QStringLiteral("ActionCegadat")};
        for (QAction *a : foablak->ActionManager()) {
            const bool van = jogos.contains(a->objectName());
            // Every action is checked: enabled exactly when it has a right.
            QVERIFY2(a->isEnabled() == van, qPrintable(a->objectName()));
            // With hiding on, visibility equals the right; with greying, visibility stays as it
            // was, so only the two actions hidden beforehand are invisible.
            if (rejt) {
                QVERIFY2(a->isVisible() == van, qPrintable(a->objectName()));
            } else {
                const bool elrejtettuk = a->objectName() == QStringLiteral("ActionTorzs")
                    || a->objectName() == QStringLiteral("ActionTermek");
                QVERIFY2(a->isVisible() == !elrejtettuk, qPrintable(a->objectName()));
            }
        }
    }

    // Rights are applied afresh at every log-in: a right taken away since
    // the last one is gone, a hidden action that got a right comes back.
    void menuJogokUjra()
    {
        Beallit(QStringLiteral("TiltottMenuPontElrejtese"), QStringLiteral("1"));
        const qint32 azon = Felhasznalo(QStringLiteral("kovacs"), QStringLiteral("titok"), QStringLiteral("Kovács Anna"));
        Jog(azon, 1, 0);
        // ActionVarosok has no right yet and is hidden.
        MenuJogokAlkalmaz(azon);
        QVERIFY(!Action(QStringLiteral("ActionVarosok"))->isVisible());
        // All rights are removed and a different one is given, then the rights are applied again
        // to the same window.
        tdb->exec(QStringLiteral("DELETE FROM felhasznalo_jogok"));
        Jog(azon, 2, 0);
        MenuJogokAlkalmaz(azon);
        QVERIFY(Action(QStringLiteral("ActionVarosok"))->isVisible());
        QVERIFY(Action(QStringLiteral("ActionVarosok"))->isEnabled());
        // ActionMunkalap, which the new right does not allow, is hidden and disabled again.
        QVERIFY(!Action(QStringLiteral("ActionMunkalap"))->isVisible());
        QVERIFY(!Action(QStringLiteral("ActionMunkalap"))->isEnabled());
    }

    // The log-in applies the rights of the user who logged in.
    void belepesJogokkal()
    {
        Beallit(QStringLiteral("TiltottMenuPontElrejtese"), QStringLiteral("1"));
        const qint32 azon = Felhasznalo(QStringLiteral("kovacs"), QStringLiteral("titok"), QStringLiteral("Kovács Anna"));
        // Right 13 alone; the log-in itself must apply it, so of the actions checked only
        // ActionTeljesNaploMegtekintes is visible.
        Jog(azon, 13, 0);
        TBejelentkezesForm f(nullptr, false);
        f.show();
        Belep(f, QStringLiteral("kovacs"), QStringLiteral("titok"));
        QCOMPARE(felhasznalo_azon, azon);
        QVERIFY(Action(QStringLiteral("ActionTeljesNaploMegtekintes"))->isVisible());
        QVERIFY(!Action(QStringLiteral("ActionMunkalap"))->isVisible());
        QVERIFY(!Action(QStringLiteral("ActionFelhasznalok"))->isVisible());
    }

    // ------------------------------------------------------------ administrator

    // Re-created at every window creation, once, with every action's right;
    // its changed password and the rights of others stay.
    void rendszergazda()
    {
        const qint32 kovacs = Felhasznalo(QStringLiteral("kovacs"), QStringLiteral("titok"), QStringLiteral("Kovács Anna"));
        // A plain user with one right, to show that the rights of others are left alone.
        Jog(kovacs, 1, 0);
        { TBejelentkezesForm f(nullptr, false); }
        const qint32 admin = tdb->scalar(QStringLiteral("SELECT felhasznalo_azon FROM felhasznalok "
                                                        "WHERE felhasznalo_loginnev='rendszergazda'"))
                                 .toInt();
        QVERIFY(admin > 0);
        // The administrator row carries a note saying it cannot be deleted.
        QCOMPARE(tdb->scalar(QStringLiteral("SELECT felhasznalo_megjegyzes FROM felhasznalok WHERE felhasznalo_azon=?"),
                             {admin})
                     .toString(),
                 QStringLiteral("Nem törölhető felhasználó"));
        // stored as the server would store the initial password
        QCOMPARE(tdb->scalar(QStringLiteral("SELECT felhasznalo_jelszo = AES_ENCRYPT(?, ?) FROM felhasznalok "
                                            "WHERE felhasznalo_azon=?"),
                             {AdminKezdo(), Kulcs(), admin})
                     .toInt(),
                 1);

        // the administrator changes its password and name; a group happens to share its key
        tdb->exec(QStringLiteral("UPDATE felhasznalok SET felhasznalo_jelszo=AES_ENCRYPT('uj jelszo', ?), "
                                 "felhasznalo_nev='Valaki' WHERE felhasznalo_azon=?"),
                  {Kulcs(), admin});
        // Right 3 is removed, so the re-creation has to put it back.
        tdb->exec(QStringLiteral("DELETE FROM felhasznalo_jogok WHERE fj_felhasznalo_azon=? AND fj_jogosultsag_azon=3"),
                  {admin});
        // As van must equal the set of action tags below, this own-right row can remain only if
        // some action carries tag 99.
        Jog(admin, 99, 0);
        // A group-type row under the administrator's key, which the re-creation must leave in
        // place (counted below).
        Jog(admin, 4, 1);
        { TBejelentkezesForm f(nullptr, false); }

        QCOMPARE(tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM felhasznalok WHERE felhasznalo_loginnev='rendszergazda'"))
                     .toInt(),
                 1);
        QCOMPARE(tdb->scalar(QStringLiteral("SELECT felhasznalo_azon FROM felhasznalok "
                                            "WHERE felhasznalo_loginnev='rendszergazda'"))
                     .toInt(),
                 admin);
        // The name is reset to rendszergazda, while the password below is kept.
        QCOMPARE(tdb->scalar(QStringLiteral("SELECT felhasznalo_nev FROM felhasznalok WHERE felhasznalo_azon=?"), {admin})
                     .toString(),
                 QStringLiteral("rendszergazda"));
        QCOMPARE(tdb->scalar(QStringLiteral("SELECT felhasznalo_jelszo = AES_ENCRYPT('uj jelszo', ?) FROM felhasznalok "
                                            "WHERE felhasznalo_azon=?"),
                             {Kulcs(), admin})
                     .toInt(),
                 1);
        // The expected own rights are the tags of all actions.
        QSet<int> vart;
        for (QAction *a : foablak->ActionManager())
            vart.insert(TMainForm::Tag(a));
        QSet<int> van;
        QSqlQuery q = tdb->exec(QStringLiteral("SELECT fj_jogosultsag_azon FROM felhasznalo_jogok "
                                               "WHERE fj_felhasznalo_azon=? AND tipus=0"),
                                {admin});
        // sorok counts the rows, catching duplicates that the set would hide.
        int sorok = 0;
        while (q.next()) {
            van.insert(q.value(0).toInt());
            ++sorok;
        }
        QCOMPARE(van, vart);
        QCOMPARE(sorok, int(vart.size())); // no duplicates
        QCOMPARE(tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM felhasznalo_jogok WHERE fj_felhasznalo_azon=? "
                                            "AND tipus=1 AND fj_jogosultsag_azon=4"),
                             {admin})
                     .toInt(),
                 1);
        // kovacs keeps exactly its one right.
        QCOMPARE(tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM felhasznalo_jogok WHERE fj_felhasznalo_azon=?"),
                             {kovacs})
                     .toInt(),
                 1);
        // The re-creation writes nothing to the status bar.
        QVERIFY(ui::StatusPanel::text().isEmpty());

        // logs in with the changed password only
        TBejelentkezesForm f(nullptr, false);
        f.show();
        Belep(f, QStringLiteral("rendszergazda"), AdminKezdo());
        // The result stays 0 after the refused attempt, because the form is still open.
        QCOMPARE(felhasznalo_azon, 0);
        Belep(f, QStringLiteral("rendszergazda"), QStringLiteral("uj jelszo"));
        QCOMPARE(felhasznalo_azon, admin);
        // With every right, every action is visible and enabled.
        for (QAction *a : foablak->ActionManager())
            QVERIFY2(a->isEnabled() && a->isVisible(), qPrintable(a->objectName()));
    }

    // An administrator row left without any password gets the initial one.
    void rendszergazdaJelszoNelkul()
    {
        // An administrator row whose password column is NULL.
        tdb->exec(QStringLiteral("INSERT INTO felhasznalok (felhasznalo_loginnev,felhasznalo_nev) "
                                 "VALUES ('rendszergazda','x')"));
        // Called directly, without a form.
        RendszergazdaUjraGeneral();
        QCOMPARE(tdb->scalar(QStringLiteral("SELECT felhasznalo_jelszo = AES_ENCRYPT(?, ?) FROM felhasznalok "
                                            "WHERE felhasznalo_loginnev='rendszergazda'"),
                             {AdminKezdo(), Kulcs()})
                     .toInt(),
                 1);
    }

    // ------------------------------------------------------------ start-up step

    void inditasBelepes()
    {
        const qint32 azon = Felhasznalo(QStringLiteral("kovacs"), QStringLiteral("titok"), QStringLiteral("Kovács Anna"));
        foablak->setWindowTitle(TMainForm::TervezettCim);
        bool latta = false;
        // The timer types the log-in, because Bejelentkeztet returns only after its modal form has
        // closed.
        ModalisAblakon(this, [&](QWidget *m) {
            auto *f = qobject_cast<TBejelentkezesForm *>(m);
            // The timer is already stopped here, so a first modal window that is not the form ends
            // the search without typing.
            if (!f)
                return;
            latta = true;
            // The program name on the form is set by the start-up step.
            QCOMPARE(f->LabelProgramNev->text(), QStringLiteral("Fumaro"));
            Belep(*f, QStringLiteral("kovacs"), QStringLiteral("titok"));
        });
        // True after a successful log-in.
        QVERIFY(Bejelentkeztet(*foablak));
        QVERIFY(latta);
        QCOMPARE(felhasznalo_azon, azon);
        QCOMPARE(foablak->windowTitle(), TMainForm::TervezettCim + QStringLiteral(" Felhasználó:Kovács Anna"));
        QVERIFY(!foablak->Ribbon()->isHidden());
    }

    // The third failure and "Mégse" end the start-up with -1.
    void inditasFeladva_data()
    {
        QTest::addColumn<bool>("haromszorRossz");
        QTest::newRow("three failures") << true;
        QTest::newRow("cancel") << false;
    }

    void inditasFeladva()
    {
        QFETCH(bool, haromszorRossz);
        Felhasznalo(QStringLiteral("kovacs"), QStringLiteral("titok"), QStringLiteral("Kovács Anna"));
        ModalisAblakon(this, [&](QWidget *m) {
            auto *f = qobject_cast<TBejelentkezesForm *>(m);
            if (!f)
                return;
            if (!haromszorRossz) {
                f->ErvenytelenitGomb->click();
                return;
            }
            // The third failure closes the form.
            for (int i = 0; i < 3; ++i)
                Belep(*f, QStringLiteral("kovacs"), QStringLiteral("rossz"));
        });
        // Giving up returns false and leaves the title and the hidden ribbon as they were.
        QVERIFY(!Bejelentkeztet(*foablak));
        QCOMPARE(felhasznalo_azon, -1);
        QCOMPARE(foablak->windowTitle(), TMainForm::TervezettCim);
        QVERIFY(foablak->Ribbon()->isHidden());
    }
};

int main(int argc, char **argv)
{
    // The application object has to exist before any widget is built.
    ui::GuardedApplication app(argc, argv);
    TstBejelentkezes t;
    // qExec runs each private slot in the order declared, with init and cleanup around each one
    // and data slots feeding their rows.
    return QTest::qExec(&t, argc, argv);
}

#include "tst_bejelentkezes.moc"
