#pragma once

// The worksheet window ("Munkalapok"): the worksheets by phase, the quick
// search, the detailed view of one worksheet with its chimneys, and the
// new-worksheet mode. At most one exists; other windows reach it through
// MunkalapForm().

#include "widgets/windowref.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QStatusBar;
class QTabBar;
class QTabWidget;
class QToolButton;

namespace db {
class DataSet;
class DataSource;
}
namespace ui {
class DataGrid;
class DbFieldEditor;
class DbNavigator;
class DbTextEdit;
class QuickSearchBox;
struct GridRowStyle;
}

class TMunkalapAdatok;
class TUjMunkalap;

class TMunkalapForm : public QWidget
{
    Q_OBJECT

public:
    explicit TMunkalapForm(QWidget *parent = nullptr);
    ~TMunkalapForm() override;

    // The data sets (MunkalapQuery, KemenyQuery ... and their sources).
    TMunkalapAdatok *Adatok = nullptr;

    // --- top bar
    QPushButton *GombFormRegistryMentes = nullptr;
    QPushButton *GombFormRegistryTorles = nullptr;
    QPushButton *UjMunkalapGomb = nullptr;
    QToolButton *ButtonEgyeb = nullptr;
    QPushButton *FazisGomb = nullptr;
    QGroupBox *KeresesBox = nullptr;
    ui::QuickSearchBox *GyorskeresesEdit = nullptr;
    QCheckBox *CheckBoxOsszesRekord = nullptr;
    QPushButton *NyomtatasGomb = nullptr;
    QPushButton *MegtekintesGomb = nullptr;
    QPushButton *ButtonPdf = nullptr;
    QPushButton *GombExportExcelbe = nullptr;
    QToolButton *NaptarGomb = nullptr;
    QPushButton *KilepesGomb = nullptr;
    QMenu *KoltsegElemzesMenu = nullptr;
    QMenu *NaploMenu = nullptr;

    // --- phase tabs and the two pages
    QTabBar *MunkalapTabControl = nullptr;
    QTabWidget *MunkalapTipusPageControl = nullptr;
    QWidget *TablazatosSheet = nullptr;
    QWidget *ReszletesTabSheet = nullptr;
    ui::DataGrid *MunkalapBandedTableView = nullptr;
    ui::DbNavigator *MunkalapNavigator = nullptr;

    // --- detailed view
    QTabWidget *AdatKategoriakPageControl = nullptr;
    QWidget *AlapAdatokSheet = nullptr;
    QWidget *AlapAdatok2Sheet = nullptr;
    QWidget *AllomanyokSheet = nullptr;
    QWidget *TetelekSheet = nullptr;
    ui::DbTextEdit *MunkalapCimEdit = nullptr;
    ui::DbTextEdit *IranyitoszamEdit = nullptr;
    ui::DbTextEdit *KapucsengoEdit = nullptr;
    QPushButton *TulajdonosValasztGomb = nullptr;
    QPushButton *TulajdonosEmailGomb = nullptr;
    QPushButton *RaktarUgyfelGomb = nullptr;
    QPushButton *MegrendeloValasztGomb = nullptr;
    QPushButton *MegrendeloEmailGomb = nullptr;
    QPushButton *MegjegyzesGomb = nullptr;
    QLabel *NyomtatvanyCimke = nullptr;
    ui::DbNavigator *NavigatorMunkalapReszletes = nullptr;
    ui::DbNavigator *NavigatorMunkalapReszletes2 = nullptr;
    ui::DataGrid *AllomanyGrid = nullptr;
    ui::DbNavigator *AllomanyNavigator = nullptr;
    QPushButton *UjAllomanyGomb = nullptr;
    ui::DataGrid *TetelGrid = nullptr;
    ui::DbNavigator *TetelNavigator = nullptr;

    // --- chimney area
    ui::DataGrid *KemenyGrid = nullptr;
    ui::DbNavigator *KemenyNavigator = nullptr;
    QPushButton *UjMunkalapMentesGomb = nullptr;
    QPushButton *UjMunkalapErvenytelenitesGomb = nullptr;
    QPushButton *KemenyExcelGomb = nullptr;
    QCheckBox *AutomataSzerkesztes = nullptr;
    QPushButton *KemenyReszletesGomb = nullptr;

    // --- status bar
    QStatusBar *StatusBar = nullptr;
    QLabel *TetelCsoportPanel = nullptr;
    QToolButton *CheckComboBoxEgyebBeallitasok = nullptr;
    // "Végösszesent elrejt": price quotes leave out the grand total. Not stored.
    bool VegosszesentElrejt = false;

