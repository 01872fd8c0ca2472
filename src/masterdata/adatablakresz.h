#pragma once

// The frame the master-data windows share: the close button and the quick
// search on top, the grid over the data source, the navigator below it
// (every button but append; delete asks first). The data source does not
// start editing by itself.

#include <QList>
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

struct TAdatAblakTerv {
    // The field the quick search looks in (from its beginning, any case).
    QString KeresesiMezo;
    QString KeresesSugo;
    QString KilepesFelirat = QStringLiteral("Kilépés");
    // With a title the search box stands in a group of that title, otherwise
    // after the label "Keresés:".
    QString KeresesCsoport;
    // Further buttons of the top panel, before the close button.
    QList<QWidget *> FelsoGombok;
    // Goes between the top panel and the grid (may be null).
    QWidget *Kozep = nullptr;
};

TAdatAblakResz AdatAblakFelepit(QWidget *ablak, db::DataSource *forras, const TAdatAblakTerv &terv);

// Lays the frame out in ablak; kozep (may be null) goes between the search
// and the grid. The quick search looks in keresesiMezo.
TAdatAblakResz AdatAblakFelepit(QWidget *ablak, db::DataSource *forras, const QString &keresesiMezo,
                                const QString &keresesSugo, QWidget *kozep = nullptr);
