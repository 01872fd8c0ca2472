#pragma once

// The lookup-code window: the short value lists that worksheet, chimney and
// device columns choose from, one tab per list.

#include "widgets/dbnavigator.h"
#include "widgets/windowref.h"

#include <QStringList>
#include <QWidget>

class QPushButton;

namespace db {
class DataSource;
class SqlDataSet;
}
namespace ui {
class DataGrid;
class TabRows;
class QuickSearchBox;
}

class TTorzsForm : public QWidget
{
    Q_OBJECT

public:
    explicit TTorzsForm(QWidget *parent = nullptr);
    ~TTorzsForm() override;

    QPushButton *KilepesGomb = nullptr;
    ui::TabRows *TorzsTabControl = nullptr;
    ui::QuickSearchBox *KeresesEdit = nullptr;
    ui::DataGrid *TorzsGrid = nullptr;
    ui::DbNavigator *TorzsNavigator = nullptr;
    db::SqlDataSet *TorzsQuery = nullptr;
    db::DataSource *TorzsDataSource = nullptr;

    // The list codes in the order of the tabs.
    QStringList TorzsKodok;
    // The list code of the selected tab.
    QString AktualisLista() const;

    // The first size in the main window's MDI area.
    QSize sizeHint() const override;

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void felepit();
    void TabValtozott();
    // A pending edit of the shown list is posted or dropped as the user
    // answers; false when it stays (the post failed).
    bool SzerkesztesLezar();
    void ListaNyit();
    void UjSor(db::DataSet &d);
    void PostElott(db::DataSet &d);
    void TorlesElott(db::DataSet &d);
    // False, with the message, when the current code is still used.
    bool TorolhetoUzenettel();

    int m_aktualisTab = 0;
    bool m_tabVisszaallitas = false;
};

// The one lookup-code window; made on first use.
inline ui::WindowRef<TTorzsForm> TorzsForm;
