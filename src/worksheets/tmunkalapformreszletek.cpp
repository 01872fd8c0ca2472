// The worksheet window's detailed view: the data-category pages, the chimney
// list below them, and the new-worksheet mode, in which the same editors
// show the new worksheet's buffer instead of the current worksheet.

#include "worksheets/tmunkalapform.h"

#include "db/dataset.h"
#include "db/datasource.h"
#include "db/memdataset.h"
#include "db/sqldataset.h"
#include "widgets/closingguard.h"
#include "widgets/datagrid.h"
#include "widgets/dbcalcedit.h"
#include "widgets/dbcheckbox.h"
#include "widgets/dbdateedit.h"
#include "widgets/dbdatetimeedit.h"
#include "widgets/dblabel.h"
#include "widgets/dblookupcombo.h"
#include "widgets/dbmemoedit.h"
#include "widgets/dbnavigator.h"
#include "widgets/dbtextedit.h"
#include "widgets/dialogs.h"
#include "widgets/guardedapplication.h"
#include "worksheets/munkalapadatok.h"
#include "worksheets/memoszerkeszt.h"
#include "worksheets/munkalapallomanyok.h"
#include "worksheets/munkalapmodell.h"
#include "worksheets/nyomtatvanyvalasztas.h"
#include "worksheets/ugyfelvalasztas.h"
#include "worksheets/ujmunkalap.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A label that reports clicks (the print-form label).
class KattinthatoCimke : public QLabel
{
public:
    using QLabel::QLabel;
    // Empty by default; until it is set, a click only does what QLabel does.
    std::function<void()> Kattintas;

protected:
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        QLabel::mouseReleaseEvent(e);
        // The base handler runs first. Only a left-button release triggers the callback; right and
        // middle clicks are ignored.
        if (e->button() == Qt::LeftButton && Kattintas)
            Kattintas();
    }
};

// Only creates the titled box under szulo. The caller gives it a layout.
QGroupBox *Csoport(const QString &felirat, QWidget *szulo)
{
    auto *g = new QGroupBox(felirat, szulo);
    return g;
}

} // namespace

// Each worksheet-field editor must be made through this. Registering it in m_munkalapSzerkesztok
// is what lets SzerkesztokKot move it to the new-worksheet buffer and back. The object name is set
// to the field name, so it can be found by that name.
template <class E>
E *TMunkalapForm::MunkalapSzerkeszto(E *editor, const QString &mezo)
{
    editor->setDataSource(Adatok->MunkalapSource);
    editor->setField(mezo);
    editor->setObjectName(mezo);
    m_munkalapSzerkesztok << editor;
    return editor;
}

// Swaps the data source of every registered editor and navigator together. It also moves the
// print-form label's signals from the old dataset to the new one. A caller switching modes goes
// through here, so that no editor is left showing the other row.
void TMunkalapForm::SzerkesztokKot(db::DataSource *forras)
{
    for (ui::DbFieldEditor *e : std::as_const(m_munkalapSzerkesztok))
        e->setDataSource(forras);
    for (ui::DbNavigator *n : std::as_const(m_munkalapNavigatorok))
        n->setDataSource(forras);
    disconnect(Adatok->MunkalapQuery, &db::DataSet::afterScroll, this, &TMunkalapForm::NyomtatvanyCimkeFrissit);
    // m_uj is null outside the new-worksheet mode. This drops every connection from the buffer to
    // the form, not only the label's.
    if (m_uj)
        disconnect(m_uj->MunkalapPuffer(), nullptr, this, nullptr);
    connect(forras->dataSet(), &db::DataSet::afterScroll, this, &TMunkalapForm::NyomtatvanyCimkeFrissit);
    // Connected to rowChanged as well as afterScroll, so choosing a print form on the same row
    // also updates the label.
    connect(forras->dataSet(), &db::DataSet::rowChanged, this, &TMunkalapForm::NyomtatvanyCimkeFrissit);
    // Refreshed now, so the label and window title match the new source without waiting for a
    // scroll.
    NyomtatvanyCimkeFrissit();
    AblakCimFrissit();
}

void TMunkalapForm::felepitReszletek()
{
    ReszletesTabSheet = new QWidget;
    ReszletesTabSheet->setObjectName(QStringLiteral("ReszletesTabSheet"));
    auto *l = new QVBoxLayout(ReszletesTabSheet);
    l->setContentsMargins(0, 0, 0, 0);
    auto *oszto = new QSplitter(Qt::Vertical, ReszletesTabSheet);
    l->addWidget(oszto);

    // The category tab widget must exist before the four page builders below run, because each
    // adds its page to it.
    AdatKategoriakPageControl = new QTabWidget(oszto);
    AdatKategoriakPageControl->setObjectName(QStringLiteral("AdatKategoriakPageControl"));
    AdatKategoriakPageControl->setStyleSheet(QStringLiteral("QTabBar::tab:selected { background: rgb(255, 128, 0); }"));
    felepitAlapAdatok();
    felepitAlapAdatok2();
    felepitAllomanyok();
    felepitTetelek();
    // Switching to "Alap adatok 2" refreshes the print-form label. Switching to the items page
    // opens the items query the first time and refreshes it later. This is skipped in the
    // new-worksheet mode and while an item row is being edited, so a refresh cannot drop the open
    // edit.
    connect(AdatKategoriakPageControl, &QTabWidget::currentChanged, this, [this](int) {
        if (AdatKategoriakPageControl->currentWidget() == AlapAdatok2Sheet)
            NyomtatvanyCimkeFrissit();
        else if (AdatKategoriakPageControl->currentWidget() == TetelekSheet && !m_ujMod
                 && !Adatok->MunkalapTetelQuery->isEditing()) {
            if (Adatok->MunkalapTetelQuery->isActive())
                Adatok->MunkalapTetelQuery->refresh();
            else
                Adatok->MunkalapTetelQuery->open();
        }
    });
    oszto->addWidget(AdatKategoriakPageControl);
    felepitKemenyek();
    // Found by the object name set in felepitKemenyek, then moved from the form into the
    // splitter's lower pane.
    oszto->addWidget(findChild<QWidget *>(QStringLiteral("KemenyekCsoport")));
    // The category pages and the chimney list share the height 3:2, starting at 420 and 260
    // pixels.
    oszto->setStretchFactor(0, 3);
    oszto->setStretchFactor(1, 2);
    oszto->setSizes({420, 260});
    MunkalapTipusPageControl->addTab(ReszletesTabSheet, QStringLiteral("Részletes üzemmód"));
}

