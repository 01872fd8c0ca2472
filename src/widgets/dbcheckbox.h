#pragma once

#include "dbfieldlink.h"

#include <QCheckBox>

namespace ui {

// Check box bound to a flag field: ticked stores 1, unticked 0 ("1"/"0" in a
// text field, true/false in a Boolean one). NULL shows unticked.
class DbCheckBox : public QCheckBox, public DbFieldEditor
{
    Q_OBJECT

public:
    explicit DbCheckBox(QWidget *parent = nullptr);
    DbCheckBox(const QString &caption, db::DataSource *source, const QString &field, QWidget *parent = nullptr);

    // Whether a stored value means ticked.
    static bool isTicked(const QVariant &value);

private:
    void load();

    bool m_loading = false;
};

} // namespace ui
