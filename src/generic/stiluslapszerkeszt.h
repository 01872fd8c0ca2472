#pragma once

#include "widgets/gridrowmodel.h"

#include <QString>

#include <optional>

class QWidget;

// Style sheets: named row looks (text and background colour, font name, bold,
// italic, underline, strike-out) kept in the table stiluslap. Grids find them
// through the run-time repository below by the row's identifier
// (munkalap_Stiluslap_autoinc on worksheets).

// Rebuilds the repository from stiluslap, then tells the open windows
// (TErtesito::StilusLapokValtoztak) so that styled rows repaint.
void BetoltAdatBazisbolStilusba();

// The style of the row with this identifier; nothing when the repository
// holds none (unknown or deleted style: the grid's normal look stays).
std::optional<ui::GridRowStyle> GetStilusFromAdatbazisAzon(int azon);

// Opens the editor as a picker. True when a style was chosen: its name and
// identifier are then in the two globals; otherwise the name is empty.
bool StilusLapKivalaszt(QWidget *szulo = nullptr);

extern QString StilusLapKivalasztottNev;
extern int StilusLapKivalasztottAzon;
