/*
 * Opens the editor on the first editable cell of the current row, searching in on-screen column
 * order through the frozen view and then the main view. A cell is accepted only if the grid then
 * reports an open editor, so cells whose kind opens no widget, such as check or radio cells, are
 * passed over.
 */
#include "gridediting.h"

#include "datagrid.h"
#include "gridtableview.h"

#include <QHeaderView>

namespace ui {

bool editFirstCell(DataGrid *grid)
{
    if (!grid || grid->viewKind() == DataGrid::ViewKind::Card)
        return false;
    // The main view's current row is used for the frozen view too; the loop below indexes both
    // views' models with it.
    const int row = grid->tableView()->currentIndex().row();
    if (row < 0)
        return false;
    for (GridTableView *v : {grid->frozenView(), grid->tableView()}) {
        if (!v || v->isHidden())
            continue;
        const QHeaderView *h = v->horizontalHeader();
        for (int visual = 0; visual < h->count(); ++visual) {
            const int section = h->logicalIndex(visual);
            if (section < 0 || v->isColumnHidden(section))
                continue;
            const QModelIndex index = v->model()->index(row, section);
            if (!(index.flags() & Qt::ItemIsEditable))
                continue;
            v->setFocus(Qt::OtherFocusReason);
            v->setCurrentIndex(index);
            // Calls the base class's public edit(index), whatever overloads the subclass declares.
            static_cast<QAbstractItemView *>(v)->edit(index);
            if (grid->hasOpenEditor())
                return true;
        }
    }
    return false;
}

} // namespace ui
