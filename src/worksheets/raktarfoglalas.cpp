/*
 * Connects worksheets with reservations in the warehouse program's database. A new reservation is
 * made on the warehouse connection: the customer, the header, one line per unlinked product item
 * and then the worksheet's reservation number, all in one transaction. Updates in either direction
 * run in one transaction on the main connection, with the {R} and {M} prefixes naming the other
 * database's tables. Item quantities and remarks go out to linked lines, or line quantities and
 * lines made in the warehouse come back as items. Items and lines are paired through
 * mt_raktar_foglalassor_azon and Fs_IdegenAdatbazisAzon.
 */
#include "worksheets/raktarfoglalas.h"

#include "data/aktfelhasznalo.h"
#include "data/kapcsolat.h"
#include "data/taroltejarasmeghivas.h"
#include "db/dataset.h"
#include "db/dberror.h"
#include "db/literal.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "widgets/dialogs.h"
#include "worksheets/munkalapnaplo.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

const QString NincsKapcsolatUzenet = QStringLiteral("Nincs kapcsolat a Raktár program adatbázisával.");
// the link's questions have no title
const QString CimNelkul = QStringLiteral(" ");
const QString NincsFoglalasUzenet = QStringLiteral("Ehhez a munkalaphoz nem található foglalás a Raktár programban.");

// Table name prefixes of a statement: "" for the connection's own database,
// "`name`." for the other one.
struct TElotagok {
    QString Raktar;
    QString Munkalap;
};

// Every occurrence of each placeholder is replaced: with Raktar "`w`." and Munkalap empty,
// "{R}foglalas_sorok join {M}munkalap_tetelek" becomes "`w`.foglalas_sorok join munkalap_tetelek".
QString Elotagolt(QString sql, const TElotagok &e)
{
    sql.replace(QLatin1String("{R}"), e.Raktar);
    sql.replace(QLatin1String("{M}"), e.Munkalap);
    return sql;
}

bool RaktarNyitva(QWidget *szulo)
{
    // When the warehouse connection is not open the user is told, and the operation does not
    // start.
    if (ConnectionRaktarNyitva())
        return true;
    ui::Dialogs::info(szulo, NincsKapcsolatUzenet);
    return false;
}

// Statements on the main connection name the warehouse tables with the
// configured database name. It comes from an INI file: only a plain name is
// put into a statement.
std::optional<TElotagok> FoKapcsolatElotagok(QWidget *szulo)
{
    const QString nev = RaktarAdatbazisNev();
    // A rejected name gives the caller nullopt after the warning, before any statement is built.
    if (!db::isPlainIdentifier(nev)) {
        ui::Dialogs::warning(szulo, QStringLiteral("A Raktár program adatbázisának neve (adatbazis.ini, [Raktar kapcsolodas] db) "
                                                   "csak betűt, számjegyet és aláhúzásjelet tartalmazhat: \"%1\"\n"
                                                   "A művelet nem futott le.").arg(nev));
        return std::nullopt;
    }
    // The warehouse tables get the quoted name as their prefix; the worksheet tables stay
    // unprefixed because the statement runs on their own connection.
    return TElotagok{db::identifier(nev) + QLatin1Char('.'), QString()};
}

// Statements on the warehouse connection name the worksheet tables with the
// main connection's actual database.
TElotagok RaktarKapcsolatElotagok()
{
    // The name is read from the server rather than from the configuration.
    const QString fo = SqlHiv(QStringLiteral("DATABASE()"), HivasFuggv);
    return TElotagok{QString(), db::identifier(fo) + QLatin1Char('.')};
}

QVariant Egy(const QSqlDatabase &c, const QString &sql, const QVariantMap &binds = {})
{
    QSqlQuery q = db::exec(c, sql, binds);
    // No row gives an invalid QVariant, whose toInt() is 0; callers treat that 0 as none.
    return q.next() ? q.value(0) : QVariant();
}

int UtolsoAzon(const QSqlDatabase &c)
{
    // LAST_INSERT_ID() is kept per connection, so this must run on the connection of the insert,
    // right after it and before another insert there.
    return Egy(c, QStringLiteral("select LAST_INSERT_ID()")).toInt();
}

