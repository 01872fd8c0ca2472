/*
 * Gathers one worksheet's print data and turns it into the worksheet documents, which are printed,
 * previewed or written as a PDF. TMunkalapNyomtatasAdatok builds seven read-only queries once, all
 * filtered by the same :azon parameter, and Nyit reopens them for one worksheet. MunkalapRiport
 * then hands those data sets and the company settings to a report layout picked by the form
 * number. MunkalapNyomtat and MunkalapPdf both go through Elokeszit, which settles pending edits,
 * opens the data and reads the form number. Forms 3 and 4 go to the quote printing instead, and
 * any form without a layout produces nothing.
 */
#include "worksheets/munkalapnyomtat.h"

#include "data/fontosvaltozok.h"
#include "data/kapcsolat.h"
#include "data/telepitesibeallitasok.h"
#include "generic/exportcommands.h"
#include "generic/statusbaruzenet.h"
#include "db/dataset.h"
#include "db/displayformat.h"
#include "db/sqldataset.h"
#include "reports/report.h"
#include "widgets/dialogs.h"
#include "widgets/exportfiles.h"
#include "worksheets/arajanlat.h"
#include "worksheets/munkalapadatok.h"
#include "worksheets/munkalapmodell.h"
#include "worksheets/tmunkalapform.h"

#include <QDir>
#include <QFile>

namespace {

// The maker's name, printed in the Keszito parameter and used as author, producer and start of the
// creator in the PDF document information.
const QString kKeszito = QStringLiteral("Brimwell Bt.");

// The name of a lookup code of a category; empty when the code has no row.
QString Kodnev(const QString &kategoria, const QString &oszlop)
{
    // The lookup row is matched on torzs_azon1 equal to the category literal and on torzs_azon2
    // equal to the column expression, which is pasted in as SQL text rather than bound. limit 1
    // takes a single row when several match.
    return QStringLiteral("(select t.torzs_megnevezes from torzs t where t.torzs_azon1='%1' and t.torzs_azon2=%2 limit 1)")
        .arg(kategoria, oszlop);
}

db::SqlDataSet *Nezet(QObject *szulo, const QString &sql)
{
    // Every print data set runs on the main connection and is owned by szulo, so it is deleted
    // together with the TMunkalapNyomtatasAdatok that made it.
    auto *q = new db::SqlDataSet(MyConnection(), sql, szulo);
    q->setReadOnly(true);
    return q;
}

// A layout: the file in the program's "riportok" folder when there is one, the built-in one otherwise.
reports::ReportLayout Elrendezes(const QString &fajl)
{
    const QString kulso = ui::ExportFiles::programDir() + QStringLiteral("/riportok/") + fajl;
    QString hiba;
    // A file of the same name in the program folder takes precedence over the built-in resource. A
    // layout that fails to load raises std::runtime_error naming the file and the loader's reason,
    // and the exception leaves MunkalapRiport uncaught.
    reports::ReportLayout l = reports::ReportLayout::fromFile(QFile::exists(kulso) ? kulso : QStringLiteral(":/riportok/") + fajl, &hiba);
    if (l.isNull())
        throw std::runtime_error(QStringLiteral("A(z) %1 nyomtatási kép hibás: %2").arg(fajl, hiba).toStdString());
    return l;
}

} // namespace

