/*
 * Holds the installation's settings and the company's own data in one process-wide object, and
 * reads or stores single settings through the server routines GetEgyBeallitas and SetEgyBeallitas.
 * GetDBSajatAdatok is the bulk load: one query fills the cached fields, defaults fill the missing
 * switches, the own address is built from its parts, and the per-user settings table is made when
 * it is absent. SetSajatAdatok changes the cached fields first and then stores each value through
 * its own SetEgySajatAdat call.
 */
#include "fontosvaltozok.h"

#include "kapcsolat.h"
#include "taroltejarasmeghivas.h"

#include "db/dberror.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "widgets/dialogs.h"

#include <QSqlQuery>
#include <QVariantMap>

#include <stdexcept>

// The function-local static is built on the first call, which C++ makes safe even across threads,
// and it lives until the process ends.
TFontosValtozok &FontosValtozok()
{
    static TFontosValtozok peldany;
    return peldany;
}

namespace {

// Settings names and values go to the routines as bound values: any
// apostrophe or backslash in them reaches the server intact.
QString BeallitasOlvas(const QString &Megnevezes)
{
    QSqlQuery q(MyConnection());
    db::run(q, QStringLiteral("select GetEgyBeallitas(:Megnevezes) Vissza "),
            {{QStringLiteral("Megnevezes"), Megnevezes}}, true);
    // A null column, or no row at all, gives empty text; the routine's own "-1" for a missing
    // setting comes back as ordinary text.
    QString v;
    if (q.next() && !q.value(0).isNull())
        v = q.value(0).toString();
    db::finishResults(q);
    return v;
}

// Reads a boolean setting: "true" or "false" in any case, otherwise a number, where any nonzero
// value is true; anything else keeps regi. For example " TRUE " gives true, "0.0" gives false, and
// "igen" returns regi unchanged.
bool Logikai(const QString &szoveg, bool regi)
{
    const QString t = szoveg.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double n = t.toDouble(&ok);
    return ok ? n != 0 : regi;
}

const char *const CimHianyzik =
    "FONTOS!\n\nA Beállításokban nincsenek kitölve a cím adatmezők (Közterület neve,Közterület jellege stb.)\n"
    "A fentiek miatt a nyomtatványok cím adata hibás lesz!";

const char *const GridAdatbazisban =
    "Mostantól az ablakok pozícióját, méreteit és az adatrácsok tulajdonságát a program adatbázisban menti.\n\n"
    "Ez azt jelenti, hogy valószínűleg, hogy újra be kell állítsa ezeket, de ha ezután elmenti az ablak "
    "tulajdonságait,\nbármilyen gépről működni fog, ha a saját felhasználónevével lép be.";

// The same definition as the server's schema, so a table made here matches
// one made by the installer.
const char *const FelhasznalokBeallitasokTabla =
    "CREATE TABLE IF NOT EXISTS felhasznalok_beallitasok (\n"
    "  beallitasok_azon INT(11) UNSIGNED NOT NULL AUTO_INCREMENT,\n"
    "  beallitasok_csoport_megnevezes VARCHAR(50) DEFAULT NULL,\n"
    "  beallitasok_felhasznalo_azon INT(11) UNSIGNED DEFAULT NULL,\n"
    "  beallitasok_megnevezes VARCHAR(200) DEFAULT '0',\n"
    "  beallitasok_caption VARCHAR(100) DEFAULT '0',\n"
    "  beallitasok_ertek MEDIUMTEXT,\n"
    "  beallitasok_IsEditable CHAR(1) DEFAULT '1',\n"
    "  beallitasok_sorrend SMALLINT(6) DEFAULT NULL,\n"
    "  beallitasok_oszlop TINYINT(4) UNSIGNED DEFAULT '0',\n"
    "  beallitasok_editor VARCHAR(200) DEFAULT '0',\n"
    "  beallitasok_timestamp TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,\n"
    "  beallitasok_afterpost_proci VARCHAR(200) DEFAULT NULL,\n"
    "  PRIMARY KEY (beallitasok_azon),\n"
    "  KEY i_fb_felhasznalo (beallitasok_felhasznalo_azon, beallitasok_csoport_megnevezes, beallitasok_megnevezes)\n"
    ") ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_hungarian_ci";

} // namespace

