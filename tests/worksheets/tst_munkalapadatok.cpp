// The worksheet window's data sets against a private database: which
// worksheets the list shows, and the values worked out for chimneys and items.

#include "adatteszt.h"

#include "data/aktfelhasznalo.h"
#include "db/dataset.h"
#include "db/sqldataset.h"
#include "db/sqlmonitor.h"
#include "worksheets/munkalapadatok.h"
#include "worksheets/munkalapmodell.h"

#include <QSet>
#include <QTest>

#include <memory>

// Test slots share one database that initTestCase opens once; init empties it and seeds five
// worksheets before every slot. tdb owns that database for the lifetime of the test object.
class TstMunkalapAdatok : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> tdb;

    // Inserts one worksheet with an id, a phase, a company name and a city. The default name and
    // city match neither part of the visibility condition used below, so only the rows given other
    // values can be hidden.
    void Munkalap(const QString &azon, const QString &fazis, const QString &cegnev = QStringLiteral("Kovács"),
                  const QString &varos = QStringLiteral("Budapest"))
    {
        tdb->exec(QStringLiteral("insert into munkalap (munkalap_azon, munkalap_fazis, munkalap_cegnev, munkalap_varos) "
                                 "values (?, ?, ?, ?)"),
                  {azon, fazis, cegnev, varos});
    }

    int Kemeny(const QString &munkalap)
    {
        tdb->exec(QStringLiteral("insert into kemeny (kemeny_munkalap_azon) values (?)"), {munkalap});
        // The new chimney's id is read back as the largest kemeny_azon. It is the row just
        // inserted only while ids grow with each insert.
        return tdb->scalar(QStringLiteral("select max(kemeny_azon) from kemeny")).toInt();
    }

    void Szint(int kemeny, double magassag)
    {
        // Each call adds one extra level, so a chimney's level count is the number of calls made
        // for it.
        tdb->exec(QStringLiteral("insert into kemeny_tobbi_szint (kts_kemeny_azon, kts_magassag) values (?, ?)"),
                  {kemeny, magassag});
    }

    // Returns a set, so order does not matter. Each id is trimmed so that padded column values
    // compare equal to the plain ids in the expected lists.
    static QSet<QString> Azonok(db::DataSet *d)
    {
        QSet<QString> out;
        for (const QVariant &v : d->columnValues(QStringLiteral("munkalap_azon")))
            out << v.toString().trimmed();
        return out;
    }

