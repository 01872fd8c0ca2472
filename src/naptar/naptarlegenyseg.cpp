#include "naptarlegenyseg.h"

#include "data/kapcsolat.h"
#include "db/datasource.h"
#include "db/memdataset.h"
#include "db/sqldataset.h"
#include "db/statement.h"
#include "generic/taltalanosbongeszesform.h"
#include "widgets/datagrid.h"
#include "widgets/dbnavigator.h"
#include "widgets/dialogs.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <memory>

namespace {

const QString BlokkEleje = QStringLiteral("Legénység:");
const QString BlokkVege = QStringLiteral("/Legénység");

QVariant IdoErtek(const QDateTime &t)
{
    return t.isValid() ? QVariant(t) : QVariant(QMetaType(QMetaType::QDateTime));
}

} // namespace

QList<TNaptarLegenysegTag> EsemenyLegenysege(const QVariant &naptarAzon)
{
    QList<TNaptarLegenysegTag> out;
    if (naptarAzon.isNull())
        return out;
    QSqlQuery q = db::exec(MyConnection(),
                           QStringLiteral("select nml_legenysegazon, nml_legenyseg_vezteteknev, nml_legenyseg_keresztnev"
                                          " from naptar_munkalap_legenyseg where nml_naptarazon = :naptarazon"
                                          " order by nml_legenyseg_vezteteknev, nml_legenyseg_keresztnev, nml_azon"),
                           {{QStringLiteral("naptarazon"), naptarAzon}});
    while (q.next())
        out << TNaptarLegenysegTag{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()};
    return out;
}

bool LegenysegUtkozik(int legenysegAzon, const QDateTime &kezdet, const QDateTime &vege, const QVariant &naptarAzon)
{
    // True overlap of the two ranges, ends included; an appointment without
    // an end lasts no time. The appointment itself does not count.
    const QDateTime v = vege.isValid() ? vege : kezdet;
    QSqlQuery q = db::exec(MyConnection(),
                           QStringLiteral("SELECT count(*) Darab FROM naptar_munkalap_legenyseg"
                                          " INNER JOIN `naptar` ON (naptar_munkalap_legenyseg.nml_naptarazon = `naptar`.ID)"
                                          " where nml_legenysegazon=:LegenysegAzon"
                                          " and nml_naptarazon <> :NaptarAzon"
                                          " and `naptar`.Start <= :Vege"
                                          " and COALESCE(`naptar`.Finish, `naptar`.Start) >= :Kezdet"),
                           {{QStringLiteral("LegenysegAzon"), legenysegAzon},
                            {QStringLiteral("NaptarAzon"), naptarAzon.isNull() ? QVariant(0) : naptarAzon},
                            {QStringLiteral("Kezdet"), IdoErtek(kezdet)},
                            {QStringLiteral("Vege"), IdoErtek(v)}});
    return q.next() && q.value(0).toInt() > 0;
}

QList<TNaptarLegenysegTag> UtkozoLegenyseg(const QVariant &naptarAzon, const QDateTime &kezdet, const QDateTime &vege)
{
    QList<TNaptarLegenysegTag> out;
    for (const TNaptarLegenysegTag &t : EsemenyLegenysege(naptarAzon))
        if (LegenysegUtkozik(t.Azon, kezdet, vege, naptarAzon))
            out << t;
    return out;
}

QString UtkozesUzenet(const TNaptarLegenysegTag &tag)
{
    return QStringLiteral("Időpont ütközés:") + tag.Nev() + QStringLiteral(" már egy másik eseményhez van adva.");
}

QString LegenysegBlokkAtir(const QString &uzenet, const QStringList &nevek)
{
    QString szoveg = uzenet;
    const int eleje = szoveg.indexOf(BlokkEleje);
    const int vege = eleje < 0 ? -1 : szoveg.indexOf(BlokkVege, eleje + BlokkEleje.size());
    if (eleje >= 0 && vege >= 0) {
        // the text around the block stays; the blanks the block brought with
        // it do not pile up on every rewrite
        QString elotte = szoveg.left(eleje);
        QString utana = szoveg.mid(vege + BlokkVege.size());
        while (!elotte.isEmpty() && elotte.back().isSpace())
            elotte.chop(1);
        while (!utana.isEmpty() && utana.front().isSpace())
            utana.remove(0, 1);
        szoveg = utana.isEmpty() ? elotte : elotte + QLatin1Char(' ') + utana;
    }
    QString blokk = QLatin1Char(' ') + BlokkEleje + QStringLiteral("\r\n");
    for (const QString &n : nevek)
        blokk += n + QLatin1Char(' ');
    blokk += QLatin1Char(' ') + BlokkVege;
    return szoveg + blokk;
}

void LegenysegTorles(const QVariant &naptarAzon)
{
    if (naptarAzon.isNull())
        return;
    db::exec(MyConnection(), QStringLiteral("delete from naptar_munkalap_legenyseg where nml_naptarazon = :naptarazon"),
             {{QStringLiteral("naptarazon"), naptarAzon}});
}

