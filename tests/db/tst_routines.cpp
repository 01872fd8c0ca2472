// Contracts of the stored routines the client calls by name.
#include "testdatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

// All slots share the one database made in initTestCase, so rows from earlier slots and data rows
// stay; slots that depend on exact contents delete their rows first, and data-driven slots use
// distinct keys.
class TstRoutines : public QObject
{
    Q_OBJECT

private:
    TestDatabase *m_db = nullptr;
    // Gives the helpers and slots const access to the shared database; m_db is set in initTestCase
    // before any other slot runs.
    const TestDatabase &db() const { return *m_db; }

    // Runs select <expr> with the binds and returns the scalar as text; a SQL NULL becomes a null
    // QString, which QCOMPARE treats as equal to an empty expected value.
    QString call(const QString &expr, const QVariantList &binds = {}) const
    {
        const QVariant v = db().scalar(QStringLiteral("select ") + expr, binds);
        return v.isNull() ? QString() : v.toString();
    }
    // Inserts a worksheet with azon, fazis, osszeg and rezsi. rezsi defaults to an invalid
    // QVariant, which Qt binds as SQL NULL; the null osszeg rows of costAnalysisSentinels rely on
    // the same binding.
    void insertWorksheet(const QString &azon, const QString &fazis, const QVariant &osszeg,
                         const QVariant &rezsi = QVariant())
    {
        db().exec(QStringLiteral("insert into munkalap (munkalap_azon, munkalap_fazis, munkalap_vallalasi_osszeg,"
                                 " munkalap_AktRezsiOrakoltseg) values (?, ?, ?, ?)"),
                  {azon, fazis, osszeg, rezsi});
    }

private slots:
    void initTestCase()
    {
        m_db = new TestDatabase(QStringLiteral("routines"));
        REQUIRE_TEST_DB(*m_db);
    }
    void cleanupTestCase() { delete m_db; }

