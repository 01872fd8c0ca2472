#pragma once

#include <QMap>
#include <QPalette>
#include <QString>
#include <QStringList>

namespace ui {

// A skin package file: named looks, each a Qt style name and palette colours
// (JSON, see docs/client-ui.md). Applying a look changes the application's
// style and palette; the plain look is the one the application started with.
class SkinPackage
{
public:
    bool load(const QString &path);
    QString errorString() const { return m_error; }

    QStringList themeNames() const { return m_order; }
    bool hasTheme(const QString &name) const { return m_themes.contains(name); }
    QString styleName(const QString &name) const;
    QPalette palette(const QString &name) const;

    // False (nothing changed) for a name the package does not hold.
    bool apply(const QString &name) const;

    // Call once before the first look is applied.
    static void rememberPlain();
    static void applyPlain();
    // The look applied last; empty for the plain look.
    static QString currentTheme();

private:
    struct Theme {
        QString style;
        QPalette palette;
    };
    QMap<QString, Theme> m_themes;
    QStringList m_order;
    QString m_error;
};

} // namespace ui
