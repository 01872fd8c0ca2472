/*
 * Reads each user's grid view styles from the _gridek table and applies them to a window's grids,
 * ribbon and layout forms. It also holds small helpers that turn stored scheme and colour values
 * into usable ones and that open a web page. GridViewStilusAlkalmaz reads the styles for the
 * window's object name and then applies the one whose view name matches the grid. The reader first
 * fetches the table's column set, so optional columns such as the footer, ribbon scheme and
 * background are skipped where the table lacks them. Column names and view names are compared in
 * lower case.
 */
#include "viewstilus.h"

#include "data/aktfelhasznalo.h"
#include "data/kapcsolat.h"
#include "db/statement.h"
#include "widgets/datagrid.h"
#include "widgets/dialogs.h"
#include "widgets/griddelegate.h"
#include "widgets/gridtableview.h"
#include "widgets/layoutform.h"
#include "widgets/ribbon.h"

#include <QFont>
#include <QPalette>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <QWidget>

namespace {

// Returns the lowercased column names of _gridek in the current database; the set is empty when
// the table does not exist there, and the reader then returns no styles.
QSet<QString> GridekOszlopai()
{
    QSet<QString> out;
    QSqlQuery q = db::exec(MyConnection(),
                           QStringLiteral("select COLUMN_NAME from information_schema.COLUMNS "
                                          "where TABLE_SCHEMA = database() and TABLE_NAME = '_gridek'"));
    while (q.next())
        out.insert(q.value(0).toString().toLower());
    return out;
}

// Reads a column of the row when the table has it.
class Sor
{
public:
    explicit Sor(const QSqlQuery &q) : m_rec(q.record()) {}
    QVariant ertek(const char *nev) const
    {
        const int i = m_rec.indexOf(QLatin1String(nev));
        // A missing column gives an invalid QVariant, so szoveg yields an empty string, szam 0 and
        // kapcsolo false.
        return i < 0 ? QVariant() : m_rec.value(i);
    }
    bool van(const char *nev) const { return m_rec.indexOf(QLatin1String(nev)) >= 0; }
    QString szoveg(const char *nev) const { return ertek(nev).toString(); }
    int szam(const char *nev) const { return ertek(nev).toInt(); }
    // Only the stored value 1 counts as on; any other value, such as 2 or -1, is off.
    bool kapcsolo(const char *nev) const { return ertek(nev).toInt() == 1; }
    QColor szin(const char *nev) const { return ui::GridDelegate::colourFromValue(ertek(nev)); }

private:
    QSqlRecord m_rec;
};

// Footer fields are read only when the footer font column exists; otherwise they keep the defaults
// of TGridViewStilus.
TGridViewStilus StilusSorbol(const Sor &s)
{
    TGridViewStilus t;
    t.FontNev = s.szoveg("g_view_font_name");
    t.FontMeret = s.szam("g_view_font_size");
    t.FontSzin = s.szin("g_view_font_color");
    t.Felkover = s.kapcsolo("g_view_font_is_bold");
    t.Dolt = s.kapcsolo("g_view_font_is_italic");
    t.Alahuzott = s.kapcsolo("g_view_font_is_underline");
    t.Athuzott = s.kapcsolo("g_view_font_is_strikeout");
    t.ParatlanSorSzin = s.szin("g_view_row_odd_color");
    t.ParosSorSzin = s.szin("g_view_row_even_color");
    t.AktivSorBetuSzin = s.szin("g_view_font_color_row_selected");
    t.AktivSorHatterSzin = s.szin("g_view_row_selected_color");
    t.AktivSorFelkover = s.kapcsolo("g_view_row_selected_font_is_bold");
    t.AktivSorDolt = s.kapcsolo("g_view_row_selected_font_is_italic");
    t.AktivSorFontNev = s.szoveg("g_view_row_selected_font_name");
    t.AktivSorFontMeret = s.szam("g_view_row_selected_font_size");
    t.CellaAutoMagassag = s.kapcsolo("g_view_cell_autoheight");
    t.OszlopAutoSzelesseg = s.kapcsolo("g_view_column_autowidth");
    t.OszlopGyorsValaszto = s.kapcsolo("g_view_col_quick_custom");
    if (s.van("g_viewFooter_font_name")) {
        t.LablecFontNev = s.szoveg("g_viewFooter_font_name");
        t.LablecFontMeret = s.szam("g_viewFooter_font_size");
        t.LablecBetuSzin = s.szin("g_viewFooter_font_color");
        t.LablecFelkover = s.kapcsolo("g_viewFooter_font_is_bold");
        t.LablecDolt = s.kapcsolo("g_viewFooter_font_is_italic");
        t.LablecAlahuzott = s.kapcsolo("g_viewFooter_font_is_underline");
        t.LablecAthuzott = s.kapcsolo("g_viewFooter_font_is_strikeout");
        t.LablecHatterSzin = s.szin("g_viewFooter_color");
    }
    t.RibbonSema = s.szoveg("g_ribbon_sema");
    t.HatterSzin = s.szoveg("g_layout_hatter_color");
    return t;
}

// A stored font over the one the control has: an empty name or a size below
// 1 keeps the control's.
QFont Betu(const QFont &alap, const QString &nev, int meret)
{
    QFont f = alap;
    // The name is trimmed before use, so "  Arial " sets the family "Arial" and a blank name keeps
    // alap's family.
    if (!nev.trimmed().isEmpty())
        f.setFamily(nev.trimmed());
    if (meret > 0)
        f.setPointSize(meret);
    return f;
}

} // namespace

