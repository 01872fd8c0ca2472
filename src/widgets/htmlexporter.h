#pragma once

#include "exportresult.h"

#include <QString>

namespace ui {

class ExportTable;
class Progress;

// Writes an ExportTable as a UTF-8 HTML page: one table with the title as its
// caption, a header, group rows, the footer; every text is escaped and numbers
// are right-aligned.
class HtmlExporter
{
public:
    static ExportResult write(const ExportTable &table, const QString &fileName, Progress *progress = nullptr);
    // The page as text (null when cancelled).
    static QString toHtml(const ExportTable &table, Progress *progress = nullptr);
};

} // namespace ui
