// The appointment's colour without the colour combo's widget: the same
// conversion as the combo's.
#include "widgets/dbcolorcombo.h"

namespace ui {

QColor DbColorCombo::fromValue(int value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

} // namespace ui
