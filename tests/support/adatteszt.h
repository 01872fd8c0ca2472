#pragma once

#include "testdatabase.h"

#include "data/aktfelhasznalo.h"
#include "data/kapcsolat.h"
#include "data/komponensszovegek.h"
#include "db/connection.h"
#include "widgets/dialogs.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <utility>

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

// Every question of the dialog service answered "yes".
inline bool MindigIgen(const ui::Dialogs::Message &)
{
    return true;
}

// The surroundings of a window test: settings and files in test mode, the
// controls' Hungarian texts, `programDir` as the program's folder, the dialog
// service answering with `valasz`, and a database of the test's own behind
// the program's shared connection. The caller checks the database with
// REQUIRE_TEST_DB; a broken one is not connected to.
inline std::unique_ptr<TestDatabase> AblakTesztKornyezet(const QString &tag, const QTemporaryDir &programDir,
                                                         ui::Dialogs::QuestionHandler valasz = MindigIgen,
                                                         TestDatabase::Options opciok = {})
{
    QStandardPaths::setTestModeEnabled(true);
    KomponensSzovegekTelepit();
    qputenv("FUMARO_PROGRAM_DIR", programDir.path().toUtf8());
    ui::Dialogs::setTestMode(std::move(valasz));
    auto tdb = std::make_unique<TestDatabase>(tag, opciok);
    if (tdb->isValid())
        MyConnectionTesztre(*tdb);
    return tdb;
}

// After each test function of a window test: no message carried over to the
// next one, and the windows closed with deleteLater() gone.
inline void AblakTesztUtan()
{
    ui::Dialogs::clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Whether the dialog service was asked to show a message of that kind
// containing `reszlet`.
inline bool VoltUzenet(const QString &reszlet, ui::Dialogs::Kind kind)
{
    for (const ui::Dialogs::Message &m : ui::Dialogs::messages())
        if (m.kind == kind && m.text.contains(reszlet))
            return true;
    return false;
}

// How many questions the dialog service was asked.
inline int KerdesekSzama()
{
    int n = 0;
    for (const ui::Dialogs::Message &m : ui::Dialogs::messages())
        n += m.kind == ui::Dialogs::Kind::Question;
    return n;
}
