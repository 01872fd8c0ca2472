#pragma once

#include "widgets/exportresult.h"

#include <QDateTime>
#include <QList>
#include <QString>

class QWidget;

namespace ui {
class ExportTable;
}

// The export and print commands of list windows, one call each: name the
// file in the program's folders, write it with progress, tell the user about
// a failure, open the result and say in the status bar where the file went
// (with a link that opens its folder). A failure shows "Hiba:" with the
// reason; a cancelled export says so.
class ExportCommands
{
public:
    // "ExcelExport" in the program's folder: <caption>_Lista_<stamp>.xlsx, then opens it.
    static ui::ExportResult excelList(QWidget *parent, const ui::ExportTable &table, const QString &caption = {},
                                      const QDateTime &when = QDateTime::currentDateTime());
    // "HtmlExport": <caption>_Lista_<stamp>.html, then opens it.
    static ui::ExportResult htmlList(QWidget *parent, const ui::ExportTable &table, const QString &caption = {},
                                     const QDateTime &when = QDateTime::currentDateTime());
    // "HtmlExport": <caption>_Lista_<stamp>.xml, then says so and opens the folder.
    static ui::ExportResult xmlList(QWidget *parent, const ui::ExportTable &table, const QString &caption = {},
                                    const QDateTime &when = QDateTime::currentDateTime());
    // The program's folder: <prefix>_<stamp>.xlsx ("Munkalap", "MunkalapKemeny"...), then opens it.
    static ui::ExportResult excelStamped(QWidget *parent, const ui::ExportTable &table, const QString &prefix,
                                         const QDateTime &when = QDateTime::currentDateTime());
    // Print preview of the list with the given title.
    static void printPreview(QWidget *parent, const ui::ExportTable &table, const QString &title);
    // Print preview of several lists as one document (the two grids of a list window).
    static void printPreview(QWidget *parent, const QList<ui::ExportTable> &tables, const QString &title);

    static QString xmlDoneMessage();
    // The status bar line after a finished export, and its link's caption.
    static QString doneStatus(const QString &fileName);
    static QString openFolderCaption();
};
