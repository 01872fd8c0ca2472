#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace ui {

// One condition of a column filter.
struct GridFilterCondition {
    // InPeriod: a date within a period of GridDateFilter (the value is its id,
    // e.g. "thisWeek" or "month:2024-03"), worked out against today when matched.
    enum class Op { Equals, NotEquals, Less, LessEqual, Greater, GreaterEqual, Like, NotLike, Blank, NonBlank, InPeriod };
    Op op = Op::Equals;
    QVariant value;

    bool operator==(const GridFilterCondition &o) const { return op == o.op && value == o.value; }
};

// The filter of one column: the text of the filter row and the conditions of
// the drop-down (any of them may hold). Both parts must hold.
struct GridColumnFilter {
    QString rowText;
    QList<GridFilterCondition> conditions;

    bool isEmpty() const { return rowText.trimmed().isEmpty() && conditions.isEmpty(); }
};

// Matching rules shared by the filter row, the drop-down and the search.
class GridFilter
{
public:
    // Case folded the Unicode way, so accented capitals match their small forms.
    static QString fold(const QString &text);
    // SQL LIKE on folded texts: '%' any run, '_' one character. The pattern
    // must already be folded.
    static bool like(const QString &foldedText, const QString &foldedPattern);
    // The filter row's rule: a text with '%' is a LIKE pattern, one without
    // matches anywhere.
    static QString rowPattern(const QString &rowText);
    // A condition against a cell (display text folded, and the value itself).
    static bool matches(const GridFilterCondition &c, const QString &foldedText, const QVariant &value);
    static QString operatorText(GridFilterCondition::Op op);
    // Readable form: caption, operator and value.
    static QString describe(const QString &caption, const GridColumnFilter &filter);
};

} // namespace ui
