#pragma once

#include "widgets/gridcolumn.h"
#include "widgets/dbnavigator.h"
#include "widgets/gridsummary.h"
#include "widgets/quicksearchbox.h"

#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

class QAction;
class QCheckBox;
class QDateEdit;
class QFrame;
class QHBoxLayout;
class QKeyEvent;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QSplitter;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace db { class DataSource; class MemDataSet; class SqlDataSet; }
namespace ui { class DataGrid; class DbNavigator; class Ribbon; class RibbonBar; }

class TAltalanosBongeszesForm;

// Summary kinds as the callers name them.
enum class TSummaryKind { skNone, skSum, skMin, skMax, skCount, skAverage };

struct TInputColumnDef {
    QString Caption;
    QString FieldName;
    int Width = 0;
    bool Visible = true;
    ui::GridDisplayTextFunction FormatumProci;
};

struct TInputColumnSummaryDef {
    QString FieldName;
    QString Format;
    bool IsCsoportSummary = false;
    TSummaryKind SummaryKind = TSummaryKind::skNone;
    QString xcaption;
};

struct TOutputColumnDef {
    QString FieldName;
    QString Value;
};

using TInputColumnDefTomb = QList<TInputColumnDef>;
using TInputColumnSummaryDefTomb = QList<TInputColumnSummaryDef>;
using TOutputColumnDefTomb = QList<TOutputColumnDef>;

// Called when the upper grid has worked out its summaries again.
using TSummaryEsemeny = std::function<void(TAltalanosBongeszesForm *form)>;

struct TAltSqlBongForm_BeallitasRekord {
    quint16 AblakSzelesseg = 0;
    quint16 AblakMagassag = 0;
    QString FormCaption;
    QString KivalasztGombCaption;
    bool DuplaKattintassalKivalaszt = false;
    bool CsakKilepesGombLathato = false;
    bool NoGridMode = false;
    bool bEnterreNeLepjenki = false;
    bool IsApplyBestFit = false;
    QString sAblakPozicioMentesiNev;
    bool IsSetNavigatorFelvitel = false;
    bool IsSetNavigatorFelvitelAutoEdit = false;
    bool IsCellSelect = false;
    bool Is_GroupBy = false;
    bool Is_GroupExpand = false;
    QList<qint32> GroupByColIndex;
    TInputColumnSummaryDefTomb SummaryTomb;
    bool Is_Esemeny_OnSummary_Lefuttat = false;
    TSummaryEsemeny Esemeny_OnSummary;
};

// The one list window of the program: a query in a grid with quick search,
// filtering, grouping, summaries, exports and layout saving; a plain list, a
// picker or a small grid editor, always shown modally. Callers fill its query
// and columns, choose a mode, run exec() and read KivalasztGombTag and the
// query's current row.
class TAltalanosBongeszesForm : public QDialog
{
    Q_OBJECT

public:
    explicit TAltalanosBongeszesForm(QWidget *parent = nullptr);
    ~TAltalanosBongeszesForm() override;

    // --- record operations (each makes, shows and releases its own window)
    static void SimaSqlMegjelenit(const QString &Sql, const QString &FormCaption);
    // The window's query when the user selected (valid until the event loop
    // runs again), null otherwise.
    static QPointer<db::SqlDataSet> SimaSqlMegjelenit(const QString &Sql, const TAltSqlBongForm_BeallitasRekord &BeallitasRekord);
    static TOutputColumnDefTomb GetKivalasztasEgyRekordotVisszaAd(const QString &MyCaption, const QString &MySql,
                                                                 const TInputColumnDefTomb &InputColumnDefTomb,
                                                                 const QString &MegsemGombLathato, const QString &Ablaknev);
    static TOutputColumnDefTomb GetKivalasztasEgyRekordotVisszaAd(const QString &MySql, const TInputColumnDefTomb &InputColumnDefTomb,
                                                                 const TAltSqlBongForm_BeallitasRekord &BeallitasRekord,
                                                                 const QString &AblakNev);
    static TAltSqlBongForm_BeallitasRekord MegjelenitesiAlapRekord();
    static TAltSqlBongForm_BeallitasRekord KivalasztasiAlapRekord();
    static void Set_BeallitasRekordSummary(TAltalanosBongeszesForm *MyForm, const TAltSqlBongForm_BeallitasRekord &BeallitasRekord,
                                           bool mindLablecben = false);
    void BeallitasRekordAlkalmaz(const TAltSqlBongForm_BeallitasRekord &BeallitasRekord);

