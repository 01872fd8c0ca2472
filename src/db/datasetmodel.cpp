/*
 * Adapts a DataSet to Qt's table model interface so grids can show and edit its rows. The model
 * follows whichever data set its DataSource currently gives, attaching again on dataSetChanged. It
 * turns the data set's row signals into Qt's begin/end insert, remove and reset calls. It keeps
 * its own row and column counts and changes them only inside those pairs, so views never see
 * counts that disagree with an announced change. Edits go back through the data set: setData moves
 * to the row, has the source start editing and sets the field.
 */
#include "datasetmodel.h"
#include "texts.h"

namespace db {

// Numbers and bools are checked only when exactly 1; text only when it is "1" after trimming or
// "true" in any case. So 2, "yes" and NULL are all unchecked.
bool DataSetModel::isChecked(const QVariant &v)
{
    if (v.isNull())
        return false;
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Bool:
        return v.toDouble() == 1;
    default:
        return v.toString().trimmed() == QLatin1String("1") || v.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    }
}

DataSetModel::DataSetModel(DataSource *source, QObject *parent) : QAbstractTableModel(parent), m_source(source)
{
    if (m_source)
        connect(m_source, &DataSource::dataSetChanged, this, &DataSetModel::attach);
    // Attached at once, so the model reflects the current data set before any change signal
    // arrives.
    attach();
}

void DataSetModel::attach()
{
    // Drops every connection from the previous data set to this model, so its signals can no
    // longer move the counts.
    if (m_attached)
        disconnect(m_attached, nullptr, this, nullptr);
    m_attached = dataSet();
    if (DataSet *ds = m_attached) {
        // Opens the model reset as soon as it is announced. m_resetting lets reset() close it
        // without opening a second one, and a repeated announcement is ignored.
        connect(ds, &DataSet::rowsAboutToBeReset, this, [this] {
            if (!m_resetting) {
                m_resetting = true;
                beginResetModel();
            }
        });
        connect(ds, &DataSet::rowsReset, this, &DataSetModel::reset);
        // Inserts, removes and appends begin here, and the count changes in the matching
        // after-signal; m_changing stays true in between for fetchMore.
        connect(ds, &DataSet::rowAboutToBeInserted, this, [this](int row) {
            m_changing = true;
            beginInsertRows({}, row, row);
        });
        connect(ds, &DataSet::rowAboutToBeRemoved, this, [this](int row) {
            m_changing = true;
            beginRemoveRows({}, row, row);
        });
        connect(ds, &DataSet::rowsAboutToBeAppended, this, [this](int first, int last) {
            m_changing = true;
            beginInsertRows({}, first, last);
        });
        connect(ds, &DataSet::rowChanged, this, [this](int row) {
            // Rows outside the known count are ignored.
            if (row >= 0 && row < m_rows && m_columns > 0)
                emit dataChanged(index(row, 0), index(row, m_columns - 1));
        });
        connect(ds, &DataSet::rowInserted, this, [this](int) {
            ++m_rows;
            endInsertRows();
            m_changing = false;
        });
        connect(ds, &DataSet::rowRemoved, this, [this](int) {
            --m_rows;
            endRemoveRows();
            m_changing = false;
        });
        connect(ds, &DataSet::rowsAppended, this, [this](int first, int last) {
            // For example, first 100 and last 149 add 50 rows.
            m_rows += last - first + 1;
            endInsertRows();
            m_changing = false;
        });
        connect(ds, &DataSet::derivedValuesChanged, this, [this] {
            if (m_rows > 0 && m_columns > 0)
                emit dataChanged(index(0, 0), index(m_rows - 1, m_columns - 1));
        });
        // A field's display change repaints its header and its column of cells.
        connect(ds, &DataSet::fieldDisplayChanged, this, [this](const QString &field) {
            const DataSet *ds = dataSet();
            const int c = ds ? ds->fieldIndex(field) : -1;
            if (c < 0 || c >= m_columns)
                return;
            emit headerDataChanged(Qt::Horizontal, c, c);
            if (m_rows > 0)
                emit dataChanged(index(0, c), index(m_rows - 1, c));
        });
    }
    // Ends with a reset so the counts match the new data set: 0 by 0 when there is none or it is
    // inactive.
    reset();
}

