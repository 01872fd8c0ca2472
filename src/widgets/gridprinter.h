#pragma once

#include "exportresult.h"
#include "exporttable.h"

#include <QFont>
#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;
class QPrinter;
class QPrintPreviewDialog;
class QWidget;

namespace ui {

class Progress;

// Prints an ExportTable as a list: A4 landscape with 12.7 mm margins, the
// title at the top of every page, the column headers repeated on every page,
// group rows, the footer row after the last row and "N / M" page numbers at
// the bottom. The columns are scaled to the page width; a text that still
// does not fit is cut with an ellipsis.
class GridPrinter
{
public:
    explicit GridPrinter(const ExportTable &table);

    void setTitle(const QString &title) { m_title = title; }
    QString title() const { return m_title; }
    void setFont(const QFont &font) { m_font = font; }

    static QPageLayout defaultPageLayout();

    // Pages the table takes on the device (its page layout already set).
    int pageCount(QPagedPaintDevice *device) const;
    // Paints every page; false when the progress was cancelled.
    bool paint(QPagedPaintDevice *device, Progress *progress = nullptr) const;

    // Writes a PDF file (beside the target first, renamed when complete).
    ExportResult printToPdf(const QString &fileName, Progress *progress = nullptr) const;
    // The print preview with the page layout set up; the caller shows it.
    QPrintPreviewDialog *createPreview(QWidget *parent = nullptr) const;
    // Opens the print preview modally; printing from there goes to the printer chosen in it.
    void preview(QWidget *parent = nullptr) const;

private:
    struct Layout;
    Layout layout(QPagedPaintDevice *device) const;

    ExportTable m_table;
    QString m_title;
    QFont m_font;
};

} // namespace ui
