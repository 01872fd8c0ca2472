/*
 * Shows the worksheet form's current chimney and its devices in a two-tab dialog. Its editors are
 * bound straight to the worksheet form's chimney and device data sources, so every edit lands in
 * the same rows the worksheet's grids show. Drop-downs borrow their lists from the matching
 * columns of those grids, and each tab has its own navigator on the chimney source. Megnyit reuses
 * an open dialog through g_aktiv instead of making a second one. The device group is hidden while
 * the chimney row is being inserted; this is re-checked on each state change of the chimney set
 * and on each show.
 */
#include "worksheets/tformkemenyreszletes.h"

#include "db/dataset.h"
#include "db/datasource.h"
#include "db/sqldataset.h"
#include "widgets/datagrid.h"
#include "widgets/dbcalcedit.h"
#include "widgets/dbcheckbox.h"
#include "widgets/dblookupcombo.h"
#include "widgets/dbmemoedit.h"
#include "widgets/dbnavigator.h"
#include "widgets/dbradiogroup.h"
#include "widgets/dbtextedit.h"
#include "worksheets/munkalapadatok.h"
#include "worksheets/tmunkalapform.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// A guarded pointer: it turns null once the dialog is deleted on close, so the next Megnyit builds
// a new dialog.
QPointer<TFormKemenyReszletes> g_aktiv;

// Binds an editor to one field of a data source and names it after that field. Callers that bind
// the same field twice rename the second editor so the object names stay distinct.
template <class E>
E *Kot(E *e, db::DataSource *forras, const QString &mezo)
{
    e->setDataSource(forras);
    e->setField(mezo);
    e->setObjectName(mezo);
    return e;
}

// A drop-down with the list, list column and key column of the grid's column.
ui::DbLookupCombo *Lista(ui::DataGrid *racs, db::DataSource *forras, const QString &mezo)
{
    auto *c = Kot(new ui::DbLookupCombo, forras, mezo);
    c->setMinimumWidth(200);
    // Without a matching grid column, or when the column has no lookup, the combo is bound to its
    // field but has no list to offer.
    if (const ui::GridColumn *oszlop = racs->column(mezo); oszlop && oszlop->lookupDataSet())
        c->setLookup(oszlop->lookupDataSet(), oszlop->lookupKeyField(), oszlop->lookupListField());
    return c;
}

// The label goes in column oszlop and the editor in the next column, so oszlop 0 and 2 give two
// label-editor pairs per row.
void Sor(QGridLayout *l, int sor, int oszlop, const QString &felirat, QWidget *szerkeszto)
{
    l->addWidget(new QLabel(felirat), sor, oszlop);
    l->addWidget(szerkeszto, sor, oszlop + 1);
}

ui::DbNavigator *Navigator(db::DataSource *forras, const QString &nev)
{
    auto *n = new ui::DbNavigator(forras);
    n->setObjectName(nev);
    n->setVisibleButtons(ui::DbNavigator::movementButtons() | ui::DbNavigator::editingButtons());
    MunkalapNavigatorTippek(n);
    return n;
}

} // namespace

TFormKemenyReszletes *TFormKemenyReszletes::Aktiv()
{
    return g_aktiv;
}

void TFormKemenyReszletes::Megnyit(TMunkalapForm *munkalapForm)
{
    // A second call brings the existing dialog forward and returns at once instead of opening
    // another.
    if (g_aktiv) {
        g_aktiv->raise();
        g_aktiv->activateWindow();
        return;
    }
    auto *w = new TFormKemenyReszletes(munkalapForm);
    // Deleted when closed, which also clears g_aktiv.
    w->setAttribute(Qt::WA_DeleteOnClose);
    g_aktiv = w;
    w->exec();
}

TFormKemenyReszletes::TFormKemenyReszletes(TMunkalapForm *munkalapForm) : QDialog(munkalapForm), m_munkalap(munkalapForm)
{
    setObjectName(QStringLiteral("FormKemenyReszletes"));
    setWindowTitle(QStringLiteral("Egy kémény részletes adatai"));
    resize(994, 598);
    // These are the worksheet form's own sources, not copies: the dialog edits through them, so
    // the worksheet's grids see every change.
    m_kemeny = munkalapForm->Adatok->KemenySource;
    m_keszulek = munkalapForm->Adatok->KemenyKeszulekekSource;

    // the chimney as the server holds it now; an edit in progress is the user's
    db::DataSet *k = m_kemeny->dataSet();
    // Skipped for a closed or empty set, where there is no current row to reload.
    if (k->isActive() && k->recordCount() > 0 && !k->isEditing())
        k->reloadRow();

    auto *fo = new QVBoxLayout(this);
    auto *felso = new QWidget(this);
    auto *fl = new QHBoxLayout(felso);
    fl->setContentsMargins(2, 2, 2, 2);
    fl->addStretch(1);
    BezarGomb = new QPushButton(QStringLiteral("Bezár"), felso);
    BezarGomb->setObjectName(QStringLiteral("BezarGomb"));
    // Pressing the button rejects the dialog, the same as closing the window.
    connect(BezarGomb, &QPushButton::clicked, this, &QDialog::reject);
    fl->addWidget(BezarGomb);
    fo->addWidget(felso);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->setStyleSheet(QStringLiteral("QTabBar::tab:selected { background: rgb(255, 128, 0); }"));
    fo->addWidget(PageControl, 1);
    felepitAlapAdatok();
    felepitEgyebAdatok();

    // Re-evaluated whenever the chimney set changes state, and once straight away for the state it
    // is already in.
    connect(k, &db::DataSet::stateChanged, this, &TFormKemenyReszletes::KeszulekCsoportLathatosag);
    KeszulekCsoportLathatosag();
}

