// The grid colour settings editor driven as a user would, against a private
// database: what it saves, resets and deletes, and what a grid shows after.

#include "data/komponensszovegek.h"
#include "widgets/texts.h"
#include "bongeszoteszt.h"
#include "adatteszt.h"

#include "generic/jogosultsagok.h"
#include "generic/szinekbeallitasa.h"
#include "generic/taltalanosbongeszesform.h"
#include "generic/viewstilus.h"

#include "data/aktfelhasznalo.h"
#include "db/datasource.h"
#include "db/memdataset.h"
#include "db/sqldataset.h"
#include "widgets/datagrid.h"
#include "widgets/dbnavigator.h"
#include "widgets/dialogs.h"
#include "widgets/griddelegate.h"
#include "widgets/gridtableview.h"
#include "widgets/layoutform.h"
#include "widgets/ribbon.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using ui::Dialogs;

namespace {

// The user id the tests act as: initTestCase gives it to both AktFelhasznalo.Azon and
// felhasznalo_azon, and Sor stores rows under it unless another id is passed.
const int kFelhasznalo = 7;

// A window like the ones whose looks are stored: ribbon, layout form and a
// grid view "Tabla" with a footer.
struct StilusAblak {
    // The tests name this widget after the g_form_name of a stored row and the grid after its
    // g_view_name, so that FormGridViewkBeallit finds that row's look for it.
    QWidget w;
    db::MemDataSet ds;
    // Declared after ds, so ds is already built when src takes its address; swapping the two
    // members would hand src an unconstructed data set.
    db::DataSource src{&ds};
    // These three are parented to w through the layout, so they go when the window goes; they stay
    // null only until the constructor runs.
    ui::Ribbon *ribbon = nullptr;
    ui::LayoutForm *layout = nullptr;
    ui::DataGrid *grid = nullptr;

    // Gives the grid three rows and a visible footer, so row colours, selection and footer
    // settings all have something to apply to.
    explicit StilusAblak(const QString &nev)
    {
        w.setObjectName(nev);
        ds.addField(QStringLiteral("nev"), QMetaType(QMetaType::QString), 40);
        // The data set is opened before appendRow is called, and the rows are added only after
        // that.
        ds.open();
        for (int i = 1; i <= 3; ++i)
            ds.appendRow({QStringLiteral("Sor %1").arg(i)});
        auto *lay = new QVBoxLayout(&w);
        ribbon = new ui::Ribbon;
        // Blue is the scheme before any stored look is applied; the tests then compare
        // colorScheme() with what the matching row holds.
        ribbon->setColorScheme(QStringLiteral("Blue"));
        // Its background is what g_layout_hatter_color controls: hatterSzin checks
        // autoFillBackground and the Window colour of this form.
        layout = new ui::LayoutForm(nullptr, QStringLiteral("LayoutControl"));
        grid = new ui::DataGrid;
        // "Tabla" matches the view name that Sor uses by default; visszaallitas renames the grid
        // to reach a row of another view.
        grid->setObjectName(QStringLiteral("Tabla"));
        grid->setDataSource(&src);
        grid->setFooterVisible(true);
        lay->addWidget(ribbon);
        lay->addWidget(layout);
        lay->addWidget(grid);
        w.resize(400, 300);
    }
};

// Reads one column of a _gridek row as text: the cast to char makes numbers and strings compare
// alike, so font size 11 comes back as "11", and a NULL column comes back as an empty QString. The
// column name is pasted into the SQL, so only names written in the test belong here.
QString Mezo(TestDatabase &tdb, int azon, const QString &mezo)
{
    return tdb.scalar(QStringLiteral("select cast(%1 as char) from _gridek where g_autoinc = ?").arg(mezo), {azon})
        .toString();
}

} // namespace

