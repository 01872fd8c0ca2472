/*
 * Carries out the export commands of list windows. Each public command gets a folder and file name
 * from ExportFiles and hands the table to the exporter of its format while a progress window runs.
 * It then tells the user how it ended. listExport creates the subfolder first and returns a failed
 * result if it cannot. writeFile reports a cancel, a failure or a success. The public commands
 * open the file or its folder only on success. Print preview goes through GridPrinter and writes
 * no file.
 */
#include "exportcommands.h"

#include "statusbaruzenet.h"

#include "widgets/dialogs.h"
#include "widgets/exportfiles.h"
#include "widgets/exporttable.h"
#include "widgets/gridprinter.h"
#include "widgets/htmlexporter.h"
#include "widgets/progress.h"
#include "widgets/statuspanel.h"
#include "widgets/xlsxexporter.h"
#include "widgets/xmlexporter.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

using namespace ui;

namespace {

// Chooses which exporter writeFile calls.
enum class Format { Xlsx, Html, Xml };

ExportResult writeFile(QWidget *parent, const ExportTable &table, const QString &fileName, Format format)
{
    ExportResult result;
    {
        // The progress object is scoped to this inner block, so it is destroyed before the outcome
        // is reported below. Its range is the table's data row count.
        Progress progress(QStringLiteral("Exportálás folyamatban..."), table.dataRowCount(), parent);
        switch (format) {
        case Format::Xlsx:
            result = XlsxExporter::write(table, fileName, &progress);
            break;
        case Format::Html:
            result = HtmlExporter::write(table, fileName, &progress);
            break;
        case Format::Xml:
            result = XmlExporter::write(table, fileName, &progress);
            break;
        }
    }
    // Cancel is tested before ok(). A cancelled result gets an information box, any other non-ok
    // result an error box, and only a success writes the status line with a link to the file's
    // folder.
    if (result.cancelled())
        Dialogs::info(parent, result.message);
    else if (!result.ok())
        Dialogs::error(parent, result.message);
    else
        StatusBarUzenetMappaval(ExportCommands::doneStatus(result.fileName), ExportCommands::openFolderCaption(),
                                QFileInfo(result.fileName).absolutePath());
    return result;
}

// Returns the subfolder of the program's folder. On an empty answer it fills *failure and shows
// the error, naming the path that could not be made, in native separators.
QString folderOrFail(QWidget *parent, const QString &name, ExportResult *failure)
{
    const QString folder = ExportFiles::programSubFolder(name);
    if (folder.isEmpty()) {
        *failure = ExportResult::failed(QStringLiteral("Nem sikerült létrehozni a könyvtárat: ")
                                        + QDir::toNativeSeparators(QDir(ExportFiles::programDir()).filePath(name)));
        Dialogs::error(parent, failure->message);
    }
    return folder;
}

// Here only the folder creation can end the command early. The file name is built from the
// caption, the extension and the time stamp.
ExportResult listExport(QWidget *parent, const ExportTable &table, const QString &caption, const QDateTime &when,
                        const QString &folderName, const QString &extension, Format format)
{
    ExportResult failure;
    const QString folder = folderOrFail(parent, folderName, &failure);
    if (folder.isEmpty())
        return failure;
    return writeFile(parent, table, ExportFiles::listFileName(folder, caption, extension, when), format);
}

} // namespace

QString ExportCommands::doneStatus(const QString &fileName)
{
    return QStringLiteral("Az export elkészült: ") + QDir::toNativeSeparators(fileName);
}

QString ExportCommands::openFolderCaption()
{
    return QStringLiteral("Mappa megnyitása");
}

QString ExportCommands::xmlDoneMessage()
{
    return QStringLiteral("Elkészült. Most megnyitom a könyvtárat, mely az Xml állományt tartalmazza.");
}

ExportResult ExportCommands::excelList(QWidget *parent, const ExportTable &table, const QString &caption,
                                       const QDateTime &when)
{
    // A failed or cancelled export has already been reported, so only a success opens the written
    // file.
    const ExportResult r = listExport(parent, table, caption, when, QStringLiteral("ExcelExport"),
                                      QStringLiteral("xlsx"), Format::Xlsx);
    if (r.ok())
        Dialogs::openUrl(QUrl::fromLocalFile(r.fileName));
    return r;
}

ExportResult ExportCommands::htmlList(QWidget *parent, const ExportTable &table, const QString &caption,
                                      const QDateTime &when)
{
    const ExportResult r = listExport(parent, table, caption, when, QStringLiteral("HtmlExport"),
                                      QStringLiteral("html"), Format::Html);
    if (r.ok())
        Dialogs::openUrl(QUrl::fromLocalFile(r.fileName));
    return r;
}

ExportResult ExportCommands::xmlList(QWidget *parent, const ExportTable &table, const QString &caption,
                                     const QDateTime &when)
{
    // Goes into the same folder as the html list. On success the user is told first, and then the
    // folder, not the file, is opened.
    const ExportResult r = listExport(parent, table, caption, when, QStringLiteral("HtmlExport"),
                                      QStringLiteral("xml"), Format::Xml);
    if (r.ok()) {
        Dialogs::info(parent, xmlDoneMessage());
        Dialogs::openUrl(QUrl::fromLocalFile(QFileInfo(r.fileName).absolutePath()));
    }
    return r;
}

ExportResult ExportCommands::excelStamped(QWidget *parent, const ExportTable &table, const QString &prefix,
                                          const QDateTime &when)
{
    // Writes straight into the program's folder with no subfolder to create, so only the write
    // itself can fail.
    const QString fileName = ExportFiles::stampedFileName(ExportFiles::programDir(), prefix,
                                                          QStringLiteral("xlsx"), when);
    const ExportResult r = writeFile(parent, table, fileName, Format::Xlsx);
    if (r.ok())
        Dialogs::openUrl(QUrl::fromLocalFile(r.fileName));
    return r;
}

void ExportCommands::printPreview(QWidget *parent, const ExportTable &table, const QString &title)
{
    // Wraps the single table in a list, so both overloads print through the same GridPrinter path.
    printPreview(parent, QList<ExportTable>{table}, title);
}

void ExportCommands::printPreview(QWidget *parent, const QList<ExportTable> &tables, const QString &title)
{
    // The printer gets all the tables at once, so several grids come out as one previewed document
    // under one title.
    GridPrinter printer(tables);
    printer.setTitle(title);
    printer.preview(parent);
}
