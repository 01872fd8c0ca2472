#include "masterdata/adatablakresz.h"

#include "db/datasource.h"
#include "widgets/datagrid.h"
#include "widgets/dbnavigator.h"
#include "widgets/quicksearchbox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TAdatAblakResz AdatAblakFelepit(QWidget *ablak, db::DataSource *forras, const QString &keresesiMezo,
                                const QString &keresesSugo, QWidget *kozep)
{
    TAdatAblakResz r;
    forras->setAutoEdit(false);
    auto *fo = new QVBoxLayout(ablak);
    fo->setContentsMargins(4, 4, 4, 4);

    auto *felso = new QHBoxLayout;
    r.Kilepes = new QPushButton(QStringLiteral("Kilépés"), ablak);
    r.Kilepes->setObjectName(QStringLiteral("KilepesGomb"));
    QObject::connect(r.Kilepes, &QPushButton::clicked, ablak, &QWidget::close);
    r.Kereses = new ui::QuickSearchBox(ablak);
    r.Kereses->setObjectName(QStringLiteral("KeresesEdit"));
    r.Kereses->setPlaceholderText(keresesSugo);
    felso->addWidget(r.Kilepes);
    felso->addSpacing(12);
    felso->addWidget(new QLabel(QStringLiteral("Keresés:"), ablak));
    felso->addWidget(r.Kereses, 1);
    fo->addLayout(felso);
    if (kozep)
        fo->addWidget(kozep);

    r.Grid = new ui::DataGrid(ablak);
    r.Grid->setDataSource(forras);
    r.Grid->setGroupBoxMode(ui::DataGrid::GroupBoxMode::Never);
    r.Grid->setEmptyText(QStringLiteral("<Nincs adat>"));
    fo->addWidget(r.Grid, 1);
    ui::DataGrid *grid = r.Grid;
    r.Kereses->setSearch([grid, keresesiMezo](const QString &t) {
        return t.isEmpty() || grid->incrementalSearch(t, keresesiMezo);
    });

    r.Navigator = new ui::DbNavigator(forras, ablak);
    r.Navigator->setVisibleButtons(ui::DbNavigator::allButtons() & ~ui::DbNavigator::Append);
    r.Navigator->setConfirmDelete(true);
    fo->addWidget(r.Navigator);
    return r;
}
