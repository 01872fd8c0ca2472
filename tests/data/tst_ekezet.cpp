/*
 * Checks two accent-stripping helpers against tables of inputs. EkezetetLecserelAngolKarakterre
 * replaces accented letters with plain ones. Its bit flags drop blanks (1), listed punctuation (2)
 * and underscores (4), and a second number keeps case (0), lowers it (1) or raises it (2).
 * EkezetetLecserelAngolKarakterreNev keeps only plain letters. Each _data slot fills rows that
 * QFETCH hands to the slot of the same name.
 */
#include "generic/ekezetetlecserelangolkarakterre.h"

#include <QTest>

class TstEkezet : public QObject
{
    Q_OBJECT

private slots:
    void csere_data()
    {
        QTest::addColumn<QString>("szoveg");
        QTest::addColumn<int>("torles");
        QTest::addColumn<int>("kisNagy");
        QTest::addColumn<QString>("vart");

        const QString minden = QStringLiteral("Árvíztűrő tükörfúrógép ÁÉÍÓÖŐÚÜŰ áéíóöőúüű õÕ");
        QTest::newRow("only accents") << minden << 0 << 0
                                      << QStringLiteral("Arvizturo tukorfurogep AEIOOOUUU aeiooouuu oO");
        QTest::newRow("blanks removed") << QStringLiteral(" a b  c ") << 1 << 0 << QStringLiteral("abc");
        // Only the listed signs go: the comma and the hyphen survive flag 2, so the tail stays
        // ",p-q".
        QTest::newRow("punctuation removed")
            << QStringLiteral("a?b!c;d(e)f:g.h/i%j'k=l>m<n\"o,p-q") << 2 << 0 << QStringLiteral("abcdefghijklmno,p-q");
        QTest::newRow("punctuation kept without flag") << QStringLiteral("a.b c_d") << 0 << 0
                                                       << QStringLiteral("a.b c_d");
        QTest::newRow("underscore removed") << QStringLiteral("a_b c.d") << 4 << 0 << QStringLiteral("ab c.d");
        // 7 sets all three bits, so the blank, the underscore, the parentheses and the period all
        // go while the accents are replaced.
        QTest::newRow("all flags") << QStringLiteral("Mérő_óra (új).") << 7 << 0 << QStringLiteral("Meroorauj");
        QTest::newRow("lower case") << QStringLiteral("ŐSZ Fa") << 0 << 1 << QStringLiteral("osz fa");
        // Flag 1 removes the blank and case 2 raises the letters, giving "OSZFA".
        QTest::newRow("upper case") << QStringLiteral("ősz fa") << 1 << 2 << QStringLiteral("OSZFA");
        // An empty input stays empty whatever the flags ask for.
        QTest::newRow("empty") << QString() << 7 << 2 << QString();
    }
    void csere()
    {
        QFETCH(QString, szoveg);
        QFETCH(int, torles);
        QFETCH(int, kisNagy);
        QFETCH(QString, vart);
        QCOMPARE(EkezetetLecserelAngolKarakterre(szoveg, torles, kisNagy), vart);
    }

    void nev_data()
    {
        QTest::addColumn<QString>("felirat");
        QTest::addColumn<QString>("vart");
        QTest::newRow("caption") << QStringLiteral("Új munkalap mentése") << QStringLiteral("Ujmunkalapmentese");
        QTest::newRow("digits and signs go") << QStringLiteral("Költség 2024-ben: 5%") << QStringLiteral("Koltsegben");
        QTest::newRow("underscore goes too") << QStringLiteral("_user_mezo 1") << QStringLiteral("usermezo");
        // Letters outside the accent table and signs such as € are dropped, not replaced.
        QTest::newRow("other letters go") << QStringLiteral("Straße ß€") << QStringLiteral("Strae");
    }
    void nev()
    {
        QFETCH(QString, felirat);
        QFETCH(QString, vart);
        QCOMPARE(EkezetetLecserelAngolKarakterreNev(felirat), vart);
    }
};

QTEST_APPLESS_MAIN(TstEkezet)
#include "tst_ekezet.moc"
