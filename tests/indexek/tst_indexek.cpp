// Every select that the daily paths send (the worksheet window's list, tabs,
// "Összes Munkalap" and detail page) is taken from the server's general log
// and explained against a database filled by bench/nagyadatbazis.sql: a full
// scan of a large table for a statement that filters, joins or sorts fails.

#include "adatteszt.h"

#include "db/dataset.h"
#include "db/sqldataset.h"
#include "widgets/datagrid.h"
#include "worksheets/munkalapadatok.h"
#include "worksheets/tmunkalapform.h"

#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlRecord>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>

#include <memory>

namespace {

// Tables that grow with the years; a scan of one of these is a fault.
const QSet<QString> kNagyTablak{
    QStringLiteral("munkalap"),         QStringLiteral("kemeny"),
    QStringLiteral("kemeny_tobbi_szint"), QStringLiteral("kemeny_fenykepek"),
    QStringLiteral("keszulek"),         QStringLiteral("keszulek_fustcso"),
    QStringLiteral("munkalap_tetel_csoport"), QStringLiteral("munkalap_tetelek"),
    QStringLiteral("munkalap_allomanyok"), QStringLiteral("naptar"),
    QStringLiteral("naptar_munkalap_legenyseg"), QStringLiteral("naplozas"),
    QStringLiteral("cegadat"),          QStringLiteral("termek"),
};

} // namespace

class TstIndexek : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> tdb;
    QTemporaryDir programDir;
    QStringList utasitasok; // the selects the window sent, each once

    // The full scans of a large table among the statements' plans; a
    // statement with nothing to narrow it (no WHERE, no JOIN) reads its table
    // by design and is left out.
    // Whether the statement gives at least half of the table's rows: then
    // reading it whole is the right plan (the list of closed works).
    bool JavaresztAdja(const QString &s, const QString &tabla)
    {
        const qlonglong ad = tdb->scalar(QStringLiteral("select count(*) from (%1) x").arg(s)).toLongLong();
        const qlonglong van = tdb->scalar(QStringLiteral("select count(*) from `%1`").arg(tabla)).toLongLong();
        return van > 0 && 2 * ad >= van;
    }

    QStringList TeljesOlvasasok(const QStringList &selectek)
    {
        QStringList hibak;
        for (const QString &s : selectek) {
            const bool szukit = s.contains(QLatin1String("where"), Qt::CaseInsensitive)
                || s.contains(QLatin1String("join"), Qt::CaseInsensitive);
            QSqlQuery e(tdb->admin());
            if (!e.exec(QStringLiteral("explain ") + s)) {
                hibak << QStringLiteral("%1\n  %2").arg(s, e.lastError().text());
                continue;
            }
            while (e.next()) {
                const QString tabla = e.record().value(QStringLiteral("table")).toString();
                const QString tipus = e.record().value(QStringLiteral("type")).toString();
                const qlonglong sorok = e.record().value(QStringLiteral("rows")).toLongLong();
                // the share of the rows read that the condition keeps: a
                // list of nearly every row (the closed works) is best read whole
                const double marad = e.record().value(QStringLiteral("filtered")).toDouble();
                // "index" reads the whole of an index: as much a scan as "ALL"
                const bool teljes = tipus == QLatin1String("ALL") || tipus == QLatin1String("index");
                if (szukit && teljes && kNagyTablak.contains(tabla) && sorok >= 1000 && marad < 50
                    && !JavaresztAdja(s, tabla))
                    hibak << QStringLiteral("%1\n  %2: teljes olvasás (%3 sor)")
                                 .arg(s.simplified().left(300), tabla)
                                 .arg(sorok);
            }
        }
        return hibak;
    }

    // The generator at 3,000 worksheets, with one small picture for the photos.
    void Feltolt()
    {
        QImage kep(64, 48, QImage::Format_RGB32);
        kep.fill(Qt::darkGray);
        QByteArray jpeg;
        QBuffer b(&jpeg);
        b.open(QIODevice::WriteOnly);
        kep.save(&b, "JPG");
        QFile sqlFajl(TestDatabase::sourceDir() + QStringLiteral("/bench/nagyadatbazis.sql"));
        QVERIFY(sqlFajl.open(QIODevice::ReadOnly));
        const QByteArray sql = "SET @seed = 7, @n = 3000, @photos = 200, @kepek = 1, @uzlet = '"
            + tdb->uzletName().toUtf8() + "';\n"
            "CREATE TEMPORARY TABLE b_kepek (i INT NOT NULL PRIMARY KEY, kep LONGBLOB NOT NULL);\n"
            "INSERT INTO b_kepek VALUES (0, 0x" + qCompress(jpeg).toHex() + ");\n" + sqlFajl.readAll();
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("mariadb"),
                {QStringLiteral("--no-defaults"), QStringLiteral("--socket=") + qEnvironmentVariable("FUMARO_DB_SOCKET"),
                 QStringLiteral("-u"), tdb->admin().userName(), tdb->kemenyName()});
        QVERIFY(p.waitForStarted());
        p.write(sql);
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(300000));
        QVERIFY2(p.exitCode() == 0, p.readAll().constData());
    }

