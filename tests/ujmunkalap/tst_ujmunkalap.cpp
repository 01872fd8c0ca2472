// The new worksheet's buffers and save, and the dialogs of the worksheet's
// detail pages, driven as a user would against a private database.

#include "ablakteszt.h"
#include "data/komponensszovegek.h"
#include "widgets/texts.h"
#include "adatteszt.h"
#include "bongeszoteszt.h"

#include "worksheets/memoszerkeszt.h"
#include "worksheets/munkalapadatok.h"
#include "worksheets/munkalapallomanyok.h"
#include "worksheets/munkalapnaplo.h"
#include "worksheets/nyomtatvanyvalasztas.h"
#include "worksheets/ugyfelvalasztas.h"
#include "worksheets/ujmunkalap.h"

#include "generic/tegymezoszerkesztform.h"

#include "data/aktfelhasznalo.h"
#include "db/datasource.h"
#include "db/dberror.h"
#include "db/memdataset.h"
#include "db/sqldataset.h"
#include "widgets/datagrid.h"
#include "widgets/dbmemoedit.h"
#include "widgets/dbnavigator.h"
#include "widgets/dbtextedit.h"
#include "widgets/dialogs.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QSqlField>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using ui::Dialogs;

namespace {

// The worksheet window's data sets on the first phase, open as the detailed
// view has them, with the journal hooks when logging is on.
struct Adatok {
    // Declared before the reference members on purpose: members are built in declaration order, so
    // the references below bind to the data sets that this object already holds.
    TMunkalapAdatok adatok;
    db::SqlDataSet &MunkalapQuery = *adatok.MunkalapQuery;
    db::SqlDataSet &KemenyQuery = *adatok.KemenyQuery;
    db::SqlDataSet &MunkalapAllomanyQuery = *adatok.MunkalapAllomanyQuery;
    db::DataSource &MunkalapSource = *adatok.MunkalapSource;
    // Passed as the context object to the journal hooks and to AllomanyokBeallit. Being declared
    // last, it is destroyed before adatok and the data sets it serves.
    QObject kontextus;

    // Logging is switched on before anything opens, so every later save through this struct goes
    // through the hooks. The phase is set before the worksheet list opens, and the detail sets
    // open after it.
    explicit Adatok(bool naplozas = false)
    {
        if (naplozas)
            MunkalapNaplozasBekapcsol(&MunkalapQuery, &KemenyQuery, &kontextus);
        adatok.SetFazis(QStringLiteral("FelmeresreVar"));
        adatok.MunkalapNyit();
        adatok.ReszletekNyit();
    }
    // Returns the saved worksheet's id. A refused save reaches the tests as a thrown db::DbError,
    // not as a return value.
    QString Ment(TUjMunkalap &uj) { return uj.Ment(adatok); }
};


// A value of the column's kind that fits it, told apart by the column's name.
QVariant MintaErtek(const QSqlField &f, int sorszam)
{
    // Chooses the value by the column's Qt type id. Anything not listed, text included, falls to
    // the default string branch.
    switch (f.metaType().id()) {
    case QMetaType::QDate:
        // The column index shifts a fixed base date, so two date columns never get the same value.
        return QDate(2025, 3, 1).addDays(sorszam);
    case QMetaType::QDateTime:
        // The time carries non-zero seconds, so a column that kept only minutes would fail the
        // comparison.
        return QDateTime(QDate(2025, 4, 1).addDays(sorszam), QTime(9, 30, 15));
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        // 1 fits every integer kind down to a signed char, and also any 0/1 flag column, so one
        // value serves all of them.
        return 1;
    case QMetaType::Double:
    case QMetaType::Float:
        // The .5 checks that the fraction survives. Column 7, for example, gets 1241.5.
        return 1234.5 + sorszam;
    default: {
        // Column 12 gives "É12". The non-ASCII first letter checks that accented text round-trips.
        const QString s = QStringLiteral("É%1").arg(sorszam);
        // Cut to the column's length only when the driver reports a positive length: a 2-long
        // column gets "É1". When the length is unknown (QSqlField reports -1), the whole string is
        // kept.
        return f.length() > 0 && s.size() > f.length() ? s.left(int(f.length())) : s;
    }
    }
}

// Brings the value sent and the value read back to one comparable string, whatever type the driver
// returns. For example, an int 7 and a double 7.0 both become "7".
QString Osszevetheto(const QVariant &v)
{
    // Dates and date-times compare as ISO text, so QDate and QDateTime values don't depend on the
    // locale.
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().toString(Qt::ISODate);
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    bool szam = false;
    const double d = v.toDouble(&szam);
    // A QString is excluded because "0012" would also convert to a number. Text must come back
    // character for character, not as 12.
    if (szam && v.metaType().id() != QMetaType::QString)
        return QString::number(d);
    return v.toString();
}

} // namespace

// Every slot runs against the private TestDatabase created once in initTestCase. init() empties
// its tables before each slot, and the helpers below read results back with single-value queries.
class TstUjMunkalap : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> tdb;

    // A NULL or missing result converts to 0, so a count of 0 and an empty result look the same.
    int Szam(const QString &sql) { return tdb->scalar(sql).toInt(); }
    // The binds fill the query's '?' placeholders in order.
    QString Szoveg(const QString &sql, const QVariantList &binds = {})
    {
        return tdb->scalar(sql, binds).toString();
    }

    // Each journal row is flattened to "category|reference|parent reference" in naplo_azon order.
    // NULLs become empty strings, so an entry with only a parent reads "category||id".
    QStringList Naplo()
    {
        QStringList out;
        QSqlQuery q = tdb->exec(QStringLiteral("select naplo_kategoria_kifejtett, ifnull(naplo_hivatkozasi_szam,''), "
                                               "ifnull(naplo_hivatkozasi_szam_parent,'') from naplozas order by naplo_azon"));
        while (q.next())
            out << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString() + QLatin1Char('|')
                       + q.value(2).toString();
        return out;
    }

    // One worksheet in the list for the dialogs to work on.
    void EgyMunkalap(Adatok &a)
    {
        // Inserted with plain SQL, outside the window's data sets, with the same phase that Adatok
        // sets.
        tdb->exec(QStringLiteral("insert into munkalap (munkalap_azon, munkalap_fazis, munkalap_cegnev, munkalap_utca, "
                                 "munkalap_kapucsengo, munkalap_email) values ('2025-000001', 'FelmeresreVar', "
                                 "'Régi Tulaj', 'Régi utca 1', '12', 'regi@pelda.hu')"));
        // The list was opened before the insert, so it has to be refreshed to show the row. The
        // compare then demands that it shows exactly this one.
        a.MunkalapQuery.refresh();
        QCOMPARE(a.MunkalapQuery.recordCount(), 1);
    }

    // Appends and posts one chimney row in the buffer; nothing reaches the database until Ment. A
    // length of 0 leaves the column untouched, so this helper can never store an explicit 0.
    static void UjKemeny(TUjMunkalap &uj, const QString &megjegyzes, double hossz = 0)
    {
        // The buffer belongs to uj; the pointer is only used while uj lives.
        db::MemDataSet *k = uj.KemenyPuffer();
        k->append();
        k->setValue(QStringLiteral("kemeny_megjegyzes"), megjegyzes);
        if (hossz != 0)
            k->setValue(QStringLiteral("kemeny_teljes_hossz"), hossz);
        k->post();
    }

