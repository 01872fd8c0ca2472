/*
 * Tests AdatbazisKapcsolodas and the warehouse connection against the test server. INI files in a
 * temporary program folder, or a local settings database, describe where to connect, and recorded
 * dialog messages are checked. init gives every slot a fresh folder, clears the messages and
 * closes the main connection, so each slot logs in anew. cleanup turns the SQL monitor off after
 * each slot. The warehouse connection is closed by the slots that use it.
 */
#include "adatteszt.h"

#include "data/kapcsolat.h"
#include "data/lokalisadatbazis.h"
#include "data/taroltejarasmeghivas.h"
#include "data/telepitesibeallitasok.h"
#include "db/sqlmonitor.h"
#include "widgets/dialogs.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TstKapcsolat : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<QTemporaryDir> m_dir;

    // The port the test server listens on, read from the environment.
    QString port() const { return qEnvironmentVariable("FUMARO_DB_PORT"); }

    // Writes an INI file into this slot's program folder; a name other than the default is used
    // for the alternative file.
    void iniIr(const QString &tartalom, const QString &nev = QStringLiteral("adatbazis.ini"))
    {
        QFile f(m_dir->path() + QLatin1Char('/') + nev);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(tartalom.toUtf8());
    }

    QStringList uzenetek() const
    {
        QStringList r;
        for (const auto &m : ui::Dialogs::messages())
            r << m.text;
        return r;
    }

