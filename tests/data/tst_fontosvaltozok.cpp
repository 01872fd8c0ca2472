/*
 * Exercises TFontosValtozok against a real test database: single settings read and written by
 * name, the bulk load GetDBSajatAdatok, and the validated bulk save SetSajatAdatok. Dialogs run in
 * test mode and record each message, so the tests can assert which warnings a load raises.
 * initTestCase points the program's connection at the test database once. init empties beallitasok
 * and the recorded messages before every slot, so each slot seeds only the settings it needs
 * through beallit and cimAdatok.
 */
#include "adatteszt.h"

#include "data/fontosvaltozok.h"
#include "widgets/dialogs.h"

#include <QTest>

#include <stdexcept>

namespace {

// The exact warning text expected when address fields are missing; the comparison is on the whole
// string.
const QString Fontos = QStringLiteral(
    "FONTOS!\n\nA Beállításokban nincsenek kitölve a cím adatmezők (Közterület neve,Közterület jellege stb.)\n"
    "A fentiek miatt a nyomtatványok cím adata hibás lesz!");
// The exact text expected when the per-user settings table has to be created.
const QString Mostantol = QStringLiteral(
    "Mostantól az ablakok pozícióját, méreteit és az adatrácsok tulajdonságát a program adatbázisban menti.\n\n"
    "Ez azt jelenti, hogy valószínűleg, hogy újra be kell állítsa ezeket, de ha ezután elmenti az ablak "
    "tulajdonságait,\nbármilyen gépről működni fog, ha a saját felhasználónevével lép be.");

// Collects the texts of all messages recorded since the last ui::Dialogs::clear(), in the order
// they were raised.
QStringList Uzenetek()
{
    QStringList r;
    for (const auto &m : ui::Dialogs::messages())
        r << m.text;
    return r;
}

} // namespace

class TstFontosValtozok : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;

    // Inserts one settings row with bound values, so test names and values need no quoting.
    void beallit(const QString &nev, const QVariant &ertek)
    {
        m_db->exec(QStringLiteral("insert into beallitasok(beallitasok_megnevezes, beallitasok_ertek) values (?, ?)"),
                   {nev, ertek});
    }

    // Seeds a complete address. The names mix upper and lower case, so every load that uses it
    // also checks that setting names match without regard to case. The postcode carries blanks to
    // show what is trimmed and what is not.
    void cimAdatok()
    {
        beallit(QStringLiteral("Sajat_cim_iranyitoszam"), QStringLiteral(" 1111 "));
        beallit(QStringLiteral("SAJAT_CIM_TELEPULES"), QStringLiteral("Budapest"));
        beallit(QStringLiteral("sajat_cim_kozterulet_neve"), QStringLiteral("Fő"));
        beallit(QStringLiteral("sajat_cim_kozterulet_jellege"), QStringLiteral("utca"));
        beallit(QStringLiteral("sajat_cim_hazszam"), QStringLiteral("1."));
    }

