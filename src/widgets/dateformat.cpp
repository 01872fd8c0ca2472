/*
 * Turns what a user typed into a date field into a date with an optional time, and sets Hungarian
 * as the default locale. parseTyped first splits the trimmed text into digit groups, each
 * remembering the separator that stood before it, and refuses any other character. It then cuts
 * off a time part: either from the group before the first ":", or from a packed form such as
 * "1000". The remaining groups must match a year-month-day, packed or month-day shape, with a
 * missing year taken from the base date. Every refusal returns the default Typed, whose result is
 * Invalid.
 */
#include "dateformat.h"

#include <QLocale>
#include <QStringList>

namespace ui {

void DateFormat::installHungarian()
{
    // Only locales built afterwards pick up this default.
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
}

namespace {

// One run of digits read from the typed text.
struct Group {
    QString digits;
    QChar before; // the separator in front of it (a blank counts when nothing else stands there)
};

// Any part out of range gives an invalid QTime, so every caller checks isValid before using it.
QTime timeOf(int h, int m, int s)
{
    return h >= 0 && h < 24 && m >= 0 && m < 60 && s >= 0 && s < 60 ? QTime(h, m, s) : QTime();
}

// "10", "1000", "930" after a date: hours, or hours and minutes.
QTime timeWithoutColon(const QString &d)
{
    // Two digits or fewer are hours only ("9" gives 09:00). Three or four digits end in minutes:
    // "930" splits into "9" and "30", giving 09:30. Five digits or more are refused.
    if (d.size() <= 2)
        return timeOf(d.toInt(), 0, 0);
    if (d.size() <= 4)
        return timeOf(d.left(d.size() - 2).toInt(), d.right(2).toInt(), 0);
    return {};
}

} // namespace

DateFormat::Typed DateFormat::parseTyped(const QString &text, bool withTime, const QDate &base)
{
    using R = Typed::Result;
    Typed out;
    // Blanks around the text do not count, and a field left blank is Empty rather than Invalid.
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        out.result = R::Empty;
        return out;
    }
    // Digit groups with the separator before each; nothing but digits,
    // blanks and . - / : may stand in the text.
    QList<Group> groups;
    // The separator seen since the last group; it stays null while digits follow digits directly.
    QChar sep;
    for (const QChar c : t) {
        if (c.isDigit()) {
            // A digit joins the last group only when no separator came between them. A group stops
            // growing at 64 digits, and the next digit then starts a new group.
            if (sep.isNull() && !groups.isEmpty() && !groups.last().digits.isEmpty()
                && groups.last().digits.size() < 64) {
                groups.last().digits += c;
                continue;
            }
            groups.append({QString(c), sep});
            sep = QChar();
            continue;
        }
        // A blank is kept only when no other separator is pending. After "." it leaves the "." in
        // place, so "2026. 12" reads like "2026.12".
        if (c == QLatin1Char(' ')) {
            if (sep.isNull() && !groups.isEmpty())
                sep = c;
            continue;
        }
        // A punctuation mark may replace a pending blank ("2026 .12"). It is refused after another
        // mark, or before any digit.
        if (c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('/') || c == QLatin1Char(':')) {
            // a second separator in a row ("2026..12") is not a date
            if (!sep.isNull() && sep != QLatin1Char(' '))
                return out;
            if (groups.isEmpty())
                return out;
            sep = c;
            continue;
        }
        return out;
    }
    // A trailing "." is allowed, as in "2026.12.22.". A trailing ":", "-" or "/" refuses the text,
    // and a trailing blank cannot remain after trimming.
    if (groups.isEmpty() || sep == QLatin1Char(':') || sep == QLatin1Char('-') || sep == QLatin1Char('/'))
        return out;

