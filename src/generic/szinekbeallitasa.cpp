/*
 * Builds and drives the grid-look editor: a TAltalanosBongeszesForm opened on every row of
 * _gridek, whose upper grid gets one typed column for each look setting the table actually has.
 * Row-level settings are edited in the cells and saved through the dataset. The menu scheme and
 * the window background belong to all rows that share a g_form_name, so they are written with
 * direct update statements, and the dataset is then refreshed to show them. The bar buttons and
 * the scheme button reach the functions below through a QPointer, and each database step runs
 * inside Vedett, which turns refused statements into error dialogs.
 */
#include "szinekbeallitasa.h"

#include "jogosultsagok.h"
#include "taltalanosbongeszesform.h"

#include "data/kapcsolat.h"
#include "db/datasource.h"
#include "db/dberror.h"
#include "db/sqldataset.h"
#include "db/statement.h"
#include "widgets/datagrid.h"
#include "widgets/dialogs.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QMetaObject>
#include <QPointer>

#include <functional>
#include <memory>

namespace {

// Table, key column, window and view name columns, and the two window-wide columns (menu scheme
// and background); kBar is the caption of the run-time bar that holds the Visszaállítás and Törlés
// buttons.
const QString kTabla = QStringLiteral("_gridek");
const QString kKulcs = QStringLiteral("g_autoinc");
const QString kFormNev = QStringLiteral("g_form_name");
const QString kViewNev = QStringLiteral("g_view_name");
const QString kSema = QStringLiteral("g_ribbon_sema");
const QString kHatter = QStringLiteral("g_layout_hatter_color");
const QString kBar = QStringLiteral("Egyéb");

// What "Visszaállítás" writes into a row's own columns (the footer columns
// only where the table has them).
const QList<QPair<QString, QVariant>> &AlapErtekek()
{
    // Built once on first use and shared. SzinekVisszaallitas walks it in order and skips any
    // column the dataset lacks, so a table without the footer columns still gets the rest reset.
    static const QList<QPair<QString, QVariant>> ertekek{
        {QStringLiteral("g_view_font_name"), QStringLiteral("Tahoma")},
        {QStringLiteral("g_view_font_size"), 8},
        {QStringLiteral("g_view_font_color"), 0},
        {QStringLiteral("g_view_font_is_bold"), 0},
        {QStringLiteral("g_view_font_is_italic"), 0},
        {QStringLiteral("g_view_font_is_underline"), 0},
        {QStringLiteral("g_view_font_is_strikeout"), 0},
        {QStringLiteral("g_view_row_odd_color"), 16247513},
        {QStringLiteral("g_view_row_even_color"), 15784377},
        {QStringLiteral("g_view_font_color_row_selected"), 0},
        {QStringLiteral("g_view_row_selected_color"), 65535},
        {QStringLiteral("g_view_row_selected_font_is_bold"), 0},
        {QStringLiteral("g_view_row_selected_font_is_italic"), 0},
        {QStringLiteral("g_view_row_selected_font_name"), QStringLiteral("Tahoma")},
        {QStringLiteral("g_view_row_selected_font_size"), 8},
        {QStringLiteral("g_view_cell_autoheight"), 1},
        {QStringLiteral("g_view_column_autowidth"), 0},
        {QStringLiteral("g_view_col_quick_custom"), 1},
        {QStringLiteral("g_viewFooter_font_name"), QStringLiteral("Tahoma")},
        {QStringLiteral("g_viewFooter_font_size"), 8},
        {QStringLiteral("g_viewFooter_font_color"), 0},
        {QStringLiteral("g_viewFooter_font_is_bold"), 1},
        {QStringLiteral("g_viewFooter_font_is_italic"), 0},
        {QStringLiteral("g_viewFooter_font_is_underline"), 0},
        {QStringLiteral("g_viewFooter_font_is_strikeout"), 0},
        {QStringLiteral("g_viewFooter_color"), 16247513},
    };
    return ertekek;
}

// Set while the editor itself writes the background into the row, so that
// the change is not taken for the user's choice.
bool hatterIrasFolyik = false;

// A null form gives a null dataset, which VanKulcs treats as no data and SzinekHatterSzinBeallit
// as a missing column.
db::SqlDataSet *Adatok(TAltalanosBongeszesForm *form)
{
    return form ? form->AltalanosBongeszesQuery : nullptr;
}

bool VanKulcs(db::SqlDataSet *ds)
{
    // True only for a stored current row: the dataset is open and not empty, the row is not one
    // being inserted (such a row has no key yet), and g_autoinc is not null. Every single-row
    // action below checks this before touching the database.
    return ds && ds->isActive() && !ds->isEmpty() && ds->state() != db::DataSet::State::Insert && !ds->isNull(kKulcs);
}

// The buttons' work: a refused statement is shown, the window stays usable.
void Vedett(QWidget *ablak, const std::function<void()> &munka)
{
    try {
        // db::Abort is swallowed without a message; a DbError shows its text and any other
        // std::exception its message. In each case the caller goes on with whatever state the work
        // reached, so flags set at the end of the work (such as kesz) stay unset.
        munka();
    } catch (const db::Abort &) {
    } catch (const db::DbError &e) {
        ui::Dialogs::error(ablak, e.text());
    } catch (const std::exception &e) {
        ui::Dialogs::error(ablak, QString::fromUtf8(e.what()));
    }
}

// Font names to choose from: the system's, and every name the rows already
// hold, so that opening a cell never swaps a stored name for another.
QStringList BetuTipusok(db::SqlDataSet *ds, const QString &mezo)
{
    // Tahoma is added because AlapErtekek writes it, whether or not the system lists it.
    QStringList nevek = QFontDatabase::families();
    nevek << QStringLiteral("Tahoma");
    // A column the dataset lacks (index -1) leaves just the system names and Tahoma.
    const int i = ds->fieldIndex(mezo);
    if (i >= 0)
        for (int r = 0; r < ds->recordCount(); ++r) {
            const QString n = ds->rowValue(r, i).toString().trimmed();
            if (!n.isEmpty())
                nevek << n;
        }
    // Duplicates are removed after all sources are merged, and this removal is case-sensitive, so
    // "arial" and "Arial" both stay; the case-insensitive sort puts them next to each other.
    nevek.removeDuplicates();
    nevek.sort(Qt::CaseInsensitive);
    return nevek;
}

// Writes one value into the given column of every _gridek row whose g_form_name matches, which is
// how a window-wide setting reaches all views of that window; the dataset's rows show it only
// after a refresh.
void AblakraIr(const QString &mezo, const QVariant &ertek, const QString &formNev)
{
    // Only the two window-wide columns come here; their names are fixed.
    db::exec(MyConnection(), QStringLiteral("update _gridek set %1 = :ertek where g_form_name = :form").arg(mezo),
             {{QStringLiteral("ertek"), ertek}, {QStringLiteral("form"), formNev}});
}

// The value the colour editor gives, as the column keeps it ("0" = default).
QString HatterErtek(const QVariant &szin)
{
    // Example: a null variant or "  " gives "0"; " 255 " gives "255".
    const QString t = szin.isNull() ? QString() : szin.toString().trimmed();
    return t.isEmpty() ? QStringLiteral("0") : t;
}

void OszlopokFelvesz(TAltalanosBongeszesForm *form)
{
    db::SqlDataSet *ds = Adatok(form);
    ui::DataGrid *g = form->AltalanosGrid;
    const auto van = [ds](const QString &f) { return ds->hasField(f); };
    // Narrow columns (sizes, check boxes, colours) at least as wide as their caption.
    const QFontMetrics fm(g->font());
    // A column the table lacks is skipped and yields null, so every helper below copes with
    // partial tables. A width of exactly 170 is kept as given; any other request, including the
    // default -1, is raised to at least the caption's advance plus 28 pixels. Example: a 70-pixel
    // caption asked at 90 gets max(90, 98) = 98.
    const auto szoveg = [&](const QString &f, const QString &c, int w = -1) -> ui::GridColumn * {
        if (!van(f))
            return nullptr;
        const int felirat = fm.horizontalAdvance(c) + 28;
        return &g->addColumn(f, c, w == 170 ? w : qMax(w, felirat));
    };
    // Font name column at the fixed 170 width, with a drop-down of BetuTipusok.
    const auto betuTipus = [&](const QString &f, const QString &c) {
        if (ui::GridColumn *col = szoveg(f, c, 170))
            col->setItems(BetuTipusok(ds, f));
    };
    // Sizes are edited in a spin box limited to 0 to 200.
    const auto meret = [&](const QString &f, const QString &c) {
        if (ui::GridColumn *col = szoveg(f, c))
            col->setEditorKind(ui::GridEditorKind::Spin).setRange(0, 200, 0);
    };
    const auto szin = [&](const QString &f, const QString &c) {
        if (ui::GridColumn *col = szoveg(f, c, 90))
            col->setEditorKind(ui::GridEditorKind::Colour);
    };
    const auto jelolo = [&](const QString &f, const QString &c) {
        if (ui::GridColumn *col = szoveg(f, c))
            col->setEditorKind(ui::GridEditorKind::Check);
    };
    // Key, timestamp and user columns are present in the grid but hidden and read-only.
    const auto rejtett = [&](const QString &f, const QString &c) {
        if (ui::GridColumn *col = szoveg(f, c))
            col->setVisible(false).setReadOnly(true);
    };

    // Repaints are suspended while the columns are added and resumed at the end.
    g->setUpdatesEnabled(false);
    // The window and view names only identify the row here, so both are read-only.
    if (ui::GridColumn *c = szoveg(QStringLiteral("g_form_user_name"), QStringLiteral("Ablak neve"), 170))
        c->setReadOnly(true);
    if (ui::GridColumn *c = szoveg(QStringLiteral("g_view_user_name"), QStringLiteral("Táblázat neve"), 170))
        c->setReadOnly(true);
    betuTipus(QStringLiteral("g_view_font_name"), QStringLiteral("Betű típus"));
    meret(QStringLiteral("g_view_font_size"), QStringLiteral("Betű méret"));
    szin(QStringLiteral("g_view_font_color"), QStringLiteral("Betű színe"));
    jelolo(QStringLiteral("g_view_font_is_bold"), QStringLiteral("Félkövér?"));
    jelolo(QStringLiteral("g_view_font_is_italic"), QStringLiteral("Dőlt?"));
    jelolo(QStringLiteral("g_view_font_is_underline"), QStringLiteral("Aláhúzott?"));
    jelolo(QStringLiteral("g_view_font_is_strikeout"), QStringLiteral("Áthúzott?"));
    szin(QStringLiteral("g_view_row_odd_color"), QStringLiteral("Páratlan sorok háttér színe"));
    szin(QStringLiteral("g_view_row_even_color"), QStringLiteral("Páros sorok háttér színe"));
    szin(QStringLiteral("g_view_font_color_row_selected"), QStringLiteral("Aktív sor betű színe"));
    szin(QStringLiteral("g_view_row_selected_color"), QStringLiteral("Aktív sor háttér színe"));
    jelolo(QStringLiteral("g_view_row_selected_font_is_bold"), QStringLiteral("Aktív sor betű félkövér?"));
    jelolo(QStringLiteral("g_view_row_selected_font_is_italic"), QStringLiteral("Aktív sor betű dőlt?"));
    // The selected-row and footer font names are plain text columns, without the font list.
    szoveg(QStringLiteral("g_view_row_selected_font_name"), QStringLiteral("Aktív sor betű típus"), 170);
    meret(QStringLiteral("g_view_row_selected_font_size"), QStringLiteral("Aktív sor betű méret"));
    jelolo(QStringLiteral("g_view_cell_autoheight"), QStringLiteral("Automatikus cella magasság"));
    jelolo(QStringLiteral("g_view_column_autowidth"), QStringLiteral("Automatikus oszlop szélesség"));
    jelolo(QStringLiteral("g_view_col_quick_custom"), QStringLiteral("Oszlopokat elrejt/megjelenít"));
    szoveg(QStringLiteral("g_viewFooter_font_name"), QStringLiteral("Lábléc Betű típus"), 170);
    meret(QStringLiteral("g_viewFooter_font_size"), QStringLiteral("Lábléc Betű méret"));
    szin(QStringLiteral("g_viewFooter_font_color"), QStringLiteral("Lábléc Betű szín"));
    szin(QStringLiteral("g_viewFooter_color"), QStringLiteral("Lábléc háttér szín"));
    jelolo(QStringLiteral("g_viewFooter_font_is_bold"), QStringLiteral("Lábléc Félkövér?"));
    jelolo(QStringLiteral("g_viewFooter_font_is_italic"), QStringLiteral("Lábléc Dőlt?"));
    jelolo(QStringLiteral("g_viewFooter_font_is_underline"), QStringLiteral("Lábléc Aláhúzott?"));
    jelolo(QStringLiteral("g_viewFooter_font_is_strikeout"), QStringLiteral("Lábléc Áthúzott?"));
    // The scheme cell is read-only: it changes only through its ".." button, which the
    // buttonClicked handler in SzinekBeallitasaKeszit routes to SzinekMenuSemaValaszt.
    if (ui::GridColumn *c = szoveg(kSema, QStringLiteral("Menü séma"), 90))
        c->setButtons(false, {QStringLiteral("..")}, true).setReadOnly(true).setHeaderHint(QStringLiteral("Menü szín beállítása"));
    // The background is a colour cell; the fieldChanged handler in SzinekBeallitasaKeszit carries
    // its value to the whole window.
    szin(kHatter, QStringLiteral("Ablak háttérszín"));
    rejtett(kKulcs, QStringLiteral("Azon"));
    rejtett(QStringLiteral("g_timestamp"), QStringLiteral("Időbélyeg"));
    rejtett(QStringLiteral("g_felhasznalo_azon"), QStringLiteral("Felhasznaló azon"));
    rejtett(QStringLiteral("g_felhasznalo_nev"), QStringLiteral("Felhasznaló név"));
    g->setUpdatesEnabled(true);
}

} // namespace

