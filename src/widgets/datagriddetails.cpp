/*
 * Shows detail grids as tabs in a host widget laid over the table, right below the master row of
 * the data set's current record, whose height grows by m_detailHeight to make room. The detail
 * data sets follow the current master row, so toggling a row makes it current first, and
 * placeDetails then works out which row carries the panel. placeDetails restores the previous
 * row's height, stretches the new one, updates the detail signs in both views and clips the host
 * to the viewport.
 */
#include "datagrid.h"
#include "datagrid_p.h"

#include "gridrowmodel.h"
#include "gridtableview.h"

#include "db/datasetmodel.h"
#include "db/datasource.h"

#include <QScopedValueRollback>
#include <QTabWidget>

#include <algorithm>

namespace ui {

// Each level is a full grid in its own tab, bound to its own source, and returned so the caller
// can set up its columns.
DataGrid *DataGrid::addDetailLevel(const QString &caption, db::DataSource *source)
{
    auto *g = new DataGrid(m_detailTabs);
    g->setObjectName(QStringLiteral("detail_") + QString::number(m_details.size()));
    // Details never show a group box, whatever the default is.
    g->setGroupBoxMode(GroupBoxMode::Never);
    g->setDataSource(source);
    m_detailTabs->addTab(g, caption);
    m_details << g;
    placeDetails();
    return g;
}

void DataGrid::setDetailsExpanded(bool on)
{
    // The signal fires only on a real change, but the panel is placed again on every call.
    const bool changed = on != m_detailsExpanded;
    m_detailsExpanded = on;
    placeDetails();
    // Scrolls the expanded row into view, keeping the current column or using column 0 when none
    // is current.
    if (on && m_detailRow >= 0 && m_view->isVisible())
        m_view->scrollTo(m_rows->index(m_detailRow, std::max(0, m_view->currentIndex().column())));
    if (changed)
        emit detailsExpandedChanged(on);
}

void DataGrid::setDetailHeight(int pixels)
{
    // Heights under 60 pixels are raised to 60; for example, 40 becomes 60.
    m_detailHeight = std::max(60, pixels);
    // The stretched row's height is base plus detail height, so the current detail row is resized
    // at once.
    if (m_detailRow >= 0) {
        m_view->setRowHeight(m_detailRow, m_detailBaseHeight + m_detailHeight);
        placeDetails();
    }
}

void DataGrid::toggleDetailsAt(int row)
{
    // Rows that map to no source row, and grids with no detail levels, have nothing to toggle.
    if (m_details.isEmpty() || m_rows->sourceRow(row) < 0)
        return;
    // Clicking the row that already shows its details collapses them.
    if (m_detailsExpanded && row == m_detailRow) {
        setDetailsExpanded(false);
        return;
    }
    // The detail data sets follow the current master row: make it current.
    const int col = std::max(0, m_view->currentIndex().column());
    // Selecting the whole row moves the data set's current record, which both the details and
    // placeDetails follow.
    m_view->selectionModel()->setCurrentIndex(m_rows->index(row, col),
                                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    setDetailsExpanded(true);
}

// Decides which row carries the details and lays the host over it; the flag blocks nested calls
// while rows are resized and widgets moved.
void DataGrid::placeDetails()
{
    if (m_placingDetails || !m_detailHost)
        return;
    const QScopedValueRollback placing(m_placingDetails, true);
    int row = -1;
    // The details belong to the data set's current record; the card view never shows them.
    if (m_detailsExpanded && !m_details.isEmpty() && m_viewKind != ViewKind::Card) {
        const db::DataSet *ds = dataSet();
        if (ds && ds->isActive() && ds->recNo() >= 0)
            row = m_rows->rowOfSource(ds->recNo());
    }
    // The row keeps its stretched height until the details move elsewhere or close.
    if (row != m_detailRow) {
        // Give the row that had the details its own height back.
        if (m_detailRow >= 0 && m_detailRow < m_rows->rowCount())
            m_view->setRowHeight(m_detailRow, m_detailBaseHeight);
        m_detailRow = row;
        if (row >= 0) {
            // The height before stretching is remembered so that it can be restored later and so
            // that the panel starts below the cells.
            m_detailBaseHeight = m_view->rowHeight(row);
            m_view->setRowHeight(row, m_detailBaseHeight + m_detailHeight);
        }
    }
    // Both the table view and the frozen view are told whether to draw expand signs and which row
    // is open.
    for (GridTableView *v : {m_view, m_frozen})
        v->setDetailSigns(!m_details.isEmpty(), m_detailRow);
    if (m_detailRow < 0) {
        m_detailHost->hide();
        return;
    }
    // Right under the row's own cells, across the visible width; the host
    // clips what has scrolled out of the rows' area.
    const QRect vp = m_view->viewport()->geometry();
    // Example: viewport top 30, row at -50, cells 24 high, detail 200: the area runs from 4 to
    // 202, so the host starts at 30 and the tabs sit at -26 inside it, hiding 26 pixels.
    const QRect area(vp.left(), vp.top() + m_view->rowViewportPosition(m_detailRow) + m_detailBaseHeight, vp.width(),
                     m_detailHeight - 1);
    // Nothing shows once the area lies wholly outside the viewport.
    const QRect shown = area.intersected(vp);
    if (shown.isEmpty()) {
        m_detailHost->hide();
    } else {
        m_detailHost->setGeometry(shown);
        // The tabs are inset 2 pixels on each side and keep their full size, so the host's bounds
        // do the clipping.
        m_detailTabs->setGeometry(area.left() - shown.left() + 2, area.top() - shown.top(), area.width() - 4,
                                  area.height());
        m_detailHost->show();
        m_detailHost->raise(); // over the fixed band
    }
}

} // namespace ui
