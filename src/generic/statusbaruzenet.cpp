#include "statusbaruzenet.h"

#include "widgets/statuspanel.h"

void StatusBarUzenet(const QString &szoveg, const QColor &betuSzin, const QString &stilus,
                     const QColor &panelSzin, int betuMeret)
{
    ui::StatusPanel::show(szoveg, betuSzin, stilus.toUpper() == QStringLiteral("FSBOLD"), panelSzin, betuMeret);
}
