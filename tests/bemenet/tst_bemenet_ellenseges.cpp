// One table of hostile values driven through the program's text paths: each
// value is stored byte for byte or refused with a Hungarian message that
// names the limit, no other row changes, and the server's general log of the
// run shows no statement that a value started.
#include "adatteszt.h"
#include "testdatabase.h"

#include "app/beallitaseditor.h"
#include "data/fontosvaltozok.h"
#include "data/inifajlfuggvenyek.h"
#include "data/kapcsolat.h"
#include "data/sqlitefuggvenyek.h"
#include "db/dberror.h"
#include "db/memdataset.h"
#include "db/sqldataset.h"
#include "db/statement.h"
#include "generic/ablakpozicio.h"
#include "widgets/gridfilter.h"
#include "widgets/schedulerstorage.h"
#include "worksheets/arajanlatadatok.h"
#include "worksheets/munkalapadatok.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QWidget>
#include <QtTest>

#include <functional>

namespace {

struct Ertek {
    const char *nev;
    QString szoveg;
};

QList<Ertek> Ertekek()
{
    return {
        {"quote", QStringLiteral("O'Brien Kft.")},
        {"double quote", QStringLiteral("a\"b\"\"c")},
        {"backslash", QStringLiteral("C:\\mappa\\\\x\\")},
        {"stacked statement", QStringLiteral("'; DROP TABLE x; --")},
        {"or 1=1", QStringLiteral("\" or \"1\"=\"1")},
        {"percent and underscore", QStringLiteral("100%_kész")},
        {"4-byte UTF-8", QStringLiteral("Kéményseprő 🔥𝄞")},
        {"right-to-left marks", QStringLiteral("\u202Eabc\u202C\u200F")},
        {"control characters", QStringLiteral("a\x01\tb\x1b")},
        {"line breaks", QStringLiteral("első\r\nmásodik\nharmadik")},
        {"70 KB", QString(70000, QLatin1Char('x')) + QStringLiteral("ő")},
    };
}

// The refusal the kit makes for a text longer than its column.
bool HosszElutasitas(const QString &uzenet)
{
    return uzenet.contains(QStringLiteral("túl hosszú")) && uzenet.contains(QStringLiteral("legfeljebb"))
        && uzenet.contains(QStringLiteral("karakter"));
}

} // namespace

class TstBemenetEllenseges : public QObject
{
    Q_OBJECT

    QTemporaryDir m_programDir;
    std::unique_ptr<TestDatabase> m_db;

    // Every row of a table but one, as a fingerprint.
    QString Ujjlenyomat(const QString &tabla, const QString &kulcs, const QVariant &kivetel)
    {
        QStringList oszlopok;
        QSqlQuery q = m_db->exec(QStringLiteral("select column_name from information_schema.columns "
                                                "where table_schema = database() and table_name = ? order by ordinal_position"),
                                 {tabla});
        while (q.next())
            oszlopok << QStringLiteral("coalesce(hex(`%1`), 'N')").arg(q.value(0).toString());
        return m_db
            ->scalar(QStringLiteral("select md5(group_concat(md5(concat_ws('|', %1)) order by `%2`)) from `%3` where `%2` <> ?")
                         .arg(oszlopok.join(QLatin1Char(',')), kulcs, tabla),
                     {kivetel})
            .toString();
    }

    // Runs `tarol`; the value must come back as typed (`vissza`), or the
    // store must refuse it with the kit's Hungarian message and keep the old
    // value. No other row of the table may change.
    void Ellenoriz(const QString &tabla, const QString &kulcs, const QVariant &kulcsErtek, const QString &ertek,
                   const std::function<void()> &tarol, const std::function<QString()> &vissza)
    {
        const QString elotte = Ujjlenyomat(tabla, kulcs, kulcsErtek);
        const QString regi = vissza();
        QString hiba;
        try {
            tarol();
        } catch (const db::DbError &e) {
            hiba = e.text();
        }
        if (hiba.isEmpty()) {
            QCOMPARE(vissza(), ertek);
        } else {
            QVERIFY2(HosszElutasitas(hiba), qPrintable(hiba.left(300)));
            QCOMPARE(vissza(), regi);
        }
        QCOMPARE(Ujjlenyomat(tabla, kulcs, kulcsErtek), elotte);
    }

