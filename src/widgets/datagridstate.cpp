/*
 * Saves the grid's layout as a binary blob: a header with the magic number and version, then the
 * view kind, each column's field, width, visibility and band, the sort, the groups and four view
 * flags. restoreState reads it through GridSavedState::read and applies only what still fits the
 * grid. Saved columns are moved to the front, unknown fields are dropped and out-of-range values
 * are ignored; then everything is applied again.
 */
#include "datagrid.h"
#include "datagrid_p.h"

#include "gridcardview.h"
#include "gridheader.h"
#include "gridstate.h"
#include "gridtableview.h"

#include "db/datasetmodel.h"
#include "db/datasource.h"

#include <QDataStream>
#include <QIODevice>
#include <QStackedWidget>

#include <algorithm>

namespace ui {

namespace {
constexpr quint32 kStateMagic = GridSavedState::Magic;
constexpr quint16 kStateVersion = GridSavedState::Version;
}

QByteArray DataGrid::saveState() const
{
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    // A fixed stream version keeps the bytes independent of the Qt version that runs.
    s.setVersion(QDataStream::Qt_6_4);
    // The order of these writes is the blob's format; changing it changes what existing blobs
    // mean.
    s << kStateMagic << kStateVersion;
    s << qint32(m_viewKind);
    GridHeader *h = m_view->gridHeader();
    s << qint32(m_columns.size());
    for (const auto &col : m_columns) {
        const GridColumn &c = *col;
        const int sec = sectionOf(c.m_field);
        // The header's real width is saved, unless auto width is on or the section is missing or
        // collapsed, in which case the column's configured width is saved.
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
    GridSavedState st;
    // A blob that cannot be read changes nothing and returns false.
    if (!GridSavedState::read(state, &st))
        return false; // unreadable: the grid keeps its design
    const qint32 kind = st.kind;
    const QString &sortField = st.sortField;
    const qint32 sortOrder = st.sortOrder;
    const QStringList &groups = st.groups;
    // When the blob has no group-footer flag, the current setting is kept.
    const bool groupFooters = st.groupFooters.value_or(groupFootersVisible());

    ensureAutoColumns();
    const db::DataSet *ds = dataSet();
    // A saved sort or group field is used only if it is a data field the grid can show. Button
    // columns never count, and a bare data set field counts only while columns are automatic.
    auto known = [&](const QString &field) {
        if (isButtonColumn(field))
            return false;
        return findColumn(field) || (ds && ds->isActive() && m_autoColumns && ds->hasField(field));
    };
    // Saved columns first, in their order; saved fields the data no longer has
    // are dropped. The column objects themselves stay where they are.
    std::vector<std::unique_ptr<GridColumn>> ordered;
    // Saved columns are matched without case and moved to the front in saved order; saved names
    // with no column are skipped.
    for (const GridSavedState::Column &c : st.columns) {
        auto it = std::find_if(m_columns.begin(), m_columns.end(), [&](const auto &col) {
            return col && col->m_field.compare(c.field, Qt::CaseInsensitive) == 0;
        });
        if (it == m_columns.end())
            continue;
        GridColumn &col = **it;
        // A saved width of 0 or less keeps the current width, and a band index outside -1 up to
        // the last band keeps the current band.
        if (c.width > 0)
            col.m_width = c.width;
        col.m_visible = c.visible;
        if (c.band >= -1 && c.band < m_bands.size())
            col.m_band = c.band;
        ordered.push_back(std::move(*it)); // leaves an empty slot: taken
    }
    // Columns the blob does not name follow in their previous order. Example: current [a, b, c],
    // saved [c, a] gives [c, a, b].
    for (auto &c : m_columns)
        if (c)
            ordered.push_back(std::move(c));
    m_columns.swap(ordered);
    m_groupFields.clear();
    for (const QString &g : groups)
        if (known(g))
            m_groupFields << g;
    // An unknown sort field clears the sort.
    m_sortField = known(sortField) ? sortField : QString();
    // any number may be stored: only the two orders are orders
    m_sortOrder = sortOrder == Qt::DescendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    // A view kind out of range is ignored, and the banded view is taken only when bands exist.
    if (kind >= 0 && kind <= int(ViewKind::Card) && (ViewKind(kind) != ViewKind::Banded || !m_bands.isEmpty()))
        m_viewKind = ViewKind(kind);
    m_stack->setCurrentWidget(m_viewKind == ViewKind::Card ? static_cast<QWidget *>(m_card) : m_tablePage);
    // Columns are applied before the flags are set again; groupingChanged is emitted on every
    // successful restore.
    applyColumns();
    setCellAutoHeight(st.autoHeight);
    setColumnAutoWidth(st.autoWidth);
    setFilterRowVisible(st.filterRow);
    setGroupFootersVisible(groupFooters);
    emit groupingChanged();
    return true;
}

} // namespace ui
