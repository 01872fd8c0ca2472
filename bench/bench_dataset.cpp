// Opens a large table in a SqlDataSet behind a DataSetModel in a QTableView and
// compares with the mariadb command-line client on the same query:
//   time to the first rows shown, time to touch every cell, memory.
#include "benchdatabase.h"
#include "db/datasetmodel.h"
#include "db/sqldataset.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTextStream>

#include <cstdio>

namespace {

long rssKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int rows = argc > 1 ? atoi(argv[1]) : 100000;
    // Each mode in a process of its own: memory freed by one mode would
    // otherwise be counted as free for the next.
    if (argc < 3) {
        for (const char *mode : {"portions", "whole"}) {
            QProcess p;
            p.setProcessChannelMode(QProcess::ForwardedOutputChannel);
            p.start(QCoreApplication::applicationFilePath(), {QString::number(rows), QLatin1String(mode)});
            p.waitForFinished(-1);
        }
        return 0;
    }
    const bool portionsMode = qstrcmp(argv[2], "portions") == 0;

    QSqlDatabase db = openBenchDatabase();
    if (!db.isOpen())
        return 1;
    QSqlQuery q(db);
    if (portionsMode) {
        q.exec(QStringLiteral("DROP TABLE IF EXISTS sorok"));
        QString cols;
        for (int c = 1; c <= 9; ++c)
            cols += QStringLiteral(", s%1 VARCHAR(40), n%1 DOUBLE").arg(c);
        q.exec(QStringLiteral("CREATE TABLE sorok (id INT PRIMARY KEY, nev VARCHAR(60)%1) ENGINE=InnoDB").arg(cols));
        QString sel;
        for (int c = 1; c <= 9; ++c)
            sel += QStringLiteral(", concat('szöveg %1 ', seq), seq * %1.25").arg(c);
        if (!q.exec(QStringLiteral("INSERT INTO sorok SELECT seq, concat('Munkalap ', seq)%1 FROM seq_1_to_%2").arg(sel).arg(rows))) {
            fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
            return 1;
        }
    }
    const QString sql = QStringLiteral("SELECT * FROM sorok ORDER BY id");
    q.exec(QStringLiteral("SELECT SUM(LENGTH(nev) + 4 + 9 * 8 + LENGTH(s1)*9) FROM sorok"));
    q.next();
    const double rawMb = q.value(0).toDouble() / 1048576.0;

    {
        // fonts, styles and the platform load with the first view: not the data set's memory
        QTableView warm;
        warm.show();
        QApplication::processEvents();
    }
    cliSeconds(sql); // warm the buffer pool
    const double cli = cliSeconds(sql);

    for (const int portion : {portionsMode ? 100 : 0}) {
        const long rssBefore = rssKb();
        QElapsedTimer t;
        t.start();
        db::SqlDataSet ds(db, sql);
        ds.setFetchRows(portion);
        db::DataSource source(&ds);
        db::DataSetModel model(&source);
        QTableView view;
        view.resize(1200, 800);
        view.setModel(&model);
        ds.open();
        view.show();
        QApplication::processEvents();
        const double first = t.elapsed() / 1000.0;

        t.restart();
        ds.fetchAll();
        qint64 chars = 0;
        for (int r = 0; r < model.rowCount(); ++r)
            for (int c = 0; c < model.columnCount(); ++c)
                chars += model.data(model.index(r, c)).toString().size();
        const double all = t.elapsed() / 1000.0;
        const double mem = (rssKb() - rssBefore) / 1024.0;
        printf("%s: rows %d, first rows shown %.3f s (%.2fx cli), every cell %.3f s (%.2fx cli), "
               "memory %.1f MB (%.2fx raw %.1f MB) [cli %.3f s, %lld chars]\n",
               portion ? "portions of 100" : "whole result", model.rowCount(), first, first / cli, all, all / cli,
               mem, mem / rawMb, rawMb, cli, static_cast<long long>(chars));
    }
    return 0;
}
