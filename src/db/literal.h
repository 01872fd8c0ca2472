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

} // namespace db
