/*
 * Rebuilds the administrator account and its rights in two database steps. First, a single upsert
 * keyed by the login name makes sure the row exists and keeps any password it already has. Then a
 * script is built that, inside one transaction, finds the row's key by login name, deletes its own
 * rights and inserts one row per main-window action. A failure of the script rolls back the shared
 * connection, clears the status panel and passes the exception on.
 */
#include "rendszergazda.h"

#include "data/jelszotitkositas.h"
#include "data/kapcsolat.h"
#include "data/telepitesibeallitasok.h"
#include "db/statement.h"
#include "generic/jogosultsagok.h"
#include "widgets/mainwindowaccess.h"
#include "widgets/statuspanel.h"

#include <QAction>
#include <QColor>
#include <QVariant>

void RendszergazdaUjraGeneral()
{
    const QString kezdoJelszo = TTelepitesiBeallitasok::Aktualis().AdminKezdoJelszo;
    // Without an initial password in the installation nobody may log in as
    // the administrator with an empty one: the row gets no password then.
    const QVariant jelszo = kezdoJelszo.isEmpty() ? QVariant(QMetaType::fromType<QByteArray>())
                                                  : QVariant(JelszoTitkosit(kezdoJelszo));
    // When the row already exists, the name is reset and COALESCE keeps a non-null stored
    // password, so the initial password only fills a NULL one.
    db::exec(MyConnection(),
             QStringLiteral("INSERT INTO felhasznalok (felhasznalo_loginnev,felhasznalo_nev,felhasznalo_megjegyzes,"
                            "felhasznalo_jelszo) VALUES (:LoginNev,:Nev,:Megjegyzes,:Jelszo) "
                            "ON DUPLICATE KEY UPDATE felhasznalo_nev=VALUES(felhasznalo_nev), "
                            "felhasznalo_jelszo=COALESCE(felhasznalo_jelszo,VALUES(felhasznalo_jelszo))"),
             {{QStringLiteral("LoginNev"), RendszergazdaLoginNev},
              {QStringLiteral("Nev"), RendszergazdaLoginNev},
              {QStringLiteral("Megjegyzes"), QStringLiteral("Nem törölhető felhasználó")},
              {QStringLiteral("Jelszo"), jelszo}});

    const QList<QAction *> actionok = ui::MainWindowAccess::actions();
    const QColor gesztenyebarna(128, 0, 0);
    QStringList sorok;
    // Each action gives one value tuple: the key comes from the script variable, the right number
    // is the action's tag, and the third column is 0. Progress shows the index against the last
    // index, e.g. 0 / 41 through 41 / 41 for 42 actions.
    for (int i = 0; i < actionok.size(); ++i) {
        ui::StatusPanel::show(QStringLiteral("Alap jogosultságok beállítása folyamatban ...") + QString::number(i)
                                  + QStringLiteral(" / ") + QString::number(actionok.size() - 1),
                              gesztenyebarna);
        sorok << QStringLiteral("(@rendszergazda_azon,%1,0)").arg(ui::MainWindowAccess::tag(actionok.at(i)));
    }

    // Only the administrator's own rows (tipus 0): a group whose key happens
    // to equal the administrator's keeps its rights.
    QString szkript = QStringLiteral("START TRANSACTION;\n"
                                     "SET @rendszergazda_azon=(select felhasznalo_azon from felhasznalok "
                                     "where felhasznalo_loginnev=\"rendszergazda\" limit 1);\n"
                                     "DELETE FROM felhasznalo_jogok WHERE fj_felhasznalo_azon=@rendszergazda_azon "
                                     "AND tipus=0;\n");
    // With no actions the INSERT is left out, so the script only clears the rights; an empty
    // VALUES list would not be valid SQL.
    if (!sorok.isEmpty()) {
        szkript += QStringLiteral("INSERT INTO felhasznalo_jogok (fj_felhasznalo_azon,fj_jogosultsag_azon,"
                                  "fj_raktarhely_azon) VALUES ")
            + sorok.join(QLatin1Char(',')) + QStringLiteral(";\n");
    }
    szkript += QStringLiteral("COMMIT;");
    try {
        db::execAll(MyConnection(), szkript);
    } catch (...) {
        // The shared connection must not stay inside a half-done transaction.
        try {
            db::exec(MyConnection(), QStringLiteral("ROLLBACK"));
        } catch (...) {
        }
        // The panel is cleared on the failure path as well, and the original exception is rethrown
        // unchanged.
        ui::StatusPanel::show(QString());
        throw;
    }
    ui::StatusPanel::show(QString());
}
