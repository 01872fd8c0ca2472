/*
 * Copies the rows of a select out of the MariaDB client library's stored result into one owned
 * block, then rebuilds QVariants from that block on demand. take() resolves a few client-library
 * functions, checks that the query is a fresh, fully stored text-protocol select with supported
 * column types, and walks the library's rows twice: once to size the block and once to fill it.
 * Each value is written as a varint (0 for NULL, otherwise length + 1) followed by its raw text.
 * read() and value() decode from a row's offset and convert the text by the column's QMetaType id.
 */
#include "storedrows.h"

#include <QDateTime>
#include <QLibrary>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <charconv>
#include <cstring>
#include <limits>

namespace db {

namespace {

// The few calls of the client library that read a stored result, found in
// the library the Qt driver has already loaded.
struct ClientApi {
    using Row = char **;
    // Result and row handles are passed as opaque void pointers; only the return and argument
    // shapes the code relies on are declared.
    Row (*fetchRow)(void *) = nullptr;
    unsigned long *(*fetchLengths)(void *) = nullptr;
    void *(*rowTell)(void *) = nullptr;
    void *(*rowSeek)(void *, void *) = nullptr;
    unsigned long long (*numRows)(void *) = nullptr;
    unsigned int (*numFields)(void *) = nullptr;
    bool usable = false;
};

const ClientApi &clientApi()
{
    static const ClientApi api = [] {
        ClientApi a;
        // With a version argument, QLibrary looks for the versioned file name, so this asks for
        // major version 3 of the library. If loading fails, an all-null ClientApi with usable
        // false is cached and take() then always declines.
        QLibrary lib(QStringLiteral("mariadb"), 3);
        if (!lib.load())
            return a;
        a.fetchRow = reinterpret_cast<decltype(a.fetchRow)>(lib.resolve("mysql_fetch_row"));
        a.fetchLengths = reinterpret_cast<decltype(a.fetchLengths)>(lib.resolve("mysql_fetch_lengths"));
        a.rowTell = reinterpret_cast<decltype(a.rowTell)>(lib.resolve("mysql_row_tell"));
        a.rowSeek = reinterpret_cast<decltype(a.rowSeek)>(lib.resolve("mysql_row_seek"));
        a.numRows = reinterpret_cast<decltype(a.numRows)>(lib.resolve("mysql_num_rows"));
        a.numFields = reinterpret_cast<decltype(a.numFields)>(lib.resolve("mysql_num_fields"));
        // take() checks only this flag, so one missing symbol disables the whole fast path rather
        // than part of it.
        a.usable = a.fetchRow && a.fetchLengths && a.rowTell && a.rowSeek && a.numRows && a.numFields;
        return a;
    }();
    return api;
}

constexpr int kMysqlTypeBit = 16;

// The types convertText() handles; take() refuses a column of any other type, so convertText()'s
// default branch is not reached for stored rows.
bool readable(int type)
{
    switch (type) {
    case QMetaType::QString: case QMetaType::QByteArray: case QMetaType::Double:
    case QMetaType::Char: case QMetaType::SChar: case QMetaType::Short: case QMetaType::Int:
    case QMetaType::UChar: case QMetaType::UShort: case QMetaType::UInt:
    case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::QDate: case QMetaType::QTime: case QMetaType::QDateTime:
        return true;
    default:
        return false;
    }
}

// If std::from_chars fails or finds no digits, v keeps its value-initialised zero, so unparsable
// text reads as 0.
template<typename T>
T number(const char *p, unsigned long n)
{
    T v{};
    std::from_chars(p, p + n, v);
    return v;
}

} // namespace

// Number of bytes putVarint() writes for v, seven bits per byte: 0 to 127 take 1 byte, 128 to
// 16383 take 2.
int varintSize(quint64 v)
{
    int n = 1;
    while (v >= 0x80) {
        v >>= 7;
        ++n;
    }
    return n;
}

// Low seven bits first, high bit set on every byte except the last. For example, 300 is written as
// 0xAC then 0x02. The caller must leave room for varintSize(v) bytes.
char *putVarint(char *p, quint64 v)
{
    while (v >= 0x80) {
        *p++ = char(0x80 | (v & 0x7F));
        v >>= 7;
    }
    *p++ = char(v);
    return p;
}

// Reverse of putVarint(). It reads until a byte without the high bit and does not check where the
// buffer ends, so it may only be used on data putVarint() wrote.
const char *getVarint(const char *p, quint64 &v)
{
    v = 0;
    for (int shift = 0;; shift += 7) {
        const uchar b = uchar(*p++);
        v |= quint64(b & 0x7F) << shift;
        if (!(b & 0x80))
            return p;
    }
}

std::unique_ptr<StoredRows> StoredRows::take(const QSqlQuery &query)
{
    const ClientApi &api = clientApi();
    const QSqlResult *result = query.result();
    // Only a select still before its first row qualifies, so both walks below start from the
    // library's first stored row.
    if (!api.usable || !result || !query.isSelect() || query.at() != QSql::BeforeFirstRow)
        return nullptr;
    const QVariant handle = result->handle();
    // The driver's handle QVariant is recognised by either of its type names; any other name means
    // another driver, and null is returned.
    if (qstrcmp(handle.typeName(), "MYSQL_RES*") != 0 && qstrcmp(handle.typeName(), "st_mysql_res*") != 0)
        return nullptr;
    void *res = *static_cast<void *const *>(handle.constData());
    const QSqlRecord rec = query.record();
    const int columns = rec.count();
    // a prepared statement's handle is its metadata without rows: the counts tell
    if (!res || query.size() < 0 || api.numRows(res) != quint64(query.size()) || api.numFields(res) != uint(columns))
        return nullptr;
    std::unique_ptr<StoredRows> rows(new StoredRows);
    for (int i = 0; i < columns; ++i) {
        const QSqlField f = rec.field(i);
        // A column is refused either for an unsupported QMetaType or when its driver type id
        // equals kMysqlTypeBit.
        if (!readable(f.metaType().id()) || f.typeID() == kMysqlTypeBit)
            return nullptr;
        rows->m_types.push_back(f.metaType().id());
    }
    // two walks over the library's rows: the size of the block, then the copy
    void *const start = api.rowTell(res);
    // Example: a row holding "abc" and NULL adds varintSize(4) + 3 = 4 bytes and 1 byte, 5 in all,
    // stored as 0x04 'a' 'b' 'c' 0x00.
    quint64 total = 0;
    const int n = query.size();
    for (int r = 0; r < n; ++r) {
        char **values = api.fetchRow(res);
        const unsigned long *lengths = values ? api.fetchLengths(res) : nullptr;
        if (!lengths)
            return nullptr;
        for (int i = 0; i < columns; ++i)
            total += values[i] ? varintSize(quint64(lengths[i]) + 1) + lengths[i] : 1;
    }
    // Row offsets are quint32, so a block of this size or more is not taken.
    if (total >= std::numeric_limits<quint32>::max())
        return nullptr;
    // The extra byte keeps the allocation non-empty when there are no rows or no columns.
    rows->m_data.reset(new char[size_t(total) + 1]);
    rows->m_rows.reserve(size_t(n));
    // Rewinds the library cursor to where the sizing walk began, so the copying walk sees the same
    // rows in the same order.
    api.rowSeek(res, start);
    char *p = rows->m_data.get();
    for (int r = 0; r < n; ++r) {
        char **values = api.fetchRow(res);
        const unsigned long *lengths = values ? api.fetchLengths(res) : nullptr;
        if (!lengths)
            return nullptr;
        // The offset is recorded before the row's values are written, so it points at the row's
        // first length varint.
        rows->m_rows.push_back(quint32(p - rows->m_data.get()));
        for (int i = 0; i < columns; ++i) {
            if (!values[i]) {
                *p++ = 0;
                continue;
            }
            // Length + 1 keeps 0 free to mark NULL, so an empty string is stored as the single
            // byte 1.
            p = putVarint(p, quint64(lengths[i]) + 1);
            memcpy(p, values[i], lengths[i]);
            p += lengths[i];
        }
    }
    return rows;
}

namespace {

// One value from its stored text: the same value (and value type) as the
// driver's own conversion.
QVariant convertText(int type, const char *p, unsigned long n)
{
    // NULL gives a null QVariant that still carries the column's type.
    if (!p)
        return QVariant(QMetaType(type));
    switch (type) {
    case QMetaType::QString:
        return QString::fromUtf8(p, qsizetype(n));
    case QMetaType::QByteArray:
        return QByteArray(p, qsizetype(n));
    case QMetaType::Double:
        return number<double>(p, n);
    case QMetaType::Char: case QMetaType::SChar: case QMetaType::Short: case QMetaType::Int:
        return number<int>(p, n);
    case QMetaType::UChar: case QMetaType::UShort: case QMetaType::UInt:
        return number<uint>(p, n);
    case QMetaType::LongLong:
        return number<qlonglong>(p, n);
    case QMetaType::ULongLong:
        return number<qulonglong>(p, n);
    case QMetaType::QDate:
        return QDate::fromString(QString::fromLatin1(p, qsizetype(n)), Qt::ISODate);
    case QMetaType::QTime:
        return QTime::fromString(QString::fromLatin1(p, qsizetype(n)), Qt::ISODate);
    case QMetaType::QDateTime: {
        QString text = QString::fromLatin1(p, qsizetype(n));
        if (text.size() == 14) // yyyyMMddhhmmss
            text.insert(4, u'-').insert(7, u'-').insert(10, u'T').insert(13, u':').insert(16, u':');
        // A 14-character text is first reshaped: inserting at 4, 7, 10, 13 and 16 turns
        // yyyyMMddhhmmss into yyyy-MM-ddThh:mm:ss before it is parsed as ISO.
        return QDateTime::fromString(text, Qt::ISODate);
    }
    default:
        return QVariant();
    }
}

} // namespace

// A row outside 0 .. size() - 1 leaves out empty. Otherwise it gets one value per column, in
// column order.
void StoredRows::read(int row, QVariantList &out) const
{
    out.clear();
    if (row < 0 || row >= size())
        return;
    const char *cursor = m_data.get() + m_rows[size_t(row)];
    out.reserve(qsizetype(m_types.size()));
    for (size_t i = 0; i < m_types.size(); ++i) {
        quint64 stored = 0;
        cursor = getVarint(cursor, stored);
        // A stored 0 means NULL: p stays null and n is 0, so the cursor moves past only the
        // varint.
        const char *p = stored ? cursor : nullptr;
        const unsigned long n = stored ? (unsigned long)(stored - 1) : 0;
        cursor += n;
        out.append(convertText(m_types[i], p, n));
    }
}

// Out-of-range indices return an invalid QVariant.
QVariant StoredRows::value(int row, int column) const
{
    if (row < 0 || row >= size() || column < 0 || column >= int(m_types.size()))
        return QVariant();
    // the lengths before it are skipped, nothing else is made
    const char *cursor = m_data.get() + m_rows[size_t(row)];
    // The loop ends at i == column, which the range check above guarantees exists in every row.
    for (int i = 0;; ++i) {
        quint64 stored = 0;
        cursor = getVarint(cursor, stored);
        const unsigned long n = stored ? (unsigned long)(stored - 1) : 0;
        if (i == column)
            return convertText(m_types[size_t(column)], stored ? cursor : nullptr, n);
        cursor += n;
    }
}

} // namespace db
