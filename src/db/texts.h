#pragma once

#include <QHash>
#include <QString>

namespace ui {

// Every built-in text of the kit's controls (grid prompts, filter operators,
// navigator hints, delete confirmations, empty-grid text, summary captions,
// scheduler labels...) is looked up here by identifier. The kit ships the
// English texts; the application installs its own table at start-up, and a
// missing identifier falls back to English, then to the identifier itself.
class Texts
{
public:
    static QString get(const QString &id);
    // Replaces (adds to) the current table: identifier -> text.
    static void install(const QHash<QString, QString> &table);
    // Back to the English defaults.
    static void reset();
    static const QHash<QString, QString> &english();
};

// Shorthand for controls.
inline QString tr_(const char *id) { return Texts::get(QLatin1String(id)); }

} // namespace ui
