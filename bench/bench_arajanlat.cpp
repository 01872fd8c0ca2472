// The price quote of a worksheet with 200 items in 20 item groups (grouping
// numbers shared by pairs of groups) written to a PDF file: the whole print
// (header and footer row, items, layout, PDF), best of three.
//   bench_arajanlat [file]   (the file keeps the document)
#include "adatteszt.h"
#include "benchdatabase.h"
#include "testdatabase.h"

#include "data/aktfelhasznalo.h"
#include "db/sqldataset.h"
#include "widgets/dialogs.h"
#include "worksheets/arajanlat.h"
#include "worksheets/munkalapadatok.h"
#include "worksheets/tmunkalapform.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

// main creates a throwaway test database and fills one worksheet, 'B001', with 20 groups of 10
// items. It makes sure the two settings rows passed to ArajanlatNyomtat exist, then prints the
// same quote to one PDF path three times. It reports the fastest run, the page count that pdfinfo
// reads and the file size. A database that fails to open, or a print that returns false, ends the
// program with exit code 1.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int csoportok = 20, tetelekCsoportonkent = 10;
    QTemporaryDir dir;
    // The variable is set before the form and the print are built, so both see the temporary path.
    // The directory and everything written into it are removed when dir goes out of scope at the
    // end of main.
    qputenv("FUMARO_PROGRAM_DIR", dir.path().toUtf8());
    // The test-mode handler returns true for every message, so any question asked during the
    // prints gets a yes without a person.
    ui::Dialogs::setTestMode([](const ui::Dialogs::Message &) { return true; });

    TestDatabase tdb(QStringLiteral("bench_arajanlat"));
    if (!tdb.isValid()) {
        fprintf(stderr, "%s\n", qPrintable(tdb.error()));
        return 1;
    }
    MyConnectionTesztre(tdb);
    AktFelhasznalo.Azon = 1;
    felhasznalo_azon = 1;

    tdb.exec(QStringLiteral("insert into munkalap (munkalap_azon, munkalap_fazis, munkalap_cegnev, munkalap_iranyitoszam,"
                            " munkalap_varos, munkalap_utca) values ('B001', 'Ajanlat', 'Kovács', '1111', 'Budapest', 'Fő utca 1')"));
    for (int c = 0; c < csoportok; ++c) {
        // c / 2 is integer division, so mtcs_csoport runs 0,0,1,1,…,9,9. Groups 1 and 2 share 0,
        // and groups 19 and 20 share 9.
        tdb.exec(QStringLiteral("insert into munkalap_tetel_csoport (mtcs_munkalap_azon, mtcs_megnevezes, mtcs_lablec, mtcs_csoport)"
                                " values ('B001', ?, ?, ?)"),
                 {QStringLiteral("Csoport %1").arg(c + 1), QStringLiteral("A %1. csoport lábléce").arg(c + 1), c / 2});
        // The highest key is the group just inserted. This holds only while nothing else inserts
        // into munkalap_tetel_csoport between the two statements.
        const qlonglong cs = tdb.scalar(QStringLiteral("select max(mtcs_autoinc) from munkalap_tetel_csoport")).toLongLong();
        // For t = 0…9 the unit price is 1000…10000 and the labour 0…4500. The quantity cycles
        // 1,2,3,1,…, so t = 4 gives 5000, 2000 and 2.
        for (int t = 0; t < tetelekCsoportonkent; ++t)
            tdb.exec(QStringLiteral("insert into munkalap_tetelek (mt_munkalap_azon, mt_tetelcsoport_azon, mt_sorrend,"
                                    " mt_Termek_Megnevezes, mt_Termek_egysegar, mt_Termek_munkadij, mt_mennyiseg,"
                                    " mt_Termek_MennyisegiEgyseg, mt_Termek_AfaKulcs) values ('B001', ?, ?, ?, ?, ?, ?, 'db', 27)"),
                     {cs, t, QStringLiteral("Tétel %1/%2 saválló bélelőcső").arg(c + 1).arg(t + 1), 1000 * (t + 1), 500 * t,
                      t % 3 + 1});
    }
    // min() over no rows is NULL, and toInt() turns it into 0. The string "0" therefore marks a
    // missing setting.
    const QString fejlec = QString::number(
        tdb.scalar(QStringLiteral("select min(beallitasok_azon) from beallitasok where beallitasok_megnevezes = 'Árajánlat fejlécek'")).toInt());
    const QString lablec = QString::number(
        tdb.scalar(QStringLiteral("select min(beallitasok_azon) from beallitasok where beallitasok_megnevezes = 'Árajánlat láblécek'")).toInt());
    // Both rows are inserted when either one is missing. If one name then has two rows, min()
    // still picks the lower key.
    if (fejlec == QLatin1String("0") || lablec == QLatin1String("0")) {
        tdb.exec(QStringLiteral("insert into beallitasok (beallitasok_csoport_azon, beallitasok_megnevezes, beallitasok_ertek) values"
                                " (4, 'Árajánlat fejlécek', '<p>Tisztelt #nev#! Címe: #cim#</p>'),"
                                " (5, 'Árajánlat láblécek', '<p>Az árajánlat 30 napig érvényes.</p>')"));
    }
    // The ids are looked up by name after the possible insert. Because the lookups are made in the
    // argument list of the timed call, their two queries are counted in each run's time.
    const auto azon = [&tdb](const char *nev) {
        return QString::number(tdb.scalar(QStringLiteral("select min(beallitasok_azon) from beallitasok"
                                                         " where beallitasok_megnevezes = ?"),
                                          {QString::fromUtf8(nev)}).toInt());
    };

    TMunkalapForm form;
    form.CheckBoxOsszesRekord->click();
    form.Adatok->MunkalapQuery->locate(QStringLiteral("munkalap_azon"), QStringLiteral("B001"));

    const QString pdf = dir.filePath(QStringLiteral("arajanlat.pdf"));
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
        // The previous file is removed first, so the size and page count printed at the end belong
        // to the last run.
        QFile::remove(pdf);
        // The file answer is handed again before every print, one per run, so each save goes to
        // pdf.
        ui::Dialogs::setFileAnswers({pdf});
        QElapsedTimer t;
        t.start();
        const bool ok = ArajanlatNyomtat(&form, QStringLiteral("pdf"), QStringLiteral("3"), azon("Árajánlat fejlécek"),
                                         azon("Árajánlat láblécek"));
        // best starts at 1e9, so the first run always replaces it.
        best = std::min(best, ms(t));
        if (!ok) {
            fprintf(stderr, "no quote written\n");
            return 1;
        }
    }
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished();
    QString oldalak;
    // Only a line beginning "Pages:" is used, and mid(6) drops those six characters. If pdfinfo is
    // missing or prints no such line, oldalak stays empty and the count prints blank.
    for (const QString &s : QString::fromUtf8(info.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (s.startsWith(QLatin1String("Pages:")))
            oldalak = s.mid(6).trimmed();
    // QFile::size() is a qint64, printed with %lld.
    printf("quote to PDF, %d items in %d groups: %.0f ms (best of 3), %s pages, %lld bytes\n", csoportok * tetelekCsoportonkent,
           csoportok, best, qPrintable(oldalak), QFile(pdf).size());
    // bench_arajanlat <file>: keeps the document to look at
    if (argc > 1)
        QFile::copy(pdf, QString::fromLocal8Bit(argv[1]));
    return 0;
}
