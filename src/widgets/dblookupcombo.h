#pragma once

#include "dbfieldlink.h"

#include <QComboBox>
#include <QPointer>

namespace ui {

// Drop-down list bound to a key field: it lists one field of a lookup data set
// and stores the row's key field. Delete empties the value (NULL).
class DbLookupCombo : public QComboBox, public DbFieldEditor
{
    Q_OBJECT

public:
    explicit DbLookupCombo(QWidget *parent = nullptr);

    // The list: rows of `list`, showing `listField`, storing `keyField`.
    void setLookup(db::DataSet *list, const QString &keyField, const QString &listField);
    db::DataSet *lookupDataSet() const { return m_list; }
    QString keyField() const { return m_keyField; }
    QString listField() const { return m_listField; }
    // Index of the item with this key, or -1.
    int indexOfKey(const QVariant &key) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void rebuild();
    void load();

    QPointer<db::DataSet> m_list;
    QString m_keyField;
    QString m_listField;
    bool m_loading = false;
};

} // namespace ui
