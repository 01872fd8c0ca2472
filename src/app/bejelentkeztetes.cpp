#include "bejelentkeztetes.h"

#include "tmainform.h"

#include "data/aktfelhasznalo.h"
#include "data/kapcsolat.h"
#include "db/connection.h"
#include "db/literal.h"
#include "login/tbejelentkezesform.h"

bool Bejelentkeztet(TMainForm &mainForm)
{
    {
        // No owner: the main window is not shown yet, the window centres on the screen.
        TBejelentkezesForm form(nullptr, false);
        form.ProgramNevBeallit(QStringLiteral("Fumaro"));
        form.exec();
        if (form.result() != QDialog::Accepted || felhasznalo_azon <= 0) {
            felhasznalo_azon = -1;
            return false;
        }
    }
    // The database notes who changed a row; another workstation's conflict
    // message names this user.
    const QString modosito = QStringLiteral("SET @modosito_felhasznalo = ")
        + db::literal(AktFelhasznalo.LoginNev, MyConnection());
    db::addSessionStatement(MyConnectionNev, modosito);
    // The warehouse link writes worksheet rows too. Opened once here: when the
    // warehouse does not answer now, the program works without it for the run.
    db::addSessionStatement(ConnectionRaktarNev, modosito);
    ConnectionRaktarMegnyit();
    mainForm.BejelentkezesUtan();
    return true;
}
