#pragma once

class QWidget;

namespace ui {

// Keeps a window inside the space it may use, at any screen size: a window
// in an MDI frame inside the area's visible part, a window of its own inside
// its screen's available area, title bar included. It is moved first and
// shrunk only as far as its minimum size allows.
void fitWindow(QWidget *window);

// A window of its own put over the middle of `over` (the main window's
// client area), then fitted.
void centreOn(QWidget *window, const QWidget *over);

} // namespace ui
