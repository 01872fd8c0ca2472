#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace db {

// A value as an SQL literal, escaped by the connection's driver: NULL for a
// null value, numbers as they are, texts single-quoted with inner quotes
// doubled and backslashes escaped. For statements that must keep their
// textual form; everything else binds its values.
QString literal(const QVariant &value, const QSqlDatabase &db = QSqlDatabase::database());

// A text as a single-quoted literal with inner quotes doubled (and, under the
// server's default mode, backslashes and NUL escaped), for names handed to the
// settings routines. The same rules as literal() for a text.
QString quoted(const QString &text);

// A name (database, table, column) as a back-quoted identifier with inner
// back quotes doubled. Names that come from outside are checked with
// isPlainIdentifier() first.
QString identifier(const QString &name);

// True when the name is not empty and holds only ASCII letters, digits and
// the underscore.
bool isPlainIdentifier(const QString &name);

} // namespace db
