// User-defined fields loaded into a window, against the test server.
#include "adatteszt.h"
#include "testdatabase.h"

#include "data/kapcsolat.h"
#include "db/connection.h"
#include "db/datasource.h"
#include "db/sqldataset.h"
#include "generic/dinamikusmezok.h"
#include "widgets/datagrid.h"
#include "widgets/dblookupcombo.h"
#include "widgets/dbtextedit.h"
#include "widgets/dialogs.h"
#include "widgets/layoutform.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

// The places a table's user fields can show: a banded and a plain grid view,
// a card view and a layout form with a group for detail editors.
struct Ablak {
    // Members are built in declaration order, so ds exists before src{&ds} takes its address, and
    // src is destroyed before ds.
    QWidget w;
    QObject tulaj;
    db::SqlDataSet ds;
    db::DataSource src{&ds};
    ui::DataGrid *band = nullptr;
    ui::DataGrid *tabla = nullptr;
    ui::DataGrid *kartya = nullptr;
    ui::LayoutForm *lf = nullptr;

    // The object names matter. The _user_mezok_view_layout rows set up in init refer to ViewBand,
    // ViewTabla, CardView, LayoutReszletes and the group GrpEgyedi.
    Ablak()
    {
        w.setObjectName(QStringLiteral("FelhAblak"));
        ds.setObjectName(QStringLiteral("FelhQuery"));
        ds.setDatabase(MyConnection());
        ds.setSql(QStringLiteral("select * from jt_felh order by id"));
        ds.setUpdateTable(QStringLiteral("jt_felh"));
        // The query is opened before the grids are bound, so the views start over an open set
        // ordered by id.
        ds.open();
        auto *lay = new QVBoxLayout(&w);
        band = new ui::DataGrid;
        band->setObjectName(QStringLiteral("ViewBand"));
        band->setDataSource(&src);
        // The banded grid gets a single band holding "nev", so betoltes can check that added
        // columns land in that same band.
        const int b = band->addBand(QStringLiteral("Fontos"));
        band->addColumn(QStringLiteral("nev"), QStringLiteral("Név")).setBand(b);
        tabla = new ui::DataGrid;
        tabla->setObjectName(QStringLiteral("ViewTabla"));
        tabla->setDataSource(&src);
        tabla->addColumn(QStringLiteral("nev"), QStringLiteral("Név"));
        kartya = new ui::DataGrid;
        kartya->setObjectName(QStringLiteral("CardView"));
        kartya->setViewKind(ui::DataGrid::ViewKind::Card);
        kartya->setDataSource(&src);
        kartya->addColumn(QStringLiteral("nev"), QStringLiteral("Név"));
        lf = new ui::LayoutForm(nullptr, QStringLiteral("LayoutReszletesRoot"));
        lf->setObjectName(QStringLiteral("LayoutReszletes"));
        lf->addGroup(QStringLiteral("GrpEgyedi"), QStringLiteral("Egyedi adatok"));
        // Adding the views to the layout makes w their parent, so they are destroyed with w.
        for (QWidget *x : {static_cast<QWidget *>(band), static_cast<QWidget *>(tabla), static_cast<QWidget *>(kartya),
                           static_cast<QWidget *>(lf)})
            lay->addWidget(x);
    }

    // Returns each column's field name in the grid's column order.
    QStringList oszlopok(ui::DataGrid *g) const
    {
        QStringList out;
        for (ui::GridColumn *c : g->columns())
            out << c->field();
        return out;
    }
};

} // namespace

class TstDinamikusMezok : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> tdb;

    int uzenetek() const
    {
        int n = 0;
        // A bool adds as 0 or 1, so n is the number of recorded messages whose text equals
        // DinamikusMezokFrissitveUzenet.
        for (const auto &m : ui::Dialogs::messages())
            n += m.text == DinamikusMezokFrissitveUzenet;
        return n;
    }

