/*
 * Keeps an in-memory map from stiluslap row identifier to a grid row look, and provides the dialog
 * that edits those rows. BetoltAdatBazisbolStilusba rebuilds the map from the table and signals
 * the change, and GetStilusFromAdatbazisAzon reads it. The editor binds its controls to one
 * SqlDataSet, saves font and colour changes at once, reloads the map after each post and delete,
 * and previews the current row with the same conversion. In pick mode StilusLapKivalaszt runs the
 * dialog and reads the choice from globals that done() fills.
 */
#include "stiluslapszerkeszt.h"

#include "ertesito.h"

#include "data/kapcsolat.h"
#include "data/taroltejarasmeghivas.h"
#include "db/datasource.h"
#include "db/dberror.h"
#include "db/sqldataset.h"
#include "widgets/closingguard.h"
#include "widgets/datagrid.h"
#include "widgets/dbcheckbox.h"
#include "widgets/dbcolorcombo.h"
#include "widgets/dbfontcombobox.h"
#include "widgets/dbnavigator.h"
#include "widgets/dbtextedit.h"
#include "widgets/dialogs.h"
#include "widgets/guardedapplication.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVBoxLayout>

#include <functional>
#include <map>

// Filled by done() in pick mode only, and cleared at the start of each StilusLapKivalaszt call.
QString StilusLapKivalasztottNev;
int StilusLapKivalasztottAzon = 0;

namespace {

const QString kAzon = QStringLiteral("Stiluslap_autoinc");
const QString kNev = QStringLiteral("Stiluslap_megnevezes");
const QString kSzin = QStringLiteral("Stiluslap_TextColor");
const QString kHatter = QStringLiteral("Stiluslap_BackGroundColor");
const QString kFont = QStringLiteral("Stiluslap_FontNev");
const QString kFelkover = QStringLiteral("Stiluslap_Font_Bold");
const QString kDolt = QStringLiteral("Stiluslap_Font_Italic");
const QString kAlahuzott = QStringLiteral("Stiluslap_Font_Underline");
const QString kAthuzott = QStringLiteral("Stiluslap_Font_StrikeOut");
constexpr int kFeher = 16777215;

// The run-time repository: one look per stiluslap row, by identifier.
std::map<int, ui::GridRowStyle> &Tarolo()
{
    static std::map<int, ui::GridRowStyle> t;
    return t;
}

// A stored colour, red in the lowest byte. NULL and values outside the
// 24-bit range (the old program's "no colour" and system colours) leave the
// grid's own colour.
QBrush Szin(const QVariant &v)
{
    bool ok = false;
    // NULL becomes -1 so that it fails the range check like a non-number; for example 255 passes
    // to fromValue, while -1 or 0x1000000 give an empty brush.
    const qlonglong n = v.isNull() ? -1 : v.toLongLong(&ok);
    if (!ok || n < 0 || n > 0xFFFFFF)
        return {};
    return QBrush(ui::DbColorCombo::fromValue(int(n)));
}

// A font-style flag is on only when the column holds 1.
bool Be(const QVariant &v)
{
    // The text is trimmed before the compare: " 1 " counts as on, while "2", "true" or "01" count
    // as off.
    return !v.isNull() && v.toString().trimmed() == QLatin1String("1");
}

// The look of one style from its column values (a stored row or the editor's
// buffer), so that the preview shows what the grids paint.
ui::GridRowStyle StilusErtekekbol(const std::function<QVariant(const QString &)> &ertek)
{
    // Either brush may come back empty (NoBrush); MintaFrissit then leaves that palette role
    // alone.
    ui::GridRowStyle s;
    s.foreground = Szin(ertek(kSzin));
    s.background = Szin(ertek(kHatter));
    // Only what the style says is set on the font: the grid's size (and its
    // family when the style names none) stay, as the view resolves the rest.
    QFont f;
    const QString nev = ertek(kFont).toString().trimmed();
    if (!nev.isEmpty())
        f.setFamily(nev);
    f.setBold(Be(ertek(kFelkover)));
    f.setItalic(Be(ertek(kDolt)));
    f.setUnderline(Be(ertek(kAlahuzott)));
    f.setStrikeOut(Be(ertek(kAthuzott)));
    s.font = f;
    // hasFont is set even when no family is named, because the bold, italic, underline and
    // strike-out flags are always decided.
    s.hasFont = true;
    return s;
}

bool &Kivalasztva()
{
    // True only after done() has recorded a pick; reset at the start of StilusLapKivalaszt, so a
    // pick from an earlier run is not reported.
    static bool k = false;
    return k;
}

} // namespace

