// The worksheet window's list: its columns, the phase tabs, "Összes
// Munkalap", the quick search, the page change, keys and style sheets.

#include "worksheets/tmunkalapform.h"

#include "db/dataset.h"
#include "db/datasource.h"
#include "db/sqldataset.h"
#include "generic/stiluslapszerkeszt.h"
#include "widgets/datagrid.h"
#include "widgets/dbnavigator.h"
#include "widgets/dbtextedit.h"
#include "widgets/dialogs.h"
#include "widgets/gridtableview.h"
#include "widgets/quicksearchbox.h"
#include "worksheets/munkalapadatok.h"
#include "worksheets/munkalapmodell.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Caption put on the current phase tab while every worksheet is listed. Leaving that state
// restores AktivTabNev.
const QString kOsszesRekord = QStringLiteral("Összes rekord");

} // namespace

void MunkalapNavigatorTippek(ui::DbNavigator *nav)
{
    // The hints are given by position, sixteen in all, one for each navigator button in the order
    // listed.
    nav->setHints({QStringLiteral("Elso"), QStringLiteral("Elozo lap"), QStringLiteral("Elozo"), QStringLiteral("Következo"),
                   QStringLiteral("Következo lap"), QStringLiteral("Utolsó"), QStringLiteral("Új rekordot szúr be"),
                   QStringLiteral("Hozzáfuz"), QStringLiteral("Töröl"), QStringLiteral("Szerkeszt"), QStringLiteral("Elment"),
                   QStringLiteral("Mégsem"), QStringLiteral("Adat frissítés"), QStringLiteral("Könyvjelzo mentése"),
                   QStringLiteral("Könyvjelzohöz megy"), QStringLiteral("Szuro")});
}

