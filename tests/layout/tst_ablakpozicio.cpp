// Window rectangles and grid layouts kept per computer (INI file, per-user
// settings store, a named INI file) and per user in felhasznalok_beallitasok,
// on windows with data grids over a real test database.
#include "adatteszt.h"
#include "generic/ablakpozicio.h"
#include "generic/statusbaruzenet.h"

#include "data/aktfelhasznalo.h"
#include "data/inifajl.h"
#include "data/kapcsolat.h"
#include "db/connection.h"
#include "db/dberror.h"
#include "db/datasource.h"
#include "db/sqldataset.h"
#include "widgets/datagrid.h"
#include "widgets/dialogs.h"
#include "widgets/gridrowmodel.h"
#include "widgets/statuspanel.h"

#include "testdatabase.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRandomGenerator>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <limits>
#include <memory>

using ui::DataGrid;
using ui::Dialogs;

namespace {

// Default query of every test window. Rows come in azon order, so sums and group footers are
// predictable. Its four fields are the ones atrendez changes and eltuntOszlop drops one of.
const QString TeljesSql = QStringLiteral("select azon, nev, varos, osszeg from reteg_proba order by azon");

// A list window as the windows build it: one named grid over a query, one
// unnamed grid (not a stored view), designed rectangle 10,20 300x200.
struct Ablak {
    // The window handed to every function under test. Both grids are its Qt children, so the
    // functions get the window and never a grid directly.
    QWidget w;
    // The query is built in the constructor's initializer on the program's own connection.
    // Declared before src, so it exists when src takes its address.
    db::SqlDataSet ds;
    db::DataSource src{&ds};
    // Owned by w as a Qt child. Its object name is part of every stored key: "Proba/Racs1" in the
    // per-user store, and "<window key>_Racs1" in felhasznalok_beallitasok.
    DataGrid *racs;
    // Has no object name and no data source. ketszerMentve counts ViewBeallitas rows and finds
    // exactly one, proving this grid is never stored.
    DataGrid *nevtelen;

    // oszlopok: designed columns; empty = every field of the query.
    explicit Ablak(const QString &sql = TeljesSql, const QStringList &oszlopok = {},
                   const QString &racsNev = QStringLiteral("Racs1"))
        : ds(MyConnection(), sql)
    {
        // Both grids go into a layout on w, as in a real window, so both are found as w's
        // children.
        auto *l = new QVBoxLayout(&w);
        racs = new DataGrid(&w);
        racs->setObjectName(racsNev);
        nevtelen = new DataGrid(&w);
        l->addWidget(racs);
        l->addWidget(nevtelen);
        // The query is opened before the grid is attached, so the grid can take its columns from
        // the open query's fields.
        ds.open();
        racs->setDataSource(&src);
        // Each designed column gets its field name as caption and a width of 80. They are added
        // after the data source is set.
        for (const QString &o : oszlopok)
            racs->addColumn(o, o, 80);
        // These two lines give the designed rectangle, the same as Tervezett. Every test expects
        // it back when nothing usable was stored.
        w.move(10, 20);
        w.resize(300, 200);
    }

    // Built from x, y, width and height in that order, so it compares directly with QRect(left,
    // top, width, height) in the expectations.
    QRect teglalap() const { return QRect(w.x(), w.y(), w.width(), w.height()); }
    // Field names of the grid's columns, in grid order. eltuntOszlop uses this to see which
    // columns a loaded layout leaves.
    QStringList oszlopok() const
    {
        // Collected fresh on each call, so it reflects the grid after any load.
        QStringList out;
        for (const ui::GridColumn *c : racs->columns())
            out << c->field();
        return out;
    }
    // What a user changes: widths, a hidden column, sorting, grouping.
    void atrendez()
    {
        // Each line is one kind of change a saved layout must carry. gridPozicioKorut checks the
        // width of 222 and the grouping on varos after a reload.
        racs->column(QStringLiteral("nev"))->setWidth(222);
        racs->column(QStringLiteral("osszeg"))->setVisible(false);
        // Descending sort makes the saved state differ from the designed one, so a layout that
        // fails to load shows up in saveState comparisons.
        racs->sortBy(QStringLiteral("azon"), Qt::DescendingOrder);
        racs->groupBy({QStringLiteral("varos")});
    }
};

// The rectangle Ablak's constructor sets, as left 10, top 20, width 300, height 200.
const QRect Tervezett(10, 20, 300, 200);

} // namespace

// Tests the storing, loading and deleting of window rectangles and grid layouts. They go through
// the public save, load and delete functions only, and read back the INI file, the per-user store
// and the table to see what was written.
class TstAblakPozicio : public QObject
{
    Q_OBJECT

private:
    // Created once in initTestCase and shared by every test. init empties
    // felhasznalok_beallitasok, so no test sees another's rows.
    std::unique_ptr<TestDatabase> tdb;
    // FUMARO_PROGRAM_DIR points here, so Beallitasok.ini and the Qrv/Ini files are created inside
    // it.
    QTemporaryDir programDir;
    // Both user-scope QSettings paths are redirected here, keeping the per-user store inside a
    // temporary folder.
    QTemporaryDir settingsDir;
    // Registered as the status panel. Tests read its text to check that progress messages are
    // cleared after an operation.
    QLabel statusPanel;