void BetoltAdatBazisbolStilusba()
{
    // Read whole before the old repository is dropped: a failed read keeps it.
    std::map<int, ui::GridRowStyle> uj;
    std::unique_ptr<QSqlQuery> q = QueryNyit(QStringLiteral("Select * from stiluslap"));
    while (q->next()) {
        const QSqlRecord r = q->record();
        // A duplicate identifier keeps the last row read, and a non-numeric identifier becomes key
        // 0 through toInt.
        uj[r.value(kAzon).toInt()] = StilusErtekekbol([&r](const QString &mezo) { return r.value(mezo); });
    }
    Tarolo().swap(uj);
    // Emitted after the swap, so listeners that call GetStilusFromAdatbazisAzon see the new map.
    emit TErtesito::Peldany().StilusLapokValtoztak();
}

std::optional<ui::GridRowStyle> GetStilusFromAdatbazisAzon(int azon)
{
    const auto it = Tarolo().find(azon);
    if (it == Tarolo().end())
        return std::nullopt;
    return it->second;
}

bool StilusLapKivalaszt(QWidget *szulo)
{
    // The result globals are cleared before the visibility check, so a refused call reports no
    // pick.
    Kivalasztva() = false;
    StilusLapKivalasztottNev.clear();
    StilusLapKivalasztottAzon = 0;
    // Returns false without showing a dialog when the editor is already shown, in either mode.
    if (FormStiluslapSzerkeszt && FormStiluslapSzerkeszt->isVisible())
        return false; // already open: one pick at a time
    TFormStiluslapSzerkeszt *f =
        FormStiluslapSzerkeszt.ensure([szulo] { return new TFormStiluslapSzerkeszt(szulo); });
    // Pick mode must be set before exec(), because done() reads it to decide whether to fill the
    // globals.
    f->KivalasztasMod(true);
    f->exec(); // frees the window (delete on close)
    // done() wrote this flag before the window closed.
    return Kivalasztva();
}

void StiluslapSzerkesztMegnyit(QWidget *szulo)
{
    // A visible editor is brought to the front instead of a second one being opened; this also
    // covers a pick dialog that is already running.
    if (FormStiluslapSzerkeszt && FormStiluslapSzerkeszt->isVisible()) {
        FormStiluslapSzerkeszt->raise();
        FormStiluslapSzerkeszt->activateWindow();
        return;
    }
    TFormStiluslapSzerkeszt *f =
        FormStiluslapSzerkeszt.ensure([szulo] { return new TFormStiluslapSzerkeszt(szulo); });
    // Edit mode: Bezár is shown, and done() leaves the pick globals alone.
    f->KivalasztasMod(false);
    f->exec();
}

// ---------------------------------------------------------------- the editor

