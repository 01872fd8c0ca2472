#pragma once

#include "dataset.h"

#include <QObject>
#include <QPointer>

namespace db {

// The order a bound view shows the rows in (sorted, grouped, filtered), so that
// navigators and counters follow what the user sees. Positions count the rows
// the view lets through; rows are the data set's row numbers.
class RowOrder
{
public:
    virtual ~RowOrder() = default;
    // False while the view shows the data set's own order with every row.
    virtual bool isReordered() const = 0;
    virtual int orderedCount() const = 0;
    virtual int orderedRow(int position) const = 0;
    // -1 when the view does not show the row.
    virtual int orderPosition(int row) const = 0;
};

// What data-aware controls bind to: a data set and whether typing into a
// control may start the edit by itself ("Automata szerkesztés").
class DataSource : public QObject
{
    Q_OBJECT

public:
    explicit DataSource(DataSet *dataSet = nullptr, QObject *parent = nullptr);

    DataSet *dataSet() const { return m_dataSet; }
    void setDataSet(DataSet *dataSet);

    bool autoEdit() const { return m_autoEdit; }
    void setAutoEdit(bool on);

    // Called by a control before it changes a value: true when the data set is
    // editing (started here when automatic editing is on).
    bool ensureEditing();

    // The view whose order navigation follows (the grid registers itself;
    // nullptr: the data set's order).
    void setRowOrder(RowOrder *order);
    RowOrder *rowOrder() const { return m_rowOrder; }
    // The registered view changed its order or the rows it lets through.
    void notifyRowOrderChanged() { emit rowOrderChanged(); }

signals:
    void dataSetChanged();
    void autoEditChanged(bool on);
    void rowOrderChanged();

private:
    QPointer<DataSet> m_dataSet;
    bool m_autoEdit = false;
    RowOrder *m_rowOrder = nullptr;
};

} // namespace db
