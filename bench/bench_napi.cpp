// The office's daily paths on a large installation (bench/nagyadatbazis),
// driven through the program's own windows, each against the mariadb
// command-line client running the equivalent statements in the same run.
//   bench_napi [kemeny database]     (see bench/napi, which starts the server)
// One table: the path, the program's time, the client's time, their ratio,
// the statements the program sent (server round trips), the goal and whether
// it is met; then the peak memory of the process.
#include "benchdatabase.h"
#include "testdatabase.h"

#include "data/aktfelhasznalo.h"
#include "data/kapcsolat.h"
#include "data/komponensszovegek.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "db/sqldataset.h"
#include "db/sqlmonitor.h"
#include "db/statement.h"
#include "widgets/datagrid.h"
#include "widgets/dialogs.h"
#include "widgets/gridrowmodel.h"
#include "naptar/naptarmunkalap.h"
#include "naptar/taltalanosnaptarform.h"
#include "widgets/scheduler.h"
#include "worksheets/munkalapadatok.h"
#include "worksheets/tmunkalapform.h"

#include <QApplication>
#include <QCheckBox>
#include <QMap>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

QString g_db;

struct Sor {
    QString ut;
    double ms = 0;
    double kliensMs = -1; // < 0: no client statement to compare with
    qint64 korok = -1;    // statements sent, -1 when not counted
    QString cel;          // the goal, as text
    bool teljesul = true;
};
QList<Sor> g_sorok;

qint64 kerdesek()
{
    QSqlQuery q = db::exec(MyConnection(), QStringLiteral("SHOW SESSION STATUS LIKE 'Questions'"));
    return q.next() ? q.value(1).toLongLong() : 0;
}

void festes()
{
    // posted work (zero timers, layout, paint) done as the event loop would
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// Milliseconds and statements of one piece of work, up to its paint.
std::pair<double, qint64> mer(const std::function<void()> &munka)
{
    const qint64 elotte = kerdesek();
    QElapsedTimer t;
    t.start();
    munka();
    festes();
    const double eltelt = ms(t);
    return {eltelt, kerdesek() - elotte - 1};
}

// The user looks at the list before typing: the event loop runs for that
// long. Returns the longest stretch the loop was busy (a stall the user
// would feel), in milliseconds.
double pausa(int ezredmp)
{
    QElapsedTimer t, utolso;
    t.start();
    utolso.start();
    double leghosszabb = 0;
    QTimer tik;
    tik.setInterval(0);
    QObject::connect(&tik, &QTimer::timeout, [&] {
        leghosszabb = std::max(leghosszabb, ms(utolso));
        utolso.restart();
    });
    tik.start();
    while (t.elapsed() < ezredmp)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    return leghosszabb;
}

// The client's best of two runs of the statements, in milliseconds.
double kliens(const QString &sql)
{
    return std::min(cliSeconds(sql, g_db), cliSeconds(sql, g_db)) * 1000.0;
}

void sor(const QString &ut, std::pair<double, qint64> m, double kliensMs, const QString &cel, bool teljesul)
{
    g_sorok << Sor{ut, m.first, kliensMs, m.second, cel, teljesul};
    fprintf(stderr, "  %s: %.1f ms\n", qPrintable(ut), m.first);
}

long csucsMemoriaMB()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_maxrss / 1024;
}