private slots:
    void initTestCase()
    {
        // The callback returns true for every message, and messages() can list them afterwards.
        ui::Dialogs::setTestMode([](const ui::Dialogs::Message &) { return true; });
        m_db = std::make_unique<TestDatabase>(QStringLiteral("fontos"));
        REQUIRE_TEST_DB(*m_db);
        // Routes the program's own connection to the test database, so what TFontosValtozok writes
        // can be read back through m_db.
        MyConnectionTesztre(*m_db);
    }

    void init()
    {
        // Every slot starts with no settings rows and no recorded messages.
        m_db->exec(QStringLiteral("delete from beallitasok"));
        ui::Dialogs::clear();
    }

    void egySajatAdat()
    {
        TFontosValtozok f;
        // A missing setting reads as the text "-1", not as an empty string.
        QCOMPARE(f.GetEgySajatAdat(QStringLiteral("NincsIlyen")), QStringLiteral("-1"));
        // The _Beallit variant returns the default and also stores it when the name is absent.
        QCOMPARE(f.GetEgySajatAdatErtek_Beallit(QStringLiteral("UjBeallitas"), QStringLiteral("alap")),
                 QStringLiteral("alap"));
        QCOMPARE(f.GetEgySajatAdat(QStringLiteral("UjBeallitas")), QStringLiteral("alap"));
        // Once it exists the default no longer counts.
        QCOMPARE(f.GetEgySajatAdatErtek_Beallit(QStringLiteral("UjBeallitas"), QStringLiteral("masik")),
                 QStringLiteral("alap"));
        // Storing an empty value updates the existing row: the next read gives an empty string,
        // and the count below stays at one.
        QCOMPARE(f.SetEgySajatAdat(QStringLiteral("UjBeallitas"), QStringLiteral("")), QString());
        QCOMPARE(f.GetEgySajatAdat(QStringLiteral("UjBeallitas")), QString());
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from beallitasok")).toInt(), 1);
    }

    // Names and values reach the server intact, whatever they hold.
    void nevekEsErtekek_data()
    {
        QTest::addColumn<QString>("nev");
        QTest::addColumn<QString>("ertek");
        QTest::newRow("apostrophe in the name") << QStringLiteral("Cég'neve") << QStringLiteral("Kft.");
        QTest::newRow("apostrophes in both") << QStringLiteral("a''b'") << QStringLiteral("it's");
        QTest::newRow("backslash") << QStringLiteral("ut\\") << QStringLiteral("C:\\Program Files\\");
        // Quotes, semicolons and comment marks must be stored as plain text; the 'marad' row
        // surviving proves that no statement ran beyond the insert or update.
        QTest::newRow("injection attempt") << QStringLiteral("x'); delete from beallitasok; -- ")
                                           << QStringLiteral("'); drop table beallitasok; --");
        QTest::newRow("double quotes and lines") << QStringLiteral("\"idézett\"") << QStringLiteral("1\n2\r\n3");
        // 70000 characters, to show the value is not cut to a short column length.
        QTest::newRow("long value") << QStringLiteral("Hosszu") << QString(70000, QLatin1Char('x'));
    }
    void nevekEsErtekek()
    {
        QFETCH(QString, nev);
        QFETCH(QString, ertek);
        TFontosValtozok f;
        m_db->exec(QStringLiteral("insert into beallitasok(beallitasok_megnevezes, beallitasok_ertek) values "
                                  "('marad', 'igen')"));
        f.SetEgySajatAdat(nev, ertek);
        QCOMPARE(f.GetEgySajatAdat(nev), ertek);
        QCOMPARE(m_db->scalar(QStringLiteral("select beallitasok_ertek from beallitasok where "
                                             "beallitasok_megnevezes = ?"),
                              {nev})
                     .toString(),
                 ertek);
        // Exactly the pre-inserted row plus the new one: nothing was deleted or duplicated.
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from beallitasok")).toInt(), 2);
    }

    void betoltes()
    {
        cimAdatok();
        beallit(QStringLiteral("Sajat_Cegnev"), QStringLiteral("Kéményes Kft."));
        // "-1" in the database means no prefix, so the load clears the earlier "regi" and
        // GetSzamlaElotag gives an empty string.
        beallit(QStringLiteral("szamla_elotag"), QStringLiteral("-1"));
        beallit(QStringLiteral("Sajat_AdoszamEU"), QStringLiteral("HU123"));
        beallit(QStringLiteral("AltalanosFizHatarido"), QStringLiteral("15"));
        // A yes-like text is loaded as the flag "i".
        beallit(QStringLiteral("FeljebbLegyenALablec"), QStringLiteral("igen"));
        beallit(QStringLiteral("sajat_telefon"), QStringLiteral("+36 1 234 5678"));
        beallit(QStringLiteral("AltalanosBongeszesColumnAutoWidth"), QStringLiteral("1"));
        beallit(QStringLiteral("AltalanosBongeszesCellAutoHeight"), QStringLiteral("True"));
        // An unrelated setting must be ignored by the load.
        beallit(QStringLiteral("nem_ide_tartozik"), QStringLiteral("x"));

        TFontosValtozok f;
        f.Szamla_elotag = QStringLiteral("regi");
        f.GetDBSajatAdatok();
        QCOMPARE(f.Sajat_Cegnev, QStringLiteral("Kéményes Kft."));
        QCOMPARE(f.GetSzamlaElotag(), QString());
        QCOMPARE(f.GetSajat_adoszamEU(), QStringLiteral("HU123"));
        QCOMPARE(f.GetAltalanosFizHatarido(), quint8(15));
        QCOMPARE(f.FeljebbLegyenALablec, QStringLiteral("i"));
        // Settings absent from the table keep their defaults, here "i".
        QCOMPARE(f.GetVarosFromIrszam, QStringLiteral("i")); // missing
        QCOMPARE(f.SajatEmailreIsKuld, QStringLiteral("i"));
        QCOMPARE(f.sajat_telefon, QStringLiteral("+36 1 234 5678"));
        QVERIFY(f.AltalanosBongeszesColumnAutoWidth);
        QVERIFY(f.AltalanosBongeszesCellAutoHeight);
        // The raw postcode keeps its blanks; only the joined address trims its parts.
        QCOMPARE(f.Sajat_Irszam, QStringLiteral(" 1111 "));
        // Ten trimmed parts joined by blanks, then one pass of "  " -> " ".
        QCOMPARE(f.GetSajat_cim(), QStringLiteral("1111 Budapest Fő utca 1.  "));
        // The per-user table exists in the test database, so grid positions come from the
        // database.
        QVERIFY(f.IsGridPozicio_Adatbazisbol);
        // A complete address raises no warning.
        QVERIFY(Uzenetek().isEmpty());
    }

    void logikaiMezok_data()
    {
        QTest::addColumn<QString>("ertek");
        QTest::addColumn<bool>("elotte");
        QTest::addColumn<bool>("vart");
        // "1", "true" and "-1" count as true.
        QTest::newRow("1") << QStringLiteral("1") << false << true;
        QTest::newRow("true") << QStringLiteral("true") << false << true;
        QTest::newRow("-1") << QStringLiteral("-1") << false << true;
        // "0" and "False" count as false, overriding a true that was set before the load.
        QTest::newRow("0") << QStringLiteral("0") << true << false;
        QTest::newRow("False") << QStringLiteral("False") << true << false;
        // A value that is neither leaves the field as it was before loading.
        QTest::newRow("no meaning keeps it") << QStringLiteral("talán") << true << true;
    }
    void logikaiMezok()
    {
        QFETCH(QString, ertek);
        QFETCH(bool, elotte);
        QFETCH(bool, vart);
        cimAdatok();
        // The all-lowercase name shows the boolean setting is also matched without regard to case.
        beallit(QStringLiteral("altalanosbongeszescellautoheight"), ertek);
        TFontosValtozok f;
        f.AltalanosBongeszesCellAutoHeight = elotte;
        f.GetDBSajatAdatok();
        QCOMPARE(f.AltalanosBongeszesCellAutoHeight, vart);
    }

    // Address parts missing: the message once per load, the address from
    // the "Sajat_cim" setting.
    void cimReszekHianyoznak()
    {
        beallit(QStringLiteral("sajat_cim_iranyitoszam"), QStringLiteral("1111"));
        beallit(QStringLiteral("sajat_cim_telepules"), QStringLiteral("Budapest"));
        // A street name of blanks only counts as missing, which triggers the warning.
        beallit(QStringLiteral("sajat_cim_kozterulet_neve"), QStringLiteral("   "));
        beallit(QStringLiteral("sajat_cim_kozterulet_jellege"), QStringLiteral("utca"));
        beallit(QStringLiteral("Sajat_cim"), QStringLiteral("1111 Budapest, Fő utca 1."));
        TFontosValtozok f;
        f.GetDBSajatAdatok();
        QCOMPARE(f.Sajat_cim, QStringLiteral("1111 Budapest, Fő utca 1."));
        QCOMPARE(Uzenetek(), QStringList{Fontos});
        // A second load on the same object warns again, so the message is not suppressed after its
        // first showing.
        f.GetDBSajatAdatok();
        QCOMPARE(Uzenetek(), (QStringList{Fontos, Fontos}));
    }

    // The per-user table missing: made once, with its message; then silent.
    void felhasznalokBeallitasokLetrehozas()
    {
        cimAdatok();
        // Dropping the table forces GetDBSajatAdatok to create it again.
        m_db->exec(QStringLiteral("drop table felhasznalok_beallitasok"));
        TFontosValtozok f;
        f.GetDBSajatAdatok();
        QVERIFY(f.IsGridPozicio_Adatbazisbol);
        QCOMPARE(Uzenetek(), QStringList{Mostantol});
        // The recreated table must have all 12 columns.
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from information_schema.columns where table_schema = "
                                             "database() and table_name = 'felhasznalok_beallitasok'"))
                     .toInt(),
                 12);
        // Only two columns are given, so the check below reads the default that the created table
        // puts in beallitasok_IsEditable.
        m_db->exec(QStringLiteral("insert into felhasznalok_beallitasok(beallitasok_felhasznalo_azon, "
                                  "beallitasok_ertek) values (1, 'x')"));
        QCOMPARE(m_db->scalar(QStringLiteral("select beallitasok_IsEditable from felhasznalok_beallitasok")).toString(),
                 QStringLiteral("1"));

        // A second object on the now existing table must stay silent.
        ui::Dialogs::clear();
        TFontosValtozok g;
        g.GetDBSajatAdatok();
        QVERIFY(g.IsGridPozicio_Adatbazisbol);
        QVERIFY(Uzenetek().isEmpty());
    }

    void sajatAdatokTarolasa()
    {
        TFontosValtozok f;
        f.SetSajatAdatok(QStringLiteral("KE-"), QStringLiteral("Kémény Kft."), QStringLiteral("30"),
                         QStringLiteral("12345678-1-42"), QStringLiteral("11111111-22222222"),
                         QStringLiteral("1111 Budapest"));
        // The payment term text "30" is parsed into a quint8 and stored under
        // AltalanosFizHatarido.
        QCOMPARE(f.GetAltalanosFizHatarido(), quint8(30));
        QCOMPARE(f.GetEgySajatAdat(QStringLiteral("Sajat_Cegnev")), QStringLiteral("Kémény Kft."));
        QCOMPARE(f.GetEgySajatAdat(QStringLiteral("AltalanosFizHatarido")), QStringLiteral("30"));
        QCOMPARE(f.GetEgySajatAdat(QStringLiteral("Sajat_cim")), QStringLiteral("1111 Budapest"));
    }

    // A payment term that is no number is refused before anything is stored.
    void rosszFizetesiHatarido_data()
    {
        QTest::addColumn<QString>("hatarido");
        QTest::newRow("text") << QStringLiteral("harminc");
        // 256 is one past the largest quint8, so it fails like text does.
        QTest::newRow("too large") << QStringLiteral("256");
        QTest::newRow("negative") << QStringLiteral("-1");
        QTest::newRow("empty") << QString();
    }
    void rosszFizetesiHatarido()
    {
        QFETCH(QString, hatarido);
        TFontosValtozok f;
        f.Sajat_Cegnev = QStringLiteral("régi");
        // Validation happens first: the exception leaves the object's fields untouched and stores
        // no row.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 f.SetSajatAdatok(QStringLiteral("KE-"), QStringLiteral("Új"), hatarido, {}, {}, {}));
        QCOMPARE(f.Sajat_Cegnev, QStringLiteral("régi"));
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from beallitasok")).toInt(), 0);
    }

    // FontosValtozok() hands back the same object on every call.
    void egyPeldany() { QCOMPARE(&FontosValtozok(), &FontosValtozok()); }
};

QTEST_MAIN(TstFontosValtozok)
#include "tst_fontosvaltozok.moc"
