/*
 * Implements the settings window. Each tab is a group from beallitascsoport; switching tabs
 * reloads one shared data set with that group's rows. Each row's editor code, parsed by
 * TBeallitasEditor::Ertelmez, decides how the value cell edits and which buttons, columns and
 * lookup list appear, and SorBeallit redoes this on every scroll or state change. Text values are
 * written through the data set's kModositas update. Passwords and pictures are written by
 * NyersErtekIr with a locked row check. Hooks refuse read-only rows and over-long text.
 * FuggoModositasRendez settles a pending edit before a tab switch, a reconnect or closing.
 */
#include "app/tbeallitasform.h"

#include "app/kinezetek.h"
#include "app/tadatform.h"

#include "data/aktfelhasznalo.h"
#include "data/inifajlfuggvenyek.h"
#include "data/kapcsolat.h"
#include "db/connection.h"
#include "db/datasource.h"
#include "db/dberror.h"
#include "db/sqldataset.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "generic/ablakpozicio.h"
#include "generic/beallitasertekvalaszt.h"
#include "generic/kepszerkeszt.h"
#include "generic/bekerodialogusok.h"
#include "generic/ekezetetlecserelangolkarakterre.h"
#include "generic/nyomtatovalaszto.h"
#include "generic/stiluslapform.h"
#include "generic/szinekbeallitasa.h"
#include "generic/taltalanosbongeszesform.h"
#include "generic/tformribbonnotepad.h"
#include "generic/viewstilus.h"
#include "widgets/windowclose.h"
#include "widgets/datagrid.h"
#include "widgets/dbnavigator.h"
#include "widgets/dialogs.h"
#include "widgets/gridtableview.h"
#include "widgets/guardedapplication.h"
#include "widgets/lengthlimit.h"
#include "widgets/tabrows.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QTextDocumentFragment>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QShortcut>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <stdexcept>

namespace {

const QString kAzon = QStringLiteral("beallitasok_azon");
const QString kCsoport = QStringLiteral("beallitasok_csoport_azon");
const QString kNev = QStringLiteral("beallitasok_megnevezes");
const QString kCaption = QStringLiteral("beallitasok_caption");
const QString kSzoveg = QStringLiteral("beallitasok_szoveg"); // the value as text
const QString kKep = QStringLiteral("beallitasok_kep");       // the value of a picture row, bytes
const QString kSzerkesztheto = QStringLiteral("beallitasok_IsEditable");
const QString kEditor = QStringLiteral("beallitasok_editor");
const QString kIdo = QStringLiteral("beallitasok_timestamp");
const QString kAfterPost = QStringLiteral("beallitasok_afterpost_proci");
const QString kGombok = QStringLiteral("ExtraGombok");
const QString kIniFajl = QStringLiteral("beallitasok.ini");
const QString kIniSzekcio = QStringLiteral("Általános adatok");
// The same mask the select puts in place of a password that has a value.
const QString kJelszoMaszk = QStringLiteral("********");

// Picture and password values never travel as the text of the row: the one is
// bytes, the other is not shown. Both are written on their own (NyersErtekIr).
const QString kLekerdezes = QStringLiteral(
    "select beallitasok_azon, beallitasok_csoport_azon, beallitasok_megnevezes, beallitasok_caption,"
    " case beallitasok_editor when 'IMAGE' then null when 'PW' then if(beallitasok_ertek is null, null, '********')"
    " else cast(beallitasok_ertek as char) end beallitasok_szoveg,"
    " if(beallitasok_editor = 'IMAGE', beallitasok_ertek, null) beallitasok_kep,"
    " beallitasok_IsEditable, beallitasok_sorrend, beallitasok_oszlop, beallitasok_editor, beallitasok_timestamp,"
    " beallitasok_afterpost_proci from beallitasok"
    " where beallitasok_csoport_azon = (select bcs_azon from beallitascsoport where bcs_megnevezes = :megnevezes)"
    " order by beallitasok_sorrend, beallitasok_azon");

// Read-only rows are refused by the statement too, whatever path posted them.
// Only the value is written: caption and editor are not edited here, and
// writing them back would undo another workstation's change of them. The
// kit compares the value as the select shows it before writing.
const QString kModositas = QStringLiteral(
    "update beallitasok set beallitasok_ertek = if(beallitasok_editor in ('PW', 'IMAGE'), beallitasok_ertek,"
    " :beallitasok_szoveg)"
    " where beallitasok_azon = :OLD_beallitasok_azon and beallitasok_IsEditable <> '0'");
// A new row's value arrives in the text column. The NewRecord hook supplies the group, name,
// editor and order it inserts.
const QString kBeszuras = QStringLiteral(
    "insert into beallitasok (beallitasok_csoport_azon, beallitasok_megnevezes, beallitasok_caption,"
    " beallitasok_ertek, beallitasok_editor, beallitasok_sorrend) values (:beallitasok_csoport_azon,"
    " :beallitasok_megnevezes, :beallitasok_caption, :beallitasok_szoveg, :beallitasok_editor, :beallitasok_sorrend)");

// The operations a "B" row or an after-post name may run.
using Muvelet = std::function<void(TBeallitasForm *)>;
// Built once on first use. Callers test constFind against constEnd, so a name missing from the map
// runs nothing.
const QMap<QString, Muvelet> &Muveletek()
{
    static const QMap<QString, Muvelet> m{
        {QStringLiteral("RiportKivalaszt"),
         [](TBeallitasForm *f) { RiportKivalaszt(f, f->BeallitasQuery, kSzoveg); }},
        {QStringLiteral("AdatBazisUjraBetolt"), [](TBeallitasForm *f) { f->Ujrakapcsolodas(); }},
    };
    return m;
}

// Runs a stored select as one read-only statement.
template <class Fn>
void CsakOlvasva(Fn &&fn)
{
    const QSqlDatabase c = MyConnection();
    db::exec(c, QStringLiteral("start transaction read only"));
    // The guard rolls back on return and on an exception alike. The stored select runs read-only,
    // and a DbError from it still reaches the caller.
    auto vege = qScopeGuard([&] { db::exec(c, QStringLiteral("rollback")); });
    fn();
}

// Rich text is edited as Memo, and the four button-driven types share ButtonEdit. Any type not
// listed, TextEdit and Jelszo included, falls to plain Text.
ui::GridEditorKind RacsSzerkeszto(TBeallitasEditor::Tipus t)
{
    using T = TBeallitasEditor::Tipus;
    using K = ui::GridEditorKind;
    switch (t) {
    case T::Check: return K::Check;
    case T::Memo: return K::Memo;
    case T::Spin: return K::Spin;
    case T::Calc: return K::Calc;
    case T::Rich: return K::Memo;
    case T::Shell: case T::Nyomtato: case T::Sql: case T::Gomb: return K::ButtonEdit;
    case T::Lookup: return K::Lookup;
    case T::RadioGroup: return K::Radio;
    case T::Kep: return K::Image;
    default: return K::Text;
    }
}

} // namespace