// The SQL of every data set is assembled here once, and only :azon changes between prints. Code
// columns come out as their lookup names under the column's own name, so a report field keeps the
// same name whether the column holds a code or its name.
TMunkalapNyomtatasAdatok::TMunkalapNyomtatasAdatok(QObject *parent) : QObject(parent)
{
    // a flag that was never set prints as not ticked
    MunkalapDataView = Nezet(this, QStringLiteral(
        "select m.munkalap_azon, m.munkalap_kategoria, m.munkalap_munkalap_riport, m.munkalap_idobelyeg, m.munkalap_fazis,\n"
        " m.munkalap_munkalapcim, m.munkalap_cnr, m.munkalap_cegnev, m.munkalap_telefon, m.munkalap_iranyitoszam,\n"
        " m.munkalap_varos, m.munkalap_utca, m.munkalap_ugyintezo_nev, m.munkalap_ugyintezo_telefon,\n"
        " m.munkalap_egyeb_elerhetoseg, m.munkalap_datum_erkezett, m.munkalap_datum_felmeres,\n"
        " m.munkalap_datum_kivitelezes, m.munkalap_datum_bejelentve, m.munkalap_datum_vizsgalat,\n"
        " m.munkalap_datum_lezarva, m.munkalap_datum_bejelentve_megjegyzes, m.munkalap_megjegyzes,\n"
        " m.munkalap_tartozik, m.munkalap_tartozikdatum, m.munkalap_lezaras_datuma, m.munkalap_is_lift,\n"
        " m.munkalap_kell_kemenysep_szakvel, m.munkalap_kapucsengo,\n"
        " case when ifnull(m.munkalap_is_tetore_kijutas,0)=0 then 'Nem' else 'Igen' end munkalap_is_tetore_kijutas,\n"
        " %1 munkalap_kemenybeleles_oka, %2 munkalap_mennyire_surgos, %3 munkalap_holhallott_rolunk\n"
        "from munkalap m where m.munkalap_azon=:azon")
        .arg(Kodnev(QStringLiteral("KEMENYBELEL_OK"), QStringLiteral("m.munkalap_kemenybeleles_oka")),
             Kodnev(QStringLiteral("SURGOSSEGI_FOK"), QStringLiteral("m.munkalap_mennyire_surgos")),
             Kodnev(QStringLiteral("HOLHALLOTT"), QStringLiteral("m.munkalap_holhallott_rolunk"))));

    // One lookup subselect per chimney list, aliased with the chimney column's name: an entry with
    // Mezonev X and search field Y adds the subselect on Y and k.X under the name X.
    QStringList kodolt;
    for (const TListakRekord &r : KemenyListak) {
        // An entry with no list field names (a null pointer or empty text) gets no lookup and is
        // left out of the select.
        if (!r.ListFieldNames || !*r.ListFieldNames)
            continue;
        kodolt << Kodnev(QString::fromLatin1(r.TorzsKeresesiMezo), QStringLiteral("k.") + QString::fromLatin1(r.Mezonev)) + QLatin1Char(' ')
                + QString::fromLatin1(r.Mezonev);
    }
    // Each height comes with its remark column: kemeny_toldo_magassag adds
    // k.kemeny_toldo_magassag, k.kemeny_toldo_magassag_megjegyzes.
    QStringList magassagok;
    for (const char *m : {"kemeny_bekotesi_szint_magassag", "kemeny_padlaster_magassag", "kemeny_tetonkivuli_magassag",
                          "kemeny_toldo_magassag", "kemeny_futott_ter_magassag", "kemeny_koromzsakszakasz_magassag"})
        magassagok << QStringLiteral("k.%1, k.%1_megjegyzes").arg(QString::fromLatin1(m));
    // Unlike munkalap_is_tetore_kijutas, only a stored 1 prints Igen here; 0, NULL or any other
    // value prints Nem.
    QStringList jelzok;
    for (const char *m : {"kemeny_l_legbevezeto", "kemeny_l_vegleges", "kemeny_l_hasznalatba_veteli", "kemeny_l_meretezes"})
        jelzok << QStringLiteral("case when k.%1=1 then 'Igen' else 'Nem' end %1").arg(QString::fromLatin1(m));
    // sorszam counts the rows in the order the server gives them (by the
    // worksheet's index, that is by kemeny_azon); @i starts at 1 in the same statement
    KemenyDataView = Nezet(this, QStringLiteral(
        "select k.kemeny_azon, szamnovel(@i) sorszam, k.kemeny_megjegyzes,\n"
        " GetKemenyTeljesMagassag(k.kemeny_azon) KemenyTeljesMagassag,\n"
        " k.kemeny_kurto_atmeroje, k.kemeny_felso_ellenorzes, k.kemeny_kurto_merete_felmereskor,\n"
        " k.kemeny_kurto_merete_kivitelezes_utan, k.kemeny_tetojarda_hossz,\n %1,\n %2,\n %3\n"
        "from (select @i:=1) kezdet, kemeny k where k.kemeny_munkalap_azon=:azon order by k.kemeny_azon")
        .arg(kodolt.join(QStringLiteral(",\n ")), magassagok.join(QStringLiteral(", ")), jelzok.join(QStringLiteral(",\n "))));

    // stored compressed: read through the data layer's expansion
    FenykepekDataView = Nezet(this, QStringLiteral(
        "select f.kf_azon, f.kf_kemeny_azon, f.kf_kep, f.kf_megjegyzes from kemeny_fenykepek f\n"
        "where f.kf_kemeny_azon in (select k.kemeny_azon from kemeny k where k.kemeny_munkalap_azon=:azon)\n"
        "order by f.kf_kemeny_azon, f.kf_azon"));
    // kf_kep is both expanded on read and treated as an image, so the report can draw the chimney
    // photos from it.
    FenykepekDataView->setCompressedBlobField(QStringLiteral("kf_kep"));
    FenykepekDataView->setPictureField(QStringLiteral("kf_kep"));

    // Every appliance list is replaced by its name; no entry is skipped here, unlike the chimney
    // lists.
    QStringList keszulekKodok;
    for (const TListakRekord &r : KeszulekListak)
        keszulekKodok << Kodnev(QString::fromLatin1(r.TorzsKeresesiMezo), QStringLiteral("k.") + QString::fromLatin1(r.Mezonev))
                + QLatin1Char(' ') + QString::fromLatin1(r.Mezonev);
    KeszulekDataView = Nezet(this, QStringLiteral(
        "select k.keszulek_kemeny_azon, k.keszulek_bekotesi_magassag, k.keszulek_munkalap_azon, k.keszulek_azon,\n"
        " k.keszulek_megjegyzes, k.keszulek_fustcsatlakozo_meret,\n %1\n"
        "from keszulek k where k.keszulek_munkalap_azon=:azon order by k.keszulek_azon")
        .arg(keszulekKodok.join(QStringLiteral(",\n "))));

    KeszulekFustcsoDataView = Nezet(this, QStringLiteral(
        "select f.kf_keszulek_azon, f.kf_dn, f.kf_magassag, f.kf_vezhossz, f.kf_munkalap_azon from keszulek_fustcso f\n"
        "where f.kf_munkalap_azon=:azon order by f.kf_azon"));

    TetelDataView = Nezet(this, QStringLiteral(
        "select t.* from munkalap_tetelek t where t.mt_munkalap_azon=:azon order by t.mt_tetelcsoport_azon, t.mt_sorrend"));
    // Line net value is quantity times unit price, e.g. 2 × 1000 = 2000. It is computed per record
    // by the data set and is not part of the SQL.
    TetelDataView->addCalculatedField(QStringLiteral("sorNetto"), QMetaType(QMetaType::Double), [](const db::Record &r) {
        return QVariant(r.asDouble(QStringLiteral("mt_mennyiseg")) * r.asDouble(QStringLiteral("mt_Termek_egysegar")));
    });
    // gross at the item's own rate, 27 % when it has none
    TetelDataView->addCalculatedField(QStringLiteral("sorBrutto"), QMetaType(QMetaType::Double), [](const db::Record &r) {
        const double netto = r.asDouble(QStringLiteral("mt_mennyiseg")) * r.asDouble(QStringLiteral("mt_Termek_egysegar"));
        // Example: 2 × 1000 with no stored rate gives 2000 × 1.27 = 2540; with a stored rate of 5
        // it gives 2100.
        const double kulcs = r.isNull(QStringLiteral("mt_Termek_AfaKulcs")) ? 27.0 : r.asDouble(QStringLiteral("mt_Termek_AfaKulcs"));
        return QVariant(netto * (1.0 + kulcs / 100.0));
    });

    KemenyTobbiSzintView = Nezet(this, QStringLiteral(
        "select s.* from kemeny_tobbi_szint s\n"
        "where s.kts_kemeny_azon in (select k.kemeny_azon from kemeny k where k.kemeny_munkalap_azon=:azon)\n"
        "order by s.kts_kemeny_azon, s.kts_azon"));
}

