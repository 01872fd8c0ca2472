#pragma once

#include <QList>
#include <QString>

class QAction;
class QMainWindow;

namespace ui {

class Ribbon;

// The main window as the layers below the application see it: windows and
// the log-in reach its actions (right numbers in the "Tag" property), ribbon
// and title without linking the application itself. Empty until the main
// window registers, and again after it is gone.
class MainWindowAccess
{
public:
    static void registerWindow(QMainWindow *window, Ribbon *ribbon, const QList<QAction *> &actions);
    static void unregisterWindow(QMainWindow *window);

    static QMainWindow *window();
    static Ribbon *ribbon();
    // The action list in its order.
    static QList<QAction *> actions();
    static QAction *action(const QString &name);
    static int tag(const QAction *action);
};

} // namespace ui
