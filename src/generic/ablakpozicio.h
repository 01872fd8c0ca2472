#pragma once

#include "widgets/gridsummary.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;
namespace ui { class DataGrid; }

// Window and grid layouts, keyed by a window key (usually the window's own
// name). The grid views of a window are its ui::DataGrid descendants that have
// an objectName(), in creation order. A null window is left alone.
//
// Per-computer form: the window rectangle goes to "Beallitasok.ini" in the
// program's folder (section key + " adatok"), the grid views to the per-user
// settings store under "Software/Brimwell/<program file name>/<key>".
//
// A restored window of its own is kept on a screen: see AblakTeglalapKepernyon.
void FormPozicioMent(QWidget *ablak, const QString &kulcs);
void FormPozicioBetolt(QWidget *ablak, const QString &kulcs);
void FormPozicioTorol(QWidget *ablak, const QString &kulcs);
void GridPozicioMent(QWidget *ablak, const QString &kulcs);
void GridPozicioBetolt(QWidget *ablak, const QString &kulcs);
void GridPozicioTorol(QWidget *ablak, const QString &kulcs);

// Grid views into (from) the named INI file, one key per view.
void GridPozicioIniMent(QWidget *ablak, const QString &iniFajl);
void GridPozicioIniBetolt(QWidget *ablak, const QString &iniFajl);

// The entry name a layout is stored under: the name itself when it fits the
// name column (BeallitasNevHossz characters), else its first characters, "~"
// and 16 hex digits of a hash of the whole name (without regard to case), so
// that a long key always finds its own row again.
inline constexpr int BeallitasNevHossz = 200;
QString BeallitasNev(const QString &nev);

// Per-user database form (felhasznalok_beallitasok of the current user): the
// four window values in group "FormBeallitas", one entry per grid view in
// group "ViewBeallitas". Errors of saving and deleting propagate.
void FormBeallitasMent(QWidget *ablak, const QString &kulcs);
void FormBeallitasBetolt(QWidget *ablak, const QString &kulcs);
void FormBeallitasTorol(QWidget *ablak, const QString &kulcs);
void ViewBeallitasMent(QWidget *ablak, const QString &kulcs);
void ViewBeallitasBetolt(QWidget *ablak, const QString &kulcs);
void ViewBeallitasTorol(QWidget *ablak, const QString &kulcs);

// Adds a summary of the given kind and format to the column bound to the
// field, if the grid has one; place 0 = footer, 1 = group footers.
void OsszesitoKeszit(ui::DataGrid *grid, int hely, const QString &mezoNev, const QString &formatum, int pozicio,
                     ui::GridSummary::Kind fajta);

// The smallest window a restored rectangle makes (unless the window asks for more).
inline constexpr QSize LegkisebbAblak{200, 120};

// Where a window with the stored rectangle goes: onto the screen (of
// the available areas `kepernyok`, primary first) that holds the largest part
// of it, the primary one when none holds any; no larger than that screen's
// area and no smaller than `legkisebb` (or the area, when that is smaller);
// moved as little as needed to lie wholly inside it. A rectangle that already
// lies inside a screen, at least `legkisebb` in size, stays as it is.
QRect AblakTeglalapKepernyon(int left, int top, int width, int height, const QList<QRect> &kepernyok,
                             const QSize &legkisebb);
