// Stored looks of grid views applied to a window, against the test server.
#include "adatteszt.h"
#include "testdatabase.h"

#include "data/aktfelhasznalo.h"
#include "data/kapcsolat.h"
#include "db/connection.h"
#include "db/datasource.h"
#include "db/memdataset.h"
#include "generic/jogosultsagok.h"
#include "generic/viewstilus.h"
#include "widgets/datagrid.h"
#include "widgets/dialogs.h"
#include "widgets/gridfooter.h"
#include "widgets/gridtableview.h"
#include "widgets/layoutform.h"
#include "widgets/ribbon.h"

#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

// Checks that FormGridViewkBeallit copies a stored look from _gridek onto a window: fonts, colours
// and options of the view named TablaView, its footer, the ribbon scheme and the layout
// background, taken only from the current user 7's row. Ablak builds the window over an in-memory
// dataset, so no data table is involved. stilusSor writes one full style row whose scheme and
// background vary per case. init empties _gridek before each test. nincsOpcionalisOszlop drops
// columns for good, so it is declared last, and the test runner calls slots in declaration order.
const QColor Piros(255, 0, 0);
const QColor Sarga(255, 255, 0);
const QColor Zold(0, 255, 0);

// A browse-like window: ribbon, layout form, one grid view with a footer.
struct Ablak {
    QWidget w;
    // ds comes before src because src is initialised from &ds and members are built in declaration
    // order.
    db::MemDataSet ds;
    db::DataSource src{&ds};
    ui::Ribbon *ribbon = nullptr;
    ui::LayoutForm *layout = nullptr;
    ui::DataGrid *grid = nullptr;

    Ablak()
    {
        w.setObjectName(QStringLiteral("StilusAblak"));
        ds.addField(QStringLiteral("nev"), QMetaType(QMetaType::QString), 40);
        ds.addField(QStringLiteral("osszeg"), QMetaType(QMetaType::Int));
        ds.open();
        for (int i = 1; i <= 6; ++i)
            ds.appendRow({QStringLiteral("Sor %1").arg(i), i * 100});
        auto *lay = new QVBoxLayout(&w);
        ribbon = new ui::Ribbon;
        // Blue is the designed scheme; tests with no matching row expect it unchanged.
        ribbon->setColorScheme(QStringLiteral("Blue"));
        layout = new ui::LayoutForm(nullptr, QStringLiteral("LayoutControl"));
        grid = new ui::DataGrid;
        // StilusAblak and TablaView are the g_form_name and g_view_name that rows are matched by.
        grid->setObjectName(QStringLiteral("TablaView"));
        grid->setDataSource(&src);
        grid->addSummary(QStringLiteral("osszeg"), ui::GridSummary::Kind::Sum, QStringLiteral("### ### ###"));
        grid->setFooterVisible(true);
        lay->addWidget(ribbon);
        lay->addWidget(layout);
        lay->addWidget(grid);
        w.resize(500, 320);
    }
};

} // namespace

class TstViewStilus : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> tdb;

    // Writes a row for user 7 with every view option set. The test expects 255 back as Piros,
    // 65535 as Sarga, 65280 as Zold, and 16247513 and 15784377 as the odd and even row colours
    // (217, 234, 247) and (185, 217, 240).
    void stilusSor(const QString &sema, const QString &hatter)
    {
        tdb->exec(QStringLiteral(
                      "INSERT INTO _gridek (g_form_name, g_view_name, g_felhasznalo_azon, g_view_font_name, g_view_font_size, "
                      "g_view_font_color, g_view_font_is_bold, g_view_font_is_italic, g_view_row_odd_color, g_view_row_even_color, "
                      "g_view_font_color_row_selected, g_view_row_selected_color, g_view_row_selected_font_is_bold, "
                      "g_view_row_selected_font_size, g_view_cell_autoheight, g_view_column_autowidth, g_view_col_quick_custom, "
                      "g_viewFooter_font_size, g_viewFooter_font_color, g_viewFooter_color, g_viewFooter_font_is_bold, "
                      "g_ribbon_sema, g_layout_hatter_color) "
                      "VALUES ('StilusAblak', 'TablaView', 7, 'DejaVu Serif', 12, 255, 1, 1, 16247513, 15784377, "
                      "255, 65535, 1, 13, 1, 1, 0, 11, 255, 65280, 0, ?, ?)"),
                  {sema, hatter});
    }