void TMunkalapForm::felepitAlapAdatok()
{
    AlapAdatokSheet = new QWidget;
    AlapAdatokSheet->setObjectName(QStringLiteral("AlapAdatokSheet"));
    auto *racs = new QGridLayout(AlapAdatokSheet);
    racs->setContentsMargins(4, 4, 4, 4);

    // owner
    auto *tul = Csoport(QStringLiteral(" Tulajdonos adatai "), AlapAdatokSheet);
    auto *tl = new QGridLayout(tul);
    tl->addWidget(new QLabel(QStringLiteral(" Név ")), 0, 0);
    tl->addWidget(MunkalapSzerkeszto(new ui::DbTextEdit, QStringLiteral("munkalap_cegnev")), 0, 1, 1, 3);
    TulajdonosValasztGomb = new QPushButton(QStringLiteral("..."));
    TulajdonosValasztGomb->setObjectName(QStringLiteral("TulajdonosValasztGomb"));
    connect(TulajdonosValasztGomb, &QPushButton::clicked, this, [this] { UgyfelValasztas(QStringLiteral("Tulajdonos")); });
    tl->addWidget(TulajdonosValasztGomb, 0, 4);
    tl->addWidget(new QLabel(QStringLiteral(" Utca ")), 1, 0);
    tl->addWidget(MunkalapSzerkeszto(new ui::DbTextEdit, QStringLiteral("munkalap_utca")), 1, 1, 1, 3);
    tl->addWidget(new QLabel(QStringLiteral(" Telefonszám ")), 2, 0);
    tl->addWidget(MunkalapSzerkeszto(new ui::DbTextEdit, QStringLiteral("munkalap_telefon")), 2, 1);
    tl->addWidget(new QLabel(QStringLiteral(" Ir.szám ")), 2, 2);
    // Kept as a member because VarosIrszambol reads this editor's data source and text.
    IranyitoszamEdit = MunkalapSzerkeszto(new ui::DbTextEdit, QStringLiteral("munkalap_iranyitoszam"));
    tl->addWidget(IranyitoszamEdit, 2, 3);
    tl->addWidget(new QLabel(QStringLiteral(" Város ")), 3, 0);
    tl->addWidget(MunkalapSzerkeszto(new ui::DbTextEdit, QStringLiteral("munkalap_varos")), 3, 1);
    tl->addWidget(new QLabel(QStringLiteral(" Kapucsengo ")), 3, 2);
    KapucsengoEdit = MunkalapSzerkeszto(new ui::DbTextEdit, QStringLiteral("munkalap_kapucsengo"));
    tl->addWidget(KapucsengoEdit, 3, 3);
    TulajdonosEmailGomb = new QPushButton(QStringLiteral("e-mail"));
    TulajdonosEmailGomb->setObjectName(QStringLiteral("TulajdonosEmailGomb"));
    connect(TulajdonosEmailGomb, &QPushButton::clicked, this,
            [this] { EmailSzerkesztes(QStringLiteral("munkalap_email"), QStringLiteral("tulajdonos")); });
    tl->addWidget(TulajdonosEmailGomb, 4, 1);
    RaktarUgyfelGomb = new QPushButton(QStringLiteral("Ügyfél létrehozás a Raktár programban"));
    RaktarUgyfelGomb->setObjectName(QStringLiteral("RaktarUgyfelGomb"));
    tl->addWidget(RaktarUgyfelGomb, 4, 2, 1, 3);
    // the postcode names the city; so does a change of the gate bell
    connect(IranyitoszamEdit, &QLineEdit::textEdited, this, &TMunkalapForm::VarosIrszambol);
    // An edit of the gate bell also calls VarosIrszambol, which still reads the postcode editor's
    // text, not the bell's.
    connect(KapucsengoEdit, &QLineEdit::textEdited, this, &TMunkalapForm::VarosIrszambol);
    racs->addWidget(tul, 0, 0);

    // orderer
    auto *megr = Csoport(QStringLiteral("Megrendelo/ügyintézo"), AlapAdatokSheet);
    auto *ml = new QGridLayout(megr);
    ml->addWidget(new QLabel(QStringLiteral(" Név ")), 0, 0);
    ml->addWidget(MunkalapSzerkeszto(new ui::DbTextEdit, QStringLiteral("munkalap_ugyintezo_nev")), 0, 1);
    MegrendeloValasztGomb = new QPushButton(QStringLiteral("..."));
    MegrendeloValasztGomb->setObjectName(QStringLiteral("MegrendeloValasztGomb"));
    connect(MegrendeloValasztGomb, &QPushButton::clicked, this, [this] { UgyfelValasztas(QStringLiteral("Megrendelo")); });
    ml->addWidget(MegrendeloValasztGomb, 0, 2);
    ml->addWidget(new QLabel(QStringLiteral(" Telefonszám ")), 1, 0);
    ml->addWidget(MunkalapSzerkeszto(new ui::DbTextEdit, QStringLiteral("munkalap_ugyintezo_telefon")), 1, 1);
    MegrendeloEmailGomb = new QPushButton(QStringLiteral("e-mail"));
    MegrendeloEmailGomb->setObjectName(QStringLiteral("MegrendeloEmailGomb"));
    connect(MegrendeloEmailGomb, &QPushButton::clicked, this,
            [this] { EmailSzerkesztes(QStringLiteral("munkalap_ugyintezo_email"), QStringLiteral("megrendelõ/ügyintézõ")); });
    ml->addWidget(MegrendeloEmailGomb, 1, 2);
    racs->addWidget(megr, 1, 0);

    auto *egyeb = Csoport(QStringLiteral(" Megjegyzések - Egyéb elérhetoségek "), AlapAdatokSheet);
    auto *el = new QVBoxLayout(egyeb);
    el->addWidget(MunkalapSzerkeszto(new ui::DbMemoEdit, QStringLiteral("munkalap_egyeb_elerhetoseg")));
    racs->addWidget(egyeb, 2, 0);

    auto *megj = Csoport(QStringLiteral("Egyéb megjegyzések (több soros, kattintson a gombra)"), AlapAdatokSheet);
    auto *mj = new QHBoxLayout(megj);
    auto *megjSor = MunkalapSzerkeszto(new ui::DbTextEdit, QStringLiteral("munkalap_megjegyzes"));
    // The one-line view is read-only. The text is changed through the "->" button's memo dialog,
    // opened 600 high and 1500 wide.
    megjSor->setReadOnlyField(true);
    mj->addWidget(megjSor, 1);
    MegjegyzesGomb = new QPushButton(QStringLiteral("->"));
    MegjegyzesGomb->setObjectName(QStringLiteral("MegjegyzesGomb"));
    connect(MegjegyzesGomb, &QPushButton::clicked, this,
            [this] { MemoSzerkeszt(QStringLiteral("Egyéb megjegyzések"), QStringLiteral("munkalap_megjegyzes"), 600, 1500); });
    mj->addWidget(MegjegyzesGomb);
    racs->addWidget(megj, 3, 0);

    // header
    auto *fejlec = Csoport(QStringLiteral("  Fejléc "), AlapAdatokSheet);
    auto *fl = new QGridLayout(fejlec);
    fl->addWidget(new QLabel(QStringLiteral(" Érkezett ")), 0, 0);
    fl->addWidget(MunkalapSzerkeszto(new ui::DbDateTimeEdit, QStringLiteral("munkalap_datum_erkezett")), 0, 1);
    fl->addWidget(new QLabel(QStringLiteral(" Munkalap címe ")), 1, 0);
    MunkalapCimEdit = MunkalapSzerkeszto(new ui::DbTextEdit, QStringLiteral("munkalap_munkalapcim"));
    fl->addWidget(MunkalapCimEdit, 1, 1);
    fl->addWidget(new QLabel(QStringLiteral(" Azonosító ")), 2, 0);
    // A DbLabel shows the worksheet id without letting it be edited.
    fl->addWidget(MunkalapSzerkeszto(new ui::DbLabel, QStringLiteral("munkalap_azon")), 2, 1);
    auto *tartozik = Csoport(QStringLiteral(" Tartozik "), fejlec);
    auto *tal = new QGridLayout(tartozik);
    tal->addWidget(new QLabel(QStringLiteral(" Dátum ")), 0, 0);
    tal->addWidget(MunkalapSzerkeszto(new ui::DbDateEdit, QStringLiteral("munkalap_tartozikdatum")), 0, 1);
    tal->addWidget(new QLabel(QStringLiteral(" Összeg ")), 1, 0);
    tal->addWidget(MunkalapSzerkeszto(new ui::DbCalcEdit, QStringLiteral("munkalap_tartozik")), 1, 1);
    fl->addWidget(tartozik, 3, 0, 1, 2);
    racs->addWidget(fejlec, 0, 1, 2, 1);

    auto *datumok = Csoport(QStringLiteral(" Egyéb dátumok "), AlapAdatokSheet);
    auto *dl = new QGridLayout(datumok);
    dl->addWidget(new QLabel(QStringLiteral(" Kivitelezés ")), 0, 0);
    dl->addWidget(MunkalapSzerkeszto(new ui::DbDateEdit, QStringLiteral("munkalap_datum_kivitelezes")), 0, 1);
    dl->addWidget(new QLabel(QStringLiteral(" Bejelentés ")), 1, 0);
    dl->addWidget(MunkalapSzerkeszto(new ui::DbDateEdit, QStringLiteral("munkalap_datum_bejelentve")), 1, 1);
    dl->addWidget(MunkalapSzerkeszto(new ui::DbTextEdit, QStringLiteral("munkalap_datum_bejelentve_megjegyzes")), 1, 2);
    dl->addWidget(new QLabel(QStringLiteral(" Vizsgálat ")), 2, 0);
    dl->addWidget(MunkalapSzerkeszto(new ui::DbDateEdit, QStringLiteral("munkalap_datum_vizsgalat")), 2, 1);
    dl->addWidget(new QLabel(QStringLiteral(" Lezárás ")), 3, 0);
    dl->addWidget(MunkalapSzerkeszto(new ui::DbDateEdit, QStringLiteral("munkalap_datum_lezarva")), 3, 1);
    dl->addWidget(new QLabel(QStringLiteral(" Felmérés ")), 4, 0);
    dl->addWidget(MunkalapSzerkeszto(new ui::DbDateTimeEdit, QStringLiteral("munkalap_datum_felmeres")), 4, 1);
    // Only Edit, Post and Cancel are shown: moving between worksheets is done elsewhere. Listed in
    // m_munkalapNavigatorok, so it follows SzerkesztokKot and is hidden in the new-worksheet mode.
    NavigatorMunkalapReszletes = new ui::DbNavigator(Adatok->MunkalapSource);
    NavigatorMunkalapReszletes->setObjectName(QStringLiteral("NavigatorMunkalapReszletes"));
    NavigatorMunkalapReszletes->setVisibleButtons({ui::DbNavigator::Edit, ui::DbNavigator::Post, ui::DbNavigator::Cancel});
    MunkalapNavigatorTippek(NavigatorMunkalapReszletes);
    m_munkalapNavigatorok << NavigatorMunkalapReszletes;
    dl->addWidget(NavigatorMunkalapReszletes, 5, 0, 1, 3);
    racs->addWidget(datumok, 2, 1, 2, 1);
    racs->setColumnStretch(0, 3);
    racs->setColumnStretch(1, 2);

    AdatKategoriakPageControl->addTab(AlapAdatokSheet, QStringLiteral("Alap adatok"));
}

