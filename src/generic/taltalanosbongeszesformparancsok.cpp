// The list window's commands: exports, printing, saving and restoring its
// layout, grouping, number formats and help.
#include "taltalanosbongeszesform.h"

#include "ablakpozicio.h"
#include "statusbaruzenet.h"
#include "viewstilus.h"

#include "data/aktfelhasznalo.h"
#include "data/fontosvaltozok.h"
#include "data/inifajlfuggvenyek.h"
#include "data/kapcsolat.h"
#include "data/telepitesibeallitasok.h"
#include "db/datasource.h"
#include "db/sqldataset.h"
#include "db/statement.h"
#include "widgets/datagrid.h"
#include "widgets/dialogs.h"
#include "generic/exportcommands.h"
#include "widgets/gridformat.h"

#include <QDir>
#include <QLocale>
#include <QSplitter>

namespace {

QString szamFormat(const QVariant &value, const QString &text, const QString &format)
{
    // A null value, or one that does not convert to a number, shows its original text. Otherwise
    // the number is formatted with the pattern and the current locale's decimal point, and
    // surrounding blanks are trimmed.
    if (value.isNull())
        return text;
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!ok)
        return text;
    return ui::GridFormat::formatNumber(d, format, QLocale().decimalPoint().at(0)).trimmed();
}

// Number-like field types that take the two number formats of the menu.
bool tortSzamTipus(QMetaType t)
{
    // Only double and float fields count; integer fields and all other types keep their display
    // text when the number-format commands run.
    const int id = t.id();
    return id == QMetaType::Double || id == QMetaType::Float;
}

} // namespace

// ============================================================================ commands

void TAltalanosBongeszesForm::ExcelExport(ui::DataGrid *grid, const QDateTime &mikor)
{
    // With no grid given, the upper grid is exported; the window title heads the exported table.
    ui::DataGrid *g = grid ? grid : AltalanosGrid;
    ExportCommands::excelList(this, g->exportTable(windowTitle()), QString(), mikor.isValid() ? mikor : QDateTime::currentDateTime());
}

void TAltalanosBongeszesForm::HtmlExport(const QDateTime &mikor)
{
    ExportCommands::htmlList(this, AltalanosGrid->exportTable(windowTitle()), QString(),
                                 mikor.isValid() ? mikor : QDateTime::currentDateTime());
}

void TAltalanosBongeszesForm::XmlExport(const QDateTime &mikor)
{
    ExportCommands::xmlList(this, AltalanosGrid->exportTable(windowTitle()), QString(),
                                mikor.isValid() ? mikor : QDateTime::currentDateTime());
}

// Both grids in one document: the upper one, then the lower one when it shows rows.
void TAltalanosBongeszesForm::TablazatNyomtatasa()
{
    QList<ui::ExportTable> tablak{AltalanosGrid->exportTable(windowTitle())};
    if (AltalanosBongeszesQuery2->isActive())
        tablak << AltalanosGrid2->exportTable(windowTitle());
    ExportCommands::printPreview(this, tablak, windowTitle());
}

void TAltalanosBongeszesForm::FelsoRacsMagassagIr(int felso, int also)
{
    // Both heights go into Beallitasok.ini under the saving name, so windows with different names
    // keep separate heights.
    const QString ini = QStringLiteral("Beallitasok.ini");
    IniIntegerIr(ini, AblakPozicioMentesiNev, QStringLiteral("FelsoRacsMagassag"), true, felso);
    IniIntegerIr(ini, AblakPozicioMentesiNev, QStringLiteral("AlsoRacsMagassag"), true, also);
}

void TAltalanosBongeszesForm::RacsMagassagokBeolvas()
{
    const QString ini = QStringLiteral("Beallitasok.ini");
    // The splitter must hold at least two panes, since the first two sizes are replaced in place.
    QList<int> meretek = Splitter->sizes();
    // A missing height keeps that grid as it is.
    bool ok1 = false, ok2 = false;
    int felso = IniStringOlvasIrasNelkul(ini, AblakPozicioMentesiNev, QStringLiteral("FelsoRacsMagassag"), true).toInt(&ok1);
    int also = IniStringOlvasIrasNelkul(ini, AblakPozicioMentesiNev, QStringLiteral("AlsoRacsMagassag"), true).toInt(&ok2);
    // A missing or non-numeric entry becomes -1 and keeps that pane's size. For example,
    // FelsoRacsMagassag 250 with no AlsoRacsMagassag gives sizes of 250 and the current lower
    // size.
    if (!ok1)
        felso = -1;
    if (!ok2)
        also = -1;
    if (felso >= 0)
        meretek[0] = felso;
    if (also >= 0)
        meretek[1] = also;
    Splitter->setSizes(meretek);
}