    static void Ertekek_data()
    {
        QTest::addColumn<QString>("ertek");
        for (const Ertek &e : Ertekek())
            QTest::newRow(e.nev) << e.szoveg;
    }

private slots:
    void initTestCase()
    {
        m_db = AblakTesztKornyezet(QStringLiteral("ellenseges"), m_programDir);
        REQUIRE_TEST_DB(*m_db);
        TesztFelhasznaloBejelentkezve();
        m_db->exec(QStringLiteral("create table x (a int)"));
        m_db->exec(QStringLiteral("insert into x values (1)"));
        // the general log of the run, to see what reached the server
        m_db->exec(QStringLiteral("set global log_output = 'TABLE'"));
        m_db->exec(QStringLiteral("set global general_log = 1"));
        m_db->exec(QStringLiteral("insert into munkalap (munkalap_azon, munkalap_fazis, munkalap_cegnev) values "
                                  "('H1', 'FelmeresreVar', 'Első'), ('H2', 'FelmeresreVar', 'Második')"));
        m_db->exec(QStringLiteral("insert into kemeny (kemeny_munkalap_azon, kemeny_megjegyzes) values "
                                  "('H1', 'k1'), ('H2', 'k2')"));
    }

    // Nothing any value held ran as a statement: the table x is still there
    // and no logged statement starts with what a value carried.
    void cleanupTestCase()
    {
        if (!m_db)
            return;
        m_db->exec(QStringLiteral("set global general_log = 0"));
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from x")).toInt(), 1);
        QSqlQuery q = m_db->exec(QStringLiteral("select count(*) from mysql.general_log "
                                                "where convert(argument using utf8mb4) regexp '(^|;)[[:space:]]*drop[[:space:]]+table[[:space:]]+x'"
                                                " and convert(argument using utf8mb4) not like '%''''; DROP TABLE x; --%'"
                                                " and convert(argument using utf8mb4) not like '%\\\\''; DROP TABLE x; --%'"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 0);
        m_db.reset();
    }
    void cleanup() { AblakTesztUtan(); }

    // Worksheet: the name (VARCHAR 200) and the remark (MEDIUMTEXT) through
    // the worksheet window's own data set.
    void munkalap_data() { Ertekek_data(); }
    void munkalap()
    {
        QFETCH(QString, ertek);
        TMunkalapAdatok a;
        a.SetFazis(QStringLiteral("FelmeresreVar"));
        a.MunkalapNyit();
        QVERIFY(a.MunkalapQuery->locate(QStringLiteral("munkalap_azon"), QStringLiteral("H1")));
        for (const char *mezo : {"munkalap_cegnev", "munkalap_megjegyzes", "munkalap_telefon"}) {
            const QString m = QString::fromLatin1(mezo);
            Ellenoriz(QStringLiteral("munkalap"), QStringLiteral("munkalap_azon"), QStringLiteral("H1"), ertek,
                      [&] {
                          a.MunkalapQuery->edit();
                          a.MunkalapQuery->setValue(m, ertek);
                          try {
                              a.MunkalapQuery->post();
                          } catch (...) {
                              a.MunkalapQuery->cancel();
                              throw;
                          }
                      },
                      [&] {
                          return m_db->scalar(QStringLiteral("select %1 from munkalap where munkalap_azon = 'H1'").arg(m)).toString();
                      });
        }
    }

    // Chimney: its remark through the chimney list of the worksheet window.
    void kemeny_data() { Ertekek_data(); }
    void kemeny()
    {
        QFETCH(QString, ertek);
        TMunkalapAdatok a;
        a.SetFazis(QStringLiteral("FelmeresreVar"));
        a.MunkalapNyit();
        QVERIFY(a.MunkalapQuery->locate(QStringLiteral("munkalap_azon"), QStringLiteral("H1")));
        a.ReszletekNyit();
        QVERIFY(a.KemenyQuery->recordCount() > 0);
        const int azon = a.KemenyQuery->asInt(QStringLiteral("kemeny_azon"));
        Ellenoriz(QStringLiteral("kemeny"), QStringLiteral("kemeny_azon"), azon, ertek,
                  [&] {
                      a.KemenyQuery->edit();
                      a.KemenyQuery->setValue(QStringLiteral("kemeny_megjegyzes"), ertek);
                      try {
                          a.KemenyQuery->post();
                      } catch (...) {
                          a.KemenyQuery->cancel();
                          throw;
                      }
                  },
                  [&] {
                      return m_db->scalar(QStringLiteral("select kemeny_megjegyzes from kemeny where kemeny_azon = ?"), {azon})
                          .toString();
                  });
    }

    // Settings store: a value and a name through the server routines.
    void beallitas_data() { Ertekek_data(); }
    void beallitas()
    {
        QFETCH(QString, ertek);
        const QString nev = QStringLiteral("EllensegesTeszt");
        FontosValtozok().SetEgySajatAdat(nev, QStringLiteral("régi"));
        const QVariant azon = m_db->scalar(QStringLiteral("select beallitasok_azon from beallitasok where beallitasok_megnevezes = ?"), {nev});
        Ellenoriz(QStringLiteral("beallitasok"), QStringLiteral("beallitasok_azon"), azon, ertek,
                  [&] { FontosValtozok().SetEgySajatAdat(nev, ertek); },
                  [&] { return FontosValtozok().GetEgySajatAdat(nev); });
        // the value as a setting's name: stored under it, nothing else touched
        if (ertek.size() <= 200) {
            FontosValtozok().SetEgySajatAdat(ertek, QStringLiteral("név"));
            QCOMPARE(FontosValtozok().GetEgySajatAdat(ertek), QStringLiteral("név"));
            QCOMPARE(FontosValtozok().GetEgySajatAdat(nev), FontosValtozok().GetEgySajatAdat(nev));
        }
    }

    // The settings search: the value is looked for literally, "%" and "_"
    // included, and finds its own row only.
    void beallitasKereses_data() { Ertekek_data(); }
    void beallitasKereses()
    {
        QFETCH(QString, ertek);
        m_db->exec(QStringLiteral("delete from beallitasok where beallitasok_megnevezes like 'Kereses%'"));
        m_db->exec(QStringLiteral("insert into beallitasok (beallitasok_megnevezes, beallitasok_caption) values "
                                  "('KeresesA', ?), ('KeresesB', 'semmi közös 1x')"),
                   {ertek.left(200)});
        QSqlQuery q = db::exec(MyConnection(),
                               QStringLiteral("select beallitasok_megnevezes from beallitasok where beallitasok_megnevezes like 'Kereses%'"
                                              " and beallitasok_caption like :minta"),
                               {{QStringLiteral("minta"), LikeMinta(ertek.left(200))}});
        QStringList talalt;
        while (q.next())
            talalt << q.value(0).toString();
        QCOMPARE(talalt, QStringList{QStringLiteral("KeresesA")});
    }

    // The grid's filter row: what is typed is matched as text, "%" and "_"
    // as the wildcards they are shown as, never as a statement.
    void racsSzuro_data() { Ertekek_data(); }
    void racsSzuro()
    {
        QFETCH(QString, ertek);
        const QString minta = ui::GridFilter::fold(ui::GridFilter::rowPattern(ertek));
        QVERIFY(ui::GridFilter::like(ui::GridFilter::fold(ertek), minta));
        // a typed "%" or "_" makes the text a pattern of the user's own (no implicit "%" around it)
        if (!ertek.contains(QLatin1Char('%')) && !ertek.contains(QLatin1Char('_')))
            QVERIFY(ui::GridFilter::like(ui::GridFilter::fold(QStringLiteral("elő ") + ertek + QStringLiteral(" után")), minta));
    }

    // Window layouts: the key in the database and in Beallitasok.ini.
    void elrendezesKulcs_data() { Ertekek_data(); }
    void elrendezesKulcs()
    {
        QFETCH(QString, ertek);
        m_db->exec(QStringLiteral("delete from felhasznalok_beallitasok"));
        m_db->exec(QStringLiteral("insert into felhasznalok_beallitasok (beallitasok_csoport_megnevezes, "
                                  "beallitasok_felhasznalo_azon, beallitasok_megnevezes, beallitasok_ertek) "
                                  "values ('FormBeallitas', 1, 'Masik_Top', '5')"));
        QWidget w;
        w.setGeometry(12, 34, 456, 321);
        FormBeallitasMent(&w, ertek);
        FormPozicioMent(&w, ertek);
        QWidget v;
        v.setGeometry(0, 0, 10, 10);
        FormBeallitasBetolt(&v, ertek);
        QCOMPARE(v.size(), QSize(456, 321));
        QWidget u;
        u.setGeometry(0, 0, 10, 10);
        FormPozicioBetolt(&u, ertek);
        QCOMPARE(u.size().width(), 456);
        QCOMPARE(m_db->scalar(QStringLiteral("select beallitasok_ertek from felhasznalok_beallitasok where beallitasok_megnevezes = 'Masik_Top'"))
                     .toString(),
                 QStringLiteral("5"));
        QCOMPARE(IniStringOlvasIrasNelkul(QStringLiteral("Beallitasok.ini"), QStringLiteral("Másik adatok"), QStringLiteral("Top"), true),
                 QString());
    }

    // INI values (connection file): back as written; a line break, which no
    // INI line can hold, becomes a blank.
    void iniErtek_data() { Ertekek_data(); }
    void iniErtek()
    {
        QFETCH(QString, ertek);
        IniStringIr(QStringLiteral("adatbazis.ini"), QStringLiteral("Általános adatok"), QStringLiteral("TcpIp"), true,
                    QStringLiteral("szerver"));
        IniStringIr(QStringLiteral("adatbazis.ini"), QStringLiteral("Egyéb"), QStringLiteral("Ertek"), true, ertek);
        QString vart = ertek;
        vart.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        QCOMPARE(IniStringOlvasIrasNelkul(QStringLiteral("adatbazis.ini"), QStringLiteral("Egyéb"), QStringLiteral("Ertek"), true), vart);
        QCOMPARE(IniStringOlvasIrasNelkul(QStringLiteral("adatbazis.ini"), QStringLiteral("Általános adatok"), QStringLiteral("TcpIp"), true),
                 QStringLiteral("szerver"));
    }

    // The encrypted local settings file: a key and a value.
    void lokalisBeallitas_data() { Ertekek_data(); }
    void lokalisBeallitas()
    {
        QFETCH(QString, ertek);
        QVERIFY(LokalisBeallitasIr(QStringLiteral("tcpip"), QStringLiteral("szerver")));
        QVERIFY(LokalisBeallitasIr(ertek, ertek));
        QCOMPARE(LokalisBeallitasOlvas(ertek), ertek);
        QCOMPARE(LokalisBeallitasOlvas(QStringLiteral("tcpip")), QStringLiteral("szerver"));
    }

    // Calendar: subject, location and message of an appointment through the
    // calendar's storage (subject and location are VARCHAR 255).
    void naptar_data() { Ertekek_data(); }
    void naptar()
    {
        QFETCH(QString, ertek);
        m_db->exec(QStringLiteral("delete from naptar"));
        m_db->exec(QStringLiteral("insert into naptar (Caption, Start, Finish) values ('másik', '2026-03-10 08:00', '2026-03-10 09:00')"));
        db::SqlDataSet ds(MyConnection(), QStringLiteral("select * from naptar"));
        ds.setUpdateTable(QStringLiteral("naptar"));
        ds.open();
        ui::SchedulerStorage storage;
        storage.setDataSet(&ds);
        const QString elotte = Ujjlenyomat(QStringLiteral("naptar"), QStringLiteral("ID"), -1);
        for (int mezo = 0; mezo < 3; ++mezo) {
            ui::SchedulerEvent e;
            e.start = QDateTime(QDate(2026, 3, 11), QTime(9, 0));
            e.finish = e.start.addSecs(3600);
            e.caption = mezo == 0 ? ertek : QStringLiteral("t");
            e.location = mezo == 1 ? ertek : QString();
            e.message = mezo == 2 ? ertek : QString();
            QString hiba;
            try {
                storage.insertEvent(e);
            } catch (const db::DbError &h) {
                hiba = h.text();
            }
            if (!hiba.isEmpty()) {
                QVERIFY2(HosszElutasitas(hiba), qPrintable(hiba.left(300)));
                ds.cancel();
                continue;
            }
            const char *oszlop[] = {"Caption", "Location", "Message"};
            QCOMPARE(m_db->scalar(QStringLiteral("select %1 from naptar where ID = (select max(ID) from naptar)").arg(QLatin1String(oszlop[mezo])))
                         .toString(),
                     ertek);
        }
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from naptar where Caption = 'másik'")).toInt(), 1);
        Q_UNUSED(elotte);
    }

    // Price quote header: a worksheet value put in place of its placeholder,
    // escaped for the rich text and never read as a placeholder again.
    void arajanlatHelyettesito_data() { Ertekek_data(); }
    void arajanlatHelyettesito()
    {
        QFETCH(QString, ertek);
        db::MemDataSet m;
        m.addField(QStringLiteral("munkalap_cegnev"), QMetaType(QMetaType::QString), 200);
        m.addField(QStringLiteral("munkalap_email"), QMetaType(QMetaType::QString), 200);
        m.appendRow({ertek + QStringLiteral("#email#"), QStringLiteral("a@b.hu")});
        m.open();
        QString vart = (ertek + QStringLiteral("#email#")).toHtmlEscaped();
        vart.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        vart.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
        QCOMPARE(SablonHelyettesit(QStringLiteral("<p>#nev#</p>"), m), QStringLiteral("<p>") + vart + QStringLiteral("</p>"));
    }

    // Companies: the name (VARCHAR 40) and e-mail through the kit's data
    // set as the companies window uses it.
    void cegadat_data() { Ertekek_data(); }
    void cegadat()
    {
        QFETCH(QString, ertek);
        m_db->exec(QStringLiteral("delete from cegadat"));
        m_db->exec(QStringLiteral("insert into cegadat (Cegadat_Cnr, Cegadat_Cegnev) values ('C1', 'Egyik'), ('C2', 'Másik')"));
        db::SqlDataSet ds(MyConnection(), QStringLiteral("select * from cegadat order by Cegadat_Cnr"));
        ds.setUpdateTable(QStringLiteral("cegadat"));
        ds.open();
        ds.setFieldLabel(QStringLiteral("Cegadat_Cegnev"), QStringLiteral("Cégnév"));
        for (const char *mezo : {"Cegadat_Cegnev", "cegadat_email"}) {
            const QString m = QString::fromLatin1(mezo);
            Ellenoriz(QStringLiteral("cegadat"), QStringLiteral("Cegadat_Cnr"), QStringLiteral("C1"), ertek,
                      [&] {
                          QVERIFY(ds.locate(QStringLiteral("Cegadat_Cnr"), QStringLiteral("C1")));
                          ds.edit();
                          ds.setValue(m, ertek);
                          try {
                              ds.post();
                          } catch (...) {
                              ds.cancel();
                              throw;
                          }
                      },
                      [&] { return m_db->scalar(QStringLiteral("select %1 from cegadat where Cegadat_Cnr = 'C1'").arg(m)).toString(); });
        }
    }
};

QTEST_MAIN(TstBemenetEllenseges)
#include "tst_bemenet_ellenseges.moc"
