#pragma once

#include <QColor>
#include <QString>
#include <QUrl>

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

    // The text followed by a link that opens `url` (a file or folder) with the
    // system's default program through ui::Dialogs; the text is shown as
    // plain text, whatever it holds. The next show() drops the link.
    static void showLink(const QString &text, const QString &linkCaption, const QUrl &url,
                         const QColor &color = {});
    // The link's target while one is shown; empty otherwise.
    static QUrl link();
};

} // namespace ui
