#pragma once

// The benchmarks' connection: the private server that bench/run starts,
// reached over its socket as the administrator.
#include <QSqlDatabase>
#include <QSqlError>

#include <cstdio>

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
