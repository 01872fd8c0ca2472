/*
 * Wraps poppler's command-line tools (pdftotext, pdfinfo, pdfimages, pdftoppm) for tests, plus a
 * pixel comparison of two images. Each reader builds an argument list, runs the tool through the
 * shared run helper and parses its standard output; kep instead loads the PNG the tool leaves in a
 * temporary folder. A tool that fails reaches the caller only as an empty string, 0, -1 or a null
 * image, never as an error. elteres works on images in memory alone, comparing them pixel by pixel
 * in grey.
 */
#include "pdfszoveg.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace pdfteszt {

namespace {

// Waits up to two minutes. A tool that cannot start, times out or exits nonzero yields an empty
// string; only standard output is read, so its error text is lost.
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

QString szoveg(const QString &file, int page)
{
    QStringList args{QStringLiteral("-layout")};
    // Page 0 or below means the whole file; otherwise -f and -l name the same page, so page 3
    // gives "-f 3 -l 3".
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    // The output name "-" makes pdftotext write to standard output, which run collects.
    args << file << QStringLiteral("-");
    return run(QStringLiteral("pdftotext"), args);
}

int oldalak(const QString &file)
{
    // A failed pdfinfo or a missing Pages line gives an empty string, which toInt turns into 0.
    return info(file, QStringLiteral("Pages")).toInt();
}

QString info(const QString &file, const QString &key)
{
    // The key is escaped so its characters match literally; with the multiline option ^ and $
    // anchor each line, so "Pages" finds a line like "Pages:   4" and captures "4".
    const QRegularExpression re(QStringLiteral("^%1:\\s*(.*)$").arg(QRegularExpression::escape(key)),
                                QRegularExpression::MultilineOption);
    return re.match(run(QStringLiteral("pdfinfo"), {file})).captured(1).trimmed();
}

int kepekSzama(const QString &file)
{
    // Empty output from a failed run has fewer than two lines and gives -1; four non-empty lines
    // would mean 2 pictures.
    const QStringList sorok = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file})
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // two heading lines, then one line a picture
    return sorok.size() < 2 ? -1 : int(sorok.size()) - 2;
}

QImage kep(const QString &file, int page, int dpi)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("p"));
    // -singlefile makes pdftoppm write exactly base plus ".png", with no page suffix; the folder
    // is removed only on return, after QImage has read the file.
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                     QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                     QString::number(page), QStringLiteral("-singlefile"), file, base});
    // When the tool failed there is no file and a null image comes back.
    return QImage(base + QStringLiteral(".png"));
}

double elteres(const QImage &a, const QImage &b, int tolerance)
{
    // A null image or differing sizes count as wholly different, 1.0.
    if (a.isNull() || b.isNull() || a.size() != b.size())
        return 1.0;
    const QImage ga = a.convertToFormat(QImage::Format_Grayscale8);
    const QImage gb = b.convertToFormat(QImage::Format_Grayscale8);
    qint64 differ = 0;
    for (int y = 0; y < ga.height(); ++y) {
        const uchar *ra = ga.constScanLine(y);
        const uchar *rb = gb.constScanLine(y);
        for (int x = 0; x < ga.width(); ++x)
            if (qAbs(int(ra[x]) - int(rb[x])) > tolerance)
                ++differ;
    }
    // The share over all pixels: 500 pixels beyond tolerance in a 100 × 100 page gives 0.05.
    return double(differ) / (double(ga.width()) * ga.height());
}

} // namespace pdfteszt
