// The chimney area's detail levels (photos, devices with their flue pipes,
// the further heights), the rules of the chimney navigator, and the chimney
// detail window and flue-pipe list opened from there.

#include "worksheets/tmunkalapform.h"

#include "data/fontosvaltozok.h"
#include "db/dataset.h"
#include "db/datasource.h"
#include "db/sqldataset.h"
#include "generic/kepszerkeszt.h"
#include "generic/taltalanosbongeszesform.h"
#include "widgets/datagrid.h"
#include "widgets/dbimage.h"
#include "widgets/dbnavigator.h"
#include "widgets/dialogs.h"
#include "widgets/gridcardview.h"
#include "worksheets/memoszerkeszt.h"
#include "worksheets/munkalapadatok.h"
#include "worksheets/munkalapmodell.h"
#include "worksheets/tformkemenyreszletes.h"

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>

#include <memory>

namespace {

// Name of the photo level's button column. The click handler checks it so that clicks from any
// other column do nothing; button index 0 is "Nagy Méret" and index 1 is "Betölt...", in the order
// the captions are given.
const QString kFenykepGombok = QStringLiteral("FenykepGombok");

// A height of "Többi szint" with the remark its button edits.
struct MagassagMegjegyzes {
    // Height field shown in "Többi szint" as a column with a button.
    const char *Mezo;
    const char *Felirat;
    // Remark field of that height, kept as a hidden memo column and edited through the button.
    const char *Megjegyzes;
    // Caption of the memo editor window opened for that remark.
    const char *SzerkesztoFelirat;
};

// This table drives three things: the visible height columns, the hidden remark columns, and the
// button handler that maps a clicked height to its remark. Adding a height therefore needs one row
// here only.
const MagassagMegjegyzes kTobbiSzintMagassagok[] = {
    {"kemeny_toldo_magassag", "Toldó magasság", "kemeny_toldo_magassag_megjegyzes", "Kémény toldó magasság megjegyzés szerkesztés"},
    {"kemeny_tetonkivuli_magassag", "TetonKívüliMagasság", "kemeny_tetonkivuli_magassag_megjegyzes", "Tetõn kívüli magasság megjegyzés szerkesztés"},
    {"kemeny_padlaster_magassag", "Padlástér magasság", "kemeny_padlaster_magassag_megjegyzes", "Padlástér magasság megjegyzés szerkesztés"},
    {"kemeny_futott_ter_magassag", "Fut.tér.magasság", "kemeny_futott_ter_magassag_megjegyzes", "Fûtött tér megjegyzés szerkesztés"},
    {"kemeny_bekotesi_szint_magassag", "Bek.szint.magasság", "kemeny_bekotesi_szint_magassag_megjegyzes", "Bekötési szint megjegyzés szerkesztés"},
    {"kemeny_koromzsakszakasz_magassag", "Koromzsák szak.hossza", "kemeny_koromzsakszakasz_magassag_megjegyzes", "Koromzsák szakasz megjegyzés szerkesztés"},
};

// The lookup list of a device column, the same one the chimney list's columns share.
QString KeszulekKategoria(const QString &mezo)
{
    // Matches the column name against each entry's Mezonev and returns that entry's
    // TorzsKeresesiMezo.
    for (const TListakRekord &r : KeszulekListak)
        if (mezo == QLatin1String(r.Mezonev))
            return QString::fromLatin1(r.TorzsKeresesiMezo);
    // With no matching entry the category is empty, and that empty category is what TorzsLista
    // receives.
    return {};
}

bool Resze(QWidget *w, QWidget *szulo)
{
    // Null for either argument gives false. A widget counts as part of itself, so focus on the
    // level grid itself also matches.
    return w && szulo && (w == szulo || szulo->isAncestorOf(w));
}

} // namespace

