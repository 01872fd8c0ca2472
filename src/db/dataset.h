#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace db {

class DataSet;

// Description of one field of a data set.
struct FieldDef {
    enum class Kind { Data, Calculated, Lookup };

    QString name;
    QMetaType type;
    int size = 0;          // characters for text, -1 when unknown
    int byteLimit = 0;     // the TEXT kinds: bytes of UTF-8 the column holds (0: none known)
    bool readOnly = false;
    bool autoValue = false; // assigned by the server (auto-increment)
    QString table;          // table the column comes from, when known
    Kind kind = Kind::Data;

    // Lookup fields: value of `lookupResultField` in the row of `lookupDataSet`
    // whose `lookupKeyField` equals this data set's `keyField`.
    QString keyField;
    QPointer<DataSet> lookupDataSet;
    QString lookupKeyField;
    QString lookupResultField;

    // How the field is shown: grids, data-aware editors and exporters read
    // this; a grid column only overrides it.
    QString label;             // caption; the name when empty
    QString displayFormat;     // number mask ("### ### ###") or Qt date format
    Qt::Alignment alignment;   // none: numbers right, everything else left
    bool checkBox = false;     // a 1 / 0 flag shown as a check box
    bool picture = false;      // a picture (shown as one, not as bytes)
    bool money = false;        // an amount of money: "### ### ###" without a format

    bool isData() const { return kind == Kind::Data; }
    QString caption() const { return label.isEmpty() ? name : label; }
    bool isNumeric() const;
    // The format in force: the field's own, else the money mask for money.
    QString effectiveFormat() const;
    Qt::Alignment effectiveAlignment() const;
    // The value as this field shows it (empty for NULL, pictures and check boxes).
    QString displayText(const QVariant &value) const;
};

// Characters of a text as the server counts them (a surrogate pair is one).
qsizetype characterCount(const QString &text);

// The refusal of a value longer than its field holds, naming the field's
// caption, its limit and the typed length in characters; empty when the
// value fits (or the field has no limit). Every length refusal of the
// program is made here.
QString tooLongText(const FieldDef &field, const QVariant &value);
// The same as a DbError (code 1406, the server's own for a too long value).
void checkLength(const FieldDef &field, const QVariant &value);

// True for the number types of fields (TINYINT arrives as a character type).
bool isNumericType(QMetaType type);

// Read-only view of one row (the current one, the edit buffer or any other).
class Record
{
public:
    Record(const DataSet *dataSet, int row) : m_ds(dataSet), m_row(row) {}
    QVariant value(const QString &field) const;
    QVariant value(int field) const;
    bool isNull(const QString &field) const;
    QString asString(const QString &field) const;
    int asInt(const QString &field) const;
    double asDouble(const QString &field) const;
    int row() const { return m_row; }

private:
    const DataSet *m_ds;
    int m_row; // -1: the edit buffer
};

// A set of rows with a current row and the states Inactive, Browse, Edit and
// Insert. Subclasses supply the rows and write the changes; everything else
// (navigation, buffers, hooks, calculated and lookup fields, master-detail
// links) lives here once.
//
// Hooks run in the order they were added. A hook cancels its operation silently
// by throwing db::Abort; any other exception propagates to the caller. A hook
// given a context object goes away with it. A failed write (db::DbError) leaves
// the data set in the state the operation started from: a post that the server
// refuses stays in Edit with the user's values. A row that someone else changed
// or deleted since it was read is not written (db::RowChangedError).
class DataSet : public QObject
{
    Q_OBJECT

public:
    enum class State { Inactive, Browse, Edit, Insert };
    Q_ENUM(State)

    enum LocateOption { NoLocateOptions = 0, CaseInsensitive = 1, PartialKey = 2 };
    Q_DECLARE_FLAGS(LocateOptions, LocateOption)

    enum class Event {
        BeforeOpen, AfterOpen, BeforeClose,
        BeforeEdit, BeforeInsert, NewRecord, BeforePost, AfterPost,
        BeforeCancel, AfterCancel, BeforeDelete, AfterDelete, AfterRefresh
    };
    using Hook = std::function<void(DataSet &)>;
    using HookHandle = quint64;
    using CalcFunction = std::function<QVariant(const Record &)>;

    explicit DataSet(QObject *parent = nullptr);
    ~DataSet() override;

