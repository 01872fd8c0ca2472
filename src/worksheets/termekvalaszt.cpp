/*
 * Builds the product sources the pick reads from and runs the pick itself. A TTermekForras carries
 * a connection, a statement and its parameters, and TermekForras chooses the warehouse's or the
 * program's own one when it is called. TermekValasztas loads every row of that source into an
 * in-memory set whose columns are fixed by TermekMezok, and lets only the quantity be typed. It
 * hands back the rows given a positive quantity as maps keyed by those same column names.
 * RaktariArErtek reads the number out of a warehouse price answer.
 */
#include "worksheets/termekvalaszt.h"

#include "generic/taltalanosbongeszesform.h"

#include "data/kapcsolat.h"
#include "db/datasource.h"
#include "db/memdataset.h"
#include "db/statement.h"
#include "widgets/datagrid.h"
#include "widgets/dialogs.h"

#include <QLocale>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <memory>

namespace {

// The one editable column, and also the key the picked rows are filtered and sorted by.
const QString kMennyiseg = QStringLiteral("Mennyiseg");

// A pick column: its name in the statement and in the returned maps, and the type an absent
// column's empty value takes.
struct TTermekMezo {
    const char *Nev;
    QMetaType::Type Tipus;
};

// The order here is the order of the in-memory set's fields, of each row read from the statement,
// and of TermekValasztasMezok().
const TTermekMezo TermekMezok[] = {
    {"Termek_CikkSzam", QMetaType::Int},
    {"Termek_UtolsoBeszallitoNev", QMetaType::QString},
    {"Termek_Megnevezes", QMetaType::QString},
    {"Termek_SajatCikkSzam", QMetaType::QString},
    {"Termek_Megnevezes2", QMetaType::QString},
    {"Termek_AfaKulcs", QMetaType::Int},
    {"Mennyiseg", QMetaType::Double},
    {"Termek_egysegar", QMetaType::Double},
    {"Termek_Munkadij", QMetaType::Double},
    {"Termek_MennyisegiEgyseg", QMetaType::QString},
    {"ITJ", QMetaType::QString},
};

} // namespace

TTermekForras SajatTermekForras()
{
    TTermekForras f;
    f.Kapcsolat = MyConnection();
    // There are no parameters and Raktar stays false; the statement gives no Termek_SajatCikkSzam,
    // Termek_Megnevezes2 or Termek_UtolsoBeszallitoNev, so those stay empty in the pick.
    f.Sql = QStringLiteral("SELECT Termek_CikkSzam,Termek_Megnevezes, Termek_AfaKulcs, Termek_egysegar,Termek_MennyisegiEgyseg,ITJ,"
                           "0.0 Mennyiseg,Termek_Munkadij  from termek order by Termek_Megnevezes");
    return f;
}

TTermekForras RaktarTermekForras(const QString &osztalyozas)
{
    TTermekForras f;
    f.Kapcsolat = ConnectionRaktar();
    // Columns are renamed to the pick's names, e.g. Termek_Azonosito becomes Termek_CikkSzam and
    // Termek_BeszerzesiAr becomes Termek_egysegar; the classification is bound as a parameter, not
    // spliced into the text.
    f.Sql = QStringLiteral("SELECT Termek_Azonosito Termek_CikkSzam,Termek_UtolsoBeszallitoNev,Termek_Megnevezes,Termek_SajatCikkSzam,"
                           "Termek_Megnevezes2,Termek_Afa Termek_AfaKulcs,0.0 Mennyiseg ,Termek_BeszerzesiAr Termek_egysegar,"
                           "Termek_Munkadij,Termek_Csomagolasi_egyseg Termek_MennyisegiEgyseg,Termek_Vamtarifa ITJ  from termek\n"
                           "where Termek_Osztalyozas = :osztalyozas\n"
                           "order by Termek_Megnevezes");
    f.Parameterek.insert(QStringLiteral("osztalyozas"), osztalyozas);
    f.Raktar = true;
    return f;
}

TTermekForras TermekForras(const QString &osztalyozas)
{
    // Decided on each call, so a connection opened or closed later changes the next source built,
    // not one already returned.
    if (ConnectionRaktarNyitva())
        return RaktarTermekForras(osztalyozas);
    return SajatTermekForras();
}

QStringList TermekValasztasMezok()
{
    QStringList out;
    for (const TTermekMezo &m : TermekMezok)
        out << QString::fromLatin1(m.Nev);
    return out;
}

