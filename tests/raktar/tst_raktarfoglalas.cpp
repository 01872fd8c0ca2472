// The warehouse link against a worksheet database and its warehouse twin:
// what a reservation, a push, a pull and a new customer write on both sides.

#include "adatteszt.h"

#include "data/aktfelhasznalo.h"
#include "data/kapcsolat.h"
#include "data/telepitesibeallitasok.h"
#include "db/dberror.h"
#include "widgets/dialogs.h"
#include "worksheets/raktarfoglalas.h"
#include "worksheets/ugyfelvalasztas.h"

#include <QFile>
#include <QScopeGuard>
#include <QSqlError>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <thread>

using ui::Dialogs;

// Worksheet tables are reached plainly through tdb and warehouse tables through U. init empties
// both sides and points the link back at tdb's warehouse schema before every slot, so each test
// builds its worksheets from nothing.
class TstRaktarFoglalas : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> tdb;
    // Holds adatbazis.ini. initTestCase points FUMARO_PROGRAM_DIR at this directory.
    QTemporaryDir programDir;
    // answers to the questions, in order; Yes when the list runs out
    QList<bool> valaszok;
    // Ids of the three warehouse products made in initTestCase. Items carry them as article
    // numbers.
    QVariant p1, p2, p3;

    // Qualifies a table with the warehouse database name in backticks, so statements run through
    // tdb reach the warehouse side.
    QString U(const QString &tabla) const { return QStringLiteral("`%1`.%2").arg(tdb->uzletName(), tabla); }

    // Replaces adatbazis.ini with the host, the port from FUMARO_DB_PORT and the given database
    // name. The QFile closes, and so flushes, when it goes out of scope. rosszRaktarNev writes bad
    // names through this helper, and init writes the good name back.
    void IniIr(const QString &raktarDb)
    {
        QFile f(programDir.filePath(QStringLiteral("adatbazis.ini")));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QStringLiteral("[Raktar kapcsolodas]\nTcpIp=127.0.0.1\nPort=%1\ndb=%2\n")
                    .arg(qEnvironmentVariable("FUMARO_DB_PORT"), raktarDb)
                    .toUtf8());
    }

    // Every worksheet gets the same address (1111 Budapest, Fő utca 1, gate bell 12), so the
    // naming tests can compare exact strings. Only the customer name varies.
    void Munkalap(const QString &azon, const QString &cegnev = QStringLiteral("Kovács Béla"))
    {
        tdb->exec(QStringLiteral("insert into munkalap (munkalap_azon, munkalap_fazis, munkalap_cegnev, munkalap_ugyintezo_nev,\n"
                                 "  munkalap_iranyitoszam, munkalap_varos, munkalap_utca, munkalap_kapucsengo, munkalap_telefon)\n"
                                 "values (?, 'Megrendelve', ?, 'Szabó Éva', '1111', 'Budapest', 'Fő utca 1', '12', '06-1-555')"),
                  {azon, cegnev});
    }

    // Every item gets length 1.5, which letrehozas expects in Fs_Hossz_meter. last_insert_id()
    // reports the key generated on the connection that runs it, so the id returned is this item's
    // only while exec and scalar share a connection.
    qint64 Tetel(const QString &munkalap, const QVariant &cikkszam, const QString &nev, double mennyiseg,
                 const QVariant &osztaly, double ar = 1000, const QString &megjegyzes = {})
    {
        tdb->exec(QStringLiteral("insert into munkalap_tetelek (mt_munkalap_azon, mt_TermekCikkszam, mt_Termek_Megnevezes,\n"
                                 "  mt_mennyiseg, mt_Termek_Osztalyozas, mt_Termek_egysegar, mt_Megjegyzes, mt_Hossz_meter)\n"
                                 "values (?, ?, ?, ?, ?, ?, ?, 1.5)"),
                  {munkalap, cikkszam, nev, mennyiseg, osztaly, ar, megjegyzes});
        return tdb->scalar(QStringLiteral("select last_insert_id()")).toLongLong();
    }

    int Szam(const QString &sql) const { return tdb->scalar(sql).toInt(); }
    QVariant Ertek(const QString &sql, const QVariantList &binds = {}) const { return tdb->scalar(sql, binds); }
    // These count reservations, their lines and customers on the warehouse side.
    int Foglalasok() const { return Szam(QStringLiteral("select count(*) from ") + U(QStringLiteral("foglalas"))); }
    int Sorok() const { return Szam(QStringLiteral("select count(*) from ") + U(QStringLiteral("foglalas_sorok"))); }
    int Ugyfelek() const { return Szam(QStringLiteral("select count(*) from ") + U(QStringLiteral("cegadat"))); }
    // A null number reads as 0 through toInt. felbeszakadtLetrehozas relies on that to check that
    // nothing was stored.
    int MunkalapFoglalasa(const QString &azon) const
    {
        return Ertek(QStringLiteral("select munkalap_RaktarFoglalasAzon from munkalap where munkalap_azon = ?"), {azon}).toInt();
    }
    // items linked to their own line and that line back to them
    int KetiranyuKapcsolat(const QString &azon) const
    {
        // The item holds the line's key and the line holds the item's key in
        // Fs_IdegenAdatbazisAzon. Both must match, so a one-way link is not counted.
        return Ertek(QStringLiteral("select count(*) from munkalap_tetelek t join %1 s on s.Fs_Azonosito = t.mt_raktar_foglalassor_azon\n"
                                    "  and s.Fs_IdegenAdatbazisAzon = t.mt_azon where t.mt_munkalap_azon = ?")
                         .arg(U(QStringLiteral("foglalas_sorok"))),
                     {azon})
            .toInt();
    }
    // The join yields no row when the item has no linked line.
    QVariant SorMezo(qint64 tetel, const QString &mezo) const
    {
        return Ertek(QStringLiteral("select s.%1 from munkalap_tetelek t join %2 s on s.Fs_Azonosito = t.mt_raktar_foglalassor_azon\n"
                                    "where t.mt_azon = ?")
                         .arg(mezo, U(QStringLiteral("foglalas_sorok"))),
                     {tetel});
    }

    // Returns the texts of the recorded messages of one kind, in the order they were recorded, so
    // tests can compare whole lists.
    QStringList Uzenetek(Dialogs::Kind kind) const
    {
        QStringList r;
        for (const Dialogs::Message &m : Dialogs::messages())
            if (m.kind == kind)
                r << m.text;
        return r;
    }
    // Matches a part of the text in a message of any kind.
    bool VoltUzenet(const QString &szoveg) const
    {
        for (const Dialogs::Message &m : Dialogs::messages())
            if (m.text.contains(szoveg))
                return true;
        return false;
    }

    // Makes the reservation with no parent widget. The defaults are the customer-and-address
    // naming and the owner.
    bool Letrehoz(const QString &azon, TVevoFelvitelMod mod = TVevoFelvitelMod::VevoEsCim,
                  const QString &kinek = QStringLiteral("tulajdonos"))
    {
        return FoglalasRaktarban(nullptr, azon, kinek, mod);
    }

