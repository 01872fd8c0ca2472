// The worksheet window's data sets on a database of many worksheets:
//   - a phase-tab switch (the list re-read with another phase) and the list of
//     all worksheets, against the mariadb command-line client on the same
//     statement;
//   - the statements that opening the detailed view of one worksheet costs,
//     for a worksheet with 1 chimney and one with 10 (the count must not grow
//     with the chimneys), counted by the SQL monitor and by the server.
#include "adatteszt.h"
#include "benchdatabase.h"
#include "testdatabase.h"

#include "data/aktfelhasznalo.h"
#include "data/kapcsolat.h"
#include "db/sqldataset.h"
#include "db/sqlmonitor.h"
#include "db/statement.h"
#include "worksheets/munkalapadatok.h"
#include "worksheets/munkalapmodell.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>

namespace {

// The best of three runs of the same work.
double best(const std::function<void()> &work)
{
    // 1e9 seconds is larger than any run, so the first run always replaces it. Times here are
    // seconds, not milliseconds.
    double out = 1e9;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        out = std::min(out, t.elapsed() / 1000.0);
    }
    return out;
}

// Statements go through tdb.admin(). A failure prints both the error and the statement, so a
// broken generator query can be seen as written.
bool run(const TestDatabase &tdb, const QString &sql)
{
    QSqlQuery q(tdb.admin());
    if (!q.exec(sql)) {
        fprintf(stderr, "%s\n%s\n", qPrintable(q.lastError().text()), qPrintable(sql));
        return false;
    }
    return true;
}

// The list statement as the data set sends it, with the phase written in.
QString listSql(db::SqlDataSet *q)
{
    // Each ":name" is replaced by its value as quoted text from toString(). This gives a statement
    // the command-line client can run without parameters.
    QString sql = q->effectiveSql();
    const QVariantMap p = q->effectiveParams();
    for (auto it = p.cbegin(); it != p.cend(); ++it)
        sql.replace(QLatin1Char(':') + it.key(), QLatin1Char('\'') + it.value().toString() + QLatin1Char('\''));
    return sql;
}

qint64 serverQuestions()
{
    // Column 1 of the status row holds the counter. The result is 0 when no row comes back.
    QSqlQuery q = db::exec(MyConnection(), QStringLiteral("SHOW SESSION STATUS LIKE 'Questions'"));
    return q.next() ? q.value(1).toLongLong() : 0;
}

// monitor counts the entries the SqlMonitor sink receives. server is the difference in the
// server's Questions counter.
struct Count {
    int monitor = 0;
    qint64 server = 0;
    // The key is the first 90 characters of the whitespace-simplified statement. Statements that
    // differ only after that point are counted together.
    QMap<QString, int> byStatement;
};

