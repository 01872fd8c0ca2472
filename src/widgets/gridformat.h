#pragma once

#include <QChar>
#include <QString>
#include <QVariant>

namespace ui {

// Display formats of grid cells and summaries, in the style of the classic
// "### ### ###" masks:
//   '#'  a digit when there is one          '0'  a digit, always shown
//   '.'  the decimal point (shown as the locale's decimal separator)
//   ','  thousands grouping with the locale's separator
//   blanks between digit places group the digits; the grouping repeats to the
//   left for numbers longer than the mask
//   text before the first / after the last digit place is kept ("Össz. tétel: 0");
//   "..." or '...' quote literal text; "pos;neg;zero" sections.
// Numbers are rounded only here, for display. Dates and times take a Qt date
// format ("yyyy.MM.dd.").
class GridFormat
{
public:
    static QString formatNumber(double value, const QString &format, QChar decimalPoint = QChar());
    // Null values give an empty text; non-numbers without a date format stay as they are.
    static QString formatValue(const QVariant &value, const QString &format, QChar decimalPoint = QChar());
    static bool isNumeric(const QVariant &value);
};

} // namespace ui
