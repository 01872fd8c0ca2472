#include "datagrid.h"
#include "datagrid_p.h"

#include "gridcardview.h"
#include "gridheader.h"
#include "gridtableview.h"

#include "db/datasetmodel.h"
#include "db/datasource.h"

#include <QDataStream>
#include <QIODevice>
#include <QStackedWidget>

#include <algorithm>

namespace ui {

namespace {
constexpr quint32 kStateMagic = 0x46475244; // "FGRD"
// 2: the group footers switch at the end; version 1 states are still read.
constexpr quint16 kStateVersion = 2;
}

QByteArray DataGrid::saveState() const
{
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s.setVersion(QDataStream::Qt_6_4);
    s << kStateMagic << kStateVersion;
    s << qint32(m_viewKind);
    GridHeader *h = m_view->gridHeader();
    s << qint32(m_columns.size());
    for (const auto &col : m_columns) {
        const GridColumn &c = *col;
        const int sec = sectionOf(c.m_field);
        const int width = sec >= 0 && h->sectionSize(sec) > 0 && !m_autoWidth ? h->sectionSize(sec) : c.m_width;
        s << c.m_field << qint32(width) << c.m_visible << qint32(c.m_band);
    }
    s << m_sortField << qint32(m_sortOrder);
    s << m_groupFields;
    s << m_autoHeight << m_autoWidth << isFilterRowVisible();
    s << groupFootersVisible();
    return out;
}

bool DataGrid::restoreState(const QByteArray &state)
{
    QDataStream s(state);
    s.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0;
    quint16 version = 0;
    s >> magic >> version;
    if (magic != kStateMagic || version < 1 || version > kStateVersion || s.status() != QDataStream::Ok)
        return false;
    qint32 kind = 0, count = 0;
    s >> kind >> count;
    if (s.status() != QDataStream::Ok || count < 0 || count > 10000)
        return false;
    struct Saved { QString field; qint32 width; bool visible; qint32 band; };
    QList<Saved> saved;
    for (int i = 0; i < count; ++i) {
        Saved c;
        s >> c.field >> c.width >> c.visible >> c.band;
        saved << c;
    }
    QString sortField;
    qint32 sortOrder = 0;
    QStringList groups;
    bool autoHeight = false, autoWidth = false, filterRow = false;
    s >> sortField >> sortOrder >> groups >> autoHeight >> autoWidth >> filterRow;
    bool groupFooters = groupFootersVisible();
    if (version >= 2)
        s >> groupFooters;
    if (s.status() != QDataStream::Ok)
        return false; // unreadable: the grid keeps its design

    ensureAutoColumns();
    const db::DataSet *ds = dataSet();
    auto known = [&](const QString &field) {
        if (isButtonColumn(field))
            return false;
        return findColumn(field) || (ds && ds->isActive() && m_autoColumns && ds->hasField(field));
    };
    // Saved columns first, in their order; saved fields the data no longer has
    // are dropped. The column objects themselves stay where they are.
    std::vector<std::unique_ptr<GridColumn>> ordered;
    for (const Saved &c : saved) {
        auto it = std::find_if(m_columns.begin(), m_columns.end(), [&](const auto &col) {
            return col && col->m_field.compare(c.field, Qt::CaseInsensitive) == 0;
        });
        if (it == m_columns.end())
            continue;
        GridColumn &col = **it;
        if (c.width > 0)
            col.m_width = c.width;
        col.m_visible = c.visible;
        if (c.band >= -1 && c.band < m_bands.size())
            col.m_band = c.band;
        ordered.push_back(std::move(*it)); // leaves an empty slot: taken
    }
    for (auto &c : m_columns)
        if (c)
            ordered.push_back(std::move(c));
    m_columns.swap(ordered);
    m_groupFields.clear();
    for (const QString &g : groups)
        if (known(g))
            m_groupFields << g;
    m_sortField = known(sortField) ? sortField : QString();
    m_sortOrder = Qt::SortOrder(sortOrder);
    if (kind >= 0 && kind <= int(ViewKind::Card) && (ViewKind(kind) != ViewKind::Banded || !m_bands.isEmpty()))
        m_viewKind = ViewKind(kind);
    m_stack->setCurrentWidget(m_viewKind == ViewKind::Card ? static_cast<QWidget *>(m_card) : m_tablePage);
    applyColumns();
    setCellAutoHeight(autoHeight);
    setColumnAutoWidth(autoWidth);
    setFilterRowVisible(filterRow);
    setGroupFootersVisible(groupFooters);
    emit groupingChanged();
    return true;
}

} // namespace ui