void TMunkalapNyomtatasAdatok::Nyit(const QString &munkalapAzon)
{
    // Each data set is closed before its parameter is set and opened afterwards, so a second print
    // through the same object rereads the server instead of keeping the previous worksheet's rows.
    for (db::SqlDataSet *d : {MunkalapDataView, KemenyDataView, FenykepekDataView, KeszulekDataView,
                              KeszulekFustcsoDataView, TetelDataView, KemenyTobbiSzintView}) {
        d->close();
        d->setParam(QStringLiteral("azon"), munkalapAzon);
        d->open();
    }
}

QString MunkalapRiportSzam(const QString &tarolt, const QString &alapertelmezett)
{
    // A blank stored value falls back to the default. Otherwise the part before the first dot is
    // kept, trimmed: "5.Munkalap (...)" gives "5", "3." gives "3", and a value with no dot stays
    // whole.
    const QString ertek = tarolt.trimmed().isEmpty() ? alapertelmezett : tarolt;
    return ertek.section(QLatin1Char('.'), 0, 0).trimmed();
}

QString MunkalapPdfNev(const QDateTime &mikor, const QString &munkalapAzon)
{
    // Only ':' is removed from the formatted time; the identifier goes through FajlnevResz.
    QString idopont = mikor.toString(db::DisplayFormat::dateTimeFormat());
    idopont.remove(QLatin1Char(':'));
    // only the identifier: the time stamp is ours and already fits a file name
    return QStringLiteral("Munkalap_") + idopont + QLatin1Char('_') + FajlnevResz(munkalapAzon) + QStringLiteral(".pdf");
}

