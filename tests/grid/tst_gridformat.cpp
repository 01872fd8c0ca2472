// Display formats of cells and summaries, and the matching rules of filters.
#include "widgets/gridfilter.h"
#include "widgets/gridformat.h"

#include <QtTest>

using ui::GridFilter;
using ui::GridFilterCondition;
using ui::GridFormat;

class TstGridFormat : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs a value with a display mask, and the expected text is shown. In a mask, '#'
    // marks an optional digit and spaces mark the group breaks. Values round half up, so 2.5 gives
    // "3", and -0.3 gives "0" with no minus sign. Digits beyond the mask are still grouped.
    // Decimals after '#' are dropped when zero ("1 500") or trimmed ("1 500,5"). "0.00" keeps two
    // fixed decimals. Text around a 0 is kept, quoted text is printed as it stands, and a ';'
    // section formats negatives.
    void numbers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        const QString whole = QStringLiteral("### ### ###");
        const QString money = QStringLiteral("### ### ### ###.##");
        QTest::newRow("rounded, grouped") << 1234567.6 << whole << "1 234 568";
        QTest::newRow("rounds half up") << 2.5 << whole << "3";
        QTest::newRow("small") << 12.0 << whole << "12";
        QTest::newRow("zero") << 0.0 << whole << "0";
        QTest::newRow("negative") << -1234567.4 << whole << "-1 234 567";
        QTest::newRow("negative rounding to zero") << -0.3 << whole << "0";
        QTest::newRow("longer than the mask") << 1234567890123.0 << whole << "1 234 567 890 123";
        QTest::newRow("two decimals") << 1234567.456 << money << "1 234 567,46";
        QTest::newRow("decimals dropped when zero") << 1500.0 << money << "1 500";
        QTest::newRow("one decimal") << 1500.5 << money << "1 500,5";
        QTest::newRow("negative decimals") << -98765.432 << money << "-98 765,43";
        QTest::newRow("count caption") << 5.0 << QStringLiteral("Össz. tétel: 0") << "Össz. tétel: 5";
        QTest::newRow("count caption zero") << 0.0 << QStringLiteral("Össz. tétel: 0") << "Össz. tétel: 0";
        QTest::newRow("fixed decimals") << 3.1 << QStringLiteral("0.00") << "3,10";
        QTest::newRow("quoted text") << 42.0 << QStringLiteral("\"Ft \"0") << "Ft 42";
        QTest::newRow("negative section") << -42.0 << QStringLiteral("0;(0)") << "(42)";
    }
    void numbers()
    {
        QFETCH(double, value);
        QFETCH(QString, format);
        QFETCH(QString, expected);
        // The decimal separator is passed in as ',', so the expected texts hold whatever the
        // default locale is.
        QCOMPARE(GridFormat::formatNumber(value, format, QLatin1Char(',')), expected);
    }

    // A null value gives an empty string whatever the mask. A date with no mask takes the
    // yyyy.MM.dd. form. A string that parses as a number goes through the mask, while other text
    // comes back unchanged.
    void values()
    {
        QCOMPARE(GridFormat::formatValue(QVariant(), QStringLiteral("### ### ###")), QString());
        QCOMPARE(GridFormat::formatValue(QDate(2024, 3, 5), QString()), QStringLiteral("2024.03.05."));
        QCOMPARE(GridFormat::formatValue(QStringLiteral("1234567.6"), QStringLiteral("### ### ###"), QLatin1Char(',')),
                 QStringLiteral("1 234 568"));
        QCOMPARE(GridFormat::formatValue(QStringLiteral("szöveg"), QStringLiteral("### ### ###")), QStringLiteral("szöveg"));
    }

    // Without a '%', the typed text matches anywhere in the cell. Once a '%' appears, the pattern
    // is anchored, so "bud%" accepts "Budapest" but not "Óbuda". Folding makes accented capitals
    // match lower case but keeps the accents, so "arviz" misses "Árvíz". Each '_' takes exactly
    // one character.
    void like_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("match");
        QTest::newRow("accented capitals") << "ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP" << "árvíz" << true;
        QTest::newRow("anywhere without %") << "Budapest, Fő utca" << "fő" << true;
        QTest::newRow("accents are letters") << "Árvíz" << "arviz" << false;
        QTest::newRow("begins with") << "Budapest" << "bud%" << true;
        QTest::newRow("begins with, not inside") << "Óbuda" << "bud%" << false;
        QTest::newRow("ends with") << "tükörfúrógép" << "%GÉP" << true;
        QTest::newRow("inner wildcard") << "Kémény bélelés" << "kém%bél%" << true;
        QTest::newRow("one character") << "Kő" << "k_" << true;
        QTest::newRow("one character, too short") << "K" << "k_" << false;
        QTest::newRow("no match") << "Szeged" << "pécs" << false;
        QTest::newRow("empty text") << "" << "a" << false;
        QTest::newRow("only %") << "" << "%" << true;
        QTest::newRow("%% at the end") << "ab" << "ab%%" << true;
        // The two '_' need at least two characters, so "a" fails even though '%' may be empty.
        QTest::newRow("_ and % together") << "a" << "_%_" << false;
        QTest::newRow("in order") << "abc" << "a%b%c" << true;
        QTest::newRow("out of order") << "acb" << "a%b%c" << false;
        // The first '%' must be tried again at a later "ab", because taking the first "ab" leaves
        // "xabab", which does not end the way the pattern needs.
        QTest::newRow("second try of a %") << "abxabab" << "%ab%ab" << true;
        QTest::newRow("repeat after %") << "aab" << "%ab" << true;
        // The last '_' has to be the final character, so only the second "ab" followed by 'd'
        // fits.
        QTest::newRow("last character after %") << "abcabd" << "%ab_" << true;
        // Patterns that take exponential time for a naive backtracking matcher.
        const QString as(100, u'a');
        QTest::newRow("hostile, no match") << as << "a%a%a%a%a%a%a%b" << false;
        QTest::newRow("hostile, match at the end") << (as + u'b') << "a%a%a%a%a%a%a%b" << true;
        // A 2000-character text with four '%' makes any matcher that is quadratic or worse per '%'
        // noticeably slow, so these rows also bound the running time.
        const QString es(2000, u'e');
        QTest::newRow("hostile note, no match") << es << "%e%e%e%e%q" << false;
        QTest::newRow("hostile note, match") << (es + u'q') << "%e%e%e%e%q" << true;
        QTest::newRow("hostile with _") << es << "%e_%e_%e_%e_%e_%f" << false;
    }
    void like()
    {
        QFETCH(QString, text);
        QFETCH(QString, typed);
        QFETCH(bool, match);
        // Only the text is folded here; the "%GÉP" and accented-capital rows show that rowPattern
        // folds the typed side as well.
        QCOMPARE(GridFilter::like(GridFilter::fold(text), GridFilter::rowPattern(typed)), match);
    }

    // The Op travels through the table as an int and is cast back in conditions(). Operands that
    // parse as numbers compare numerically ("9" < 10, though as text "10" sorts first). A decimal
    // comma parses, and a date operand uses the yyyy.MM.dd. form. Blank covers both null and
    // spaces-only. A null cell fails Less but passes NotEquals. Like without '%' must match the
    // whole text here, unlike the row patterns in like().
    void conditions_data()
    {
        using Op = GridFilterCondition::Op;
        QTest::addColumn<int>("op");
        QTest::addColumn<QVariant>("operand");
        QTest::addColumn<QVariant>("cell");
        QTest::addColumn<bool>("match");
        QTest::newRow("equals ignores case") << int(Op::Equals) << QVariant("BUDAPEST") << QVariant("Budapest") << true;
        QTest::newRow("numbers compare as numbers") << int(Op::Greater) << QVariant("9") << QVariant(10.0) << true;
        QTest::newRow("decimal comma") << int(Op::Less) << QVariant("10,5") << QVariant(10.25) << true;
        QTest::newRow("dates") << int(Op::GreaterEqual) << QVariant("2024.03.01.") << QVariant(QDate(2024, 3, 1)) << true;
        QTest::newRow("blank null") << int(Op::Blank) << QVariant() << QVariant() << true;
        QTest::newRow("blank spaces") << int(Op::Blank) << QVariant() << QVariant("  ") << true;
        QTest::newRow("non-blank") << int(Op::NonBlank) << QVariant() << QVariant("x") << true;
        QTest::newRow("blank never less") << int(Op::Less) << QVariant("5") << QVariant() << false;
        QTest::newRow("blank differs") << int(Op::NotEquals) << QVariant("5") << QVariant() << true;
        QTest::newRow("not like") << int(Op::NotLike) << QVariant("%pest") << QVariant("Budapest") << false;
        QTest::newRow("like without % is whole") << int(Op::Like) << QVariant("buda") << QVariant("Budapest") << false;
    }
    void conditions()
    {
        QFETCH(int, op);
        QFETCH(QVariant, operand);
        QFETCH(QVariant, cell);
        QFETCH(bool, match);
        GridFilterCondition c{GridFilterCondition::Op(op), operand};
        // The cell's text is built the way the grid shows it, with dates as yyyy.MM.dd. The
        // matcher gets the folded text and the raw value separately.
        const QString text = cell.typeId() == QMetaType::QDate ? cell.toDate().toString(QStringLiteral("yyyy.MM.dd."))
                                                               : cell.toString();
        QCOMPARE(GridFilter::matches(c, GridFilter::fold(text), cell), match);
    }
};

// No widget is created, so a core application is enough to run these tests.
QTEST_GUILESS_MAIN(TstGridFormat)
#include "tst_gridformat.moc"
