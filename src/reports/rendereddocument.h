#pragma once

#include <QFont>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QPageLayout>
#include <QPen>
#include <QBrush>
#include <QRectF>
#include <QString>

#include <memory>

class QPainter;
class QTextDocument;

namespace reports {

// One thing to paint on a page, in device pixels from the top left corner of
// the printable area.
struct PaintOp {
    enum class Kind { Text, RichText, Image, Line, Rect };

    Kind kind = Kind::Text;
    QRectF rect;
    QLineF line;
    QFont font;
    QString text;
    bool counters = false;  // {page} and {pages} are replaced when painted
    int flags = 0;
    QPen pen;
    QBrush brush;
    QImage image;
    std::shared_ptr<QTextDocument> document;
    QRectF clip;            // when set, the part of a split band on this page
};

struct RenderedPage {
    QPageLayout pageLayout;
    QList<PaintOp> ops;
};

// The laid-out pages of a report run: the result of the first pass.
class RenderedDocument
{
public:
    QList<RenderedPage> pages;

    int pageCount() const { return int(pages.size()); }
    // Every text on a page (counters replaced), in painting order; for tests.
    QStringList texts(int page) const;
    void paintPage(QPainter *painter, int page) const;

    static QString counterText(const QString &text, int page, int pages);
};

} // namespace reports
