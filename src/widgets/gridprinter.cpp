/*
 * Turns a list of export tables into one report layout and renders it to a paint device, a PDF
 * file or a print preview. build() measures the column widths at a fixed 300 dpi and scales them
 * to the printable width. It copies each table's rows into an in-memory data set whose kind field
 * chooses which row band prints each row. It then lays out one report page per table, with header,
 * row, optional summary and page-footer bands. The report and the data sets it reads travel
 * together in a shared Built, so the preview callbacks can keep them alive after build() returns.
 * Each output call builds from the tables, title and font set at that moment.
 */
#include "gridprinter.h"
#include "texts.h"

#include "dateformat.h"
#include "exportfiles.h"
#include "progress.h"

#include "db/memdataset.h"
#include "reports/outputdialogs.h"
#include "reports/rendereddocument.h"
#include "reports/report.h"

#include <QDate>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <limits>

namespace ui {

namespace {

// The same margin goes into defaultPageLayout and into each report page, so the printable width
// that build() takes from the layout matches the area the report lays its bands in.
constexpr double MarginMm = 12.7;
constexpr double HeaderMm = 3.35;  // gap below the title line
constexpr double FooterMm = 6.35;  // band of the page numbers
constexpr double PaddingMm = 1.0;
constexpr double IndentMm = 4.0;   // a group level
constexpr int MeasureRows = 1000;  // widths are measured on the first rows only
// Text is measured on a one-pixel image set to this resolution, so widths do not depend on the
// screen; build()'s mm() turns these pixels back into millimetres, 300 px being 25.4 mm.
constexpr int MeasureDpi = 300;

using reports::Band;
using reports::BandPtr;
using reports::Element;

// Field name for column c in a table's data set (c0, c1, ...); the row bands bind their elements
// by this name, so it must match the fields build() adds.
QString cellField(int c)
{
    return QStringLiteral("c%1").arg(c);
}

// A Field element with no binding yet: callers set its fields and data set, or turn it into a Text
// element. Vertical centring is always added to the given alignment, and text too long for w is
// elided.
Element textElement(double x, double w, double h, bool bold, Qt::Alignment align)
{
    Element e;
    e.type = Element::Type::Field;
    e.x = x;
    e.w = w;
    e.h = h;
    e.font.bold = bold ? 1 : 0;
    e.align = align | Qt::AlignVCenter;
    e.elide = true;
    return e;
}

// A filled rectangle; with the default invalid pen colour it gets pen width 0 and no outline
// colour, otherwise a 0.1 outline in that colour.
Element frame(double x, double w, double h, const QColor &fill, const QColor &pen = QColor())
{
    Element e;
    e.type = Element::Type::Frame;
    e.x = x;
    e.w = w;
    e.h = h;
    e.fill = fill;
    e.penWidth = pen.isValid() ? 0.1 : 0;
    if (pen.isValid())
        e.color = pen;
    return e;
}

Element line(double y, double w, const QColor &color, double pen = 0.1)
{
    Element e;
    e.type = Element::Type::Line;
    e.y = e.y2 = y;
    e.x = 0;
    e.x2 = w;
    e.color = color;
    e.penWidth = pen;
    return e;
}

// Advances the progress, one row at a time, by the rows of the pages painted so far.
std::function<bool(int, int)> progressSteps(Progress *progress, int rows)
{
    if (!progress)
        return {};
    // The rows already counted live in a shared int, so copies of the returned function advance
    // only the rows not yet counted.
    auto done = std::make_shared<int>(0);
    return [progress, rows, done](int page, int pages) {
        // Rows are spread over the pages in proportion: with 1000 rows and 4 pages, page 1
        // advances up to 250 and page 2 up to 500; the qint64 product keeps rows times page from
        // overflowing. A false from advance() stops at once.
        for (const int upTo = int(qint64(rows) * page / pages); *done < upTo; ++*done)
            if (!progress->advance())
                return false;
        return !progress->wasCancelled();
    };
}

} // namespace

// The report of the tables with the data sets it reads.
struct GridPrinter::Built {
    // One data set per table, in table order. The report receives raw pointers to them, and
    // members are destroyed in reverse order, so these outlive report.
    std::vector<std::unique_ptr<db::MemDataSet>> data;
    std::unique_ptr<reports::Report> report;
};

GridPrinter::GridPrinter(const ExportTable &table) : GridPrinter(QList<ExportTable>{table})
{
}

GridPrinter::GridPrinter(const QList<ExportTable> &tables) : m_tables(tables)
{
    // The title defaults to the first table's; with no tables it stays empty and build() makes a
    // report with no pages.
    if (!m_tables.isEmpty())
        m_title = m_tables.first().title();
    // The font sets the measured widths and the report's default font alike.
    m_font = QFont(QStringLiteral("DejaVu Sans"), 8);
    m_font.setStyleHint(QFont::SansSerif);
}

GridPrinter::~GridPrinter() = default;
GridPrinter::GridPrinter(const GridPrinter &other) = default;
GridPrinter &GridPrinter::operator=(const GridPrinter &other) = default;

QPageLayout GridPrinter::defaultPageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                       QMarginsF(MarginMm, MarginMm, MarginMm, MarginMm), QPageLayout::Millimeter);
}