// Builds the chimney grid's detail levels and wires their buttons, the empty-photo button, focus
// tracking and the navigator. It dereferences Adatok, KemenyGrid, KemenyNavigator and
// KemenyReszletesGomb, so all of them must exist before it runs.
void TMunkalapForm::KemenyReszletekFelepit()
{
    // the longest side of a stored photo: an installation setting
    bool ok = false;
    const int meret = FontosValtozok().GetEgySajatAdat(QStringLiteral("FenykepMaxMeret")).trimmed().toInt(&ok);
    // The setting is trimmed, then parsed. For example, " 1200 " gives 1200, while "abc", "0" or
    // "-5" fall back to 1600.
    FenykepMaxMeret = ok && meret > 0 ? meret : 1600;

    ui::DataGrid *g = KemenyGrid;
    g->setDetailHeight(300);

    // 1. photos: one card per photo, as wide as the view
    KemenyFenykepekView = g->addDetailLevel(QStringLiteral("Fényképek"), Adatok->KemenyFenykepekSource);
    KemenyFenykepekView->setObjectName(QStringLiteral("KemenyFenykepekView"));
    KemenyFenykepekView->beginUpdate();
    KemenyFenykepekView->addButtonColumn(kFenykepGombok, QString(), {QStringLiteral("Nagy Méret"), QStringLiteral("Betölt...")});
    KemenyFenykepekView->addColumn(QStringLiteral("kf_kep"), QStringLiteral("Kép")).setEditorKind(ui::GridEditorKind::Image);
    KemenyFenykepekView->addColumn(QStringLiteral("kf_megjegyzes"), QStringLiteral("Megjegyzés:"), 300);
    KemenyFenykepekView->setViewKind(ui::DataGrid::ViewKind::Card);
    KemenyFenykepekView->endUpdate();
    KemenyFenykepekView->cardView()->setCardWidth(0);
    KemenyFenykepekView->cardView()->setSpacing(7);
    KemenyFenykepekView->cardView()->setImageHeight(170);
    // Index 0 shows the current photo at full size and any other index loads a file.
    connect(KemenyFenykepekView, &ui::DataGrid::buttonClicked, this, [this](const QString &mezo, int gomb) {
        if (mezo != kFenykepGombok)
            return;
        if (gomb == 0)
            FenykepNagyMeret();
        else
            FenykepBetoltes();
    });

    // a chimney without photos has no card to press "Betölt..." on
    auto *elsoKep = new QPushButton(QStringLiteral("Betölt..."), KemenyFenykepekView->cardView()->viewport());
    elsoKep->setObjectName(QStringLiteral("FenykepBetoltUresGomb"));
    elsoKep->move(8, 30);
    elsoKep->hide();
    connect(elsoKep, &QPushButton::clicked, this, &TMunkalapForm::FenykepBetoltes);
    // The button shows only while the photo query is open and has no rows. A closed query hides
    // it, so it does not appear before any chimney is unfolded.
    const auto elsoKepLathato = [this, elsoKep] {
        const db::DataSet *f = Adatok->KemenyFenykepekQuery;
        elsoKep->setVisible(f->isActive() && f->recordCount() == 0);
    };
    // The visibility is worked out again after a reset, a scroll, a state change or a removed row.
    // Deleting the last photo therefore shows the button, and posting the first one hides it. With
    // elsoKep as context, these connections end when the button is deleted.
    for (auto jel : {&db::DataSet::rowsReset, &db::DataSet::afterScroll})
        connect(Adatok->KemenyFenykepekQuery, jel, elsoKep, elsoKepLathato);
    connect(Adatok->KemenyFenykepekQuery, &db::DataSet::stateChanged, elsoKep, elsoKepLathato);
    connect(Adatok->KemenyFenykepekQuery, &db::DataSet::rowRemoved, elsoKep, elsoKepLathato);

    // 2. the further-level rows: kept for the layout, never shown
    KemenyTobbiSzintView = g->addDetailLevel(QStringLiteral("Kémény többi szint"), Adatok->KemenyTobbiSzintSource);
    KemenyTobbiSzintView->setObjectName(QStringLiteral("KemenyTobbiSzintView"));
    KemenyTobbiSzintView->beginUpdate();
    KemenyTobbiSzintView->addColumn(QStringLiteral("kts_magassag"), QStringLiteral("Szint Magasság"), 100);
    KemenyTobbiSzintView->addColumn(QStringLiteral("kts_megjegyzes"), QStringLiteral("Megjegyzés"), 300);
    // The footer sums the level heights of the shown rows.
    KemenyTobbiSzintView->addSummary(QStringLiteral("kts_magassag"), ui::GridSummary::Kind::Sum, QStringLiteral("Összesen: 0.##"));
    KemenyTobbiSzintView->endUpdate();
    // Only the tab is hidden. The level and its data source stay in the grid.
    g->detailTabs()->setTabVisible(g->detailTabs()->indexOf(KemenyTobbiSzintView), false);

    // 3. devices, and under each its flue pipes
    KemenyKeszulekekView = g->addDetailLevel(QStringLiteral("Készülékek"), Adatok->KemenyKeszulekekSource);
    KemenyKeszulekekView->setObjectName(QStringLiteral("KemenyKeszulekekView"));
    KemenyKeszulekekView->beginUpdate();
    // Each device column is a lookup into the master list named by KeszulekKategoria. It stores
    // torzs_azon2 and shows torzs_megnevezes.
    for (const auto &[mezo, felirat] : QList<QPair<const char *, const char *>>{{"keszulek_fajta", "Fajta"},
                                                                               {"keszulek_tipus", "Típus"},
                                                                               {"keszulek_teljesitmeny", "Teljesítmény"},
                                                                               {"keszulek_osztaly", "Osztály"},
                                                                               {"keszulek_hely", "Hely"}}) {
        const QString m = QString::fromLatin1(mezo);
        KemenyKeszulekekView->addColumn(m, QString::fromUtf8(felirat), 100)
            .setLookup(Adatok->TorzsLista(KeszulekKategoria(m)), QStringLiteral("torzs_azon2"), QStringLiteral("torzs_megnevezes"));
    }
    KemenyKeszulekekView->addColumn(QStringLiteral("keszulek_bekotesi_magassag"), QStringLiteral("Bekötési magasság"), 90)
        .setEditorKind(ui::GridEditorKind::Calc);
    KemenyKeszulekekView->addColumn(QStringLiteral("keszulek_fustcsatlakozo_meret"), QStringLiteral("Füstcsatlakozó méret"), 110);
    KemenyKeszulekekView->addColumn(QStringLiteral("keszulek_megjegyzes"), QStringLiteral("Megjegyzés"), 200);
    KemenyKeszulekekView->setDetailHeight(150);
    KemenyKeszulekekView->endUpdate();
    // The pipe level is nested under each device row, within the 150-pixel detail height set
    // above.
    KeszulekFustcsoView = KemenyKeszulekekView->addDetailLevel(QStringLiteral("Füstcso"), Adatok->KemenyKeszulekFustcsoSource);
    KeszulekFustcsoView->setObjectName(QStringLiteral("KeszulekFustcsoView"));
    KeszulekFustcsoView->beginUpdate();
    KeszulekFustcsoView->addColumn(QStringLiteral("kf_dn"), QStringLiteral("DN"), 80);
    KeszulekFustcsoView->addColumn(QStringLiteral("kf_magassag"), QStringLiteral("Magasság"), 80);
    KeszulekFustcsoView->addColumn(QStringLiteral("kf_vezhossz"), QStringLiteral("Vez.hossz"), 80);
    KeszulekFustcsoView->endUpdate();

    // 4. "Többi szint": the chimney's heights, each with its remark behind a button
    KemenyKiegeszitesView = g->addDetailLevel(QStringLiteral("Többi szint"), Adatok->KemenyKiegeszitesSource);
    KemenyKiegeszitesView->setObjectName(QStringLiteral("KemenyKiegeszitesView"));
    KemenyKiegeszitesView->beginUpdate();
    // There are two passes, so all height columns come first and the remark columns follow in the
    // same order. The remark columns are never shown, so their captions are simply the field
    // names.
    for (const MagassagMegjegyzes &m : kTobbiSzintMagassagok)
        KemenyKiegeszitesView->addColumn(QString::fromLatin1(m.Mezo), QString::fromUtf8(m.Felirat), 120).setButtons(true, {}, true);
    for (const MagassagMegjegyzes &m : kTobbiSzintMagassagok)
        KemenyKiegeszitesView->addColumn(QString::fromLatin1(m.Megjegyzes), QString::fromLatin1(m.Megjegyzes), 150)
            .setEditorKind(ui::GridEditorKind::Memo)
            .setVisible(false);
    KemenyKiegeszitesView->endUpdate();
    // The button index is ignored, so any button of a height column opens the memo editor on its
    // remark field in KemenyKiegeszitesSource. A click from a column not in the table matches no
    // row and does nothing.
    connect(KemenyKiegeszitesView, &ui::DataGrid::buttonClicked, this, [this](const QString &mezo, int) {
        for (const MagassagMegjegyzes &m : kTobbiSzintMagassagok)
            if (mezo == QLatin1String(m.Mezo))
                TMemoSzerkesztForm::Megnyit(QString::fromUtf8(m.SzerkesztoFelirat), QString::fromLatin1(m.Megjegyzes),
                                            Adatok->KemenyKiegeszitesSource, 0, 0, this);
    });

    // unfolding a chimney reads its photos again
    connect(g, &ui::DataGrid::detailsExpandedChanged, this, [this](bool be) {
        if (be && m_ujMod) {
            // the levels show saved chimneys only, not the new worksheet's buffer
            KemenyGrid->setDetailsExpanded(false);
            return;
        }
        db::DataSet *f = Adatok->KemenyFenykepekQuery;
        // A photo being edited is not read again, because a loaded but unsaved picture would be
        // lost. Otherwise the query is refreshed if it is open and opened if not. Collapsing reads
        // nothing but still moves the navigator back.
        if (be && !f->isEditing()) {
            if (f->isActive())
                f->refresh();
            else
                f->open();
        }
        KemenyNavigatorIgazit();
    });
    connect(g->detailTabs(), &QTabWidget::currentChanged, this, [this] { KemenyNavigatorIgazit(); });
    // the navigator acts on the level that has the focus
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *most) {
        if (!most || Resze(most, KemenyNavigator))
            return;
        if (Resze(most, KemenyGrid)) {
            m_kemenyNavigatorFokusz = most;
            KemenyNavigatorIgazit();
        }
    });

    connect(KemenyReszletesGomb, &QPushButton::clicked, this, &TMunkalapForm::KemenyReszletesMegnyit);
    KemenyNavigatorIgazit();
}