private slots:
    void initTestCase()
    {
        tdb = std::make_unique<TestDatabase>(QStringLiteral("dinmezok"));
        REQUIRE_TEST_DB(*tdb);
        ui::Dialogs::setTestMode({});
        MyConnectionTesztre(*tdb);
        // jt_felh has nev plus the four user field columns, and a single row. valasztekLista reads
        // that row back with an unfiltered SELECT, so it must stay the only one.
        tdb->exec(QStringLiteral("CREATE TABLE jt_felh (id INT NOT NULL AUTO_INCREMENT PRIMARY KEY, nev VARCHAR(50), "
                                 "szin VARCHAR(50) COMMENT 'user field', valaszt VARCHAR(20) COMMENT 'user field', "
                                 "szam INT COMMENT 'user field', rejtett VARCHAR(20) COMMENT 'user field')"));
        tdb->exec(QStringLiteral("INSERT INTO jt_felh (nev) VALUES ('Kovács')"));
    }

    void init()
    {
        ui::Dialogs::clear();
        // Every test starts from the same field and layout rows, so the ums_is_betoltve flags set
        // by one test do not carry into the next.
        tdb->exec(QStringLiteral("DELETE FROM _user_mezok_sorok"));
        tdb->exec(QStringLiteral("DELETE FROM _user_mezok_view_layout"));
        // szin and valaszt are created but not loaded, and szam is already loaded and not shown in
        // details. rejtett is not created, and the mas_tabla row belongs to another table.
        // valaszt's extra data is stored as 'Kicsi','Nagy'.
        tdb->exec(QStringLiteral(
            "INSERT INTO _user_mezok_sorok (ums_tablanev, ums_mezonev, ums_mezo_usernev, ums_adattipus, "
            "ums_is_show_in_tablazat, ums_is_show_in_reszletes, ums_is_letrehozva, ums_is_betoltve, ums_extra_adatok) VALUES "
            "('jt_felh', 'szin', 'Szín', 0, 1, 1, 1, 0, NULL), "
            "('jt_felh', 'valaszt', 'Méret', 7, 1, 1, 1, 0, '''Kicsi'',''Nagy'''), "
            "('jt_felh', 'szam', 'Darab', 2, 1, 0, 1, 1, NULL), "
            "('jt_felh', 'rejtett', 'Rejtett', 0, 1, 1, 0, 0, NULL), "
            "('mas_tabla', 'szin', 'Más', 0, 1, 1, 1, 0, NULL)"));
        // The last row names "NincsIlyenView", which no widget in Ablak has, so loading runs with
        // a layout row that matches nothing.
        tdb->exec(QStringLiteral(
            "INSERT INTO _user_mezok_view_layout (umvl_tablanev, umvl_tipus, umvl_objektum_nev, umvl_objektum_nev2) VALUES "
            "('jt_felh', 0, 'ViewBand', NULL), ('jt_felh', 1, 'ViewTabla', NULL), ('jt_felh', 3, 'CardView', NULL), "
            "('jt_felh', 2, 'LayoutReszletes', 'GrpEgyedi'), ('jt_felh', 1, 'NincsIlyenView', NULL)"));
    }

    // Everything a created field brings in both places; the field not yet
    // created never shows.
    void betoltes()
    {
        Ablak a;
        DinamikusMezokBetolt(&a.tulaj, &a.w, QStringLiteral("jt_felh"), DinMezoMind, &a.src);

        // rejtett never appears, because its row has ums_is_letrehozva 0.
        const QStringList vart{QStringLiteral("nev"), QStringLiteral("szin"), QStringLiteral("valaszt"), QStringLiteral("szam")};
        QCOMPARE(a.oszlopok(a.tabla), vart);
        QCOMPARE(a.oszlopok(a.band), vart);
        QCOMPARE(a.oszlopok(a.kartya), vart);
        // Grid captions get a trailing "*". Column names depend on the view: "Col" plus the field
        // in the plain grid, with "_ViewBand" added in the banded grid, and "Lay" plus the field
        // in the card view.
        QCOMPARE(a.tabla->column(QStringLiteral("szin"))->caption(), QStringLiteral("Szín*"));
        QCOMPARE(a.tabla->column(QStringLiteral("szin"))->name(), QStringLiteral("Colszin"));
        QCOMPARE(a.band->column(QStringLiteral("szin"))->name(), QStringLiteral("Colszin_ViewBand"));
        QCOMPARE(a.kartya->column(QStringLiteral("szin"))->name(), QStringLiteral("Layszin"));
        // the extra columns join the banded view's last band
        QCOMPARE(a.band->column(QStringLiteral("szin"))->band(), a.band->column(QStringLiteral("nev"))->band());
        QCOMPARE(a.tabla->column(QStringLiteral("szam"))->editorKind(), ui::GridEditorKind::Calc);
        QCOMPARE(a.tabla->column(QStringLiteral("szam"))->displayFormat(), QStringLiteral("### ### ###.##"));
        // The stored 'Kicsi','Nagy' comes back as two items with the quotes removed.
        QCOMPARE(a.tabla->column(QStringLiteral("valaszt"))->items(), (QStringList{QStringLiteral("Kicsi"), QStringLiteral("Nagy")}));

        // detail editors: only fields shown in details, captions without "*"
        QVERIFY(a.lf->control<ui::DbTextEdit>(QStringLiteral("L_Felhasznalo_szin")));
        QVERIFY(a.lf->item(QStringLiteral("L_Felhasznalo_szin")));
        QCOMPARE(a.lf->itemCaption(QStringLiteral("L_Felhasznalo_szin"))->text().remove(QLatin1Char(':')).trimmed(),
                 QStringLiteral("Szín"));
        // szam has ums_is_show_in_reszletes 0 and rejtett is not created, so neither gets a detail
        // editor.
        QVERIFY(!a.lf->control(QStringLiteral("L_Felhasznalo_szam")));
        QVERIFY(!a.lf->control(QStringLiteral("L_Felhasznalo_rejtett")));

        // field objects of the data set, tag 1
        QStringList mezok;
        // There is one field object per created field of jt_felh. The names are sorted before the
        // check, because only the set of names counts, not their order.
        for (TDinamikusMezo *m : DinamikusMezok(&a.tulaj, &a.ds)) {
            QCOMPARE(m->Tag(), 1);
            mezok << m->objectName();
        }
        mezok.sort();
        QCOMPARE(mezok, (QStringList{QStringLiteral("FelhQueryszam"), QStringLiteral("FelhQueryszin"),
                                     QStringLiteral("FelhQueryvalaszt")}));
    }

    // The choice list offers exactly the stored values, without quotes, in
    // order, takes no other value, and stores the one chosen.
    void valasztekLista()
    {
        Ablak a;
        DinamikusMezokBetolt(&a.tulaj, &a.w, QStringLiteral("jt_felh"), DinMezoMind, &a.src);
        auto *combo = a.lf->control<ui::DbLookupCombo>(QStringLiteral("L_Felhasznalo_valaszt"));
        QVERIFY(combo);
        // The combo is not editable, so only listed values can be entered.
        QVERIFY(!combo->isEditable());
        QStringList elemek;
        for (int i = 0; i < combo->count(); ++i)
            elemek << combo->itemText(i);
        // Blank entries are dropped, so an empty "no value" item, if the combo has one, does not
        // count against the list.
        elemek.removeAll(QString());
        QCOMPARE(elemek, (QStringList{QStringLiteral("Kicsi"), QStringLiteral("Nagy")}));
        // chosen from the keyboard, as a user would
        a.ds.edit();
        combo->setCurrentIndex(combo->findText(QStringLiteral("Kicsi")));
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(combo->currentText(), QStringLiteral("Nagy"));
        a.ds.post();
        QCOMPARE(tdb->scalar(QStringLiteral("SELECT valaszt FROM jt_felh")).toString(), QStringLiteral("Nagy"));
    }

    void valasztekSzoveg_data()
    {
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QStringList>("lista");
        QTest::newRow("egyes idézőjel") << QStringLiteral("'A','B'") << QStringList{QStringLiteral("A"), QStringLiteral("B")};
        QTest::newRow("kettős idézőjel") << QStringLiteral("\"Kis\",\"Közép\",\"Nagy\"")
                                        << QStringList{QStringLiteral("Kis"), QStringLiteral("Közép"), QStringLiteral("Nagy")};
        QTest::newRow("üres") << QString() << QStringList{};
    }
    void valasztekSzoveg()
    {
        QFETCH(QString, extra);
        QFETCH(QStringList, lista);
        // Quotes of either kind are stripped, and an empty extra text gives an empty list.
        QCOMPARE(ValasztekLista(extra), lista);
    }

    // After the first load the restart message shows once; later loads do not
    // show it again, and the fields are marked loaded.
    void uzenetCsakEgyszer()
    {
        {
            // The block ends the first window before the checks, so only the one load has run.
            Ablak a;
            DinamikusMezokBetolt(&a.tulaj, &a.w, QStringLiteral("jt_felh"), DinMezoCsakLathato, &a.src);
        }
        QCOMPARE(uzenetek(), 1);
        // After the first load, no created but not loaded jt_felh row remains.
        QCOMPARE(tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM _user_mezok_sorok WHERE ums_tablanev = 'jt_felh' "
                                            "AND ums_is_letrehozva = 1 AND ums_is_betoltve = 0")).toInt(),
                 0);
        // a field not yet created is not marked
        QCOMPARE(tdb->scalar(QStringLiteral("SELECT ums_is_betoltve FROM _user_mezok_sorok WHERE ums_mezonev = 'rejtett'")).toInt(), 0);
        // another table's new field is not this table's business
        QCOMPARE(tdb->scalar(QStringLiteral("SELECT ums_is_betoltve FROM _user_mezok_sorok WHERE ums_tablanev = 'mas_tabla'")).toInt(), 0);
        // The second load finds nothing new to load, so it adds no message. It still shows all
        // four columns.
        Ablak b;
        DinamikusMezokBetolt(&b.tulaj, &b.w, QStringLiteral("jt_felh"), DinMezoMind, &b.src);
        QCOMPARE(uzenetek(), 1);
        QCOMPARE(b.oszlopok(b.tabla).size(), 4);
    }

    // Mode 1 adds field objects only, mode 2 visual elements only.
    void modok_data()
    {
        QTest::addColumn<int>("mod");
        QTest::addColumn<bool>("mezok");
        QTest::addColumn<bool>("oszlopok");
        QTest::newRow("mind") << int(DinMezoMind) << true << true;
        QTest::newRow("csak mezők") << int(DinMezoCsakMezok) << true << false;
        QTest::newRow("csak látható") << int(DinMezoCsakLathato) << false << true;
    }
    void modok()
    {
        QFETCH(int, mod);
        QFETCH(bool, mezok);
        QFETCH(bool, oszlopok);
        Ablak a;
        DinamikusMezokBetolt(&a.tulaj, &a.w, QStringLiteral("jt_felh"), mod, &a.src);
        // Field objects exist only in the modes that add them.
        QCOMPARE(!DinamikusMezok(&a.tulaj, &a.ds).isEmpty(), mezok);
        // The grid column and the detail editor together stand for the visual elements.
        QCOMPARE(a.tabla->column(QStringLiteral("szin")) != nullptr, oszlopok);
        QCOMPARE(a.lf->control(QStringLiteral("L_Felhasznalo_szin")) != nullptr, oszlopok);
    }

    // Loading twice into one window adds nothing twice.
    void ketszerBetoltve()
    {
        Ablak a;
        DinamikusMezokBetolt(&a.tulaj, &a.w, QStringLiteral("jt_felh"), DinMezoMind, &a.src);
        DinamikusMezokBetolt(&a.tulaj, &a.w, QStringLiteral("jt_felh"), DinMezoMind, &a.src);
        QCOMPARE(a.oszlopok(a.tabla).size(), 4);
        // Three field objects (szin, valaszt, szam), not six.
        QCOMPARE(DinamikusMezok(&a.tulaj, &a.ds).size(), 3);
        auto *combo = a.lf->control<ui::DbLookupCombo>(QStringLiteral("L_Felhasznalo_valaszt"));
        QVERIFY(combo);
        // The lookup set holds Kicsi and Nagy once each, so the second load did not append the
        // choices again.
        QCOMPARE(combo->lookupDataSet()->recordCount(), 2);
    }
};

// Creates the application the widgets need, then runs every private slot in order.
QTEST_MAIN(TstDinamikusMezok)
#include "tst_dinamikusmezok.moc"
