#pragma once

class QWidget;

// Applies the logged-in user's rights to every grid view of a window: column
// visibility, read-only columns, and the insert / edit / delete switches of
// each grid's data set. Called once, when the window is first shown.
void FormGridViewkBeallit(QWidget *ablak);
