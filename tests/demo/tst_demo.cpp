// The demo databases: complete, consistent, and usable by every window.
#include "testdatabase.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

// Qt Test suite run against the database named "demo". Each private slot checks one area of the
// demo data, mostly by counting the rows that break a rule and expecting zero, so a failure
// reports how many rows are wrong rather than which ones. Qt runs the slots in declaration order,
// between initTestCase and cleanupTestCase.
class TstDemo : public QObject
{
    Q_OBJECT

    TestDatabase *m_db = nullptr;
    // Dereferences m_db without a check, so every helper that uses it is valid only after
    // initTestCase has created the object and before cleanupTestCase deletes it.
    const TestDatabase &db() const { return *m_db; }
    // Runs a query that yields one value and converts it to int. The binds fill the '?'
    // placeholders in order, so {phase} supplies the single value for "munkalap_fazis = ?". A
    // value that cannot be read as a number becomes 0, as with any QVariant::toInt.
    int count(const QString &sql, const QVariantList &binds = {}) const { return db().scalar(sql, binds).toInt(); }
    // Qualifies a table with the second schema, whose name comes from uzletName(), and quotes that
    // name in backticks so the result can be spliced into SQL with arg(). For a schema S and the
    // table "foglalas" it yields `S`.foglalas.
    QString uzlet(const QString &table) const { return QStringLiteral("`%1`.%2").arg(db().uzletName(), table); }

private slots:
    void initTestCase()
    {
        // The object is owned by the test and freed in cleanupTestCase. From here on, the slots
        // reach the data only through db().
        m_db = new TestDatabase(QStringLiteral("demo"), {true, true});
        REQUIRE_TEST_DB(*m_db);
    }
    // Deleting the object here ends the period in which db() may be used.
    void cleanupTestCase() { delete m_db; }

    // Checks the worksheet phases, the identifier counters and generators, the cost fields of
    // closed jobs and the style sheet references.
    void worksheetsInEveryPhase()
    {
        // Every phase in this list must have at least three worksheets. The query below that
        // rejects other phases repeats the same eight names, so adding a phase means changing both
        // lists.
        const QStringList phases{QStringLiteral("FelmeresreVar"), QStringLiteral("AjanlatraVar"),
                                 QStringLiteral("Ajanlat"), QStringLiteral("Megrendelt"),
                                 QStringLiteral("Folyamatban"), QStringLiteral("SzakvelemenyreVar"),
                                 QStringLiteral("Tartozik"), QStringLiteral("Lezart")};
        // QVERIFY2 prints the phase name on failure, so the report names the phase that is too
        // thin.
        for (const QString &phase : phases)
            QVERIFY2(count(QStringLiteral("select count(*) from munkalap where munkalap_fazis = ?"), {phase}) >= 3,
                     qPrintable(phase));
        // Eight phases with at least three rows each already need 24 worksheets. This bounds the
        // total between 35 and 50 inclusive and prints the actual count on failure.
        const int all = count(QStringLiteral("select count(*) from munkalap"));
        QVERIFY2(all >= 35 && all <= 50, qPrintable(QString::number(all)));
        // Phases are compared as literal strings, so any other spelling fails here. A NULL phase
        // makes "not in" yield NULL, so such a row is not counted by this query.
        QCOMPARE(count(QStringLiteral("select count(*) from munkalap where munkalap_fazis not in ('FelmeresreVar',"
                                      "'AjanlatraVar','Ajanlat','Megrendelt','Folyamatban','SzakvelemenyreVar',"
                                      "'Tartozik','Lezart')")), 0);

        // identifiers "YYYY-NNNNNN", and the generator goes on after the demo's numbers
        QCOMPARE(count(QStringLiteral("select count(*) from munkalap where munkalap_azon not regexp"
                                      " '^[0-9]{4}-[0-9]{6}$' or char_length(munkalap_azon) <> 11")), 0);
        // substr from position 6 skips the four-digit prefix and the dash, and left(..., 4) takes
        // the prefix. For an identifier ending in 000042, the counter row for its prefix must hold
        // at least 42. A missing counter row counts as 0, so any demo worksheet whose prefix has
        // no counter fails.
        QCOMPARE(count(QStringLiteral(
                     "select count(*) from munkalap m where cast(substr(m.munkalap_azon, 6) as unsigned) >"
                     " ifnull((select sz_ertek from _azon_szamlalo where sz_nev = 'munkalap'"
                     " and sz_resz = left(m.munkalap_azon, 4)), 0)")), 0);
        // Calls the generator itself and requires that the identifier it returns is not already
        // taken. This tests the function's output, not only the stored counter values.
        const QString fresh = db().scalar(QStringLiteral("select generate_munkalap_azon()")).toString();
        QCOMPARE(count(QStringLiteral("select count(*) from munkalap where munkalap_azon = ?"), {fresh}), 0);
        // Applies the same check to the company number generator, against the Cegadat_Cnr column
        // of cegadat.
        const QString cnr = db().scalar(QStringLiteral("select generate_cegadat_cnr()")).toString();
        QCOMPARE(count(QStringLiteral("select count(*) from cegadat where Cegadat_Cnr = ?"), {cnr}), 0);

        // closed jobs carry what the cost analysis needs, and get a result, not a sentinel
        QCOMPARE(count(QStringLiteral("select count(*) from munkalap where munkalap_fazis = 'Lezart' and"
                                      " (ifnull(munkalap_vallalasi_osszeg, 0) = 0 or munkalap_AktRezsiOrakoltseg is null"
                                      " or munkalap_datum_lezarva is null)")), 0);
        // Runs the cost analysis function on each closed worksheet. Column 0 is fetched only to
        // name the worksheet in a failure message.
        QSqlQuery q = db().exec(QStringLiteral("select munkalap_azon, GetEgyMunkalapKoltsegElemzes(munkalap_azon)"
                                               " from munkalap where munkalap_fazis = 'Lezart'"));
        while (q.next()) {
            // The result is handled as text, so only its leading characters decide whether it is
            // one of the sentinels.
            const QString r = q.value(1).toString();
            // Each of the three prefixes marks a sentinel result. A worksheet whose result starts
            // with any of them fails, and the message shows its identifier and the full result.
            QVERIFY2(!r.startsWith(QStringLiteral("-111.111")) && !r.startsWith(QStringLiteral("-222.222"))
                         && !r.startsWith(QStringLiteral("-333.333")),
                     qPrintable(q.value(0).toString() + QLatin1Char(' ') + r));
        }
        // the overhead is captured only on closed worksheets
        QCOMPARE(count(QStringLiteral("select count(*) from munkalap where munkalap_fazis <> 'Lezart'"
                                      " and munkalap_AktRezsiOrakoltseg is not null")), 0);
        // a style sheet reference names an existing style sheet
        QVERIFY(count(QStringLiteral("select count(*) from munkalap where munkalap_Stiluslap_autoinc > 0")) > 0);
        // A reference must match a stiluslap row on both the number and the stored name, so a
        // worksheet that keeps a different name for the same number also fails. Values of 0 or
        // less are not references and are not checked.
        QCOMPARE(count(QStringLiteral("select count(*) from munkalap m where m.munkalap_Stiluslap_autoinc > 0 and"
                                      " not exists (select 1 from stiluslap s where s.Stiluslap_autoinc ="
                                      " m.munkalap_Stiluslap_autoinc and s.Stiluslap_megnevezes ="
                                      " m.munkalap_Stiluslap_megnevezes)")), 0);
    }

