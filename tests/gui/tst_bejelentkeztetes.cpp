#include "app/bejelentkeztetes.h"
#include "app/tmainform.h"

#include "data/aktfelhasznalo.h"
#include "data/kapcsolat.h"
#include "db/connection.h"
#include "testdatabase.h"
#include "widgets/dialogs.h"
#include "widgets/guardedapplication.h"
#include "widgets/ribbon.h"

#include <QTest>

#include <memory>

using ui::Dialogs;

// The log-in step of the start-up. Development builds log in the
// administrator by its row; other builds must not log anybody in.
class TstBejelentkeztetes : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> tdb;

private slots:
    void initTestCase()
    {
        tdb = std::make_unique<TestDatabase>(QStringLiteral("belepes"));
        REQUIRE_TEST_DB(*tdb);
        Dialogs::setTestMode({});
        db::ConnectionParams p;
        p.host = QStringLiteral("127.0.0.1");
        p.port = qEnvironmentVariableIntValue("FUMARO_DB_PORT");
        p.database = tdb->kemenyName();
        p.user = TestDatabase::configValue(QStringLiteral("database"), QStringLiteral("user"));
        p.password = TestDatabase::configValue(QStringLiteral("database"), QStringLiteral("password"));
        MyConnectionMegnyit(p);
    }

    void init()
    {
        Dialogs::clear();
        felhasznalo_azon = 0;
        AktFelhasznalo = TAktFelhasznalo();
        tdb->exec(QStringLiteral("DELETE FROM felhasznalok"));
    }

    void administrator()
    {
        tdb->exec(QStringLiteral("INSERT INTO felhasznalok(felhasznalo_azon,felhasznalo_loginnev,felhasznalo_nev,"
                                 "felhasznalo_telefonszam,felhasznalo_email) VALUES (7,'rendszergazda',"
                                 "'Rendszer Gazda','+36 1 234 5678','rg@example.hu')"));
        TMainForm form;
        const bool ok = Bejelentkeztet(form);
#ifdef FUMARO_DEV_LOGIN
        QVERIFY(ok);
        QCOMPARE(felhasznalo_azon, 7);
        QCOMPARE(AktFelhasznalo.LoginNev, QStringLiteral("rendszergazda"));
        QCOMPARE(AktFelhasznalo.FelhasznaloNev, QStringLiteral("Rendszer Gazda"));
        QCOMPARE(AktFelhasznalo.Telefonszam, QStringLiteral("+36 1 234 5678"));
        QCOMPARE(AktFelhasznalo.Email, QStringLiteral("rg@example.hu"));
        QCOMPARE(form.windowTitle(), TMainForm::TervezettCim + QStringLiteral(" Felhasználó:Rendszer Gazda"));
        QVERIFY(!form.Ribbon()->isHidden());
        QVERIFY(Dialogs::messages().isEmpty());
#else
        QVERIFY(!ok);
        QCOMPARE(felhasznalo_azon, -1);
        QCOMPARE(form.windowTitle(), TMainForm::TervezettCim);
        QCOMPARE(Dialogs::messages().size(), 1);
#endif
    }

    void noAdministrator()
    {
        tdb->exec(QStringLiteral("INSERT INTO felhasznalok(felhasznalo_loginnev,felhasznalo_nev) "
                                 "VALUES ('kovacs','Kovács Anna')"));
        TMainForm form;
        QVERIFY(!Bejelentkeztet(form));
        QCOMPARE(felhasznalo_azon, -1);
        QCOMPARE(form.windowTitle(), TMainForm::TervezettCim);
        QVERIFY(form.Ribbon()->isHidden());
        QCOMPARE(Dialogs::messages().size(), 1);
        QCOMPARE(Dialogs::messages().first().kind, Dialogs::Kind::Warning);
    }
};

int main(int argc, char **argv)
{
    ui::GuardedApplication app(argc, argv);
    TstBejelentkeztetes t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_bejelentkeztetes.moc"
