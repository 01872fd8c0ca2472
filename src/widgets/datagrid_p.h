#pragma once

// Helpers shared by the source files of ui::DataGrid; not for use outside it.

#include <QPoint>
#include <QString>

#include <functional>

namespace db { class DataSet; }

namespace ui {

class DataGrid;
class GridColumn;
class GridHeader;

namespace gridpriv {

// A column's own caption, else the field's label, else the field's name.
QString shownCaption(const GridColumn *c, const db::DataSet *ds, const QString &field);

// The context menu of a column header at pos (the header's coordinates). The
// grid hands over what only it knows: the field under the mouse (empty when
// there is none) and how it finds a field's section.
void execHeaderMenu(DataGrid *grid, GridHeader *header, const QPoint &pos, const QString &field,
                    const std::function<int(const QString &)> &sectionOf);

} // namespace gridpriv
} // namespace ui