    // Data table for lookupLists. Each row gives a list (the torzs_azon1 value) and the table and
    // column that store codes from that list. The row is named after the list, so a failure shows
    // which list broke.
    void lookupLists_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        // Each entry is converted with fromLatin1, so these names must stay ASCII.
        const char *rows[][3] = {
            {"MUNKA_JELLEGE", "kemeny", "kemeny_t_munkajellege"},
            {"KEMENY_ANYAGA", "kemeny", "kemeny_t_kemeny_anyaga"},
            {"TETO_ANYAGA", "kemeny", "kemeny_t_teto_anyaga"},
            {"KURTO_ANYAGA", "kemeny", "kemeny_t_kurto_anyaga"},
            {"KESZULEK_FAJTA", "keszulek", "keszulek_fajta"},
            {"KESZ_TIPUS", "keszulek", "keszulek_tipus"},
            {"KESZ_TELJESIT", "keszulek", "keszulek_teljesitmeny"},
            {"KESZ_OSZTALY", "keszulek", "keszulek_osztaly"},
            {"HELY", "keszulek", "keszulek_hely"},
            {"KEMFEJ_ALLAPOTA", "kemeny", "kemeny_t_kemenyfej_allapota"},
            {"TETOKIB_ALLAPOTA", "kemeny", "kemeny_t_tetokibuvo_allapota"},
            {"TETOJARDA", "kemeny", "kemeny_t_tetojarda_allapota"},
            {"KEMENYAJTO_HELY", "kemeny", "kemeny_t_kemenyajto_helye"},
            {"LEGBEVEZ_HELY", "kemeny", "kemeny_t_legbevezeto_helye"},
            {"LEGBEVEZ_TIPUS", "kemeny", "kemeny_t_legbevezeto_tipusa"},
            {"HOLHALLOTT", "munkalap", "munkalap_holhallott_rolunk"},
            {"SURGOSSEGI_FOK", "munkalap", "munkalap_mennyire_surgos"},
            {"KEMENYBELEL_OK", "munkalap", "munkalap_kemenybeleles_oka"},
        };
        // Adds one QTest row per entry, and lookupLists runs once for each row.
        for (const auto &r : rows)
            QTest::newRow(r[0]) << QString::fromLatin1(r[0]) << QString::fromLatin1(r[1]) << QString::fromLatin1(r[2]);
    }
    // Called once per row of lookupLists_data, with the three values fetched below.
    void lookupLists()
    {
        // The QFETCH names and types must match the columns added in lookupLists_data exactly, or
        // the test aborts.
        QFETCH(QString, list);
        QFETCH(QString, table);
        QFETCH(QString, column);
        // Each list needs at least three values.
        QVERIFY(count(QStringLiteral("select count(*) from torzs where torzs_azon1 = ?"), {list}) >= 3);
        // Codes must be one to five digits, and names must not be blank after trimming. A code
        // such as "01a", or a name made only of spaces, fails.
        QCOMPARE(count(QStringLiteral("select count(*) from torzs where torzs_azon1 = ? and"
                                      " (torzs_azon2 not regexp '^[0-9]{1,5}$' or trim(torzs_megnevezes) = '')"),
                       {list}), 0);
        // the column is used by the demo, and every stored code names a value of its list
        QVERIFY(count(QStringLiteral("select count(*) from %1 where %2 is not null").arg(table, column)) > 0);
        // The table and column are spliced in with arg(), because identifiers cannot be bound,
        // while the list name is still bound as a parameter. A stored code with no matching torzs
        // row in this list fails, and NULL values are skipped.
        QCOMPARE(count(QStringLiteral("select count(*) from %1 t where t.%2 is not null and not exists"
                                      " (select 1 from torzs where torzs_azon1 = ? and torzs_azon2 = t.%2)")
                           .arg(table, column), {list}), 0);
        // a new value of the list gets a free code
        const QString next = db().scalar(QStringLiteral("select torzs_azon_general(?)"), {list}).toString();
        // The code that torzs_azon_general proposes for this list must not be in use yet.
        QCOMPARE(count(QStringLiteral("select count(*) from torzs where torzs_azon1 = ? and torzs_azon2 = ?"),
                       {list, next}), 0);
    }

    // Checks the postcodes and city names in varos and the postcode-to-city function, then applies
    // that function to the worksheet and company addresses.
    void cities()
    {
        // "1%1_" zero-pads the district to two digits. District 5 gives "105_", which matches 1050
        // to 1059, and district 23 gives "123_". Each of the 23 districts needs at least one
        // Budapest postcode.
        for (int district = 1; district <= 23; ++district)
            QVERIFY2(count(QStringLiteral("select count(*) from varos where Varos_nev = 'Budapest'"
                                          " and Varos_irszam like ?"),
                           {QStringLiteral("1%1_").arg(district, 2, 10, QLatin1Char('0'))}) > 0,
                     qPrintable(QString::number(district)));
        // The bounds are compared as strings, which orders four-digit codes the same way numbers
        // would. Budapest postcodes must therefore lie from 1011 to 1239 inclusive.
        QCOMPARE(count(QStringLiteral("select count(*) from varos where Varos_nev = 'Budapest' and"
                                      " (Varos_irszam < '1011' or Varos_irszam > '1239')")), 0);
        // Each of these names must appear in varos at least once. They are bound as UTF-8 strings,
        // so the accents must match the stored data under the column's collation.
        const QStringList seats{QStringLiteral("Békéscsaba"), QStringLiteral("Debrecen"), QStringLiteral("Eger"),
                                QStringLiteral("Győr"), QStringLiteral("Kaposvár"), QStringLiteral("Kecskemét"),
                                QStringLiteral("Miskolc"), QStringLiteral("Nyíregyháza"), QStringLiteral("Pécs"),
                                QStringLiteral("Salgótarján"), QStringLiteral("Szeged"),
                                QStringLiteral("Székesfehérvár"), QStringLiteral("Szekszárd"),
                                QStringLiteral("Szolnok"), QStringLiteral("Szombathely"),
                                QStringLiteral("Tatabánya"), QStringLiteral("Veszprém"),
                                QStringLiteral("Zalaegerszeg")};
        // QVERIFY2 prints the missing name on failure.
        for (const QString &seat : seats)
            QVERIFY2(count(QStringLiteral("select count(*) from varos where Varos_nev = ?"), {seat}) > 0,
                     qPrintable(seat));
        // Requires at least 49 distinct city names in varos.
        QVERIFY(count(QStringLiteral("select count(distinct Varos_nev) from varos")) >= 19 + 30);

        // Expected results of GetVarosFromIrszam. The padded " 1052 " must still resolve to
        // Budapest, so the function has to tolerate surrounding spaces. An unknown code must give
        // an empty or NULL result, and toString turns that into a string equal to QString().
        const QList<QPair<QString, QString>> lookups{{QStringLiteral("1111"), QStringLiteral("Budapest")},
                                                     {QStringLiteral("1239"), QStringLiteral("Budapest")},
                                                     {QStringLiteral(" 1052 "), QStringLiteral("Budapest")},
                                                     {QStringLiteral("7621"), QStringLiteral("Pécs")},
                                                     {QStringLiteral("4024"), QStringLiteral("Debrecen")},
                                                     {QStringLiteral("9999"), QString()}};
        // Each pair is compared on its own, so the first mismatch stops the slot and shows both
        // values.
        for (const auto &l : lookups)
            QCOMPARE(db().scalar(QStringLiteral("select GetVarosFromIrszam(?)"), {l.first}).toString(), l.second);
        // worksheet and company addresses are real postcode-city pairs
        QCOMPARE(count(QStringLiteral("select count(*) from munkalap where GetVarosFromIrszam(munkalap_iranyitoszam)"
                                      " <> munkalap_varos")), 0);
        // When the function returns NULL, "<>" yields NULL and the row is not counted. Only a
        // found city that differs from the stored one fails this query and the matching worksheet
        // query above it.
        QCOMPARE(count(QStringLiteral("select count(*) from cegadat where GetVarosFromIrszam(Cegadat_Iranyitoszam)"
                                      " <> Cegadat_Varos")), 0);
    }

    // Checks chimneys, their extra levels, devices, flue pipes, stored photos, worksheet items and
    // attached files, mostly for links that must hold in both directions.
    void chimneysDevicesAndPhotos()
    {
        // Every worksheet needs at least one chimney, and the next query requires every chimney to
        // point at an existing worksheet.
        QCOMPARE(count(QStringLiteral("select count(*) from munkalap m where not exists"
                                      " (select 1 from kemeny k where k.kemeny_munkalap_azon = m.munkalap_azon)")), 0);
        QCOMPARE(count(QStringLiteral("select count(*) from kemeny k where not exists"
                                      " (select 1 from munkalap m where m.munkalap_azon = k.kemeny_munkalap_azon)")), 0);
        // At least one extra level row must exist, and the next query requires each of them to
        // point at an existing chimney.
        QVERIFY(count(QStringLiteral("select count(*) from kemeny_tobbi_szint")) > 0);
        QCOMPARE(count(QStringLiteral("select count(*) from kemeny_tobbi_szint t where not exists"
                                      " (select 1 from kemeny k where k.kemeny_azon = t.kts_kemeny_azon)")), 0);
        // the print selects devices and pipes by their worksheet columns alone
        QVERIFY(count(QStringLiteral("select count(*) from keszulek")) > 0);
        // Pipe rows must exist as well, so the pipe check below is not passed by an empty table.
        QVERIFY(count(QStringLiteral("select count(*) from keszulek_fustcso")) > 0);
        // The left join leaves k NULL for a device whose chimney is missing, and that row is
        // counted. A device whose worksheet column differs from its chimney's worksheet is counted
        // too.
        QCOMPARE(count(QStringLiteral("select count(*) from keszulek d left join kemeny k on k.kemeny_azon ="
                                      " d.keszulek_kemeny_azon where k.kemeny_azon is null"
                                      " or d.keszulek_munkalap_azon <> k.kemeny_munkalap_azon")), 0);
        // Applies the same rule one level down: a pipe must point at an existing device and repeat
        // that device's worksheet.
        QCOMPARE(count(QStringLiteral("select count(*) from keszulek_fustcso p left join keszulek d on d.keszulek_azon ="
                                      " p.kf_keszulek_azon where d.keszulek_azon is null"
                                      " or p.kf_munkalap_azon <> d.keszulek_munkalap_azon")), 0);
        // total heights add up from the sections when they are computed
        QCOMPARE(db().scalar(QStringLiteral("select GetEgyBeallitas('IsKemenyTeljesHosszCalcSzamolas')")).toString(),
                 QStringLiteral("1"));
        // Compares the total computed from the sections with the stored total, allowing a
        // difference of 0.01. Chimneys without a stored total are skipped.
        QCOMPARE(count(QStringLiteral("select count(*) from kemeny where kemeny_teljes_hossz is not null and"
                                      " abs(GetKemenyTeljesMagassag(kemeny_azon) - kemeny_teljes_hossz) > 0.01")), 0);

        // photos are stored compressed (length + zlib) and hold JPEG pictures
        QSqlQuery q = db().exec(QStringLiteral("select kf_azon, kf_kep, kf_kemeny_azon in (select kemeny_azon from kemeny)"
                                               " from kemeny_fenykepek"));
        // Counts the rows so the slot can demand at least ten photos once the loop ends.
        int photos = 0;
        while (q.next()) {
            ++photos;
            // qUncompress expects the four-byte big-endian length prefix that qCompress writes,
            // followed by zlib data. On malformed input it returns an empty array, which then
            // fails the marker check below.
            const QByteArray stored = q.value(1).toByteArray();
            const QByteArray jpeg = qUncompress(stored);
            // A JPEG begins with the FF D8 marker and ends with FF D9. The photo's kf_azon is
            // printed on failure.
            QVERIFY2(jpeg.startsWith("\xFF\xD8") && jpeg.endsWith("\xFF\xD9"), qPrintable(q.value(0).toString()));
            // The unpacked picture must be smaller than 60000 bytes.
            QVERIFY(jpeg.size() < 60000);
            // The third column is the result of the "in" subquery, which is true when the photo's
            // chimney exists.
            QVERIFY(q.value(2).toBool());
        }
        QVERIFY(photos >= 10);

        // items: grouped, ordered, priced; groups belong to the item's worksheet
        QCOMPARE(count(QStringLiteral("select count(*) from munkalap_tetelek t left join munkalap_tetel_csoport c"
                                      " on c.mtcs_autoinc = t.mt_tetelcsoport_azon where c.mtcs_autoinc is null"
                                      " or c.mtcs_munkalap_azon <> t.mt_munkalap_azon or t.mt_sorrend < 1")), 0);
        // Items must include both classifications, 'T' here and 'S' in the next check, so the demo
        // contains both kinds.
        QVERIFY(count(QStringLiteral("select count(*) from munkalap_tetelek where mt_Termek_Osztalyozas = 'T'")) > 0);
        QVERIFY(count(QStringLiteral("select count(*) from munkalap_tetelek where mt_Termek_Osztalyozas = 'S'")) > 0);
        // Every item's product number must exist in termek.
        QCOMPARE(count(QStringLiteral("select count(*) from munkalap_tetelek t where not exists (select 1 from termek p"
                                      " where p.Termek_CikkSzam = t.mt_TermekCikkszam)")), 0);
        // At least one attachment path must end with a slash followed by the row's own file name.
        // Note that "like" treats % and _ in that name as wildcards.
        QVERIFY(count(QStringLiteral("select count(*) from munkalap_allomanyok where ma_allomanynevutvonallal"
                                     " like concat('%/', ma_allomanynev)")) > 0);
    }

    // Checks calendar entries, crew bookings, the log and the scheduler label texts. Besides the
    // numbered steps, it requires an entry within seven days on either side of the date in the
    // DemoAdatok setting. It also pairs every two distinct bookings of the same crew member and
    // rejects overlapping times. That overlap test is strict, so bookings from 9 to 10 and from 10
    // to 11 do not clash. Finally, 'MunkalapEsemeny' entries must not belong to worksheets in
    // FelmeresreVar, AjanlatraVar or Ajanlat.
    void calendarAndLog()
    {
        // Both entry kinds must be present, this one and 'MunkalapEsemeny' on the next line.
        QVERIFY(count(QStringLiteral("select count(*) from naptar where SajatTipus = 'MunkalapFelmeres'")) > 0);
        QVERIFY(count(QStringLiteral("select count(*) from naptar where SajatTipus = 'MunkalapEsemeny'")) > 0);
        // One query rejects three faults at once: an unknown kind, an end that is not after the
        // start (so a zero-length entry fails too), or a worksheet that does not exist.
        QCOMPARE(count(QStringLiteral("select count(*) from naptar n where n.SajatTipus not in ('MunkalapFelmeres',"
                                      "'MunkalapEsemeny') or n.Finish <= n.Start or not exists (select 1 from"
                                      " munkalap m where m.munkalap_azon = n.munkalap_azon)")), 0);
        // something to see in the week of loading (the marker setting holds that day)
        QVERIFY(count(QStringLiteral("select count(*) from naptar where Start between"
                                     " (select date(beallitasok_ertek) from beallitasok where beallitasok_megnevezes ="
                                     " 'DemoAdatok') - interval 7 day and (select date(beallitasok_ertek) from"
                                     " beallitasok where beallitasok_megnevezes = 'DemoAdatok') + interval 7 day")) > 0);
        // each appointment has its crew, whose names match the crew register and the message's crew block
        QCOMPARE(count(QStringLiteral("select count(*) from naptar n where not exists (select 1 from"
                                      " naptar_munkalap_legenyseg l where l.nml_naptarazon = n.ID)")), 0);
        // For each crew booking, several things must hold. The crew member must exist, and the
        // booking's worksheet must equal its entry's worksheet. The stored family name must match
        // the register. The entry's message must contain the family name, a space and the given
        // name, and it must match the pattern with the 'Legénység:' block.
        QCOMPARE(count(QStringLiteral("select count(*) from naptar_munkalap_legenyseg l join naptar n on n.ID ="
                                      " l.nml_naptarazon left join legenyseg g on g.Legenyseg_AutoInc ="
                                      " l.nml_legenysegazon where g.Legenyseg_AutoInc is null or l.nml_munkalap_azon"
                                      " <> n.munkalap_azon or l.nml_legenyseg_vezteteknev <> g.Legenyseg_VezetekNev"
                                      " or instr(n.Message, concat(g.Legenyseg_VezetekNev, ' ',"
                                      " g.Legenyseg_KeresztNev)) = 0 or n.Message not like '%Legénység:%/Legénység'")),
                 0);
        // nobody is booked twice at the same time
        QCOMPARE(count(QStringLiteral("select count(*) from naptar_munkalap_legenyseg a join naptar na on na.ID ="
                                      " a.nml_naptarazon join naptar_munkalap_legenyseg b on b.nml_legenysegazon ="
                                      " a.nml_legenysegazon and b.nml_azon <> a.nml_azon join naptar nb on nb.ID ="
                                      " b.nml_naptarazon where na.Start < nb.Finish and nb.Start < na.Finish")), 0);
        // executions are planned for ordered and later jobs only
        QCOMPARE(count(QStringLiteral("select count(*) from naptar n join munkalap m using (munkalap_azon) where"
                                      " n.SajatTipus = 'MunkalapEsemeny' and m.munkalap_fazis in ('FelmeresreVar',"
                                      "'AjanlatraVar','Ajanlat')")), 0);

        // At least one worksheet creation log row must exist.
        QVERIFY(count(QStringLiteral("select count(*) from naplozas where naplo_kategoria = 'Munkalap'"
                                     " and naplo_kategoria_kifejtett = 'Felvitel(Munkalap)'")) > 0);
        // Chimney creation log rows carry the chimney id in naplo_hivatkozasi_szam and its
        // worksheet in the parent column. Both must match one existing chimney.
        QCOMPARE(count(QStringLiteral("select count(*) from naplozas n where naplo_kategoria_kifejtett ="
                                      " 'Felvitel(Kémény)' and not exists (select 1 from kemeny k where"
                                      " k.kemeny_azon = n.naplo_hivatkozasi_szam and k.kemeny_munkalap_azon ="
                                      " n.naplo_hivatkozasi_szam_parent)")), 0);
        // The regexp admits scxEventLabel followed by one digit, which is ten names, and
        // scxEventLabelNone adds one more. 11 is therefore the count with one row for each name.
        QCOMPARE(count(QStringLiteral("select count(*) from y_scheduler_forditas where ycf_BelsoAzonosito ="
                                      " 'scxEventLabelNone' or ycf_BelsoAzonosito regexp '^scxEventLabel[0-9]$'")),
                 11);
    }

    // Checks logins, user types, rights, groups and the per-user row visibility rule.
    void usersGroupsAndRights()
    {
        // The key and the initial administrator password come from the test configuration rather
        // than from the database.
        const QString key = TestDatabase::configValue(QStringLiteral("secrets"), QStringLiteral("password_key"));
        const QString adminPassword =
            TestDatabase::configValue(QStringLiteral("secrets"), QStringLiteral("admin_initial_password"));
        // The key must be configured, because every password check below encrypts with it.
        QVERIFY(!key.isEmpty());
        // Passwords are checked by encrypting the expected plain text with the same key in SQL and
        // comparing the result with the stored column. Exactly one administrator row must match on
        // login name, name, remark and password.
        QCOMPARE(count(QStringLiteral("select count(*) from felhasznalok where felhasznalo_loginnev = 'rendszergazda'"
                                      " and felhasznalo_nev = 'rendszergazda' and felhasznalo_megjegyzes ="
                                      " 'Nem törölhető felhasználó' and felhasznalo_jelszo = AES_ENCRYPT(?, ?)"),
                       {adminPassword, key}), 1);
        // demo office users log in with their log-in name as password
        const int office = count(QStringLiteral("select count(*) from felhasznalok where felhasznalo_loginnev"
                                                " <> 'rendszergazda'"));
        // Besides the administrator, there must be three or four users.
        QVERIFY(office >= 3 && office <= 4);
        // Each of those users must have their own login name encrypted as their password, so this
        // count must equal the number just taken.
        QCOMPARE(count(QStringLiteral("select count(*) from felhasznalok where felhasznalo_loginnev <> 'rendszergazda'"
                                      " and felhasznalo_jelszo = AES_ENCRYPT(felhasznalo_loginnev, ?)"),
                       {key}), office);
        // Every user needs a colour.
        QCOMPARE(count(QStringLiteral("select count(*) from felhasznalok where felhasznalo_szin is null")), 0);
        // user types: a settings category and rows; every user's type is one of them
        QCOMPARE(count(QStringLiteral("select count(*) from beallitascsoport where bcs_megnevezes ="
                                      " 'Felhasználó típusok' and bcs_IsBovitheto = '1'")), 1);
        // A user's type, when set, must be the id of a beallitasok row named 'Felhasználó
        // típusok'. A NULL type is allowed.
        QCOMPARE(count(QStringLiteral("select count(*) from felhasznalok u where u.felhasznalo_tipus is not null and"
                                      " not exists (select 1 from beallitasok b where b.beallitasok_azon ="
                                      " u.felhasznalo_tipus and b.beallitasok_megnevezes = 'Felhasználó típusok')")), 0);

        // the administrator holds every right
        const int admin = db().scalar(QStringLiteral("select felhasznalo_azon from felhasznalok"
                                                     " where felhasznalo_loginnev = 'rendszergazda'")).toInt();
        // The administrator needs exactly one direct row (tipus 0) for each right from 1 to 20
        // except 6, with fj_raktarhely_azon 0. A duplicate row fails just as a missing one does.
        for (int right : {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20})
            QCOMPARE(count(QStringLiteral("select count(*) from felhasznalo_jogok where fj_felhasznalo_azon = ? and"
                                          " tipus = 0 and fj_jogosultsag_azon = ? and fj_raktarhely_azon = 0"),
                           {admin, right}), 1);

        // two groups; memberships link existing groups and users
        QCOMPARE(count(QStringLiteral("select count(*) from beallitasok where beallitasok_megnevezes ="
                                      " 'FelhasznaloiCsoportok' and trim(ifnull(beallitasok_caption, '')) <> ''")), 2);
        // Group memberships are stored as link rows, and at least one must exist.
        QVERIFY(count(QStringLiteral("select count(*) from _autoinc_osszekotes")) > 0);
        // Every link row must connect a 'FelhasznaloiCsoportok' setting on side 1 to an existing
        // user on side 2, with the table names and tag given here. Any other link row fails.
        QCOMPARE(count(QStringLiteral("select count(*) from _autoinc_osszekotes a where a.ao_tablanev1 <> 'beallitasok'"
                                      " or a.ao_tablanev2 <> 'felhasznalok' or a.ao_plusz_info <> 'FelhasznaloCsoportok'"
                                      " or not exists (select 1 from beallitasok b where b.beallitasok_azon ="
                                      " a.ao_autoinc1 and b.beallitasok_megnevezes = 'FelhasznaloiCsoportok')"
                                      " or not exists (select 1 from felhasznalok u where u.felhasznalo_azon ="
                                      " a.ao_autoinc2)")), 0);
        // Rights with tipus 1 belong to a group, so their owner id must be a group setting's id.
        QCOMPARE(count(QStringLiteral("select count(*) from felhasznalo_jogok j where j.tipus = 1 and not exists"
                                      " (select 1 from beallitasok b where b.beallitasok_azon = j.fj_felhasznalo_azon"
                                      " and b.beallitasok_megnevezes = 'FelhasznaloiCsoportok')")), 0);
        // Right ids must be between 1 and 20, and 6 must never appear, which matches the
        // administrator list above.
        QCOMPARE(count(QStringLiteral("select count(*) from felhasznalo_jogok where fj_jogosultsag_azon not between 1"
                                      " and 20 or fj_jogosultsag_azon = 6")), 0);
        // every office user can open the worksheets, through a group or directly
        QCOMPARE(count(QStringLiteral(
                     "select count(*) from felhasznalok u where not exists (select 1 from felhasznalo_jogok j where"
                     " j.fj_jogosultsag_azon = 1 and ((j.tipus = 0 and j.fj_felhasznalo_azon = u.felhasznalo_azon) or"
                     " (j.tipus = 1 and j.fj_felhasznalo_azon in (select ao_autoinc1 from _autoinc_osszekotes where"
                     " ao_tablanev1 = 'beallitasok' and ao_tablanev2 = 'felhasznalok' and ao_autoinc2 ="
                     " u.felhasznalo_azon and ao_plusz_info = 'FelhasznaloCsoportok'))))")), 0);

        // the example data prohibition hides rows from one user, and its condition is valid SQL
        const int hidden = db().scalar(QStringLiteral("select fja_felhasznalo_azon from"
                                                      " felhasznalo_jogok_adatlathatosag limit 1")).toInt();
        // Takes the first user that has a visibility row and asks for that user's WHERE condition
        // on 'Munkalap'. Because "limit 1" has no order, any such user may be picked.
        const QString where = db().scalar(QStringLiteral("select GetFelhasznaloTablaLathatosagWhere(?, 'Munkalap')"),
                                          {hidden}).toString();
        // An empty condition would leave nothing after "where " in the queries below.
        QVERIFY(!where.isEmpty());
        // The condition is appended as raw SQL, so it must parse on its own.
        const int seen = count(QStringLiteral("select count(*) from munkalap where ") + where);
        // The rule must hide some worksheets but not all of them, so 0 < seen < total.
        QVERIFY(seen > 0 && seen < count(QStringLiteral("select count(*) from munkalap")));
        // This user must see no 'Tartozik' worksheet.
        QCOMPARE(count(QStringLiteral("select count(*) from munkalap where munkalap_fazis = 'Tartozik' and ") + where),
                 0);
    }

    // Checks the setting values and setting rows that the client reads.
    void settingsTheClientReads()
    {
        // Settings whose exact value the demo depends on, compared as text.
        const QList<QPair<QString, QString>> values{
            {QStringLiteral("IsMunkalapNaplozas"), QStringLiteral("1")},
            {QStringLiteral("TiltottMenuPontElrejtese"), QStringLiteral("0")},
            {QStringLiteral("is_bejelentkezo_oldal_idegen_logo"), QStringLiteral("0")},
            {QStringLiteral("VevoFelvitelModjaRaktarban"), QStringLiteral("1")},
            {QStringLiteral("RaktarbolAthozottEladasiAr"), QStringLiteral("E")},
            {QStringLiteral("AktRezsiOrakoltseg"), QStringLiteral("4500")},
        };
        for (const auto &v : values)
            QCOMPARE(db().scalar(QStringLiteral("select GetEgyBeallitas(?)"), {v.first}).toString(), v.second);
        // These settings only need some value: not empty and not "-1". QVERIFY2 names the setting
        // on failure.
        for (const char *name : {"Sajat_cegnev", "sajat_cim_iranyitoszam", "sajat_cim_telepules",
                                 "sajat_cim_kozterulet_neve", "sajat_cim_kozterulet_jellege", "sajat_cim_hazszam",
                                 "Sajat_telefon", "Sajat_email", "Sajat_honlap", "Szamla_elotag", "Sajat_adoszam",
                                 "Sajat_bankszamla", "AltalanosFizHatarido", "IsKemenyTeljesHosszCalcSzamolas",
                                 "AlapertelmezettMunkalap"}) {
            const QString value = db().scalar(QStringLiteral("select GetEgyBeallitas(?)"),
                                              {QString::fromLatin1(name)}).toString();
            QVERIFY2(!value.isEmpty() && value != QStringLiteral("-1"), name);
        }
        // the worksheet tab captions stay the built-in ones
        QCOMPARE(count(QStringLiteral("select count(*) from beallitasok where beallitasok_megnevezes like"
                                      " 'munkalap\\_tab%'")), 0);
        // quote headers and footers: several of each, all placeholders used
        for (const char *name : {"Árajánlat fejlécek", "Árajánlat láblécek"}) {
            // Each name needs at least two rows in an extensible group of the same name, edited
            // with 'RICH'. The literals are UTF-8, so fromUtf8 keeps the accents.
            QVERIFY(count(QStringLiteral("select count(*) from beallitasok b join beallitascsoport c on c.bcs_azon ="
                                         " b.beallitasok_csoport_azon where b.beallitasok_megnevezes = ? and"
                                         " c.bcs_megnevezes = b.beallitasok_megnevezes and c.bcs_IsBovitheto = '1'"
                                         " and b.beallitasok_editor = 'RICH'"),
                          {QString::fromUtf8(name)}) >= 2);
        }
        // Each placeholder must occur, together with its # signs, in at least one header or
        // footer.
        for (const char *placeholder : {"#nev#", "#cim#", "#telefonszam#", "#email#", "#megjegyzes#", "#megjegyzes2#"})
            QVERIFY2(count(QStringLiteral("select count(*) from beallitasok where beallitasok_megnevezes in"
                                          " ('Árajánlat fejlécek', 'Árajánlat láblécek') and"
                                          " instr(beallitasok_ertek, ?) > 0"), {QString::fromLatin1(placeholder)}) > 0,
                     placeholder);
        // every setting shown in the settings window has a caption, an order and a known editor code
        QSqlQuery q = db().exec(QStringLiteral("select beallitasok_megnevezes, ifnull(beallitasok_editor, ''),"
                                               " beallitasok_caption, beallitasok_sorrend from beallitasok"
                                               " where beallitasok_csoport_azon is not null"));
        // Declared static so the pattern is compiled once. The empty alternative accepts settings
        // without an editor, because ifnull reads a NULL editor as ''.
        static const QRegularExpression editor(QStringLiteral(
            "^(|C|M|S|CE|SHELL|RICH|PW|IMAGE|NYOMTATO|TextEdit[0-9]+|B.*#.+|FR_NYOMTATVANY.*|SQL.*|LOOKUP#.+|RG.(.+#.+_)+)$"));
        // Only settings that belong to a group are listed. The setting name is printed on any
        // failure.
        while (q.next()) {
            // The pattern is anchored at both ends, so the whole editor code must match one
            // alternative.
            QVERIFY2(editor.match(q.value(1).toString()).hasMatch(), qPrintable(q.value(0).toString()));
            // The caption must not be empty, and the order must not be NULL.
            QVERIFY2(!q.value(2).toString().isEmpty() && !q.value(3).isNull(), qPrintable(q.value(0).toString()));
        }
        // Every group reference must point at an existing beallitascsoport row.
        QCOMPARE(count(QStringLiteral("select count(*) from beallitasok b where b.beallitasok_csoport_azon is not null"
                                      " and not exists (select 1 from beallitascsoport c where c.bcs_azon ="
                                      " b.beallitasok_csoport_azon)")), 0);
    }

    // Checks the single demo reservation in the second schema against the worksheet items and both
    // product registers, then asks the second schema for a selling price.
    void warehouseReservation()
    {
        // one reservation, its lines linked both ways to one worksheet's product items
        QCOMPARE(count(QStringLiteral("select count(*) from %1").arg(uzlet(QStringLiteral("foglalas")))), 1);
        // The number of reservation lines, which the later counts must equal.
        const int lines = count(QStringLiteral("select count(*) from %1").arg(uzlet(QStringLiteral("foglalas_sorok"))));
        QVERIFY(lines >= 2);
        // Joins each line to its reservation, its item and the item's worksheet, and requires
        // every field to agree in both directions. The count equals lines when each line finds
        // exactly one matching item.
        QCOMPARE(count(QStringLiteral(
                     "select count(*) from %1 s join %2 f on f.Foglalas_Azonosito = s.Fs_Foglalas_azon"
                     " join munkalap_tetelek t on t.mt_azon = s.Fs_IdegenAdatbazisAzon"
                     " join munkalap m on m.munkalap_azon = t.mt_munkalap_azon"
                     " where t.mt_raktar_foglalassor_azon = s.Fs_Azonosito and t.mt_TermekCikkszam = s.Fs_Termek_azon"
                     " and t.mt_mennyiseg = s.Fs_Mennyiseg and t.mt_Termek_Osztalyozas = 'T'"
                     " and m.munkalap_RaktarFoglalasAzon = f.Foglalas_Azonosito"
                     " and m.munkalap_cnr_raktar_foglalas = f.Foglalas_Cnr")
                           .arg(uzlet(QStringLiteral("foglalas_sorok")), uzlet(QStringLiteral("foglalas")))),
                 lines);
        // on that worksheet every product is reserved and no service is
        QCOMPARE(count(QStringLiteral("select count(*) from munkalap_tetelek t join munkalap m on m.munkalap_azon ="
                                      " t.mt_munkalap_azon where m.munkalap_RaktarFoglalasAzon is not null and"
                                      " (t.mt_Termek_Osztalyozas = 'T') <> (ifnull(t.mt_raktar_foglalassor_azon, 0) > 0)")),
                 0);
        // The query above compares "is a product" with "is reserved" as booleans and counts the
        // items where they differ. Here, the number of items pointing at a reservation line must
        // equal the number of lines.
        QCOMPARE(count(QStringLiteral("select count(*) from munkalap_tetelek where mt_raktar_foglalassor_azon > 0")),
                 lines);
        // the reservation's customer is a warehouse customer of the same name
        QCOMPARE(count(QStringLiteral("select count(*) from %1 f join %2 c on c.CEGADAT_CNR = f.Foglalas_Cnr"
                                      " where c.CEGADAT_TIPUS = '1' and c.CEGADAT_CEGNEV = f.Foglalas_Ceg_nev")
                           .arg(uzlet(QStringLiteral("foglalas")), uzlet(QStringLiteral("cegadat")))), 1);
        // both product registers agree: number, name and the warehouse's net selling price
        QCOMPARE(count(QStringLiteral("select count(*) from termek")),
                 count(QStringLiteral("select count(*) from %1").arg(uzlet(QStringLiteral("termek")))));
        // For each product in termek, the warehouse product must have the same name and a
        // classification of 'T' or 'S'. Its purchase price, raised by the markup percentage and
        // rounded to two places, must equal the unit price; for example, 1000 at 25 % gives
        // 1250.00. The count must cover all of termek.
        QCOMPARE(count(QStringLiteral("select count(*) from termek k join %1 w on w.Termek_Azonosito = k.Termek_CikkSzam"
                                      " where w.Termek_Megnevezes = k.Termek_Megnevezes and w.Termek_Osztalyozas in"
                                      " ('T', 'S') and round(w.Termek_BeszerzesiAr * (1 + w.Termek_ArresSzazalek / 100),"
                                      " 2) = k.Termek_egysegar").arg(uzlet(QStringLiteral("termek")))),
                 count(QStringLiteral("select count(*) from termek")));
        // The second schema needs at least one 'S' product.
        QVERIFY(count(QStringLiteral("select count(*) from %1 where Termek_Osztalyozas = 'S'")
                          .arg(uzlet(QStringLiteral("termek")))) > 0);
        // The unit price of product 1 in termek, which is compared below with the price the second
        // schema computes.
        const double net = db().scalar(QStringLiteral("select Termek_egysegar from termek where Termek_CikkSzam = 1"))
                               .toDouble();
        {
            // Opens a separate connection named "raktar" to the second schema.
            QSqlDatabase w = db().openAdmin(QStringLiteral("raktar"), db().uzletName());
            QSqlQuery q(w);
            // On failure, QVERIFY2 prints the driver's error text.
            QVERIFY2(q.exec(QStringLiteral("select EladasiArKiszamolStr('3', 1, '2')")), qPrintable(q.lastError().text()));
            QVERIFY(q.next());
            // The function returns text. The part before the first '#' is read as a number and
            // compared with the unit price, and QCOMPARE compares doubles with a fuzzy tolerance.
            QCOMPARE(q.value(0).toString().section(QLatin1Char('#'), 0, 0).toDouble(), net);
            // Releases the result set before the connection is closed.
            q.finish();
            w.close();
        }
        // Runs after the block, so w and q have already been destroyed. Removing a connection that
        // live objects still use makes Qt print a warning.
        QSqlDatabase::removeDatabase(QStringLiteral("raktar"));
    }
};

// Generates a main() that uses a QCoreApplication without any GUI. The moc include that follows is
// needed because this .cpp file declares a Q_OBJECT class.
QTEST_GUILESS_MAIN(TstDemo)
#include "tst_demo.moc"
