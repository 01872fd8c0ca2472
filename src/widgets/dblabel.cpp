#include "dblabel.h"

namespace ui {

DbLabel::DbLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    m_link.setReadOnly(true);
    connect(&m_link, &DbFieldLink::reload, this, [this] { setText(DbFieldLink::displayText(m_link.value())); });
}

DbLabel::DbLabel(db::DataSource *source, const QString &field, QWidget *parent) : DbLabel(parent)
{
    m_link.setField(field);
    m_link.setDataSource(source);
}

} // namespace ui
