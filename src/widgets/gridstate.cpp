/*
 * Reads a grid's stored layout back from bytes in the QDataStream format, checking each stored
 * length against the bytes left before allocating anything. read() checks the magic number and
 * that the version lies between 1 and Version. It then reads the kind, at most MaxColumns columns,
 * the sort field and order, the group list and three switches, and from version 2 on the group
 * footers flag. Strings go through readText, which decodes Qt's string layout by hand, and *out is
 * written only after every field has been read.
 */
#include "gridstate.h"

#include <QDataStream>
#include <QIODevice>

namespace ui {

namespace {

// Bytes left to read: a stored length beyond them is a damaged layout, not
// a reason to allocate gigabytes (QDataStream's own operators would).
qint64 remaining(const QDataStream &s)
{
    const QIODevice *d = s.device();
    return d ? d->size() - d->pos() : 0;
}

// Qt's string layout is a byte count, with all ones meaning a null string, followed by UTF-16
// units in the stream's byte order, so an odd count cannot hold whole units.
bool readText(QDataStream &s, QString *out)
{
    quint32 bytes = 0;
    s >> bytes;
    if (s.status() != QDataStream::Ok)
        return false;
    if (bytes == 0xFFFFFFFFu) {
        *out = QString();
        return true;
    }
    if (bytes % 2 != 0 || qint64(bytes) > remaining(s))
        return false;
    QByteArray raw(qsizetype(bytes), Qt::Uninitialized);
    if (s.readRawData(raw.data(), int(bytes)) != int(bytes))
        return false;
    QString text(qsizetype(bytes / 2), Qt::Uninitialized);
    const bool big = s.byteOrder() == QDataStream::BigEndian;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const uchar a = uchar(raw.at(2 * i)), b = uchar(raw.at(2 * i + 1));
        // Example: the bytes 0x12 0x34 give the unit 0x1234 in big-endian order and 0x3412 in
        // little-endian order.
        text[i] = QChar(big ? char16_t(a << 8 | b) : char16_t(b << 8 | a));
    }
    *out = text;
    return true;
}

bool readTexts(QDataStream &s, QStringList *out)
{
    quint32 count = 0;
    s >> count;
    // every text takes at least its 4-byte length
    if (s.status() != QDataStream::Ok || qint64(count) * 4 > remaining(s))
        return false;
    QStringList list;
    for (quint32 i = 0; i < count; ++i) {
        QString t;
        if (!readText(s, &t))
            return false;
        list << t;
    }
    *out = list;
    return true;
}

} // namespace

bool GridSavedState::read(const QByteArray &bytes, GridSavedState *out)
{
    QDataStream s(bytes);
    s.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0;
    quint16 version = 0;
    s >> magic >> version;
    if (magic != Magic || version < 1 || version > Version || s.status() != QDataStream::Ok)
        return false;
    GridSavedState st;
    qint32 count = 0;
    s >> st.kind >> count;
    if (s.status() != QDataStream::Ok || count < 0 || count > MaxColumns)
        return false;
    for (int i = 0; i < count; ++i) {
        Column c;
        if (!readText(s, &c.field))
            return false;
        s >> c.width >> c.visible >> c.band;
        if (s.status() != QDataStream::Ok)
            return false;
        st.columns << c;
    }
    if (!readText(s, &st.sortField))
        return false;
    s >> st.sortOrder;
    if (s.status() != QDataStream::Ok || !readTexts(s, &st.groups))
        return false;
    s >> st.autoHeight >> st.autoWidth >> st.filterRow;
    // Version 1 layouts end here, so groupFooters stays empty for them.
    if (version >= 2) {
        bool footers = false;
        s >> footers;
        st.groupFooters = footers;
    }
    if (s.status() != QDataStream::Ok)
        return false;
    *out = std::move(st);
    return true;
}

} // namespace ui
