/*
 * Lays out checkable tool buttons in a grid, with each button in an exclusive QButtonGroup under
 * its index as id. The group's idClicked signal drives setCurrentIndex(), which is the one place
 * m_current changes and currentChanged is emitted.
 */
#include "tabrows.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QToolButton>

namespace ui {

TabRows::TabRows(QWidget *parent) : QWidget(parent)
{
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(1);
    connect(m_group, &QButtonGroup::idClicked, this, &TabRows::setCurrentIndex);
}

int TabRows::addTab(const QString &text)
{
    auto *b = new QToolButton(this);
    b->setText(text);
    b->setCheckable(true);
    b->setAutoRaise(true); // highlighted under the mouse
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    b->setFocusPolicy(Qt::TabFocus);
    const int index = count();
    m_group->addButton(b, index);
    m_buttons.append(b);
    relayout();
    // The first tab added becomes current.
    if (m_current < 0)
        setCurrentIndex(index);
    return index;
}

QString TabRows::tabText(int index) const
{
    const QToolButton *b = tabButton(index);
    return b ? b->text() : QString();
}

void TabRows::setCurrentIndex(int index)
{
    if (index < 0 || index >= count())
        return;
    // The button is checked even when the index is unchanged. This way, a handler that sets the
    // index back also moves the check mark back.
    m_buttons.at(index)->setChecked(true);
    if (index == m_current)
        return;
    m_current = index;
    emit currentChanged(index);
}

void TabRows::setColumns(int columns)
{
    // At least one column is kept, so the division in relayout() never divides by zero.
    m_columns = qMax(1, columns);
    relayout();
}

void TabRows::relayout()
{
    for (QToolButton *b : m_buttons)
        m_grid->removeWidget(b);
    for (int i = 0; i < count(); ++i)
        m_grid->addWidget(m_buttons.at(i), i / m_columns, i % m_columns);
}

} // namespace ui
