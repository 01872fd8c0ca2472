/*
 * Lays a report out into a RenderedDocument in one pass over its pages. run() chooses the pages to
 * print and collects every Sum element. For each page it measures the page footers to reserve
 * space, then places the title, detail and summary bands in that order. block() turns one band
 * into paint operations at its own origin, handling wrapping, stretching and image scaling.
 * place() and put() copy those operations onto the current page at m_y, starting new pages and
 * splitting tall blocks between lines of text. detail() walks data set rows through a Context
 * stack of current rows, which value() and fieldText() search from the innermost row outward.
 */
#include "renderer.h"

#include "db/dataset.h"
#include "db/displayformat.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>

namespace reports {

namespace {

// Rows of a data set are read through records, never by moving its current
// row: the data sets may be shown in windows at the same time.
QVariant rowValue(const db::DataSet *ds, int row, const QString &field)
{
    // A missing data set, a row out of range or an unknown field gives a null QVariant, which
    // callers treat as no value.
    if (!ds || row < 0 || row >= ds->recordCount() || !ds->hasField(field))
        return {};
    return ds->record(row).value(field);
}

bool sameValue(const QVariant &a, const QVariant &b)
{
    // Two nulls are equal and a null never equals a value; numbers compare as doubles, so 5 and
    // 5.0 are the same group key.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    if (db::DisplayFormat::isNumeric(a) && db::DisplayFormat::isNumeric(b))
        return a.toDouble() == b.toDouble();
    return a.toString() == b.toString();
}

} // namespace

// The lines a wrapped text takes in a width: each line's text and its top and height.
QList<Renderer::Line> Renderer::wrap(const QString &text, const QFont &font, double width) const
{
    QList<Line> lines;
    QString t = text;
    // Line breaks become Unicode line separators, which QTextLayout treats as forced breaks within
    // one paragraph; \r\n is replaced first so that it gives one break, not two.
    t.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    t.replace(QLatin1Char('\n'), QChar::LineSeparator);
    // The text is measured on the output device, so the line widths match what is painted.
    QTextLayout layout(t, font, const_cast<QPaintDevice *>(m_device));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = 0;
    // createLine() returns an invalid line once the text is used up; each line gets the full width
    // and is stacked below the one before.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        QString part = t.mid(line.textStart(), line.textLength());
        // Trailing separators and spaces are dropped from the stored text; the line keeps the
        // height it was laid out with.
        while (!part.isEmpty() && (part.back() == QChar::LineSeparator || part.back().isSpace()))
            part.chop(1);
        lines.append({part, y, line.height()});
        y += line.height();
    }
    layout.endLayout();
    return lines;
}

Renderer::Renderer(const Report &report, const QPaintDevice *device)
    : m_report(report), m_device(device)
{
    // All millimetre conversions use these logical DPI values.
    m_dpiX = device->logicalDpiX();
    m_dpiY = device->logicalDpiY();
    // Each bound data set is fetched in full, so recordCount() covers every row before the layout
    // counts or groups them.
    for (const QString &name : report.m_bindOrder) {
        db::DataSet *ds = report.m_dataSets.value(name);
        if (ds && ds->canFetchMore())
            ds->fetchAll();
    }
}

double Renderer::mmX(double mm) const
{
    // There are 25.4 mm to the inch; e.g. 10 mm at 300 dpi is about 118.1 pixels.
    return mm / 25.4 * m_dpiX;
}

double Renderer::mmY(double mm) const
{
    return mm / 25.4 * m_dpiY;
}

std::shared_ptr<RenderedDocument> Renderer::run()
{
    m_doc = std::make_shared<RenderedDocument>();
    const ReportLayout &layout = m_report.m_layout;
    QList<const Page *> pages;
    // With no page names chosen, every page of the layout prints; otherwise the named pages print
    // in the given order, and unknown names are skipped.
    if (m_report.m_pageNames.isEmpty()) {
        for (const Page &p : layout.pages())
            pages.append(&p);
    } else {
        for (const QString &name : m_report.m_pageNames)
            if (const Page *p = layout.page(name))
                pages.append(p);
    }
    // Sums are collected from every page, not only the printed ones, so each Sum element has an
    // entry before any band is laid out.
    for (const Page &p : layout.pages())
        for (const BandPtr &b : p.bands)
            collectSums(b, QString(), nullptr);

    for (const Page *p : pages) {
        m_section = p;
        // Every page is A4; only the orientation and the margins come from the page definition.
        const QPageLayout pl(QPageSize(QPageSize::A4), p->orientation, p->margins, QPageLayout::Millimeter);
        const QRect body = pl.paintRectPixels(m_dpiX);
        m_width = body.width();
        // paintRectPixels uses a single resolution, so the height is converted to vertical device
        // pixels to match mmY; with equal DPI values the factor is 1.
        m_height = body.height() * double(m_dpiY) / m_dpiX;
        // Page footers are measured here so that their height is reserved at the bottom of every
        // page of this section before any content is placed.
        m_footerHeight = 0;
        Context top;
        for (const BandPtr &b : p->bands)
            if (b->type == Band::Type::PageFooter && isVisible(*b))
                m_footerHeight += block(*b, top).height;
        // Opening the first page also puts the page headers.
        newPage();
        for (const BandPtr &b : p->bands)
            if (b->type == Band::Type::Title && isVisible(*b))
                place(block(*b, top));
        for (const BandPtr &b : p->bands)
            if (b->type == Band::Type::Detail)
                detail(*b, top);
        for (const BandPtr &b : p->bands)
            if (b->type == Band::Type::Summary && isVisible(*b))
                place(block(*b, top));
        // Closing the last page puts its footers.
        finishPage();
    }
    return m_doc;
}

