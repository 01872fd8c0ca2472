#pragma once

#include <QDate>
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

    // Hungarian as the default locale; call before any widget is made.
    static void installHungarian();
};

} // namespace ui
