/*
 * Binds a QLineEdit to a field: text the user types is written through the link, and a reload
 * shows the field's display text with the column's length limit and the link's horizontal
 * alignment.
 */
#include "dbtextedit.h"

#include "lengthlimit.h"

namespace ui {

DbTextEdit::DbTextEdit(QWidget *parent) : QLineEdit(parent)
{
    m_link.watchTyping(this);
    connect(&m_link, &DbFieldLink::reload, this, &DbTextEdit::load);
    connect(&m_link, &DbFieldLink::modifiableChanged, this, [this](bool on) { setReadOnly(!on); });
    // textEdited fires only for user edits, not for setText in load, so no loading flag is needed.
    connect(this, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (!m_link.write(text))
            load();
    });
    setReadOnly(!m_link.canModify());
}

DbTextEdit::DbTextEdit(db::DataSource *source, const QString &field, QWidget *parent) : DbTextEdit(parent)
{
    m_link.setField(field);
    m_link.setDataSource(source);
}

void DbTextEdit::load()
{
    const db::FieldDef *f = m_link.fieldDef();
    const bool text = f && (f->type.id() == QMetaType::QString);
    const QString shown = DbFieldLink::displayText(m_link.value());
    // the column's limit; a stored value longer than that is shown whole
    limitLength(this, text && f->size > 0 ? f->size : 0);
    setAlignment(m_link.alignment() & Qt::AlignHorizontal_Mask);
    // Setting the text only when it differs leaves the cursor alone when a reload shows what is
    // already there.
    if (shown != this->text())
        setText(shown);
}

} // namespace ui
