/*
 * Binds a framed set of radio buttons to one field. Each button's id in the QButtonGroup is its
 * index, which also indexes m_values. A user tick writes that item's value through the link, and
 * the link's reload signal calls load, which ticks the item whose value matches the field.
 * m_loading marks ticks made by code so they are not written back.
 */
#include "dbradiogroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>
#include <QScopedValueRollback>

namespace ui {

DbRadioGroup::DbRadioGroup(QWidget *parent) : QGroupBox(parent)
{
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    m_grid = new QGridLayout(this);
    connect(&m_link, &DbFieldLink::reload, this, &DbRadioGroup::load);
    // Ticks made by load are skipped; a write the link refuses is undone by reloading the field.
    connect(m_group, &QButtonGroup::idClicked, this, [this](int id) {
        if (m_loading)
            return;
        if (!m_link.write(m_values.value(id)))
            load();
    });
}

DbRadioGroup::DbRadioGroup(const QString &caption, db::DataSource *source, const QString &field, QWidget *parent)
    : DbRadioGroup(parent)
{
    setTitle(caption);
    m_link.setField(field);
    m_link.setDataSource(source);
}

void DbRadioGroup::addItem(const QString &caption, const QVariant &value)
{
    auto *b = new QRadioButton(caption, this);
    // The id is the new button's index, keeping ids aligned with m_values.
    m_group->addButton(b, int(m_buttons.size()));
    m_buttons << b;
    m_values << value;
    relayout();
    if (isBound())
        load();
}

void DbRadioGroup::clearItems()
{
    qDeleteAll(m_buttons);
    m_buttons.clear();
    m_values.clear();
}

void DbRadioGroup::setColumns(int columns)
{
    m_columns = qMax(1, columns);
    relayout();
}

void DbRadioGroup::relayout()
{
    // fill column by column, as many rows as it takes
    const int rows = (int(m_buttons.size()) + m_columns - 1) / m_columns;
    // Column-major placement: 5 buttons in 2 columns give 3 rows, so button 3 lands at row 0,
    // column 1.
    for (int i = 0; i < m_buttons.size(); ++i) {
        m_grid->removeWidget(m_buttons.at(i));
        m_grid->addWidget(m_buttons.at(i), rows ? i % rows : 0, rows ? i / rows : 0);
    }
}

int DbRadioGroup::currentIndex() const
{
    return m_group->checkedId();
}

void DbRadioGroup::setCurrentIndex(int index)
{
    if (index >= 0 && index < m_buttons.size()) {
        // The value is written first; if the link refuses it, nothing is ticked.
        if (!m_link.write(m_values.at(index)))
            return;
        // The tick is made only when unbound or when the link now holds a value.
        if (!isBound() || m_link.hasValue()) {
            QScopedValueRollback<bool> loading(m_loading, true);
            m_buttons.at(index)->setChecked(true);
        }
        return;
    }
    if (isBound())
        return; // a bound group shows the field; clearing it is the field's business
    // Exclusivity is lifted so every button can be cleared, then restored.
    m_group->setExclusive(false);
    for (QRadioButton *b : std::as_const(m_buttons))
        b->setChecked(false);
    m_group->setExclusive(true);
}

void DbRadioGroup::load()
{
    const QVariant v = m_link.value();
    int found = -1;
    // A null or invalid field value matches no item; otherwise values match when equal or when
    // their string forms agree.
    if (!v.isNull() && v.isValid())
        for (int i = 0; i < m_values.size() && found < 0; ++i)
            if (m_values.at(i) == v || m_values.at(i).toString() == v.toString())
                found = i;
    m_loading = true;
    // an exclusive group cannot untick its last button
    m_group->setExclusive(false);
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons.at(i)->setChecked(i == found);
    m_group->setExclusive(true);
    m_loading = false;
}

} // namespace ui
