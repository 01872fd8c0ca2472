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

// The warehouse connection. It is opened once, after the log-in
// (ConnectionRaktarMegnyit); while it is closed, the customer choice and the
// product pick use the program's own registers and the reservation functions
// are off, so that customer numbers and products always come from one register.
QSqlDatabase ConnectionRaktar();
bool ConnectionRaktarNyitva();

// Opens the warehouse connection: host and port of the main connection unless
// "adatbazis.ini" section "Raktar kapcsolodas" has "TcpIp" and "Port"; the
// database RaktarAdatbazisNev(); user as the main connection. False, without
// a word, when it cannot connect: the connection then stays closed.
bool ConnectionRaktarMegnyit();

// The warehouse database's name: key "db" of section "Raktar kapcsolodas" in
// "adatbazis.ini" (a missing key is written as "ures", to be filled in), else
// the installation's warehouse database. Statements that join both databases
// name its tables with it; it is checked as an identifier before use there.
QString RaktarAdatbazisNev();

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
