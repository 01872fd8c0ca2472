// Style sheets against a private database: the run-time repository that
// grids paint rows with.

#include "adatteszt.h"

#include "generic/ertesito.h"
#include "generic/stiluslapszerkeszt.h"

#include "widgets/dialogs.h"

#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <memory>

using ui::Dialogs;

class TstStiluslap : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> tdb;

    int Stilus(const QString &nev, const QVariant &szoveg, const QVariant &hatter, const QString &font,
               int felkover, int dolt, int alahuzott = 0, int athuzott = 0)
    {
        tdb->exec(QStringLiteral("insert into stiluslap (Stiluslap_megnevezes, Stiluslap_TextColor, "
                                 "Stiluslap_BackGroundColor, Stiluslap_FontNev, Stiluslap_Font_Bold, "
                                 "Stiluslap_Font_Italic, Stiluslap_Font_Underline, Stiluslap_Font_StrikeOut) "
                                 "values (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {nev, szoveg, hatter, font, felkover, dolt, alahuzott, athuzott});
        return tdb->scalar(QStringLiteral("select max(Stiluslap_autoinc) from stiluslap")).toInt();
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        tdb = std::make_unique<TestDatabase>(QStringLiteral("stiluslap"));
        REQUIRE_TEST_DB(*tdb);
        Dialogs::setTestMode([](const Dialogs::Message &) { return true; });
        MyConnectionTesztre(*tdb);
    }

    void init()
    {
        Dialogs::clear();
        tdb->exec(QStringLiteral("delete from stiluslap"));
    }

    // Bold 1 and italic 0: bold and upright; underline and strike-out the
    // same way; only 1 counts as on. The family is set only when named.
    void betutipus()
    {
        const int a = Stilus(QStringLiteral("Sürgős"), 255, 16777215, QStringLiteral("DejaVu Serif"), 1, 0, 0, 1);
        const int b = Stilus(QStringLiteral("Dőlt"), 0, 65535, QString(), 2, 1, 1, 0);
        QSignalSpy jelzes(&TErtesito::Peldany(), &TErtesito::StilusLapokValtoztak);
        BetoltAdatBazisbolStilusba();
        QCOMPARE(jelzes.size(), 1);

        const auto sa = GetStilusFromAdatbazisAzon(a);
        QVERIFY(sa && sa->hasFont);
        QVERIFY(sa->font.bold());
        QVERIFY(!sa->font.italic());
        QVERIFY(!sa->font.underline());
        QVERIFY(sa->font.strikeOut());
        QCOMPARE(sa->font.family(), QStringLiteral("DejaVu Serif"));

        const auto sb = GetStilusFromAdatbazisAzon(b);
        QVERIFY(sb && sb->hasFont);
        QVERIFY(!sb->font.bold());
        QVERIFY(sb->font.italic());
        QVERIFY(sb->font.underline());
        QVERIFY(!sb->font.strikeOut());
        // no family of its own: the grid's font family stays
        QVERIFY(!(sb->font.resolveMask() & QFont::FamilyResolved));
        QVERIFY(!(sb->font.resolveMask() & QFont::SizeResolved));
    }

    void szinek_data()
    {
        QTest::addColumn<QVariant>("tarolt");
        QTest::addColumn<QColor>("szin"); // invalid: the grid's own colour

        QTest::newRow("piros") << QVariant(255) << QColor(255, 0, 0);
        QTest::newRow("zold") << QVariant(0x00FF00) << QColor(0, 255, 0);
        QTest::newRow("kek") << QVariant(0xFF0000) << QColor(0, 0, 255);
        QTest::newRow("barna") << QVariant(128) << QColor(128, 0, 0);
        QTest::newRow("vegyes") << QVariant(0x123456) << QColor(0x56, 0x34, 0x12);
        QTest::newRow("fekete") << QVariant(0) << QColor(0, 0, 0);
        QTest::newRow("feher") << QVariant(16777215) << QColor(255, 255, 255);
        QTest::newRow("NULL") << QVariant() << QColor();
        QTest::newRow("rendszerszin") << QVariant(int(0xFF000005)) << QColor();
        QTest::newRow("nincs szin") << QVariant(0x1FFFFFFF) << QColor();
    }

    // Text and background colours as stored: red in the lowest byte.
    void szinek()
    {
        QFETCH(QVariant, tarolt);
        QFETCH(QColor, szin);
        const int azon = Stilus(QStringLiteral("Szín"), tarolt, tarolt, QString(), 0, 0);
        BetoltAdatBazisbolStilusba();
        const auto s = GetStilusFromAdatbazisAzon(azon);
        QVERIFY(s);
        for (const QBrush &b : {s->foreground, s->background}) {
            if (szin.isValid()) {
                QCOMPARE(b.style(), Qt::SolidPattern);
                QCOMPARE(b.color(), szin);
            } else {
                QCOMPARE(b.style(), Qt::NoBrush);
            }
        }
    }

    // Unknown identifiers (none, 0, deleted) give nothing; a rebuild after a
    // delete drops the style at once.
    void ismeretlen()
    {
        const int azon = Stilus(QStringLiteral("Marad"), 0, 255, QString(), 1, 0);
        const int torolt = Stilus(QStringLiteral("Törlendő"), 0, 255, QString(), 1, 0);
        BetoltAdatBazisbolStilusba();
        QVERIFY(GetStilusFromAdatbazisAzon(torolt));
        QVERIFY(!GetStilusFromAdatbazisAzon(0));
        QVERIFY(!GetStilusFromAdatbazisAzon(-1));
        QVERIFY(!GetStilusFromAdatbazisAzon(torolt + 100));

        tdb->exec(QStringLiteral("delete from stiluslap where Stiluslap_autoinc = ?"), {torolt});
        BetoltAdatBazisbolStilusba();
        QVERIFY(!GetStilusFromAdatbazisAzon(torolt));
        QVERIFY(GetStilusFromAdatbazisAzon(azon));
    }
};

QTEST_MAIN(TstStiluslap)
#include "tst_stiluslap.moc"