TFormGridViewStilusok FormGridViewStilusokOlvas(const QString &formNev)
{
    TFormGridViewStilusok out;
    // An empty form name, or a _gridek table with no columns, returns an empty result without
    // querying the rows.
    if (formNev.isEmpty())
        return out;
    out.Oszlopok = GridekOszlopai();
    if (out.Oszlopok.isEmpty())
        return out;
    // Rows come in g_autoinc order, so the row with the lowest g_autoinc wins for each view name
    // below.
    QSqlQuery q = db::exec(MyConnection(),
                           QStringLiteral("select * from _gridek where g_form_name = :form "
                                          "and g_felhasznalo_azon = :felh order by g_autoinc"),
                           {{QStringLiteral("form"), formNev}, {QStringLiteral("felh"), AktFelhasznalo.Azon}});
    while (q.next()) {
        const Sor s(q);
        // The first row of a view counts; names compare as the server compares them.
        const QString kulcs = s.szoveg("g_view_name").toLower();
        if (!out.Viewk.contains(kulcs))
            out.Viewk.insert(kulcs, StilusSorbol(s));
    }
    return out;
}

void GridViewStilusBeallit(QWidget *ablak, ui::DataGrid *view, const TGridViewStilus &t, const QSet<QString> &oszlopok)
{
    if (!view)
        return;
    // The content font is built over the table view's own font, and every flag is set explicitly,
    // so a stored 0 turns bold or italic off.
    QFont tartalom = Betu(view->tableView()->font(), t.FontNev, t.FontMeret);
    tartalom.setBold(t.Felkover);
    tartalom.setItalic(t.Dolt);
    tartalom.setUnderline(t.Alahuzott);
    tartalom.setStrikeOut(t.Athuzott);
    view->setContentStyle(tartalom, t.FontSzin);
    view->setOddEvenRowColors(t.ParatlanSorSzin, t.ParosSorSzin);

    // The active-row font starts from the content font: a blank name or a size below 1 inherits
    // the content settings, and underline and strikeout carry over because only bold and italic
    // are replaced.
    QFont aktiv = Betu(tartalom, t.AktivSorFontNev, t.AktivSorFontMeret);
    aktiv.setBold(t.AktivSorFelkover);
    aktiv.setItalic(t.AktivSorDolt);
    view->setSelectedRowStyle(&aktiv, t.AktivSorBetuSzin, t.AktivSorHatterSzin);

    // Checked by the lowercased name, because GridekOszlopai stores names in lower case; the
    // footer font starts from the grid widget's font, not the table view's.
    if (oszlopok.contains(QStringLiteral("g_viewfooter_font_name"))) {
        QFont lablec = Betu(view->font(), t.LablecFontNev, t.LablecFontMeret);
        lablec.setBold(t.LablecFelkover);
        lablec.setItalic(t.LablecDolt);
        lablec.setUnderline(t.LablecAlahuzott);
        lablec.setStrikeOut(t.LablecAthuzott);
        view->setFooterStyle(lablec, t.LablecBetuSzin, t.LablecHatterSzin);
    }

    view->setCellAutoHeight(t.CellaAutoMagassag);
    view->setColumnAutoWidth(t.OszlopAutoSzelesseg);
    view->setColumnChooserEnabled(t.OszlopGyorsValaszto);

    // The grid settings above apply even without a window; only the window-wide parts need one.
    if (!ablak)
        return;
    // The menu scheme and background belong to the whole window (its ribbon
    // and layout forms: a browse window has them).
    if (oszlopok.contains(QStringLiteral("g_ribbon_sema")))
        if (auto *ribbon = ablak->findChild<ui::Ribbon *>())
            ribbon->setColorScheme(RibbonSemaErtekbol(t.RibbonSema));
    if (oszlopok.contains(QStringLiteral("g_layout_hatter_color"))) {
        const QColor hatter = HatterSzinErtekbol(t.HatterSzin);
        // An invalid colour restores the default look: resetting the palette and clearing
        // WA_SetPalette lets the form follow its parent's palette again.
        for (ui::LayoutForm *lf : ablak->findChildren<ui::LayoutForm *>()) {
            if (hatter.isValid()) {
                QPalette p = lf->palette();
                p.setColor(QPalette::Window, hatter);
                lf->setPalette(p);
                lf->setAutoFillBackground(true);
            } else {
                lf->setPalette(QPalette());
                lf->setAttribute(Qt::WA_SetPalette, false);
                lf->setAutoFillBackground(false);
            }
        }
    }
}

