#pragma once

#include "datasource.h"

#include <QAbstractTableModel>
#include <QPointer>

#include <vector>

namespace db {

// Presents a data set to item views. Holds no copy of the rows: every value is
// read from the data set when the view asks, and the data set's notifications
// keep the views in step. What a cell shows (caption, text, alignment, check
// box) is the field's description (FieldDef); the model adds nothing of its
// own. Typing into a cell starts the edit only when the data source allows it
// (automatic editing) or the row is already being edited.
class DataSetModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit DataSetModel(DataSource *source, QObject *parent = nullptr);

    DataSource *dataSource() const { return m_source; }
    DataSet *dataSet() const { return m_source ? m_source->dataSet() : nullptr; }

    // The field's caption (its label, else its name).
    QString caption(int column) const;
    // The field holds 1 / 0 shown as a check box.
    bool isCheckField(int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    // 1 / 0 (or "1" / "0"), as check boxes store them.
    static bool isChecked(const QVariant &value);

private:
    void attach();
    void reset();

    QPointer<DataSource> m_source;
    QPointer<DataSet> m_attached;
    int m_rows = 0;
    int m_columns = 0;
    bool m_resetting = false;
    bool m_inReset = false;
    bool m_changing = false;
};

} // namespace db
