#pragma once

// Pictures as the program stores them: JPEG bytes.

#include <QBuffer>
#include <QByteArray>
#include <QImage>

// The picture encoded as JPEG (`minoseg` 0-100; -1: the encoder's default).
// Empty when the encoder failed.
inline QByteArray JpgBajtok(const QImage &kep, int minoseg = -1)
{
    QByteArray bajtok;
    QBuffer buf(&bajtok);
    buf.open(QIODevice::WriteOnly);
    if (!kep.save(&buf, "JPG", minoseg))
        return {};
    return bajtok;
}
