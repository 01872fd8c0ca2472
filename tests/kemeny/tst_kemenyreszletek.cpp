// The chimney area of the worksheet window driven as a user would: the
// detail levels under a chimney (photos, devices with flue pipes, further
// heights), the navigator's rules, the chimney detail window and the
// flue-pipe list, against a private database.

#include "ablakteszt.h"
#include "kepteszt.h"
#include "adatteszt.h"

#include "data/aktfelhasznalo.h"
#include "data/fontosvaltozok.h"
#include "data/komponensszovegek.h"
#include "db/dataset.h"
#include "db/datasource.h"
#include "db/sqldataset.h"
#include "generic/ertesito.h"
#include "generic/taltalanosbongeszesform.h"
#include "widgets/datagrid.h"
#include "widgets/dbcalcedit.h"
#include "widgets/dbimage.h"
#include "widgets/dblookupcombo.h"
#include "widgets/dbnavigator.h"
#include "widgets/dialogs.h"
#include "widgets/gridcardview.h"
#include "widgets/gridtableview.h"
#include "worksheets/memoszerkeszt.h"
#include "worksheets/munkalapadatok.h"
#include "worksheets/tformkemenyreszletes.h"
#include "worksheets/tmunkalapform.h"

#include <QBuffer>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <utility>

using ui::Dialogs;

namespace {

// The section of the field in the grid's model.
int Szakasz(ui::DataGrid *g, const QString &mezo)
{
    for (int c = 0; c < g->rowModel()->columnCount(); ++c)
        if (const ui::GridColumn *col = g->columnForSection(c); col && col->field() == mezo)
            return c;
    return -1;
}

// What the grid shows in the field's cell of the data set's current row.
QString Cella(ui::DataGrid *g, const QString &mezo)
{
    const int sor = g->rowModel()->rowOfSource(g->dataSet()->recNo());
    return g->rowModel()->index(sor, Szakasz(g, mezo)).data(Qt::DisplayRole).toString();
}

// Writes a value into the cell of the current row, as a cell editor does.
bool CellabaIr(ui::DataGrid *g, const QString &mezo, const QVariant &ertek)
{
    const int sor = g->rowModel()->rowOfSource(g->dataSet()->recNo());
    return g->rowModel()->setData(g->rowModel()->index(sor, Szakasz(g, mezo)), ertek, Qt::EditRole);
}

// A shown number, with either decimal mark.
double Szamkent(QString szoveg)
{
    return szoveg.replace(QLatin1Char(','), QLatin1Char('.')).remove(QLatin1Char(' ')).toDouble();
}

QByteArray Jpeg(int szel, int mag)
{
    QImage kep(szel, mag, QImage::Format_RGB32);
    kep.fill(QColor(200, 80, 20));
    return JpgBajtok(kep, 80);
}

QSize KepMeret(const QByteArray &b)
{
    QBuffer buf;
    buf.setData(b);
    QImageReader r(&buf);
    return r.size();
}

bool VoltUzenet(const QString &szoveg)
{
    for (const Dialogs::Message &m : Dialogs::messages())
        if (m.text.contains(szoveg))
            return true;
    return false;
}

} // namespace

class TstKemenyReszletek : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> tdb;
    QTemporaryDir programDir;
    int kemeny1 = 0; // chimney of A001 with a device and a pipe
    int kemeny2 = 0; // second chimney of A001, nothing below it
    int keszulek1 = 0;

    int Szam(const QString &sql, const QVariantList &p = {}) { return tdb->scalar(sql, p).toInt(); }

    // The window on worksheet A001's detailed page, its first chimney current.
    std::unique_ptr<TMunkalapForm> Ablak()
    {
        auto w = std::make_unique<TMunkalapForm>();
        w->resize(1400, 900);
        w->show();
        // the navigator follows the focus, which needs an active window
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w.get()))
            return nullptr;
        if (!w->Adatok->MunkalapQuery->locate(QStringLiteral("munkalap_azon"), QStringLiteral("A001")))
            return nullptr;
        w->MunkalapTipusPageControl->setCurrentWidget(w->ReszletesTabSheet);
        w->Adatok->KemenyQuery->locate(QStringLiteral("kemeny_azon"), kemeny1);
        return w;
    }

    // Unfolds the current chimney with the level on top.
    static void Kinyit(TMunkalapForm *w, QWidget *szint)
    {
        w->KemenyGrid->setDetailsExpanded(true);
        w->KemenyGrid->detailTabs()->setCurrentWidget(szint);
        QTest::qWait(0);
    }