private slots:
    void initTestCase()
    {
        tdb = std::make_unique<TestDatabase>(QStringLiteral("viewstilus"));
        REQUIRE_TEST_DB(*tdb);
        ui::Dialogs::setTestMode({});
        MyConnectionTesztre(*tdb);
        AktFelhasznalo.Azon = 7;
    }

    void init()
    {
        ui::Dialogs::clear();
        tdb->exec(QStringLiteral("DELETE FROM _gridek"));
    }

    // Every part of a stored row reaches the view; the menu scheme and the
    // background reach the window.
    void stilusAlkalmazva_data()
    {
        QTest::addColumn<QString>("sema");
        QTest::addColumn<QString>("vartSema");
        QTest::newRow("Silver") << QStringLiteral("Silver") << QStringLiteral("Silver");
        // NINCS, nincs and an empty value all fall back to UserSkin; any other scheme is used as
        // given.
        QTest::newRow("NINCS") << QStringLiteral("NINCS") << QStringLiteral("UserSkin");
        QTest::newRow("nincs") << QStringLiteral("nincs") << QStringLiteral("UserSkin");
        QTest::newRow("üres") << QString() << QStringLiteral("UserSkin");
    }
    void stilusAlkalmazva()
    {
        QFETCH(QString, sema);
        QFETCH(QString, vartSema);
        // The background is stored as the text 255 and is expected as Piros on the layout.
        stilusSor(sema, QStringLiteral("255"));
        // another user's row of the same view does not count
        tdb->exec(QStringLiteral("INSERT INTO _gridek (g_form_name, g_view_name, g_felhasznalo_azon, g_view_font_size) "
                                 "VALUES ('StilusAblak', 'TablaView', 8, 30)"));
        Ablak a;
        a.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&a.w));
        FormGridViewkBeallit(&a.w);

        ui::GridTableView *v = a.grid->tableView();
        // 12 comes from user 7's row; user 8's 30 must not win.
        QCOMPARE(v->font().pointSize(), 12);
        QVERIFY(v->font().bold() && v->font().italic());
        QCOMPARE(v->palette().color(QPalette::Text), Piros);
        // Storing odd and even colours switches alternating rows on: the odd colour goes to
        // AlternateBase and the even colour to Base.
        QVERIFY(v->alternatingRowColors());
        QCOMPARE(v->palette().color(QPalette::AlternateBase), QColor(217, 234, 247));
        QCOMPARE(v->palette().color(QPalette::Base), QColor(185, 217, 240));
        // Selection colours are checked in both the Active and Inactive groups, so the selected
        // row keeps its look when the view loses focus.
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
            QCOMPARE(v->palette().color(g, QPalette::Highlight), Sarga);
            QCOMPARE(v->palette().color(g, QPalette::HighlightedText), Piros);
        }
        // A null pointer means no selected-row font was stored, so it is checked before being
        // dereferenced.
        QVERIFY(a.grid->selectedRowFont());
        QVERIFY(a.grid->selectedRowFont()->bold());
        QCOMPARE(a.grid->selectedRowFont()->pointSize(), 13);
        QVERIFY(a.grid->cellAutoHeight());
        QVERIFY(a.grid->columnAutoWidth());
        // g_view_col_quick_custom 0 turns the column chooser off.
        QVERIFY(!a.grid->isColumnChooserEnabled());
        QCOMPARE(a.grid->footer()->textColor(), Piros);
        QCOMPARE(a.grid->footer()->backgroundColor(), Zold);
        QCOMPARE(a.grid->footer()->font().pointSize(), 11);
        QVERIFY(!a.grid->footer()->font().bold());
        QCOMPARE(a.ribbon->colorScheme(), vartSema);
        QVERIFY(a.layout->autoFillBackground());
        QCOMPARE(a.layout->palette().color(QPalette::Window), Piros);

        // When FUMARO_RIGHTS_SHOT is set, a picture of the styled window is saved to that path.
        if (!qEnvironmentVariableIsEmpty("FUMARO_RIGHTS_SHOT"))
            a.w.grab().save(qEnvironmentVariable("FUMARO_RIGHTS_SHOT"));
    }

    // Without a row of the current user the window keeps its designed look.
    void nincsSorMaradATervezett()
    {
        // One row is for user 8 and one for another window, so neither matches StilusAblak for
        // user 7.
        tdb->exec(QStringLiteral("INSERT INTO _gridek (g_form_name, g_view_name, g_felhasznalo_azon, g_view_font_size, g_ribbon_sema) "
                                 "VALUES ('StilusAblak', 'TablaView', 8, 30, 'Black'), ('MasAblak', 'TablaView', 7, 30, 'Black')"));
        Ablak a;
        // Captured before showing, so any change made by applying styles shows up in the
        // comparison.
        const QFont eredeti = a.grid->tableView()->font();
        const QPalette paletta = a.grid->tableView()->palette();
        a.w.show();
        FormGridViewkBeallit(&a.w);
        QCOMPARE(a.grid->tableView()->font(), eredeti);
        QCOMPARE(a.grid->tableView()->palette(), paletta);
        QVERIFY(!a.grid->tableView()->alternatingRowColors());
        QVERIFY(!a.grid->selectedRowFont());
        QVERIFY(a.grid->isColumnChooserEnabled());
        // An invalid colour means no footer text colour was ever set.
        QVERIFY(!a.grid->footer()->textColor().isValid());
        QCOMPARE(a.ribbon->colorScheme(), QStringLiteral("Blue"));
        QVERIFY(!a.layout->autoFillBackground());
    }

    void hatterSzin_data()
    {
        QTest::addColumn<QString>("tarolt");
        QTest::addColumn<QColor>("szin");
        // Both 0 and a blank give an invalid QColor, which leaves the default. 16711680 gives (0,
        // 0, 255) and 255 gives Piros, so the low byte of the number is red.
        QTest::newRow("0: alap") << QStringLiteral("0") << QColor();
        QTest::newRow("üres: alap") << QStringLiteral(" ") << QColor();
        QTest::newRow("kék") << QStringLiteral("16711680") << QColor(0, 0, 255);
    }
    void hatterSzin()
    {
        QFETCH(QString, tarolt);
        QFETCH(QColor, szin);
        QCOMPARE(HatterSzinErtekbol(tarolt), szin);
    }

    void honlap_data()
    {
        QTest::addColumn<QString>("cim");
        QTest::addColumn<QString>("megnyitott"); // empty: nothing opened
        QTest::addColumn<QString>("uzenet");
        QTest::newRow("üres") << QStringLiteral("  ") << QString() << QStringLiteral("Nincs kitöltve honlap cím!");
        QTest::newRow("gépnév") << QStringLiteral(" www.pelda.hu ") << QStringLiteral("http://www.pelda.hu") << QString();
        QTest::newRow("https") << QStringLiteral("https://pelda.hu/sugo") << QStringLiteral("https://pelda.hu/sugo") << QString();
        QTest::newRow("helyi fájl") << QStringLiteral("file:///etc/passwd") << QString()
                                    << QStringLiteral("Érvénytelen honlap cím: file:///etc/passwd");
    }
    void honlap()
    {
        QFETCH(QString, cim);
        QFETCH(QString, megnyitott);
        QFETCH(QString, uzenet);
        // The return value is true exactly when a URL was opened.
        QCOMPARE(HonlapMegnyit(cim), !megnyitott.isEmpty());
        // In test mode Dialogs records opened URLs and messages; init's clear empties both for
        // each test.
        const QList<QUrl> urls = ui::Dialogs::openedUrls();
        QCOMPARE(urls.size(), megnyitott.isEmpty() ? 0 : 1);
        if (!megnyitott.isEmpty())
            QCOMPARE(urls.first(), QUrl(megnyitott));
        const auto msgs = ui::Dialogs::messages();
        QCOMPARE(msgs.size(), uzenet.isEmpty() ? 0 : 1);
        if (!uzenet.isEmpty())
            QCOMPARE(msgs.first().text, uzenet);
    }

    // An older table without the footer, scheme and background columns: the
    // rest applies, footer and window stay as designed. (Drops the columns: last.)
    void nincsOpcionalisOszlop()
    {
        // The ALTER persists on the server, and no later test function restores these columns.
        tdb->exec(QStringLiteral(
            "ALTER TABLE _gridek DROP COLUMN g_viewFooter_font_name, DROP COLUMN g_viewFooter_font_size, "
            "DROP COLUMN g_viewFooter_font_color, DROP COLUMN g_viewFooter_font_is_bold, DROP COLUMN g_viewFooter_font_is_italic, "
            "DROP COLUMN g_viewFooter_font_is_underline, DROP COLUMN g_viewFooter_font_is_strikeout, "
            "DROP COLUMN g_viewFooter_color, DROP COLUMN g_ribbon_sema, DROP COLUMN g_layout_hatter_color"));
        // Only the font size 14 and the text colour 255 are stored.
        tdb->exec(QStringLiteral("INSERT INTO _gridek (g_form_name, g_view_name, g_felhasznalo_azon, g_view_font_size, g_view_font_color) "
                                 "VALUES ('StilusAblak', 'TablaView', 7, 14, 255)"));
        Ablak a;
        const QFont lablec = a.grid->footer()->font();
        a.w.show();
        FormGridViewkBeallit(&a.w);
        QCOMPARE(a.grid->tableView()->font().pointSize(), 14);
        QCOMPARE(a.grid->tableView()->palette().color(QPalette::Text), Piros);
        // The whole footer font is compared with the one captured before applying.
        QCOMPARE(a.grid->footer()->font(), lablec);
        QVERIFY(!a.grid->footer()->backgroundColor().isValid());
        QCOMPARE(a.ribbon->colorScheme(), QStringLiteral("Blue"));
        QVERIFY(!a.layout->autoFillBackground());
    }
};

QTEST_MAIN(TstViewStilus)
#include "tst_viewstilus.moc"