    // --- state
    State state() const { return m_state; }
    bool isActive() const { return m_state != State::Inactive; }
    bool isEditing() const { return m_state == State::Edit || m_state == State::Insert; }
    void open();
    void close();
    // Reloads the rows, keeping the current row when it still exists.
    void refresh();
    void setReadOnly(bool on) { m_readOnly = on; }
    bool isReadOnly() const { return m_readOnly; }

    // --- navigation (rows count from 0; the pending row of an insert counts)
    int recordCount() const;
    int recNo() const { return m_current; }
    bool isEmpty() const { return recordCount() == 0; }
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }
    void first();
    void last();
    void next();
    void prior();
    // Moves to the row; posts a pending edit first. Returns false when out of range.
    bool moveTo(int row);
    bool locate(const QString &field, const QVariant &value, LocateOptions options = NoLocateOptions);
    // Index of the first row whose field matches, or -1; does not move.
    int find(const QString &field, const QVariant &value, LocateOptions options = NoLocateOptions) const;

    // --- editing
    void edit();
    void insert();   // a new row before the current one
    void append();   // a new row at the end
    void post();
    void cancel();
    void remove();
    // Posts a pending edit or insert (what scrolling does).
    void checkBrowseMode();
    bool isModified() const { return m_modified; }

    // --- fields
    int fieldCount() const { return int(m_fields.size()); }
    const FieldDef &field(int index) const { return m_fields.at(index); }
    int fieldIndex(const QString &name) const;
    bool hasField(const QString &name) const { return fieldIndex(name) >= 0; }
    QStringList fieldNames() const;
    void addCalculatedField(const QString &name, QMetaType type, CalcFunction function);
    void addLookupField(const QString &name, const QString &keyField, DataSet *lookup,
                        const QString &lookupKeyField, const QString &lookupResultField);

    // --- how fields are shown (kept across re-opens; see FieldDef)
    void setFieldLabel(const QString &field, const QString &label);
    void setFieldFormat(const QString &field, const QString &format);
    void setFieldAlignment(const QString &field, Qt::Alignment alignment);
    void setCheckBoxField(const QString &field, bool on = true);
    void setPictureField(const QString &field, bool on = true);
    // Money fields show "### ### ###" unless they have a format; DECIMAL
    // columns are money by default.
    void setMoneyField(const QString &field, bool on = true);

    // Row of the first row whose field equals the key, or -1; through an
    // index kept until the rows change (lookups of every painted cell).
    int keyRow(const QString &field, const QVariant &key) const;

    // --- values of the current row (of the edit buffer while editing)
    QVariant value(const QString &field) const;
    QVariant value(int field) const;
    void setValue(const QString &field, const QVariant &value);
    void setValue(int field, const QVariant &value);
    bool isNull(const QString &field) const;
    QString asString(const QString &field) const;
    int asInt(const QString &field) const;
    qlonglong asLongLong(const QString &field) const;
    double asDouble(const QString &field) const;
    QDateTime asDateTime(const QString &field) const;
    // The value the current row had before the edit began.
    QVariant oldValue(const QString &field) const;

    // Any row, as shown (row = display row; the pending insert row shows the buffer).
    QVariant rowValue(int row, int field) const;
    // The same value, for passes over one field of every row (search, filter
    // and sum indexes): a row not converted yet is not converted whole for it.
    QVariant peekValue(int row, int field) const;
    // The values of one field over every row as shown, in row order (every
    // row loaded first). Throws for an unknown field.
    QVariantList columnValues(const QString &field) const;
    Record record(int row) const { return Record(this, row); }
    Record currentRecord() const { return Record(this, isEditing() ? -1 : m_current); }

    // --- hooks
    // A hook that lives as long as the data set (or until removed).
    HookHandle addHook(Event event, Hook hook);
    // A hook that goes away with its context object (usually the window that
    // added it); it is never called once the context is being destroyed.
    HookHandle addHook(Event event, QObject *context, Hook hook);
    void removeHook(HookHandle handle);

    // --- conflicts and transactions
    // Drops a pending edit and reads the current row again from the source;
    // a row that is gone there leaves the list. What the user chooses after
    // another workstation changed the row.
    void reloadRow();
    // The connection the data set reads and writes on; empty for rows held in
    // memory. Writes on it join the connection's open db::Transaction.
    virtual QString connectionName() const { return {}; }
    // What the data set shows (rows, current row, state, edit buffer), for
    // db::Transaction to return to when its work is rolled back.
    struct Snapshot;
    std::shared_ptr<const Snapshot> takeSnapshot() const;
    void restoreSnapshot(const Snapshot &snapshot);

    // --- master-detail: whenever the master moves, is refreshed, opened or
    // closed, this data set re-opens with the master's values of the linked
    // fields; a new row takes them as its link values.
    using FieldLink = QPair<QString, QString>; // detail field, master field
    void setMaster(DataSet *master, const QList<FieldLink> &links);
    DataSet *master() const { return m_master; }
    QList<FieldLink> masterLinks() const { return m_links; }
    QVariantList masterValues() const;

    // --- portions: more rows may be available from the source
    virtual bool canFetchMore() const { return false; }
    virtual void fetchMore() {}
    // Loads every remaining row.
    virtual void fetchAll();

    // Key fields identify a row across refreshes and in generated statements.
    void setKeyFields(const QStringList &fields) { m_keyFields = fields; }
    QStringList keyFields() const { return m_keyFields; }
    // The fields that identify a row (the key fields, or what the source knows).
    virtual QStringList rowIdentity() const { return m_keyFields; }

    // --- bulk changes: while controls are disabled, views and editors hear
    // nothing of the rows, the moves or the state (nor do detail data sets
    // follow); when the last enableControls() of nested pairs comes, they get
    // one full reset, the current row and the state. Hooks still run.
    // ControlsDisabled is the scope-guard form.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_controlsDisabled > 0; }

