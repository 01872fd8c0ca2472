#pragma once

#include "dbdatetimeedit.h"

namespace ui {

// Date editor bound to a field, shown as "yyyy.MM.dd."; stores dates without time.
class DbDateEdit : public DbDateTimeEdit
{
    Q_OBJECT

public:
    explicit DbDateEdit(QWidget *parent = nullptr);
    DbDateEdit(db::DataSource *source, const QString &field, QWidget *parent = nullptr);
};

} // namespace ui
