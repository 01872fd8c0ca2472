#include "memdataset.h"

#include <QSqlField>

#include <algorithm>
#include <stdexcept>

namespace db {

namespace {

// NULL first, then numbers as numbers and everything else as text.
bool lessThan(const QVariant &a, const QVariant &b)
{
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
    if (isActive())
        throw std::logic_error("A memóriatábla szerkezete csak zárt állapotban változhat.");
    FieldDef f;
    f.name = name;
    f.type = type;
    f.size = size;
    m_structure << f;
}

void MemDataSet::copyStructure(const QSqlRecord &record)
{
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
        throw std::logic_error("A memóriatábla szerkezete csak zárt állapotban változhat.");
    m_structure.clear();
    m_all.clear();
}

void MemDataSet::appendRow(const QVariantList &values)
{
    auto row = std::make_shared<QVariantList>(values);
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

QVariantList MemDataSet::doInsert(const QVariantList &values, const QList<bool> &)
{
    m_all.push_back(std::make_shared<QVariantList>(values));
    return values;
}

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

void MemDataSet::doDelete(const QVariantList &values)
{
    for (auto it = m_all.begin(); it != m_all.end(); ++it)
        if (**it == values) {
            m_all.erase(it);
            return;
        }
}

} // namespace db