private slots:
    void initTestCase()
    {
        tdb = AblakTesztKornyezet(QStringLiteral("kemenyreszletek"), programDir);
        REQUIRE_TEST_DB(*tdb);
        TesztFelhasznaloBejelentkezve();
    }

    void init()
    {
        Dialogs::clear();
        for (const char *t : {"munkalap", "kemeny", "kemeny_fenykepek", "keszulek", "keszulek_fustcso", "kemeny_tobbi_szint"})
            tdb->exec(QStringLiteral("delete from %1").arg(QString::fromLatin1(t)));
        tdb->exec(QStringLiteral("delete from beallitasok where beallitasok_megnevezes in "
                                 "('IsKemenyTeljesHosszCalcSzamolas', 'FenykepMaxMeret')"));
        tdb->exec(QStringLiteral("insert into munkalap (munkalap_azon, munkalap_fazis, munkalap_cegnev) values "
                                 "('A001', 'FelmeresreVar', 'Kovács Béla')"));
        tdb->exec(QStringLiteral("insert into kemeny (kemeny_munkalap_azon, kemeny_teljes_hossz, kemeny_padlaster_magassag, "
                                 "kemeny_toldo_magassag, kemeny_megjegyzes) values ('A001', 12.5, 2, 1, 'első'), "
                                 "('A001', 7, null, null, 'második')"));
        kemeny1 = Szam(QStringLiteral("select min(kemeny_azon) from kemeny"));
        kemeny2 = Szam(QStringLiteral("select max(kemeny_azon) from kemeny"));
        tdb->exec(QStringLiteral("insert into keszulek (keszulek_kemeny_azon, keszulek_munkalap_azon, keszulek_megjegyzes) "
                                 "values (?, 'A001', 'kazán')"),
                  {kemeny1});
        keszulek1 = Szam(QStringLiteral("select max(keszulek_azon) from keszulek"));
        tdb->exec(QStringLiteral("insert into keszulek_fustcso (kf_keszulek_azon, kf_munkalap_azon, kf_dn, kf_magassag) "
                                 "values (?, 'A001', 130, 2.5)"),
                  {keszulek1});
    }

    void cleanup() { AblakTesztUtan(); }

    // "Teljes magasság": with the setting on, the sum of the six heights,
    // worked out when the row is saved; off, the stored length, editable.
    void teljesMagassag_data()
    {
        QTest::addColumn<QString>("beallitas");
        QTest::addColumn<QString>("mezo");
        QTest::addColumn<double>("elotte");
        QTest::addColumn<double>("utana");
        QTest::newRow("számolt") << "1" << "CalcKemenyTeljesMagassag" << 3.0 << 6.5;
        QTest::newRow("tárolt") << "0" << "kemeny_teljes_hossz" << 12.5 << 12.5;
        QTest::newRow("nincs beállítva") << "" << "kemeny_teljes_hossz" << 12.5 << 12.5;
    }

    void teljesMagassag()
    {
        QFETCH(QString, beallitas);
        QFETCH(QString, mezo);
        QFETCH(double, elotte);
        QFETCH(double, utana);
        if (!beallitas.isEmpty())
            FontosValtozok().SetEgySajatAdat(QStringLiteral("IsKemenyTeljesHosszCalcSzamolas"), beallitas);
        auto w = Ablak();
        QVERIFY(w);
        QCOMPARE(w->TeljesMagassagMezo(), mezo);
        ui::GridColumn *oszlop = w->KemenyGrid->column(mezo);
        QVERIFY(oszlop);
        QCOMPARE(oszlop->caption(), QStringLiteral("Teljes magasság"));
        QCOMPARE(oszlop->isReadOnly(), mezo.startsWith(QLatin1String("Calc")));
        QCOMPARE(Szamkent(Cella(w->KemenyGrid, mezo)), elotte);

        // the attic height changes: the sum follows the save, not the typing
        w->KemenyNavigator->click(ui::DbNavigator::Edit);
        QVERIFY(CellabaIr(w->KemenyGrid, QStringLiteral("kemeny_padlaster_magassag"), 5.5));
        QCOMPARE(Szamkent(Cella(w->KemenyGrid, mezo)), elotte);
        w->KemenyNavigator->click(ui::DbNavigator::Post);
        QCOMPARE(w->Adatok->KemenyQuery->state(), db::DataSet::State::Browse);
        QCOMPARE(Szamkent(Cella(w->KemenyGrid, mezo)), utana);
        QCOMPARE(Szam(QStringLiteral("select kemeny_padlaster_magassag * 10 from kemeny where kemeny_azon = ?"), {kemeny1}), 55);
        // the stored length is an ordinary number when computing is off
        if (!oszlop->isReadOnly()) {
            w->KemenyNavigator->click(ui::DbNavigator::Edit);
            QVERIFY(CellabaIr(w->KemenyGrid, mezo, 14));
            w->KemenyNavigator->click(ui::DbNavigator::Post);
            QCOMPARE(Szam(QStringLiteral("select kemeny_teljes_hossz from kemeny where kemeny_azon = ?"), {kemeny1}), 14);
        }
    }

    // A chimney without photos gets its first one from "Betölt...": a picture
    // larger than the limit is stored scaled down as JPEG, compressed; the
    // file itself stays as it was.
    void elsoFenykep_data()
    {
        QTest::addColumn<QString>("hatar");
        QTest::addColumn<QSize>("eredeti");
        QTest::addColumn<QSize>("tarolt");
        QTest::newRow("kisebb, változatlan") << "" << QSize(800, 600) << QSize(800, 600);
        QTest::newRow("széles, 1600-ra") << "" << QSize(2000, 1000) << QSize(1600, 800);
        QTest::newRow("álló, 1600-ra") << "" << QSize(1000, 3200) << QSize(500, 1600);
        QTest::newRow("beállított határ") << "400" << QSize(800, 600) << QSize(400, 300);
        QTest::newRow("hibás beállítás: 1600") << "sok" << QSize(2000, 1000) << QSize(1600, 800);
    }

    void elsoFenykep()
    {
        QFETCH(QString, hatar);
        QFETCH(QSize, eredeti);
        QFETCH(QSize, tarolt);
        if (!hatar.isEmpty())
            FontosValtozok().SetEgySajatAdat(QStringLiteral("FenykepMaxMeret"), hatar);
        const QString fajl = QDir(programDir.path()).filePath(QStringLiteral("kep.jpg"));
        const QByteArray eredetiBajtok = Jpeg(eredeti.width(), eredeti.height());
        {
            QFile f(fajl);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(eredetiBajtok);
        }
        auto w = Ablak();
        QVERIFY(w);
        Kinyit(w.get(), w->KemenyFenykepekView);
        db::DataSet *f = w->Adatok->KemenyFenykepekQuery;
        QCOMPARE(f->recordCount(), 0);
        auto *uresGomb = w->findChild<QPushButton *>(QStringLiteral("FenykepBetoltUresGomb"));
        QVERIFY(uresGomb && uresGomb->isVisible());

        Dialogs::setFileAnswers({fajl});
        uresGomb->click();
        QCOMPARE(f->state(), db::DataSet::State::Insert);
        QVERIFY(!uresGomb->isVisible());
        w->KemenyNavigator->setDataSource(w->Adatok->KemenyFenykepekSource);
        w->KemenyNavigator->click(ui::DbNavigator::Post);
        QCOMPARE(f->state(), db::DataSet::State::Browse);

        QCOMPARE(Szam(QStringLiteral("select count(*) from kemeny_fenykepek where kf_kemeny_azon = ?"), {kemeny1}), 1);
        const QByteArray tarolva = tdb->scalar(QStringLiteral("select kf_kep from kemeny_fenykepek")).toByteArray();
        QCOMPARE(KepMeret(qUncompress(tarolva)), tarolt);
        if (eredeti == tarolt)
            QCOMPARE(qUncompress(tarolva), eredetiBajtok);
        QFile ujra(fajl);
        QVERIFY(ujra.open(QIODevice::ReadOnly));
        QCOMPARE(ujra.readAll(), eredetiBajtok);
        // the card shows it, with its buttons
        QCOMPARE(KepMeret(f->value(QStringLiteral("kf_kep")).toByteArray()), tarolt);
        QCOMPARE(w->KemenyFenykepekView->viewKind(), ui::DataGrid::ViewKind::Card);
    }

    // A second photo: the navigator's insert, then "Betölt..." on its card;
    // a file that is not a picture is refused and adds nothing.
    void masodikFenykepEsHibasFajl()
    {
        const QString jo = QDir(programDir.path()).filePath(QStringLiteral("jo.jpg"));
        const QString rossz = QDir(programDir.path()).filePath(QStringLiteral("rossz.jpg"));
        for (const auto &[nev, tartalom] : {std::pair{jo, Jpeg(300, 200)}, std::pair{rossz, QByteArray("nem kép")}}) {
            QFile f(nev);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(tartalom);
        }
        tdb->exec(QStringLiteral("insert into kemeny_fenykepek (kf_kemeny_azon, kf_megjegyzes) values (?, 'régi')"), {kemeny1});
        auto w = Ablak();
        QVERIFY(w);
        Kinyit(w.get(), w->KemenyFenykepekView);
        db::DataSet *f = w->Adatok->KemenyFenykepekQuery;
        QCOMPARE(f->recordCount(), 1);
        ui::GridCardView *kartyak = w->KemenyFenykepekView->cardView();
        const int gombok = Szakasz(w->KemenyFenykepekView, QStringLiteral("FenykepGombok"));
        QVERIFY(gombok >= 0);

        // the card's second button, clicked with the mouse
        Dialogs::setFileAnswers({rossz});
        const QRect kartya = kartyak->visualRect(kartyak->model()->index(0, kartyak->modelColumn())).adjusted(1, 1, -1, -1);
        int mezoSzam = -1;
        for (int i = 0; i < kartyak->fields().size(); ++i)
            if (kartyak->fields().at(i).column == gombok)
                mezoSzam = i;
        QCOMPARE(kartyak->fields().at(mezoSzam).buttons, (QStringList{QStringLiteral("Nagy Méret"), QStringLiteral("Betölt...")}));
        QTest::mouseClick(kartyak->viewport(), Qt::LeftButton, {}, kartyak->buttonRect(kartya, mezoSzam, 1).center());
        QVERIFY(VoltUzenet(QStringLiteral("nem kép")));
        QCOMPARE(f->state(), db::DataSet::State::Browse);

        w->KemenyNavigator->setDataSource(w->Adatok->KemenyFenykepekSource);
        w->KemenyNavigator->click(ui::DbNavigator::Insert);
        QCOMPARE(f->state(), db::DataSet::State::Insert);
        Dialogs::setFileAnswers({jo});
        kartyak->clickButton(kartyak->currentIndex().row(), gombok, 1);
        w->KemenyNavigator->click(ui::DbNavigator::Post);
        QCOMPARE(Szam(QStringLiteral("select count(*) from kemeny_fenykepek where kf_kemeny_azon = ? and kf_kep is not null"),
                      {kemeny1}),
                 1);
        QCOMPARE(Szam(QStringLiteral("select count(*) from kemeny_fenykepek where kf_kemeny_azon = ?"), {kemeny1}), 2);
        AblakKep(w.get(), QStringLiteral("kemeny_fenykepek"));
    }

    // A lookup code saved in the lookup-code window shows in the chimney and
    // device lists of the open window and of the chimney detail window.
    void ujTorzsKodAListakban()
    {
        auto w = Ablak();
        QVERIFY(w);
        tdb->exec(QStringLiteral("delete from torzs where torzs_azon2 = 'ZZ8'"));
        db::DataSet *tipus = w->KemenyKeszulekekView->column(QStringLiteral("keszulek_tipus"))->lookupDataSet();
        db::DataSet *anyag = w->KemenyGrid->column(QStringLiteral("kemeny_t_kemeny_anyaga"))->lookupDataSet();
        QVERIFY(tipus && anyag);
        QCOMPARE(tipus->find(QStringLiteral("torzs_azon2"), QStringLiteral("ZZ8")), -1);
        tdb->exec(QStringLiteral("insert into torzs values ('KESZ_TIPUS', 'ZZ8', 'Kondenzációs'), "
                                 "('KEMENY_ANYAGA', 'ZZ8', 'Samott')"));
        emit TErtesito::Peldany().TorzsListakValtoztak();
        QVERIFY(tipus->find(QStringLiteral("torzs_azon2"), QStringLiteral("ZZ8")) >= 0);
        QVERIFY(anyag->find(QStringLiteral("torzs_azon2"), QStringLiteral("ZZ8")) >= 0);
        bool lattam = false;
        AmikorModal<TFormKemenyReszletes>([&](TFormKemenyReszletes *r) {
            auto *t = r->findChild<ui::DbLookupCombo *>(QStringLiteral("keszulek_tipus"));
            auto *a = r->findChild<ui::DbLookupCombo *>(QStringLiteral("kemeny_t_kemeny_anyaga"));
            lattam = t && a && t->indexOfKey(QStringLiteral("ZZ8")) >= 0 && a->indexOfKey(QStringLiteral("ZZ8")) >= 0;
            r->BezarGomb->click();
        });
        w->KemenyReszletesGomb->click();
        QVERIFY(lattam);
        tdb->exec(QStringLiteral("delete from torzs where torzs_azon2 = 'ZZ8'"));
        emit TErtesito::Peldany().TorzsListakValtoztak();
    }

    // "Többi szint" shows chimney rows: while it is on top under an unfolded
    // chimney the navigator neither inserts nor deletes; another level, or
    // folding the chimney, gives both back.
    void tobbiSzintNavigator()
    {
        auto w = Ablak();
        QVERIFY(w);
        ui::DbNavigator *n = w->KemenyNavigator;
        const auto beszur = [n] { return n->button(ui::DbNavigator::Insert)->isEnabled(); };
        const auto torol = [n] { return n->button(ui::DbNavigator::Delete)->isEnabled(); };
        QVERIFY(beszur() && torol());
        Kinyit(w.get(), w->KemenyKiegeszitesView);
        QVERIFY(w->TobbiSzintAktiv());
        QVERIFY(!beszur() && !torol());
        // clicking into the level does not bring them back
        w->KemenyKiegeszitesView->tableView()->setFocus();
        QTest::qWait(0);
        QCOMPARE(n->dataSource(), w->Adatok->KemenyKiegeszitesSource);
        QVERIFY(!beszur() && !torol());
        const int kemenyek = w->Adatok->KemenyQuery->recordCount();
        n->click(ui::DbNavigator::Delete);
        n->click(ui::DbNavigator::Insert);
        QCOMPARE(w->Adatok->KemenyQuery->recordCount(), kemenyek);
        QCOMPARE(Szam(QStringLiteral("select count(*) from kemeny")), 2);

        // the user clicks the tabs
        QTabBar *fulek = w->KemenyGrid->detailTabs()->tabBar();
        const auto fulKattint = [&](QWidget *szint) {
            QTest::mouseClick(fulek, Qt::LeftButton, {}, fulek->tabRect(w->KemenyGrid->detailTabs()->indexOf(szint)).center());
        };
        fulKattint(w->KemenyKeszulekekView);
        QCOMPARE(w->KemenyGrid->detailTabs()->currentWidget(), w->KemenyKeszulekekView);
        QVERIFY(beszur() && torol());
        fulKattint(w->KemenyKiegeszitesView);
        QVERIFY(!beszur());
        w->KemenyGrid->setDetailsExpanded(false);
        QVERIFY(beszur() && torol());
        // the hidden level of the level rows never shows
        QTabWidget *tabok = w->KemenyGrid->detailTabs();
        QVERIFY(!tabok->isTabVisible(tabok->indexOf(w->KemenyTobbiSzintView)));
        QStringList feliratok;
        for (int i = 0; i < tabok->count(); ++i)
            if (tabok->isTabVisible(i))
                feliratok << tabok->tabText(i);
        QCOMPARE(feliratok, (QStringList{QStringLiteral("Fényképek"), QStringLiteral("Készülékek"), QStringLiteral("Többi szint")}));
    }

    // Turning the detail page from code while the focus is in a level on the
    // page that goes out of sight leaves the chimney list where it is.
    void kodbolFulValtasHelybenHagy()
    {
        auto w = Ablak();
        QVERIFY(w);
        db::DataSet *lista = w->Adatok->KemenyQuery;
        Kinyit(w.get(), w->KemenyKiegeszitesView);
        const int sor = lista->recNo();
        w->KemenyKiegeszitesView->tableView()->setFocus();
        QTest::qWait(0);
        w->KemenyGrid->detailTabs()->setCurrentWidget(w->KemenyKeszulekekView);
        QTest::qWait(0);
        QCOMPARE(lista->recNo(), sor);
        w->KemenyKeszulekekView->tableView()->setFocus();
        QTest::qWait(0);
        w->KemenyGrid->detailTabs()->setCurrentWidget(w->KemenyFenykepekView);
        QTest::qWait(0);
        QCOMPARE(lista->recNo(), sor);
    }

    // A save in "Többi szint" shows in the chimney list at once, and the
    // other way round; a later save in either writes only its own change.
    void tobbiSzintEsListaEgymastKoveti()
    {
        FontosValtozok().SetEgySajatAdat(QStringLiteral("IsKemenyTeljesHosszCalcSzamolas"), QStringLiteral("1"));
        auto w = Ablak();
        QVERIFY(w);
        Kinyit(w.get(), w->KemenyKiegeszitesView);
        db::DataSet *lista = w->Adatok->KemenyQuery;
        db::DataSet *tobbi = w->Adatok->KemenyKiegeszitesQuery;
        QCOMPARE(tobbi->recordCount(), 1);
        QCOMPARE(tobbi->asInt(QStringLiteral("kemeny_azon")), kemeny1);

        tobbi->edit();
        QVERIFY(CellabaIr(w->KemenyKiegeszitesView, QStringLiteral("kemeny_toldo_magassag"), 4));
        tobbi->post();
        QCOMPARE(lista->asDouble(QStringLiteral("kemeny_toldo_magassag")), 4.0);
        QCOMPARE(Szamkent(Cella(w->KemenyGrid, QStringLiteral("CalcKemenyTeljesMagassag"))), 6.0);
        QCOMPARE(lista->recNo(), lista->find(QStringLiteral("kemeny_azon"), kemeny1));

        // the list changes the attic height: "Többi szint" shows it
        w->KemenyNavigator->setDataSource(w->Adatok->KemenySource);
        lista->edit();
        QVERIFY(CellabaIr(w->KemenyGrid, QStringLiteral("kemeny_padlaster_magassag"), 3));
        lista->post();
        QCOMPARE(tobbi->asDouble(QStringLiteral("kemeny_padlaster_magassag")), 3.0);
        QCOMPARE(Szamkent(Cella(w->KemenyKiegeszitesView, QStringLiteral("kemeny_toldo_magassag"))), 4.0);

        // a save in "Többi szint" after that keeps the list's attic height
        tobbi->edit();
        QVERIFY(CellabaIr(w->KemenyKiegeszitesView, QStringLiteral("kemeny_futott_ter_magassag"), 1));
        tobbi->post();
        QCOMPARE(Szam(QStringLiteral("select kemeny_padlaster_magassag * 10 + kemeny_toldo_magassag * 100 + "
                                     "kemeny_futott_ter_magassag * 1000 from kemeny where kemeny_azon = ?"),
                      {kemeny1}),
                 30 + 400 + 1000);
        QCOMPARE(Szamkent(Cella(w->KemenyGrid, QStringLiteral("CalcKemenyTeljesMagassag"))), 8.0);
    }

    // The remark button of a height opens the long-remark editor on that
    // height's remark, in the "Többi szint" view's data source.
    void tobbiSzintMegjegyzesSzerkeszto()
    {
        auto w = Ablak();
        QVERIFY(w);
        Kinyit(w.get(), w->KemenyKiegeszitesView);
        QString felirat;
        db::DataSource *forras = nullptr;
        QTimer::singleShot(0, [&] {
            if (TMemoSzerkesztForm *m = TMemoSzerkesztForm::Aktiv()) {
                felirat = m->windowTitle();
                forras = m->Navigator->dataSource();
                m->BezarGomb->click();
            }
        });
        emit w->KemenyKiegeszitesView->buttonClicked(QStringLiteral("kemeny_padlaster_magassag"), 0);
        QCOMPARE(felirat, QStringLiteral("Padlástér magasság megjegyzés szerkesztés"));
        QCOMPARE(forras, w->Adatok->KemenyKiegeszitesSource);
    }

    // New devices and flue pipes carry the worksheet (and device), so the
    // print, which selects them by the worksheet, finds them; also under a
    // device stored without its worksheet.
    void ujKeszulekEsFustcso_data()
    {
        QTest::addColumn<bool>("keszulekMunkalapNelkul");
        QTest::newRow("új készülék alatt") << false;
        QTest::newRow("munkalap nélküli régi készülék alatt") << true;
    }

    void ujKeszulekEsFustcso()
    {
        QFETCH(bool, keszulekMunkalapNelkul);
        auto w = Ablak();
        QVERIFY(w);
        w->Adatok->KemenyQuery->locate(QStringLiteral("kemeny_azon"), kemeny2);
        Kinyit(w.get(), w->KemenyKeszulekekView);
        db::DataSet *k = w->Adatok->KemenyKeszulekekQuery;
        QCOMPARE(k->recordCount(), 0);
        w->KemenyKeszulekekView->tableView()->setFocus();
        QTest::qWait(0);
        QCOMPARE(w->KemenyNavigator->dataSource(), w->Adatok->KemenyKeszulekekSource);
        w->KemenyNavigator->click(ui::DbNavigator::Insert);
        QVERIFY(CellabaIr(w->KemenyKeszulekekView, QStringLiteral("keszulek_megjegyzes"), QStringLiteral("kályha")));
        w->KemenyNavigator->click(ui::DbNavigator::Post);
        const int keszulek = Szam(QStringLiteral("select max(keszulek_azon) from keszulek"));
        QCOMPARE(tdb->scalar(QStringLiteral("select concat(keszulek_kemeny_azon, '/', keszulek_munkalap_azon) from keszulek "
                                            "where keszulek_azon = ?"),
                             {keszulek})
                     .toString(),
                 QStringLiteral("%1/A001").arg(kemeny2));
        if (keszulekMunkalapNelkul) {
            tdb->exec(QStringLiteral("update keszulek set keszulek_munkalap_azon = null where keszulek_azon = ?"), {keszulek});
            k->refresh();
        }

        // the pipe, from the device grid's own level
        w->KemenyKeszulekekView->setDetailsExpanded(true);
        QTest::qWait(0);
        w->KeszulekFustcsoView->tableView()->setFocus();
        QTest::qWait(0);
        QCOMPARE(w->KemenyNavigator->dataSource(), w->Adatok->KemenyKeszulekFustcsoSource);
        w->KemenyNavigator->click(ui::DbNavigator::Insert);
        QVERIFY(CellabaIr(w->KeszulekFustcsoView, QStringLiteral("kf_dn"), 150));
        w->KemenyNavigator->click(ui::DbNavigator::Post);
        QCOMPARE(tdb->scalar(QStringLiteral("select concat(kf_keszulek_azon, '/', kf_munkalap_azon) from keszulek_fustcso "
                                            "where kf_dn = 150"))
                     .toString(),
                 QStringLiteral("%1/A001").arg(keszulek));
        AblakKep(w.get(), QStringLiteral("kemeny_keszulekek"));
    }

    // While a chimney is being inserted the detail window hides its device
    // group; saving or cancelling the insert shows it again.
    void keszulekCsoportBeszuraskor_data()
    {
        QTest::addColumn<bool>("ment");
        QTest::newRow("mentés") << true;
        QTest::newRow("elvetés") << false;
    }

    void keszulekCsoportBeszuraskor()
    {
        QFETCH(bool, ment);
        auto w = Ablak();
        QVERIFY(w);
        QList<bool> lathato;
        AmikorModal<TFormKemenyReszletes>([&](TFormKemenyReszletes *r) {
            lathato << r->KeszulekCsoport->isVisible();
            r->KemenyNavigator->click(ui::DbNavigator::Insert);
            lathato << r->KeszulekCsoport->isVisible();
            r->findChild<QLineEdit *>(QStringLiteral("kemeny_felso_ellenorzes"))->setFocus();
            QTest::keyClicks(r->findChild<QLineEdit *>(QStringLiteral("kemeny_felso_ellenorzes")), QStringLiteral("rendben"));
            r->KemenyNavigator->click(ment ? ui::DbNavigator::Post : ui::DbNavigator::Cancel);
            lathato << r->KeszulekCsoport->isVisible();
            AblakKep(r, QStringLiteral("kemeny_reszletes"));
            r->BezarGomb->click();
        });
        w->KemenyReszletesGomb->click();
        QCOMPARE(lathato, (QList<bool>{true, false, true}));
        QCOMPARE(Szam(QStringLiteral("select count(*) from kemeny where kemeny_felso_ellenorzes = 'rendben' "
                                     "and kemeny_munkalap_azon = 'A001' and kemeny_l_vegleges = 0")),
                 ment ? 1 : 0);
        QVERIFY(!TFormKemenyReszletes::Aktiv());
    }

    // The detail window edits the worksheet window's current chimney and
    // device: moving in it moves the lists, and what it saves is stored.
    void reszletesAblakKozosAdatforras()
    {
        auto w = Ablak();
        QVERIFY(w);
        bool ok = false;
        AmikorModal<TFormKemenyReszletes>([&](TFormKemenyReszletes *r) {
            ok = r->windowTitle() == QStringLiteral("Egy kémény részletes adatai")
                 && r->PageControl->tabText(0) == QStringLiteral("Kémény Alap adatok")
                 && r->PageControl->tabText(1) == QStringLiteral("Kémény egyéb adatok")
                 && Szamkent(r->TeljesHosszEdit->text()) == 12.5;
            r->KemenyNavigator->click(ui::DbNavigator::Next);
            ok = ok && w->Adatok->KemenyQuery->asInt(QStringLiteral("kemeny_azon")) == kemeny2;
            r->KemenyNavigator->click(ui::DbNavigator::Prior);
            r->KeszulekNavigator->click(ui::DbNavigator::Edit);
            auto *m = r->findChild<QLineEdit *>(QStringLiteral("keszulek_fustcsatlakozo_meret"));
            m->selectAll();
            QTest::keyClicks(m, QStringLiteral("DN130"));
            r->KeszulekNavigator->click(ui::DbNavigator::Post);
            r->BezarGomb->click();
        });
        w->KemenyReszletesGomb->click();
        QVERIFY(ok);
        QCOMPARE(tdb->scalar(QStringLiteral("select keszulek_fustcsatlakozo_meret from keszulek where keszulek_azon = ?"), {keszulek1})
                     .toString(),
                 QStringLiteral("DN130"));
    }

    // "Készülék füstcso": the current device's pipes in the browse window,
    // which edits the worksheet window's own pipe data set.
    void fustcsoBongeszes()
    {
        auto w = Ablak();
        QVERIFY(w);
        int sorok = -1;
        QString magassagFelirat;
        int magassagSzel = 0;
        AmikorModal<QDialog>([&](QDialog *d) {
            auto *b = qobject_cast<TAltalanosBongeszesForm *>(d);
            QVERIFY(b);
            sorok = b->AltalanosGrid->dataSet()->recordCount();
            magassagFelirat = b->AltalanosGrid->column(QStringLiteral("kf_magassag"))->caption();
            magassagSzel = b->AltalanosGrid->column(QStringLiteral("kf_magassag"))->width();
            b->AltalanosNavigator->click(ui::DbNavigator::Insert);
            b->AltalanosGrid->dataSet()->setValue(QStringLiteral("kf_dn"), 200);
            b->AltalanosNavigator->click(ui::DbNavigator::Post);
            b->Bezar(0);
        });
        w->FustcsoBongeszes();
        QCOMPARE(sorok, 1);
        QCOMPARE(magassagFelirat, QStringLiteral("Magasság"));
        QCOMPARE(magassagSzel, 340);
        QCOMPARE(tdb->scalar(QStringLiteral("select concat(kf_keszulek_azon, '/', kf_munkalap_azon) from keszulek_fustcso "
                                            "where kf_dn = 200"))
                     .toString(),
                 QStringLiteral("%1/A001").arg(keszulek1));
        QCOMPARE(w->Adatok->KemenyKeszulekFustcsoQuery->recordCount(), 2);
    }

    // "Automata szerkesztés" lets typing start the edit on every level.
    void automataSzerkesztes()
    {
        auto w = Ablak();
        QVERIFY(w);
        const QList<db::DataSource *> forrasok{w->Adatok->KemenySource, w->Adatok->KemenyFenykepekSource,
                                               w->Adatok->KemenyKeszulekekSource, w->Adatok->KemenyKeszulekFustcsoSource,
                                               w->Adatok->KemenyKiegeszitesSource, w->Adatok->KemenyTobbiSzintSource};
        QVERIFY(!w->AutomataSzerkesztes->isChecked());
        for (db::DataSource *f : forrasok)
            QVERIFY(!f->autoEdit());
        w->AutomataSzerkesztes->click();
        for (db::DataSource *f : forrasok)
            QVERIFY(f->autoEdit());
    }

    // The chimney list goes to MunkalapKemeny_<stamp>.xlsx, which is opened.
    void excelExport()
    {
        auto w = Ablak();
        QVERIFY(w);
        QDir(programDir.path()).removeRecursively();
        QDir().mkpath(programDir.path());
        w->KemenyExcelGomb->click();
        const QStringList fajlok = QDir(programDir.path()).entryList({QStringLiteral("MunkalapKemeny_*.xlsx")}, QDir::Files);
        QCOMPARE(fajlok.size(), 1);
        QCOMPARE(Dialogs::openedUrls().size(), 1);
    }

    // A screenshot of an unfolded chimney with two photos.
    void kepernyokep()
    {
        if (qEnvironmentVariableIsEmpty("FUMARO_SHOTS"))
            QSKIP("FUMARO_SHOTS not set");
        for (const QSize &m : {QSize(640, 480), QSize(480, 640)})
            tdb->exec(QStringLiteral("insert into kemeny_fenykepek (kf_kemeny_azon, kf_kep, kf_megjegyzes) values (?, ?, ?)"),
                      {kemeny1, qCompress(Jpeg(m.width(), m.height())), QStringLiteral("%1 x %2").arg(m.width()).arg(m.height())});
        auto w = Ablak();
        QVERIFY(w);
        // a tall window, the chimney area dragged large, as a user would
        w->resize(1400, 1500);
        QWidget *kemenyek = w->findChild<QWidget *>(QStringLiteral("KemenyekCsoport"));
        if (auto *oszto = qobject_cast<QSplitter *>(kemenyek->parentWidget()))
            oszto->setSizes({500, 800});
        w->KemenyGrid->setDetailHeight(520);
        Kinyit(w.get(), w->KemenyFenykepekView);
        QTest::qWait(100);
        AblakKep(kemenyek, QStringLiteral("kemeny_ket_fenykep"));
        Kinyit(w.get(), w->KemenyKeszulekekView);
        w->KemenyKeszulekekView->setDetailsExpanded(true);
        QTest::qWait(100);
        AblakKep(kemenyek, QStringLiteral("kemeny_keszulek_fustcso"));
    }
};

QTEST_MAIN(TstKemenyReszletek)
#include "tst_kemenyreszletek.moc"
