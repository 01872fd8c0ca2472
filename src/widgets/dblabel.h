#pragma once

#include "dbfieldlink.h"

#include <QLabel>

namespace ui {

// Read-only text of a field (dates as "yyyy.MM.dd.").
class DbLabel : public QLabel, public DbFieldEditor
{
    Q_OBJECT

public:
    explicit DbLabel(QWidget *parent = nullptr);
    DbLabel(db::DataSource *source, const QString &field, QWidget *parent = nullptr);

private:
};

} // namespace ui
