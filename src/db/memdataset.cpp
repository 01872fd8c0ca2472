/*
 * Keeps rows in memory as shared value lists in m_all and hands the DataSet base the visible ones
 * through visibleRows. visibleRows applies the master link, the filter and a stable sort. The
 * field list changes only while the set is closed, and row, filter and sort changes rebuild the
 * slots when it is open. The write hooks change m_all, finding rows by equal contents, and
 * loadFrom fills structure and rows from a query.
 */
#include "memdataset.h"
#include "texts.h"

#include <QSqlField>
#include <QSqlQuery>

#include <algorithm>
#include <stdexcept>

namespace db {

namespace {

// NULL first, then numbers as numbers and everything else as text.
bool lessThan(const QVariant &a, const QVariant &b)
{
    // NULL sorts before any value, and two NULLs count as equal. Values that QVariant::compare
    // cannot order are compared as text by locale.
    if (a.isNull() || b.isNull())
        return a.isNull() && !b.isNull();
    const QPartialOrdering o = QVariant::compare(a, b);
    if (o == QPartialOrdering::Less)
        return true;
    if (o == QPartialOrdering::Greater || o == QPartialOrdering::Equivalent)
        return false;
    return a.toString().localeAwareCompare(b.toString()) < 0;
}

} // namespace

MemDataSet::MemDataSet(QObject *parent) : DataSet(parent) {}

void MemDataSet::addField(const QString &name, QMetaType type, int size)
{
    // This throws while the set is open, so the structure changes only between a close and the
    // next open.
    if (isActive())
        throw std::logic_error(ui::tr_("db.memStructure").toStdString());
    FieldDef f;
    f.name = name;
    f.type = type;
    f.size = size;
    m_structure << f;
}

void MemDataSet::copyStructure(const QSqlRecord &record)
{
    // clearFields also empties m_all, so copying a structure drops the stored rows; it throws when
    // the set is open.
    clearFields();
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField sf = record.field(i);
        addField(sf.name(), sf.metaType(), sf.length());
    }
}

void MemDataSet::copyStructure(const DataSet &other)
{
    clearFields();
    for (int i = 0; i < other.fieldCount(); ++i)
        if (other.field(i).isData())
            addField(other.field(i).name, other.field(i).type, other.field(i).size);
}

void MemDataSet::clearFields()
{
    if (isActive())
        throw std::logic_error(ui::tr_("db.memStructure").toStdString());
    m_structure.clear();
    m_all.clear();
}

void MemDataSet::appendRow(const QVariantList &values)
{
    auto row = std::make_shared<QVariantList>(values);
    // A short row is padded with a value of each missing field's type; a longer row is stored as
    // given.
    while (row->size() < m_structure.size())
        row->append(QVariant(m_structure.at(row->size()).type));
    m_all.push_back(row);
    if (isActive())
        rebuild();
}

void MemDataSet::clearRows()
{
    m_all.clear();
    if (isActive())
        rebuild();
}

int MemDataSet::loadFrom(QSqlQuery &query)
{
    const QSqlRecord rec = query.record();
    // An empty structure is taken from the query's record, but only while the set is closed.
    if (m_structure.isEmpty()) {
        if (isActive())
            throw std::logic_error(ui::tr_("db.memStructure").toStdString());
        copyStructure(rec);
    }
    // by name when the query names every field, in order otherwise
    QList<int> columns;
    for (const FieldDef &f : std::as_const(m_structure)) {
        const int c = rec.indexOf(f.name);
        if (c < 0) {
            // One missing name drops name mapping for all fields. They then take columns by
            // position, and fields past the query's last column get a value of their type.
            columns.clear();
            break;
        }
        columns << c;
    }
    if (columns.isEmpty())
        for (int i = 0; i < m_structure.size(); ++i)
            columns << (i < rec.count() ? i : -1);

    std::vector<std::shared_ptr<QVariantList>> rows;
    if (query.isActive() && query.isSelect()) {
        // A scrollable query that has already moved is rewound so that every row is read; a
        // forward-only query is read from where it stands.
        if (query.at() != QSql::BeforeFirstRow && !query.isForwardOnly())
            query.seek(QSql::BeforeFirstRow);
        while (query.next()) {
            auto row = std::make_shared<QVariantList>();
            row->reserve(m_structure.size());
            for (int i = 0; i < m_structure.size(); ++i) {
                const int c = columns.at(i);
                row->append(c >= 0 ? query.value(c) : QVariant(m_structure.at(i).type));
            }
            rows.push_back(std::move(row));
        }
    }
    const int n = int(rows.size());
    // When the set is open, checkBrowseMode runs before the rows are swapped; then the slots are
    // rebuilt and the cursor goes to the first row. When it is closed, open() gets the rows
    // through doOpen. The return value is the number of rows read.
    if (isActive()) {
        checkBrowseMode();
        m_all = std::move(rows);
        rebuild();
        first();
    } else {
        m_all = std::move(rows);
        open();
    }
    return n;
}