void GridViewStilusAlkalmaz(QWidget *ablak, ui::DataGrid *view)
{
    // A grid without an object name cannot be matched to a stored view. Each call queries the
    // table again.
    if (!ablak || !view || view->objectName().isEmpty())
        return;
    const TFormGridViewStilusok s = FormGridViewStilusokOlvas(ablak->objectName());
    const QString kulcs = view->objectName().toLower();
    if (s.Viewk.contains(kulcs))
        GridViewStilusBeallit(ablak, view, s.Viewk.value(kulcs), s.Oszlopok);
}

QString RibbonSemaErtekbol(const QString &tarolt)
{
    const QString t = tarolt.trimmed();
    // An empty value or "NINCS" in any letter case means the default scheme AlapRibbonSema.
    if (t.isEmpty() || t.compare(QLatin1String("NINCS"), Qt::CaseInsensitive) == 0)
        return AlapRibbonSema;
    return t;
}

QColor HatterSzinErtekbol(const QString &tarolt)
{
    const QString t = tarolt.trimmed();
    // An empty value or "0" gives an invalid QColor, which the background code takes as no
    // background of its own.
    if (t.isEmpty() || t == QLatin1String("0"))
        return {};
    return ui::GridDelegate::colourFromValue(t);
}

bool HonlapMegnyit(const QString &cim)
{
    const QString c = cim.trimmed();
    if (c.isEmpty()) {
        ui::Dialogs::info(nullptr, QStringLiteral("Nincs kitöltve honlap cím!"));
        return false;
    }
    // Only web pages: a stored "address" must not start programs or open files.
    const QUrl url = QUrl::fromUserInput(c);
    const QString sema = url.scheme().toLower();
    if (!url.isValid() || (sema != QLatin1String("http") && sema != QLatin1String("https"))) {
        ui::Dialogs::warning(nullptr, QStringLiteral("Érvénytelen honlap cím: ") + c);
        return false;
    }
    // The result is whatever the dialog helper reports for opening the URL.
    return ui::Dialogs::openUrl(url);
}