void TFormKemenyReszletes::felepitAlapAdatok()
{
    TMunkalapForm *mf = m_munkalap;
    ui::DataGrid *kemenyRacs = mf->KemenyGrid;
    ui::DataGrid *keszulekRacs = mf->KemenyKeszulekekView;
    AlapAdatokSheet = new QWidget;
    AlapAdatokSheet->setObjectName(QStringLiteral("AlapAdatokSheet"));
    auto *l = new QVBoxLayout(AlapAdatokSheet);

    auto *kemeny = new QGroupBox(QStringLiteral(" Kémény "), AlapAdatokSheet);
    auto *kl = new QGridLayout(kemeny);
    // the same columns the list's "Teljes magasság", "Kürto átméroje" and
    // "Felso ellenorzés" show
    TeljesHosszEdit = Kot(new ui::DbCalcEdit, m_kemeny, mf->TeljesMagassagMezo());
    TeljesHosszEdit->setObjectName(QStringLiteral("TeljesHosszEdit"));
    Sor(kl, 0, 0, QStringLiteral(" Teljes hossz (m)"), TeljesHosszEdit);
    Sor(kl, 1, 0, QStringLiteral(" Kürto átméroje "), Kot(new ui::DbCalcEdit, m_kemeny, QStringLiteral("kemeny_kurto_atmeroje")));
    Sor(kl, 2, 0, QStringLiteral(" Kémény anyaga"), Lista(kemenyRacs, m_kemeny, QStringLiteral("kemeny_t_kemeny_anyaga")));
    Sor(kl, 3, 0, QStringLiteral(" Felso ellenorzés "), Kot(new ui::DbTextEdit, m_kemeny, QStringLiteral("kemeny_felso_ellenorzes")));
    Sor(kl, 0, 2, QStringLiteral(" Teto anyaga"), Lista(kemenyRacs, m_kemeny, QStringLiteral("kemeny_t_teto_anyaga")));
    Sor(kl, 1, 2, QStringLiteral(" Kéményajtó helye "), Lista(kemenyRacs, m_kemeny, QStringLiteral("kemeny_t_kemenyajto_helye")));
    auto *megj = Kot(new ui::DbMemoEdit, m_kemeny, QStringLiteral("kemeny_megjegyzes"));
    megj->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    megj->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    kl->addWidget(new QLabel(QStringLiteral(" Megjegyzés ")), 2, 2);
    // The remark fills column 3 from row 2 through row 3, under the roof material and door
    // position drop-downs.
    kl->addWidget(megj, 2, 3, 2, 1);
    KemenyNavigator = Navigator(m_kemeny, QStringLiteral("KemenyNavigator"));
    kl->addWidget(KemenyNavigator, 4, 0, 1, 4);
    l->addWidget(kemeny);

    // one item per MUNKA_JELLEGE code, ordered by name
    MunkaJellegeRadio = new ui::DbRadioGroup(QStringLiteral("Munka jellege"), m_kemeny, QStringLiteral("kemeny_t_munkajellege"),
                                             AlapAdatokSheet);
    MunkaJellegeRadio->setObjectName(QStringLiteral("MunkaJellegeRadio"));
    db::DataSet *jelleg = mf->Adatok->TorzsLista(QStringLiteral("MUNKA_JELLEGE"));
    // Each row of the list becomes one button, with its caption from torzs_megnevezes and its
    // stored value from torzs_azon2.
    for (int i = 0; i < jelleg->recordCount(); ++i)
        MunkaJellegeRadio->addItem(jelleg->rowValue(i, jelleg->fieldIndex(QStringLiteral("torzs_megnevezes"))).toString(),
                                   jelleg->rowValue(i, jelleg->fieldIndex(QStringLiteral("torzs_azon2"))));
    // Five buttons per row: twelve codes would give three rows, the last with two buttons.
    MunkaJellegeRadio->setColumns(5);
    l->addWidget(MunkaJellegeRadio);

    // These are fields of the device source, with drop-down lists taken from the worksheet's
    // device grid, so they follow whichever device is current there.
    KeszulekCsoport = new QGroupBox(QStringLiteral("A kijelölt kéményhez tartozó Készülékek (egyszerre csak egy látható) "),
                                    AlapAdatokSheet);
    KeszulekCsoport->setObjectName(QStringLiteral("KeszulekCsoport"));
    auto *dl = new QGridLayout(KeszulekCsoport);
    Sor(dl, 0, 0, QStringLiteral(" Készülék fajta "), Lista(keszulekRacs, m_keszulek, QStringLiteral("keszulek_fajta")));
    Sor(dl, 1, 0, QStringLiteral(" Készülék típus "), Lista(keszulekRacs, m_keszulek, QStringLiteral("keszulek_tipus")));
    Sor(dl, 2, 0, QStringLiteral(" Készülék teljesítmény "), Lista(keszulekRacs, m_keszulek, QStringLiteral("keszulek_teljesitmeny")));
    Sor(dl, 3, 0, QStringLiteral(" Készülék osztály "), Lista(keszulekRacs, m_keszulek, QStringLiteral("keszulek_osztaly")));
    Sor(dl, 4, 0, QStringLiteral(" Készülék hely "), Lista(keszulekRacs, m_keszulek, QStringLiteral("keszulek_hely")));
    Sor(dl, 0, 2, QStringLiteral(" Bekötési magasság "), Kot(new ui::DbCalcEdit, m_keszulek, QStringLiteral("keszulek_bekotesi_magassag")));
    Sor(dl, 1, 2, QStringLiteral(" Füstcsatlakozó méret "), Kot(new ui::DbTextEdit, m_keszulek, QStringLiteral("keszulek_fustcsatlakozo_meret")));
    dl->addWidget(new QLabel(QStringLiteral(" Megjegyzés ")), 2, 2);
    // The remark spans rows 2 to 4 of column 3, leaving row 5 for the navigator and the
    // chimney-pipe button.
    dl->addWidget(Kot(new ui::DbMemoEdit, m_keszulek, QStringLiteral("keszulek_megjegyzes")), 2, 3, 3, 1);
    KeszulekNavigator = Navigator(m_keszulek, QStringLiteral("KeszulekNavigator"));
    dl->addWidget(KeszulekNavigator, 5, 0, 1, 3);
    KeszulekFustcsoGomb = new QPushButton(QStringLiteral("     Készülék füstcso"), KeszulekCsoport);
    KeszulekFustcsoGomb->setObjectName(QStringLiteral("KeszulekFustcsoGomb"));
    connect(KeszulekFustcsoGomb, &QPushButton::clicked, this, [this] {
        // Does nothing once the worksheet form is gone.
        if (m_munkalap)
            m_munkalap->FustcsoBongeszes();
    });
    dl->addWidget(KeszulekFustcsoGomb, 5, 3);
    l->addWidget(KeszulekCsoport, 1);

    PageControl->addTab(AlapAdatokSheet, QStringLiteral("Kémény Alap adatok"));
}