bool TMunkalapForm::TobbiSzintAktiv() const
{
    // True only when the details are unfolded, a detail row is chosen, and the "Többi szint" tab
    // is the current one.
    return KemenyGrid && KemenyGrid->detailsExpanded() && KemenyGrid->detailRow() >= 0
           && KemenyGrid->detailTabs()->currentWidget() == KemenyKiegeszitesView;
}

QString TMunkalapForm::TeljesMagassagMezo() const
{
    // The field that holds the chimney's total height depends on the
    // IsKemenyTeljesHosszCalcSzamolas flag.
    return IsKemenyTeljesHosszCalcSzamolas ? QStringLiteral("CalcKemenyTeljesMagassag") : QStringLiteral("kemeny_teljes_hossz");
}

void TMunkalapForm::KemenyNavigatorIgazit()
{
    // the level with the focus, the deepest first; the chimney list otherwise
    db::DataSource *forras = KemenyGrid->dataSource();
    QWidget *f = m_kemenyNavigatorFokusz;
    // Outside new mode with the details unfolded, the remembered focus widget decides the source.
    if (f && !m_ujMod && KemenyGrid->detailsExpanded()) {
        // The pipe level is checked first because it is nested inside the device grid. Focus in a
        // pipe row is also "part of" KemenyKeszulekekView, so checking devices first would choose
        // the device source.
        for (ui::DataGrid *szint : {KeszulekFustcsoView, KemenyKeszulekekView, KemenyFenykepekView, KemenyKiegeszitesView})
            if (Resze(f, szint)) {
                forras = szint->dataSource();
                break;
            }
    }
    // The source is set only when it changes.
    if (KemenyNavigator->dataSource() != forras)
        KemenyNavigator->setDataSource(forras);
    // "Többi szint" shows chimney rows: they are added and removed in the list
    const bool tobbiSzint = TobbiSzintAktiv();
    KemenyNavigator->setButtonAllowed(ui::DbNavigator::Insert, !tobbiSzint);
    KemenyNavigator->setButtonAllowed(ui::DbNavigator::Delete, !tobbiSzint);
}

