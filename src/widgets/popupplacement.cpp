/*
 * Computes a pop-up's global top-left from its editor's place and the available area of the
 * editor's screen; without a screen it stays directly under the editor.
 */
#include "popupplacement.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace ui {

QPoint popupPosition(const QWidget *editor, const QSize &size, bool alignRight)
{
    if (!editor)
        return {};
    QPoint pos = editor->mapToGlobal(QPoint(alignRight ? editor->width() - size.width() : 0, editor->height()));
    if (QScreen *screen = editor->screen()) {
        const QRect avail = screen->availableGeometry();
        if (pos.y() + size.height() > avail.bottom())
            pos.setY(editor->mapToGlobal(QPoint(0, 0)).y() - size.height());
        // The upper bound is never allowed below avail.left(), so std::clamp always gets bounds in
        // order, and a pop-up wider than the screen starts at the screen's left edge.
        pos.setX(std::clamp(pos.x(), avail.left(), std::max(avail.left(), avail.right() - size.width())));
    }
    return pos;
}

} // namespace ui
