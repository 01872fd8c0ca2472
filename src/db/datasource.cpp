/*
 * Holds what data-aware controls bind to: the data set, the registered row order and the
 * automatic-edit switch. Each setter emits its signal only when the value really changes.
 */
#include "datasource.h"

namespace db {

DataSource::DataSource(DataSet *dataSet, QObject *parent) : QObject(parent), m_dataSet(dataSet) {}

void DataSource::setDataSet(DataSet *dataSet)
{
    if (m_dataSet == dataSet)
        return;
    m_dataSet = dataSet;
    emit dataSetChanged();
}

void DataSource::setRowOrder(RowOrder *order)
{
    if (m_rowOrder == order)
        return;
    m_rowOrder = order;
    emit rowOrderChanged();
}

void DataSource::setAutoEdit(bool on)
{
    if (m_autoEdit == on)
        return;
    m_autoEdit = on;
    emit autoEditChanged(on);
}

bool DataSource::ensureEditing()
{
    if (!m_dataSet || !m_dataSet->isActive() || m_dataSet->isReadOnly())
        return false;
    if (m_dataSet->isEditing())
        return true;
    if (!m_autoEdit)
        return false;
    m_dataSet->edit();
    // The state is read again after edit() rather than assuming the edit started.
    return m_dataSet->isEditing();
}

} // namespace db
