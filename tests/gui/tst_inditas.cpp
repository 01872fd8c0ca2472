#include "testdatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Runs the real program in a program folder of its own. Message boxes are
// written to a file (FUMARO_DIALOG_LOG) instead of waiting for a click.
class TstInditas : public QObject
{
    Q_OBJECT

private:
    struct Run {
        int exitCode = -1;
        bool finished = false;
        QStringList messages;
    };

    Run run(const QByteArray &iniText, const QStringList &args = {})
    {
        Run r;
        QTemporaryDir dir;
        if (!dir.isValid())
            return r;
        QFile ini(dir.path() + QStringLiteral("/adatbazis.ini"));
        if (!ini.open(QIODevice::WriteOnly))
            return r;
        ini.write(iniText);
        ini.close();
        const QString log = dir.path() + QStringLiteral("/uzenetek.txt");
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("FUMARO_PROGRAM_DIR"), dir.path());
        env.insert(QStringLiteral("FUMARO_DIALOG_LOG"), log);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(FUMARO_EXE), args);
        r.finished = p.waitForFinished(60000);
        if (!r.finished) {
            p.kill();
            p.waitForFinished();
            return r;
        }
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        QFile f(log);
        if (f.open(QIODevice::ReadOnly))
            r.messages = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        return r;
    }

private slots:
    // The server cannot be reached, or the port is no port: the message
    // names the port and the program ends with a failure status.
    void connectionFailure_data()
    {
        QTest::addColumn<QString>("port");
        QTest::newRow("nobody listens") << QStringLiteral("1");
        QTest::newRow("not a number") << QStringLiteral("abc");
        QTest::newRow("out of range") << QStringLiteral("70000");
    }

    void connectionFailure()
    {
        QFETCH(QString, port);
        const Run r = run("[Általános adatok]\nTcpIp=127.0.0.1\nPort=" + port.toUtf8() + "\ndb=kemeny\n");
        QVERIFY(r.finished);
        QVERIFY(r.exitCode != 0);
        QCOMPARE(r.messages.size(), 1);
        QVERIFY2(r.messages.first().endsWith(QStringLiteral("\tNem sikerült az adatbázishoz kapcsolódni! ") + port),
                 qPrintable(r.messages.first()));
    }

    // With the server there, the program gets as far as the log-in window
    // (which re-creates the administrator) and waits there; it does not go
    // past it on its own.
    void waitsAtLogIn()
    {
        TestDatabase tdb(QStringLiteral("inditas"));
        REQUIRE_TEST_DB(tdb);
        tdb.exec(QStringLiteral("DELETE FROM felhasznalok"));
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile ini(dir.path() + QStringLiteral("/adatbazis.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Általános adatok]\nTcpIp=127.0.0.1\nPort=" + qgetenv("FUMARO_DB_PORT") + "\ndb="
                  + tdb.kemenyName().toUtf8() + "\n");
        ini.close();
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("FUMARO_PROGRAM_DIR"), dir.path());
        env.insert(QStringLiteral("FUMARO_DIALOG_LOG"), dir.path() + QStringLiteral("/uzenetek.txt"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(FUMARO_EXE));
        QVERIFY(p.waitForStarted());
        const bool megjott = QTest::qWaitFor(
            [&] {
                return p.state() != QProcess::Running
                    || tdb.scalar(QStringLiteral("SELECT COUNT(*) FROM felhasznalok "
                                                 "WHERE felhasznalo_loginnev='rendszergazda'"))
                               .toInt()
                        == 1;
            },
            60000);
        const bool fut = p.state() == QProcess::Running;
        // the first start has made the local file
        const bool helyiFajl = QFile::exists(dir.path() + QStringLiteral("/adbs.qrv"));
        p.kill();
        p.waitForFinished();
        QVERIFY(megjott);
        QVERIFY2(fut, p.readAllStandardError().constData());
        QVERIFY(helyiFajl);
        QCOMPARE(tdb.scalar(QStringLiteral("SELECT COUNT(*) FROM felhasznalok")).toInt(), 1);
    }
};

QTEST_GUILESS_MAIN(TstInditas)
#include "tst_inditas.moc"
