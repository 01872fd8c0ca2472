#pragma once

#include <QPoint>
#include <QSize>

class QWidget;

namespace ui {

// Where a pop-up of the given size opens under its editor: below it, or above
// it when the screen has no room below, and never past the screen's sides.
// alignRight lines the pop-up's right edge up with the editor's.
QPoint popupPosition(const QWidget *editor, const QSize &size, bool alignRight);

} // namespace ui