void TMunkalapForm::felepitAlapAdatok2()
{
    AlapAdatok2Sheet = new QWidget;
    AlapAdatok2Sheet->setObjectName(QStringLiteral("AlapAdatok2Sheet"));
    auto *racs = new QGridLayout(AlapAdatok2Sheet);
    // Each entry holds a caption, the worksheet field, and the category key that TorzsLista turns
    // into that combo's list of choices.
    const QList<QPair<QString, QPair<const char *, const char *>>> kodok{
        {QStringLiteral(" Hol hallott rólunk?"), {"munkalap_holhallott_rolunk", "HOLHALLOTT"}},
        {QStringLiteral(" Mennyire sürgos? "), {"munkalap_mennyire_surgos", "SURGOSSEGI_FOK"}},
        {QStringLiteral(" Kéménybélelés oka "), {"munkalap_kemenybeleles_oka", "KEMENYBELEL_OK"}},
    };
    int sor = 0;
    // sor counts the left-column rows. After the three combos it is 3, so the "Egyéb" box goes to
    // row 3, the print-form box to row 4, and the navigator to row 5.
    for (const auto &[felirat, kod] : kodok) {
        racs->addWidget(new QLabel(felirat), sor, 0);
        auto *lista = MunkalapSzerkeszto(new ui::DbLookupCombo, QString::fromLatin1(kod.first));
        lista->setMinimumWidth(220);
        // The combo stores torzs_azon2 in the field and shows torzs_megnevezes.
        lista->setLookup(Adatok->TorzsLista(QString::fromLatin1(kod.second)), QStringLiteral("torzs_azon2"),
                         QStringLiteral("torzs_megnevezes"));
        racs->addWidget(lista, sor++, 1);
    }
    auto *egyeb = Csoport(QStringLiteral("  Egyéb "), AlapAdatok2Sheet);
    auto *el = new QVBoxLayout(egyeb);
    for (const auto &[felirat, mezo] : QList<QPair<QString, QString>>{
             {QStringLiteral(" Van lift?"), QStringLiteral("munkalap_is_lift")},
             {QStringLiteral(" Biztosított a kijutás a tetore?"), QStringLiteral("munkalap_is_tetore_kijutas")},
             {QStringLiteral(" Kell kéményseproi szakvélemény?"), QStringLiteral("munkalap_kell_kemenysep_szakvel")}}) {
        auto *c = MunkalapSzerkeszto(new ui::DbCheckBox, mezo);
        c->setText(felirat);
        el->addWidget(c);
    }
    racs->addWidget(egyeb, sor++, 0, 1, 2);

    auto *nyomt = Csoport(QStringLiteral(" A jelenlegi munkalap nyomtatványa "), AlapAdatok2Sheet);
    auto *nl = new QHBoxLayout(nyomt);
    // " Alapértelmezett" is only the starting text; NyomtatvanyCimkeFrissit replaces it from the
    // current row.
    auto *cimke = new KattinthatoCimke(QStringLiteral(" Alapértelmezett"));
    cimke->setObjectName(QStringLiteral("NyomtatvanyCimke"));
    cimke->setCursor(Qt::PointingHandCursor);
    cimke->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    cimke->Kattintas = [this] { NyomtatvanyValasztas(); };
    NyomtatvanyCimke = cimke;
    nl->addWidget(cimke);
    racs->addWidget(nyomt, sor++, 0, 1, 2);

    auto *osszeg = Csoport(QStringLiteral(" Vállalási összeg  "), AlapAdatok2Sheet);
    auto *ol = new QVBoxLayout(osszeg);
    ol->addWidget(MunkalapSzerkeszto(new ui::DbCalcEdit, QStringLiteral("munkalap_vallalasi_osszeg")));
    ol->addWidget(MunkalapSzerkeszto(new ui::DbMemoEdit, QStringLiteral("munkalap_vallalasi_megjegyzes")));
    // The right column stacks the sum box (rows 0–2), the author (row 3) and Megjegyzés2 (rows
    // 4–6). Row 6 takes the extra height.
    racs->addWidget(osszeg, 0, 2, 3, 1);

    auto *ki = Csoport(QStringLiteral("Ki készítette a munkalapot? "), AlapAdatok2Sheet);
    auto *kl = new QHBoxLayout(ki);
    kl->addWidget(MunkalapSzerkeszto(new ui::DbLabel, QStringLiteral("munkalap_felhasznalo")));
    racs->addWidget(ki, 3, 2);

    auto *megj2 = Csoport(QStringLiteral(" Megjegyzés2 (nyomtatv:#megjegyzes2#)"), AlapAdatok2Sheet);
    auto *m2 = new QVBoxLayout(megj2);
    m2->addWidget(MunkalapSzerkeszto(new ui::DbMemoEdit, QStringLiteral("munkalap_megjegyzes2")));
    racs->addWidget(megj2, 4, 2, 3, 1);

    NavigatorMunkalapReszletes2 = new ui::DbNavigator(Adatok->MunkalapSource);
    NavigatorMunkalapReszletes2->setObjectName(QStringLiteral("NavigatorMunkalapReszletes2"));
    NavigatorMunkalapReszletes2->setVisibleButtons({ui::DbNavigator::Edit, ui::DbNavigator::Post, ui::DbNavigator::Cancel});
    MunkalapNavigatorTippek(NavigatorMunkalapReszletes2);
    m_munkalapNavigatorok << NavigatorMunkalapReszletes2;
    racs->addWidget(NavigatorMunkalapReszletes2, sor, 0, 1, 2);
    racs->setRowStretch(6, 1);
    racs->setColumnStretch(2, 1);

    AdatKategoriakPageControl->addTab(AlapAdatok2Sheet, QStringLiteral("Alap adatok 2"));
}

