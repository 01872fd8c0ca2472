#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QKeyEvent;
class QWidget;

namespace ui {

// Lets a window see the keys of its controls before they do, without an
// application-wide event filter: the preview watches the window and every
// widget that is or becomes part of it. Keys in another window (a dialog or
// pop-up opened from this one) are left alone, as are keys while the window
// is hidden. Owned by the window.
class KeyPreview : public QObject
{
    Q_OBJECT

public:
    // Sees a key press in `target` first; true consumes it.
    using Handler = std::function<bool(QWidget *target, QKeyEvent *key)>;
    // Says which keys the window takes even where a control has a shortcut
    // or key binding of its own for them.
    using Claim = std::function<bool(QWidget *target, QKeyEvent *key)>;

    KeyPreview(QWidget *window, Handler handler, Claim claim = {});

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QObject *o);
    QWidget *ownTarget(QObject *watched) const;

    QPointer<QWidget> m_window;
    Handler m_handler;
    Claim m_claim;
};

} // namespace ui
