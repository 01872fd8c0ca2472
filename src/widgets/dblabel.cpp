#include "dblabel.h"

namespace ui {

DbLabel::DbLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    m_link.setReadOnly(true);
    // shows the value as its field says (format, alignment)
    connect(&m_link, &DbFieldLink::reload, this, [this] {
        setAlignment(m_link.alignment());
        setText(m_link.shownText());
    });
}

DbLabel::DbLabel(db::DataSource *source, const QString &field, QWidget *parent) : DbLabel(parent)
{
    m_link.setField(field);
    m_link.setDataSource(source);
}

} // namespace ui
