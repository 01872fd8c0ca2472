/*
 * Writes an ExportTable as XML through QXmlStreamWriter into a QSaveFile, so the target name is
 * replaced only when commit succeeds. write emits the column list, then the rows, then the
 * optional footer. Around the rows it opens and closes group elements by level, and it writes each
 * data row or group footer through writeCell. Every text taken from the table passes through
 * clean, and plainValue supplies the value attribute that does not depend on the display format.
 */
#include "xmlexporter.h"

#include "exportfiles.h"
#include "exporttable.h"
#include "progress.h"

#include <QDate>
#include <QDateTime>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include <cmath>

namespace ui {

namespace {

// Characters that XML 1.0 cannot carry at all (control characters from
// pasted text) would make the whole file unreadable; they are dropped.
QString clean(const QString &text)
{
    // Keeps tab, LF and CR, and drops other C0 controls, U+FFFE, U+FFFF and unpaired surrogates,
    // so "a\x01b" gives "ab".
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        const char16_t u = ch.unicode();
        if (u < 0x20 && u != 0x09 && u != 0x0A && u != 0x0D)
            continue;
        if (u == 0xFFFE || u == 0xFFFF)
            continue;
        // A valid pair is copied whole and i steps past its low half; a high half without a low
        // one is dropped.
        if (ch.isHighSurrogate()) {
            if (i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
                out += ch;
                out += text.at(++i);
            }
            continue;
        }
        // A low half reaching here had no high half before it.
        if (ch.isLowSurrogate())
            continue;
        out += ch;
    }
    return out;
}

QString kindName(ExportColumn::Kind kind)
{
    switch (kind) {
    case ExportColumn::Kind::Number: return QStringLiteral("number");
    case ExportColumn::Kind::Date: return QStringLiteral("date");
    case ExportColumn::Kind::DateTime: return QStringLiteral("datetime");
    case ExportColumn::Kind::Bool: return QStringLiteral("bool");
    // Any other kind is reported as text.
    default: return QStringLiteral("text");
    }
}

// The value in a form that does not depend on the display format.
QString plainValue(const ExportColumn &c, const QVariant &v)
{
    switch (c.kind) {
    case ExportColumn::Kind::Number: {
        // Doubles print with up to 15 significant digits: 1234.5 gives "1234.5", 1e20 gives
        // "1e+20". Infinity or NaN gives an empty string and so no value attribute. Other types
        // try integer first, so a large integer keeps all its digits.
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
            const double d = v.toDouble();
            return std::isfinite(d) ? QString::number(d, 'g', 15) : QString();
        }
        bool ok = false;
        const qlonglong n = v.toLongLong(&ok);
        if (ok)
            return QString::number(n);
        const double d = v.toDouble(&ok);
        return ok && std::isfinite(d) ? QString::number(d, 'g', 15) : QString();
    }
    // Only QDate and QDateTime values get a value; a date held as a string gives none.
    case ExportColumn::Kind::Date:
        if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
            return v.toDate().toString(Qt::ISODate);
        return {};
    case ExportColumn::Kind::DateTime:
        if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
        return {};
    case ExportColumn::Kind::Bool:
        if (v.typeId() == QMetaType::Bool)
            return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        // Non-bool values count as 1 when their toInt is nonzero, so text that does not parse
        // gives 0.
        return QString::number(v.toInt() != 0 ? 1 : 0);
    // Text columns never get a value attribute.
    default:
        return {};
    }
}

// Each cell repeats its column's field and caption. null="true" is written only when the value is
// null and the text empty; a null value with shown text just carries the text.
void writeCell(QXmlStreamWriter &x, const ExportColumn &c, const ExportCell &cell)
{
    x.writeStartElement(QStringLiteral("cell"));
    x.writeAttribute(QStringLiteral("field"), clean(c.field));
    x.writeAttribute(QStringLiteral("caption"), clean(c.caption));
    if (ExportTable::isNull(cell.value)) {
        if (cell.text.isEmpty())
            x.writeAttribute(QStringLiteral("null"), QStringLiteral("true"));
    } else {
        const QString plain = plainValue(c, cell.value);
        if (!plain.isEmpty())
            x.writeAttribute(QStringLiteral("value"), plain);
    }
    x.writeCharacters(clean(cell.text));
    x.writeEndElement();
}

} // namespace

