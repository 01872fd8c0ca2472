/*
 * Reads and writes named settings in the local settings file in the program directory, opening a
 * fresh connection through Nyit for each call. Nyit shows a failure as a warning at most once per
 * path per run. Readers return an empty string when the file is missing or unreadable, or when no
 * row matches. Connection parameters fall back to the ini file when any of address, port or
 * database name is blank. The last helpers run raw SQL on a connection the caller keeps.
 */
#include "sqlitefuggvenyek.h"

#include "inifajlfuggvenyek.h"

#include "db/dberror.h"
#include "widgets/dialogs.h"

#include <QFileInfo>
#include <QSet>

namespace {

QString Utvonal(const QString &FajlNev)
{
    return ProgramKonyvtar() + QLatin1Char('/') + FajlNev;
}

// A damaged or foreign file is reported once per run, not at every read.
void Jelez(const QString &utvonal, TLokalisAdatbazis::Allapot allapot, const QString &hiba)
{
    // The set lives for the whole run. A second NemOlvashato for the same path shows nothing, and
    // NincsFajl or an empty text never shows anything.
    static QSet<QString> jelzett;
    if (allapot == TLokalisAdatbazis::Allapot::NincsFajl || hiba.isEmpty() || jelzett.contains(utvonal))
        return;
    jelzett.insert(utvonal);
    ui::Dialogs::warning(nullptr, hiba);
}

std::unique_ptr<TLokalisAdatbazis> Nyit(const QString &utvonal, bool letrehoz)
{
    TLokalisAdatbazis::Allapot allapot = TLokalisAdatbazis::Allapot::Rendben;
    QString hiba;
    auto k = TLokalisAdatbazis::Megnyit(utvonal, letrehoz, &allapot, &hiba);
    if (!k)
        Jelez(utvonal, allapot, hiba);
    return k;
}

QString VisszaSzoveg(const TLokalisAdatbazis::Eredmeny &e, const QString &sql)
{
    // The column name is matched in any letter case. Its absence throws, while no rows and a NULL
    // value both give an empty string.
    const int i = e.OszlopIndex(QStringLiteral("Vissza"));
    if (i < 0)
        throw db::DbError(-1, QStringLiteral("A lekérdezés eredményében nincs Vissza mező."), sql);
    if (e.Sorok.isEmpty())
        return {};
    const QVariant v = e.Sorok.first().at(i);
    return v.isNull() ? QString() : v.toString();
}

} // namespace

QString LokalisBeallitasOlvas(const QString &Kulcs, const QString &FajlNev)
{
    const QString ut = Utvonal(FajlNev);
    // Checking first makes reading never create the file.
    if (!QFileInfo::exists(ut))
        return {};
    auto k = Nyit(ut, false);
    if (!k)
        return {};
    const QString sql = QStringLiteral(
        "select beallitasok_ertek Vissza from beallitasok where beallitasok_megnevezes=?");
    return VisszaSzoveg(k->Lekerdez(sql, {Kulcs}), sql);
}

bool LokalisBeallitasIr(const QString &Kulcs, const QString &Ertek, const QString &FajlNev)
{
    const QString ut = Utvonal(FajlNev);
    const bool volt = QFileInfo::exists(ut);
    auto k = Nyit(ut, true);
    if (!k)
        return false;
    // A newly created file gets a restart notice, and the value is written into it all the same.
    if (!volt)
        ui::Dialogs::info(nullptr, QStringLiteral("Létrehoztam az %1 állományt. Indítsa újra a programot!")
                                       .arg(QFileInfo(FajlNev).fileName()));
    // Because of the unique index on the name, writing "skin" twice leaves one row holding the
    // second value.
    k->Vegrehajt(QStringLiteral("INSERT OR REPLACE INTO beallitasok(beallitasok_megnevezes,beallitasok_ertek)"
                                "values(? , ?)"),
                 {Kulcs, Ertek});
    return true;
}

