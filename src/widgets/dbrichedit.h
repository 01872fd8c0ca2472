#pragma once

#include "dbfieldlink.h"

#include <QTextEdit>

namespace ui {

// Rich text editor bound to a text field; stores HTML. Plain text already in
// the field is shown as plain text.
class DbRichEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit DbRichEdit(QWidget *parent = nullptr);
    DbRichEdit(db::DataSource *source, const QString &field, QWidget *parent = nullptr);

    void setDataSource(db::DataSource *source) { m_link.setDataSource(source); }
    void setField(const QString &field) { m_link.setField(field); }
    QString field() const { return m_link.field(); }
    void setReadOnlyField(bool on) { m_link.setReadOnly(on); }
    DbFieldLink &link() { return m_link; }

private:
    void load();

    DbFieldLink m_link;
    QString m_shown; // the stored text now on show
    bool m_loading = false;
};

} // namespace ui
