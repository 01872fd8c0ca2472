#include "bejelentkeztetes.h"

#include "tmainform.h"

#include "data/aktfelhasznalo.h"
#include "widgets/dialogs.h"

#ifdef FUMARO_DEV_LOGIN
#include "fejlesztoibelepes.h"
#endif

bool Bejelentkeztet(TMainForm &mainForm)
{
#ifdef FUMARO_DEV_LOGIN
    // Development builds only: the log-in window is not part of this build yet.
    if (!FejlesztoiBelepes()) {
        felhasznalo_azon = -1;
        return false;
    }
#else
    // Without a log-in window nobody may use the program.
    ui::Dialogs::warning(&mainForm, QStringLiteral("Ebben a változatban még nincs bejelentkezés, "
                                                   "a program nem indítható."));
    felhasznalo_azon = -1;
    return false;
#endif
    mainForm.setWindowTitle(mainForm.windowTitle() + QStringLiteral(" Felhasználó:") + AktFelhasznalo.FelhasznaloNev);
    mainForm.BejelentkezesUtan();
    return true;
}
