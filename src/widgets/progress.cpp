/*
 * Reports a long job's progress as percent text to a status callback and, when the total reaches
 * the threshold, also in a window-modal QProgressDialog that is created on the first setValue that
 * qualifies. The threshold is copied from the process-wide default at construction, so changing
 * the default affects only later objects. The destructor deletes the dialog and clears the status
 * text only if some percent was ever shown.
 */
#include "progress.h"
#include "texts.h"

#include "statuspanel.h"

#include <QProgressDialog>

namespace ui {

namespace {
int g_threshold = 2000;
}

void Progress::setDefaultThreshold(int rows)
{
    g_threshold = rows;
}

int Progress::defaultThreshold()
{
    return g_threshold;
}

Progress::Progress(const QString &text, int total, QWidget *parent, bool cancellable)
    : m_text(text), m_total(qMax(0, total)), m_threshold(g_threshold), m_cancellable(cancellable),
      m_parent(parent), m_status([](const QString &t) { StatusPanel::show(t); })
{
}

Progress::~Progress()
{
    if (m_dialog)
        delete m_dialog.data();
    if (m_lastPercent >= 0 && m_status)
        m_status(QString());
}

bool Progress::dialogShown() const
{
    return !m_dialog.isNull();
}

void Progress::showStatus(int percent)
{
    if (percent == m_lastPercent || !m_status)
        return;
    m_lastPercent = percent;
    m_status(m_text + QStringLiteral(" ") + QString::number(percent) + QStringLiteral("%"));
}

bool Progress::setValue(int done)
{
    m_done = qBound(0, done, qMax(m_total, done));
    // The count may run past the total, but the percent is capped at 100. Example: 150 of 2000
    // gives 7. The qint64 keeps done*100 from overflowing, and a total of 0 reads as 100.
    const int percent = m_total > 0 ? int(qint64(qMin(m_done, m_total)) * 100 / m_total) : 100;
    const bool changed = percent != m_lastPercent;
    showStatus(percent);
    // A negative threshold turns the dialog off, and work that is already finished never opens
    // one.
    if (!m_dialog && m_total >= m_threshold && m_threshold >= 0 && m_done < m_total) {
        m_dialog = new QProgressDialog(m_text, m_cancellable ? tr_("progress.cancel") : QString(), 0, m_total,
                                       m_parent);
        m_dialog->setWindowModality(Qt::WindowModal);
        m_dialog->setMinimumDuration(0);
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        if (!m_cancellable)
            m_dialog->setCancelButton(nullptr);
        m_dialog->setValue(m_done);
    } else if (m_dialog && changed) {
        // a modal dialog lets events (the cancel button) through in setValue
        m_dialog->setValue(qMin(m_done, m_total));
    }
    if (m_dialog && m_cancellable && m_dialog->wasCanceled())
        m_cancelled = true;
    if (m_hook)
        m_hook(m_done);
    return !m_cancelled;
}

} // namespace ui
