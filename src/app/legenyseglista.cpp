/*
 * Builds the crew browse window on the generic browse form, and either returns it unshown or runs
 * it modally. LegenysegListaKeszit opens the form's query on the legenyseg table, ordered by the
 * two name fields, then adds the grid columns and window settings. LegenysegListaMegjelenit builds
 * the window and puts it in the global AltalanosBongeszesForm for the length of exec.
 */
#include "legenyseglista.h"

#include "generic/taltalanosbongeszesform.h"

#include "db/sqldataset.h"
#include "widgets/datagrid.h"

#include <memory>

TAltalanosBongeszesForm *LegenysegListaKeszit()
{
    // The unique_ptr owns the form until the return, so an exception from open() or the column
    // setup deletes the half-built window; release() hands it to the caller.
    auto keszulo = std::make_unique<TAltalanosBongeszesForm>(nullptr);
    TAltalanosBongeszesForm *form = keszulo.get();
    db::SqlDataSet *q = form->AltalanosBongeszesQuery;
    q->setSql(QStringLiteral("SELECT *\nfrom legenyseg\norder by Legenyseg_VezetekNev,Legenyseg_KeresztNev"));
    q->setUpdateTable(QStringLiteral("legenyseg"));
    q->open();

    ui::DataGrid *g = form->AltalanosGrid;
    // Repaints stay off while the seven columns are added, so the grid redraws once.
    g->setUpdatesEnabled(false);
    g->addColumn(QStringLiteral("Legenyseg_VezetekNev"), QStringLiteral("Vezetéknév"));
    g->addColumn(QStringLiteral("Legenyseg_KeresztNev"), QStringLiteral("Keresztnév"));
    g->addColumn(QStringLiteral("Legenyseg_Cim"), QStringLiteral("Cím"), 50).setEditorKind(ui::GridEditorKind::Memo);
    g->addColumn(QStringLiteral("Legenyseg_Telefonszam"), QStringLiteral("Telefon"), 100);
    g->addColumn(QStringLiteral("Legenyseg_email"), QStringLiteral("e-mail"), 100);
    g->addColumn(QStringLiteral("Legenyseg_HaviKoltsegNetto"), QStringLiteral("Havi költség(nettó)"))
        .setEditorKind(ui::GridEditorKind::Calc);
    g->addColumn(QStringLiteral("Legenyseg_OraberNetto"), QStringLiteral("Órabér(nettó)"))
        .setEditorKind(ui::GridEditorKind::Spin)
        .setRange(0, 2147483647, 0);
    g->setUpdatesEnabled(true);

    form->KeresesiIndex = 0;
    // The window is 500 pixels wider than its default; the height stays.
    form->resize(form->width() + 500, form->height());
    form->setWindowTitle(QStringLiteral("Legénység "));
    form->SetNavigatorFelvitel(true);
    form->CsakKilepesGombLatszik(QString());
    return keszulo.release();
}

void LegenysegListaMegjelenit()
{
    // The global reference holds the window while it is open, and only then.
    struct Torol {
        // The destructor runs however the function is left, an exception from exec included, so
        // the global is cleared in every case.
        ~Torol() { AltalanosBongeszesForm = nullptr; }
    } torol;
    TAltalanosBongeszesForm *form = LegenysegListaKeszit();
    AltalanosBongeszesForm = form;
    form->exec();
}
