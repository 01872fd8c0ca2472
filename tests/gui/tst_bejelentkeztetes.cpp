/*
 * Checks the log-in step of start-up. A polling timer waits for the modal log-in window and fills
 * it in or cancels it while Bejelentkeztet(form) runs and reports whether someone got in. Results
 * are read from the global user id, AktFelhasznalo, the main window's title and ribbon, and the
 * recorded dialog list. init resets those globals and empties the users table, so each case
 * inserts the users it needs before calling Bejelentkeztet.
 */
#include "adatteszt.h"
#include "app/bejelentkeztetes.h"
#include "app/tmainform.h"

#include "data/aktfelhasznalo.h"
#include "data/kapcsolat.h"
#include "data/taroltejarasmeghivas.h"
#include "db/connection.h"
#include "login/tbejelentkezesform.h"
#include "testdatabase.h"
#include "widgets/dialogs.h"
#include "widgets/guardedapplication.h"
#include "widgets/ribbon.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using ui::Dialogs;

namespace {

// Drives the log-in window once it is up.
void BelepesAblakon(QObject *tulaj, std::function<void(TBejelentkezesForm &)> fn)
{
    // Parented to the owner, so a timer whose window never appears is deleted with the test object
    // rather than left running.
    auto *t = new QTimer(tulaj);
    t->setInterval(20);
    // The timer itself is the context object, so the connection ends when the timer is deleted.
    QObject::connect(t, &QTimer::timeout, t, [t, fn] {
        auto *f = qobject_cast<TBejelentkezesForm *>(QApplication::activeModalWidget());
        // Ticks before the log-in form is the visible, active modal widget do nothing; polling
        // every 20 ms covers the time until Bejelentkeztet opens it.
        if (!f || !f->isVisible())
            return;
        // Stopped before fn runs, so the form is driven only once, even if the button fn clicks
        // keeps the event loop spinning.
        t->stop();
        // deleteLater rather than delete, because this code runs inside the timer's own timeout
        // slot.
        t->deleteLater();
        fn(*f);
    });
    t->start();
}

} // namespace

// The log-in step of the start-up: the log-in window decides; nobody gets in
// without it.
class TstBejelentkeztetes : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> tdb;
    QTemporaryDir programDir;

private slots:
    void initTestCase()
    {
        tdb = std::make_unique<TestDatabase>(QStringLiteral("belepes"));
        REQUIRE_TEST_DB(*tdb);
        Dialogs::setTestMode({});
        MyConnectionTesztre(*tdb);
        // the warehouse twin of the test's database, as the installer names it
        qputenv("FUMARO_PROGRAM_DIR", programDir.path().toUtf8());
        // The INI names the warehouse database; administrator() checks that the warehouse
        // connection reached exactly that database.
        QFile ini(programDir.filePath(QStringLiteral("adatbazis.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Raktar kapcsolodas]\ndb=%1\n").arg(tdb->uzletName()).toUtf8());
    }

    void init()
    {
        Dialogs::clear();
        // Stale globals from an earlier case could make a failed log-in look like a success;
        // noAdministrator expects -1, so the call under test must set the id itself.
        felhasznalo_azon = 0;
        AktFelhasznalo = TAktFelhasznalo();
        tdb->exec(QStringLiteral("DELETE FROM felhasznalok"));
    }

    // The administrator (re-created with the initial password) logs in.
    void administrator()
    {
        // The administrator's row has id 7, which a successful log-in must copy into the global
        // id.
        tdb->exec(QStringLiteral("INSERT INTO felhasznalok(felhasznalo_azon,felhasznalo_loginnev,felhasznalo_nev,"
                                 "felhasznalo_telefonszam,felhasznalo_email) VALUES (7,'rendszergazda',"
                                 "'Rendszer Gazda','+36 1 234 5678','rg@example.hu')"));
        TMainForm form;
        BelepesAblakon(this, [](TBejelentkezesForm &f) {
            f.EditFelhasznalo->setText(QStringLiteral("rendszergazda"));
            f.EditJelszo->setText(
                TestDatabase::configValue(QStringLiteral("secrets"), QStringLiteral("admin_initial_password")));
            f.RendbenGomb->click();
        });
        QVERIFY(Bejelentkeztet(form));
        QCOMPARE(felhasznalo_azon, 7);
        QCOMPARE(AktFelhasznalo.LoginNev, QStringLiteral("rendszergazda"));
        // The user name is expected to equal the login name, not the stored full name.
        QCOMPARE(AktFelhasznalo.FelhasznaloNev, QStringLiteral("rendszergazda"));
        QCOMPARE(AktFelhasznalo.Telefonszam, QStringLiteral("+36 1 234 5678"));
        QCOMPARE(AktFelhasznalo.Email, QStringLiteral("rg@example.hu"));
        QCOMPARE(form.windowTitle(), TMainForm::TervezettCim + QStringLiteral(" Felhasználó:rendszergazda"));
        QVERIFY(!form.Ribbon()->isHidden());
        QVERIFY(Dialogs::messages().isEmpty());
        // the warehouse connection is opened once, here
        QVERIFY(ConnectionRaktarNyitva());
        QCOMPARE(SqlHivKapcsolattal(QStringLiteral("database()"), QStringLiteral("fuggv"), ConnectionRaktar()), tdb->uzletName());
        // Closed here because only the log-in under test opened it.
        ConnectionRaktar().close();
    }

    // Giving up the log-in leaves nobody logged in and the main window as it was.
    void noAdministrator()
    {
        tdb->exec(QStringLiteral("INSERT INTO felhasznalok(felhasznalo_loginnev,felhasznalo_nev) "
                                 "VALUES ('kovacs','Kovács Anna')"));
        TMainForm form;
        BelepesAblakon(this, [](TBejelentkezesForm &f) { f.ErvenytelenitGomb->click(); });
        QVERIFY(!Bejelentkeztet(form));
        // -1 rather than the 0 left by init shows that the failed log-in wrote the id.
        QCOMPARE(felhasznalo_azon, -1);
        QCOMPARE(form.windowTitle(), TMainForm::TervezettCim);
        QVERIFY(form.Ribbon()->isHidden());
        QVERIFY(Dialogs::messages().isEmpty());
    }
};

int main(int argc, char **argv)
{
    // The application object must be a GuardedApplication, so this main is written by hand instead
    // of using the QTest main macro.
    ui::GuardedApplication app(argc, argv);
    TstBejelentkeztetes t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_bejelentkeztetes.moc"