// ------------------------------------------------------------------ photos

void TMunkalapForm::FenykepBetoltes()
{
    db::DataSet *kemeny = Adatok->KemenyQuery;
    db::DataSet *f = Adatok->KemenyFenykepekQuery;
    // New mode, a closed chimney list or an empty one means there is no chimney to attach a photo
    // to.
    if (m_ujMod || !kemeny->isActive() || kemeny->recordCount() == 0) {
        ui::Dialogs::noData(this);
        return;
    }
    // A chimney still being inserted has no stored row for the photo to belong to.
    if (kemeny->state() == db::DataSet::State::Insert) {
        ui::Dialogs::info(this, QStringLiteral("A kémény még nincs elmentve: előbb mentse el, azután töltsön be hozzá képet."));
        return;
    }
    const QString fajl = ui::Dialogs::openFileName(this, QStringLiteral("Kép betöltése"), {},
                                                   QStringLiteral("Jpg képek (*.jpg *.JPG *.jpeg *.JPEG)"));
    // A cancelled file dialog returns an empty name and nothing changes.
    if (fajl.isEmpty())
        return;
    // the file is only read; a large picture is stored scaled down
    const QByteArray kep = ui::DbImage::readPictureFile(this, fajl, FenykepMaxMeret);
    // A null result stops here, before the photo query is opened or edited.
    if (kep.isNull())
        return;
    if (!f->isActive())
        f->open();
    // A photo already being edited gets its kf_kep overwritten. An empty query appends the first
    // photo. Otherwise the current photo is edited, so its picture is replaced and no new card is
    // added. Nothing is posted here.
    if (!f->isEditing()) {
        if (f->isEmpty())
            f->append(); // the chimney's first photo
        else
            f->edit();
    }
    f->setValue(QStringLiteral("kf_kep"), kep);
    // the navigator's save and cancel act on the photo now pending
    m_kemenyNavigatorFokusz = KemenyFenykepekView->cardView();
    KemenyNavigatorIgazit();
}

