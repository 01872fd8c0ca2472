#include "connection.h"
#include "texts.h"

#include "sqlmonitor.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSqlError>

namespace db {

QSqlDatabase openConnection(const QString &connectionName, const ConnectionParams &params)
{
    QSqlDatabase d = QSqlDatabase::contains(connectionName)
        ? QSqlDatabase::database(connectionName, false)
        : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), connectionName);
    if (d.isOpen())
        d.close();

    // The client library would take "localhost" for its default socket and
    // ignore the port; the workstations always meant TCP.
    QString host = params.host.trimmed();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        host = QStringLiteral("127.0.0.1");

    d.setHostName(host);
    d.setPort(params.port);
    d.setDatabaseName(params.database);
    d.setUserName(params.user);
    d.setPassword(params.password);
    d.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=10"));

    QElapsedTimer timer;
    timer.start();
    const bool ok = d.open();
    SqlMonitor::Entry entry;
    entry.connection = connectionName;
    entry.statement = QStringLiteral("CONNECT %1@%2:%3/%4")
                          .arg(params.user, host, QString::number(params.port), params.database);
    entry.elapsedMs = timer.elapsed();
    if (!ok)
        entry.error = d.lastError().text();
    SqlMonitor::record(entry);

    if (!ok)
        throw errorFrom(d.lastError());
    return d;
}

DbError errorFrom(const QSqlError &error, const QString &statement)
{
    bool numeric = false;
    const int code = error.nativeErrorCode().toInt(&numeric);
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    if (text.isEmpty())
        text = ui::tr_("db.unknownError");
    return DbError(numeric ? code : -1, text, statement);
}

namespace {
QHash<QString, int> &depths()
{
    static QHash<QString, int> d;
    return d;
}
} // namespace

int transactionDepth(const QString &connectionName)
{
    return depths().value(connectionName, 0);
}

void setTransactionDepth(const QString &connectionName, int depth)
{
    if (depth <= 0)
        depths().remove(connectionName);
    else
        depths().insert(connectionName, depth);
}

} // namespace db