// Builds the table page: the banded list grid on MunkalapSource, its navigator below it, and the
// page added as the "Táblázatos üzemmód" tab.
void TMunkalapForm::felepitLista()
{
    TablazatosSheet = new QWidget;
    TablazatosSheet->setObjectName(QStringLiteral("TablazatosSheet"));
    auto *l = new QVBoxLayout(TablazatosSheet);
    l->setContentsMargins(0, 0, 0, 0);

    auto *g = MunkalapBandedTableView = new ui::DataGrid(TablazatosSheet);
    g->setObjectName(QStringLiteral("MunkalapBandedTableView"));
    g->beginUpdate();
    g->setDataSource(Adatok->MunkalapSource);
    const int fontos = g->addBand(QStringLiteral("Fontos Adatok"), true);
    const int kieg = g->addBand(QStringLiteral("Kiegészíto adatok"));
    // The identifier, timestamp and phase cannot be edited in the list.
    g->addColumn(QStringLiteral("munkalap_azon"), QStringLiteral("Azonosító"), 108).setBand(fontos).setReadOnly(true);
    g->addColumn(QStringLiteral("munkalap_idobelyeg"), QStringLiteral("Idobélyeg"), 90).setBand(fontos).setReadOnly(true);
    g->addColumn(QStringLiteral("munkalap_munkalapcim"), QStringLiteral("Munkalap cím"), 100).setBand(fontos);
    g->addColumn(QStringLiteral("munkalap_cegnev"), QStringLiteral("Cégnév"), 110).setBand(fontos).setButtons(true);
    g->addColumn(QStringLiteral("munkalap_fazis"), QStringLiteral("Fázis"), 52).setBand(fontos).setReadOnly(true);
    // A button click on this column goes to ListaGombClick. Index 0 picks a style sheet and any
    // other index, such as the "X" button, clears it.
    g->addColumn(QStringLiteral("munkalap_Stiluslap_autoinc"), QStringLiteral("StílusLap"), 50)
        .setBand(fontos)
        .setButtons(true, {QStringLiteral("X")}, true)
        .setReadOnly(true);
    const QList<QPair<const char *, const char *>> kiegeszito{
        {"munkalap_iranyitoszam", "Irszám"},       {"munkalap_varos", "Város"},
        {"munkalap_utca", "Utca"},                 {"munkalap_datum_erkezett", "Érkezett"},
        {"munkalap_datum_felmeres", "Felmérés"},   {"munkalap_datum_kivitelezes", "Kivitelezés"},
        {"munkalap_datum_bejelentve", "Bejelentve"}, {"munkalap_datum_vizsgalat", "Vizsgálat"},
        {"munkalap_datum_lezarva", "Lezárva"},     {"munkalap_telefon", "Telefon"},
        {"munkalap_ugyintezo_nev", "Ügyintézo"},   {"munkalap_ugyintezo_telefon", "Ügyint.telefon"},
    };
    for (const auto &[mezo, felirat] : kiegeszito)
        g->addColumn(QString::fromLatin1(mezo), QString::fromUtf8(felirat), 90).setBand(kieg);
    g->addColumn(QStringLiteral("munkalap_kategoria"), QStringLiteral("Fontos?"), 50)
        .setBand(kieg)
        .setEditorKind(ui::GridEditorKind::Check);
    g->setCellAutoHeight(true);
    g->setRowIndicatorVisible(true);
    g->setEmptyText(QStringLiteral("Nincs adat"));
    g->setColumnChooserEnabled(true);
    g->setGroupBoxMode(ui::DataGrid::GroupBoxMode::WhileGrouped);
    g->setSearchField(QStringLiteral("munkalap_azon"));
    g->endUpdate();
    connect(g, &ui::DataGrid::buttonClicked, this, &TMunkalapForm::ListaGombClick);
    // a click makes the cell's column the search column
    for (QTableView *v : {static_cast<QTableView *>(g->tableView()), static_cast<QTableView *>(g->frozenView())}) {
        if (!v)
            continue;
        connect(v, &QAbstractItemView::clicked, this, [this, g](const QModelIndex &i) {
            // A section with no grid column behind it leaves the search column unchanged.
            if (const ui::GridColumn *c = g->columnForSection(i.column()))
                KeresesiOszlop(c->field());
        });
    }
    l->addWidget(g, 1);

    MunkalapNavigator = new ui::DbNavigator(Adatok->MunkalapSource, TablazatosSheet);
    MunkalapNavigator->setObjectName(QStringLiteral("MunkalapNavigator"));
    MunkalapNavigator->setVisibleButtons(ui::DbNavigator::allButtons());
    // The list navigator offers no Insert or Append button.
    MunkalapNavigator->setButtonVisible(ui::DbNavigator::Insert, false);
    MunkalapNavigator->setButtonVisible(ui::DbNavigator::Append, false);
    MunkalapNavigatorTippek(MunkalapNavigator);
    l->addWidget(MunkalapNavigator);
    MunkalapTipusPageControl->addTab(TablazatosSheet, QStringLiteral("Táblázatos üzemmód"));

    // The window title follows the current worksheet on every scroll.
    connect(Adatok->MunkalapQuery, &db::DataSet::afterScroll, this, &TMunkalapForm::AblakCimFrissit);
    KeresesiOszlop(QStringLiteral("munkalap_azon"));
}

void TMunkalapForm::AblakCimFrissit()
{
    db::DataSource *f = MunkalapForras();
    db::DataSet *d = f ? f->dataSet() : nullptr;
    // The identifier is empty with no source, a closed data set or no rows, which leaves the title
    // as "Munkalapok -" alone.
    const QString azon = d && d->isActive() && d->recordCount() > 0 ? d->asString(QStringLiteral("munkalap_azon")).trimmed() : QString();
    setWindowTitle(QStringLiteral("Munkalapok -") + azon);
}

// ------------------------------------------------------------- phase tabs

