/*
 * Supplies the shared default colours of the scheduler views and draws one appointment box with
 * its caption, place and text. paintEventBox works out the text colour through eventTextColor.
 */
#include "schedulerpainting.h"

#include "dbcolorcombo.h"

#include <QPainter>
#include <QRect>

namespace ui {

const SchedulerPalette &SchedulerPalette::standard()
{
    // A function-local static is built once, on the first call. Every caller gets a reference to
    // this same default palette.
    static const SchedulerPalette palette;
    return palette;
}

QColor eventTextColor(const SchedulerEvent &e, const QString &textColorField, const QColor &fallback)
{
    // With no field named, or no value stored in it, the text falls back to the palette's text
    // colour.
    if (textColorField.isEmpty())
        return fallback;
    const QVariant v = e.custom.value(textColorField);
    if (!v.isValid() || v.isNull())
        return fallback;
    return DbColorCombo::fromValue(v.toInt());
}

void paintEventBox(QPainter &p, const QRect &rect, const SchedulerEvent &e, bool selected,
                   const QString &textColorField, const SchedulerPalette &pal)
{
    // Once the frame is drawn, nothing fits inside a box 2 px wide or high, so such a box is not
    // drawn at all.
    if (rect.width() <= 2 || rect.height() <= 2)
        return;
    // Pen, brush and font are changed below, and restore() at the end hands the painter back to
    // the caller as it came.
    p.save();
    const QColor fill = e.color().isValid() ? e.color() : pal.eventFill;
    p.setPen(QPen(selected ? pal.selectedBorder : pal.eventBorder, selected ? 2 : 1));
    p.setBrush(fill);
    // The half-pixel inset keeps a 1 px frame inside the rectangle instead of split across its
    // edge.
    p.drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    p.setPen(eventTextColor(e, textColorField, pal.text));
    const QRect inner = rect.adjusted(4, 2, -4, -2);
    QString caption = e.caption;
    if (e.isRecurring())
        caption = QStringLiteral("\u21BB ") + caption;
    QFont bold = p.font();
    bold.setBold(true);
    p.setFont(bold);
    const QFontMetrics fm(bold);
    const bool oneLine = inner.height() < 2 * fm.height();
    if (oneLine) {
        QString line = caption;
        if (!e.location.isEmpty())
            line += QStringLiteral(" (") + e.location + QLatin1Char(')');
        p.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter, fm.elidedText(line, Qt::ElideRight, inner.width()));
    } else {
        p.drawText(inner, Qt::AlignLeft | Qt::AlignTop, fm.elidedText(caption, Qt::ElideRight, inner.width()));
        QFont normal = bold;
        normal.setBold(false);
        p.setFont(normal);
        const QRect rest = inner.adjusted(0, fm.height(), 0, 0);
        QString more = e.location;
        if (!e.message.isEmpty())
            more += (more.isEmpty() ? QString() : QStringLiteral("\n")) + e.message;
        p.drawText(rest, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, more);
    }
    p.restore();
}

} // namespace ui