void TMunkalapForm::felepitAllomanyok()
{
    AllomanyokSheet = new QWidget;
    AllomanyokSheet->setObjectName(QStringLiteral("AllomanyokSheet"));
    auto *l = new QVBoxLayout(AllomanyokSheet);
    AllomanyGrid = new ui::DataGrid(AllomanyokSheet);
    AllomanyGrid->setObjectName(QStringLiteral("AllomanyGrid"));
    // beginUpdate and endUpdate bracket the column setup, so the grid redraws once at the end.
    AllomanyGrid->beginUpdate();
    AllomanyGrid->setDataSource(Adatok->MunkalapAllomanySource);
    // The name column is read-only; its button opens the file. The full-path column stays
    // editable, and its button picks a path.
    AllomanyGrid->addColumn(QStringLiteral("ma_allomanynev"), QStringLiteral("Állomány neve"), 250)
        .setButtons(true)
        .setReadOnly(true);
    AllomanyGrid->addColumn(QStringLiteral("ma_allomanynevutvonallal"), QStringLiteral("Állomány teljes útvonallal"), 500)
        .setButtons(true);
    AllomanyGrid->setColumnAutoWidth(true);
    AllomanyGrid->endUpdate();
    // The grid reports which column's button was pressed by its field name; any column other than
    // the name column is treated as the path.
    connect(AllomanyGrid, &ui::DataGrid::buttonClicked, this, [this](const QString &mezo, int) {
        if (mezo == QLatin1String("ma_allomanynev")) {
            AllomanyMegnyitas();
            return;
        }
        // the path: chosen with a file dialog that shows hidden files too
        const QString ut = ui::Dialogs::openFileName(this, QStringLiteral("Állomány"));
        // An empty path means the dialog was cancelled; the row is left as it was.
        if (ut.isEmpty())
            return;
        db::DataSet *a = Adatok->MunkalapAllomanyQuery;
        // The path is put into the row's edit without a post. It is saved through the navigator's
        // Post like any other typed change.
        if (!a->isEditing())
            a->edit();
        a->setValue(QStringLiteral("ma_allomanynevutvonallal"), ut);
    });
    l->addWidget(AllomanyGrid, 1);
    auto *sav = new QHBoxLayout;
    AllomanyNavigator = new ui::DbNavigator(Adatok->MunkalapAllomanySource);
    AllomanyNavigator->setObjectName(QStringLiteral("AllomanyNavigator"));
    // Only editing buttons are shown; rows are chosen in the grid itself.
    AllomanyNavigator->setVisibleButtons(ui::DbNavigator::editingButtons());
    MunkalapNavigatorTippek(AllomanyNavigator);
    sav->addWidget(AllomanyNavigator);
    UjAllomanyGomb = new QPushButton(QStringLiteral("   Új állomány"));
    UjAllomanyGomb->setObjectName(QStringLiteral("UjAllomanyGomb"));
    connect(UjAllomanyGomb, &QPushButton::clicked, this, &TMunkalapForm::UjAllomanyFelvitel);
    sav->addWidget(UjAllomanyGomb);
    sav->addStretch(1);
    l->addLayout(sav);
    AdatKategoriakPageControl->addTab(AllomanyokSheet, QStringLiteral("Állományok"));
}