TFormStiluslapSzerkeszt::TFormStiluslapSzerkeszt(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormStiluslapSzerkeszt"));
    setWindowTitle(QStringLiteral("Stíluslap szerkeszto"));
    StiluslapQuery = new db::SqlDataSet(this);
    StiluslapQuery->setObjectName(QStringLiteral("StiluslapQuery"));
    StiluslapQuery->setDatabase(MyConnection());
    // Rows are listed by name; setUpdateTable and setKeyFields let the data set write edits back
    // to stiluslap by Stiluslap_autoinc.
    StiluslapQuery->setSql(QStringLiteral("Select * from stiluslap\norder by Stiluslap_megnevezes"));
    StiluslapQuery->setUpdateTable(QStringLiteral("stiluslap"));
    StiluslapQuery->setKeyFields({kAzon});
    StiluslapDataSource = new db::DataSource(StiluslapQuery, this);
    StiluslapDataSource->setAutoEdit(true);

    // A new row gets the prompt name and the kFeher background only when no name is set yet, so
    // the BeforePost name check passes for UjStilus's immediate post.
    StiluslapQuery->addHook(db::DataSet::Event::NewRecord, this, [](db::DataSet &d) {
        if (d.asString(kNev).trimmed().isEmpty()) {
            d.setValue(kNev, QStringLiteral("Írjon be egy megnevezést!"));
            d.setValue(kHatter, kFeher);
        }
    });
    // Throwing db::Abort after the message stops the post when the name is blank, for example
    // after the user deletes the prompt text.
    StiluslapQuery->addHook(db::DataSet::Event::BeforePost, this, [this](db::DataSet &d) {
        if (d.asString(kNev).trimmed().isEmpty()) {
            ui::Dialogs::info(this, QStringLiteral("Írjon be egy megnevezést mentés előtt!"));
            throw db::Abort();
        }
    });
    // Each saved or deleted row reloads the whole map, so GetStilusFromAdatbazisAzon reflects the
    // table right after each post or delete.
    StiluslapQuery->addHook(db::DataSet::Event::AfterPost, this, [](db::DataSet &) { BetoltAdatBazisbolStilusba(); });
    StiluslapQuery->addHook(db::DataSet::Event::AfterDelete, this, [](db::DataSet &) { BetoltAdatBazisbolStilusba(); });

    // felepit binds controls to StiluslapDataSource, so the data set and the source are made
    // first.
    felepit();

    // Only the seven look fields trigger an automatic save; a name change just refreshes the
    // preview and waits for an explicit post.
    connect(StiluslapQuery, &db::DataSet::fieldChanged, this, [this](const QString &mezo) {
        static const QStringList kStilusMezok = {kFont, kFelkover, kDolt, kAlahuzott, kAthuzott, kSzin, kHatter};
        if (kStilusMezok.contains(mezo))
            StilusValtozott();
        MintaFrissit();
    });
    connect(StiluslapQuery, &db::DataSet::afterScroll, this, &TFormStiluslapSzerkeszt::MintaFrissit);
    connect(StiluslapQuery, &db::DataSet::stateChanged, this, &TFormStiluslapSzerkeszt::MintaFrissit);

    // Opened only after felepit, so the bound controls exist; the following MintaFrissit also
    // covers a table with no rows.
    StiluslapQuery->open();
    MintaFrissit();
    // The constructor leaves the dialog in edit mode; callers switch to pick mode afterwards.
    KivalasztasMod(false);
}

TFormStiluslapSzerkeszt::~TFormStiluslapSzerkeszt() = default;