void Renderer::collectSums(const BandPtr &b, const QString &dataSet, const Group *group)
{
    if (!b)
        return;
    // A band without its own data set inherits the enclosing one. The band's last group is the
    // innermost, and it becomes the reset group for sums inside the band.
    const QString ds = b->dataSet.isEmpty() ? dataSet : b->dataSet;
    const Group *inner = b->groups.isEmpty() ? group : &b->groups.last();
    for (const Element &e : b->elements) {
        if (e.type != Element::Type::Sum)
            continue;
        Sum s;
        s.dataSet = e.dataSet.isEmpty() ? ds : e.dataSet;
        s.field = e.fields.value(0);
        // Only a reset of "group" ties a sum to a group; any other sum has no group, so no group
        // break resets it.
        s.group = e.reset == QLatin1String("group") ? inner : nullptr;
        // Sums are keyed by the element's address; block() looks up the total by the same pointer.
        m_sums.insert(&e, s);
    }
    for (const Group &g : b->groups) {
        collectSums(g.header, ds, &g);
        collectSums(g.footer, ds, &g);
    }
    // Headers, footers and child bands are searched too, and they inherit this band's data set and
    // innermost group.
    for (const QList<BandPtr> *list : {&b->headers, &b->footers, &b->children})
        for (const BandPtr &c : *list)
            collectSums(c, ds, inner);
}

bool Renderer::isVisible(const Band &b) const
{
    // A named band can be switched on or off by the report; the band's own flag is the default.
    return b.name.isEmpty() ? b.visible : m_report.isVisible(b.name, b.visible);
}

bool Renderer::applies(const Band &b, const Context &ctx) const
{
    if (b.whenField.isEmpty())
        return true;
    const QVariant v = value(QString(), b.whenField, ctx);
    // A when-condition matches only a non-null value whose text equals whenValue exactly.
    return !v.isNull() && v.toString() == b.whenValue;
}

bool Renderer::isVisible(const Element &e) const
{
    return e.name.isEmpty() ? e.visible : m_report.isVisible(e.name, e.visible);
}

// --- pages -------------------------------------------------------------------

void Renderer::newPage()
{
    // Starting a page closes any open one first, so the footers are put before the next page is
    // appended.
    if (m_open)
        finishPage();
    RenderedPage page;
    page.pageLayout = QPageLayout(QPageSize(QPageSize::A4), m_section->orientation, m_section->margins,
                                  QPageLayout::Millimeter);
    m_doc->pages.append(page);
    m_open = true;
    // m_y counts from the top of the printable area; the headers go at the top, and m_bodyTop
    // marks where the body content starts.
    m_y = 0;
    Context top;
    for (const BandPtr &b : m_section->bands)
        if (b->type == Band::Type::PageHeader && isVisible(*b))
            put(block(*b, top));
    m_bodyTop = m_y;
}

void Renderer::finishPage()
{
    if (!m_open)
        return;
    m_open = false;
    // Footers go into the reserved strip at the bottom, however far the body content reached.
    m_y = m_height - m_footerHeight;
    Context top;
    for (const BandPtr &b : m_section->bands)
        if (b->type == Band::Type::PageFooter && isVisible(*b))
            put(block(*b, top));
}

double Renderer::remaining() const
{
    // This is the space left for body content on the current page; it can be negative after a
    // put() of a block that did not fit.
    return m_height - m_footerHeight - m_y;
}

double Renderer::bodyHeight() const
{
    return m_height - m_footerHeight - m_bodyTop;
}

