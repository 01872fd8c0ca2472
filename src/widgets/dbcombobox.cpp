/*
 * Editable combo box whose text changes are each written through the field link. load sets the
 * stored text with m_loading set, so that setting does not write back. A refused write reloads.
 */
#include "dbcombobox.h"

namespace ui {

DbComboBox::DbComboBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    connect(&m_link, &DbFieldLink::reload, this, &DbComboBox::load);
    connect(&m_link, &DbFieldLink::modifiableChanged, this, &QWidget::setEnabled);
    connect(this, &QComboBox::currentTextChanged, this, [this](const QString &t) {
        if (m_loading)
            return;
        if (!m_link.write(t))
            load();
    });
}

void DbComboBox::load()
{
    m_loading = true;
    setCurrentText(m_link.hasValue() ? m_link.value().toString() : QString());
    m_loading = false;
}

} // namespace ui