    // Location of the per-computer INI that FormPozicioBetolt, FormPozicioMent and
    // FormPozicioTorol use. init deletes it before each test.
    QString beallitasokIni() const { return programDir.path() + QStringLiteral("/Beallitasok.ini"); }
    // Counts rows for one name, group and user id. A count of 1 after two saves shows the second
    // save replaced the row instead of adding one.
    int sorok(const QString &nev, const QString &csoport, int felhasznalo)
    {
        return tdb->scalar(QStringLiteral("select count(*) from felhasznalok_beallitasok where beallitasok_megnevezes=?"
                                          " and beallitasok_csoport_megnevezes=? and beallitasok_felhasznalo_azon=?"),
                           {nev, csoport, felhasznalo})
            .toInt();
    }
    // Reads the stored value as text. It is called with user ids 5 and 6 to show that another
    // user's row of the same name is left alone.
    QString ertek(const QString &nev, const QString &csoport, int felhasznalo)
    {
        return tdb->scalar(QStringLiteral("select beallitasok_ertek from felhasznalok_beallitasok where "
                                          "beallitasok_megnevezes=? and beallitasok_csoport_megnevezes=? and "
                                          "beallitasok_felhasznalo_azon=?"),
                           {nev, csoport, felhasznalo})
            .toString();
    }

private slots:
    // Runs once, before any test.
    void initTestCase()
    {
        // The temporary folders must exist before any path is redirected into them.
        QVERIFY(programDir.isValid() && settingsDir.isValid());
        // Nothing of the user's own settings may be touched.
        QStandardPaths::setTestModeEnabled(true);
        // Native and INI formats are both redirected. This covers the NativeFormat store read in
        // gridPozicioKorut and the .conf file that init clears.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
        // Set before anything reads the program folder, so the INI path from beallitasokIni
        // matches the one the code writes.
        qputenv("FUMARO_PROGRAM_DIR", programDir.path().toUtf8());
        // In test mode, messages are recorded instead of shown. Tests read them through
        // Dialogs::messages and empty them with Dialogs::clear.
        Dialogs::setTestMode({});
        ui::StatusPanel::setPanel(&statusPanel);

        // A database of its own, named "ablakpoz". The tables used below must exist in it.
        tdb = std::make_unique<TestDatabase>(QStringLiteral("ablakpoz"));
        // Nothing after this line is useful without a working test database.
        REQUIRE_TEST_DB(*tdb);
        // Points the program's connection at the test database. Ablak's query and the database
        // form both use that connection.
        MyConnectionTesztre(*tdb);
        // Three rows: Budapest 10 and 30, Szeged 20. That gives a sum of 60, and group sums of 40
        // and 20 in osszesito.
        tdb->exec(QStringLiteral("create table reteg_proba (azon int primary key, nev varchar(40), "
                                 "varos varchar(40), osszeg double)"));
        tdb->exec(QStringLiteral("insert into reteg_proba values (1,'Kovács','Budapest',10),(2,'Szabó','Szeged',20),"
                                 "(3,'Tóth','Budapest',30)"));
    }

    // Runs before each test and gives it an empty start in all three stores.
    void init()
    {
        Dialogs::clear();
        // Current user id for the database form. ketszerMentve sets it to 7, and resetting it here
        // keeps that change out of later tests.
        felhasznalo_azon = 5;
        QFile::remove(beallitasokIni());
        tdb->exec(QStringLiteral("delete from felhasznalok_beallitasok"));
        // Clears the per-user store file directly by path. The name is built from the "Brimwell"
        // folder and the test executable's file name, the same names gridPozicioKorut opens.
        QSettings(settingsDir.path() + QStringLiteral("/Brimwell/%1.conf")
                      .arg(QFileInfo(QCoreApplication::applicationFilePath()).fileName()),
                  QSettings::IniFormat)
            .clear();
    }

    // --- per-computer form

    void formPozicioBetolt_data()
    {
        // Each entry is one key=value line written under the section named "<window key> adatok".
        QTest::addColumn<QStringList>("tarolt"); // lines of section "Proba adatok"
        QTest::addColumn<QRect>("vart");
        // No file at all: the window keeps its designed rectangle.
        QTest::newRow("soha nem mentett") << QStringList() << Tervezett;
        // A width of 0 throws out the whole stored rectangle, not just the width. The stored Top,
        // Left and Height are ignored too.
        QTest::newRow("Width 0") << QStringList{QStringLiteral("Top=50"), QStringLiteral("Left=60"),
                                                QStringLiteral("Width=0"), QStringLiteral("Height=70")}
                                 << Tervezett;
        // Left becomes x and Top becomes y, so Left=60, Top=50 gives QRect(60, 50, 400, 250).
        QTest::newRow("rendes") << QStringList{QStringLiteral("Top=50"), QStringLiteral("Left=60"),
                                               QStringLiteral("Width=400"), QStringLiteral("Height=250")}
                                << QRect(60, 50, 400, 250);
        // A negative Left of -30 is raised to 0. Top and the size are kept.
        QTest::newRow("negativ Left") << QStringList{QStringLiteral("Top=50"), QStringLiteral("Left=-30"),
                                                     QStringLiteral("Width=400"), QStringLiteral("Height=250")}
                                      << QRect(0, 50, 400, 250);
        // Lowercase key names are read the same as the capitalised ones.
        QTest::newRow("kulcsok kisbetuvel") << QStringList{QStringLiteral("top=5"), QStringLiteral("left=6"),
                                                           QStringLiteral("width=410"), QStringLiteral("height=260")}
                                            << QRect(6, 5, 410, 260);
    }

