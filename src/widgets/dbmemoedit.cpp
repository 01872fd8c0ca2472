/*
 * Binds a plain-text editor to a text field. Each text change is written at once, a refused write
 * restores the stored text, and a reload replaces the text only when it differs.
 */
#include "dbmemoedit.h"

namespace ui {

DbMemoEdit::DbMemoEdit(QWidget *parent) : QPlainTextEdit(parent)
{
    m_link.watchTyping(this);
    connect(&m_link, &DbFieldLink::reload, this, &DbMemoEdit::load);
    connect(&m_link, &DbFieldLink::modifiableChanged, this, [this](bool on) { setReadOnly(!on); });
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (m_loading)
            return;
        if (!m_link.write(toPlainText()))
            load();
    });
    setReadOnly(!m_link.canModify());
}

DbMemoEdit::DbMemoEdit(db::DataSource *source, const QString &field, QWidget *parent) : DbMemoEdit(parent)
{
    m_link.setField(field);
    m_link.setDataSource(source);
}

void DbMemoEdit::load()
{
    const QString shown = DbFieldLink::displayText(m_link.value());
    // setPlainText resets the cursor and undo history, so a reload with unchanged text leaves the
    // editor alone.
    if (shown == toPlainText())
        return;
    m_loading = true;
    setPlainText(shown);
    m_loading = false;
}

} // namespace ui