// --- the window ------------------------------------------------------------

TBeallitasForm::TBeallitasForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("BeallitasForm"));
    setWindowTitle(QStringLiteral("Beállítások"));

    // One data set, owned by the window, serves every tab. Its :megnevezes parameter is the group
    // name set in CsoportBetolt, and writes are keyed by beallitasok_azon.
    BeallitasQuery = new db::SqlDataSet(MyConnection(), kLekerdezes, this);
    BeallitasQuery->setUpdateTable(QStringLiteral("beallitasok"));
    BeallitasQuery->setKeyFields({kAzon});
    BeallitasQuery->setUpdateSql(kModositas);
    BeallitasQuery->setInsertSql(kBeszuras);
    BeallitasDataSource = new db::DataSource(BeallitasQuery, this);

    auto *fo = new QVBoxLayout(this);
    // top panel
    auto *felso = new QHBoxLayout;
    BezarGomb = new QPushButton(QStringLiteral("Bezár"), this);
    connect(BezarGomb, &QPushButton::clicked, this, [this] { ui::closeWindow(this); });
    felso->addWidget(BezarGomb);
    auto *skinCsoport = new QGroupBox(QStringLiteral(" Program kinézet váltás"), this);
    auto *skinL = new QHBoxLayout(skinCsoport);
    SkinLista = new QComboBox(skinCsoport);
    SkinLista->setObjectName(QStringLiteral("SkinLista"));
    SkinLista->setMaxVisibleItems(30);
    // The combo's index equals the look number. The current look is selected only when the data
    // module exists and holds a valid number; otherwise the first item stays selected.
    for (int i = 0; i < Kinezetek::Darab; ++i)
        SkinLista->addItem(Kinezetek::Felirat(i));
    if (AdatForm && Kinezetek::Ervenyes(AdatForm->AktualisSkin()))
        SkinLista->setCurrentIndex(AdatForm->AktualisSkin());
    // activated fires on a user's choice, not on the setCurrentIndex above, so opening the window
    // does not re-apply the look.
    connect(SkinLista, &QComboBox::activated, this, &TBeallitasForm::SkinValasztas);
    skinL->addWidget(SkinLista);
    felso->addWidget(skinCsoport);
    SzuresRadioGroup = new QGroupBox(QStringLiteral(" Beállítások módosítása:"), this);
    SzuresRadioGroup->setObjectName(QStringLiteral("SzuresRadioGroup"));
    auto *rl = new QHBoxLayout(SzuresRadioGroup);
    auto *normal = new QRadioButton(QStringLiteral("Normál"), SzuresRadioGroup);
    normal->setChecked(true);
    rl->addWidget(normal);
    rl->addWidget(new QRadioButton(QStringLiteral("Képek"), SzuresRadioGroup));
    felso->addWidget(SzuresRadioGroup);

    EgyebGomb = new QToolButton(this);
    EgyebGomb->setText(QStringLiteral("Egyéb funkciók"));
    EgyebGomb->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(EgyebGomb);
    PozicioMentAction = menu->addAction(QStringLiteral("Ablak pozicíó mentése"), this,
                                        [this] { FormPozicioMent(this, objectName()); });
    PozicioAlapAction = menu->addAction(QStringLiteral("Ablak pozíció alap értékre visszaállítása"), this,
                                        [this] { FormPozicioTorol(this, objectName()); });
    menu->addSeparator();
    KeresesAction = menu->addAction(QStringLiteral("F2 - Keresés"), this, &TBeallitasForm::Kereses);
    menu->addSeparator();
    QMenu *rg = menu->addMenu(QStringLiteral("Rendszergazdai parancsok"));
    UjrakapcsolodasAction = rg->addAction(QStringLiteral("Adatbázis kapcsolat újra felépítése"), this,
                                          &TBeallitasForm::Ujrakapcsolodas);
    TesztHibaAction = rg->addAction(QStringLiteral("Teszt hiba generálása"), this, [] {
        throw std::runtime_error(QStringLiteral("Hiba : '%1'").arg(QStringLiteral("Teszt hiba")).toStdString());
    });
    TablazatokAction = menu->addAction(QStringLiteral("Táblázatok beállítása"), this,
                                       [this] { SzinekBeallitasaMegnyit(this); });
    menu->addSeparator();
    BetutipusAction = menu->addAction(QStringLiteral("Táblázatok betűtípusa"), this, [this] {
        TStilusLapForm f(this);
        f.exec();
    });
    HonlapAction = menu->addAction(QStringLiteral("Honlap megnyitása (a beállítás értéke)"), this, [this] {
        // Works only on an open, non-empty list; the current row's text value is passed as the
        // address.
        if (BeallitasQuery->isActive() && !BeallitasQuery->isEmpty())
            HonlapMegnyit(BeallitasQuery->asString(kSzoveg));
    });
    EgyebGomb->setMenu(menu);
    felso->addWidget(EgyebGomb);
    felso->addStretch();
    fo->addLayout(felso);

    // every category in sight: the tabs wrap into further rows
    Fulek = new ui::TabRows(this);
    Fulek->setObjectName(QStringLiteral("Fulek"));
    fo->addWidget(Fulek);

    Splitter = new QSplitter(Qt::Vertical, this);
    auto *leiras = new QGroupBox(QStringLiteral(" Leírás "), Splitter);
    auto *ll = new QVBoxLayout(leiras);
    LeirasMemo = new QPlainTextEdit(leiras);
    LeirasMemo->setReadOnly(true);
    ll->addWidget(LeirasMemo);
    auto *racsResz = new QWidget(Splitter);
    auto *gl = new QVBoxLayout(racsResz);
    gl->setContentsMargins(0, 0, 0, 0);
    BeallitasGrid = new ui::DataGrid(racsResz);
    BeallitasGrid->setObjectName(QStringLiteral("BeallitasGrid"));
    BeallitasGrid->setDataSource(BeallitasDataSource);
    BeallitasGrid->setGroupBoxMode(ui::DataGrid::GroupBoxMode::Never);
    BeallitasGrid->setColumnAutoWidth(true);
    BeallitasGrid->setCellAutoHeight(true);
    BeallitasGrid->setEmptyText(QStringLiteral("<Nincs adat>"));
    BeallitasGrid->addColumn(kCaption, QStringLiteral("Beállítás"), 250).setReadOnly(true);
    // rich values are stored as HTML: the grid shows their text, not the markup
    BeallitasGrid->addColumn(kSzoveg, QStringLiteral("Érték"), 350)
        .setDisplayTextFunction([](const QVariant &, const QString &szoveg) {
            // A value counts as markup only when, once trimmed, it starts with "<" and Qt also
            // takes it for rich text. So "a < b" is shown unchanged, while "<b>Név</b>" shows as
            // "Név".
            return szoveg.trimmed().startsWith(QLatin1Char('<')) && Qt::mightBeRichText(szoveg)
                       ? QTextDocumentFragment::fromHtml(szoveg).toPlainText().trimmed()
                       : szoveg;
        });
    // Picture bytes have a hidden column of their own; SorBeallit shows it only while a picture
    // row is current.
    BeallitasGrid->addColumn(kKep, QStringLiteral("Kép"), 150).setEditorKind(ui::GridEditorKind::Image)
        .setReadOnly(true).setVisible(false);
    BeallitasGrid->addColumn(kEditor, QStringLiteral("Editor")).setVisible(false);
    // Created with both captions; SorBeallit rebuilds it with "..." alone for rows that are not
    // pictures.
    BeallitasGrid->addButtonColumn(kGombok, QString(), {QStringLiteral("..."), QStringLiteral("Kép eredeti méretben")})
        .setWidth(230).setVisible(false);
    BeallitasGrid->addColumn(kIdo, QStringLiteral("Utolsó módosítás"), 130).setReadOnly(true);
    BeallitasGrid->addColumn(kAzon, QStringLiteral("Belső azonosító")).setVisible(false);
    // Each row's editor by its code; the row-dependent parts (choices,
    // lookup list) follow the current row, so other rows show plain values.
    BeallitasGrid->setEditorKindFunction([this](int sor, const QString &mezo, ui::GridEditorKind k) {
        if (mezo != kSzoveg || !BeallitasQuery->isActive())
            return k;
        // The editor code is read from row sor, not from the current row, so each row draws with
        // its own kind.
        const int ef = BeallitasQuery->fieldIndex(kEditor);
        const TBeallitasEditor e = TBeallitasEditor::Ertelmez(BeallitasQuery->rowValue(sor, ef).toString());
        const ui::GridEditorKind kind = RacsSzerkeszto(e.tipus);
        // Radio choices and lookup lists are set on the column for the current row only, so other
        // rows of those kinds are drawn as Text.
        if (sor != BeallitasQuery->recNo()
            && (kind == ui::GridEditorKind::Radio || kind == ui::GridEditorKind::Lookup))
            return ui::GridEditorKind::Text;
        // A picture row's text is null in the select (its bytes are in kKep), so its value cell is
        // drawn as Text.
        return kind == ui::GridEditorKind::Image ? ui::GridEditorKind::Text : kind;
    });
    BeallitasGrid->setEditGuard([this](int sor, const QString &mezo) {
        if (mezo != kSzoveg || !BeallitasQuery->isActive())
            return true;
        const auto t = TBeallitasEditor::Ertelmez(
                           BeallitasQuery->rowValue(sor, BeallitasQuery->fieldIndex(kEditor)).toString()).tipus;
        using T = TBeallitasEditor::Tipus;
        // Only the value cell is judged here. It opens only on rows whose flag is not "0". Rich,
        // password, picture and operation rows are refused here; they change through their
        // buttons, or run an operation.
        return BeallitasQuery->rowValue(sor, BeallitasQuery->fieldIndex(kSzerkesztheto)).toString() != QLatin1String("0")
               && t != T::Rich && t != T::Jelszo && t != T::Kep && t != T::Gomb;
    });
    // The extra-button column and the value cell's ellipsis share one signal, told apart by field;
    // gomb is the button's index, 0 being "...".
    connect(BeallitasGrid, &ui::DataGrid::buttonClicked, this, [this](const QString &mezo, int gomb) {
        if (mezo == kGombok)
            ExtraGombClick(gomb);
        else if (mezo == kSzoveg)
            ErtekGombClick(gomb);
    });
    gl->addWidget(BeallitasGrid);
    BeallitasNavigator = new ui::DbNavigator(racsResz);
    BeallitasNavigator->setObjectName(QStringLiteral("BeallitasNavigator"));
    BeallitasNavigator->setDataSource(BeallitasDataSource);
    BeallitasNavigator->setConfirmDelete(false);
    BeallitasNavigator->setInfoPanelVisible(true);
    BeallitasNavigator->setInfoFormat(QStringLiteral("[RecordIndex] / [RecordCount]"));
    gl->addWidget(BeallitasNavigator);
    Splitter->addWidget(leiras);
    Splitter->addWidget(racsResz);
    Splitter->setStretchFactor(1, 4);
    Splitter->setSizes({90, 500}); // the description is a few lines
    fo->addWidget(Splitter, 1);

    auto *status = new QHBoxLayout;
    StatusPanel = new QLabel(this);
    StatusPanel->setStyleSheet(QStringLiteral("color: blue"));
    status->addWidget(StatusPanel, 1);
    AutomataSzerkesztesCheck = new QCheckBox(QStringLiteral("Automata szerkesztés"), this);
    // Toggling the box re-applies auto-edit to the current row at once.
    connect(AutomataSzerkesztesCheck, &QCheckBox::toggled, this, &TBeallitasForm::SorBeallit);
    status->addWidget(AutomataSzerkesztesCheck);
    fo->addLayout(status);

    // every write path passes here: read-only rows never enter editing
    BeallitasQuery->addHook(db::DataSet::Event::BeforeEdit, this, [this](db::DataSet &) {
        // Throwing db::Abort stops the edit from starting; ModosithatoE(true) has already shown
        // the reason in the status panel.
        if (!ModosithatoE(true))
            throw db::Abort();
    });
    BeallitasQuery->addHook(db::DataSet::Event::BeforePost, this, [this](db::DataSet &d) {
        // The old value is tested, so clearing the flag within the same edit cannot get a
        // read-only row posted. Inserts are not tested, since new rows start with "1".
        if (d.state() == db::DataSet::State::Edit && d.oldValue(kSzerkesztheto).toString() == QLatin1String("0")) {
            ui::Dialogs::warning(this, QStringLiteral("Ez a beállítás nem módosítható!"));
            throw db::Abort();
        }
        const TBeallitasEditor e = TBeallitasEditor::Ertelmez(d.asString(kEditor));
        // For example, with a limit of 20 a 21-character value is refused here with a message, and
        // the post does not reach the database.
        if (e.tipus == TBeallitasEditor::Tipus::TextEdit && d.asString(kSzoveg).size() > e.hossz) {
            ui::Dialogs::warning(this, QStringLiteral("Az érték legfeljebb %1 karakter lehet!").arg(e.hossz));
            throw db::Abort();
        }
    });
    BeallitasQuery->addHook(db::DataSet::Event::NewRecord, this, [this](db::DataSet &d) {
        // A new row belongs to the open tab's group and takes the editor chosen in CsoportBetolt.
        d.setValue(kCsoport, m_csoportAzon);
        d.setValue(kNev, AktualisCsoport());
        d.setValue(kEditor, m_ujSorEditor);
        d.setValue(kSzerkesztheto, QStringLiteral("1"));
        // new rows go to the end of the list
        int utolso = 0;
        const int f = d.fieldIndex(QStringLiteral("beallitasok_sorrend"));
        // One past the largest order among the loaded rows. Rows with 1, 5 and 3 give the new row
        // 6; an empty list gives 1.
        for (int i = 0; i < d.recordCount(); ++i)
            utolso = qMax(utolso, d.rowValue(i, f).toInt());
        d.setValue(f, utolso + 1);
    });
    // Posts made through the grid also run the row's after-post operation.
    BeallitasQuery->addHook(db::DataSet::Event::AfterPost, this, [this](db::DataSet &d) { PostUtan(d); });
    // Scrolling and every state change (edit, insert, post, cancel) both re-fit the editors,
    // buttons and status to the row.
    connect(BeallitasQuery, &db::DataSet::afterScroll, this, &TBeallitasForm::SorBeallit);
    connect(BeallitasQuery, &db::DataSet::stateChanged, this, &TBeallitasForm::SorBeallit);
    // the length of a TextEdit row holds in its cell editor too
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *uj) {
        // focusChanged fires for any widget in the program; only a line edit inside this grid is a
        // cell editor to limit. Any other widget is ignored.
        auto *le = qobject_cast<QLineEdit *>(uj);
        if (!le || !BeallitasGrid->isAncestorOf(le))
            return;
        const TBeallitasEditor e = AktualisEditor();
        if (e.tipus == TBeallitasEditor::Tipus::TextEdit)
            ui::limitLength(le, e.hossz); // refused with a word, never cut
    });

    // F2 searches wherever the focus is in the window (the grid's F2 included)
    auto *f2 = new QShortcut(QKeySequence(Qt::Key_F2), this, this, &TBeallitasForm::Kereses, Qt::WidgetWithChildrenShortcut);
    f2->setObjectName(QStringLiteral("KeresesF2"));

    // Filled before currentChanged is connected, so the first group is loaded once, by
    // FulekFeltolt itself.
    FulekFeltolt();
    connect(Fulek, &ui::TabRows::currentChanged, this, &TBeallitasForm::FulValtas);
    // The table-settings action needs a _gridek table in the current schema; without one it stays
    // disabled.
    QSqlQuery gq = db::exec(MyConnection(),
                            QStringLiteral("select count(*) from information_schema.tables"
                                           " where table_schema = database() and table_name = '_gridek'"));
    TablazatokAction->setEnabled(gq.next() && gq.value(0).toInt() > 0);
    FormPozicioBetolt(this, objectName());
}