void Renderer::put(const Block &b, double x)
{
    // Copies the block's operations onto the last page, shifted by x and m_y, with no page-break
    // check, then moves m_y down by the block height.
    for (PaintOp op : b.ops) {
        op.rect.translate(x, m_y);
        op.line.translate(x, m_y);
        if (!op.clip.isNull())
            op.clip.translate(x, m_y);
        m_doc->pages.last().ops.append(op);
    }
    m_y += b.height;
}

void Renderer::place(const Block &b)
{
    // Half a pixel of tolerance keeps rounding errors from pushing a block that fits onto the next
    // page.
    if (b.height <= remaining() + 0.5) {
        put(b);
        return;
    }
    // A new page helps only if the current one already has body content; when the body is still
    // empty, the block is split instead.
    if (m_y > m_bodyTop)
        newPage();
    if (b.height <= remaining() + 0.5) {
        put(b);
        return;
    }
    // taller than a page: continued on the next pages, broken between lines of text
    double offset = 0;
    // Each pass fills the rest of the current page with the slice from offset to cut, then opens a
    // new page for the next slice.
    while (offset < b.height - 0.5) {
        double cut = offset + remaining();
        if (cut < b.height) {
            double best = cut;
            // Moving the cut up to a line's top can land inside an earlier line in the list, so
            // the search over the lines is repeated, up to four times.
            for (int again = 0; again < 4; ++again) {
                for (const auto &[top, bottom] : b.lines)
                    if (top < best && bottom > best && top > offset)
                        best = top;
            }
            // If no line starts more than a pixel below offset, the raw cut is kept so the loop
            // still moves on. Example: with offset 0, 500 px remaining and a line spanning 490 to
            // 510, the cut moves to 490.
            cut = best > offset + 1 ? best : cut;
        } else {
            cut = b.height;
        }
        // The clip is this page's slice of the block, in page coordinates.
        const QRectF clip(0, m_y, m_width, cut - offset);
        for (PaintOp op : b.ops) {
            if (op.kind == PaintOp::Kind::Text) {
                // a line of text is printed whole, on the page where it begins
                if (op.rect.top() < offset - 0.5 || op.rect.top() >= cut - 0.5)
                    continue;
                op.rect.translate(0, m_y - offset);
                m_doc->pages.last().ops.append(op);
                continue;
            }
            op.rect.translate(0, m_y - offset);
            op.line.translate(0, m_y - offset);
            // An operation that already has a clip keeps only the part that also lies in this
            // slice.
            op.clip = op.clip.isNull() ? clip : op.clip.translated(0, m_y - offset).intersected(clip);
            m_doc->pages.last().ops.append(op);
        }
        m_y += cut - offset;
        offset = cut;
        if (offset < b.height - 0.5)
            newPage();
    }
}

// --- data --------------------------------------------------------------------

QList<int> Renderer::rowsOf(const Band &b, const Context &ctx) const
{
    QList<int> rows;
    const db::DataSet *ds = m_report.dataSet(b.dataSet);
    if (!ds || !ds->isActive())
        return rows;
    // With a link field, only rows whose link value equals the master field's current value are
    // kept, that is, the detail rows of the enclosing master row.
    QVariant master;
    if (!b.linkField.isEmpty())
        master = value(QString(), b.masterField, ctx);
    // Row indices are returned instead of a moved cursor, so the same data set can be read at
    // several rows at once.
    const int n = ds->recordCount();
    for (int r = 0; r < n; ++r) {
        if (!b.linkField.isEmpty() && !sameValue(rowValue(ds, r, b.linkField), master))
            continue;
        rows.append(r);
    }
    return rows;
}

const db::DataSet *Renderer::source(const QString &dataSet, const QString &field, const Context &ctx, int *row) const
{
    // The innermost row on the context stack wins; an empty data set name accepts any data set
    // that has the field.
    for (auto it = ctx.rows.crbegin(); it != ctx.rows.crend(); ++it) {
        if ((dataSet.isEmpty() || it->name == dataSet) && it->ds && it->ds->hasField(field)) {
            *row = it->row;
            return it->ds;
        }
    }
    // outside its own band a data set shows its first row (the worksheet in a page header)
    for (const QString &name : m_report.m_bindOrder) {
        // Data sets are tried in bind order, so the first bound one that has the field supplies
        // its row 0.
        if (!dataSet.isEmpty() && name != dataSet)
            continue;
        const db::DataSet *ds = m_report.dataSet(name);
        if (ds && ds->isActive() && ds->hasField(field) && ds->recordCount() > 0) {
            *row = 0;
            return ds;
        }
    }
    return nullptr;
}

QVariant Renderer::value(const QString &dataSet, const QString &field, const Context &ctx) const
{
    int row = -1;
    const db::DataSet *ds = source(dataSet, field, ctx, &row);
    return ds ? rowValue(ds, row, field) : QVariant();
}

