#include "gridprinter.h"
#include "texts.h"

#include "dateformat.h"
#include "exportfiles.h"
#include "progress.h"

#include <QDate>
#include <QFile>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <cmath>
#include <limits>

namespace ui {

namespace {

constexpr double MarginMm = 12.7;
constexpr double HeaderMm = 3.35;  // gap below the title line
constexpr double FooterMm = 6.35;  // band of the page numbers
constexpr int MeasureRows = 1000;  // widths are measured on the first rows only

double mm(const QPaintDevice *d, double millimetres)
{
    return millimetres / 25.4 * d->logicalDpiY();
}

} // namespace

struct GridPrinter::Layout {
    QFont body, bold, title;
    double pageWidth = 0, pageHeight = 0;
    double titleHeight = 0, headerGap = 0, headerHeight = 0, rowHeight = 0, footerHeight = 0;
    double padding = 0, indent = 0;
    QList<double> widths;
    int rowsPerPage = 1;
    int items = 0; // rows + footer
    int pages = 1;
};

GridPrinter::GridPrinter(const ExportTable &table) : m_table(table), m_title(table.title())
{
    m_font = QFont(QStringLiteral("DejaVu Sans"), 8);
    m_font.setStyleHint(QFont::SansSerif);
}

QPageLayout GridPrinter::defaultPageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                       QMarginsF(MarginMm, MarginMm, MarginMm, MarginMm), QPageLayout::Millimeter);
}

GridPrinter::Layout GridPrinter::layout(QPagedPaintDevice *device) const
{
    Layout l;
    l.body = QFont(m_font, device);
    l.bold = l.body;
    l.bold.setBold(true);
    l.title = l.bold;
    l.title.setPointSizeF(m_font.pointSizeF() * 1.5);
    const QFontMetricsF fb(l.body, device), fh(l.bold, device), ft(l.title, device);

    l.pageWidth = device->width();
    l.pageHeight = device->height();
    l.padding = mm(device, 1.0);
    l.indent = mm(device, 4.0);
    l.titleHeight = ft.height() * 1.2;
    l.headerGap = mm(device, HeaderMm);
    l.headerHeight = fh.height() + 2 * l.padding;
    l.rowHeight = fb.height() + 2 * l.padding;
    l.footerHeight = mm(device, FooterMm);

    // natural widths, then scaled to the page width (auto width)
    const QList<ExportColumn> &cols = m_table.columns();
    l.widths.resize(cols.size());
    for (int c = 0; c < cols.size(); ++c)
        l.widths[c] = fh.horizontalAdvance(cols.at(c).caption);
    int measured = 0;
    for (const ExportRow &r : m_table.rows()) {
        if (r.type != ExportRow::Type::Data)
            continue;
        for (int c = 0; c < cols.size() && c < r.cells.size(); ++c)
            l.widths[c] = qMax(l.widths[c], fb.horizontalAdvance(r.cells.at(c).text));
        if (++measured >= MeasureRows)
            break;
    }
    for (int c = 0; c < cols.size() && c < m_table.footer().size(); ++c)
        l.widths[c] = qMax(l.widths[c], fh.horizontalAdvance(m_table.footer().at(c).text));
    measured = 0;
    for (const ExportRow &r : m_table.rows()) {
        if (r.type != ExportRow::Type::GroupFooter)
            continue;
        for (int c = 0; c < cols.size() && c < r.cells.size(); ++c)
            l.widths[c] = qMax(l.widths[c], fh.horizontalAdvance(r.cells.at(c).text));
        if (++measured >= MeasureRows)
            break;
    }
    double total = 0;
    for (double &w : l.widths) {
        w = qMax(w, fb.horizontalAdvance(QStringLiteral("WW"))) + 2 * l.padding;
        total += w;
    }
    if (total > 0) {
        for (double &w : l.widths)
            w = w * l.pageWidth / total;
    }

    const double body = l.pageHeight - l.titleHeight - l.headerGap - l.headerHeight - l.footerHeight;
    l.rowsPerPage = qMax(1, int(std::floor(body / l.rowHeight)));
    l.items = m_table.rowCount() + (m_table.hasFooter() ? 1 : 0);
    l.pages = qMax(1, (l.items + l.rowsPerPage - 1) / l.rowsPerPage);
    return l;
}

int GridPrinter::pageCount(QPagedPaintDevice *device) const
{
    return layout(device).pages;
}