QString TFontosValtozok::GetEgySajatAdat(const QString &Megnevezes)
{
    return BeallitasOlvas(Megnevezes);
}

QString TFontosValtozok::SetEgySajatAdat(const QString &Megnevezes, const QString &Ertek)
{
    // One transaction: the routine's guard row and the look-up with the
    // insert or update it makes hold together, so the same new setting is
    // not stored twice by two workstations (nor by two nodes of a cluster,
    // where the loser's certification fails and the whole call runs again).
    db::Transaction::run(MyConnection(), [&] {
        QSqlQuery q(MyConnection());
        db::run(q, QStringLiteral("Call SetEgyBeallitas(:Megnevezes, :Ertek)"),
                {{QStringLiteral("Megnevezes"), Megnevezes}, {QStringLiteral("Ertek"), Ertek}}, true);
        db::finishResults(q);
    });
    // Always empty text; the routine's answer is not read.
    return {};
}

QString TFontosValtozok::GetEgySajatAdatErtek_Beallit(const QString &Megnevezes, const QString &Ertek)
{
    // Only the exact text "-1" means missing, so an existing empty setting is returned as it is
    // and is not overwritten. A missing "X" asked for with Ertek "5" stores "5" and returns "5";
    // the next call reads "5" from the server.
    const QString v = GetEgySajatAdat(Megnevezes);
    if (v != QLatin1String("-1"))
        return v;
    SetEgySajatAdat(Megnevezes, Ertek);
    return Ertek;
}