QString Renderer::fieldText(const Element &e, const Context &ctx) const
{
    QStringList parts;
    // Fields with no source or with blank text are left out, so the separator never stands next to
    // an empty part.
    for (const QString &field : e.fields) {
        int row = -1;
        const db::DataSet *ds = source(e.dataSet, field, ctx, &row);
        if (!ds)
            continue;
        const QVariant v = rowValue(ds, row, field);
        QString text;
        // An element's own format wins; otherwise the data set's field formats the value.
        if (!e.format.isEmpty())
            text = db::DisplayFormat::formatValue(v, e.format);
        else
            text = ds->field(ds->fieldIndex(field)).displayText(v);
        if (!text.trimmed().isEmpty())
            parts.append(text);
    }
    return parts.join(e.separator);
}

void Renderer::addToSums(const QString &dataSet, const db::DataSet *ds, int row)
{
    for (auto it = m_sums.begin(); it != m_sums.end(); ++it) {
        if (it->dataSet != dataSet)
            continue;
        const QVariant v = rowValue(ds, row, it->field);
        if (!v.isNull())
            it->value += v.toDouble();
    }
}

void Renderer::resetSums(const Group *group)
{
    // Only the sums tied to this exact group are zeroed.
    for (auto it = m_sums.begin(); it != m_sums.end(); ++it)
        if (it->group == group)
            it->value = 0;
}

// --- bands -------------------------------------------------------------------

void Renderer::detail(const Band &b, Context &ctx)
{
    // A band with no data set prints once per call, in the current context, followed by its
    // children, so it can hang below a row of an outer band.
    if (b.dataSet.isEmpty()) {
        if (!isVisible(b) || !applies(b, ctx))
            return;
        // No page is started while the body is still empty, so no blank page is produced.
        if (b.newPage && m_y > m_bodyTop)
            newPage();
        place(fill(b, block(b, ctx)));
        for (const BandPtr &c : b.children)
            detail(*c, ctx);
        return;
    }
    const db::DataSet *ds = m_report.dataSet(b.dataSet);
    const QList<int> rows = rowsOf(b, ctx);
    // Without rows the band prints nothing, not even its headers and footers.
    if (rows.isEmpty())
        return;
    if (b.newPage && m_y > m_bodyTop)
        newPage();

    // the captions stay with the first row
    double head = 0;
    for (const BandPtr &h : b.headers)
        if (isVisible(*h))
            head += block(*h, ctx).height;
    // The headers and the first row are measured together. A page is started only if they do not
    // fit here but would fit on a fresh page; otherwise they would be split either way.
    if (head > 0) {
        // The first row is pushed onto the context only while it is measured, then popped.
        ctx.rows.append({b.dataSet, ds, rows.first()});
        const double first = rowHeight(b, ctx);
        ctx.rows.removeLast();
        if (head + first > remaining() && m_y > m_bodyTop && head + first <= bodyHeight())
            newPage();
        for (const BandPtr &h : b.headers)
            if (isVisible(*h))
                place(block(*h, ctx));
    }

    QVariantList previous;
    int column = 0;
    double rowTop = 0, tallest = 0;
    for (int i = 0; i < rows.size(); ++i) {
        const int r = rows.at(i);
        // group breaks: the footers of the groups that end, then the headers of those that start
        int changed = -1;
        for (int g = 0; g < b.groups.size(); ++g) {
            const QVariant v = rowValue(ds, r, b.groups.at(g).field);
            if (i == 0 || !sameValue(v, previous.value(g))) {
                changed = g;
                break;
            }
        }
        if (changed >= 0) {
            if (i > 0) {
                // Footers print with the previous row in context, so their fields show the last
                // row of the ending group; the innermost level closes first.
                ctx.rows.append({b.dataSet, ds, rows.at(i - 1)});
                for (int g = int(b.groups.size()) - 1; g >= changed; --g)
                    if (b.groups.at(g).footer && isVisible(*b.groups.at(g).footer))
                        place(block(*b.groups.at(g).footer, ctx));
                ctx.rows.removeLast();
            }
            for (int g = changed; g < b.groups.size(); ++g) {
                const Group &group = b.groups.at(g);
                // Each starting group's sums are zeroed before its header, so its footer totals
                // cover only this group's rows.
                resetSums(&group);
                ctx.rows.append({b.dataSet, ds, r});
                // keepTogether starts a page when the whole group would fit on an empty page but
                // not here, or when even its header and first row do not fit here.
                if (group.keepTogether && m_y > m_bodyTop) {
                    const double whole = groupHeight(b, g, rows, i, ctx);
                    double start = group.header && isVisible(*group.header) ? block(*group.header, ctx).height : 0;
                    start += rowHeight(b, ctx);
                    if ((whole > remaining() && whole <= bodyHeight()) || start > remaining())
                        newPage();
                }
                if (group.header && isVisible(*group.header))
                    place(block(*group.header, ctx));
                ctx.rows.removeLast();
            }
            // A group break also restarts multi-column rows at the first column.
            column = 0;
        }
        previous.clear();
        for (const Group &g : b.groups)
            previous.append(rowValue(ds, r, g.field));

        // Sums are added before the row is printed, so a sum inside the row band itself includes
        // this row.
        addToSums(b.dataSet, ds, r);
        ctx.rows.append({b.dataSet, ds, r});
        if (b.columns > 1 && !isVisible(b)) {
            // hidden: counted in the sums only
        } else if (b.columns > 1) {
            // rows side by side: the band's width is shared by the columns
            const Block cell = block(b, ctx, m_width / b.columns);
            // The first column of a line decides the page break; later columns reuse rowTop, and
            // the line grows to its tallest cell.
            if (column == 0) {
                if (cell.height > remaining() && m_y > m_bodyTop)
                    newPage();
                rowTop = m_y;
                tallest = 0;
            }
            m_y = rowTop;
            // Example: a width of 600 with 3 columns puts the cells at x 0, 200 and 400.
            put(cell, column * m_width / b.columns);
            tallest = qMax(tallest, cell.height);
            m_y = rowTop + tallest;
            column = (column + 1) % b.columns;
        } else {
            // a hidden row band still counts in the sums; what hangs below it has its own switch
            if (isVisible(b) && applies(b, ctx))
                place(block(b, ctx));
            for (const BandPtr &c : b.children)
                detail(*c, ctx);
        }
        ctx.rows.removeLast();
    }
    // After the last row, every group footer closes, innermost first, then the band's footers
    // print, all with the last row in context.
    ctx.rows.append({b.dataSet, ds, rows.last()});
    for (int g = int(b.groups.size()) - 1; g >= 0; --g)
        if (b.groups.at(g).footer && isVisible(*b.groups.at(g).footer))
            place(block(*b.groups.at(g).footer, ctx));
    for (const BandPtr &f : b.footers)
        if (isVisible(*f))
            place(block(*f, ctx));
    ctx.rows.removeLast();
}

