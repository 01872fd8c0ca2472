#pragma once

#include "testdatabase.h"

#include "data/aktfelhasznalo.h"
#include "data/kapcsolat.h"
#include "db/connection.h"

#include <QTest>

// Points the program's shared connection at the test's own database, logged
// in as the client's database user.
inline void MyConnectionTesztre(const TestDatabase &tdb)
{
    db::ConnectionParams p;
    p.host = QStringLiteral("127.0.0.1");
    p.port = qEnvironmentVariableIntValue("FUMARO_DB_PORT");
    p.database = tdb.kemenyName();
    p.user = TestDatabase::configValue(QStringLiteral("database"), QStringLiteral("user"));
    p.password = TestDatabase::configValue(QStringLiteral("database"), QStringLiteral("password"));
    MyConnectionMegnyit(p);
}

// The test's user as the log-in leaves it: id 1, "teszt", "Teszt Elek".
inline void TesztFelhasznaloBejelentkezve()
{
    felhasznalo_azon = 1;
    AktFelhasznalo.Azon = 1;
    AktFelhasznalo.LoginNev = QStringLiteral("teszt");
    AktFelhasznalo.FelhasznaloNev = QStringLiteral("Teszt Elek");
}
