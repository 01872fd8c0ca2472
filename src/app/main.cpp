#include "bejelentkeztetes.h"
#include "kitbemutato.h"
#include "tadatform.h"
#include "tadatkozosform.h"
#include "generic/stiluslapform.h"
#include "generic/tformaltalanosegymezotszerkeszt.h"
#include "tmainform.h"

#include "data/aktfelhasznalo.h"
#include "data/fontosvaltozok.h"
#include "data/kapcsolat.h"
#include "data/komponensszovegek.h"
#include "widgets/dateformat.h"
#include "widgets/dialogs.h"
#include "widgets/guardedapplication.h"
#include "widgets/sqlmonitorwindow.h"

#include <QFile>
#include <QScreen>

#include <memory>

namespace {

// FUMARO_DIALOG_LOG names a file: no message box is shown, every message is
// written there and questions are answered No. Lets tests run the program.
void UzenetNaploBekapcsol()
{
    if (!qEnvironmentVariableIsEmpty("FUMARO_DIALOG_LOG"))
        ui::Dialogs::setTestMode([](const ui::Dialogs::Message &) { return false; });
}

// One line per message: title, tab, text with line breaks as "\n".
void UzenetNaploIr()
{
    const QString fajl = qEnvironmentVariable("FUMARO_DIALOG_LOG");
    if (fajl.isEmpty())
        return;
    QFile f(fajl);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    for (const ui::Dialogs::Message &m : ui::Dialogs::messages())
        f.write(m.title.toUtf8() + '\t' + m.text.toUtf8().replace('\n', "\\n") + '\n');
}

} // namespace

// The start-up runs strictly in this order; see docs/client-ui.md.
int main(int argc, char **argv)
{
    ui::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Fumaro"));
    UzenetNaploBekapcsol();

    ui::DateFormat::installHungarian();
    // The controls' Hungarian texts and Qt's own catalog, before any widget.
    KomponensSzovegekTelepit();

    int kilepesiKod = 1;
    ui::GuardedApplication::guarded([&] {
        FontosValtozok();
        // the grid font of " Táblázatok beállításai", before any grid is made
        TablazatBetuBetoltes();
        const TParancssor parancssor = ParancssorFeldolgoz(QApplication::arguments());

        TMainForm mainForm;
        // "mon11": the monitor's window watches from the first statement on.
        std::unique_ptr<ui::SqlMonitorWindow> monitor;
        if (parancssor.SqlMonitor) {
            monitor = std::make_unique<ui::SqlMonitorWindow>();
            monitor->show();
        }
        TAdatForm adatForm(parancssor);
        TAdatKozosForm adatKozosForm;
        TFormAltalanosEgyMezotSzerkeszt egyMezotSzerkeszt(&mainForm);
        if (!adatForm.KapcsolatRendben())
            return; // the failure message is shown already

        if (!Bejelentkeztet(mainForm) || felhasznalo_azon == -1) {
            kilepesiKod = 0; // the user gave up the log-in
            return;
        }
        ui::GuardedApplication::guarded([] { FontosValtozok().GetDBSajatAdatok(); });

        // Developer tool instead of the main window, after a real log-in only.
        if (QApplication::arguments().contains(QStringLiteral("--kit-bemutato"))) {
            TKitBemutatoForm bemutato;
            bemutato.showMaximized();
            kilepesiKod = QApplication::exec();
            return;
        }

        // Without a window manager "maximised" means nothing: fill the screen.
        if (QScreen *kepernyo = QGuiApplication::primaryScreen())
            mainForm.setGeometry(kepernyo->availableGeometry());
        mainForm.showMaximized();
        kilepesiKod = QApplication::exec();
    });
    UzenetNaploIr();
    return kilepesiKod;
}
