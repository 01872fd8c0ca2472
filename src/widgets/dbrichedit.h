#pragma once

#include "dbfieldlink.h"

#include <QTextEdit>

namespace ui {

// Rich text editor bound to a text field; stores HTML. Plain text already in
// the field is shown as plain text.
class DbRichEdit : public QTextEdit, public DbFieldEditor
{
    Q_OBJECT

public:
    explicit DbRichEdit(QWidget *parent = nullptr);
    DbRichEdit(db::DataSource *source, const QString &field, QWidget *parent = nullptr);

private:
    void load();

    QString m_shown; // the stored text now on show
    bool m_loading = false;
};

} // namespace ui