T_SL_AAPK_AdatbazisRekord LokalisAdatbazisParameterekOlvas(const QString &AlapertelmezettDbNev,
                                                           const QString &IniFajl, const QString &FajlNev)
{
    T_SL_AAPK_AdatbazisRekord r;
    const QString ut = Utvonal(FajlNev);
    bool vanFajl = false;
    if (QFileInfo::exists(ut)) {
        if (auto k = Nyit(ut, false)) {
            vanFajl = true;
            const auto e = k->Lekerdez(
                QStringLiteral("select beallitasok_megnevezes, beallitasok_ertek from beallitasok"));
            for (const QVariantList &sor : e.Sorok) {
                const QString kulcs = sor.at(0).toString();
                // Names other than these five are ignored.
                const QString ertek = sor.at(1).isNull() ? QString() : sor.at(1).toString();
                if (kulcs == QLatin1String("tcpip"))
                    r.IpCim = ertek;
                else if (kulcs == QLatin1String("port"))
                    r.Port = ertek;
                else if (kulcs == QLatin1String("db"))
                    r.DbNev = ertek;
                else if (kulcs == QLatin1String("db_user"))
                    r.fh = ertek;
                else if (kulcs == QLatin1String("db_password"))
                    r.jsz = ertek;
            }
        }
    }
    // For example, if the file holds tcpip and db but an empty port, all three come from the ini
    // file, while db_user and db_password from the file are kept.
    if (!vanFajl || r.IpCim.trimmed().isEmpty() || r.Port.trimmed().isEmpty() || r.DbNev.trimmed().isEmpty()) {
        const QString szekcio = QStringLiteral("Általános adatok");
        // "localhost", "3307" and AlapertelmezettDbNev are passed as the last argument of each
        // read.
        r.IpCim = IniStringOlvas(IniFajl, szekcio, QStringLiteral("TcpIp"), true, QStringLiteral("localhost"));
        r.Port = IniStringOlvas(IniFajl, szekcio, QStringLiteral("Port"), true, QStringLiteral("3307"));
        r.DbNev = IniStringOlvas(IniFajl, szekcio, QStringLiteral("db"), true, AlapertelmezettDbNev);
    }
    return r;
}

int LokalisSkinOlvas(const QString &FajlNev)
{
    const QString s = LokalisBeallitasOlvas(QStringLiteral("skin"), FajlNev).trimmed();
    // A missing or empty value writes "3" and returns 3. Writing may create the file and show the
    // restart notice.
    if (s.isEmpty()) {
        LokalisBeallitasIr(QStringLiteral("skin"), QStringLiteral("3"), FajlNev);
        return 3;
    }
    bool ok = false;
    const int n = s.toInt(&ok);
    // A non-number or a value outside 0..52, say "60", returns 3 but leaves the stored text
    // unchanged.
    return ok && n >= 0 && n <= 52 ? n : 3;
}

QString LokalisSqlHivKapcsolattal(const QString &sSql, const QString &HivasTipus, TLokalisAdatbazis &kapcsolat)
{
    // "lekerdezes" returns the Vissza value and "parancs" runs the text and returns empty. Any
    // other type does nothing and returns empty.
    if (HivasTipus == QLatin1String("lekerdezes"))
        return VisszaSzoveg(kapcsolat.Lekerdez(sSql), sSql);
    if (HivasTipus == QLatin1String("parancs"))
        kapcsolat.Vegrehajt(sSql);
    return {};
}

std::unique_ptr<TLokalisAdatbazis> LokalisKapcsolatKeszit(const QString &FajlNev)
{
    const QString ut = Utvonal(FajlNev);
    // A missing file gives null instead of being created; the caller owns the connection it gets.
    if (!QFileInfo::exists(ut))
        return {};
    return Nyit(ut, false);
}

TLokalisAdatbazis::Eredmeny LokalisQueryNyit(const QString &sSql, TLokalisAdatbazis &kapcsolat)
{
    // Errors from the query are thrown as db::DbError.
    return kapcsolat.Lekerdez(sSql);
}
