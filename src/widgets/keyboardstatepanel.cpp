/*
 * Shows the lock-key states in four labels, each enabled while its state is on. The panel filters
 * every event of the application, and a lock-key or Insert press sent to the focus widget toggles
 * the stored state. refresh then overwrites the lock states with the X server's indicators where
 * libX11 and an X11 connection are available. The panel is also refreshed when shown and when the
 * application becomes active again.
 */
#include "keyboardstatepanel.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLibrary>

#include <optional>

#if QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#endif

namespace ui {

namespace {

// The lock indicators of the X server (bit 0 Caps, 1 Num, 2 Scroll), through
// libX11 loaded at run time, so the program needs no X11 library to start.
std::optional<unsigned> x11Indicators()
{
#if QT_CONFIG(xcb)
    // Without an application object or an X11 connection (another platform plugin) there is
    // nothing to ask.
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->display())
        return std::nullopt;
    using GetIndicatorState = int (*)(void *display, unsigned deviceSpec, unsigned *state);
    // Resolved once per process from libX11.so.6. A missing library or symbol leaves fn null and
    // the state unknown.
    static const auto fn = reinterpret_cast<GetIndicatorState>(QLibrary::resolve(QStringLiteral("X11"), 6, "XkbGetIndicatorState"));
    if (!fn)
        return std::nullopt;
    constexpr unsigned useCoreKeyboard = 0x0100;
    unsigned state = 0;
    // A non-zero return is taken as failure, which leaves the panel's own states untouched.
    if (fn(x11->display(), useCoreKeyboard, &state) != 0)
        return std::nullopt;
    return state;
#else
    return std::nullopt;
#endif
}

} // namespace

KeyboardStatePanel::KeyboardStatePanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("KeyboardStatePanel"));
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(2, 0, 2, 0);
    l->setSpacing(6);
    // The order matches Key, so index(key) picks the label of that key.
    const char *captions[] = {"CAPS", "NUM", "SCRL", "OVR"};
    for (int i = 0; i < 4; ++i) {
        m_labels[i] = new QLabel(QString::fromLatin1(captions[i]), this);
        m_labels[i]->setEnabled(false);
        l->addWidget(m_labels[i]);
    }
    qApp->installEventFilter(this);
}

bool KeyboardStatePanel::isOn(Key key) const
{
    return m_on[index(key)];
}

void KeyboardStatePanel::setOn(Key key, bool on)
{
    m_on[index(key)] = on;
    m_labels[index(key)]->setEnabled(on);
}

void KeyboardStatePanel::refresh()
{
    if (const std::optional<unsigned> s = x11Indicators()) {
        setOn(Key::CapsLock, *s & 1u);
        setOn(Key::NumLock, *s & 2u);
        setOn(Key::ScrollLock, *s & 4u);
    }
}

void KeyboardStatePanel::showEvent(QShowEvent *event)
{
    refresh();
    QWidget::showEvent(event);
}

bool KeyboardStatePanel::eventFilter(QObject *watched, QEvent *event)
{
    // Every key reaches the application once per widget it passes through:
    // only the one sent to the focus widget (a widget, not a window's
    // handle) counts.
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    if (event->type() == QEvent::KeyPress && watched && watched == target) {
        auto *k = static_cast<QKeyEvent *>(event);
        std::optional<Key> key;
        switch (k->key()) {
        case Qt::Key_CapsLock:
            key = Key::CapsLock;
            break;
        case Qt::Key_NumLock:
            key = Key::NumLock;
            break;
        case Qt::Key_ScrollLock:
            key = Key::ScrollLock;
            break;
        case Qt::Key_Insert:
            // Only a bare Insert toggles overwrite. Shift+Insert and the like, and a held key
            // repeating, leave it alone.
            if (k->modifiers() == Qt::NoModifier && !k->isAutoRepeat())
                key = Key::Insert;
            break;
        default:
            break;
        }
        if (key) {
            // The toggle stands where the platform tells nothing. For lock keys, refresh replaces
            // it with the server's state when it can read it.
            setOn(*key, !isOn(*key));
            // the server knows better where it can tell
            if (*key != Key::Insert)
                refresh();
        }
    } else if (event->type() == QEvent::ApplicationActivate && watched == qApp) {
        refresh();
    }
    // Never consumes an event; it only watches.
    return QObject::eventFilter(watched, event);
}

} // namespace ui
