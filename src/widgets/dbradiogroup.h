#pragma once

#include "dbfieldlink.h"

#include <QGroupBox>
#include <QList>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

namespace ui {

// A framed group of radio buttons bound to a field: each item has a caption
// and the value it stores. A value no item has leaves every button clear.
// Unbound, the ticked item is set and read by its index.
class DbRadioGroup : public QGroupBox, public DbFieldEditor
{
    Q_OBJECT

public:
    explicit DbRadioGroup(QWidget *parent = nullptr);
    DbRadioGroup(const QString &caption, db::DataSource *source, const QString &field, QWidget *parent = nullptr);

    void addItem(const QString &caption, const QVariant &value);
    // An item whose value is its index.
    void addItem(const QString &caption) { addItem(caption, int(m_buttons.size())); }
    void clearItems();
    int count() const { return int(m_buttons.size()); }
    QRadioButton *button(int index) const { return m_buttons.value(index); }
    void setColumns(int columns);
    // Index of the ticked item, or -1.
    int currentIndex() const;
    // Ticks the item (and stores its value when bound); -1 clears every button.
    void setCurrentIndex(int index);

private:
    void load();
    void relayout();

    QButtonGroup *m_group = nullptr;
    QGridLayout *m_grid = nullptr;
    QList<QRadioButton *> m_buttons;
    QVariantList m_values;
    int m_columns = 1;
    bool m_loading = false;
};

} // namespace ui
