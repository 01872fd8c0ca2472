// Style sheets against a private database: the run-time repository that
// grids paint rows with, the editor and picker driven as a user would, the
// grid font dialog and the picture viewer.

#include "ablakteszt.h"
#include "adatteszt.h"

#include "data/inifajlfuggvenyek.h"
#include "data/komponensszovegek.h"
#include "db/datasource.h"
#include "db/memdataset.h"
#include "db/sqldataset.h"
#include "generic/ertesito.h"
#include "generic/kepszerkeszt.h"
#include "generic/stiluslapform.h"
#include "generic/stiluslapszerkeszt.h"
#include "widgets/datagrid.h"
#include "widgets/dbcheckbox.h"
#include "widgets/dbcolorcombo.h"
#include "widgets/dbfontcombobox.h"
#include "widgets/dbimage.h"
#include "widgets/dbnavigator.h"
#include "widgets/dbtextedit.h"
#include "widgets/dialogs.h"
#include "widgets/texts.h"

#include <QApplication>
#include <QBuffer>
#include <QFontComboBox>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using ui::Dialogs;

namespace {

// Encodes a solid dark-green image of the given size as PNG bytes, for kepMeret to put in its
// in-memory dataset as picture content.
QByteArray Png(int szel, int mag)
{
    QImage kep(szel, mag, QImage::Format_RGB32);
    kep.fill(Qt::darkGreen);
    QByteArray b;
    // The buffer writes straight into b and must be opened for writing before save, or nothing is
    // stored and b stays empty.
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    kep.save(&buf, "PNG");
    return b;
}

} // namespace

