/*
 * Builds the header's context menu and the column chooser. Sort and grouping items appear only for
 * a field under the mouse that is not a button column; the fitting, filter row and chooser items
 * act on the grid as a whole.
 */
#include "datagrid.h"
#include "datagrid_p.h"

#include "gridheader.h"
#include "gridtableview.h"
#include "texts.h"

#include "db/datasetmodel.h"
#include "db/datasource.h"

#include <QMenu>

namespace ui {

using gridpriv::shownCaption;

// f is empty when the click was on no field, which leaves only the whole-grid items.
void gridpriv::execHeaderMenu(DataGrid *grid, GridHeader *h, const QPoint &pos, const QString &f,
                              const std::function<int(const QString &)> &sectionOf)
{
    QMenu menu(grid);
    // column() may create the automatic columns before looking the field up.
    const GridColumn *col = f.isEmpty() ? nullptr : grid->column(f);
    // A button column is neither sorted nor grouped.
    if (!f.isEmpty() && !(col && col->isUnbound())) {
        menu.addAction(tr_("grid.sortAscending"), grid, [grid, f] { grid->sortBy(f, Qt::AscendingOrder); });
        menu.addAction(tr_("grid.sortDescending"), grid, [grid, f] { grid->sortBy(f, Qt::DescendingOrder); });
        menu.addAction(tr_("grid.clearSort"), grid, &DataGrid::clearSort);
        menu.addSeparator();
        // The group item toggles: it ungroups a field that is already grouped (compared without
        // case) and groups any other.
        if (grid->groupFields().contains(f, Qt::CaseInsensitive))
            menu.addAction(tr_("grid.ungroup"), grid, [grid, f] { grid->ungroup(f); });
        else
            menu.addAction(tr_("grid.groupByColumn"), grid, [grid, f] { grid->addGroup(f); });
        menu.addAction(tr_("grid.expandAll"), grid, &DataGrid::expandAll);
        menu.addAction(tr_("grid.collapseAll"), grid, &DataGrid::collapseAll);
        menu.addSeparator();
    }
    if (!f.isEmpty()) {
        // The section is looked up when the item is chosen. A click on the frozen header resizes
        // the frozen view's column, and any other click the main view's.
        menu.addAction(tr_("grid.bestFit"), grid, [grid, h, f, sectionOf] {
            const int s = sectionOf(f);
            GridTableView *frozen = grid->frozenView();
            (h == frozen->gridHeader() ? frozen : grid->tableView())->resizeColumnToContents(s);
        });
    }
    menu.addAction(tr_("grid.bestFitAll"), grid, &DataGrid::bestFit);
    // Checkable, so the item shows the filter row's current state and passes the new one when
    // chosen.
    QAction *fr = menu.addAction(tr_("grid.filterRow"), grid, [grid](bool on) { grid->setFilterRowVisible(on); });
    fr->setCheckable(true);
    fr->setChecked(grid->isFilterRowVisible());
    menu.addAction(tr_("grid.filterClear"), grid, &DataGrid::clearFilters);
    // The chooser opens where the header menu was opened.
    if (grid->isColumnChooserEnabled())
        menu.addAction(tr_("grid.columnChooser"), grid, [grid, h, pos] { grid->showColumnChooser(h->mapToGlobal(pos)); });
    menu.exec(h->mapToGlobal(pos));
}

// Lists every column that has a section, in column order. Each toggle sets that column's
// visibility at once, while the menu is still open.
void DataGrid::showColumnChooser(const QPoint &globalPos)
{
    ensureAutoColumns();
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("columnChooser"));
    for (const auto &c : m_columns) {
        if (sectionOf(c->m_field) < 0)
            continue;
        QAction *a = menu.addAction(shownCaption(c.get(), dataSet(), c->m_field));
        a->setCheckable(true);
        a->setChecked(c->m_visible);
        GridColumn *col = c.get();
        connect(a, &QAction::toggled, this, [col](bool on) { col->setVisible(on); });
    }
    menu.addSeparator();
    menu.addAction(tr_("grid.bestFitAll"), this, &DataGrid::bestFit);
    menu.exec(globalPos);
}

} // namespace ui
