#pragma once

#include "db/datasource.h"
#include "db/memdataset.h"
#include "widgets/datagrid.h"

// Items under a list keyed by "azon" (two under 1, one under 2), shown in the
// grid's detail level "Tételek" with their names.
struct ItemLevel {
    db::MemDataSet items;
    db::DataSource source{&items};
    ui::DataGrid *level = nullptr;

    ItemLevel(db::MemDataSet &master, ui::DataGrid &grid)
    {
        items.addField(QStringLiteral("tetel_munkalap"), QMetaType(QMetaType::Int));
        items.addField(QStringLiteral("tetel_nev"), QMetaType(QMetaType::QString), 40);
        items.appendRow({1, QStringLiteral("Béléscső")});
        items.appendRow({1, QStringLiteral("Kupak")});
        items.appendRow({2, QStringLiteral("Felmérés díja")});
        items.setMaster(&master, {{QStringLiteral("tetel_munkalap"), QStringLiteral("azon")}});
        items.open();
        level = grid.addDetailLevel(QStringLiteral("Tételek"), &source);
        level->addColumn(QStringLiteral("tetel_nev"), QStringLiteral("Tétel"), 200);
    }
};