// A new customer (type 1) of the warehouse; blank parts stay empty (NULL).
// Its number.
int UgyfelFelvitel(const QSqlDatabase &c, const TRaktarUgyfel &u)
{
    // Blank parts become NULL. The name is bound as given, so callers reject a blank name before
    // calling this.
    auto ertek = [](const QString &s) { return s.trimmed().isEmpty() ? QVariant() : QVariant(s); };
    db::exec(c,
             QStringLiteral("insert into cegadat (CEGADAT_TIPUS, CEGADAT_CEGNEV, CEGADAT_IRANYITOSZAM, CEGADAT_VAROS,\n"
                            "                     CEGADAT_UTCA, CEGADAT_KAPUCSENGO, CEGADAT_FOTELEFON)\n"
                            "values (1, :nev, :irsz, :varos, :utca, :kapucsengo, :telefon)"),
             {{QStringLiteral("nev"), u.Nev},
              {QStringLiteral("irsz"), ertek(u.Iranyitoszam)},
              {QStringLiteral("varos"), ertek(u.Varos)},
              {QStringLiteral("utca"), ertek(u.Utca)},
              {QStringLiteral("kapucsengo"), ertek(u.Kapucsengo)},
              {QStringLiteral("telefon"), ertek(u.Telefon)}});
    return UtolsoAzon(c);
}

// With Van false there is no worksheet row, and the other fields keep their defaults.
struct TMunkalapAdat {
    bool Van = false;
    TRaktarUgyfel Tulajdonos;
    QString MegrendeloNev;
    int FoglalasAzon = 0;
};

TMunkalapAdat MunkalapOlvas(const QString &azon)
{
    TMunkalapAdat m;
    QSqlQuery q = db::exec(MyConnection(),
                           QStringLiteral("select munkalap_cegnev, munkalap_ugyintezo_nev, munkalap_iranyitoszam, munkalap_varos,\n"
                                          "       munkalap_utca, munkalap_kapucsengo, munkalap_telefon, munkalap_RaktarFoglalasAzon\n"
                                          "from munkalap where munkalap_azon = :azon"),
                           {{QStringLiteral("azon"), azon}});
    if (!q.next())
        return m;
    m.Van = true;
    // The fields follow TRaktarUgyfel's order (name, postcode, city, street, bell, phone), as in
    // TulajdonosAdatai. Column 1, the contact's name, is kept apart for the megrendelo choice.
    m.Tulajdonos = {q.value(0).toString(), q.value(2).toString(), q.value(3).toString(),
                    q.value(4).toString(), q.value(5).toString(), q.value(6).toString()};
    m.MegrendeloNev = q.value(1).toString();
    // A NULL reservation number reads as 0.
    m.FoglalasAzon = q.value(7).toInt();
    return m;
}

// The worksheet's reservation number is written only over the number read
// before (`olvasott`): a reservation another workstation made for it meanwhile
// is reported, and the transaction rolls back rather than leave one of the
// two reservations without its worksheet.
void FoglalasSzamIr(const QSqlDatabase &c, const QString &sql, QVariantMap par, int olvasott)
{
    par.insert(QStringLiteral("regi"), olvasott);
    // The added condition needs sql to end with its where clause. Example: 0 was read, but another
    // workstation stored 17 meanwhile; ifnull(17, 0) = 0 fails, no row changes and RowChangedError
    // is thrown.
    const QSqlQuery q = db::exec(c, sql + QStringLiteral("\n  and ifnull(munkalap_RaktarFoglalasAzon, 0) = :regi"), par);
    if (q.numRowsAffected() == 0)
        throw db::RowChangedError(db::RowChangedError::Kind::ChangedOrDeleted);
}

// The worksheet's reservation: its own number, else the reservation of a line
// one of its items is linked to. 0 when it has none.
int MunkalapFoglalasa(const TMunkalapAdat &m, const QString &azon, const TElotagok &e)
{
    // A number stored on the worksheet is used without a query.
    if (m.FoglalasAzon > 0)
        return m.FoglalasAzon;
    // When items point to lines of several reservations, the lowest reservation number wins. With
    // no linked line, Egy's empty result gives 0.
    return Egy(MyConnection(),
               Elotagolt(QStringLiteral("select s.Fs_Foglalas_azon\n"
                                        "from {M}munkalap_tetelek t\n"
                                        "join {R}foglalas_sorok s on s.Fs_Azonosito = t.mt_raktar_foglalassor_azon\n"
                                        "where t.mt_munkalap_azon = :azon and t.mt_raktar_foglalassor_azon > 0\n"
                                        "order by s.Fs_Foglalas_azon limit 1"),
                         e),
               {{QStringLiteral("azon"), azon}})
        .toInt();
}