    // Writes the stored lines, if any, and loads them into a fresh window.
    void formPozicioBetolt()
    {
        QFETCH(QStringList, tarolt);
        QFETCH(QRect, vart);
        // An empty row writes no file, so this case covers a missing Beallitasok.ini.
        if (!tarolt.isEmpty()) {
            QFile f(beallitasokIni());
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The unrelated "Mas adatok" section with Width=999 comes first. Expected results show
            // only the window's own section is read.
            f.write("[Mas adatok]\nWidth=999\n[Proba adatok]\n" + tarolt.join(QLatin1Char('\n')).toUtf8() + "\n");
        }
        Ablak a;
        FormPozicioBetolt(&a.w, QStringLiteral("Proba"));
        QCOMPARE(a.teglalap(), vart);
    }

    // Saves a rectangle, reloads it, then deletes it, checking that unrelated INI entries survive
    // each step.
    void formPozicioMentEsTorol()
    {
        {
            // Scoped so the prepared file is saved and closed before FormPozicioMent opens it.
            TIniFajl ini(beallitasokIni());
            ini.Ir(QStringLiteral("Mas adatok"), QStringLiteral("Width"), QStringLiteral("999"));
            ini.Ir(QStringLiteral("Proba adatok"), QStringLiteral("Megjegyzes"), QStringLiteral("marad"));
            QVERIFY(ini.Ment());
        }
        Ablak a;
        // A Left of -30 is written exactly as it is. Only loading moves it to 0.
        a.w.move(-30, 40);
        a.w.resize(420, 260);
        FormPozicioMent(&a.w, QStringLiteral("Proba"));
        QString s;
        QVERIFY(TIniFajl(beallitasokIni()).Olvas(QStringLiteral("Proba adatok"), QStringLiteral("Left"), &s));
        QCOMPARE(s, QStringLiteral("-30"));

        Ablak b;
        FormPozicioBetolt(&b.w, QStringLiteral("Proba"));
        // The reload clamps x from -30 to 0 and keeps the rest: QRect(0, 40, 420, 260).
        QCOMPARE(b.teglalap(), QRect(0, 40, 420, 260));

        // Deletes the window's four rectangle keys. Other keys in its section, and other sections,
        // stay.
        FormPozicioTorol(&b.w, QStringLiteral("Proba"));
        const TIniFajl ini(beallitasokIni());
        for (const char *k : {"Top", "Left", "Width", "Height"})
            QVERIFY2(!ini.Olvas(QStringLiteral("Proba adatok"), QString::fromLatin1(k), &s), k);
        // Only the four keys of this window go.
        QVERIFY(ini.Olvas(QStringLiteral("Proba adatok"), QStringLiteral("Megjegyzes"), &s));
        QVERIFY(ini.Olvas(QStringLiteral("Mas adatok"), QStringLiteral("Width"), &s));
        QCOMPARE(s, QStringLiteral("999"));
        // The window in use keeps its rectangle; a new one opens as designed.
        QCOMPARE(b.teglalap(), QRect(0, 40, 420, 260));
        // A window opened after the delete finds nothing stored and keeps the designed rectangle.
        Ablak c;
        FormPozicioBetolt(&c.w, QStringLiteral("Proba"));
        QCOMPARE(c.teglalap(), Tervezett);
    }

    // Every function is given a null window and must do nothing: no INI file, no message and no
    // database row.
    void nullAblak()
    {
        FormPozicioMent(nullptr, QStringLiteral("Proba"));
        GridPozicioMent(nullptr, QStringLiteral("Proba"));
        GridPozicioBetolt(nullptr, QStringLiteral("Proba"));
        GridPozicioTorol(nullptr, QStringLiteral("Proba"));
        GridPozicioIniMent(nullptr, programDir.path() + QStringLiteral("/x.ini"));
        ViewBeallitasMent(nullptr, QStringLiteral("Proba"));
        ViewBeallitasTorol(nullptr, QStringLiteral("Proba"));
        QVERIFY(!QFileInfo::exists(beallitasokIni()));
        QVERIFY(Dialogs::messages().isEmpty());
        QCOMPARE(tdb->scalar(QStringLiteral("select count(*) from felhasznalok_beallitasok")).toInt(), 0);
    }