// Statements of one piece of work: the kit's own count and the server's (its
// status query itself counted out).
Count countStatements(const std::function<void()> &work)
{
    Count c;
    // The sink captures c by reference, so the reset at c = Count() below clears c for both the
    // sink and the return value.
    db::SqlMonitor::setSink([&c](const db::SqlMonitor::Entry &e) {
        ++c.monitor;
        ++c.byStatement[e.statement.simplified().left(90)];
    });
    db::SqlMonitor::setEnabled(true);
    const qint64 before = serverQuestions();
    // The monitor is already on when the first status query runs, so any entry that query leaves
    // is dropped here before the work starts.
    c = Count();
    work();
    db::SqlMonitor::setEnabled(false);
    db::SqlMonitor::setSink({});
    // The monitor is off by now, so only the server sees the second status query, and 1 is taken
    // off for it. For example, 100 before, 5 from the work and 106 after gives 5.
    c.server = serverQuestions() - before - 1;
    return c;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int rows = argc > 1 ? atoi(argv[1]) : 100000;

    TestDatabase tdb(QStringLiteral("bench"));
    if (!tdb.isValid()) {
        fprintf(stderr, "%s\n", qPrintable(tdb.error()));
        return 1;
    }
    MyConnectionTesztre(tdb);
    AktFelhasznalo.Azon = 1;
    felhasznalo_azon = 1;

    // Worksheets spread over the eight phases, one chimney each; two more
    // worksheets with 1 and 10 chimneys carrying devices, pipes, levels,
    // files and items.
    QElapsedTimer gen;
    gen.start();
    // Each phase code from MunkalapFazisok is quoted for use in elt().
    QStringList fazisok;
    for (const TMunkalapFazis &f : MunkalapFazisok)
        fazisok << QLatin1Char('\'') + QLatin1String(f.Kod) + QLatin1Char('\'');
    // 1 + mod(seq, 8) picks among the first eight codes: seq = 1 picks the second, and seq = 8 the
    // first.
    const QString fazis = QStringLiteral("elt(1 + mod(seq, 8), %1)").arg(fazisok.join(QLatin1Char(',')));
    // Ids are '2020-' plus the zero-padded seq, so seq = 42 becomes '2020-000042'. Arrival times
    // step back one minute per row.
    bool ok = run(tdb, QStringLiteral(
        "INSERT INTO munkalap (munkalap_azon, munkalap_fazis, munkalap_munkalapcim, munkalap_cegnev, munkalap_telefon, "
        "munkalap_iranyitoszam, munkalap_varos, munkalap_utca, munkalap_datum_erkezett, munkalap_ugyintezo_nev, "
        "munkalap_megjegyzes, munkalap_vallalasi_osszeg) "
        "SELECT concat('2020-', lpad(seq, 6, '0')), %1, concat('Kéménybélelés ', seq), concat('Ügyfél ', seq), "
        "concat('06-1-', seq), lpad(1000 + mod(seq, 9000), 4, '0'), 'Budapest', concat('Fő utca ', mod(seq, 300)), "
        "now() - interval seq minute, concat('Ügyintéző ', mod(seq, 500)), repeat('megjegyzés ', 1 + mod(seq, 5)), "
        "seq * 10 FROM seq_1_to_%2").arg(fazis).arg(rows));
    // Each chimney uses the same id expression, which ties it to the worksheet with the same seq.
    ok = ok && run(tdb, QStringLiteral(
        "INSERT INTO kemeny (kemeny_munkalap_azon, kemeny_t_munkajellege, kemeny_teljes_hossz, kemeny_megjegyzes) "
        "SELECT concat('2020-', lpad(seq, 6, '0')), 'BEL', 8.5, concat('kémény ', seq) FROM seq_1_to_%1").arg(rows));
    ok = ok && run(tdb, QStringLiteral(
        "INSERT INTO munkalap (munkalap_azon, munkalap_fazis, munkalap_cegnev) VALUES "
        "('2021-000001', 'FelmeresreVar', 'Egy kémény'), ('2021-000010', 'FelmeresreVar', 'Tíz kémény')"));
    // seq_0_to_10 gives 11 rows. seq = 0 goes to '2021-000001' and 1…10 go to '2021-000010',
    // giving 1 and 10 chimneys.
    ok = ok && run(tdb, QStringLiteral(
        "INSERT INTO kemeny (kemeny_munkalap_azon, kemeny_megjegyzes) "
        "SELECT if(seq = 0, '2021-000001', '2021-000010'), concat('k', seq) FROM seq_0_to_10"));
    // The cross join with seq_1_to_2 gives each chimney of the '2021-' worksheets two levels, 22
    // rows in all.
    ok = ok && run(tdb, QStringLiteral(
        "INSERT INTO kemeny_tobbi_szint (kts_kemeny_azon, kts_magassag) "
        "SELECT kemeny_azon, 2.5 FROM kemeny, seq_1_to_2 WHERE kemeny_munkalap_azon like '2021-%'"));
    ok = ok && run(tdb, QStringLiteral(
        "INSERT INTO keszulek (keszulek_kemeny_azon, keszulek_munkalap_azon) "
        "SELECT kemeny_azon, kemeny_munkalap_azon FROM kemeny WHERE kemeny_munkalap_azon like '2021-%'"));
    // One pipe is added per row of keszulek, and each pipe copies that device's worksheet.
    ok = ok && run(tdb, QStringLiteral(
        "INSERT INTO keszulek_fustcso (kf_keszulek_azon, kf_munkalap_azon, kf_dn) "
        "SELECT keszulek_azon, keszulek_munkalap_azon, 130 FROM keszulek"));
    // Cross joined with the two ids, this gives 3 files per worksheet; the statement below gives
    // 20 items each.
    ok = ok && run(tdb, QStringLiteral(
        "INSERT INTO munkalap_allomanyok (ma_munkalap_azon, ma_allomanynevutvonallal, ma_allomanynev) "
        "SELECT m, concat('/doc/', seq, '.pdf'), concat(seq, '.pdf') FROM seq_1_to_3, "
        "(select '2021-000001' m union all select '2021-000010') w"));
    ok = ok && run(tdb, QStringLiteral(
        "INSERT INTO munkalap_tetelek (mt_munkalap_azon, mt_Termek_Megnevezes, mt_mennyiseg, mt_Termek_egysegar, mt_sorrend) "
        "SELECT m, concat('Termék ', seq), seq, 100, seq FROM seq_1_to_20, "
        "(select '2021-000001' m union all select '2021-000010') w"));
    // ok is chained with &&, so the first failed statement skips the rest and ends the program.
    if (!ok)
        return 1;
    // The statistics are refreshed after the bulk inserts; the result is not checked.
    run(tdb, QStringLiteral("ANALYZE TABLE munkalap, kemeny"));
    printf("generated %d worksheets in %.1f s\n", rows, gen.elapsed() / 1000.0);

    TMunkalapAdatok adatok;
    db::SqlDataSet *lista = adatok.MunkalapQuery;
    const QString dbName = tdb.kemenyName();

    // --- phase-tab switch: the list re-read with the next phase
    adatok.SetFazis(FazisKod(1));
    // The list is opened once, untimed, so the first measured switch is not a first open.
    adatok.MunkalapNyit();
    int tab = 1;
    QString sql;
    int switchRows = 0;
    const double tabSwitch = best([&] {
        // tab % 8 + 1 cycles 1→2→…→8→1, so the three timed runs open phases 2, 3 and 4. switchRows
        // and sql keep the last of them.
        tab = tab % 8 + 1;
        adatok.SetFazis(FazisKod(tab));
        adatok.MunkalapNyit();
        switchRows = lista->recordCount();
        sql = listSql(lista);
    });
    // The result of the first client call is discarded; only the second is compared.
    cliSeconds(sql, dbName);
    const double tabCli = cliSeconds(sql, dbName);
    printf("phase-tab switch: %d rows in %.3f s, mariadb --batch %.3f s (%.2fx)\n", switchRows, tabSwitch, tabCli,
           tabSwitch / tabCli);

    // --- all worksheets ("Összes Munkalap" ticked on a phase list)
    int allRows = 0;
    double all = 1e9;
    for (int i = 0; i < 3; ++i) {
        // Each run first returns to a phase list, untimed, so every timed run goes from a phase
        // list to all worksheets.
        adatok.SetOsszesMunkalap(false);
        adatok.MunkalapNyit();
        QElapsedTimer t;
        t.start();
        adatok.SetOsszesMunkalap(true);
        adatok.MunkalapNyit();
        all = std::min(all, t.elapsed() / 1000.0);
        allRows = lista->recordCount();
    }
    sql = listSql(lista);
    cliSeconds(sql, dbName);
    const double allCli = cliSeconds(sql, dbName);
    printf("all worksheets: %d rows in %.3f s, mariadb --batch %.3f s (%.2fx)\n", allRows, all, allCli, all / allCli);

    // --- opening the detailed view of one worksheet
    adatok.SetOsszesMunkalap(false);
    adatok.SetFazis(FazisKod(1));
    adatok.MunkalapNyit();
    // The detailed view is opened once before any counting, so each counted opening is a repeat.
    adatok.ReszletekNyit();
    for (const char *azon : {"2021-000001", "2021-000010"}) {
        // first() moves away before locate, so each count includes a real move to the worksheet.
        lista->first();
        const Count move = countStatements([&] {
            lista->locate(QStringLiteral("munkalap_azon"), QString::fromLatin1(azon));
        });
        const Count open = countStatements([&] { adatok.ReszletekNyit(); });
        printf("worksheet %s (%d chimneys): moving to it %d statements (server %lld), opening the detailed view "
               "%d statements (server %lld)\n",
               azon, adatok.KemenyQuery->recordCount(), move.monitor, static_cast<long long>(move.server), open.monitor,
               static_cast<long long>(open.server));
        for (auto it = open.byStatement.cbegin(); it != open.byStatement.cend(); ++it)
            printf("    %3d x %s\n", it.value(), qPrintable(it.key()));
        const Count scroll = countStatements([&] {
            // The empty loop only walks the chimney rows. Any statement sent while moving from one
            // to the next is counted.
            for (adatok.KemenyQuery->first(); !adatok.KemenyQuery->eof(); adatok.KemenyQuery->next()) {
            }
        });
        printf("    walking its chimneys: %d statements (server %lld)\n", scroll.monitor,
               static_cast<long long>(scroll.server));
    }
    return 0;
}
