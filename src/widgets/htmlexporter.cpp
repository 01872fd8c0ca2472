/*
 * Renders an ExportTable into one self-contained HTML page held in memory and writes that page to
 * disk through a save file. toHtml builds the head with inline styles, a header row from the
 * columns, one table row per data or group row and an optional footer. cellTag gives number
 * columns the "num" class, which the style sheet right-aligns. write calls toHtml and treats a
 * null result as a cancel from the progress object.
 */
#include "htmlexporter.h"

#include "exportfiles.h"
#include "exporttable.h"
#include "progress.h"

#include <QSaveFile>

namespace ui {

namespace {

QString esc(const QString &text)
{
    return text.toHtmlEscaped();
}

bool rightAligned(const ExportColumn &c)
{
    return c.kind == ExportColumn::Kind::Number;
}

QString cellTag(const ExportColumn &c, const QString &tag, const QString &text)
{
    const QString open = rightAligned(c) ? QStringLiteral("<%1 class=\"num\">").arg(tag)
                                         : QStringLiteral("<%1>").arg(tag);
    return open + esc(text) + QStringLiteral("</%1>").arg(tag);
}

} // namespace

QString HtmlExporter::toHtml(const ExportTable &table, Progress *progress)
{
    const QList<ExportColumn> &cols = table.columns();
    QString h;
    // Rough pre-size so that appending rarely reallocates: 24 characters per cell plus 256 for the
    // head. For example, 100 rows of 5 columns reserve 12 256 characters.
    h.reserve(256 + table.rowCount() * cols.size() * 24);
    h += QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>")
        + esc(table.title()) + QStringLiteral("</title>\n<style>\n"
        "body { font-family: sans-serif; font-size: 10pt; }\n"
        "table { border-collapse: collapse; }\n"
        "caption { font-weight: bold; font-size: 12pt; text-align: left; padding: 4px 0; }\n"
        "th, td { border: 1px solid #999; padding: 2px 6px; vertical-align: top; }\n"
        "th { background: #e4e4e4; }\n"
        "td.num, th.num { text-align: right; }\n"
        "tr.group td { font-weight: bold; background: #f0f0f0; }\n"
        "tfoot td { font-weight: bold; border-top: 2px solid #666; }\n"
        "</style>\n</head>\n<body>\n<table>\n<caption>")
        + esc(table.title()) + QStringLiteral("</caption>\n<thead>\n<tr>");
    for (const ExportColumn &c : cols)
        h += cellTag(c, QStringLiteral("th"), c.caption);
    h += QStringLiteral("</tr>\n</thead>\n<tbody>\n");
    for (const ExportRow &r : table.rows()) {
        if (r.type == ExportRow::Type::Group) {
            // A group row spans the whole width, and at least one column even when there are none.
            // It is indented by its level: level 0 gets 0.5em and level 2 gets 3.5em.
            h += QStringLiteral("<tr class=\"group\"><td colspan=\"%1\" style=\"padding-left: %2em\">")
                     .arg(qMax(1, int(cols.size())))
                     .arg(0.5 + 1.5 * r.level)
                 + esc(r.caption) + QStringLiteral("</td></tr>\n");
            continue;
        }
        h += QStringLiteral("<tr>");
        for (int c = 0; c < cols.size(); ++c)
            h += cellTag(cols.at(c), QStringLiteral("td"), c < r.cells.size() ? r.cells.at(c).text : QString());
        h += QStringLiteral("</tr>\n");
        // Only data rows advance the progress. A false answer returns a null string, which write
        // reads as a cancel.
        if (progress && !progress->advance())
            return {};
    }
    h += QStringLiteral("</tbody>\n");
    if (table.hasFooter()) {
        h += QStringLiteral("<tfoot>\n<tr>");
        for (int c = 0; c < cols.size(); ++c)
            h += cellTag(cols.at(c), QStringLiteral("td"),
                         c < table.footer().size() ? table.footer().at(c).text : QString());
        h += QStringLiteral("</tr>\n</tfoot>\n");
    }
    h += QStringLiteral("</table>\n</body>\n</html>\n");
    return h;
}

ExportResult HtmlExporter::write(const ExportTable &table, const QString &fileName, Progress *progress)
{
    const QString html = toHtml(table, progress);
    if (html.isNull())
        return ExportResult::cancel();
    // QSaveFile writes beside the target and renames only on commit
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return ExportResult::failed(ExportFiles::cannotWriteMessage(fileName, file.errorString()));
    file.write(html.toUtf8());
    // A failed write shows up here: commit then fails and the target file is left as it was.
    if (!file.commit())
        return ExportResult::failed(ExportFiles::cannotWriteMessage(fileName, file.errorString()));
    return ExportResult::done(fileName);
}

} // namespace ui