TBeallitasForm::~TBeallitasForm() = default;

QSize TBeallitasForm::sizeHint() const
{
    return QSize(1000, 700);
}

// Tab texts are the group names, in the groups' own order. A tab's text is the key CsoportBetolt
// loads by and CsoportMegnyit searches for.
void TBeallitasForm::FulekFeltolt()
{
    QSqlQuery q = db::exec(MyConnection(),
                           QStringLiteral("select bcs_megnevezes from beallitascsoport order by bcs_sorrend, bcs_azon"));
    const QSignalBlocker b(Fulek);
    while (q.next())
        Fulek->addTab(q.value(0).toString());
    // With no groups nothing is loaded, and the data set stays closed.
    if (Fulek->count() > 0) {
        Fulek->setCurrentIndex(0);
        m_aktFul = 0;
        CsoportBetolt();
    }
}

QString TBeallitasForm::AktualisCsoport() const
{
    // A negative m_aktFul gives an empty name, which CsoportBetolt treats as an unknown group.
    return m_aktFul >= 0 ? Fulek->tabText(m_aktFul) : QString();
}

// Settles a pending edit before anything that reloads or leaves the row. Returns true when no edit
// remains open, and false when saving failed.
bool TBeallitasForm::FuggoModositasRendez()
{
    if (!BeallitasQuery->isActive())
        return true;
    // An open cell editor's text is pushed into the data set first. Otherwise a typed value could
    // read as unmodified and be cancelled below.
    BeallitasGrid->commitOpenEditor();
    if (!BeallitasQuery->isEditing())
        return true;
    // An edit without a change is cancelled without asking.
    if (!BeallitasQuery->isModified()) {
        BeallitasQuery->cancel();
        return true;
    }
    // Answering no discards the change, and that still counts as settled.
    if (!ui::Dialogs::question(this, QStringLiteral("A beállítás módosítását menti?"), QStringLiteral("Figyelmeztetés"),
                               true)) {
        BeallitasQuery->cancel();
        return true;
    }
    // A failed post (a hook's Abort or a database error) is reported here rather than thrown. The
    // data set stays in edit, so false is returned and the caller keeps its tab or window.
    try {
        BeallitasQuery->post();
    } catch (...) {
        ui::GuardedApplication::reportCurrentException();
    }
    return !BeallitasQuery->isEditing();
}