    // --- window fields
    QString AktivTabNev;
    int KeresesiIndex = 0;
    bool IsKemenyTeljesHosszCalcSzamolas = false;
    bool IsKemenyNaplozas = false;
    int AlapertelmezettTetelCsopKod = 0;
    QString VevoFelvitelModjaRaktarban;

    // Reloads the lookup lists of the chimney, device and coded worksheet columns.
    void ListakFeltolt();
    // True while a new worksheet is being entered.
    bool UjMunkalapUzemmod() const { return m_ujMod; }
    // The data source the worksheet editors show: the current worksheet, or
    // the new worksheet's buffer.
    db::DataSource *MunkalapForras() const;
    // munkalap_azon of the current worksheet; empty when there is none, and
    // while a new worksheet is being entered.
    QString AktualisMunkalapAzon() const;

    // --- commands
    void UjMunkalapKezd();
    void UjMunkalapMent();
    void UjMunkalapErvenytelenit();
    void FazisValtasInditas();
    void NaploMegtekintes(bool csakKemeny);
    void ExcelExport();
    void KemenyExcelExport();
    // Print, preview and PDF of the current worksheet (the print module hooks in here).
    void Nyomtatas();
    void Megtekintes();
    void PdfKeszites();
    // Deals with the edits still pending, asking about each ("Figyelmeztetés");
    // false when one could not be saved (the caller does not go on). Without
    // munkalapIs the worksheet row's own edit is left alone (the detailed
    // page shows that same edit).
    bool FuggoSzerkesztesekRendezese(bool munkalapIs = true);

    // --- chimney details: photos, devices and flue pipes, further levels,
    //     the chimney detail window
    void KemenyReszletekFelepit();
    // The detail levels under a chimney of KemenyGrid.
    ui::DataGrid *KemenyFenykepekView = nullptr;   // "Fényképek" (cards)
    ui::DataGrid *KemenyTobbiSzintView = nullptr;  // "Kémény többi szint" (never shown)
    ui::DataGrid *KemenyKeszulekekView = nullptr;  // "Készülékek"
    ui::DataGrid *KeszulekFustcsoView = nullptr;   // "Füstcso" under a device
    ui::DataGrid *KemenyKiegeszitesView = nullptr; // "Többi szint"
    // Longest side of a stored photo, in pixels (setting FenykepMaxMeret).
    int FenykepMaxMeret = 1600;
    // "Betölt...": a picture file into the current photo (a chimney without
    // photos gets its first one); the row is left for the user to save.
    void FenykepBetoltes();
    // "Nagy Méret": the current photo in the picture viewer.
    void FenykepNagyMeret();
    // "Kémény részletes": the chimney detail window, modally.
    void KemenyReszletesMegnyit();
    // The current device's flue pipes in the browse window, modally.
    void FustcsoBongeszes();
    // "Többi szint" is the tab on top under an unfolded chimney.
    bool TobbiSzintAktiv() const;
    // The field the chimney list's "Teljes magasság" shows (computed or stored).
    QString TeljesMagassagMezo() const;

private:
    // Where the chimney navigator acts, and whether it may insert and delete.
    void KemenyNavigatorIgazit();
    QPointer<QWidget> m_kemenyNavigatorFokusz;

public:

    // --- items: product pick, item groups, copy and paste, date stamp
    void TetelekFelepit();
    QPushButton *TetelExcelGomb = nullptr;
    QToolButton *TetelFunkciokGomb = nullptr;
    QMenu *TetelFunkciokMenu = nullptr;
    QCheckBox *TetelOsszevonasCheck = nullptr; // "Vonja össze a tételeket?"
    QPushButton *SzolgaltatasHozzaadGomb = nullptr;
    // The worksheet the default item group belongs to: the default is applied
    // only to items of that worksheet.
    QString AlapertelmezettTetelCsopMunkalap;
    // Copied item rows (columns of munkalap_tetelek), kept for the window's life.
    db::DataSet *TetelMasolatPuffer = nullptr;
    // Fajta: "Termék" or "Szolgáltatás".
    void TermekHozzaad(const QString &Fajta);
    // Mod: empty (editing) or "KIVALASZTAS" (choosing the default group).
    void TetelCsoportok(const QString &Mod = {});
    void TetelSorokMasol();
    void TetelSorokBeilleszt();
    void MegjegyzesFeltolteseDatummal();
    void TetelExcelExport();

