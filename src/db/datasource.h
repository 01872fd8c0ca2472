#pragma once

#include "dataset.h"

#include <QObject>
#include <QPointer>

namespace db {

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

signals:
    void dataSetChanged();
    void autoEditChanged(bool on);

private:
    QPointer<DataSet> m_dataSet;
    bool m_autoEdit = false;
};

} // namespace db