// Height of one row of a detail band with everything printed below it.
double Renderer::rowHeight(const Band &b, Context &ctx) const
{
    // A multi-column band measures one cell in a column's width, and its children are not added.
    double h = isVisible(b) && applies(b, ctx) ? block(b, ctx, b.columns > 1 ? m_width / b.columns : -1).height : 0;
    if (b.columns > 1)
        return h;
    for (const BandPtr &c : b.children) {
        if (!isVisible(*c))
            continue;
        if (c->dataSet.isEmpty()) {
            if (applies(*c, ctx))
                h += block(*c, ctx).height;
            continue;
        }
        const QList<int> rows = rowsOf(*c, ctx);
        if (rows.isEmpty())
            continue;
        for (const BandPtr &x : c->headers)
            if (isVisible(*x))
                h += block(*x, ctx).height;
        const db::DataSet *ds = m_report.dataSet(c->dataSet);
        const int perLine = c->columns;
        for (int i = 0; i < rows.size(); ++i) {
            ctx.rows.append({c->dataSet, ds, rows.at(i)});
            const double one = rowHeight(*c, ctx);
            ctx.rows.removeLast();
            // In a multi-column child only the first row of each line adds height, since the other
            // rows sit beside it.
            if (perLine == 1 || i % perLine == 0)
                h += one;
        }
        for (const BandPtr &x : c->footers)
            if (isVisible(*x))
                h += block(*x, ctx).height;
    }
    return h;
}

// Height of a group from its header to its footer (rows from index `from` on).
double Renderer::groupHeight(const Band &b, int level, const QList<int> &rows, int from, Context &ctx) const
{
    const db::DataSet *ds = m_report.dataSet(b.dataSet);
    const Group &group = b.groups.at(level);
    double h = 0;
    // The headers of this level and of every inner level open the group.
    for (int g = level; g < b.groups.size(); ++g)
        if (b.groups.at(g).header && isVisible(*b.groups.at(g).header))
            h += block(*b.groups.at(g).header, ctx).height;
    const QVariant key = rowValue(ds, rows.at(from), group.field);
    for (int i = from; i < rows.size(); ++i) {
        bool same = true;
        // A row belongs to the group while every key from level 0 down to this level equals the
        // key of the starting row.
        for (int g = 0; g <= level && same; ++g)
            same = sameValue(rowValue(ds, rows.at(i), b.groups.at(g).field), rowValue(ds, rows.at(from), b.groups.at(g).field));
        if (!same)
            break;
        ctx.rows.append({b.dataSet, ds, rows.at(i)});
        h += rowHeight(b, ctx);
        ctx.rows.removeLast();
        // Measuring stops once the group is taller than a page body, since it cannot be kept on
        // one page anyway.
        if (h > bodyHeight())
            break;
    }
    Q_UNUSED(key);
    if (group.footer && isVisible(*group.footer))
        h += block(*group.footer, ctx).height;
    return h;
}

