#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "db/displayformat.h"

namespace ui {

// The process-wide short date format "yyyy.MM.dd." with "." as separator,
// used for captions, INI values and statement texts alike.
class DateFormat
{
public:
    static QString shortFormat() { return db::DisplayFormat::dateFormat(); }
    static QString toText(const QDate &date) { return date.toString(shortFormat()); }
    // Invalid date when the text is not in the format.
    static QDate fromText(const QString &text) { return QDate::fromString(text.trimmed(), shortFormat()); }

    // What a user typed into a date or date-time field, read as Hungarian
    // offices write it: "2026.12.22." (the dots, or "-" and "/", may be left
    // out: "20261222"), with a time "2026.12.22. 10:00" ("20261222 1000"),
    // a day of the base date's year "12.22" ("1222"), a time of the base day
    // "10:00". Anything else, an impossible day or time, or a time where
    // only a date goes, is refused.
    struct Typed {
        enum class Result { Value, Empty, Invalid, TimeNotAllowed };
        Result result = Result::Invalid;
        QDateTime value; // with Value; 00:00 when no time was typed
    };
    static Typed parseTyped(const QString &text, bool withTime, const QDate &base);

    // Hungarian as the default locale; call before any widget is made.
    static void installHungarian();
};

} // namespace ui
