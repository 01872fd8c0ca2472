/*
 * Applies a user's rights to the main window's actions: each action's tag is looked up in the
 * user's set of right numbers, and one stored setting decides whether a missing right hides the
 * action or only disables it.
 */
#include "menujogok.h"

#include "data/fontosvaltozok.h"
#include "generic/jogosultsagok.h"
#include "widgets/mainwindowaccess.h"

#include <QAction>

void MenuJogokAlkalmaz(qint32 felhasznaloAzon)
{
    const bool elrejt = FontosValtozok().GetEgySajatAdat(QStringLiteral("TiltottMenuPontElrejtese")).left(1)
        == QLatin1String("1");
    const QSet<int> jogok = FelhasznaloJogai(felhasznaloAzon);
    const QList<QAction *> actionok = ui::MainWindowAccess::actions();
    for (auto it = actionok.crbegin(); it != actionok.crend(); ++it) {
        QAction *a = *it;
        const bool jogosult = jogok.contains(ui::MainWindowAccess::tag(a));
        if (elrejt) {
            a->setVisible(jogosult);
            // Enabled follows visibility, so a hidden action is disabled too and a shown one
            // enabled.
            a->setEnabled(a->isVisible());
        } else {
            a->setEnabled(jogosult);
        }
    }
}
