#include "connection.h"
#include "texts.h"

#include "sqlmonitor.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringDecoder>

namespace db {

namespace {

// Connect: a server that does not answer in 10 s is not there.
// Read: 120 s is far beyond any statement of this program and beyond the
// server's own lock wait (50 s), so only a dead server or network trips it;
// without it a dropped network hangs the program until TCP gives up (hours).
// Write: the socket's send buffer stays full for 60 s only when nobody reads.
// Found rows: an update that matched its row counts as done even when the
// values were the same, so "no row" means the row is gone or changed.
const QString kConnectOptions = QStringLiteral(
    "CLIENT_FOUND_ROWS=1;MYSQL_OPT_CONNECT_TIMEOUT=10;MYSQL_OPT_READ_TIMEOUT=120;MYSQL_OPT_WRITE_TIMEOUT=60");

// The dynamic property of a driver that holds its connection's name.
constexpr char kConnectionProperty[] = "fumaro_connection";

struct Listener {
    QPointer<QObject> context;
    std::function<void()> fn;
};

struct Server {
    QString host;
    int port = 0;
};

struct ConnectionState {
    QList<Server> servers; // tried in order on every connect
    int depth = 0;
    int reconnects = 0;
    bool dropped = false; // closed by a reconnect that failed: the next statement tries again
    QStringList sessionStatements;
    QList<Listener> listeners;
};

QHash<QString, ConnectionState> &states()
{
    static QHash<QString, ConnectionState> s;
    return s;
}

// Connects (again) and puts the attempt in the SQL monitor with its time.
void openRecorded(QSqlDatabase &d)
{
    QElapsedTimer timer;
    timer.start();
    const bool ok = d.open();
    SqlMonitor::Entry entry;
    entry.connection = d.connectionName();
    entry.statement = QStringLiteral("CONNECT %1@%2:%3/%4")
                          .arg(d.userName(), d.hostName(), QString::number(d.port()), d.databaseName());
    entry.elapsedMs = timer.elapsed();
    if (!ok)
        entry.error = d.lastError().text();
    SqlMonitor::record(entry);
    if (!ok)
        throw errorFrom(d.lastError());
}

// The servers of a host text: one address, or several separated by commas,
// each optionally with its own ":port" (a cluster's nodes).
QList<Server> serversOf(const QString &hostText, int defaultPort)
{
    QList<Server> out;
    const QStringList parts = hostText.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &raw : parts) {
        Server s{raw.trimmed(), defaultPort};
        const int colon = s.host.lastIndexOf(QLatin1Char(':'));
        if (colon > 0 && s.host.indexOf(QLatin1Char(':')) == colon) {
            bool ok = false;
            const int port = s.host.mid(colon + 1).trimmed().toInt(&ok);
            if (ok && port > 0 && port <= 65535) {
                s.port = port;
                s.host = s.host.left(colon).trimmed();
            }
        }
        if (s.host.isEmpty())
            continue;
        // The client library would take "localhost" for its default socket
        // and ignore the port; the workstations always meant TCP.
        if (s.host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
            s.host = QStringLiteral("127.0.0.1");
        out << s;
    }
    if (out.isEmpty())
        out << Server{hostText.trimmed(), defaultPort};
    return out;
}

// Connects to the first server of the list that answers; the last failure
// throws when none does.
// A cluster node cut off from the rest of the cluster (or still joining)
// accepts the connection but refuses every statement: it is no server to
// work on while another one of the list answers. A plain server has no
// such status and always counts as ready.
bool clusterNodeReady(const QSqlDatabase &d)
{
    QSqlQuery q(d);
    if (!q.exec(QStringLiteral("SHOW STATUS LIKE 'wsrep_ready'")) || !q.next())
        return true;
    return q.value(1).toString().compare(QLatin1String("OFF"), Qt::CaseInsensitive) != 0;
}

void openFirstAnswering(QSqlDatabase &d, const QList<Server> &servers)
{
    for (int i = 0; i < servers.size(); ++i) {
        d.setHostName(servers.at(i).host);
        d.setPort(servers.at(i).port);
        try {
            openRecorded(d);
        } catch (const DbError &) {
            if (i + 1 == servers.size())
                throw;
            continue;
        }
        // the last of the list is kept even when not ready: its statements
        // then say why they are refused
        if (i + 1 == servers.size() || clusterNodeReady(d))
            return;
        d.close();
    }
}

void runSessionStatements(const QSqlDatabase &d)
{
    const QStringList statements = states().value(d.connectionName()).sessionStatements;
    for (const QString &sql : statements) {
        QSqlQuery q(d);
        if (!q.exec(sql))
            throw errorFrom(q.lastError(), sql);
    }
}

// The MySQL driver hands the client library's message over as Latin-1, while
// the server sends it in the connection's character set (utf8mb4): undo that.
QString decodeServerText(const QString &text)
{
    bool wide = false;
    bool ascii = true;
    for (const QChar c : text) {
        if (c.unicode() > 0xFF)
            wide = true;
        if (c.unicode() > 0x7F)
            ascii = false;
    }
    if (wide || ascii)
        return text;
    const QByteArray bytes = text.toLatin1();
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(bytes);
    return utf8.hasError() ? text : decoded;
}

} // namespace

void rememberConnection(const QSqlDatabase &db)
{
    QSqlDriver *driver = db.driver();
    const QString name = db.connectionName();
    if (!driver || name.isEmpty() || !db.isValid())
        return;
    if (driver->property(kConnectionProperty).toString() != name)
        driver->setProperty(kConnectionProperty, name);
}

QString rememberedConnection(const QSqlDriver *driver)
{
    return driver ? driver->property(kConnectionProperty).toString() : QString();
}

QSqlDatabase openConnection(const QString &connectionName, const ConnectionParams &params)
{
    QSqlDatabase d = QSqlDatabase::contains(connectionName)
        ? QSqlDatabase::database(connectionName, false)
        : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), connectionName);
    if (d.isOpen())
        d.close();

    const QList<Server> servers = serversOf(params.host, params.port);
    d.setDatabaseName(params.database);
    d.setUserName(params.user);
    d.setPassword(params.password);
    d.setConnectOptions(kConnectOptions);

    states()[connectionName].servers = servers;
    openFirstAnswering(d, servers);
    states()[connectionName].depth = 0;
    states()[connectionName].dropped = false;
    runSessionStatements(d);
    rememberConnection(d);
    return d;
}

