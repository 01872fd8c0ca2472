#pragma once

namespace ui {

class DataGrid;

// Puts the focus in the grid's current row's first editable cell, in the
// order on screen (the fixed band first), with its editor open: after "+"
// the user types the new row's first value there, not into whatever had the
// focus. False when no cell of the row can be edited now.
bool editFirstCell(DataGrid *grid);

} // namespace ui
