/*
 * Prints the price quote of a worksheet window. ArajanlatNyomtatasInditas first checks that a
 * stored worksheet is shown and its pending edits are settled, and that header and footer variants
 * exist in beallitasok. It then lets the user pick one of each, refreshes the item query and calls
 * ArajanlatNyomtat. That function loads the report template and builds a one-row header/footer
 * data set and the item data set. It binds them and the parameters to a reports::Report, hides
 * objects for form 4 or a hidden grand total, and sends the result to preview, printer or PDF
 * according to Cel.
 */
#include "worksheets/arajanlat.h"

#include "data/inifajlfuggvenyek.h"
#include "data/kapcsolat.h"
#include "data/telepitesibeallitasok.h"
#include "db/memdataset.h"
#include "db/sqldataset.h"
#include "db/statement.h"
#include "generic/beallitasertekvalaszt.h"
#include "reports/report.h"
#include "reports/reportlayout.h"
#include "widgets/dialogs.h"
#include "worksheets/arajanlatadatok.h"
#include "worksheets/munkalapadatok.h"
#include "worksheets/munkalapnyomtat.h"
#include "worksheets/tmunkalapform.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>

namespace {

// Used when the program's folder holds no FS_AltalanosSablonbol.json.
const QString kSablon = QStringLiteral(":/riportok/FS_AltalanosSablonbol.json");

// The labour objects form 4 leaves out (with the labour sum of the outer
// group, so no labour figure is left on the page above the grand total).
const QStringList kMunkadijElemek{QStringLiteral("MemoMunkadijCaption"), QStringLiteral("MemoMunkadijCaptionOsszesen"),
                                  QStringLiteral("MemoMunkadij"), QStringLiteral("MemoMunkadijOsszesen"),
                                  QStringLiteral("MemoMunkadijOsszesenFooter"),
                                  QStringLiteral("MemoMunkadijCsoportokOsszesen")};
// Hidden when the window's VegosszesentElrejt is set.
const QStringList kVegosszesenElemek{QStringLiteral("ShapeVegosszesen"), QStringLiteral("MemoVegosszesenNettoAnyagdij"),
                                     QStringLiteral("MemoVegosszesenNettoMunkadij"),
                                     QStringLiteral("MemoVegosszesenNettoOsszesen"),
                                     QStringLiteral("MemoVegosszesenBruttoOsszesen")};

// Counts beallitasok rows of one setting name through a bound parameter; a query without a result
// row counts as 0.
int BeallitasSorok(const QString &nev)
{
    QSqlQuery q = db::execPrepared(MyConnection(),
                                   QStringLiteral("select count(*) from beallitasok where beallitasok_megnevezes = :nev"),
                                   {{QStringLiteral("nev"), nev}});
    return q.next() ? q.value(0).toInt() : 0;
}

// The quote template: the resource, or a file of the same name in the
// program's folder that an installation may put there instead.
reports::ReportLayout Sablon(QString *hiba)
{
    const QString helyi = QDir(ProgramKonyvtar()).filePath(QStringLiteral("FS_AltalanosSablonbol.json"));
    // The local file's presence is checked on every print, so a file put there takes effect
    // without a restart. On a read failure hiba gets the reason and the layout is null.
    return reports::ReportLayout::fromFile(QFileInfo::exists(helyi) ? helyi : kSablon, hiba);
}

} // namespace

void ArajanlatNyomtatasInditas(TMunkalapForm *form, const QString &Cel, const QString &Szam)
{
    if (!form)
        return;
    // A quote needs a stored worksheet: in new-worksheet mode or with an empty identifier, only
    // the no-data message is shown.
    if (form->UjMunkalapUzemmod() || form->AktualisMunkalapAzon().isEmpty()) {
        ui::Dialogs::noData(form);
        return;
    }
    // A false result ends the print here without a further message.
    if (!form->FuggoSzerkesztesekRendezese())
        return;
    // without a variant the picker would offer nothing to choose
    if (BeallitasSorok(ArajanlatFejlecek) == 0) {
        ui::Dialogs::warning(form, QStringLiteral("Nincs árajánlat fejléc a beállítások között (\"%1\")! "
                                                  "Vegyen fel egyet a Beállítások ablakban.").arg(ArajanlatFejlecek));
        return;
    }
    if (BeallitasSorok(ArajanlatLablecek) == 0) {
        ui::Dialogs::warning(form, QStringLiteral("Nincs árajánlat lábléc a beállítások között (\"%1\")! "
                                                  "Vegyen fel egyet a Beállítások ablakban.").arg(ArajanlatLablecek));
        return;
    }
    // The picked row's beallitasok_azon comes back as text; an empty result ends the print, as it
    // does for the footer.
    const QString fejlec = BeallitasErtekValaszt(form, QStringLiteral("Válassza ki a riport fejlécét:"),
                                                 QStringLiteral("Fejléc"), ArajanlatFejlecek, true, QStringLiteral("RICH"),
                                                 QStringLiteral("0"));
    if (fejlec.isEmpty())
        return;
    const QString lablec = BeallitasErtekValaszt(form, QStringLiteral("Válassza ki a riport láblécét:"),
                                                 QStringLiteral("Lábléc"), ArajanlatLablecek, true, QStringLiteral("RICH"),
                                                 QStringLiteral("0"));
    if (lablec.isEmpty())
        return;
    // Opened or refreshed so the quote reflects the items as they are stored now.
    db::DataSet *tetelek = form->Adatok->MunkalapTetelQuery;
    if (tetelek->isActive())
        tetelek->refresh();
    else
        tetelek->open();
    ArajanlatNyomtat(form, Cel, Szam, fejlec, lablec);
}