private slots:
    void initTestCase()
    {
        // The variable names programDir, the directory where IniIr writes adatbazis.ini.
        qputenv("FUMARO_PROGRAM_DIR", programDir.path().toUtf8());
        // Questions are answered from valaszok in order, and Yes once the list is empty.
        Dialogs::setTestMode([this](const Dialogs::Message &) { return valaszok.isEmpty() ? true : valaszok.takeFirst(); });
        tdb = std::make_unique<TestDatabase>(QStringLiteral("raktar"));
        REQUIRE_TEST_DB(*tdb);
        TTelepitesiBeallitasok::Ujraolvas();
        MyConnectionTesztre(*tdb);
        // The login 'teszt' is what felbeszakadtLetrehozas expects in the log entry.
        AktFelhasznalo.LoginNev = QStringLiteral("teszt");
        // The warehouse is a second schema on the same test server, so tdb can inspect both sides.
        IniIr(tdb->uzletName());
        QVERIFY(ConnectionRaktarMegnyit());
        // Each product gets a second name ending in ' (saját)', its own article number 'S-' plus
        // its first three characters, unit 'db' and tariff code 7321. visszahuzas checks that a
        // pulled item takes these over; for example, 'Kéményseprő kefe' gives 'S-Kém'.
        const QString termek = QStringLiteral("insert into %1 (Termek_Megnevezes, Termek_Megnevezes2, Termek_SajatCikkSzam, "
                                              "Termek_BeszerzesiAr, Termek_Csomagolasi_egyseg, Termek_Vamtarifa, "
                                              "Termek_Osztalyozas, Termek_ArresSzazalek) values (?, ?, ?, ?, ?, ?, ?, 30)")
                                   .arg(U(QStringLiteral("termek")));
        auto uj = [&](const QString &nev, double ar, const QString &osztaly) {
            tdb->exec(termek, {nev, nev + QStringLiteral(" (saját)"), QStringLiteral("S-") + nev.left(3), ar,
                               QStringLiteral("db"), QStringLiteral("7321"), osztaly});
            return tdb->scalar(QStringLiteral("select last_insert_id()"));
        };
        p1 = uj(QStringLiteral("Bélelőcső 130"), 949.66, QStringLiteral("T"));
        p2 = uj(QStringLiteral("Esővédő kalap"), 5000, QStringLiteral("T"));
        p3 = uj(QStringLiteral("Kéményseprő kefe"), 2500, QStringLiteral("T"));
    }

    void init()
    {
        // Answers and messages are reset, and the INI is rewritten because rosszRaktarNev leaves a
        // bad name in it.
        valaszok.clear();
        Dialogs::clear();
        IniIr(tdb->uzletName());
        // The connection is reopened only if a test closed it, as zartKapcsolat does.
        if (!ConnectionRaktarNyitva())
            QVERIFY(ConnectionRaktarMegnyit());
        // Items are deleted before worksheets, and lines before reservations, so each child goes
        // ahead of its head.
        for (const QString &t : {QStringLiteral("munkalap_tetelek"), QStringLiteral("munkalap")})
            tdb->exec(QStringLiteral("delete from ") + t);
        for (const QString &t : {QStringLiteral("foglalas_sorok"), QStringLiteral("foglalas"), QStringLiteral("cegadat")})
            tdb->exec(QStringLiteral("delete from ") + U(t));
    }

    // How the customer is named, by the ticked radio button.
    void vevoNev_data()
    {
        QTest::addColumn<int>("mod");
        QTest::addColumn<QString>("kapucsengo");
        QTest::addColumn<QString>("nev");
        // 1, 2 and 3 are the mode strings that VevoFelvitelModSzovegbol turns into modes. Mode 3
        // joins the name and the address with a comma and no blank.
        QTest::newRow("customer and address") << 1 << "12" << "Kovács Béla";
        QTest::newRow("address in the customer's place") << 2 << "12" << "1111 Budapest Fő utca 1 12";
        QTest::newRow("customer plus address") << 3 << "12" << "Kovács Béla,1111 Budapest Fő utca 1 12";
        // With an empty gate bell the address ends at the street, with no trailing blank.
        QTest::newRow("no gate bell, no blank at the end") << 2 << "" << "1111 Budapest Fő utca 1";
    }

    void vevoNev()
    {
        QFETCH(int, mod);
        QFETCH(QString, kapucsengo);
        QFETCH(QString, nev);
        // The name has a trailing blank, which none of the expected names keeps.
        const TRaktarUgyfel u{QStringLiteral("Kovács Béla "), QStringLiteral("1111"), QStringLiteral("Budapest"),
                              QStringLiteral("Fő utca 1"), kapucsengo, QString()};
        QCOMPARE(RaktarVevoNev(VevoFelvitelModSzovegbol(QString::number(mod)), u), nev);
    }

    // Products are reserved, each item on a line of its own, linked both
    // ways; services and items of another register (empty class) are not.
    // Quantities and prices go over as they are.
    void letrehozas()
    {
        Munkalap(QStringLiteral("M1"));
        // a has a fractional quantity, its own price and a remark. b repeats the product, so two
        // items of one product get two lines. c is another product, szolg has class 'S', and sajat
        // has no class.
        const qint64 a = Tetel(QStringLiteral("M1"), p1, QStringLiteral("Bélelőcső 130"), 2.5, QStringLiteral("T"), 1234.56,
                               QStringLiteral("tetőre"));
        const qint64 b = Tetel(QStringLiteral("M1"), p1, QStringLiteral("Bélelőcső 130"), 1, QStringLiteral("T"));
        const qint64 c = Tetel(QStringLiteral("M1"), p2, QStringLiteral("Esővédő kalap"), 3, QStringLiteral("T"));
        const qint64 szolg = Tetel(QStringLiteral("M1"), 9, QStringLiteral("Kiszállás"), 1, QStringLiteral("S"));
        const qint64 sajat = Tetel(QStringLiteral("M1"), p3, QStringLiteral("Saját termék"), 1, QVariant());

        QVERIFY(Letrehoz(QStringLiteral("M1")));

        QCOMPARE(Foglalasok(), 1);
        const int foglalas = Ertek(QStringLiteral("select Foglalas_Azonosito from ") + U(QStringLiteral("foglalas"))).toInt();
        QCOMPARE(MunkalapFoglalasa(QStringLiteral("M1")), foglalas);
        // The reservation's customer is a new type 1 warehouse customer with the worksheet's name
        // and address. Both the reservation and the worksheet store its number.
        const QVariant cnr = Ertek(QStringLiteral("select CEGADAT_CNR from %1 where CEGADAT_CEGNEV = 'Kovács Béla' and CEGADAT_TIPUS = 1 "
                                                  "and CEGADAT_UTCA = 'Fő utca 1' and CEGADAT_KAPUCSENGO = '12'")
                                       .arg(U(QStringLiteral("cegadat"))));
        QVERIFY(cnr.isValid());
        QCOMPARE(Ertek(QStringLiteral("select Foglalas_Cnr from ") + U(QStringLiteral("foglalas"))), cnr);
        QCOMPARE(Ertek(QStringLiteral("select munkalap_cnr_raktar_foglalas from munkalap")).toInt(), cnr.toInt());

        // Three lines exist, for a, b and c. szolg and sajat stay unlinked, as checked below.
        QCOMPARE(Sorok(), 3);
        QCOMPARE(KetiranyuKapcsolat(QStringLiteral("M1")), 3);
        for (qint64 t : {a, b, c})
            QCOMPARE(SorMezo(t, QStringLiteral("Fs_Foglalas_azon")).toInt(), foglalas);
        // Quantity and remaining quantity both start at 2.5. The item price goes to Fs_EladottArN
        // as it is.
        QCOMPARE(SorMezo(a, QStringLiteral("Fs_Mennyiseg")).toDouble(), 2.5);
        QCOMPARE(SorMezo(a, QStringLiteral("Fs_FenmaradtMennyiseg")).toDouble(), 2.5);
        QCOMPARE(SorMezo(a, QStringLiteral("Fs_EladottArN")).toDouble(), 1234.56);
        QCOMPARE(SorMezo(a, QStringLiteral("Fs_Megjegyzes")).toString(), QStringLiteral("tetőre"));
        QCOMPARE(SorMezo(a, QStringLiteral("Fs_Termek_azon")), p1);
        QCOMPARE(SorMezo(a, QStringLiteral("Fs_Hossz_meter")).toDouble(), 1.5);
        for (qint64 t : {szolg, sajat})
            QVERIFY(Ertek(QStringLiteral("select mt_raktar_foglalassor_azon from munkalap_tetelek where mt_azon = ?"), {t}).isNull());
        // Exactly one information message appears: the final 'Rendben'.
        QCOMPARE(Uzenetek(Dialogs::Kind::Information), QStringList{QStringLiteral("Rendben")});
    }

    // Only services: a head without lines, which the worksheet knows; asking
    // again offers the update of that head instead of a second one.
    void csakSzolgaltatas()
    {
        Munkalap(QStringLiteral("M2"));
        Tetel(QStringLiteral("M2"), 9, QStringLiteral("Kiszállás"), 1, QStringLiteral("S"));
        // A service alone gives a reservation head with no lines, yet the worksheet still stores
        // the head's number.
        QVERIFY(Letrehoz(QStringLiteral("M2")));
        QCOMPARE(Foglalasok(), 1);
        QCOMPARE(Sorok(), 0);
        const int foglalas = MunkalapFoglalasa(QStringLiteral("M2"));
        QVERIFY(foglalas > 0);

        Dialogs::clear();
        // The second attempt finds the stored number and asks about updating. No makes the call
        // return false and creates no second head.
        valaszok = {false};
        QVERIFY(!Letrehoz(QStringLiteral("M2")));
        QCOMPARE(Uzenetek(Dialogs::Kind::Question),
                 QStringList{QStringLiteral("Erre a munkalapra már létezik foglalás. Szeretné frissíteni az adatokat a "
                                            "Fumaroből a Raktár programba?")});
        QCOMPARE(Foglalasok(), 1);

        // With a product added and the answer Yes, the existing head is updated even for the
        // orderer. The number stays the same, and the new item's line lands in that head, linked
        // both ways.
        const qint64 t = Tetel(QStringLiteral("M2"), p2, QStringLiteral("Esővédő kalap"), 2, QStringLiteral("T"));
        valaszok = {true};
        QVERIFY(Letrehoz(QStringLiteral("M2"), TVevoFelvitelMod::VevoEsCim, QStringLiteral("megrendelo")));
        QCOMPARE(Foglalasok(), 1);
        QCOMPARE(MunkalapFoglalasa(QStringLiteral("M2")), foglalas);
        QCOMPARE(SorMezo(t, QStringLiteral("Fs_Foglalas_azon")).toInt(), foglalas);
        QCOMPARE(KetiranyuKapcsolat(QStringLiteral("M2")), 1);
    }

    // A worksheet that lost its number but has reserved items is still
    // asked about the update, and the push goes to the reservation of its
    // lines (which the worksheet learns again).
    void foglalasSorokAlapjan()
    {
        Munkalap(QStringLiteral("M3"));
        const qint64 t = Tetel(QStringLiteral("M3"), p1, QStringLiteral("Bélelőcső 130"), 2, QStringLiteral("T"));
        QVERIFY(Letrehoz(QStringLiteral("M3")));
        const int foglalas = MunkalapFoglalasa(QStringLiteral("M3"));
        // Only the worksheet's number is lost. The item still holds its line, and that is how the
        // reservation is found again.
        tdb->exec(QStringLiteral("update munkalap set munkalap_RaktarFoglalasAzon = null"));
        tdb->exec(QStringLiteral("update munkalap_tetelek set mt_mennyiseg = 4 where mt_azon = ?"), {t});
        Dialogs::clear();
        // The empty answer list says Yes to the one update question.
        QVERIFY(Letrehoz(QStringLiteral("M3")));
        QCOMPARE(Uzenetek(Dialogs::Kind::Question).size(), 1);
        QCOMPARE(Foglalasok(), 1);
        // The push carried the new quantity 4 to the existing line and wrote the number back onto
        // the worksheet.
        QCOMPARE(SorMezo(t, QStringLiteral("Fs_Mennyiseg")).toDouble(), 4.0);
        QCOMPARE(MunkalapFoglalasa(QStringLiteral("M3")), foglalas);
    }

    // "Cím a vevo helyére": the address is the name; no address is stored.
    void cimAVevoHelyere()
    {
        Munkalap(QStringLiteral("M4"));
        // The customer name is the joined address, and city and street stay null on the warehouse
        // customer.
        QVERIFY(Letrehoz(QStringLiteral("M4"), TVevoFelvitelMod::CimAVevoHelyere));
        const QString nev = QStringLiteral("1111 Budapest Fő utca 1 12");
        QCOMPARE(Ertek(QStringLiteral("select Foglalas_Ceg_nev from ") + U(QStringLiteral("foglalas"))).toString(), nev);
        QCOMPARE(Szam(QStringLiteral("select count(*) from %1 where CEGADAT_CEGNEV = '%2' and CEGADAT_UTCA is null "
                                     "and CEGADAT_VAROS is null")
                          .arg(U(QStringLiteral("cegadat")), nev)),
                 1);
    }

    // A customer of that name is reused, and the user is told so.
    void letezoUgyfel()
    {
        // Two customers with the worksheet's name already exist. The reservation must use 500, the
        // lower number, and make no third customer.
        tdb->exec(QStringLiteral("insert into %1 (CEGADAT_CNR, CEGADAT_TIPUS, CEGADAT_CEGNEV) values (500, '1', 'Kovács Béla'), "
                                 "(501, '1', 'Kovács Béla')")
                      .arg(U(QStringLiteral("cegadat"))));
        Munkalap(QStringLiteral("M5"));
        Tetel(QStringLiteral("M5"), p1, QStringLiteral("Bélelőcső 130"), 1, QStringLiteral("T"));
        QVERIFY(Letrehoz(QStringLiteral("M5")));
        QVERIFY(VoltUzenet(QStringLiteral("Már létezik ilyen nevű cég, ezért a létező cég alá kerülnek a foglalások!")));
        QCOMPARE(Ugyfelek(), 2);
        QCOMPARE(Ertek(QStringLiteral("select Foglalas_Cnr from ") + U(QStringLiteral("foglalas"))).toInt(), 500);
        QCOMPARE(Ertek(QStringLiteral("select munkalap_cnr_raktar_foglalas from munkalap")).toInt(), 500);
    }

    // A failure half-way leaves neither database changed; the next attempt
    // makes exactly one reservation.
    void felbeszakadtLetrehozas()
    {
        Munkalap(QStringLiteral("M6"));
        Tetel(QStringLiteral("M6"), p1, QStringLiteral("Bélelőcső 130"), 1, QStringLiteral("T"));
        Tetel(QStringLiteral("M6"), p2, QStringLiteral("Hibás"), 1, QStringLiteral("T"));
        // Worksheet logging is switched on so the rollback can be checked on the log too. The
        // guard switches it off again on any exit from this slot.
        tdb->exec(QStringLiteral("call SetEgyBeallitas('IsMunkalapNaplozas', '1')"));
        tdb->exec(QStringLiteral("delete from naplozas"));
        auto naploKi = qScopeGuard([this] { tdb->exec(QStringLiteral("call SetEgyBeallitas('IsMunkalapNaplozas', '0')")); });
        // The trigger on the warehouse lines fails the insert of the 'Hibás' line. By then the
        // customer, the head and the first line may already have been written.
        tdb->exec(QStringLiteral("create trigger %1 before insert on %2 for each row\n"
                                 "if NEW.Fs_Termek_Megnevezes = 'Hibás' then signal sqlstate '45000' set message_text = 'teszt'; end if")
                      .arg(U(QStringLiteral("tr_hibas")), U(QStringLiteral("foglalas_sorok"))));
        // The DbError must reach the caller. Every count below being zero shows that both
        // databases were rolled back together.
        QVERIFY_THROWS_EXCEPTION(db::DbError, Letrehoz(QStringLiteral("M6")));
        QCOMPARE(Ugyfelek(), 0);
        QCOMPARE(Foglalasok(), 0);
        QCOMPARE(Sorok(), 0);
        QCOMPARE(MunkalapFoglalasa(QStringLiteral("M6")), 0);
        QCOMPARE(Szam(QStringLiteral("select count(*) from munkalap where munkalap_cnr_raktar_foglalas is not null")), 0);
        QCOMPARE(Szam(QStringLiteral("select count(*) from munkalap_tetelek where mt_raktar_foglalassor_azon is not null")), 0);

        // The log entry for the worksheet change is rolled back along with everything else.
        QCOMPARE(Szam(QStringLiteral("select count(*) from naplozas")), 0);

        // Without the trigger the same call succeeds once: one head, both lines and one customer.
        tdb->exec(QStringLiteral("drop trigger ") + U(QStringLiteral("tr_hibas")));
        QVERIFY(Letrehoz(QStringLiteral("M6")));
        QCOMPARE(Foglalasok(), 1);
        QCOMPARE(Sorok(), 2);
        QCOMPARE(Ugyfelek(), 1);
        // with worksheet logging on, the worksheet's change has its entry
        QCOMPARE(Szam(QStringLiteral("select count(*) from naplozas where naplo_kategoria_kifejtett = 'Módosítás(Munkalap)' "
                                     "and naplo_hivatkozasi_szam = 'M6' and naplo_felhasznalo_neve = 'teszt'")),
                 1);
    }

    // Another workstation gives the worksheet a reservation while this one
    // makes its own: this one's number does not overwrite the other's; its
    // whole reservation is rolled back and the conflict reported.
    void masikMunkaallomasFoglalasa()
    {
        Munkalap(QStringLiteral("M9"));
        Tetel(QStringLiteral("M9"), p1, QStringLiteral("Bélelőcső 130"), 1, QStringLiteral("T"));
        // The other station's thread holds the row lock from its update until its commit 1.5 s
        // later. zarolva tells this thread that the lock is taken.
        std::atomic<bool> zarolva{false};
        QString hiba;
        std::thread masik([&] {
            {
                // A separate named connection stands for the other workstation. zarolva is set
                // even when a statement fails, so the wait below always ends, and hiba carries the
                // failure text.
                QSqlDatabase c = tdb->openAdmin(QStringLiteral("masik_allomas"));
                QSqlQuery q(c);
                if (!q.exec(QStringLiteral("start transaction"))
                    || !q.exec(QStringLiteral("update munkalap set munkalap_RaktarFoglalasAzon = 777 where munkalap_azon = 'M9'")))
                    hiba = q.lastError().text();
                zarolva = true;
                QThread::msleep(1500);
                if (!q.exec(QStringLiteral("commit")))
                    hiba = q.lastError().text();
                // The QSqlDatabase and QSqlQuery objects must be destroyed before removeDatabase
                // is called, which is why they sit in the inner scope.
                c.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("masik_allomas"));
        });
        // This loop waits until the lock is held, so that Letrehoz runs into it.
        while (!zarolva)
            QThread::msleep(10);
        bool utkozes = false;
        try {
            // Letrehoz meets the row locked by the other station and must end with RowChangedError
            // instead of writing its number over 777.
            Letrehoz(QStringLiteral("M9"));
        } catch (const db::RowChangedError &) {
            utkozes = true;
        }
        masik.join();
        QVERIFY2(hiba.isEmpty(), qPrintable(hiba));
        QVERIFY(utkozes);
        // 777 is kept, and nothing of this station's reservation is left in the warehouse.
        QCOMPARE(MunkalapFoglalasa(QStringLiteral("M9")), 777);
        QCOMPARE(Foglalasok(), 0);
        QCOMPARE(Sorok(), 0);
    }

    // Pushing one worksheet leaves the lines of another alone: what the
    // warehouse issued of them stays issued.
    void masikMunkalapPush()
    {
        Munkalap(QStringLiteral("A"));
        Munkalap(QStringLiteral("B"), QStringLiteral("Nagy Ödön"));
        const qint64 a = Tetel(QStringLiteral("A"), p1, QStringLiteral("Bélelőcső 130"), 5, QStringLiteral("T"));
        const qint64 b = Tetel(QStringLiteral("B"), p1, QStringLiteral("Bélelőcső 130"), 2, QStringLiteral("T"));
        QVERIFY(Letrehoz(QStringLiteral("A")));
        QVERIFY(Letrehoz(QStringLiteral("B")));
        // 4 of A's 5 issued in the warehouse
        tdb->exec(QStringLiteral("update %1 set Fs_FenmaradtMennyiseg = 1 where Fs_IdegenAdatbazisAzon = ?")
                      .arg(U(QStringLiteral("foglalas_sorok"))),
                  {a});
        // B's quantity rises from 2 to 3 and B gains a second product, so the push has both a
        // changed line and a new one.
        tdb->exec(QStringLiteral("update munkalap_tetelek set mt_mennyiseg = 3 where mt_azon = ?"), {b});
        Tetel(QStringLiteral("B"), p2, QStringLiteral("Esővédő kalap"), 1, QStringLiteral("T"));

        // Only B is pushed.
        QVERIFY(FoglalasModositasRaktarban(nullptr, QStringLiteral("B")));
        // A's line keeps quantity 5 and remaining quantity 1.
        QCOMPARE(SorMezo(a, QStringLiteral("Fs_FenmaradtMennyiseg")).toDouble(), 1.0);
        QCOMPARE(SorMezo(a, QStringLiteral("Fs_Mennyiseg")).toDouble(), 5.0);
        // B's remaining quantity grows by the same 1 as its quantity: 2 + (3 − 2) = 3.
        QCOMPARE(SorMezo(b, QStringLiteral("Fs_Mennyiseg")).toDouble(), 3.0);
        QCOMPARE(SorMezo(b, QStringLiteral("Fs_FenmaradtMennyiseg")).toDouble(), 3.0);
        // A's reservation still holds only its own line; B's new item did not land there.
        QCOMPARE(Szam(QStringLiteral("select count(*) from %1 where Fs_Foglalas_azon = %2")
                          .arg(U(QStringLiteral("foglalas_sorok")))
                          .arg(MunkalapFoglalasa(QStringLiteral("A")))),
                 1);
        QCOMPARE(KetiranyuKapcsolat(QStringLiteral("B")), 2);
    }

    // A line's remaining quantity moves by the change of its quantity only
    // (never below nothing); the remark follows the item.
    void maradekMennyiseg_data()
    {
        // Each row starts from quantity 5 with remaining quantity 1, so 4 have been issued. More:
        // 1 + (7 − 5) = 3. Unchanged: 1 + 0 = 1. Less than issued: 1 + (2 − 5) = −2, held at 0.
        QTest::addColumn<double>("uj");
        QTest::addColumn<double>("maradek");
        QTest::newRow("more") << 7.0 << 3.0;
        QTest::newRow("unchanged") << 5.0 << 1.0;
        QTest::newRow("less than issued") << 2.0 << 0.0;
    }

    void maradekMennyiseg()
    {
        QFETCH(double, uj);
        QFETCH(double, maradek);
        Munkalap(QStringLiteral("M7"));
        const qint64 t = Tetel(QStringLiteral("M7"), p1, QStringLiteral("Bélelőcső 130"), 5, QStringLiteral("T"));
        QVERIFY(Letrehoz(QStringLiteral("M7")));
        // Without a where clause this sets every line, but after init M7's line is the only one.
        tdb->exec(QStringLiteral("update %1 set Fs_FenmaradtMennyiseg = 1").arg(U(QStringLiteral("foglalas_sorok"))));
        // Quantity and remark change on the worksheet side only, and the push must carry both
        // across.
        tdb->exec(QStringLiteral("update munkalap_tetelek set mt_mennyiseg = ?, mt_Megjegyzes = 'új' where mt_azon = ?"), {uj, t});
        QVERIFY(FoglalasModositasRaktarban(nullptr, QStringLiteral("M7")));
        QCOMPARE(SorMezo(t, QStringLiteral("Fs_Mennyiseg")).toDouble(), uj);
        QCOMPARE(SorMezo(t, QStringLiteral("Fs_FenmaradtMennyiseg")).toDouble(), maradek);
        QCOMPARE(SorMezo(t, QStringLiteral("Fs_Megjegyzes")).toString(), QStringLiteral("új"));
    }

    // Without a reservation of its own a push stops with a message; no
    // line lands in another worksheet's reservation.
    void nincsFoglalas_data()
    {
        QTest::addColumn<QString>("szam");
        // In the first row M8 has neither a number nor a linked item. In the second row its number
        // points at a reservation that does not exist.
        QTest::newRow("no number, no reserved item") << QString();
        QTest::newRow("number of a reservation that is gone") << QStringLiteral("99999");
    }

    void nincsFoglalas()
    {
        QFETCH(QString, szam);
        // R's reservation is made first, so a wrongly placed line would have somewhere to land.
        Munkalap(QStringLiteral("R"));
        Tetel(QStringLiteral("R"), p1, QStringLiteral("Bélelőcső 130"), 1, QStringLiteral("T"));
        QVERIFY(Letrehoz(QStringLiteral("R")));
        Munkalap(QStringLiteral("M8"));
        if (!szam.isEmpty())
            tdb->exec(QStringLiteral("update munkalap set munkalap_RaktarFoglalasAzon = ? where munkalap_azon = 'M8'"), {szam});
        Tetel(QStringLiteral("M8"), p2, QStringLiteral("Esővédő kalap"), 1, QStringLiteral("T"));
        Dialogs::clear();
        // The push returns false with one information message, and the line and head counts stay
        // those of R.
        QVERIFY(!FoglalasModositasRaktarban(nullptr, QStringLiteral("M8")));
        QCOMPARE(Uzenetek(Dialogs::Kind::Information),
                 QStringList{QStringLiteral("Ehhez a munkalaphoz nem található foglalás a Raktár programban.")});
        QCOMPARE(Sorok(), 1);
        QCOMPARE(Foglalasok(), 1);
    }

    // The pull: quantities come back, a line made in the warehouse becomes
    // an item linked both ways, once; lines of other reservations stay there.
    void visszahuzas()
    {
        Munkalap(QStringLiteral("M9"));
        const qint64 t = Tetel(QStringLiteral("M9"), p1, QStringLiteral("Bélelőcső 130"), 2, QStringLiteral("T"));
        QVERIFY(Letrehoz(QStringLiteral("M9")));
        const int foglalas = MunkalapFoglalasa(QStringLiteral("M9"));
        const QString sorok = U(QStringLiteral("foglalas_sorok"));
        // The warehouse raises the existing line to 4. Two unlinked lines are then added by hand:
        // one in this reservation with VAT 18, and one in a reservation numbered 1000 higher.
        tdb->exec(QStringLiteral("update %1 set Fs_Mennyiseg = 4").arg(sorok));
        tdb->exec(QStringLiteral("insert into %1 (Fs_Foglalas_azon, Fs_Termek_azon, Fs_Termek_Megnevezes, Fs_Mennyiseg, "
                                 "Fs_FenmaradtMennyiseg, Fs_IdegenAdatbazisAzon, Fs_Afa) values (?, ?, 'Kéményseprő kefe', 6, 6, 0, 18), "
                                 "(?, ?, 'Másik foglalásé', 1, 1, 0, 27)")
                      .arg(sorok),
                  {foglalas, p3, foglalas + 1000, p2});

        // The question is declined, so the call returns false and the item keeps quantity 2.
        valaszok = {false};
        QVERIFY(!FoglalasFrissitesRaktarbol(nullptr, QStringLiteral("M9")));
        QCOMPARE(Uzenetek(Dialogs::Kind::Question),
                 QStringList{QStringLiteral("Valóban frissíteni szeretné az adatokat a Raktár programból a Fumaro programba?\n"
                                            "Ez az tétel sorok törlését is okozhatja!")});
        QCOMPARE(Ertek(QStringLiteral("select mt_mennyiseg from munkalap_tetelek where mt_azon = ?"), {t}).toDouble(), 2.0);

        // The pull runs twice. The second run must find the new line already linked and add no
        // third item; after each run the first item has 4 and both items are linked both ways.
        for (int i = 0; i < 2; ++i) {
            QVERIFY(FoglalasFrissitesRaktarbol(nullptr, QStringLiteral("M9")));
            QCOMPARE(Ertek(QStringLiteral("select mt_mennyiseg from munkalap_tetelek where mt_azon = ?"), {t}).toDouble(), 4.0);
            QCOMPARE(Szam(QStringLiteral("select count(*) from munkalap_tetelek")), 2);
            QCOMPARE(KetiranyuKapcsolat(QStringLiteral("M9")), 2);
        }
        // The pulled item takes its texts, article numbers, unit, tariff code and class from
        // product p3, and its quantity 6 and VAT 18 from the line. Its price, 2500, equals the
        // purchase price inserted for p3.
        QSqlQuery q = tdb->exec(QStringLiteral("select mt_Termek_Megnevezes, mt_Termek_Megnevezes2, mt_TermekCikkszam, mt_Termek_SajatCikkSzam,\n"
                                               "  mt_Termek_egysegar, mt_mennyiseg, mt_Termek_AfaKulcs, mt_Termek_MennyisegiEgyseg, mt_ITJ,\n"
                                               "  mt_Termek_Osztalyozas from munkalap_tetelek where mt_azon <> ?"),
                                {t});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString().trimmed(), QStringLiteral("Kéményseprő kefe"));
        QCOMPARE(q.value(1).toString().trimmed(), QStringLiteral("Kéményseprő kefe (saját)"));
        QCOMPARE(q.value(2), p3);
        QCOMPARE(q.value(3).toString(), QStringLiteral("S-Kém"));
        QCOMPARE(q.value(4).toDouble(), 2500.0);
        QCOMPARE(q.value(5).toDouble(), 6.0);
        QCOMPARE(q.value(6).toInt(), 18);
        QCOMPARE(q.value(7).toString(), QStringLiteral("db"));
        QCOMPARE(q.value(8).toString().trimmed(), QStringLiteral("7321"));
        QCOMPARE(q.value(9).toString(), QStringLiteral("T"));
        // Only the other reservation's line is still unlinked.
        QCOMPARE(Szam(QStringLiteral("select count(*) from %1 where Fs_IdegenAdatbazisAzon = 0").arg(sorok)), 1);
    }

    // A warehouse line whose texts do not fit an item is named and nothing
    // is pulled (nor cut short).
    void visszahuzasTulHosszu()
    {
        Munkalap(QStringLiteral("M12"));
        const qint64 t = Tetel(QStringLiteral("M12"), p1, QStringLiteral("Bélelőcső 130"), 2, QStringLiteral("T"));
        QVERIFY(Letrehoz(QStringLiteral("M12")));
        // 81 copies of one character, too long for the item's texts.
        const QString hosszu = QString(81, QChar(0x151));
        // The existing line also changes to 5, so the check below shows that it was not pulled
        // either.
        tdb->exec(QStringLiteral("update %1 set Fs_Mennyiseg = 5").arg(U(QStringLiteral("foglalas_sorok"))));
        tdb->exec(QStringLiteral("insert into %1 (Fs_Foglalas_azon, Fs_Termek_azon, Fs_Termek_Megnevezes, Fs_Mennyiseg, "
                                 "Fs_IdegenAdatbazisAzon) values (?, ?, ?, 1, 0)")
                      .arg(U(QStringLiteral("foglalas_sorok"))),
                  {MunkalapFoglalasa(QStringLiteral("M12")), p2, hosszu});
        Dialogs::clear();
        // The call gives one warning naming the text and returns false, and no item is added or
        // changed, so nothing at all is pulled.
        QVERIFY(!FoglalasFrissitesRaktarbol(nullptr, QStringLiteral("M12")));
        const QStringList figyelmeztetesek = Uzenetek(Dialogs::Kind::Warning);
        QCOMPARE(figyelmeztetesek.size(), 1);
        QVERIFY(figyelmeztetesek.at(0).contains(hosszu));
        QCOMPARE(Szam(QStringLiteral("select count(*) from munkalap_tetelek")), 1);
        QCOMPARE(Ertek(QStringLiteral("select mt_mennyiseg from munkalap_tetelek where mt_azon = ?"), {t}).toDouble(), 2.0);
    }

    // A new warehouse customer: its number comes back; a name already there
    // is asked about, and declining makes nothing. A customer taken back is
    // gone, unless something was reserved under it meanwhile.
    void ugyfelLetrehozas()
    {
        // Every field of the customer is filled, and all of them are checked in the warehouse row
        // below.
        const TRaktarUgyfel u{QStringLiteral("Fehér Zsuzsanna"), QStringLiteral("2000"), QStringLiteral("Szentendre"),
                              QStringLiteral("Dunakorzó 9."), QStringLiteral("Fehér"), QStringLiteral("+36 30 991 2040")};
        // The call returns the new customer number, and no 'Rendben' message appears yet.
        const std::optional<int> cnr = UgyfelLetrehozasRaktarban(nullptr, u);
        QVERIFY(cnr && *cnr > 0);
        // "Rendben" is the caller's, once its own side is written too
        QCOMPARE(Uzenetek(Dialogs::Kind::Information), QStringList());
        QCOMPARE(Szam(QStringLiteral("select count(*) from %1 where CEGADAT_CNR = %2 and CEGADAT_TIPUS = 1 and "
                                     "CEGADAT_CEGNEV = 'Fehér Zsuzsanna' and CEGADAT_IRANYITOSZAM = '2000' and "
                                     "CEGADAT_VAROS = 'Szentendre' and CEGADAT_UTCA = 'Dunakorzó 9.' and "
                                     "CEGADAT_KAPUCSENGO = 'Fehér' and CEGADAT_FOTELEFON = '+36 30 991 2040'")
                          .arg(U(QStringLiteral("cegadat")))
                          .arg(*cnr)),
                 1);

        // The same name again brings one question titled Figyelmeztetés. No returns no number and
        // creates nothing.
        Dialogs::clear();
        valaszok = {false};
        QVERIFY(!UgyfelLetrehozasRaktarban(nullptr, u));
        QCOMPARE(Dialogs::messages().size(), 1);
        QCOMPARE(Dialogs::messages().at(0).title, QStringLiteral("Figyelmeztetés"));
        QCOMPARE(Dialogs::messages().at(0).text,
                 QStringLiteral("Már létezik ilyen nevű ügyfél a Raktár programban!\nMégis létre szeretné hozni?"));
        QCOMPARE(Ugyfelek(), 1);

        // Yes creates a second customer with its own number.
        valaszok = {true};
        const std::optional<int> masik = UgyfelLetrehozasRaktarban(nullptr, u);
        QVERIFY(masik && *masik != *cnr);
        QCOMPARE(Ugyfelek(), 2);

        // The second customer has no reservation and is deleted. Once a reservation refers to the
        // first customer, deleting that one returns false and the customer stays.
        QVERIFY(UgyfelTorlesRaktarbol(*masik));
        QCOMPARE(Ugyfelek(), 1);
        tdb->exec(QStringLiteral("insert into %1 (Foglalas_Cnr, Foglalas_Ceg_nev, Foglalas_raktarkod) values (%2, 'x', 0)")
                      .arg(U(QStringLiteral("foglalas")))
                      .arg(*cnr));
        QVERIFY(!UgyfelTorlesRaktarbol(*cnr));
        QCOMPARE(Ugyfelek(), 1);
    }

    // The warehouse database's name comes from an INI file: anything but a
    // plain name is reported and nothing runs.
    void rosszRaktarNev_data()
    {
        QTest::addColumn<QString>("nev");
        // Each name holds something other than letters, digits and underscore: a backtick followed
        // by a statement, a hyphen, an accented letter, or a blank.
        QTest::newRow("statement inside") << QStringLiteral("uzlet`; drop database kemeny; --");
        QTest::newRow("hyphen") << QStringLiteral("uzlet-2");
        QTest::newRow("accented letter") << QStringLiteral("üzlet");
        QTest::newRow("blank inside") << QStringLiteral("uzlet 2");
    }

    void rosszRaktarNev()
    {
        QFETCH(QString, nev);
        Munkalap(QStringLiteral("M10"));
        const qint64 t = Tetel(QStringLiteral("M10"), p1, QStringLiteral("Bélelőcső 130"), 2, QStringLiteral("T"));
        // A valid reservation is made first, then the worksheet quantity changes to 8. A push or
        // pull that did run would show in one of the two values checked at the end.
        QVERIFY(Letrehoz(QStringLiteral("M10")));
        tdb->exec(QStringLiteral("update munkalap_tetelek set mt_mennyiseg = 8"));
        // The open connection stays; only the name in the INI changes. The name must therefore be
        // refused before anything runs.
        IniIr(nev);
        Dialogs::clear();
        QVERIFY(!FoglalasModositasRaktarban(nullptr, QStringLiteral("M10")));
        QVERIFY(!FoglalasFrissitesRaktarbol(nullptr, QStringLiteral("M10")));
        const QStringList figyelmeztetesek = Uzenetek(Dialogs::Kind::Warning);
        // There are two warnings, one for each call. The first quotes the name and says that only
        // letters, digits and underscore are allowed.
        QCOMPARE(figyelmeztetesek.size(), 2);
        QVERIFY(figyelmeztetesek.at(0).contains(QStringLiteral("\"%1\"").arg(nev)));
        QVERIFY(figyelmeztetesek.at(0).contains(QStringLiteral("csak betűt, számjegyet és aláhúzásjelet")));
        // The line still has 2 and the item still has 8, so neither direction ran.
        QCOMPARE(SorMezo(t, QStringLiteral("Fs_Mennyiseg")).toDouble(), 2.0);
        QCOMPARE(Ertek(QStringLiteral("select mt_mennyiseg from munkalap_tetelek")).toDouble(), 8.0);
    }

    // With the warehouse closed, the link says so and writes nothing; the
    // customer choice lists the program's own register.
    void zartKapcsolat()
    {
        // While the warehouse is open, the customer list uses type 1 customers.
        QVERIFY(UgyfelListaSql().contains(QStringLiteral("CEGADAT_TIPUS = 1")));
        Munkalap(QStringLiteral("M11"));
        Tetel(QStringLiteral("M11"), p1, QStringLiteral("Bélelőcső 130"), 2, QStringLiteral("T"));
        // The connection is closed here, and the next init reopens it.
        ConnectionRaktar().close();
        QVERIFY(!Letrehoz(QStringLiteral("M11")));
        QVERIFY(!FoglalasFrissitesRaktarbol(nullptr, QStringLiteral("M11")));
        QVERIFY(!UgyfelLetrehozasRaktarban(nullptr, TRaktarUgyfel{QStringLiteral("X"), {}, {}, {}, {}, {}}));
        // Each of the three calls reports the missing connection once.
        QCOMPARE(Uzenetek(Dialogs::Kind::Information),
                 QStringList(3, QStringLiteral("Nincs kapcsolat a Raktár program adatbázisával.")));
        // With the warehouse closed, the list switches to the program's own register with type
        // 'V'.
        QVERIFY(UgyfelListaSql().contains(QStringLiteral("CEGADAT_TIPUS = 'V'")));
        QCOMPARE(Foglalasok(), 0);
        QCOMPARE(Ugyfelek(), 0);
    }
};

QTEST_MAIN(TstRaktarFoglalas)
#include "tst_raktarfoglalas.moc"
