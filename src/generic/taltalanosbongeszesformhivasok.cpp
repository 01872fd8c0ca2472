// The list window's static entry points: ready-made lists and pickers built
// from a statement and a settings record.
#include "taltalanosbongeszesform.h"

#include "data/kapcsolat.h"
#include "data/taroltejarasmeghivas.h"
#include "db/datasource.h"
#include "db/sqldataset.h"
#include "widgets/datagrid.h"
#include "widgets/dialogs.h"
#include "widgets/gridrowmodel.h"
#include "widgets/gridtableview.h"

#include <QPushButton>

// ============================================================================ record operations

TAltSqlBongForm_BeallitasRekord TAltalanosBongeszesForm::MegjelenitesiAlapRekord()
{
    // Defaults for a plain list: an 800 by 600 window, columns fitted to their content, close-only
    // buttons and double-click selection on; every other field keeps its declared default.
    TAltSqlBongForm_BeallitasRekord r;
    r.AblakSzelesseg = 800;
    r.AblakMagassag = 600;
    r.IsApplyBestFit = true;
    r.CsakKilepesGombLathato = true;
    r.DuplaKattintassalKivalaszt = true;
    return r;
}

TAltSqlBongForm_BeallitasRekord TAltalanosBongeszesForm::KivalasztasiAlapRekord()
{
    // A picker's defaults differ from the declared ones only in double-click selection, so the
    // window keeps its current size and close-only mode stays off unless the caller changes the
    // record.
    TAltSqlBongForm_BeallitasRekord r;
    r.DuplaKattintassalKivalaszt = true;
    return r;
}

void TAltalanosBongeszesForm::SimaSqlMegjelenit(const QString &Sql, const QString &FormCaption)
{
    TAltSqlBongForm_BeallitasRekord r = MegjelenitesiAlapRekord();
    // An empty caption keeps the default record's empty caption, so BeallitasRekordAlkalmaz leaves
    // the window title as it is.
    if (!FormCaption.isEmpty())
        r.FormCaption = FormCaption;
    SimaSqlMegjelenit(Sql, r);
}

QPointer<db::SqlDataSet> TAltalanosBongeszesForm::SimaSqlMegjelenit(const QString &Sql,
                                                                   const TAltSqlBongForm_BeallitasRekord &BeallitasRekord)
{
    auto *form = new TAltalanosBongeszesForm(nullptr);
    form->AltalanosBongeszesQuery->setFetchRows(1000);
    form->AltalanosBongeszesQuery->setSql(Sql);
    // Repainting stays off while columns, summaries, settings and best fit are applied, and comes
    // back on before the groups are expanded.
    form->AltalanosGrid->setUpdatesEnabled(false);
    try {
        // A failing open is reported in a dialog and the half-built form is deleted, so the caller
        // gets null just as after a cancelled window; only std::exception is caught here.
        form->AltalanosBongeszesQuery->open();
    } catch (const std::exception &e) {
        ui::Dialogs::error(nullptr, QString::fromUtf8(e.what()));
        delete form;
        return {};
    }
    // One column per field, headed by the field name.
    for (const QString &f : form->AltalanosBongeszesQuery->fieldNames())
        form->AltalanosGrid->addColumn(f, f);
    // Summaries are added before BeallitasRekordAlkalmaz, so they exist before any grouping the
    // record asks for; group items land in the group rows because the footer-only flag stays
    // false.
    Set_BeallitasRekordSummary(form, BeallitasRekord);
    form->BeallitasRekordAlkalmaz(BeallitasRekord);
    form->AlapListaBeallitas(false);
    if (BeallitasRekord.IsApplyBestFit)
        form->AltalanosGrid->bestFit();
    form->AltalanosGrid->setUpdatesEnabled(true);
    if (BeallitasRekord.Is_GroupExpand)
        form->AltalanosGrid->expandAll();
    form->KeresesiIndex = 0;
    form->exec();
    // Only a window closed by selecting hands back its query, left on the chosen row; any other
    // way of closing gives null.
    if (form->KivalasztGombTag == 1)
        return form->AltalanosBongeszesQuery;
    return {};
}

TOutputColumnDefTomb TAltalanosBongeszesForm::GetKivalasztasEgyRekordotVisszaAd(const QString &MyCaption, const QString &MySql,
                                                                               const TInputColumnDefTomb &InputColumnDefTomb,
                                                                               const QString &MegsemGombLathato,
                                                                               const QString &Ablaknev)
{
    // MegsemGombLathato is only tested for emptiness: any non-empty text keeps the cancel button,
    // and empty text switches to close-only mode. The window name serves both as the record's
    // saving name and as the explicit name.
    TAltSqlBongForm_BeallitasRekord r = KivalasztasiAlapRekord();
    r.FormCaption = MyCaption;
    r.sAblakPozicioMentesiNev = Ablaknev;
    r.CsakKilepesGombLathato = MegsemGombLathato.isEmpty();
    return GetKivalasztasEgyRekordotVisszaAd(MySql, InputColumnDefTomb, r, Ablaknev);
}

