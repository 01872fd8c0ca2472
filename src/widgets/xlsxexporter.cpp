/*
 * Turns an ExportTable into an .xlsx workbook through libxlsxwriter. XlsxExporter::write checks
 * the row and column limits, opens a workbook on a temporary file name and hands it to a
 * file-local Writer. The Writer's run writes the header row, the group and data rows, the footer
 * and, last, the column widths. The workbook is then closed, and the temporary file is either
 * removed (on cancel or error) or committed to the target name. Writer caches its lxw_format
 * objects so that each distinct style is added to the workbook once. The public numberFormat
 * splits a display mask into sections and converts each one through numberSection.
 */
#include "xlsxexporter.h"
#include "texts.h"

#include "exportfiles.h"
#include "exporttable.h"
#include "progress.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QList>

#include <xlsxwriter.h>

#include <cmath>

namespace ui {

namespace {

constexpr int MaxCellText = 32767; // Excel's limit for one cell
// Deepest indent a group caption gets; groupFormat clamps deeper levels to it, so those levels
// share one format.
constexpr int MaxIndent = 15;

// One section of a mask (no ';' inside) to an Excel format section.
QString numberSection(const QString &section)
{
    // digit places outside quoted text
    int first = -1, last = -1;
    // Holds the opening quote while inside quoted text, and only the same character closes it. A '
    // inside "..." is therefore plain text, and any # or 0 in quoted text is not a digit place.
    QChar quote;
    for (int i = 0; i < section.size(); ++i) {
        const QChar ch = section.at(i);
        if (!quote.isNull()) {
            if (ch == quote)
                quote = QChar();
            continue;
        }
        if (ch == QLatin1Char('"') || ch == QLatin1Char('\'')) {
            quote = ch;
            continue;
        }
        // first and last span the number body; everything between them, spaces, commas and the
        // point included, is read as part of the number.
        if (ch == QLatin1Char('#') || ch == QLatin1Char('0')) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    // No digit place means no number format; numberFormat turns this into an empty result for the
    // first section and General for later ones.
    if (first < 0)
        return {};

    // Handles the text before and after the number body: its own quote marks are stripped and the
    // whole is requoted once, so kg comes out in double quotes while ( stays bare.
    const auto literal = [](QString text) {
        text.remove(QLatin1Char('"')).remove(QLatin1Char('\''));
        // signs and brackets stand unquoted in Excel formats; other text is quoted
        bool plain = true;
        for (const QChar ch : std::as_const(text))
            plain = plain && QStringLiteral("-+()$").contains(ch);
        return text.isEmpty() || plain ? text : QLatin1Char('"') + text + QLatin1Char('"');
    };
    // Example: "### ##0.00 Ft" gives body "### ##0.00" and integer part "### ##0", which is
    // grouped by its space, so #,##0. The decimals are "00", and the suffix " Ft" is quoted,
    // giving #,##0.00" Ft".
    const QString body = section.mid(first, last - first + 1);
    const int point = body.indexOf(QLatin1Char('.'));
    const QString intPart = point >= 0 ? body.left(point) : body;
    const QString decPart = point >= 0 ? body.mid(point + 1) : QString();

    // Any space, comma or no-break space in the integer part means thousands grouping, and the
    // whole integer part becomes #,##0 whatever its digit places. Otherwise its count of zeros is
    // kept, at least one, so "###" gives "0" and "000" gives "000".
    const bool grouped = intPart.contains(QLatin1Char(' ')) || intPart.contains(QLatin1Char(','))
        || intPart.contains(QChar(0x00A0));
    const int zeros = int(intPart.count(QLatin1Char('0')));
    QString out;
    if (grouped)
        out = QStringLiteral("#,##0");
    else
        out = QString(qMax(1, zeros), QLatin1Char('0'));
    QString decimals;
    // Only 0 and # after the point are kept, in their order, so "0.0#" gives ".0#"; any other
    // character among the decimals is dropped.
    for (const QChar ch : decPart) {
        if (ch == QLatin1Char('0') || ch == QLatin1Char('#'))
            decimals += ch;
    }
    if (!decimals.isEmpty())
        out += QLatin1Char('.') + decimals;
    return literal(section.left(first)) + out + literal(section.mid(last + 1));
}

// Copies the date and time fields as dt holds them; milliseconds become the fraction of sec, so 12
// s 250 ms gives 12.25.
lxw_datetime toLxw(const QDateTime &dt)
{
    lxw_datetime d{};
    d.year = dt.date().year();
    d.month = dt.date().month();
    d.day = dt.date().day();
    d.hour = dt.time().hour();
    d.min = dt.time().minute();
    d.sec = dt.time().second() + dt.time().msec() / 1000.0;
    return d;
}

// Excel counts days from 1900; earlier dates stay text.
bool excelDate(const QDateTime &dt)
{
    // An invalid value or a year past 9999 also fails, and writeCell then writes the cell's shown
    // text instead.
    return dt.isValid() && dt.date().year() >= 1900 && dt.date().year() <= 9999;
}

QByteArray cellText(const QString &text)
{
    // Longer texts are cut at MaxCellText UTF-16 units before the UTF-8 conversion, so an overlong
    // text is shortened to the limit.
    return text.left(MaxCellText).toUtf8();
}

// A sheet name may not hold []:*?/\ and is at most 31 characters.
QByteArray sheetName(const QString &title)
{
    QString name;
    for (const QChar ch : title) {
        // The apostrophe also goes, and so do surrogate halves (a character outside the BMP drops
        // whole) and unprintable characters. The name is trimmed only after filtering, and an
        // empty result takes the translated default name.
        if (!QStringLiteral("[]:*?/\\'").contains(ch) && !ch.isSurrogate() && ch.isPrint())
            name += ch;
    }
    name = name.trimmed().left(31);
    if (name.isEmpty())
        name = tr_("export.sheetName");
    return name.toUtf8();
}

double columnWidth(int chars)
{
    // Adds two characters of padding and clamps to 6..60: 3 characters give 6, 30 give 32, 100
    // give 60.
    return qBound(6, chars + 2, 60);
}

// Writes one table into one workbook; run sets up m_bold and m_footerText before any writeCell,
// which needs m_footerText for footer cells.
class Writer
{
public:
    Writer(const ExportTable &table, lxw_workbook *wb) : m_table(table), m_wb(wb) {}

    lxw_error run(Progress *progress, bool *cancelled);

private:
    lxw_format *numberFormat(int column, bool bold);
    lxw_format *groupFormat(int level);
    lxw_error writeCell(lxw_worksheet *ws, int row, int column, const ExportCell &cell, bool bold);

    const ExportTable &m_table;
    lxw_workbook *m_wb;
    // Holds only formats that were actually made; for column 3, body cells use key 6 and its
    // footer cell key 7.
    QHash<int, lxw_format *> m_formats; // column * 2 + bold
    QHash<int, lxw_format *> m_groups;  // level
    // Header style: bold with a thin bottom border. m_footerText is the bold, top-bordered style
    // of the footer's text and blank cells.
    lxw_format *m_bold = nullptr;
    lxw_format *m_footerText = nullptr;
};

// Returns the cached format for this column and boldness, otherwise builds one from the column
// kind. Numbers get the converted display mask, dates the fixed date or date-time format. A plain
// cell without a number format gets nullptr, so body text cells carry no format at all.
lxw_format *Writer::numberFormat(int column, bool bold)
{
    const int key = column * 2 + (bold ? 1 : 0);
    if (lxw_format *f = m_formats.value(key))
        return f;
    const ExportColumn &c = m_table.columns().at(column);
    QString fmt;
    switch (c.kind) {
    case ExportColumn::Kind::Number:
        fmt = XlsxExporter::numberFormat(c.format);
        break;
    case ExportColumn::Kind::Date:
        fmt = XlsxExporter::dateFormat();
        break;
    case ExportColumn::Kind::DateTime:
        fmt = XlsxExporter::dateTimeFormat();
        break;
    default:
        break;
    }
    if (fmt.isEmpty() && !bold)
        return nullptr;
    lxw_format *f = workbook_add_format(m_wb);
    if (!fmt.isEmpty())
        format_set_num_format(f, fmt.toUtf8().constData());
    // Bold formats serve only footer cells here, so they take the thin top border that
    // m_footerText also draws.
    if (bold) {
        format_set_bold(f);
        format_set_top(f, LXW_BORDER_THIN);
    }
    m_formats.insert(key, f);
    return f;
}

lxw_format *Writer::groupFormat(int level)
{
    level = qMin(level, MaxIndent);
    if (lxw_format *f = m_groups.value(level))
        return f;
    lxw_format *f = workbook_add_format(m_wb);
    format_set_bold(f);
    // Level 0 captions are bold without indent.
    if (level > 0)
        format_set_indent(f, uint8_t(level));
    m_groups.insert(level, f);
    return f;
}

// Writes the value in the column's typed form when it converts, otherwise the shown text. An empty
// text leaves a body cell unwritten, but a footer cell gets a blank with the footer style, so the
// footer border runs across the whole row.
lxw_error Writer::writeCell(lxw_worksheet *ws, int row, int column, const ExportCell &cell, bool bold)
{
    const ExportColumn &c = m_table.columns().at(column);
    const QVariant &v = cell.value;
    lxw_format *fmt = numberFormat(column, bold);
    if (!ExportTable::isNull(v)) {
        switch (c.kind) {
        case ExportColumn::Kind::Number:
        case ExportColumn::Kind::Bool: {
            bool ok = false;
            // A Bool value gives 1 or 0; anything else must convert to a finite double, or the
            // cell falls back to its text.
            const double d = v.typeId() == QMetaType::Bool ? (v.toBool() ? 1.0 : 0.0) : v.toDouble(&ok);
            if (v.typeId() == QMetaType::Bool || (ok && std::isfinite(d)))
                return worksheet_write_number(ws, row, column, d, fmt);
            break;
        }
        case ExportColumn::Kind::Date:
        case ExportColumn::Kind::DateTime: {
            // A QDate is taken at midnight, so both date kinds go through the same range check and
            // conversion.
            const QDateTime dt = v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0))
                                                               : v.toDateTime();
            if (excelDate(dt)) {
                lxw_datetime d = toLxw(dt);
                return worksheet_write_datetime(ws, row, column, &d, fmt);
            }
            break;
        }
        default:
            break;
        }
    }
    if (cell.text.isEmpty())
        return bold ? worksheet_write_blank(ws, row, column, m_footerText) : LXW_NO_ERROR;
    // Footer strings use m_footerText, not the column's number format; body strings carry no
    // format.
    return worksheet_write_string(ws, row, column, cellText(cell.text).constData(),
                                  bold ? m_footerText : nullptr);
}

// Order matters: properties, sheet, styles, header in row 0, rows from row 1, footer, and last the
// widths, which depend on every text written. Any library error stops the run and is returned.
lxw_error Writer::run(Progress *progress, bool *cancelled)
{
    const QByteArray title = m_table.title().toUtf8();
    lxw_doc_properties props{};
    // The library field is a non-const char pointer; title stays alive for the whole run while
    // props points into it.
    props.title = const_cast<char *>(title.constData());
    workbook_set_properties(m_wb, &props);

    lxw_worksheet *ws = workbook_add_worksheet(m_wb, sheetName(m_table.title()).constData());
    if (!ws)
        return LXW_ERROR_MEMORY_MALLOC_FAILED;
    m_bold = workbook_add_format(m_wb);
    format_set_bold(m_bold);
    format_set_bottom(m_bold, LXW_BORDER_THIN);
    m_footerText = workbook_add_format(m_wb);
    format_set_bold(m_footerText);
    format_set_top(m_footerText, LXW_BORDER_THIN);

    const QList<ExportColumn> &cols = m_table.columns();
    QList<int> widths(cols.size(), 0);
    for (int c = 0; c < cols.size(); ++c) {
        // Widths start at the caption length; date and date-time columns get at least 11 and 20,
        // the lengths of "yyyy.mm.dd." and "yyyy.mm.dd. hh:mm:ss".
        widths[c] = int(cols.at(c).caption.size());
        if (lxw_error e = worksheet_write_string(ws, 0, c, cellText(cols.at(c).caption).constData(), m_bold))
            return e;
        if (cols.at(c).kind == ExportColumn::Kind::Date)
            widths[c] = qMax(widths[c], 11);
        else if (cols.at(c).kind == ExportColumn::Kind::DateTime)
            widths[c] = qMax(widths[c], 20);
    }
    // Keeps the header row in view while scrolling; skipped when there is no header row.
    if (!cols.isEmpty())
        worksheet_freeze_panes(ws, 1, 0);

    int row = 1;
    for (const ExportRow &r : m_table.rows()) {
        // Group rows write only their caption, in column 0, bold and indented by level; they
        // neither widen columns nor advance progress.
        if (r.type == ExportRow::Type::Group) {
            if (!cols.isEmpty()) {
                if (lxw_error e = worksheet_write_string(ws, row, 0, cellText(r.caption).constData(),
                                                         groupFormat(r.level)))
                    return e;
            }
        } else {
            // Cells past the last column are ignored; missing trailing cells are left unwritten.
            for (int c = 0; c < cols.size() && c < r.cells.size(); ++c) {
                if (lxw_error e = writeCell(ws, row, c, r.cells.at(c), false))
                    return e;
                // Each text counts at most 200 characters toward the width, which columnWidth
                // clamps to 60 in any case.
                widths[c] = qMax(widths[c], int(qMin(r.cells.at(c).text.size(), qsizetype(200))));
            }
            // Progress moves once per non-group row. A cancel returns no error but sets
            // *cancelled, and write then removes the temporary file.
            if (progress && !progress->advance()) {
                *cancelled = true;
                return LXW_NO_ERROR;
            }
        }
        ++row;
    }
    if (m_table.hasFooter()) {
        for (int c = 0; c < cols.size(); ++c) {
            // A missing footer cell becomes an empty ExportCell, so every column still gets the
            // footer style.
            const ExportCell cell = c < m_table.footer().size() ? m_table.footer().at(c) : ExportCell();
            if (lxw_error e = writeCell(ws, row, c, cell, true))
                return e;
            widths[c] = qMax(widths[c], int(cell.text.size()));
        }
    }
    for (int c = 0; c < cols.size(); ++c)
        worksheet_set_column(ws, c, c, columnWidth(widths.at(c)), nullptr);
    return LXW_NO_ERROR;
}

} // namespace