    // The time: from the first group followed by ":" on.
    QTime time;
    bool hasTime = false;
    int firstTime = -1;
    // The search starts at 1 because the hour is the group before the first one preceded by ":";
    // firstTime is the hour's index.
    for (int i = 1; i < groups.size(); ++i) {
        if (groups.at(i).before == QLatin1Char(':')) {
            firstTime = i - 1;
            break;
        }
    }
    QList<Group> date = groups;
    if (firstTime >= 0) {
        const QList<Group> tg = groups.mid(firstTime);
        date = groups.mid(0, firstTime);
        // At most hour, minute and second are allowed. Each part after the hour needs a ":" before
        // it and exactly two digits, and the hour has one or two. "10:00:30" passes; "10:5" is
        // refused.
        if (tg.size() > 3)
            return out;
        for (int i = 1; i < tg.size(); ++i)
            if (tg.at(i).before != QLatin1Char(':') || tg.at(i).digits.size() != 2)
                return out;
        if (tg.at(0).digits.size() > 2)
            return out;
        time = timeOf(tg.at(0).digits.toInt(), tg.size() > 1 ? tg.at(1).digits.toInt() : 0,
                      tg.size() > 2 ? tg.at(2).digits.toInt() : 0);
        if (!time.isValid())
            return out;
        hasTime = true;
    } else if (groups.size() == 4 && groups.at(0).digits.size() == 4) {
        // "2026.12.22. 1000"
        time = timeWithoutColon(groups.at(3).digits);
        if (!time.isValid())
            return out;
        hasTime = true;
        date = groups.mid(0, 3);
    } else if (groups.size() == 2 && groups.at(0).digits.size() == 8) {
        // "20261222 1000"
        time = timeWithoutColon(groups.at(1).digits);
        if (!time.isValid())
            return out;
        hasTime = true;
        date = groups.mid(0, 1);
    } else if (groups.size() == 1 && groups.at(0).digits.size() == 12) {
        // "202612221000"
        time = timeWithoutColon(groups.at(0).digits.right(4));
        if (!time.isValid())
            return out;
        hasTime = true;
        // The first eight digits become one date group and go through the eight-digit shape below;
        // the last four are the time.
        date = {{groups.at(0).digits.left(8), QChar()}};
    }

    // A date group may not start with a ":" ("10:00.12").
    for (const Group &g : std::as_const(date))
        if (g.before == QLatin1Char(':'))
            return out;

    // The base date gives the day for a time typed alone and the year for a month and day. With an
    // invalid base, today is used.
    const QDate ref = base.isValid() ? base : QDate::currentDate();
    QDate day;
    auto num = [](const QString &s) { return s.toInt(); };
    if (date.isEmpty()) {
        if (!hasTime)
            return out;
        // Only reached when the text starts with the time ("10:00"), so hasTime is set and the
        // time falls on the base day.
        day = ref;
    } else if (date.size() == 3 && date.at(0).digits.size() == 4 && date.at(1).digits.size() <= 2
               && date.at(2).digits.size() <= 2) {
        // QDate rejects impossible parts, and the validity check below refuses them: "2026.2.30"
        // is an invalid day.
        day = QDate(num(date.at(0).digits), num(date.at(1).digits), num(date.at(2).digits));
    } else if (date.size() == 1 && date.at(0).digits.size() == 8) {
        const QString &d = date.at(0).digits;
        day = QDate(num(d.left(4)), num(d.mid(4, 2)), num(d.mid(6, 2)));
    } else if (date.size() == 2 && date.at(0).digits.size() <= 2 && date.at(1).digits.size() <= 2) {
        // "12.22" gives the base year's 22 December. "1222" takes the four-digit branch below and
        // yields the same day.
        day = QDate(ref.year(), num(date.at(0).digits), num(date.at(1).digits));
    } else if (date.size() == 1 && date.at(0).digits.size() == 4) {
        const QString &d = date.at(0).digits;
        day = QDate(ref.year(), num(d.left(2)), num(d.right(2)));
    } else {
        return out;
    }
    // The year must have four digits: "0999.01.01" parses to year 999 and is refused.
    if (!day.isValid() || day.year() < 1000 || day.year() > 9999)
        return out;
    // This comes after the date checks, so an impossible day typed with a time reports Invalid,
    // not TimeNotAllowed.
    if (hasTime && !withTime) {
        out.result = R::TimeNotAllowed;
        return out;
    }
    out.result = R::Value;
    // A date typed without a time becomes midnight.
    out.value = QDateTime(day, hasTime ? time : QTime(0, 0));
    return out;
}

} // namespace ui
