#include "keypreview.h"

#include <QChildEvent>
#include <QKeyEvent>
#include <QWidget>

namespace ui {

KeyPreview::KeyPreview(QWidget *window, Handler handler, Claim claim)
    : QObject(window), m_window(window), m_handler(std::move(handler)), m_claim(std::move(claim))
{
    watch(window);
}

void KeyPreview::watch(QObject *o)
{
    if (!o || !o->isWidgetType())
        return;
    o->removeEventFilter(this); // never twice
    o->installEventFilter(this);
    for (QObject *c : o->children())
        watch(c);
}

QWidget *KeyPreview::ownTarget(QObject *watched) const
{
    auto *w = qobject_cast<QWidget *>(watched);
    // The window's own controls only: a dialog opened from it is a window of
    // its own. Not w->window(): a window shown inside an MDI area is no
    // top-level window, the frame is.
    if (!w || !m_window || !m_window->isVisible() || (w != m_window && !m_window->isAncestorOf(w)))
        return nullptr;
    return w;
}

bool KeyPreview::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        // Controls made later (cell editors, run-time bar items) are seen too.
        watch(static_cast<QChildEvent *>(event)->child());
        break;
    case QEvent::ShortcutOverride:
        if (QWidget *w = ownTarget(watched); w && m_claim && m_claim(w, static_cast<QKeyEvent *>(event)))
            event->accept();
        break;
    case QEvent::KeyPress:
        if (QWidget *w = ownTarget(watched); w && m_handler)
            return m_handler(w, static_cast<QKeyEvent *>(event));
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ui