void DataSetModel::reset()
{
    if (!m_resetting)
        beginResetModel();
    m_resetting = false;
    DataSet *ds = dataSet();
    m_rows = ds && ds->isActive() ? ds->recordCount() : 0;
    m_columns = ds && ds->isActive() ? ds->fieldCount() : 0;
    // Views may ask for more rows during endResetModel; fetchMore reads this flag.
    m_inReset = true;
    endResetModel();
    m_inReset = false;
}

QString DataSetModel::caption(int column) const
{
    const DataSet *ds = dataSet();
    if (!ds || column < 0 || column >= ds->fieldCount())
        return {};
    return ds->field(column).caption();
}

bool DataSetModel::isCheckField(int column) const
{
    const DataSet *ds = dataSet();
    return ds && column >= 0 && column < ds->fieldCount() && ds->field(column).checkBox;
}

int DataSetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int DataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const
{
    const DataSet *ds = dataSet();
    if (!ds || !index.isValid() || index.row() >= m_rows || index.column() >= m_columns)
        return {};
    switch (role) {
    case Qt::DisplayRole: {
        const FieldDef &f = ds->field(index.column());
        // Check boxes and pictures have no text; the check state comes through CheckStateRole.
        if (f.checkBox || f.picture)
            return {};
        const QVariant v = ds->rowValue(index.row(), index.column());
        // a typed null (a number without a value) shows empty, not "0"
        if (v.isNull())
            return {};
        // text fields without a format show their text as it is
        if (v.typeId() == QMetaType::QString && f.displayFormat.isEmpty())
            return v;
        return f.displayText(v);
    }
    // Editors get the raw value, not the formatted text.
    case Qt::EditRole:
        return ds->rowValue(index.row(), index.column());
    case Qt::CheckStateRole:
        if (ds->field(index.column()).checkBox)
            return isChecked(ds->rowValue(index.row(), index.column())) ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        return int(ds->field(index.column()).effectiveAlignment());
    default:
        return {};
    }
}

bool DataSetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    DataSet *ds = dataSet();
    // Only cells that flags() marks editable or checkable accept data.
    if (!ds || !index.isValid() || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    // a check state is accepted for any field: a grid may show one as a check box
    if (role != Qt::EditRole && role != Qt::CheckStateRole)
        return false;
    // Moving may post a pending edit of another row; if the move fails, the value is refused.
    if (ds->recNo() != index.row() && !ds->moveTo(index.row()))
        return false;
    // The source must bring the data set into editing; otherwise nothing is set.
    if (!m_source->ensureEditing())
        return false;
    QVariant v = value;
    if (role == Qt::CheckStateRole) {
        const bool on = value.toInt() == Qt::Checked;
        const FieldDef &f = ds->field(index.column());
        // A check state becomes "1"/"0" for text fields and 1/0 otherwise, values that isChecked
        // reads back as checked or unchecked.
        v = f.type.id() == QMetaType::QString ? QVariant(on ? QStringLiteral("1") : QStringLiteral("0")) : QVariant(on ? 1 : 0);
    }
    ds->setValue(index.column(), v);
    return true;
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Rows are numbered from 1 in the vertical header.
    if (orientation == Qt::Vertical)
        return section + 1;
    return caption(section);
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex &index) const
{
    const DataSet *ds = dataSet();
    if (!ds || !index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags fl = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    const FieldDef &f = ds->field(index.column());
    // A read-only data set, a calculated or lookup field, or a read-only field leaves the cell
    // selectable only.
    if (ds->isReadOnly() || !f.isData() || f.readOnly)
        return fl;
    if (isCheckField(index.column()))
        return fl | Qt::ItemIsUserCheckable;
    return fl | Qt::ItemIsEditable;
}

bool DataSetModel::canFetchMore(const QModelIndex &parent) const
{
    const DataSet *ds = dataSet();
    return !parent.isValid() && ds && ds->canFetchMore();
}

void DataSetModel::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid() || !dataSet())
        return;
    // Views and testers may ask for more while a change is being announced;
    // new rows must not arrive in the middle of that.
    if (m_inReset || m_changing) {
        // The queued fetch checks canFetchMore again, because the data set may be gone or fully
        // loaded by the time it runs.
        QMetaObject::invokeMethod(this, [this] {
            if (DataSet *ds = dataSet(); ds && ds->canFetchMore())
                ds->fetchMore();
        }, Qt::QueuedConnection);
        return;
    }
    dataSet()->fetchMore();
}

} // namespace db