QStringList MenuSemak()
{
    // The order here is the order offered in the scheme picker.
    return {QStringLiteral("Nincs"), QStringLiteral("Blue"), QStringLiteral("Silver"), QStringLiteral("Black")};
}

TAltalanosBongeszesForm *SzinekBeallitasaKeszit(QWidget *szulo)
{
    // Missing table: a warning, a null result, and nothing is built.
    if (!TablaLetezik(kTabla)) {
        ui::Dialogs::warning(szulo, TablaNemLetezikUzenet(kTabla));
        return nullptr;
    }
    // The unique_ptr owns the form until the end, so the empty-table return below deletes it;
    // release() hands it to the caller.
    auto keszulo = std::make_unique<TAltalanosBongeszesForm>(szulo);
    TAltalanosBongeszesForm *form = keszulo.get();
    db::SqlDataSet *ds = form->AltalanosBongeszesQuery;
    // Ordered by window and then view name, so a window's rows sit together; updates go to
    // _gridek, keyed on g_autoinc, and fetchAll loads every row before the emptiness check.
    ds->setSql(QStringLiteral("select * from _gridek order by g_form_user_name, g_view_user_name"));
    ds->setUpdateTable(kTabla);
    ds->setKeyFields({kKulcs});
    ds->open();
    ds->fetchAll();
    if (ds->isEmpty()) {
        ui::Dialogs::warning(szulo, QStringLiteral("Nincs adat! Nincs kiválasztva form és view!"));
        return nullptr;
    }

    // Columns are added after open, because OszlopokFelvesz asks the dataset which fields exist.
    OszlopokFelvesz(form);
    form->setWindowTitle(QStringLiteral("Színek beállítása"));
    form->resize(1200, form->height());
    form->AblakPozicioMentesiNev = SzinekBeallitasaAblakNev;
    // The second grid column becomes the quick-search column; that is the view name when both name
    // columns exist.
    form->KeresesiIndex = 1;
    // picker setup, then editing in place
    form->AlapListaBeallitas(true, true);
    // AlapListaBeallitas leaves the grid read-only, and this call makes it editable again with
    // auto-edit on and inserting off, so these two calls must stay in this order.
    form->SetNavigatorSzerkesztes(true);
    // A single button remains, captioned Bezár; it closes through Bezar(1).
    form->CsakKilepesGombLatszik(QString());

    // Bar on page 0 (Általános). Both buttons are created with return value 0, so clicking them
    // runs their lambdas instead of closing the window.
    form->CreateBar(0, kBar, form);
    // The lambdas check the QPointer, so a click that arrives after the form is deleted does
    // nothing.
    QPointer<TAltalanosBongeszesForm> f(form);
    form->CreateBarComponent(kBar, QStringLiteral("Visszaállítás"), QStringLiteral("NagyGomb"),
                             [f] { if (f) SzinekVisszaallitas(f); }, 0, form);
    form->CreateBarComponent(kBar, QStringLiteral("Törlés"), QStringLiteral("NagyGomb"),
                             [f] { if (f) SzinekTorles(f); }, 0, form);

    // Only the scheme column's button is handled; its field name is compared without regard to
    // case.
    QObject::connect(form->AltalanosGrid, &ui::DataGrid::buttonClicked, form, [f](const QString &mezo, int) {
        if (f && mezo.compare(kSema, Qt::CaseInsensitive) == 0)
            SzinekMenuSemaValaszt(f);
    });
    // A colour chosen in "Ablak háttérszín" goes to the whole window once the
    // cell's editor has finished writing it.
    QObject::connect(ds, &db::DataSet::fieldChanged, form, [f, ds](const QString &mezo) {
        // Skipped: writes made by SzinekHatterSzinBeallit itself (the flag is set), changes to
        // other fields, and rows without a key.
        if (hatterIrasFolyik || mezo.compare(kHatter, Qt::CaseInsensitive) != 0 || ds->isNull(kKulcs))
            return;
        // The key, window name and colour are captured now, because by the time the queued call
        // runs the current row may be a different one.
        const QVariant kulcs = ds->value(kKulcs);
        const QString formNev = ds->asString(kFormNev);
        const QVariant szin = ds->value(kHatter);
        // Queued on the form, so it runs after the cell editor's write and the current event have
        // finished; if the form is gone by then, the QPointer check drops the call.
        QMetaObject::invokeMethod(
            f, [f, ds, kulcs, formNev, szin] {
                if (!f)
                    return;
                // Still on the same stored row: the normal path, which posts the row and writes
                // the colour to the window.
                if (VanKulcs(ds) && ds->value(kKulcs) == kulcs) {
                    SzinekHatterSzinBeallit(f, szin);
                    return;
                }
                // The user has moved on, which saved the row already.
                Vedett(f, [&] {
                    // Uses the captured window name and colour, not the values of the row that is
                    // now current.
                    AblakraIr(kHatter, HatterErtek(szin), formNev);
                    ds->refresh();
                });
            },
            Qt::QueuedConnection);
    });
    return keszulo.release();
}