// Splits the mask on ';' outside quotes, keeping the quote marks for numberSection, and converts
// each section. Example: "0.0;(0.0)" gives "0.0;(0.0)", with the brackets staying unquoted. An
// empty first section makes the whole result empty, so the column gets no number format; an empty
// later section becomes General.
QString XlsxExporter::numberFormat(const QString &displayFormat)
{
    // sections split on ';' outside quoted text
    QStringList sections;
    QString current;
    QChar quote;
    for (const QChar ch : displayFormat) {
        if (!quote.isNull()) {
            if (ch == quote)
                quote = QChar();
        } else if (ch == QLatin1Char('"') || ch == QLatin1Char('\'')) {
            quote = ch;
        } else if (ch == QLatin1Char(';')) {
            sections << current;
            current.clear();
            continue;
        }
        current += ch;
    }
    sections << current;
    QStringList out;
    for (const QString &s : std::as_const(sections)) {
        const QString f = numberSection(s);
        if (f.isEmpty() && out.isEmpty())
            return {};
        out << (f.isEmpty() ? QStringLiteral("General") : f);
    }
    return out.join(QLatin1Char(';'));
}

ExportResult XlsxExporter::write(const ExportTable &table, const QString &fileName, Progress *progress)
{
    // one header row and maybe a footer beside the rows
    if (table.rowCount() + 2 > LXW_ROW_MAX)
        return ExportResult::failed(tr_("export.tooManyRows")
                                        .arg(LXW_ROW_MAX - 2));
    if (table.columnCount() > 16384)
        return ExportResult::failed(tr_("export.tooManyColumns"));

    const QString tmp = ExportFiles::temporaryName(fileName);
    // The temporary name is passed through QFile::encodeName for the library's C API.
    lxw_workbook *wb = workbook_new(QFile::encodeName(tmp).constData());
    if (!wb)
        return ExportResult::failed(ExportFiles::cannotWriteMessage(fileName));
    bool cancelled = false;
    // Run errors take precedence: workbook_close is called in every case, and its error only
    // counts when run succeeded.
    lxw_error err = Writer(table, wb).run(progress, &cancelled);
    // the workbook is freed only by closing it, which writes the file
    const lxw_error closeErr = workbook_close(wb);
    if (err == LXW_NO_ERROR)
        err = closeErr;
    // A cancel is checked first, so a cancelled export never reports an error; both paths delete
    // the temporary file.
    if (cancelled) {
        QFile::remove(tmp);
        return ExportResult::cancel();
    }
    if (err != LXW_NO_ERROR) {
        QFile::remove(tmp);
        return ExportResult::failed(
            ExportFiles::cannotWriteMessage(fileName, QString::fromUtf8(lxw_strerror(err))));
    }
    QString error;
    // Only a fully closed workbook is handed to ExportFiles::commit with the target name; its
    // error text goes into the failure message.
    if (!ExportFiles::commit(tmp, fileName, &error))
        return ExportResult::failed(ExportFiles::cannotWriteMessage(fileName, error));
    return ExportResult::done(fileName);
}

} // namespace ui