void TFontosValtozok::GetDBSajatAdatok()
{
    {
        // The query lower-cases the names, so the keys matched below are lower case whatever case
        // is stored; a name with no row leaves its field as it was.
        auto q = QueryNyit(QStringLiteral(
            "select lower(beallitasok_megnevezes)beallitasok_megnevezes,beallitasok_ertek from beallitasok where   "
            "lower(beallitasok_megnevezes) in(\"szamla_elotag\",\"sajat_cegnev\",\"sajat_bankszamla\","
            "\"sajat_adoszam\",\"sajat_adoszameu\",\"altalanosfizhatarido\",\"getvarosfromirszam\","
            "\"feljebblegyenalablec\",\"sajatemailreiskuld\",\"sajat_telefon\",\"sajat_email\","
            "\"sajat_cim_iranyitoszam\",\"sajat_cim_telepules\",\"sajat_cim_kerulet\","
            "\"sajat_cim_kozterulet_neve\",\"sajat_cim_kozterulet_jellege\",\"sajat_cim_hazszam\","
            "\"sajat_cim_epulet\",\"sajat_cim_lepcsohaz\",\"sajat_cim_szint\",\"sajat_cim_ajto\","
            "\"altalanosbongeszescolumnautowidth\",\"altalanosbongeszescellautoheight\")"));
        // These fields take the value as stored, "-1" included; a null value becomes empty text.
        const QHash<QString, QString *> szovegek{
            {QStringLiteral("sajat_cegnev"), &Sajat_Cegnev},
            {QStringLiteral("sajat_bankszamla"), &Sajat_bankszamla},
            {QStringLiteral("sajat_adoszam"), &Sajat_adoszam},
            {QStringLiteral("sajat_telefon"), &sajat_telefon},
            {QStringLiteral("sajat_email"), &sajat_email},
            {QStringLiteral("sajat_cim_iranyitoszam"), &Sajat_Irszam},
            {QStringLiteral("sajat_cim_telepules"), &Sajat_Telepules},
            {QStringLiteral("sajat_cim_kerulet"), &Sajat_Kerulet},
            {QStringLiteral("sajat_cim_kozterulet_neve"), &Sajat_KozteruletNev},
            {QStringLiteral("sajat_cim_kozterulet_jellege"), &Sajat_KozteruletJellege},
            {QStringLiteral("sajat_cim_hazszam"), &Sajat_Hazszam},
            {QStringLiteral("sajat_cim_epulet"), &Sajat_Epulet},
            {QStringLiteral("sajat_cim_lepcsohaz"), &Sajat_Lepcsohaz},
            {QStringLiteral("sajat_cim_szint"), &Sajat_Szint},
            {QStringLiteral("sajat_cim_ajto"), &Sajat_Ajto},
        };
        // One character; the default when the setting says "-1".
        auto egyKarakter = [](const QString &v, const QString &hianyzik) {
            // For example "igen" gives "i", "-1" gives the default, and empty text stays empty;
            // the defaults after the loop then fill it.
            return v == QLatin1String("-1") ? hianyzik : v.left(1);
        };
        while (q->next()) {
            const QString kulcs = q->value(0).toString();
            const QString ertek = q->value(1).isNull() ? QString() : q->value(1).toString();
            // The other names get special handling: Szamla_elotag and Sajat_adoszamEU turn "-1"
            // into empty text, the three switches keep one character, and the two grid flags go
            // through Logikai.
            if (QString *mezo = szovegek.value(kulcs))
                *mezo = ertek;
            else if (kulcs == QLatin1String("szamla_elotag"))
                Szamla_elotag = ertek == QLatin1String("-1") ? QString() : ertek;
            else if (kulcs == QLatin1String("sajat_adoszameu"))
                Sajat_adoszamEU = ertek == QLatin1String("-1") ? QString() : ertek;
            else if (kulcs == QLatin1String("getvarosfromirszam"))
                GetVarosFromIrszam = egyKarakter(ertek, QStringLiteral("i"));
            else if (kulcs == QLatin1String("feljebblegyenalablec"))
                FeljebbLegyenALablec = egyKarakter(ertek, QStringLiteral("n"));
            else if (kulcs == QLatin1String("sajatemailreiskuld"))
                SajatEmailreIsKuld = egyKarakter(ertek, QStringLiteral("i"));
            else if (kulcs == QLatin1String("altalanosfizhatarido")) {
                // A value that is not a whole number in 0..255 leaves AltalanosFizHatarido
                // unchanged: "300" and "30 nap" keep the previous number, while " 30 " gives 30.
                bool ok = false;
                const int n = ertek.trimmed().toInt(&ok);
                if (ok && n >= 0 && n <= 255)
                    AltalanosFizHatarido = quint8(n);
            } else if (kulcs == QLatin1String("altalanosbongeszescolumnautowidth"))
                AltalanosBongeszesColumnAutoWidth = Logikai(ertek, AltalanosBongeszesColumnAutoWidth);
            else if (kulcs == QLatin1String("altalanosbongeszescellautoheight"))
                AltalanosBongeszesCellAutoHeight = Logikai(ertek, AltalanosBongeszesCellAutoHeight);
        }
        db::finishResults(*q);
    }

    // Missing switches read as their defaults.
    if (GetVarosFromIrszam.isEmpty())
        GetVarosFromIrszam = QStringLiteral("i");
    if (FeljebbLegyenALablec.isEmpty())
        FeljebbLegyenALablec = QStringLiteral("n");
    if (SajatEmailreIsKuld.isEmpty())
        SajatEmailreIsKuld = QStringLiteral("i");

    // The address is built only when postcode, town, street name and street type are all filled;
    // the remaining parts may be empty.
    if (!Sajat_Irszam.trimmed().isEmpty() && !Sajat_Telepules.trimmed().isEmpty()
        && !Sajat_KozteruletNev.trimmed().isEmpty() && !Sajat_KozteruletJellege.trimmed().isEmpty()) {
        const QStringList reszek{Sajat_Irszam.trimmed(),       Sajat_Telepules.trimmed(),
                                 Sajat_Kerulet.trimmed(),      Sajat_KozteruletNev.trimmed(),
                                 Sajat_KozteruletJellege.trimmed(), Sajat_Hazszam.trimmed(),
                                 Sajat_Epulet.trimmed(),       Sajat_Lepcsohaz.trimmed(),
                                 Sajat_Szint.trimmed(),        Sajat_Ajto.trimmed()};
        // An empty part leaves two blanks side by side after the join, and the replace folds them
        // into one: with Kerulet empty, "1234 X  Y utca" becomes "1234 X Y utca".
        Sajat_cim = reszek.join(QLatin1Char(' ')).replace(QLatin1String("  "), QLatin1String(" "));
    } else {
        // Without those parts the value stored as the "Sajat_cim" setting is used instead, and the
        // user is warned that printed addresses will be wrong.
        Sajat_cim = GetEgySajatAdat(QStringLiteral("Sajat_cim"));
        ui::Dialogs::info(nullptr, QString::fromUtf8(CimHianyzik));
    }

    // The count comes back as text, and only exactly "0" means the table is missing; once the
    // table exists, the switch to database layouts happens with no message.
    const QString van = SqlHiv(QStringLiteral("SELECT count(*)vissza FROM INFORMATION_SCHEMA.TABLES WHERE "
                                              "table_schema = DATABASE() AND table_name=\"felhasznalok_beallitasok\""),
                               HivasLekerdezes);
    if (van != QLatin1String("0")) {
        IsGridPozicio_Adatbazisbol = true;
        return;
    }
    try {
        SqlHiv(QString::fromUtf8(FelhasznalokBeallitasokTabla), HivasParancs);
    } catch (const db::DbError &) {
        // The layouts go to the database from now on even so; saving them
        // will report the missing table.
    }
    // The flag is set and the message shown whether or not the CREATE succeeded.
    IsGridPozicio_Adatbazisbol = true;
    ui::Dialogs::info(nullptr, QString::fromUtf8(GridAdatbazisban));
}