void TBeallitasForm::FulValtas(int index)
{
    // A signal for the tab already loaded does nothing.
    if (index == m_aktFul)
        return;
    // When the pending edit could not be saved, the tab bar goes back to the old tab. Signals are
    // blocked meanwhile so this slot is not re-entered.
    if (!FuggoModositasRendez()) {
        const QSignalBlocker b(Fulek);
        Fulek->setCurrentIndex(m_aktFul);
        return;
    }
    m_aktFul = index;
    CsoportBetolt();
}

bool TBeallitasForm::CsoportMegnyit(const QString &nev)
{
    for (int i = 0; i < Fulek->count(); ++i)
        if (Fulek->tabText(i).compare(nev, Qt::CaseInsensitive) == 0) {
            if (i != m_aktFul) {
                Fulek->setCurrentIndex(i);
                // Changing the index runs FulValtas, which may refuse; whether the switch happened
                // is read back from m_aktFul.
                return m_aktFul == i;
            }
            // The tab already open is reloaded, but only after its pending edit is settled.
            if (!FuggoModositasRendez())
                return false;
            CsoportBetolt();
            return true;
        }
    return false;
}

// Loads the group by its name. The data set is closed, given the new name and reopened, and the
// navigator, grid permissions and new-row editor are set to fit the group.
void TBeallitasForm::CsoportBetolt()
{
    const QString nev = AktualisCsoport();
    QSqlQuery q = db::exec(MyConnection(),
                           QStringLiteral("select bcs_azon, bcs_csoportleiras, bcs_IsBovitheto, bcs_editor"
                                          " from beallitascsoport where bcs_megnevezes = :nev"),
                           {{QStringLiteral("nev"), nev}});
    QString alapEditor;
    if (q.next()) {
        m_csoportAzon = q.value(0).toInt();
        LeirasMemo->setPlainText(q.value(1).toString());
        m_bovitheto = q.value(2).toString() == QLatin1String("1");
        alapEditor = q.value(3).toString();
    } else {
        m_csoportAzon = 0;
        LeirasMemo->clear();
        m_bovitheto = false;
    }
    // Insert, append and delete are offered only in extensible groups. The caption column is shown
    // only in the others.
    BeallitasNavigator->setButtonVisible(ui::DbNavigator::Insert, m_bovitheto);
    BeallitasNavigator->setButtonVisible(ui::DbNavigator::Append, m_bovitheto);
    BeallitasNavigator->setButtonVisible(ui::DbNavigator::Delete, m_bovitheto);
    BeallitasGrid->setAllowInsert(m_bovitheto);
    BeallitasGrid->setAllowDelete(m_bovitheto);
    BeallitasGrid->column(kCaption)->setVisible(!m_bovitheto);
    BeallitasQuery->close();
    BeallitasQuery->setParam(QStringLiteral("megnevezes"), nev);
    BeallitasQuery->open();
    m_ujSorEditor.clear();
    // A new row's editor is the first loaded row's. It falls back to the group's bcs_editor when
    // the list is empty or that row has none. Other groups leave it empty.
    if (m_bovitheto) {
        m_ujSorEditor = BeallitasQuery->isEmpty() ? QString()
                                                  : BeallitasQuery->rowValue(0, BeallitasQuery->fieldIndex(kEditor)).toString();
        if (m_ujSorEditor.isEmpty())
            m_ujSorEditor = alapEditor;
    }
    // Fits the editors and buttons to the first row of the newly loaded group.
    SorBeallit();
}

