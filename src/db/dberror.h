#pragma once

#include <QString>

#include <stdexcept>

namespace db {

// A statement the server refused, or a connection that failed. Carries the
// server's error number and text; the global error handler shows it.
class DbError : public std::runtime_error
{
public:
    DbError(int code, const QString &text, const QString &statement = {})
        : std::runtime_error(text.toStdString()), m_code(code), m_text(text), m_statement(statement) {}

    int code() const { return m_code; }
    QString text() const { return m_text; }
    // The statement text (never the bound values), for the crash log.
    QString statement() const { return m_statement; }

private:
    int m_code;
    QString m_text;
    QString m_statement;
};

// Thrown by a hook to cancel the operation silently.
class Abort
{
};

} // namespace db