void TFontosValtozok::SetSajatAdatok(const QString &Elotag, const QString &Cegnev, const QString &FizetesiHatarido,
                                     const QString &Adoszam, const QString &Bankszamla, const QString &Cim)
{
    // The check runs before anything changes, so a rejected value such as "-1" or "abc" leaves
    // both the cached fields and the stored settings as they were.
    bool ok = false;
    const int hatarido = FizetesiHatarido.trimmed().toInt(&ok);
    if (!ok || hatarido < 0 || hatarido > 255)
        throw std::invalid_argument(
            QStringLiteral("A fizetési határidő csak 0 és 255 közötti egész szám lehet: %1")
                .arg(FizetesiHatarido)
                .toStdString());

    // The cached fields change before any store; each SetEgySajatAdat below is its own
    // transaction, so if one throws, the earlier values are already stored and the later ones are
    // not.
    Szamla_elotag = Elotag;
    Sajat_cim = Cim;
    Sajat_bankszamla = Bankszamla;
    Sajat_adoszam = Adoszam;
    Sajat_Cegnev = Cegnev;
    AltalanosFizHatarido = quint8(hatarido);
    SetEgySajatAdat(QStringLiteral("Szamla_elotag"), Elotag);
    SetEgySajatAdat(QStringLiteral("Sajat_cim"), Cim);
    SetEgySajatAdat(QStringLiteral("Sajat_bankszamla"), Bankszamla);
    SetEgySajatAdat(QStringLiteral("Sajat_adoszam"), Adoszam);
    SetEgySajatAdat(QStringLiteral("Sajat_Cegnev"), Cegnev);
    // The trimmed text is stored, so " 30 " is saved as "30", which is the form GetDBSajatAdatok
    // parses back.
    SetEgySajatAdat(QStringLiteral("AltalanosFizHatarido"), FizetesiHatarido.trimmed());
}