// The progress total: printing advances one step per data row, spread over the pages by
// progressSteps.
int GridPrinter::dataRowCount() const
{
    int n = 0;
    for (const ExportTable &t : m_tables)
        n += t.dataRowCount();
    return n;
}

std::shared_ptr<GridPrinter::Built> GridPrinter::build() const
{
    auto built = std::make_shared<Built>();
    // A 1x1 image serves as the measuring device; its dots per metre come from MeasureDpi, 300 /
    // 0.0254 rounding to 11811.
    QImage measure(1, 1, QImage::Format_RGB32);
    measure.setDotsPerMeterX(qRound(MeasureDpi / 0.0254));
    measure.setDotsPerMeterY(qRound(MeasureDpi / 0.0254));
    const QFont body(m_font, &measure);
    QFont bold = body;
    bold.setBold(true);
    const QFontMetricsF fb(body, &measure), fh(bold, &measure);
    // Device pixels to millimetres: a text 118 px wide is 118 / 300 × 25.4, about 10 mm.
    const auto mm = [](double px) { return px / MeasureDpi * 25.4; };

    const QPageLayout page = defaultPageLayout();
    // A4 landscape is 297 mm wide; less two 12.7 mm margins this leaves 271.6 mm to share among
    // the columns.
    const double pageWidth = page.paintRect(QPageLayout::Millimeter).width();
    // A row is one line of the body font plus PaddingMm above and below; the caption row uses the
    // bold font's height the same way.
    const double rowHeight = mm(fb.height()) + 2 * PaddingMm;
    const double headerHeight = mm(fh.height()) + 2 * PaddingMm;
    const double titleSize = m_font.pointSizeF() * 1.5;
    QFont titleFont = bold;
    titleFont.setPointSizeF(titleSize);
    // The title is set at 1.5 times the body size (12 pt for an 8 pt font), and its band is 20 %
    // taller than its line.
    const double titleHeight = mm(QFontMetricsF(titleFont, &measure).height()) * 1.2;

    reports::ReportLayout layout;
    reports::FontSpec font;
    font.family = m_font.family();
    font.size = m_font.pointSizeF();
    layout.setDefaultFont(font);

    for (int t = 0; t < m_tables.size(); ++t) {
        const ExportTable &table = m_tables.at(t);
        const QList<ExportColumn> &cols = table.columns();
        // The data set and the page are both named T<index>; the loop after this one attaches data
        // sets and footer texts by the same names, so the two must agree.
        const QString dataSet = QStringLiteral("T%1").arg(t);

        // natural widths, then scaled to the page width (auto width)
        QList<double> widths(cols.size());
        for (int c = 0; c < cols.size(); ++c)
            widths[c] = fh.horizontalAdvance(cols.at(c).caption);
        int measured = 0;
        // Group rows are skipped, as their band prints only the caption across the page. Data rows
        // are measured in the body font and the other rows in bold, and only non-group rows count
        // toward MeasureRows.
        for (const ExportRow &r : table.rows()) {
            if (r.type == ExportRow::Type::Group)
                continue;
            const QFontMetricsF &fm = r.type == ExportRow::Type::Data ? fb : fh;
            for (int c = 0; c < cols.size() && c < r.cells.size(); ++c)
                widths[c] = qMax(widths[c], fm.horizontalAdvance(r.cells.at(c).text));
            if (++measured >= MeasureRows)
                break;
        }
        for (int c = 0; c < cols.size() && c < table.footer().size(); ++c)
            widths[c] = qMax(widths[c], fh.horizontalAdvance(table.footer().at(c).text));
        double total = 0;
        for (double &w : widths) {
            // No column is narrower than WW in the body font; padding is added on both sides after
            // the conversion to mm.
            w = mm(qMax(w, fb.horizontalAdvance(QStringLiteral("WW")))) + 2 * PaddingMm;
            total += w;
        }
        // Widths are scaled in proportion, stretched as well as shrunk: natural widths of 50, 100
        // and 50 mm (total 200) on a 271.6 mm page become 67.9, 135.8 and 67.9 mm. total is 0 only
        // when there are no columns.
        for (double &w : widths)
            w = total > 0 ? w * pageWidth / total : w;

        // the rows as a data set: kind (D data, G<level> group, F<level> group footer), caption, cells
        auto data = std::make_unique<db::MemDataSet>();
        data->addField(QStringLiteral("kind"), QMetaType(QMetaType::QString));
        data->addField(QStringLiteral("caption"), QMetaType(QMetaType::QString));
        for (int c = 0; c < cols.size(); ++c)
            data->addField(cellField(c), QMetaType(QMetaType::QString));
        // Stays -1 when the table holds only data rows; then no group or group-footer bands are
        // made.
        int maxLevel = -1;
        for (const ExportRow &r : table.rows()) {
            QVariantList values;
            if (r.type == ExportRow::Type::Data)
                values << QStringLiteral("D");
            else
                values << (r.type == ExportRow::Type::Group ? QStringLiteral("G%1") : QStringLiteral("F%1")).arg(r.level);
            maxLevel = qMax(maxLevel, r.type == ExportRow::Type::Data ? -1 : r.level);
            values << r.caption;
            for (int c = 0; c < cols.size(); ++c)
                values << (c < r.cells.size() ? r.cells.at(c).text : QString());
            data->appendRow(values);
        }
        data->open();

        // One element per column at the scaled widths, with numbers right-aligned. A column wholly
        // left of indent is left out, and one that indent cuts starts at it: widths 10 and 30 with
        // indent 15 skip column 0 and give column 1 x 16 and width 40 - 15 - 2 = 23. With captions
        // set, the elements are fixed header texts; otherwise they bind cN of this table's data
        // set.
        const auto cells = [&](bool isBold, double indent, bool captions) {
            QList<Element> list;
            double x = 0;
            for (int c = 0; c < cols.size(); ++c) {
                const Qt::Alignment align = cols.at(c).kind == ExportColumn::Kind::Number ? Qt::AlignRight : Qt::AlignLeft;
                if (x + widths.at(c) > indent) {
                    const double left = qMax(x, indent);
                    Element e = textElement(left + PaddingMm, x + widths.at(c) - left - 2 * PaddingMm,
                                            captions ? headerHeight : rowHeight, isBold, align);
                    if (captions) {
                        e.type = Element::Type::Text;
                        e.text = cols.at(c).caption;
                    } else {
                        e.fields = {cellField(c)};
                        e.dataSet = dataSet;
                    }
                    list << e;
                }
                x += widths.at(c);
            }
            return list;
        };

        reports::Page p;
        p.name = dataSet;
        p.orientation = QPageLayout::Landscape;
        p.margins = QMarginsF(MarginMm, MarginMm, MarginMm, MarginMm);

        auto head = std::make_shared<Band>();
        head->type = Band::Type::PageHeader;
        head->height = titleHeight + HeaderMm + headerHeight;
        Element title;
        title.type = Element::Type::Param; // the caller's text, printed as it stands
        title.param = QStringLiteral("title");
        title.h = titleHeight;
        title.font.bold = 1;
        title.font.size = titleSize;
        title.align = Qt::AlignLeft | Qt::AlignVCenter;
        title.elide = true;
        head->elements << title;
        // Grey frame with a darker outline behind the caption texts, placed at the same y as they
        // are.
        Element captionBack = frame(0, pageWidth, headerHeight, QColor(0xe4, 0xe4, 0xe4), QColor(0x99, 0x99, 0x99));
        captionBack.y = titleHeight + HeaderMm;
        head->elements << captionBack;
        for (Element e : cells(true, 0, true)) {
            e.y = titleHeight + HeaderMm;
            head->elements << e;
        }
        p.bands << head;

        // A container band over the table's data set with no height of its own. Each child carries
        // the kind field and one of the codes written above, so data, group and group-footer rows
        // each get their own band.
        auto rows = std::make_shared<Band>();
        rows->dataSet = dataSet;
        rows->height = 0;
        auto dataRow = std::make_shared<Band>();
        dataRow->whenField = QStringLiteral("kind");
        dataRow->whenValue = QStringLiteral("D");
        dataRow->height = rowHeight;
        dataRow->elements = cells(false, 0, false);
        dataRow->elements << line(rowHeight, pageWidth, QColor(0x99, 0x99, 0x99));
        rows->children << dataRow;
        // Levels 0 to maxLevel each get a group band and a footer band, matching the G and F codes
        // in the data set.
        for (int level = 0; level <= maxLevel; ++level) {
            auto group = std::make_shared<Band>();
            group->whenField = QStringLiteral("kind");
            group->whenValue = QStringLiteral("G%1").arg(level);
            group->height = rowHeight;
            group->elements << frame(0, pageWidth, rowHeight, QColor(0xf0, 0xf0, 0xf0));
            // The caption is set in by IndentMm per level: level 2 starts at 1 + 8 = 9 mm.
            Element caption = textElement(PaddingMm + IndentMm * level, pageWidth - 2 * PaddingMm - IndentMm * level,
                                          rowHeight, true, Qt::AlignLeft);
            caption.fields = {QStringLiteral("caption")};
            caption.dataSet = dataSet;
            group->elements << caption << line(rowHeight, pageWidth, QColor(0x99, 0x99, 0x99));
            rows->children << group;

            // a group's summaries: bold on a light band, set in by the level
            auto footer = std::make_shared<Band>();
            footer->whenField = QStringLiteral("kind");
            footer->whenValue = QStringLiteral("F%1").arg(level);
            footer->height = rowHeight;
            // The footer's background starts one level deeper than its group's caption, 4 mm in at
            // level 0.
            const double indent = IndentMm * (level + 1);
            footer->elements << frame(indent, pageWidth - indent, rowHeight, QColor(0xf6, 0xf6, 0xf6));
            footer->elements << cells(true, 0, false) << line(rowHeight, pageWidth, QColor(0x99, 0x99, 0x99));
            rows->children << footer;
        }
        p.bands << rows;

        // The footer texts are not bound to the data set; they are set by element name once the
        // report exists.
        if (table.hasFooter()) {
            // footer row: bold, a line above it
            auto foot = std::make_shared<Band>();
            foot->type = Band::Type::Summary;
            foot->height = rowHeight;
            foot->elements << line(0, pageWidth, Qt::black);
            for (int c = 0; c < cols.size(); ++c) {
                Element e = textElement(0, 0, rowHeight, true, Qt::AlignLeft);
                e.type = Element::Type::Text;
                double x = 0;
                for (int i = 0; i < c; ++i)
                    x += widths.at(i);
                e.x = x + PaddingMm;
                e.w = widths.at(c) - 2 * PaddingMm;
                e.align = (cols.at(c).kind == ExportColumn::Kind::Number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
                // T<t>.footer<c>, the same name that setText uses below.
                e.name = QStringLiteral("%1.footer%2").arg(dataSet).arg(c);
                foot->elements << e;
            }
            p.bands << foot;
        }

        auto pageFoot = std::make_shared<Band>();
        pageFoot->type = Band::Type::PageFooter;
        pageFoot->height = FooterMm;
        Element printed;
        printed.type = Element::Type::Param;
        printed.param = QStringLiteral("printed");
        printed.h = FooterMm;
        printed.w = pageWidth / 2;
        printed.align = Qt::AlignLeft | Qt::AlignBottom;
        Element counter;
        counter.type = Element::Type::Text;
        counter.text = QStringLiteral("{page} / {pages}");
        counter.x = pageWidth / 2;
        counter.w = pageWidth / 2;
        counter.h = FooterMm;
        counter.align = Qt::AlignRight | Qt::AlignBottom;
        pageFoot->elements << printed << counter;
        p.bands << pageFoot;

        layout.pages() << p;
        built->data.push_back(std::move(data));
    }

    // The layout is complete before the report is made from it; only then are the data sets and
    // texts attached by name.
    built->report = std::make_unique<reports::Report>(layout);
    for (int t = 0; t < m_tables.size(); ++t) {
        built->report->setDataSet(QStringLiteral("T%1").arg(t), built->data.at(t).get());
        const QList<ExportCell> &footer = m_tables.at(t).footer();
        for (int c = 0; c < footer.size(); ++c)
            built->report->setText(QStringLiteral("T%1.footer%2").arg(t).arg(c), footer.at(c).text);
    }
    built->report->setParameter(QStringLiteral("title"), m_title);
    // The date is taken when build() runs, so a preview keeps the day on which it was created.
    built->report->setParameter(QStringLiteral("printed"), DateFormat::toText(QDate::currentDate()));
    reports::DocumentInfo info;
    info.title = m_title;
    info.creator = QStringLiteral("Fumaro");
    built->report->setDocumentInfo(info);
    return built;
}

// Builds a fresh report and renders it in full just to count the pages.
int GridPrinter::pageCount(QPagedPaintDevice *device) const
{
    return build()->report->render(device)->pageCount();
}

bool GridPrinter::paint(QPagedPaintDevice *device, Progress *progress) const
{
    return build()->report->paint(device, progressSteps(progress, dataRowCount()));
}

ExportResult GridPrinter::printToPdf(const QString &fileName, Progress *progress) const
{
    // The PDF is written under a temporary name and only commit() writes to fileName, once the
    // file is complete.
    const QString tmp = ExportFiles::temporaryName(fileName);
    bool done = false;
    {
        QString error;
        done = build()->report->printToPdf(tmp, &error, progressSteps(progress, dataRowCount()));
    }
    // Cancellation is checked first, so a cancelled run reports cancel even when printToPdf also
    // returned false; the partial file is removed.
    if (progress && progress->wasCancelled()) {
        QFile::remove(tmp);
        return ExportResult::cancel();
    }
    // A false result or a missing file both count as failure.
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
    // The printer is made on the heap and deleted when the dialog is destroyed.
    auto *printer = new QPrinter(QPrinter::HighResolution);
    printer->setPageLayout(defaultPageLayout());
    printer->setDocName(m_title);
    auto *dlg = new QPrintPreviewDialog(printer, parent);
    dlg->setWindowTitle(m_title);
    // the dialog owns neither the printer nor the report the lambda holds
    QObject::connect(dlg, &QObject::destroyed, dlg, [printer] { delete printer; });
    // The report is built once here and shared with the lambda, so it outlives this call; title or
    // font changes made after createPreview do not reach it.
    const std::shared_ptr<Built> built = build();
    const int rows = dataRowCount();
    QObject::connect(dlg, &QPrintPreviewDialog::paintRequested, dlg, [built, rows](QPrinter *target) {
        // status text only: a dialog of its own inside the preview's painting would let events in
        Progress progress(tr_("print.progress"), rows, nullptr, false);
        progress.setThreshold(std::numeric_limits<int>::max());
        built->report->paint(target, progressSteps(&progress, rows));
    });
    return dlg;
}

void GridPrinter::preview(QWidget *parent) const
{
    // The printer stays on the stack until OutputDialogs::preview returns; the report is built
    // once and the lambda paints it on each repaint.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(defaultPageLayout());
    printer.setDocName(m_title);
    const std::shared_ptr<Built> built = build();
    const int rows = dataRowCount();
    reports::OutputDialogs::preview(&printer, parent, m_title, [built, rows](QPrinter *target) {
        Progress progress(tr_("print.progress"), rows, nullptr, false);
        progress.setThreshold(std::numeric_limits<int>::max());
        built->report->paint(target, progressSteps(&progress, rows));
    });
}

} // namespace ui
