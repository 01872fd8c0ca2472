// A new worksheet with its chimneys saved while the server goes away: the
// program goes on, nothing is half-written, the buffers keep every typed
// value, and the next press once the server is back stores it once.
#include "adatteszt.h"
#include "privateserver.h"

#include "data/aktfelhasznalo.h"
#include "data/kapcsolat.h"
#include "db/connection.h"
#include "db/dberror.h"
#include "db/memdataset.h"
#include "db/sqldataset.h"
#include "worksheets/munkalapadatok.h"
#include "worksheets/munkalapnaplo.h"
#include "worksheets/ujmunkalap.h"

#include <QSqlQuery>
#include <QTest>

#include <memory>

// Runs on a private server that the test stops and restarts in the middle of a save, with the
// check connection reopened afterwards.
class TstMentesMegszakad : public QObject
{
    Q_OBJECT

    PrivateServer m_server{3350, 3359};
    std::unique_ptr<TestDatabase> tdb;

    // The test's administrator connection went with the old server.
    void AdminUjra()
    {
        // The administrator connection is named after the test database. The stale handle is
        // closed before openAdmin reconnects it.
        const QString nev = QStringLiteral("admin_") + tdb->kemenyName();
        QSqlDatabase::database(nev, false).close();
        QVERIFY(tdb->openAdmin(nev).isOpen());
    }
    int Szam(const QString &sql) { return tdb->scalar(sql).toInt(); }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        KomponensSzovegekTelepit();
        // Test databases are created on the private server started here, so stopping it cuts off
        // both the program's connection and the checks.
        QVERIFY2(m_server.start(), qPrintable(m_server.output()));
        m_server.useForTestDatabases();
        tdb = std::make_unique<TestDatabase>(QStringLiteral("megszakad"));
        REQUIRE_TEST_DB(*tdb);
        MyConnectionTesztre(*tdb);
        ui::Dialogs::setTestMode(MindigIgen);
        // The current user's fields and felhasznalo_azon are set to the same id 3 before any save.
        AktFelhasznalo.Azon = 3;
        AktFelhasznalo.LoginNev = QStringLiteral("kovacs");
        AktFelhasznalo.FelhasznaloNev = QStringLiteral("Kovács Éva");
        felhasznalo_azon = 3;
    }
    void cleanupTestCase()
    {
        // The test database and the connection are closed before the server stops.
        tdb.reset();
        MyConnection().close();
        m_server.stop();
    }
    void init()
    {
        // Empties the three tables whose row counts every test checks.
        for (const char *t : {"munkalap", "kemeny", "naplozas"})
            tdb->exec(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    }

    // stage: which post of the save finds the server gone ("munkalap" 2 is
    // the worksheet's second post, "kemeny" n the n-th chimney's);
    // restart: the server is back at once, else it stays down until the
    // test starts it again.
    void szerverLeallMentesKozben_data()
    {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<int>("hanyadik");
        QTest::addColumn<bool>("ujraindul");
        QTest::addColumn<bool>("naplozas");
        QTest::newRow("munkalap 2. post, leáll") << "munkalap" << 2 << false << false;
        QTest::newRow("munkalap 2. post, újraindul") << "munkalap" << 2 << true << false;
        QTest::newRow("1. kémény, újraindul") << "kemeny" << 1 << true << false;
        QTest::newRow("2. kémény, újraindul") << "kemeny" << 2 << true << false;
        QTest::newRow("2. kémény, leáll") << "kemeny" << 2 << false << false;
        QTest::newRow("5. kémény, leáll, naplózással") << "kemeny" << 5 << false << true;
    }
    void szerverLeallMentesKozben()
    {
        QFETCH(QString, tabla);
        QFETCH(int, hanyadik);
        QFETCH(bool, ujraindul);
        QFETCH(bool, naplozas);

        TMunkalapAdatok adatok;
        QObject kontextus;
        if (naplozas)
            MunkalapNaplozasBekapcsol(adatok.MunkalapQuery, adatok.KemenyQuery, &kontextus);
        adatok.SetFazis(QStringLiteral("FelmeresreVar"));
        adatok.MunkalapNyit();
        adatok.ReszletekNyit();

        TUjMunkalap uj;
        // Fills the new worksheet's buffers: one worksheet row, then five chimneys with lengths
        // 2.5 * i, that is 2.5, 5, 7.5, 10 and 12.5.
        db::MemDataSet *m = uj.MunkalapPuffer();
        m->edit();
        m->setValue(QStringLiteral("munkalap_cegnev"), QStringLiteral("Hálózat Kft."));
        m->setValue(QStringLiteral("munkalap_utca"), QStringLiteral("Szél utca 5."));
        m->post();
        QStringList kemenyek;
        for (int i = 1; i <= 5; ++i) {
            kemenyek << QStringLiteral("kémény %1").arg(i);
            db::MemDataSet *k = uj.KemenyPuffer();
            k->append();
            k->setValue(QStringLiteral("kemeny_megjegyzes"), kemenyek.last());
            k->setValue(QStringLiteral("kemeny_teljes_hossz"), 2.5 * i);
            k->post();
        }
        // Moves the chimney cursor to a chosen row, so the check after the failure shows the
        // position survives the failed save.
        uj.KemenyPuffer()->moveTo(3);

        db::SqlDataSet *cel = tabla == QLatin1String("munkalap") ? adatok.MunkalapQuery : adatok.KemenyQuery;
        int postok = 0;
        bool megtortent = false;
        // Counts the posts on the chosen data set and cuts the server just before the hanyadik-th
        // post; for example, "kemeny" 5 means the fifth chimney. The megtortent flag stops this
        // from firing again during the second save, while postok keeps counting.
        cel->addHook(db::DataSet::Event::BeforePost, &kontextus, [&](db::DataSet &) {
            if (++postok != hanyadik || megtortent)
                return;
            megtortent = true;
            QVERIFY2(ujraindul ? m_server.restart() : m_server.stop(), qPrintable(m_server.output()));
        });

        bool hiba = false;
        try {
            uj.Ment(adatok);
        } catch (const db::DbError &e) {
            hiba = true;
            QVERIFY2(db::isConnectionLost(e.code()), qPrintable(QString::number(e.code()) + e.text()));
            QVERIFY2(e.text().startsWith(QStringLiteral("Megszakadt a kapcsolat")), qPrintable(e.text()));
            QVERIFY2(e.text().contains(QStringLiteral("nem történt meg")), qPrintable(e.text()));
        }
        // Both flags must hold: the hook fired, and the save ended in a lost-connection error.
        QVERIFY(megtortent);
        QVERIFY(hiba);

        // the buffers exactly as typed, the mode still that of a new worksheet
        QVERIFY(uj.MentettAzon().isEmpty());
        QCOMPARE(m->state(), db::DataSet::State::Browse);
        QCOMPARE(m->asString(QStringLiteral("munkalap_azon")), QStringLiteral("Nem mentett"));
        QCOMPARE(m->asString(QStringLiteral("munkalap_cegnev")), QStringLiteral("Hálózat Kft."));
        QCOMPARE(m->asString(QStringLiteral("munkalap_utca")), QStringLiteral("Szél utca 5."));
        db::MemDataSet *k = uj.KemenyPuffer();
        QCOMPARE(k->state(), db::DataSet::State::Browse);
        QCOMPARE(k->recNo(), 3);
        QCOMPARE(k->columnValues(QStringLiteral("kemeny_megjegyzes")).size(), 5);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(k->record(i).asString(QStringLiteral("kemeny_megjegyzes")), kemenyek.at(i));
        // the window's data sets as they were: no half-made row left to post
        QVERIFY(!adatok.MunkalapQuery->isEditing());
        QVERIFY(!adatok.KemenyQuery->isEditing());
        // No half-made worksheet row is left in the window's data set to be posted again.
        QCOMPARE(adatok.MunkalapQuery->recordCount(), 0);

        if (!ujraindul)
            QVERIFY2(m_server.start(), qPrintable(m_server.output()));
        // The administrator connection went with the old server, so it is reopened before the
        // counts are checked.
        AdminUjra();
        // All three counts are zero, including the log, so the interrupted save left nothing
        // half-written.
        QCOMPARE(Szam(QStringLiteral("select count(*) from munkalap")), 0);
        QCOMPARE(Szam(QStringLiteral("select count(*) from kemeny")), 0);
        QCOMPARE(Szam(QStringLiteral("select count(*) from naplozas")), 0);

        // the second press, with the server back, stores it once
        const QString azon = uj.Ment(adatok);
        QVERIFY(!azon.isEmpty());
        // A second press returns the same id and stores nothing more, since the worksheet count is
        // still 1 afterwards.
        QCOMPARE(uj.Ment(adatok), azon);
        QCOMPARE(Szam(QStringLiteral("select count(*) from munkalap")), 1);
        QCOMPARE(tdb->scalar(QStringLiteral("select munkalap_cegnev from munkalap")).toString(),
                 QStringLiteral("Hálózat Kft."));
        QStringList tarolt;
        QSqlQuery q = tdb->exec(QStringLiteral("select kemeny_megjegyzes from kemeny where kemeny_munkalap_azon = ? "
                                               "order by kemeny_azon"), {azon});
        while (q.next())
            tarolt << q.value(0).toString();
        QCOMPARE(tarolt, kemenyek);
        // With logging on, the log holds 7 rows, all from the successful save, because it was
        // empty after the failure.
        QCOMPARE(Szam(QStringLiteral("select count(*) from naplozas")), naplozas ? 7 : 0);
    }
};

QTEST_MAIN(TstMentesMegszakad)
#include "tst_mentesmegszakad.moc"
