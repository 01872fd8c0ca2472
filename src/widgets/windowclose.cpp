/*
 * Closes the MDI frame when the widget is its content, otherwise the widget, returning close()'s
 * result.
 */
#include "windowclose.h"

#include <QMdiSubWindow>

namespace ui {

bool closeWindow(QWidget *window)
{
    if (!window)
        return true;
    if (auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget()); frame && frame->widget() == window)
        return frame->close();
    return window->close();
}

} // namespace ui