    // Full cycle for the per-user store: save, load in a new window, isolation by window key, and
    // delete.
    void gridPozicioKorut()
    {
        Ablak a;
        a.atrendez();
        a.w.move(70, 80);
        // The position changed to 70,80 just before saving also comes back on load, as checked
        // below. The size stays at the designed 300x200.
        GridPozicioMent(&a.w, QStringLiteral("Proba"));

        // Stored in the per-user store of this program, under the window key.
        QSettings tarolo(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Brimwell"),
                         QFileInfo(QCoreApplication::applicationFilePath()).fileName());
        // The stored value is the named grid's saveState bytes unchanged, under "<window
        // key>/<grid name>".
        QCOMPARE(tarolo.value(QStringLiteral("Proba/Racs1")).toByteArray(), a.racs->saveState());
        // No top-level keys and one group named after the window key. The unnamed grid adds
        // nothing.
        QVERIFY(tarolo.childKeys().isEmpty() && tarolo.childGroups() == QStringList{QStringLiteral("Proba")});

        Ablak b;
        // Captured before loading, to compare against when nothing should apply.
        const QByteArray tervezett = b.racs->saveState();
        GridPozicioBetolt(&b.w, QStringLiteral("Proba"));
        QCOMPARE(b.racs->saveState(), a.racs->saveState());
        QCOMPARE(b.racs->column(QStringLiteral("nev"))->width(), 222);
        QCOMPARE(b.racs->groupFields(), QStringList{QStringLiteral("varos")});
        QCOMPARE(b.teglalap(), QRect(70, 80, 300, 200));

        // Another window key does not see it.
        Ablak m;
        // A different window key loads nothing, so the designed layout stays.
        GridPozicioBetolt(&m.w, QStringLiteral("Masik"));
        QCOMPARE(m.racs->saveState(), tervezett);

        // Deleting shows exactly one message, asking to reopen the window. It does not reset the
        // grid that is open.
        GridPozicioTorol(&b.w, QStringLiteral("Proba"));
        QCOMPARE(Dialogs::messages().size(), 1);
        QCOMPARE(Dialogs::messages().first().text,
                 QStringLiteral("Zárja be az ablakot és nyissa meg újra, hogy a régi beállítások érvénybe léphessenek!"));
        QCOMPARE(b.racs->saveState(), a.racs->saveState()); // the layout in use stays
        Ablak c;
        // After the delete, a new window gets both the designed layout and the designed rectangle.
        GridPozicioBetolt(&c.w, QStringLiteral("Proba"));
        QCOMPARE(c.racs->saveState(), tervezett);
        QCOMPARE(c.teglalap(), Tervezett);
    }

