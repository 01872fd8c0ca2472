/*
 * Builds SQL text from values and names for statements kept in textual form. literal() defers to
 * the connection's driver when there is one and otherwise uses its own rules, with quoted() for
 * text. identifier() back-quotes names.
 */
#include "literal.h"

#include <QSqlDriver>
#include <QSqlField>

namespace db {

QString literal(const QVariant &value, const QSqlDatabase &db)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("NULL");
    // With a valid connection the driver's formatValue decides the escaping; the switch below is
    // used only without one.
    if (db.isValid() && db.driver()) {
        QSqlField field(QString(), value.metaType());
        field.setValue(value);
        return db.driver()->formatValue(field);
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return value.toString();
    case QMetaType::Bool:
        // Booleans become 1 and 0, and dates and all other types take the quoted text form.
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return quoted(value.toString());
    }
}

QString quoted(const QString &text)
{
    QString r;
    r.reserve(text.size() + 2);
    r += QLatin1Char('\'');
    for (const QChar c : text) {
        if (c == QLatin1Char('\''))
            r += QLatin1String("''");
        else if (c == QLatin1Char('\\'))
            r += QLatin1String("\\\\");
        else if (c.unicode() == 0)
            r += QLatin1String("\\0");
        else
            r += c;
    }
    r += QLatin1Char('\'');
    return r;
}

QString identifier(const QString &name)
{
    QString r = name;
    r.replace(QLatin1Char('`'), QLatin1String("``"));
    return QLatin1Char('`') + r + QLatin1Char('`');
}

bool isPlainIdentifier(const QString &name)
{
    if (name.isEmpty())
        return false;
    // Each UTF-16 unit is checked against ASCII ranges only, so an accented letter makes the name
    // not plain.
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        const bool ok = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_';
        if (!ok)
            return false;
    }
    return true;
}

} // namespace db
