#pragma once

#include <QPointer>
#include <QWidget>

namespace ui {

// The one global reference of a window class: the window is made on first
// use, shown again while it exists, and the reference clears itself when the
// window is freed (windows shown through it free themselves on close).
template <class W>
class WindowRef
{
public:
    W *get() const { return m_window.data(); }
    W *operator->() const { return m_window.data(); }
    explicit operator bool() const { return !m_window.isNull(); }

    // Makes the window with factory() when there is none; returns it.
    template <class Factory>
    W *ensure(Factory &&factory)
    {
        if (m_window.isNull()) {
            W *w = factory();
            w->setAttribute(Qt::WA_DeleteOnClose);
            m_window = w;
        }
        return m_window.data();
    }

    // Forgets the window without freeing it.
    void clear() { m_window.clear(); }

private:
    QPointer<W> m_window;
};

} // namespace ui
