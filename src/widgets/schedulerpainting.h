#pragma once

#include "schedulerevent.h"

#include <QColor>

class QPainter;
class QRect;

namespace ui {

// Colours of the scheduler's views.
struct SchedulerPalette {
    QColor background{Qt::white};
    QColor header{0xEE, 0xF0, 0xF5};
    QColor workHours{0xFF, 0xFF, 0xF0};
    QColor offHours{0xF2, 0xF2, 0xE6};
    QColor selectedRange{0xC8, 0xDC, 0xFF};
    QColor hourLine{0xB4, 0xB4, 0xB4};
    QColor rowLine{0xE2, 0xE2, 0xE2};
    QColor dayLine{0x96, 0x96, 0x96};
    QColor text{Qt::black};
    QColor weekendText{0xC0, 0x00, 0x00};
    QColor today{0xFF, 0xE0, 0x9C};
    QColor otherMonth{0xF0, 0xF0, 0xF0};
    QColor eventFill{0xDC, 0xE8, 0xFF};
    QColor eventBorder{0x50, 0x64, 0x8C};
    QColor selectedBorder{0x00, 0x20, 0x80};
    static const SchedulerPalette &standard();
};

// The text colour of an appointment: the custom field's colour when the field
// is given and holds a value, `fallback` otherwise.
QColor eventTextColor(const SchedulerEvent &event, const QString &textColorField, const QColor &fallback);

// One appointment in its box: the label colour as background, the text
// colour from the custom field when it is given and set, the caption and
// the place; a selected one gets a strong frame.
void paintEventBox(QPainter &painter, const QRect &rect, const SchedulerEvent &event, bool selected,
                   const QString &textColorField, const SchedulerPalette &palette);

} // namespace ui