bool VanFoglalasSor(const QString &azon)
{
    // Any item with a positive line number counts, whether or not that line still exists in the
    // warehouse.
    return Egy(MyConnection(),
               QStringLiteral("select count(*) from munkalap_tetelek\n"
                              "where mt_munkalap_azon = :azon and mt_raktar_foglalassor_azon > 0"),
               {{QStringLiteral("azon"), azon}})
               .toInt()
        > 0;
}

// New lines for the worksheet's product items that have none, each item
// linked to its own line. Runs inside the caller's transaction on c.
void UjSorokFelvitele(const QSqlDatabase &c, const TElotagok &e, const QString &azon, int foglalas)
{
    // Values are kept as QVariant, so NULLs pass into the line insert unchanged.
    struct TTetel {
        QVariant Azon, Cikkszam, Megnevezes, Mennyiseg, Egysegar, Hossz, Megjegyzes;
    };
    std::vector<TTetel> tetelek;
    {
        // Only product items ('T') without a line are taken, in the worksheet's item order. for
        // update locks them until the transaction ends, so a parallel run waits instead of giving
        // them a second line.
        QSqlQuery q = db::exec(c,
                               Elotagolt(QStringLiteral("select mt_azon, mt_TermekCikkszam, mt_Termek_Megnevezes, mt_mennyiseg,\n"
                                                        "       mt_Termek_egysegar, mt_Hossz_meter, mt_Megjegyzes\n"
                                                        "from {M}munkalap_tetelek\n"
                                                        "where mt_munkalap_azon = :azon and mt_Termek_Osztalyozas = 'T'\n"
                                                        "  and ifnull(mt_raktar_foglalassor_azon, 0) = 0\n"
                                                        "order by mt_tetelcsoport_azon, mt_sorrend, mt_azon\n"
                                                        "for update"),
                                         e),
                               {{QStringLiteral("azon"), azon}});
        // All rows are read before the first insert, so the statements below run once the select
        // has finished.
        while (q.next())
            tetelek.push_back({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5), q.value(6)});
    }
    const QString sorSql = Elotagolt(
        QStringLiteral("insert into {R}foglalas_sorok\n"
                       "  (Fs_Foglalas_azon, Fs_Termek_azon, Fs_Termek_Megnevezes, Fs_Mennyiseg, Fs_FenmaradtMennyiseg,\n"
                       "   Fs_EladottArN, Fs_Hossz_meter, Fs_Megjegyzes, Fs_IdegenAdatbazisAzon)\n"
                       "values (:foglalas, :termek, :megnevezes, :mennyiseg, :fenmaradt, :ar, :hossz, :megjegyzes, :tetel)"),
        e);
    const QString kotesSql = Elotagolt(QStringLiteral("update {M}munkalap_tetelek set mt_raktar_foglalassor_azon = :sor\n"
                                                      "where mt_azon = :tetel"),
                                       e);
    for (const TTetel &t : tetelek) {
        // A new line starts with its whole quantity remaining, and Fs_IdegenAdatbazisAzon takes
        // the item's id as the line's link back to it.
        db::exec(c, sorSql,
                 {{QStringLiteral("foglalas"), foglalas},
                  {QStringLiteral("termek"), t.Cikkszam},
                  {QStringLiteral("megnevezes"), t.Megnevezes},
                  {QStringLiteral("mennyiseg"), t.Mennyiseg},
                  {QStringLiteral("fenmaradt"), t.Mennyiseg},
                  {QStringLiteral("ar"), t.Egysegar},
                  {QStringLiteral("hossz"), t.Hossz},
                  {QStringLiteral("megjegyzes"), t.Megjegyzes},
                  {QStringLiteral("tetel"), t.Azon}});
        // The line's number is read right after its insert and written into the item, so each item
        // is linked to the line made for it.
        const int sor = UtolsoAzon(c);
        db::exec(c, kotesSql, {{QStringLiteral("sor"), sor}, {QStringLiteral("tetel"), t.Azon}});
    }
}

