/*
 * Binds a font combo box to a text field holding a family name. Reloads set the font under
 * m_loading, and the user's choice is written back, with the stored font shown again if refused.
 */
#include "dbfontcombobox.h"

namespace ui {

DbFontComboBox::DbFontComboBox(QWidget *parent) : QFontComboBox(parent)
{
    connect(&m_link, &DbFieldLink::reload, this, &DbFontComboBox::load);
    connect(this, &QFontComboBox::currentFontChanged, this, [this](const QFont &f) {
        if (m_loading)
            return;
        if (!m_link.write(f.family()))
            load();
    });
}

void DbFontComboBox::load()
{
    // an empty field keeps the font shown
    if (!m_link.hasValue() || m_link.value().toString().isEmpty())
        return;
    m_loading = true;
    setCurrentFont(QFont(m_link.value().toString()));
    m_loading = false;
}

} // namespace ui
