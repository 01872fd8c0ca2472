/*
 * Provides the column filter matching for grid filters on case-folded text. The matching covers
 * LIKE patterns with '%' and '_', typed comparisons for numbers and dates, and the readable
 * description of a filter. Callers fold both the cell text and the pattern before calling like.
 */
#include "gridfilter.h"

#include "griddatefilter.h"
#include "gridformat.h"
#include "texts.h"

#include <QDateTime>
#include <QStringList>

namespace ui {

// Full case folding, so "Straße" and "STRASSE" fold to the same text when compared.
QString GridFilter::fold(const QString &text)
{
    return text.toCaseFolded();
}

namespace {

// Greedy wildcard match: on a mismatch only the last '%' is moved on, since any
// earlier '%' could take the same characters. At most text * pattern steps,
// however many '%' the pattern has.
bool likeAt(const QChar *t, const QChar *tEnd, const QChar *p, const QChar *pEnd)
{
    const QChar *star = nullptr;  // just after the last '%' seen
    const QChar *resume = nullptr; // where the text goes on for that '%'
    while (t < tEnd) {
        // A run of '%' counts as one; a trailing run matches the rest of the text at once.
        if (p < pEnd && *p == u'%') {
            while (p < pEnd && *p == u'%')
                ++p;
            if (p == pEnd)
                return true;
            star = p;
            resume = t;
        } else if (p < pEnd && (*p == u'_' || *p == *t)) {
            ++p;
            ++t;
        } else if (star) {
            p = star;
            t = ++resume;
        } else {
            return false;
        }
    }
    while (p < pEnd && *p == u'%')
        ++p;
    return p == pEnd;
}

int compareValues(const QVariant &a, const QVariant &b)
{
    if (GridFormat::isNumeric(a)) {
        bool ok = false;
        // A number is compared numerically only when the other side also parses as one, with a
        // comma allowed: 12 against "3,5" compares 12 with 3.5 and gives 1.
        const double y = b.toString().trimmed().replace(u',', u'.').toDouble(&ok);
        if (ok) {
            const double x = a.toDouble();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
    }
    if (a.typeId() == QMetaType::QDate || a.typeId() == QMetaType::QDateTime) {
        QDateTime y = b.toDateTime();
        if (!y.isValid())
            y = QDateTime(QDate::fromString(b.toString().trimmed(), QStringLiteral("yyyy.MM.dd.")), QTime(0, 0));
        if (y.isValid()) {
            const QDateTime x = a.toDateTime();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
    }
    return GridFilter::fold(a.toString()).compare(GridFilter::fold(b.toString()));
}

} // namespace

bool GridFilter::like(const QString &foldedText, const QString &foldedPattern)
{
    // Plain "%abc%" is by far the most common; keep it cheap.
    if (foldedPattern.size() >= 2 && foldedPattern.startsWith(u'%') && foldedPattern.endsWith(u'%')) {
        const QStringView inner = QStringView(foldedPattern).mid(1, foldedPattern.size() - 2);
        // Only a pattern with no wildcards inside takes the fast path, so "%a_b%" still goes
        // through likeAt. "%%" has an empty inner text and matches everything.
        if (!inner.contains(u'%') && !inner.contains(u'_'))
            return foldedText.contains(inner);
    }
    return likeAt(foldedText.constData(), foldedText.constData() + foldedText.size(),
                  foldedPattern.constData(), foldedPattern.constData() + foldedPattern.size());
}

QString GridFilter::rowPattern(const QString &rowText)
{
    const QString t = fold(rowText);
    // Text the user typed with '%' is used as a pattern as typed; anything else is wrapped in '%'
    // to match anywhere.
    if (t.contains(u'%'))
        return t;
    return QLatin1Char('%') + t + QLatin1Char('%');
}

bool GridFilter::matches(const GridFilterCondition &c, const QString &foldedText, const QVariant &value)
{
    using Op = GridFilterCondition::Op;
    // A null value or all-whitespace text counts as blank, for every operator below.
    const bool blank = value.isNull() || foldedText.trimmed().isEmpty();
    switch (c.op) {
    case Op::Blank: return blank;
    case Op::NonBlank: return !blank;
    case Op::Like: return like(foldedText, fold(c.value.toString()));
    case Op::NotLike: return !like(foldedText, fold(c.value.toString()));
    case Op::InPeriod:
        return !value.isNull() && GridDateFilter::contains(c.value.toString(), GridDateFilter::today(), value.toDate());
    default: break;
    }
    // Equals with a null condition value is a test for blank cells.
    if (c.op == Op::Equals && c.value.isNull())
        return blank;
    // A value picked from the drop-down is the text the cell shows.
    if ((c.op == Op::Equals || c.op == Op::NotEquals) && !blank && foldedText == fold(c.value.toString()))
        return c.op == Op::Equals;
    // A blank cell fails every comparison except NotEquals.
    if (blank)
        return c.op == Op::NotEquals;
    int cmp;
    // Numbers and dates compare by value; anything else compares its folded display text, so "10"
    // sorts before "9" for text columns.
    if (GridFormat::isNumeric(value) || value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        cmp = compareValues(value, c.value);
    else
        cmp = foldedText.compare(fold(c.value.toString()));
    switch (c.op) {
    case Op::Equals: return cmp == 0;
    case Op::NotEquals: return cmp != 0;
    case Op::Less: return cmp < 0;
    case Op::LessEqual: return cmp <= 0;
    case Op::Greater: return cmp > 0;
    case Op::GreaterEqual: return cmp >= 0;
    default: return false;
    }
}

QString GridFilter::operatorText(GridFilterCondition::Op op)
{
    using Op = GridFilterCondition::Op;
    switch (op) {
    case Op::Equals: return tr_("grid.opEquals");
    case Op::NotEquals: return tr_("grid.opNotEquals");
    case Op::Less: return tr_("grid.opLess");
    case Op::LessEqual: return tr_("grid.opLessEqual");
    case Op::Greater: return tr_("grid.opGreater");
    case Op::GreaterEqual: return tr_("grid.opGreaterEqual");
    case Op::Like: return tr_("grid.opLike");
    case Op::NotLike: return tr_("grid.opNotLike");
    case Op::Blank: return tr_("grid.opBlank");
    case Op::NonBlank: return tr_("grid.opNonBlank");
    case Op::InPeriod: return tr_("grid.opInPeriod");
    }
    // Reached only for an operator value outside the enum; it gives an empty text.
    return {};
}

QString GridFilter::describe(const QString &caption, const GridColumnFilter &filter)
{
    using Op = GridFilterCondition::Op;
    QStringList parts;
    // The row's quick-filter text is shown as a Like condition with the same '%' wrapping that
    // rowPattern applies.
    if (!filter.rowText.trimmed().isEmpty())
        parts << caption + QLatin1Char(' ') + operatorText(Op::Like) + QStringLiteral(" \"")
                     + (filter.rowText.contains(u'%') ? filter.rowText : QLatin1Char('%') + filter.rowText + QLatin1Char('%'))
                     + QLatin1Char('"');
    QStringList any;
    for (const GridFilterCondition &c : filter.conditions) {
        QString s = caption + QLatin1Char(' ') + operatorText(c.op);
        if (c.op == Op::InPeriod)
            s += QLatin1Char(' ') + GridDateFilter::text(c.value.toString());
        else if (c.op != Op::Blank && c.op != Op::NonBlank)
            s += QStringLiteral(" \"") + c.value.toString() + QLatin1Char('"');
        any << s;
    }
    if (!any.isEmpty()) {
        const QString joined = any.join(QLatin1Char(' ') + tr_("grid.filterOr") + QLatin1Char(' '));
        // The conditions are alternatives joined by the translated "or" and bracketed when there
        // are two or more. The whole description joins the row text and that group with the
        // translated "and".
        parts << (any.size() > 1 ? QLatin1Char('(') + joined + QLatin1Char(')') : joined);
    }
    return parts.join(QLatin1Char(' ') + tr_("grid.filterAnd") + QLatin1Char(' '));
}

} // namespace ui