int FoglalasLetrehozas(QWidget *szulo, const QString &azon, const TMunkalapAdat &m, const QString &Kinek,
                       TVevoFelvitelMod mod)
{
    TRaktarUgyfel szemely = m.Tulajdonos;
    // megrendelo in any letter case puts the contact's name in place of the company name; the
    // address stays the owner's.
    if (Kinek.compare(QLatin1String("megrendelo"), Qt::CaseInsensitive) == 0)
        szemely.Nev = m.MegrendeloNev;
    // Built through RaktarVevoNev, so with CimAVevoHelyere a worksheet that has a name but no
    // address still gets an empty name and stops here.
    const QString nev = RaktarVevoNev(mod, szemely);
    if (nev.trimmed().isEmpty()) {
        ui::Dialogs::info(szulo, QStringLiteral("Nincs megadva a vevő neve, így nem hozható létre a foglalás."));
        return 0;
    }
    const QSqlDatabase c = ConnectionRaktar();
    const TElotagok e = RaktarKapcsolatElotagok();

    // The lowest-numbered type-1 customer with exactly this name is reused; when there is none the
    // result reads as 0 and a customer is created below.
    const int letezo = Egy(c,
                           QStringLiteral("select nulla((select CEGADAT_CNR from cegadat\n"
                                          "              where CEGADAT_TIPUS = 1 and CEGADAT_CEGNEV = :nev\n"
                                          "              order by CEGADAT_CNR limit 1)) Vissza"),
                           {{QStringLiteral("nev"), nev}})
                           .toInt();
    if (letezo != 0)
        ui::Dialogs::info(szulo, QStringLiteral("Már létezik ilyen nevű cég, ezért a létező cég alá kerülnek a foglalások!"));

    const bool naplozas = IsMunkalapNaplozasBe();
    int foglalas = 0;
    // Everything below runs on the warehouse connection in one transaction. The worksheet tables
    // are reached through the {M} prefix, so the customer, the header, the lines, the item links,
    // the worksheet's number and the log entry commit or roll back together.
    db::Transaction::run(c, [&] {
        int cnr = letezo;
        if (cnr == 0) {
            TRaktarUgyfel uj;
            uj.Nev = nev;
            // Only VevoEsCim stores the address in the address columns, since the other modes
            // already put it into the name. The phone is never copied here.
            if (mod == TVevoFelvitelMod::VevoEsCim) {
                uj.Iranyitoszam = szemely.Iranyitoszam;
                uj.Varos = szemely.Varos;
                uj.Utca = szemely.Utca;
                uj.Kapucsengo = szemely.Kapucsengo;
            }
            cnr = UgyfelFelvitel(c, uj);
        }
        db::exec(c,
                 QStringLiteral("insert into foglalas (Foglalas_IdoBelyeg, Foglalas_Cnr, Foglalas_Ceg_nev, Foglalas_raktarkod)\n"
                                "values (:idobelyeg, :cnr, :cegnev, 0)"),
                 {{QStringLiteral("idobelyeg"), QDateTime::currentDateTime()},
                  {QStringLiteral("cnr"), cnr},
                  {QStringLiteral("cegnev"), nev}});
        // The header's number is read at once, before the line inserts change LAST_INSERT_ID().
        // The worksheet's number is then written over m.FoglalasAzon as read at the start.
        foglalas = UtolsoAzon(c);
        UjSorokFelvitele(c, e, azon, foglalas);
        // the worksheet learns its reservation in the same transaction
        FoglalasSzamIr(c,
                       Elotagolt(QStringLiteral("update {M}munkalap set munkalap_RaktarFoglalasAzon = :foglalas,\n"
                                                "  munkalap_cnr_raktar_foglalas = :cnr\n"
                                                "where munkalap_azon = :azon"),
                                 e),
                       {{QStringLiteral("foglalas"), foglalas}, {QStringLiteral("cnr"), cnr}, {QStringLiteral("azon"), azon}},
                       m.FoglalasAzon);
        // the worksheet's change is logged as its save would be, in the same transaction
        if (naplozas)
            db::exec(c,
                     Elotagolt(QStringLiteral("call {M}WriteNaplo('Munkalap', 'Módosítás(Munkalap)', :felhasznalo, :azon, '', '', '')"), e),
                     {{QStringLiteral("felhasznalo"), AktFelhasznalo.LoginNev}, {QStringLiteral("azon"), azon}});
    });
    // Shown only when the transaction went through; an exception from it leaves before the message
    // and the return.
    ui::Dialogs::info(szulo, QStringLiteral("Rendben"));
    return foglalas;
}

} // namespace

