// What a quote prints before the report runs: placeholders, the header and
// footer row of the connection, the items with their totals.

#include "adatteszt.h"

#include "data/kapcsolat.h"
#include "db/memdataset.h"
#include "worksheets/arajanlatadatok.h"

#include <QSqlQuery>
#include <QTest>

#include <memory>

namespace {

// A worksheet row as SablonHelyettesit reads it.
std::unique_ptr<db::MemDataSet> MunkalapSor(const QString &cegnev, const QString &megjegyzes = {})
{
    // MunkalapSor builds one in-memory row from the eight string fields that placeholder
    // substitution reads. first() makes that row the current one.
    auto m = std::make_unique<db::MemDataSet>();
    const QStringList mezok{QStringLiteral("munkalap_cegnev"),    QStringLiteral("munkalap_iranyitoszam"),
                            QStringLiteral("munkalap_varos"),     QStringLiteral("munkalap_utca"),
                            QStringLiteral("munkalap_telefon"),   QStringLiteral("munkalap_email"),
                            QStringLiteral("munkalap_megjegyzes"), QStringLiteral("munkalap_megjegyzes2")};
    for (const QString &f : mezok)
        m->addField(f, QMetaType(QMetaType::QString));
    m->open();
    // The values follow the order of mezok. megjegyzes2 is always the text "második".
    m->appendRow({cegnev, QStringLiteral("1111"), QStringLiteral("Budapest"), QStringLiteral("Fő utca 1"),
                  QStringLiteral("+36 1 234 5678"), QStringLiteral("kovacs@example.com"), megjegyzes,
                  QStringLiteral("második")});
    m->first();
    return m;
}

} // namespace

class TstArajanlatAdatok : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> tdb;

    // Beallitas inserts a rich-text setting into group 4 and returns its key as the largest key in
    // the table.
    int Beallitas(const QString &nev, const QString &ertek)
    {
        tdb->exec(QStringLiteral("insert into beallitasok (beallitasok_csoport_azon, beallitasok_megnevezes,"
                                 " beallitasok_caption, beallitasok_ertek, beallitasok_editor) values (4, ?, 'v', ?, 'RICH')"),
                  {nev, ertek});
        return tdb->scalar(QStringLiteral("select max(beallitasok_azon) from beallitasok")).toInt();
    }