void TMunkalapForm::felepitTetelek()
{
    // The page's controls; what they do is wired in TetelekFelepit().
    TetelekSheet = new QWidget;
    TetelekSheet->setObjectName(QStringLiteral("TetelekSheet"));
    auto *l = new QVBoxLayout(TetelekSheet);

    auto *gombSor = new QHBoxLayout;
    gombSor->setObjectName(QStringLiteral("TetelGombSor"));
    TetelExcelGomb = new QPushButton(QStringLiteral("Excel"));
    TetelExcelGomb->setObjectName(QStringLiteral("TetelExcelGomb"));
    TetelExcelGomb->setToolTip(QStringLiteral("Táblázatos üzemmód adatainak kimentése Excelbe"));
    gombSor->addWidget(TetelExcelGomb);
    TetelFunkciokGomb = new QToolButton;
    TetelFunkciokGomb->setObjectName(QStringLiteral("TetelFunkciokGomb"));
    TetelFunkciokGomb->setText(QStringLiteral("   Tétel funkciók"));
    TetelFunkciokGomb->setPopupMode(QToolButton::InstantPopup);
    TetelFunkciokMenu = new QMenu(TetelFunkciokGomb);
    TetelFunkciokGomb->setMenu(TetelFunkciokMenu);
    gombSor->addWidget(TetelFunkciokGomb);
    TetelOsszevonasCheck = new QCheckBox(QStringLiteral("Vonja össze a tételeket?"));
    TetelOsszevonasCheck->setObjectName(QStringLiteral("TetelOsszevonasCheck"));
    gombSor->addWidget(TetelOsszevonasCheck);
    SzolgaltatasHozzaadGomb = new QPushButton(QStringLiteral("Szolg. hozzáadása"));
    SzolgaltatasHozzaadGomb->setObjectName(QStringLiteral("SzolgaltatasHozzaadGomb"));
    SzolgaltatasHozzaadGomb->setToolTip(QStringLiteral("Szolgáltatás hozzáadása"));
    gombSor->addWidget(SzolgaltatasHozzaadGomb);
    gombSor->addStretch(1);
    l->addLayout(gombSor);

    TetelGrid = new ui::DataGrid(TetelekSheet);
    TetelGrid->setObjectName(QStringLiteral("TetelGrid"));
    TetelGrid->beginUpdate();
    TetelGrid->setDataSource(Adatok->MunkalapTetelSource);
    // Display masks: whole numbers for prices and row totals, two decimals for the footer sums.
    const QString egesz = QStringLiteral("### ### ###");
    const QString osszeg = QStringLiteral("### ### ### ###.##");
    TetelGrid->addColumn(QStringLiteral("mt_Termek_Megnevezes"), QStringLiteral("Megnevezés"), 220);
    TetelGrid->addColumn(QStringLiteral("mt_Termek_Megnevezes2"), QStringLiteral("Saját megnevezés"), 150);
    TetelGrid->addColumn(QStringLiteral("mt_Termek_egysegar"), QStringLiteral("Nettó ár"), 80).setDisplayFormat(egesz);
    TetelGrid->addColumn(QStringLiteral("mt_Termek_munkadij"), QStringLiteral("Nettó munkadíj"), 80);
    TetelGrid->addColumn(QStringLiteral("mt_mennyiseg"), QStringLiteral("Mennyiség"), 70);
    // sorOsszesen is worked out, not stored, so it is read-only.
    TetelGrid->addColumn(QStringLiteral("sorOsszesen"), QStringLiteral("Összesen"), 90).setDisplayFormat(egesz).setReadOnly(true);
    TetelGrid->addColumn(QStringLiteral("mt_Termek_MennyisegiEgyseg"), QStringLiteral("Menny.Egys."), 60);
    TetelGrid->addColumn(QStringLiteral("Lookup_TetelCsoport"), QStringLiteral("Csoport"), 120).setReadOnly(true);
    TetelGrid->addColumn(QStringLiteral("mt_Termek_AfaKulcs"), QStringLiteral("Áfa kulcs"), 50);
    TetelGrid->addColumn(QStringLiteral("mt_ITJ"), QStringLiteral("Itj/Vtsz"), 70);
    TetelGrid->addColumn(QStringLiteral("mt_Hossz_meter"), QStringLiteral("Hossz (méter)"), 60);
    TetelGrid->addColumn(QStringLiteral("mt_Megjegyzes"), QStringLiteral("Megjegyzés"), 150).setEditorKind(ui::GridEditorKind::Memo);
    TetelGrid->addColumn(QStringLiteral("mt_sorrend"), QStringLiteral("Sorrend"), 50);
    // The footer counts the rows, with "Össz. tétel: 0" as its text before any data, and sums the
    // row totals.
    TetelGrid->addSummary(QStringLiteral("mt_Termek_Megnevezes"), ui::GridSummary::Kind::Count, QStringLiteral("Össz. tétel: 0"));
    TetelGrid->addSummary(QStringLiteral("sorOsszesen"), ui::GridSummary::Kind::Sum, osszeg);
    // grouped by "Csoport", each group row shows the group's own sum
    TetelGrid->addSummary(QStringLiteral("sorOsszesen"), ui::GridSummary::Kind::Sum, osszeg, ui::GridSummary::Place::Group);
    TetelGrid->setFooterVisible(true);
    // Several rows can be selected at once.
    TetelGrid->setMultiSelect(true);
    TetelGrid->setCellAutoHeight(true);
    TetelGrid->setColumnAutoWidth(true);
    TetelGrid->setRowIndicatorVisible(true);
    TetelGrid->setEmptyText(QStringLiteral("<Nincs adat>"));
    TetelGrid->endUpdate();
    l->addWidget(TetelGrid, 1);
    // Shows both movement and editing buttons, unlike the worksheet navigators, because the items
    // are a list.
    TetelNavigator = new ui::DbNavigator(Adatok->MunkalapTetelSource);
    TetelNavigator->setObjectName(QStringLiteral("TetelNavigator"));
    TetelNavigator->setVisibleButtons(ui::DbNavigator::movementButtons() | ui::DbNavigator::editingButtons());
    MunkalapNavigatorTippek(TetelNavigator);
    l->addWidget(TetelNavigator);
    AdatKategoriakPageControl->addTab(TetelekSheet, QStringLiteral("Tételek"));
}