signals:
    // Before a post writes anything: bound views write what is still in their
    // cell editors. Before a cancel: they drop it.
    void aboutToPost();
    void aboutToCancel();
    void stateChanged(db::DataSet::State state);
    void afterScroll();
    void fieldChanged(const QString &field);
    // For views: the rows were replaced wholesale / one row changed / a row
    // appeared or went away / rows were appended from the source.
    void rowsAboutToBeReset();
    void rowsReset();
    void rowChanged(int row);
    void rowAboutToBeInserted(int row);
    void rowAboutToBeRemoved(int row);
    void rowsAboutToBeAppended(int first, int last);
    void rowInserted(int row);
    void rowRemoved(int row);
    void rowsAppended(int first, int last);
    // Calculated or lookup values of every row may have changed.
    void derivedValuesChanged();
    // Emitted as controls are disabled (true) and after they are enabled
    // again and told of the changes (false).
    void controlsDisabledChanged(bool disabled);
    // A field's label, format, alignment or kind of display changed.
    void fieldDisplayChanged(const QString &field);

protected:
    // A stored row: either still in the source (converted on demand) or held here.
    struct RowSlot {
        int source = -1;
        std::shared_ptr<QVariantList> values;
    };

    // Subclass interface.
    // Opens the source: fills the field list (data fields) and the initial rows.
    virtual void doOpen(QList<FieldDef> &fields, std::vector<RowSlot> &rows) = 0;
    virtual void doClose() {}
    // Converts one source row (data fields only, in field order).
    virtual QVariantList sourceRow(int source) const;
    // One data value of a source row when the source can give it without
    // converting the whole row; nothing otherwise.
    virtual std::optional<QVariant> sourceValue(int source, int field) const;
    // Writes a new row; returns the row as stored (with server-assigned values).
    virtual QVariantList doInsert(const QVariantList &values, const QList<bool> &modified) = 0;
    // Writes changes of an existing row; returns the row as stored.
    virtual QVariantList doUpdate(const QVariantList &oldValues, const QVariantList &values,
                                  const QList<bool> &modified) = 0;
    virtual void doDelete(const QVariantList &values) = 0;
    // The master's values changed; the next doOpen must use them.
    virtual void masterValuesChanged() {}
    // The row as the source holds it now (data fields), or nothing when it is gone.
    virtual std::optional<QVariantList> readRow(const QVariantList &values) const { return values; }
    // What a subclass keeps about its source besides the rows (for snapshots).
    virtual std::shared_ptr<void> sourceState() const { return {}; }
    virtual void restoreSourceState(const std::shared_ptr<void> &) {}

    // Appends rows fetched later (portions).
    void appendSlots(std::vector<RowSlot> &&newRows);
    int dataFieldCount() const { return m_dataFieldCount; }
    const std::vector<RowSlot> &rowSlots() const { return m_rows; }
    std::vector<RowSlot> &rowSlots() { return m_rows; }
    // Data values of a stored row. The reference is valid until the next call.
    const QVariantList &storedRow(int storageRow) const;
    // Replaces the stored rows (sorting, filtering); keeps the current row by identity.
    void replaceSlots(std::vector<RowSlot> &&rows);
    void runHooks(Event event);