bool GridPrinter::paint(QPagedPaintDevice *device, Progress *progress) const
{
    const Layout l = layout(device);
    QPainter p(device);
    if (!p.isActive())
        return false;
    const QList<ExportColumn> &cols = m_table.columns();
    const QPen gridPen(QColor(0x99, 0x99, 0x99), 0);
    const QPen textPen(Qt::black);
    const QFontMetricsF fb(l.body, device), fh(l.bold, device);
    const QString printed = DateFormat::toText(QDate::currentDate());

    const auto drawCells = [&](double y, double h, const QList<ExportCell> &cells, const QFont &font,
                               const QFontMetricsF &fm) {
        p.setFont(font);
        double x = 0;
        for (int c = 0; c < cols.size(); ++c) {
            const QRectF cell(x, y, l.widths.at(c), h);
            const QRectF inner = cell.adjusted(l.padding, 0, -l.padding, 0);
            const QString text = c < cells.size() ? cells.at(c).text : QString();
            const Qt::Alignment align = (cols.at(c).kind == ExportColumn::Kind::Number ? Qt::AlignRight : Qt::AlignLeft)
                | Qt::AlignVCenter;
            p.setPen(textPen);
            p.drawText(inner, int(align), fm.elidedText(text, Qt::ElideRight, inner.width()));
            x += l.widths.at(c);
        }
    };

    int item = 0;
    for (int page = 1; page <= l.pages; ++page) {
        if (page > 1)
            device->newPage();
        // title
        p.setPen(textPen);
        p.setFont(l.title);
        p.drawText(QRectF(0, 0, l.pageWidth, l.titleHeight), int(Qt::AlignLeft | Qt::AlignVCenter),
                   QFontMetricsF(l.title, device).elidedText(m_title, Qt::ElideRight, l.pageWidth));
        // column headers, on every page
        double y = l.titleHeight + l.headerGap;
        QList<ExportCell> captions;
        for (const ExportColumn &c : cols)
            captions.append({c.caption, {}});
        p.fillRect(QRectF(0, y, l.pageWidth, l.headerHeight), QColor(0xe4, 0xe4, 0xe4));
        drawCells(y, l.headerHeight, captions, l.bold, fh);
        p.setPen(gridPen);
        p.drawRect(QRectF(0, y, l.pageWidth, l.headerHeight));
        y += l.headerHeight;

        for (int n = 0; n < l.rowsPerPage && item < l.items; ++n, ++item) {
            if (item < m_table.rowCount()) {
                const ExportRow &r = m_table.rows().at(item);
                if (r.type == ExportRow::Type::Group) {
                    p.fillRect(QRectF(0, y, l.pageWidth, l.rowHeight), QColor(0xf0, 0xf0, 0xf0));
                    p.setFont(l.bold);
                    p.setPen(textPen);
                    const QRectF inner(l.padding + l.indent * r.level, y, l.pageWidth - l.padding * 2 - l.indent * r.level,
                                       l.rowHeight);
                    p.drawText(inner, int(Qt::AlignLeft | Qt::AlignVCenter),
                               fh.elidedText(r.caption, Qt::ElideRight, inner.width()));
                } else if (r.type == ExportRow::Type::GroupFooter) {
                    // a group's summaries: bold on a light band, set in by the level
                    const double indent = l.indent * (r.level + 1);
                    p.fillRect(QRectF(indent, y, l.pageWidth - indent, l.rowHeight), QColor(0xf6, 0xf6, 0xf6));
                    drawCells(y, l.rowHeight, r.cells, l.bold, fh);
                } else {
                    drawCells(y, l.rowHeight, r.cells, l.body, fb);
                    if (progress && !progress->advance())
                        return false;
                }
                p.setPen(gridPen);
                p.drawLine(QPointF(0, y + l.rowHeight), QPointF(l.pageWidth, y + l.rowHeight));
            } else {
                // footer row: bold, a double line above it
                p.setPen(QPen(Qt::black, 0));
                p.drawLine(QPointF(0, y), QPointF(l.pageWidth, y));
                drawCells(y, l.rowHeight, m_table.footer(), l.bold, fh);
            }
            y += l.rowHeight;
        }

        // page footer
        p.setPen(textPen);
        p.setFont(l.body);
        const QRectF foot(0, l.pageHeight - l.footerHeight, l.pageWidth, l.footerHeight);
        p.drawText(foot, int(Qt::AlignLeft | Qt::AlignBottom), printed);
        p.drawText(foot, int(Qt::AlignRight | Qt::AlignBottom),
                   QString::number(page) + QStringLiteral(" / ") + QString::number(l.pages));
    }
    return true;
}

ExportResult GridPrinter::printToPdf(const QString &fileName, Progress *progress) const
{
    const QString tmp = ExportFiles::temporaryName(fileName);
    bool done = false;
    {
        QPdfWriter writer(tmp);
        writer.setPageLayout(defaultPageLayout());
        writer.setResolution(300);
        writer.setTitle(m_title);
        writer.setCreator(QStringLiteral("Fumaro"));
        done = paint(&writer, progress);
    } // the writer finishes the file here
    if (progress && progress->wasCancelled()) {
        QFile::remove(tmp);
        return ExportResult::cancel();
    }
    if (!done || !QFile::exists(tmp)) {
        QFile::remove(tmp);
        return ExportResult::failed(ExportFiles::cannotWriteMessage(fileName));
    }
    QString error;
    if (!ExportFiles::commit(tmp, fileName, &error))
        return ExportResult::failed(ExportFiles::cannotWriteMessage(fileName, error));
    return ExportResult::done(fileName);
}

QPrintPreviewDialog *GridPrinter::createPreview(QWidget *parent) const
{
    auto *printer = new QPrinter(QPrinter::HighResolution);
    printer->setPageLayout(defaultPageLayout());
    printer->setDocName(m_title);
    auto *dlg = new QPrintPreviewDialog(printer, parent);
    dlg->setWindowTitle(m_title);
    // the dialog owns neither the printer nor the copy of the table the lambda holds
    QObject::connect(dlg, &QObject::destroyed, dlg, [printer] { delete printer; });
    const GridPrinter self = *this;
    QObject::connect(dlg, &QPrintPreviewDialog::paintRequested, dlg, [self](QPrinter *target) {
        // status text only: a dialog of its own inside the preview's painting would let events in
        Progress progress(tr_("print.progress"), self.m_table.dataRowCount(), nullptr, false);
        progress.setThreshold(std::numeric_limits<int>::max());
        self.paint(target, &progress);
    });
    return dlg;
}

void GridPrinter::preview(QWidget *parent) const
{
    QPrintPreviewDialog *dlg = createPreview(parent);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->exec();
}

} // namespace ui