QString FajlnevResz(const QString &s)
{
    QString r = s.trimmed();
    for (QChar &c : r)
        if (c.unicode() < 32 || QStringLiteral("\\/:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    return r;
}

QString NyomtatottBeallitas(const QString &ertek)
{
    return ertek == QLatin1String("-1") ? QString() : ertek;
}

std::unique_ptr<reports::Report> MunkalapRiport(const QString &szam, TMunkalapNyomtatasAdatok &adatok)
{
    std::unique_ptr<reports::Report> r;
    // Forms 1 and 5 share one layout and differ only in the chimney page. Form 2 uses its own
    // layout with the pages it defines. Any other number, including the empty one Elokeszit
    // returns, leaves the pointer empty, which callers read as nothing to print.
    if (szam == QLatin1String("1") || szam == QLatin1String("5")) {
        r = std::make_unique<reports::Report>(Elrendezes(QStringLiteral("munkalap.json")));
        r->setPages({QStringLiteral("PageFejlec"),
                     szam == QLatin1String("1") ? QStringLiteral("PageKemenyek") : QStringLiteral("PageKemenyekNagyBetu"),
                     QStringLiteral("PageTetelek")});
    } else if (szam == QLatin1String("2")) {
        r = std::make_unique<reports::Report>(Elrendezes(QStringLiteral("munkalapdiam1.json")));
    } else {
        return r;
    }
    // The layouts find the data sets by these names.
    r->setDataSet(QStringLiteral("MunkalapDataView"), adatok.MunkalapDataView);
    r->setDataSet(QStringLiteral("KemenyDataView"), adatok.KemenyDataView);
    r->setDataSet(QStringLiteral("FenykepekDataView"), adatok.FenykepekDataView);
    r->setDataSet(QStringLiteral("KeszulekDataView"), adatok.KeszulekDataView);
    r->setDataSet(QStringLiteral("KeszulekFustcsoDataView"), adatok.KeszulekFustcsoDataView);
    r->setDataSet(QStringLiteral("TetelDataView"), adatok.TetelDataView);
    r->setDataSet(QStringLiteral("KemenyTobbiSzintView"), adatok.KemenyTobbiSzintView);
    const std::pair<const char *, const char *> sajat[] = {
        {"SajatCegnev", "Sajat_cegnev"}, {"SajatCim", "Sajat_cim"},         {"SajatTelefon", "Sajat_telefon"},
        {"SajatEmail", "Sajat_email"},   {"SajatHonlap", "Sajat_honlap"},
    };
    // Each own-company setting becomes a report parameter of the same role; a missing setting
    // prints blank through NyomtatottBeallitas.
    for (const auto &[parameter, beallitas] : sajat)
        r->setParameter(QString::fromLatin1(parameter),
                        NyomtatottBeallitas(FontosValtozok().GetEgySajatAdat(QString::fromLatin1(beallitas))));
    // Read after Nyit has opened the data; the trimmed identifier goes into the PDF title.
    const QString azon = adatok.MunkalapDataView->asString(QStringLiteral("munkalap_azon")).trimmed();
    // the maker's web address is an installation setting
    const QString honlap = TTelepitesiBeallitasok::Aktualis().KeszitoHonlap;
    // With no maker address the line ends at the name; otherwise the address follows after a dash.
    r->setParameter(QStringLiteral("Keszito"), QStringLiteral("A programot készítette: ") + kKeszito
                                                   + (honlap.isEmpty() ? QString() : QStringLiteral(" – ") + honlap));
    reports::DocumentInfo info;
    info.title = QStringLiteral("Munkalap ") + azon;
    info.author = kKeszito;
    info.producer = kKeszito;
    info.creator = kKeszito + QStringLiteral(" - ") + honlap;
    info.subject = QStringLiteral("Automata Pdf generálás szoftverből");
    r->setDocumentInfo(info);
    return r;
}

bool RaveToPdf(const reports::Report &riport, const QString &nev, const QString &mappa, QString *hiba)
{
    // The ".pdf" extension is appended here, so callers pass the name without it.
    return riport.printToPdf(QDir(mappa).filePath(nev + QStringLiteral(".pdf")), hiba);
}

namespace {

// The form of the current worksheet, its data sets open; empty when there is nothing to print.
QString Elokeszit(TMunkalapForm *form, TMunkalapNyomtatasAdatok &adatok)
{
    // An empty identifier means there is no current worksheet: the no-data message is shown and
    // the empty result stops the print.
    const QString azon = form->AktualisMunkalapAzon();
    if (azon.isEmpty()) {
        ui::Dialogs::noData(form);
        return {};
    }
    // the print reads what is stored: pending edits are saved (or dropped) first
    if (!form->FuggoSzerkesztesekRendezese())
        return {};
    // The data sets are opened only after pending edits are settled, so they read the saved state.
    adatok.Nyit(azon);
    // A worksheet with no stored row gives the same no-data message as having no worksheet at all.
    if (adatok.MunkalapDataView->isEmpty()) {
        ui::Dialogs::noData(form);
        return {};
    }
    // The worksheet's own form is used first; the AlapertelmezettMunkalap setting applies only
    // when that is blank.
    return MunkalapRiportSzam(adatok.MunkalapDataView->asString(QStringLiteral("munkalap_munkalap_riport")),
                              FontosValtozok().GetEgySajatAdat(QStringLiteral("AlapertelmezettMunkalap")));
}

} // namespace

void MunkalapNyomtat(TMunkalapForm *form, int Cel)
{
    // The data sets live only for this call: they are children of adatok and are deleted with it.
    TMunkalapNyomtatasAdatok adatok;
    const QString szam = Elokeszit(form, adatok);
    // Quote forms leave these data sets unused and are printed by the quote code, with the target
    // passed as text. Cel 1, 2 and 3 map to nyomtato, kepernyo and pdf; any other Cel prints
    // nothing.
    if (szam == QLatin1String("3") || szam == QLatin1String("4")) {
        static const char *celok[] = {"nyomtato", "kepernyo", "pdf"};
        if (Cel >= 1 && Cel <= 3)
            ArajanlatNyomtatasInditas(form, QString::fromLatin1(celok[Cel - 1]), szam);
        return;
    }
    // The worksheet documents are turned into PDF through MunkalapPdf, so Cel 3 stops here for
    // them.
    if (Cel == 3)
        return;
    const std::unique_ptr<reports::Report> riport = MunkalapRiport(szam, adatok);
    if (!riport)
        return;
    // Any Cel other than 1 or 2 builds the report and then drops it without output.
    if (Cel == 1)
        riport->print(form);
    else if (Cel == 2)
        riport->preview(form);
}

QString MunkalapPdf(TMunkalapForm *form, const QDateTime &mikor)
{
    TMunkalapNyomtatasAdatok adatok;
    const QString szam = Elokeszit(form, adatok);
    if (szam == QLatin1String("3") || szam == QLatin1String("4")) {
        ArajanlatNyomtatasInditas(form, QStringLiteral("pdf"), szam);
        return {};
    }
    const std::unique_ptr<reports::Report> riport = MunkalapRiport(szam, adatok);
    if (!riport)
        return {};
    // The name ends in ".pdf". chopped(4) strips those four characters because RaveToPdf appends
    // them again, so the file written is exactly mappa/nev.
    const QString nev = MunkalapPdfNev(mikor, adatok.MunkalapDataView->asString(QStringLiteral("munkalap_azon")));
    const QString mappa = ui::ExportFiles::programDir();
    QString hiba;
    if (!RaveToPdf(*riport, nev.chopped(4), mappa, &hiba)) {
        // The reason returned by the report engine is shown, and no path is returned.
        ui::Dialogs::error(form, hiba);
        return {};
    }
    // said where it went, as the list exports say it
    const QString fajl = QDir(mappa).filePath(nev);
    // The status bar names the native path and offers to open the folder.
    StatusBarUzenetMappaval(QStringLiteral("A PDF elkészült: ") + QDir::toNativeSeparators(fajl),
                            ExportCommands::openFolderCaption(), mappa);
    return fajl;
}
