#pragma once

#include "dbfieldlink.h"

#include <QFontComboBox>

namespace ui {

// A font-name drop-down that stores the family name in a field; unbound it
// is a plain font combo box.
class DbFontComboBox : public QFontComboBox, public DbFieldEditor
{
    Q_OBJECT

public:
    explicit DbFontComboBox(QWidget *parent = nullptr);

private:
    void load();

    bool m_loading = false;
};

} // namespace ui
