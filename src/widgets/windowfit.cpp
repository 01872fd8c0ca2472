/*
 * Keeps a window inside its available space. An MDI subwindow is kept within its area's viewport,
 * and a top-level window within its screen's available geometry, allowing for its title bar and
 * borders. centreOn() centres a window over another widget before fitting it.
 */
#include "windowfit.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>

namespace ui {

namespace {

// Shrinks r to the area without going below the minimum, then shifts it inside. The left and top
// edges are checked last, so an oversized rect is aligned at the area's top-left. For example,
// with an area spanning x 0 to 999, a rect at x 900 with width 300 moves to x 700.
QRect fitted(QRect r, const QRect &area, const QSize &minimum)
{
    r.setWidth(qMax(qMin(r.width(), area.width()), minimum.width()));
    r.setHeight(qMax(qMin(r.height(), area.height()), minimum.height()));
    if (r.right() > area.right())
        r.moveRight(area.right());
    if (r.bottom() > area.bottom())
        r.moveBottom(area.bottom());
    if (r.left() < area.left())
        r.moveLeft(area.left());
    if (r.top() < area.top())
        r.moveTop(area.top());
    return r;
}

} // namespace

void fitWindow(QWidget *window)
{
    if (!window)
        return;
    QWidget *frame = window;
    // A widget that is the content of an MDI subwindow is fitted through its frame.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget()); sub && sub->widget() == window)
        frame = sub;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(frame)) {
        QMdiArea *area = sub->mdiArea();
        if (!area)
            return;
        const QRect space = area->viewport()->rect();
        if (space.isEmpty())
            return;
        // The floor is the larger of the minimum size hint and the explicit minimum size.
        sub->setGeometry(fitted(sub->geometry(), space, sub->minimumSizeHint().expandedTo(sub->minimumSize())));
        return;
    }
    if (!frame->isWindow())
        return;
    const QScreen *screen = frame->screen() ? frame->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect space = screen->availableGeometry();
    // the frame (title bar, borders) around the client area, as far as it is known
    const QRect outer = frame->frameGeometry();
    const QRect inner = frame->geometry();
    // These are the frame margins, or zero where the window system does not report the frame.
    const int left = inner.left() - outer.left(), top = inner.top() - outer.top();
    const int right = outer.right() - inner.right(), bottom = outer.bottom() - inner.bottom();
    const QRect client = space.adjusted(left, top, -right, -bottom);
    const QRect r = fitted(inner, client, frame->minimumSize());
    if (r != inner) {
        // move() positions the outer frame, so the margins are subtracted from the fitted client
        // position.
        frame->move(r.topLeft() - QPoint(left, top));
        frame->resize(r.size());
    }
}

void centreOn(QWidget *window, const QWidget *over)
{
    if (!window)
        return;
    if (over) {
        const QRect to = over->geometry();
        QRect r(QPoint(0, 0), window->size());
        r.moveCenter(to.center());
        window->move(r.topLeft());
    }
    // Fitting runs even without `over`, and it also corrects a centred position that spills off
    // the screen.
    fitWindow(window);
}

} // namespace ui
