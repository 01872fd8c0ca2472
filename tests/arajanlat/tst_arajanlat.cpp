// The price quote as the user prints it from the worksheet window: header and
// footer chosen in the pickers, the PDF written through the file dialog, and
// the document read back through its text.

#include "adatteszt.h"
#include "arajanlatteszt.h"

#include "data/aktfelhasznalo.h"
#include "data/komponensszovegek.h"
#include "db/sqldataset.h"
#include "reports/outputdialogs.h"
#include "widgets/dialogs.h"
#include "worksheets/arajanlat.h"
#include "worksheets/munkalapadatok.h"
#include "worksheets/tmunkalapform.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using ui::Dialogs;

namespace {

// The amounts that follow a caption on the page, in order ("12 345 Ft" -> 12345).
QList<qlonglong> Osszegek(const QString &szoveg, const QString &felirat)
{
    // Osszegek escapes the caption so its characters match literally, then collects every amount
    // that follows it. The digit run must start with a digit and may contain the spaces used as
    // thousands separators. For example, "Összesen: 12 345 Ft" captures "12 345", the spaces are
    // removed, and 12345 is returned. A caption that does not occur gives an empty list.
    QList<qlonglong> out;
    // Because of \s*, the amount may sit on the next line of the extracted text. The greedy [0-9
    // ]* backtracks to leave the single space that " Ft" needs, so the captured text never ends in
    // a space.
    const QRegularExpression re(QRegularExpression::escape(felirat) + QStringLiteral("\\s*([0-9][0-9 ]*) Ft"));
    for (auto it = re.globalMatch(szoveg); it.hasNext();)
        out << it.next().captured(1).remove(QLatin1Char(' ')).toLongLong();
    return out;
}

} // namespace

class TstArajanlat : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> tdb;
    // The temporary folder serves as the program directory given to AblakTesztKornyezet. The logo
    // and every PDF are written into it.
    QTemporaryDir programDir;
    // The form is created only after the test data is inserted, and it is reset in
    // cleanupTestCase.
    std::unique_ptr<TMunkalapForm> ablak;

    // Csoport inserts a group for worksheet Q001 and returns its key as the largest autoinc. This
    // relies on no other insert happening in between. Groups that share the grouping number are
    // summed together on the quote.
    qlonglong Csoport(const QString &nev, int csoport, const QString &lablec)
    {
        tdb->exec(QStringLiteral("insert into munkalap_tetel_csoport (mtcs_munkalap_azon, mtcs_megnevezes, mtcs_lablec,"
                                 " mtcs_csoport) values ('Q001', ?, ?, ?)"),
                  {nev, lablec, csoport});
        return tdb->scalar(QStringLiteral("select max(mtcs_autoinc) from munkalap_tetel_csoport")).toLongLong();
    }
    // Tetel inserts an item. Material is unit price times quantity, and labour is labour fee times
    // quantity. An empty QVariant for the VAT rate is stored as NULL.
    void Tetel(qlonglong csoport, int sorrend, const QString &nev, double ar, double dij, double menny,
               const QVariant &afa)
    {
        tdb->exec(QStringLiteral("insert into munkalap_tetelek (mt_munkalap_azon, mt_tetelcsoport_azon, mt_sorrend,"
                                 " mt_Termek_Megnevezes, mt_Termek_egysegar, mt_Termek_munkadij, mt_mennyiseg,"
                                 " mt_Termek_MennyisegiEgyseg, mt_Termek_AfaKulcs) values ('Q001', ?, ?, ?, ?, ?, ?, 'db', ?)"),
                  {csoport, sorrend, nev, ar, dij, menny, afa});
    }

    // Prints form `szam` of the worksheet to a PDF and gives back its text.
    QString Pdf(const QString &szam, const QString &nev)
    {
        // harmasNyomtatvany reads the file back under this same name to check its metadata and
        // pictures.
        const QString fajl = programDir.filePath(nev + QStringLiteral(".pdf"));
        // ArajanlatPdf returns the printed text. Empty text means nothing was printed, and the
        // early return then skips the page images.
        const QString szoveg = ArajanlatPdf(ablak.get(), fajl, szam);
        if (szoveg.isEmpty())
            return {};
        // When FUMARO_SHOTS names a folder, each PDF is also rendered to 60 dpi PNG pages there,
        // using nev as the prefix. The call blocks, and its exit code is ignored.
        const QString kepek = qEnvironmentVariable("FUMARO_SHOTS");
        if (!kepek.isEmpty())
            QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                                           fajl, QDir(kepek).filePath(nev)});
        return szoveg;
    }

