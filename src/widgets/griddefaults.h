#pragma once

#include <QFont>

#include <optional>

namespace ui {

// The content font every DataGrid made from now on starts with (an
// installation's setting, set once at the start); a stored look of a view
// (DataGrid::setContentStyle) still overrides it. nullopt: the designed font.
void setDefaultGridContentFont(const std::optional<QFont> &font);
std::optional<QFont> defaultGridContentFont();

} // namespace ui