void SzinekBeallitasaMegnyit(QWidget *szulo)
{
    std::unique_ptr<TAltalanosBongeszesForm> form;
    // If building throws inside Vedett, the error is shown and form stays null.
    Vedett(szulo, [&] { form.reset(SzinekBeallitasaKeszit(szulo)); });
    if (!form)
        return;
    // MyCloseAction 1 keeps done() from scheduling deleteLater; the unique_ptr deletes the form
    // after exec returns.
    form->MyCloseAction = 1;
    form->exec();
}

void SzinekVisszaallitas(TAltalanosBongeszesForm *form)
{
    db::SqlDataSet *ds = Adatok(form);
    if (!VanKulcs(ds)) {
        ui::Dialogs::noData(form);
        return;
    }
    Vedett(form, [&] {
        // Edit mode is entered only if the row is not already being edited, so a pending edit is
        // merged with the defaults and saved in the same post.
        if (!ds->isEditing())
            ds->edit();
        for (const auto &[mezo, ertek] : AlapErtekek())
            if (ds->hasField(mezo))
                ds->setValue(mezo, ertek);
        // The row's own columns are posted before the window-wide updates; if the post throws,
        // nothing window-wide is written.
        ds->post();
        const bool sema = ds->hasField(kSema);
        const bool hatter = ds->hasField(kHatter);
        // A table with neither window column stops here without a refresh; the posted row already
        // shows its own values.
        if (!sema && !hatter)
            return;
        const QString formNev = ds->asString(kFormNev);
        // For every row of the window the scheme becomes an empty string and the background "0";
        // one refresh then shows both.
        if (sema)
            AblakraIr(kSema, QString(), formNev);
        if (hatter)
            AblakraIr(kHatter, QStringLiteral("0"), formNev);
        ds->refresh();
    });
}

