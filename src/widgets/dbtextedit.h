#pragma once

#include "dbfieldlink.h"

#include <QLineEdit>

namespace ui {

// One-line text editor bound to a field; its maximum length is the field's size.
class DbTextEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit DbTextEdit(QWidget *parent = nullptr);
    DbTextEdit(db::DataSource *source, const QString &field, QWidget *parent = nullptr);

    void setDataSource(db::DataSource *source) { m_link.setDataSource(source); }
    db::DataSource *dataSource() const { return m_link.dataSource(); }
    void setField(const QString &field) { m_link.setField(field); }
    QString field() const { return m_link.field(); }
    // Read-only on top of what the data set allows.
    void setReadOnlyField(bool on) { m_link.setReadOnly(on); }
    DbFieldLink &link() { return m_link; }

private:
    void load();

    DbFieldLink m_link;
};

} // namespace ui