void TAltalanosBongeszesForm::RacsokMentese()
{
    // The storage place follows the program-wide setting: the database when
    // IsGridPozicio_Adatbazisbol is set, otherwise the registry path, which also records the grid
    // heights.
    if (FontosValtozok().IsGridPozicio_Adatbazisbol) {
        ViewBeallitasMent(this, AblakPozicioMentesiNev);
        return;
    }
    RacsokMenteseRegistry();
}

void TAltalanosBongeszesForm::RacsokVisszatoltese()
{
    // Restoring here means going back to defaults: the saved settings are deleted, and outside
    // database mode both grid heights are written as 200 for the next reading.
    if (FontosValtozok().IsGridPozicio_Adatbazisbol) {
        ViewBeallitasTorol(this, AblakPozicioMentesiNev);
        return;
    }
    GridPozicioTorol(this, AblakPozicioMentesiNev);
    FelsoRacsMagassagIr(200, 200);
}

void TAltalanosBongeszesForm::RacsokMenteseRegistry()
{
    GridPozicioMent(this, AblakPozicioMentesiNev);
    // The heights saved are the grid widgets' own heights, which RacsMagassagokBeolvas later feeds
    // to the splitter as pane sizes.
    FelsoRacsMagassagIr(AltalanosGrid->height(), AltalanosGrid2->height());
}

void TAltalanosBongeszesForm::RacsokVisszatolteseRegistry()
{
    GridPozicioBetolt(this, AblakPozicioMentesiNev);
    RacsMagassagokBeolvas();
}

void TAltalanosBongeszesForm::RacsokMenteseIni()
{
    // The Qrv/Ini folder under the program directory is made if missing. The grid layout goes to a
    // file named after the saving name, and the form position and grid heights are saved with it.
    const QString mappa = QDir(ProgramKonyvtar()).filePath(QStringLiteral("Qrv/Ini"));
    QDir().mkpath(mappa);
    GridPozicioIniMent(this, QDir(mappa).filePath(AblakPozicioMentesiNev));
    FormPozicioMent(this, AblakPozicioMentesiNev);
    FelsoRacsMagassagIr(AltalanosGrid->height(), AltalanosGrid2->height());
}

void TAltalanosBongeszesForm::RacsokVisszatolteseIni()
{
    // The folder is not created here, and the form position saved by RacsokMenteseIni is not read
    // back.
    const QString mappa = QDir(ProgramKonyvtar()).filePath(QStringLiteral("Qrv/Ini"));
    GridPozicioIniBetolt(this, QDir(mappa).filePath(AblakPozicioMentesiNev));
    RacsMagassagokBeolvas();
}

void TAltalanosBongeszesForm::KetTablazatMeretenekMentese()
{
    // One transaction: the old row goes, the new one comes.
    QSqlDatabase kapcsolat = MyConnection();
    // The row is keyed by the current user's id and by the saving name with "_splitter" added, in
    // the FormBeallitasSplitterMagassag group; only the upper part's height is stored, as text.
    const QVariantMap kulcs{{QStringLiteral("azon"), felhasznalo_azon},
                            {QStringLiteral("nev"), AblakPozicioMentesiNev + QStringLiteral("_splitter")}};
    QVariantMap sor = kulcs;
    sor.insert(QStringLiteral("ertek"), QString::number(FelsoResz->height()));
    db::inTransaction(kapcsolat, [&] {
        db::execPrepared(kapcsolat,
                         QStringLiteral("delete from felhasznalok_beallitasok where beallitasok_felhasznalo_azon = :azon"
                                        " and beallitasok_csoport_megnevezes = 'FormBeallitasSplitterMagassag'"
                                        " and beallitasok_megnevezes = :nev"),
                         kulcs);
        db::execPrepared(kapcsolat,
                         QStringLiteral("insert into felhasznalok_beallitasok (beallitasok_csoport_megnevezes,"
                                        " beallitasok_felhasznalo_azon, beallitasok_megnevezes, beallitasok_ertek)"
                                        " values ('FormBeallitasSplitterMagassag', :azon, :nev, :ertek)"),
                         sor);
    });
}

void TAltalanosBongeszesForm::CsoportositastSzetnyit()
{
    // A missing or empty data set gets the no-data message instead of any expanding.
    if (!AltalanosBongeszesDataSource->dataSet() || AltalanosBongeszesDataSource->dataSet()->isEmpty()) {
        ui::Dialogs::noData(this);
        return;
    }
    StatusBarUzenet(QStringLiteral("Csoportosítás szétnyitása folyamatban..."), Qt::blue);
    AltalanosGrid->expandAll();
}

