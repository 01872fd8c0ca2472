#pragma once

#include "dbfieldlink.h"

#include <QSpinBox>

namespace ui {

// Whole-number spin editor bound to a field. NULL shows empty; stepping down
// from the minimum empties it again.
class DbSpinEdit : public QSpinBox, public DbFieldEditor
{
    Q_OBJECT

public:
    explicit DbSpinEdit(QWidget *parent = nullptr);
    DbSpinEdit(db::DataSource *source, const QString &field, QWidget *parent = nullptr);

    void setValueRange(int minimum, int maximum);
    bool isNull() const { return value() == minimum(); }

private:
    void load();

    bool m_loading = false;
};

} // namespace ui
