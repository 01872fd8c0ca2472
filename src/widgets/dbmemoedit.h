#pragma once

#include "dbfieldlink.h"

#include <QPlainTextEdit>

namespace ui {

// Multi-line plain text editor bound to a field.
class DbMemoEdit : public QPlainTextEdit, public DbFieldEditor
{
    Q_OBJECT

public:
    explicit DbMemoEdit(QWidget *parent = nullptr);
    DbMemoEdit(db::DataSource *source, const QString &field, QWidget *parent = nullptr);

private:
    void load();

    bool m_loading = false;
};

} // namespace ui