void TAltalanosBongeszesForm::CsoportositastBezar()
{
    if (!AltalanosBongeszesDataSource->dataSet() || AltalanosBongeszesDataSource->dataSet()->isEmpty()) {
        ui::Dialogs::noData(this);
        return;
    }
    // The progress message is cleared after collapsing, while expanding leaves its message in the
    // status bar.
    StatusBarUzenet(QStringLiteral("Csoportosítás bezárása folyamatban..."), Qt::blue);
    AltalanosGrid->collapseAll();
    StatusBarUzenet(QStringLiteral(" "));
}

void TAltalanosBongeszesForm::SzamOszlopokFormatum(ui::GridDisplayTextFunction f)
{
    db::DataSet *ds = AltalanosBongeszesDataSource->dataSet();
    // Nothing changes unless the upper data source has an open data set, since the field types are
    // read from it.
    if (!ds || !ds->isActive())
        return;
    AltalanosGrid->setUpdatesEnabled(false);
    for (ui::GridColumn *c : felsoOszlopok()) {
        // Columns whose field is missing from the data set are skipped; matching float columns get
        // the handler, which replaces any earlier one.
        const int i = ds->fieldIndex(c->field());
        if (i >= 0 && tortSzamTipus(ds->field(i).type))
            c->setDisplayTextFunction(f);
    }
    AltalanosGrid->setUpdatesEnabled(true);
}

// The two-decimal command uses the pattern with fixed zero decimals, and the other command uses
// the pattern with no decimal part.
void TAltalanosBongeszesForm::SzamOszlopokKetTizedes() { SzamOszlopokFormatum(&NumberColumnGetDisplayText2NullasTized); }

void TAltalanosBongeszesForm::SzamOszlopokTizedesNelkul() { SzamOszlopokFormatum(&NumberColumnGetDisplayText); }

void TAltalanosBongeszesForm::SzuroFeltetelMegmutatasa()
{
    ui::Dialogs::info(this, AltalanosGrid->filterDescription());
}

void TAltalanosBongeszesForm::KeresesKulonbozoOszlopokraSugo()
{
    ui::Dialogs::info(this, QStringLiteral("Az F1.. F12 mezőkkel lehet gyorsan váltani a keresési mezők között\n"
                                           "Pl. F1 lenyomásával az első oszlop mezőjére keres, F2 lenyomásával a másodikra stb.\n"));
}

void TAltalanosBongeszesForm::AdatracsokKezeleseSugo()
{
    QString cim;
    try {
        // Any exception from the lookup is swallowed; an empty answer or -1 falls back to the
        // installation's help address.
        cim = FontosValtozok().GetEgySajatAdat(QStringLiteral("OnlineHelpAdatracsokKezelese")).trimmed();
    } catch (...) {
    }
    if (cim.isEmpty() || cim == QLatin1String("-1"))
        cim = TTelepitesiBeallitasok::Aktualis().SugoAdatracsok;
    HonlapMegnyit(cim);
}

// ============================================================================ display-text handlers

QString TAltalanosBongeszesForm::NumberColumnGetDisplayText2Tized(const QVariant &value, const QString &text)
{
    return szamFormat(value, text, QStringLiteral("### ### ### ### ### ###.##"));
}

QString TAltalanosBongeszesForm::NumberColumnGetDisplayText2NullasTized(const QVariant &value, const QString &text)
{
    return szamFormat(value, text, QStringLiteral("### ### ### ### ### ###.00"));
}

QString TAltalanosBongeszesForm::NumberColumnGetDisplayText(const QVariant &value, const QString &text)
{
    return szamFormat(value, text, QStringLiteral("### ### ### ### ### ### ###"));
}

QString TAltalanosBongeszesForm::FloatColumnGetDisplayText(const QVariant &value, const QString &text)
{
    return szamFormat(value, text, QStringLiteral("#.00"));
}

QString TAltalanosBongeszesForm::DatumAHetNapjavalColumnGetDisplayText(const QVariant &value, const QString &text)
{
    if (value.isNull())
        return text;
    const QDateTime dt = value.toDateTime();
    if (!dt.isValid())
        return text;
    // The Hungarian locale gives the weekday name in Hungarian after the dotted date; a value that
    // does not convert to a valid date keeps its original text.
    return QLocale(QLocale::Hungarian, QLocale::Hungary).toString(dt, QStringLiteral("yyyy.MM.dd dddd"));
}