DbError errorFrom(const QSqlError &error, const QString &statement)
{
    bool numeric = false;
    const int code = error.nativeErrorCode().toInt(&numeric);
    QString text = decodeServerText(error.databaseText().trimmed());
    if (text.isEmpty())
        text = error.text().trimmed();
    if (text.isEmpty())
        text = ui::tr_("db.unknownError");
    // The server's words ("Lock wait timeout exceeded; try restarting
    // transaction") tell a user nothing of the cause.
    if (numeric && code == 1205)
        text = ui::tr_("db.lockWaitTimeout");
    return DbError(numeric ? code : -1, text, statement);
}

int transactionDepth(const QString &connectionName)
{
    const auto it = states().constFind(connectionName);
    return it == states().cend() ? 0 : it->depth;
}

void setTransactionDepth(const QString &connectionName, int depth)
{
    states()[connectionName].depth = qMax(0, depth);
}

bool isConnectionLost(int code)
{
    return code == 2006 || code == 2013 || code == 2055
        // the server ends the session: shutting down, or the connection killed
        || code == 1053 || code == 1927
        // a cluster node out of the cluster's primary part refuses statements
        || code == kNodeNotReady;
}

DbError connectionLostError(int code, bool outcomeUnknown, bool inTransaction, const QString &statement)
{
    QString text = ui::tr_("db.connectionLost");
    if (inTransaction)
        text += ui::tr_("db.connectionLostInTransaction");
    else if (outcomeUnknown)
        text += ui::tr_("db.connectionLostOutcomeUnknown");
    else
        text += ui::tr_("db.connectionLostNoReconnect");
    DbError e(code, text, statement);
    e.setOutcomeUnknown(outcomeUnknown && !inTransaction);
    return e;
}

void addSessionStatement(const QString &connectionName, const QString &sql)
{
    states()[connectionName].sessionStatements << sql;
    const QSqlDatabase d = QSqlDatabase::database(connectionName, false);
    if (d.isOpen()) {
        QSqlQuery q(d);
        if (!q.exec(sql))
            throw errorFrom(q.lastError(), sql);
    }
}

void clearSessionStatements(const QString &connectionName)
{
    states()[connectionName].sessionStatements.clear();
}

void onReconnect(const QString &connectionName, QObject *context, std::function<void()> fn)
{
    QList<Listener> &list = states()[connectionName].listeners;
    list.removeIf([context](const Listener &l) { return l.context.isNull() || l.context == context; });
    list.append(Listener{context, std::move(fn)});
}

void reconnect(const QString &connectionName)
{
    QSqlDatabase d = QSqlDatabase::database(connectionName, false);
    if (!d.isValid())
        throw DbError(-1, ui::tr_("db.unknownConnection").arg(connectionName));
    // What still reads stored results of the old session takes them over
    // before the session goes.
    const QList<Listener> listeners = states().value(connectionName).listeners;
    for (const Listener &l : listeners)
        if (l.context)
            l.fn();
    d.close();
    states()[connectionName].dropped = true;
    // QSqlDatabase keeps user, password and options: the same connect again,
    // to the first of the listed servers that answers (another cluster node
    // when the one in use is down).
    QList<Server> servers = states().value(connectionName).servers;
    if (servers.isEmpty())
        servers << Server{d.hostName(), d.port()};
    openFirstAnswering(d, servers);
    ConnectionState &s = states()[connectionName];
    s.depth = 0;
    s.dropped = false;
    ++s.reconnects;
    runSessionStatements(d);
}

void ensureAlive(const QString &connectionName)
{
    if (transactionDepth(connectionName) > 0)
        return;
    if (isDropped(connectionName)) {
        reconnect(connectionName);
        return;
    }
    const QSqlDatabase d = QSqlDatabase::database(connectionName, false);
    if (!d.isOpen())
        return;
    QSqlQuery q(d);
    if (q.exec(QStringLiteral("DO 0")))
        return;
    bool numeric = false;
    const int code = q.lastError().nativeErrorCode().toInt(&numeric);
    if (numeric && isConnectionLost(code))
        reconnect(connectionName);
}

bool isDropped(const QString &connectionName)
{
    return states().value(connectionName).dropped;
}

int reconnectCount(const QString &connectionName)
{
    return states().value(connectionName).reconnects;
}

} // namespace db