bool ArajanlatNyomtat(TMunkalapForm *form, const QString &Cel, const QString &Szam, const QString &FejlecAzon,
                      const QString &LablecAzon)
{
    // hiba collects the error text of Sablon, FejlecLablecEpit and printToPdf in turn.
    QString hiba;
    reports::ReportLayout layout = Sablon(&hiba);
    if (layout.isNull()) {
        ui::Dialogs::error(form, QStringLiteral("Az árajánlat sablonja nem olvasható: ") + hiba);
        return false;
    }
    const std::optional<TFejlecLablec> fl = FejlecLablecEpit(FejlecAzon, LablecAzon, &hiba);
    if (!fl) {
        ui::Dialogs::warning(form, hiba);
        return false;
    }
    db::DataSet *munkalap = form->Adatok->MunkalapQuery;
    const QString azon = form->AktualisMunkalapAzon();

    // One row, bound as frxDBDatasetFejlecLablec: the chosen header and footer texts with the
    // worksheet's placeholders filled in.
    db::MemDataSet fejlecLablec;
    fejlecLablec.addField(QStringLiteral("fejlec"), QMetaType(QMetaType::QString));
    fejlecLablec.addField(QStringLiteral("lablec"), QMetaType(QMetaType::QString));
    fejlecLablec.open();
    fejlecLablec.appendRow({SablonHelyettesit(fl->fejlec, *munkalap), SablonHelyettesit(fl->lablec, *munkalap)});
    fejlecLablec.first();

    // Only "4", spaces trimmed, is the material-only form; any other number prints the full quote.
    const bool csakAnyag = Szam.trimmed() == QLatin1String("4");
    db::DataSet *forras = form->Adatok->MunkalapTetelQuery;
    // All rows are fetched first, since ArajanlatTetelek walks them by index up to recordCount.
    forras->fetchAll();
    const std::unique_ptr<db::MemDataSet> tetelek = ArajanlatTetelek(*forras, csakAnyag);

    // the logo is a file of the program's folder; without it the place stays empty
    const QString logo = QDir(ProgramKonyvtar()).filePath(QStringLiteral("logo.jpg"));
    // Every element named Logo gets the path, and is visible only while the file exists.
    for (reports::Element *e : layout.elements(QStringLiteral("Logo"))) {
        e->file = logo;
        e->visible = QFileInfo::exists(logo);
    }

    reports::Report r(layout);
    // Both data sets are owned by this function and outlive the report calls below.
    r.setDataSet(QStringLiteral("frxDBDatasetAltalanos"), tetelek.get());
    r.setDataSet(QStringLiteral("frxDBDatasetFejlecLablec"), &fejlecLablec);
    r.setParameter(QStringLiteral("MunkalapAzon"), azon);
    const QString honlap = TTelepitesiBeallitasok::Aktualis().KeszitoHonlap;
    r.setParameter(QStringLiteral("Keszito"), QStringLiteral("A programot készítette: Brimwell Bt. ") + honlap);
    // stored values are printed as they stand, never read as a report expression
    r.setText(QStringLiteral("MemoMegszolitas"), ArajanlatMegszolitas(*munkalap));
    // Form 4 hides the labour objects listed in kMunkadijElemek.
    if (csakAnyag)
        for (const QString &n : kMunkadijElemek)
            r.setVisible(n, false);
    if (form->VegosszesentElrejt)
        for (const QString &n : kVegosszesenElemek)
            r.setVisible(n, false);
    reports::DocumentInfo info;
    info.title = QStringLiteral("Árajánlat ") + azon;
    info.author = honlap;
    info.creator = honlap;
    info.subject = QStringLiteral("Brimwell PDF export");
    r.setDocumentInfo(info);

    // Preview counts as produced, and printing returns print's result. PDF asks for a file,
    // offering a name made from the worksheet identifier in the program's folder; an empty answer
    // or a failed write gives false. Any other Cel produces nothing and gives false.
    if (Cel == QLatin1String("kepernyo")) {
        r.preview(form);
        return true;
    }
    if (Cel == QLatin1String("nyomtato"))
        return r.print(form);
    if (Cel == QLatin1String("pdf")) {
        const QString fajl = ui::Dialogs::saveFileName(form, QStringLiteral("Árajánlat mentése PDF-be"),
                                                       QDir(ProgramKonyvtar()).filePath(FajlnevResz(azon) + QStringLiteral(".pdf")),
                                                       QStringLiteral("PDF (*.pdf)"));
        if (fajl.isEmpty())
            return false;
        if (!r.printToPdf(fajl, &hiba)) {
            ui::Dialogs::error(form, hiba);
            return false;
        }
        return true;
    }
    return false;
}