private slots:
    void initTestCase()
    {
        TestDatabase::Options o;
        o.demo = true;
        tdb = AblakTesztKornyezet(QStringLiteral("indexek"), programDir, MindigIgen, o);
        REQUIRE_TEST_DB(*tdb);
        Feltolt();
        felhasznalo_azon = 2;
        AktFelhasznalo.Azon = 2;
        AktFelhasznalo.LoginNev = QStringLiteral("kovacs");
        AktFelhasznalo.FelhasznaloNev = QStringLiteral("Kovács Anna");
    }

    void cleanup() { AblakTesztUtan(); }

    void munkalapAblakUtasitasai()
    {
        const qlonglong kapcsolat = [] {
            QSqlQuery q(MyConnection());
            q.exec(QStringLiteral("select connection_id()"));
            return q.next() ? q.value(0).toLongLong() : -1;
        }();
        tdb->exec(QStringLiteral("truncate table mysql.general_log"));
        tdb->exec(QStringLiteral("set global log_output = 'TABLE', general_log = 1"));
        auto ki = qScopeGuard([this] { tdb->exec(QStringLiteral("set global general_log = 0")); });
        {
            TMunkalapForm w;
            w.resize(1200, 800);
            w.show();
            QTest::qWait(0);
            for (int tab = 2; tab <= 8; ++tab) {
                w.MunkalapTabControl->setCurrentIndex(tab);
                QTest::qWait(0);
            }
            w.MunkalapTabControl->setCurrentIndex(1);
            w.CheckBoxOsszesRekord->setChecked(true);
            QTest::qWait(0);
            QVERIFY(w.Adatok->MunkalapQuery->locate(QStringLiteral("munkalap_azon"), QStringLiteral("2016-999999")));
            w.MunkalapTipusPageControl->setCurrentWidget(w.ReszletesTabSheet);
            QTest::qWait(0);
            QCOMPARE(w.Adatok->KemenyQuery->recordCount(), 10);
            w.Adatok->KemenyQuery->last();
            QTest::qWait(0);
            w.MunkalapTipusPageControl->setCurrentWidget(w.TablazatosSheet);
            QTest::qWait(0);
        }
        ki.dismiss();
        tdb->exec(QStringLiteral("set global general_log = 0"));

        QSqlQuery log = tdb->exec(QStringLiteral("select convert(argument using utf8mb4) from mysql.general_log "
                                                 "where thread_id = ? and command_type in ('Query', 'Execute')"),
                                  {kapcsolat});
        int torzs = 0;
        while (log.next()) {
            const QString s = log.value(0).toString().trimmed();
            if (s.contains(QLatin1String("from torzs"), Qt::CaseInsensitive))
                ++torzs;
            // the statements of stored routines (into local variables, their
            // arguments as NAME_CONST) cannot be explained from outside
            const bool rutin = s.contains(QLatin1String("NAME_CONST("))
                || s.contains(QRegularExpression(QStringLiteral("\\binto\\s+v_"), QRegularExpression::CaseInsensitiveOption));
            if (s.startsWith(QLatin1String("select"), Qt::CaseInsensitive) && !rutin && !utasitasok.contains(s))
                utasitasok << s;
        }
        QVERIFY2(utasitasok.size() > 10, qPrintable(utasitasok.join(QLatin1Char('\n'))));
        // the window's lookup lists come with one statement, not one per list
        QCOMPARE(torzs, 1);
        const QStringList hibak = TeljesOlvasasok(utasitasok);
        QVERIFY2(hibak.isEmpty(), qPrintable(hibak.join(QLatin1Char('\n'))));
    }

    // The check itself: without the chimneys' worksheet index the same
    // statements show a full scan of kemeny.
    void hianyzoIndexetJelez()
    {
        QVERIFY(!utasitasok.isEmpty());
        tdb->exec(QStringLiteral("alter table kemeny drop index i_kemeny_munkalap"));
        const QStringList hibak = TeljesOlvasasok(utasitasok);
        tdb->exec(QStringLiteral("alter table kemeny add index i_kemeny_munkalap (kemeny_munkalap_azon)"));
        QVERIFY2(hibak.join(QLatin1Char('\n')).contains(QStringLiteral("kemeny: teljes olvasás")),
                 qPrintable(hibak.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TstIndexek)
#include "tst_indexek.moc"
