/*
 * Draws the main window's icons with QPainter instead of loading image files. Each drawing
 * function paints on a 64 by 64 canvas. keszit runs it at five pixel sizes by scaling the painter,
 * and collects the pixmaps into one QIcon so Qt can pick the closest size. Kep maps the ribbon's
 * image indexes to drawings; ProgramIkon gives the application icon.
 */
#include "kepek.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>

namespace {

using Rajzolo = void (*)(QPainter &);

QIcon keszit(Rajzolo rajzol)
{
    QIcon icon;
    // The scale factor is s/64: at 16 px it is 0.25, so the canvas point (52,16) lands on pixel
    // (13,4).
    for (int s : {16, 24, 32, 48, 64}) {
        QPixmap pm(s, s);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(s / 64.0, s / 64.0);
        // The painter must finish before addPixmap, and it does: it goes out of scope only at the
        // loop's end, after addPixmap copies the pixmap as it stands.
        rajzol(p);
        icon.addPixmap(pm);
    }
    return icon;
}

void munkalap(QPainter &p)
{
    QPainterPath lap;
    // The top right corner is cut from (40,4) to (52,16); the triangle drawn below fills that
    // fold.
    lap.moveTo(12, 4);
    lap.lineTo(40, 4);
    lap.lineTo(52, 16);
    lap.lineTo(52, 60);
    lap.lineTo(12, 60);
    lap.closeSubpath();
    p.setPen(QPen(QColor(0x3a, 0x55, 0x7a), 2.5));
    p.setBrush(QColor(0xfb, 0xfb, 0xf4));
    p.drawPath(lap);
    p.setBrush(QColor(0xd8, 0xe0, 0xea));
    p.drawPolygon(QPolygonF({QPointF(40, 4), QPointF(40, 16), QPointF(52, 16)}));
    p.setPen(QPen(QColor(0x7a, 0x8a, 0xa0), 2.5));
    // Four text lines, at y 26, 34, 42 and 50.
    for (int y = 26; y <= 50; y += 8)
        p.drawLine(19, y, 45, y);
    // a small chimney in the corner of the sheet
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xb0, 0x3a, 0x2e));
    p.drawRect(QRectF(17, 8, 8, 12));
}

void kiegeszito(QPainter &p)
{
    const QColor szin[3] = {QColor(0x4f, 0x86, 0xc6), QColor(0x6a, 0xa8, 0x4f), QColor(0xe0, 0xa0, 0x20)};
    // Drawn back to front, so card 0, top left, overlaps the others. Each step moves a card 6
    // right and 12 down: card 2 starts at (20,34) and ends at y 56.
    for (int i = 2; i >= 0; --i) {
        const QRectF r(8 + i * 6, 10 + i * 12, 44, 22);
        p.setPen(QPen(szin[i].darker(150), 2));
        p.setBrush(szin[i]);
        p.drawRoundedRect(r, 4, 4);
        p.setPen(QPen(Qt::white, 2.5));
        p.drawLine(QPointF(r.left() + 6, r.top() + 8), QPointF(r.right() - 12, r.top() + 8));
    }
}

void fogaskerek(QPainter &p)
{
    QPainterPath kerek;
    const QPointF c(32, 32);
    const int fogak = 8;
    // 16 arcs alternate radius 29 (even i, the teeth) and 22 (the gaps). Each spans pi/8 around
    // angle i*pi/8, and only the first uses moveTo so the outline stays one path.
    for (int i = 0; i < fogak * 2; ++i) {
        const double r = (i % 2) ? 22.0 : 29.0;
        const double a1 = (i - 0.5) * M_PI / fogak, a2 = (i + 0.5) * M_PI / fogak;
        const QPointF p1 = c + QPointF(r * qCos(a1), r * qSin(a1));
        const QPointF p2 = c + QPointF(r * qCos(a2), r * qSin(a2));
        if (i == 0)
            kerek.moveTo(p1);
        else
            kerek.lineTo(p1);
        kerek.lineTo(p2);
    }
    kerek.closeSubpath();
    kerek.addEllipse(c, 9, 9);
    // With the odd-even rule the circle added inside the gear is left unfilled, a hole.
    kerek.setFillRule(Qt::OddEvenFill);
    p.setPen(QPen(QColor(0x45, 0x4f, 0x5c), 2));
    p.setBrush(QColor(0x9a, 0xa8, 0xb8));
    p.drawPath(kerek);
}

void kilepes(QPainter &p)
{
    p.setPen(QPen(QColor(0x5a, 0x3c, 0x22), 2.5));
    p.setBrush(QColor(0xa8, 0x74, 0x44));
    p.drawRect(QRectF(10, 6, 28, 52));
    p.setBrush(QColor(0xf2, 0xd2, 0x6b));
    p.drawEllipse(QPointF(32, 34), 2.5, 2.5);
    p.setPen(QPen(QColor(0xc0, 0x30, 0x28), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(30, 32), QPointF(56, 32));
    p.drawLine(QPointF(46, 22), QPointF(56, 32));
    p.drawLine(QPointF(46, 42), QPointF(56, 32));
}

void program(QPainter &p)
{
    // roof, house and chimney with smoke
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xb0, 0x3a, 0x2e));
    p.drawRect(QRectF(40, 10, 10, 20));
    p.setBrush(QColor(0x7a, 0x2a, 0x20));
    p.drawPolygon(QPolygonF({QPointF(4, 34), QPointF(32, 12), QPointF(60, 34)}));
    p.setBrush(QColor(0xe8, 0xd8, 0xb8));
    p.drawRect(QRectF(12, 34, 40, 26));
    p.setBrush(QColor(0x4f, 0x86, 0xc6));
    p.drawRect(QRectF(20, 40, 10, 10));
    p.setPen(QPen(QColor(0x80, 0x80, 0x80, 200), 3.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath fust;
    fust.moveTo(45, 8);
    // The smoke curve rises to y -4, above the canvas, so its tip is clipped off.
    fust.cubicTo(40, 4, 52, 2, 47, -4);
    p.drawPath(fust);
}

} // namespace

QIcon Kepek::Kep(int index)
{
    switch (index) {
    case Munkalap:
        return keszit(munkalap);
    case KiegeszitoAdatok:
        return keszit(kiegeszito);
    case Beallitasok:
        return keszit(fogaskerek);
    case Kilepes:
        return keszit(kilepes);
    // Any other index gives an empty icon.
    default:
        return {};
    }
}

QIcon Kepek::ProgramIkon() { return keszit(program); }