    // --- modes
    void SetNavigatorFelvitel(bool AutoEdit);
    void SetNavigatorFelvitel2(bool AutoEdit);
    void SetNavigatorSzerkesztes(bool AutoEdit, const QString &KivalasztGombCaption = {});
    void SetNavigatorSzerkesztes2(bool AutoEdit, const QString &KivalasztGombCaption = {});
    void CsakNoGridMode();
    void SetGridMode(bool GM);
    void CsakKilepesGombLatszik(const QString &GombCaption = {});
    void AlapListaBeallitas(bool kivalasztas = false, bool enterreNeLepjenKi = true);

    // --- bars made at run time
    ui::RibbonBar *CreateBar(int TabSorszam, const QString &Fejlec, TAltalanosBongeszesForm *myForm = nullptr);
    QWidget *CreateBarComponent(const QString &BarCaption, const QString &ComponentCaption, const QString &ComponentType,
                                std::function<void()> MyOnClick, quint8 bVisszaTeroErtek = 0,
                                TAltalanosBongeszesForm *myForm = nullptr);
    void CreateBarButtonDropDown(const QString &BarCaption, const QString &ComponentCaption, QMenu *PopupMenu,
                                 TAltalanosBongeszesForm *myForm = nullptr, const QString &PImageIndex = {});
    // An item made by CreateBarComponent (or any bar item), by component name, any letter case.
    QObject *BarKomponens(const QString &nev) const;
    static QString BarKomponensNev(const QString &caption, bool gomb);

    // --- the upper view
    void Rendezes(const QString &mezonev);
    void MultiSelect(bool on);
    void SetGroupByBox(bool on);
    void SetFooter(bool on);
    void AutomatikusSorMagassagFelsoGrid(bool on);
    void OszlopSzerkesztotBeallit_Memo(ui::GridColumn &MyColumn);
    void OszlopCaptionFGombokHozzafuz();
    void GyorskeresesEditElrejt();
    void DatumraKeresesInit();
    void KetTablazatSplitterMagassagMentesMenuKeszites();
    void KeresesiOszlopBeallit();

    // --- display-text handlers (a null value shows unchanged)
    static QString NumberColumnGetDisplayText2Tized(const QVariant &value, const QString &text);
    static QString NumberColumnGetDisplayText2NullasTized(const QVariant &value, const QString &text);
    static QString NumberColumnGetDisplayText(const QVariant &value, const QString &text);
    static QString FloatColumnGetDisplayText(const QVariant &value, const QString &text);
    static QString DatumAHetNapjavalColumnGetDisplayText(const QVariant &value, const QString &text);

    // --- commands (also behind the buttons and menus)
    // A list export names its file after the moment given (now when invalid).
    void ExcelExport(ui::DataGrid *grid = nullptr, const QDateTime &mikor = {});
    void HtmlExport(const QDateTime &mikor = {});
    void XmlExport(const QDateTime &mikor = {});
    void TablazatNyomtatasa();
    void RacsokMentese();
    void RacsokVisszatoltese();
    void RacsokMenteseRegistry();
    void RacsokVisszatolteseRegistry();
    void RacsokMenteseIni();
    void RacsokVisszatolteseIni();
    void KetTablazatMeretenekMentese();
    void CsoportositastSzetnyit();
    void CsoportositastBezar();
    void SzamOszlopokKetTizedes();
    void SzamOszlopokTizedesNelkul();
    void SzuroFeltetelMegmutatasa();
    void KeresesKulonbozoOszlopokraSugo();
    void AdatracsokKezeleseSugo();
    // The text Ctrl+H shows.
    QString RacsPoziciok() const;

    // Selects (1) or not (0) and closes, as the buttons and keys do.
    void Bezar(int kivalasztas);

    // --- components
    ui::Ribbon *BarManager = nullptr;
    db::SqlDataSet *AltalanosBongeszesQuery = nullptr;
    db::SqlDataSet *AltalanosBongeszesQuery2 = nullptr;
    db::DataSource *AltalanosBongeszesDataSource = nullptr;
    db::DataSource *AltalanosBongeszesDataSource2 = nullptr;
    ui::DataGrid *AltalanosGrid = nullptr;  // its view component: "Tabla"
    ui::DataGrid *AltalanosGrid2 = nullptr; // "Tabla2"
    ui::DbNavigator *AltalanosNavigator = nullptr;
    ui::DbNavigator *AltalanosNavigator2 = nullptr;
    QPushButton *KivalasztGomb = nullptr;
    QPushButton *MegseGomb = nullptr;
    ui::QuickSearchBox *GyorsKeresesEdit = nullptr;
    QCheckBox *GyorsUzemmodCheck = nullptr;
    QCheckBox *AutomataSzerkesztesCheck = nullptr;
    QCheckBox *SzuresSorCheck = nullptr;
    QDateEdit *DatumTol = nullptr;
    QDateEdit *DatumIg = nullptr;
    QSpinBox *AblakSzelessegSpin = nullptr;
    QSpinBox *AblakMagassagSpin = nullptr;
    QSplitter *Splitter = nullptr;
    QWidget *FelsoResz = nullptr;
    QWidget *AlsoResz = nullptr;
    QWidget *GombSor = nullptr;
    QMenu *EgyebMenu = nullptr;

