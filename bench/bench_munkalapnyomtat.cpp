// The worksheet document (form 1) as a PDF file for a worksheet with 10
// chimneys and 40 photos (camera-sized JPEG pictures, stored compressed as the
// photo data set writes them), a device per chimney and 30 items: the print
// data sets opened and the file written, best of three runs; and the same
// split into its parts (reading, laying out, painting to PDF).
#include "adatteszt.h"
#include "benchdatabase.h"
#include "testdatabase.h"

#include "data/aktfelhasznalo.h"
#include "data/kapcsolat.h"
#include "reports/report.h"
#include "reports/rendereddocument.h"
#include "worksheets/munkalapnyomtat.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// A 1600 x 1200 picture with detail enough to make a camera-sized JPEG.
QByteArray photo(int seed)
{
    // Red follows x and the seed, green follows y plus a random 0…39, and blue follows x + y. The
    // noise keeps the JPEG large, and the fixed seed gives the same picture for the same seed
    // every time.
    QImage img(1600, 1200, QImage::Format_RGB32);
    QRandomGenerator rnd(seed);
    for (int y = 0; y < img.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            line[x] = qRgb((x + seed * 13) % 256, (y + rnd.bounded(40)) % 256, (x + y) % 256);
    }
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    // The picture is saved at quality 85. If saving fails, b stays empty.
    img.save(&buf, "JPG", 85);
    return b;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestDatabase tdb(QStringLiteral("benchnyomtat"));
    if (!tdb.isValid()) {
        fprintf(stderr, "%s\n", qPrintable(tdb.error()));
        return 1;
    }
    MyConnectionTesztre(tdb);
    felhasznalo_azon = 1;

    const QString azon = QStringLiteral("BENCH-0001");
    tdb.exec(QStringLiteral("insert into munkalap (munkalap_azon, munkalap_fazis, munkalap_cegnev, munkalap_munkalap_riport,"
                            " munkalap_megjegyzes) values (?, 'FelmeresreVar', 'Teszt Tulajdonos', '1.', ?)"),
             {azon, QStringLiteral("Megjegyzés a munkához. ").repeated(40)});
    qint64 bytes = 0;
    for (int k = 1; k <= 10; ++k) {
        tdb.exec(QStringLiteral("insert into kemeny (kemeny_munkalap_azon, kemeny_megjegyzes, kemeny_toldo_magassag)"
                                " values (?, ?, 1.5)"),
                 {azon, QStringLiteral("Kémény %1").arg(k)});
        // The highest key is the chimney just inserted, which the device and photos below are tied
        // to.
        const int kemeny = tdb.scalar(QStringLiteral("select max(kemeny_azon) from kemeny")).toInt();
        tdb.exec(QStringLiteral("insert into keszulek (keszulek_kemeny_azon, keszulek_munkalap_azon, keszulek_megjegyzes)"
                                " values (?, ?, 'Kazán')"),
                 {kemeny, azon});
        for (int f = 1; f <= 4; ++f) {
            // The seed k * 10 + f is different for each of the 40 photos: k = 3, f = 2 gives 32.
            // bytes adds up the JPEG sizes before qCompress.
            const QByteArray kep = photo(k * 10 + f);
            bytes += kep.size();
            tdb.exec(QStringLiteral("insert into kemeny_fenykepek (kf_kemeny_azon, kf_kep, kf_megjegyzes) values (?, ?, ?)"),
                     {kemeny, qCompress(kep), QStringLiteral("Fénykép %1/%2").arg(k).arg(f)});
        }
    }
    for (int t = 1; t <= 30; ++t)
        tdb.exec(QStringLiteral("insert into munkalap_tetelek (mt_munkalap_azon, mt_Termek_Megnevezes, mt_mennyiseg,"
                                " mt_Termek_egysegar, mt_Termek_AfaKulcs, mt_sorrend) values (?, ?, 2, 1000, 27, ?)"),
                 {azon, QStringLiteral("Tétel %1").arg(t), t});
    printf("worksheet: 10 chimneys, 40 photos (%.1f MB of JPEG), 30 items\n", bytes / 1048576.0);

    QTemporaryDir dir;
    double best = 1e9, read = 0, layout = 0, paint = 0;
    int pages = 0;
    qint64 size = 0;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer all;
        all.start();
        TMunkalapNyomtatasAdatok adatok;
        adatok.Nyit(azon);
        // tRead covers only opening the print data sets with Nyit.
        const double tRead = ms(all);
        const auto riport = MunkalapRiport(QStringLiteral("1"), adatok);
        const QString nev = QStringLiteral("forma1-%1").arg(run);
        // The file is written as nev plus ".pdf" in dir, which is the path the size is read from
        // below.
        if (!RaveToPdf(*riport, nev, dir.path())) {
            fprintf(stderr, "no PDF\n");
            return 1;
        }
        const double total = ms(all);
        // The parts are measured only when a run beats the best so far, so they belong to the
        // fastest run.
        if (total < best) {
            best = total;
            read = tRead;
            size = QFileInfo(dir.filePath(nev + QStringLiteral(".pdf"))).size();
            // the parts: laying out alone, then the rest is painting and writing
            QPdfWriter probe(dir.filePath(QStringLiteral("probe.pdf")));
            probe.setResolution(300);
            QElapsedTimer t;
            t.start();
            // Layout is timed by a second render into a separate 300 dpi writer, after total was
            // taken, so it is not part of total.
            pages = riport->render(&probe)->pageCount();
            layout = ms(t);
            // Painting is what remains: a total of 900 ms with reading at 200 and layout at 300
            // leaves 400 ms.
            paint = total - read - layout;
        }
    }
    printf("form 1 as PDF: %.0f ms (goal under 1000 ms); reading %.0f ms, laying out %.0f ms, painting and writing %.0f ms;"
           " %d pages, %.1f MB\n",
           best, read, layout, paint, pages, size / 1048576.0);
    return 0;
}