private slots:
    void initTestCase()
    {
        ui::Dialogs::setTestMode([](const ui::Dialogs::Message &) { return true; });
        m_db = std::make_unique<TestDatabase>(QStringLiteral("kapcsolat"));
        REQUIRE_TEST_DB(*m_db);
        // Loads the installation settings once, before any slot reads the user or password from
        // them.
        TTelepitesiBeallitasok::Ujraolvas();
    }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        qputenv("FUMARO_PROGRAM_DIR", m_dir->path().toUtf8());
        ui::Dialogs::clear();
        // Closes the named connection without opening it, so a login from an earlier slot does not
        // carry over.
        QSqlDatabase::database(MyConnectionNev, false).close();
    }

    // An empty command line switches the SQL monitor off.
    void cleanup() { SqlMonitorBeallit(TParancssor()); }

    // Every way of not getting in ends in the same message with the port.
    void sikertelen_data()
    {
        QTest::addColumn<QString>("portSzoveg");
        QTest::newRow("nothing listens") << QStringLiteral("1");
        QTest::newRow("not a number") << QStringLiteral("33o7");
        QTest::newRow("out of range") << QStringLiteral("70000");
        QTest::newRow("zero") << QStringLiteral("0");
        QTest::newRow("negative") << QStringLiteral("-3306");
        QTest::newRow("empty") << QString();
    }
    void sikertelen()
    {
        QFETCH(QString, portSzoveg);
        // The port text is placed into the file as is, even when empty or not a number.
        iniIr(QStringLiteral("[Általános adatok]\nTcpIp=127.0.0.1\nPort=%1\ndb=%2\n").arg(portSzoveg, m_db->kemenyName()));
        QVERIFY(!AdatbazisKapcsolodas(ParancssorFeldolgoz({QStringLiteral("fumaro")})));
        // The message ends with the port exactly as it was written, so an empty port leaves only
        // the trailing blank.
        QCOMPARE(uzenetek(), QStringList{QStringLiteral("Nem sikerült az adatbázishoz kapcsolódni! ") + portSzoveg});
        QVERIFY(!MyConnection().isOpen());
    }

    void rosszJelszo()
    {
        // The local settings database in the program folder takes the place of an INI file here.
        auto k = TLokalisAdatbazis::Megnyit(m_dir->path() + QStringLiteral("/adbs.qrv"), true);
        QVERIFY(k);
        const QVariantList sorok{QStringLiteral("tcpip"), QStringLiteral("localhost"), QStringLiteral("port"), port(),
                                 QStringLiteral("db"), m_db->kemenyName(), QStringLiteral("db_user"),
                                 TestDatabase::configValue(QStringLiteral("database"), QStringLiteral("user")),
                                 QStringLiteral("db_password"), QStringLiteral("nem ez a jelszo")};
        // The list holds name and value pairs, so i steps by two and each pass inserts one row.
        for (int i = 0; i < sorok.size(); i += 2)
            k->Vegrehajt(QStringLiteral("insert into beallitasok values(?, ?)"), {sorok.at(i), sorok.at(i + 1)});
        // Drops the handle before connecting.
        k.reset();
        QVERIFY(!AdatbazisKapcsolodas(ParancssorFeldolgoz({QStringLiteral("fumaro")})));
        QCOMPARE(uzenetek(), QStringList{QStringLiteral("Nem sikerült az adatbázishoz kapcsolódni! ") + port()});
    }

    // INI only: "localhost", the port and the database; the installation's
    // user logs in. The monitor writes its file without the password.
    void sikeresIniAlapjan()
    {
        iniIr(QStringLiteral("[Általános adatok]\nTcpIp=localhost\nPort=%1\ndb=%2\n").arg(port(), m_db->kemenyName()));
        // The second command-line word "mon11" turns on the SQL monitor for this login.
        QVERIFY(AdatbazisKapcsolodas(ParancssorFeldolgoz({QStringLiteral("fumaro"), QStringLiteral("mon11")})));
        QVERIFY(uzenetek().isEmpty());
        QVERIFY(MyConnection().isOpen());
        QCOMPARE(SqlHiv(QStringLiteral("database()"), QStringLiteral("fuggv")), m_db->kemenyName());
        QVERIFY(db::SqlMonitor::isEnabled());
        // Turns the monitor off before its log is read.
        SqlMonitorBeallit(TParancssor());

        QFile log(m_dir->path() + QStringLiteral("/sqlmonitor.log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString tartalom = QString::fromUtf8(log.readAll());
        QVERIFY2(tartalom.contains(QStringLiteral("CONNECT")) && tartalom.contains(QStringLiteral("select database() Vissza")),
                 qPrintable(tartalom));
        const QString jelszo = TTelepitesiBeallitasok::Aktualis().AdatbazisJelszo;
        QVERIFY(!jelszo.isEmpty());
        // The installation password must be set and must not appear anywhere in the log.
        QVERIFY(!tartalom.contains(jelszo));
    }

    void sikeresMasikIniFajllal()
    {
        iniIr(QStringLiteral("[Általános adatok]\nTcpIp=127.0.0.1\nPort=%1\ndb=%2\n").arg(port(), m_db->uzletName()),
              QStringLiteral("raktar.ini"));
        // The second argument is left empty; the third names the INI file, marked by '@'.
        QVERIFY(AdatbazisKapcsolodas(
            ParancssorFeldolgoz({QStringLiteral("fumaro"), QString(), QStringLiteral("@raktar.ini")})));
        QCOMPARE(SqlHiv(QStringLiteral("database()"), QStringLiteral("fuggv")), m_db->uzletName());
        // The default INI file is neither read nor created when another one is named.
        QVERIFY(!QFile::exists(m_dir->path() + QStringLiteral("/adatbazis.ini")));
    }

    // The warehouse connection opens when asked (once, after the log-in), as
    // the main user; it does not open by itself on use.
    void raktarKapcsolat()
    {
        // The warehouse connection outlives slots, so it is closed before checking that login
        // leaves it closed.
        QSqlDatabase::database(ConnectionRaktarNev, false).close();
        iniIr(QStringLiteral("[Általános adatok]\nTcpIp=127.0.0.1\nPort=%1\ndb=%2\n\n[Raktar kapcsolodas]\ndb=%3\n")
                  .arg(port(), m_db->kemenyName(), m_db->uzletName()));
        QVERIFY(AdatbazisKapcsolodas(ParancssorFeldolgoz({QStringLiteral("fumaro")})));
        QVERIFY(!ConnectionRaktarNyitva());
        // Asking for the connection does not open it; only ConnectionRaktarMegnyit does.
        QVERIFY(!ConnectionRaktar().isOpen());
        QVERIFY(ConnectionRaktarMegnyit());
        QVERIFY(ConnectionRaktarNyitva());
        QCOMPARE(SqlHivKapcsolattal(QStringLiteral("database()"), QStringLiteral("fuggv"), ConnectionRaktar()),
                 m_db->uzletName());
        QSqlDatabase::database(ConnectionRaktarNev, false).close();
    }

    // A warehouse that does not answer leaves the connection closed without
    // a word; a missing database name is written "ures" and the
    // installation's warehouse database is meant.
    void raktarKapcsolatNemNyilik_data()
    {
        QTest::addColumn<QString>("szekcio");
        QTest::newRow("no such database") << QStringLiteral("[Raktar kapcsolodas]\ndb=nincs_ilyen_db\n");
        // The port points where nothing listens, while the database name, filled in below, is a
        // real one.
        QTest::newRow("nobody on the port") << QStringLiteral("[Raktar kapcsolodas]\nPort=1\ndb=%1\n");
    }

    void raktarKapcsolatNemNyilik()
    {
        QFETCH(QString, szekcio);
        QSqlDatabase::database(ConnectionRaktarNev, false).close();
        // Only the second row has a placeholder for the warehouse database name.
        iniIr(QStringLiteral("[Általános adatok]\nTcpIp=127.0.0.1\nPort=%1\ndb=%2\n\n").arg(port(), m_db->kemenyName())
              + (szekcio.contains(QLatin1String("%1")) ? szekcio.arg(m_db->uzletName()) : szekcio));
        QVERIFY(AdatbazisKapcsolodas(ParancssorFeldolgoz({QStringLiteral("fumaro")})));
        QVERIFY(!ConnectionRaktarMegnyit());
        QVERIFY(!ConnectionRaktarNyitva());
        // A failed warehouse open shows no message.
        QVERIFY(uzenetek().isEmpty());
    }

    void raktarAdatbazisNevHianyzik()
    {
        // No warehouse section and no port: the name must come from the installation settings.
        iniIr(QStringLiteral("[Általános adatok]\nTcpIp=127.0.0.1\n"));
        QCOMPARE(RaktarAdatbazisNev(), TTelepitesiBeallitasok::Aktualis().RaktarAdatbazisNev);
        QFile f(m_dir->path() + QStringLiteral("/adatbazis.ini"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The missing name is written back as "ures".
        QVERIFY(QString::fromUtf8(f.readAll()).contains(QStringLiteral("db=ures")));
    }
};

QTEST_MAIN(TstKapcsolat)
#include "tst_kapcsolat.moc"
