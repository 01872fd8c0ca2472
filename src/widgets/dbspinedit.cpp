/*
 * Binds a QSpinBox to an integer field, keeping the value one below the chosen minimum as an empty
 * state that is written and read as NULL.
 */
#include "dbspinedit.h"

#include <limits>

namespace ui {

DbSpinEdit::DbSpinEdit(QWidget *parent) : QSpinBox(parent)
{
    // the value under the minimum is the empty state
    setSpecialValueText(QStringLiteral(" "));
    setValueRange(0, std::numeric_limits<int>::max());
    connect(&m_link, &DbFieldLink::reload, this, &DbSpinEdit::load);
    connect(&m_link, &DbFieldLink::modifiableChanged, this, [this](bool on) { setReadOnly(!on); });
    connect(this, &QSpinBox::valueChanged, this, [this](int v) {
        if (m_loading)
            return;
        // The empty minimum writes NULL; a write the link refuses reloads the field.
        if (!m_link.write(v == minimum() ? QVariant() : QVariant(v)))
            load();
    });
    setReadOnly(!m_link.canModify());
}

DbSpinEdit::DbSpinEdit(db::DataSource *source, const QString &field, QWidget *parent) : DbSpinEdit(parent)
{
    m_link.setField(field);
    m_link.setDataSource(source);
}

void DbSpinEdit::setValueRange(int minimumValue, int maximumValue)
{
    m_loading = true;
    // setValueRange(0, 10) sets the range -1 to 10, with -1 as the empty value; at the lowest int
    // there is no room below, so the minimum itself becomes the empty value.
    setRange(minimumValue == std::numeric_limits<int>::min() ? minimumValue : minimumValue - 1, maximumValue);
    m_loading = false;
    load();
}

void DbSpinEdit::load()
{
    const QVariant v = m_link.value();
    m_loading = true;
    // A NULL or invalid field value shows the empty minimum.
    setValue(v.isNull() || !v.isValid() ? minimum() : v.toInt());
    m_loading = false;
}

} // namespace ui
