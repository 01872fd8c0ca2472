#pragma once

#include <QList>
#include <QModelIndex>
#include <QString>
#include <QVariant>

#include <functional>

class QAbstractItemModel;

namespace ui {

// One exported column: where its values come from and how they are shown.
struct ExportColumn {
    enum class Kind { Auto, Text, Number, Date, DateTime, Bool };

    int column = -1;  // model column
    QString field;    // field name (XML); the caption when empty
    QString caption;  // header text; the model's header when empty
    QString format;   // display format: a number mask ("### ### ###", "0.00") or a Qt date format
    Kind kind = Kind::Auto; // Auto: decided from the values when the table is filled
};

// One cell: the text as the grid shows it and the typed value behind it
// (an invalid or null QVariant for NULL).
struct ExportCell {
    QString text;
    QVariant value;
};

struct ExportRow {
    // GroupFooter: a group's summaries after its rows (cells like a data row's).
    enum class Type { Data, Group, GroupFooter };

    Type type = Type::Data;
    int level = 0;         // group rows: 0 = outermost group
    QString caption;       // group rows: the text of the group row
    QList<ExportCell> cells; // data rows: one per column
};

// What an exporter or the grid printer writes: the visible columns in display
// order, the rows as texts and typed values (with group rows between them),
// and an optional footer row. Views fill it; exporters never look at a view.
class ExportTable
{
public:
    // Text of a cell when the view formats values itself; without one the
    // model's DisplayRole text is used (dates in the short date format).
    using TextFunction = std::function<QString(const QVariant &value, const ExportColumn &column)>;

    ExportTable() = default;

    // Every row of the model, fetching what is still at the source (children of a row become the rows of a group
    // whose caption is the parent's first cell). Empty captions come from the
    // model's header; Auto kinds are decided from the values.
    static ExportTable fromModel(QAbstractItemModel *model, const QList<ExportColumn> &columns,
                                 const TextFunction &text = {});

    void setTitle(const QString &title) { m_title = title; }
    QString title() const { return m_title; }

    void setColumns(const QList<ExportColumn> &columns) { m_columns = columns; }
    const QList<ExportColumn> &columns() const { return m_columns; }
    int columnCount() const { return int(m_columns.size()); }

    void addGroupRow(int level, const QString &caption);
    void addDataRow(const QList<ExportCell> &cells);
    void addGroupFooterRow(int level, const QList<ExportCell> &cells);
    // One row of a model through the column list (for views that walk their own rows).
    void addModelRow(const QAbstractItemModel *model, int row, const QModelIndex &parent = {},
                     const TextFunction &text = {});
    const QList<ExportRow> &rows() const { return m_rows; }
    int rowCount() const { return int(m_rows.size()); }
    int dataRowCount() const;

    // Footer (summaries); cells in column order, empty text for none.
    void setFooter(const QList<ExportCell> &cells) { m_footer = cells; }
    bool hasFooter() const { return !m_footer.isEmpty(); }
    const QList<ExportCell> &footer() const { return m_footer; }

    // Decides every Auto kind from the values and fills empty captions.
    void resolveKinds();

    static ExportColumn::Kind kindOf(const QVariant &value);
    static bool isNull(const QVariant &value);
    // The default text of a value of the given kind.
    static QString defaultText(const QVariant &value, const ExportColumn &column);

private:
    void addModelRows(QAbstractItemModel *model, const QModelIndex &parent, int level,
                      const TextFunction &text);

    QString m_title;
    QList<ExportColumn> m_columns;
    QList<ExportRow> m_rows;
    QList<ExportCell> m_footer;
};

} // namespace ui
