/*
 * Writes a crash record: it creates the data folder when needed and appends a header line with the
 * current ISO time, the message, and the symbolised frames of the calling thread.
 */
#include "crashlog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <execinfo.h>

#include <cstdlib>

namespace ui {

QString CrashLog::path()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
           + QStringLiteral("/crash.log");
}

QString CrashLog::write(const QString &message)
{
    const QString file = path();
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    // When the file cannot be opened, nothing is written and the empty path tells the caller so.
    if (!f.open(QIODevice::Append | QIODevice::Text))
        return {};
    QByteArray out;
    out += "=== " + QDateTime::currentDateTime().toString(Qt::ISODate).toUtf8() + '\n';
    out += message.toUtf8() + '\n';
    void *frames[64];
    // At most 64 frames are captured. Deeper callers are cut off.
    const int n = backtrace(frames, 64);
    // backtrace_symbols returns one block that must be released with free. When it returns null,
    // the record holds only the header and the message.
    if (char **symbols = backtrace_symbols(frames, n)) {
        for (int i = 0; i < n; ++i)
            out += QByteArray("  ") + symbols[i] + '\n';
        std::free(symbols);
    }
    out += '\n';
    f.write(out);
    return file;
}

} // namespace ui