void SzinekTorles(TAltalanosBongeszesForm *form)
{
    db::SqlDataSet *ds = Adatok(form);
    if (!VanKulcs(ds)) {
        ui::Dialogs::noData(form);
        return;
    }
    // Compared in upper case, so "tabla" and "Tabla2" are refused too.
    const QString view = ds->asString(kViewNev).toUpper();
    if (view == QLatin1String("TABLA") || view == QLatin1String("TABLA2")) {
        ui::Dialogs::warning(form, QStringLiteral("A kijelölt rekord nem törölhető!"));
        return;
    }
    Vedett(form, [&] {
        // The key is read before cancel, which reverts the row. A pending edit is discarded, not
        // posted; the delete then goes to the database by key, and refresh re-reads the rows.
        const QVariant kulcs = ds->value(kKulcs);
        if (ds->isEditing())
            ds->cancel(); // the row goes anyway
        db::exec(MyConnection(), QStringLiteral("delete from _gridek where g_autoinc = :azon"),
                 {{QStringLiteral("azon"), kulcs}});
        ds->refresh();
    });
}

void SzinekMenuSemaValaszt(TAltalanosBongeszesForm *form)
{
    db::SqlDataSet *ds = Adatok(form);
    if (!VanKulcs(ds))
        return;
    // One literal select per scheme, joined with union all, for example "select 'Nincs' as Tipus
    // union all select 'Blue' as Tipus ...": four rows in one column.
    QStringList sorok;
    for (const QString &s : MenuSemak())
        sorok << QStringLiteral("select '%1' as Tipus").arg(s); // fixed names only
    TInputColumnDef tipus;
    tipus.Caption = QStringLiteral("Típus");
    tipus.FieldName = QStringLiteral("Tipus");
    TOutputColumnDefTomb valasz;
    // If the picker throws, the error is shown and valasz stays empty, so nothing is stored.
    Vedett(form, [&] {
        valasz = TAltalanosBongeszesForm::GetKivalasztasEgyRekordotVisszaAd(
            QStringLiteral("Válassza ki a menü színét"), sorok.join(QStringLiteral(" union all ")),
            {tipus}, QStringLiteral("Mégse"), MenuSemaValasztoAblakNev);
    });
    // The first non-empty Tipus value is stored; an answer without one stores nothing.
    for (const TOutputColumnDef &d : std::as_const(valasz))
        if (d.FieldName.compare(QLatin1String("Tipus"), Qt::CaseInsensitive) == 0 && !d.Value.isEmpty()) {
            SzinekMenuSemaBeallit(form, d.Value);
            return;
        }
}

