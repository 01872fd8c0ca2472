/*
 * Runs a select text on a named connection and serves its rows to the DataSet base, adding
 * where-conditions and master links to the text with a quote- and comment-aware scanner. Rows come
 * in portions that keep the driver's result or a stored copy, and row slots hold only a source
 * index until sourceRow() converts them. Writes use built or own INSERT, UPDATE and DELETE
 * statements on one write table, located by key fields. Updates and deletes first lock and compare
 * the row in a transaction, throwing RowChangedError on a conflict, and written rows are read back
 * through the select.
 */
#include "sqldataset.h"
#include "texts.h"

#include "connection.h"
#include "dberror.h"
#include "statement.h"
#include "transaction.h"

#include <QRegularExpression>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlRecord>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <tuple>
#include <charconv>

namespace db {

namespace {

bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// Walks a statement text, calling `visit(index)` for every character that is
// outside quotes and comments, with the parenthesis depth.
template<typename Visit>
void scanSql(const QString &sql, Visit visit)
{
    int depth = 0;
    const int n = sql.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        // A backslash escapes the next character in single and double quotes but not between
        // backticks, and a doubled quote character stays inside. The loop stops on the closing
        // quote, and the outer loop's ++i steps past it without visiting it.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            const QChar q = c;
            ++i;
            while (i < n) {
                if (sql.at(i) == QLatin1Char('\\') && q != QLatin1Char('`')) {
                    i += 2;
                    continue;
                }
                if (sql.at(i) == q) {
                    if (i + 1 < n && sql.at(i + 1) == q) { // doubled quote
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            continue;
        }
        // Both "--" and "#" comments run to the end of the line. The loop stops on the newline,
        // which the outer ++i then passes over unvisited.
        if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            while (i < n && sql.at(i) != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('#')) {
            while (i < n && sql.at(i) != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            // An unterminated block comment swallows the rest of the text. Otherwise i lands on
            // the closing slash and ++i passes it.
            const int end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 1;
            continue;
        }
        // Depth changes before the visit, so an opening parenthesis is reported at the depth it
        // opens and a closing one at the depth it returns to.
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        visit(i, depth);
    }
}

// Positions of top-level keywords (word-bounded, any case).
int findTopLevel(const QString &sql, const QStringList &words, int from = 0)
{
    // Returns the index of the first match at depth 0, at or after from, or -1 when there is none.
    // The characters just before and after must not be identifier characters, so WHERE is not
    // found inside a column such as somewhere_x. Once a match is found, later visits return at
    // once.
    int found = -1;
    scanSql(sql, [&](int i, int depth) {
        if (found >= 0 || depth != 0 || i < from)
            return;
        if (i > 0 && isIdentChar(sql.at(i - 1)))
            return;
        for (const QString &w : words) {
            if (sql.mid(i, w.size()).compare(w, Qt::CaseInsensitive) == 0
                && (i + w.size() >= sql.size() || !isIdentChar(sql.at(i + w.size())))) {
                found = i;
                return;
            }
        }
    });
    return found;
}

// A text of several statements: its later results must be walked for errors.
bool isMultiStatement(const QString &sql)
{
    // True only if a top-level semicolon is followed by some visited non-space character. For
    // example, "select 1;" and "select 1; -- note" give false, while "call p(); select 2" gives
    // true.
    bool more = false;
    int semicolon = -1;
    scanSql(sql, [&](int i, int depth) {
        if (depth == 0 && sql.at(i) == QLatin1Char(';'))
            semicolon = i;
        else if (semicolon >= 0 && !sql.at(i).isSpace())
            more = true;
    });
    return more;
}

// Doubles any backtick inside the name, so a`b becomes `a``b`.
QString quoteIdent(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('`'), QStringLiteral("``"));
    return QLatin1Char('`') + n + QLatin1Char('`');
}

// The driver reports TINYINT as a character type; the program means a number.
bool isCharType(int id)
{
    return id == QMetaType::Char || id == QMetaType::SChar || id == QMetaType::UChar;
}

// Data starting with one of these four prefixes is returned by expand() as stored and never handed
// to qUncompress.
bool looksLikeImage(const QByteArray &b)
{
    return b.startsWith("\xFF\xD8") || b.startsWith("\x89PNG") || b.startsWith("GIF8") || b.startsWith("BM");
}

// Undoes toStorage(): qCompress output starts with the uncompressed length as four big-endian
// bytes, which is read first. Fewer than five bytes, a zero length, a length above 512 MiB or a
// failed uncompression each return the bytes unchanged.
QByteArray expand(const QByteArray &stored)
{
    if (stored.size() < 5 || looksLikeImage(stored))
        return stored;
    const quint32 expected = (quint32(uchar(stored[0])) << 24) | (quint32(uchar(stored[1])) << 16)
        | (quint32(uchar(stored[2])) << 8) | quint32(uchar(stored[3]));
    if (expected == 0 || expected > 512u * 1024 * 1024)
        return stored;
    const QByteArray out = qUncompress(stored);
    return out.isEmpty() ? stored : out;
}

// Whether a value read again for a write is the value the data set read. Both
// came through the driver, but perhaps by different protocols (text for a list
// without parameters, binary for a prepared one): a FLOAT or DOUBLE may then
// differ in its last bits, and a DECIMAL arrive as text once, as a number once.
bool sameAsRead(const QVariant &now, const QVariant &read)
{
    // Two nulls count as the same, and a null against a value does not.
    if (now.isNull() || read.isNull())
        return now.isNull() == read.isNull();
    const int a = now.metaType().id();
    const int b = read.metaType().id();
    const auto floating = [](int id) { return id == QMetaType::Double || id == QMetaType::Float; };
    // The same type, when it is not floating, uses plain QVariant equality.
    if (a == b && !floating(a))
        return now == read;
    // a number on either side (a DECIMAL may come as text one way, as a number the other)
    if (isNumericType(now.metaType()) || isNumericType(read.metaType())) {
        bool okX = false;
        bool okY = false;
        const double x = now.toDouble(&okX);
        const double y = read.toDouble(&okY);
        // FLOAT holds 24 bits, DOUBLE as text may lose its last bit: a change
        // of a stored value is far larger than either
        const double tolerance = (a == QMetaType::Float || b == QMetaType::Float) ? 1e-6 : 1e-13;
        // For example, a FLOAT read as 0.1f against 0.1 differs by about 1.5e-9, which is under
        // 1e-6 × 0.1, so the two count as the same. A DECIMAL arriving as the text "12.50" against
        // the number 12.5 converts to 12.5 on both sides and is equal.
        if (okX && okY)
            return x == y || std::abs(x - y) <= tolerance * std::max(std::abs(x), std::abs(y));
    }
    // Anything else, including text that does not convert to a number, is compared as text.
    return now.toString() == read.toString();
}

// The first word of a statement, for telling an UPDATE or DELETE from a CALL.
QString firstWord(const QString &sql)
{
    static const QRegularExpression word(QStringLiteral("^\\s*(?:/\\*.*?\\*/\\s*)*([A-Za-z]+)"),
                                         QRegularExpression::DotMatchesEverythingOption);
    return word.match(sql).captured(1).toLower();
}

} // namespace

// Without a database, the name of Qt's default connection is used.
SqlDataSet::SqlDataSet(QObject *parent) : DataSet(parent), m_connection(QLatin1String(QSqlDatabase::defaultConnection)) {}

SqlDataSet::SqlDataSet(const QSqlDatabase &db, const QString &sql, QObject *parent)
    : DataSet(parent), m_connection(db.connectionName()), m_sql(sql)
{
}

void SqlDataSet::setSql(const QString &sql)
{
    m_sql = sql;
}

void SqlDataSet::setParam(const QString &name, const QVariant &value)
{
    QString n = name;
    // A leading colon is dropped, so setParam(":id", v) and setParam("id", v) set the same
    // parameter.
    if (n.startsWith(QLatin1Char(':')))
        n.remove(0, 1);
    m_params.insert(n, value);
}

void SqlDataSet::setWhere(const QString &condition)
{
    m_where.clear();
    addWhere(condition);
}

void SqlDataSet::addWhere(const QString &condition)
{
    // Blank conditions are ignored, and others are kept trimmed; effectiveSql() ANDs them together
    // with the master conditions.
    if (!condition.trimmed().isEmpty())
        m_where << condition.trimmed();
}

QStringList SqlDataSet::placeholders(const QString &sql)
{
    // Lists named placeholders in order of first appearance, each once (compared
    // case-sensitively). A colon counts only outside quotes and comments, only when it does not
    // follow another colon or an identifier character, and only when a letter or underscore
    // follows it. In "a::int, :id, x:y, :1" only id is found.
    QStringList out;
    const int n = sql.size();
    scanSql(sql, [&](int i, int) {
        if (sql.at(i) != QLatin1Char(':') || i + 1 >= n)
            return;
        if (i > 0 && (sql.at(i - 1) == QLatin1Char(':') || isIdentChar(sql.at(i - 1))))
            return;
        const QChar first = sql.at(i + 1);
        if (!(first.isLetter() || first == QLatin1Char('_')))
            return;
        int j = i + 1;
        while (j < n && isIdentChar(sql.at(j)))
            ++j;
        const QString name = sql.mid(i + 1, j - i - 1);
        if (!out.contains(name))
            out << name;
    });
    return out;
}

QString SqlDataSet::addCondition(const QString &sqlIn, const QString &condition)
{
    // Trailing semicolons are dropped, so that a condition appended later does not land after the
    // end of the statement.
    QString sql = sqlIn.trimmed();
    while (sql.endsWith(QLatin1Char(';')))
        sql.chop(1);
    if (condition.trimmed().isEmpty())
        return sql;
    // With a top-level UNION, the whole statement becomes the derived table _w, and the condition
    // filters its result.
    if (findTopLevel(sql, {QStringLiteral("UNION")}) >= 0)
        return QStringLiteral("SELECT * FROM (%1) _w WHERE (%2)").arg(sql, condition);
    const QStringList tails{QStringLiteral("GROUP"), QStringLiteral("HAVING"), QStringLiteral("ORDER"),
                            QStringLiteral("LIMIT"), QStringLiteral("WINDOW"), QStringLiteral("FOR"),
                            QStringLiteral("LOCK")};
    // Tail clauses are looked for only after the statement's own WHERE, and the condition is
    // inserted before the first of them.
    const int where = findTopLevel(sql, {QStringLiteral("WHERE")});
    int tail = findTopLevel(sql, tails, where < 0 ? 0 : where);
    if (tail < 0)
        tail = sql.size();
    // For example, "select * from t where a=1 order by b" with "x=2" gives "select * from t WHERE
    // (a=1) AND (x=2)", then a newline and "order by b". The parentheses keep an OR in either
    // condition apart.
    if (where >= 0) {
        const QString own = sql.mid(where + 5, tail - where - 5).trimmed();
        return sql.left(where) + QStringLiteral("WHERE (") + own + QStringLiteral(") AND (") + condition
            + QStringLiteral(")") + (tail < sql.size() ? QStringLiteral("\n") + sql.mid(tail) : QString());
    }
    // Without a WHERE, "select * from t order by b" becomes "select * from t", then a line "WHERE
    // (x=2)", then "order by b".
    return sql.left(tail).trimmed() + QStringLiteral("\nWHERE (") + condition + QStringLiteral(")")
        + (tail < sql.size() ? QStringLiteral("\n") + sql.mid(tail) : QString());
}

QString SqlDataSet::effectiveSql() const
{
    // Own conditions come first, then one equality per master link bound to :__m0, :__m1 … by
    // position. effectiveParams() fills the same names from masterValues() in the same order.
    QStringList conds = m_where;
    if (master()) {
        const auto links = masterLinks();
        for (int i = 0; i < links.size(); ++i)
            conds << QStringLiteral("%1 = :__m%2").arg(links.at(i).first).arg(i);
    }
    if (conds.isEmpty())
        return m_sql;
    QStringList wrapped;
    // Each part gets parentheses only when there are several, so a lone condition is passed on as
    // written.
    for (const QString &c : conds)
        wrapped << (conds.size() > 1 ? QStringLiteral("(%1)").arg(c) : c);
    return addCondition(m_sql, wrapped.join(QStringLiteral(" AND ")));
}

QVariantMap SqlDataSet::effectiveParams() const
{
    // Master values under __m0, __m1 … override any own parameter of the same name.
    QVariantMap p = m_params;
    if (master()) {
        const QVariantList values = masterValues();
        for (int i = 0; i < values.size(); ++i)
            p.insert(QStringLiteral("__m%1").arg(i), values.at(i));
    }
    return p;
}

QSqlQuery SqlDataSet::run(const QString &sql, const QVariantMap &binds) const
{
    // A text without placeholders is executed unprepared. Otherwise each name found gets the bind
    // whose key matches it, ignoring case, or an invalid QVariant when none matches, and binds the
    // text does not use are never passed.
    const QStringList names = placeholders(sql);
    if (names.isEmpty())
        return db::exec(database(), sql);
    QVariantMap used;
    for (const QString &n : names) {
        // parameter names compare without regard to case, as in the statements
        QVariant v;
        for (auto it = binds.cbegin(); it != binds.cend(); ++it)
            if (it.key().compare(n, Qt::CaseInsensitive) == 0) {
                v = it.value();
                break;
            }
        used.insert(n, v);
    }
    return db::execPrepared(database(), sql, used);
}

bool SqlDataSet::pageable() const
{
    // Paging appends a LIMIT to the text, so it is done only for a positive fetchRows and a plain
    // select with no top-level LIMIT, INTO, FOR, LOCK or UNION.
    if (m_fetchRows <= 0)
        return false;
    const QString s = m_sql.trimmed();
    if (!s.startsWith(QStringLiteral("select"), Qt::CaseInsensitive))
        return false;
    return findTopLevel(s, {QStringLiteral("LIMIT"), QStringLiteral("INTO"), QStringLiteral("FOR"),
                            QStringLiteral("LOCK"), QStringLiteral("UNION")}) < 0;
}

int SqlDataSet::loadPortion(int offset, int size, std::vector<RowSlot> &rows, QList<FieldDef> *fields)
{
    QString sql = effectiveSql();
    // One row more than asked is read, to learn whether more exist. With offset 0 and size 100 the
    // text ends in "LIMIT 0, 101". A size of -1 reads to the end, and a positive offset then still
    // needs a LIMIT with a row count.
    if (size >= 0)
        sql += QStringLiteral("\nLIMIT %1, %2").arg(offset).arg(size + 1);
    else if (offset > 0)
        sql += QStringLiteral("\nLIMIT %1, 18446744073709551615").arg(offset);
    auto q = std::make_shared<QSqlQuery>(run(sql, effectiveParams()));
    // Field definitions are built only when the caller passes fields, as doOpen() does for the
    // first portion; m_blobIndex is set again here.
    if (fields) {
        const QSqlRecord rec = q->record();
        m_blobIndex = -1;
        for (int i = 0; i < rec.count(); ++i) {
            const QSqlField sf = rec.field(i);
            FieldDef f;
            f.name = sf.name();
            f.type = isCharType(sf.metaType().id()) ? QMetaType(QMetaType::Int) : sf.metaType();
            // the driver gives bytes in the connection's character set
            // (utf8mb4: 4 a character); the TEXT kinds (252) hold bytes
            f.size = sf.length();
            if (f.type.id() == QMetaType::QString) {
                if (sf.typeID() == 252) {
                    f.size = -1;
                    f.byteLimit = sf.length() > 0 ? int(sf.length() / 4) : 0;
                } else if (sf.length() > 0) {
                    f.size = int(sf.length() / 4);
                }
            }
            f.autoValue = sf.isAutoValue();
            f.table = sf.tableName();
            // DECIMAL columns hold amounts of money in this schema (MYSQL_TYPE_NEWDECIMAL / DECIMAL)
            f.money = sf.typeID() == 246 || (sf.typeID() == 0 && f.type.id() == QMetaType::Double);
            // The configured blob field, matched by name ignoring case, is declared a byte array
            // whatever the driver reports. convert(), sourceRow(), sourceValue() and toStorage()
            // use m_blobIndex to expand or compress it.
            if (!m_blobField.isEmpty() && f.name.compare(m_blobField, Qt::CaseInsensitive) == 0) {
                m_blobIndex = i;
                f.type = QMetaType(QMetaType::QByteArray);
            }
            *fields << f;
        }
    }
    // A statement with several results is also read whole, even when the driver gives a count, so
    // that every later result is walked now.
    int count = q->isSelect() ? q->size() : 0;
    if (q->isSelect() && (count < 0 || isMultiStatement(sql))) {
        // no row count from the driver (CALL results): take the rows now
        std::vector<RowSlot> taken;
        while (q->next()) {
            RowSlot s;
            s.values = std::make_shared<QVariantList>(convert(*q));
            taken.push_back(std::move(s));
        }
        // The remaining results are walked before the rows are handed over, and m_more stays
        // false, so such a text is never fetched in further portions.
        db::finishResults(*q);
        for (auto &s : taken)
            rows.push_back(std::move(s));
        m_more = false;
        return int(taken.size());
    }
    if (!q->isSelect())
        db::finishResults(*q);
    // For example, asking for 100 rows and getting 101 back sets m_more and keeps 100.
    m_more = size >= 0 && count > size;
    if (m_more)
        count = size;
    Portion p;
    p.query = q;
    if (q->isSelect())
        p.direct = StoredRows::take(*q);
    if (p.direct)
        p.query.reset(); // the rows are copied: the driver's result goes now
    // Slots get the source indexes m_loaded, m_loaded + 1, … and no values; sourceRow() converts
    // them on demand from this portion.
    p.first = m_loaded;
    p.count = count;
    m_portions.push_back(p);
    rows.reserve(rows.size() + count);
    for (int i = 0; i < count; ++i) {
        RowSlot s;
        s.source = m_loaded + i;
        rows.push_back(std::move(s));
    }
    m_loaded += count;
    return count;
}

void SqlDataSet::doOpen(QList<FieldDef> &fields, std::vector<RowSlot> &rows)
{
    // A lost connection is re-made under the same name: the rows still read
    // from the old session's results are copied first, so the rows on screen
    // and an edit in progress stay; later portions come from the new session.
    db::onReconnect(m_connection, this, [this] {
        // Only slots that have no values but have a source index need a copy, and a row that can
        // no longer be read (an empty list) stays unconverted. Clearing the portions afterwards
        // releases the old session's results.
        for (RowSlot &slot : rowSlots()) {
            if (slot.values || slot.source < 0)
                continue;
            QVariantList row = sourceRow(slot.source);
            if (!row.isEmpty())
                slot.values = std::make_shared<QVariantList>(std::move(row));
        }
        m_portions.clear();
    });
    // Cached keys and table info belong to one open and are looked up again.
    m_keysFound = false;
    m_tableInfoFound = false;
    m_portions.clear();
    m_loaded = 0;
    m_more = false;
    if (pageable())
        loadPortion(0, m_fetchRows, rows, &fields);
    else
        loadPortion(0, -1, rows, &fields);
    // Checked only once the fields are known, so an unusable own update or delete statement throws
    // during the open.
    requireCheckableWrites(fields);
}

void SqlDataSet::doClose()
{
    m_portions.clear();
    m_loaded = 0;
    m_more = false;
}

bool SqlDataSet::canFetchMore() const
{
    return isActive() && m_more;
}

void SqlDataSet::fetchMore()
{
    if (!canFetchMore())
        return;
    // The portion size grows with what is loaded, up to 200000 rows. With fetchRows 100, the
    // loaded count goes 100, 200, 400, 800 …, so reaching row n takes about log2(n/100) fetches.
    const int size = std::min(std::max(m_fetchRows, m_loaded), 200000);
    std::vector<RowSlot> rows;
    loadPortion(m_loaded, size, rows, nullptr);
    appendSlots(std::move(rows));
}

void SqlDataSet::fetchAll()
{
    if (!canFetchMore())
        return;
    std::vector<RowSlot> rows;
    // A size of -1 reads every remaining row from the current offset.
    loadPortion(m_loaded, -1, rows, nullptr);
    m_more = false;
    appendSlots(std::move(rows));
}

QVariantList SqlDataSet::convert(QSqlQuery &q) const
{
    // While no data fields are known yet, as during doOpen(), the record's own column count is
    // used.
    const int n = dataFieldCount() > 0 ? dataFieldCount() : q.record().count();
    QVariantList out;
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
        QVariant v = q.value(i);
        // The blob column is expanded, and char-typed values become Int (a null one becomes a null
        // Int); other values pass through as read.
        if (i == m_blobIndex && !v.isNull())
            v = expand(v.toByteArray());
        else if (isCharType(v.metaType().id()))
            v = v.isNull() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(v.toInt());
        out.append(std::move(v));
    }
    return out;
}

QVariantList SqlDataSet::sourceRow(int source) const
{
    // Searches the portions in turn by source index. A direct portion reads from its copy and
    // expands the blob; otherwise the kept query is positioned with seek(). An index in no
    // portion, as after a reconnect cleared them, or a failed seek gives an empty list.
    for (const Portion &p : m_portions) {
        if (source >= p.first && source < p.first + p.count) {
            if (p.direct) {
                QVariantList out;
                p.direct->read(source - p.first, out);
                if (m_blobIndex >= 0 && m_blobIndex < out.size() && !out.at(m_blobIndex).isNull())
                    out[m_blobIndex] = expand(out.at(m_blobIndex).toByteArray());
                return out;
            }
            if (!p.query->seek(source - p.first))
                return {};
            return convert(*p.query);
        }
    }
    return {};
}

std::optional<QVariant> SqlDataSet::sourceValue(int source, int field) const
{
    for (const Portion &p : m_portions) {
        if (source >= p.first && source < p.first + p.count) {
            // Only a direct portion can answer for a single value; a query-backed portion or an
            // unknown index gives nullopt.
            if (!p.direct)
                break;
            const QVariant v = p.direct->value(source - p.first, field);
            return field == m_blobIndex && !v.isNull() ? expand(v.toByteArray()) : v;
        }
    }
    return std::nullopt;
}

QVariant SqlDataSet::toStorage(int field, const QVariant &value) const
{
    // The counterpart of expand(): a non-empty blob is stored compressed. An empty one stays
    // empty, and expand() returns it unchanged because it is under five bytes.
    if (field == m_blobIndex && !value.isNull()) {
        const QByteArray raw = value.toByteArray();
        return raw.isEmpty() ? QVariant(raw) : QVariant(qCompress(raw));
    }
    return value;
}

QString SqlDataSet::writeTable() const
{
    // An explicit update table is used first. Otherwise, every field that names a table must name
    // the same one, ignoring case: fields from t and T give "t", while fields from t and u give an
    // empty name, as do fields with no table at all.
    if (!m_updateTable.isEmpty())
        return m_updateTable;
    QString table;
    for (int i = 0; i < dataFieldCount(); ++i) {
        const QString t = field(i).table;
        if (t.isEmpty())
            continue;
        if (table.isEmpty())
            table = t;
        else if (table.compare(t, Qt::CaseInsensitive) != 0)
            return {};
    }
    return table;
}

bool SqlDataSet::belongsToWriteTable(const FieldDef &f) const
{
    // A field with an empty table name counts as part of the write table, so built statements
    // include it.
    return f.table.isEmpty() || f.table.compare(writeTable(), Qt::CaseInsensitive) == 0;
}

QStringList SqlDataSet::effectiveKeys() const
{
    if (!keyFields().isEmpty())
        return keyFields();
    // found once per open: the write table's primary key, else its auto-increment column
    if (m_keysFound)
        return m_foundKeys;
    QStringList keys;
    const QString table = writeTable();
    if (!table.isEmpty()) {
        const QSqlIndex pk = database().primaryIndex(table);
        for (int i = 0; i < pk.count(); ++i)
            if (hasField(pk.fieldName(i)))
                keys << pk.fieldName(i);
    }
    // Only when no primary key column is shown is every auto-value field taken as the key.
    if (keys.isEmpty())
        for (int i = 0; i < dataFieldCount(); ++i)
            if (field(i).autoValue)
                keys << field(i).name;
    m_foundKeys = keys;
    // The result is cached only while the data set is active, so a lookup made before opening is
    // done again later.
    m_keysFound = isActive();
    return keys;
}

QVariantMap SqlDataSet::statementBinds(const QString &sql, const QVariantList &oldValues,
                                       const QVariantList &values) const
{
    QVariantMap binds;
    // Binds every placeholder of an own statement, both kinds through toStorage(). OLD_name takes
    // field name from oldValues; any other name takes its field from values, or the setParam()
    // value when it names no field. In "update t set a = :a where id = :OLD_id", a gets the new
    // value and OLD_id the id as read.
    for (const QString &name : placeholders(sql)) {
        if (name.startsWith(QStringLiteral("OLD_"), Qt::CaseInsensitive)) {
            const int f = fieldIndex(name.mid(4));
            binds.insert(name, f >= 0 && f < oldValues.size() ? toStorage(f, oldValues.at(f)) : QVariant());
            continue;
        }
        const int f = fieldIndex(name);
        if (f >= 0 && f < values.size())
            binds.insert(name, toStorage(f, values.at(f)));
        else
            binds.insert(name, m_params.value(name));
    }
    return binds;
}

QVariant SqlDataSet::fromSource(int field, const QVariant &value) const
{
    if (field == m_blobIndex && !value.isNull())
        return expand(value.toByteArray());
    if (isCharType(value.metaType().id()))
        return value.isNull() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(value.toInt());
    return value;
}

std::optional<QVariantList> SqlDataSet::fetchRow(const QVariantList &values, bool *known) const
{
    *known = false;
    const QStringList keys = effectiveKeys();
    if (keys.isEmpty())
        return values;
    QStringList conds;
    QVariantMap binds = effectiveParams();
    for (int i = 0; i < keys.size(); ++i) {
        const int f = fieldIndex(keys.at(i));
        if (f < 0 || values.value(f).isNull())
            return values;
        conds << QStringLiteral("_fr.%1 <=> :__r%2").arg(quoteIdent(keys.at(i))).arg(i);
        binds.insert(QStringLiteral("__r%1").arg(i), values.at(f));
    }
    try {
        QSqlQuery q = run(QStringLiteral("SELECT * FROM (%1) _fr WHERE %2")
                              .arg(effectiveSql(), conds.join(QStringLiteral(" AND "))),
                          binds);
        *known = true;
        if (!q.next())
            return std::nullopt;
        const QSqlRecord rec = q.record();
        QVariantList out = values;
        // Data fields are replaced by position, relying on SELECT * over the wrapped select
        // keeping the column order.
        for (int i = 0; i < dataFieldCount() && i < rec.count(); ++i)
            out[i] = fromSource(i, q.value(i));
        return out;
    } catch (const DbError &) {
        // a statement that cannot be wrapped (duplicate column names): keep what was written
        *known = false;
        return values;
    }
}

QVariantList SqlDataSet::reread(const QVariantList &values) const
{
    bool known = false;
    const std::optional<QVariantList> row = fetchRow(values, &known);
    // a row the select no longer shows (its filter, a changed key) keeps what was written
    return row ? *row : values;
}

std::optional<QVariantList> SqlDataSet::readRow(const QVariantList &values) const
{
    bool known = false;
    return fetchRow(values, &known);
}

const SqlDataSet::TableInfo &SqlDataSet::tableInfo(const QString &table) const
{
    // Caches the column list of one table per open; asking for another table replaces the cache.
    // The returned reference refers to that cache.
    if (m_tableInfoFound && m_tableInfo.table.compare(table, Qt::CaseInsensitive) == 0)
        return m_tableInfo;
    TableInfo info;
    info.table = table;
    QSqlQuery q = db::execPrepared(database(),
                                   QStringLiteral("SELECT COLUMN_NAME FROM information_schema.COLUMNS "
                                                  "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = :t"),
                                   {{QStringLiteral("t"), table}});
    while (q.next())
        info.columns << q.value(0).toString();
    // The change-user and change-time columns are found ignoring case; lockRow() and
    // findInserted() use these flags.
    info.hasChangedBy = info.columns.contains(changedByColumn(), Qt::CaseInsensitive);
    info.hasChangedAt = info.columns.contains(changedAtColumn(), Qt::CaseInsensitive);
    m_tableInfo = info;
    m_tableInfoFound = isActive();
    return m_tableInfo;
}

SqlDataSet::LockedRow SqlDataSet::lockRow(const QVariantList &read, const QList<bool> &written) const
{
    // out.checked stays false, so checkMatched() falls back to the affected-row count, when there
    // is no write table or key, no column list, or a key that is not a table column.
    LockedRow out;
    const QString table = writeTable();
    const QStringList keys = effectiveKeys();
    if (table.isEmpty() || keys.isEmpty())
        return out;
    const TableInfo &info = tableInfo(table);
    if (info.columns.isEmpty())
        return out; // a view, or a table the user cannot see: only the row count tells
    QStringList cols;
    QList<int> compared;
    // Compared fields are those of the write table that are real columns and, given a written
    // list, only those it marks. A delete passes no list, so every such column is compared.
    for (int i = 0; i < dataFieldCount(); ++i) {
        const FieldDef &f = field(i);
        if (!f.table.isEmpty() && f.table.compare(table, Qt::CaseInsensitive) != 0)
            continue;
        if (!info.columns.contains(f.name, Qt::CaseInsensitive))
            continue;
        // An update is compared on the columns it writes: what another
        // workstation changed in the other columns stays as it is.
        if (!written.isEmpty() && !written.value(i))
            continue;
        cols << quoteIdent(f.name);
        compared << i;
    }
    // Written values the select works out (aliases, expressions): compared
    // as the data set's own select shows them now.
    QList<int> derived;
    for (int i = 0; i < dataFieldCount() && !written.isEmpty(); ++i) {
        const FieldDef &f = field(i);
        if (written.value(i) && !compared.contains(i) && belongsToWriteTable(f)
            && !info.columns.contains(f.name, Qt::CaseInsensitive))
            derived << i;
    }
    // The last two selected columns are always the change user and time, or NULL when the table
    // lacks them, so they are read at cols.size() - 2 and - 1.
    cols << (info.hasChangedBy ? quoteIdent(changedByColumn()) : QStringLiteral("NULL"));
    cols << (info.hasChangedAt ? quoteIdent(changedAtColumn()) : QStringLiteral("NULL"));
    QStringList conds;
    QVariantMap binds;
    // Keys come from the read values, so a row whose key was edited is still found by its old key.
    for (int k = 0; k < keys.size(); ++k) {
        const int f = fieldIndex(keys.at(k));
        if (f < 0 || !info.columns.contains(keys.at(k), Qt::CaseInsensitive))
            return out;
        conds << QStringLiteral("%1 <=> :k%2").arg(quoteIdent(keys.at(k))).arg(k);
        binds.insert(QStringLiteral("k%1").arg(k), read.value(f));
    }
    // FOR UPDATE keeps the row locked until the caller's transaction ends, so it cannot change
    // between this comparison and the write.
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 LIMIT 1 FOR UPDATE")
                            .arg(cols.join(QStringLiteral(", ")), quoteIdent(table),
                                 conds.join(QStringLiteral(" AND ")));
    QSqlQuery q = run(sql, binds);
    // No row under the read key means another session deleted it.
    if (!q.next())
        throw RowChangedError(RowChangedError::Kind::Deleted, {}, {}, sql);
    out.checked = true;
    out.changedBy = q.value(int(cols.size()) - 2).toString();
    out.changedAt = q.value(int(cols.size()) - 1).toDateTime();
    for (int n = 0; n < compared.size(); ++n) {
        const int i = compared.at(n);
        // Each column is converted as on reading and then compared; the first difference throws
        // with the row's change user and time.
        if (!sameAsRead(fromSource(i, q.value(n)), read.value(i)))
            throw RowChangedError(RowChangedError::Kind::Changed, out.changedBy, out.changedAt, sql);
    }
    if (!derived.isEmpty()) {
        // the row is locked: a locking read sees its latest committed values
        QStringList dcols, dconds;
        QVariantMap dbinds = effectiveParams();
        for (int i : std::as_const(derived))
            dcols << QStringLiteral("_fr.") + quoteIdent(field(i).name);
        for (int k = 0; k < keys.size(); ++k) {
            dconds << QStringLiteral("_fr.%1 <=> :__k%2").arg(quoteIdent(keys.at(k))).arg(k);
            dbinds.insert(QStringLiteral("__k%1").arg(k), read.value(fieldIndex(keys.at(k))));
        }
        const QString dsql = QStringLiteral("SELECT %1 FROM (%2) _fr WHERE %3 LOCK IN SHARE MODE")
                                 .arg(dcols.join(QStringLiteral(", ")), effectiveSql(),
                                      dconds.join(QStringLiteral(" AND ")));
        QSqlQuery d = run(dsql, dbinds);
        // The select no longer shows the locked row, so its filtered values or the row itself
        // changed.
        if (!d.next())
            throw RowChangedError(RowChangedError::Kind::ChangedOrDeleted, out.changedBy, out.changedAt, dsql);
        for (int n = 0; n < derived.size(); ++n) {
            const int i = derived.at(n);
            if (!sameAsRead(fromSource(i, d.value(n)), read.value(i)))
                throw RowChangedError(RowChangedError::Kind::Changed, out.changedBy, out.changedAt, dsql);
        }
    }
    return out;
}

QList<bool> SqlDataSet::writtenBy(const QString &sql) const
{
    // Marks every field an own statement assigns, meaning every placeholder that names a field
    // except OLD_ ones. For "update t set a = :a where id = :OLD_id" only a is marked.
    QList<bool> out(dataFieldCount(), false);
    for (const QString &name : placeholders(sql)) {
        if (name.startsWith(QStringLiteral("OLD_"), Qt::CaseInsensitive))
            continue;
        const int f = fieldIndex(name);
        if (f >= 0 && f < out.size())
            out[f] = true;
    }
    return out;
}

void SqlDataSet::requireCheckableWrites(const QList<FieldDef> &fields) const
{
    // Only own update or delete statements are checked here; built ones find their table and key
    // when they write.
    if (m_updateSql.isEmpty() && m_deleteSql.isEmpty())
        return;
    // The same choice of table and key as writeTable() and effectiveKeys(),
    // on the fields just read.
    QString table = m_updateTable;
    if (table.isEmpty()) {
        for (const FieldDef &f : fields) {
            if (f.table.isEmpty())
                continue;
            if (table.isEmpty())
                table = f.table;
            else if (table.compare(f.table, Qt::CaseInsensitive) != 0) {
                table.clear();
                break;
            }
        }
    }
    const auto has = [&](const QString &name) {
        return std::any_of(fields.begin(), fields.end(),
                           [&](const FieldDef &f) { return f.name.compare(name, Qt::CaseInsensitive) == 0; });
    };
    const QStringList given = keyFields();
    // Given key fields must all be shown. Given ones that are missing count as no key, with no
    // fallback to the primary key.
    bool keyed = !given.isEmpty() && std::all_of(given.begin(), given.end(), has);
    // With no given keys, a primary key whose columns are all shown, or any auto-value field, will
    // do.
    if (!keyed && given.isEmpty() && !table.isEmpty()) {
        const QSqlIndex pk = database().primaryIndex(table);
        keyed = pk.count() > 0;
        for (int i = 0; i < pk.count(); ++i)
            keyed = keyed && has(pk.fieldName(i));
        keyed = keyed || std::any_of(fields.begin(), fields.end(), [](const FieldDef &f) { return f.autoValue; });
    }
    // Without a table and a key the row cannot be read again before the
    // write: another workstation's change would be overwritten unseen.
    if (table.isEmpty() || !keyed)
        throw std::logic_error(QStringLiteral("SqlDataSet: an own update or delete statement needs an update table "
                                              "and key fields that the select shows (%1)")
                                   .arg(m_updateSql.isEmpty() ? m_deleteSql : m_updateSql)
                                   .toStdString());
}

void SqlDataSet::checkMatched(const QSqlQuery &q, const QString &sql, const LockedRow &locked) const
{
    // A locked and compared row is known to be there. Otherwise a single
    // UPDATE or DELETE that matched nothing (found rows, not changed rows)
    // means the row went or changed under the statement's own conditions.
    if (locked.checked || isMultiStatement(sql))
        return;
    // Only a lone UPDATE or DELETE is judged by its count, so any other first word, such as CALL,
    // returns without a check.
    const QString verb = firstWord(sql);
    if ((verb == QLatin1String("update") || verb == QLatin1String("delete")) && q.numRowsAffected() == 0)
        throw RowChangedError(RowChangedError::Kind::ChangedOrDeleted, {}, {}, sql);
}

std::optional<QVariantList> SqlDataSet::findInserted(const QVariantList &values, const QList<bool> &written) const
{
    // Decides, from the table itself, whether an INSERT lost with the connection landed. Returns
    // the row read back, or nullopt when none is found or nothing can be matched.
    const QString table = writeTable();
    if (table.isEmpty())
        return std::nullopt;
    const TableInfo &info = tableInfo(table);
    QStringList keys = effectiveKeys();
    // The key counts as known only when every key field has a non-null value.
    bool keyKnown = !keys.isEmpty();
    for (const QString &k : std::as_const(keys))
        keyKnown = keyKnown && fieldIndex(k) >= 0 && !values.value(fieldIndex(k)).isNull();
    // The last auto-value field that is a table column, or -1 when there is none.
    int autoKey = -1;
    for (int i = 0; i < dataFieldCount(); ++i)
        if (field(i).autoValue && info.columns.contains(field(i).name, Qt::CaseInsensitive))
            autoKey = i;
    QStringList conds;
    QVariantMap binds;
    if (keyKnown) {
        // a key the client gave: the row is there or not
        for (int k = 0; k < keys.size(); ++k) {
            conds << QStringLiteral("%1 <=> :k%2").arg(quoteIdent(keys.at(k))).arg(k);
            binds.insert(QStringLiteral("k%1").arg(k), toStorage(fieldIndex(keys.at(k)), values.value(fieldIndex(keys.at(k)))));
        }
    } else {
        // a key the server gives: the newest row with every written value,
        // stored by this user lately, that the list does not show yet
        if (autoKey < 0)
            return std::nullopt;
        for (int i = 0; i < dataFieldCount(); ++i) {
            const FieldDef &f = field(i);
            const int type = f.type.id();
            // Only columns that <=> can match exactly are used: unwritten fields, the auto key,
            // columns outside the table, floating values and byte arrays are left out.
            if (!written.value(i) || i == autoKey || !info.columns.contains(f.name, Qt::CaseInsensitive)
                || type == QMetaType::Double || type == QMetaType::Float || type == QMetaType::QByteArray)
                continue;
            conds << QStringLiteral("%1 <=> :v%2").arg(quoteIdent(f.name)).arg(i);
            binds.insert(QStringLiteral("v%1").arg(i), toStorage(i, values.at(i)));
        }
        // Change time and user narrow the match to rows stored recently by this user. The user is
        // taken from a session variable when it is set and non-empty, else the connection user's
        // name before the @, cut to 100 characters.
        if (info.hasChangedAt)
            conds << QStringLiteral("%1 >= NOW(6) - INTERVAL 10 MINUTE").arg(quoteIdent(changedAtColumn()));
        if (info.hasChangedBy)
            conds << QStringLiteral("%1 <=> LEFT(COALESCE(NULLIF(@modosito_felhasznalo, ''), SUBSTRING_INDEX(USER(), '@', 1)), 100)")
                         .arg(quoteIdent(changedByColumn()));
    }
    if (conds.isEmpty())
        return std::nullopt;
    // Selects the auto key, or the constant 1 when there is none, newest first, with at most 20
    // candidates.
    const QString found = autoKey >= 0 ? quoteIdent(field(autoKey).name) : QStringLiteral("1");
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                      .arg(found, quoteIdent(table), conds.join(QStringLiteral(" AND ")));
    if (autoKey >= 0)
        sql += QStringLiteral(" ORDER BY %1 DESC").arg(quoteIdent(field(autoKey).name));
    // A locking read waits for an INSERT still on its way on the old
    // session's thread: it lands or goes before the answer is given.
    sql += QStringLiteral(" LIMIT 20 LOCK IN SHARE MODE");
    QSqlQuery q = run(sql, binds);
    while (q.next()) {
        QVariantList stored = values;
        if (autoKey >= 0 && stored.at(autoKey).isNull()) {
            // a row the list already shows is an older one of the same values
            if (keyRow(field(autoKey).name, q.value(0)) >= 0)
                continue;
            stored[autoKey] = q.value(0);
        }
        // The match is read back through the select. With a known key, or an auto key already
        // filled, the first row returned is taken.
        return reread(stored);
    }
    return std::nullopt;
}

QVariantList SqlDataSet::doInsert(const QVariantList &values, const QList<bool> &modified)
{
    // The session lost on the way of a lone INSERT: whether it landed is
    // looked up once the session is back, so that saving again cannot store
    // the row twice.
    try {
        return insertRow(values, modified);
    } catch (const DbError &e) {
        // Only a lost connection with an unknown outcome outside any transaction is looked into;
        // every other error is rethrown as it is.
        if (!isConnectionLost(e.code()) || !e.outcomeUnknown() || transactionDepth(m_connection) > 0)
            throw;
        // The written columns are the placeholders of an own insert statement, or else the
        // write-table fields that are non-null or modified.
        QList<bool> written = modified;
        if (!m_insertSql.isEmpty())
            written = writtenBy(m_insertSql);
        else
            for (int i = 0; i < dataFieldCount() && i < written.size(); ++i)
                written[i] = belongsToWriteTable(field(i)) && (!values.at(i).isNull() || modified.value(i));
        std::optional<QVariantList> found;
        try {
            found = findInserted(values, written);
        } catch (const DbError &) {
            throw e; // still not known: the first report stands
        }
        if (found)
            return *found;
        // Not found: a connection-lost error is thrown with the same code and statement.
        throw connectionLostError(e.code(), false, true, e.statement());
    }
}

QVariantList SqlDataSet::insertRow(const QVariantList &values, const QList<bool> &modified)
{
    QVariantList stored = values;
    QSqlQuery q;
    if (!m_insertSql.isEmpty()) {
        q = run(m_insertSql, statementBinds(m_insertSql, {}, values));
    } else {
        const QString table = writeTable();
        if (table.isEmpty())
            throw DbError(0, ui::tr_("db.noInsertTable"));
        QStringList cols, marks;
        QVariantMap binds;
        for (int i = 0; i < dataFieldCount(); ++i) {
            const FieldDef &f = field(i);
            // Left out are columns outside the write table and nulls that are auto-valued or
            // unmodified, so the server fills those; a modified null is written as NULL.
            if (!belongsToWriteTable(f) || (values.at(i).isNull() && (f.autoValue || !modified.value(i))))
                continue;
            cols << quoteIdent(f.name);
            marks << QStringLiteral(":p%1").arg(i);
            binds.insert(QStringLiteral("p%1").arg(i), toStorage(i, values.at(i)));
        }
        q = run(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(quoteIdent(table), cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                binds);
    }
    // The driver's last insert id fills every null auto-value field; an invalid id leaves them
    // null.
    const QVariant id = q.lastInsertId();
    for (int i = 0; i < dataFieldCount(); ++i)
        if (field(i).autoValue && stored.at(i).isNull() && id.isValid())
            stored[i] = id;
    bool known = false;
    // fetchRow() returns the values as they are when it cannot look, and nullopt only when the
    // select does not show the row; only that case goes on below.
    if (std::optional<QVariantList> row = fetchRow(stored, &known))
        return *row;
    // A new row that the select's filter does not show (a list of another
    // phase) is read from its table: the buffer then holds what the server
    // filled in, and an update right after it compares against that.
    const QString table = writeTable();
    const QStringList keys = effectiveKeys();
    if (table.isEmpty() || keys.isEmpty())
        return stored;
    QStringList conds;
    QVariantMap binds;
    for (int k = 0; k < keys.size(); ++k) {
        const int f = fieldIndex(keys.at(k));
        if (f < 0 || stored.value(f).isNull())
            return stored;
        conds << QStringLiteral("%1 <=> :k%2").arg(quoteIdent(keys.at(k))).arg(k);
        binds.insert(QStringLiteral("k%1").arg(k), stored.at(f));
    }
    try {
        QSqlQuery back = run(QStringLiteral("SELECT * FROM %1 WHERE %2 LIMIT 1")
                                 .arg(quoteIdent(table), conds.join(QStringLiteral(" AND "))),
                             binds);
        // A row missing even from the table keeps the written values.
        if (!back.next())
            return stored;
        const QSqlRecord rec = back.record();
        QVariantList out = stored;
        // Only write-table fields are read back, by column name; the others keep the stored
        // values.
        for (int i = 0; i < dataFieldCount() && i < out.size(); ++i) {
            if (!belongsToWriteTable(field(i)))
                continue;
            const int c = rec.indexOf(field(i).name);
            if (c >= 0)
                out[i] = fromSource(i, back.value(c));
        }
        return out;
    } catch (const DbError &) {
        return stored; // what was written
    }
}


QVariantList SqlDataSet::doUpdate(const QVariantList &oldValues, const QVariantList &values,
                                  const QList<bool> &modified)
{
    // For an own statement, the lock compares every field the statement writes, whether modified
    // or not.
    if (!m_updateSql.isEmpty()) {
        QVariantList stored;
        // compared on every field the statement writes, changed by the user or not
        const QList<bool> written = writtenBy(m_updateSql);
        Transaction::run(database(), [&] {
            const LockedRow locked = lockRow(oldValues, written);
            const QSqlQuery q = run(m_updateSql, statementBinds(m_updateSql, oldValues, values));
            checkMatched(q, m_updateSql, locked);
            // With refresh on, the row is read back inside the same transaction; otherwise the
            // edited values stand.
            stored = m_refreshAfterUpdate ? reread(values) : values;
        });
        return stored;
    }
    const QString table = writeTable();
    if (table.isEmpty())
        throw DbError(0, ui::tr_("db.noUpdateTable"));
    const QStringList keys = effectiveKeys();
    if (keys.isEmpty())
        throw DbError(0, ui::tr_("db.noKeyFields").arg(table));
    QStringList sets, conds;
    QVariantMap binds;
    // Only modified fields of the write table are set; when there are none, nothing is sent and
    // the values come back unchanged.
    for (int i = 0; i < dataFieldCount(); ++i) {
        if (!modified.value(i) || !belongsToWriteTable(field(i)))
            continue;
        sets << QStringLiteral("%1 = :p%2").arg(quoteIdent(field(i).name)).arg(i);
        binds.insert(QStringLiteral("p%1").arg(i), toStorage(i, values.at(i)));
    }
    if (sets.isEmpty())
        return values;
    // Keys come from oldValues, so an edited key still finds the row, and <=> also matches a null
    // key.
    for (int k = 0; k < keys.size(); ++k) {
        const int f = fieldIndex(keys.at(k));
        conds << QStringLiteral("%1 <=> :k%2").arg(quoteIdent(keys.at(k))).arg(k);
        binds.insert(QStringLiteral("k%1").arg(k), f >= 0 ? oldValues.value(f) : QVariant());
    }
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 LIMIT 1")
                            .arg(quoteIdent(table), sets.join(QStringLiteral(", ")), conds.join(QStringLiteral(" AND ")));
    // On its own (not inside a caller's transaction) a deadlock or a cluster's
    // certification conflict runs the check and the write again: the second
    // look sees the other workstation's committed change as a conflict.
    QVariantList stored;
    Transaction::run(database(), [&] {
        // A built update compares only the modified fields.
        const LockedRow locked = lockRow(oldValues, modified);
        const QSqlQuery q = run(sql, binds);
        checkMatched(q, sql, locked);
        stored = m_refreshAfterUpdate ? reread(values) : values;
    });
    return stored;
}

void SqlDataSet::doDelete(const QVariantList &values)
{
    if (!m_deleteSql.isEmpty()) {
        Transaction::run(database(), [&] {
            // A delete compares every table column of the row (no written list) before the
            // statement runs.
            const LockedRow locked = lockRow(values);
            const QSqlQuery q = run(m_deleteSql, statementBinds(m_deleteSql, values, values));
            checkMatched(q, m_deleteSql, locked);
        });
        return;
    }
    const QString table = writeTable();
    const QStringList keys = effectiveKeys();
    if (table.isEmpty() || keys.isEmpty())
        throw DbError(0, ui::tr_("db.cannotDelete"));
    QStringList conds;
    QVariantMap binds;
    for (int k = 0; k < keys.size(); ++k) {
        const int f = fieldIndex(keys.at(k));
        conds << QStringLiteral("%1 <=> :k%2").arg(quoteIdent(keys.at(k))).arg(k);
        binds.insert(QStringLiteral("k%1").arg(k), f >= 0 ? values.value(f) : QVariant());
    }
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2 LIMIT 1")
                            .arg(quoteIdent(table), conds.join(QStringLiteral(" AND ")));
    Transaction::run(database(), [&] {
        const LockedRow locked = lockRow(values);
        const QSqlQuery q = run(sql, binds);
        checkMatched(q, sql, locked);
    });
}

// The portions hold the rows not yet converted: a snapshot keeps them alive.
std::shared_ptr<void> SqlDataSet::sourceState() const
{
    using PortionState = std::tuple<std::vector<Portion>, int, bool>;
    // Copies the portion list, whose query pointers are shared rather than copied, together with
    // the loaded count and the more flag, into a type-erased tuple.
    return std::make_shared<PortionState>(m_portions, m_loaded, m_more);
}

void SqlDataSet::restoreSourceState(const std::shared_ptr<void> &state)
{
    using PortionState = std::tuple<std::vector<Portion>, int, bool>;
    // The state must come from sourceState() of a SqlDataSet; a null state leaves everything as it
    // is.
    const auto *s = static_cast<const PortionState *>(state.get());
    if (!s)
        return;
    std::tie(m_portions, m_loaded, m_more) = *s;
}

} // namespace db
