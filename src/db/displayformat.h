#pragma once

#include <QChar>
#include <QString>
#include <QVariant>

namespace db {

// How values are turned into text for people: grids, editors, exports and
// print all go through here, so a number or a date reads the same everywhere.
//
// Number masks, in the style of "### ### ###":
//   '#'  a digit when there is one          '0'  a digit, always shown
//   '.'  the decimal point (shown as the decimal comma)
//   ','  thousands grouping with the locale's separator
//   blanks between digit places group the digits; the grouping repeats to the
//   left for numbers longer than the mask
//   text before the first / after the last digit place is kept ("Össz. tétel: 0");
//   "..." or '...' quote literal text; "pos;neg;zero" sections.
// Numbers are rounded only here, for display. Dates and times take a Qt date
// format; without one they show as "yyyy.MM.dd." (and " HH:mm:ss").
//
// A number without a mask shows as plain digits with the decimal comma, never
// in exponent form: 1000000 is "1000000", 0.5 is "0,5", 1e-7 is "0,0000001".
class DisplayFormat
{
public:
    static QString dateFormat() { return QStringLiteral("yyyy.MM.dd."); }
    static QString dateTimeFormat() { return QStringLiteral("yyyy.MM.dd. HH:mm:ss"); }
    static QString timeFormat() { return QStringLiteral("HH:mm:ss"); }
    // What a money field shows when it has no format of its own.
    static QString moneyFormat() { return QStringLiteral("### ### ###"); }

    // The decimal separator of the default locale (the comma in Hungarian).
    static QChar decimalPoint();

    // Up to 15 significant digits, without exponent and trailing zeros; empty
    // for infinities and NaN.
    static QString plainNumber(double value, QChar decimalPoint = QChar());
    // Whole numbers exactly; other numbers as plainNumber(double).
    static QString plainNumber(const QVariant &value, QChar decimalPoint = QChar());
    static QString formatNumber(double value, const QString &format, QChar decimalPoint = QChar());
    // Null values give an empty text; numbers stored as text take a number
    // format; other values without a date format stay as they are.
    static QString formatValue(const QVariant &value, const QString &format, QChar decimalPoint = QChar());
    static bool isNumeric(const QVariant &value);
    static bool isWholeNumber(const QVariant &value);
};

} // namespace db
