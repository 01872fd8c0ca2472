#pragma once

#include "exportresult.h"

#include <QString>

namespace ui {

class ExportTable;
class Progress;

// Writes an ExportTable as an .xlsx workbook (libxlsxwriter): a bold header
// row, numbers as numbers with a number format after the column's display
// format, dates and date-times as real dates ("yyyy.mm.dd."), group rows as
// bold caption rows, the footer in bold, column widths fitted to the texts.
// The file appears under its name only when it is complete.
class XlsxExporter
{
public:
    static ExportResult write(const ExportTable &table, const QString &fileName, Progress *progress = nullptr);

    // The Excel number format of a display mask: "### ### ###" -> "#,##0",
    // "### ##0.00" -> "#,##0.00", "0.0" -> "0.0"; text around the digits is
    // kept as quoted text. Empty for a mask without digit places.
    static QString numberFormat(const QString &displayFormat);
    // Excel date formats of the short date and of date-times.
    static QString dateFormat() { return QStringLiteral("yyyy.mm.dd."); }
    static QString dateTimeFormat() { return QStringLiteral("yyyy.mm.dd. hh:mm:ss"); }
};

} // namespace ui
