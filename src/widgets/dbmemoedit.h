#pragma once

#include "dbfieldlink.h"

#include <QPlainTextEdit>

namespace ui {

// Multi-line plain text editor bound to a field.
class DbMemoEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit DbMemoEdit(QWidget *parent = nullptr);
    DbMemoEdit(db::DataSource *source, const QString &field, QWidget *parent = nullptr);

    void setDataSource(db::DataSource *source) { m_link.setDataSource(source); }
    void setField(const QString &field) { m_link.setField(field); }
    QString field() const { return m_link.field(); }
    void setReadOnlyField(bool on) { m_link.setReadOnly(on); }
    DbFieldLink &link() { return m_link; }

private:
    void load();

    DbFieldLink m_link;
    bool m_loading = false;
};

} // namespace ui