private:
    // What a window said about a field's display; applied whenever the field
    // list is built again.
    struct DisplayOverride {
        std::optional<QString> label, format;
        std::optional<Qt::Alignment> alignment;
        std::optional<bool> checkBox, picture, money;
    };
    void applyDisplay(FieldDef &f) const;
    void changeDisplay(const QString &field, const std::function<void(DisplayOverride &)> &change);
    void clearKeyIndex() const;

    void clearRowCache() const;
    int storageRow(int displayRow) const;
    int displayRow(int storageRow) const;
    QVariant derivedValue(int row, int field) const;
    QVariant lookupValue(const FieldDef &f, const QVariant &key) const;
    void setState(State s);
    void setCurrent(int row, bool force = false);
    void initBuffer(bool fromCurrent);
    void linkLookup(DataSet *lookup);
    // force: the master's rows were reloaded; otherwise only a change of the
    // linked values re-opens this data set.
    void onMasterChanged(bool force);
    // The re-read for the master's new values is left for later (DeferredReads).
    void deferMasterReopen();
    void requireActive(const char *operation) const;
    void requireWritable() const;
    // A new row nobody has typed into (link values aside).
    bool isBlankInsert() const;
    void joinTransaction();

    State m_state = State::Inactive;
    QList<FieldDef> m_fields;
    int m_dataFieldCount = 0;
    std::vector<RowSlot> m_rows;
    int m_current = -1;
    bool m_bof = true;
    bool m_eof = true;
    bool m_readOnly = false;

    // edit buffer
    QVariantList m_buffer;
    QVariantList m_old;
    QList<bool> m_changed;
    bool m_modified = false;
    int m_insertRow = -1; // display row of the pending insert

    std::vector<CalcFunction> m_calc; // per field (empty for others)
    mutable std::vector<std::pair<int, QVariantList>> m_calcCache; // small cache of derived values
    mutable std::vector<std::pair<int, QVariantList>> m_rowCache;   // recently converted source rows (a ring)
    mutable size_t m_rowCacheNext = 0;
    mutable size_t m_rowCacheLast = 0;

    struct HookEntry {
        HookHandle handle;
        Event event;
        bool hasContext;
        QPointer<QObject> context;
        std::shared_ptr<Hook> hook;
    };
    std::vector<HookEntry> m_hooks;
    HookHandle m_nextHook = 1;
    QStringList m_keyFields;

    QPointer<DataSet> m_master;
    QList<FieldLink> m_links;
    bool m_inMasterReopen = false;
    QVariantList m_lastMasterValues;
    bool m_masterValuesKnown = false;
    QList<DataSet *> m_linkedLookups;

    QHash<QString, DisplayOverride> m_display; // by lower-case field name
    mutable QHash<int, QHash<QString, int>> m_keyIndex; // field -> key text -> row
    int m_controlsDisabled = 0;
};

// While one lives on the thread, a detail data set whose master moves
// re-reads its rows only if that succeeds: when it fails (or at once, with
// sessionGone) the detail shows no rows and reads them at its master's next
// move or its own refresh. For the way out of failures (rollbacks, scope
// guards), where a statement on a dead session must not throw.
class DeferredReads
{
public:
    explicit DeferredReads(bool sessionGone = false);
    ~DeferredReads();
    DeferredReads(const DeferredReads &) = delete;
    DeferredReads &operator=(const DeferredReads &) = delete;
    static bool active();
    // Not even tried: the session is known to be gone.
    static bool offline();

private:
    bool m_previousOffline;
};

// Disables a data set's controls for the life of the object; safe when an
// exception leaves the scope.
class ControlsDisabled
{
public:
    explicit ControlsDisabled(DataSet *dataSet) : m_ds(dataSet)
    {
        if (m_ds)
            m_ds->disableControls();
    }
    ~ControlsDisabled()
    {
        if (!m_ds)
            return;
        // the views' fresh start may move details: never a throw from here
        try {
            const DeferredReads deferred;
            m_ds->enableControls();
        } catch (...) {
        }
    }
    ControlsDisabled(const ControlsDisabled &) = delete;
    ControlsDisabled &operator=(const ControlsDisabled &) = delete;

private:
    QPointer<DataSet> m_ds;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(DataSet::LocateOptions)

} // namespace db
