#pragma once

#include "dataset.h"
#include "storedrows.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantMap>

#include <vector>

namespace db {

// A data set over an SQL select on a connection.
//
// - Named parameters (":name") are bound, never pasted into the text.
// - A removable WHERE part is ANDed to the statement's own condition.
// - With setFetchRows(n) the rows come in portions (n, n, 2n, 4n ... rows, paged
//   in SQL), so the first rows show at once even on a large table; otherwise
//   the whole result is read at open. Either way rows are converted to values
//   only when they are looked at.
// - Changes are written either by statements generated from the update table
//   and the key fields (only the edited row, only the changed columns, every
//   value bound) or by caller-supplied statements, in which ":field" is the
//   new value and ":OLD_field" the value before the edit.
// - After an insert the row is read back, so server-assigned keys and
//   defaults show; after an update too, unless switched off.
// - No silent overwrite: before an update or delete the row is read again by
//   its key with a lock, in a transaction, and compared with what the data set
//   read (an update: the columns it writes; a delete: every column shown). A
//   row gone or changed meanwhile is not written: RowChangedError, with
//   who changed it and when where the table keeps that (changedByColumn(),
//   changedAtColumn()). A caller-supplied UPDATE or DELETE that matched no row
//   is a conflict too.
class SqlDataSet : public DataSet
{
    Q_OBJECT

public:
    explicit SqlDataSet(QObject *parent = nullptr);
    SqlDataSet(const QSqlDatabase &db, const QString &sql, QObject *parent = nullptr);

    void setDatabase(const QSqlDatabase &db) { m_connection = db.connectionName(); }
    QSqlDatabase database() const { return QSqlDatabase::database(m_connection, false); }

    void setSql(const QString &sql);
    QString sql() const { return m_sql; }

    void setParam(const QString &name, const QVariant &value);
    QVariant param(const QString &name) const { return m_params.value(name); }
    void clearParams() { m_params.clear(); }

    // The removable condition, ANDed to the statement's own WHERE.
    void setWhere(const QString &condition);
    void addWhere(const QString &condition);
    void clearWhere() { m_where.clear(); }
    QString where() const { return m_where.join(QStringLiteral(" AND ")); }
    // The statement as it is sent (without paging), and its parameters.
    QString effectiveSql() const;
    QVariantMap effectiveParams() const;

    // Rows per portion; 0 reads the whole result at open.
    void setFetchRows(int rows) { m_fetchRows = rows; }
    int fetchRows() const { return m_fetchRows; }

    void setUpdateTable(const QString &table) { m_updateTable = table; }
    QString updateTable() const { return m_updateTable; }
    void setInsertSql(const QString &sql) { m_insertSql = sql; }
    void setUpdateSql(const QString &sql) { m_updateSql = sql; }
    void setDeleteSql(const QString &sql) { m_deleteSql = sql; }
    QString insertSql() const { return m_insertSql; }
    QString updateSql() const { return m_updateSql; }
    QString deleteSql() const { return m_deleteSql; }
    void setRefreshAfterUpdate(bool on) { m_refreshAfterUpdate = on; }

    // One byte field stored compressed (qCompress form) and read back expanded.
    void setCompressedBlobField(const QString &field) { m_blobField = field; }

    QStringList rowIdentity() const override { return effectiveKeys(); }
    QString connectionName() const override { return m_connection; }

    // Columns, hidden from SELECT *, that the database fills on every insert
    // and update of a row: who made the change and when.
    static QString changedByColumn() { return QStringLiteral("sor_modosito"); }
    static QString changedAtColumn() { return QStringLiteral("sor_modositva"); }
    bool canFetchMore() const override;
    void fetchMore() override;
    // The rest in one statement rather than in growing portions.
    void fetchAll() override;

    // Names of the ":name" placeholders of a statement (outside quotes and comments).
    static QStringList placeholders(const QString &sql);
    // Adds a condition to a select: ANDed to its WHERE, or as a new WHERE before
    // GROUP BY / HAVING / ORDER BY / LIMIT.
    static QString addCondition(const QString &sql, const QString &condition);

protected:
    void doOpen(QList<FieldDef> &fields, std::vector<RowSlot> &rows) override;
    void doClose() override;
    QVariantList sourceRow(int source) const override;
    std::optional<QVariant> sourceValue(int source, int field) const override;
    QVariantList doInsert(const QVariantList &values, const QList<bool> &modified) override;
    QVariantList doUpdate(const QVariantList &oldValues, const QVariantList &values,
                          const QList<bool> &modified) override;
    void doDelete(const QVariantList &values) override;
    std::optional<QVariantList> readRow(const QVariantList &values) const override;
    std::shared_ptr<void> sourceState() const override;
    void restoreSourceState(const std::shared_ptr<void> &state) override;

private:
    struct TableInfo {
        QString table;
        QStringList columns;
        bool hasChangedBy = false;
        bool hasChangedAt = false;
    };
    // What was found when the row was locked for a write.
    struct LockedRow {
        bool checked = false; // false: the row cannot be identified, nothing was compared
        QString changedBy;
        QDateTime changedAt;
    };
    struct Portion {
        std::shared_ptr<QSqlQuery> query;
        std::shared_ptr<StoredRows> direct; // the rows taken over from the query, when possible
        int first = 0;  // first source index
        int count = 0;
    };

    QSqlQuery run(const QString &sql, const QVariantMap &binds) const;
    bool pageable() const;
    int loadPortion(int offset, int size, std::vector<RowSlot> &rows, QList<FieldDef> *fields);
    QVariantList convert(QSqlQuery &q) const;
    QVariant toStorage(int field, const QVariant &value) const;
    QString writeTable() const;
    bool belongsToWriteTable(const FieldDef &f) const;
    QStringList effectiveKeys() const;
    QVariantList reread(const QVariantList &values) const;
    std::optional<QVariantList> fetchRow(const QVariantList &values, bool *known) const;
    const TableInfo &tableInfo(const QString &table) const;
    // Locks the row by its key and compares it with what was read: the written
    // columns (update) or every column of the table shown (delete: empty list).
    LockedRow lockRow(const QVariantList &readValues, const QList<bool> &written = {}) const;
    void checkMatched(const QSqlQuery &q, const QString &sql, const LockedRow &locked) const;
    QVariantList insertRow(const QVariantList &values, const QList<bool> &modified);
    // After a lost session: the row an INSERT of these values stored, as stored, if it landed.
    std::optional<QVariantList> findInserted(const QVariantList &values, const QList<bool> &written) const;
    // The fields an own statement writes (its ":field" placeholders).
    QList<bool> writtenBy(const QString &sql) const;
    // An own update or delete statement whose row cannot be identified is a
    // programming error, refused when the data set opens.
    void requireCheckableWrites(const QList<FieldDef> &fields) const;
    QVariant fromSource(int field, const QVariant &value) const;
    QVariantMap statementBinds(const QString &sql, const QVariantList &oldValues,
                               const QVariantList &values) const;

    QString m_connection;
    QString m_sql;
    QVariantMap m_params;
    QStringList m_where;
    int m_fetchRows = 0;
    QString m_updateTable;
    QString m_insertSql;
    QString m_updateSql;
    QString m_deleteSql;
    bool m_refreshAfterUpdate = true;
    QString m_blobField;
    int m_blobIndex = -1;

    mutable TableInfo m_tableInfo;
    mutable bool m_tableInfoFound = false;
    mutable QStringList m_foundKeys;
    mutable bool m_keysFound = false;
    std::vector<Portion> m_portions;
    int m_loaded = 0;
    bool m_more = false;
};

} // namespace db
