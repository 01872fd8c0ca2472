// The settings-row pickers: a variant among rows sharing one name (quote
// headers and footers), and the default worksheet report for a settings row.

#include "adatteszt.h"
#include "bongeszoteszt.h"

#include "data/kapcsolat.h"
#include "data/komponensszovegek.h"
#include "db/sqldataset.h"
#include "generic/beallitasertekvalaszt.h"
#include "widgets/datagrid.h"
#include "widgets/dialogs.h"
#include "widgets/gridtableview.h"

#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// What the picker showed: caption, the column's caption and cell texts, buttons.
struct Lista {
    QString cim, oszlop;
    QStringList cellak;
    // csakKivalaszt is true when the picker offers only selecting: its select button is visible
    // and its cancel button is hidden.
    bool csakKivalaszt = false;
};

// Reads the next picker, moves to row `sor` and selects it (or, with -1, closes it
// with the window's own close path, not selecting).
void Valaszt(Lista &l, int sor, const QString &mezo)
{
    // The callback runs when the next browse window opens. It captures the Lista by reference, so
    // the caller's Lista must outlive the picker call.
    AmikorMegnyilik([&l, sor, mezo](TAltalanosBongeszesForm *w) {
        l.cim = w->windowTitle();
        ui::DataGrid *g = w->AltalanosGrid;
        QAbstractItemModel *m = g->tableView()->model();
        for (int c = 0; c < m->columnCount(); ++c) {
            // Columns are matched by field name, not by position. A section that has no GridColumn
            // is skipped.
            const ui::GridColumn *col = g->columnForSection(c);
            if (!col || col->field() != mezo)
                continue;
            l.oszlop = col->caption();
            for (int r = 0; r < m->rowCount(); ++r)
                l.cellak << m->index(r, c).data(Qt::DisplayRole).toString();
        }
        l.csakKivalaszt = w->KivalasztGomb->isVisible() && !w->MegseGomb->isVisible();
        if (sor < 0) {
            // Bezar(0) closes the window the way the form itself does, without selecting anything.
            w->Bezar(0);
            return;
        }
        // sor is a zero-based row index. The query cursor moves there before the select button is
        // clicked.
        w->AltalanosBongeszesQuery->moveTo(sor);
        w->KivalasztGomb->click();
    });
}

} // namespace

class TstBeallitasErtekValaszt : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> tdb;
    QTemporaryDir programDir;
    // fejlecAzonok holds the header keys in insert order. The second key is the expected result
    // when the key is asked for.
    QList<int> fejlecAzonok;

    int Beallitas(const QString &nev, const QString &ertek, int sorrend)
    {
        tdb->exec(QStringLiteral("insert into beallitasok (beallitasok_csoport_azon, beallitasok_megnevezes,"
                                 " beallitasok_caption, beallitasok_ertek, beallitasok_sorrend, beallitasok_editor)"
                                 " values (4, ?, 'v', ?, ?, 'RICH')"),
                  {nev, ertek, sorrend});
        return tdb->scalar(QStringLiteral("select max(beallitasok_azon) from beallitasok")).toInt();
    }

