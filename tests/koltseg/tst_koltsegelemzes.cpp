// The cost analysis as the user reaches it: the worksheet window's menu, the
// period dialog and the results window, against a private database; the
// results table is shared, so what another connection writes must stay apart.

#include "ablakteszt.h"
#include "adatteszt.h"
#include "bongeszoteszt.h"

#include "data/aktfelhasznalo.h"
#include "data/kapcsolat.h"
#include "data/komponensszovegek.h"
#include "db/sqldataset.h"
#include "generic/tegymezoszerkesztform.h"
#include "widgets/datagrid.h"
#include "widgets/dialogs.h"
#include "worksheets/koltsegelemzes.h"
#include "worksheets/munkalapadatok.h"
#include "worksheets/tmunkalapform.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlError>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using ui::Dialogs;

namespace {

// What the results window showed: its rows and its footer.
struct Eredmeny {
    bool megnyilt = false;
    QString cim;
    QStringList azonok;
    QList<double> eredmenyek;
    QString bevetelLablec, kiadasLablec, eredmenyLablec;
    bool csakBezar = false;
};

// Reads the next results window and closes it with its one button.
void EredmenyOlvas(Eredmeny &e)
{
    AmikorMegnyilik([&e](TAltalanosBongeszesForm *w) {
        e.megnyilt = true;
        e.cim = w->windowTitle();
        db::SqlDataSet *q = w->AltalanosBongeszesQuery;
        for (q->first(); !q->eof(); q->next()) {
            e.azonok << q->asString(QStringLiteral("jme_munkalap_azon"));
            e.eredmenyek << q->asDouble(QStringLiteral("jme_vegeredmeny"));
        }
        ui::DataGrid *g = w->AltalanosGrid;
        e.bevetelLablec = g->footerText(QStringLiteral("jme_bevetel"));
        e.kiadasLablec = g->footerText(QStringLiteral("jme_kiadas"));
        e.eredmenyLablec = g->footerText(QStringLiteral("jme_vegeredmeny"));
        e.csakBezar = w->KivalasztGomb->isVisible() && !w->MegseGomb->isVisible();
        AblakKep(w, QStringLiteral("koltseg-") + QString::fromLatin1(QTest::currentTestFunction()));
        w->KivalasztGomb->click();
    });
}

// Closes and counts every list window that opens while it lives (where none should).
class NemNyilikMeg
{
public:
    NemNyilikMeg()
    {
        m_t.setInterval(10);
        QObject::connect(&m_t, &QTimer::timeout, [this] {
            if (auto *w = qobject_cast<TAltalanosBongeszesForm *>(QApplication::activeModalWidget())) {
                ++megnyilt;
                w->Bezar(0);
            }
        });
        m_t.start();
    }
    int megnyilt = 0;

private:
    QTimer m_t;
};

} // namespace

class TstKoltsegElemzes : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> tdb;
    QTemporaryDir programDir;

    // A worksheet with a contract price and a captured overhead cost; with
    // lezarva it is closed on that day.
    void Munkalap(const QString &azon, const QString &fazis, const QVariant &osszeg, const QVariant &rezsi,
                  const QVariant &lezarva)
    {
        tdb->exec(QStringLiteral("insert into munkalap (munkalap_azon, munkalap_fazis, munkalap_cegnev,"
                                 " munkalap_vallalasi_osszeg, munkalap_AktRezsiOrakoltseg, munkalap_datum_lezarva)"
                                 " values (?, ?, 'Teszt', ?, ?, ?)"),
                  {azon, fazis, osszeg, rezsi, lezarva});
    }

    QStringList Uzenetek() const
    {
        QStringList out;
        for (const Dialogs::Message &m : Dialogs::messages())
            out << m.text;
        return out;
    }

