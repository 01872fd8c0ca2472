/*
 * Sets up the program's named database connections. The main one is opened at start-up from the
 * local connection store. An optional warehouse connection borrows its address and user from the
 * main one. Connections are registered by name in Qt's registry, so every caller shares them. At
 * start-up the SQL monitor is switched first, then the stored parameters are read and checked,
 * then the main connection opens. ConnectionRaktarMegnyit reads the host, port and user of the
 * main connection; called before it is open, it falls back to the installation's values and the
 * fixed defaults.
 */
#include "kapcsolat.h"

#include "inifajlfuggvenyek.h"
#include "telepitesibeallitasok.h"

#include "db/connection.h"
#include "db/sqlmonitor.h"
#include "widgets/dialogs.h"

QSqlDatabase MyConnection()
{
    // Passing false returns the registered connection as it is, without trying to open it.
    return QSqlDatabase::database(MyConnectionNev, false);
}

bool ConnectionRaktarNyitva()
{
    // contains is checked first, so a name never added is not looked up.
    return QSqlDatabase::contains(ConnectionRaktarNev) && QSqlDatabase::database(ConnectionRaktarNev, false).isOpen();
}

QSqlDatabase ConnectionRaktar()
{
    return QSqlDatabase::database(ConnectionRaktarNev, false);
}

namespace {
const QString RaktarSzekcio = QStringLiteral("Raktar kapcsolodas");
}

QString RaktarAdatbazisNev()
{
    // The default 'ures' is what IniStringOlvas writes back for a missing key, leaving a
    // placeholder in the file to be filled in.
    const QString v = IniStringOlvas(QLatin1String(KapcsolatIniFajl), RaktarSzekcio, QStringLiteral("db"), true,
                                     QStringLiteral("ures")).trimmed();
    // An empty value and the placeholder both select the installation's warehouse database.
    if (v.isEmpty() || v == QLatin1String("ures"))
        return TTelepitesiBeallitasok::Aktualis().RaktarAdatbazisNev;
    return v;
}

bool ConnectionRaktarMegnyit()
{
    // An open connection is kept, so repeated calls do not replace a live one.
    if (ConnectionRaktarNyitva())
        return true;
    const QSqlDatabase fo = MyConnection();
    const TTelepitesiBeallitasok &t = TTelepitesiBeallitasok::Aktualis();
    const QString ini = QLatin1String(KapcsolatIniFajl);
    // Reads without writing back; the placeholder counts as empty, so it falls through to the
    // fallbacks below.
    auto ertek = [&](const char *kulcs) {
        const QString v = IniStringOlvasIrasNelkul(ini, RaktarSzekcio, QLatin1String(kulcs), true).trimmed();
        return v == QLatin1String("ures") ? QString() : v;
    };

    db::ConnectionParams p;
    p.host = ertek("TcpIp");
    if (p.host.isEmpty())
        p.host = fo.hostName().isEmpty() ? QStringLiteral("localhost") : fo.hostName();
    bool ok = false;
    const int port = ertek("Port").toInt(&ok);
    // The INI port is used only if it is in 1..65535; otherwise the main connection's port, else
    // 3307. Example: Port = '0' with a main port of 3306 gives 3306.
    p.port = ok && port > 0 && port <= 65535 ? port : (fo.port() > 0 ? fo.port() : 3307);
    p.database = RaktarAdatbazisNev();
    // User and password are taken as a pair: both from the main connection, or both from the
    // installation when the main connection has no user.
    p.user = fo.userName().isEmpty() ? t.AdatbazisFelhasznalo : fo.userName();
    p.password = fo.userName().isEmpty() ? t.AdatbazisJelszo : fo.password();
    try {
        db::openConnection(ConnectionRaktarNev, p);
    } catch (const db::DbError &) {
        // no warehouse on this workstation: the program works without it
        return false;
    }
    // Returns the actual state rather than assuming the open succeeded.
    return ConnectionRaktarNyitva();
}

TParancssor ParancssorFeldolgoz(const QStringList &arguments)
{
    TParancssor p;
    // Index 0 is the program itself, so the first parameter is at index 1; an '@' name is read
    // only at index 2.
    p.SqlMonitor = arguments.size() > 1 && arguments.at(1) == QLatin1String("mon11");
    // A bare '@' is ignored and the default connection file stays.
    if (arguments.size() > 2 && arguments.at(2).startsWith(QLatin1Char('@')) && arguments.at(2).size() > 1)
        p.KapcsolatIni = arguments.at(2).mid(1);
    return p;
}

void SqlMonitorBeallit(const TParancssor &parancssor)
{
    db::SqlMonitor::setEnabled(parancssor.SqlMonitor);
    // An empty path is passed when the monitor is off.
    db::SqlMonitor::setLogFile(parancssor.SqlMonitor ? ProgramKonyvtar() + QStringLiteral("/sqlmonitor.log")
                                                     : QString());
}

db::ConnectionParams KapcsolatParameterek(const T_SL_AAPK_AdatbazisRekord &rekord, QString *hiba)
{
    db::ConnectionParams p;
    p.host = rekord.IpCim.trimmed();
    p.database = rekord.DbNev.trimmed();
    bool ok = false;
    const int port = rekord.Port.trimmed().toInt(&ok);
    // The port is stored even when invalid; only *hiba reports the problem.
    p.port = port;
    if (hiba)
        *hiba = ok && port > 0 && port <= 65535 ? QString() : QStringLiteral("Érvénytelen port: ") + rekord.Port;
    // Without a user of its own the workstation logs in as the installation's user.
    if (!rekord.fh.trimmed().isEmpty()) {
        // Only the test trims fh; the user name is passed on as stored.
        p.user = rekord.fh;
        p.password = rekord.jsz;
    } else {
        const TTelepitesiBeallitasok &t = TTelepitesiBeallitasok::Aktualis();
        p.user = t.AdatbazisFelhasznalo;
        p.password = t.AdatbazisJelszo;
    }
    return p;
}

void MyConnectionMegnyit(const db::ConnectionParams &params)
{
    db::openConnection(MyConnectionNev, params);
}

bool AdatbazisKapcsolodas(const TParancssor &parancssor, QWidget *parent)
{
    SqlMonitorBeallit(parancssor);
    const T_SL_AAPK_AdatbazisRekord r = LokalisAdatbazisParameterekOlvas(
        TTelepitesiBeallitasok::Aktualis().AdatbazisNev, parancssor.KapcsolatIni);
    QString hiba;
    const db::ConnectionParams p = KapcsolatParameterek(r, &hiba);
    // An invalid port skips the connection attempt and goes straight to the message.
    if (hiba.isEmpty()) {
        try {
            MyConnectionMegnyit(p);
            return true;
        } catch (const db::DbError &) {
            // reported below, as every other failure to connect
        }
    }
    // The raw port text from the store is appended, so a bad port is visible in the message.
    ui::Dialogs::info(parent, QStringLiteral("Nem sikerült az adatbázishoz kapcsolódni! ") + r.Port);
    return false;
}
