#pragma once

#include "exportresult.h"

#include <QDateTime>
#include <QString>

class QWidget;

namespace ui {

class ExportTable;

// The export and print commands of list windows, one call each: name the
// file, write it with progress, tell the user about a failure and open the
// result. A failure shows "Hiba:" with the reason; a cancelled export says so.
class ExportCommands
{
public:
    // "ExcelExport" in the program's folder: <caption>_Lista_<stamp>.xlsx, then opens it.
    static ExportResult excelList(QWidget *parent, const ExportTable &table, const QString &caption = {},
                                  const QDateTime &when = QDateTime::currentDateTime());
    // "HtmlExport": <caption>_Lista_<stamp>.html, then opens it.
    static ExportResult htmlList(QWidget *parent, const ExportTable &table, const QString &caption = {},
                                 const QDateTime &when = QDateTime::currentDateTime());
    // "HtmlExport": <caption>_Lista_<stamp>.xml, then says so and opens the folder.
    static ExportResult xmlList(QWidget *parent, const ExportTable &table, const QString &caption = {},
                                const QDateTime &when = QDateTime::currentDateTime());
    // The program's folder: <prefix>_<stamp>.xlsx ("Munkalap", "MunkalapKemeny"...), then opens it.
    static ExportResult excelStamped(QWidget *parent, const ExportTable &table, const QString &prefix,
                                     const QDateTime &when = QDateTime::currentDateTime());
    // Print preview of the list with the given title.
    static void printPreview(QWidget *parent, const ExportTable &table, const QString &title);

    static QString xmlDoneMessage();
};

} // namespace ui
