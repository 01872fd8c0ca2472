/*
 * Turns a Qt item model into an ExportTable. fromModel copies the column list, fills empty
 * captions from the model's horizontal header and walks the model recursively into data rows and
 * group rows. resolveKinds then settles each Auto column kind from the typed values. Each data and
 * footer row is resized to the column count when added, so exporters can index cells by column. A
 * cell's text comes from the caller's TextFunction, else from a DisplayRole string, else from
 * defaultText.
 */
#include "exporttable.h"

#include "dateformat.h"
#include "db/displayformat.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QDateTime>

#include <cmath>

namespace ui {

namespace {

bool looksLikeDateFormat(const QString &format)
{
    // A year or day letter, or "MM", marks a date format; a number mask such as "0.00" or "###
    // ###" has none, and a single "M" or "mm" alone does not count.
    return format.contains(QLatin1Char('y')) || format.contains(QLatin1Char('d'))
        || format.contains(QLatin1String("MM"));
}

QString dateTimeFormat()
{
    return DateFormat::shortFormat() + QStringLiteral(" HH:mm:ss");
}

} // namespace

bool ExportTable::isNull(const QVariant &value)
{
    // An invalid variant and a null one both count as NULL.
    return !value.isValid() || value.isNull();
}

ExportColumn::Kind ExportTable::kindOf(const QVariant &value)
{
    // Every integer and floating type is a Number; strings and any type not listed fall to Text.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return ExportColumn::Kind::Number;
    case QMetaType::QDate:
        return ExportColumn::Kind::Date;
    case QMetaType::QDateTime:
        return ExportColumn::Kind::DateTime;
    case QMetaType::Bool:
        return ExportColumn::Kind::Bool;
    default:
        return ExportColumn::Kind::Text;
    }
}

QString ExportTable::defaultText(const QVariant &value, const ExportColumn &column)
{
    if (isNull(value))
        return {};
    // A number mask is dropped here, so only a real date format reaches QDate and QDateTime
    // toString.
    const QString format = looksLikeDateFormat(column.format) ? column.format : QString();
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(format.isEmpty() ? DateFormat::shortFormat() : format);
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (!format.isEmpty())
            return dt.toString(format);
        // a date-time column that holds only days shows as a date
        if (column.kind == ExportColumn::Kind::Date)
            return dt.date().toString(DateFormat::shortFormat());
        return dt.toString(dateTimeFormat());
    }
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Double:
    case QMetaType::Float: {
        // plain digits, never in exponent form
        return db::DisplayFormat::plainNumber(value.toDouble());
    }
    default:
        return value.toString();
    }
}

void ExportTable::addGroupRow(int level, const QString &caption)
{
    ExportRow row;
    row.type = ExportRow::Type::Group;
    // Negative levels are clamped to 0, the outermost group.
    row.level = qMax(0, level);
    row.caption = caption;
    m_rows.append(row);
}

void ExportTable::addDataRow(const QList<ExportCell> &cells)
{
    ExportRow row;
    row.cells = cells;
    // every row has one cell per column, whatever the caller gave
    row.cells.resize(m_columns.size());
    m_rows.append(row);
}

void ExportTable::addGroupFooterRow(int level, const QList<ExportCell> &cells)
{
    ExportRow row;
    row.type = ExportRow::Type::GroupFooter;
    row.level = qMax(0, level);
    row.cells = cells;
    row.cells.resize(m_columns.size());
    m_rows.append(row);
}

int ExportTable::dataRowCount() const
{
    int n = 0;
    for (const ExportRow &r : m_rows)
        n += r.type == ExportRow::Type::Data ? 1 : 0;
    return n;
}

