#pragma once

#include <QApplication>

#include <exception>
#include <functional>

namespace db {
class RowChangedError;
}

namespace ui {

// The application's global error handler: an exception that leaves a user
// action is shown as "Hiba: ..." and the program goes on with the next one.
// Database errors show the server's text; anything unexpected also leaves a
// crash log with a backtrace in the user's data folder.
class GuardedApplication : public QApplication
{
    Q_OBJECT
public:
    GuardedApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // Reports the exception currently being handled (call from a catch block).
    static void reportCurrentException();
    // Runs fn and reports what it throws; for code outside the event loop.
    static void guarded(const std::function<void()> &fn);

private:
    // Another workstation changed or deleted the row being written: asks
    // whether to reload it (dropping the edit) or to keep editing.
    static void reportRowChanged(const db::RowChangedError &e);
};

} // namespace ui
