#pragma once

// The cities window: city names with their postcodes, which the postcode
// look-ups of the worksheet and company windows answer from.

#include "widgets/windowref.h"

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

class TVarosForm : public QWidget
{
    Q_OBJECT

public:
    explicit TVarosForm(QWidget *parent = nullptr);
    ~TVarosForm() override;

    QPushButton *KilepesGomb = nullptr;
    ui::QuickSearchBox *KeresesEdit = nullptr;
    ui::DataGrid *VarosGrid = nullptr;
    ui::DbNavigator *VarosNavigator = nullptr;
    db::SqlDataSet *VarosQuery = nullptr;
    db::DataSource *VarosDataSource = nullptr;

    // The first size in the main window's MDI area.
    QSize sizeHint() const override;

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void PostElott(db::DataSet &d);
};

// The one cities window; made on first use.
inline ui::WindowRef<TVarosForm> VarosForm;
