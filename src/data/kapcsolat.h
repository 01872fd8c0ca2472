#pragma once

#include "sqlitefuggvenyek.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class QWidget;

namespace db { struct ConnectionParams; }

inline const QString MyConnectionNev = QStringLiteral("MyConnection");
inline const QString ConnectionRaktarNev = QStringLiteral("ConnectionRaktar");

// The shared connection of the program (open after AdatbazisKapcsolodas).
QSqlDatabase MyConnection();

// The warehouse connection, opened on first use: host and port of the main
// connection unless "adatbazis.ini" section "Raktar kapcsolodas" has "TcpIp"
// and "Port"; database from its "db" key, else the installation's warehouse
// database; user as the main connection. Throws db::DbError when it cannot
// connect (the caller's action stops, the next use tries again).
QSqlDatabase ConnectionRaktar();
bool ConnectionRaktarNyitva();

// What the command line asks for: first parameter "mon11" switches the SQL
// monitor on; a second parameter beginning with "@" names the connection INI
// file in the program's folder.
struct TParancssor {
    bool SqlMonitor = false;
    QString KapcsolatIni = QLatin1String(KapcsolatIniFajl);
};
// Arguments as QCoreApplication::arguments() gives them (program first).
TParancssor ParancssorFeldolgoz(const QStringList &arguments);

// Switches the SQL monitor as the command line says; when on, it also logs
// to "sqlmonitor.log" in the program's folder.
void SqlMonitorBeallit(const TParancssor &parancssor);

// Start-up: monitor switch, connection parameters from the local stores,
// design-time user from the installation when the stores name none, connect.
// On failure shows "Nem sikerült az adatbázishoz kapcsolódni! " + the port
// and returns false; the caller ends the program.
bool AdatbazisKapcsolodas(const TParancssor &parancssor, QWidget *parent = nullptr);

// The parameters the connection would use (exposed for tests and the
// settings window). Empty *hiba when the port is a number in 1..65535.
db::ConnectionParams KapcsolatParameterek(const T_SL_AAPK_AdatbazisRekord &rekord, QString *hiba);

// Opens MyConnection with these parameters; throws db::DbError. Tests use it
// to point the shared connection at their own database.
void MyConnectionMegnyit(const db::ConnectionParams &params);
