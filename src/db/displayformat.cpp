/*
 * Turns values into display text. formatValue sends numbers to plainNumber when there is no mask
 * and to formatNumber otherwise, and it sends dates and times to Qt's toString with a default
 * pattern. formatNumber picks the pos;neg;zero section, parses it into a Mask and rounds to the
 * mask's fraction places. It then builds the digits, grouping, sign, prefix and suffix.
 */
#include "displayformat.h"

#include <QDateTime>
#include <QLocale>
#include <QStringList>

#include <charconv>
#include <cmath>
#include <cstring>

namespace db {

namespace {

// Splits at ';' outside quotes.
QStringList sections(const QString &format)
{
    // Quote characters stay in each section for parse and unquote to see. A ';' inside quotes does
    // not split, so "0;(0)" gives two sections.
    QStringList out;
    QString cur;
    QChar quote;
    for (const QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            cur += c;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
            cur += c;
        } else if (c == u';') {
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    out << cur;
    return out;
}

// What parse reads from one section: the literal text around the digit places, and the counts used
// to pad, round and group. hasPlaces false means the section is all text.
struct Mask {
    QString prefix;
    QString suffix;
    int minInt = 0;       // '0' places before the point
    int intPlaces = 0;    // all places before the point
    int minFrac = 0;      // '0' places after the point
    int maxFrac = 0;
    bool comma = false;   // thousands separator of the locale
    QString groupSep;     // blank grouping
    int groupSize = 0;
    bool hasPlaces = false;
};

// An unclosed quote keeps the rest of the text as literal text.
QString unquote(const QString &s)
{
    QString out;
    QChar quote;
    for (const QChar c : s) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                out += c;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else {
            out += c;
        }
    }
    return out;
}

Mask parse(const QString &f)
{
    Mask m;
    // Find the first and last digit place outside quotes.
    int first = -1, last = -1;
    QChar quote;
    for (int i = 0; i < f.size(); ++i) {
        const QChar c = f.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
            continue;
        }
        if (c == u'#' || c == u'0') {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    // With no digit place, formatNumber shows the section text as it is.
    if (first < 0) {
        m.prefix = unquote(f);
        return m;
    }
    m.hasPlaces = true;
    m.prefix = unquote(f.left(first));
    m.suffix = unquote(f.mid(last + 1));
    const QString core = f.mid(first, last - first + 1);
    bool frac = false;
    int run = 0;          // places since the last blank
    int lastRun = -1;
    for (const QChar c : core) {
        // Only the first point starts the fraction. After it, '0' raises both counts and '#'
        // raises only the maximum, so "0.0#" gives minFrac 1 and maxFrac 2.
        if (c == u'.' && !frac) {
            frac = true;
            continue;
        }
        if (frac) {
            if (c == u'0') { ++m.minFrac; ++m.maxFrac; }
            else if (c == u'#') ++m.maxFrac;
            continue;
        }
        // With "#0.00" the first '0' is place 2 of 2, which the conversion below turns into 1
        // forced integer place; "0##" forces all 3 places.
        if (c == u'#' || c == u'0') {
            ++m.intPlaces;
            if (c == u'0' && m.minInt == 0)
                m.minInt = m.intPlaces; // zeros fill from here to the point
            ++run;
        } else if (c == u',') {
            m.comma = true;
        } else if (c.isSpace()) {
            if (m.groupSep.isEmpty())
                m.groupSep = QString(c);
            lastRun = run;
            run = 0;
        }
    }
    // The group size is the run of places after the last blank, or the run before it when the
    // point directly follows the blank, as in "### .00". Only the first blank character is used as
    // the separator.
    if (!m.groupSep.isEmpty())
        m.groupSize = run > 0 ? run : lastRun;
    // minInt counted from the left; turn it into places from the point.
    if (m.minInt > 0)
        m.minInt = m.intPlaces - m.minInt + 1;
    return m;
}

// A separator goes wherever the count of digits remaining to the right is a multiple of size, so
// "1234567" with size 3 gives "1 234 567".
QString group(const QString &digits, int size, const QString &sep)
{
    if (size <= 0 || sep.isEmpty())
        return digits;
    QString out;
    const int n = digits.size();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % size == 0)
            out += sep;
        out += digits.at(i);
    }
    return out;
}

} // namespace

QChar DisplayFormat::decimalPoint()
{
    // asked for every number shown: worked out again only when the default locale changes
    thread_local QLocale cachedLocale(QLocale::c());
    // These start from the C locale and '.', so the first call under any other default locale
    // computes the separator.
    thread_local QChar cached = QLatin1Char('.');
    const QLocale current;
    if (current != cachedLocale) {
        const QString p = current.decimalPoint();
        cached = p.isEmpty() ? QLatin1Char('.') : p.at(0);
        cachedLocale = current;
    }
    return cached;
}

