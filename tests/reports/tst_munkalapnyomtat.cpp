// The worksheet documents (forms 1, 2 and 5) printed from the worksheet
// window against a private database and read back through their PDF text,
// pictures and pages: the PDF button, the preview and the printer.

#include "adatteszt.h"
#include "kepteszt.h"
#include "kimenetteszt.h"
#include "pdfszoveg.h"

#include "data/aktfelhasznalo.h"
#include "data/komponensszovegek.h"
#include "db/dataset.h"
#include "db/sqldataset.h"
#include "reports/outputdialogs.h"
#include "reports/report.h"
#include "widgets/dateformat.h"
#include "widgets/dialogs.h"
#include "worksheets/munkalapadatok.h"
#include "worksheets/munkalapnyomtat.h"
#include "worksheets/tmunkalapform.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using ui::Dialogs;
using reports::OutputDialogs;

namespace {

// Solid colour with a white rectangle over the middle half, so the JPEG is not a flat fill; with
// the default 640×320 the rectangle starts at 160,80 and is 320×160.
QByteArray Jpeg(const QColor &szin, int w = 640, int h = 320)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(szin);
    QPainter p(&img);
    p.fillRect(w / 4, h / 4, w / 2, h / 2, Qt::white);
    p.end();
    return JpgBajtok(img, 80);
}

// Blanks and line breaks of pdftotext's layout made single blanks.
QString Egyszeru(const QString &s)
{
    return s.simplified();
}

} // namespace

