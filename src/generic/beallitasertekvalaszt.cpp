/*
 * Builds modal pickers on the general list window. Each one fills the window's query, adds its
 * columns and runs the window through Valaszt, then reads the result from the query's current row,
 * which is the row the user selected. BeallitasErtekValaszt lists settings rows that share one
 * name. RiportKivalaszt lists the fixed default reports through a query built from literals, and
 * its second form writes the choice into a data set. RichSzovegSorai shortens rich text for a list
 * cell.
 */
#include "generic/beallitasertekvalaszt.h"

#include "data/kapcsolat.h"
#include "db/dataset.h"
#include "db/literal.h"
#include "db/sqldataset.h"
#include "generic/taltalanosbongeszesform.h"
#include "widgets/datagrid.h"

#include <QPushButton>
#include <QTextDocument>

namespace {

// Runs the list window as a picker with only its select button; true when
// the user selected. The window stays the caller's until it returns.
bool Valaszt(TAltalanosBongeszesForm *w, const QString &gomb)
{
    w->MyCloseAction = 1;
    w->AlapListaBeallitas(true);
    w->CsakKilepesGombLatszik(gomb);
    w->exec();
    // Both checks are needed: the select button must have closed the window, and the query must
    // have a current row to read.
    return w->KivalasztGombTag == 1 && !w->AltalanosBongeszesQuery->isEmpty();
}

} // namespace

QString RichSzovegSorai(const QString &html, int sorok)
{
    QTextDocument d;
    d.setHtml(html);
    QStringList s = d.toPlainText().split(QLatin1Char('\n'));
    // blank lines between paragraphs would eat the room
    s.removeIf([](const QString &sor) { return sor.trimmed().isEmpty(); });
    const bool tobb = s.size() > sorok;
    s = s.mid(0, sorok);
    // Example: five non-blank lines and sorok 3 give the first three lines, the third ending in "
    // …"; with sorok 0 the list is empty and the result is an empty string.
    if (tobb && !s.isEmpty())
        s.last() += QStringLiteral(" …");
    return s.join(QLatin1Char('\n'));
}

QString BeallitasErtekValaszt(QWidget *szulo, const QString &Cim, const QString &OszlopCaption,
                              const QString &BeallitasNev, bool KulcsotKer, const QString &EditorKod,
                              const QString &Hossz)
{
    TAltalanosBongeszesForm w(szulo);
    w.setWindowTitle(Cim);
    w.resize(800, 600);
    db::SqlDataSet *q = w.AltalanosBongeszesQuery;
    q->setSql(QStringLiteral("select beallitasok_azon, cast(beallitasok_ertek as char) beallitasok_ertek"
                             " from beallitasok where beallitasok_megnevezes = :nev"
                             " order by beallitasok_sorrend, beallitasok_azon"));
    q->setParam(QStringLiteral("nev"), BeallitasNev);
    q->open();

    bool szam = false;
    // Only a number above zero cuts the text; an empty, non-numeric, zero or negative Hossz shows
    // the whole value.
    const int hossz = Hossz.trimmed().toInt(&szam);
    const bool rich = EditorKod == QLatin1String("RICH");
    ui::GridColumn &c = w.AltalanosGrid->addColumn(QStringLiteral("beallitasok_ertek"),
                                                   OszlopCaption.isEmpty() ? QStringLiteral("Érték") : OszlopCaption);
    c.setWidth(760);
    c.setDisplayTextFunction([rich, hossz, szam](const QVariant &, const QString &text) {
        const QString t = szam && hossz > 0 ? text.left(hossz) : text;
        // The cut comes before the rich text is read, so with Hossz 50 only the first 50
        // characters of the HTML source become the shown lines.
        return rich ? RichSzovegSorai(t, 3) : t;
    });
    if (!Valaszt(&w, QStringLiteral("   Kiválaszt")))
        return {};
    return q->asString(KulcsotKer ? QStringLiteral("beallitasok_azon") : QStringLiteral("beallitasok_ertek"));
}

QStringList AlapertelmezettRiportok()
{
    return {QStringLiteral("1.Általános 1(Fejléc,kémények,tételek)"), QStringLiteral("2.Egyedi gyûjtõ"),
            QStringLiteral("3.Árajánlat (részletes anyagdíj&munkadíj)"),
            QStringLiteral("4.Árajánlat (részletes anyagdíj&munkadíj végösszesen)"),
            QStringLiteral("5.Munkalap (kémények nagy betűvel,tételek)")};
}

QString RiportKivalaszt(QWidget *szulo)
{
    TAltalanosBongeszesForm w(szulo);
    w.setWindowTitle(QStringLiteral("Munkalap"));
    w.resize(500, 300);
    QStringList sorok;
    for (const QString &r : AlapertelmezettRiportok())
        sorok << QStringLiteral("select cast(%1 as char(100)) Munkalap").arg(db::literal(r, MyConnection()));
    db::SqlDataSet *q = w.AltalanosBongeszesQuery;
    q->setSql(QStringLiteral("select Munkalap from (") + sorok.join(QStringLiteral(" union all "))
              + QStringLiteral(") r order by Munkalap"));
    q->open();
    w.AltalanosGrid->addColumn(QStringLiteral("Munkalap"), QStringLiteral("Munkalap")).setWidth(460);
    if (!Valaszt(&w, QStringLiteral("   Kiválaszt")))
        return {};
    return q->asString(QStringLiteral("Munkalap"));
}

bool RiportKivalaszt(QWidget *szulo, db::DataSet *beallitasok, const QString &mezo)
{
    if (!beallitasok || !beallitasok->isActive() || beallitasok->isEmpty())
        return false;
    const QString r = RiportKivalaszt(szulo);
    if (r.isEmpty())
        return false;
    // An edit is started only when the row is not already being edited, so an edit in progress is
    // posted together with the new value.
    if (!beallitasok->isEditing())
        beallitasok->edit();
    beallitasok->setValue(mezo, r);
    beallitasok->post();
    return true;
}