    // --- warehouse link: reservation, customers and products of the warehouse
    void RaktarFelepit();
    // The reservation box of the items page (enabled while the warehouse
    // connection is open) and its customer-naming radio buttons.
    QGroupBox *FoglalasCsoport = nullptr;
    QToolButton *FoglalasRaktarbanGomb = nullptr;
    QMenu *FoglalasMenu = nullptr;
    class QRadioButton *VevoEsCimRadio = nullptr;
    class QRadioButton *CimAVevoHelyereRadio = nullptr;
    class QRadioButton *VevoPluszCimRadio = nullptr;
    // Kinek: "tulajdonos" or "megrendelo". Pending edits are dealt with
    // first; the worksheet and its items are read again afterwards.
    void FoglalasRaktarbanInditas(const QString &Kinek);
    void FoglalasFrissitesRaktarbolInditas();
    // "Ügyfél létrehozás a Raktár programban": the owner becomes a warehouse
    // customer; its number goes into munkalap_cnr and the row is saved.
    void RaktarUgyfelLetrehozas();
    // Warehouse customers made for the new worksheet being entered; voiding
    // it deletes them again.
    void UjMunkalapRaktarUgyfelekVisszavonasa();

    // --- printing: worksheet documents, price quote, PDF
    void NyomtatasFelepit();

    // --- cost analysis
    void KoltsegElemzesFelepit();
    // "Az aktív munkalapra" (the period is asked for by the menu's other item).
    void KoltsegElemzesAktivMunkalapra();

    // --- calendar

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    // construction, split by area
    void felepitFelsoSav();
    void felepitLista();
    void felepitReszletek();
    void felepitAlapAdatok();
    void felepitAlapAdatok2();
    void felepitAllomanyok();
    void felepitTetelek();
    void felepitKemenyek();
    void felepitStatusSor();
    void FormCreate();
    void UjMunkalapVege();
    // Print, preview, PDF and the log entries, off while a new worksheet is entered.
    void UjMunkalapTiltottParancsok(bool be);
    // Saves the new worksheet's buffers in one transaction; its identifier.
    // Throws with nothing stored and the buffers as they were.
    QString UjMunkalapMentes();

    // Binds a worksheet editor to the worksheet source and records it, so a
    // mode change rebinds every one of them in one loop.
    template <class E>
    E *MunkalapSzerkeszto(E *editor, const QString &mezo);
    void SzerkesztokKot(db::DataSource *forras);

    // behaviour
    void TabValtas(int tab);
    void TabValtasVegrehajt(int tab);
    void OsszesRekordValtas(bool be);
    void LapValtas(int lap);
    void ReszletekFrissit();
    void AblakCimFrissit();
    void LapokLathatosaga();
    void ElsoLapokMutatasa();
    bool KeresesiSzoveg(const QString &szoveg);
    void KeresesiOszlop(const QString &mezo);
    bool Billentyu(QWidget *cel, class QKeyEvent *k);
    void ListaGombClick(const QString &mezo, int gomb);
    void StilusLapKivalasztas();
    void StilusLapTorles();
    ui::GridRowStyle SorStilus(int sor) const;
    void NyomtatvanyCimkeFrissit();
    void VarosIrszambol();
    void EgyebBeallitasokFrissit();
    QAction *FoAblakAction(const QString &nev) const;
    void NaptarActionokEngedelyezese(bool be);

    // What other helpers' modules do, one call each.
    bool StilusLapValaszt(QString &nev, int &azon);
    std::optional<ui::GridRowStyle> StilusAzonbol(int azon) const;
    void MemoSzerkeszt(const QString &felirat, const QString &mezo, int magassag, int szelesseg);
    void UgyfelValasztas(const QString &kinek);
    void EmailSzerkesztes(const QString &mezo, const QString &ki);
    void NyomtatvanyValasztas();
    void UjAllomanyFelvitel();
    void AllomanyMegnyitas();
    QString NyomtatvanySzoveg(const QString &tarolt) const;

    QList<ui::DbFieldEditor *> m_munkalapSzerkesztok;
    QList<ui::DbNavigator *> m_munkalapNavigatorok;
    TUjMunkalap *m_uj = nullptr;
    QList<int> m_ujRaktarUgyfelek;
    bool m_ujMod = false;
    bool m_tabValtasban = false;
    bool m_lapValtasban = false;
    int m_elozoTab = 1;
    int m_elozoLap = 0;
    QList<QPair<QPointer<QAction>, bool>> m_naptarActionok;
};

// A new worksheet is being entered in the worksheet window (the calendar reads it).
inline bool UjMunkalapFelvitel = false;

// The button hints of every navigator of the worksheet subsystem.
void MunkalapNavigatorTippek(ui::DbNavigator *nav);

// The one worksheet window; made on first use, brought forward afterwards.
inline ui::WindowRef<TMunkalapForm> MunkalapFormRef;
// The open worksheet window, or nullptr.
TMunkalapForm *MunkalapForm();
// Creates the window when it does not exist, shows it as a child of the main
// window and selects the phase tab (kept while a new worksheet is being entered).
TMunkalapForm *MunkalapFormMutat(int tab);
