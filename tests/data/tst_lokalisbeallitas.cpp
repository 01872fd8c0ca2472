/*
 * Tests the local settings store, an encrypted adbs.qrv file in the program folder with a
 * beallitasok table, together with the adatbazis.ini fallback for connection parameters, the
 * design-time login, the local call kinds and command-line parsing. Before each test, init writes
 * a config holding a settings key, exports it through FUMARO_CONFIG and re-reads it. It then
 * points FUMARO_PROGRAM_DIR at a fresh empty folder. Dialogs are recorded instead of shown, and
 * uzenetek reads them back so tests can count warnings. adbsIr writes rows through the keyed open,
 * and Bajtok returns raw bytes so tests can check encryption and that failed paths leave files
 * untouched.
 */
#include "data/inifajlfuggvenyek.h"
#include "data/kapcsolat.h"
#include "data/lokalisadatbazis.h"
#include "data/sqlitefuggvenyek.h"
#include "data/telepitesibeallitasok.h"
#include "db/connection.h"
#include "db/sqlmonitor.h"
#include "widgets/dialogs.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Settings key that init writes into the installation config; adbsIr uses it by default, so files
// it creates open with the same key that the code under test reads from the config.
const QByteArray Kulcs = "0123456789abcdef";
// Exact text of the message shown when the skin step creates adbs.qrv; elsoInditas compares
// against it verbatim.
const QString Letrehoztam = QStringLiteral("Létrehoztam az adbs.qrv állományt. Indítsa újra a programot!");

