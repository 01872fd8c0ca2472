#pragma once

#include "report.h"

namespace reports {

// Writes the document information (title, author, subject, creator,
// producer) into a finished PDF file as an incremental update: a new
// information dictionary and a trailer that points at it, appended to the file.
class PdfInfo
{
public:
    static bool write(const QString &fileName, const DocumentInfo &info, QString *error = nullptr);
    // A PDF text string: UTF-16BE with its byte-order mark, in hex.
    static QByteArray textString(const QString &text);
};

} // namespace reports