TVevoFelvitelMod VevoFelvitelModSzovegbol(const QString &ertek)
{
    // Only the first character after trimming counts: "2..." gives CimAVevoHelyere, "3..." gives
    // VevoPluszCim, and anything else, empty text included, gives VevoEsCim.
    const QString s = ertek.trimmed().left(1);
    if (s == QLatin1String("2"))
        return TVevoFelvitelMod::CimAVevoHelyere;
    if (s == QLatin1String("3"))
        return TVevoFelvitelMod::VevoPluszCim;
    return TVevoFelvitelMod::VevoEsCim;
}

QString RaktarVevoNev(TVevoFelvitelMod mod, const TRaktarUgyfel &u)
{
    // Blank parts are dropped and the rest joined by single spaces: postcode "1111", city "X", and
    // a blank street and bell give "1111 X". With name "N", VevoPluszCim gives "N,1111 X" and
    // CimAVevoHelyere gives "1111 X".
    QStringList reszek;
    for (const QString &r : {u.Iranyitoszam, u.Varos, u.Utca, u.Kapucsengo})
        if (!r.trimmed().isEmpty())
            reszek << r.trimmed();
    const QString cim = reszek.join(QLatin1Char(' '));
    switch (mod) {
    case TVevoFelvitelMod::CimAVevoHelyere:
        return cim;
    case TVevoFelvitelMod::VevoPluszCim:
        return u.Nev.trimmed() + QLatin1Char(',') + cim;
    case TVevoFelvitelMod::VevoEsCim:
        break;
    }
    return u.Nev.trimmed();
}

bool FoglalasRaktarban(QWidget *szulo, const QString &munkalapAzon, const QString &Kinek, TVevoFelvitelMod mod)
{
    if (!RaktarNyitva(szulo))
        return false;
    const TMunkalapAdat m = MunkalapOlvas(munkalapAzon);
    // With no worksheet row the function returns false without a message.
    if (!m.Van)
        return false;
    // A reservation exists when the worksheet knows its number or an item is
    // linked to a line (a services-only reservation has no linked item).
    if (m.FoglalasAzon > 0 || VanFoglalasSor(munkalapAzon)) {
        if (!ui::Dialogs::question(szulo,
                                   QStringLiteral("Erre a munkalapra már létezik foglalás. Szeretné frissíteni az adatokat "
                                                  "a Fumaroből a Raktár programba?"),
                                   CimNelkul))
            return false;
        // An existing reservation is never created a second time: confirming sends the worksheet's
        // data to it, and declining does nothing.
        return FoglalasModositasRaktarban(szulo, munkalapAzon);
    }
    // Success means a reservation number above 0 came back.
    return FoglalasLetrehozas(szulo, munkalapAzon, m, Kinek, mod) > 0;
}

