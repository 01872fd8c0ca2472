#pragma once

#include <QPointer>
#include <QString>

#include <functional>

class QProgressDialog;
class QWidget;

namespace ui {

// Progress of a long piece of work (exporting or printing many rows). The text
// goes to a status callback (the main window's status panel by default) and is
// cleared at the end; from a threshold of rows on, a progress dialog with a
// cancel button shows as well. Only work that can stop safely asks for cancel.
class Progress
{
public:
    using StatusFunction = std::function<void(const QString &text)>;

    Progress(const QString &text, int total, QWidget *parent = nullptr, bool cancellable = true);
    ~Progress();
    Progress(const Progress &) = delete;
    Progress &operator=(const Progress &) = delete;

    // Rows from which the dialog shows (default 2000).
    static void setDefaultThreshold(int rows);
    static int defaultThreshold();
    void setThreshold(int rows) { m_threshold = rows; }
    void setStatusFunction(StatusFunction status) { m_status = std::move(status); }

    // Done so far; false once the user has cancelled.
    bool setValue(int done);
    bool advance(int by = 1) { return setValue(m_done + by); }
    void cancel() { m_cancelled = true; }
    bool wasCancelled() const { return m_cancelled; }
    int total() const { return m_total; }
    bool dialogShown() const;

    // Called after every step with the rows done (tests press cancel here).
    void setStepHook(std::function<void(int done)> hook) { m_hook = std::move(hook); }

private:
    void showStatus(int percent);

    QString m_text;
    int m_total = 0;
    int m_done = 0;
    int m_threshold;
    int m_lastPercent = -1;
    bool m_cancellable = true;
    bool m_cancelled = false;
    QWidget *m_parent = nullptr;
    QPointer<QProgressDialog> m_dialog;
    StatusFunction m_status;
    std::function<void(int)> m_hook;
};

} // namespace ui
