/*
 * Binds a QTextEdit to a text field: each edit writes the document's HTML through the link, and a
 * reload shows the stored text as HTML or as plain text, depending on whether it looks like rich
 * text.
 */
#include "dbrichedit.h"

namespace ui {

DbRichEdit::DbRichEdit(QWidget *parent) : QTextEdit(parent)
{
    setAcceptRichText(true);
    connect(&m_link, &DbFieldLink::reload, this, &DbRichEdit::load);
    connect(&m_link, &DbFieldLink::modifiableChanged, this, [this](bool on) { setReadOnly(!on); });
    connect(this, &QTextEdit::textChanged, this, [this] {
        if (m_loading)
            return;
        const QString html = toHtml();
        if (!m_link.write(html)) {
            load();
            return;
        }
        // Remembering the written HTML lets load skip redisplaying it when the field echoes it
        // back.
        m_shown = html;
    });
    setReadOnly(!m_link.canModify());
}

DbRichEdit::DbRichEdit(db::DataSource *source, const QString &field, QWidget *parent) : DbRichEdit(parent)
{
    m_link.setField(field);
    m_link.setDataSource(source);
}

void DbRichEdit::load()
{
    const QString stored = m_link.value().toString();
    // toHtml() never gives back the same text, so compare with what was loaded
    if (stored == m_shown && !document()->isEmpty())
        return;
    m_loading = true;
    // Qt::mightBeRichText decides between rendering the text as HTML and showing it verbatim.
    if (Qt::mightBeRichText(stored))
        setHtml(stored);
    else
        setPlainText(stored);
    m_shown = stored;
    m_loading = false;
}

} // namespace ui
