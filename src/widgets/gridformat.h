#pragma once

#include "db/displayformat.h"

namespace ui {

// Display formats of grid cells and summaries: the kit's one formatter
// (db::DisplayFormat), under the name the grid code uses.
class GridFormat
{
public:
    static QString formatNumber(double value, const QString &format, QChar decimalPoint = QChar())
    {
        return db::DisplayFormat::formatNumber(value, format, decimalPoint);
    }
    static QString formatValue(const QVariant &value, const QString &format, QChar decimalPoint = QChar())
    {
        return db::DisplayFormat::formatValue(value, format, decimalPoint);
    }
    static bool isNumeric(const QVariant &value) { return db::DisplayFormat::isNumeric(value); }
};

} // namespace ui
