#pragma once

#include "widgets/gridrowmodel.h"

#include <QList>
#include <QPair>
#include <QString>

class QWidget;
namespace ui { class DataGrid; }

// What a data window does when it opens, said once.
struct TAdatAblakNyitas {
    // The layout key; empty: no stored layout, style or rights are read.
    QString Kulcs;
    // The window takes the key as its name (the styles and rights of a
    // browse window are stored under its key).
    bool AblakNevKulcs = false;
    // Row style sheets of the window's grids, put on after the stored look.
    QList<QPair<ui::DataGrid *, ui::GridRowModel::RowStyleFunction>> SorStilusok;
};

// The opening ritual of a data window, in one call: its layout restored from
// the database or from this computer (as the installation keeps layouts),
// the user's stored look and edit rights put on its grids, then the row style
// sheets. A stored layout or look that cannot be used leaves the design: the
// window still opens; when the rights cannot be read its grids only show.
// False when a step failed.
bool AdatAblakMegnyit(QWidget *ablak, const TAdatAblakNyitas &nyitas);

// The two layout buttons of a data window: save its grid layouts, or go back
// to the design, where the installation keeps layouts (database or this computer).
void AdatAblakRacsokMentese(QWidget *ablak, const QString &kulcs);
void AdatAblakRacsokTorlese(QWidget *ablak, const QString &kulcs);