void TMunkalapForm::TabValtas(int tab)
{
    // TabValtasVegrehajt sets this flag, so tab changes that arrive while it reloads are ignored.
    if (m_tabValtasban)
        return;
    const int elozo = m_elozoTab;
    // The previous tab is restored with the tab widget's signals blocked, so this handler does not
    // run again.
    const auto vissza = [this, elozo] {
        const QSignalBlocker b(MunkalapTabControl);
        MunkalapTabControl->setCurrentIndex(elozo);
    };
    // nothing pending may be lost by reading the list again
    if (!m_ujMod && !FuggoSzerkesztesekRendezese()) {
        vissza();
        return;
    }
    // leaving "Összes rekord": the tab gets its caption back, the box is unticked
    if (CheckBoxOsszesRekord->isChecked()) {
        MunkalapTabControl->setTabText(elozo, AktivTabNev);
        // The checkbox's signal is blocked so OsszesRekordValtas does not start a second reload.
        // Turning the all-worksheets setting off lets the new tab filter by phase again.
        const QSignalBlocker b(CheckBoxOsszesRekord);
        CheckBoxOsszesRekord->setChecked(false);
        Adatok->SetOsszesMunkalap(false);
    }
    TabValtasVegrehajt(tab);
}

void TMunkalapForm::TabValtasVegrehajt(int tab)
{
    m_tabValtasban = true;
    setUpdatesEnabled(false);
    // The guard turns updates back on and clears the reentry flag on every way out of the
    // function, including an exception.
    const auto vege = qScopeGuard([this] {
        setUpdatesEnabled(true);
        m_tabValtasban = false;
    });
    // The query is closed before the phase is set, so MunkalapNyit reopens it with the new filter.
    Adatok->MunkalapQuery->close();
    m_elozoTab = tab;
    AktivTabNev = MunkalapTabControl->tabText(tab);
    // Only tabs 1 to 8 set a phase code. For any other tab SetFazis is not called before the
    // reopen.
    if (tab >= 1 && tab <= 8)
        Adatok->SetFazis(FazisKod(tab));
    Adatok->MunkalapNyit();
    ElsoLapokMutatasa();
}

// The list page (not in the new-worksheet mode) and the first data page; which
// pages may be reached follows the tab and the list.
void TMunkalapForm::ElsoLapokMutatasa()
{
    if (!m_ujMod) {
        // The flag stops LapValtas from treating this switch, made by the code, as a user's page
        // change.
        m_lapValtasban = true;
        MunkalapTipusPageControl->setCurrentWidget(TablazatosSheet);
        m_lapValtasban = false;
        m_elozoLap = 0;
    }
    AdatKategoriakPageControl->setCurrentIndex(0);
    LapokLathatosaga();
    AblakCimFrissit();
}

void TMunkalapForm::LapokLathatosaga()
{
    // Tabs 0 and 1 hide the "Állományok" and "Tételek" pages. The details tab is enabled in new
    // mode, or when the list has rows.
    const bool tobb = MunkalapTabControl->currentIndex() > 1;
    AdatKategoriakPageControl->setTabVisible(AdatKategoriakPageControl->indexOf(AllomanyokSheet), tobb);
    AdatKategoriakPageControl->setTabVisible(AdatKategoriakPageControl->indexOf(TetelekSheet), tobb);
    MunkalapTipusPageControl->setTabEnabled(MunkalapTipusPageControl->indexOf(ReszletesTabSheet),
                                            m_ujMod || Adatok->MunkalapQuery->recordCount() > 0);
}

void TMunkalapForm::OsszesRekordValtas(bool be)
{
    // This does nothing in new mode.
    if (m_ujMod)
        return;
    if (!FuggoSzerkesztesekRendezese()) {
        const QSignalBlocker b(CheckBoxOsszesRekord);
        // On refusal the box is set back to its previous state without firing its signal again.
        CheckBoxOsszesRekord->setChecked(!be);
        return;
    }
    const int tab = MunkalapTabControl->currentIndex();
    // AktivTabNev keeps the phase tab's own caption here, so turning the box off can restore it.
    if (be) {
        setUpdatesEnabled(false);
        const auto vege = qScopeGuard([this] { setUpdatesEnabled(true); });
        Adatok->SetOsszesMunkalap(true);
        MunkalapTabControl->setTabText(tab, kOsszesRekord);
        Adatok->MunkalapNyit();
        ReszletekFrissit();
        ElsoLapokMutatasa();
        return;
    }
    Adatok->SetOsszesMunkalap(false);
    MunkalapTabControl->setTabText(tab, AktivTabNev);
    // TabValtasVegrehajt reloads the list with the phase filter of the current tab.
    TabValtasVegrehajt(tab);
}

