#include "quicksearchbox.h"

#include <QApplication>
#include <QScopedValueRollback>

namespace ui {

QuickSearchBox::QuickSearchBox(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &QuickSearchBox::changed);
}

void QuickSearchBox::setTextQuietly(const QString &text)
{
    QScopedValueRollback<bool> csendes(m_quiet, true);
    setText(text);
}

void QuickSearchBox::changed(const QString &text)
{
    if (m_quiet || !m_search)
        return;
    if (m_search(text) || text.isEmpty())
        return;
    // Shortened in a loop, not by re-entering through textChanged: a long
    // pasted text must not nest one call per character.
    QString t = text;
    do
        t.chop(1);
    while (!t.isEmpty() && !m_search(t));
    QApplication::beep();
    setTextQuietly(t);
    Q_EMIT refused(text);
}

} // namespace ui
