#include "dateformat.h"

#include <QLocale>

namespace ui {

void DateFormat::installHungarian()
{
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
}

} // namespace ui