    // --- public fields
    quint8 KeresesiIndex = 0;
    quint8 AktualisKeresesTipus = 0; // 0 incremental, 1 filter, 2 direct locate
    bool GyorsUzemmod = false;
    bool EnterreNeLepjenKi = false;
    bool DuplaKattintassalKivalaszt = true;
    bool ApplyBestFitKeresesUtanTiltas = false;
    bool SetFocusOnView = false;
    bool ShowBarManagerBarDatumTolIg = false;
    bool IsFolyamatJelzesBetolteskor = false;
    bool IsJelenitseMegAzXGombot = false;
    QString AblakPozicioMentesiNev;
    QString VisszaTeroErtek;
    quint8 MyCloseAction = 0; // 0 release after closing, 1 hide only
    db::MemDataSet *VT_Memtabla_1 = nullptr;
    // The selection flag (the select button's tag): 1 = closed by selecting.
    int KivalasztGombTag = 0;

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void reject() override;
    void done(int r) override;

private:
    void felepit();
    QWidget *racsResz(ui::DataGrid *&grid, ui::DbNavigator *&nav, db::DataSource *source, const QString &nev,
                      bool felso);
    void ElsoMegjelenites();
    void MegjelenitesiBeallitasokOlvas();
    // False when an incremental search found nothing.
    bool GyorsKeresesValtozott(const QString &text);
    void KeresesTipusValtozott(int index);
    void GyorsUzemmodValtozott(bool on);
    void SzuresSorValtozott(bool on);
    bool BillentyuKezel(QObject *watched, QKeyEvent *k);
    bool BillentyuElsobbseg(QWidget *w, QKeyEvent *k) const;
    bool BillentyuKezelheto(QWidget *w, QKeyEvent *k) const;
    void BeszurGomb();
    void MindenSorBetolt(db::SqlDataSet *query);
    // Both queries, where grid mode is off.
    void MindenSorBetoltRacsModNelkul();
    void SzerkesztoMod(ui::DataGrid *grid, ui::DbNavigator *nav, db::DataSource *forras, ui::DbNavigator::Buttons gombok,
                       bool AutoEdit);
    void KeresesTipusEngedelyez(bool on);
    void GyorsKeresesTorol();
    static constexpr ui::DbNavigator::Buttons FelvitelGombok{ui::DbNavigator::Cancel | ui::DbNavigator::Delete
                                                             | ui::DbNavigator::Edit | ui::DbNavigator::Insert
                                                             | ui::DbNavigator::Post};
    static constexpr ui::DbNavigator::Buttons SzerkesztesGombok{ui::DbNavigator::Cancel | ui::DbNavigator::Edit
                                                                | ui::DbNavigator::Post};
    void FelsoRacsMagassagIr(int felso, int also);
    void RacsMagassagokBeolvas();
    void SzamOszlopokFormatum(ui::GridDisplayTextFunction f);
    void DuplaKattintas();
    void RugalmasGombKilepes(QObject *sender, quint8 tag);
    QString keresesiMezo() const;
    ui::GridColumn *keresesiOszlop() const;
    QList<ui::GridColumn *> felsoOszlopok() const;

    bool m_elsoMegjelenites = true;
    bool m_gridMode1 = false;
    bool m_gridMode2 = false;
    bool m_bezarhato = false;
    bool m_alsoKinyitva = false;
    ui::RibbonBar *m_keresesBar = nullptr;
    ui::RibbonBar *m_uzemmodBar = nullptr;
    ui::RibbonBar *m_datumBar = nullptr;
    QHBoxLayout *m_gombSorLayout = nullptr;
    QWidget *m_gombKoz = nullptr;
    QVBoxLayout *m_fo = nullptr;
    QList<QPair<QWidget *, QWidget *>> m_navigatorSorok; // (grid, navigator row)
    TSummaryEsemeny m_summaryEsemeny;
};

// The browse window most callers keep while theirs is open, and a second one.
inline QPointer<TAltalanosBongeszesForm> AltalanosBongeszesForm;
inline QPointer<TAltalanosBongeszesForm> AltalanosBongeszesForm2;

// Does the table (with a blank column) or the column of the table exist in the
// current database?
bool TablaVagyMezoLetezik(const QString &table, const QString &column);
