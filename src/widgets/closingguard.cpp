/*
 * Collects the data sets and grids a window registers through chained calls, and on release()
 * first writes any still-open cell editors of those grids, then settles each pending data set in
 * the order it was added. The first data set that cannot be settled stops the walk and returns
 * false. Data sets handled before it stay posted or cancelled.
 */
#include "closingguard.h"

#include "datagrid.h"
#include "dialogs.h"
#include "gridtableview.h"
#include "texts.h"

#include "db/dataset.h"
#include "db/dberror.h"

namespace ui {

ClosingGuard &ClosingGuard::add(db::DataSet *dataSet, const QString &question)
{
    m_entries << Entry{dataSet, question};
    return *this;
}

ClosingGuard &ClosingGuard::addGrid(DataGrid *grid)
{
    m_grids << grid;
    return *this;
}

void ClosingGuard::clear()
{
    m_entries.clear();
    m_grids.clear();
}

void ClosingGuard::commitOpenEditor(DataGrid *grid)
{
    GridTableView *v = grid ? grid->tableView() : nullptr;
    if (!v || !v->isEditing())
        return;
    // Only the editor on the view's current cell is committed, and only while the view reports
    // that it is editing.
    if (QWidget *editor = v->indexWidget(v->currentIndex()))
        v->commitAndClose(editor);
}

bool ClosingGuard::release()
{
    // A grid that has been destroyed reads as null through its QPointer and is passed over by the
    // null check in commitOpenEditor.
    for (const QPointer<DataGrid> &g : std::as_const(m_grids))
        commitOpenEditor(g);
    for (const Entry &e : std::as_const(m_entries)) {
        db::DataSet *ds = e.dataSet;
        // A data set that is gone, closed or only browsing needs nothing, so it is skipped.
        if (!ds || !ds->isActive() || !ds->isEditing())
            continue;
        try {
            // An empty question means post without asking. Answering No cancels this data set's
            // edit and goes on to the next one.
            if (!e.question.isEmpty()
                && !Dialogs::question(m_window, e.question, Texts::get(QStringLiteral("closing.title")), true)) {
                ds->cancel();
                continue;
            }
            ds->post();
        } catch (const db::Abort &) {
            return false; // the hook that refused has said why
        } catch (const db::DbError &err) {
            Dialogs::error(m_window, err.text());
            return false;
        } catch (const std::exception &err) {
            Dialogs::error(m_window, QString::fromUtf8(err.what()));
            return false;
        }
        // A post that returned without throwing but still left the data set editing also keeps the
        // window open, and the later entries are not reached.
        if (ds->isEditing())
            return false;
    }
    return true;
}

} // namespace ui
