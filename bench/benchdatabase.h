#pragma once

// The benchmarks' connection: the private server that bench/run starts,
// reached over its socket as the administrator.
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QStringList>

#include <cstdio>

// Milliseconds since the timer started.
inline double ms(const QElapsedTimer &t)
{
    return t.nsecsElapsed() / 1e6;
}

inline QSqlDatabase openBenchDatabase()
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"));
    db.setHostName(QStringLiteral("localhost"));
    db.setUserName(qEnvironmentVariable("FUMARO_DB_USER"));
    db.setDatabaseName(QStringLiteral("fumaro_bench"));
    db.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + qEnvironmentVariable("FUMARO_DB_SOCKET"));
    if (!db.open())
        fprintf(stderr, "no connection: %s\n", qPrintable(db.lastError().text()));
    return db;
}

// Seconds the mariadb command-line client takes to run the statement and
// write its result (to nowhere) in batch mode: the yardstick of the benchmarks.
inline double cliSeconds(const QString &sql, const QString &database = QStringLiteral("fumaro_bench"))
{
    QElapsedTimer t;
    t.start();
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(QStringLiteral("mariadb"), {QStringLiteral("--no-defaults"),
                                        QStringLiteral("--socket=") + qEnvironmentVariable("FUMARO_DB_SOCKET"),
                                        QStringLiteral("-u"), qEnvironmentVariable("FUMARO_DB_USER"),
                                        QStringLiteral("--batch"), database, QStringLiteral("-e"), sql});
    p.waitForFinished(-1);
    return t.elapsed() / 1000.0;
}