// Drives the colour editor against the private database held in tdb; init empties _gridek before
// each test function, so every function builds its own rows with Sor.
class TstSzinekBeallitasa : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> tdb;

    // One stored look with values away from the defaults; returns its key.
    int Sor(const QString &form, const QString &view, const QString &sema = QStringLiteral("Silver"),
            const QString &hatter = QStringLiteral("255"), int felhasznalo = kFelhasznalo)
    {
        // Every fixed value here differs from the defaults that visszaallitas expects (Courier
        // against Tahoma, size 14 against 8, bold 1 against 0), so a reset can be told from an
        // untouched row. The shown names get " ablak" and " tábla" appended, and the last two
        // placeholders take the scheme and the background.
        tdb->exec(QStringLiteral(
                      "insert into _gridek (g_form_name, g_view_name, g_form_user_name, g_view_user_name, "
                      "g_felhasznalo_azon, g_felhasznalo_nev, g_view_font_name, g_view_font_size, g_view_font_color, "
                      "g_view_font_is_bold, g_view_font_is_italic, g_view_font_is_underline, g_view_font_is_strikeout, "
                      "g_view_row_odd_color, g_view_row_even_color, g_view_font_color_row_selected, "
                      "g_view_row_selected_color, g_view_row_selected_font_is_bold, g_view_row_selected_font_is_italic, "
                      "g_view_row_selected_font_name, g_view_row_selected_font_size, g_view_cell_autoheight, "
                      "g_view_column_autowidth, g_view_col_quick_custom, g_viewFooter_font_name, g_viewFooter_font_size, "
                      "g_viewFooter_font_color, g_viewFooter_font_is_bold, g_viewFooter_font_is_italic, "
                      "g_viewFooter_font_is_underline, g_viewFooter_font_is_strikeout, g_viewFooter_color, "
                      "g_ribbon_sema, g_layout_hatter_color) values (?, ?, ?, ?, ?, 'teszt', 'Courier', 14, 255, 1, 1, 1, 1, "
                      "255, 65280, 16711680, 0, 1, 1, 'Courier', 15, 0, 1, 0, 'Courier', 16, 255, 0, 1, 1, 1, 65280, ?, ?)"),
                  {form, view, form + QStringLiteral(" ablak"), view + QStringLiteral(" tábla"), felhasznalo, sema, hatter});
        // The table is emptied before each test and only this test writes to it, so the largest
        // key is the row just inserted.
        return tdb->scalar(QStringLiteral("select max(g_autoinc) from _gridek")).toInt();
    }

    // Builds the editor without the modal open: it is only shown, and qWait(0) lets pending events
    // run so that the grid is laid out before cells are looked up. It returns null when
    // SzinekBeallitasaKeszit does, so callers check it with QVERIFY.
    std::unique_ptr<TAltalanosBongeszesForm> Szerkeszto()
    {
        std::unique_ptr<TAltalanosBongeszesForm> f(SzinekBeallitasaKeszit(nullptr));
        if (f) {
            f->MyCloseAction = 1;
            f->show();
            QTest::qWait(0);
        }
        return f;
    }

    // Does nothing unless FUMARO_SHOTS names a folder; the 50 ms wait lets painting settle before
    // the grab.
    static void Kep(QWidget *w, const QString &nev)
    {
        const QString mappa = qEnvironmentVariable("FUMARO_SHOTS");
        if (!mappa.isEmpty()) {
            QTest::qWait(50);
            w->grab().save(QDir(mappa).filePath(nev + QStringLiteral(".png")));
        }
    }

    // Maps the data set's current record to a view index. The view's rows need not follow record
    // order, so each row's SourceRowRole is compared with recNo(). The model column is taken to be
    // the field's index in the data set. An invalid index is returned when the record is not
    // shown.
    static QModelIndex Cella(TAltalanosBongeszesForm *f, const QString &mezo)
    {
        ui::DataGrid *g = f->AltalanosGrid;
        const int oszlop = g->dataSet()->fieldIndex(mezo);
        QAbstractItemModel *m = g->tableView()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 0).data(ui::GridRowModel::SourceRowRole).toInt() == g->dataSet()->recNo())
                return m->index(r, oszlop);
        return {};
    }

    // Looks the bar button up by its object name and triggers it; the callers read the database
    // right after, relying on the handler having finished by then.
    static void Gomb(TAltalanosBongeszesForm *f, const QString &nev)
    {
        auto *a = qobject_cast<QAction *>(f->BarKomponens(nev));
        QVERIFY2(a, qPrintable(nev));
        a->trigger();
    }