TBeallitasEditor TBeallitasForm::AktualisEditor() const
{
    // A default TBeallitasEditor for a closed or empty list; callers only compare its tipus.
    if (!BeallitasQuery->isActive() || BeallitasQuery->isEmpty())
        return {};
    return TBeallitasEditor::Ertelmez(BeallitasQuery->asString(kEditor));
}

// A row being inserted is always writable. Otherwise a row is writable unless its flag is the text
// "0", so a null flag counts as writable. With szol, the reason for a refusal goes to the status
// panel.
bool TBeallitasForm::ModosithatoE(bool szol)
{
    if (!BeallitasQuery->isActive() || BeallitasQuery->isEmpty())
        return false;
    if (BeallitasQuery->state() == db::DataSet::State::Insert)
        return true;
    const bool ok = BeallitasQuery->asString(kSzerkesztheto) != QLatin1String("0");
    if (!ok && szol)
        StatusPanel->setText(QStringLiteral("Ez a beállítás nem módosítható."));
    return ok;
}

void TBeallitasForm::SorBeallit()
{
    if (!BeallitasQuery->isActive())
        return;
    using T = TBeallitasEditor::Tipus;
    const TBeallitasEditor e = AktualisEditor();
    const bool szerkesztheto = !BeallitasQuery->isEmpty() && ModosithatoE(false);
    // Rich rows change only through the notepad button, so the navigator's edit button is off for
    // them.
    BeallitasNavigator->setButtonAllowed(ui::DbNavigator::Edit, szerkesztheto && e.tipus != T::Rich);
    BeallitasDataSource->setAutoEdit(szerkesztheto && AutomataSzerkesztesCheck->isChecked());
    // An empty list shows no message; a read-only row shows one.
    StatusPanel->setText(szerkesztheto || BeallitasQuery->isEmpty() ? QString()
                                                                    : QStringLiteral("Ez a beállítás nem módosítható."));
    ui::GridColumn *gombok = BeallitasGrid->column(kGombok);
    const bool extra = e.tipus == T::Rich || e.tipus == T::Kep || e.tipus == T::Jelszo;
    if (gombok->isVisible() != extra)
        gombok->setVisible(extra);
    // "Kép eredeti méretben" belongs to pictures; other rows keep only "..."
    const QStringList feliratok = e.tipus == T::Kep
                                      ? QStringList{QStringLiteral("..."), QStringLiteral("Kép eredeti méretben")}
                                      : QStringList{QStringLiteral("...")};
    // The button column is added again under the same field with the new captions. Moving from a
    // picture row to a password row, for example, leaves "..." alone at width 60.
    if (extra && gombok->buttonCaptions() != feliratok)
        BeallitasGrid->addButtonColumn(kGombok, QString(), feliratok).setWidth(e.tipus == T::Kep ? 230 : 60);
    ui::GridColumn *kep = BeallitasGrid->column(kKep);
    const bool kepSor = e.tipus == T::Kep;
    // Runs only when the row kind changes between picture and other. Picture rows get a fixed
    // 50-pixel height, and other rows go back to growing with their text.
    if (kep->isVisible() != kepSor) {
        kep->setVisible(kepSor);
        // pictures get 50-pixel rows; otherwise rows grow with their text
        BeallitasGrid->setCellAutoHeight(!kepSor);
        QHeaderView *h = BeallitasGrid->tableView()->verticalHeader();
        if (kepSor) {
            h->setSectionResizeMode(QHeaderView::Fixed);
            h->setDefaultSectionSize(50);
            for (int i = 0; i < h->count(); ++i)
                h->resizeSection(i, 50);
        } else {
            h->setSectionResizeMode(QHeaderView::Interactive);
        }
    }
    // the row-dependent parts of the value's editor
    ui::GridColumn *ertek = BeallitasGrid->column(kSzoveg);
    switch (e.tipus) {
    // The stored choices fill the value column's radio editor.
    case T::RadioGroup: {
        QList<QPair<QVariant, QString>> v;
        QStringList feliratok;
        for (const auto &p : e.valasztasok) {
            v.append({p.first, p.second});
            feliratok << p.second;
        }
        // re-applying columns costs a layout pass: only when they differ
        if (ertek->items() != feliratok || ertek->itemValues().size() != v.size())
            ertek->setRadioItems(v);
        break;
    }
    case T::Lookup:
        LookupBeallit(e);
        break;
    // These types give the value cell an ellipsis button, and its click arrives in ErtekGombClick.
    case T::Shell: case T::Nyomtato: case T::Sql: case T::Gomb:
        if (!ertek->hasEllipsis())
            ertek->setButtons(true);
        break;
    default:
        break;
    }
    // a lookup list shows its names only on its own row: the column's other
    // rows hold values of their own
    if (e.tipus != T::Lookup)
        LookupElenged();
}

