#pragma once

#include "dbfieldlink.h"

#include <QLabel>

namespace ui {

// Read-only text of a field (dates as "yyyy.MM.dd.").
class DbLabel : public QLabel
{
    Q_OBJECT

public:
    explicit DbLabel(QWidget *parent = nullptr);
    DbLabel(db::DataSource *source, const QString &field, QWidget *parent = nullptr);

    void setDataSource(db::DataSource *source) { m_link.setDataSource(source); }
    void setField(const QString &field) { m_link.setField(field); }
    QString field() const { return m_link.field(); }
    DbFieldLink &link() { return m_link; }

private:
    DbFieldLink m_link;
};

} // namespace ui
