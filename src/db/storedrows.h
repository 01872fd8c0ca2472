#pragma once

#include <QList>
#include <QMetaType>
#include <QVariant>

#include <memory>
#include <vector>

class QSqlQuery;

namespace db {

// The rows of a select, taken over from the client library's stored result
// into one compact block (the server's text of each value behind a one-byte
// length, where the library keeps a pointer and a terminator per value and a
// list node per row), so the query and its result can be let go at once.
// Values are made from that text as the Qt driver makes them, without the
// driver's per-value detour through a QString (parsing every number as text
// was most of the time spent on a row).
//
// Only for results the driver holds as plain stored results of a text
// protocol query with ordinary column types; take() says null otherwise, and
// the rows are then read through the query as usual. take() walks the query's
// result with the library's own cursor: the query must not be moved after it.
class StoredRows
{
public:
    static std::unique_ptr<StoredRows> take(const QSqlQuery &query);

    int size() const { return int(m_rows.size()); }
    // The values of a row, as QSqlQuery::value() would give them.
    void read(int row, QVariantList &out) const;
    // One value of a row, the rest of the row left as it is.
    QVariant value(int row, int column) const;

private:
    StoredRows() = default;

    std::unique_ptr<char[]> m_data; // every row: per column a length (varint, 0 = NULL, else n + 1), the text
    std::vector<quint32> m_rows;    // offset of every row in m_data (more than 4 GB is not taken)
    std::vector<int> m_types;       // QMetaType id per column
};

} // namespace db
