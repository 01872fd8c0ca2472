/*
 * Declares the renderer that Report::render creates locally and runs once; it keeps a const
 * reference to the report and the target device, and run() returns the laid-out document as a
 * shared pointer. Its private helpers cover page bookkeeping, data lookup across nested data-set
 * rows, and building blocks of paint operations for bands. The current page position, section and
 * running sums are member fields, so all these helpers share one run's state.
 */
#pragma once

// The first pass of a report run: lays the bands out into pages. Private to
// the engine.

#include "report.h"
#include "rendereddocument.h"

#include <QHash>

namespace reports {

// A piece of laid-out output: its total height, the paint operations that draw it, and the
// vertical spans of its text lines.
struct Block {
    double height = 0;
    QList<PaintOp> ops;
    QList<std::pair<double, double>> lines; // text lines (top, bottom): a split never cuts one
};

class Renderer
{
public:
    Renderer(const Report &report, const QPaintDevice *device);
    std::shared_ptr<RenderedDocument> run();

private:
    struct RowRef {
        QString name;
        const db::DataSet *ds;
        int row;
    };
    struct Context {
        QList<RowRef> rows; // innermost last
    };
    struct Line {
        QString text;
        double top;
        double height;
    };
    // Running total for one sum element; m_sums holds one of these per element, keyed by the
    // element's address.
    struct Sum {
        QString dataSet;
        QString field;
        const Group *group = nullptr; // reset when this group starts; none: the whole report
        double value = 0;
    };

    double mmX(double mm) const;
    double mmY(double mm) const;
    bool isVisible(const Band &b) const;
    bool isVisible(const Element &e) const;
    bool applies(const Band &b, const Context &ctx) const;
    void collectSums(const BandPtr &b, const QString &dataSet, const Group *group);

    void newPage();
    void finishPage();
    double remaining() const;
    double bodyHeight() const;
    void put(const Block &b, double x = 0);
    void place(const Block &b);

    QList<int> rowsOf(const Band &b, const Context &ctx) const;
    const db::DataSet *source(const QString &dataSet, const QString &field, const Context &ctx, int *row) const;
    QVariant value(const QString &dataSet, const QString &field, const Context &ctx) const;
    QString fieldText(const Element &e, const Context &ctx) const;
    void addToSums(const QString &dataSet, const db::DataSet *ds, int row);
    void resetSums(const Group *group);

    void detail(const Band &b, Context &ctx);
    double rowHeight(const Band &b, Context &ctx) const;
    double groupHeight(const Band &b, int level, const QList<int> &rows, int from, Context &ctx) const;
    Block fill(const Band &b, Block block) const;
    Block block(const Band &b, const Context &ctx, double width = -1) const;
    QFont font(const FontSpec &spec) const;
    QList<Line> wrap(const QString &text, const QFont &font, double width) const;
    QImage picture(const Element &e, const Context &ctx) const;

    // Held by reference, so the report must outlive the renderer; Report::render meets this by
    // keeping the renderer local to the call.
    const Report &m_report;
    const QPaintDevice *m_device;
    // These defaults equal the 300 dpi that Report::pageCount and printToPdf use.
    int m_dpiX = 300, m_dpiY = 300;
    std::shared_ptr<RenderedDocument> m_doc;
    const Page *m_section = nullptr;
    double m_width = 0, m_height = 0, m_footerHeight = 0;
    double m_y = 0, m_bodyTop = 0;
    bool m_open = false;
    QHash<const Element *, Sum> m_sums;
};

} // namespace reports