void TMunkalapForm::FenykepNagyMeret()
{
    db::DataSet *f = Adatok->KemenyFenykepekQuery;
    // The query must be open, have rows, and hold a picture on the current row.
    if (!f->isActive() || f->isEmpty() || f->isNull(QStringLiteral("kf_kep"))) {
        ui::Dialogs::noData(this);
        return;
    }
    KepMegnyit(QStringLiteral("Kép eredeti méretben"), QStringLiteral("kf_kep"), Adatok->KemenyFenykepekSource);
}

// ------------------------------------------------------------------ windows

void TMunkalapForm::KemenyReszletesMegnyit()
{
    db::DataSet *k = Adatok->KemenyQuery;
    // This uses the same guard as photo loading: no window in new mode or without a current
    // chimney.
    if (m_ujMod || !k->isActive() || k->recordCount() == 0) {
        ui::Dialogs::noData(this);
        return;
    }
    TFormKemenyReszletes::Megnyit(this);
}

void TMunkalapForm::FustcsoBongeszes()
{
    db::DataSet *keszulek = Adatok->KemenyKeszulekekQuery;
    // An unsaved device being inserted is refused too, along with a closed or empty device list.
    if (!keszulek->isActive() || keszulek->recordCount() == 0 || keszulek->state() == db::DataSet::State::Insert) {
        ui::Dialogs::noData(this);
        return;
    }
    db::SqlDataSet *fustcso = Adatok->KemenyKeszulekFustcsoQuery;
    // The shared pipe query is opened if needed, so the window shows the current device's pipes.
    if (!fustcso->isActive())
        fustcso->open();
    // The unique_ptr deletes the window when this function returns after exec.
    auto w = std::make_unique<TAltalanosBongeszesForm>(this);
    w->setObjectName(QStringLiteral("FustcsoBongeszes"));
    w->MyCloseAction = 1;
    // the window works on the worksheet window's own data set, not a copy
    w->AltalanosBongeszesDataSource->setDataSet(fustcso);
    w->AltalanosGrid->addColumn(QStringLiteral("kf_dn"), QStringLiteral("DN"), 100);
    w->AltalanosGrid->addColumn(QStringLiteral("kf_magassag"), QStringLiteral("Magasság"), 340);
    w->AltalanosGrid->addColumn(QStringLiteral("kf_vezhossz"), QStringLiteral("Vez.hossz"), 100);
    w->AlapListaBeallitas();
    w->SetNavigatorFelvitel(false);
    // Only the movement and editing buttons are shown, and adding is switched off just above.
    w->AltalanosNavigator->setVisibleButtons(ui::DbNavigator::movementButtons() | ui::DbNavigator::editingButtons());
    w->CsakKilepesGombLatszik();
    w->KeresesiIndex = 0;
    w->exec();
    // an edit left open in it is the worksheet window's to save or drop
    w->AltalanosBongeszesDataSource->setDataSet(nullptr);
}
