/*
 * Adds a document information dictionary to an existing PDF by appending an incremental update.
 * write() reads the whole file, takes /Size and /Root from the last trailer and the previous
 * cross-reference offset from the last startxref. It then appends one new object numbered /Size, a
 * one-entry cross-reference section for it, and a new trailer carrying /Info and /Prev.
 * textString() encodes each value as a hex UTF-16BE string with a byte-order mark, and the
 * existing bytes of the file are left in place.
 */
#include "pdfinfo.h"

#include "db/texts.h"

#include <QFile>
#include <QRegularExpression>

namespace reports {

QByteArray PdfInfo::textString(const QString &text)
{
    // Each QChar is one UTF-16 code unit, so a surrogate pair comes out as two units in order;
    // e.g. "A" gives <FEFF0041>.
    QByteArray utf16("\xFE\xFF", 2);
    for (const QChar c : text) {
        utf16.append(char(c.unicode() >> 8));
        utf16.append(char(c.unicode() & 0xFF));
    }
    return '<' + utf16.toHex().toUpper() + '>';
}

bool PdfInfo::write(const QString &fileName, const DocumentInfo &info, QString *error)
{
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    QFile f(fileName);
    if (!f.open(QIODevice::ReadWrite))
        return fail(f.errorString());
    const QByteArray pdf = f.readAll();
    // the last trailer: its /Size and /Root, and where its cross-reference table is
    const qsizetype trailerAt = pdf.lastIndexOf("trailer");
    const qsizetype startAt = pdf.lastIndexOf("startxref");
    // Both keywords must be present, and startxref must follow the trailer; otherwise the file is
    // rejected with the unknown-format text.
    if (trailerAt < 0 || startAt < trailerAt)
        return fail(ui::Texts::get(QStringLiteral("reports.pdfUnknown")));
    const QString trailer = QString::fromLatin1(pdf.mid(trailerAt, startAt - trailerAt));
    const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("/Size\\s+(\\d+)")).match(trailer);
    const QRegularExpressionMatch root = QRegularExpression(QStringLiteral("/Root\\s+(\\d+\\s+\\d+\\s+R)")).match(trailer);
    const QRegularExpressionMatch prev =
        QRegularExpression(QStringLiteral("startxref\\s+(\\d+)")).match(QString::fromLatin1(pdf.mid(startAt)));
    if (!size.hasMatch() || !root.hasMatch() || !prev.hasMatch())
        return fail(ui::Texts::get(QStringLiteral("reports.pdfUnknown")));
    // The new object takes the number /Size, the first one not yet in use; e.g. /Size 12 gives
    // object 12 and a new /Size of 13.
    const int object = size.captured(1).toInt();

    QByteArray update;
    if (!pdf.endsWith('\n'))
        update += '\n';
    // This is the byte offset of the new object, counting the newline that may have been added
    // above.
    const qint64 objectAt = pdf.size() + update.size();
    update += QByteArray::number(object) + " 0 obj\n<<";
    const QList<std::pair<const char *, QString>> entries = {
        {"/Title", info.title},     {"/Author", info.author},     {"/Subject", info.subject},
        {"/Creator", info.creator}, {"/Producer", info.producer},
    };
    for (const auto &[key, value] : entries)
        if (!value.isEmpty())
            update += QByteArray(" ") + key + ' ' + textString(value);
    update += " >>\nendobj\n";
    const qint64 xrefAt = pdf.size() + update.size();
    update += "xref\n" + QByteArray::number(object) + " 1\n";
    // A cross-reference entry is exactly 20 bytes: a 10-digit offset, a space, a 5-digit
    // generation, a space, "n", then a space and a newline.
    update += QByteArray::number(objectAt).rightJustified(10, '0') + " 00000 n \n";
    update += "trailer\n<< /Size " + QByteArray::number(object + 1) + " /Root " + root.captured(1).toLatin1()
        + " /Info " + QByteArray::number(object) + " 0 R /Prev " + prev.captured(1).toLatin1() + " >>\n";
    update += "startxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
    // Seeks to the end of what was read, so the update follows the old bytes; a short write is
    // reported with the file's error text.
    if (!f.seek(pdf.size()) || f.write(update) != update.size())
        return fail(f.errorString());
    return true;
}

} // namespace reports