private slots:
    void initTestCase()
    {
        tdb = std::make_unique<TestDatabase>(QStringLiteral("arajanlatadatok"));
        REQUIRE_TEST_DB(*tdb);
        // The count query in fejlecLablec reads MyConnection(). It must therefore see the database
        // that FejlecLablecEpit fills.
        MyConnectionTesztre(*tdb);
    }

    void sablonHelyettesit_data()
    {
        QTest::addColumn<QString>("cegnev");
        QTest::addColumn<QString>("megjegyzes");
        QTest::addColumn<QString>("szoveg");
        QTest::addColumn<QString>("eredmeny");
        // #cim# expands to the postcode, city and street, followed by a trailing space.
        QTest::newRow("greeting, name and address")
            << "Kovács" << "" << "Üdvözlettel #nev#, #cim#" << "Üdvözlettel Kovács, 1111 Budapest Fő utca 1 ";
        // Placeholders are case-sensitive, and a "#nev" with no closing # is left alone.
        QTest::newRow("capital letters are not placeholders")
            << "Kovács" << "" << "#NEV# #Nev# #nev" << "#NEV# #Nev# #nev";
        // Every occurrence is replaced, including two that sit directly next to each other.
        QTest::newRow("every placeholder, twice")
            << "Kovács" << "első" << "#telefonszam#|#email#|#megjegyzes#|#megjegyzes2#|#nev##nev#"
            << "+36 1 234 5678|kovacs@example.com|első|második|KovácsKovács";
        // The inserted values are HTML-escaped, while the template's own tags stay as markup.
        QTest::newRow("rich-text characters print as typed")
            << "<b>Kovács & Tsa</b>" << "" << "<p>#nev#</p>" << "<p>&lt;b&gt;Kovács &amp; Tsa&lt;/b&gt;</p>";
        // Substitution is a single pass. Text that arrives through a value, such as "#cim#" inside
        // the name, is never replaced again.
        QTest::newRow("a value is not searched again")
            << "#cim# Kft." << "#nev#" << "#nev# / #megjegyzes#" << "#cim# Kft. / #nev#";
        // A newline in the remark becomes <br/>, so it still breaks the line in rich text.
        QTest::newRow("line breaks of a remark stay")
            << "Kovács" << "első sor\nmásodik sor" << "#megjegyzes#" << "első sor<br/>második sor";
    }
    void sablonHelyettesit()
    {
        QFETCH(QString, cegnev);
        QFETCH(QString, megjegyzes);
        QFETCH(QString, szoveg);
        QFETCH(QString, eredmeny);
        const auto m = MunkalapSor(cegnev, megjegyzes);
        QCOMPARE(SablonHelyettesit(szoveg, *m), eredmeny);
    }

    void megszolitasSzovegkent()
    {
        const auto m = MunkalapSor(QStringLiteral("[<Kovács & Tsa>] 'x'"));
        // The salutation is plain text and is not escaped, unlike the header substitution.
        QCOMPARE(ArajanlatMegszolitas(*m), QStringLiteral("Tisztelt [<Kovács & Tsa>] 'x'!"));
    }

    // The row of the connection's table: the two chosen values, one row only
    // however often it is built; a missing choice or row gives a reason.
    void fejlecLablec()
    {
        const int f = Beallitas(QStringLiteral("Árajánlat fejlécek"), QStringLiteral("<p>Fejléc #nev#</p>"));
        const int l = Beallitas(QStringLiteral("Árajánlat láblécek"), QStringLiteral("<p>Lábléc</p>"));
        QString hiba;
        // The build runs twice, and the count below must still be 1. The table is therefore
        // refilled on each build, not appended to.
        for (int i = 0; i < 2; ++i) {
            const auto r = FejlecLablecEpit(QString::number(f), QString::number(l), &hiba);
            QVERIFY(r.has_value());
            QCOMPARE(r->fejlec, QStringLiteral("<p>Fejléc #nev#</p>"));
            QCOMPARE(r->lablec, QStringLiteral("<p>Lábléc</p>"));
        }
        QSqlQuery q(MyConnection());
        QVERIFY(q.exec(QStringLiteral("select count(*) from Y_TempTabla_FejlecLablec")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);

        struct Eset { QString fejlec, lablec, hiba; };
        // The bad cases are an empty choice, a key that is not a number, and a numeric key with no
        // row behind it. "1 or 1=1" is reported the same way as no choice at all.
        const QList<Eset> esetek{
            {QString(), QString::number(l), QStringLiteral("Nincs kiválasztott árajánlat fejléc!")},
            {QString::number(f), QString(), QStringLiteral("Nincs kiválasztott árajánlat lábléc!")},
            {QStringLiteral("1 or 1=1"), QString::number(l), QStringLiteral("Nincs kiválasztott árajánlat fejléc!")},
            {QStringLiteral("999999"), QString::number(l), QStringLiteral("A kiválasztott árajánlat fejléc már nem létezik!")},
            {QString::number(f), QStringLiteral("999999"), QStringLiteral("A kiválasztott árajánlat lábléc már nem létezik!")},
        };
        for (const Eset &e : esetek) {
            // The message is cleared before each case, so each case checks only its own message.
            hiba.clear();
            QVERIFY(!FejlecLablecEpit(e.fejlec, e.lablec, &hiba).has_value());
            QCOMPARE(hiba, e.hiba);
        }
    }

    // Row totals; the group total of the material-only form counts material only;
    // gross with the item's VAT, 27 % without one.
    void tetelOsszegek()
    {
        db::MemDataSet t;
        t.addField(QStringLiteral("mt_Termek_Megnevezes"), QMetaType(QMetaType::QString));
        t.addField(QStringLiteral("mt_Termek_egysegar"), QMetaType(QMetaType::Double));
        t.addField(QStringLiteral("mt_Termek_munkadij"), QMetaType(QMetaType::Double));
        t.addField(QStringLiteral("mt_mennyiseg"), QMetaType(QMetaType::Double));
        t.addField(QStringLiteral("mt_Termek_AfaKulcs"), QMetaType(QMetaType::Int));
        t.open();
        // Row one: material 1000 × 2 = 2000, labour 500 × 2 = 1000, net 3000, gross 3000 × 1.05 =
        // 3150.
        t.appendRow({QStringLiteral("Cső"), 1000.0, 500.0, 2.0, 5});
        // Row two has no unit price, so its material is 0. Its labour is 3000 × 1 = 3000. It has
        // no VAT rate, so 27 % applies: 3810.
        t.appendRow({QStringLiteral("Munka"), QVariant(), 3000.0, 1.0, QVariant()});
        for (bool csakAnyag : {false, true}) {
            // The rows are built afresh for each flag. Only "Osszesen" depends on the flag. The
            // net and gross totals always include labour.
            const auto a = ArajanlatTetelek(t, csakAnyag);
            QCOMPARE(a->recordCount(), 2);
            a->first();
            QCOMPARE(a->asString(QStringLiteral("mt_Termek_Megnevezes")), QStringLiteral("Cső"));
            QCOMPARE(a->asDouble(QStringLiteral("AnyagOsszesen")), 2000.0);
            QCOMPARE(a->asDouble(QStringLiteral("MunkadijOsszesen")), 1000.0);
            QCOMPARE(a->asDouble(QStringLiteral("Osszesen")), csakAnyag ? 2000.0 : 3000.0);
            QCOMPARE(a->asDouble(QStringLiteral("NettoOsszesen")), 3000.0);
            QCOMPARE(a->asDouble(QStringLiteral("BruttoOsszesen")), 3150.0);
            // The source has no group field, so the group lookup stays empty.
            QVERIFY(a->isNull(QStringLiteral("Lookup_TetelCsoport")));
            a->next();
            QCOMPARE(a->asDouble(QStringLiteral("AnyagOsszesen")), 0.0);
            QCOMPARE(a->asDouble(QStringLiteral("Osszesen")), csakAnyag ? 0.0 : 3000.0);
            QCOMPARE(a->asDouble(QStringLiteral("BruttoOsszesen")), 3810.0);
        }
    }
};

QTEST_MAIN(TstArajanlatAdatok)
#include "tst_arajanlatadatok.moc"
