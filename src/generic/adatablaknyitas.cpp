/*
 * Opens a data window in a fixed order and routes its two layout buttons. The installation flag
 * IsGridPozicio_Adatbazisbol picks the database form (ViewBeallitas*) or the per-computer form
 * (GridPozicio*) for loading, saving and deleting alike. The layout is loaded first, then the
 * window is named, then the look and rights are applied. Row styles go on last, so the stored look
 * does not replace them.
 */
#include "adatablaknyitas.h"

#include "ablakpozicio.h"
#include "jogosultsagok.h"

#include "data/fontosvaltozok.h"
#include "widgets/datagrid.h"

#include <QWidget>

#include <exception>

bool AdatAblakMegnyit(QWidget *ablak, const TAdatAblakNyitas &nyitas)
{
    if (!ablak)
        return false;
    bool rendben = true;
    // A key made only of blanks counts as empty, so neither layout nor look nor rights are read
    // for it.
    const QString kulcs = nyitas.Kulcs.trimmed();
    if (!kulcs.isEmpty()) {
        try {
            if (FontosValtozok().IsGridPozicio_Adatbazisbol)
                ViewBeallitasBetolt(ablak, kulcs);
            else
                GridPozicioBetolt(ablak, kulcs);
        } catch (const std::exception &e) {
            qWarning("layout of %s not restored: %s", qPrintable(kulcs), e.what());
            rendben = false;
        }
        // The name is set before FormGridViewkBeallit runs, so that call sees the key as the
        // window's name.
        if (nyitas.AblakNevKulcs)
            ablak->setObjectName(kulcs);
        try {
            FormGridViewkBeallit(ablak);
        } catch (const std::exception &e) {
            // Rights that could not be read grant nothing: the grids only show.
            qWarning("look and rights of %s not applied: %s", qPrintable(kulcs), e.what());
            for (ui::DataGrid *g : FormGridViewk(ablak))
                g->setReadOnly(true);
            rendben = false;
        }
    }
    for (const auto &[grid, stilus] : nyitas.SorStilusok)
        if (grid)
            grid->setRowStyle(stilus);
    return rendben;
}

void AdatAblakRacsokMentese(QWidget *ablak, const QString &kulcs)
{
    if (FontosValtozok().IsGridPozicio_Adatbazisbol)
        ViewBeallitasMent(ablak, kulcs);
    else
        GridPozicioMent(ablak, kulcs);
}

void AdatAblakRacsokTorlese(QWidget *ablak, const QString &kulcs)
{
    if (FontosValtozok().IsGridPozicio_Adatbazisbol)
        ViewBeallitasTorol(ablak, kulcs);
    else
        GridPozicioTorol(ablak, kulcs);
}