// ------------------------------------------------------------- quick search

void TMunkalapForm::KeresesiOszlop(const QString &mezo)
{
    const QList<ui::GridColumn *> oszlopok = MunkalapBandedTableView->columns();
    // The column is found by field name, and KeresesiIndex stores its position. An unknown field
    // changes nothing.
    for (int i = 0; i < oszlopok.size(); ++i) {
        if (oszlopok.at(i)->field() != mezo)
            continue;
        // a text typed for another column is not left under the new caption
        if (KeresesiIndex != i)
            GyorskeresesEdit->clear();
        KeresesiIndex = i;
        MunkalapBandedTableView->setSearchField(mezo);
        KeresesBox->setTitle(QStringLiteral("Keresés: ") + oszlopok.at(i)->caption());
        return;
    }
}

bool TMunkalapForm::KeresesiSzoveg(const QString &szoveg)
{
    // Empty text counts as found. Otherwise the grid's incremental search decides.
    return szoveg.isEmpty() || MunkalapBandedTableView->incrementalSearch(szoveg);
}

// ------------------------------------------------------------- pages

void TMunkalapForm::LapValtas(int lap)
{
    if (m_lapValtasban)
        return;
    const auto vissza = [this] {
        m_lapValtasban = true;
        MunkalapTipusPageControl->setCurrentIndex(m_elozoLap);
        m_lapValtasban = false;
    };
    // Going to any page other than the details hides nothing, since the box is shown again below.
    // It stays hidden only after a switch to the details page; an empty list shows it again.
    KeresesBox->setVisible(MunkalapTipusPageControl->widget(lap) == TablazatosSheet);
    if (MunkalapTipusPageControl->widget(lap) != ReszletesTabSheet) {
        m_elozoLap = lap;
        KeresesBox->setVisible(true);
        return;
    }
    // Outside new mode, an empty list gives no worksheet to show, so the previous page comes back
    // with a no-data message.
    if (!m_ujMod && Adatok->MunkalapQuery->recordCount() == 0) {
        vissza();
        KeresesBox->setVisible(true);
        ui::Dialogs::noData(this);
        return;
    }
    // Pending edits are settled before the details are read. If they are not settled, the previous
    // page stays.
    if (!m_ujMod && !FuggoSzerkesztesekRendezese(false)) {
        vissza();
        return;
    }
    m_elozoLap = lap;
    // The details are read again only outside new mode.
    if (!m_ujMod)
        ReszletekFrissit();
    AdatKategoriakPageControl->setCurrentIndex(0);
    MunkalapCimEdit->setFocus();
    AblakCimFrissit();
}

void TMunkalapForm::ReszletekFrissit()
{
    Adatok->ReszletekNyit();
}

// ------------------------------------------------------------- keys

bool TMunkalapForm::Billentyu(QWidget *, QKeyEvent *k)
{
    // A true return means the key was used. False passes it on.
    switch (k->key()) {
    case Qt::Key_F2: {
        // F2 toggles between the table page and the details page. If the target tab is disabled it
        // does nothing, and only from the table page outside new mode does it report that there is
        // no data.
        const bool tablazatos = MunkalapTipusPageControl->currentWidget() == TablazatosSheet;
        if (tablazatos && !MunkalapTipusPageControl->isTabEnabled(MunkalapTipusPageControl->indexOf(ReszletesTabSheet))) {
            if (!m_ujMod)
                ui::Dialogs::noData(this);
            return true;
        }
        if (!tablazatos && !MunkalapTipusPageControl->isTabEnabled(MunkalapTipusPageControl->indexOf(TablazatosSheet)))
            return true;
        MunkalapTipusPageControl->setCurrentWidget(tablazatos ? ReszletesTabSheet : TablazatosSheet);
        return true;
    }
    case Qt::Key_F3:
    case Qt::Key_F4:
        // F3 and F4 fire the main window's action only if it exists and is enabled, but the key is
        // consumed either way.
        if (QAction *a = FoAblakAction(k->key() == Qt::Key_F3 ? QStringLiteral("ActionMunkalapKivitEsemeny")
                                                             : QStringLiteral("ActionMunkalapFelmerEsemeny")))
            if (a->isEnabled())
                a->trigger();
        return true;
    case Qt::Key_F9:
        MegtekintesGomb->click();
        return true;
    case Qt::Key_Insert:
        // only the items page adds with Insert (products, through its navigator)
        if (MunkalapTipusPageControl->currentWidget() == ReszletesTabSheet
            && AdatKategoriakPageControl->currentWidget() == TetelekSheet) {
            TetelNavigator->click(ui::DbNavigator::Insert);
            return true;
        }
        return false;
    default:
        return false;
    }
}

