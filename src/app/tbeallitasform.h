#pragma once

// The settings window: the rows of beallitasok category by category, each
// value edited with the editor its row names.

#include "app/beallitaseditor.h"
#include "widgets/windowref.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTabBar;
class QToolButton;

namespace db {
class DataSet;
class DataSource;
class SqlDataSet;
}
namespace ui {
class DataGrid;
class DbNavigator;
class TabRows;
}

class TBeallitasForm : public QWidget
{
    Q_OBJECT

public:
    explicit TBeallitasForm(QWidget *parent = nullptr);
    ~TBeallitasForm() override;

    QPushButton *BezarGomb = nullptr;
    QComboBox *SkinLista = nullptr;
    QGroupBox *SzuresRadioGroup = nullptr;
    QToolButton *EgyebGomb = nullptr;
    QAction *PozicioMentAction = nullptr;
    QAction *PozicioAlapAction = nullptr;
    QAction *KeresesAction = nullptr;
    QAction *UjrakapcsolodasAction = nullptr;
    QAction *TesztHibaAction = nullptr;
    QAction *TablazatokAction = nullptr;
    QAction *BetutipusAction = nullptr;
    QAction *HonlapAction = nullptr;
    ui::TabRows *Fulek = nullptr;
    QPlainTextEdit *LeirasMemo = nullptr;
    QSplitter *Splitter = nullptr;
    ui::DataGrid *BeallitasGrid = nullptr;
    ui::DbNavigator *BeallitasNavigator = nullptr;
    QLabel *StatusPanel = nullptr;
    QCheckBox *AutomataSzerkesztesCheck = nullptr;
    db::SqlDataSet *BeallitasQuery = nullptr;
    db::DataSource *BeallitasDataSource = nullptr;

    // The category shown; the tab of `nev` (any letter case) made current and
    // loaded. False when there is no such tab or the pending edit stays.
    bool CsoportMegnyit(const QString &nev);
    QString AktualisCsoport() const;
    bool AktualisBovitheto() const { return m_bovitheto; }

    // The editor of the current row.
    TBeallitasEditor AktualisEditor() const;

    // "F2 - Keresés": asks for a text, lists the matches, jumps to the chosen one.
    void Kereses();
    // The extra buttons, the B / NYOMTATO / SQL buttons of the current row.
    void ExtraGombClick(int gomb);
    void ErtekGombClick(int gomb);
    // Loads a picture file into the current IMAGE row (bytes as they are).
    bool KepBetolt(const QString &fajl);
    void SkinValasztas(int index);
    void Ujrakapcsolodas();

    QSize sizeHint() const override;

protected:
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void FulekFeltolt();
    void FulValtas(int index);
    void CsoportBetolt();
    void SorBeallit();
    bool FuggoModositasRendez();
    bool ModosithatoE(bool szol);
    void ErtekIr(const QVariant &ertek);
    void NyersErtekIr(const QVariant &ertek);
    void SqlValaszto(const TBeallitasEditor &e);
    void LookupBeallit(const TBeallitasEditor &e);
    // The value column without a lookup list (rows other than "LOOKUP").
    void LookupElenged();
    void PostUtan(db::DataSet &d);

    int m_aktFul = -1;
    bool m_bovitheto = false;
    int m_csoportAzon = 0;
    QString m_ujSorEditor;
    db::SqlDataSet *m_lookup = nullptr;
    QString m_lookupSql;
};

// The one settings window; made on first use.
inline ui::WindowRef<TBeallitasForm> BeallitasForm;
