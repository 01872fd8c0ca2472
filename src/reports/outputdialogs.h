#pragma once

#include <QList>

#include <functional>

class QPrinter;
class QWidget;

namespace reports {

// The dialogs of report output: the print preview and the page set-up and
// print dialogs. Tests install a handler instead; it gets the printer the
// report would go to (a test points it at a PDF file) and answers whether
// the dialog was accepted. Nothing is shown while a handler is installed.
class OutputDialogs
{
public:
    enum class Kind { Preview, PageSetup, PrintSetup };

    using Handler = std::function<bool(Kind kind, QPrinter *printer)>;
    static void setTestHandler(Handler handler); // empty: the real dialogs
    static bool isTestMode();
    // The dialogs asked for since the last clear().
    static QList<Kind> shown();
    static void clear();

    // For the engine: shows the dialog (or asks the handler); true when accepted.
    static bool pageSetup(QPrinter *printer, QWidget *parent);
    static bool printSetup(QPrinter *printer, QWidget *parent);
    // The preview: the painter callback paints the pages onto the printer given.
    static void preview(QPrinter *printer, QWidget *parent, const QString &title,
                        const std::function<void(QPrinter *)> &paint);
};

} // namespace reports