Block Renderer::fill(const Band &b, Block block) const
{
    // A fillPage band grows to the bottom of the body; a block that already reaches it is returned
    // as it is.
    if (!b.fillPage || block.height >= remaining())
        return block;
    const double grow = remaining() - block.height;
    for (PaintOp &op : block.ops) {
        // Rects and lines that reach the band's bottom, to within one pixel, are stretched by the
        // growth, so frames and column rules run to the bottom of the body.
        if (op.kind == PaintOp::Kind::Rect && op.rect.bottom() >= block.height - 1)
            op.rect.setBottom(op.rect.bottom() + grow);
        if (op.kind == PaintOp::Kind::Line && qMax(op.line.y1(), op.line.y2()) >= block.height - 1) {
            // Whichever end of the line is lower is the one moved down.
            if (op.line.y1() > op.line.y2())
                op.line.setP1(op.line.p1() + QPointF(0, grow));
            else
                op.line.setP2(op.line.p2() + QPointF(0, grow));
        }
    }
    block.height += grow;
    return block;
}

QFont Renderer::font(const FontSpec &spec) const
{
    const FontSpec def = m_report.m_layout.defaultFont();
    // "Arial, Nimbus Sans": the first of the families the machine has
    QFont f;
    QStringList families;
    // A family list is comma-separated, and empty entries are dropped. The size falls back to the
    // layout default when it is 0 or less, and bold and italic fall back when their value is below
    // 0.
    for (const QString &name : (spec.family.isEmpty() ? def.family : spec.family).split(QLatin1Char(',')))
        if (!name.trimmed().isEmpty())
            families << name.trimmed();
    f.setFamilies(families);
    f.setPointSizeF(spec.size > 0 ? spec.size : def.size);
    f.setBold(spec.bold >= 0 ? spec.bold == 1 : def.bold == 1);
    f.setItalic(spec.italic >= 0 ? spec.italic == 1 : def.italic == 1);
    f.setStyleHint(QFont::SansSerif);
    // Building the font for the device makes its metrics match the output resolution.
    return QFont(f, m_device);
}

QImage Renderer::picture(const Element &e, const Context &ctx) const
{
    QByteArray bytes;
    if (!e.file.isEmpty()) {
        QString path = e.file;
        // A relative path is resolved from the layout's folder; a Qt resource path starting with
        // ':' is used as it is.
        if (!path.startsWith(QLatin1Char(':')) && QDir::isRelativePath(path))
            path = m_report.m_layout.folder() + QLatin1Char('/') + path;
        return QImage(path);
    }
    // Without a file, the picture bytes come from a parameter, or else from the first field; empty
    // bytes give a null image, which block() skips.
    if (!e.param.isEmpty())
        bytes = m_report.parameter(e.param).toByteArray();
    else if (!e.fields.isEmpty())
        bytes = value(e.dataSet, e.fields.first(), ctx).toByteArray();
    QImage img;
    if (!bytes.isEmpty())
        img.loadFromData(bytes);
    return img;
}

