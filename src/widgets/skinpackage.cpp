/*
 * Reads a JSON package of named looks into m_themes, which pairs each name with a style and a
 * palette, and into m_order, which keeps the file order. apply() installs one of them
 * application-wide. The plain look is process-wide static state: rememberPlain() records the
 * application's starting style once, applyPlain() restores it with that style's standard palette,
 * and currentTheme() reports the name applied last. load() clears all three members first, and on
 * error it stops at the first bad entry with m_error set.
 */
#include "skinpackage.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QStyle>
#include <QStyleFactory>

namespace ui {

namespace {

// The `remembered` flag ensures the starting style is recorded only once. `current` holds the name
// of the look applied last.
struct Plain {
    bool remembered = false;
    QString style;
    QString current;
};

Plain &plain()
{
    static Plain p;
    return p;
}

// Each colour channel is averaged and alpha is dropped. For example, black and (240,240,240) give
// (120,120,120).
QColor mix(const QColor &a, const QColor &b)
{
    return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

// Each key must be a QPalette::ColorRole name and each value a colour string QColor::fromString()
// accepts. The first failure stores its key in *bad and returns false, possibly leaving some
// colours already set. QPalette::All sets the colour for every group.
bool readColors(const QJsonObject &colors, QPalette::ColorGroup group, QPalette &palette, QString *bad)
{
    const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
    for (auto it = colors.begin(); it != colors.end(); ++it) {
        bool ok = false;
        const int role = roles.keyToValue(it.key().toLatin1().constData(), &ok);
        const QColor c = QColor::fromString(it.value().toString());
        if (!ok || !c.isValid()) {
            *bad = it.key();
            return false;
        }
        if (group == QPalette::All)
            palette.setColor(QPalette::ColorRole(role), c);
        else
            palette.setColor(group, QPalette::ColorRole(role), c);
    }
    return true;
}

} // namespace

bool SkinPackage::load(const QString &path)
{
    m_themes.clear();
    m_order.clear();
    m_error.clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        m_error = f.errorString();
        return false;
    }
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &pe);
    if (doc.isNull() || !doc.isObject()) {
        m_error = pe.errorString();
        return false;
    }
    const QJsonObject root = doc.object();
    // The file must carry this exact format tag, or nothing is read.
    if (root.value(QStringLiteral("format")).toString() != QStringLiteral("fumaro-kinezetek")) {
        m_error = QStringLiteral("unknown format");
        return false;
    }
    const QJsonArray themes = root.value(QStringLiteral("themes")).toArray();
    for (const QJsonValue &v : themes) {
        const QJsonObject o = v.toObject();
        const QString name = o.value(QStringLiteral("name")).toString();
        // An entry without a name is skipped silently and reports no error.
        if (name.isEmpty())
            continue;
        Theme t;
        // A look without a style uses Fusion.
        t.style = o.value(QStringLiteral("style")).toString(QStringLiteral("Fusion"));
        QString bad;
        if (!readColors(o.value(QStringLiteral("colors")).toObject(), QPalette::All, t.palette, &bad)) {
            m_error = name + QStringLiteral(": ") + bad;
            return false;
        }
        // Greyed texts unless the look says otherwise.
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
            t.palette.setColor(QPalette::Disabled, role,
                               mix(t.palette.color(QPalette::Active, role),
                                   t.palette.color(QPalette::Active, QPalette::Window)));
        }
        if (!readColors(o.value(QStringLiteral("disabled")).toObject(), QPalette::Disabled, t.palette, &bad)) {
            m_error = name + QStringLiteral(": ") + bad;
            return false;
        }
        // With a duplicate name, the later look replaces the earlier, but the name keeps its first
        // place in the order.
        if (!m_themes.contains(name))
            m_order << name;
        m_themes.insert(name, t);
    }
    return true;
}

QString SkinPackage::styleName(const QString &name) const { return m_themes.value(name).style; }
QPalette SkinPackage::palette(const QString &name) const { return m_themes.value(name).palette; }

bool SkinPackage::apply(const QString &name) const
{
    auto it = m_themes.find(name);
    if (it == m_themes.end())
        return false;
    // The starting style is recorded before the first change, so the plain look is not lost.
    rememberPlain();
    // The style is switched only when its name differs, ignoring case. If QStyleFactory does not
    // know the name, the style stays as it is, but the palette is still applied.
    if (QApplication::style()->name().compare(it->style, Qt::CaseInsensitive) != 0) {
        if (QStyle *s = QStyleFactory::create(it->style))
            QApplication::setStyle(s);
    }
    QApplication::setPalette(it->palette);
    plain().current = name;
    return true;
}

void SkinPackage::rememberPlain()
{
    Plain &p = plain();
    // This runs only once per process, and does nothing before a QApplication exists.
    if (p.remembered || !qApp)
        return;
    p.remembered = true;
    p.style = QApplication::style()->name();
}

void SkinPackage::applyPlain()
{
    rememberPlain();
    Plain &p = plain();
    if (QApplication::style()->name().compare(p.style, Qt::CaseInsensitive) != 0) {
        if (QStyle *s = QStyleFactory::create(p.style))
            QApplication::setStyle(s);
    }
    // The restored style's own standard palette replaces any colours a look had set.
    QApplication::setPalette(QApplication::style()->standardPalette());
    p.current.clear();
}

QString SkinPackage::currentTheme() { return plain().current; }

} // namespace ui
