/*
 * Fills the combo from a lookup data set, with listField as item text and keyField as item data,
 * and keeps the item matching the bound field's key selected. rebuild refills on the lookup set's
 * row signals, and load selects by key on reload. A user activation writes the item's key; if
 * refused, the stored key is selected again. m_loading keeps load from running while the list is
 * filled, and rebuild calls it once at the end.
 */
#include "dblookupcombo.h"

#include <QKeyEvent>

namespace ui {

DbLookupCombo::DbLookupCombo(QWidget *parent) : QComboBox(parent)
{
    setEditable(false);
    connect(&m_link, &DbFieldLink::reload, this, &DbLookupCombo::load);
    // activated comes only from the user, so load's setCurrentIndex never writes.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (!m_link.write(itemData(index)))
            load();
    });
}

void DbLookupCombo::setLookup(db::DataSet *list, const QString &keyField, const QString &listField)
{
    if (m_list)
        disconnect(m_list, nullptr, this, nullptr);
    m_list = list;
    m_keyField = keyField;
    m_listField = listField;
    if (list) {
        connect(list, &db::DataSet::rowsReset, this, &DbLookupCombo::rebuild);
        connect(list, &db::DataSet::rowInserted, this, &DbLookupCombo::rebuild);
        connect(list, &db::DataSet::rowRemoved, this, &DbLookupCombo::rebuild);
        connect(list, &db::DataSet::rowsAppended, this, &DbLookupCombo::rebuild);
        connect(list, &db::DataSet::rowChanged, this, &DbLookupCombo::rebuild);
    }
    rebuild();
}

void DbLookupCombo::rebuild()
{
    m_loading = true;
    clear();
    // A lookup set that is closed or being edited gives an empty list until the next rebuild.
    if (m_list && m_list->isActive() && !m_list->isEditing()) {
        const int key = m_list->fieldIndex(m_keyField);
        const int shown = m_list->fieldIndex(m_listField);
        if (key >= 0 && shown >= 0) {
            // All rows are fetched first so recordCount covers the whole set, not only what was
            // fetched so far.
            m_list->fetchAll();
            for (int r = 0; r < m_list->recordCount(); ++r)
                addItem(m_list->rowValue(r, shown).toString(), m_list->rowValue(r, key));
        }
    }
    m_loading = false;
    load();
}

int DbLookupCombo::indexOfKey(const QVariant &key) const
{
    if (key.isNull() || !key.isValid())
        return -1;
    // the key field and the list may hold the key in different types
    const QString wanted = key.toString();
    for (int i = 0; i < count(); ++i) {
        const QVariant d = itemData(i);
        // A field holding the integer 5 matches an item whose data is the string "5".
        if (!d.isNull() && (d == key || d.toString() == wanted))
            return i;
    }
    return -1;
}

void DbLookupCombo::load()
{
    if (m_loading)
        return;
    m_loading = true;
    // A key with no item gives -1, an empty selection.
    setCurrentIndex(indexOfKey(m_link.value()));
    m_loading = false;
}

void DbLookupCombo::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
        // Delete and Backspace are consumed even when the write is refused; the selection then
        // stays.
        if (m_link.write(QVariant()))
            setCurrentIndex(-1);
        return;
    }
    if (!m_link.canModify()) {
        // browsing without automatic editing: look, do not choose
        if (event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab)
            return;
    }
    QComboBox::keyPressEvent(event);
}

} // namespace ui