bool SzinekMenuSemaBeallit(TAltalanosBongeszesForm *form, const QString &sema)
{
    db::SqlDataSet *ds = Adatok(form);
    if (!VanKulcs(ds))
        return false;
    if (!ds->hasField(kSema)) {
        ui::Dialogs::warning(form, QStringLiteral("Nincs létrehozva a \"g_ribbon_sema\" mező!"));
        return false;
    }
    bool kesz = false;
    Vedett(form, [&] {
        ds->checkBrowseMode(); // the user's pending edit first
        AblakraIr(kSema, sema, ds->asString(kFormNev));
        // kesz becomes true only when all three steps have finished without an exception.
        ds->refresh();
        kesz = true;
    });
    return kesz;
}

bool SzinekHatterSzinBeallit(TAltalanosBongeszesForm *form, const QVariant &szin)
{
    db::SqlDataSet *ds = Adatok(form);
    // The column check comes first, so a null dataset also gets the missing-field warning.
    if (!ds || !ds->hasField(kHatter)) {
        ui::Dialogs::warning(form, QStringLiteral("Nincs létrehozva a \"g_layout_hatter_color\" mező!"));
        return false;
    }
    if (!VanKulcs(ds)) {
        ui::Dialogs::noData(form);
        return false;
    }
    // Normalised before use; for example, null becomes "0".
    const QString ertek = HatterErtek(szin);
    bool kesz = false;
    Vedett(form, [&] {
        // Only a row being edited gets the value set and posted; a row in browse mode gets the
        // colour from the update and the refresh.
        if (ds->isEditing()) {
            // The flag hides this setValue from the fieldChanged handler, which would otherwise
            // queue another call for the same colour. The local struct's destructor clears the
            // flag even when setValue or post throws.
            hatterIrasFolyik = true;
            struct Vissza { ~Vissza() { hatterIrasFolyik = false; } } vissza;
            ds->setValue(kHatter, ertek);
            ds->post();
        }
        AblakraIr(kHatter, ertek, ds->asString(kFormNev));
        ds->refresh();
        kesz = true;
    });
    return kesz;
}
