#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace db {

// The process-wide SQL monitor. When on, every statement run through the kit
// is reported with its duration. Bound values are never logged, only the
// names of the parameters, so passwords cannot leak into the log.
class SqlMonitor
{
public:
    struct Entry {
        QString connection;
        QString statement;
        QStringList parameterNames;
        qint64 elapsedMs = 0;
        QString error; // empty on success
    };
    using Sink = std::function<void(const Entry &entry)>;

    static void setEnabled(bool on);
    static bool isEnabled();

    // A window can show the entries; one sink at a time, empty to remove.
    static void setSink(Sink sink);
    // Appends one line per entry; empty path closes the file.
    static void setLogFile(const QString &path);

    // One line of text as written to the file.
    static QString format(const Entry &entry);

    // Called by the kit for every statement; no-op when off.
    static void record(const Entry &entry);
};

} // namespace db