ExportResult XmlExporter::write(const ExportTable &table, const QString &fileName, Progress *progress)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return ExportResult::failed(ExportFiles::cannotWriteMessage(fileName, file.errorString()));

    const QList<ExportColumn> &cols = table.columns();
    QXmlStreamWriter x(&file);
    x.setAutoFormatting(true);
    x.writeStartDocument();
    x.writeStartElement(QStringLiteral("table"));
    x.writeAttribute(QStringLiteral("title"), clean(table.title()));
    x.writeStartElement(QStringLiteral("columns"));
    for (const ExportColumn &c : cols) {
        x.writeEmptyElement(QStringLiteral("column"));
        x.writeAttribute(QStringLiteral("field"), clean(c.field));
        x.writeAttribute(QStringLiteral("caption"), clean(c.caption));
        x.writeAttribute(QStringLiteral("kind"), kindName(c.kind));
        if (!c.format.isEmpty())
            x.writeAttribute(QStringLiteral("format"), clean(c.format));
    }
    x.writeEndElement(); // columns

    x.writeStartElement(QStringLiteral("rows"));
    QList<int> open; // levels of the open group elements
    for (const ExportRow &r : table.rows()) {
        if (r.type == ExportRow::Type::Group) {
            // Closes open groups at the new level or deeper. Levels 0,1,1,0 give [0], then [0,1],
            // then [0,1] again after closing the first 1, then [0] after closing both.
            while (!open.isEmpty() && open.last() >= r.level) {
                x.writeEndElement();
                open.removeLast();
            }
            x.writeStartElement(QStringLiteral("group"));
            x.writeAttribute(QStringLiteral("level"), QString::number(r.level));
            x.writeAttribute(QStringLiteral("caption"), clean(r.caption));
            open.append(r.level);
            // Group rows do not advance progress.
            continue;
        }
        // A group's footer holds its summaries, not a record: it gets its own element.
        if (r.type == ExportRow::Type::GroupFooter) {
            x.writeStartElement(QStringLiteral("groupFooter"));
            x.writeAttribute(QStringLiteral("level"), QString::number(r.level));
        } else {
            x.writeStartElement(QStringLiteral("row"));
        }
        // Every row gets one cell per column; missing cells are written as empty ExportCells and
        // extra cells are ignored.
        for (int c = 0; c < cols.size(); ++c)
            writeCell(x, cols.at(c), c < r.cells.size() ? r.cells.at(c) : ExportCell());
        x.writeEndElement();
        if (progress && !progress->advance()) {
            // cancelWriting makes the following commit discard the temporary file, so the target
            // keeps its former content.
            file.cancelWriting();
            file.commit();
            return ExportResult::cancel();
        }
    }
    // Groups still open at the end close before the rows element does.
    while (!open.isEmpty()) {
        x.writeEndElement();
        open.removeLast();
    }
    x.writeEndElement(); // rows

    if (table.hasFooter()) {
        x.writeStartElement(QStringLiteral("footer"));
        for (int c = 0; c < cols.size(); ++c)
            writeCell(x, cols.at(c), c < table.footer().size() ? table.footer().at(c) : ExportCell());
        x.writeEndElement();
    }
    x.writeEndElement(); // table
    x.writeEndDocument();

    // A stream error also skips commit, leaving the target untouched.
    if (x.hasError() || !file.commit())
        return ExportResult::failed(ExportFiles::cannotWriteMessage(fileName, file.errorString()));
    return ExportResult::done(fileName);
}

} // namespace ui
