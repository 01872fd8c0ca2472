#pragma once

#include <QWidget>

class QLabel;

namespace ui {

// A status-bar panel with the keyboard's lock states: "CAPS", "NUM", "SCRL"
// and "OVR" (overwrite, toggled by Insert), each shown dimmed while off.
// Under X11 the lock states are read from the server when the panel is shown
// and at every lock key; elsewhere a press of a lock key toggles its state.
class KeyboardStatePanel : public QWidget
{
    Q_OBJECT

public:
    enum class Key { CapsLock, NumLock, ScrollLock, Insert };

    explicit KeyboardStatePanel(QWidget *parent = nullptr);

    bool isOn(Key key) const;
    // Reads the lock states again where the platform tells them.
    void refresh();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void setOn(Key key, bool on);
    static int index(Key key) { return static_cast<int>(key); }

    QLabel *m_labels[4] = {};
    bool m_on[4] = {};
};

} // namespace ui