TOutputColumnDefTomb TAltalanosBongeszesForm::GetKivalasztasEgyRekordotVisszaAd(const QString &MySql,
                                                                               const TInputColumnDefTomb &InputColumnDefTomb,
                                                                               const TAltSqlBongForm_BeallitasRekord &BeallitasRekord,
                                                                               const QString &AblakNev)
{
    auto *form = new TAltalanosBongeszesForm(nullptr);
    // This name lasts only until BeallitasRekordAlkalmaz, which copies the record's
    // sAblakPozicioMentesiNev over it; when AblakNev is empty, a fixed name is set further down.
    if (!AblakNev.isEmpty())
        form->AblakPozicioMentesiNev = AblakNev;
    form->AltalanosBongeszesQuery->setFetchRows(1000);
    form->AltalanosBongeszesQuery->setSql(MySql);
    try {
        form->AltalanosBongeszesQuery->open(); // the caller hears of an error
    } catch (...) {
        // Unlike SimaSqlMegjelenit, the error is not shown here: the form is deleted and the same
        // exception goes on to the caller.
        delete form;
        throw;
    }
    form->AltalanosGrid->setUpdatesEnabled(false);
    // Only the listed columns appear, in the listed order and with the given captions; a
    // definition without a display-text function keeps the grid's default text.
    for (const TInputColumnDef &c : InputColumnDefTomb) {
        ui::GridColumn &col = form->AltalanosGrid->addColumn(c.FieldName, c.Caption);
        if (c.FormatumProci)
            col.setDisplayTextFunction(c.FormatumProci);
    }
    form->BeallitasRekordAlkalmaz(BeallitasRekord);
    form->AltalanosGrid->setGroupFootersVisible(true);
    // CsakNoGridMode runs here whatever the record's NoGridMode says.
    form->CsakNoGridMode();
    // The summaries go on a copy that has the summary event turned off, so a picker never runs
    // Esemeny_OnSummary. The footer flag is set, so group items go to the group footers made
    // visible above.
    TAltSqlBongForm_BeallitasRekord osszesito = BeallitasRekord;
    osszesito.Is_Esemeny_OnSummary_Lefuttat = false;
    Set_BeallitasRekordSummary(form, osszesito, true);
    if (BeallitasRekord.IsApplyBestFit)
        form->AltalanosGrid->bestFit();
    form->KivalasztGomb->setVisible(true);
    form->KeresesiIndex = 0;
    form->AlapListaBeallitas(true, BeallitasRekord.bEnterreNeLepjenki);
    form->AltalanosGrid->setUpdatesEnabled(true);
    // Without an explicit window name, the layout is saved under this fixed name, replacing
    // whatever the record supplied.
    if (AblakNev.isEmpty())
        form->AblakPozicioMentesiNev = QStringLiteral("_ArajanlatUgyfelnek_VevotKivalaszt");
    form->exec();

    TOutputColumnDefTomb eredmeny;
    db::SqlDataSet *q = form->AltalanosBongeszesQuery;
    // A result is built only after a selection on an open, non-empty query; otherwise the list is
    // empty. Each field of the current row becomes one entry, in query field order, and a null
    // value gives an empty string.
    if (form->KivalasztGombTag == 1 && q->isActive() && !q->isEmpty()) {
        for (const QString &f : q->fieldNames()) {
            const QVariant v = q->value(f);
            eredmeny << TOutputColumnDef{f, v.isNull() ? QString() : q->asString(f)};
        }
    }
    return eredmeny;
}