// Detaches the lookup list from the value column and returns the column to text. The list itself
// stays in m_lookup for reuse.
void TBeallitasForm::LookupElenged()
{
    ui::GridColumn *ertek = BeallitasGrid->column(kSzoveg);
    if (ertek->lookupDataSet()) {
        ertek->setLookup(nullptr, {}, {});
        ertek->setEditorKind(ui::GridEditorKind::Text);
    }
}

void TBeallitasForm::LookupBeallit(const TBeallitasEditor &e)
{
    ui::GridColumn *ertek = BeallitasGrid->column(kSzoveg);
    // The loaded list is reused while the SQL text is the same. The column is re-attached only
    // when it was detached (by LookupElenged on another row) or its fields differ.
    if (m_lookup && m_lookupSql == e.sql) {
        if (ertek->lookupDataSet() != m_lookup || ertek->lookupKeyField() != e.mezo
            || ertek->lookupListField() != e.listaMezo)
            ertek->setLookup(m_lookup, e.mezo, e.listaMezo);
        return;
    }
    LookupElenged();
    QString hiba;
    // The stored SQL must pass EgySelectE as one select before it runs; otherwise the reason goes
    // to the status panel and the column stays text.
    if (!EgySelectE(e.sql, &hiba)) {
        StatusPanel->setText(QStringLiteral("Hiba: ") + hiba);
        return;
    }
    // The new list is opened before the old one is deleted, so failing SQL leaves m_lookup and
    // m_lookupSql as they were.
    auto *uj = new db::SqlDataSet(MyConnection(), e.sql, this);
    try {
        CsakOlvasva([&] { uj->open(); });
    } catch (const db::DbError &h) {
        delete uj;
        ui::Dialogs::error(this, QStringLiteral("Hiba: ") + h.text());
        return;
    }
    delete m_lookup;
    m_lookup = uj;
    m_lookupSql = e.sql;
    ertek->setLookup(m_lookup, e.mezo, e.listaMezo);
}

// Text values go through the data set. It enters edit if needed and posts at once, so the hooks
// and kModositas apply, and a failed post throws to the caller.
void TBeallitasForm::ErtekIr(const QVariant &ertek)
{
    if (!ModosithatoE(true))
        return;
    if (!BeallitasQuery->isEditing())
        BeallitasQuery->edit();
    BeallitasQuery->setValue(kSzoveg, ertek);
    BeallitasQuery->post();
}

void TBeallitasForm::NyersErtekIr(const QVariant &ertek)
{
    if (!ModosithatoE(true))
        return;
    // The raw value is written outside the data set, so any open edit of the row is dropped first.
    if (BeallitasQuery->isEditing())
        BeallitasQuery->cancel();
    // Not through the data set's own check (the value is not read as it is
    // stored): the row is compared here with what was read, its time stamp
    // and a picture's bytes or whether a password was set, so that another
    // workstation's change is reported rather than overwritten.
    const QVariant azon = BeallitasQuery->value(kAzon);
    const QDateTime olvasottIdo = BeallitasQuery->value(kIdo).toDateTime();
    const QByteArray olvasottKep = BeallitasQuery->value(kKep).toByteArray();
    // True when neither text nor picture was read, that is, when the stored value was null.
    const bool olvasottUres = BeallitasQuery->isNull(kSzoveg) && BeallitasQuery->isNull(kKep);
    // The select takes the row with "for update" in the same transaction, so the row is locked
    // between the check and the write.
    db::Transaction::run(MyConnection(), [&] {
        QSqlQuery q = db::exec(MyConnection(),
                               QStringLiteral("select beallitasok_timestamp, beallitasok_ertek, beallitasok_editor"
                                              " from beallitasok where beallitasok_azon = :azon for update"),
                               {{QStringLiteral("azon"), azon}});
        if (!q.next())
            throw db::RowChangedError(db::RowChangedError::Kind::Deleted);
        const bool kep = q.value(2).toString() == QLatin1String("IMAGE");
        // A picture row compares its stored bytes; other rows compare only whether a value exists,
        // since the read text is a mask. For example, a password set elsewhere since the read
        // turns null into non-null and is reported as changed, as is any newer time stamp.
        const bool valtozott = q.value(0).toDateTime() != olvasottIdo
            || (kep ? q.value(1).toByteArray() != olvasottKep : q.value(1).isNull() != olvasottUres);
        if (valtozott)
            throw db::RowChangedError(db::RowChangedError::Kind::Changed);
        // Read-only rows are refused by the statement on this path too.
        db::exec(MyConnection(),
                 QStringLiteral("update beallitasok set beallitasok_ertek = :ertek"
                                " where beallitasok_azon = :azon and beallitasok_IsEditable <> '0'"),
                 {{QStringLiteral("ertek"), ertek}, {QStringLiteral("azon"), azon}});
    });
    // Reloads the row to show the new time stamp, mask or picture. Then it runs the after-post
    // operation itself, since no post of the data set took place.
    BeallitasQuery->reloadRow();
    PostUtan(*BeallitasQuery);
}