void TFormKemenyReszletes::felepitEgyebAdatok()
{
    ui::DataGrid *kemenyRacs = m_munkalap->KemenyGrid;
    EgyebAdatokSheet = new QWidget;
    EgyebAdatokSheet->setObjectName(QStringLiteral("EgyebAdatokSheet"));
    auto *l = new QVBoxLayout(EgyebAdatokSheet);
    auto *kieg = new QGroupBox(QStringLiteral(" Kémény kiegészíto adatok "), EgyebAdatokSheet);
    auto *kl = new QGridLayout(kieg);
    // The grid has three groups of columns: drop-downs and the two size texts in columns 0 and 1,
    // heights in columns 2 and 3, and check boxes alone in column 4. sor restarts at 0 for each
    // group.
    int sor = 0;
    // Labels go through fromUtf8 because of their accented letters; field names go through
    // fromLatin1.
    for (const auto &[felirat, mezo] : QList<QPair<const char *, const char *>>{
             {" Tetokibújó állapota ", "kemeny_t_tetokibuvo_allapota"},
             {" Légbevezeto hely ", "kemeny_t_legbevezeto_helye"},
             {" Kéményfej állapota ", "kemeny_t_kemenyfej_allapota"},
             {" Légbevezeto típus ", "kemeny_t_legbevezeto_tipusa"}})
        Sor(kl, sor++, 0, QString::fromUtf8(felirat), Lista(kemenyRacs, m_kemeny, QString::fromLatin1(mezo)));
    Sor(kl, sor++, 0, QStringLiteral(" Kürto méret felméréskor "),
        Kot(new ui::DbTextEdit, m_kemeny, QStringLiteral("kemeny_kurto_merete_felmereskor")));
    Sor(kl, sor++, 0, QStringLiteral(" Kürto méret felmérés után "),
        Kot(new ui::DbTextEdit, m_kemeny, QStringLiteral("kemeny_kurto_merete_kivitelezes_utan")));
    sor = 0;
    for (const auto &[felirat, mezo] : QList<QPair<const char *, const char *>>{
             {" Bekötési szint magasság", "kemeny_bekotesi_szint_magassag"},
             {" Padlástér magasság", "kemeny_padlaster_magassag"},
             {" Teton kívüli magasság", "kemeny_tetonkivuli_magassag"},
             {" Kémény toldó magasság", "kemeny_toldo_magassag"},
             {" Tetojárda hossz ", "kemeny_tetojarda_hossz"}})
        Sor(kl, sor++, 2, QString::fromUtf8(felirat), Kot(new ui::DbCalcEdit, m_kemeny, QString::fromLatin1(mezo)));
    sor = 0;
    for (const auto &[felirat, mezo] : QList<QPair<const char *, const char *>>{{" Van légbevezeto?", "kemeny_l_legbevezeto"},
                                                                               {" Végleges?", "kemeny_l_vegleges"},
                                                                               {"Használatba vételi?", "kemeny_l_hasznalatba_veteli"},
                                                                               {" Méretezés?", "kemeny_l_meretezes"}}) {
        // A check box carries its own caption, so it takes one cell and needs no label.
        auto *c = Kot(new ui::DbCheckBox, m_kemeny, QString::fromLatin1(mezo));
        c->setText(QString::fromUtf8(felirat));
        kl->addWidget(c, sor++, 4);
    }
    l->addWidget(kieg);

    // each height beside its remark
    auto *magassagok = new QWidget(EgyebAdatokSheet);
    auto *ml = new QGridLayout(magassagok);
    ml->setContentsMargins(0, 0, 0, 0);
    int i = 0;
    for (const auto &[felirat, mezo] : QList<QPair<const char *, const char *>>{
             {" Toldó magasság és megjegyzés ", "kemeny_toldo_magassag"},
             {" Teton kívüli magasság és megjegyzés ", "kemeny_tetonkivuli_magassag"},
             {" Padlástér magasság és megjegyzés ", "kemeny_padlaster_magassag"},
             {" Futött tér magasság és megjegyzés ", "kemeny_futott_ter_magassag"},
             {"Bekötési szint magasság és megjegyzés ", "kemeny_bekotesi_szint_magassag"},
             {" Koromzsák szakasz magasság és megjegyzés ", "kemeny_koromzsakszakasz_magassag"}}) {
        auto *g = new QGroupBox(QString::fromUtf8(felirat), magassagok);
        auto *gl = new QVBoxLayout(g);
        const QString m = QString::fromLatin1(mezo);
        auto *szam = Kot(new ui::DbCalcEdit, m_kemeny, m);
        // Four of these heights already have an editor above on this tab, so each editor here gets
        // a _2 suffix to keep object names apart. Both editors on one field show the same value.
        szam->setObjectName(m + QStringLiteral("_2"));
        gl->addWidget(szam);
        // The remark field is the height field's name with _megjegyzes added, e.g.
        // kemeny_padlaster_magassag_megjegyzes.
        gl->addWidget(Kot(new ui::DbMemoEdit, m_kemeny, m + QStringLiteral("_megjegyzes")));
        // Three groups per row: the fifth group (i = 4) lands in row 1, column 1.
        ml->addWidget(g, i / 3, i % 3);
        ++i;
    }
    l->addWidget(magassagok, 1);
    // A second navigator on the same chimney source, so moving on either tab moves the one current
    // chimney.
    KemenyNavigator2 = Navigator(m_kemeny, QStringLiteral("KemenyNavigator2"));
    l->addWidget(KemenyNavigator2);
    PageControl->addTab(EgyebAdatokSheet, QStringLiteral("Kémény egyéb adatok"));
}

void TFormKemenyReszletes::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    KeszulekCsoportLathatosag();
}

void TFormKemenyReszletes::KeszulekCsoportLathatosag()
{
    // a chimney not yet saved has no devices to show
    const db::DataSet *k = m_kemeny ? m_kemeny->dataSet() : nullptr;
    // With no data source the group stays visible. In any state other than Insert, e.g. browsing
    // or editing a saved chimney, it is shown.
    KeszulekCsoport->setVisible(!k || k->state() != db::DataSet::State::Insert);
}
