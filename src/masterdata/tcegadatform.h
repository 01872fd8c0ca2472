#pragma once

// The companies window: customers and partners, which worksheets pick their
// customer from, with the two discount tables of each company.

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

class TCegadatForm : public QWidget
{
    Q_OBJECT

public:
    explicit TCegadatForm(QWidget *parent = nullptr);
    ~TCegadatForm() override;

    QPushButton *BezarGomb = nullptr;
    ui::QuickSearchBox *KeresesEdit = nullptr;
    ui::DataGrid *CegadatGrid = nullptr;
    ui::DbNavigator *CegadatNavigator = nullptr;
    db::SqlDataSet *CegadatQuery = nullptr;
    db::DataSource *CegadatDataSource = nullptr;

    // The discounts of the current company, by product group and by product,
    // and the lists their keys come from. Open with the window, not shown.
    db::SqlDataSet *CsopKedvezmenyQuery = nullptr;
    db::SqlDataSet *KedvezmenyQuery = nullptr;
    db::SqlDataSet *TermekCsoportQuery = nullptr;
    db::SqlDataSet *TermekQuery = nullptr;

    // The first size in the main window's MDI area.
    QSize sizeHint() const override;

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void UjSor(db::DataSet &d);
    void MezoValtozott(const QString &mezo);
};

// The one companies window; made on first use.
inline ui::WindowRef<TCegadatForm> CegadatForm;
