#include "data/jelszotitkositas.h"
#include "data/telepitesibeallitasok.h"
#include "testdatabase.h"

#include <QTest>

#include <memory>

// The client's stored password form must be byte for byte what the server's
// AES_ENCRYPT makes, or existing passwords stop working.
class TstJelszoTitkositas : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> tdb;

    QByteArray szerver(const QString &jelszo, const QString &kulcs) const
    {
        // Fixed length, as in hex: the driver cuts a computed column of a
        // prepared statement to the length it guesses from the parameters.
        const QVariant hex = tdb->scalar(QStringLiteral("SELECT CAST(HEX(AES_ENCRYPT(?, ?)) AS CHAR(2000))"),
                                         {jelszo, kulcs});
        return QByteArray::fromHex(hex.toString().toLatin1());
    }

private slots:
    void initTestCase()
    {
        tdb = std::make_unique<TestDatabase>(QStringLiteral("jelszo"));
        REQUIRE_TEST_DB(*tdb);
    }

    void szerverrelAzonos_data()
    {
        QTest::addColumn<QString>("jelszo");
        QTest::addColumn<QString>("kulcs");
        const QString rovid = QStringLiteral("kulcs");
        const QString tizenhat = QStringLiteral("0123456789abcdef");
        // longer than 16 bytes: folded, and more than twice, with accents (two-byte characters)
        const QString hosszu = QStringLiteral("egy nagyon hosszú kulcs, ékezetekkel és 45 bájt fölött");
        const QString szaz = QStringLiteral("Árvíztűrő tükörfúrógép ").repeated(5).left(100);
        for (const auto &[nev, kulcs] : {std::pair{"short key", rovid}, std::pair{"16-byte key", tizenhat},
                                        std::pair{"long key", hosszu}, std::pair{"empty key", QStringLiteral("")}}) {
            QTest::addRow("%s, empty password", nev) << QStringLiteral("") << kulcs;
            QTest::addRow("%s, plain", nev) << QStringLiteral("titok123") << kulcs;
            QTest::addRow("%s, accented", nev) << QStringLiteral("Őszibarack-ÁRVÍZ") << kulcs;
            QTest::addRow("%s, one block exactly", nev) << QStringLiteral("0123456789ABCDEF") << kulcs;
            QTest::addRow("%s, 100 characters", nev) << szaz << kulcs;
            QTest::addRow("%s, quotes and backslash", nev) << QStringLiteral("a'b\"c\\d") << kulcs;
        }
    }

    void szerverrelAzonos()
    {
        QFETCH(QString, jelszo);
        QFETCH(QString, kulcs);
        const QByteArray elvart = szerver(jelszo, kulcs);
        QVERIFY(!elvart.isEmpty());
        QCOMPARE(JelszoTitkositKulccsal(jelszo, kulcs).toHex(), elvart.toHex());
    }

    // The installation's key, and the check against a stored value the
    // server made.
    void telepitesKulcsa_data()
    {
        QTest::addColumn<QString>("tarolt");
        QTest::addColumn<QString>("begepelt");
        QTest::addColumn<bool>("egyezik");
        QTest::newRow("same") << QStringLiteral("kovacs") << QStringLiteral("kovacs") << true;
        QTest::newRow("accented same") << QStringLiteral("Jelszó-ű") << QStringLiteral("Jelszó-ű") << true;
        QTest::newRow("case differs") << QStringLiteral("kovacs") << QStringLiteral("Kovacs") << false;
        QTest::newRow("accent differs") << QStringLiteral("jelszó") << QStringLiteral("jelszo") << false;
        QTest::newRow("trailing blank") << QStringLiteral("kovacs") << QStringLiteral("kovacs ") << false;
        QTest::newRow("empty typed") << QStringLiteral("kovacs") << QString() << false;
    }

    void telepitesKulcsa()
    {
        QFETCH(QString, tarolt);
        QFETCH(QString, begepelt);
        QFETCH(bool, egyezik);
        const QString kulcs = TestDatabase::configValue(QStringLiteral("secrets"), QStringLiteral("password_key"));
        QVERIFY(!kulcs.isEmpty());
        QCOMPARE(TTelepitesiBeallitasok::Aktualis().JelszoKulcs, kulcs);
        const QByteArray szerverTarolt = szerver(tarolt, kulcs);
        QCOMPARE(JelszoTitkosit(tarolt), szerverTarolt);
        QCOMPARE(JelszoEllenoriz(begepelt, szerverTarolt), egyezik);
    }

    // A user without a stored password (NULL) can not be matched by anything.
    void uresTaroltSohaNemEgyezik()
    {
        QVERIFY(!JelszoEllenoriz(QString(), QByteArray()));
        QVERIFY(!JelszoEllenoriz(QStringLiteral("x"), QByteArray()));
    }
};

QTEST_GUILESS_MAIN(TstJelszoTitkositas)
#include "tst_jelszotitkositas.moc"