void TFormStiluslapSzerkeszt::felepit()
{
    auto *fo = new QHBoxLayout(this);

    auto *bal = new QVBoxLayout;
    StiluslapLista = new ui::DataGrid(this);
    StiluslapLista->setObjectName(QStringLiteral("StiluslapLista"));
    StiluslapLista->setDataSource(StiluslapDataSource);
    StiluslapLista->addColumn(kNev, QStringLiteral("Megnevezés"));
    StiluslapLista->setReadOnly(true);
    StiluslapLista->setGroupBoxMode(ui::DataGrid::GroupBoxMode::Never);
    StiluslapLista->setColumnAutoWidth(true);
    bal->addWidget(StiluslapLista, 1);
    ListaNavigator = new ui::DbNavigator(StiluslapDataSource, this);
    ListaNavigator->setObjectName(QStringLiteral("ListaNavigator"));
    ListaNavigator->setVisibleButtons(ui::DbNavigator::movementButtons());
    bal->addWidget(ListaNavigator);
    fo->addLayout(bal, 2);

    auto *jobb = new QVBoxLayout;
    auto *nevCsoport = new QGroupBox(QStringLiteral(" Megnevezés "), this);
    auto *nevSor = new QVBoxLayout(nevCsoport);
    MegnevezesEdit = new ui::DbTextEdit(StiluslapDataSource, kNev, nevCsoport);
    MegnevezesEdit->setObjectName(QStringLiteral("MegnevezesEdit"));
    nevSor->addWidget(MegnevezesEdit);
    jobb->addWidget(nevCsoport);

    auto *betuCsoport = new QGroupBox(QStringLiteral(" Betu "), this);
    auto *betuSor = new QHBoxLayout(betuCsoport);
    auto *tipusCsoport = new QGroupBox(QStringLiteral("Típus"), betuCsoport);
    auto *tipusSor = new QVBoxLayout(tipusCsoport);
    FontNevBox = new ui::DbFontComboBox(tipusCsoport);
    FontNevBox->setObjectName(QStringLiteral("FontNevBox"));
    FontNevBox->setField(kFont);
    FontNevBox->setDataSource(StiluslapDataSource);
    tipusSor->addWidget(FontNevBox);
    tipusSor->addStretch();
    betuSor->addWidget(tipusCsoport, 1);
    auto *viselkedes = new QGroupBox(QStringLiteral(" Viselkedés "), betuCsoport);
    auto *viselkedesSor = new QVBoxLayout(viselkedes);
    // Each check box is bound to one flag column, and the reference parameter stores the new
    // widget in the matching member.
    auto doboz = [&](ui::DbCheckBox *&b, const QString &felirat, const QString &mezo, const char *nev) {
        b = new ui::DbCheckBox(felirat, StiluslapDataSource, mezo, viselkedes);
        b->setObjectName(QLatin1String(nev));
        viselkedesSor->addWidget(b);
    };
    doboz(FelkoverBox, QStringLiteral("Félkövér"), kFelkover, "FelkoverBox");
    doboz(DoltBox, QStringLiteral("Dolt"), kDolt, "DoltBox");
    doboz(AlahuzottBox, QStringLiteral("Aláhúzott"), kAlahuzott, "AlahuzottBox");
    doboz(AthuzottBox, QStringLiteral("Áthúzott"), kAthuzott, "AthuzottBox");
    betuSor->addWidget(viselkedes);
    jobb->addWidget(betuCsoport);

    auto szinDoboz = [&](ui::DbColorCombo *&c, const QString &felirat, const QString &mezo, const char *nev) {
        auto *csoport = new QGroupBox(felirat, this);
        auto *sor = new QVBoxLayout(csoport);
        c = new ui::DbColorCombo(StiluslapDataSource, mezo, csoport);
        c->setObjectName(QLatin1String(nev));
        c->setColorName(QColor(255, 0, 0), QStringLiteral("Piros"));
        c->setColorName(QColor(128, 0, 0), QStringLiteral("Barna"));
        c->setColorName(QColor(0, 0, 0), QStringLiteral("Fekete"));
        c->setPlaceholderText(QStringLiteral("Nincs szín kiválasztva"));
        sor->addWidget(c);
        jobb->addWidget(csoport);
    };
    szinDoboz(SzinBox, QStringLiteral(" Szín "), kSzin, "SzinBox");
    szinDoboz(HatterSzinBox, QStringLiteral(" Háttérszín "), kHatter, "HatterSzinBox");

    Minta = new QLabel(QStringLiteral("Minta"), this);
    Minta->setObjectName(QStringLiteral("Minta"));
    Minta->setAlignment(Qt::AlignCenter);
    Minta->setFrameShape(QFrame::StyledPanel);
    Minta->setMinimumHeight(60);
    Minta->setAutoFillBackground(true);
    jobb->addWidget(Minta, 1);

    Navigator = new ui::DbNavigator(StiluslapDataSource, this);
    Navigator->setObjectName(QStringLiteral("Navigator"));
    Navigator->setVisibleButtons({ui::DbNavigator::Insert, ui::DbNavigator::Delete, ui::DbNavigator::Post});
    // Insert is taken over (handled = true) so that a new row goes through UjStilus; Delete and
    // Post keep the navigator's own action.
    connect(Navigator, &ui::DbNavigator::buttonClicked, this, [this](ui::DbNavigator::Button b, bool &handled) {
        if (b == ui::DbNavigator::Insert) {
            handled = true;
            UjStilus();
        }
    });
    jobb->addWidget(Navigator);

    auto *gombok = new QHBoxLayout;
    KivalasztGomb = new QPushButton(QStringLiteral("    Kiválaszt "), this);
    KivalasztGomb->setObjectName(QStringLiteral("KivalasztGomb"));
    MegseGomb = new QPushButton(QStringLiteral("    Mégsem "), this);
    MegseGomb->setObjectName(QStringLiteral("MegseGomb"));
    BezarGomb = new QPushButton(QStringLiteral("    Bezár"), this);
    BezarGomb->setObjectName(QStringLiteral("BezarGomb"));
    for (QPushButton *g : {KivalasztGomb, MegseGomb, BezarGomb}) {
        g->setAutoDefault(false);
        g->setMinimumHeight(32);
    }
    gombok->addStretch();
    gombok->addWidget(KivalasztGomb);
    gombok->addWidget(MegseGomb);
    gombok->addWidget(BezarGomb);
    jobb->addLayout(gombok);
    fo->addLayout(jobb, 3);

    connect(KivalasztGomb, &QPushButton::clicked, this, [this] { Bezar(1); });
    connect(MegseGomb, &QPushButton::clicked, this, [this] { Bezar(0); });
    connect(BezarGomb, &QPushButton::clicked, this, [this] { Bezar(0); });

    resize(997, 562);
}

