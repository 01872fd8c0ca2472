/*
 * Passes true to the DbDateTimeEdit constructor, so it edits dates only, and binds the field
 * before the data source.
 */
#include "dbdateedit.h"

namespace ui {

DbDateEdit::DbDateEdit(QWidget *parent) : DbDateTimeEdit(true, parent) {}

DbDateEdit::DbDateEdit(db::DataSource *source, const QString &field, QWidget *parent)
    : DbDateTimeEdit(true, parent)
{
    link().setField(field);
    link().setDataSource(source);
}

} // namespace ui
