#pragma once

#include <QColor>
#include <QString>

// Writes the text into the first panel of the main window's status bar with
// the given font colour, style ("FSBOLD" or "FSNORMAL", any letter case),
// panel colour (invalid = default) and size; an empty text clears the panel
// and its colour. Repaints at once. Does nothing before the main window exists.
void StatusBarUzenet(const QString &szoveg, const QColor &betuSzin = Qt::black,
                     const QString &stilus = QStringLiteral("FSNORMAL"), const QColor &panelSzin = QColor(),
                     int betuMeret = 8);

// The text in the first panel followed by a link with the given caption that
// opens the folder (exports say where their file went).
void StatusBarUzenetMappaval(const QString &szoveg, const QString &linkSzoveg, const QString &mappa);