bool FoglalasModositasRaktarban(QWidget *szulo, const QString &munkalapAzon)
{
    if (!RaktarNyitva(szulo))
        return false;
    const std::optional<TElotagok> e = FoKapcsolatElotagok(szulo);
    if (!e)
        return false;
    const TMunkalapAdat m = MunkalapOlvas(munkalapAzon);
    if (!m.Van)
        return false;
    const QSqlDatabase c = MyConnection();
    const int foglalas = MunkalapFoglalasa(m, munkalapAzon, *e);
    // The number must also exist as a warehouse header. A number whose header is gone there is
    // treated as no reservation.
    const bool fejVan = foglalas > 0
        && Egy(c, Elotagolt(QStringLiteral("select count(*) from {R}foglalas where Foglalas_Azonosito = :f"), *e),
               {{QStringLiteral("f"), foglalas}})
                   .toInt()
            > 0;
    if (!fejVan) {
        ui::Dialogs::info(szulo, NincsFoglalasUzenet);
        return false;
    }

    // the worksheet's items and reservation change: logged as its save would be
    const bool naplozas = IsMunkalapNaplozasBe();
    // Runs on the main connection: warehouse lines are reached through {R} and the worksheet
    // tables directly, so the line updates, the new lines and the worksheet's number commit or
    // roll back together.
    db::Transaction::run(c, [&] {
        // quantities and remarks of the reserved items; what the warehouse
        // has issued since stays issued
        struct TSor {
            QVariant Azon, Mennyiseg, Megjegyzes;
            double Fenmaradt;
        };
        std::vector<TSor> sorok;
        {
            // Only lines of this reservation that are linked in both directions are read, and for
            // update locks them.
            QSqlQuery q = db::exec(c,
                                   Elotagolt(QStringLiteral("select s.Fs_Azonosito, s.Fs_Mennyiseg, s.Fs_FenmaradtMennyiseg,\n"
                                                            "       t.mt_mennyiseg, t.mt_Megjegyzes\n"
                                                            "from {M}munkalap_tetelek t\n"
                                                            "join {R}foglalas_sorok s on s.Fs_Azonosito = t.mt_raktar_foglalassor_azon\n"
                                                            "                        and s.Fs_IdegenAdatbazisAzon = t.mt_azon\n"
                                                            "where t.mt_munkalap_azon = :azon and s.Fs_Foglalas_azon = :f\n"
                                                            "for update"),
                                             *e),
                                   {{QStringLiteral("azon"), munkalapAzon}, {QStringLiteral("f"), foglalas}});
            while (q.next()) {
                const double regi = q.value(1).toDouble();
                const double uj = q.value(3).toDouble();
                // a line cannot keep less than nothing in reserve
                const double fenmaradt = std::max(0.0, q.value(2).toDouble() + (uj - regi));
                sorok.push_back({q.value(0), q.value(3), q.value(4), fenmaradt});
            }
        }
        const QString sql = Elotagolt(QStringLiteral("update {R}foglalas_sorok set Fs_Mennyiseg = :m, Fs_FenmaradtMennyiseg = :fm,\n"
                                                     "  Fs_Megjegyzes = :megj\n"
                                                     "where Fs_Azonosito = :sor"),
                                      *e);
        // Each line gets the item's quantity, the new remainder and the item's remark, after the
        // read above has finished.
        for (const TSor &s : sorok)
            db::exec(c, sql,
                     {{QStringLiteral("m"), s.Mennyiseg},
                      {QStringLiteral("fm"), s.Fenmaradt},
                      {QStringLiteral("megj"), s.Megjegyzes},
                      {QStringLiteral("sor"), s.Azon}});
        // Product items added since the reservation was made get their own lines in the same
        // transaction.
        UjSorokFelvitele(c, *e, munkalapAzon, foglalas);
        // The worksheet's number is written only when it was found through a linked line rather
        // than stored on the worksheet.
        if (m.FoglalasAzon != foglalas)
            FoglalasSzamIr(c, QStringLiteral("update munkalap set munkalap_RaktarFoglalasAzon = :f where munkalap_azon = :azon"),
                           {{QStringLiteral("f"), foglalas}, {QStringLiteral("azon"), munkalapAzon}}, m.FoglalasAzon);
        if (naplozas)
            WriteNaplo(QStringLiteral("Módosítás(Munkalap)"), munkalapAzon, QString());
    });
    return true;
}

