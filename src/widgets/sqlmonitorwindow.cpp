/*
 * Shows SQL monitor entries in a read-only, non-wrapping text window. The constructor registers a
 * sink with db::SqlMonitor that appends each formatted entry, and the destructor clears it again.
 */
#include "sqlmonitorwindow.h"

#include "db/sqlmonitor.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace ui {

SqlMonitorWindow::SqlMonitorWindow(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("SqlMonitorWindow"));
    setWindowTitle(QStringLiteral("SQL monitor"));
    m_text = new QPlainTextEdit(this);
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Only the last 20000 lines are kept, and the oldest are dropped first.
    m_text->setMaximumBlockCount(20000);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_text);
    resize(800, 300);
    // The guarded pointer makes the sink do nothing once the text edit has been destroyed.
    QPointer<QPlainTextEdit> text = m_text;
    db::SqlMonitor::setSink([text](const db::SqlMonitor::Entry &e) {
        if (text)
            text->appendPlainText(db::SqlMonitor::format(e));
    });
}

SqlMonitorWindow::~SqlMonitorWindow()
{
    // An empty sink is registered so that entries stop coming to this window.
    db::SqlMonitor::setSink({});
}

QString SqlMonitorWindow::contents() const { return m_text->toPlainText(); }

} // namespace ui