QList<QVariantMap> TermekValasztas(QWidget *szulo, const QString &fajta, const TTermekForras &forras)
{
    const bool termek = fajta == QStringLiteral("Termék");
    // The form is deleted when the function returns; lista is its child, so the chosen values are
    // copied into maps before that happens.
    auto w = std::make_unique<TAltalanosBongeszesForm>(szulo);
    w->MyCloseAction = 1;
    w->AblakPozicioMentesiNev = QStringLiteral("MunkalapForm_TermekValasztas");
    w->setWindowTitle(QStringLiteral(" Válassza ki a") + (termek ? QStringLiteral(" terméket ") : QStringLiteral(" szolgáltatást ")));

    // Every row in memory, so quantities can be typed against any of them.
    auto *lista = new db::MemDataSet(w.get());
    for (const TTermekMezo &m : TermekMezok)
        lista->addField(QString::fromLatin1(m.Nev), QMetaType(m.Tipus));
    lista->open();
    {
        QSqlQuery q = db::exec(forras.Kapcsolat, forras.Sql, forras.Parameterek);
        const QSqlRecord rec = q.record();
        QList<int> oszlopok;
        for (const TTermekMezo &m : TermekMezok)
            oszlopok << rec.indexOf(QString::fromLatin1(m.Nev));
        while (q.next()) {
            QVariantList sor;
            for (int i = 0; i < oszlopok.size(); ++i)
                sor << (oszlopok.at(i) >= 0 ? q.value(oszlopok.at(i)) : QVariant(QMetaType(TermekMezok[i].Tipus)));
            lista->appendRow(sor);
        }
    }
    // Every row starts at 0.0, including rows from a source whose statement gives no Mennyiseg
    // column.
    lista->setFieldOnAllRows(kMennyiseg, 0.0);
    lista->first();
    w->AltalanosBongeszesDataSource->setDataSet(lista);

    ui::DataGrid *g = w->AltalanosGrid;
    g->beginUpdate();
    // With products the description is the second column (after the own item number), without them
    // it is the first; KeresesiIndex follows this.
    if (termek)
        g->addColumn(QStringLiteral("Termek_SajatCikkSzam"), QStringLiteral("Saját cikkszám"), 70);
    g->addColumn(QStringLiteral("Termek_Megnevezes"), fajta, 250);
    if (termek) {
        g->addColumn(QStringLiteral("Termek_Megnevezes2"), QStringLiteral("Saját megnev."), 200);
        g->addColumn(QStringLiteral("Termek_UtolsoBeszallitoNev"), QStringLiteral("Utolsó beszáll."), 200);
    }
    g->addColumn(kMennyiseg, QStringLiteral("Mennyiség"), 50).setEditorKind(ui::GridEditorKind::Calc);
    g->endUpdate();
    w->AlapListaBeallitas(true, true);
    w->SetNavigatorSzerkesztes(true, QStringLiteral("   Hozzáad"));
    // only the quantity is typed in
    for (ui::GridColumn *c : g->columns())
        c->setReadOnly(c->field() != kMennyiseg);
    w->KivalasztGomb->setVisible(true);
    w->DuplaKattintassalKivalaszt = false;
    w->EnterreNeLepjenKi = true;
    w->KeresesiIndex = termek ? 1 : 0; // the column captioned with the kind
    w->GyorsKeresesEdit->setPlaceholderText(QStringLiteral("Keresés ") + fajta + QStringLiteral(" szerint"));
    w->exec();
    // Any close other than the select button gives an empty list.
    if (w->KivalasztGombTag != 1)
        return {};

    QList<QVariantMap> valasztott;
    const QStringList mezok = TermekValasztasMezok();
    int negativ = 0;
    for (int r = 0; r < lista->recordCount(); ++r) {
        const db::Record rec = lista->record(r);
        // Rows at zero are skipped silently; only negative ones are counted for the warning.
        if (rec.value(kMennyiseg).toDouble() < 0)
            ++negativ;
        if (rec.value(kMennyiseg).toDouble() <= 0)
            continue;
        QVariantMap sor;
        for (const QString &m : mezok)
            sor.insert(m, rec.value(m));
        valasztott << sor;
    }
    // The sort is stable, so equal quantities keep the list order: quantities 2, 5, 2 come back as
    // 5, then the two 2s in their listed order.
    std::stable_sort(valasztott.begin(), valasztott.end(), [](const QVariantMap &a, const QVariantMap &b) {
        return a.value(kMennyiseg).toDouble() > b.value(kMennyiseg).toDouble();
    });
    // a negative quantity is not an item to add; say so rather than drop it unseen
    if (negativ > 0)
        ui::Dialogs::warning(szulo, QStringLiteral("%1 sor negatív mennyisége miatt nem került a tételek közé.").arg(negativ));
    return valasztott;
}

std::optional<double> RaktariArErtek(const QString &valasz)
{
    // Takes the text before the first '#', or the whole answer when there is none: "1234.56#2#17"
    // gives "1234.56".
    const QString szam = valasz.section(QLatin1Char('#'), 0, 0).trimmed();
    bool ok = false;
    // Uses the C locale, so "1234,56" or an empty answer fails and yields nothing.
    const double ertek = QLocale::c().toDouble(szam, &ok);
    if (!ok)
        return std::nullopt;
    return ertek;
}