    // Bytes that are not a saved grid state are ignored, and the grid keeps its designed layout.
    void olvashatatlanRacsAllapot()
    {
        QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Brimwell"),
                  QFileInfo(QCoreApplication::applicationFilePath()).fileName())
            .setValue(QStringLiteral("Proba/Racs1"), QByteArray("nem elrendezes"));
        Ablak a;
        const QByteArray tervezett = a.racs->saveState();
        GridPozicioBetolt(&a.w, QStringLiteral("Proba"));
        QCOMPARE(a.racs->saveState(), tervezett);
    }

    // Round trip through a named INI file in subfolders that do not yet exist. The exists check
    // shows saving creates them.
    void gridPozicioIniKorut()
    {
        const QString ini = programDir.path() + QStringLiteral("/Qrv/Ini/Proba.ini");
        Ablak a;
        a.atrendez();
        GridPozicioIniMent(&a.w, ini);
        QVERIFY(QFileInfo::exists(ini));

        Ablak b;
        GridPozicioIniBetolt(&b.w, ini);
        QCOMPARE(b.racs->saveState(), a.racs->saveState());
        // Loading from such a file leaves the window's rectangle alone.
        QCOMPARE(b.teglalap(), Tervezett); // the file holds grid views only

        Ablak c;
        const QByteArray tervezett = c.racs->saveState();
        // A file that does not exist changes nothing.
        GridPozicioIniBetolt(&c.w, programDir.path() + QStringLiteral("/nincs.ini"));
        QCOMPARE(c.racs->saveState(), tervezett);
    }

    // --- database form

    void ketszerMentve()
    {
        // Another user's row of the same name stays as it is.
        tdb->exec(QStringLiteral("insert into felhasznalok_beallitasok(beallitasok_csoport_megnevezes,"
                                 "beallitasok_felhasznalo_azon,beallitasok_megnevezes,beallitasok_ertek)"
                                 " values ('FormBeallitas',6,'Proba_Width','111')"));
        // Saves twice under the same key, changing the layout and size in between.
        Ablak a;
        ViewBeallitasMent(&a.w, QStringLiteral("Proba"));
        // Kept to prove the second save replaced the stored layout.
        const QString elso = ertek(QStringLiteral("Proba_Racs1"), QStringLiteral("ViewBeallitas"), 5);
        a.atrendez();
        a.w.resize(500, 350);
        ViewBeallitasMent(&a.w, QStringLiteral("Proba"));

        // Each rectangle entry is named "<key>_Top", "<key>_Left", "<key>_Width" or
        // "<key>_Height". Each exists exactly once after two saves.
        for (const char *n : {"Proba_Top", "Proba_Left", "Proba_Width", "Proba_Height"})
            QCOMPARE(sorok(QString::fromLatin1(n), QStringLiteral("FormBeallitas"), 5), 1);
        QCOMPARE(sorok(QStringLiteral("Proba_Racs1"), QStringLiteral("ViewBeallitas"), 5), 1);
        QCOMPARE(ertek(QStringLiteral("Proba_Width"), QStringLiteral("FormBeallitas"), 5), QStringLiteral("500"));
        QCOMPARE(ertek(QStringLiteral("Proba_Height"), QStringLiteral("FormBeallitas"), 5), QStringLiteral("350"));
        // A differing value shows the first layout was overwritten, not left in place.
        QVERIFY(ertek(QStringLiteral("Proba_Racs1"), QStringLiteral("ViewBeallitas"), 5) != elso);
        // User 6's row with the same name keeps its 111.
        QCOMPARE(ertek(QStringLiteral("Proba_Width"), QStringLiteral("FormBeallitas"), 6), QStringLiteral("111"));
        // The unnamed grid is no stored view.
        QCOMPARE(tdb->scalar(QStringLiteral("select count(*) from felhasznalok_beallitasok where "
                                            "beallitasok_csoport_megnevezes='ViewBeallitas'"))
                     .toInt(),
                 1);
        // After saving, the status panel shows no text.
        QCOMPARE(statusPanel.text(), QString());

        Ablak b;
        ViewBeallitasBetolt(&b.w, QStringLiteral("Proba"));
        QCOMPARE(b.racs->saveState(), a.racs->saveState());
        // The position stays at the designed 10,20. The size comes from the resize before the
        // second save.
        QCOMPARE(b.teglalap(), QRect(10, 20, 500, 350));
        QCOMPARE(statusPanel.text(), QString());

        // The same key restores nothing for another user.
        felhasznalo_azon = 7;
        Ablak c;
        const QByteArray tervezett = c.racs->saveState();
        ViewBeallitasBetolt(&c.w, QStringLiteral("Proba"));
        QCOMPARE(c.racs->saveState(), tervezett);
        QCOMPARE(c.teglalap(), Tervezett);
    }

    // Each entry is one stored FormBeallitas row for user 5, written as "name=value".
    void formBeallitasErtekek_data()
    {
        QTest::addColumn<QStringList>("tarolt"); // entry=value of FormBeallitas
        QTest::addColumn<QRect>("vart");
        // Off the left edge of the only screen: moved back onto it.
        QTest::newRow("negativ Left a kepernyore") << QStringList{QStringLiteral("Proba_Top=30"), QStringLiteral("Proba_Left=-40"),
                                                           QStringLiteral("Proba_Width=350"), QStringLiteral("Proba_Height=220")}
                                            << QRect(0, 30, 350, 220);
        // Huge or overflowing values end up as exactly the primary screen's available area: the
        // size is capped and the window moved inside it.
        QTest::newRow("millios meret") << QStringList{QStringLiteral("Proba_Top=-2000000"), QStringLiteral("Proba_Left=2147483000"),
                                                      QStringLiteral("Proba_Width=2147483647"), QStringLiteral("Proba_Height=5000000")}
                                       << QGuiApplication::primaryScreen()->availableGeometry();
        // Entries apply one by one. A stored Width alone changes only the width, while the
        // per-computer form discards a whole rectangle over one bad value.
        QTest::newRow("csak Width") << QStringList{QStringLiteral("Proba_Width=360")} << QRect(10, 20, 360, 200);
        // An empty Top counts as not stored. The Width is still applied.
        QTest::newRow("ures ertek") << QStringList{QStringLiteral("Proba_Top="), QStringLiteral("Proba_Width=370")}
                                    << QRect(10, 20, 370, 200);
        // A non-numeric Left is ignored, and the valid Height of 190 is still applied.
        QTest::newRow("nem szam") << QStringList{QStringLiteral("Proba_Left=abc"), QStringLiteral("Proba_Height=190")}
                                  << QRect(10, 20, 300, 190);
        QTest::newRow("semmi") << QStringList() << Tervezett;
    }

    void formBeallitasErtekek()
    {
        QFETCH(QStringList, tarolt);
        QFETCH(QRect, vart);
        // Splits at the first '=', so "Proba_Top=" stores an empty value rather than skipping the
        // row.
        for (const QString &t : tarolt) {
            const int e = t.indexOf(QLatin1Char('='));
            tdb->exec(QStringLiteral("insert into felhasznalok_beallitasok(beallitasok_csoport_megnevezes,"
                                     "beallitasok_felhasznalo_azon,beallitasok_megnevezes,beallitasok_ertek)"
                                     " values ('FormBeallitas',5,?,?)"),
                      {t.left(e), t.mid(e + 1)});
        }
        Ablak a;
        FormBeallitasBetolt(&a.w, QStringLiteral("Proba"));
        QCOMPARE(a.teglalap(), vart);
    }

    // The database form, like the INI form, stores a negative Left as it is and clamps it only on
    // load.
    void negativLeftAdatbazisban()
    {
        Ablak a;
        a.w.move(-40, 30);
        FormBeallitasMent(&a.w, QStringLiteral("Proba"));
        QCOMPARE(ertek(QStringLiteral("Proba_Left"), QStringLiteral("FormBeallitas"), 5), QStringLiteral("-40"));
        Ablak b;
        FormBeallitasBetolt(&b.w, QStringLiteral("Proba"));
        QCOMPARE(b.teglalap(), QRect(0, 30, 300, 200)); // stored as it was, restored onto the screen
    }

    // Restored rectangles over many stored positions, wild ones included.
    // The rule: the window lies wholly inside one screen's available area,
    // its size is at most that area and at least the smallest window (or the
    // area, when that is smaller), and a position that already lay inside a
    // screen with a usable size is kept exactly.
    void kepernyonTartas_data()
    {
        // Each row gives the available areas of the screens passed to AblakTeglalapKepernyon,
        // instead of the real screens.
        QTest::addColumn<QList<QRect>>("kepernyok");
        QTest::newRow("one screen") << QList<QRect>{QRect(0, 0, 1600, 1000)};
        // A screen at negative x: a Left between -1280 and -1 lies on it, so the restore cannot
        // just clamp to 0.
        QTest::newRow("second screen left of the primary")
            << QList<QRect>{QRect(0, 0, 1920, 1040), QRect(-1280, 0, 1280, 984)};
        // The primary area starts at y=40, and the other screen reaches above y=0, to -400.
        QTest::newRow("primary right of a taller one, task bar at the top")
            << QList<QRect>{QRect(1080, 40, 1920, 1040), QRect(0, -400, 1080, 1880)};
        // Smaller than LegkisebbAblak, so the minimum size that applies is the screen's own size.
        QTest::newRow("screen smaller than the smallest window") << QList<QRect>{QRect(0, 0, 150, 100)};
    }

    void kepernyonTartas()
    {
        QFETCH(QList<QRect>, kepernyok);
        // A fixed seed makes each of the 500 cases repeatable. The failure message prints the
        // input and the result.
        QRandomGenerator gen(20261215);
        // Extremes up to int min and max, to catch overflow when left plus width or top plus
        // height is computed.
        const QList<int> szelsok{std::numeric_limits<int>::min(), -5000000, -1, 0, 1, 5000000,
                                 std::numeric_limits<int>::max()};
        // Picks one of three kinds each time: an extreme, a value within 3000 of a typical one (0
        // for position, 800 or 600 for size), or any 32-bit value.
        auto ertek = [&](int kozel) {
            switch (gen.bounded(3)) {
            case 0: return szelsok.at(int(gen.bounded(qsizetype(szelsok.size()))));
            case 1: return kozel + int(gen.bounded(-3000, 3000));
            default: return int(gen.generate());
            }
        };
        for (int n = 0; n < 500; ++n) {
            const int l = ertek(0), t = ertek(0), w = ertek(800), h = ertek(600);
            // Called directly with the row's screens and the smallest window size.
            const QRect r = AblakTeglalapKepernyon(l, t, w, h, kepernyok, LegkisebbAblak);
            const QString eset = QStringLiteral("%1,%2 %3x%4 -> %5,%6 %7x%8")
                                     .arg(l).arg(t).arg(w).arg(h).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
            // The result must lie wholly inside at least one screen's area.
            const QRect *ahol = nullptr;
            for (const QRect &k : kepernyok)
                if (k.contains(r))
                    ahol = &k;
            QVERIFY2(ahol, qPrintable(eset));
            // At least the smallest window, or the whole area when that is smaller. For example, a
            // 150x100 screen allows a 150x100 result.
            QVERIFY2(r.width() >= qMin(LegkisebbAblak.width(), ahol->width()), qPrintable(eset));
            QVERIFY2(r.height() >= qMin(LegkisebbAblak.height(), ahol->height()), qPrintable(eset));
            // Computed in 64 bits: l=2147483000 with w=2147483647 would overflow int.
            const qint64 jobb = qint64(l) + w, also = qint64(t) + h;
            bool bentVolt = false;
            // QRect::right() is left+width-1, hence the +1. For example, width 1600 at 0 has
            // right() 1599, and a window ending at 1600 still fits.
            for (const QRect &k : kepernyok)
                bentVolt = bentVolt
                    || (l >= k.left() && t >= k.top() && jobb <= qint64(k.right()) + 1 && also <= qint64(k.bottom()) + 1
                        && w >= LegkisebbAblak.width() && h >= LegkisebbAblak.height());
            // An input that already fit a screen at a usable size must come back unchanged.
            if (bentVolt)
                QVERIFY2(r == QRect(l, t, w, h), qPrintable(eset));
        }
    }

    // In an MDI area, saving and loading use the subwindow frame's geometry, not the inner
    // widget's.
    void mdiKeret()
    {
        QMdiArea mdi;
        mdi.resize(1000, 800);
        Ablak a;
        QMdiSubWindow *sub = mdi.addSubWindow(&a.w);
        sub->setGeometry(15, 25, 420, 330);
        FormBeallitasMent(&a.w, QStringLiteral("Proba"));
        sub->setGeometry(0, 0, 200, 150);
        FormBeallitasBetolt(&a.w, QStringLiteral("Proba"));
        QCOMPARE(sub->geometry(), QRect(15, 25, 420, 330));
        // Detaches a.w from the subwindow, so that only Ablak destroys the widget it holds as a
        // member.
        mdi.removeSubWindow(&a.w);
        a.w.setParent(nullptr);
    }

    // A stored layout names a column the window's query no longer gives.
    void eltuntOszlop_data()
    {
        // Designed columns of the new window, or empty to take every field of its query.
        QTest::addColumn<QStringList>("tervezett"); // designed columns of the new window
        QTest::newRow("tervezett oszlopok") << QStringList{QStringLiteral("azon"), QStringLiteral("nev"),
                                                           QStringLiteral("varos"), QStringLiteral("osszeg")};
        QTest::newRow("minden mezo") << QStringList();
    }

    void eltuntOszlop()
    {
        QFETCH(QStringList, tervezett);
        // Saves a layout in which the varos column has a changed width.
        Ablak a;
        a.racs->column(QStringLiteral("varos"))->setWidth(150);
        ViewBeallitasMent(&a.w, QStringLiteral("Proba"));

        // The new query has no varos field. In one row the designed columns still name it.
        Ablak b(QStringLiteral("select azon, nev, osszeg from reteg_proba order by azon"), tervezett);
        ViewBeallitasBetolt(&b.w, QStringLiteral("Proba"));
        // After loading, in both rows, only azon, nev and osszeg remain, in the query's order.
        QCOMPARE(b.oszlopok(), (QStringList{QStringLiteral("azon"), QStringLiteral("nev"), QStringLiteral("osszeg")}));
        // Every remaining column is visible.
        QCOMPARE(b.racs->visibleFields(), b.oszlopok());
    }

    // Window key and grid name contain double and single quotes and a backslash. They must be
    // saved, found and deleted by their exact text.
    void idezojelesNevek()
    {
        const QString kulcs = QStringLiteral("Ablak \"idézet\" 'egy' \\");
        Ablak a(TeljesSql, {}, QStringLiteral("Racs\"2'"));
        a.atrendez();
        a.w.move(33, 44);
        ViewBeallitasMent(&a.w, kulcs);
        // The view row is named "<key>_<grid name>", and the form rows "<key>_Left" and so on.
        QCOMPARE(sorok(kulcs + QStringLiteral("_Racs\"2'"), QStringLiteral("ViewBeallitas"), 5), 1);
        QCOMPARE(sorok(kulcs + QStringLiteral("_Left"), QStringLiteral("FormBeallitas"), 5), 1);

        Ablak b(TeljesSql, {}, QStringLiteral("Racs\"2'"));
        ViewBeallitasBetolt(&b.w, kulcs);
        QCOMPARE(b.racs->saveState(), a.racs->saveState());
        QCOMPARE(b.teglalap(), QRect(33, 44, 300, 200));

        // One delete removes all five rows, the four rectangle entries and the view, leaving the
        // table empty.
        ViewBeallitasTorol(&b.w, kulcs);
        QCOMPARE(tdb->scalar(QStringLiteral("select count(*) from felhasznalok_beallitasok")).toInt(), 0);
    }

    // A key that is the start of another, and LIKE wildcards in it, touch
    // only their own entries.
    void hasonloKulcsok()
    {
        // "Pro%" would match "Proba..." as a LIKE pattern.
        Ablak a;
        a.atrendez();
        ViewBeallitasMent(&a.w, QStringLiteral("Pro%"));
        // "Proba_X" starts with "Proba_", the prefix of the entries of window "Proba".
        Ablak m;
        m.w.move(90, 90);
        ViewBeallitasMent(&m.w, QStringLiteral("Proba_X"));

        // Window "Proba" has nothing of its own stored, so it must stay as designed even though
        // both keys above look like its entries.
        Ablak b;
        const QByteArray tervezett = b.racs->saveState();
        ViewBeallitasBetolt(&b.w, QStringLiteral("Proba"));
        QCOMPARE(b.racs->saveState(), tervezett);
        QCOMPARE(b.teglalap(), Tervezett);

        // Deleting "Pro%" leaves all five Proba_X rows. The underscores in the check are escaped,
        // so they match only literally.
        ViewBeallitasTorol(&b.w, QStringLiteral("Pro%"));
        QCOMPARE(tdb->scalar(QStringLiteral("select count(*) from felhasznalok_beallitasok where "
                                            "beallitasok_megnevezes like 'Proba\\_X\\_%'"))
                     .toInt(),
                 5);
    }

    // Two keys are saved, and deleting one leaves the other's five rows.
    void torlesUtanTervezett()
    {
        Ablak a;
        a.atrendez();
        a.w.move(55, 66);
        ViewBeallitasMent(&a.w, QStringLiteral("Proba"));
        ViewBeallitasMent(&a.w, QStringLiteral("Masik"));

        ViewBeallitasTorol(&a.w, QStringLiteral("Proba"));
        // Deleting leaves no status text.
        QCOMPARE(statusPanel.text(), QString());
        QCOMPARE(tdb->scalar(QStringLiteral("select count(*) from felhasznalok_beallitasok where "
                                            "beallitasok_megnevezes like 'Proba\\_%'"))
                     .toInt(),
                 0);
        QCOMPARE(tdb->scalar(QStringLiteral("select count(*) from felhasznalok_beallitasok where "
                                            "beallitasok_megnevezes like 'Masik\\_%'"))
                     .toInt(),
                 5);
        // After the delete, a new window opens as designed in both layout and rectangle.
        Ablak b;
        const QByteArray tervezett = b.racs->saveState();
        ViewBeallitasBetolt(&b.w, QStringLiteral("Proba"));
        QCOMPARE(b.racs->saveState(), tervezett);
        QCOMPARE(b.teglalap(), Tervezett);
    }

    // A stored view that is not a saved grid state is ignored when loading.
    void olvashatatlanTaroltNezet()
    {
        tdb->exec(QStringLiteral("insert into felhasznalok_beallitasok(beallitasok_csoport_megnevezes,"
                                 "beallitasok_felhasznalo_azon,beallitasok_megnevezes,beallitasok_ertek)"
                                 " values ('ViewBeallitas',5,'Proba_Racs1','nem elrendezes')"));
        Ablak a;
        const QByteArray tervezett = a.racs->saveState();
        ViewBeallitasBetolt(&a.w, QStringLiteral("Proba"));
        QCOMPARE(a.racs->saveState(), tervezett);
    }

    // A renamed table makes every statement on felhasznalok_beallitasok fail. The save and delete
    // calls must raise DbError rather than hide it.
    void adatbazisHibaTovabbmegy()
    {
        Ablak a;
        tdb->exec(QStringLiteral("rename table felhasznalok_beallitasok to felhasznalok_beallitasok_el"));
        // Puts the table back on every way out, including a failed check, so later tests find it.
        auto vissza = qScopeGuard([this] {
            tdb->exec(QStringLiteral("rename table felhasznalok_beallitasok_el to felhasznalok_beallitasok"));
        });
        QVERIFY_THROWS_EXCEPTION(db::DbError, ViewBeallitasMent(&a.w, QStringLiteral("Proba")));
        // Even when saving fails, no status text is left.
        QCOMPARE(statusPanel.text(), QString()); // no progress text left behind
        QVERIFY_THROWS_EXCEPTION(db::DbError, ViewBeallitasTorol(&a.w, QStringLiteral("Proba")));
        QVERIFY_THROWS_EXCEPTION(db::DbError, FormBeallitasMent(&a.w, QStringLiteral("Proba")));
    }

    // --- summaries

    void osszesito_data()
    {
        // hely 0 sets the grid footer and 1 the group footers. The two flags say which one should
        // appear.
        QTest::addColumn<int>("hely");
        QTest::addColumn<QString>("mezo");
        QTest::addColumn<bool>("lablec");
        QTest::addColumn<bool>("csoportLablec");
        QTest::newRow("lablec") << 0 << QStringLiteral("osszeg") << true << false;
        // Upper-case "OSSZEG" still finds the osszeg column.
        QTest::newRow("lablec, mas betumeret") << 0 << QStringLiteral("OSSZEG") << true << false;
        QTest::newRow("csoport lablec") << 1 << QStringLiteral("osszeg") << false << true;
        // A field the grid lacks turns on neither footer.
        QTest::newRow("nincs ilyen oszlop") << 0 << QStringLiteral("nincs") << false << false;
        QTest::newRow("nincs ilyen oszlop, csoport") << 1 << QStringLiteral("nincs") << false << false;
    }

    void osszesito()
    {
        QFETCH(int, hely);
        QFETCH(QString, mezo);
        QFETCH(bool, lablec);
        QFETCH(bool, csoportLablec);
        Ablak a;
        // The footer is hidden first, so the check below shows OsszesitoKeszit turning it on.
        a.racs->setFooterVisible(false);
        // Grouping by varos gives the group footer rows that hely 1 fills.
        a.racs->groupBy({QStringLiteral("varos")});
        // Sum over osszeg: 10+20+30 = 60 in the footer.
        OsszesitoKeszit(a.racs, hely, mezo, QStringLiteral("0"), 0, ui::GridSummary::Kind::Sum);
        QCOMPARE(a.racs->isFooterVisible(), lablec);
        QCOMPARE(a.racs->footerText(QStringLiteral("osszeg")), lablec ? QStringLiteral("60") : QString());
        QCOMPARE(a.racs->groupFootersVisible(), csoportLablec);

        // The group footer rows carry the groups' sums (Budapest 40, Szeged 20).
        ui::GridRowModel *rows = a.racs->rowModel();
        // Collects the non-empty group footer texts in row order: Budapest's 40 comes before
        // Szeged's 20.
        QStringList osszegek;
        for (int r = 0; r < rows->rowCount(); ++r)
            if (rows->index(r, 0).data(ui::GridRowModel::GroupFooterRole).toBool())
                for (int c = 0; c < rows->columnCount(); ++c)
                    if (!rows->groupFooterText(r, c).isEmpty())
                        osszegek << rows->groupFooterText(r, c);
        QCOMPARE(osszegek, csoportLablec ? (QStringList{QStringLiteral("40"), QStringLiteral("20")}) : QStringList());
    }

    // Sets text, colour and bold style on the registered panel.
    void statusBarUzenet()
    {
        StatusBarUzenet(QStringLiteral("Beállítások mentése folyamatban..."), Qt::blue, QStringLiteral("fsBold"),
                        QColor(), 10);
        QCOMPARE(statusPanel.text(), QStringLiteral("Beállítások mentése folyamatban..."));
        QVERIFY(statusPanel.font().bold());
        // An empty text clears the panel.
        StatusBarUzenet(QString());
        QCOMPARE(statusPanel.text(), QString());
    }
};

QTEST_MAIN(TstAblakPozicio)
#include "tst_ablakpozicio.moc"
