/*
 * Routes report output either to the real Qt page set-up, print and preview dialogs or to an
 * installed test handler. One static handler and one static list of requested kinds are shared by
 * every call. Each dialog method appends its kind before anything else, so shown() lists the
 * requests in order, in test mode too, until clear() empties the list. While a handler is set, no
 * dialog is built and the handler's return value stands for acceptance.
 */
#include "outputdialogs.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace reports {

namespace {

// One handler is shared by all calls; an empty std::function here means the real dialogs are used.
OutputDialogs::Handler &handler()
{
    static OutputDialogs::Handler h;
    return h;
}

QList<OutputDialogs::Kind> &shownList()
{
    static QList<OutputDialogs::Kind> list;
    return list;
}

} // namespace

void OutputDialogs::setTestHandler(Handler h)
{
    handler() = std::move(h);
}

bool OutputDialogs::isTestMode()
{
    // A std::function tests true only when it holds a callable, so installing an empty handler
    // switches back to the real dialogs.
    return bool(handler());
}

QList<OutputDialogs::Kind> OutputDialogs::shown()
{
    return shownList();
}

void OutputDialogs::clear()
{
    shownList().clear();
}

bool OutputDialogs::pageSetup(QPrinter *printer, QWidget *parent)
{
    shownList().append(Kind::PageSetup);
    if (isTestMode())
        return handler()(Kind::PageSetup, printer);
    QPageSetupDialog dlg(printer, parent);
    return dlg.exec() == QDialog::Accepted;
}

bool OutputDialogs::printSetup(QPrinter *printer, QWidget *parent)
{
    shownList().append(Kind::PrintSetup);
    if (isTestMode())
        return handler()(Kind::PrintSetup, printer);
    QPrintDialog dlg(printer, parent);
    return dlg.exec() == QDialog::Accepted;
}

void OutputDialogs::preview(QPrinter *printer, QWidget *parent, const QString &title,
                            const std::function<void(QPrinter *)> &paint)
{
    shownList().append(Kind::Preview);
    if (isTestMode()) {
        // In test mode the pages are painted straight onto the given printer, and only when the
        // handler accepts, so a test gets its output file through paint.
        if (handler()(Kind::Preview, printer))
            paint(printer);
        return;
    }
    QPrintPreviewDialog dlg(printer, parent);
    dlg.setWindowTitle(title);
    // paint is captured by reference; this holds because exec() below runs the dialog to its end
    // before preview returns.
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [&paint](QPrinter *p) { paint(p); });
    // maximised, at 100 % (once shown: the dialog fits the page when it opens)
    QTimer::singleShot(0, &dlg, [&dlg] {
        // The preview widget is looked up by type; if none is found, the zoom is left as the
        // dialog set it.
        if (auto *view = dlg.findChild<QPrintPreviewWidget *>()) {
            view->setZoomMode(QPrintPreviewWidget::CustomZoom);
            view->setZoomFactor(1.0);
        }
    });
    // the screen's size first: where nothing maximises windows, the dialog
    // is still as large as the screen instead of its small default
    if (const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        dlg.setGeometry(screen->availableGeometry());
    dlg.setWindowState(dlg.windowState() | Qt::WindowMaximized);
    dlg.exec();
}

} // namespace reports