QList<TNaptarLegenysegTag> LegenysegHozzaad(const QVariant &naptarAzon, const QString &munkalapAzon,
                                            const QDateTime &kezdet, const QDateTime &vege,
                                            const QList<TNaptarLegenysegTag> &kivalasztottak, QWidget *parent)
{
    QList<TNaptarLegenysegTag> hozzaadva;
    QList<int> mar;
    for (const TNaptarLegenysegTag &t : EsemenyLegenysege(naptarAzon))
        mar << t.Azon;
    for (const TNaptarLegenysegTag &t : kivalasztottak) {
        if (mar.contains(t.Azon))
            continue;
        if (LegenysegUtkozik(t.Azon, kezdet, vege, naptarAzon)) {
            ui::Dialogs::warning(parent, UtkozesUzenet(t));
            continue;
        }
        db::exec(MyConnection(),
                 QStringLiteral("insert into naptar_munkalap_legenyseg (nml_munkalap_azon, nml_naptarazon, nml_legenysegazon,"
                                " nml_legenyseg_vezteteknev, nml_legenyseg_keresztnev)"
                                " values (:munkalap, :naptar, :tag, :vezetek, :kereszt)"),
                 {{QStringLiteral("munkalap"), munkalapAzon.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::QString))
                                                                                 : QVariant(munkalapAzon.trimmed())},
                  {QStringLiteral("naptar"), naptarAzon},
                  {QStringLiteral("tag"), t.Azon},
                  {QStringLiteral("vezetek"), t.VezetekNev},
                  {QStringLiteral("kereszt"), t.KeresztNev}});
        mar << t.Azon;
        hozzaadva << t;
    }
    return hozzaadva;
}

namespace {

// The picker: every crew member with a check box; the checked ones when it
// was closed with its select button.
QList<TNaptarLegenysegTag> LegenysegValaszto(QWidget *parent)
{
    auto w = std::make_unique<TAltalanosBongeszesForm>(parent);
    w->MyCloseAction = 1;
    auto *lista = new db::MemDataSet(w.get());
    lista->setObjectName(QStringLiteral("VT_Memtabla_1"));
    QSqlQuery q = db::exec(MyConnection(), QStringLiteral("SELECT Legenyseg_VezetekNev,Legenyseg_KeresztNev,Legenyseg_AutoInc\n"
                                                          "from legenyseg\n"
                                                          "order by Legenyseg_VezetekNev,Legenyseg_KeresztNev"));
    lista->copyStructure(q.record());
    lista->addField(QStringLiteral("checkb"), QMetaType::fromType<int>());
    lista->open();
    while (q.next())
        lista->appendRow({q.value(0), q.value(1), q.value(2), 0});
    lista->first();
    w->VT_Memtabla_1 = lista;
    w->AltalanosBongeszesDataSource->setDataSet(lista);

    ui::DataGrid *g = w->AltalanosGrid;
    g->addColumn(QStringLiteral("Legenyseg_VezetekNev"), QStringLiteral("Vezetéknév"), 160).setReadOnly(true);
    g->addColumn(QStringLiteral("Legenyseg_KeresztNev"), QStringLiteral("Keresztnév"), 160).setReadOnly(true);
    g->addColumn(QStringLiteral("checkb"), QStringLiteral("Kiválasztás"), 90).setEditorKind(ui::GridEditorKind::Check);
    w->setWindowTitle(QStringLiteral("Legénység kiválasztása"));
    w->KeresesiIndex = 0;
    w->SetNavigatorSzerkesztes(true);
    w->exec();

    QList<TNaptarLegenysegTag> out;
    if (w->KivalasztGombTag != 1)
        return out;
    lista->checkBrowseMode();
    const int fV = lista->fieldIndex(QStringLiteral("Legenyseg_VezetekNev"));
    const int fK = lista->fieldIndex(QStringLiteral("Legenyseg_KeresztNev"));
    const int fA = lista->fieldIndex(QStringLiteral("Legenyseg_AutoInc"));
    const int fC = lista->fieldIndex(QStringLiteral("checkb"));
    for (int i = 0; i < lista->recordCount(); ++i)
        if (lista->rowValue(i, fC).toInt() == 1)
            out << TNaptarLegenysegTag{lista->rowValue(i, fA).toInt(), lista->rowValue(i, fV).toString(),
                                       lista->rowValue(i, fK).toString()};
    return out;
}

} // namespace

void LegenysegAblak(const QVariant &naptarAzon, const QString &munkalapAzon, const QDateTime &kezdet,
                    const QDateTime &vege, QWidget *parent)
{
    auto w = std::make_unique<TAltalanosBongeszesForm>(parent);
    w->MyCloseAction = 1;
    db::SqlDataSet *q = w->AltalanosBongeszesQuery;
    q->setSql(QStringLiteral("SELECT *\nfrom naptar_munkalap_legenyseg\nWhere nml_naptarazon=:naptarazon\n"
                             "order by nml_legenyseg_vezteteknev,nml_legenyseg_keresztnev"));
    q->setUpdateTable(QStringLiteral("naptar_munkalap_legenyseg"));
    q->setParam(QStringLiteral("naptarazon"), naptarAzon);
    q->open();

    ui::DataGrid *g = w->AltalanosGrid;
    g->addColumn(QStringLiteral("nml_legenyseg_vezteteknev"), QStringLiteral("Vezetéknév"), 160);
    g->addColumn(QStringLiteral("nml_legenyseg_keresztnev"), QStringLiteral("Keresztnév"), 160);
    w->KeresesiIndex = 0;
    w->resize(w->width() + 500, w->height());
    w->setWindowTitle(QStringLiteral("Legénység (naptár esemény) "));
    w->SetNavigatorFelvitel(true);
    w->CsakKilepesGombLatszik(QString());
    // New rows come from the picker, never as blank rows.
    TAltalanosBongeszesForm *ablak = w.get();
    QObject::connect(w->AltalanosNavigator, &ui::DbNavigator::buttonClicked, ablak,
                     [=](ui::DbNavigator::Button b, bool &kezelve) {
                         if (b != ui::DbNavigator::Insert)
                             return;
                         kezelve = true;
                         q->checkBrowseMode();
                         const QList<TNaptarLegenysegTag> valasztott = LegenysegValaszto(ablak);
                         if (!LegenysegHozzaad(naptarAzon, munkalapAzon, kezdet, vege, valasztott, ablak).isEmpty())
                             q->refresh();
                     });
    w->exec();
}