void ExportTable::addModelRow(const QAbstractItemModel *model, int row, const QModelIndex &parent,
                              const TextFunction &text)
{
    QList<ExportCell> cells;
    cells.reserve(m_columns.size());
    for (const ExportColumn &c : std::as_const(m_columns)) {
        ExportCell cell;
        const QModelIndex idx = model->index(row, c.column, parent);
        if (idx.isValid()) {
            // EditRole gives the typed value behind the cell; the display text is read separately.
            cell.value = model->data(idx, Qt::EditRole);
            const QVariant check = model->data(idx, Qt::CheckStateRole);
            QVariant display = model->data(idx, Qt::DisplayRole);
            // A check box cell with no display text: Qt::Checked gives 1 and any other state gives
            // 0, so a partly checked box exports as 0.
            if (!isNull(check) && isNull(display) && !isNull(cell.value)) {
                // a 1/0 flag shown as a check box: export the flag itself
                cell.value = check.toInt() == Qt::Checked ? 1 : 0;
                display = cell.value;
            }
            // A string value with no display text is used as its own text.
            if (!isNull(cell.value) && cell.value.typeId() == QMetaType::QString && isNull(display))
                display = cell.value;
            // The caller's function gets the typed value, not the display value, so it formats
            // from the source data.
            if (text)
                cell.text = text(cell.value, c);
            else if (display.typeId() == QMetaType::QString)
                cell.text = display.toString();
            else
                cell.text = defaultText(display, c);
        }
        cells.append(cell);
    }
    addDataRow(cells);
}

void ExportTable::addModelRows(QAbstractItemModel *model, const QModelIndex &parent, int level,
                               const TextFunction &text)
{
    // A lazily loading model is fetched to the end before rowCount is read, or only its first
    // batch would be exported.
    while (model->canFetchMore(parent))
        model->fetchMore(parent);
    const int n = model->rowCount(parent);
    for (int r = 0; r < n; ++r) {
        const QModelIndex first = model->index(r, 0, parent);
        // Only the parent's first cell survives, as the group caption; its other columns are not
        // exported, and its children go one level deeper.
        if (model->hasChildren(first)) {
            addGroupRow(level, model->data(first, Qt::DisplayRole).toString());
            addModelRows(model, first, level + 1, text);
        } else {
            addModelRow(model, r, parent, text);
        }
    }
}

ExportTable ExportTable::fromModel(QAbstractItemModel *model, const QList<ExportColumn> &columns,
                                   const TextFunction &text)
{
    ExportTable t;
    t.setColumns(columns);
    // With no model the table has columns only; captions and Auto kinds stay as given, because
    // resolveKinds is not run.
    if (!model)
        return t;
    for (ExportColumn &c : t.m_columns) {
        if (c.caption.isEmpty())
            c.caption = model->headerData(c.column, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    t.addModelRows(model, {}, 0, text);
    t.resolveKinds();
    return t;
}

void ExportTable::resolveKinds()
{
    for (int c = 0; c < m_columns.size(); ++c) {
        ExportColumn &col = m_columns[c];
        // The field falls back to the caption even for columns whose kind is fixed, since this
        // step comes before the Auto check.
        if (col.field.isEmpty())
            col.field = col.caption;
        if (col.kind != ExportColumn::Kind::Auto)
            continue;
        ExportColumn::Kind kind = ExportColumn::Kind::Auto;
        bool allMidnight = true;
        for (const ExportRow &r : std::as_const(m_rows)) {
            // Only non-null cells of data rows vote; group rows and footers do not.
            if (r.type != ExportRow::Type::Data || isNull(r.cells.at(c).value))
                continue;
            const QVariant &v = r.cells.at(c).value;
            const ExportColumn::Kind k = kindOf(v);
            if (k == ExportColumn::Kind::DateTime && v.toDateTime().time() != QTime(0, 0))
                allMidnight = false;
            // The first value sets the kind and any different one turns it to Text: values 3, 7
            // and "n/a" give Number, then Text.
            if (kind == ExportColumn::Kind::Auto)
                kind = k;
            else if (kind != k)
                kind = ExportColumn::Kind::Text; // mixed values: keep them as shown
        }
        // A column with no non-null data at all becomes Text.
        if (kind == ExportColumn::Kind::Auto)
            kind = ExportColumn::Kind::Text;
        // a date-time column formatted as a date (or with only midnights) is a date column
        if (kind == ExportColumn::Kind::DateTime && looksLikeDateFormat(col.format)
            && !col.format.contains(QLatin1Char('H')) && !col.format.contains(QLatin1Char('h')))
            kind = ExportColumn::Kind::Date;
        else if (kind == ExportColumn::Kind::DateTime && allMidnight && col.format.isEmpty())
            kind = ExportColumn::Kind::Date;
        col.kind = kind;
    }
}

} // namespace ui
