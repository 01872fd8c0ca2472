#pragma once

#include "exportresult.h"
#include "exporttable.h"

#include <QFont>
#include <QList>
#include <QPageLayout>
#include <QString>

#include <memory>

class QPagedPaintDevice;
class QPrinter;
class QPrintPreviewDialog;
class QWidget;

namespace reports {
class Report;
}

namespace ui {

class Progress;

// Prints ExportTables as a list through the report engine: A4 landscape with
// 12.7 mm margins, the title at the top of every page, the column headers
// repeated on every page, group rows and group footers, the footer row after
// the last row, the print date and "N / M" page numbers at the bottom. The
// columns are scaled to the page width; a text that still does not fit is
// cut with an ellipsis. Several tables (the two grids of a list window) make
// one document, each table beginning on a page of its own.
class GridPrinter
{
public:
    explicit GridPrinter(const ExportTable &table);
    explicit GridPrinter(const QList<ExportTable> &tables);
    ~GridPrinter();
    GridPrinter(const GridPrinter &other);
    GridPrinter &operator=(const GridPrinter &other);

    void setTitle(const QString &title) { m_title = title; }
    QString title() const { return m_title; }
    void setFont(const QFont &font) { m_font = font; }

    static QPageLayout defaultPageLayout();

    // Pages the tables take.
    int pageCount(QPagedPaintDevice *device) const;
    // Paints every page; false when the progress was cancelled.
    bool paint(QPagedPaintDevice *device, Progress *progress = nullptr) const;

    // Writes a PDF file (beside the target first, renamed when complete).
    ExportResult printToPdf(const QString &fileName, Progress *progress = nullptr) const;
    // The print preview with the page layout set up; the caller shows it.
    QPrintPreviewDialog *createPreview(QWidget *parent = nullptr) const;
    // Opens the print preview modally (maximised, 100 %; through reports::OutputDialogs, so
    // tests can take the pages); printing from there goes to the printer chosen in it.
    void preview(QWidget *parent = nullptr) const;

private:
    struct Built;
    std::shared_ptr<Built> build() const;
    int dataRowCount() const;

    QList<ExportTable> m_tables;
    QString m_title;
    QFont m_font;
};

} // namespace ui
