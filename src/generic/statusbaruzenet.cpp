/*
 * Thin wrappers over ui::StatusPanel: the style text is upper-cased and compared to FSBOLD to
 * choose bold, and the folder becomes a local-file URL for the link.
 */
#include "statusbaruzenet.h"

#include "widgets/statuspanel.h"

#include <QUrl>

void StatusBarUzenet(const QString &szoveg, const QColor &betuSzin, const QString &stilus,
                     const QColor &panelSzin, int betuMeret)
{
    ui::StatusPanel::show(szoveg, betuSzin, stilus.toUpper() == QStringLiteral("FSBOLD"), panelSzin, betuMeret);
}

void StatusBarUzenetMappaval(const QString &szoveg, const QString &linkSzoveg, const QString &mappa)
{
    ui::StatusPanel::showLink(szoveg, linkSzoveg, QUrl::fromLocalFile(mappa), Qt::blue);
}