// Qt test class that fills a private test database with worksheets, chimneys, photos, devices and
// items, then prints them through the worksheet window or the report directly. Each test reads the
// result back as PDF text, image count, page count or a rendered page.
class TstMunkalapNyomtat : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> tdb;
    // Stands in for the program's folder: the PDF button writes its files here, and PdfAllomanyok
    // and PdfGomb look for them here; QTemporaryDir removes it with the test object.
    QTemporaryDir programDir;

    // The customer name holds '&', '<' and '>' so the tests can see that such characters reach the
    // PDF unchanged, and the note holds a line break that the tests expect as two words after
    // Egyszeru; 'OKX' is resolved through the lookup row added in initTestCase, and the NULL
    // roof-access flag is expected to print as "Nem".
    void Munkalap(const QString &azon, const QString &riport)
    {
        tdb->exec(QStringLiteral(
                      "insert into munkalap (munkalap_azon, munkalap_fazis, munkalap_cegnev, munkalap_munkalap_riport,"
                      " munkalap_iranyitoszam, munkalap_varos, munkalap_utca, munkalap_telefon, munkalap_megjegyzes,"
                      " munkalap_datum_erkezett, munkalap_kemenybeleles_oka, munkalap_is_tetore_kijutas, munkalap_lezaras_datuma)"
                      " values (?, 'FelmeresreVar', 'Kovács & <Béla>', ?, '9021', 'Győr', 'Fő utca 1.', '06-30-111',"
                      " 'Első sor\nMásodik sor', '2026-03-04 08:30:00', 'OKX', NULL, '2026-05-06')"),
                  {azon, riport});
    }
    // Returns the newest chimney id by max(kemeny_azon), so it relies on ids growing with each
    // insert. The fixed values are read back by the tests: 'BEL' prints as "Bélelés munka", 1 as
    // "Végleges: Igen" and NULL as "Méretezés: Nem".
    int Kemeny(const QString &azon, const QString &megjegyzes)
    {
        tdb->exec(QStringLiteral("insert into kemeny (kemeny_munkalap_azon, kemeny_megjegyzes, kemeny_t_munkajellege,"
                                 " kemeny_l_vegleges, kemeny_l_meretezes, kemeny_toldo_magassag)"
                                 " values (?, ?, 'BEL', 1, NULL, 1.5)"),
                  {azon, megjegyzes});
        return tdb->scalar(QStringLiteral("select max(kemeny_azon) from kemeny")).toInt();
    }
    void Fenykep(int kemeny, const QString &megjegyzes)
    {
        // stored as the photo data set writes it: compressed
        tdb->exec(QStringLiteral("insert into kemeny_fenykepek (kf_kemeny_azon, kf_kep, kf_megjegyzes) values (?, ?, ?)"),
                  {kemeny, qCompress(Jpeg(Qt::darkGreen)), megjegyzes});
    }
    // The labour fee is always 999 so that the form 1 test can check this number never appears; an
    // invalid QVariant for afa stores NULL, for which the printed gross uses 27 %.
    void Tetel(const QString &azon, const QString &nev, double menny, double ar, const QVariant &afa, int sorrend)
    {
        tdb->exec(QStringLiteral("insert into munkalap_tetelek (mt_munkalap_azon, mt_Termek_Megnevezes, mt_mennyiseg,"
                                 " mt_Termek_egysegar, mt_Termek_AfaKulcs, mt_Termek_MennyisegiEgyseg, mt_Termek_munkadij,"
                                 " mt_tetelcsoport_azon, mt_sorrend) values (?, ?, ?, ?, ?, 'db', 999, 0, ?)"),
                  {azon, nev, menny, ar, afa, sorrend});
    }
    // Goes through the database's SetEgyBeallitas procedure rather than writing the settings table
    // directly; init deletes the settings it does not want by a plain delete.
    void Beallitas(const QString &nev, const QString &ertek)
    {
        tdb->exec(QStringLiteral("call SetEgyBeallitas(?, ?)"), {nev, ertek});
    }

    // qWait(0) processes the pending events once, so the work queued by show is done before the
    // test calls the window's print methods.
    std::unique_ptr<TMunkalapForm> Ablak()
    {
        auto w = std::make_unique<TMunkalapForm>();
        w->show();
        QTest::qWait(0);
        return w;
    }

    // File names only, not paths; callers join them with programDir.
    QStringList PdfAllomanyok() const
    {
        return QDir(programDir.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    }

    // The PDF button; the file it wrote (one, in the program's folder, without any dialog).
    QString PdfGomb()
    {
        auto w = Ablak();
        const QStringList elotte = PdfAllomanyok();
        w->PdfKeszites();
        const QStringList utana = PdfAllomanyok();
        // Anything but exactly one new file, for example none because nothing was printed, gives
        // an empty string, which the tests check with isEmpty.
        if (utana.size() != elotte.size() + 1)
            return {};
        // The new file is the one name not in the earlier list.
        for (const QString &f : utana)
            if (!elotte.contains(f))
                return QDir(programDir.path()).filePath(f);
        return {};
    }

private slots:
    void initTestCase()
    {
        QVERIFY(programDir.isValid());
        KimenetMegtart(programDir);
        tdb = AblakTesztKornyezet(QStringLiteral("munkalapnyomtat"), programDir);
        // Everything after this line uses the database.
        REQUIRE_TEST_DB(*tdb);
        ui::DateFormat::installHungarian();
        // The current user, id 1 named "Teszt Elek", is set both in felhasznalo_azon and
        // AktFelhasznalo before any window is opened.
        felhasznalo_azon = 1;
        AktFelhasznalo.Azon = 1;
        AktFelhasznalo.FelhasznaloNev = QStringLiteral("Teszt Elek");
        // The two lookup rows are deleted before they are inserted, so repeated runs against the
        // same database do not add them twice.
        tdb->exec(QStringLiteral("delete from torzs where torzs_azon1 in ('MUNKA_JELLEGE', 'KEMENYBELEL_OK')"));
        tdb->exec(QStringLiteral("insert into torzs (torzs_azon1, torzs_azon2, torzs_megnevezes) values"
                                 " ('MUNKA_JELLEGE', 'BEL', 'Bélelés munka'), ('KEMENYBELEL_OK', 'OKX', 'Új kazán')"));
    }

    void init()
    {
        // Dialogs recorded by earlier tests are cleared, so messages() and shown() count only the
        // current test's dialogs.
        Dialogs::clear();
        OutputDialogs::clear();
        // Every table the tests fill is emptied, so ids, counts and "no other worksheet" checks do
        // not see rows from the test before.
        for (const char *t : {"munkalap", "kemeny", "kemeny_fenykepek", "munkalap_tetelek", "keszulek", "keszulek_fustcso"})
            tdb->exec(QStringLiteral("delete from %1").arg(QString::fromLatin1(t)));
        // PDFs left by the test before are removed, so the before/after comparison in PdfGomb and
        // the empty-folder checks start from none.
        for (const QString &f : PdfAllomanyok())
            QFile::remove(QDir(programDir.path()).filePath(f));
        Beallitas(QStringLiteral("Sajat_cegnev"), QStringLiteral("Kéményes Kft."));
        Beallitas(QStringLiteral("Sajat_cim"), QStringLiteral("9000 Győr, Kossuth u. 2."));
        Beallitas(QStringLiteral("Sajat_email"), QStringLiteral("iroda@kemenyes.example"));
        // The phone, homepage and default form settings are removed here; mintaOldalak and
        // uresFormaAlapertelmezett add them only for their own run.
        tdb->exec(QStringLiteral("delete from beallitasok where beallitasok_megnevezes in"
                                 " ('Sajat_telefon', 'Sajat_honlap', 'AlapertelmezettMunkalap')"));
    }

    void cleanup()
    {
        // The handler set in elonezetEsNyomtato captures a local path by reference, so it is
        // removed before that local goes out of scope.
        OutputDialogs::setTestHandler({});
        // Objects scheduled with deleteLater by the window are destroyed now, before the next test
        // opens a new window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The stored form wins when it has a number ("1." gives 1, " 2 . " gives 2, the chooser's long
    // text gives 5); an empty or blank stored form gives the default's number, "-1" stays "-1",
    // and unknown numbers such as 7 are passed through.
    void formaSzam_data()
    {
        QTest::addColumn<QString>("tarolt");
        QTest::addColumn<QString>("alap");
        QTest::addColumn<QString>("szam");
        QTest::newRow("stored") << "1." << "2." << "1";
        QTest::newRow("blanks around") << " 2 . " << "1." << "2";
        QTest::newRow("chooser text") << "5.Munkalap (kémények nagy betűvel,tételek)" << "1." << "5";
        QTest::newRow("empty takes the default") << "" << "5." << "5";
        QTest::newRow("blank takes the default") << "   " << "2.Egyedi" << "2";
        QTest::newRow("no default") << "" << "-1" << "-1";
        QTest::newRow("unknown form") << "7." << "1." << "7";
    }
    void formaSzam()
    {
        QFETCH(QString, tarolt);
        QFETCH(QString, alap);
        QFETCH(QString, szam);
        QCOMPARE(MunkalapRiportSzam(tarolt, alap), szam);
    }

    void pdfNev_data()
    {
        QTest::addColumn<QString>("azon");
        QTest::addColumn<QString>("nev");
        QTest::newRow("plain") << "M-2026-0001" << "Munkalap_2026.03.04. 081509_M-2026-0001.pdf";
        QTest::newRow("padded") << "A17        " << "Munkalap_2026.03.04. 081509_A17.pdf";
        QTest::newRow("unsafe characters") << "A/1:2*?\"<>|\\" << "Munkalap_2026.03.04. 081509_A_1_2_______.pdf";
    }
    void pdfNev()
    {
        QFETCH(QString, azon);
        QFETCH(QString, nev);
        QCOMPARE(MunkalapPdfNev(QDateTime(QDate(2026, 3, 4), QTime(8, 15, 9)), azon), nev);
    }

    // A setting whose value is "-1" prints as empty text; any other value prints as stored.
    void beallitasMinuszEgy()
    {
        QCOMPARE(NyomtatottBeallitas(QStringLiteral("-1")), QString());
        QCOMPARE(NyomtatottBeallitas(QStringLiteral("06-1-234")), QStringLiteral("06-1-234"));
    }

    // Form 1 through the PDF button: no dialog, the file in the program's
    // folder; the header with the own company (missing settings print
    // nothing), the chimneys numbered in order with their photos, the items
    // with gross at each item's own rate.
    void altalanosForma()
    {
        // One worksheet with three chimneys: two photos on the first, one photo plus a device with
        // a flue on the second, none on the third, and three items.
        Munkalap(QStringLiteral("M/0001"), QStringLiteral("1."));
        const int k1 = Kemeny(QStringLiteral("M/0001"), QStringLiteral("Nappali kémény"));
        const int k2 = Kemeny(QStringLiteral("M/0001"), QStringLiteral("Konyha kémény"));
        Kemeny(QStringLiteral("M/0001"), QStringLiteral("Fürdő kémény"));
        Fenykep(k1, QStringLiteral("Tetőkép egy"));
        Fenykep(k1, QStringLiteral("Tetőkép kettő"));
        Fenykep(k2, QStringLiteral("Padláskép"));
        tdb->exec(QStringLiteral("insert into keszulek (keszulek_kemeny_azon, keszulek_munkalap_azon, keszulek_megjegyzes,"
                                 " keszulek_fustcsatlakozo_meret) values (?, 'M/0001', 'Gázkazán a pincében', '130')"),
                  {k2});
        // The device id is taken as the highest one, in the same way as Kemeny.
        const int kesz = tdb->scalar(QStringLiteral("select max(keszulek_azon) from keszulek")).toInt();
        tdb->exec(QStringLiteral("insert into keszulek_fustcso (kf_keszulek_azon, kf_munkalap_azon, kf_dn, kf_magassag,"
                                 " kf_vezhossz) values (?, 'M/0001', 'DN130', 2.5, 4)"),
                  {kesz});
        // Worked items: 2×1000 = 2000 net at 5 % gives 2100; 1×1000 with no rate gives 1270 at 27
        // %; 3×10000 = 30000 at 27 % gives 38100; the totals are 33000 net and 41470 gross.
        Tetel(QStringLiteral("M/0001"), QStringLiteral("Béléscső"), 2, 1000, 5, 1);
        Tetel(QStringLiteral("M/0001"), QStringLiteral("Kéményfej"), 1, 1000, QVariant(), 2);
        Tetel(QStringLiteral("M/0001"), QStringLiteral("Szerelés"), 3, 10000, 27, 3);

        const QString pdf = PdfGomb();
        QVERIFY(!pdf.isEmpty());
        QVERIFY(QFileInfo(pdf).fileName().startsWith(QStringLiteral("Munkalap_")));
        QVERIFY(QFileInfo(pdf).fileName().endsWith(QStringLiteral("_M_0001.pdf")));
        QVERIFY(Dialogs::messages().isEmpty());
        QVERIFY(OutputDialogs::shown().isEmpty());
        // The PDF metadata carries a fixed author and subject whatever the own company settings
        // hold.
        QCOMPARE(pdfteszt::info(pdf, QStringLiteral("Author")), QStringLiteral("Brimwell Bt."));
        QCOMPARE(pdfteszt::info(pdf, QStringLiteral("Subject")), QStringLiteral("Automata Pdf generálás szoftverből"));

        const int oldalak = pdfteszt::oldalak(pdf);
        QVERIFY(oldalak >= 3);
        const QString fejlec = Egyszeru(pdfteszt::szoveg(pdf, 1));
        for (const char *v : {"Felmérési adatlap – Árajánlat", "M/0001", "Kéményes Kft.", "9000 Győr, Kossuth u. 2.",
                              "iroda@kemenyes.example", "Kovács & <Béla>", "9021 Győr Fő utca 1.", "2026.03.04. 08:30",
                              "Első sor Második sor"})
            QVERIFY2(fejlec.contains(QString::fromUtf8(v)), v);
        // The first page shows "1/N oldal" with N the real page count.
        QVERIFY2(fejlec.contains(QStringLiteral("1/%1 oldal").arg(oldalak)), qPrintable(fejlec));
        // The phone and homepage settings are missing in this test; "-1" must not show as a
        // separate word in the header.
        QVERIFY(!fejlec.contains(QRegularExpression(QStringLiteral("(^|\\s)-1(\\s|$)"))));

        const QString minden = Egyszeru(pdfteszt::szoveg(pdf));
        const qsizetype e1 = minden.indexOf(QStringLiteral("1. számú kémény Nappali kémény"));
        const qsizetype e2 = minden.indexOf(QStringLiteral("2. számú kémény Konyha kémény"));
        const qsizetype e3 = minden.indexOf(QStringLiteral("3. számú kémény Fürdő kémény"));
        // e1 > 0 also proves the first chimney exists; each later heading must come after the one
        // before.
        QVERIFY2(e1 > 0 && e2 > e1 && e3 > e2, qPrintable(minden));
        QVERIFY(!minden.contains(QStringLiteral("4. számú kémény")));
        // codes by their names, flags as Igen / Nem
        QVERIFY(minden.contains(QStringLiteral("Bélelés munka")));
        QVERIFY(minden.contains(QStringLiteral("Végleges: Igen")));
        QVERIFY(minden.contains(QStringLiteral("Méretezés: Nem")));
        QVERIFY(minden.contains(QStringLiteral("Gázkazán a pincében")));
        QVERIFY(minden.contains(QStringLiteral("DN130 2,5 4")));
        // the photos, expanded from their stored form, with their remarks under the right chimney
        QCOMPARE(pdfteszt::kepekSzama(pdf), 1 + 3); // the logo and the photos
        const qsizetype f1 = minden.indexOf(QStringLiteral("Tetőkép egy"));
        const qsizetype f3 = minden.indexOf(QStringLiteral("Padláskép"));
        // "Tetőkép egy" lies between the headings of chimney 1 and 2 and "Padláskép" between 2 and
        // 3, so each photo remark is printed under its own chimney.
        QVERIFY(f1 > e1 && f1 < e2 && f3 > e2 && f3 < e3);

        // items: gross at the item's rate (5 %), 27 % without one; the labour fee not printed
        const QString tetelek = Egyszeru(pdfteszt::szoveg(pdf, oldalak));
        // The columns read: name, unit price, quantity, unit, rate, net and gross, with a blank as
        // thousands separator.
        QVERIFY2(tetelek.contains(QStringLiteral("Béléscső 1000 2 db 5 2 000 2 100")), qPrintable(tetelek));
        // No rate column appears for the NULL rate, yet the gross still uses 27 %: 1000 × 1.27 =
        // 1270.
        QVERIFY2(tetelek.contains(QStringLiteral("Kéményfej 1000 1 db 1 000 1 270")), qPrintable(tetelek));
        QVERIFY2(tetelek.contains(QStringLiteral("Szerelés 10000 3 db 27 30 000 38 100")), qPrintable(tetelek));
        QVERIFY(tetelek.contains(QStringLiteral("Nettó összesen: 33 000 Ft")));
        QVERIFY(tetelek.contains(QStringLiteral("Bruttó összesen: 41 470 Ft")));
        // The labour fee 999 stored on every item must not be printed.
        QVERIFY(!tetelek.contains(QStringLiteral("999")));
        QVERIFY(tetelek.contains(QStringLiteral("Kelt: 2026.05.06.")));
    }

    // Without chimneys the photo section has nothing in it, not even the
    // photos of other worksheets' chimneys.
    void kemenyNelkulNincsFenykep()
    {
        Munkalap(QStringLiteral("M0002"), QStringLiteral("1."));
        Munkalap(QStringLiteral("Z0009"), QStringLiteral("1."));
        // This photo belongs to a chimney of another worksheet, so it must not be printed for
        // M0002.
        Fenykep(Kemeny(QStringLiteral("Z0009"), QStringLiteral("Másik munkalapé")), QStringLiteral("Idegen kép"));
        // Chimney id 0 belongs to no chimney; this photo must not be printed either.
        Fenykep(0, QStringLiteral("Gazdátlan kép"));
        const QString pdf = PdfGomb();
        QVERIFY(!pdf.isEmpty());
        const QString minden = pdfteszt::szoveg(pdf);
        QVERIFY(!minden.contains(QStringLiteral("számú kémény")));
        // Both photo remarks contain "kép", so this checks that neither of them, nor any photo
        // caption, is printed.
        QVERIFY(!minden.contains(QStringLiteral("kép")));
        // Only the logo picture remains.
        QCOMPARE(pdfteszt::kepekSzama(pdf), 1);
    }

    // An empty stored form takes the setting AlapertelmezettMunkalap; without
    // that setting (and for numbers other than 1, 2, 5) nothing is printed
    // and nothing is said.
    void uresFormaAlapertelmezett_data()
    {
        QTest::addColumn<QString>("tarolt");
        QTest::addColumn<QString>("alap"); // empty: the setting does not exist
        QTest::addColumn<QString>("cim");  // empty: nothing printed
        QTest::newRow("default form 2") << "" << "2." << "Adatfelvételi űrlap";
        // Form 5 is told apart by its "magass." caption, one of the device captions the chimney
        // and device below make appear.
        QTest::newRow("default form 5") << "" << "5." << "magass.";
        QTest::newRow("stored wins") << "1." << "2." << "Felmérési adatlap";
        QTest::newRow("no default") << "" << "" << "";
        QTest::newRow("form 6") << "6." << "1." << "";
        QTest::newRow("form 0") << "0." << "1." << "";
    }
    void uresFormaAlapertelmezett()
    {
        QFETCH(QString, tarolt);
        QFETCH(QString, alap);
        QFETCH(QString, cim);
        Munkalap(QStringLiteral("M0003"), tarolt);
        // a device, so that the device captions of the form show
        tdb->exec(QStringLiteral("insert into keszulek (keszulek_kemeny_azon, keszulek_munkalap_azon) values (?, 'M0003')"),
                  {Kemeny(QStringLiteral("M0003"), QStringLiteral("Egyetlen"))});
        // An empty alap leaves the setting absent, as init deleted it.
        if (!alap.isEmpty())
            Beallitas(QStringLiteral("AlapertelmezettMunkalap"), alap);
        auto w = Ablak();
        w->PdfKeszites();
        const QStringList pdfek = PdfAllomanyok();
        QVERIFY(Dialogs::messages().isEmpty());
        // When nothing should print, the tests expect no file and also no message.
        if (cim.isEmpty()) {
            QVERIFY(pdfek.isEmpty());
            return;
        }
        QCOMPARE(pdfek.size(), 1);
        QVERIFY(pdfteszt::szoveg(QDir(programDir.path()).filePath(pdfek.first())).contains(cim));
    }

    // Form 2: one portrait page with the worksheet's data in a table.
    void adatfelveteliUrlap()
    {
        Munkalap(QStringLiteral("M0004"), QStringLiteral("2."));
        const QString pdf = PdfGomb();
        QVERIFY(!pdf.isEmpty());
        QCOMPARE(pdfteszt::oldalak(pdf), 1);
        const QString t = Egyszeru(pdfteszt::szoveg(pdf));
        for (const char *v : {"Adatfelvételi űrlap", "Kéményes Kft.", "M0004", "Név Kovács & <Béla>",
                              "Cím 9021 Győr Fő utca 1.", "Kéménybélelés oka Új kazán",
                              "Kijutás a tetőre biztosított lesz? Nem", "Adatfelvitel ideje: 2026.03.04. 08:30",
                              "Minden más: Első sor Második sor"})
            QVERIFY2(t.contains(QString::fromUtf8(v)), v);
        const QString size = pdfteszt::info(pdf, QStringLiteral("Page size"));
        // 595 points is the width of an A4 page in portrait (595×842).
        QVERIFY2(size.startsWith(QStringLiteral("595")), qPrintable(size)); // A4 portrait
    }

    // Form 5: the chimneys in large letters, without photos.
    void nagyBetusForma()
    {
        Munkalap(QStringLiteral("M0005"), QStringLiteral("5."));
        Fenykep(Kemeny(QStringLiteral("M0005"), QStringLiteral("Nagy kémény")), QStringLiteral("Nem látszó kép"));
        const QString pdf = PdfGomb();
        QVERIFY(!pdf.isEmpty());
        const QString t = Egyszeru(pdfteszt::szoveg(pdf));
        QVERIFY(t.contains(QStringLiteral("1. számú kémény Nagy kémény")));
        QVERIFY(!t.contains(QStringLiteral("Nem látszó kép")));
        QVERIFY(!t.contains(QStringLiteral("fényképek")));
        // Form 5 prints no photos: the only picture is the logo.
        QCOMPARE(pdfteszt::kepekSzama(pdf), 1);
    }

    // "Megtekintés F9" opens the preview, "Nyomtatas" the page set-up and
    // print dialogs before printing; neither writes a file of its own.
    void elonezetEsNyomtato_data()
    {
        QTest::addColumn<int>("cel");
        QTest::addColumn<QList<OutputDialogs::Kind>>("parbeszedek");
        QTest::newRow("preview") << 2 << QList<OutputDialogs::Kind>{OutputDialogs::Kind::Preview};
        QTest::newRow("printer") << 1 << QList<OutputDialogs::Kind>{OutputDialogs::Kind::PageSetup, OutputDialogs::Kind::PrintSetup};
    }
    void elonezetEsNyomtato()
    {
        QFETCH(int, cel);
        QFETCH(QList<OutputDialogs::Kind>, parbeszedek);
        Munkalap(QStringLiteral("M0006"), QStringLiteral("1."));
        Kemeny(QStringLiteral("M0006"), QStringLiteral("Előnézeti kémény"));
        QTemporaryDir ki;
        const QString pdf = ki.filePath(QStringLiteral("ki.pdf"));
        // Instead of real dialogs, every dialog is answered by setting the printer to write a PDF
        // into a temporary folder, so the preview and printer output can be read as text.
        OutputDialogs::setTestHandler([&](OutputDialogs::Kind, QPrinter *p) {
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(pdf);
            return true;
        });
        auto w = Ablak();
        // 2 selects the preview and any other value the printer, as in the data rows.
        if (cel == 2)
            w->Megtekintes();
        else
            w->Nyomtatas();
        QCOMPARE(OutputDialogs::shown(), parbeszedek);
        QVERIFY(Egyszeru(pdfteszt::szoveg(pdf)).contains(QStringLiteral("1. számú kémény Előnézeti kémény")));
        // Neither path writes into the program's folder.
        QVERIFY(PdfAllomanyok().isEmpty());
    }

    // Each form of a full worksheet against its golden rendering (first
    // page, 40 dpi, a few per cent of the pixels may differ: fonts and
    // anti-aliasing). FUMARO_UPDATE_GOLDEN=1 writes the renderings anew;
    // FUMARO_SHOTS=<folder> keeps the PDFs and every page as PNG for a look.
    void mintaOldalak_data()
    {
        QTest::addColumn<QString>("forma");
        QTest::newRow("form 1") << "1.";
        QTest::newRow("form 2") << "2.";
        QTest::newRow("form 5") << "5.";
    }
    void mintaOldalak()
    {
        QFETCH(QString, forma);
        // These two settings are removed again by the next init.
        Beallitas(QStringLiteral("Sajat_telefon"), QStringLiteral("+36 96 123 456"));
        Beallitas(QStringLiteral("Sajat_honlap"), QStringLiteral("www.kemenyes.example"));
        Munkalap(QStringLiteral("MINTA-01"), forma);
        tdb->exec(QStringLiteral("update munkalap set munkalap_ugyintezo_nev='Szabó Éva', munkalap_ugyintezo_telefon='06-20-222',"
                                 " munkalap_egyeb_elerhetoseg='Délután hívható', munkalap_kapucsengo='12-es csengő',"
                                 " munkalap_datum_felmeres='2026-03-10 10:00:00', munkalap_datum_kivitelezes='2026-04-01'"));
        // Two chimneys, each with five photos and one device with a flue, so form 1 runs over
        // several pages.
        for (int i = 1; i <= 2; ++i) {
            const int k = Kemeny(QStringLiteral("MINTA-01"), QStringLiteral("Kémény %1").arg(i));
            for (int f = 1; f <= 5; ++f)
                Fenykep(k, QStringLiteral("Fénykép %1/%2").arg(i).arg(f));
            tdb->exec(QStringLiteral("insert into keszulek (keszulek_kemeny_azon, keszulek_munkalap_azon, keszulek_megjegyzes,"
                                     " keszulek_fustcsatlakozo_meret, keszulek_bekotesi_magassag) values (?, 'MINTA-01', 'Kazán', '130', 1.2)"),
                      {k});
            const int kesz = tdb->scalar(QStringLiteral("select max(keszulek_azon) from keszulek")).toInt();
            tdb->exec(QStringLiteral("insert into keszulek_fustcso (kf_keszulek_azon, kf_munkalap_azon, kf_dn, kf_magassag,"
                                     " kf_vezhossz) values (?, 'MINTA-01', 'DN130', 2.5, 4)"),
                      {kesz});
        }
        // Item t has quantity t, price 1000·t and 27 % when t is odd, 5 % when even: item 3 is 3 ×
        // 3000 at 27 %.
        for (int t = 1; t <= 6; ++t)
            Tetel(QStringLiteral("MINTA-01"), QStringLiteral("Tétel %1").arg(t), t, 1000 * t, t % 2 ? QVariant(27) : QVariant(5), t);

        TMunkalapNyomtatasAdatok adatok;
        adatok.Nyit(QStringLiteral("MINTA-01"));
        // The report is built from the data set directly, not through the window; the empty
        // default means the form number comes from forma alone.
        const auto riport = MunkalapRiport(MunkalapRiportSzam(forma, {}), adatok);
        QVERIFY(riport);
        const QString mappa = qEnvironmentVariable("FUMARO_SHOTS");
        QTemporaryDir tmp;
        // "1." gives "forma1", matching the golden file name "forma1-1.png".
        const QString nev = QStringLiteral("forma%1").arg(forma.left(1));
        const QString pdf = QDir(mappa.isEmpty() ? tmp.path() : mappa).filePath(nev + QStringLiteral(".pdf"));
        QString hiba;
        QVERIFY2(riport->printToPdf(pdf, &hiba), qPrintable(hiba));
        // With FUMARO_SHOTS set, every page is also kept as a PNG at 80 dpi beside the PDF.
        if (!mappa.isEmpty())
            for (int o = 1; o <= pdfteszt::oldalak(pdf); ++o)
                pdfteszt::kep(pdf, o, 80).save(QDir(mappa).filePath(QStringLiteral("%1-%2.png").arg(nev).arg(o)));
        const QImage kep = pdfteszt::kep(pdf, 1, 40);
        QVERIFY(!kep.isNull());
        const QString arany = TestDatabase::sourceDir() + QStringLiteral("/tests/reports/golden/%1-1.png").arg(nev);
        // With the update variable set the new rendering is saved first, so the comparison below
        // then passes against itself.
        if (qEnvironmentVariableIsSet("FUMARO_UPDATE_GOLDEN"))
            QVERIFY(kep.save(arany));
        const double elteres = pdfteszt::elteres(kep, QImage(arany));
        // elteres is a fraction: 0.03 allows 3 % of the pixels to differ.
        QVERIFY2(elteres < 0.03, qPrintable(QStringLiteral("%1 % of the pixels differ").arg(elteres * 100)));
    }

    void nincsMunkalap()
    {
        // No worksheet row exists: each of the two actions gives its own "Nincs adat!" message and
        // neither writes a file or opens an output dialog.
        auto w = Ablak();
        w->PdfKeszites();
        w->Megtekintes();
        QCOMPARE(Dialogs::messages().size(), 2);
        QCOMPARE(Dialogs::messages().first().text, QStringLiteral("Nincs adat!"));
        QVERIFY(PdfAllomanyok().isEmpty());
        QVERIFY(OutputDialogs::shown().isEmpty());
    }
};

// Creates the application object and runs every private slot of the class as a test.
QTEST_MAIN(TstMunkalapNyomtat)
#include "tst_munkalapnyomtat.moc"