private slots:
    void initTestCase()
    {
        // Keeps settings and standard paths away from the user's real ones.
        QStandardPaths::setTestModeEnabled(true);
        // the kit speaks Hungarian once the program has installed its texts
        ui::Texts::install(KomponensSzovegekTabla());
        tdb = std::make_unique<TestDatabase>(QStringLiteral("styles"));
        REQUIRE_TEST_DB(*tdb);
        // Every question is answered yes, and the messages are recorded so that the tests can
        // count them through Dialogs::messages().
        Dialogs::setTestMode([](const Dialogs::Message &) { return true; });
        // From here on the program's shared connection talks to the test database;
        // opcionalisOszlopokNelkul switches it away and back.
        MyConnectionTesztre(*tdb);
        AktFelhasznalo.Azon = kFelhasznalo;
        felhasznalo_azon = kFelhasznalo;
    }

    // Clearing messages and rows here lets every test count both from zero.
    void init()
    {
        Dialogs::clear();
        tdb->exec(QStringLiteral("delete from _gridek"));
    }

    // With no stored look at all, the editor is not built and a single warning explains why.
    void nincsSor()
    {
        QVERIFY(!SzinekBeallitasaKeszit(nullptr));
        QCOMPARE(Dialogs::messages().size(), 1);
        QCOMPARE(Dialogs::messages().first().kind, Dialogs::Kind::Warning);
        QCOMPARE(Dialogs::messages().first().text, QStringLiteral("Nincs adat! Nincs kiválasztva form és view!"));
    }

    // The editor as built: caption, width, search column, columns in order,
    // the buttons of its bar; it opens modally and closes with its one button.
    void felepites()
    {
        // B_Ablak is inserted first and so gets the smaller key; the check below sees A_Ablak
        // first, so the list is not in key order.
        Sor(QStringLiteral("B_Ablak"), QStringLiteral("Tabla"));
        Sor(QStringLiteral("A_Ablak"), QStringLiteral("Tabla"));
        AmikorMegnyilik([this](TAltalanosBongeszesForm *f) {
            QCOMPARE(f->windowTitle(), QStringLiteral("Színek beállítása"));
            QCOMPARE(f->objectName(), SzinekBeallitasaAblakNev);
            QCOMPARE(f->width(), 1200);
            // The second column, the view's shown name, is the search column.
            QCOMPARE(int(f->KeresesiIndex), 1);
            // Only one closing button is offered: Cancel is hidden and the select button is
            // relabelled, leading spaces included.
            QVERIFY(!f->MegseGomb->isVisible());
            QCOMPARE(f->KivalasztGomb->text(), QStringLiteral("     Bezár"));
            QVERIFY(f->BarKomponens(QStringLiteral("Visszaallitas")));
            QVERIFY(f->BarKomponens(QStringLiteral("Torles")));
            // ordered by the window's shown name
            QCOMPARE(f->AltalanosBongeszesQuery->asString(QStringLiteral("g_form_name")), QStringLiteral("A_Ablak"));
            const QStringList mezok = f->AltalanosGrid->visibleFields();
            QCOMPARE(mezok.first(), QStringLiteral("g_form_user_name"));
            QCOMPARE(mezok.at(1), QStringLiteral("g_view_user_name"));
            QCOMPARE(mezok.last(), QStringLiteral("g_layout_hatter_color"));
            QVERIFY(mezok.contains(QStringLiteral("g_viewFooter_font_name")));
            QVERIFY(!mezok.contains(QStringLiteral("g_autoinc")));
            QVERIFY(!mezok.contains(QStringLiteral("g_felhasznalo_nev")));
            QCOMPARE(f->AltalanosGrid->column(QStringLiteral("g_view_font_color"))->editorKind(), ui::GridEditorKind::Colour);
            QCOMPARE(f->AltalanosGrid->column(QStringLiteral("g_view_font_is_bold"))->editorKind(), ui::GridEditorKind::Check);
            QVERIFY(f->AltalanosGrid->column(QStringLiteral("g_view_font_name"))->items().contains(QStringLiteral("Courier")));
            // The scheme cannot be typed into; it changes only through the picker of menuSema or
            // SzinekMenuSemaBeallit.
            QVERIFY(f->AltalanosGrid->column(QStringLiteral("g_ribbon_sema"))->isReadOnly());
            // Looks are only edited, reset or deleted here; new rows cannot be inserted.
            QVERIFY(!f->AltalanosNavigator->isButtonAllowed(ui::DbNavigator::Insert));
            Kep(f, QStringLiteral("szinekbeallitasa"));
            auto *sav = f->AltalanosGrid->tableView()->horizontalScrollBar();
            // Scrolls to the rightmost columns so that the second picture shows the ones added
            // last.
            sav->setValue(sav->maximum());
            Kep(f, QStringLiteral("szinekbeallitasa_jobb"));
            QTest::mouseClick(f->KivalasztGomb, Qt::LeftButton);
        });
        SzinekBeallitasaMegnyit(nullptr);
        // No modal window is left behind once the editor has closed, and building it raised no
        // message.
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(Dialogs::messages().isEmpty());
    }

    // Values typed into the grid and saved with the navigator reach the table,
    // and a window's grid shows them after FormGridViewkBeallit.
    void mentesEsMegjelenites()
    {
        const int azon = Sor(QStringLiteral("StilusAblak"), QStringLiteral("Tabla"));
        auto f = Szerkeszto();
        QVERIFY(f);
        QAbstractItemModel *m = f->AltalanosGrid->tableView()->model();
        // Writing through the view's model goes the same way as typing into the cell.
        QVERIFY(m->setData(Cella(f.get(), QStringLiteral("g_view_font_size")), 11));
        QVERIFY(m->setData(Cella(f.get(), QStringLiteral("g_view_font_color")), 0x0000FF)); // red
        QVERIFY(m->setData(Cella(f.get(), QStringLiteral("g_view_font_is_strikeout")), 0));
        QVERIFY(m->setData(Cella(f.get(), QStringLiteral("g_view_row_selected_color")), 0x00FFFF)); // yellow
        // Post writes the edited record; Browse afterwards shows that it left edit mode.
        f->AltalanosNavigator->click(ui::DbNavigator::Post);
        QCOMPARE(f->AltalanosBongeszesQuery->state(), db::DataSet::State::Browse);
        QCOMPARE(Mezo(*tdb, azon, QStringLiteral("g_view_font_size")), QStringLiteral("11"));
        QCOMPARE(Mezo(*tdb, azon, QStringLiteral("g_view_font_is_strikeout")), QStringLiteral("0"));

        // The window carries the form name of the edited row, and its grid is called "Tabla", like
        // the row's view.
        StilusAblak a(QStringLiteral("StilusAblak"));
        a.w.show();
        // The look is applied only once the window is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&a.w));
        FormGridViewkBeallit(&a.w);
        ui::GridTableView *v = a.grid->tableView();
        QCOMPARE(v->font().pointSize(), 11);
        QVERIFY(!v->font().strikeOut());
        // Bold was not edited, so it still comes from the 1 that Sor stored.
        QVERIFY(v->font().bold());
        QCOMPARE(v->palette().color(QPalette::Text), QColor(255, 0, 0));
        // 0x00FFFF has FF in the lowest (red) byte and FF in the green one, which gives
        // QColor(255, 255, 0).
        QCOMPARE(v->palette().color(QPalette::Active, QPalette::Highlight), QColor(255, 255, 0));
        // Silver is the scheme Sor stores by default.
        QCOMPARE(a.ribbon->colorScheme(), QStringLiteral("Silver"));
    }

    // "Visszaállítás": the row's own and footer columns take the defaults; the
    // menu scheme and background go back for every row of the same window,
    // and rows of other windows stay as they were.
    void visszaallitas()
    {
        // sajat and testver belong to window A (testver under user 8, so one window's rows are
        // shared across users), while mas belongs to window B.
        const int sajat = Sor(QStringLiteral("A"), QStringLiteral("V1"));
        const int testver = Sor(QStringLiteral("A"), QStringLiteral("V2"), QStringLiteral("Silver"), QStringLiteral("255"), 8);
        const int mas = Sor(QStringLiteral("B"), QStringLiteral("V1"));
        auto f = Szerkeszto();
        QVERIFY(f);
        db::SqlDataSet *ds = f->AltalanosBongeszesQuery;
        // Making sajat the current record is what tells the reset button which row to act on.
        QVERIFY(ds->locate(QStringLiteral("g_autoinc"), sajat));
        Gomb(f.get(), QStringLiteral("Visszaallitas"));
        QVERIFY(Dialogs::messages().isEmpty());

        const QList<QPair<QString, QString>> alap{
            {QStringLiteral("g_view_font_name"), QStringLiteral("Tahoma")},
            {QStringLiteral("g_view_font_size"), QStringLiteral("8")},
            {QStringLiteral("g_view_font_color"), QStringLiteral("0")},
            {QStringLiteral("g_view_font_is_bold"), QStringLiteral("0")},
            {QStringLiteral("g_view_font_is_strikeout"), QStringLiteral("0")},
            {QStringLiteral("g_view_row_odd_color"), QStringLiteral("16247513")},
            {QStringLiteral("g_view_row_even_color"), QStringLiteral("15784377")},
            {QStringLiteral("g_view_font_color_row_selected"), QStringLiteral("0")},
            {QStringLiteral("g_view_row_selected_color"), QStringLiteral("65535")},
            {QStringLiteral("g_view_row_selected_font_is_italic"), QStringLiteral("0")},
            {QStringLiteral("g_view_row_selected_font_name"), QStringLiteral("Tahoma")},
            {QStringLiteral("g_view_row_selected_font_size"), QStringLiteral("8")},
            {QStringLiteral("g_view_cell_autoheight"), QStringLiteral("1")},
            {QStringLiteral("g_view_column_autowidth"), QStringLiteral("0")},
            {QStringLiteral("g_view_col_quick_custom"), QStringLiteral("1")},
            {QStringLiteral("g_viewFooter_font_name"), QStringLiteral("Tahoma")},
            {QStringLiteral("g_viewFooter_font_size"), QStringLiteral("8")},
            {QStringLiteral("g_viewFooter_font_color"), QStringLiteral("0")},
            {QStringLiteral("g_viewFooter_font_is_bold"), QStringLiteral("1")},
            {QStringLiteral("g_viewFooter_font_is_italic"), QStringLiteral("0")},
            {QStringLiteral("g_viewFooter_color"), QStringLiteral("16247513")},
        };
        for (const auto &[mezo, ertek] : alap) {
            QCOMPARE(Mezo(*tdb, sajat, mezo), ertek);
            // Each default in the list differs from what Sor wrote, so an inequality on testver
            // shows that its view was left untouched.
            QVERIFY2(Mezo(*tdb, testver, mezo) != ertek, qPrintable(mezo)); // the sister view keeps its look
        }
        for (int azon : {sajat, testver}) {
            // The scheme becomes NULL, read back as empty, and the background becomes 0 on both
            // rows of window A, including the one of user 8.
            QCOMPARE(Mezo(*tdb, azon, QStringLiteral("g_ribbon_sema")), QString());
            QCOMPARE(Mezo(*tdb, azon, QStringLiteral("g_layout_hatter_color")), QStringLiteral("0"));
        }
        QCOMPARE(Mezo(*tdb, mas, QStringLiteral("g_ribbon_sema")), QStringLiteral("Silver"));
        QCOMPARE(Mezo(*tdb, mas, QStringLiteral("g_view_font_size")), QStringLiteral("14"));
        // the list shows what is stored, still on the same row
        QCOMPARE(ds->asInt(QStringLiteral("g_autoinc")), sajat);
        // The sister row, changed in the table only, also shows its new background in the list, so
        // the data set was reloaded.
        QVERIFY(ds->locate(QStringLiteral("g_autoinc"), testver));
        QCOMPARE(ds->asString(QStringLiteral("g_layout_hatter_color")), QStringLiteral("0"));

        // the reset look reaches a window: designed scheme, default background
        StilusAblak a(QStringLiteral("A"));
        // Renamed so that this grid matches sajat's view V1 and not the default "Tabla".
        a.grid->setObjectName(QStringLiteral("V1"));
        FormGridViewkBeallit(&a.w);
        // An empty stored scheme gives the designed one, the same as in semaAlapra.
        QCOMPARE(a.ribbon->colorScheme(), AlapRibbonSema);
        QCOMPARE(a.grid->tableView()->font().pointSize(), 8);
        // A background of 0 leaves the form unfilled, so it shows its default look.
        QVERIFY(!a.layout->autoFillBackground());
    }

    void torles_data()
    {
        // The cases show which views cannot be deleted: "Tabla" and both spellings of "Tabla2" are
        // kept, while "TablaView" and "Tabla3" can go.
        QTest::addColumn<QString>("view");
        QTest::addColumn<bool>("torolheto");
        QTest::newRow("Tabla") << QStringLiteral("Tabla") << false;
        QTest::newRow("TABLA2") << QStringLiteral("TABLA2") << false;
        QTest::newRow("tabla2") << QStringLiteral("tabla2") << false;
        QTest::newRow("más nézet") << QStringLiteral("TablaView") << true;
        QTest::newRow("Tabla3") << QStringLiteral("Tabla3") << true;
    }
    void torles()
    {
        QFETCH(QString, view);
        QFETCH(bool, torolheto);
        // A row that stays in every case, so that the list is never emptied by the deletion.
        Sor(QStringLiteral("A"), QStringLiteral("Marad"));
        const int azon = Sor(QStringLiteral("B"), view);
        auto f = Szerkeszto();
        QVERIFY(f);
        db::SqlDataSet *ds = f->AltalanosBongeszesQuery;
        QVERIFY(ds->locate(QStringLiteral("g_autoinc"), azon));
        Gomb(f.get(), QStringLiteral("Torles"));
        const int maradt = tdb->scalar(QStringLiteral("select count(*) from _gridek where g_autoinc = ?"), {azon}).toInt();
        QCOMPARE(maradt, torolheto ? 0 : 1);
        // The editor's own list drops the row as well, without being reloaded by the test.
        QCOMPARE(ds->recordCount(), torolheto ? 1 : 2);
        QCOMPARE(tdb->scalar(QStringLiteral("select count(*) from _gridek")).toInt(), torolheto ? 1 : 2);
        if (torolheto) {
            QVERIFY(Dialogs::messages().isEmpty());
        } else {
            QCOMPARE(Dialogs::messages().size(), 1);
            QCOMPARE(Dialogs::messages().first().kind, Dialogs::Kind::Warning);
            QCOMPARE(Dialogs::messages().first().text, QStringLiteral("A kijelölt rekord nem törölhető!"));
        }
    }

    // The ".." of "Menü séma" clicked in the row of a view: the picker offers
    // the schemes; the one chosen goes to every row of that window.
    void menuSema_data()
    {
        QTest::addColumn<QString>("valasztott"); // empty: "Mégse"
        QTest::addColumn<QString>("tarolt");
        QTest::addColumn<QString>("ribbon");
        QTest::newRow("Black") << QStringLiteral("Black") << QStringLiteral("Black") << QStringLiteral("Black");
        // "Nincs" is stored as chosen, yet the window gets the designed scheme.
        QTest::newRow("Nincs") << QStringLiteral("Nincs") << QStringLiteral("Nincs") << AlapRibbonSema;
        // Cancelling leaves the Silver that Sor stored.
        QTest::newRow("Mégse") << QString() << QStringLiteral("Silver") << QStringLiteral("Silver");
    }
    void menuSema()
    {
        QFETCH(QString, valasztott);
        QFETCH(QString, tarolt);
        QFETCH(QString, ribbon);
        const int elso = Sor(QStringLiteral("A"), QStringLiteral("Tabla"));
        // Both rows belong to window A, but the button is clicked in the second one; the choice
        // must still reach both.
        const int masodik = Sor(QStringLiteral("A"), QStringLiteral("Tabla2"));
        const int mas = Sor(QStringLiteral("B"), QStringLiteral("Tabla"));
        auto f = Szerkeszto();
        QVERIFY(f);
        db::SqlDataSet *ds = f->AltalanosBongeszesQuery;
        QVERIFY(ds->locate(QStringLiteral("g_autoinc"), masodik));

        QStringList kinalt;
        QString cim, kulcs;
        // Records the picker's title, its position key and every offered Tipus before choosing.
        // After the loop q is at its end, so locate is what moves it to the choice before the
        // click.
        AmikorMegnyilik(
            [&](TAltalanosBongeszesForm *p) {
                cim = p->windowTitle();
                kulcs = p->AblakPozicioMentesiNev;
                db::SqlDataSet *q = p->AltalanosBongeszesQuery;
                for (q->first(); !q->eof(); q->next())
                    kinalt << q->asString(QStringLiteral("Tipus"));
                if (valasztott.isEmpty()) {
                    QTest::mouseClick(p->MegseGomb, Qt::LeftButton);
                } else {
                    QVERIFY(q->locate(QStringLiteral("Tipus"), valasztott));
                    QTest::mouseClick(p->KivalasztGomb, Qt::LeftButton);
                }
            },
            f.get());
        ui::GridTableView *v = f->AltalanosGrid->tableView();
        const QModelIndex cella = Cella(f.get(), QStringLiteral("g_ribbon_sema"));
        QVERIFY(cella.isValid());
        v->scrollTo(cella);
        // The cell holds two buttons, and the second of them is the ".." that opens the picker.
        const QRect gomb = ui::GridDelegate::buttonRects(v->visualRect(cella), 2).at(1);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, gomb.center());
        // Waits until the picker has opened and the callback has run.
        QTRY_VERIFY(!kinalt.isEmpty());
        // Waits until the picker has closed and the editor is the active modal widget again.
        QTRY_COMPARE(QApplication::activeModalWidget(), f.get());

        QCOMPARE(cim, QStringLiteral("Válassza ki a menü színét"));
        QCOMPARE(kulcs, MenuSemaValasztoAblakNev);
        QCOMPARE(kinalt, MenuSemak());
        for (int azon : {elso, masodik})
            QCOMPARE(Mezo(*tdb, azon, QStringLiteral("g_ribbon_sema")), tarolt);
        QCOMPARE(Mezo(*tdb, mas, QStringLiteral("g_ribbon_sema")), QStringLiteral("Silver"));
        // The editor stays on the clicked row and shows the newly stored scheme there.
        QCOMPARE(ds->asInt(QStringLiteral("g_autoinc")), masodik);
        QCOMPARE(ds->asString(QStringLiteral("g_ribbon_sema")), tarolt);

        StilusAblak a(QStringLiteral("A"));
        FormGridViewkBeallit(&a.w);
        QCOMPARE(a.ribbon->colorScheme(), ribbon);
    }

    // However the scheme is written, "NINCS", "nincs" and an empty scheme
    // give the designed one.
    void semaAlapra_data()
    {
        QTest::addColumn<QString>("sema");
        QTest::addColumn<QString>("ribbon");
        QTest::newRow("NINCS") << QStringLiteral("NINCS") << AlapRibbonSema;
        QTest::newRow("nincs") << QStringLiteral("nincs") << AlapRibbonSema;
        QTest::newRow("üres") << QString() << AlapRibbonSema;
        QTest::newRow("Silver") << QStringLiteral("Silver") << QStringLiteral("Silver");
    }
    void semaAlapra()
    {
        QFETCH(QString, sema);
        QFETCH(QString, ribbon);
        // Black is stored first, so that the change to the designed scheme, or to Silver, is
        // visible.
        Sor(QStringLiteral("A"), QStringLiteral("Tabla"), QStringLiteral("Black"));
        auto f = Szerkeszto();
        QVERIFY(f);
        // Sets the scheme directly, without the picker, for the current row's window, and reports
        // success.
        QVERIFY(SzinekMenuSemaBeallit(f.get(), sema));
        StilusAblak a(QStringLiteral("A"));
        FormGridViewkBeallit(&a.w);
        QCOMPARE(a.ribbon->colorScheme(), ribbon);
    }

    // A colour chosen in "Ablak háttérszín" through the cell's drop-down is
    // saved with the row and given to every row of the window.
    void hatterSzin()
    {
        // All three rows start with background 0, so only the rows of window A should change.
        const int elso = Sor(QStringLiteral("A"), QStringLiteral("Tabla"), QStringLiteral("Silver"), QStringLiteral("0"));
        const int masodik = Sor(QStringLiteral("A"), QStringLiteral("Tabla2"), QStringLiteral("Silver"), QStringLiteral("0"));
        const int mas = Sor(QStringLiteral("B"), QStringLiteral("Tabla"), QStringLiteral("Silver"), QStringLiteral("0"));
        auto f = Szerkeszto();
        QVERIFY(f);
        db::SqlDataSet *ds = f->AltalanosBongeszesQuery;
        QVERIFY(ds->locate(QStringLiteral("g_autoinc"), elso));
        ui::GridTableView *v = f->AltalanosGrid->tableView();
        const QModelIndex cella = Cella(f.get(), QStringLiteral("g_layout_hatter_color"));
        v->scrollTo(cella);
        v->setCurrentIndex(cella);
        v->setFocus();
        // The call goes through the QAbstractItemView base, whose edit(index) opens the delegate's
        // editor in the cell.
        static_cast<QAbstractItemView *>(v)->edit(cella);
        // The drop-down editor is created as a child of the viewport.
        auto *cb = v->viewport()->findChild<QComboBox *>();
        QVERIFY(cb);
        // The items carry the stored value of each colour, so blue is looked up by its value.
        const int kek = cb->findData(ui::GridDelegate::valueFromColour(QColor(Qt::blue)));
        QVERIFY(kek > 0);
        cb->setCurrentIndex(kek);
        // Return commits the choice, which is then saved without a Post from the test.
        QTest::keyClick(cb, Qt::Key_Return);
        const QString vart = QString::number(0xFF0000); // blue, red in the lowest byte
        // QTRY_COMPARE gives the save time to reach the sister row; the edited row is checked
        // after it.
        QTRY_COMPARE(Mezo(*tdb, masodik, QStringLiteral("g_layout_hatter_color")), vart);
        QCOMPARE(Mezo(*tdb, elso, QStringLiteral("g_layout_hatter_color")), vart);
        QCOMPARE(Mezo(*tdb, mas, QStringLiteral("g_layout_hatter_color")), QStringLiteral("0"));
        // The editor is left in Browse mode, not in edit mode.
        QCOMPARE(ds->state(), db::DataSet::State::Browse);
        QVERIFY(Dialogs::messages().isEmpty());

        StilusAblak a(QStringLiteral("A"));
        FormGridViewkBeallit(&a.w);
        QVERIFY(a.layout->autoFillBackground());
        QCOMPARE(a.layout->palette().color(QPalette::Window), QColor(Qt::blue));

        // the empty choice is the default background
        QVERIFY(SzinekHatterSzinBeallit(f.get(), QVariant()));
        QCOMPARE(Mezo(*tdb, masodik, QStringLiteral("g_layout_hatter_color")), QStringLiteral("0"));
    }

    void ureslistaGombok()
    {
        // buttons on a row that is not there say so instead of failing
        Sor(QStringLiteral("A"), QStringLiteral("V"));
        auto f = Szerkeszto();
        QVERIFY(f);
        // The rows are deleted behind the editor's back, and only the refresh shows it an empty
        // list.
        tdb->exec(QStringLiteral("delete from _gridek"));
        f->AltalanosBongeszesQuery->refresh();
        QVERIFY(f->AltalanosBongeszesQuery->isEmpty());
        Gomb(f.get(), QStringLiteral("Visszaallitas"));
        Gomb(f.get(), QStringLiteral("Torles"));
        // Each of the two buttons gave exactly one message.
        QCOMPARE(Dialogs::messages().size(), 2);
        for (const Dialogs::Message &m : Dialogs::messages())
            QCOMPARE(m.text, QStringLiteral("Nincs adat!"));
    }

    // A database without the optional columns: the editor leaves out their
    // columns, saves and resets what it has.
    void opcionalisOszlopokNelkul()
    {
        TestDatabase regi(QStringLiteral("styles_regi"));
        REQUIRE_TEST_DB(regi);
        // Drops every footer column, the scheme and the background.
        regi.exec(QStringLiteral(
            "alter table _gridek drop column g_viewFooter_font_name, drop column g_viewFooter_font_size, "
            "drop column g_viewFooter_font_color, drop column g_viewFooter_font_is_bold, "
            "drop column g_viewFooter_font_is_italic, drop column g_viewFooter_font_is_underline, "
            "drop column g_viewFooter_font_is_strikeout, drop column g_viewFooter_color, "
            "drop column g_ribbon_sema, drop column g_layout_hatter_color"));
        // Only the keys and the font size are given; every other column of the row takes the
        // table's defaults.
        regi.exec(QStringLiteral("insert into _gridek (g_form_name, g_view_name, g_form_user_name, g_view_user_name, "
                                 "g_felhasznalo_azon, g_view_font_size) values ('A', 'V', 'A', 'V', ?, 14)"),
                  {kFelhasznalo});
        // The shared connection now points at the old table, for the editor's sake.
        MyConnectionTesztre(regi);
        // Vissza's destructor points the connection back at tdb when the function ends, even when
        // a failed check returns early, so that later tests do not run against styles_regi.
        struct Vissza {
            TestDatabase &t;
            ~Vissza() { MyConnectionTesztre(t); }
        } vissza{*tdb};

        // Built directly, not through Szerkeszto, and shown without waiting for events.
        std::unique_ptr<TAltalanosBongeszesForm> f(SzinekBeallitasaKeszit(nullptr));
        QVERIFY(f);
        f->MyCloseAction = 1;
        f->show();
        const QStringList mezok = f->AltalanosGrid->visibleFields();
        QVERIFY(mezok.contains(QStringLiteral("g_view_col_quick_custom")));
        for (const QString &m : mezok)
            QVERIFY2(!m.startsWith(QLatin1String("g_viewFooter"), Qt::CaseInsensitive), qPrintable(m));
        QVERIFY(!mezok.contains(QStringLiteral("g_ribbon_sema")));
        QVERIFY(!mezok.contains(QStringLiteral("g_layout_hatter_color")));

        QAbstractItemModel *m = f->AltalanosGrid->tableView()->model();
        QVERIFY(m->setData(Cella(f.get(), QStringLiteral("g_view_font_size")), 10));
        f->AltalanosNavigator->click(ui::DbNavigator::Post);
        QCOMPARE(regi.scalar(QStringLiteral("select g_view_font_size from _gridek")).toInt(), 10);

        // The reset still works and writes the default size 8 into the column that exists.
        Gomb(f.get(), QStringLiteral("Visszaallitas"));
        QCOMPARE(regi.scalar(QStringLiteral("select g_view_font_size from _gridek")).toInt(), 8);
        QVERIFY(Dialogs::messages().isEmpty());

        // Without the g_layout_hatter_color column, setting the background fails with one message
        // that names the missing field.
        QVERIFY(!SzinekHatterSzinBeallit(f.get(), 255));
        QCOMPARE(Dialogs::messages().size(), 1);
        QCOMPARE(Dialogs::messages().first().text, QStringLiteral("Nincs létrehozva a \"g_layout_hatter_color\" mező!"));
    }
};

// QTEST_MAIN creates the QApplication that the widgets and modal dialogs of these tests need.
QTEST_MAIN(TstSzinekBeallitasa)
#include "tst_szinekbeallitasa.moc"
