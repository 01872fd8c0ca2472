#pragma once

#include "testdatabase.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <pwd.h>
#include <unistd.h>

// A MariaDB server of one test alone (so that it may be stopped and
// restarted under the program), on the first free port of a range, in a
// temporary folder. useForTestDatabases() points TestDatabase (and the
// installer it runs) at it.
class PrivateServer
{
public:
    explicit PrivateServer(int firstPort = 3340, int lastPort = 3349) : m_first(firstPort), m_last(lastPort) {}
    ~PrivateServer() { stop(); }

    bool start()
    {
        if (m_port)
            return script(QStringLiteral("start"), m_port);
        for (int port = m_first; port <= m_last; ++port)
            if (script(QStringLiteral("start"), port)) {
                m_port = port;
                return true;
            }
        return false;
    }
    bool stop() { return !m_port || script(QStringLiteral("stop"), m_port); }
    bool restart() { return stop() && start(); }
    int port() const { return m_port; }
    QString dir() const { return m_dir.path() + QStringLiteral("/db"); }
    QString socket() const { return dir() + QStringLiteral("/mysqld.sock"); }
    QString output() const { return m_output; }

    // TestDatabase, the installer and the program's test connection use this
    // server from now on (the environment of the test process).
    void useForTestDatabases() const
    {
        qputenv("FUMARO_DB_PORT", QByteArray::number(m_port));
        qputenv("FUMARO_DB_DIR", dir().toUtf8());
        qputenv("FUMARO_DB_SOCKET", socket().toUtf8());
    }

    // Runs statements as the administrator on a connection of its own.
    bool admin(const QStringList &statements, QVariant *first = nullptr)
    {
        bool ok = true;
        const QString name = QStringLiteral("privateserver_admin");
        {
            QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
            d.setHostName(QStringLiteral("localhost"));
            d.setUserName(adminUser());
            d.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + socket());
            ok = d.open();
            if (!ok)
                m_output = d.lastError().text();
            for (const QString &s : statements) {
                if (!ok)
                    break;
                QSqlQuery q(d);
                ok = q.exec(s);
                if (!ok)
                    m_output = s + QStringLiteral(": ") + q.lastError().text();
                else if (first && q.next())
                    *first = q.value(0);
            }
            d.close();
        }
        QSqlDatabase::removeDatabase(name);
        return ok;
    }

    static QString adminUser()
    {
        if (const passwd *pw = getpwuid(geteuid()))
            return QString::fromLocal8Bit(pw->pw_name);
        return QStringLiteral("root");
    }

private:
    bool script(const QString &command, int port)
    {
        QProcess p;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("FUMARO_DB_PORT"), QString::number(port));
        e.insert(QStringLiteral("FUMARO_DB_DIR"), dir());
        p.setProcessEnvironment(e);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(TestDatabase::sourceDir() + QStringLiteral("/scripts/db"), {command});
        const bool done = p.waitForFinished(120000);
        m_output = QString::fromUtf8(p.readAll());
        return done && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    QTemporaryDir m_dir{QStringLiteral("/tmp/fumaro-ps-XXXXXX")};
    int m_first;
    int m_last;
    int m_port = 0;
    QString m_output;
};