// Runs the row's after-post operation by name. An empty or unknown name does nothing, and
// RiportKivalaszt is never run from here.
void TBeallitasForm::PostUtan(db::DataSet &d)
{
    const QString nev = d.asString(kAfterPost).trimmed();
    const auto m = Muveletek().constFind(nev);
    if (!nev.isEmpty() && m != Muveletek().constEnd() && nev != QLatin1String("RiportKivalaszt"))
        (*m)(this);
}

void TBeallitasForm::ExtraGombClick(int gomb)
{
    using T = TBeallitasEditor::Tipus;
    const TBeallitasEditor e = AktualisEditor();
    // Button 0 ("...") edits rich text, sets a password or loads a picture; button 1 exists only
    // on picture rows and shows the picture at full size.
    if (e.tipus == T::Rich && gomb == 0) {
        if (!FuggoModositasRendez() || !ModosithatoE(true))
            return;
        // The notepad edits the row's value in place and deals with its post;
        // it opens editable whether or not "Automata szerkesztés" is ticked
        // (the button is the way rich values are changed).
        if (!BeallitasQuery->isEditing())
            BeallitasQuery->edit();
        RichTextSzerkesztes(QStringLiteral("Szerkesztés"), kSzoveg, BeallitasDataSource, 800, 1200);
        // If the notepad returns with the row still in edit and unchanged, the edit opened above
        // is cancelled.
        if (BeallitasQuery->state() == db::DataSet::State::Edit && !BeallitasQuery->isModified())
            BeallitasQuery->cancel();
    } else if (e.tipus == T::Jelszo && gomb == 0) {
        if (!FuggoModositasRendez() || !ModosithatoE(true))
            return;
        const QString j = SzovegBekeres(QStringLiteral("Új jelszó:"), QString(), true);
        // NemIrtamBele marks a cancelled prompt. A password is written as UTF-8 bytes through
        // NyersErtekIr, never through the grid.
        if (j != NemIrtamBele)
            NyersErtekIr(j.toUtf8());
    } else if (e.tipus == T::Kep && gomb == 0) {
        // No save prompt is needed here: NyersErtekIr cancels any open edit before writing.
        if (!ModosithatoE(true))
            return;
        const QString f = ui::Dialogs::openFileName(this, QStringLiteral("Kép betöltése"), QString(),
                                                    QStringLiteral("Jpg képek (*.jpg)"));
        if (!f.isEmpty())
            KepBetolt(f);
    } else if (e.tipus == T::Kep && gomb == 1) {
        KepMegnyit(QStringLiteral("Kép eredeti méretben"), kKep, BeallitasDataSource);
    }
}

// Stores the file's own bytes, once Qt has confirmed it can decode them as an image. Returns false
// when the row is not a writable picture row or the file cannot be read or decoded.
bool TBeallitasForm::KepBetolt(const QString &fajl)
{
    if (AktualisEditor().tipus != TBeallitasEditor::Tipus::Kep || !ModosithatoE(true))
        return false;
    QFile f(fajl);
    if (!f.open(QIODevice::ReadOnly)) {
        ui::Dialogs::warning(this, QStringLiteral("A kép nem olvasható: %1").arg(fajl));
        return false;
    }
    const QByteArray b = f.readAll();
    QPixmap p;
    if (!p.loadFromData(b)) {
        ui::Dialogs::warning(this, QStringLiteral("A fájl nem kép: %1").arg(fajl));
        return false;
    }
    NyersErtekIr(b);
    return true;
}

// The button's index is ignored; the row's editor type decides what the ellipsis does.
void TBeallitasForm::ErtekGombClick(int)
{
    using T = TBeallitasEditor::Tipus;
    const TBeallitasEditor e = AktualisEditor();
    if (!ModosithatoE(true))
        return;
    switch (e.tipus) {
    case T::Gomb: {
        // The operation named in the editor code runs; an unknown name does nothing.
        const auto m = Muveletek().constFind(e.muvelet);
        if (m != Muveletek().constEnd())
            (*m)(this);
        break;
    }
    case T::Nyomtato: {
        const QString n = NyomtatasKivalaszt(this);
        if (!n.isEmpty())
            ErtekIr(n);
        break;
    }
    case T::Shell: {
        // The folder dialog starts at the current value.
        const QString m = ui::Dialogs::existingDirectory(this, QStringLiteral("Mappa kiválasztása"),
                                                         BeallitasQuery->asString(kSzoveg));
        if (!m.isEmpty())
            ErtekIr(m);
        break;
    }
    case T::Sql:
        SqlValaszto(e);
        break;
    default:
        break;
    }
}