void TMunkalapForm::felepitKemenyek()
{
    // Made as a child of the form; felepitReszletek then moves it into the splitter.
    auto *csoport = new QGroupBox(QStringLiteral(" Kémények "), this);
    csoport->setObjectName(QStringLiteral("KemenyekCsoport"));
    auto *l = new QHBoxLayout(csoport);
    l->setContentsMargins(2, 2, 2, 2);

    auto *g = KemenyGrid = new ui::DataGrid(csoport);
    g->setObjectName(QStringLiteral("KemenyGrid"));
    g->beginUpdate();
    g->setDataSource(Adatok->KemenySource);
    // Every chimney column goes into this one band.
    const int band = g->addBand(QStringLiteral("Fontos adatok"));
    const QList<QPair<const char *, const char *>> listak{
        {"kemeny_t_munkajellege", "Munka jellege"},       {"kemeny_t_kemeny_anyaga", "Kémény anyaga"},
        {"kemeny_t_kurto_anyaga", "Bélelés anyaga"},      {"kemeny_t_kemenyfej_allapota", "Kéményfej állapota"},
        {"kemeny_t_tetokibuvo_allapota", "Tetokib.állapota"}, {"kemeny_t_tetojarda_allapota", "Tetojárda"},
        {"kemeny_t_kemenyajto_helye", "Kéményajtó hely"}, {"kemeny_t_teto_anyaga", "Teto anyaga"},
        {"kemeny_t_legbevezeto_helye", "Légbev.hely"},    {"kemeny_t_legbevezeto_tipusa", "Légbev.típus"},
    };
    // The lookup category for each field comes from the KemenyListak record with the same field
    // name. If several records match, the last one wins.
    for (const auto &[mezo, felirat] : listak) {
        QString kategoria;
        for (const TListakRekord &r : KemenyListak)
            if (qstrcmp(r.Mezonev, mezo) == 0)
                kategoria = QString::fromLatin1(r.TorzsKeresesiMezo);
        g->addColumn(QString::fromLatin1(mezo), QString::fromUtf8(felirat), 90)
            .setBand(band)
            .setLookup(Adatok->TorzsLista(kategoria), QStringLiteral("torzs_azon2"), QStringLiteral("torzs_megnevezes"));
    }
    // the total height is worked out, or the stored one is shown and edited
    if (IsKemenyTeljesHosszCalcSzamolas)
        g->addColumn(QStringLiteral("CalcKemenyTeljesMagassag"), QStringLiteral("Teljes magasság"), 70).setBand(band).setReadOnly(true);
    else
        g->addColumn(QStringLiteral("kemeny_teljes_hossz"), QStringLiteral("Teljes magasság"), 70).setBand(band).setEditorKind(ui::GridEditorKind::Calc);
    const QList<QPair<const char *, const char *>> tobbi{
        {"kemeny_kurto_atmeroje", "Kürto átméroje"},
        {"kemeny_kurto_merete_felmereskor", "Kürtoméret felméréskor"},
        {"kemeny_kurto_merete_kivitelezes_utan", "Kürtoméret kivit.után"},
        {"KemenySzintekSzama", "Szintek száma"},
        {"kemeny_bekotesi_szint_magassag", "BekötésiSzintMagasság"},
        {"kemeny_padlaster_magassag", "PadlástérMagasság"},
        {"kemeny_tetonkivuli_magassag", "TetonKívüli magasság"},
        {"kemeny_toldo_magassag", "KéményToldóMagasság"},
        {"kemeny_tetojarda_hossz", "Tetojárda hossz"},
    };
    for (const auto &[mezo, felirat] : tobbi)
        g->addColumn(QString::fromLatin1(mezo), QString::fromUtf8(felirat), 80).setBand(band);
    // column() looks these up by name, so each must be among the columns added above. They stay in
    // the grid and can be shown again.
    for (const char *rejtett : {"kemeny_kurto_atmeroje", "KemenySzintekSzama", "kemeny_bekotesi_szint_magassag",
                                "kemeny_padlaster_magassag", "kemeny_tetonkivuli_magassag", "kemeny_toldo_magassag"})
        g->column(QString::fromLatin1(rejtett))->setVisible(false);
    g->column(QStringLiteral("KemenySzintekSzama"))->setReadOnly(true);
    for (const auto &[mezo, felirat] : QList<QPair<const char *, const char *>>{{"kemeny_l_legbevezeto", "Van légbevezeto?"},
                                                                               {"kemeny_l_vegleges", "Végleges?"},
                                                                               {"kemeny_l_hasznalatba_veteli", "Használatba vételi?"},
                                                                               {"kemeny_l_meretezes", "Méretezés?"}})
        g->addColumn(QString::fromLatin1(mezo), QString::fromUtf8(felirat), 60).setBand(band).setEditorKind(ui::GridEditorKind::Check);
    g->addColumn(QStringLiteral("kemeny_felso_ellenorzes"), QStringLiteral("Felso ellenorzés"), 90).setBand(band);
    g->addColumn(QStringLiteral("kemeny_megjegyzes"), QStringLiteral("Megjegyzés"), 150).setBand(band);
    g->setCellAutoHeight(true);
    // The group box over the grid is never shown, so rows cannot be grouped by dragging a column
    // there.
    g->setGroupBoxMode(ui::DataGrid::GroupBoxMode::Never);
    g->setEmptyText(QStringLiteral("<Nincs adat>"));
    g->endUpdate();
    l->addWidget(g, 1);

    auto *oldal = new QVBoxLayout;
    KemenyNavigator = new ui::DbNavigator(Adatok->KemenySource);
    KemenyNavigator->setObjectName(QStringLiteral("KemenyNavigator"));
    KemenyNavigator->setVisibleButtons(ui::DbNavigator::movementButtons() | ui::DbNavigator::editingButtons());
    MunkalapNavigatorTippek(KemenyNavigator);
    oldal->addWidget(KemenyNavigator);
    UjMunkalapMentesGomb = new QPushButton(QStringLiteral("     Új munkalap mentése"));
    UjMunkalapMentesGomb->setObjectName(QStringLiteral("UjMunkalapMentesGomb"));
    // Hidden outside the new-worksheet mode; UjMunkalapKezd shows it and UjMunkalapVege hides it
    // again.
    UjMunkalapMentesGomb->setVisible(false);
    // a failed save is shown here; the entry stays for another try
    connect(UjMunkalapMentesGomb, &QPushButton::clicked, this,
            [this] { ui::GuardedApplication::guarded([this] { UjMunkalapMent(); }); });
    oldal->addWidget(UjMunkalapMentesGomb);
    UjMunkalapErvenytelenitesGomb = new QPushButton(QStringLiteral("    Új munkalap érvénytelenítése"));
    UjMunkalapErvenytelenitesGomb->setObjectName(QStringLiteral("UjMunkalapErvenytelenitesGomb"));
    UjMunkalapErvenytelenitesGomb->setVisible(false);
    connect(UjMunkalapErvenytelenitesGomb, &QPushButton::clicked, this, &TMunkalapForm::UjMunkalapErvenytelenit);
    oldal->addWidget(UjMunkalapErvenytelenitesGomb);
    KemenyExcelGomb = new QPushButton(QStringLiteral("Excel"));
    KemenyExcelGomb->setObjectName(QStringLiteral("KemenyExcelGomb"));
    KemenyExcelGomb->setToolTip(QStringLiteral("A kémények adatainak kimentése Excelbe"));
    connect(KemenyExcelGomb, &QPushButton::clicked, this, &TMunkalapForm::KemenyExcelExport);
    oldal->addWidget(KemenyExcelGomb);
    AutomataSzerkesztes = new QCheckBox(QStringLiteral("Automata szerkesztés"));
    AutomataSzerkesztes->setObjectName(QStringLiteral("AutomataSzerkesztes"));
    // The box switches automatic editing on or off for all six chimney sources and the items
    // source together. In the new-worksheet mode it also switches the chimney buffer's source.
    connect(AutomataSzerkesztes, &QCheckBox::toggled, this, [this](bool be) {
        for (db::DataSource *s : {Adatok->KemenySource, Adatok->KemenyFenykepekSource, Adatok->KemenyTobbiSzintSource,
                                  Adatok->KemenyKeszulekekSource, Adatok->KemenyKeszulekFustcsoSource,
                                  Adatok->KemenyKiegeszitesSource, Adatok->MunkalapTetelSource})
            s->setAutoEdit(be);
        if (m_uj)
            m_uj->KemenyPufferForras()->setAutoEdit(be);
    });
    oldal->addWidget(AutomataSzerkesztes);
    KemenyReszletesGomb = new QPushButton(QStringLiteral("Kémény részletes"));
    KemenyReszletesGomb->setObjectName(QStringLiteral("KemenyReszletesGomb"));
    KemenyReszletesGomb->setToolTip(QStringLiteral("Kémény részletes üzemmód megjelenítése"));
    oldal->addWidget(KemenyReszletesGomb);
    oldal->addStretch(1);
    auto *oldalPanel = new QWidget(csoport);
    oldalPanel->setLayout(oldal);
    // Capped at 260 pixels so the side buttons do not take width from the chimney grid.
    oldalPanel->setMaximumWidth(260);
    l->addWidget(oldalPanel);
}

