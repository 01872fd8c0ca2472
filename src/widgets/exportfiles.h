#pragma once

#include <QDateTime>
#include <QString>

namespace ui {

// Names and places of export files, and the write-then-rename step that keeps
// a half-written file from ever standing under the final name.
class ExportFiles
{
public:
    // The program's folder: the executable's, unless FUMARO_PROGRAM_DIR names another.
    static QString programDir();

    // A file-name part made from a caption: letters and digits stay, runs of
    // blanks become one "_", everything else (separators, dots, quotes) goes.
    static QString baseName(const QString &caption);
    // "yyyyMMdd_HHmmss": the short date and long time with "." and ":" removed.
    static QString stamp(const QDateTime &when);

    // folder / baseName(caption) + "_Lista_" + stamp + "." + extension
    static QString listFileName(const QString &folder, const QString &caption, const QString &extension,
                                const QDateTime &when = QDateTime::currentDateTime());
    // folder / baseName(prefix) + "_" + stamp + "." + extension ("Munkalap_20261215_101112.xlsx")
    static QString stampedFileName(const QString &folder, const QString &prefix, const QString &extension,
                                   const QDateTime &when = QDateTime::currentDateTime());

    // The sub-folder of the program's folder ("ExcelExport", "HtmlExport"),
    // created when missing; empty when it cannot be made.
    static QString programSubFolder(const QString &name);

    // A free name beside the target for writing before the rename.
    static QString temporaryName(const QString &target);
    // Moves the finished temporary file over the target (replacing an older
    // one); removes the temporary file on failure.
    static bool commit(const QString &temporary, const QString &target, QString *error = nullptr);

    // Hungarian messages
    static QString cannotWriteMessage(const QString &fileName, const QString &reason = {});
};

} // namespace ui
