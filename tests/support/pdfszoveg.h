#pragma once

// Reading written PDF files in tests through poppler's command-line tools.

#include <QImage>
#include <QString>
#include <QStringList>

namespace pdfteszt {

// The text of the file (or of one page, counted from 1), laid out as on paper.
QString szoveg(const QString &file, int page = 0);
int oldalak(const QString &file);
// pdfinfo's "Key: value" lines.
QString info(const QString &file, const QString &key);
// How many pictures the file holds (pdfimages -list); -1 when it cannot be read.
int kepekSzama(const QString &file);
// One page as a picture at the given resolution.
QImage kep(const QString &file, int page, int dpi = 50);
// Share of pixels whose grey value differs by more than `tolerance` (0..1).
double elteres(const QImage &a, const QImage &b, int tolerance = 48);

} // namespace pdfteszt