// ------------------------------------------------------------- detail behaviour

void TMunkalapForm::NyomtatvanyCimkeFrissit()
{
    // Works on whichever source the editors show, so in the new-worksheet mode it is the buffer.
    // With no dataset, a closed one, or no rows, an empty stored value is passed to
    // NyomtatvanySzoveg.
    db::DataSource *f = MunkalapForras();
    db::DataSet *d = f ? f->dataSet() : nullptr;
    const QString tarolt = d && d->isActive() && d->recordCount() > 0 ? d->asString(QStringLiteral("munkalap_munkalap_riport")) : QString();
    NyomtatvanyCimke->setText(NyomtatvanySzoveg(tarolt));
}

void TMunkalapForm::VarosIrszambol()
{
    // only a row being edited takes the city; nothing is saved
    if (db::DataSource *f = IranyitoszamEdit->dataSource())
        VarosBeirIranyitoszambol(f->dataSet(), IranyitoszamEdit->text());
}

// ------------------------------------------------------------- new worksheet

void TMunkalapForm::UjMunkalapKezd()
{
    // A second start while one is already running is ignored.
    if (m_ujMod)
        return;
    if (!FuggoSzerkesztesekRendezese())
        return;
    // "Összes rekord" gives its tab back first
    if (CheckBoxOsszesRekord->isChecked()) {
        // The active tab gets its own caption back. The check box is cleared with its signals
        // blocked and Adatok is told directly, so the box's handler does not run here.
        MunkalapTabControl->setTabText(MunkalapTabControl->currentIndex(), AktivTabNev);
        const QSignalBlocker b(CheckBoxOsszesRekord);
        CheckBoxOsszesRekord->setChecked(false);
        Adatok->SetOsszesMunkalap(false);
    }
    // The buffers live in m_uj, owned by the form, until UjMunkalapVege deletes it.
    m_uj = new TUjMunkalap(this);
    NaptarActionokEngedelyezese(false);
    UjMunkalapFelvitel = true;
    m_ujMod = true;

    UjMunkalapGomb->setEnabled(false);
    KemenyReszletesGomb->setEnabled(false);
    FazisGomb->setEnabled(false);
    CheckBoxOsszesRekord->setEnabled(false);
    UjMunkalapTiltottParancsok(false);
    MunkalapTipusPageControl->setTabEnabled(MunkalapTipusPageControl->indexOf(TablazatosSheet), false);
    // Tab 0 is enabled and chosen with signals blocked, then TabValtasVegrehajt(0) is called by
    // hand, so the switch runs exactly once. The other tabs are then disabled so the user cannot
    // leave the entry.
    MunkalapTabControl->setTabEnabled(0, true);
    {
        const QSignalBlocker b(MunkalapTabControl);
        MunkalapTabControl->setCurrentIndex(0);
    }
    TabValtasVegrehajt(0);
    for (int i = 1; i < MunkalapTabControl->count(); ++i)
        MunkalapTabControl->setTabEnabled(i, false);

    // From here on the editors, the print-form label and the chimney grid all show the buffers
    // instead of the current worksheet.
    SzerkesztokKot(m_uj->MunkalapPufferForras());
    KemenyGrid->setDetailsExpanded(false); // the levels belong to saved chimneys
    KemenyGrid->setDataSource(m_uj->KemenyPufferForras());
    KemenyNavigator->setDataSource(m_uj->KemenyPufferForras());
    // The stored worksheet's navigators are hidden; the save and void buttons take their place.
    for (ui::DbNavigator *n : std::as_const(m_munkalapNavigatorok))
        n->setVisible(false);
    UjMunkalapMentesGomb->setVisible(true);
    UjMunkalapErvenytelenitesGomb->setVisible(true);
    MunkalapTipusPageControl->setTabEnabled(MunkalapTipusPageControl->indexOf(ReszletesTabSheet), true);
    // m_lapValtasban is set around the page switch so that handlers can tell a programmatic switch
    // from the user's. m_elozoLap is then set to the detailed page.
    m_lapValtasban = true;
    MunkalapTipusPageControl->setCurrentWidget(ReszletesTabSheet);
    m_lapValtasban = false;
    m_elozoLap = MunkalapTipusPageControl->indexOf(ReszletesTabSheet);
    AdatKategoriakPageControl->setCurrentIndex(0);
    // The search box is hidden for the entry; UjMunkalapVege shows it again.
    KeresesBox->setVisible(false);
    MunkalapCimEdit->setFocus();
}