    void settings_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << "AktRezsiOrakoltseg" << "4500";
        QTest::newRow("apostrophe in name") << "Ügyfél's kedvenc" << "it's \"quoted\"";
        QTest::newRow("accents") << "Árajánlat fejlécek" << "árvíztűrő tükörfúrógép";
        QTest::newRow("empty value") << "UresErtek" << "";
        // A value of 70000 characters, which must be stored and read back whole.
        QTest::newRow("long value") << "HosszuErtek" << QString(70000, QLatin1Char('x'));
    }
    void settings()
    {
        QFETCH(QString, name);
        QFETCH(QString, value);
        // Each row's name must be new: a missing setting reads "-1" from GetEgyBeallitas but empty
        // from GetBeallitas.
        QCOMPARE(call(QStringLiteral("GetEgyBeallitas(?)"), {name}), QStringLiteral("-1"));
        QVERIFY(call(QStringLiteral("GetBeallitas(?)"), {name}).isEmpty());

        // A first value is written before the row's value, so the second SetEgyBeallitas must
        // replace an existing entry.
        db().exec(QStringLiteral("call SetEgyBeallitas(?, ?)"), {name, QStringLiteral("elso")});
        QCOMPARE(call(QStringLiteral("GetEgyBeallitas(?)"), {name}), QStringLiteral("elso"));

        db().exec(QStringLiteral("call SetEgyBeallitas(?, ?)"), {name, value});
        QCOMPARE(call(QStringLiteral("GetEgyBeallitas(?)"), {name}), value);
        QCOMPARE(call(QStringLiteral("GetBeallitas(?)"), {name}), value);
        // replaced, not added
        QCOMPARE(db().scalar(QStringLiteral("select count(*) from beallitasok where beallitasok_megnevezes = ?"),
                             {name}).toInt(), 1);
    }

    void settingNameAsDoubledQuoteLiteral()
    {
        // The client passes names as single-quoted literals with inner quotes doubled.
        db().exec(QStringLiteral("call SetEgyBeallitas('O''Brien beállítás', 'ok')"));
        // The quoted literal 'O''Brien beállítás' and the bound string O'Brien beállítás must
        // reach the same row.
        QCOMPARE(call(QStringLiteral("GetEgyBeallitas('O''Brien beállítás')")), QStringLiteral("ok"));
        QCOMPARE(call(QStringLiteral("GetEgyBeallitas(?)"), {QStringLiteral("O'Brien beállítás")}),
                 QStringLiteral("ok"));
    }

    void settingNamesIgnoreCase()
    {
        db().exec(QStringLiteral("call SetEgyBeallitas('Sajat_Cegnev', 'Kormos Kft.')"));
        // A lookup by a differently cased name finds the row written as Sajat_Cegnev.
        QCOMPARE(call(QStringLiteral("GetEgyBeallitas('sajat_cegnev')")), QStringLiteral("Kormos Kft."));
    }

    void settingWithNullValueExists()
    {
        db().exec(QStringLiteral("insert into beallitasok (beallitasok_megnevezes, beallitasok_ertek) values ('NullosErtek', null)"));
        // A row whose value is NULL yields NULL, a null QString from call, not the "-1" of a
        // missing name.
        QCOMPARE(call(QStringLiteral("GetEgyBeallitas('NullosErtek')")), QString());
    }

    void emptySettingNameRefused()
    {
        // A query on the admin connection is used directly so the failed call's error text can be
        // read.
        QSqlQuery q(db().admin());
        QVERIFY(!q.exec(QStringLiteral("call SetEgyBeallitas('', 'x')")));
        QVERIFY(q.lastError().text().contains(QStringLiteral("nem lehet üres")));
    }

    void writeNaplo()
    {
        // naplozas is emptied so the two entries below are the only rows, read back in naplo_azon
        // order.
        db().exec(QStringLiteral("delete from naplozas"));
        // The strings are double-quoted SQL literals; as the checks below show, arguments 4 and 5
        // end up in naplo_hivatkozasi_szam and naplo_hivatkozasi_szam_parent.
        db().exec(QStringLiteral("call WriteNaplo(\"Munkalap\",\"Felvitel(Kémény)\",\"kovacs\",\"17\",\"2026-000003\",\"\",\"\")"));
        db().exec(QStringLiteral("call WriteNaplo(\"Munkalap\",\"Törlés(Munkalap)\",\"kovacs\",\"2026-000003\",\"\",\"\",\"\")"));
        QSqlQuery q = db().exec(QStringLiteral(
            "select naplo_kategoria, naplo_kategoria_kifejtett, naplo_felhasznalo_neve, naplo_hivatkozasi_szam,"
            " naplo_hivatkozasi_szam_parent, timestampdiff(second, naplo_idobelyeg, now()) from naplozas order by naplo_azon"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("Munkalap"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("Felvitel(Kémény)"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("kovacs"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("17"));
        QCOMPARE(q.value(4).toString(), QStringLiteral("2026-000003"));
        // The sixth column is the seconds between the stored time stamp and now(); a result within
        // 5 either way means it was set at insert time.
        QVERIFY(qAbs(q.value(5).toInt()) <= 5); // server time stamp
        QVERIFY(q.next());
        QCOMPARE(q.value(1).toString(), QStringLiteral("Törlés(Munkalap)"));
        // The second entry was given an empty fifth argument, and that field reads back empty.
        QCOMPARE(q.value(4).toString(), QString());
        QVERIFY(!q.next());
    }

    void cityFromPostcode_data()
    {
        QTest::addColumn<QString>("irszam");
        QTest::addColumn<QString>("expected");
        QTest::newRow("known") << "1051" << "Budapest";
        QTest::newRow("blanks around") << " 6720 " << "Szeged";
        QTest::newRow("unknown") << "9999" << "";
        QTest::newRow("empty") << "" << "";
        // 2000 belongs to both Szentendre and Pomáz; the test pins Pomáz as the answer.
        QTest::newRow("two cities share it") << "2000" << "Pomáz";
    }
    void cityFromPostcode()
    {
        // The varos table is reset for every data row, so rows never pile up between rows.
        db().exec(QStringLiteral("delete from varos"));
        db().exec(QStringLiteral("insert into varos (Varos_nev, Varos_irszam) values"
                                 " ('Budapest','1051'), ('Szeged','6720'), ('Szentendre','2000'), ('Pomáz','2000')"));
        QFETCH(QString, irszam);
        QFETCH(QString, expected);
        QCOMPARE(call(QStringLiteral("GetVarosFromIrszam(?)"), {irszam}), expected);
    }

    void chimneyTotalHeight()
    {
        db().exec(QStringLiteral(
            "insert into kemeny (kemeny_azon, kemeny_munkalap_azon, kemeny_teljes_hossz, kemeny_koromzsakszakasz_magassag,"
            " kemeny_futott_ter_magassag, kemeny_tetonkivuli_magassag, kemeny_bekotesi_szint_magassag,"
            " kemeny_padlaster_magassag, kemeny_toldo_magassag) values"
            " (901, '2026-000900', 12.5, 0.5, 3, 1.5, 0.25, 2, null),"
            " (902, '2026-000900', null, null, null, null, null, null, null)"));
        db().exec(QStringLiteral("call SetEgyBeallitas('IsKemenyTeljesHosszCalcSzamolas', '1')"));
        // With the setting at 1, chimney 901 gives 7.25 = 0.5 + 3 + 1.5 + 0.25 + 2, its five
        // section heights, with the NULL kemeny_toldo_magassag adding nothing. Chimney 902, with
        // only NULLs, gives 0.
        QCOMPARE(call(QStringLiteral("GetKemenyTeljesMagassag(901)")).toDouble(), 7.25);
        QCOMPARE(call(QStringLiteral("GetKemenyTeljesMagassag(902)")).toDouble(), 0.0);
        db().exec(QStringLiteral("call SetEgyBeallitas('IsKemenyTeljesHosszCalcSzamolas', '0')"));
        // With the setting at 0, the stored kemeny_teljes_hossz of 12.5 is returned instead; an
        // all-NULL row still gives 0, not NULL.
        QCOMPARE(call(QStringLiteral("GetKemenyTeljesMagassag(901)")).toDouble(), 12.5);
        QCOMPARE(call(QStringLiteral("GetKemenyTeljesMagassag(902)")).toDouble(), 0.0);
        QVERIFY(call(QStringLiteral("GetKemenyTeljesMagassag(-5)")).isEmpty()); // no such chimney
    }

    void rowNumbering()
    {
        QSqlQuery q(db().admin());
        // set @i and the select must run on the same QSqlQuery, because @i is a session variable
        // of that connection; starting at 1, the three rows are numbered 1, 2 and 3.
        QVERIFY(q.exec(QStringLiteral("set @i = 1")));
        QVERIFY(q.exec(QStringLiteral("select szamnovel(@i) sorszam, x from"
                                      " (select 'a' x union all select 'b' union all select 'c') t")));
        QStringList got;
        while (q.next())
            got << q.value(0).toString() + q.value(1).toString();
        QCOMPARE(got, (QStringList{"1a", "2b", "3c"}));
    }

    void lookupCodes()
    {
        // The three code lists are cleared so rows from earlier slots or runs do not shift the
        // expected numbers.
        db().exec(QStringLiteral("delete from torzs where torzs_azon1 in ('HELY','KESZ_TIPUS','UJLISTA')"));
        db().exec(QStringLiteral("insert into torzs values ('HELY','1','Konyha'), ('HELY','7','Fürdőszoba'),"
                                 " ('HELY','X1','Pince'), ('KESZ_TIPUS','3','Kondenzációs')"));
        QSqlQuery q(db().admin());
        QVERIFY(q.prepare(QStringLiteral("Select torzs_azon_general(:Azon1) Azon2")));
        q.bindValue(QStringLiteral(":Azon1"), QStringLiteral("HELY"));
        QVERIFY(q.exec() && q.next());
        // HELY holds 1, 7 and the non-numeric X1, and the expected first code is 8 = 7 + 1.
        QCOMPARE(q.value(QStringLiteral("Azon2")).toString(), QStringLiteral("8"));
        // a second start gives the next one, although nothing was saved
        QCOMPARE(call(QStringLiteral("torzs_azon_general('HELY')")), QStringLiteral("9"));
        // KESZ_TIPUS holds 3, so the next code is 4; UJLISTA has no rows, so it starts at 1.
        QCOMPARE(call(QStringLiteral("torzs_azon_general('KESZ_TIPUS')")), QStringLiteral("4"));
        QCOMPARE(call(QStringLiteral("torzs_azon_general('UJLISTA')")), QStringLiteral("1"));
        // a code typed in by hand above the counter is skipped
        db().exec(QStringLiteral("insert into torzs values ('UJLISTA','2','Kézzel')"));
        // After 1 was issued for UJLISTA and 2 was typed in, the generator skips 2 and gives 3.
        QCOMPARE(call(QStringLiteral("torzs_azon_general('UJLISTA')")), QStringLiteral("3"));
        // A NULL list name gives NULL, which call turns into an empty string.
        QVERIFY(call(QStringLiteral("torzs_azon_general(null)")).isEmpty());
    }

    void lookupCodeListFull()
    {
        // Once TELE holds 99999, the generator must refuse with an error containing betelt.
        db().exec(QStringLiteral("insert into torzs values ('TELE','99999','Utolsó')"));
        QSqlQuery q(db().admin());
        QVERIFY(!q.exec(QStringLiteral("select torzs_azon_general('TELE')")));
        QVERIFY(q.lastError().text().contains(QStringLiteral("betelt")));
    }

    void costAnalysisSentinels_data()
    {
        QTest::addColumn<QString>("fazis");
        QTest::addColumn<QVariant>("osszeg");
        QTest::addColumn<QString>("expected");
        // Per these rows: no or zero price while not Lezart gives -111.111, Lezart with no or zero
        // price gives -222.222, and a price while not Lezart gives -333.333.
        QTest::newRow("no price, not closed") << "Megrendelt" << QVariant() << "-111.111";
        QTest::newRow("zero price, not closed") << "Tartozik" << QVariant(0) << "-111.111";
        QTest::newRow("closed, no price") << "Lezart" << QVariant() << "-222.222";
        QTest::newRow("closed, zero price") << "Lezart" << QVariant(0) << "-222.222";
        QTest::newRow("price, not closed") << "Folyamatban" << QVariant(150000) << "-333.333";
    }
    void costAnalysisSentinels()
    {
        QFETCH(QString, fazis);
        QFETCH(QVariant, osszeg);
        QFETCH(QString, expected);
        static int sorszam = 0;
        // A static counter gives each data row its own worksheet, e.g. "2025-9" + "00001" =
        // 2025-900001 for the first row, since worksheets from earlier data rows remain in the
        // shared database.
        const QString azon = QStringLiteral("2025-9%1").arg(++sorszam, 5, 10, QLatin1Char('0'));
        insertWorksheet(azon, fazis, osszeg);
        // This connection's report rows are cleared first; after a sentinel result the report
        // table is expected to hold no rows at all.
        db().exec(QStringLiteral("call SetKoltsegElemzesUrites()"));
        QCOMPARE(call(QStringLiteral("GetEgyMunkalapKoltsegElemzes(?)"), {azon}), expected);
        QCOMPARE(db().scalar(QStringLiteral("select count(*) from y_jelentes_munkalap_elemzes")).toInt(), 0);
    }

    void costAnalysisUnknownWorksheet()
    {
        // An id with no worksheet gives the same value as a worksheet that has no price and is not
        // Lezart.
        QCOMPARE(call(QStringLiteral("GetEgyMunkalapKoltsegElemzes('nincs-ilyen')")), QStringLiteral("-111.111"));
    }

    void costAnalysisResult()
    {
        const QString azon = QStringLiteral("2025-000777");
        insertWorksheet(azon, QStringLiteral("Lezart"), 500000, 4000);
        // One item has a NULL labour charge and another a NULL unit price; those NULLs count as 0
        // in the 66000 below.
        db().exec(QStringLiteral("insert into munkalap_tetelek (mt_munkalap_azon, mt_Termek_egysegar, mt_Termek_munkadij, mt_mennyiseg)"
                                 " values (?, 10000, 2500, 4), (?, 1000, null, 10), (?, null, 3000, 2)"),
                  {azon, azon, azon});
        // two execution appointments: 3 h with two crew members, 1.5 h with one; a survey does not count
        db().exec(QStringLiteral("insert into naptar (ID, Start, Finish, SajatTipus, munkalap_azon) values"
                                 " (7001, '2025-03-03 08:00', '2025-03-03 11:00', 'MunkalapEsemeny', ?),"
                                 " (7002, '2025-03-04 08:00', '2025-03-04 09:30', 'MunkalapEsemeny', ?),"
                                 " (7003, '2025-03-01 08:00', '2025-03-01 18:00', 'MunkalapFelmeres', ?)"),
                  {azon, azon, azon});
        // Crew rows per appointment: 7001 has two members, 7002 has one, and the survey 7003 has
        // one that must not be counted.
        db().exec(QStringLiteral("insert into naptar_munkalap_legenyseg (nml_naptarazon, nml_legenysegazon, nml_munkalap_azon)"
                                 " values (7001, 1, ?), (7001, 2, ?), (7002, 1, ?), (7003, 3, ?)"),
                  {azon, azon, azon, azon});
        db().exec(QStringLiteral("call SetKoltsegElemzesUrites()"));
        // items: 4*12500 + 10*1000 + 2*3000 = 66000; crew hours 3*2 + 1.5*1 = 7.5 -> 30000
        const QString answer = call(QStringLiteral("GetEgyMunkalapKoltsegElemzes(?)"), {azon});
        // Expenses are 66000 + 30000 = 96000, where 30000 = 7.5 crew hours × the rezsi of 4000;
        // the result is 500000 − 96000 = 404000.
        QCOMPARE(answer.toDouble(), 404000.0);
        // Only the row of this connection, selected by GetKapcsolatAzon(), is read; exactly one
        // row is expected.
        QSqlQuery q = db().exec(QStringLiteral(
            "select jme_munkalap_azon, jme_bevetel, jme_kiadas, jme_vegeredmeny from y_jelentes_munkalap_elemzes"
            " where jme_kapcsolat = GetKapcsolatAzon()"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), azon);
        QCOMPARE(q.value(1).toDouble(), 500000.0);
        QCOMPARE(q.value(2).toDouble(), 96000.0);
        QCOMPARE(q.value(3).toDouble(), 404000.0);
        QVERIFY(!q.next());
    }

    void costAnalysisConnectionsDoNotMix()
    {
        const QString azon = QStringLiteral("2025-000888");
        insertWorksheet(azon, QStringLiteral("Lezart"), 1000, 0);
        // A second connection, so each connection has its own GetKapcsolatAzon() value.
        QSqlDatabase other = db().openPeerAdmin(QStringLiteral("masik_felhasznalo"));
        QVERIFY(other.isOpen());
        {
            // The queries live in this block so both are gone before other is closed and its
            // connection removed.
            QSqlQuery a(db().admin()), b(other);
            QVERIFY(a.exec(QStringLiteral("call SetKoltsegElemzesUrites()")));
            QVERIFY(b.exec(QStringLiteral("call SetKoltsegElemzesUrites()")));
            QVERIFY(a.exec(QStringLiteral("select GetEgyMunkalapKoltsegElemzes('2025-000888')")));
            QVERIFY(b.exec(QStringLiteral("select GetEgyMunkalapKoltsegElemzes('2025-000888')")));
            // the second user empties its own rows only
            QVERIFY(b.exec(QStringLiteral("call SetKoltsegElemzesUrites()")));
            QVERIFY(a.exec(QStringLiteral("select count(*) from y_jelentes_munkalap_elemzes where jme_kapcsolat = GetKapcsolatAzon()")));
            QVERIFY(a.next());
            // a still has its one row after b's clear, and b has none.
            QCOMPARE(a.value(0).toInt(), 1);
            QVERIFY(b.exec(QStringLiteral("select count(*) from y_jelentes_munkalap_elemzes where jme_kapcsolat = GetKapcsolatAzon()")));
            QVERIFY(b.next());
            QCOMPARE(b.value(0).toInt(), 0);
        }
        other.close();
        QSqlDatabase::removeDatabase(QStringLiteral("masik_felhasznalo"));
    }

    void rights_data()
    {
        QTest::addColumn<int>("azon");
        QTest::addColumn<int>("jog");
        QTest::addColumn<int>("tipus");
        QTest::addColumn<QString>("expected");
        // Per the row names, tipus 0 asks for a user's own right and 1 for a group's; 9001 appears
        // only as a group row in felhasznalo_jogok.
        QTest::newRow("user right") << 501 << 4 << 0 << "1";
        QTest::newRow("user lacks right") << 501 << 5 << 0 << "0";
        QTest::newRow("group right") << 9001 << 5 << 1 << "1";
        QTest::newRow("group right is not a user right") << 9001 << 5 << 0 << "0";
        QTest::newRow("user right is not a group right") << 501 << 4 << 1 << "0";
        QTest::newRow("no rights at all") << 502 << 1 << 0 << "0";
        // User 503 has no row in felhasznalo_jogok, so its expected 1 does not come from that
        // table.
        QTest::newRow("administrator holds every right") << 503 << 13 << 0 << "1";
    }
    void rights()
    {
        // Both tables are reset for every data row, and users 501 to 503 are re-created before
        // their rights are inserted.
        db().exec(QStringLiteral("delete from felhasznalo_jogok"));
        db().exec(QStringLiteral("delete from felhasznalok where felhasznalo_azon in (501,502,503)"));
        db().exec(QStringLiteral("insert into felhasznalok (felhasznalo_azon, felhasznalo_loginnev) values"
                                 " (501,'kovacs'), (502,'nagy'), (503,'rendszergazda')"));
        db().exec(QStringLiteral("insert into felhasznalo_jogok (fj_felhasznalo_azon, fj_jogosultsag_azon, tipus) values"
                                 " (501, 4, 0), (9001, 5, 1)"));
        QFETCH(int, azon);
        QFETCH(int, jog);
        QFETCH(int, tipus);
        QFETCH(QString, expected);
        QCOMPARE(call(QStringLiteral("IsFelhasznaloiJog(?, ?, ?)"), {azon, jog, tipus}), expected);
    }

    void dataVisibility()
    {
        db().exec(QStringLiteral("delete from adat_lathatosag"));
        db().exec(QStringLiteral("delete from felhasznalo_jogok_adatlathatosag"));
        db().exec(QStringLiteral("delete from munkalap where munkalap_azon like '2024-%'"));
        // Rules 1 and 2 apply to Munkalap and rule 3 to Kemeny; each al_feltetel is an SQL
        // condition on that table's columns.
        db().exec(QStringLiteral("insert into adat_lathatosag (al_azon, al_mezonev_kiiras, al_tablanev, al_feltetel) values"
                                 " (1, 'Fontos munkalapok', 'Munkalap', 'munkalap_kategoria = 1'),"
                                 " (2, 'Lezárt munkák', 'Munkalap', 'munkalap_fazis = \"Lezart\"'),"
                                 " (3, 'Más tábla', 'Kemeny', 'kemeny_l_vegleges = 1')"));
        db().exec(QStringLiteral("insert into munkalap (munkalap_azon, munkalap_fazis, munkalap_kategoria) values"
                                 " ('2024-000001','Megrendelt',1), ('2024-000002','Lezart',0),"
                                 " ('2024-000003','Megrendelt',0), ('2024-000004','Lezart',null)"));
        // Returns the WHERE fragment for the user and the comma-joined 2024- worksheets left after
        // applying it; an empty fragment adds no condition.
        auto visible = [this](int user) {
            const QString where = call(QStringLiteral("GetFelhasznaloTablaLathatosagWhere(?, 'Munkalap')"), {user});
            QString sql = QStringLiteral("select group_concat(munkalap_azon order by munkalap_azon) from munkalap"
                                         " where munkalap_azon like '2024-%'");
            if (!where.isEmpty())
                sql += QStringLiteral(" and ") + where;
            return std::make_pair(where, db().scalar(sql).toString());
        };

        // none forbidden
        auto [w0, rows0] = visible(601);
        QCOMPARE(w0, QString());
        QCOMPARE(rows0, QStringLiteral("2024-000001,2024-000002,2024-000003,2024-000004"));
        QCOMPARE(call(QStringLiteral("IsNotFelhasznaloiAdatLathatosag(601, 1)")), QStringLiteral("0"));

        // one forbidden (another table's field does not count); NULL flag is not hidden
        db().exec(QStringLiteral("insert into felhasznalo_jogok_adatlathatosag (fja_felhasznalo_azon, fja_adatlathatosag_azon)"
                                 " values (601, 1), (601, 3)"));
        auto [w1, rows1] = visible(601);
        QVERIFY(!w1.isEmpty());
        // Forbidding rule 1 hides only 2024-000001 (kategoria 1). 2024-000004, with NULL
        // kategoria, stays, and the Kemeny rule 3 leaves the Munkalap list untouched.
        QCOMPARE(rows1, QStringLiteral("2024-000002,2024-000003,2024-000004"));
        QCOMPARE(call(QStringLiteral("IsNotFelhasznaloiAdatLathatosag(601, 1)")), QStringLiteral("1"));
        QCOMPARE(call(QStringLiteral("IsNotFelhasznaloiAdatLathatosag(601, 2)")), QStringLiteral("0"));

        // two forbidden
        db().exec(QStringLiteral("insert into felhasznalo_jogok_adatlathatosag (fja_felhasznalo_azon, fja_adatlathatosag_azon)"
                                 " values (601, 2)"));
        auto [w2, rows2] = visible(601);
        // Also forbidding rule 2 hides the Lezart rows 000002 and 000004, which leaves only
        // 000003.
        QCOMPARE(rows2, QStringLiteral("2024-000003"));
        // another user is not affected
        QCOMPARE(visible(602).first, QString());
    }

    void dataVisibilityWithoutTable()
    {
        // Options {false, false} give an install without adat_lathatosag, as checked next; the
        // routine must still answer with an empty fragment.
        TestDatabase bare(QStringLiteral("routines_bare"), TestDatabase::Options{false, false});
        REQUIRE_TEST_DB(bare);
        QCOMPARE(bare.scalar(QStringLiteral("select count(*) from information_schema.tables"
                                            " where table_schema = database() and table_name = 'adat_lathatosag'")).toInt(), 0);
        QCOMPARE(bare.scalar(QStringLiteral("select GetFelhasznaloTablaLathatosagWhere(1, 'Munkalap')")).toString(), QString());
    }

    void warehouseFunctions_data()
    {
        QTest::addColumn<QString>("expr");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nulla null") << "nulla(null)" << "0";
        QTest::newRow("nulla blank") << "nulla('  ')" << "0";
        QTest::newRow("nulla number") << "nulla(12.5)" << "12.5";
        // For product 1, 10000 × 1.30 = 13000.00 net and 13000 × 1.27 = 16510.00 gross; the text
        // after # repeats the third argument and the product number.
        QTest::newRow("net price") << "EladasiArKiszamolStr('15', 1, '2')" << "13000.00#2#1";
        QTest::newRow("gross price") << "EladasiArKiszamolStr('15', 1, '1')" << "16510.00#1#1";
        // For product 2, 9.5 × 1.30 = 12.35.
        QTest::newRow("margin rounds") << "EladasiArKiszamolStr('15', 2, '2')" << "12.35#2#2";
        // A product missing from termek gives 0#.
        QTest::newRow("unknown product") << "EladasiArKiszamolStr('15', 999, '2')" << "0#";
    }
    void warehouseFunctions()
    {
        QFETCH(QString, expr);
        QFETCH(QString, expected);
        const QString u = db().uzletName();
        // termek in the other schema is refilled for every data row, with 30 in
        // Termek_ArresSzazalek and 27 in Termek_Afa.
        db().exec(QStringLiteral("delete from `%1`.termek").arg(u));
        db().exec(QStringLiteral("insert into `%1`.termek (Termek_Azonosito, Termek_Megnevezes, Termek_BeszerzesiAr,"
                                 " Termek_ArresSzazalek, Termek_Afa) values (1, 'Bélelőcső', 10000, 30, 27),"
                                 " (2, 'Bilincs', 9.5, 30, 27)").arg(u));
        const QVariant v = db().scalar(QStringLiteral("select `%1`.").arg(u) + expr);
        QCOMPARE(v.toString(), expected);
    }
};

QTEST_GUILESS_MAIN(TstRoutines)
#include "tst_routines.moc"