private slots:
    void initTestCase()
    {
        tdb = AblakTesztKornyezet(QStringLiteral("koltseg"), programDir);
        REQUIRE_TEST_DB(*tdb);
        TesztFelhasznaloBejelentkezve();
    }

    void init()
    {
        Dialogs::clear();
        for (const char *t : {"munkalap", "munkalap_tetelek", "y_jelentes_munkalap_elemzes"})
            tdb->exec(QStringLiteral("delete from %1").arg(QString::fromLatin1(t)));
    }

    void cleanup() { AblakTesztUtan(); }

    // The server's answers, with either decimal separator; anything else is success.
    void uzenetValaszbol_data()
    {
        QTest::addColumn<QString>("valasz");
        QTest::addColumn<QString>("uzenet");
        const QString mindketto = QStringLiteral(
            "Nincs kitöltési a vállalási összeg és nem került át a munkalap a \"Lezárt\" fázisba!");
        const QString osszeg = QStringLiteral("Nincs kitöltési a vállalási összeg!");
        const QString fazis = QStringLiteral("Nem került át a munkalap a \"Lezárt\" fázisba!");
        QTest::newRow("-111.111") << "-111.111" << mindketto;
        QTest::newRow("-111,111") << "-111,111" << mindketto;
        QTest::newRow("-222.222") << "-222.222" << osszeg;
        QTest::newRow("-222,222") << "-222,222" << osszeg;
        QTest::newRow("-333.333") << "-333.333" << fazis;
        QTest::newRow("-333,333") << "-333,333" << fazis;
        QTest::newRow("a result") << "404000.00" << QString();
        QTest::newRow("a negative result") << "-111.11" << QString();
        QTest::newRow("a loss that looks alike") << "-111111" << QString();
    }
    void uzenetValaszbol()
    {
        QFETCH(QString, valasz);
        QFETCH(QString, uzenet);
        QCOMPARE(KoltsegElemzesUzenet(valasz), uzenet);
    }

    // "Az aktív munkalapra" from the worksheet window's menu: a worksheet the
    // server refuses gives its message and no results window.
    void aktivMunkalapUzenetek_data()
    {
        QTest::addColumn<QString>("fazis");
        QTest::addColumn<QVariant>("osszeg");
        QTest::addColumn<QString>("uzenet");
        QTest::newRow("no price, not closed") << "Megrendelt" << QVariant()
            << "Nincs kitöltési a vállalási összeg és nem került át a munkalap a \"Lezárt\" fázisba!";
        QTest::newRow("closed, no price") << "Lezart" << QVariant(0) << "Nincs kitöltési a vállalási összeg!";
        QTest::newRow("price, not closed") << "Megrendelt" << QVariant(150000)
            << "Nem került át a munkalap a \"Lezárt\" fázisba!";
    }
    void aktivMunkalapUzenetek()
    {
        QFETCH(QString, fazis);
        QFETCH(QVariant, osszeg);
        QFETCH(QString, uzenet);
        Munkalap(QStringLiteral("K001"), fazis, osszeg, 4000, QDate(2025, 3, 1));
        auto w = std::make_unique<TMunkalapForm>();
        w->show();
        w->CheckBoxOsszesRekord->click();
        QCOMPARE(w->AktualisMunkalapAzon(), QStringLiteral("K001"));
        NemNyilikMeg figyelo;
        w->findChild<QAction *>(QStringLiteral("KoltsegElemzesAktivMunkalap"))->trigger();
        QCOMPARE(Uzenetek(), QStringList{uzenet});
        QCOMPARE(figyelo.megnyilt, 0);
        QCOMPARE(tdb->scalar(QStringLiteral("select count(*) from y_jelentes_munkalap_elemzes")).toInt(), 0);
    }

    // A closed worksheet with a price: its one row in a window with only a close button.
    void aktivMunkalapEredmeny()
    {
        Munkalap(QStringLiteral("K002"), QStringLiteral("Lezart"), 500000, 4000, QDate(2025, 3, 1));
        tdb->exec(QStringLiteral("insert into munkalap_tetelek (mt_munkalap_azon, mt_Termek_egysegar, mt_mennyiseg)"
                                 " values ('K002', 1000, 10)"));
        auto w = std::make_unique<TMunkalapForm>();
        w->show();
        w->CheckBoxOsszesRekord->click();
        Eredmeny e;
        EredmenyOlvas(e);
        w->findChild<QAction *>(QStringLiteral("KoltsegElemzesAktivMunkalap"))->trigger();
        QVERIFY(e.megnyilt);
        QCOMPARE(e.azonok, QStringList{QStringLiteral("K002")});
        QCOMPARE(e.eredmenyek, QList<double>{490000.0});
        QVERIFY(e.csakBezar);
        QVERIFY(Uzenetek().isEmpty());
    }

    // No current worksheet: nothing to analyse, nothing emptied.
    void aktivMunkalapNelkul()
    {
        KoltsegElemzesMunkalapra(nullptr, QString());
        QCOMPARE(Uzenetek(), QStringList{QStringLiteral("Nincs adat!")});
    }

    // The period from the menu: the dialog asks for it; both ends count, and
    // only worksheets with a price and a captured overhead cost are taken.
    void idoszakVegeIsBenne()
    {
        Munkalap(QStringLiteral("P001"), QStringLiteral("Lezart"), 100000, 4000, QDate(2025, 3, 1));  // first day
        Munkalap(QStringLiteral("P002"), QStringLiteral("Lezart"), 200000, 4000, QDate(2025, 3, 31)); // last day
        Munkalap(QStringLiteral("P003"), QStringLiteral("Lezart"), 300000, 4000, QDate(2025, 4, 1));  // the day after
        Munkalap(QStringLiteral("P004"), QStringLiteral("Lezart"), 400000, 4000, QDate(2025, 2, 28)); // the day before
        Munkalap(QStringLiteral("P005"), QStringLiteral("Lezart"), 500000, QVariant(), QDate(2025, 3, 10)); // no overhead
        Munkalap(QStringLiteral("P006"), QStringLiteral("Lezart"), 0, 4000, QDate(2025, 3, 10));      // no price
        auto w = std::make_unique<TMunkalapForm>();
        w->show();
        AmikorModal<TEgyMezoSzerkesztForm>([](TEgyMezoSzerkesztForm *f) {
            QCOMPARE(f->windowTitle(), QStringLiteral("Válassza ki a kezdő és a záró dátumot"));
            QCOMPARE(f->DateEditTol->date(), QDate::currentDate());
            QCOMPARE(f->DateEditIg->date(), QDate::currentDate());
            f->DateEditTol->setDate(QDate(2025, 3, 1));
            f->DateEditIg->setDate(QDate(2025, 3, 31));
            f->KivalasztGomb->click();
        });
        Eredmeny e;
        EredmenyOlvas(e);
        w->findChild<QAction *>(QStringLiteral("KoltsegElemzesIdointervallum"))->trigger();
        QVERIFY(e.megnyilt);
        QCOMPARE(e.azonok, (QStringList{QStringLiteral("P001"), QStringLiteral("P002")}));
        QCOMPARE(e.bevetelLablec, QStringLiteral("300 000"));
        QCOMPARE(e.eredmenyLablec, QStringLiteral("300 000"));
        QVERIFY(e.csakBezar);
    }

    // A period without a qualifying worksheet: an empty window with zero sums.
    void uresIdoszak()
    {
        Munkalap(QStringLiteral("U001"), QStringLiteral("Lezart"), 100000, 4000, QDate(2025, 3, 1));
        Eredmeny e;
        EredmenyOlvas(e);
        KoltsegElemzesIdoszakra(nullptr, QDate(2026, 1, 1), QDate(2026, 1, 31));
        QVERIFY(e.megnyilt);
        QVERIFY(e.azonok.isEmpty());
        for (const QString &l : {e.bevetelLablec, e.kiadasLablec, e.eredmenyLablec})
            QCOMPARE(l, QStringLiteral("0"));
    }

    // Cancelling the dialog, or a period that ends before it starts, changes nothing.
    void idoszakNemIndul_data()
    {
        QTest::addColumn<bool>("rendben");
        QTest::addColumn<QDate>("tol");
        QTest::addColumn<QDate>("ig");
        QTest::addColumn<QStringList>("uzenetek");
        QTest::newRow("cancelled") << false << QDate(2025, 3, 1) << QDate(2025, 3, 31) << QStringList();
        QTest::newRow("reversed") << true << QDate(2025, 3, 31) << QDate(2025, 3, 1)
                                  << QStringList{QStringLiteral("A kezdő dátum későbbi, mint a záró dátum!")};
    }
    void idoszakNemIndul()
    {
        QFETCH(bool, rendben);
        QFETCH(QDate, tol);
        QFETCH(QDate, ig);
        QFETCH(QStringList, uzenetek);
        // an earlier analysis of this connection stays until a new one starts
        Munkalap(QStringLiteral("N001"), QStringLiteral("Lezart"), 100000, 4000, QDate(2025, 3, 10));
        SqlHivTeszt(QStringLiteral("select GetEgyMunkalapKoltsegElemzes('N001')"));
        AmikorModal<TEgyMezoSzerkesztForm>([=](TEgyMezoSzerkesztForm *f) {
            f->DateEditTol->setDate(tol);
            f->DateEditIg->setDate(ig);
            (rendben ? f->KivalasztGomb : f->ErvenytelenitGomb)->click();
        });
        NemNyilikMeg figyelo;
        KoltsegElemzesIdointervallumra(nullptr);
        QCOMPARE(Uzenetek(), uzenetek);
        QCOMPARE(figyelo.megnyilt, 0);
        QCOMPARE(tdb->scalar(QStringLiteral("select count(*) from y_jelentes_munkalap_elemzes")).toInt(), 1);
    }

    // Two workstations analysing at once: each window shows its own rows, and
    // neither emptying removes the other's.
    void ketKapcsolatNemKeveredik()
    {
        Munkalap(QStringLiteral("M001"), QStringLiteral("Lezart"), 100000, 4000, QDate(2025, 3, 5));
        Munkalap(QStringLiteral("M002"), QStringLiteral("Lezart"), 200000, 4000, QDate(2025, 3, 6));
        QSqlDatabase masik = tdb->openClient(QStringLiteral("masik_munkaallomas"));
        QVERIFY2(masik.isOpen(), qPrintable(masik.lastError().text()));
        {
            QSqlQuery b(masik);
            QVERIFY(b.exec(QStringLiteral("call SetKoltsegElemzesUrites()")));
            QVERIFY(b.exec(QStringLiteral("select GetEgyMunkalapKoltsegElemzes('M002')")));

            Eredmeny e;
            EredmenyOlvas(e);
            KoltsegElemzesIdoszakra(nullptr, QDate(2025, 3, 1), QDate(2025, 3, 31));
            QCOMPARE(e.azonok, (QStringList{QStringLiteral("M001"), QStringLiteral("M002")}));
            QCOMPARE(e.bevetelLablec, QStringLiteral("300 000"));

            Eredmeny egy;
            EredmenyOlvas(egy);
            KoltsegElemzesMunkalapra(nullptr, QStringLiteral("M002"));
            QCOMPARE(egy.azonok, QStringList{QStringLiteral("M002")});

            // the other workstation still has its row and sees only that
            QVERIFY(b.exec(QStringLiteral("select jme_munkalap_azon from y_jelentes_munkalap_elemzes"
                                          " where jme_kapcsolat = GetKapcsolatAzon()")));
            QVERIFY(b.next());
            QCOMPARE(b.value(0).toString(), QStringLiteral("M002"));
            QVERIFY(!b.next());
        }
        masik.close();
        QSqlDatabase::removeDatabase(QStringLiteral("masik_munkaallomas"));
    }

private:
    // A statement on the program's own connection (the results belong to it).
    void SqlHivTeszt(const QString &sql)
    {
        QSqlQuery q(MyConnection());
        QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
    }
};

QTEST_MAIN(TstKoltsegElemzes)
#include "tst_koltsegelemzes.moc"
