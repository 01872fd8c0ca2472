#pragma once

#include "dataset.h"

#include <QSqlRecord>

class QSqlQuery;

namespace db {

// An in-memory table with the data-set interface: buffers of new records,
// copy buffers, pick lists. Its structure is defined in code or copied from a
// query's columns (e.g. "select t.* from t where 0"). Can be sorted by a field
// and filtered to a condition; a master link filters it to the master's values.
class MemDataSet : public DataSet
{
    Q_OBJECT

public:
    explicit MemDataSet(QObject *parent = nullptr);

    // Structure (only while closed).
    void addField(const QString &name, QMetaType type, int size = 0);
    void copyStructure(const QSqlRecord &record);
    void copyStructure(const DataSet &other);
    void clearFields();

    // Appends a row of values in field order, without hooks (for filling).
    void appendRow(const QVariantList &values);
    // Removes every row.
    void clearRows();

    // Replaces the rows with those of an executed query, opening the data
    // set when closed (an empty structure is copied from the query first).
    // Columns go to the fields of the same name; when the query does not name
    // every field, they go in field order. One reset for the views, the first
    // row current. Returns the number of rows read.
    int loadFrom(QSqlQuery &query);
    // Sets one field on every row the data set shows (a pending edit is
    // posted first), keeping the current row; one reset for the views.
    void setFieldOnAllRows(const QString &field, const QVariant &value);
    // The same with the new value worked out from the old one.
    void mapFieldOnAllRows(const QString &field, const std::function<QVariant(const QVariant &old)> &newValue);

    void setSort(const QString &field, Qt::SortOrder order = Qt::AscendingOrder);
    // Keeps the rows for which the filter answers true; it gets the data
    // values in field order (see fieldIndex()).
    using Filter = std::function<bool(const QVariantList &row)>;
    void setFilter(Filter filter);

protected:
    void doOpen(QList<FieldDef> &fields, std::vector<RowSlot> &rows) override;
    QVariantList doInsert(const QVariantList &values, const QList<bool> &modified) override;
    QVariantList doUpdate(const QVariantList &oldValues, const QVariantList &values,
                          const QList<bool> &modified) override;
    void doDelete(const QVariantList &values) override;

private:
    std::vector<RowSlot> visibleRows() const;
    void rebuild();

    QList<FieldDef> m_structure;
    std::vector<std::shared_ptr<QVariantList>> m_all;
    QString m_sortField;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    Filter m_filter;
};

} // namespace db
