/*
 * Builds the shared frame of a master-data window inside the given widget and returns pointers to
 * the pieces it made, so each window can rename, extend and configure them. The plan struct
 * chooses between two top-panel layouts and can add extra buttons and a middle widget. The second
 * overload only fills a plan from plain arguments. The grid and the navigator are both bound to
 * the same data source, and the quick search is wired to the grid, so typing moves the grid's
 * current row.
 */
#include "masterdata/adatablakresz.h"

#include "db/datasource.h"
#include "widgets/gridediting.h"
#include "widgets/windowclose.h"
#include "widgets/datagrid.h"
#include "widgets/dbnavigator.h"
#include "widgets/quicksearchbox.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TAdatAblakResz AdatAblakFelepit(QWidget *ablak, db::DataSource *forras, const TAdatAblakTerv &terv)
{
    TAdatAblakResz r;
    forras->setAutoEdit(false);
    auto *fo = new QVBoxLayout(ablak);
    fo->setContentsMargins(4, 4, 4, 4);

    auto *felso = new QHBoxLayout;
    r.Kilepes = new QPushButton(terv.KilepesFelirat, ablak);
    r.Kilepes->setObjectName(QStringLiteral("KilepesGomb"));
    // The lambda captures the window rather than the button, so the whole window is closed through
    // ui::closeWindow. With the window as the context object, the connection ends when the window
    // is destroyed.
    QObject::connect(r.Kilepes, &QPushButton::clicked, ablak, [ablak] { ui::closeWindow(ablak); });
    r.Kereses = new ui::QuickSearchBox(ablak);
    r.Kereses->setObjectName(QStringLiteral("KeresesEdit"));
    r.Kereses->setPlaceholderText(terv.KeresesSugo);
    // An empty group title gives the plain layout: the close button, a gap of 12, the label, then
    // the search box taking the spare width.
    if (terv.KeresesCsoport.isEmpty()) {
        felso->addWidget(r.Kilepes);
        felso->addSpacing(12);
        felso->addWidget(new QLabel(QStringLiteral("Keresés:"), ablak));
        felso->addWidget(r.Kereses, 1);
    } else {
        auto *csoport = new QGroupBox(terv.KeresesCsoport, ablak);
        csoport->setObjectName(QStringLiteral("KeresesGroupBox"));
        auto *cs = new QHBoxLayout(csoport);
        cs->setContentsMargins(6, 2, 6, 4);
        cs->addWidget(r.Kereses);
        felso->addWidget(csoport, 1);
        // In this layout the extra buttons and the close button follow the stretching group box,
        // bottom-aligned so they line up with its lower edge.
        for (QWidget *g : terv.FelsoGombok)
            felso->addWidget(g, 0, Qt::AlignBottom);
        felso->addWidget(r.Kilepes, 0, Qt::AlignBottom);
    }
    fo->addLayout(felso);
    if (terv.Kozep)
        fo->addWidget(terv.Kozep);

    r.Grid = new ui::DataGrid(ablak);
    r.Grid->setDataSource(forras);
    r.Grid->setGroupBoxMode(ui::DataGrid::GroupBoxMode::Never);
    r.Grid->setEmptyText(QStringLiteral("<Nincs adat>"));
    // The stretch factor 1 lets the grid take all the vertical space that the top panel, the
    // middle widget and the navigator leave.
    fo->addWidget(r.Grid, 1);
    // The grid pointer and a copy of the field name are taken into locals so that the search
    // lambda does not hold on to the plan, which is a reference that is gone after the return.
    ui::DataGrid *grid = r.Grid;
    const QString mezo = terv.KeresesiMezo;
    // Empty text counts as found, so clearing the box is not reported as a miss. Any other text is
    // looked up in the chosen field of the grid.
    r.Kereses->setSearch([grid, mezo](const QString &t) { return t.isEmpty() || grid->incrementalSearch(t, mezo); });

    r.Navigator = new ui::DbNavigator(forras, ablak);
    // Every navigator button except Append is shown.
    r.Navigator->setVisibleButtons(ui::DbNavigator::allButtons() & ~ui::DbNavigator::Append);
    r.Navigator->setConfirmDelete(true);
    // "+" leaves the user in the new row's first cell
    QObject::connect(r.Navigator, &ui::DbNavigator::buttonDone, grid, [grid](ui::DbNavigator::Button b) {
        // Only the Insert button leads to the first cell. The grid is the context object, so the
        // connection ends with it.
        if (b == ui::DbNavigator::Insert)
            ui::editFirstCell(grid);
    });
    fo->addWidget(r.Navigator);
    return r;
}

TAdatAblakResz AdatAblakFelepit(QWidget *ablak, db::DataSource *forras, const QString &keresesiMezo,
                                const QString &keresesSugo, QWidget *kozep)
{
    TAdatAblakTerv terv;
    terv.KeresesiMezo = keresesiMezo;
    terv.KeresesSugo = keresesSugo;
    terv.Kozep = kozep;
    return AdatAblakFelepit(ablak, forras, terv);
}
