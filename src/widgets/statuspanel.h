#pragma once

#include <QColor>
#include <QString>

class QLabel;

namespace ui {

// The first panel of the main window's status bar, written from anywhere.
// Does nothing until the main window has registered its panel.
class StatusPanel
{
public:
    static void setPanel(QLabel *panel);
    static QLabel *panel();

    // An empty text clears the panel and its colour. An invalid background
    // colour keeps the default. Repaints at once, as long loads call it.
    static void show(const QString &text, const QColor &color = {}, bool bold = false,
                     const QColor &background = {}, int pointSize = 0);
    static QString text();
};

} // namespace ui
