#pragma once

#include <QList>
#include <QPointer>
#include <QString>

class QWidget;

namespace db { class DataSet; }

namespace ui {

class DataGrid;

// What a window does with edits still pending when it is asked to close.
// The window names its data sets in the order they are to be dealt with,
// each with its question (titled by the text "closing.title"; Yes posts, No
// cancels)
// or without one (posted without asking). The open cell editors of the
// named grids are committed first, so nothing typed is lost. A post that
// fails shows the error and keeps the edit: the window must stay open.
class ClosingGuard
{
public:
    explicit ClosingGuard(QWidget *window = nullptr) : m_window(window) {}

    ClosingGuard &add(db::DataSet *dataSet, const QString &question = {});
    ClosingGuard &addGrid(DataGrid *grid);
    void clear();

    // Deals with every data set still in Edit or Insert; true when the window
    // may close (nothing is left pending).
    bool release();

    // Writes the value of a cell editor that is still open in the grid.
    static void commitOpenEditor(DataGrid *grid);

private:
    struct Entry {
        QPointer<db::DataSet> dataSet;
        QString question;
    };
    QPointer<QWidget> m_window;
    QList<Entry> m_entries;
    QList<QPointer<DataGrid>> m_grids;
};

} // namespace ui