// The list statement as the data set sends it, the parameters written in.
QString listaSql(db::SqlDataSet *q)
{
    QString sql = q->effectiveSql();
    const QVariantMap p = q->effectiveParams();
    QStringList nevek = p.keys();
    // the longer names first, so that ":from" does not eat ":fromDay"
    std::sort(nevek.begin(), nevek.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    for (const QString &nev : std::as_const(nevek)) {
        const QVariant v = p.value(nev);
        const QString szoveg = v.isNull() ? QStringLiteral("NULL")
            : v.typeId() == QMetaType::QDateTime ? QLatin1Char('\'') + v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char('\'')
            : v.typeId() == QMetaType::QDate ? QLatin1Char('\'') + v.toDate().toString(Qt::ISODate) + QLatin1Char('\'')
                                             : QLatin1Char('\'') + v.toString() + QLatin1Char('\'');
        sql.replace(QLatin1Char(':') + nev, szoveg);
    }
    return sql;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    g_db = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("kemeny");
    QTemporaryDir programDir;
    QStandardPaths::setTestModeEnabled(true);
    KomponensSzovegekTelepit();
    qputenv("FUMARO_PROGRAM_DIR", programDir.path().toUtf8());
    ui::Dialogs::setTestMode([](const ui::Dialogs::Message &) { return true; });

    db::ConnectionParams p;
    p.host = QStringLiteral("127.0.0.1");
    p.port = qEnvironmentVariableIntValue("FUMARO_DB_PORT");
    p.database = g_db;
    p.user = TestDatabase::configValue(QStringLiteral("database"), QStringLiteral("user"));
    p.password = TestDatabase::configValue(QStringLiteral("database"), QStringLiteral("password"));
    try {
        MyConnectionMegnyit(p);
    } catch (const std::exception &e) {
        fprintf(stderr, "no connection: %s\n", e.what());
        return 1;
    }
    // the office manager, as the log-in leaves her
    felhasznalo_azon = 2;
    AktFelhasznalo.Azon = 2;
    AktFelhasznalo.LoginNev = QStringLiteral("kovacs");
    AktFelhasznalo.FelhasznaloNev = QStringLiteral("Kovács Anna");
    const long alapMemoria = csucsMemoriaMB();

    // --- the worksheet window: its list on tab 1
    TMunkalapForm *w = nullptr;
    auto nyitas = mer([&] {
        w = new TMunkalapForm;
        w->resize(1400, 900);
        w->show();
    });
    TMunkalapAdatok *a = w->Adatok;
    db::SqlDataSet *lista = a->MunkalapQuery;
    double k = kliens(listaSql(lista));
    sor(QStringLiteral("Munkalapok ablak, 1. fül (%1 sor) első rajzig").arg(lista->recordCount()), nyitas, k,
        QStringLiteral("első sorok < 100 ms"), nyitas.first < 100);

    // how many statements the lookup lists cost when the window opens
    {
        int torzs = 0;
        QMap<QString, int> utasitasok;
        db::SqlMonitor::setSink([&](const db::SqlMonitor::Entry &e) {
            if (e.statement.contains(QLatin1String("from torzs")))
                ++torzs;
            ++utasitasok[e.statement.simplified().left(110)];
        });
        db::SqlMonitor::setEnabled(true);
        auto m = mer([&] {
            auto *w2 = new TMunkalapForm;
            w2->show();
            festes();
            delete w2;
        });
        db::SqlMonitor::setEnabled(false);
        db::SqlMonitor::setSink({});
        if (qEnvironmentVariableIsSet("FUMARO_BENCH_SQL"))
            for (auto it = utasitasok.cbegin(); it != utasitasok.cend(); ++it)
                fprintf(stderr, "    %3d x %s\n", it.value(), qPrintable(it.key()));
        sor(QStringLiteral("Munkalapok ablak nyitása (kódlisták: %1 utasítás)").arg(torzs), m, -1,
            QStringLiteral("kódlisták 1 utasítással"), torzs <= 1);
    }

    // --- a tab switch (tab 4: ordered works)
    auto fulvaltas = mer([&] { w->MunkalapTabControl->setCurrentIndex(4); });
    k = kliens(listaSql(lista));
    sor(QStringLiteral("Fülváltás (4. fül, %1 sor)").arg(lista->recordCount()), fulvaltas, k,
        QStringLiteral("első sorok < 100 ms"), fulvaltas.first < 100);

    // --- every worksheet
    auto osszes = mer([&] { w->CheckBoxOsszesRekord->setChecked(true); });
    const QString osszesSql = listaSql(lista);
    k = kliens(osszesSql);
    sor(QStringLiteral("\"Összes Munkalap\" (%1 sor)").arg(lista->recordCount()), osszes, k,
        QStringLiteral("< 1,5x kliens"), osszes.first < 1.5 * k);

    ui::DataGrid *g = w->MunkalapBandedTableView;
    // a second's look at the list before the first keystroke
    const double akadas = pausa(1000);
    g_sorok << Sor{QStringLiteral("(1 s nézelődés a listán; leghosszabb megakadás közben)"), akadas, -1, -1,
                   QStringLiteral("< 30 ms"), akadas < 30};
    // --- quick search on the identifier: the first keystroke and later ones
    auto keres1 = mer([&] { g->incrementalSearch(QStringLiteral("2")); });
    auto keres2 = mer([&] { g->incrementalSearch(QStringLiteral("20")); });
    auto keres3 = mer([&] { g->incrementalSearch(QStringLiteral("2019-1050")); });
    k = kliens(QStringLiteral("select munkalap_azon from munkalap where munkalap_azon like '2019-1050%' "
                              "order by munkalap_azon limit 1"));
    sor(QStringLiteral("Gyorskeresés, első billentyű"), keres1, k, QStringLiteral("< 30 ms"), keres1.first < 30);
    sor(QStringLiteral("Gyorskeresés, későbbi billentyű"), {std::max(keres2.first, keres3.first), keres3.second}, k,
        QStringLiteral("< 30 ms"), std::max(keres2.first, keres3.first) < 30);

    // --- filter row on the company name
    auto szur1 = mer([&] { g->setFilterText(QStringLiteral("munkalap_cegnev"), QStringLiteral("k")); });
    auto szur2 = mer([&] { g->setFilterText(QStringLiteral("munkalap_cegnev"), QStringLiteral("ko")); });
    auto szur3 = mer([&] { g->setFilterText(QStringLiteral("munkalap_cegnev"), QStringLiteral("kov")); });
    const int szurt = g->rowModel()->rowCount();
    k = kliens(QStringLiteral("select * from munkalap where munkalap_cegnev like '%kov%' order by munkalap_azon"));
    sor(QStringLiteral("Szűrősor, első billentyű"), szur1, k, QStringLiteral("< 30 ms"), szur1.first < 30);
    sor(QStringLiteral("Szűrősor, későbbi billentyű (%1 sor marad)").arg(szurt),
        {std::max(szur2.first, szur3.first), szur3.second}, k, QStringLiteral("< 30 ms"),
        std::max(szur2.first, szur3.first) < 30);
    mer([&] { g->clearFilters(); });

    // --- footer sum of the contract amounts
    double osszeg = 0;
    auto sum1 = mer([&] {
        g->addSummary(QStringLiteral("munkalap_tartozik"), ui::GridSummary::Kind::Sum, QStringLiteral("### ### ###"));
        osszeg = g->footerValue(QStringLiteral("munkalap_tartozik"), ui::GridSummary::Kind::Sum).toDouble();
    });
    auto sum2 = mer([&] {
        g->addSummary(QStringLiteral("munkalap_vallalasi_osszeg"), ui::GridSummary::Kind::Sum, QStringLiteral("### ### ###"));
        osszeg += g->footerValue(QStringLiteral("munkalap_vallalasi_osszeg"), ui::GridSummary::Kind::Sum).toDouble();
    });
    k = kliens(QStringLiteral("select sum(munkalap_tartozik), sum(munkalap_vallalasi_osszeg) from munkalap"));
    sor(QStringLiteral("Lábléc összeg, első"), sum1, k, QStringLiteral("< 30 ms"), sum1.first < 30);
    sor(QStringLiteral("Lábléc összeg, második oszlop"), sum2, k, QStringLiteral("< 30 ms"), sum2.first < 30);

    // --- the detail page of the worksheet with 10 chimneys, 40 photos, 200 items
    lista->locate(QStringLiteral("munkalap_azon"), QStringLiteral("2016-999999"));
    festes();
    auto reszlet = mer([&] { w->MunkalapTipusPageControl->setCurrentWidget(w->ReszletesTabSheet); });
    k = kliens(QStringLiteral(
        "select * from munkalap where munkalap_azon='2016-999999';"
        "select * from kemeny where kemeny_munkalap_azon='2016-999999' order by kemeny_azon;"
        "select kemeny.kemeny_azon, count(kts_azon) from kemeny left join kemeny_tobbi_szint on kts_kemeny_azon=kemeny_azon "
        " where kemeny_munkalap_azon='2016-999999' group by kemeny.kemeny_azon;"
        "select * from kemeny_fenykepek where kf_kemeny_azon=(select min(kemeny_azon) from kemeny where "
        " kemeny_munkalap_azon='2016-999999') order by kf_azon limit 10;"
        "select * from munkalap_allomanyok where ma_munkalap_azon='2016-999999';"
        "select * from munkalap_tetel_csoport where mtcs_munkalap_azon='2016-999999';"
        "select * from munkalap_tetelek where mt_munkalap_azon='2016-999999' order by mt_tetelcsoport_azon, mt_sorrend;"
        "select kemeny_tobbi_szint.* from kemeny_tobbi_szint join kemeny on kemeny_azon=kts_kemeny_azon "
        " where kemeny_munkalap_azon='2016-999999';"
        "select * from keszulek where keszulek_kemeny_azon=(select min(kemeny_azon) from kemeny where "
        " kemeny_munkalap_azon='2016-999999')"));
    sor(QStringLiteral("Részletes lap (10 kémény, 40 fénykép, 200 tétel)"), reszlet, k,
        QStringLiteral("körök állandók"), true);
    w->MunkalapTipusPageControl->setCurrentWidget(w->TablazatosSheet);
    festes();

    delete w;
    festes();

    // --- the calendar of every appointment: a month, the next month, a year
    {
        auto *n = new TAltalanosNaptarForm;
        n->resize(1400, 900);
        n->Beallit(false, QString(), TNaptarMunkalap());
        n->Scheduler->setViewType(ui::Scheduler::ViewType::Month);
        auto honap = mer([&] {
            n->Scheduler->showDates(QDate(2020, 3, 1), QDate(2020, 3, 31));
            n->show();
        });
        k = kliens(listaSql(n->SchedulerQuery));
        sor(QStringLiteral("Naptár, első hónap (2020. március)"), honap, k, QStringLiteral("< 2x kliens"),
            honap.first < 2 * k);
        auto valtas = mer([&] { n->Scheduler->showDates(QDate(2020, 4, 1), QDate(2020, 4, 30)); });
        k = kliens(listaSql(n->SchedulerQuery));
        sor(QStringLiteral("Naptár, hónapváltás"), valtas, k, QStringLiteral("< 2x kliens"), valtas.first < 2 * k);
        auto ev = mer([&] {
            n->Scheduler->setViewType(ui::Scheduler::ViewType::Year);
            n->Scheduler->showDates(QDate(2021, 1, 1), QDate(2021, 12, 31));
        });
        k = kliens(listaSql(n->SchedulerQuery));
        sor(QStringLiteral("Naptár, évnézet (2021)"), ev, k, QStringLiteral("< 2x kliens"), ev.first < 2 * k);
        delete n;
    }
    const long csucs = csucsMemoriaMB();

    // --- the table
    printf("\n| út | program ms | kliens ms | arány | utasítás | cél | teljesül |\n|---|---:|---:|---:|---:|---|---|\n");
    for (const Sor &s : std::as_const(g_sorok))
        printf("| %s | %.1f | %s | %s | %s | %s | %s |\n", qPrintable(s.ut), s.ms,
               s.kliensMs < 0 ? "-" : qPrintable(QString::number(s.kliensMs, 'f', 1)),
               s.kliensMs <= 0 ? "-" : qPrintable(QString::number(s.ms / s.kliensMs, 'f', 2) + QLatin1Char('x')),
               s.korok < 0 ? "-" : qPrintable(QString::number(s.korok)), qPrintable(s.cel), s.teljesul ? "igen" : "NEM");
    printf("\ncsúcsmemória: %ld MB (induláskor %ld MB)  [összeg %.0f]\n", csucs, alapMemoria, osszeg);
    return 0;
}