void TAltalanosBongeszesForm::Set_BeallitasRekordSummary(TAltalanosBongeszesForm *MyForm,
                                                         const TAltSqlBongForm_BeallitasRekord &BeallitasRekord,
                                                         bool mindLablecben)
{
    // Without a form or without summary items nothing happens, so in that case the summary event
    // is not connected either.
    if (!MyForm || BeallitasRekord.SummaryTomb.isEmpty())
        return;
    ui::DataGrid *grid = MyForm->AltalanosGrid;
    grid->setUpdatesEnabled(false);
    for (const TInputColumnSummaryDef &s : BeallitasRekord.SummaryTomb) {
        // Items naming a field that has no grid column, or with kind skNone, are skipped without
        // notice.
        if (!grid->column(s.FieldName) || s.SummaryKind == TSummaryKind::skNone)
            continue;
        // skSum has no case of its own: it falls to this Sum default.
        ui::GridSummary::Kind kind = ui::GridSummary::Kind::Sum;
        switch (s.SummaryKind) {
        case TSummaryKind::skMin: kind = ui::GridSummary::Kind::Min; break;
        case TSummaryKind::skMax: kind = ui::GridSummary::Kind::Max; break;
        case TSummaryKind::skCount: kind = ui::GridSummary::Kind::Count; break;
        case TSummaryKind::skAverage: kind = ui::GridSummary::Kind::Average; break;
        default: break;
        }
        // A group item shows in the group row, or, where everything goes to
        // the footer, in the group footers.
        ui::GridSummary::Place place = ui::GridSummary::Place::Footer;
        // Example: an item with IsCsoportSummary true goes to Group when mindLablecben is false
        // and to GroupFooter when it is true; with IsCsoportSummary false it goes to the footer
        // either way.
        if (s.IsCsoportSummary)
            place = mindLablecben ? ui::GridSummary::Place::GroupFooter : ui::GridSummary::Place::Group;
        grid->addSummary(s.FieldName, kind, s.Format, place);
    }
    grid->setUpdatesEnabled(true);
    // The handler is stored on the form and read again at each call, so the latest stored handler
    // runs. The connection's context is the form, so it lasts as long as the form and fires on
    // every rebuild of the grid's row model.
    if (BeallitasRekord.Is_Esemeny_OnSummary_Lefuttat && BeallitasRekord.Esemeny_OnSummary) {
        MyForm->m_summaryEsemeny = BeallitasRekord.Esemeny_OnSummary;
        connect(grid->rowModel(), &ui::GridRowModel::rebuilt, MyForm, [MyForm] {
            if (MyForm->m_summaryEsemeny)
                MyForm->m_summaryEsemeny(MyForm);
        });
    }
}

void TAltalanosBongeszesForm::BeallitasRekordAlkalmaz(const TAltSqlBongForm_BeallitasRekord &r)
{
    // A zero size keeps the current one: width 0 with height 600 gives the present width and a
    // height of 600.
    resize(r.AblakSzelesseg ? int(r.AblakSzelesseg) : width(), r.AblakMagassag ? int(r.AblakMagassag) : height());
    if (!r.FormCaption.isEmpty())
        setWindowTitle(r.FormCaption);
    if (r.CsakKilepesGombLathato)
        CsakKilepesGombLatszik(QStringLiteral(" Bezárás"));
    if (!r.KivalasztGombCaption.isEmpty())
        KivalasztGomb->setText(r.KivalasztGombCaption);
    DuplaKattintassalKivalaszt = r.DuplaKattintassalKivalaszt;
    // A false NoGridMode leaves the current mode as it is rather than turning grid mode on.
    if (r.NoGridMode)
        CsakNoGridMode();
    AltalanosGrid->tableView()->setSelectionBehavior(r.IsCellSelect ? QAbstractItemView::SelectItems
                                                                   : QAbstractItemView::SelectRows);
    if (r.IsSetNavigatorFelvitel)
        SetNavigatorFelvitel(r.IsSetNavigatorFelvitelAutoEdit);
    if (r.Is_GroupBy) {
        // Group indexes count the upper grid's columns, and out-of-range ones are dropped. For
        // example, {0, 5} on three columns groups by the first column's field alone. An empty or
        // all-invalid list still reaches groupBy.
        const QList<ui::GridColumn *> oszlopok = felsoOszlopok();
        QStringList mezok;
        for (qint32 i : r.GroupByColIndex)
            if (i >= 0 && i < oszlopok.size())
                mezok << oszlopok.at(i)->field();
        AltalanosGrid->groupBy(mezok);
    }
    // The saving name is always overwritten, with an empty string when the record has none.
    AblakPozicioMentesiNev = r.sAblakPozicioMentesiNev;
}

// ============================================================================ unit-level

bool TablaVagyMezoLetezik(const QString &table, const QString &column)
{
    // Names are trimmed; a blank table answers false without any query, and a blank column checks
    // only the table.
    const QString t = table.trimmed();
    const QString c = column.trimmed();
    if (t.isEmpty())
        return false;
    T_TEM_Parameter p;
    p.HivasTipus = HivasLekerdezes;
    p.conn = MyConnection();
    if (c.isEmpty()) {
        // DATABASE() limits the search to the connection's current schema; the names go in as
        // bound parameters, not into the statement text.
        p.sSql = QStringLiteral("select count(*) vissza from INFORMATION_SCHEMA.TABLES"
                                " where table_schema = DATABASE() and table_name = :tabla");
        p.QueryParameterek = {{QStringLiteral("tabla"), t}};
    } else {
        p.sSql = QStringLiteral("select count(*) vissza from INFORMATION_SCHEMA.COLUMNS"
                                " where table_schema = DATABASE() and table_name = :tabla and column_name = :oszlop");
        p.QueryParameterek = {{QStringLiteral("tabla"), t}, {QStringLiteral("oszlop"), c}};
    }
    // The count comes back as text, so only a result of exactly "1" counts as existing; 0 gives
    // false.
    return SqlHivParameterekkel(p) == QLatin1String("1");
}
