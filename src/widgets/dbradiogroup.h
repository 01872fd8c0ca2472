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
class DbRadioGroup : public QGroupBox
{
    Q_OBJECT

public:
    explicit DbRadioGroup(QWidget *parent = nullptr);
    DbRadioGroup(const QString &caption, db::DataSource *source, const QString &field, QWidget *parent = nullptr);

    void setDataSource(db::DataSource *source) { m_link.setDataSource(source); }
    void setField(const QString &field) { m_link.setField(field); }
    QString field() const { return m_link.field(); }
    void setReadOnlyField(bool on) { m_link.setReadOnly(on); }
    DbFieldLink &link() { return m_link; }

    void addItem(const QString &caption, const QVariant &value);
    void clearItems();
    int count() const { return int(m_buttons.size()); }
    QRadioButton *button(int index) const { return m_buttons.value(index); }
    void setColumns(int columns);
    // Index of the ticked item, or -1.
    int currentIndex() const;

private:
    void load();
    void relayout();

    DbFieldLink m_link;
    QButtonGroup *m_group = nullptr;
    QGridLayout *m_grid = nullptr;
    QList<QRadioButton *> m_buttons;
    QVariantList m_values;
    int m_columns = 1;
    bool m_loading = false;
};

} // namespace ui
