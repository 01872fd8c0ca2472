/*
 * Replays the recorded paint operations: paintPage() draws one page's operations onto a painter,
 * and texts() extracts the same page's strings for tests. Page counters are substituted only at
 * this point, from the final page count, so the same operation can show a different number on each
 * page.
 */
#include "rendereddocument.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>

namespace reports {

QString RenderedDocument::counterText(const QString &text, int page, int pages)
{
    QString t = text;
    // For example, "Page {page} of {pages}" on the 2nd of 5 pages gives "Page 2 of 5"; neither
    // pattern contains the other, so the order of the replacements does not matter.
    t.replace(QLatin1String("{page}"), QString::number(page));
    t.replace(QLatin1String("{pages}"), QString::number(pages));
    return t;
}

QStringList RenderedDocument::texts(int page) const
{
    QStringList list;
    // A page outside the document gives an empty list.
    if (page < 0 || page >= pages.size())
        return list;
    for (const PaintOp &op : pages.at(page).ops) {
        if (op.kind == PaintOp::Kind::Text)
            list.append(op.counters ? counterText(op.text, page + 1, pageCount()) : op.text);
        else if (op.kind == PaintOp::Kind::RichText && op.document)
            list.append(op.document->toPlainText());
    }
    return list;
}

void RenderedDocument::paintPage(QPainter *p, int page) const
{
    for (const PaintOp &op : pages.at(page).ops) {
        // save() and restore() around each operation keep one operation's clip, font, pen, brush,
        // translation and render hint from carrying over to the next.
        p->save();
        if (!op.clip.isNull())
            p->setClipRect(op.clip);
        switch (op.kind) {
        case PaintOp::Kind::Text:
            p->setFont(op.font);
            p->setPen(op.pen);
            p->drawText(op.rect, op.flags, op.counters ? counterText(op.text, page + 1, pageCount()) : op.text);
            break;
        case PaintOp::Kind::RichText:
            if (op.document) {
                // Rich text is laid out from its own origin, so the painter is moved to the box's
                // corner and the layout is clipped to the box size.
                p->translate(op.rect.topLeft());
                QAbstractTextDocumentLayout::PaintContext ctx;
                ctx.clip = QRectF(QPointF(0, 0), op.rect.size());
                op.document->documentLayout()->draw(p, ctx);
            }
            break;
        case PaintOp::Kind::Image:
            p->setRenderHint(QPainter::SmoothPixmapTransform);
            p->drawImage(op.rect, op.image);
            break;
        case PaintOp::Kind::Line:
            p->setPen(op.pen);
            p->drawLine(op.line);
            break;
        case PaintOp::Kind::Rect:
            p->setPen(op.pen);
            p->setBrush(op.brush);
            p->drawRect(op.rect);
            break;
        }
        p->restore();
    }
}

} // namespace reports
