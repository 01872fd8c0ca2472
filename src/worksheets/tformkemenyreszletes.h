#pragma once

// "Egy kémény részletes adatai": the worksheet window's current chimney and
// current device in a form. Its editors are bound to the worksheet window's
// own data sources, so moving here moves the window's lists too.

#include <QDialog>
#include <QPointer>

class QGroupBox;
class QPushButton;
class QTabWidget;
class TMunkalapForm;

namespace db {
class DataSource;
}
namespace ui {
class DbCalcEdit;
class DbNavigator;
class DbRadioGroup;
}

class TFormKemenyReszletes : public QDialog
{
    Q_OBJECT

public:
    // Shows the window modally over the worksheet window (one at a time);
    // closing frees it.
    static void Megnyit(TMunkalapForm *munkalapForm);
    // The window that is open now, or null (tests drive it through this).
    static TFormKemenyReszletes *Aktiv();

    QTabWidget *PageControl = nullptr;
    QWidget *AlapAdatokSheet = nullptr;
    QWidget *EgyebAdatokSheet = nullptr;
    ui::DbCalcEdit *TeljesHosszEdit = nullptr;
    ui::DbRadioGroup *MunkaJellegeRadio = nullptr;
    QGroupBox *KeszulekCsoport = nullptr;
    ui::DbNavigator *KemenyNavigator = nullptr;
    ui::DbNavigator *KemenyNavigator2 = nullptr;
    ui::DbNavigator *KeszulekNavigator = nullptr;
    QPushButton *KeszulekFustcsoGomb = nullptr;
    QPushButton *BezarGomb = nullptr;

protected:
    void showEvent(QShowEvent *e) override;

private:
    explicit TFormKemenyReszletes(TMunkalapForm *munkalapForm);
    void felepitAlapAdatok();
    void felepitEgyebAdatok();
    // The device group shows except while a chimney is being inserted.
    void KeszulekCsoportLathatosag();

    QPointer<TMunkalapForm> m_munkalap;
    db::DataSource *m_kemeny = nullptr;
    db::DataSource *m_keszulek = nullptr;
};
