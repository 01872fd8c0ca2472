/*
 * Logs in without a password as "rendszergazda": reads that user's row, then fills the
 * current-user record and the global user id from it. Compilation stops unless FUMARO_DEV_LOGIN is
 * defined.
 */
#include "fejlesztoibelepes.h"

#include "tmainform.h"

#include "data/aktfelhasznalo.h"
#include "data/kapcsolat.h"
#include "db/statement.h"
#include "widgets/dialogs.h"

#include <QSqlQuery>
#include <QVariant>

#ifndef FUMARO_DEV_LOGIN
#error "fejlesztoibelepes.cpp belongs to development builds only"
#endif

bool FejlesztoiBelepes()
{
    QSqlQuery q = db::exec(MyConnection(),
                           QStringLiteral("Select felhasznalo_azon,felhasznalo_loginnev,felhasznalo_nev,"
                                          "felhasznalo_telefonszam,felhasznalo_email from felhasznalok\n"
                                          "WHERE (felhasznalo_loginnev = :LoginNev) "),
                           {{QStringLiteral("LoginNev"), QStringLiteral("rendszergazda")}});
    // No such row: a warning is shown and the current user is left as it was.
    if (!q.next()) {
        ui::Dialogs::warning(MainForm, QStringLiteral("Fejlesztői belépés: nincs \"rendszergazda\" felhasználó "
                                                      "az adatbázisban."));
        return false;
    }
    // Columns are read by position, in the select's order.
    AktFelhasznalo.Azon = q.value(0).toInt();
    AktFelhasznalo.LoginNev = q.value(1).toString();
    AktFelhasznalo.FelhasznaloNev = q.value(2).toString();
    AktFelhasznalo.Telefonszam = q.value(3).toString();
    AktFelhasznalo.Email = q.value(4).toString();
    // Set last, so a positive id appears only once the whole record is filled.
    felhasznalo_azon = AktFelhasznalo.Azon;
    return true;
}
