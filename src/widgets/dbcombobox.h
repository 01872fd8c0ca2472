#pragma once

#include "dbfieldlink.h"

#include <QComboBox>

namespace ui {

// An editable drop-down that stores the chosen (or typed) item's text in a
// field; unbound it is a plain editable combo box.
class DbComboBox : public QComboBox, public DbFieldEditor
{
    Q_OBJECT

public:
    explicit DbComboBox(QWidget *parent = nullptr);

private:
    void load();

    bool m_loading = false;
};

} // namespace ui
