#pragma once

#include "dbfieldlink.h"

#include <QLineEdit>

namespace ui {

// One-line text editor bound to a field; its maximum length is the field's size.
class DbTextEdit : public QLineEdit, public DbFieldEditor
{
    Q_OBJECT

public:
    explicit DbTextEdit(QWidget *parent = nullptr);
    DbTextEdit(db::DataSource *source, const QString &field, QWidget *parent = nullptr);

private:
    void load();

};

} // namespace ui