bool FoglalasFrissitesRaktarbol(QWidget *szulo, const QString &munkalapAzon)
{
    if (!RaktarNyitva(szulo))
        return false;
    // The confirmation comes before any database read or check.
    if (!ui::Dialogs::question(szulo,
                               QStringLiteral("Valóban frissíteni szeretné az adatokat a Raktár programból a Fumaro programba?\n"
                                              "Ez az tétel sorok törlését is okozhatja!"),
                               CimNelkul))
        return false;
    const std::optional<TElotagok> e = FoKapcsolatElotagok(szulo);
    if (!e)
        return false;
    const TMunkalapAdat m = MunkalapOlvas(munkalapAzon);
    if (!m.Van)
        return false;
    const int foglalas = MunkalapFoglalasa(m, munkalapAzon, *e);
    // With no stored number and no linked line there is nothing to read back.
    if (foglalas <= 0) {
        ui::Dialogs::info(szulo, NincsFoglalasUzenet);
        return false;
    }
    const QSqlDatabase c = MyConnection();
    const QVariantMap par{{QStringLiteral("azon"), munkalapAzon}, {QStringLiteral("f"), foglalas}};
    const bool naplozas = IsMunkalapNaplozasBe();
    // The warehouse allows longer texts than an item holds (name and own name
    // 80, unit and tariff number 10 characters): such a line is named, not cut.
    const QVariant tulHosszu = Egy(
        c,
        Elotagolt(QStringLiteral("select s.Fs_Termek_Megnevezes from {R}foglalas_sorok s\n"
                                 "join {R}termek p on p.Termek_Azonosito = s.Fs_Termek_azon\n"
                                 "where s.Fs_Foglalas_azon = :f and s.Fs_IdegenAdatbazisAzon = 0\n"
                                 "  and (char_length(s.Fs_Termek_Megnevezes) > 80 or char_length(p.Termek_Megnevezes2) > 80\n"
                                 "       or char_length(p.Termek_Csomagolasi_egyseg) > 10 or char_length(p.Termek_Vamtarifa) > 10)\n"
                                 "order by s.Fs_Azonosito limit 1"),
                  *e),
        {{QStringLiteral("f"), foglalas}});
    // Only lines made in the warehouse (back link 0) are checked, because those become items. The
    // first one that is too long, by line number, is named, and nothing is changed.
    if (tulHosszu.isValid()) {
        ui::Dialogs::warning(szulo, QStringLiteral("A Raktár programban felvett \"%1\" tétel adatai hosszabbak, mint amit a munkalap "
                                                   "tétele tárolni tud (megnevezés és saját megnevezés legfeljebb 80, mennyiségi "
                                                   "egység és Itj/Vtsz legfeljebb 10 karakter).\nA frissítés nem futott le.")
                                     .arg(tulHosszu.toString()));
        return false;
    }
    // The three steps must run in this order. The back-link update finds the new lines through the
    // item links that the insert has just written, and the insert skips any line an item already
    // points to, so a repeated run adds no duplicates.
    db::Transaction::run(c, [&] {
        // quantities back to the items linked both ways
        db::exec(c,
                 Elotagolt(QStringLiteral("update {M}munkalap_tetelek t\n"
                                          "join {R}foglalas_sorok s on s.Fs_Azonosito = t.mt_raktar_foglalassor_azon\n"
                                          "                        and s.Fs_IdegenAdatbazisAzon = t.mt_azon\n"
                                          "set t.mt_mennyiseg = s.Fs_Mennyiseg\n"
                                          "where t.mt_munkalap_azon = :azon and s.Fs_Foglalas_azon = :f"),
                           *e),
                 par);
        // lines made in the warehouse program become items ...
        db::exec(c,
                 Elotagolt(QStringLiteral("insert into {M}munkalap_tetelek\n"
                                          "  (mt_munkalap_azon, mt_Termek_Megnevezes, mt_Termek_Megnevezes2, mt_TermekCikkszam,\n"
                                          "   mt_Termek_SajatCikkSzam, mt_Termek_egysegar, mt_mennyiseg, mt_Termek_AfaKulcs,\n"
                                          "   mt_Termek_MennyisegiEgyseg, mt_ITJ, mt_Termek_Osztalyozas, mt_raktar_foglalassor_azon)\n"
                                          "select :azon, s.Fs_Termek_Megnevezes, p.Termek_Megnevezes2, s.Fs_Termek_azon,\n"
                                          "   p.Termek_SajatCikkSzam, p.Termek_BeszerzesiAr, s.Fs_Mennyiseg, s.Fs_Afa,\n"
                                          "   p.Termek_Csomagolasi_egyseg, p.Termek_Vamtarifa, p.Termek_Osztalyozas, s.Fs_Azonosito\n"
                                          "from {R}foglalas_sorok s\n"
                                          "join {R}termek p on p.Termek_Azonosito = s.Fs_Termek_azon\n"
                                          "where s.Fs_Foglalas_azon = :f and s.Fs_IdegenAdatbazisAzon = 0\n"
                                          "  and not exists (select 1 from {M}munkalap_tetelek x\n"
                                          "                  where x.mt_munkalap_azon = :azon2 and x.mt_raktar_foglalassor_azon = s.Fs_Azonosito)\n"
                                          "order by s.Fs_Azonosito"),
                           *e),
                 {{QStringLiteral("azon"), munkalapAzon}, {QStringLiteral("azon2"), munkalapAzon}, {QStringLiteral("f"), foglalas}});
        // ... and those lines point back at their items
        db::exec(c,
                 Elotagolt(QStringLiteral("update {R}foglalas_sorok s\n"
                                          "join {M}munkalap_tetelek t on t.mt_raktar_foglalassor_azon = s.Fs_Azonosito\n"
                                          "set s.Fs_IdegenAdatbazisAzon = t.mt_azon\n"
                                          "where s.Fs_Foglalas_azon = :f and s.Fs_IdegenAdatbazisAzon = 0\n"
                                          "  and t.mt_munkalap_azon = :azon"),
                           *e),
                 par);
        // As in FoglalasModositasRaktarban, a number found through a line is stored on the
        // worksheet, guarded by the value read at the start.
        if (m.FoglalasAzon != foglalas)
            FoglalasSzamIr(c, QStringLiteral("update munkalap set munkalap_RaktarFoglalasAzon = :f where munkalap_azon = :azon"),
                           par, m.FoglalasAzon);
        if (naplozas)
            WriteNaplo(QStringLiteral("Módosítás(Munkalap)"), munkalapAzon, QString());
    });
    return true;
}