private slots:
    // Qt's test mode for standard paths keeps anything written away from the real user
    // directories.
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // The component texts are installed before any window is built, since the dialog tests
        // compare titles and button labels.
        ui::Texts::install(KomponensSzovegekTabla());
        tdb = std::make_unique<TestDatabase>(QStringLiteral("ujmunkalap"));
        REQUIRE_TEST_DB(*tdb);
        // Every question a dialog would ask is answered yes until a test sets its own answer.
        Dialogs::setTestMode([](const Dialogs::Message &) { return true; });
        MyConnectionTesztre(*tdb);
        // The logged-in user's id, login name and full name. The saves are expected to write the
        // full name into the worksheet and the login name into the journal.
        AktFelhasznalo.Azon = 3;
        AktFelhasznalo.LoginNev = QStringLiteral("kovacs");
        AktFelhasznalo.FelhasznaloNev = QStringLiteral("Kovács Éva");
        felhasznalo_azon = 3;
    }

    // The answer is reset because memoSzerkeszto installs one that captures its locals by
    // reference. Left in place, a later question would call it after those locals are gone.
    void init()
    {
        Dialogs::clear();
        Dialogs::setTestMode([](const Dialogs::Message &) { return true; });
        // The order of the table names doesn't matter here, since nothing depends on keys between
        // them.
        for (const char *t : {"munkalap", "kemeny", "naplozas", "munkalap_allomanyok", "cegadat", "varos"})
            tdb->exec(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        // felesutHibaNemIrSemmit creates this trigger and drops it itself only if it gets that
        // far. Without this drop, a failed run would leave chimneys refused and the next create
        // failing.
        tdb->exec(QStringLiteral("drop trigger if exists kemeny_teszt_elutasit"));
    }

    // The buffers as the mode starts: one worksheet row with its starting
    // values, chimneys that start with the four flags 0; dropping them
    // (voiding the new worksheet) writes nothing.
    void pufferekEsErvenytelenites()
    {
        // One second of slack, so the >= check still holds if the buffer's starting time loses its
        // fraction of a second.
        const QDateTime elotte = QDateTime::currentDateTime().addSecs(-1);
        {
            TUjMunkalap uj;
            db::MemDataSet *m = uj.MunkalapPuffer();
            QCOMPARE(m->recordCount(), 1);
            QCOMPARE(m->state(), db::DataSet::State::Browse);
            // The placeholder id that the buffer holds until a save gives it a real one.
            QCOMPARE(m->asString(QStringLiteral("munkalap_azon")), QStringLiteral("Nem mentett"));
            QCOMPARE(m->asString(QStringLiteral("munkalap_varos")), QStringLiteral("Budapest"));
            QVERIFY(m->asDateTime(QStringLiteral("munkalap_datum_erkezett")) >= elotte);
            QCOMPARE(m->value(QStringLiteral("munkalap_datum_bejelentve")).toDate(), QDate::currentDate());
            QVERIFY(m->isNull(QStringLiteral("munkalap_datum_felmeres")));
            // the columns are the table's, as the server has them now
            QCOMPARE(m->fieldCount(), tdb->exec(QStringLiteral("select * from munkalap where 0")).record().count());
            QVERIFY(uj.MunkalapPufferForras()->autoEdit());

            // After the loop the current row is the last one appended, so the flag check below
            // reads only that chimney's values.
            for (int i = 0; i < 3; ++i)
                UjKemeny(uj, QStringLiteral("K%1").arg(i));
            db::MemDataSet *k = uj.KemenyPuffer();
            QCOMPARE(k->recordCount(), 3);
            for (const char *jelzo :
                 {"kemeny_l_legbevezeto", "kemeny_l_vegleges", "kemeny_l_hasznalatba_veteli", "kemeny_l_meretezes"})
                QCOMPARE(k->value(QString::fromLatin1(jelzo)).toInt(), 0);
        }
        QCOMPARE(Szam(QStringLiteral("select count(*) from munkalap")), 0);
        QCOMPARE(Szam(QStringLiteral("select count(*) from kemeny")), 0);
    }

    // An invalid QDateTime means the column is left untouched in the buffer.
    void felmeresDatum_data()
    {
        QTest::addColumn<QDateTime>("felmeres");
        QTest::newRow("nélküle") << QDateTime();
        QTest::newRow("dátummal és idővel") << QDateTime(QDate(2026, 1, 12), QTime(14, 45, 30));
    }

    // A new worksheet keeps an empty survey date empty, and a given one with its time.
    void felmeresDatum()
    {
        QFETCH(QDateTime, felmeres);
        Adatok a;
        TUjMunkalap uj;
        db::MemDataSet *m = uj.MunkalapPuffer();
        // The single worksheet row must be put in edit before setValue. post only commits it to
        // the buffer.
        m->edit();
        m->setValue(QStringLiteral("munkalap_cegnev"), QStringLiteral("Szabó Kft."));
        if (felmeres.isValid())
            m->setValue(QStringLiteral("munkalap_datum_felmeres"), felmeres);
        m->post();
        // The save is expected to leave the window's list on the new worksheet, out of edit mode.
        const QString azon = a.Ment(uj);
        QVERIFY(!azon.isEmpty());
        // Trimmed, so any padding in the list's copy of the key doesn't break the comparison.
        QCOMPARE(a.MunkalapQuery.asString(QStringLiteral("munkalap_azon")).trimmed(), azon);
        QCOMPARE(a.MunkalapQuery.state(), db::DataSet::State::Browse);
        const QVariant tarolt =
            tdb->scalar(QStringLiteral("select munkalap_datum_felmeres from munkalap where munkalap_azon = ?"), {azon});
        if (felmeres.isValid())
            QCOMPARE(tarolt.toDateTime(), felmeres);
        else
            QVERIFY(tarolt.isNull());
        // The phase and the user name are filled by the save, not copied from the buffer. The user
        // is the full name set in initTestCase.
        QCOMPARE(Szoveg(QStringLiteral("select munkalap_fazis from munkalap where munkalap_azon = ?"), {azon}),
                 QStringLiteral("FelmeresreVar"));
        QCOMPARE(Szoveg(QStringLiteral("select munkalap_felhasznalo from munkalap where munkalap_azon = ?"), {azon}),
                 QStringLiteral("Kovács Éva"));
    }

    // Two chimneys arrive in the order they were entered, under the new
    // worksheet, with the four flags 0 and the length entered; a second
    // press after the save writes nothing more.
    void ketKemenySorrendben()
    {
        Adatok a;
        TUjMunkalap uj;
        // 7.5 and 11.25 are exact in binary, so their text read back from the database compares
        // exactly.
        UjKemeny(uj, QStringLiteral("első"), 7.5);
        UjKemeny(uj, QStringLiteral("második"), 11.25);
        const QString azon = a.Ment(uj);
        // Column 3 sums the four flags and column 4 is true if any of them is NULL. Both must be 0
        // for every row.
        QSqlQuery q = tdb->exec(QStringLiteral(
            "select kemeny_megjegyzes, kemeny_teljes_hossz, kemeny_munkalap_azon, kemeny_l_legbevezeto + "
            "kemeny_l_vegleges + kemeny_l_hasznalatba_veteli + kemeny_l_meretezes, "
            "kemeny_l_legbevezeto is null or kemeny_l_vegleges is null or kemeny_l_hasznalatba_veteli is null "
            "or kemeny_l_meretezes is null from kemeny order by kemeny_azon"));
        QStringList sorok;
        while (q.next()) {
            QCOMPARE(q.value(2).toString(), azon);
            QCOMPARE(q.value(3).toInt(), 0);
            QCOMPARE(q.value(4).toInt(), 0);
            sorok << q.value(0).toString() + QLatin1Char('=') + q.value(1).toString();
        }
        // Ordered by kemeny_azon, which must follow the order the chimneys were entered in the
        // buffer.
        QCOMPARE(sorok, (QStringList{QStringLiteral("első=7.5"), QStringLiteral("második=11.25")}));
        // the window's chimney list shows them under the current worksheet,
        // "Többi szint" the current chimney's row
        QCOMPARE(a.KemenyQuery.recordCount(), 2);
        // The extra-levels set holds one row, the current chimney's, matched by kemeny_azon.
        QCOMPARE(a.adatok.KemenyKiegeszitesQuery->recordCount(), 1);
        QCOMPARE(a.adatok.KemenyKiegeszitesQuery->asInt(QStringLiteral("kemeny_azon")),
                 a.KemenyQuery.asInt(QStringLiteral("kemeny_azon")));

        // A second Ment on the same object returns the same id and adds no rows, as the counts
        // show.
        QCOMPARE(a.Ment(uj), azon);
        QCOMPARE(Szam(QStringLiteral("select count(*) from munkalap")), 1);
        QCOMPARE(Szam(QStringLiteral("select count(*) from kemeny")), 2);
    }

    // Every column the user can enter in the buffers reaches the database,
    // also those left out of the save's fixed list (notification date,
    // orderer's company number, second remark, debt, print form, the total
    // length and the height remarks of a chimney, ...).
    void mindenMezoMasolva_data()
    {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("mezo");
        QTest::addColumn<QVariant>("ertek");
        // The object is used only to read its two copy lists.
        TUjMunkalap uj;
        const QList<std::pair<QString, QStringList>> tablak{
            {QStringLiteral("munkalap"), uj.MunkalapMasolandoMezok()},
            {QStringLiteral("kemeny"), uj.KemenyMasolandoMezok()}};
        // set by the save or the server, never taken from the buffer
        const QStringList sajat{QStringLiteral("munkalap_azon"), QStringLiteral("munkalap_fazis"),
                                QStringLiteral("munkalap_idobelyeg"), QStringLiteral("munkalap_felhasznalo"),
                                QStringLiteral("kemeny_azon"), QStringLiteral("kemeny_munkalap_azon")};
        // A structured binding over the pairs of table name and copied columns.
        for (const auto &[tabla, masolt] : tablak) {
            const QSqlRecord r = tdb->exec(QStringLiteral("select * from %1 where 0").arg(tabla)).record();
            for (int i = 0; i < r.count(); ++i) {
                const QString mezo = r.fieldName(i);
                if (sajat.contains(mezo))
                    continue;
                // a column nobody copies would be lost on save
                QVERIFY2(masolt.contains(mezo), qPrintable(mezo));
                // The row is named after the column, and its value is MintaErtek's for that
                // column's index in its table.
                QTest::newRow(qPrintable(mezo)) << tabla << mezo << MintaErtek(r.field(i), i);
            }
        }
    }

    // One column per run: a chimney column goes into a newly appended chimney, and a worksheet
    // column goes into the single worksheet row.
    void mindenMezoMasolva()
    {
        QFETCH(QString, tabla);
        QFETCH(QString, mezo);
        QFETCH(QVariant, ertek);
        Adatok a;
        TUjMunkalap uj;
        const bool kemeny = tabla == QLatin1String("kemeny");
        db::MemDataSet *puffer = kemeny ? uj.KemenyPuffer() : uj.MunkalapPuffer();
        if (kemeny)
            puffer->append();
        else
            puffer->edit();
        puffer->setValue(mezo, ertek);
        puffer->post();
        const QString azon = a.Ment(uj);
        // The column and table names come from the server's own column list, so they can be
        // spliced into the text. Only the worksheet id is bound.
        const QVariant tarolt = tdb->scalar(QStringLiteral("select %1 from %2 where %3 = ?")
                                                .arg(mezo, tabla, kemeny ? QStringLiteral("kemeny_munkalap_azon")
                                                                         : QStringLiteral("munkalap_azon")),
                                            {azon});
        // Both sides pass through Osszevetheto, so a driver returning, say, a double for an int
        // column still matches.
        QCOMPARE(Osszevetheto(tarolt), Osszevetheto(ertek));
    }

    // With logging on, the save writes its entries with the change, by the
    // logged-in user: the insert, the copied columns, one per chimney.
    void naploBejegyzesek()
    {
        // Two chimneys give four journal lines: the worksheet's insert, one modification for the
        // copied columns, and one insert per chimney. Each chimney insert has an empty reference
        // and the worksheet id as parent.
        Adatok a(true);
        TUjMunkalap uj;
        UjKemeny(uj, QStringLiteral("a"));
        UjKemeny(uj, QStringLiteral("b"));
        const QString azon = a.Ment(uj);
        QCOMPARE(Naplo(), (QStringList{QStringLiteral("Felvitel(Munkalap)|%1|").arg(azon),
                                       QStringLiteral("Módosítás(Munkalap)|%1|").arg(azon),
                                       QStringLiteral("Felvitel(Kémény)||%1").arg(azon),
                                       QStringLiteral("Felvitel(Kémény)||%1").arg(azon)}));
        // The journal's user column holds the login name from initTestCase, not the full name.
        QCOMPARE(Szam(QStringLiteral("select count(distinct naplo_felhasznalo_neve) from naplozas "
                                     "where naplo_felhasznalo_neve = 'kovacs'")),
                 1);
    }

    // The server refuses the second chimney: nothing at all is stored (no
    // worksheet, no chimney, no journal entry), the window's data sets show
    // what they showed, the buffers keep what was typed; the next press,
    // once the cause is gone, stores exactly one worksheet.
    void felesutHibaNemIrSemmit_data()
    {
        // Run with and without the journal hooks, because the journal entries must roll back with
        // the rest.
        QTest::addColumn<bool>("naplozas");
        QTest::newRow("naplózással") << true;
        QTest::newRow("naplózás nélkül") << false;
    }

    void felesutHibaNemIrSemmit()
    {
        QFETCH(bool, naplozas);
        Adatok a(naplozas);
        EgyMunkalap(a);
        // Cleared, so the empty-journal check below counts only what the failed save writes.
        tdb->exec(QStringLiteral("delete from naplozas"));
        // A server-side trigger that raises SQLSTATE 45000 with its own message, only for the
        // chimney remarked 'rossz'. Since that chimney is second, the failure comes after the
        // worksheet and the first chimney are sent.
        tdb->exec(QStringLiteral(
            "create trigger kemeny_teszt_elutasit before insert on kemeny for each row "
            "begin if new.kemeny_megjegyzes = 'rossz' then signal sqlstate '45000' set message_text = 'Elutasítva'; "
            "end if; end"));
        TUjMunkalap uj;
        db::MemDataSet *m = uj.MunkalapPuffer();
        m->edit();
        m->setValue(QStringLiteral("munkalap_cegnev"), QStringLiteral("Új Ügyfél"));
        m->post();
        UjKemeny(uj, QStringLiteral("jó"));
        UjKemeny(uj, QStringLiteral("rossz"));
        UjKemeny(uj, QStringLiteral("harmadik"));
        // The second chimney is made current, so the test can check that the failed save leaves
        // the buffer's position where it was.
        uj.KemenyPuffer()->moveTo(1);

        // The save must throw a db::DbError carrying the trigger's message; a normal return fails
        // the test.
        bool hiba = false;
        try {
            a.Ment(uj);
        } catch (const db::DbError &e) {
            hiba = true;
            QVERIFY2(e.text().contains(QStringLiteral("Elutasítva")), qPrintable(e.text()));
        }
        QVERIFY(hiba);
        // The one worksheet left is EgyMunkalap's. The new one and its first chimney were both
        // undone.
        QCOMPARE(Szam(QStringLiteral("select count(*) from munkalap")), 1);
        QCOMPARE(Szam(QStringLiteral("select count(*) from kemeny")), 0);
        QCOMPARE(Naplo(), QStringList());
        QCOMPARE(a.MunkalapQuery.recordCount(), 1);
        QCOMPARE(a.MunkalapQuery.state(), db::DataSet::State::Browse);
        QCOMPARE(a.MunkalapQuery.asString(QStringLiteral("munkalap_azon")), QStringLiteral("2025-000001"));
        // The list stays on the old worksheet, which has no chimneys, so both chimney sets are
        // empty.
        QCOMPARE(a.KemenyQuery.recordCount(), 0);
        QCOMPARE(a.adatok.KemenyKiegeszitesQuery->recordCount(), 0);
        QCOMPARE(m->asString(QStringLiteral("munkalap_azon")), QStringLiteral("Nem mentett"));
        QCOMPARE(m->asString(QStringLiteral("munkalap_cegnev")), QStringLiteral("Új Ügyfél"));
        QCOMPARE(uj.KemenyPuffer()->recordCount(), 3);
        QCOMPARE(uj.KemenyPuffer()->recNo(), 1);
        // No id is recorded for a failed save, so the next press starts from scratch.
        QVERIFY(uj.MentettAzon().isEmpty());

        // With the cause gone, the same buffers are saved again. Five journal lines are expected:
        // the insert, the modification, and three chimneys.
        tdb->exec(QStringLiteral("drop trigger kemeny_teszt_elutasit"));
        const QString azon = a.Ment(uj);
        QCOMPARE(Szam(QStringLiteral("select count(*) from munkalap where munkalap_cegnev = 'Új Ügyfél'")), 1);
        QCOMPARE(Szam(QStringLiteral("select count(*) from kemeny")), 3);
        QCOMPARE(Naplo().size(), naplozas ? 5 : 0);
        // After this save the list shows the new worksheet.
        QCOMPARE(a.MunkalapQuery.asString(QStringLiteral("munkalap_azon")).trimmed(), azon);
    }

    // A value longer than its column is refused with its name, before
    // anything is written; the buffers keep it for the user to shorten.
    void tulHosszuErtek_data()
    {
        // The expected text is matched as a prefix; anything the message adds after it is not
        // checked.
        QTest::addColumn<bool>("kemenyben");
        QTest::addColumn<QString>("vart");
        // characters, not UTF-16 units: 201 four-byte characters are 201
        QTest::newRow("munkalap") << false << QStringLiteral("A munkalap: A(z) \"munkalap_cegnev\" mező túl hosszú: "
                                                             "201 karakter, legfeljebb 200 karakter fér el.");
        // Chimneys are counted from 1 in the message, so the second one in the buffer is "2.".
        QTest::newRow("kémény") << true << QStringLiteral("A(z) 2. kémény: A(z) \"kemeny_kurto_atmeroje\" mező túl hosszú: "
                                                          "11 karakter, legfeljebb 10 karakter fér el.");
    }

    void tulHosszuErtek()
    {
        QFETCH(bool, kemenyben);
        QFETCH(QString, vart);
        Adatok a;
        TUjMunkalap uj;
        UjKemeny(uj, QStringLiteral("első"));
        if (kemenyben) {
            UjKemeny(uj, QStringLiteral("második"));
            uj.KemenyPuffer()->edit();
            // Eleven characters, one over the limit of 10 named in the expected message.
            uj.KemenyPuffer()->setValue(QStringLiteral("kemeny_kurto_atmeroje"), QString(11, QLatin1Char('x')));
            uj.KemenyPuffer()->post();
        } else {
            uj.MunkalapPuffer()->edit();
            // 201 copies of one code point above U+FFFF: 402 UTF-16 units and 804 UTF-8 bytes. The
            // length check must count 201 against the limit of 200.
            QString negybajtos;
            for (int i = 0; i < 201; ++i)
                negybajtos += QString::fromUcs4(U"\U0001F525", 1);
            uj.MunkalapPuffer()->setValue(QStringLiteral("munkalap_cegnev"), negybajtos);
            uj.MunkalapPuffer()->post();
        }
        QString uzenet;
        try {
            a.Ment(uj);
        } catch (const db::DbError &e) {
            uzenet = e.text();
        }
        // The message is caught before anything is sent, so both tables stay empty.
        QVERIFY2(uzenet.startsWith(vart), qPrintable(uzenet));
        QCOMPARE(Szam(QStringLiteral("select count(*) from munkalap")), 0);
        QCOMPARE(Szam(QStringLiteral("select count(*) from kemeny")), 0);
    }

    void nyomtatvanyFelirat_data()
    {
        QTest::addColumn<QString>("tarolt");
        QTest::addColumn<QString>("felirat");
        // An empty, undotted or unknown stored value all give the default label, which starts with
        // a space. The other labels are expected verbatim.
        QTest::newRow("üres") << QString() << QStringLiteral(" Alapértelmezett");
        QTest::newRow("1.") << QStringLiteral("1.") << QStringLiteral("1.Általános 1");
        QTest::newRow("2.") << QStringLiteral("2.") << QStringLiteral("2.Egyedi gyûjtõ");
        QTest::newRow("3.") << QStringLiteral("3.") << QStringLiteral("3.Árajánlat (részletes anyagdíj&munkadíj)");
        QTest::newRow("4.") << QStringLiteral("4.")
                            << QStringLiteral("4.Árajánlat (részletes anyagdíj&munkadíj végösszesen)");
        QTest::newRow("5.") << QStringLiteral("5.") << QStringLiteral("5.Munkalap (kémények nagy betűvel,tételek)");
        QTest::newRow("pont nélkül") << QStringLiteral("5") << QStringLiteral(" Alapértelmezett");
        QTest::newRow("ismeretlen") << QStringLiteral("6.") << QStringLiteral(" Alapértelmezett");
    }

    void nyomtatvanyFelirat()
    {
        QFETCH(QString, tarolt);
        QFETCH(QString, felirat);
        QCOMPARE(NyomtatvanyFelirat(tarolt), felirat);
    }

    void nyomtatvanyValasztas_data()
    {
        QTest::addColumn<bool>("mentes");
        QTest::newRow("mentéssel") << true;
        QTest::newRow("új munkalap pufferében") << false;
    }

    // The chosen form's number is stored ("3."); posted only when asked to.
    void nyomtatvanyValasztas()
    {
        // Run once with the save flag and once without, as the new worksheet's buffer uses it.
        QFETCH(bool, mentes);
        Adatok a;
        EgyMunkalap(a);
        // The callback acts as the user: it expects five forms, moves to "3.", and closes with 1,
        // which NyomtatvanyValaszt must count as a choice.
        AmikorMegnyilik([](TAltalanosBongeszesForm *f) {
            db::DataSet *d = f->AltalanosBongeszesDataSource->dataSet();
            QCOMPARE(d->recordCount(), 5);
            QVERIFY(d->locate(QStringLiteral("Munkalap"), QStringLiteral("3."), db::DataSet::PartialKey));
            AblakKep(f, QStringLiteral("nyomtatvany"));
            f->Bezar(1);
        });
        QVERIFY(NyomtatvanyValaszt(nullptr, &a.MunkalapQuery, mentes));
        QCOMPARE(a.MunkalapQuery.asString(QStringLiteral("munkalap_munkalap_riport")), QStringLiteral("3."));
        // Without the flag the value waits in the list's open edit, and the database column stays
        // empty.
        QCOMPARE(a.MunkalapQuery.isEditing(), !mentes);
        QCOMPARE(Szoveg(QStringLiteral("select ifnull(munkalap_munkalap_riport,'') from munkalap")),
                 mentes ? QStringLiteral("3.") : QString());

        // closing the list without a choice changes nothing
        a.MunkalapQuery.cancel();
        AmikorMegnyilik([](TAltalanosBongeszesForm *f) { f->Bezar(0); });
        QVERIFY(!NyomtatvanyValaszt(nullptr, &a.MunkalapQuery, mentes));
        QCOMPARE(a.MunkalapQuery.state(), db::DataSet::State::Browse);
    }

    void ugyfelValasztas_data()
    {
        QTest::addColumn<QString>("kinek");
        QTest::addColumn<QStringList>("mezok");
        QTest::addColumn<QStringList>("ertekek");
        // For the owner, eight columns are filled from the customer. The door-bell column gets a
        // single space in place of the old value.
        QTest::newRow("tulajdonos") << QStringLiteral("Tulajdonos")
                                    << QStringList{QStringLiteral("munkalap_cnr"), QStringLiteral("munkalap_cegnev"),
                                                   QStringLiteral("munkalap_telefon"), QStringLiteral("munkalap_utca"),
                                                   QStringLiteral("munkalap_kapucsengo"), QStringLiteral("munkalap_varos"),
                                                   QStringLiteral("munkalap_iranyitoszam"), QStringLiteral("munkalap_email")}
                                    << QStringList{QStringLiteral("C2"), QStringLiteral("Béta Bt."),
                                                   QStringLiteral("06-1-222"), QStringLiteral("Fő utca 2."),
                                                   QStringLiteral(" "), QStringLiteral("Szeged"),
                                                   QStringLiteral("6720"), QStringLiteral("beta@pelda.hu")};
        // For the orderer, only the contact columns are filled. The company-name column must keep
        // the worksheet's old value.
        QTest::newRow("megrendelő") << QStringLiteral("Megrendelo")
                                    << QStringList{QStringLiteral("munkalap_ugyintezo_cnr"),
                                                   QStringLiteral("munkalap_ugyintezo_nev"),
                                                   QStringLiteral("munkalap_ugyintezo_telefon"),
                                                   QStringLiteral("munkalap_ugyintezo_email"),
                                                   QStringLiteral("munkalap_cegnev")}
                                    << QStringList{QStringLiteral("C2"), QStringLiteral("Béta Bt."),
                                                   QStringLiteral("06-1-222"), QStringLiteral("beta@pelda.hu"),
                                                   QStringLiteral("Régi Tulaj")};
    }

    // The list shows the customers by name; the choice fills the party's
    // columns and leaves the row unsaved; cancelling brings the old ones back.
    void ugyfelValasztas()
    {
        QFETCH(QString, kinek);
        QFETCH(QStringList, mezok);
        QFETCH(QStringList, ertekek);
        Adatok a;
        EgyMunkalap(a);
        // Three customers, but the row of type 'S' must not be offered, so the list holds two.
        tdb->exec(QStringLiteral(
            "insert into cegadat (Cegadat_Cnr, Cegadat_Cegnev, CEGADAT_TIPUS, Cegadat_Iranyitoszam, Cegadat_Varos, "
            "Cegadat_Utca, Cegadat_FoTelefon, cegadat_email) values "
            "('C1', 'Cézár Zrt.', 'V', '1011', 'Budapest', 'Kő u. 1.', '06-1-111', 'cezar@pelda.hu'), "
            "('C2', 'Béta Bt.', 'V', '6720', 'Szeged', 'Fő utca 2.', '06-1-222', 'beta@pelda.hu'), "
            "('C3', 'Alfa Szállító', 'S', '1000', 'Budapest', 'x', 'x', 'x')"));
        AmikorMegnyilik([](TAltalanosBongeszesForm *f) {
            QCOMPARE(f->windowTitle(), QStringLiteral(" Válassza ki az ügyfelet:"));
            QCOMPARE(f->AltalanosGrid->visibleFields(),
                     (QStringList{QStringLiteral("Cegadat_Cnr"), QStringLiteral("Cegadat_Cegnev")}));
            QCOMPARE(int(f->KeresesiIndex), 1);
            db::DataSet *q = f->AltalanosBongeszesQuery;
            QCOMPARE(q->recordCount(), 2); // suppliers are not offered
            // The current row on opening is the first by name: "Béta Bt." sorts before "Cézár
            // Zrt.".
            QCOMPARE(q->asString(QStringLiteral("Cegadat_Cegnev")), QStringLiteral("Béta Bt."));
            AblakKep(f, QStringLiteral("ugyfel"));
            f->Bezar(1);
        });
        // The choice leaves the worksheet row in edit, and nothing reaches the database until a
        // post, as the two queries below show.
        QVERIFY(UgyfelKivalaszt(nullptr, &a.MunkalapQuery, kinek));
        QCOMPARE(a.MunkalapQuery.state(), db::DataSet::State::Edit);
        for (int i = 0; i < mezok.size(); ++i)
            QCOMPARE(a.MunkalapQuery.asString(mezok.at(i)), ertekek.at(i));
        QCOMPARE(Szoveg(QStringLiteral("select munkalap_cegnev from munkalap")), QStringLiteral("Régi Tulaj"));
        QCOMPARE(Szam(QStringLiteral("select count(*) from munkalap where munkalap_cnr is not null "
                                     "or munkalap_ugyintezo_cnr is not null")),
                 0);
        // Cancelling the edit brings the old address and e-mail back.
        a.MunkalapQuery.cancel();
        QCOMPARE(a.MunkalapQuery.asString(QStringLiteral("munkalap_cegnev")), QStringLiteral("Régi Tulaj"));
        QCOMPARE(a.MunkalapQuery.asString(QStringLiteral("munkalap_utca")), QStringLiteral("Régi utca 1"));
        QCOMPARE(a.MunkalapQuery.asString(QStringLiteral("munkalap_email")), QStringLiteral("regi@pelda.hu"));
    }

    // The e-mail dialog edits the column in place; the change waits in the
    // row's edit, an untouched address leaves the row as it was.
    void emailSzerkesztes()
    {
        Adatok a;
        EgyMunkalap(a);
        // The callback runs on the modal form. selectAll makes the typing replace the old address,
        // and the renamed select button closes the dialog.
        AmikorModal<TEgyMezoSzerkesztForm>([](TEgyMezoSzerkesztForm *f) {
            QCOMPARE(f->windowTitle(), QStringLiteral("e-mail szerkesztés(megrendelõ/ügyintézõ)"));
            QVERIFY(!f->ErvenytelenitGomb->isVisible());
            QCOMPARE(f->KivalasztGomb->text(), QStringLiteral("     Bezár"));
            f->DbTextEdit->selectAll();
            QTest::keyClicks(f->DbTextEdit, QStringLiteral("uj@pelda.hu"));
            AblakKep(f, QStringLiteral("email"));
            QTest::mouseClick(f->KivalasztGomb, Qt::LeftButton);
        });
        // The label passed here ends up in the window title checked above.
        EmailSzerkeszt(nullptr, &a.MunkalapSource, QStringLiteral("munkalap_ugyintezo_email"),
                       QStringLiteral("megrendelõ/ügyintézõ"));
        QCOMPARE(a.MunkalapQuery.state(), db::DataSet::State::Edit);
        QCOMPARE(a.MunkalapQuery.asString(QStringLiteral("munkalap_ugyintezo_email")), QStringLiteral("uj@pelda.hu"));
        // Only this post writes the address to the database.
        a.MunkalapQuery.post();
        QCOMPARE(Szoveg(QStringLiteral("select munkalap_ugyintezo_email from munkalap")), QStringLiteral("uj@pelda.hu"));

        // The second dialog works on the other e-mail column and shows its stored value. Esc
        // closes it untouched, so the row never enters edit.
        AmikorModal<TEgyMezoSzerkesztForm>([](TEgyMezoSzerkesztForm *f) {
            QCOMPARE(f->DbTextEdit->text(), QStringLiteral("regi@pelda.hu"));
            QTest::keyClick(f, Qt::Key_Escape);
        });
        EmailSzerkeszt(nullptr, &a.MunkalapSource, QStringLiteral("munkalap_email"), QStringLiteral("tulajdonos"));
        QCOMPARE(a.MunkalapQuery.state(), db::DataSet::State::Browse);
    }

    void memoSzerkeszto_data()
    {
        QTest::addColumn<bool>("valasz");
        QTest::addColumn<QString>("tarolt");
        QTest::newRow("mentés") << true << QStringLiteral("hosszú megjegyzés");
        QTest::newRow("elvetés") << false << QString();
    }

    // The remark editor: the given size, edit through its navigator; closing
    // with the edit pending asks, Yes stores the text, No drops it.
    void memoSzerkeszto()
    {
        QFETCH(bool, valasz);
        QFETCH(QString, tarolt);
        Adatok a;
        EgyMunkalap(a);
        QStringList kerdesek;
        // Records each question as "title:text" and answers with the row's valasz. It captures
        // locals by reference, which is why init() resets the answer.
        Dialogs::setTestMode([&](const Dialogs::Message &m) {
            kerdesek << m.title + QLatin1Char(':') + m.text;
            return valasz;
        });
        AmikorModal<TMemoSzerkesztForm>([](TMemoSzerkesztForm *f) {
            // Aktiv() returns the open form while it is shown and null once it has closed.
            QCOMPARE(TMemoSzerkesztForm::Aktiv(), f);
            QCOMPARE(f->windowTitle(), QStringLiteral("Egyéb megjegyzések"));
            // Megnyit got 600 then 1500, and the form is 1500 wide by 600 high, so the height
            // comes first.
            QCOMPARE(f->size(), QSize(1500, 600));
            QCOMPARE(f->Memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
            QCOMPARE(f->BezarGomb->text(), QStringLiteral("  Bezár"));
            // The memo stays read-only until the navigator's Edit puts the row in edit.
            QVERIFY(f->Memo->isReadOnly());
            f->Navigator->click(ui::DbNavigator::Edit);
            QVERIFY(!f->Memo->isReadOnly());
            f->Memo->insertPlainText(QStringLiteral("hosszú megjegyzés"));
            AblakKep(f, QStringLiteral("memo"));
            QTest::mouseClick(f->BezarGomb, Qt::LeftButton);
        });
        TMemoSzerkesztForm::Megnyit(QStringLiteral("Egyéb megjegyzések"), QStringLiteral("munkalap_megjegyzes"),
                                    &a.MunkalapSource, 600, 1500);
        QVERIFY(!TMemoSzerkesztForm::Aktiv());
        // Closing with the edit pending asks exactly once. Yes posts the text and No cancels it;
        // either way the row ends in Browse.
        QCOMPARE(kerdesek.size(), 1);
        QVERIFY2(kerdesek.first().startsWith(QStringLiteral("Figyelmeztetés:A megjegyzés szerkesztési")),
                 qPrintable(kerdesek.first()));
        QCOMPARE(a.MunkalapQuery.state(), db::DataSet::State::Browse);
        QCOMPARE(Szoveg(QStringLiteral("select ifnull(munkalap_megjegyzes,'') from munkalap")), tarolt);
    }

    // Opened on a row the window is already editing: the designed size, Esc
    // closes without a question and the edit stays the window's.
    void memoSzerkesztoNyitottSzerkesztesen()
    {
        Adatok a;
        EgyMunkalap(a);
        a.MunkalapQuery.edit();
        a.MunkalapQuery.setValue(QStringLiteral("munkalap_munkalapcim"), QStringLiteral("cím"));
        AmikorModal<TMemoSzerkesztForm>([](TMemoSzerkesztForm *f) {
            // With no size given, the form opens at its designed size.
            QCOMPARE(f->size(), QSize(524, 384));
            // The row is already in edit, so the memo takes typing without the navigator. The "x"
            // lands in the window's own edit, together with the earlier title change.
            QTest::keyClicks(f->Memo, QStringLiteral("x"));
            QTest::keyClick(f, Qt::Key_Escape);
        });
        TMemoSzerkesztForm::Megnyit(QStringLiteral("M"), QStringLiteral("munkalap_megjegyzes"), &a.MunkalapSource);
        QVERIFY(Dialogs::messages().isEmpty());
        QCOMPARE(a.MunkalapQuery.state(), db::DataSet::State::Edit);
        QCOMPARE(a.MunkalapQuery.asString(QStringLiteral("munkalap_megjegyzes")), QStringLiteral("x"));
        QCOMPARE(a.MunkalapQuery.asString(QStringLiteral("munkalap_munkalapcim")), QStringLiteral("cím"));
    }

    void allomanyNeve_data()
    {
        QTest::addColumn<QString>("utvonal");
        QTest::addColumn<QString>("nev");
        // The name is whatever follows the last '/' or '\', so UNC and drive paths both work. An
        // empty path stands for a cancelled file dialog.
        QTest::newRow("unix") << QStringLiteral("/home/a/level.pdf") << QStringLiteral("level.pdf");
        QTest::newRow("windows") << QStringLiteral("C:\\Dokumentumok\\Ajánlat 2.docx") << QStringLiteral("Ajánlat 2.docx");
        QTest::newRow("hálózati") << QStringLiteral("\\\\szerver\\megosztas\\kep.jpg") << QStringLiteral("kep.jpg");
        QTest::newRow("csak név") << QStringLiteral("rajz.dwg") << QStringLiteral("rajz.dwg");
        QTest::newRow("üres") << QString() << QString();
    }

    // The file name is worked out from the path before every save.
    void allomanyNeve()
    {
        QFETCH(QString, utvonal);
        QFETCH(QString, nev);
        Adatok a;
        EgyMunkalap(a);
        // AllomanyokBeallit is called before the first save of the file list.
        AllomanyokBeallit(&a.MunkalapAllomanyQuery, &a.kontextus);
        // The queued path is the file dialog's answer in test mode.
        Dialogs::setFileAnswers({utvonal});
        // Returns true exactly when a path was chosen; a cancelled choice writes no row.
        QCOMPARE(UjAllomany(nullptr, &a.MunkalapAllomanyQuery), !utvonal.isEmpty());
        if (utvonal.isEmpty()) {
            QCOMPARE(Szam(QStringLiteral("select count(*) from munkalap_allomanyok")), 0);
            return;
        }
        // The new row hangs under the list's current worksheet, the one EgyMunkalap inserted.
        QCOMPARE(Szoveg(QStringLiteral("select concat(ma_munkalap_azon, '|', ma_allomanynev, '|', "
                                       "ma_allomanynevutvonallal) from munkalap_allomanyok")),
                 QStringLiteral("2025-000001|%1|%2").arg(nev, utvonal));
        // an edited path renames the row on its next save
        a.MunkalapAllomanyQuery.edit();
        a.MunkalapAllomanyQuery.setValue(QStringLiteral("ma_allomanynevutvonallal"), QStringLiteral("/x/uj.txt"));
        a.MunkalapAllomanyQuery.post();
        QCOMPARE(Szoveg(QStringLiteral("select ma_allomanynev from munkalap_allomanyok")), QStringLiteral("uj.txt"));
    }

    // With no worksheet in the list there is nothing to attach a file to.
    void ujAllomanyMunkalapNelkul()
    {
        // No EgyMunkalap here, so the worksheet list is empty. The file answer is queued, yet
        // nothing may be stored.
        Adatok a;
        Dialogs::setFileAnswers({QStringLiteral("/doc/a.pdf")});
        QVERIFY(!UjAllomany(nullptr, &a.MunkalapAllomanyQuery));
        QCOMPARE(Dialogs::messages().size(), 1);
        // The refusal is one message, and the file set stays out of edit.
        QCOMPARE(Dialogs::messages().first().text, QStringLiteral("Nincs adat!"));
        QCOMPARE(a.MunkalapAllomanyQuery.state(), db::DataSet::State::Browse);
        QCOMPARE(Szam(QStringLiteral("select count(*) from munkalap_allomanyok")), 0);
    }

    // Only an existing file is opened, as a file URL; anything else is
    // reported and never run.
    void allomanyMegnyitas()
    {
        // The temporary directory and the empty file in it are removed when mappa goes out of
        // scope.
        QTemporaryDir mappa;
        const QString letezo = mappa.filePath(QStringLiteral("ajánlat.txt"));
        QFile f(letezo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();

        AllomanyMegnyit(nullptr, letezo);
        // In test mode, opened URLs are recorded instead of launched.
        QCOMPARE(Dialogs::openedUrls(), QList<QUrl>{QUrl::fromLocalFile(letezo)});
        QVERIFY(Dialogs::messages().isEmpty());

        // Four inputs that are not an existing file: a missing file, a text that is no path, a
        // directory, and blanks.
        const QStringList rosszak{mappa.filePath(QStringLiteral("nincs.pdf")), QStringLiteral("calc.exe & del *.*"),
                                  mappa.path(), QStringLiteral("   ")};
        for (const QString &rossz : rosszak) {
            // Clears the recorded messages and URLs for each input and restores the yes answer, so
            // every input is judged alone.
            Dialogs::clear();
            Dialogs::setTestMode([](const Dialogs::Message &) { return true; });
            AllomanyMegnyit(nullptr, rossz);
            QVERIFY2(Dialogs::openedUrls().isEmpty(), qPrintable(rossz));
            QCOMPARE(Dialogs::messages().size(), 1);
            QCOMPARE(Dialogs::messages().first().kind, Dialogs::Kind::Warning);
        }
        // The last input, blanks only, counts as no file given at all.
        QVERIFY(Dialogs::messages().first().text.startsWith(QStringLiteral("Nincs megadva")));
    }

    // The city follows the postcode only while the row is being edited; a
    // postcode with quotes is a value, not a statement.
    void varosIranyitoszambol()
    {
        // Two postcodes to look up by exact match.
        tdb->exec(QStringLiteral("insert into varos (Varos_nev, Varos_irszam) values ('Budapest I.', '1011'), "
                                 "('Szeged', '6720')"));
        QCOMPARE(VarosIranyitoszambol(QStringLiteral("6720")), QStringLiteral("Szeged"));
        QCOMPARE(VarosIranyitoszambol(QStringLiteral("9999")), QString());
        // Quoted inputs must be bound as values. They match no postcode and return an empty
        // string.
        QCOMPARE(VarosIranyitoszambol(QStringLiteral("1' or '1'='1")), QString());
        QCOMPARE(VarosIranyitoszambol(QStringLiteral("1011\") or (\"1")), QString());

        Adatok a;
        EgyMunkalap(a);
        // Outside edit the lookup returns false and leaves the city column NULL.
        QVERIFY(!VarosBeirIranyitoszambol(&a.MunkalapQuery, QStringLiteral("1011")));
        QVERIFY(a.MunkalapQuery.isNull(QStringLiteral("munkalap_varos")));
        a.MunkalapQuery.edit();
        // A partial postcode doesn't match, so nothing is written.
        QVERIFY(!VarosBeirIranyitoszambol(&a.MunkalapQuery, QStringLiteral("10")));
        QVERIFY(a.MunkalapQuery.isNull(QStringLiteral("munkalap_varos")));
        QVERIFY(VarosBeirIranyitoszambol(&a.MunkalapQuery, QStringLiteral("1011")));
        QCOMPARE(a.MunkalapQuery.asString(QStringLiteral("munkalap_varos")), QStringLiteral("Budapest I."));
        // The city waits in the list's open edit; nothing has been posted.
        QCOMPARE(Szam(QStringLiteral("select count(*) from munkalap where munkalap_varos is not null")), 0);

        // the new worksheet's buffer takes it the same way
        TUjMunkalap uj;
        // The new worksheet's buffer also has to be put in edit before the lookup writes to it.
        uj.MunkalapPuffer()->edit();
        QVERIFY(VarosBeirIranyitoszambol(uj.MunkalapPuffer(), QStringLiteral("6720")));
        QCOMPARE(uj.MunkalapPuffer()->asString(QStringLiteral("munkalap_varos")), QStringLiteral("Szeged"));
    }
};

// QTEST_MAIN builds the application object the dialog tests need, then runs every private slot in
// order.
QTEST_MAIN(TstUjMunkalap)
#include "tst_ujmunkalap.moc"