// ------------------------------------------------------------- list buttons and style sheets

void TMunkalapForm::ListaGombClick(const QString &mezo, int gomb)
{
    // The company button opens the client picker with "Tulajdonos". The style-sheet column's
    // button 0 picks a style and any other index clears it.
    if (mezo == QLatin1String("munkalap_cegnev")) {
        UgyfelValasztas(QStringLiteral("Tulajdonos"));
    } else if (mezo == QLatin1String("munkalap_Stiluslap_autoinc")) {
        if (gomb == 0)
            StilusLapKivalasztas();
        else
            StilusLapTorles();
    }
}

void TMunkalapForm::StilusLapKivalasztas()
{
    db::DataSet *m = Adatok->MunkalapQuery;
    // A current worksheet identifier is required.
    if (AktualisMunkalapAzon().isEmpty()) {
        ui::Dialogs::noData(this);
        return;
    }
    QString nev;
    int azon = 0;
    // If the picker is cancelled, the record is left untouched.
    if (!StilusLapValaszt(nev, azon))
        return;
    // The name and id are written and posted at once, without going through the navigator.
    m->edit();
    m->setValue(QStringLiteral("munkalap_Stiluslap_megnevezes"), nev);
    m->setValue(QStringLiteral("munkalap_Stiluslap_autoinc"), azon);
    m->post();
}

void TMunkalapForm::StilusLapTorles()
{
    db::DataSet *m = Adatok->MunkalapQuery;
    if (AktualisMunkalapAzon().isEmpty()) {
        ui::Dialogs::noData(this);
        return;
    }
    m->edit();
    m->setValue(QStringLiteral("munkalap_Stiluslap_megnevezes"), QString());
    // An id of 0 makes SorStilus fall back to the normal row look, since it only looks up ids
    // above 0.
    m->setValue(QStringLiteral("munkalap_Stiluslap_autoinc"), 0);
    m->post();
}

ui::GridRowStyle TMunkalapForm::SorStilus(int sor) const
{
    // any fault in finding the style leaves the row's normal look
    try {
        db::DataSet *m = Adatok->MunkalapQuery;
        // The raw row value is read by index. An empty or non-numeric value converts to 0, which
        // gives the default style.
        const int azon = m->rowValue(sor, m->fieldIndex(QStringLiteral("munkalap_Stiluslap_autoinc"))).toInt();
        if (azon > 0)
            if (const std::optional<ui::GridRowStyle> s = StilusAzonbol(azon))
                return *s;
    } catch (...) {
    }
    return {};
}

// The style sheets' module: the picker and the repository of looks.
bool TMunkalapForm::StilusLapValaszt(QString &nev, int &azon)
{
    // The picker's choice is read from StilusLapKivalasztottNev and StilusLapKivalasztottAzon
    // after a true return. On false, nev and azon are left as they were.
    if (!StilusLapKivalaszt(this))
        return false;
    nev = StilusLapKivalasztottNev;
    azon = StilusLapKivalasztottAzon;
    return true;
}

std::optional<ui::GridRowStyle> TMunkalapForm::StilusAzonbol(int azon) const
{
    return GetStilusFromAdatbazisAzon(azon);
}
