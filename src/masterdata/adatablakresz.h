#pragma once

// The frame both master-data windows share: "Kilépés" and the quick search
// on top, the grid over the data source, the navigator below it (every
// button but append; delete asks first). The data source does not start
// editing by itself.

#include <QString>

class QPushButton;
class QWidget;

namespace db {
class DataSource;
}
namespace ui {
class DataGrid;
class DbNavigator;
class QuickSearchBox;
}

struct TAdatAblakResz {
    QPushButton *Kilepes = nullptr;
    ui::QuickSearchBox *Kereses = nullptr;
    ui::DataGrid *Grid = nullptr;
    ui::DbNavigator *Navigator = nullptr;
};

// Lays the frame out in ablak; kozep (may be null) goes between the search
// and the grid. The quick search looks in keresesiMezo.
TAdatAblakResz AdatAblakFelepit(QWidget *ablak, db::DataSource *forras, const QString &keresesiMezo,
                                const QString &keresesSugo, QWidget *kozep = nullptr);