// Shows the stored select in a browse window and writes the chosen row's e.mezo field, as text,
// into the setting.
void TBeallitasForm::SqlValaszto(const TBeallitasEditor &e)
{
    QString hiba;
    if (!EgySelectE(e.sql, &hiba)) {
        ui::Dialogs::error(this, QStringLiteral("Hiba: ") + hiba);
        return;
    }
    TAltalanosBongeszesForm w(this);
    w.setWindowTitle(e.cim);
    w.resize(800, 600);
    // The window-position key is the title with its accents replaced and every character other
    // than a letter removed.
    w.AblakPozicioMentesiNev = EkezetetLecserelAngolKarakterre(e.cim).remove(QRegularExpression(QStringLiteral("[^A-Za-z]")));
    w.AltalanosBongeszesQuery->setSql(e.sql);
    try {
        CsakOlvasva([&] { w.AltalanosBongeszesQuery->open(); });
    } catch (const db::DbError &h) {
        ui::Dialogs::error(this, QStringLiteral("Hiba: ") + h.text());
        return;
    }
    // The field to return must be in the result, checked before the window opens.
    if (!w.AltalanosBongeszesQuery->hasField(e.mezo)) {
        ui::Dialogs::error(this, QStringLiteral("Hiba: nincs ilyen mező: %1").arg(e.mezo));
        return;
    }
    w.MyCloseAction = 1;
    w.AlapListaBeallitas(true);
    w.CsakKilepesGombLatszik();
    w.AltalanosGrid->bestFit();
    w.exec();
    // KivalasztGombTag 1 marks a choice; anything else, or an empty result, writes nothing.
    if (w.KivalasztGombTag != 1 || w.AltalanosBongeszesQuery->isEmpty())
        return;
    ErtekIr(w.AltalanosBongeszesQuery->value(e.mezo).toString());
}

void TBeallitasForm::Kereses()
{
    const QString szoveg = SzovegBekeres(QStringLiteral("Írja be a keresndő beállítás szövegét:"), QString());
    // A cancelled prompt searches nothing.
    if (szoveg == NemIrtamBele)
        return;
    TAltalanosBongeszesForm w(this);
    w.setWindowTitle(QStringLiteral("Beállítás keresés / Feltétel: like \"%") + szoveg + QStringLiteral("%\""));
    w.resize(900, 600);
    w.AblakPozicioMentesiNev = QStringLiteral("BeallitasKereses");
    db::SqlDataSet *q = w.AltalanosBongeszesQuery;
    // passwords and pictures are neither shown nor matched by their values
    q->setSql(QStringLiteral(
        "select bcs_megnevezes, beallitasok_caption, beallitasok_megnevezes,"
        " case beallitasok_editor when 'PW' then '********' when 'IMAGE' then '' else cast(beallitasok_ertek as char) end"
        " beallitasok_ertek, beallitasok_timestamp, bcs_azon, beallitasok_azon"
        " from beallitasok join beallitascsoport on bcs_azon = beallitasok_csoport_azon"
        " where coalesce(bcs_megnevezes, '') <> ''"
        " and (beallitasok_caption like :m1 escape '\\\\' or beallitasok_megnevezes like :m2 escape '\\\\'"
        " or (coalesce(beallitasok_editor, '') not in ('PW', 'IMAGE') and cast(beallitasok_ertek as char) like :m3 escape '\\\\'))"
        " order by bcs_megnevezes, beallitasok_caption"));
    // LikeMinta makes the pattern from the typed text; the same pattern fills all three
    // parameters, with a backslash as the escape character.
    const QString minta = LikeMinta(szoveg);
    q->setParam(QStringLiteral("m1"), minta);
    q->setParam(QStringLiteral("m2"), minta);
    q->setParam(QStringLiteral("m3"), minta);
    try {
        q->open();
    } catch (const db::DbError &h) {
        ui::Dialogs::error(this, QStringLiteral("Hiba: ") + h.text());
        return;
    }
    ui::DataGrid *g = w.AltalanosGrid;
    g->addColumn(QStringLiteral("bcs_megnevezes"), QStringLiteral("Csoport"), 150).setReadOnly(true);
    g->addColumn(kCaption, QStringLiteral("Megnevezés"), 200).setReadOnly(true);
    g->addColumn(kNev, QStringLiteral("Belső megnevezés"), 200).setReadOnly(true);
    w.OszlopSzerkesztotBeallit_Memo(g->addColumn(QStringLiteral("beallitasok_ertek"), QStringLiteral("Érték"), 150)
                                        .setReadOnly(true));
    g->addColumn(kIdo, QStringLiteral("Időbélyeg")).setVisible(false);
    g->addColumn(QStringLiteral("bcs_azon"), QStringLiteral("Csoport azon")).setVisible(false);
    g->addColumn(kAzon, QStringLiteral("Belső azon")).setVisible(false);
    w.KeresesiIndex = 1;
    w.MyCloseAction = 1;
    w.AlapListaBeallitas(true);
    w.KivalasztGomb->setText(QStringLiteral("   Kiválaszt"));
    w.MegseGomb->setText(QStringLiteral("   Mégsem"));
    w.exec();
    if (w.KivalasztGombTag != 1 || q->isEmpty())
        return;
    const QString csoport = q->asString(QStringLiteral("bcs_megnevezes"));
    const QVariant azon = q->value(kAzon);
    // The found row's group is opened first, which a pending edit may refuse; only then is the row
    // located in it.
    if (CsoportMegnyit(csoport))
        BeallitasQuery->locate(kAzon, azon);
}

void TBeallitasForm::SkinValasztas(int index)
{
    // The combo's index is the look number, so anything outside the valid range is ignored.
    if (!Kinezetek::Ervenyes(index))
        return;
    if (AdatForm)
        AdatForm->SkinBeallit(index);
    // The number goes to beallitasok.ini twice, once under "Skin" and once under "Skin_" followed
    // by the login name.
    IniIntegerIr(kIniFajl, kIniSzekcio, QStringLiteral("Skin"), true, index);
    IniIntegerIr(kIniFajl, kIniSzekcio, QStringLiteral("Skin_") + AktFelhasznalo.LoginNev, true, index);
}

void TBeallitasForm::Ujrakapcsolodas()
{
    // A pending edit is settled before the connection goes; if it cannot be, nothing happens.
    if (!FuggoModositasRendez())
        return;
    db::reconnect(MyConnectionNev);
    // The current row's id is kept so that the same row is found again after the group is
    // reloaded.
    const QVariant azon = BeallitasQuery->isEmpty() ? QVariant() : BeallitasQuery->value(kAzon);
    CsoportBetolt();
    if (azon.isValid())
        BeallitasQuery->locate(kAzon, azon);
    StatusPanel->setText(QStringLiteral("Az adatbázis kapcsolat újra felépült."));
}

void TBeallitasForm::keyPressEvent(QKeyEvent *e)
{
    QWidget::keyPressEvent(e);
}

void TBeallitasForm::closeEvent(QCloseEvent *e)
{
    // The window stays open while a pending edit could not be saved.
    if (!FuggoModositasRendez()) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}
