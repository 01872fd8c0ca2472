/*
 * Keeps the monitor's switch, sink and log file in one shared, mutex-guarded state. Setters change
 * that state under the lock. `record` returns at once when the monitor is off; otherwise it writes
 * one formatted line to the file and hands the entry to the sink.
 */
#include "sqlmonitor.h"
#include "texts.h"

#include <QDateTime>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>

#include <memory>

namespace db {

namespace {

struct State {
    QMutex mutex;
    bool enabled = false;
    SqlMonitor::Sink sink;
    std::unique_ptr<QFile> file;
};

State &state()
{
    // A function-local static is built on first use, so any static setter may be the first call.
    static State s;
    return s;
}

} // namespace

void SqlMonitor::setEnabled(bool on)
{
    QMutexLocker lock(&state().mutex);
    state().enabled = on;
}

bool SqlMonitor::isEnabled()
{
    QMutexLocker lock(&state().mutex);
    return state().enabled;
}

void SqlMonitor::setSink(Sink sink)
{
    QMutexLocker lock(&state().mutex);
    state().sink = std::move(sink);
}

void SqlMonitor::setLogFile(const QString &path)
{
    QMutexLocker lock(&state().mutex);
    // The previous file is closed before any new one opens, so an empty path leaves no file.
    state().file.reset();
    if (path.isEmpty())
        return;
    auto f = std::make_unique<QFile>(path);
    // A monitor that cannot write its file still feeds the sink.
    if (f->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        state().file = std::move(f);
}

QString SqlMonitor::format(const Entry &e)
{
    QString line = QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd. HH:mm:ss.zzz"));
    line += QStringLiteral("  [%1]  %2 ms  ").arg(e.connection, QString::number(e.elapsedMs));
    QString sql = e.statement;
    // CRLF is replaced first so that it becomes one space, not two, keeping each entry on one
    // line.
    sql.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
    line += sql;
    if (!e.parameterNames.isEmpty())
        line += ui::tr_("monitor.parameters") + e.parameterNames.join(QStringLiteral(", :"));
    if (!e.error.isEmpty())
        line += ui::tr_("monitor.error") + e.error;
    return line;
}

void SqlMonitor::record(const Entry &entry)
{
    Sink sink;
    {
        QMutexLocker lock(&state().mutex);
        if (!state().enabled)
            return;
        if (state().file) {
            state().file->write(format(entry).toUtf8() + '\n');
            state().file->flush();
        }
        // The sink is copied and then called after the lock is released, so a sink that calls
        // `record` or `setSink` does not block on the mutex.
        sink = state().sink;
    }
    if (sink)
        sink(entry);
}

} // namespace db