std::optional<int> UgyfelLetrehozasRaktarban(QWidget *szulo, const TRaktarUgyfel &u)
{
    if (!RaktarNyitva(szulo))
        return std::nullopt;
    if (u.Nev.trimmed().isEmpty()) {
        ui::Dialogs::info(szulo, QStringLiteral("Nincs megadva a tulajdonos neve, így nem hozható létre az ügyfél."));
        return std::nullopt;
    }
    const QSqlDatabase c = ConnectionRaktar();
    // Counts type-1 customers with the same name; a duplicate is created only after the user
    // agrees.
    const int db = Egy(c, QStringLiteral("select count(*) Vissza from cegadat where CEGADAT_TIPUS = 1 and CEGADAT_CEGNEV = :nev"),
                       {{QStringLiteral("nev"), u.Nev}})
                       .toInt();
    if (db > 0
        && !ui::Dialogs::question(szulo,
                                  QStringLiteral("Már létezik ilyen nevű ügyfél a Raktár programban!\nMégis létre szeretné hozni?"),
                                  QStringLiteral("Figyelmeztetés")))
        return std::nullopt;
    int cnr = 0;
    // The insert and the read of its number run in one transaction on the warehouse connection.
    db::Transaction::run(c, [&] { cnr = UgyfelFelvitel(c, u); });
    // A number of 0 or less counts as failure.
    if (cnr <= 0)
        return std::nullopt;
    return cnr;
}

bool UgyfelTorlesRaktarbol(int cnr)
{
    // No dialog is shown: a non-positive number or a closed warehouse connection just returns
    // false.
    if (cnr <= 0 || !ConnectionRaktarNyitva())
        return false;
    const QSqlDatabase c = ConnectionRaktar();
    bool torolve = false;
    try {
        db::Transaction::run(c, [&] {
            // only a customer nothing has been reserved under
            QSqlQuery q = db::exec(c,
                                   QStringLiteral("delete from cegadat where CEGADAT_CNR = :cnr and CEGADAT_TIPUS = 1\n"
                                                  "  and not exists (select 1 from foglalas where Foglalas_Cnr = :cnr2)"),
                                   {{QStringLiteral("cnr"), cnr}, {QStringLiteral("cnr2"), cnr}});
            // True only when exactly one row went. A customer with any reservation is kept, and
            // the result is false.
            torolve = q.numRowsAffected() == 1;
        });
    } catch (const std::exception &) {
        // Any failure in the transaction is swallowed and reported as false.
        return false;
    }
    return torolve;
}

TRaktarUgyfel TulajdonosAdatai(const db::DataSet *m)
{
    // m must not be null and must be on the worksheet row. The order matches TRaktarUgyfel, as in
    // MunkalapOlvas.
    auto s = [m](const char *mezo) { return m->asString(QLatin1String(mezo)); };
    return {s("munkalap_cegnev"), s("munkalap_iranyitoszam"), s("munkalap_varos"),
            s("munkalap_utca"), s("munkalap_kapucsengo"), s("munkalap_telefon")};
}

QString RaktarUgyfelListaSql()
{
    // Lists the type-1 customers, the kind UgyfelFelvitel creates and the name checks look up,
    // ordered by name. The table has no prefix, as in the other statements here that run on the
    // warehouse connection.
    return QStringLiteral("SELECT Cegadat_Cnr, Cegadat_Cegnev, CEGADAT_FOTELEFON Cegadat_FoTelefon, CEGADAT_UTCA Cegadat_Utca,\n"
                          "       CEGADAT_VAROS Cegadat_Varos, CEGADAT_IRANYITOSZAM Cegadat_Iranyitoszam, CEGADAT_KAPUCSENGO,\n"
                          "       CEGADAT_FOEMAIL email\n"
                          "from cegadat\n"
                          "where CEGADAT_TIPUS = 1\n"
                          "order by Cegadat_Cegnev");
}
