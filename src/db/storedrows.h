#pragma once

#include <QList>
#include <QMetaType>
#include <QVariant>

#include <memory>
#include <vector>

class QSqlQuery;

namespace db {

// Direct reading of the rows of a select that the client library holds in
// memory (a stored result): each value is made from the server's text as the
// Qt driver makes it, without the driver's per-value detour through a QString
// (parsing every number as text was most of the time spent on a row).
// Random access through a table of row positions built once.
//
// Only for results the driver holds as plain stored results of a text
// protocol query with ordinary column types; attach() says null otherwise,
// and the rows are then read through the query as usual. Once attached, the
// query must not be moved (next/seek) any more: both share one cursor.
class StoredRows
{
public:
    static std::unique_ptr<StoredRows> attach(const QSqlQuery &query);

    int size() const { return int(m_rows.size()); }
    // The values of a row, as QSqlQuery::value() would give them.
    void read(int row, QVariantList &out) const;

private:
    StoredRows() = default;

    void *m_result = nullptr;      // MYSQL_RES*, owned by the query
    std::vector<void *> m_rows;    // MYSQL_ROW_OFFSET of every row
    std::vector<int> m_types;      // QMetaType id per column
};

} // namespace db