void TMunkalapForm::UjMunkalapErvenytelenit()
{
    if (!m_ujMod)
        return;
    // the buffers go without a question; nothing of them was written
    for (ui::DataGrid *g : {KemenyGrid})
        g->discardOpenEditor();
    // Warehouse customers made for this entry are deleted before the mode ends, while their
    // numbers are still listed.
    UjMunkalapRaktarUgyfelekVisszavonasa();
    UjMunkalapVege();
}

void TMunkalapForm::UjMunkalapMent()
{
    if (!m_ujMod)
        return;
    // what is still typed into the buffers goes with them
    ui::ClosingGuard::commitOpenEditor(KemenyGrid);
    m_uj->MunkalapPuffer()->checkBrowseMode();
    m_uj->KemenyPuffer()->checkBrowseMode();
    const QString azon = UjMunkalapMentes();
    // An empty id means the save failed. The mode, buffers and customer list stay as they were for
    // another try.
    if (azon.isEmpty())
        return;
    // The warehouse customers now belong to a saved worksheet, so they must not be deleted later.
    m_ujRaktarUgyfelek.clear();
    UjMunkalapVege();
    // the list of tab 1 shows the new worksheet, unless the user's visibility hides it
    if (!Adatok->MunkalapQuery->locate(QStringLiteral("munkalap_azon"), azon))
        ui::Dialogs::info(this, QStringLiteral("Az új munkalap elmentve: %1\r\nA lista nem mutatja (a látható adatok szűrése miatt).").arg(azon));
}

void TMunkalapForm::UjMunkalapTiltottParancsok(bool be)
{
    // they act on a stored worksheet: while a new one is entered, the list's
    // current row is another worksheet
    for (QWidget *w : std::initializer_list<QWidget *>{NyomtatasGomb, MegtekintesGomb, ButtonPdf})
        w->setEnabled(be);
    NaploMenu->setEnabled(be);
}

// Undoes UjMunkalapKezd step by step. SzerkesztokKot runs while m_uj is still set, so the buffer's
// connections are dropped before m_uj is released.
void TMunkalapForm::UjMunkalapVege()
{
    m_ujMod = false;
    UjMunkalapFelvitel = false;
    NaptarActionokEngedelyezese(true);

    SzerkesztokKot(Adatok->MunkalapSource);
    KemenyGrid->setDataSource(Adatok->KemenySource);
    KemenyNavigator->setDataSource(Adatok->KemenySource);
    for (ui::DbNavigator *n : std::as_const(m_munkalapNavigatorok))
        n->setVisible(true);
    UjMunkalapMentesGomb->setVisible(false);
    UjMunkalapErvenytelenitesGomb->setVisible(false);
    UjMunkalapGomb->setEnabled(true);
    KemenyReszletesGomb->setEnabled(true);
    FazisGomb->setEnabled(true);
    CheckBoxOsszesRekord->setEnabled(true);
    UjMunkalapTiltottParancsok(true);
    MunkalapTipusPageControl->setTabEnabled(MunkalapTipusPageControl->indexOf(TablazatosSheet), true);
    for (int i = 1; i < MunkalapTabControl->count(); ++i)
        MunkalapTabControl->setTabEnabled(i, true);
    {
        const QSignalBlocker b(MunkalapTabControl);
        // Tab 1 is chosen with signals blocked and switched once by hand. Tab 0 is disabled
        // afterwards, because it is only usable during a new entry.
        MunkalapTabControl->setCurrentIndex(1);
    }
    TabValtasVegrehajt(1);
    MunkalapTabControl->setTabEnabled(0, false);
    KeresesBox->setVisible(true);
    if (m_uj) {
        // deleteLater frees the buffers after control returns to the event loop. Clearing the
        // pointer at once tells the other methods that no new entry is running.
        m_uj->deleteLater();
        m_uj = nullptr;
    }
}

// ------------------------------------------------------------- other modules
// The dialogs of the detail pages; each acts on the row the editors show (the
// new worksheet's buffer in the new-worksheet mode).

void TMunkalapForm::MemoSzerkeszt(const QString &felirat, const QString &mezo, int magassag, int szelesseg)
{
    // The memo dialog gets the editors' current source, so it edits the buffer row during a new
    // entry.
    TMemoSzerkesztForm::Megnyit(felirat, mezo, MunkalapForras(), magassag, szelesseg, this);
}

void TMunkalapForm::UgyfelValasztas(const QString &kinek)
{
    db::DataSet *d = MunkalapForras()->dataSet();
    // In the new-worksheet mode the buffer row is always there. Otherwise a current stored
    // worksheet is needed, or the user is told there is no data.
    if (!m_ujMod && AktualisMunkalapAzon().isEmpty()) {
        ui::Dialogs::noData(this);
        return;
    }
    UgyfelKivalaszt(this, d, kinek);
}

void TMunkalapForm::EmailSzerkesztes(const QString &mezo, const QString &ki)
{
    if (!m_ujMod && AktualisMunkalapAzon().isEmpty()) {
        ui::Dialogs::noData(this);
        return;
    }
    EmailSzerkeszt(this, MunkalapForras(), mezo, ki);
}

void TMunkalapForm::NyomtatvanyValasztas()
{
    if (!m_ujMod && AktualisMunkalapAzon().isEmpty()) {
        ui::Dialogs::noData(this);
        return;
    }
    // the buffer row keeps the choice for the save
    NyomtatvanyValaszt(this, MunkalapForras()->dataSet(), !m_ujMod);
    NyomtatvanyCimkeFrissit();
}

void TMunkalapForm::UjAllomanyFelvitel()
{
    UjAllomany(this, Adatok->MunkalapAllomanyQuery);
}

void TMunkalapForm::AllomanyMegnyitas()
{
    db::DataSet *a = Adatok->MunkalapAllomanyQuery;
    // Opening needs an open file list with at least one row; the current row's full path is
    // opened.
    if (!a->isActive() || a->recordCount() == 0) {
        ui::Dialogs::noData(this);
        return;
    }
    AllomanyMegnyit(this, a->asString(QStringLiteral("ma_allomanynevutvonallal")));
}

QString TMunkalapForm::NyomtatvanySzoveg(const QString &tarolt) const
{
    return NyomtatvanyFelirat(tarolt);
}

QString TMunkalapForm::UjMunkalapMentes()
{
    // Saves the buffers with the worksheet data and returns the new worksheet's id. UjMunkalapMent
    // treats an empty id as a failed save. m_uj must exist, so this is used only during a new
    // entry.
    return m_uj->Ment(*Adatok);
}