void TFormStiluslapSzerkeszt::KivalasztasMod(bool be)
{
    m_kivalasztasMod = be;
    KivalasztGomb->setVisible(be);
    MegseGomb->setVisible(be);
    BezarGomb->setVisible(!be);
}

void TFormStiluslapSzerkeszt::UjStilus()
{
    // The NewRecord hook fills the prompt name on insert, so the following post() passes the
    // BeforePost check.
    StiluslapQuery->insert();
    // Saved at once under the prompt name, then open again with the name
    // selected, so that typing replaces it.
    StiluslapQuery->post();
    // edit() reopens the saved row, so the user's typing goes into the same record.
    StiluslapQuery->edit();
    MegnevezesEdit->setFocus();
    MegnevezesEdit->selectAll();
}

// A font or colour change is saved at once; after the editor's own write has
// finished, so the control is not reloaded from inside its change.
void TFormStiluslapSzerkeszt::StilusValtozott()
{
    // A new row's starting values are not a change of the user's.
    if (m_mentesVar || StiluslapQuery->state() != db::DataSet::State::Edit)
        return;
    // The flag lets several field changes from one edit queue a single post.
    m_mentesVar = true;
    // Queued, so the post runs after the control's write has returned; the state is checked again
    // because the row may have been posted or cancelled in the meantime.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_mentesVar = false;
            if (StiluslapQuery->state() == db::DataSet::State::Edit)
                ui::GuardedApplication::guarded([this] { StiluslapQuery->post(); });
        },
        Qt::QueuedConnection);
}

void TFormStiluslapSzerkeszt::MintaFrissit()
{
    // With no open data set or no rows, the sample goes back to the dialog's own text, font and
    // palette.
    const bool vanSor = StiluslapQuery->isActive() && (StiluslapQuery->recordCount() > 0);
    if (!vanSor) {
        Minta->setText(QStringLiteral("Minta"));
        Minta->setFont(font());
        Minta->setPalette(palette());
        return;
    }
    const db::SqlDataSet *q = StiluslapQuery;
    const ui::GridRowStyle s = StilusErtekekbol([q](const QString &mezo) { return q->value(mezo); });
    Minta->setText(StiluslapQuery->asString(kNev));
    // resolve fills what the style leaves unset (the size, and the family when it is blank) from
    // the dialog's font.
    Minta->setFont(s.font.resolve(font()));
    QPalette p = palette();
    // An empty brush leaves that palette role at the dialog's colour; for example, a NULL
    // background keeps the window colour.
    if (s.foreground.style() != Qt::NoBrush)
        p.setBrush(QPalette::WindowText, s.foreground);
    if (s.background.style() != Qt::NoBrush)
        p.setBrush(QPalette::Window, s.background);
    Minta->setPalette(p);
}

void TFormStiluslapSzerkeszt::Bezar(int kivalasztas)
{
    // ClosingGuard covers the grid and the data set; when release() returns false the dialog stays
    // open and nothing is recorded.
    ui::ClosingGuard orseg(this);
    orseg.addGrid(StiluslapLista).add(StiluslapQuery);
    if (!orseg.release())
        return;
    // The pick is stored in the member and read by done(), which runs next.
    m_kivalasztva = kivalasztas == 1;
    done(m_kivalasztva ? QDialog::Accepted : QDialog::Rejected);
}

// Bezar(0) reaches done() instead of QDialog::reject, so closing this way goes through the
// ClosingGuard and is never a pick.
void TFormStiluslapSzerkeszt::reject()
{
    // Escape and the window's close box: saved like "Bezár".
    Bezar(0);
}

void TFormStiluslapSzerkeszt::done(int r)
{
    // The pick is read here: the window is freed once its modal run ends.
    if (!m_kivalasztasMod) {
        QDialog::done(r);
        return;
    }
    // A pick counts only after Kiválaszt and with a current row; for example, Kiválaszt on an
    // empty table gives false, an empty name and 0.
    const bool van = m_kivalasztva && StiluslapQuery->isActive() && StiluslapQuery->recordCount() > 0;
    Kivalasztva() = van;
    StilusLapKivalasztottNev = van ? StiluslapQuery->asString(kNev) : QString();
    StilusLapKivalasztottAzon = van ? StiluslapQuery->asInt(kAzon) : 0;
    // Reset so that a later close of the same window is not taken for a pick.
    m_kivalasztva = false;
    QDialog::done(r);
}