private slots:
    void initTestCase()
    {
        // Every later step, including the form's construction, needs this database.
        tdb = AblakTesztKornyezet(QStringLiteral("arajanlat"), programDir);
        REQUIRE_TEST_DB(*tdb);
        TesztFelhasznaloBejelentkezve();

        // The header uses lowercase placeholders, which are replaced, and one capital #NEV#, which
        // must survive unchanged. The footer pulls in the remark, which holds rich-text
        // characters.
        FejlecLablecBeir(*tdb, QStringLiteral("<p>Üdvözlöm #nev#, #cim#</p><p>Marad: #NEV#</p>"),
                         QStringLiteral("<p>Lábléc: #megjegyzes#</p>"));
        tdb->exec(QStringLiteral("insert into munkalap (munkalap_azon, munkalap_fazis, munkalap_cegnev, munkalap_iranyitoszam,"
                                 " munkalap_varos, munkalap_utca, munkalap_megjegyzes) values"
                                 " ('Q001', 'Ajanlat', 'Kovács', '1111', 'Budapest', 'Fő utca 1', 'a <b> & c')"));
        // groups 1 and 2 share the grouping number and follow each other; group 3 has its own
        const qlonglong a = Csoport(QStringLiteral("Bélelés"), 1, QStringLiteral("A bélelés lábléce"));
        const qlonglong b = Csoport(QStringLiteral("Szerelvények"), 1, QString());
        const qlonglong c = Csoport(QStringLiteral("Kiszállás"), 2, QString());
        Tetel(a, 1, QStringLiteral("Saválló cső"), 10000, 2000, 3, 27);   // 30000 + 6000
        Tetel(a, 2, QStringLiteral("Könyökidom"), 5000, 1000, 2, 27);     // 10000 + 2000
        Tetel(b, 1, QStringLiteral("Tisztítóajtó"), 8000, 0, 1, 5);       // 8000
        Tetel(c, 1, QStringLiteral("Kiszállási díj"), 0, 15000, 1, QVariant()); // 15000, no VAT rate: 27 %

        // the logo the title shows, from the program's folder
        QImage logo(600, 80, QImage::Format_RGB32);
        // The logo is one flat colour. kepekSzama later expects exactly one picture in the PDF,
        // and this logo is that picture.
        logo.fill(QColor(40, 90, 160));
        QVERIFY(logo.save(programDir.filePath(QStringLiteral("logo.jpg")), "JPG"));

        ablak = std::make_unique<TMunkalapForm>();
        ablak->show();
        // The locate must succeed after the click. That leaves Q001 as the current worksheet row
        // for every print that follows.
        ablak->CheckBoxOsszesRekord->click();
        QVERIFY(ablak->Adatok->MunkalapQuery->locate(QStringLiteral("munkalap_azon"), QStringLiteral("Q001")));
    }

    void cleanupTestCase() { ablak.reset(); }

    void init()
    {
        // The hidden-total flag is reset before each test, so vegosszesenElrejtve's true setting
        // cannot leak into the others. Dialog messages and file answers are cleared for the same
        // reason.
        Dialogs::clear();
        ablak->VegosszesentElrejt = false;
    }

    // Form 3: header with the worksheet's values (a capital placeholder stays),
    // the salutation, both price columns, group and outer sums, grand totals.
    void harmasNyomtatvany()
    {
        const QString t = Pdf(QStringLiteral("3"), QStringLiteral("arajanlat-3"));
        // If the check fails, the failure report shows the last message dialog's text, which
        // explains why nothing was printed.
        QVERIFY2(!t.isEmpty(), qPrintable(Dialogs::messages().isEmpty() ? QString() : Dialogs::messages().last().text));
        QVERIFY(t.contains(QStringLiteral("Üdvözlöm Kovács, 1111 Budapest Fő utca 1")));
        QVERIFY(t.contains(QStringLiteral("Marad: #NEV#")));
        QVERIFY(t.contains(QStringLiteral("Tisztelt Kovács!")));
        QVERIFY(t.contains(QStringLiteral("Lábléc: a <b> & c")));
        QVERIFY(t.contains(QStringLiteral("Q001")));
        QVERIFY(t.contains(QStringLiteral("Munkadíj összesen")));
        QVERIFY(t.contains(QStringLiteral("A bélelés lábléce")));
        // The quantity and its unit come out run together in the text.
        QVERIFY(t.contains(QStringLiteral("3db")));
        // inner groups: material + labour each
        QCOMPARE(Osszegek(t, QStringLiteral("Összesen:")).mid(0, 1), QList<qlonglong>{48000});
        // the two groups with grouping number 1 are summed together, the third alone
        QCOMPARE(t.count(QStringLiteral("Csoportok összesítése:")), 2);
        const QList<qlonglong> osszes = Osszegek(t, QStringLiteral("Összesen:"));
        // Groups Bélelés and Szerelvények give 48000 + 8000 = 56000, and Kiszállás stands alone at
        // 15000.
        QVERIFY2(osszes.contains(56000) && osszes.contains(15000), qPrintable(t));
        // Material is 30000 + 10000 + 8000 = 48000. Labour is 6000 + 2000 + 15000 = 23000.
        // Together they make the 71000 net total.
        QCOMPARE(Osszegek(t, QStringLiteral("Nettó anyagdíj végösszesen:")), QList<qlonglong>{48000});
        QCOMPARE(Osszegek(t, QStringLiteral("Nettó munkadíj végösszesen:")), QList<qlonglong>{23000});
        QCOMPARE(Osszegek(t, QStringLiteral("Nettó végösszesen:")), QList<qlonglong>{71000});
        // 48000 * 1.27 + 8000 * 1.05 + 15000 * 1.27
        QCOMPARE(Osszegek(t, QStringLiteral("Bruttó végösszesen:")), QList<qlonglong>{88410});
        const QString fajl = programDir.filePath(QStringLiteral("arajanlat-3.pdf"));
        // Checks the Subject field of the PDF's document info.
        QCOMPARE(pdfteszt::info(fajl, QStringLiteral("Subject")), QStringLiteral("Brimwell PDF export"));
        // one picture: the logo
        QCOMPARE(pdfteszt::kepekSzama(fajl), 1);
    }

    // Form 4: no labour column or labour total; the group total is material only.
    void negyesNyomtatvany()
    {
        const QString t = Pdf(QStringLiteral("4"), QStringLiteral("arajanlat-4"));
        QVERIFY(!t.isEmpty());
        QVERIFY(!t.contains(QStringLiteral("Munkadíj")));
        QVERIFY(t.contains(QStringLiteral("Anyagdíj összesen")));
        // On form 4 the Bélelés group total is material only: 30000 + 10000 = 40000.
        QCOMPARE(Osszegek(t, QStringLiteral("Összesen:")).mid(0, 1), QList<qlonglong>{40000});
        // The first item's labour of 6000 must appear nowhere, neither as a cell nor inside a sum.
        QVERIFY(!t.contains(QStringLiteral("6 000 Ft")));
        // the grand total still names the labour
        QCOMPARE(Osszegek(t, QStringLiteral("Nettó munkadíj végösszesen:")), QList<qlonglong>{23000});
    }

    // "Végösszesent elrejt": no grand-total box.
    void vegosszesenElrejtve()
    {
        ablak->VegosszesentElrejt = true;
        const QString t = Pdf(QStringLiteral("3"), QStringLiteral("arajanlat-rejtett"));
        QVERIFY(!t.isEmpty());
        // The lowercase word is part of all four grand-total captions, so this one check covers
        // every one of them.
        QVERIFY(!t.contains(QStringLiteral("végösszesen")));
        QVERIFY(t.contains(QStringLiteral("Csoportok összesítése:")));
    }

    // A customer name with rich-text characters prints as typed, in the
    // header and in the salutation alike.
    void nevJelekkel()
    {
        // This name carries the characters that rich text would interpret. The query is refreshed
        // so the form reads the new value.
        tdb->exec(QStringLiteral("update munkalap set munkalap_cegnev = 'Kő & <Fia> Kft.' where munkalap_azon = 'Q001'"));
        ablak->Adatok->MunkalapQuery->refresh();
        const QString t = Pdf(QStringLiteral("3"), QStringLiteral("arajanlat-jelek"));
        // The original name is restored before any check, so a failing check cannot leave the
        // later tests with the changed name.
        tdb->exec(QStringLiteral("update munkalap set munkalap_cegnev = 'Kovács' where munkalap_azon = 'Q001'"));
        ablak->Adatok->MunkalapQuery->refresh();
        QVERIFY(t.contains(QStringLiteral("Üdvözlöm Kő & <Fia> Kft., 1111")));
        QVERIFY(t.contains(QStringLiteral("Tisztelt Kő & <Fia> Kft.!")));
    }

    // The screen goes through the preview, the printer through the page set-up
    // and print dialogs; a cancelled print dialog prints nothing.
    void kepernyoEsNyomtato_data()
    {
        QTest::addColumn<QString>("cel");
        QTest::addColumn<bool>("elfogad");
        QTest::addColumn<QList<reports::OutputDialogs::Kind>>("parbeszedek");
        using K = reports::OutputDialogs::Kind;
        // The screen target only shows the preview. The printer target asks for page set-up and
        // then for the print dialog.
        QTest::newRow("screen") << "kepernyo" << true << QList<K>{K::Preview};
        QTest::newRow("printer") << "nyomtato" << true << QList<K>{K::PageSetup, K::PrintSetup};
        // When the handler refuses the page set-up, the print dialog is never reached and no file
        // is written.
        QTest::newRow("printer, cancelled") << "nyomtato" << false << QList<K>{K::PageSetup};
    }
    void kepernyoEsNyomtato()
    {
        QFETCH(QString, cel);
        QFETCH(bool, elfogad);
        QFETCH(QList<reports::OutputDialogs::Kind>, parbeszedek);
        const QString fajl = programDir.filePath(QStringLiteral("nyomtato.pdf"));
        // Removing the file first means the existence check reflects this row alone.
        QFile::remove(fajl);
        reports::OutputDialogs::clear();
        // The handler redirects every printer to a PDF file, which turns a print into a file that
        // can be checked. It captures locals by reference, which is valid only because it is
        // cleared before they go out of scope.
        reports::OutputDialogs::setTestHandler([&](reports::OutputDialogs::Kind, QPrinter *p) {
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(fajl);
            return elfogad;
        });
        // Prepares the header and footer pickers that the print start opens. fejlecLablecNelkul
        // checks their titles.
        FejlecLablecValaszt();
        ArajanlatNyomtatasInditas(ablak.get(), cel, QStringLiteral("3"));
        // The handler is cleared before the comparisons, so a failed comparison cannot leave a
        // handler behind that refers to dead locals.
        reports::OutputDialogs::setTestHandler({});
        QCOMPARE(reports::OutputDialogs::shown(), parbeszedek);
        QCOMPARE(QFile::exists(fajl), elfogad);
        if (elfogad)
            QVERIFY(pdfteszt::szoveg(fajl).contains(QStringLiteral("Tisztelt Kovács!")));
    }

    // The pickers' titles; without a header or footer row a message instead of a quote.
    void fejlecLablecNelkul()
    {
        QStringList cimek;
        // The picker titles are collected in the order they are opened: header first, then footer.
        FejlecLablecValaszt(&cimek);
        Dialogs::setFileAnswers({programDir.filePath(QStringLiteral("cimek.pdf"))});
        ArajanlatNyomtatasInditas(ablak.get(), QStringLiteral("pdf"), QStringLiteral("3"));
        QCOMPARE(cimek, (QStringList{QStringLiteral("Válassza ki a riport fejlécét:"),
                                     QStringLiteral("Válassza ki a riport láblécét:")}));

        // Renaming the footer setting rows leaves no footer to choose. They are renamed back
        // before the checks run.
        tdb->exec(QStringLiteral("update beallitasok set beallitasok_megnevezes = 'x' where beallitasok_megnevezes = 'Árajánlat láblécek'"));
        Dialogs::clear();
        Dialogs::setFileAnswers({programDir.filePath(QStringLiteral("nincs.pdf"))});
        ArajanlatNyomtatasInditas(ablak.get(), QStringLiteral("pdf"), QStringLiteral("3"));
        tdb->exec(QStringLiteral("update beallitasok set beallitasok_megnevezes = 'Árajánlat láblécek' where beallitasok_megnevezes = 'x'"));
        QVERIFY(!QFile::exists(programDir.filePath(QStringLiteral("nincs.pdf"))));
        // A print without a footer produces exactly one message and no PDF.
        QCOMPARE(Dialogs::messages().size(), 1);
        QVERIFY(Dialogs::messages().first().text.startsWith(QStringLiteral("Nincs árajánlat lábléc")));
    }
};

QTEST_MAIN(TstArajanlat)
#include "tst_arajanlat.moc"
