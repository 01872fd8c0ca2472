#pragma once

class QWidget;

namespace ui {

// Closes a window as its title bar's X does: inside the main window's MDI
// area the frame around it closes (its closing guard runs, and the frame
// goes with the window); otherwise the window itself. False when the window
// stays (a pending edit it could not save).
bool closeWindow(QWidget *window);

} // namespace ui