// Lays one band out at the top of a block of its own.
Block Renderer::block(const Band &b, const Context &ctx, double width) const
{
    Block out;
    const double bandWidth = width > 0 ? width : m_width;
    // This is the band's designed height in pixels; stretching elements can only make the block
    // taller.
    const double baseHeight = mmY(b.height);

    struct Laid {
        const Element *e;
        QRectF rect;
        QString text;
        bool counters = false;
        std::shared_ptr<QTextDocument> doc;
        QFont font;
        QList<Line> lines;
    };
    QList<Laid> laid;
    // first the texts and how far the stretching ones grow
    QList<std::pair<double, double>> growth; // (original bottom, extra height)
    for (const Element &e : b.elements) {
        if (!isVisible(e))
            continue;
        // A width of 0 or less means the element runs to the right edge of the band.
        Laid l{&e, QRectF(mmX(e.x), mmY(e.y), e.w > 0 ? mmX(e.w) : bandWidth - mmX(e.x), mmY(e.h)), {}, false, {}, {}, {}};
        // A text the report sets for an element's name replaces whatever the element would print.
        const bool retexted = !e.name.isEmpty() && m_report.m_texts.contains(e.name);
        switch (e.type) {
        case Element::Type::Text:
            l.text = retexted ? m_report.m_texts.value(e.name) : e.text;
            // Counters apply only to the element's own text, and only when that text contains a
            // brace.
            l.counters = !retexted && e.text.contains(QLatin1Char('{'));
            break;
        case Element::Type::Field:
            l.text = retexted ? m_report.m_texts.value(e.name) : fieldText(e, ctx);
            break;
        case Element::Type::Param: {
            QString v = retexted ? m_report.m_texts.value(e.name) : m_report.parameter(e.param).toString();
            l.text = v;
            break;
        }
        case Element::Type::Sum: {
            const double sum = m_sums.value(&e).value;
            l.text = e.format.isEmpty() ? db::DisplayFormat::plainNumber(sum) : db::DisplayFormat::formatNumber(sum, e.format);
            break;
        }
        case Element::Type::RichText: {
            QString html = e.html;
            if (retexted)
                html = m_report.m_texts.value(e.name);
            else if (!e.param.isEmpty())
                html = m_report.parameter(e.param).toString();
            else if (!e.fields.isEmpty())
                html = value(e.dataSet, e.fields.first(), ctx).toString();
            auto doc = std::make_shared<QTextDocument>();
            doc->documentLayout()->setPaintDevice(const_cast<QPaintDevice *>(m_device));
            doc->setDefaultFont(font(e.font));
            doc->setDocumentMargin(0);
            doc->setHtml(html);
            doc->setTextWidth(l.rect.width());
            l.doc = doc;
            const double need = doc->size().height();
            // Stretching rich text grows to the document's laid-out height and records how far it
            // reaches below its old bottom.
            if (e.stretch && need > l.rect.height()) {
                growth.append({l.rect.bottom(), need - l.rect.height()});
                l.rect.setHeight(need);
            }
            break;
        }
        default:
            break;
        }
        if (e.type == Element::Type::Text || e.type == Element::Type::Field || e.type == Element::Type::Param
            || e.type == Element::Type::Sum) {
            // Prefix and suffix are added to field and parameter values only when the value is
            // non-empty and not replaced by a report text; sums always get them.
            if (!l.text.isEmpty() && (e.type == Element::Type::Field || e.type == Element::Type::Param) && !retexted)
                l.text = e.prefix + l.text + e.suffix;
            else if (e.type == Element::Type::Sum)
                l.text = e.prefix + l.text + e.suffix;
            l.font = font(e.font);
            if (e.wrap && !l.text.isEmpty()) {
                // With a border, 0.8 mm is kept free on each side, matching the inset of the text
                // rectangle below.
                l.lines = wrap(l.text, l.font, l.rect.width() - (e.border ? 2 * mmX(0.8) : 0));
                const double need = l.lines.isEmpty() ? 0 : l.lines.last().top + l.lines.last().height;
                if (e.stretch && need > l.rect.height()) {
                    growth.append({l.rect.bottom(), need - l.rect.height()});
                    l.rect.setHeight(need);
                }
            }
        }
        laid.append(l);
    }
    // elements below a stretched one move down with it
    const auto shiftAt = [&](double top) {
        // An element is shifted by the largest growth of any stretched element whose original
        // bottom is at or above its top, with half a pixel of tolerance. Example: a text ending at
        // 50 px that grows by 30 px moves an element at y 60 down to y 90.
        double shift = 0;
        for (const auto &[bottom, extra] : growth)
            if (top >= bottom - 0.5)
                shift = qMax(shift, extra);
        return shift;
    };
    double height = baseHeight;
    for (Laid &l : laid) {
        if (!l.e->stretch || l.e->type == Element::Type::Frame)
            l.rect.translate(0, shiftAt(l.rect.top()));
        else
            l.rect.translate(0, shiftAt(l.rect.top()));
        // Lines and frames do not raise the band's height; full-height ones follow it instead.
        if (l.e->type != Element::Type::Line && l.e->type != Element::Type::Frame)
            height = qMax(height, l.rect.bottom());
    }
    double grown = 0;
    for (const auto &g : growth)
        grown = qMax(grown, g.second);
    // The band grows by at least its largest stretch, even if nothing ends lower.
    height = qMax(height, baseHeight + grown);

    for (Laid &l : laid) {
        const Element &e = *l.e;
        PaintOp op;
        const QColor color = e.color;
        switch (e.type) {
        case Element::Type::Text:
        case Element::Type::Field:
        case Element::Type::Param:
        case Element::Type::Sum: {
            // Border and fill are added as a rect operation before the text, so the text paints
            // over them.
            if (e.border || e.fill.isValid()) {
                PaintOp frame;
                frame.kind = PaintOp::Kind::Rect;
                frame.rect = l.rect;
                frame.pen = e.border ? QPen(color, mmX(e.penWidth)) : QPen(Qt::NoPen);
                frame.brush = e.fill.isValid() ? QBrush(e.fill) : QBrush();
                out.ops.append(frame);
            }
            if (l.text.isEmpty())
                break;
            op.kind = PaintOp::Kind::Text;
            op.rect = e.border ? l.rect.adjusted(mmX(0.8), 0, -mmX(0.8), 0) : l.rect;
            op.font = l.font;
            op.counters = l.counters;
            op.pen = QPen(color);
            if (!e.wrap) {
                // Eliding works within the inset width.
                op.text = e.elide ? QFontMetricsF(l.font, m_device).elidedText(l.text, Qt::ElideRight, op.rect.width()) : l.text;
                // a text longer than its box runs over it rather than being cut off
                op.flags = int(e.align) | Qt::TextDontClip;
                out.ops.append(op);
                break;
            }
            // one line at a time, so that a page break falls between lines
            {
                const double used = l.lines.isEmpty() ? 0 : l.lines.last().top + l.lines.last().height;
                double top = op.rect.top();
                // Vertical alignment moves the whole block of lines within the box; each line is
                // then top-aligned in its own rectangle.
                if (e.align & Qt::AlignBottom)
                    top = op.rect.bottom() - used;
                else if (e.align & Qt::AlignVCenter)
                    top = op.rect.top() + (op.rect.height() - used) / 2;
                for (const Line &line : l.lines) {
                    PaintOp one = op;
                    one.text = line.text;
                    one.rect = QRectF(op.rect.left(), top + line.top, op.rect.width(), line.height);
                    one.flags = int(e.align & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
                    out.ops.append(one);
                    // These line spans let place() find cut points between lines.
                    out.lines.append({one.rect.top(), one.rect.bottom()});
                }
            }
            break;
        }
        case Element::Type::RichText:
            op.kind = PaintOp::Kind::RichText;
            op.rect = l.rect;
            op.document = l.doc;
            out.ops.append(op);
            break;
        case Element::Type::Image: {
            const QImage img = picture(e, ctx);
            if (img.isNull())
                break;
            op.kind = PaintOp::Kind::Image;
            // scaled once here to what the page needs, so a camera picture does not travel whole
            const QSizeF box = l.rect.size();
            QSizeF size = QSizeF(img.size()).scaled(box, Qt::KeepAspectRatio);
            QRectF r(QPointF(0, 0), size);
            // The image keeps its aspect ratio inside the box, sits at the box's top, and is
            // placed horizontally by the element's alignment.
            r.moveTop(l.rect.top());
            if (e.align & Qt::AlignHCenter)
                r.moveLeft(l.rect.left() + (box.width() - size.width()) / 2);
            else if (e.align & Qt::AlignRight)
                r.moveLeft(l.rect.right() - size.width());
            else
                r.moveLeft(l.rect.left());
            op.rect = r;
            // Example: at 600 dpi the limit is one third, so an image drawn 600 px wide is stored
            // 200 px wide; at 200 dpi or less the stored size is the drawn size.
            const double limit = 200.0 / qMax(1, m_dpiX); // no more than 200 dots per inch
            const QSize pixels = (size * qMin(1.0, limit)).toSize().expandedTo(QSize(1, 1));
            // Images are only ever scaled down, never up.
            op.image = img.width() > pixels.width() ? img.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation) : img;
            out.ops.append(op);
            break;
        }
        case Element::Type::Line: {
            op.kind = PaintOp::Kind::Line;
            double y1 = mmY(e.y), y2 = mmY(e.y2);
            y1 += shiftAt(y1);
            // Line ends move down with stretched elements above them; a full-height line ends at
            // the band's final height.
            y2 = e.fullHeight ? height : y2 + shiftAt(y2);
            op.line = QLineF(mmX(e.x), y1, mmX(e.x2), y2);
            op.pen = QPen(color, mmX(e.penWidth));
            out.ops.append(op);
            break;
        }
        case Element::Type::Frame: {
            op.kind = PaintOp::Kind::Rect;
            op.rect = l.rect;
            // A full-height frame's bottom is set to the band's final height.
            if (e.fullHeight)
                op.rect.setBottom(height);
            op.pen = e.penWidth > 0 ? QPen(color, mmX(e.penWidth)) : QPen(Qt::NoPen);
            op.brush = e.fill.isValid() ? QBrush(e.fill) : QBrush();
            out.ops.append(op);
            break;
        }
        }
    }
    out.height = height;
    return out;
}

} // namespace reports