bool DisplayFormat::isNumeric(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool DisplayFormat::isWholeNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

QString DisplayFormat::plainNumber(double value, QChar point)
{
    if (!std::isfinite(value))
        return {};
    if (point.isNull())
        point = decimalPoint();
    // Zero returns early, so -0.0 also shows as "0".
    if (value == 0)
        return QStringLiteral("0");
    // 15 significant digits (what a double holds reliably), as "%.15g" does;
    // where that would take the exponent form the point is moved by hand.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    const qsizetype len = res.ptr - buf;
    const char *e = static_cast<const char *>(memchr(buf, 'e', size_t(len)));
    if (!e) {
        QString out = QString::fromLatin1(buf, len);
        if (point != u'.')
            out.replace(u'.', point);
        return out;
    }
    // In exponent form, the digits without sign and point are placed by the exponent. So 1.5e+20
    // gives "15" followed by nineteen zeros, and 1e-07 gives "0", the point, six zeros and "1".
    const bool negative = buf[0] == '-';
    QString digits = QString::fromLatin1(buf + (negative ? 1 : 0), e - buf - (negative ? 1 : 0));
    digits.remove(u'.');
    const int exponent = QByteArray(e + 1, len - (e + 1 - buf)).toInt();
    while (digits.size() > 1 && digits.endsWith(u'0'))
        digits.chop(1);
    QString out;
    if (exponent >= 0) {
        const int intDigits = exponent + 1;
        if (digits.size() <= intDigits)
            out = digits + QString(intDigits - digits.size(), u'0');
        else
            out = digits.left(intDigits) + point + digits.mid(intDigits);
    } else {
        out = QStringLiteral("0") + point + QString(-exponent - 1, u'0') + digits;
    }
    return negative ? QStringLiteral("-") + out : out;
}

QString DisplayFormat::plainNumber(const QVariant &value, QChar point)
{
    if (value.isNull() || !value.isValid())
        return {};
    // ULongLong is handled apart because values above the LongLong range would not survive
    // toLongLong.
    if (value.typeId() == QMetaType::ULongLong)
        return QString::number(value.toULongLong());
    if (isWholeNumber(value))
        return QString::number(value.toLongLong());
    return plainNumber(value.toDouble(), point);
}

QString DisplayFormat::formatNumber(double value, const QString &format, QChar decimalPoint)
{
    const QLocale locale;
    if (decimalPoint.isNull())
        decimalPoint = DisplayFormat::decimalPoint();
    if (format.isEmpty())
        return plainNumber(value, decimalPoint);
    if (!std::isfinite(value))
        return {};
    const QStringList secs = sections(format);
    QString f = secs.value(0);
    bool negSection = false;
    // A non-empty negative section replaces the positive one and carries its own sign, so no minus
    // is added: "0;(0)" shows -5 as "(5)".
    if (value < 0 && secs.size() > 1 && !secs.at(1).isEmpty()) {
        f = secs.at(1);
        negSection = true;
    }
    const Mask m = parse(f);
    if (!m.hasPlaces)
        return m.prefix;
    const double scale = std::pow(10.0, m.maxFrac);
    double rounded = std::round(std::fabs(value) * scale) / scale;
    // The zero section is chosen after rounding and is formatted as a mask of its own. With
    // "0.0;;zero", -0.04 rounds to 0 and shows "zero".
    if (rounded == 0 && secs.size() > 2 && !secs.at(2).isEmpty())
        return formatNumber(0.0, secs.at(2), decimalPoint);
    QString text = QString::number(rounded, 'f', m.maxFrac);
    QString intPart = text, fracPart;
    const int dot = text.indexOf(u'.');
    if (dot >= 0) {
        intPart = text.left(dot);
        fracPart = text.mid(dot + 1);
    }
    // Fraction zeros beyond the '0' places are dropped. So "0.##" shows 2.50 with one decimal, and
    // shows 2.00 as "2" with no point.
    while (fracPart.size() > m.minFrac && fracPart.endsWith(u'0'))
        fracPart.chop(1);
    // A lone "0" integer part is dropped unless the mask forces an integer place, so "#.##" shows
    // 0.5 with nothing before the point. When both parts end up empty, "0" is shown.
    if (intPart == QLatin1String("0") && m.minInt == 0)
        intPart.clear();
    while (intPart.size() < m.minInt)
        intPart.prepend(u'0');
    // The ',' flag wins over blank grouping and gives groups of three with the locale's separator.
    if (m.comma)
        intPart = group(intPart, 3, locale.groupSeparator());
    else
        intPart = group(intPart, m.groupSize, m.groupSep);
    if (intPart.isEmpty() && fracPart.isEmpty())
        intPart = QStringLiteral("0");
    QString out = intPart;
    if (!fracPart.isEmpty())
        out += decimalPoint + fracPart;
    // No minus is added for a value that rounds to zero. Otherwise the minus goes between the
    // prefix and the digits.
    const bool negative = value < 0 && rounded != 0 && !negSection;
    return m.prefix + (negative ? QStringLiteral("-") : QString()) + out + m.suffix;
}

QString DisplayFormat::formatValue(const QVariant &value, const QString &format, QChar decimalPoint)
{
    if (value.isNull() || !value.isValid())
        return {};
    // Without a mask, whole numbers stay exact; with a mask, every number goes through double.
    if (isNumeric(value))
        return format.isEmpty() ? plainNumber(value, decimalPoint) : formatNumber(value.toDouble(), format, decimalPoint);
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(format.isEmpty() ? dateFormat() : format);
    case QMetaType::QDateTime:
        return value.toDateTime().toString(format.isEmpty() ? dateTimeFormat() : format);
    case QMetaType::QTime:
        return value.toTime().toString(format.isEmpty() ? timeFormat() : format);
    default:
        break;
    }
    if (!format.isEmpty() && value.typeId() == QMetaType::QString) {
        // Numbers stored as text still take a number format.
        bool ok = false;
        const double d = value.toString().trimmed().toDouble(&ok);
        if (ok)
            return formatNumber(d, format, decimalPoint);
    }
    return value.toString();
}

} // namespace db