private slots:
    void initTestCase()
    {
        // The database is created once for the whole run; the per-slot reset happens in init.
        tdb = std::make_unique<TestDatabase>(QStringLiteral("munkalapadatok"));
        REQUIRE_TEST_DB(*tdb);
        MyConnectionTesztre(*tdb);
        // User 1 is the user the visibility rule is linked to in listaFazisEsLathatosag. The user
        // name is what ujSorokEsSzamoltErtekek expects to find stamped on a new worksheet.
        felhasznalo_azon = 1;
        AktFelhasznalo.Azon = 1;
        AktFelhasznalo.FelhasznaloNev = QStringLiteral("Teszt Elek");
    }

    void init()
    {
        // The visibility tables are cleared too, so a rule inserted for one data row of
        // listaFazisEsLathatosag does not hide rows in the next row or slot.
        for (const char *t : {"munkalap", "kemeny", "kemeny_tobbi_szint", "keszulek", "keszulek_fustcso",
                              "munkalap_tetelek", "munkalap_tetel_csoport", "felhasznalo_jogok_adatlathatosag",
                              "adat_lathatosag"})
            tdb->exec(QStringLiteral("delete from %1").arg(QString::fromLatin1(t)));
        // Seed data: M1 and M2 share one phase, M3 and M4 another, and M5 a third. M2 matches the
        // company part of the OR condition and M4 the city part.
        Munkalap(QStringLiteral("M1"), QStringLiteral("FelmeresreVar"));
        Munkalap(QStringLiteral("M2"), QStringLiteral("FelmeresreVar"), QStringLiteral("Tiltott Kft"));
        Munkalap(QStringLiteral("M3"), QStringLiteral("Ajanlat"));
        Munkalap(QStringLiteral("M4"), QStringLiteral("Ajanlat"), QStringLiteral("Szabó"), QStringLiteral("Tiltottváros"));
        Munkalap(QStringLiteral("M5"), QStringLiteral("Lezart"));
    }

    // The list shows one phase, or every worksheet; a visibility condition
    // with an OR at its top level hides its rows in both and lets no row of
    // another phase in.
    void listaFazisEsLathatosag_data()
    {
        QTest::addColumn<QString>("feltetel");
        QTest::addColumn<bool>("osszes");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QStringList>("vart");
        // Worked case for phase 1: M1 and M2 are in the phase, and M2 is hidden by the company
        // part. The city part matches M4, which is in another phase and must stay out, so only M1
        // remains.
        const QString vagy = QStringLiteral("munkalap_cegnev = 'Tiltott Kft' or munkalap_varos = 'Tiltottváros'");
        // The expected ids tie tab 1 to M1 and M2's phase and tab 3 to M3 and M4's phase. The
        // all-list rows pass tab 1 only because a phase must still be set.
        QTest::newRow("phase 1") << QString() << false << 1 << QStringList{"M1", "M2"};
        QTest::newRow("phase 3") << QString() << false << 3 << QStringList{"M3", "M4"};
        QTest::newRow("all") << QString() << true << 1 << QStringList{"M1", "M2", "M3", "M4", "M5"};
        QTest::newRow("OR condition, phase 1") << vagy << false << 1 << QStringList{"M1"};
        QTest::newRow("OR condition, phase 3") << vagy << false << 3 << QStringList{"M3"};
        // With every worksheet listed, the condition removes M2 and M4 and leaves M1, M3 and M5.
        QTest::newRow("OR condition, all") << vagy << true << 1 << QStringList{"M1", "M3", "M5"};
    }

    void listaFazisEsLathatosag()
    {
        QFETCH(QString, feltetel);
        QFETCH(bool, osszes);
        QFETCH(int, tab);
        QFETCH(QStringList, vart);
        // An empty condition means the row runs with no visibility rule at all.
        if (!feltetel.isEmpty()) {
            tdb->exec(QStringLiteral("insert into adat_lathatosag (al_mezonev_kiiras, al_tablanev, al_feltetel) "
                                     "values ('Tiltott', 'Munkalap', ?)"),
                      {feltetel});
            // Links the rule just inserted, the one with the highest al_azon, to user 1, the
            // current user.
            tdb->exec(QStringLiteral("insert into felhasznalo_jogok_adatlathatosag (fja_felhasznalo_azon, fja_adatlathatosag_azon) "
                                     "select 1, max(al_azon) from adat_lathatosag"));
        }
        TMunkalapAdatok a;
        a.SetFazis(FazisKod(tab));
        a.SetOsszesMunkalap(osszes);
        a.MunkalapNyit();
        QCOMPARE(Azonok(a.MunkalapQuery), QSet<QString>(vart.begin(), vart.end()));
        // back to the phase list
        a.SetOsszesMunkalap(false);
        a.MunkalapNyit();
        for (const QString &azon : Azonok(a.MunkalapQuery))
            QCOMPARE(tdb->scalar(QStringLiteral("select munkalap_fazis from munkalap where munkalap_azon = ?"), {azon}).toString(),
                     FazisKod(tab));
    }

    // The level count of every chimney comes from one statement per read of
    // the chimneys, whatever their number, and follows levels added and
    // removed through the window.
    void kemenySzintekSzama()
    {
        QList<int> kemenyek;
        // Twelve chimneys on M1 with levels 2, 0, 0, 1 and then zeros. One more chimney on M3 has
        // one level and must not appear while M1 is current.
        for (int i = 0; i < 12; ++i)
            kemenyek << Kemeny(QStringLiteral("M1"));
        Szint(kemenyek.at(0), 1.5);
        Szint(kemenyek.at(0), 2.0);
        Szint(kemenyek.at(3), 2.5);
        const int masik = Kemeny(QStringLiteral("M3"));
        Szint(masik, 1.0);

        TMunkalapAdatok a;
        int szamlalo = 0;
        db::SqlMonitor::setEnabled(true);
        // Counts every statement touching the level table, so the test can prove how many reads
        // the level counts cost.
        db::SqlMonitor::setSink([&](const db::SqlMonitor::Entry &e) {
            if (e.statement.contains(QLatin1String("kemeny_tobbi_szint")))
                ++szamlalo;
        });
        a.MunkalapNyit();
        a.KemenyQuery->open();
        // Locating M1 in the worksheet list is what makes the chimney set show M1's chimneys. A
        // count of 12 shows the M3 chimney is excluded.
        QVERIFY(a.MunkalapQuery->locate(QStringLiteral("munkalap_azon"), QStringLiteral("M1")));
        QCOMPARE(a.KemenyQuery->recordCount(), 12);
        // The counter is reset after opening, so only the value reads and the refresh below are
        // counted.
        szamlalo = 0;
        QList<int> szamok;
        for (int r = 0; r < a.KemenyQuery->recordCount(); ++r)
            szamok << a.KemenyQuery->rowValue(r, a.KemenyQuery->fieldIndex(QStringLiteral("KemenySzintekSzama"))).toInt();
        a.KemenyQuery->refresh();
        for (int r = 0; r < a.KemenyQuery->recordCount(); ++r)
            a.KemenyQuery->rowValue(r, a.KemenyQuery->fieldIndex(QStringLiteral("KemenySzintekSzama")));
        // The sink is cleared before the lambda's captured counter can go out of scope.
        db::SqlMonitor::setSink({});
        db::SqlMonitor::setEnabled(false);
        QCOMPARE(szamok, (QList<int>{2, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
        QCOMPARE(szamlalo, 1); // the refresh; the values themselves cost nothing

        // a level added and one deleted through the level data set
        a.KemenyTobbiSzintQuery->open();
        // Three levels means two for the first chimney and one for the fourth; the M3 chimney's
        // level is left out.
        QCOMPARE(a.KemenyTobbiSzintQuery->recordCount(), 3); // only this worksheet's chimneys
        // Adds a level to the second chimney and removes the fourth chimney's only level. The
        // counts below must follow without reopening the chimney set.
        a.KemenyTobbiSzintQuery->append();
        a.KemenyTobbiSzintQuery->setValue(QStringLiteral("kts_kemeny_azon"), kemenyek.at(1));
        a.KemenyTobbiSzintQuery->setValue(QStringLiteral("kts_magassag"), 3.0);
        a.KemenyTobbiSzintQuery->post();
        QVERIFY(a.KemenyTobbiSzintQuery->locate(QStringLiteral("kts_kemeny_azon"), kemenyek.at(3)));
        a.KemenyTobbiSzintQuery->remove();
        // Looks up a chimney's row by id and reads its level count from that row.
        const auto szint = [&](int kemeny) {
            return a.KemenyQuery->rowValue(a.KemenyQuery->find(QStringLiteral("kemeny_azon"), kemeny),
                                           a.KemenyQuery->fieldIndex(QStringLiteral("KemenySzintekSzama")))
                .toInt();
        };
        QCOMPARE(szint(kemenyek.at(1)), 1);
        QCOMPARE(szint(kemenyek.at(3)), 0);
        // SzintekSzama gives the same count directly: still 2 for the first chimney, untouched by
        // the edits.
        QCOMPARE(a.SzintekSzama(kemenyek.at(0)), 2);

        // a new chimney has none; the other worksheet's chimney its own
        a.KemenyQuery->append();
        a.KemenyQuery->post();
        QCOMPARE(a.KemenyQuery->value(QStringLiteral("KemenySzintekSzama")).toInt(), 0);
        // In the all-list, locating M3 shows its single chimney with its single level.
        a.SetOsszesMunkalap(true);
        a.MunkalapNyit();
        QVERIFY(a.MunkalapQuery->locate(QStringLiteral("munkalap_azon"), QStringLiteral("M3")));
        QCOMPARE(a.KemenyQuery->recordCount(), 1);
        QCOMPARE(a.KemenyQuery->value(QStringLiteral("KemenySzintekSzama")).toInt(), 1);
    }

    // What a new row gets by itself, and the values worked out from a row.
    void ujSorokEsSzamoltErtekek()
    {
        TMunkalapAdatok a;
        a.MunkalapNyit();
        a.MunkalapQuery->append();
        a.MunkalapQuery->setValue(QStringLiteral("munkalap_azon"), QStringLiteral("UJ1"));
        // Posting a new worksheet stamps munkalap_felhasznalo with the current user's name.
        a.MunkalapQuery->post();
        QCOMPARE(tdb->scalar(QStringLiteral("select munkalap_felhasznalo from munkalap where munkalap_azon = 'UJ1'")).toString(),
                 QStringLiteral("Teszt Elek"));

        a.KemenyQuery->open();
        a.KemenyKeszulekekQuery->open();
        a.KemenyKeszulekFustcsoQuery->open();
        a.KemenyQuery->append();
        // A freshly appended chimney starts with all four of these fields at 0.
        for (const char *m : {"kemeny_l_legbevezeto", "kemeny_l_vegleges", "kemeny_l_hasznalatba_veteli", "kemeny_l_meretezes"})
            QCOMPARE(a.KemenyQuery->value(QString::fromLatin1(m)).toInt(), 0);
        a.KemenyQuery->setValue(QStringLiteral("kemeny_padlaster_magassag"), 2.5);
        a.KemenyQuery->setValue(QStringLiteral("kemeny_toldo_magassag"), 1.25);
        a.KemenyQuery->post();
        // The total height is the floor-area height plus the extension height: 2.5 + 1.25 = 3.75.
        QCOMPARE(a.KemenyQuery->value(QStringLiteral("CalcKemenyTeljesMagassag")).toDouble(), 3.75);
        // The device and the pipe are posted without setting a worksheet. Each table holds only
        // this row after init, so the scalar reads below see exactly it.
        a.KemenyKeszulekekQuery->append();
        a.KemenyKeszulekekQuery->post();
        a.KemenyKeszulekFustcsoQuery->append();
        a.KemenyKeszulekFustcsoQuery->post();
        // the print selects devices and pipes by their worksheet
        QCOMPARE(tdb->scalar(QStringLiteral("select keszulek_munkalap_azon from keszulek")).toString().trimmed(), QStringLiteral("UJ1"));
        QCOMPARE(tdb->scalar(QStringLiteral("select kf_munkalap_azon from keszulek_fustcso")).toString().trimmed(), QStringLiteral("UJ1"));

        tdb->exec(QStringLiteral("insert into munkalap_tetel_csoport (mtcs_munkalap_azon, mtcs_megnevezes, mtcs_lablec, mtcs_csoport) "
                                 "values ('UJ1', 'Anyagok', 'Lábléc', 2)"));
        // Grouped item: 2 × (100 unit price + 50 labor) = 300. The item at 220 has no labor and no
        // group: 2 × 100 = 200.
        tdb->exec(QStringLiteral("insert into munkalap_tetelek (mt_munkalap_azon, mt_mennyiseg, mt_Termek_egysegar, mt_Termek_munkadij, mt_tetelcsoport_azon, mt_sorrend) "
                                 "select 'UJ1', 2, 100, 50, max(mtcs_autoinc), 1 from munkalap_tetel_csoport"));
        tdb->exec(QStringLiteral("insert into munkalap_tetelek (mt_munkalap_azon, mt_mennyiseg, mt_Termek_egysegar, mt_sorrend) "
                                 "values ('UJ1', 2, 100, 2)"));
        a.ReszletekNyit();
        QCOMPARE(a.MunkalapTetelQuery->recordCount(), 2);
        // The ungrouped item comes first even though its mt_sorrend is 2 against the grouped
        // item's 1.
        a.MunkalapTetelQuery->first(); // no group first
        QCOMPARE(a.MunkalapTetelQuery->value(QStringLiteral("sorOsszesen")).toDouble(), 200.0);
        // Without a group, the group lookup fields stay null.
        QVERIFY(a.MunkalapTetelQuery->value(QStringLiteral("Lookup_TetelCsoport")).isNull());
        a.MunkalapTetelQuery->next();
        QCOMPARE(a.MunkalapTetelQuery->value(QStringLiteral("sorOsszesen")).toDouble(), 300.0);
        QCOMPARE(a.MunkalapTetelQuery->value(QStringLiteral("Lookup_TetelCsoport")).toString(), QStringLiteral("Anyagok"));
        QCOMPARE(a.MunkalapTetelQuery->value(QStringLiteral("Lookup_TetelCsoport_Csoport")).toInt(), 2);
        QCOMPARE(a.MunkalapTetelQuery->value(QStringLiteral("Lookup_TetelCsoportLablec")).toString(), QStringLiteral("Lábléc"));
    }
};

// Runs the slots without a GUI. The moc include is needed because the Q_OBJECT class is declared
// in this source file.
QTEST_GUILESS_MAIN(TstMunkalapAdatok)
#include "tst_munkalapadatok.moc"