void MemDataSet::setFieldOnAllRows(const QString &field, const QVariant &value)
{
    mapFieldOnAllRows(field, [&value](const QVariant &) { return value; });
}

void MemDataSet::mapFieldOnAllRows(const QString &field, const std::function<QVariant(const QVariant &old)> &newValue)
{
    const int f = fieldIndex(field);
    if (f < 0 || !this->field(f).isData())
        throw std::logic_error(ui::tr_("db.noSuchField").arg(field).toStdString());
    checkBrowseMode();
    // The old position is clamped to the new last row, because the filter or sort may move or drop
    // the changed rows.
    const int current = recNo();
    // the stored rows the set shows (a posted row's slot may be a copy)
    for (const RowSlot &s : visibleRows())
        (*s.values)[f] = newValue(s.values->value(f));
    rebuild();
    if (current >= 0)
        moveTo(qMin(current, recordCount() - 1));
}

void MemDataSet::setSort(const QString &field, Qt::SortOrder order)
{
    m_sortField = field;
    m_sortOrder = order;
    if (isActive())
        rebuild();
}

void MemDataSet::setFilter(Filter filter)
{
    m_filter = std::move(filter);
    if (isActive())
        rebuild();
}

std::vector<DataSet::RowSlot> MemDataSet::visibleRows() const
{
    std::vector<RowSlot> rows;
    const QVariantList master = this->master() ? masterValues() : QVariantList();
    const auto links = masterLinks();
    auto indexOf = [this](const QString &name) {
        for (int i = 0; i < m_structure.size(); ++i)
            if (m_structure.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    for (const auto &r : m_all) {
        bool keep = true;
        // Each link's detail field must exist and equal the master value at the same index, and a
        // null master value hides every row.
        for (int i = 0; i < links.size() && keep; ++i) {
            const int f = indexOf(links.at(i).first);
            keep = f >= 0 && !master.value(i).isNull() && r->value(f) == master.value(i);
        }
        if (!keep || (m_filter && !m_filter(*r)))
            continue;
        RowSlot s;
        s.values = r;
        rows.push_back(s);
    }
    const int sortIndex = m_sortField.isEmpty() ? -1 : indexOf(m_sortField);
    if (sortIndex >= 0) {
        // stable_sort keeps equal keys in stored order in both directions, because descending
        // swaps the arguments instead of negating the result.
        std::stable_sort(rows.begin(), rows.end(), [&](const RowSlot &a, const RowSlot &b) {
            return m_sortOrder == Qt::AscendingOrder ? lessThan(a.values->value(sortIndex), b.values->value(sortIndex))
                                                     : lessThan(b.values->value(sortIndex), a.values->value(sortIndex));
        });
    }
    return rows;
}

void MemDataSet::rebuild()
{
    replaceSlots(visibleRows());
}

void MemDataSet::doOpen(QList<FieldDef> &fields, std::vector<RowSlot> &rows)
{
    fields = m_structure;
    rows = visibleRows();
}

// This appends a new shared list without rebuilding the slots and returns the values as stored.
QVariantList MemDataSet::doInsert(const QVariantList &values, const QList<bool> &)
{
    m_all.push_back(std::make_shared<QVariantList>(values));
    return values;
}

// Only the first stored row equal to oldValues is changed. With no match nothing is written, yet
// values are still returned.
QVariantList MemDataSet::doUpdate(const QVariantList &oldValues, const QVariantList &values, const QList<bool> &)
{
    // the stored row is the slot's own list; find it by identity of contents
    for (auto &r : m_all)
        if (*r == oldValues) {
            *r = values;
            break;
        }
    return values;
}

// This removes only the first stored row equal to values; with no match, m_all stays as it is.
void MemDataSet::doDelete(const QVariantList &values)
{
    for (auto it = m_all.begin(); it != m_all.end(); ++it)
        if (**it == values) {
            m_all.erase(it);
            return;
        }
}

} // namespace db