private slots:
    void initTestCase()
    {
        tdb = AblakTesztKornyezet(QStringLiteral("beallertek"), programDir);
        REQUIRE_TEST_DB(*tdb);
        // Existing quote headers and footers are deleted, so each picker lists only the rows
        // inserted here. Their sorrend values of 1 and 2 fix the order.
        tdb->exec(QStringLiteral("delete from beallitasok where beallitasok_megnevezes like 'Árajánlat%'"));
        fejlecAzonok << Beallitas(QStringLiteral("Árajánlat fejlécek"),
                                  QStringLiteral("<p>Első &amp; sor</p><p>második</p><p>harmadik</p><p>negyedik</p>"), 1)
                     << Beallitas(QStringLiteral("Árajánlat fejlécek"), QStringLiteral("<p><b>Rövid</b> fejléc</p>"), 2);
        Beallitas(QStringLiteral("Árajánlat láblécek"), QStringLiteral("<p>Lábléc</p>"), 1);
    }

    // Pending deferred deletions are processed after each test, so objects queued for deletion by
    // a closed picker do not outlive it.
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Only the rows of that name, in their order; rich values as three lines
    // of text; the key or the value of the chosen row.
    void fejlecValasztas_data()
    {
        QTest::addColumn<bool>("kulcs");
        QTest::addColumn<QString>("hossz");
        QTest::addColumn<QStringList>("cellak");
        QTest::addColumn<QString>("eredmeny");
        // Rich values are shown as plain text, limited to three lines, with " …" when more lines
        // follow. The entity &amp; shows as &.
        QTest::newRow("key") << true << "0"
                             << QStringList{QStringLiteral("Első & sor\nmásodik\nharmadik …"), QStringLiteral("Rövid fejléc")}
                             << QStringLiteral("#2");
        QTest::newRow("value") << false << "0"
                               << QStringList{QStringLiteral("Első & sor\nmásodik\nharmadik …"), QStringLiteral("Rövid fejléc")}
                               << QStringLiteral("<p><b>Rövid</b> fejléc</p>");
        // the cut applies to the stored text, before it is shown
        QTest::newRow("first 12 characters") << true << "12"
                                             << QStringList{QStringLiteral("Első &"), QStringLiteral("Rövid")}
                                             << QStringLiteral("#2");
    }
    void fejlecValasztas()
    {
        QFETCH(bool, kulcs);
        QFETCH(QString, hossz);
        QFETCH(QStringList, cellak);
        QFETCH(QString, eredmeny);
        // The "#2" marker stands for the second header's key, which exists only after initTestCase
        // has run.
        if (eredmeny == QLatin1String("#2"))
            eredmeny = QString::number(fejlecAzonok.at(1));
        Lista l;
        // Row index 1 is the second header, "Rövid fejléc".
        Valaszt(l, 1, QStringLiteral("beallitasok_ertek"));
        const QString r = BeallitasErtekValaszt(nullptr, QStringLiteral("Válassza ki a riport fejlécét:"),
                                                QStringLiteral("Fejléc"), QStringLiteral("Árajánlat fejlécek"), kulcs,
                                                QStringLiteral("RICH"), hossz);
        QCOMPARE(l.cim, QStringLiteral("Válassza ki a riport fejlécét:"));
        QCOMPARE(l.oszlop, QStringLiteral("Fejléc"));
        QCOMPARE(l.cellak, cellak);
        QVERIFY(l.csakKivalaszt);
        QCOMPARE(r, eredmeny);
    }

    // A picker closed without selecting, or over no rows, yields nothing.
    void nincsValasztas()
    {
        Lista l;
        // This picker is closed without a choice, so the result must be empty.
        Valaszt(l, -1, QStringLiteral("beallitasok_ertek"));
        QVERIFY(BeallitasErtekValaszt(nullptr, QStringLiteral("x"), QString(), QStringLiteral("Árajánlat láblécek"), true,
                                      QString(), QStringLiteral("0")).isEmpty());
        // With an empty column caption, the column is headed "Érték".
        QCOMPARE(l.oszlop, QStringLiteral("Érték"));
        QCOMPARE(l.cellak, QStringList{QStringLiteral("<p>Lábléc</p>")});

        Lista ures;
        Valaszt(ures, 0, QStringLiteral("beallitasok_ertek"));
        QVERIFY(BeallitasErtekValaszt(nullptr, QStringLiteral("x"), QString(), QStringLiteral("Nincs ilyen"), true,
                                      QString(), QStringLiteral("0")).isEmpty());
        // No setting has this name, so no cell text is ever collected.
        QVERIFY(ures.cellak.isEmpty());
    }

    // The default report of a settings row: the five reports sorted, the chosen
    // one written into the row and stored.
    void riportKivalaszt()
    {
        // Older default-report rows are deleted first, so the key below is the only one.
        tdb->exec(QStringLiteral("delete from beallitasok where beallitasok_megnevezes = 'AlapertelmezettMunkalap'"));
        const int azon = Beallitas(QStringLiteral("AlapertelmezettMunkalap"), QStringLiteral("1.Általános 1"), 9);
        db::SqlDataSet q;
        q.setDatabase(MyConnection());
        // The value is cast as char so it is read as a string. Naming the update table lets
        // RiportKivalaszt write the choice back through q.
        q.setSql(QStringLiteral("select beallitasok_azon, cast(beallitasok_ertek as char) beallitasok_ertek"
                                " from beallitasok where beallitasok_azon = :azon"));
        q.setUpdateTable(QStringLiteral("beallitasok"));
        q.setParam(QStringLiteral("azon"), azon);
        q.open();

        Lista l;
        // The callback selects the fourth row of the sorted list shown in the Munkalap column.
        Valaszt(l, 3, QStringLiteral("Munkalap"));
        QVERIFY(RiportKivalaszt(nullptr, &q, QStringLiteral("beallitasok_ertek")));
        QStringList rendezve = AlapertelmezettRiportok();
        // AlapertelmezettRiportok is compared only after sorting, because the picker shows the
        // reports in sorted order.
        rendezve.sort();
        QCOMPARE(l.cellak, rendezve);
        // The choice is read back from the database, which proves it was stored and not just
        // edited in q.
        QCOMPARE(tdb->scalar(QStringLiteral("select cast(beallitasok_ertek as char) from beallitasok where beallitasok_azon = ?"),
                             {azon}).toString(),
                 rendezve.at(3));

        // closing without a choice writes nothing
        Lista nem;
        Valaszt(nem, -1, QStringLiteral("Munkalap"));
        // A cancelled picker returns false. q stays in Browse state and keeps the value stored by
        // the first choice.
        QVERIFY(!RiportKivalaszt(nullptr, &q, QStringLiteral("beallitasok_ertek")));
        QCOMPARE(q.state(), db::DataSet::State::Browse);
        QCOMPARE(q.asString(QStringLiteral("beallitasok_ertek")), rendezve.at(3));
    }
};

QTEST_MAIN(TstBeallitasErtekValaszt)
#include "tst_beallitasertekvalaszt.moc"
