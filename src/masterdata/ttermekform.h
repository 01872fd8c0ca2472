#pragma once

// The products window: the products and services that worksheet items are
// made of. Article numbers are given by the database.

#include "widgets/exportresult.h"
#include "widgets/windowref.h"

#include <QDateTime>
#include <QWidget>

class QPushButton;

namespace db {
class DataSet;
class DataSource;
class SqlDataSet;
}
namespace ui {
class DataGrid;
class DbNavigator;
class QuickSearchBox;
}

class TTermekForm : public QWidget
{
    Q_OBJECT

public:
    explicit TTermekForm(QWidget *parent = nullptr);
    ~TTermekForm() override;

    QPushButton *BezarGomb = nullptr;
    QPushButton *ExportGomb = nullptr;
    ui::QuickSearchBox *KeresesEdit = nullptr;
    ui::DataGrid *TermekGrid = nullptr;
    ui::DbNavigator *TermekNavigator = nullptr;
    db::SqlDataSet *TermekQuery = nullptr;
    db::DataSource *TermekDataSource = nullptr;

    // The grid as shown, every row, into "TermekLista_<stamp>.xlsx" in the
    // program's folder, then opened. Twice in one second writes the same file.
    ui::ExportResult ExcelExport(const QDateTime &mikor = QDateTime::currentDateTime());

    // The first size in the main window's MDI area.
    QSize sizeHint() const override;

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void PostElott(db::DataSet &d);
};

// The one products window; made on first use.
inline ui::WindowRef<TTermekForm> TermekForm;
