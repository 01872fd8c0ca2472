/*
 * Keeps one process-wide record of the main window, its ribbon and its actions, for lookups from
 * code that has no pointer to them. Guarded pointers make a destroyed window or action read as
 * absent.
 */
#include "mainwindowaccess.h"

#include "ribbon.h"

#include <QAction>
#include <QMainWindow>
#include <QPointer>

namespace ui {

namespace {

struct State {
    QPointer<QMainWindow> window;
    QPointer<Ribbon> ribbon;
    QList<QPointer<QAction>> actions;
};

State &state()
{
    static State s;
    return s;
}

} // namespace

void MainWindowAccess::registerWindow(QMainWindow *window, Ribbon *ribbon, const QList<QAction *> &actions)
{
    State &s = state();
    s.window = window;
    s.ribbon = ribbon;
    // A new registration replaces the earlier one whole.
    s.actions.clear();
    for (QAction *a : actions)
        s.actions << a;
}

void MainWindowAccess::unregisterWindow(QMainWindow *window)
{
    // Unregistering another window leaves the record alone.
    if (state().window == window)
        state() = State();
}

QMainWindow *MainWindowAccess::window() { return state().window.data(); }
Ribbon *MainWindowAccess::ribbon() { return state().window ? state().ribbon.data() : nullptr; }

QList<QAction *> MainWindowAccess::actions()
{
    QList<QAction *> out;
    if (!state().window)
        return out;
    for (const QPointer<QAction> &a : state().actions) {
        if (a)
            out << a.data();
    }
    return out;
}

// Linear search by object name; the first match wins.
QAction *MainWindowAccess::action(const QString &name)
{
    for (QAction *a : actions()) {
        if (a->objectName() == name)
            return a;
    }
    return nullptr;
}

int MainWindowAccess::tag(const QAction *action)
{
    // Gives 0 for a null action or for one without a Tag convertible to an integer.
    return action ? action->property("Tag").toInt() : 0;
}

} // namespace ui