// Returns the whole file content, or an empty array when the file cannot be opened, so a missing
// file and a zero-byte file compare equal here.
QByteArray Bajtok(const QString &ut)
{
    QFile f(ut);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TstLokalisBeallitas : public QObject
{
    Q_OBJECT

    QTemporaryDir m_konfigMappa;
    // Recreated in init, so each test function and each data row gets its own empty program
    // folder; the config folder above lives for the whole run and only its file is rewritten.
    std::unique_ptr<QTemporaryDir> m_dir;

    // Both paths derive from m_dir and are only valid after init has created it.
    QString adbs() const { return m_dir->path() + QStringLiteral("/adbs.qrv"); }
    QString ini() const { return m_dir->path() + QStringLiteral("/adatbazis.ini"); }

    // Writes an installation config with a design-time user and password and the given settings
    // key, then exports its path so the code under test finds it. An empty kulcs leaves
    // local_settings_key empty, which is the case nincsKulcs relies on.
    void konfig(const QByteArray &kulcs)
    {
        const QString ut = m_konfigMappa.path() + QStringLiteral("/fumaro.conf");
        QFile f(ut);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[database]\nuser=tervezett\npassword=tervezett_jelszo\n[secrets]\nlocal_settings_key=" + kulcs + "\n");
        f.close();
        qputenv("FUMARO_CONFIG", ut.toUtf8());
        // Called only after the file is closed and the variable set, so the reload sees the new
        // content.
        TTelepitesiBeallitasok::Ujraolvas();
    }

    // Opens adbs.qrv with the given key and inserts each map entry as a name/value row of
    // beallitasok through bound parameters. Passing another key yields a file the code under test
    // cannot read. Even an empty map leaves a usable store behind, which skin and
    // idezojelekAKulcsbanEsErtekben rely on so that their writes find an existing file.
    void adbsIr(const QVariantMap &sorok, const QByteArray &kulcs = Kulcs)
    {
        auto k = TLokalisAdatbazis::MegnyitKulccsal(adbs(), true, kulcs);
        QVERIFY(k);
        for (auto it = sorok.cbegin(); it != sorok.cend(); ++it)
            k->Vegrehajt(QStringLiteral("insert into beallitasok values(?, ?)"), {it.key(), it.value()});
    }

    // Texts of all dialog messages recorded since the last clear, in the order they were shown.
    QStringList uzenetek() const
    {
        QStringList r;
        for (const auto &m : ui::Dialogs::messages())
            r << m.text;
        return r;
    }

private slots:
    // Every dialog is answered with true in test mode, so no test blocks on a prompt and messages
    // are only recorded.
    void initTestCase() { ui::Dialogs::setTestMode([](const ui::Dialogs::Message &) { return true; }); }

    // The config is written before the program folder changes. Because the folder is new for every
    // test, no file left by one data row reaches the next. Clearing the messages makes each
    // message count start from zero.
    void init()
    {
        konfig(Kulcs);
        m_dir = std::make_unique<QTemporaryDir>();
        qputenv("FUMARO_PROGRAM_DIR", m_dir->path().toUtf8());
        ui::Dialogs::clear();
    }

    // First start: nothing local. Defaults, the INI written, the file created
    // by the skin step with its message, skin 3.
    void elsoInditas()
    {
        // With nothing on disk, reading gives localhost, 3307, the passed database name and an
        // empty user and password. It also writes these defaults into adatbazis.ini, but it does
        // not create adbs.qrv and shows no message.
        const T_SL_AAPK_AdatbazisRekord r = LokalisAdatbazisParameterekOlvas(QStringLiteral("kemeny"));
        QCOMPARE(r.IpCim, QStringLiteral("localhost"));
        QCOMPARE(r.Port, QStringLiteral("3307"));
        QCOMPARE(r.DbNev, QStringLiteral("kemeny"));
        QVERIFY(r.fh.isEmpty() && r.jsz.isEmpty());
        const QString inisz = QString::fromUtf8(Bajtok(ini()));
        QVERIFY2(inisz.contains(QStringLiteral("[Általános adatok]")) && inisz.contains(QStringLiteral("TcpIp=localhost"))
                     && inisz.contains(QStringLiteral("Port=3307")) && inisz.contains(QStringLiteral("db=kemeny")),
                 qPrintable(inisz));
        QVERIFY(!QFile::exists(adbs()));
        QVERIFY(uzenetek().isEmpty());

        // Reading the skin is what creates the store. The first call returns the default 3, stores
        // it and shows the Letrehoztam message. The repeat call reads the stored 3 back and adds
        // no second message.
        QCOMPARE(LokalisSkinOlvas(), 3);
        QCOMPARE(uzenetek(), QStringList{Letrehoztam});
        QCOMPARE(LokalisBeallitasOlvas(QStringLiteral("skin")), QStringLiteral("3"));
        QCOMPARE(LokalisSkinOlvas(), 3);
        QCOMPARE(uzenetek().size(), 1);

        // Encrypted: no SQLite header and no stored text in the clear.
        const QByteArray b = Bajtok(adbs());
        QVERIFY(!b.startsWith("SQLite format 3"));
        QVERIFY(!b.contains("beallitasok"));
    }

    // Each row gives the settings rows to store locally, optional INI text, and the five expected
    // fields. Host, port and db come from the store only when all three are present and non-blank.
    // Otherwise all three come from the INI, or from the built-in defaults when no INI exists.
    void parameterek_data()
    {
        QTest::addColumn<QVariantMap>("sorok");
        QTest::addColumn<QString>("iniTartalom");
        QTest::addColumn<QStringList>("vart"); // IpCim, Port, DbNev, fh, jsz

        QTest::newRow("all local") << QVariantMap{{QStringLiteral("tcpip"), QStringLiteral("10.1.1.1")},
                                                  {QStringLiteral("port"), QStringLiteral("3310")},
                                                  {QStringLiteral("db"), QStringLiteral("kemeny2")},
                                                  {QStringLiteral("db_user"), QStringLiteral("bela")},
                                                  {QStringLiteral("db_password"), QStringLiteral("titok")}}
                                   << QString()
                                   << QStringList{QStringLiteral("10.1.1.1"), QStringLiteral("3310"),
                                                  QStringLiteral("kemeny2"), QStringLiteral("bela"),
                                                  QStringLiteral("titok")};
        // One of the three missing: all three from the INI, the user stays local.
        QTest::newRow("db missing") << QVariantMap{{QStringLiteral("tcpip"), QStringLiteral("10.1.1.1")},
                                                   {QStringLiteral("port"), QStringLiteral("3310")},
                                                   {QStringLiteral("db_user"), QStringLiteral("bela")},
                                                   {QStringLiteral("db_password"), QStringLiteral("titok")}}
                                    << QStringLiteral("[Általános adatok]\nTcpIp=ini-gep\nPort=3999\n")
                                    << QStringList{QStringLiteral("ini-gep"), QStringLiteral("3999"),
                                                   QStringLiteral("kemeny"), QStringLiteral("bela"),
                                                   QStringLiteral("titok")};
        // A port of a single space counts as missing, so the defaults win although tcpip and db
        // are set. The result is localhost, 3307 and the passed kemeny rather than kemeny2, and
        // with no user stored the login fields stay empty.
        QTest::newRow("port blank") << QVariantMap{{QStringLiteral("tcpip"), QStringLiteral("10.1.1.1")},
                                                   {QStringLiteral("port"), QStringLiteral(" ")},
                                                   {QStringLiteral("db"), QStringLiteral("kemeny2")}}
                                    << QString()
                                    << QStringList{QStringLiteral("localhost"), QStringLiteral("3307"),
                                                   QStringLiteral("kemeny"), QString(), QString()};
        // A user made only of spaces is returned unchanged here; replacing it with the design-time
        // login happens later in KapcsolatParameterek, as uresFelhasznaloTervezettLesz shows.
        QTest::newRow("user blank") << QVariantMap{{QStringLiteral("tcpip"), QStringLiteral("h")},
                                                   {QStringLiteral("port"), QStringLiteral("1")},
                                                   {QStringLiteral("db"), QStringLiteral("d")},
                                                   {QStringLiteral("db_user"), QStringLiteral("  ")},
                                                   {QStringLiteral("db_password"), QStringLiteral("x")}}
                                    << QString()
                                    << QStringList{QStringLiteral("h"), QStringLiteral("1"), QStringLiteral("d"),
                                                   QStringLiteral("  "), QStringLiteral("x")};
    }
    // The store is written first and the INI after it, and no row may raise a message.
    void parameterek()
    {
        QFETCH(QVariantMap, sorok);
        QFETCH(QString, iniTartalom);
        QFETCH(QStringList, vart);
        adbsIr(sorok);
        // Only rows with INI text create the file; the others rely on the empty program folder
        // made by init.
        if (!iniTartalom.isEmpty()) {
            QFile f(ini());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(iniTartalom.toUtf8());
        }
        const T_SL_AAPK_AdatbazisRekord r = LokalisAdatbazisParameterekOlvas(QStringLiteral("kemeny"));
        QCOMPARE((QStringList{r.IpCim, r.Port, r.DbNev, r.fh, r.jsz}), vart);
        QVERIFY(uzenetek().isEmpty());
    }

    // A blank user name: the installation's design-time user logs in.
    void uresFelhasznaloTervezettLesz()
    {
        QString hiba;
        // A user of one space maps to the design-time user and password from the config written by
        // init, and the given password x is dropped; the error string stays empty.
        db::ConnectionParams p = KapcsolatParameterek({QStringLiteral("h"), QStringLiteral("3307"), QStringLiteral("d"),
                                                       QStringLiteral(" "), QStringLiteral("x")},
                                                      &hiba);
        QVERIFY(hiba.isEmpty());
        QCOMPARE(p.user, QStringLiteral("tervezett"));
        QCOMPARE(p.password, QStringLiteral("tervezett_jelszo"));
        // A real user name passes through together with its own password.
        p = KapcsolatParameterek({QStringLiteral("h"), QStringLiteral("3307"), QStringLiteral("d"),
                                  QStringLiteral("bela"), QStringLiteral("x")},
                                 &hiba);
        QCOMPARE(p.user, QStringLiteral("bela"));
        QCOMPARE(p.password, QStringLiteral("x"));
    }

    // Damaged or foreign files: reported once, the INI used, never overwritten.
    void olvashatatlan_data()
    {
        // fajta selects how adbs.qrv is spoiled: 0 a 4096-byte run of one repeated byte, 1 a valid
        // file under another key, 2 a file cut to 100 bytes, 3 zeroed bytes inside a later block,
        // 4 an empty file.
        QTest::addColumn<int>("fajta");
        QTest::newRow("garbage") << 0;
        QTest::newRow("other key") << 1;
        QTest::newRow("truncated") << 2;
        QTest::newRow("damaged later page") << 3;
        QTest::newRow("zero bytes") << 4;
    }
    void olvashatatlan()
    {
        QFETCH(int, fajta);
        // Cases 0 and 4 create the file directly; opening it for writing without writing anything
        // leaves zero bytes.
        if (fajta == 0 || fajta == 4) {
            QFile f(adbs());
            QVERIFY(f.open(QIODevice::WriteOnly));
            if (fajta == 0)
                f.write(QByteArray(4096, '\x5a'));
        } else {
            // The other cases start from a valid store with a full host, port and db set, so only
            // the damage can explain why the defaults are returned; case 1 writes it with a
            // different key.
            adbsIr({{QStringLiteral("tcpip"), QStringLiteral("10.1.1.1")},
                    {QStringLiteral("port"), QStringLiteral("3310")},
                    {QStringLiteral("db"), QStringLiteral("kemeny2")}},
                   fajta == 1 ? QByteArray("masik-kulcs-1234") : Kulcs);
            if (fajta == 2) {
                QFile f(adbs());
                QVERIFY(f.open(QIODevice::ReadWrite));
                QVERIFY(f.resize(100));
            }
            if (fajta == 3) {
                // the first page (the schema) stays readable; the table's page does not
                QFile f(adbs());
                QVERIFY(f.open(QIODevice::ReadWrite));
                // The size check makes sure the seek target lies inside the file; offset 1024 +
                // 300 places the 64 zeroed bytes inside the second 1024-byte block.
                QVERIFY(f.size() >= 3 * 1024);
                QVERIFY(f.seek(1024 + 300));
                f.write(QByteArray(64, '\x00'));
            }
        }
        // Snapshot of the spoiled bytes, compared at the end to prove that nothing rewrote the
        // file.
        const QByteArray elotte = Bajtok(adbs());

        // An unreadable store falls back to the INI path, which gives the defaults here, and shows
        // exactly one warning that names adbs.qrv.
        const T_SL_AAPK_AdatbazisRekord r = LokalisAdatbazisParameterekOlvas(QStringLiteral("kemeny"));
        QCOMPARE(r.IpCim, QStringLiteral("localhost"));
        QCOMPARE(r.Port, QStringLiteral("3307"));
        QCOMPARE(r.DbNev, QStringLiteral("kemeny"));
        QCOMPARE(uzenetek().size(), 1);
        QVERIFY2(uzenetek().first().contains(QStringLiteral("adbs.qrv")), qPrintable(uzenetek().first()));
        QCOMPARE(ui::Dialogs::messages().first().kind, ui::Dialogs::Kind::Warning);

        // After the failure, a write returns false instead of recreating the store, the skin falls
        // back to 3 and reading gives empty text. None of these adds a second message.
        QVERIFY(!LokalisBeallitasIr(QStringLiteral("skin"), QStringLiteral("5")));
        QCOMPARE(LokalisSkinOlvas(), 3);
        QCOMPARE(LokalisBeallitasOlvas(QStringLiteral("skin")), QString());
        QCOMPARE(uzenetek().size(), 1);
        QCOMPARE(Bajtok(adbs()), elotte);
    }

    // Without a key in the installation nothing is written in the clear.
    void nincsKulcs()
    {
        // With an empty key in the config, a write returns false, creates no file and shows one
        // message that names the missing local_settings_key entry.
        konfig(QByteArray());
        QVERIFY(!LokalisBeallitasIr(QStringLiteral("skin"), QStringLiteral("3")));
        QVERIFY(!QFile::exists(adbs()));
        QCOMPARE(uzenetek().size(), 1);
        QVERIFY(uzenetek().first().contains(QStringLiteral("local_settings_key")));
    }

    // Pairs of stored skin text and the number LokalisSkinOlvas returns. The values 0 and 52 are
    // used as stored, while 53 and non-numeric text fall back to 3. The stored text itself is
    // always kept verbatim, whether it is valid or not.
    void skin_data()
    {
        QTest::addColumn<QString>("tarolt");
        QTest::addColumn<int>("vart");
        QTest::newRow("plain look") << QStringLiteral("52") << 52;
        QTest::newRow("first") << QStringLiteral("0") << 0;
        QTest::newRow("out of range") << QStringLiteral("53") << 3;
        QTest::newRow("not a number") << QStringLiteral("kek") << 3;
    }
    void skin()
    {
        QFETCH(QString, tarolt);
        QFETCH(int, vart);
        // Writing into an existing empty store neither creates the file nor shows the creation
        // message.
        adbsIr({});
        QVERIFY(LokalisBeallitasIr(QStringLiteral("skin"), tarolt));
        QCOMPARE(LokalisBeallitasOlvas(QStringLiteral("skin")), tarolt);
        QCOMPARE(LokalisSkinOlvas(), vart);
        QVERIFY(uzenetek().isEmpty());
    }

    // Quotes of every kind are values, not statement text.
    void idezojelekAKulcsbanEsErtekben()
    {
        adbsIr({});
        // Both key and value contain double and single quotes, and the value adds a statement
        // separator, a table-dropping statement and a comment marker. Reading back the exact text
        // shows that all of it was stored as a value and that the table still exists.
        const QString kulcs = QStringLiteral("a\"b'c");
        const QString ertek = QStringLiteral("x\", \"y'); drop table beallitasok; --");
        QVERIFY(LokalisBeallitasIr(kulcs, ertek));
        QCOMPARE(LokalisBeallitasOlvas(kulcs), ertek);
        // A second write to the same key replaces the value instead of adding a row, since the
        // read returns 2.
        QVERIFY(LokalisBeallitasIr(kulcs, QStringLiteral("2")));
        QCOMPARE(LokalisBeallitasOlvas(kulcs), QStringLiteral("2"));
    }

    void lokalisHivas()
    {
        adbsIr({{QStringLiteral("skin"), QStringLiteral("7")}});
        // Called without a name, it connects to the store in the program folder; called with a
        // file name that does not exist, it returns an empty result, as the last check shows.
        auto k = LokalisKapcsolatKeszit();
        QVERIFY(k);
        // lekerdezes returns the vissza column of the first row; the alias is matched in lower
        // case.
        QCOMPARE(LokalisSqlHivKapcsolattal(QStringLiteral("select beallitasok_ertek vissza from beallitasok where "
                                                          "beallitasok_megnevezes='skin'"),
                                           QStringLiteral("lekerdezes"), *k),
                 QStringLiteral("7"));
        // A query that returns no row gives an empty string rather than an error.
        QCOMPARE(LokalisSqlHivKapcsolattal(QStringLiteral("select 1 Vissza where 0"), QStringLiteral("lekerdezes"), *k),
                 QString());
        // parancs runs several statements in one call and returns empty text; afterwards exactly
        // one row remains.
        QCOMPARE(LokalisSqlHivKapcsolattal(QStringLiteral("delete from beallitasok; insert into beallitasok "
                                                          "values('a','b');"),
                                           QStringLiteral("parancs"), *k),
                 QString());
        QCOMPARE(LokalisQueryNyit(QStringLiteral("select * from beallitasok"), *k).Sorok.size(), 1);
        // The server-only kinds do not exist here.
        QCOMPARE(LokalisSqlHivKapcsolattal(QStringLiteral("delete from beallitasok"), QStringLiteral("proci"), *k),
                 QString());
        // The unchanged row count proves that the proci call was ignored rather than run.
        QCOMPARE(LokalisQueryNyit(QStringLiteral("select * from beallitasok"), *k).Sorok.size(), 1);
        // A lekerdezes without a Vissza column throws db::DbError, as does a parancs on a missing
        // table.
        QVERIFY_THROWS_EXCEPTION(db::DbError, LokalisSqlHivKapcsolattal(QStringLiteral("select 1 x"),
                                                                         QStringLiteral("lekerdezes"), *k));
        QVERIFY_THROWS_EXCEPTION(db::DbError, LokalisSqlHivKapcsolattal(QStringLiteral("delete from nincs"),
                                                                         QStringLiteral("parancs"), *k));
        QVERIFY(!LokalisKapcsolatKeszit(QStringLiteral("nincs.qrv")));
    }

    // The second argument turns on the SQL monitor only when it is exactly mon11, in that case.
    // The third argument names the connection INI only when it starts with @ and has text after
    // it; otherwise adatbazis.ini is used.
    void parancssor_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("monitor");
        QTest::addColumn<QString>("ini");
        const QString p = QStringLiteral("fumaro");
        QTest::newRow("none") << QStringList{p} << false << QStringLiteral("adatbazis.ini");
        QTest::newRow("mon11") << QStringList{p, QStringLiteral("mon11")} << true << QStringLiteral("adatbazis.ini");
        QTest::newRow("MON11 is not it") << QStringList{p, QStringLiteral("MON11")} << false
                                         << QStringLiteral("adatbazis.ini");
        QTest::newRow("at file") << QStringList{p, QStringLiteral("x"), QStringLiteral("@masik.ini")} << false
                                 << QStringLiteral("masik.ini");
        QTest::newRow("both") << QStringList{p, QStringLiteral("mon11"), QStringLiteral("@teszt.ini")} << true
                              << QStringLiteral("teszt.ini");
        QTest::newRow("no at sign") << QStringList{p, QStringLiteral("mon11"), QStringLiteral("masik.ini")} << true
                                    << QStringLiteral("adatbazis.ini");
        QTest::newRow("at sign only") << QStringList{p, QStringLiteral("mon11"), QStringLiteral("@")} << true
                                      << QStringLiteral("adatbazis.ini");
    }
    void parancssor()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, monitor);
        QFETCH(QString, ini);
        const TParancssor p = ParancssorFeldolgoz(args);
        QCOMPARE(p.SqlMonitor, monitor);
        QCOMPARE(p.KapcsolatIni, ini);
        // Applies the parsed flag to the global monitor. Resetting with a default-constructed
        // TParancssor afterwards keeps that global state from carrying into the next row.
        SqlMonitorBeallit(p);
        QCOMPARE(db::SqlMonitor::isEnabled(), monitor);
        SqlMonitorBeallit(TParancssor());
    }

    // "@masik.ini": the connection INI is that file in the program's folder.
    void masikIniFajl()
    {
        // The named INI is looked up in the program folder and its values replace the defaults.
        // The default adatbazis.ini is not created when another file is named.
        QFile f(m_dir->path() + QStringLiteral("/masik.ini"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Általános adatok]\nTcpIp=masik-gep\nPort=3400\ndb=kemeny_masik\n");
        f.close();
        // An empty second argument is simply not mon11; the @ argument still selects the file.
        const TParancssor p = ParancssorFeldolgoz({QStringLiteral("fumaro"), QString(), QStringLiteral("@masik.ini")});
        const T_SL_AAPK_AdatbazisRekord r = LokalisAdatbazisParameterekOlvas(QStringLiteral("kemeny"), p.KapcsolatIni);
        QCOMPARE(r.IpCim, QStringLiteral("masik-gep"));
        QCOMPARE(r.Port, QStringLiteral("3400"));
        QCOMPARE(r.DbNev, QStringLiteral("kemeny_masik"));
        QVERIFY(!QFile::exists(ini()));
    }
};

QTEST_MAIN(TstLokalisBeallitas)
#include "tst_lokalisbeallitas.moc"