// Every test runs against one TestDatabase made in initTestCase, and init empties its stiluslap
// table first, so row counts and identifiers only reflect what the current test inserted.
class TstStiluslap : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> tdb;

    // Colours are QVariant so a test can store NULL as well as an integer; underline and
    // strike-out default to 0, which betutipus reads as off.
    int Stilus(const QString &nev, const QVariant &szoveg, const QVariant &hatter, const QString &font,
               int felkover, int dolt, int alahuzott = 0, int athuzott = 0)
    {
        tdb->exec(QStringLiteral("insert into stiluslap (Stiluslap_megnevezes, Stiluslap_TextColor, "
                                 "Stiluslap_BackGroundColor, Stiluslap_FontNev, Stiluslap_Font_Bold, "
                                 "Stiluslap_Font_Italic, Stiluslap_Font_Underline, Stiluslap_Font_StrikeOut) "
                                 "values (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {nev, szoveg, hatter, font, felkover, dolt, alahuzott, athuzott});
        // Takes the largest identifier as the row just inserted; this holds because the tests
        // insert rows one at a time and nothing else writes to the table meanwhile.
        return tdb->scalar(QStringLiteral("select max(Stiluslap_autoinc) from stiluslap")).toInt();
    }

private slots:
    // Counts the stored styles, so the editor tests can check that a row is written at once.
    int SorokSzama() { return tdb->scalar(QStringLiteral("select count(*) from stiluslap")).toInt(); }
    QVariant Ertek(int azon, const QString &mezo)
    {
        // The column name is spliced into the SQL text while the identifier is bound, so mezo must
        // be one of the column names the tests pass in themselves.
        return tdb->scalar(QStringLiteral("select %1 from stiluslap where Stiluslap_autoinc = ?").arg(mezo), {azon});
    }

    // Dialogs test mode is set before any form exists; its handler answers true to every message,
    // and init and the tests read the recorded messages back.
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        ui::Texts::install(KomponensSzovegekTabla());
        tdb = std::make_unique<TestDatabase>(QStringLiteral("stiluslap"));
        REQUIRE_TEST_DB(*tdb);
        Dialogs::setTestMode([](const Dialogs::Message &) { return true; });
        MyConnectionTesztre(*tdb);
    }

    void init()
    {
        // Each test counts dialog messages from zero and starts on an empty table.
        Dialogs::clear();
        tdb->exec(QStringLiteral("delete from stiluslap"));
    }

    // Bold 1 and italic 0: bold and upright; underline and strike-out the
    // same way; only 1 counts as on. The family is set only when named.
    void betutipus()
    {
        // Row a: red text (255) on white (16777215), bold 1, italic 0, underline 0, strike-out 1.
        const int a = Stilus(QStringLiteral("Sürgős"), 255, 16777215, QStringLiteral("DejaVu Serif"), 1, 0, 0, 1);
        // Row b uses bold 2, which must come out as not bold, and an empty family name.
        const int b = Stilus(QStringLiteral("Dőlt"), 0, 65535, QString(), 2, 1, 1, 0);
        // The spy exists before the rebuild, so exactly one StilusLapokValtoztak emission per
        // rebuild can be counted.
        QSignalSpy jelzes(&TErtesito::Peldany(), &TErtesito::StilusLapokValtoztak);
        BetoltAdatBazisbolStilusba();
        QCOMPARE(jelzes.size(), 1);

        const auto sa = GetStilusFromAdatbazisAzon(a);
        QVERIFY(sa && sa->hasFont);
        QVERIFY(sa->font.bold());
        QVERIFY(!sa->font.italic());
        QVERIFY(!sa->font.underline());
        QVERIFY(sa->font.strikeOut());
        QCOMPARE(sa->font.family(), QStringLiteral("DejaVu Serif"));

        const auto sb = GetStilusFromAdatbazisAzon(b);
        QVERIFY(sb && sb->hasFont);
        QVERIFY(!sb->font.bold());
        QVERIFY(sb->font.italic());
        QVERIFY(sb->font.underline());
        QVERIFY(!sb->font.strikeOut());
        // no family of its own: the grid's font family stays
        QVERIFY(!(sb->font.resolveMask() & QFont::FamilyResolved));
        // The point size is not resolved either, so the grid keeps its own size as well as its
        // family.
        QVERIFY(!(sb->font.resolveMask() & QFont::SizeResolved));
    }

    void szinek_data()
    {
        QTest::addColumn<QVariant>("tarolt");
        QTest::addColumn<QColor>("szin"); // invalid: the grid's own colour

        // Colours are stored with red in the low byte: 0x123456 below gives red 0x56, green 0x34
        // and blue 0x12, and 0xFF0000 gives pure blue.
        QTest::newRow("piros") << QVariant(255) << QColor(255, 0, 0);
        QTest::newRow("zold") << QVariant(0x00FF00) << QColor(0, 255, 0);
        QTest::newRow("kek") << QVariant(0xFF0000) << QColor(0, 0, 255);
        QTest::newRow("barna") << QVariant(128) << QColor(128, 0, 0);
        QTest::newRow("vegyes") << QVariant(0x123456) << QColor(0x56, 0x34, 0x12);
        QTest::newRow("fekete") << QVariant(0) << QColor(0, 0, 0);
        QTest::newRow("feher") << QVariant(16777215) << QColor(255, 255, 255);
        // A NULL colour gives no brush, so the grid paints that part in its own colour.
        QTest::newRow("NULL") << QVariant() << QColor();
        // The int cast is needed because 0xFF000005 does not fit a signed int. Any value with bits
        // above the low three bytes, like this one and 0x1FFFFFFF, gives no brush.
        QTest::newRow("rendszerszin") << QVariant(int(0xFF000005)) << QColor();
        QTest::newRow("nincs szin") << QVariant(0x1FFFFFFF) << QColor();
    }

    // Text and background colours as stored: red in the lowest byte.
    void szinek()
    {
        QFETCH(QVariant, tarolt);
        QFETCH(QColor, szin);
        // The same stored value goes into both colour columns, so the loop checks both brushes
        // against one expected colour.
        const int azon = Stilus(QStringLiteral("Szín"), tarolt, tarolt, QString(), 0, 0);
        BetoltAdatBazisbolStilusba();
        const auto s = GetStilusFromAdatbazisAzon(azon);
        QVERIFY(s);
        for (const QBrush &b : {s->foreground, s->background}) {
            if (szin.isValid()) {
                QCOMPARE(b.style(), Qt::SolidPattern);
                QCOMPARE(b.color(), szin);
            } else {
                QCOMPARE(b.style(), Qt::NoBrush);
            }
        }
    }

    // Unknown identifiers (none, 0, deleted) give nothing; a rebuild after a
    // delete drops the style at once.
    void ismeretlen()
    {
        const int azon = Stilus(QStringLiteral("Marad"), 0, 255, QString(), 1, 0);
        const int torolt = Stilus(QStringLiteral("Törlendő"), 0, 255, QString(), 1, 0);
        BetoltAdatBazisbolStilusba();
        QVERIFY(GetStilusFromAdatbazisAzon(torolt));
        // Zero, a negative value and an identifier never inserted all return an empty result
        // rather than a default style.
        QVERIFY(!GetStilusFromAdatbazisAzon(0));
        QVERIFY(!GetStilusFromAdatbazisAzon(-1));
        QVERIFY(!GetStilusFromAdatbazisAzon(torolt + 100));

        tdb->exec(QStringLiteral("delete from stiluslap where Stiluslap_autoinc = ?"), {torolt});
        // The delete went straight to SQL, so the repository only changes after a rebuild. The
        // other row must survive that rebuild.
        BetoltAdatBazisbolStilusba();
        QVERIFY(!GetStilusFromAdatbazisAzon(torolt));
        QVERIFY(GetStilusFromAdatbazisAzon(azon));
    }

    // --- the editor

    // A new style is stored at once as "Írjon be egy megnevezést!" on white,
    // then open again with the name selected; what is typed replaces it.
    void ujStilus()
    {
        TFormStiluslapSzerkeszt f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // Insert writes the row at once (one row in the table) but leaves the dataset in Edit,
        // with the placeholder name selected in the name field.
        f.Navigator->click(ui::DbNavigator::Insert);
        QCOMPARE(SorokSzama(), 1);
        // The new row's identifier comes from the editor's current record, not from the database.
        const int azon = f.StiluslapQuery->asInt(QStringLiteral("Stiluslap_autoinc"));
        QCOMPARE(Ertek(azon, QStringLiteral("Stiluslap_megnevezes")).toString(), QStringLiteral("Írjon be egy megnevezést!"));
        QCOMPARE(Ertek(azon, QStringLiteral("Stiluslap_BackGroundColor")).toInt(), 16777215);
        QCOMPARE(f.StiluslapQuery->state(), db::DataSet::State::Edit);
        QCOMPARE(f.MegnevezesEdit->selectedText(), QStringLiteral("Írjon be egy megnevezést!"));
        QVERIFY(GetStilusFromAdatbazisAzon(azon)); // in the repository at once

        // Typing replaces the selected placeholder instead of adding to it.
        QTest::keyClicks(f.MegnevezesEdit, QStringLiteral("Figyelem"));
        f.Navigator->click(ui::DbNavigator::Post);
        QCOMPARE(Ertek(azon, QStringLiteral("Stiluslap_megnevezes")).toString(), QStringLiteral("Figyelem"));
        QCOMPARE(f.Minta->text(), QStringLiteral("Figyelem"));
        QVERIFY(Dialogs::messages().isEmpty());
        AblakKep(&f, QStringLiteral("stiluslapszerkeszt_uj"));
    }

    // A blank name is refused with the message; the row stays in editing and
    // the stored name is kept. Closing tries the same save and stays open.
    void uresNev()
    {
        const int azon = Stilus(QStringLiteral("Régi"), 0, 255, QString(), 0, 0);
        TFormStiluslapSzerkeszt f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // The three spaces replace the whole name, so the name is blank and the save is refused.
        f.MegnevezesEdit->selectAll();
        QTest::keyClicks(f.MegnevezesEdit, QStringLiteral("   "));
        f.Navigator->click(ui::DbNavigator::Post);
        QCOMPARE(Dialogs::messages().size(), 1);
        QCOMPARE(Dialogs::messages().first().text, QStringLiteral("Írjon be egy megnevezést mentés előtt!"));
        QCOMPARE(f.StiluslapQuery->state(), db::DataSet::State::Edit);
        QCOMPARE(Ertek(azon, QStringLiteral("Stiluslap_megnevezes")).toString(), QStringLiteral("Régi"));

        Dialogs::clear();
        // Closing runs the same save. It raises the same single message and leaves the window open
        // and still editing.
        QTest::mouseClick(f.BezarGomb, Qt::LeftButton);
        QVERIFY(f.isVisible());
        QCOMPARE(Dialogs::messages().size(), 1);
        QCOMPARE(f.StiluslapQuery->state(), db::DataSet::State::Edit);

        // with a name the window saves and closes
        QTest::keyClicks(f.MegnevezesEdit, QStringLiteral("Uj nev"));
        QTest::mouseClick(f.BezarGomb, Qt::LeftButton);
        QVERIFY(!f.isVisible());
        QCOMPARE(Ertek(azon, QStringLiteral("Stiluslap_megnevezes")).toString(), QStringLiteral("   Uj nev"));
    }

    // Ticking a font style or choosing a colour is saved at once; the
    // preview and the repository follow. Bold 1 and italic 0: bold, upright.
    void stilusValtozasMentodik()
    {
        const int azon = Stilus(QStringLiteral("Minta stílus"), 0, 16777215, QString(), 0, 0);
        TFormStiluslapSzerkeszt f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // The spy shows that a change saved from the editor also announces the style change.
        QSignalSpy jelzes(&TErtesito::Peldany(), &TErtesito::StilusLapokValtoztak);

        f.FelkoverBox->click();
        // QTRY_COMPARE keeps processing events until the dataset is back in Browse, so the check
        // still passes when the save finishes after the click returns.
        QTRY_COMPARE(f.StiluslapQuery->state(), db::DataSet::State::Browse);
        QCOMPARE(Ertek(azon, QStringLiteral("Stiluslap_Font_Bold")).toInt(), 1);
        QCOMPARE(Ertek(azon, QStringLiteral("Stiluslap_Font_Italic")).toInt(), 0);
        QVERIFY(f.Minta->font().bold());
        QVERIFY(!f.Minta->font().italic());
        QCOMPARE(f.Minta->text(), QStringLiteral("Minta stílus"));
        QVERIFY(GetStilusFromAdatbazisAzon(azon)->font.bold());
        QVERIFY(jelzes.size() >= 1);

        QVERIFY(f.SzinBox->chooseColor(QColor(255, 0, 0)));
        QTRY_COMPARE(f.StiluslapQuery->state(), db::DataSet::State::Browse);
        // Red is stored low byte first as 255, matching the szinek table.
        QCOMPARE(Ertek(azon, QStringLiteral("Stiluslap_TextColor")).toInt(), 255);
        QCOMPARE(f.Minta->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        // The combo shows the colour's name as listed in its texts.
        QCOMPARE(f.SzinBox->currentText(), QStringLiteral("Piros"));

        QVERIFY(f.HatterSzinBox->chooseColor(QColor(0, 0, 255)));
        QTRY_COMPARE(f.StiluslapQuery->state(), db::DataSet::State::Browse);
        // Blue (0,0,255) is stored as 0xFF0000, with blue in the high byte.
        QCOMPARE(Ertek(azon, QStringLiteral("Stiluslap_BackGroundColor")).toInt(), 0xFF0000);
        QCOMPARE(f.Minta->palette().color(QPalette::Window), QColor(0, 0, 255));
        QCOMPARE(GetStilusFromAdatbazisAzon(azon)->background.color(), QColor(0, 0, 255));
        QVERIFY(Dialogs::messages().isEmpty());
        AblakKep(&f, QStringLiteral("stiluslapszerkeszt_minta"));
    }

    // Deleting a style in the editor drops it from the repository at once.
    void torles()
    {
        const int marad = Stilus(QStringLiteral("B marad"), 0, 255, QString(), 1, 0);
        const int torolt = Stilus(QStringLiteral("A törlendő"), 0, 255, QString(), 1, 0);
        // The repository is loaded first, so the drop after Delete can be seen in it.
        BetoltAdatBazisbolStilusba();
        TFormStiluslapSzerkeszt f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // The editor lists styles by name, so "A törlendő" is the current row even though it was
        // inserted second.
        QCOMPARE(f.StiluslapQuery->asInt(QStringLiteral("Stiluslap_autoinc")), torolt); // ordered by name
        // If Delete asks for confirmation, the handler from initTestCase answers yes.
        f.Navigator->click(ui::DbNavigator::Delete);
        QCOMPARE(SorokSzama(), 1);
        QVERIFY(!GetStilusFromAdatbazisAzon(torolt));
        QVERIFY(GetStilusFromAdatbazisAzon(marad));
    }

    // --- picking

    // "Kiválaszt" gives the current style's name and identifier.
    void kivalasztas()
    {
        Stilus(QStringLiteral("Első"), 0, 255, QString(), 0, 0);
        const int masodik = Stilus(QStringLiteral("Második"), 0, 255, QString(), 0, 0);
        // A stale name is set first, so the assertions show that the pick overwrites it.
        StilusLapKivalasztottNev = QStringLiteral("régi");
        // The lambda runs against the editor once StilusLapKivalaszt below shows it modally. That
        // call returns only after the click in the lambda has closed the window.
        AmikorModal<TFormStiluslapSzerkeszt>([](TFormStiluslapSzerkeszt *f) {
            QVERIFY(f->KivalasztGomb->isVisible());
            QVERIFY(f->MegseGomb->isVisible());
            QVERIFY(!f->BezarGomb->isVisible());
            QCOMPARE(f->windowTitle(), QStringLiteral("Stíluslap szerkeszto"));
            // locate moves the current record to the second style before the pick.
            f->StiluslapQuery->locate(QStringLiteral("Stiluslap_megnevezes"), QStringLiteral("Második"));
            QTest::mouseClick(f->KivalasztGomb, Qt::LeftButton);
        });
        QVERIFY(StilusLapKivalaszt());
        QCOMPARE(StilusLapKivalasztottNev, QStringLiteral("Második"));
        QCOMPARE(StilusLapKivalasztottAzon, masodik);
        QVERIFY(!FormStiluslapSzerkeszt); // freed, reference cleared
    }

    // "Mégsem" leaves no choice, but what was being edited is saved.
    void megsem()
    {
        const int azon = Stilus(QStringLiteral("Egyetlen"), 0, 255, QString(), 0, 0);
        // Stale values show that Mégsem resets the pick to an empty name and identifier 0.
        StilusLapKivalasztottNev = QStringLiteral("régi");
        StilusLapKivalasztottAzon = 99;
        AmikorModal<TFormStiluslapSzerkeszt>([](TFormStiluslapSzerkeszt *f) {
            f->MegnevezesEdit->selectAll();
            // The rename is still pending when Mégsem is clicked; the row is stored under the new
            // name anyway.
            QTest::keyClicks(f->MegnevezesEdit, QStringLiteral("Atnevezett"));
            QTest::mouseClick(f->MegseGomb, Qt::LeftButton);
        });
        QVERIFY(!StilusLapKivalaszt());
        QVERIFY(StilusLapKivalasztottNev.isEmpty());
        QCOMPARE(StilusLapKivalasztottAzon, 0);
        QCOMPARE(Ertek(azon, QStringLiteral("Stiluslap_megnevezes")).toString(), QStringLiteral("Atnevezett"));
        QVERIFY(Dialogs::messages().isEmpty());
    }

    // The main window's command: the editor without the picking buttons;
    // closing it does not touch a pick made earlier.
    void szerkesztoMegnyitas()
    {
        Stilus(QStringLiteral("Egyetlen"), 0, 255, QString(), 0, 0);
        // These values must come through an edit-only session unchanged.
        StilusLapKivalasztottNev = QStringLiteral("megtartott");
        StilusLapKivalasztottAzon = 5;
        AmikorModal<TFormStiluslapSzerkeszt>([](TFormStiluslapSzerkeszt *f) {
            QVERIFY(!f->KivalasztGomb->isVisible());
            QVERIFY(!f->MegseGomb->isVisible());
            QVERIFY(f->BezarGomb->isVisible());
            QCOMPARE(f->StiluslapLista->visibleFields(), QStringList{QStringLiteral("Stiluslap_megnevezes")});
            QCOMPARE(f->SzinBox->placeholderText(), QStringLiteral("Nincs szín kiválasztva"));
            QTest::mouseClick(f->BezarGomb, Qt::LeftButton);
        });
        StiluslapSzerkesztMegnyit();
        // No modal window remains once StiluslapSzerkesztMegnyit returns.
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(!FormStiluslapSzerkeszt);
        QCOMPARE(StilusLapKivalasztottNev, QStringLiteral("megtartott"));
        QCOMPARE(StilusLapKivalasztottAzon, 5);
    }

    // --- the grid font dialog

    // Missing keys are written with Tahoma and 8; "Rendben" writes the choice.
    void tablazatFont()
    {
        QTemporaryDir mappa;
        // Points the variable at an empty temporary directory, so the dialog starts with none of
        // its keys stored.
        qputenv("FUMARO_PROGRAM_DIR", mappa.path().toUtf8());
        {
            // Building the form alone writes the missing defaults; the reads below happen before
            // it is shown.
            TStilusLapForm f;
            QCOMPARE(f.windowTitle(), QStringLiteral(" Táblázatok beállításai"));
            QCOMPARE(IniStringOlvasIrasNelkul(StilusLapIniFajl, StilusLapIniSzekcio, QStringLiteral("TartalomFontNev"), true),
                     QStringLiteral("Tahoma"));
            QCOMPARE(IniStringOlvasIrasNelkul(StilusLapIniFajl, StilusLapIniSzekcio, QStringLiteral("TartalomFontMeret"), true),
                     QStringLiteral("8"));
            QCOMPARE(f.FontNevBox->currentText(), QStringLiteral("Tahoma"));
            QCOMPARE(f.FontMeretEdit->value(), 8);
            f.show();
            AblakKep(&f, QStringLiteral("tablazatfont"));
            f.FontNevBox->setCurrentFont(QFont(QStringLiteral("DejaVu Sans Mono")));
            f.FontMeretEdit->setValue(11);
            // The sample text follows the size spin box at once, before anything is saved.
            QCOMPARE(f.ProbaSzoveg->font().pointSize(), 11);
            // Rendben writes both keys and raises exactly one message asking for a restart.
            QTest::mouseClick(f.RendbenGomb, Qt::LeftButton);
            QCOMPARE(Dialogs::messages().size(), 1);
            QCOMPARE(Dialogs::messages().first().text,
                     QStringLiteral("Indítsa újra a programot, hogy a beállítások érvénybe léphessenek!"));
        }
        const QString nev = IniStringOlvasIrasNelkul(StilusLapIniFajl, StilusLapIniSzekcio, QStringLiteral("TartalomFontNev"), true);
        // Only the start of the stored family is checked, and the stored text is printed if the
        // check fails.
        QVERIFY2(nev.startsWith(QStringLiteral("DejaVu Sans Mono")), qPrintable(nev));
        QCOMPARE(IniStringOlvasIrasNelkul(StilusLapIniFajl, StilusLapIniSzekcio, QStringLiteral("TartalomFontMeret"), true),
                 QStringLiteral("11"));
        {
            // read back; "Mégsem" writes nothing
            TStilusLapForm f;
            QCOMPARE(f.FontMeretEdit->value(), 11);
            f.FontMeretEdit->setValue(20);
            // The size was changed to 20 but Mégsem was clicked, so the file must still say 11
            // after the form is gone.
            QTest::mouseClick(f.MegseGomb, Qt::LeftButton);
        }
        QCOMPARE(IniStringOlvasIrasNelkul(StilusLapIniFajl, StilusLapIniSzekcio, QStringLiteral("TartalomFontMeret"), true),
                 QStringLiteral("11"));
        // Removed so later tests do not see the temporary directory.
        qunsetenv("FUMARO_PROGRAM_DIR");
    }

    // --- the picture viewer

    void kepMeret_data()
    {
        QTest::addColumn<QSize>("kep");
        QTest::addColumn<bool>("kepernyonel_nagyobb");
        QTest::newRow("kicsi") << QSize(320, 200) << false;
        // 2500x2000 is expected to be larger than the available screen area.
        QTest::newRow("hatalmas") << QSize(2500, 2000) << true;
    }

    // Sized to the picture (+10 wide, + the panels + 52 high); a picture
    // larger than the screen gives a window that fits on the screen.
    void kepMeret()
    {
        QFETCH(QSize, kep);
        QFETCH(bool, kepernyonel_nagyobb);
        db::MemDataSet ds;
        // A single byte-array field named "kep" holding one PNG row is all the viewer is given.
        ds.addField(QStringLiteral("kep"), QMetaType(QMetaType::QByteArray));
        ds.open();
        ds.appendRow({Png(kep.width(), kep.height())});
        db::DataSource src(&ds);
        QRect meret;
        QSize kliens;
        QSize vart;
        bool volt = false;
        AmikorModal<TKepSzerkesztForm>([&](TKepSzerkesztForm *f) {
            volt = true;
            QCOMPARE(f->windowTitle(), QStringLiteral("Kép eredeti méretben"));
            QVERIFY(f->Kep->hasPicture());
            QVERIFY(!f->Navigator->isVisible());
            AblakKep(f, QStringLiteral("kep_") + QString::number(kep.width()));
            meret = f->frameGeometry();
            kliens = f->size();
            // Expected client size, for example 320x200 gives width 330 and height 200 plus both
            // panels' size hints plus 52.
            vart = QSize(kep.width() + 10, kep.height() + f->FelsoPanel->sizeHint().height() +
                                                  f->AlsoPanel->sizeHint().height() + 52);
            QTest::mouseClick(f->KilepesGomb, Qt::LeftButton);
        });
        // Blocks until KilepesGomb closes the modal viewer. The title and field name are passed
        // in, and the picture is read from the current row of src.
        KepMegnyit(QStringLiteral("Kép eredeti méretben"), QStringLiteral("kep"), &src);
        QVERIFY(volt);
        // Closing the viewer also clears the global form reference.
        QVERIFY(!KepSzerkesztForm);
        const QRect kepernyo = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(kepernyo.contains(meret), qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                                          .arg(meret.x()).arg(meret.y())
                                                          .arg(meret.width()).arg(meret.height())
                                                          .arg(kepernyo.width()).arg(kepernyo.height())));
        // An oversized picture gives a frame exactly the size of the available screen area;
        // otherwise the client size must match the computed one.
        if (kepernyonel_nagyobb)
            QCOMPARE(meret.size(), kepernyo.size());
        else
            QCOMPARE(kliens, vart);
    }
};

// The test entry point needs a widget application because the tests open real windows. The moc
// include is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TstStiluslap)
#include "tst_stiluslap.moc"
