/*
 * Implements an in-memory data set of typed fields and rows that views browse and edit, with the
 * storage work going through doOpen, doClose, doInsert, doUpdate, doDelete, readRow and fetchMore.
 * Each entry of m_rows either holds its own value list or names a source row, which is decoded on
 * demand through a small ring cache. A pending insert is a virtual row at m_insertRow: recordCount
 * counts it, but it is stored only when posted, and the row being edited or inserted reads from
 * m_buffer. Editing goes edit or insert, then setValue, then post or cancel, with hooks at each
 * step and signals telling views what changed. Calculated and lookup fields follow the data
 * fields, and a detail set reopens when its master's linked values change.
 */
#include "dataset.h"
#include "postrefusal.h"
#include "texts.h"

#include "dberror.h"
#include "transaction.h"
#include "writetransaction.h"
#include "displayformat.h"

#include <QHash>
#include <QSet>

#include <QSqlDatabase>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace db {

namespace {

// The data sets whose post under way a bound editor has refused.
QSet<const DataSet *> &refusedPosts()
{
    // Pointers here are only compared, never dereferenced. post() removes its own entry before
    // asking editors and takes it out again when it finds a refusal.
    static QSet<const DataSet *> refused;
    return refused;
}

// A detail row takes its master's key: a master row still being inserted is
// saved first (its server-made key comes back with it); an untouched one
// (its post would drop it) or one that stays unsaved (its refusal has been
// said) gets no detail row.
void saveMasterFirst(DataSet *master, bool masterBlank)
{
    // Only a master that is inserting matters. A blank master row throws Abort before anything is
    // written. A post that leaves the master still inserting (an editor refused it, or a
    // BeforePost hook aborted) also throws Abort, so the detail insert never starts.
    if (!master || master->state() != DataSet::State::Insert)
        return;
    if (masterBlank)
        throw Abort();
    master->post();
    if (master->state() == DataSet::State::Insert)
        throw Abort();
}

} // namespace

void refusePost(DataSet *dataSet)
{
    // Meant for handlers of aboutToPost: post() checks for the entry right after that signal and
    // returns, leaving the row in its edit state.
    refusedPosts().insert(dataSet);
}

namespace {

// Up to 64 decoded source rows are kept in a ring. The calculated-value cache has no eviction
// order: once it reaches 1024 entries it is emptied as a whole.
constexpr size_t kRowCacheSize = 64;
constexpr size_t kCalcCacheSize = 1024;

std::logic_error usageError(const QString &text)
{
    return std::logic_error(text.toStdString());
}

// Converts a value typed into an editor to the field's type where that is
// unambiguous; an empty text in a non-text field means NULL.
QVariant coerce(const FieldDef &f, const QVariant &v)
{
    // A missing or null value becomes a null of the field's own type, so the type comparison in
    // setValue sees no change when a null replaces a null.
    if (!v.isValid() || v.isNull())
        return QVariant(f.type);
    const int id = f.type.id();
    // A field of unknown type takes any value as given.
    if (v.metaType().id() == id || id == QMetaType::UnknownType)
        return v;
    // Blank text in a non-text field means NULL. For example, "  " typed into an integer field
    // gives a null integer rather than a failed conversion.
    if (v.metaType().id() == QMetaType::QString && id != QMetaType::QString && id != QMetaType::QByteArray
        && v.toString().trimmed().isEmpty())
        return QVariant(f.type);
    QVariant c = v;
    if (v.metaType().id() == QMetaType::QString && isNumericType(f.type)) {
        // typed numbers: the decimal comma and digit-group blanks as shown
        QString t = v.toString().trimmed();
        // For example, "1 234,5" becomes "1234.5", which converts to 1234.5 for a double field.
        // The non-breaking space U+00A0 is dropped as well.
        t.remove(u' ').remove(QChar(0x00A0)).replace(u',', u'.');
        c = t;
    }
    if (c.convert(f.type))
        return c;
    // A value that does not convert is kept exactly as it was given.
    return v;
}

bool sameValue(const QVariant &a, const QVariant &b)
{
    // Two nulls are equal whatever their types, and a null never equals a non-null. Only two
    // non-nulls are compared with QVariant equality.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b;
}

} // namespace

// Counts code points rather than UTF-16 units: each surrogate pair counts once, so "a😀" has size 3
// but 2 characters.
qsizetype characterCount(const QString &text)
{
    qsizetype n = 0;
    for (const QChar c : text)
        if (!c.isLowSurrogate())
            ++n;
    return n;
}

QString tooLongText(const FieldDef &field, const QVariant &value)
{
    // Only non-null text values of a text field with a character limit (size) or a UTF-8 byte
    // limit (byteLimit) are checked. Raw bytes are not checked.
    if (field.type.id() != QMetaType::QString || value.isNull() || value.typeId() == QMetaType::QByteArray
        || (field.size <= 0 && field.byteLimit <= 0))
        return {};
    const QString text = value.toString();
    // quick answers first: a UTF-16 unit is at most 3 bytes of UTF-8, a character at least one unit
    if ((field.size <= 0 || text.size() <= field.size) && (field.byteLimit <= 0 || text.size() * 3 <= field.byteLimit))
        return {};
    const qsizetype chars = characterCount(text);
    // The character limit is tested first, so a text over both limits gets only the character
    // message.
    if (field.size > 0 && chars > field.size)
        return ui::tr_("db.fieldTooLong").arg(field.caption()).arg(chars).arg(field.size);
    if (field.byteLimit > 0) {
        const qsizetype bytes = text.toUtf8().size();
        if (bytes > field.byteLimit)
            return ui::tr_("db.fieldTooLongBytes").arg(field.caption()).arg(chars).arg(bytes).arg(field.byteLimit);
    }
    return {};
}

void checkLength(const FieldDef &field, const QVariant &value)
{
    const QString text = tooLongText(field, value);
    // Empty text means the value fits. Otherwise the message is thrown as a DbError with code
    // 1406.
    if (!text.isEmpty())
        throw DbError(1406, text);
}

bool isNumericType(QMetaType type)
{
    // Only these integer and floating types count as numeric; bool, text and date types do not.
    switch (type.id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Char: case QMetaType::UChar: case QMetaType::SChar:
        return true;
    default:
        return false;
    }
}

bool FieldDef::isNumeric() const
{
    return isNumericType(type);
}

QString FieldDef::effectiveFormat() const
{
    // An explicit format wins. A money field without one takes the shared money format, and any
    // other field gets an empty format.
    if (!displayFormat.isEmpty())
        return displayFormat;
    return money ? DisplayFormat::moneyFormat() : QString();
}

Qt::Alignment FieldDef::effectiveAlignment() const
{
    if (alignment)
        return alignment;
    // An explicit alignment wins. Numbers and money otherwise align right unless they are shown as
    // a check box.
    return (isNumeric() || money) && !checkBox ? Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter)
                                              : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter);
}

QString FieldDef::displayText(const QVariant &value) const
{
    // Check boxes, pictures and byte arrays have no display text, and neither do null or invalid
    // values.
    if (value.isNull() || !value.isValid() || checkBox || picture || value.typeId() == QMetaType::QByteArray)
        return {};
    return DisplayFormat::formatValue(value, effectiveFormat());
}

// ----------------------------------------------------------------------------- Record

QVariant Record::value(const QString &field) const
{
    const int i = m_ds->fieldIndex(field);
    return i < 0 ? QVariant() : value(i);
}

QVariant Record::value(int field) const
{
    // A negative row means the data set's current row through value(), which also sees a pending
    // edit buffer. Any other row goes through rowValue.
    if (m_row < 0)
        return m_ds->value(field);
    return m_ds->rowValue(m_row, field);
}

bool Record::isNull(const QString &field) const { return value(field).isNull(); }
QString Record::asString(const QString &field) const { return value(field).toString(); }
int Record::asInt(const QString &field) const { return value(field).toInt(); }
double Record::asDouble(const QString &field) const { return value(field).toDouble(); }

// ----------------------------------------------------------------------------- DataSet

DataSet::DataSet(QObject *parent) : QObject(parent)
{
    // the key index of lookups holds row numbers: any change of the rows drops it
    for (auto signal : {&DataSet::rowsReset, &DataSet::derivedValuesChanged})
        connect(this, signal, this, [this] { clearKeyIndex(); });
    // Each change of the rows drops the key index, because that index maps key texts to row
    // numbers that such a change can shift.
    connect(this, &DataSet::rowChanged, this, [this] { clearKeyIndex(); });
    connect(this, &DataSet::rowInserted, this, [this] { clearKeyIndex(); });
    connect(this, &DataSet::rowRemoved, this, [this] { clearKeyIndex(); });
    connect(this, &DataSet::rowsAppended, this, [this] { clearKeyIndex(); });
}

DataSet::~DataSet()
{
    // a data set freed in the middle of a bulk change still says so
    if (m_controlsDisabled > 0)
        blockSignals(false);
}

void DataSet::requireActive(const char *operation) const
{
    // Using a closed set is a usage error (std::logic_error) that names the operation, not a
    // DbError.
    if (m_state == State::Inactive)
        throw usageError(ui::tr_("db.notOpen").arg(ui::tr_(operation)));
}

void DataSet::requireWritable() const
{
    requireActive("db.opModify");
    // The active check comes first, so a closed read-only set reports that it is closed.
    if (m_readOnly)
        throw usageError(ui::tr_("db.readOnly"));
}

void DataSet::runHooks(Event event)
{
    // copy: a hook may add or remove hooks, or close the window that owns one
    const auto hooks = m_hooks;
    for (const auto &h : hooks) {
        // Hooks registered with a context are skipped once that context is gone, even before their
        // removal has run.
        if (h.event != event || (h.hasContext && !h.context))
            continue;
        // The search is over the live list, so a hook removed by an earlier hook of the same run
        // is not called.
        const bool stillThere = std::any_of(m_hooks.begin(), m_hooks.end(),
                                            [&](const HookEntry &e) { return e.handle == h.handle; });
        // The copy holds a shared pointer to the function, which therefore stays alive even when
        // the hook removes itself while it runs.
        if (stillThere)
            (*h.hook)(*this);
    }
}

DataSet::HookHandle DataSet::addHook(Event event, Hook hook)
{
    // Handles only grow within one data set and are never reused, so removing an old handle cannot
    // hit a newer hook.
    const HookHandle handle = m_nextHook++;
    m_hooks.push_back({handle, event, false, nullptr, std::make_shared<Hook>(std::move(hook))});
    return handle;
}

DataSet::HookHandle DataSet::addHook(Event event, QObject *context, Hook hook)
{
    // Without a context, the hook lives as long as the data set or until removeHook.
    if (!context)
        return addHook(event, std::move(hook));
    const HookHandle handle = m_nextHook++;
    m_hooks.push_back({handle, event, true, context, std::make_shared<Hook>(std::move(hook))});
    // what the hook captured goes with its owner, not with the data set
    connect(context, &QObject::destroyed, this, [this, handle] { removeHook(handle); });
    return handle;
}

void DataSet::removeHook(HookHandle handle)
{
    // Removing a handle that is not registered does nothing.
    m_hooks.erase(std::remove_if(m_hooks.begin(), m_hooks.end(),
                                 [handle](const HookEntry &e) { return e.handle == handle; }),
                  m_hooks.end());
}

// ----------------------------------------------------------------------------- snapshots

struct DataSet::Snapshot {
    // Holds what is needed to put the browse and edit position back, along with the source's own
    // opaque state.
    State state;
    std::vector<RowSlot> rows;
    int current;
    bool bof, eof;
    QVariantList buffer, old;
    QList<bool> changed;
    bool modified;
    int insertRow;
    QVariantList lastMasterValues;
    bool masterValuesKnown;
    std::shared_ptr<void> source;
};

std::shared_ptr<const DataSet::Snapshot> DataSet::takeSnapshot() const
{
    auto s = std::make_shared<Snapshot>();
    s->state = m_state;
    // Copying the slots shares each row's value list. This file's code never changes such a list
    // in place; post and reloadRow give a slot a new list, so the snapshot keeps the older values.
    s->rows = m_rows;
    s->current = m_current;
    s->bof = m_bof;
    s->eof = m_eof;
    s->buffer = m_buffer;
    s->old = m_old;
    s->changed = m_changed;
    s->modified = m_modified;
    s->insertRow = m_insertRow;
    s->lastMasterValues = m_lastMasterValues;
    s->masterValuesKnown = m_masterValuesKnown;
    s->source = sourceState();
    return s;
}

void DataSet::restoreSnapshot(const Snapshot &s)
{
    emit rowsAboutToBeReset();
    // The source is put back before the slots, so slots that name source rows read them from the
    // restored source.
    restoreSourceState(s.source);
    m_rows = s.rows;
    m_current = s.current;
    m_bof = s.bof;
    m_eof = s.eof;
    m_buffer = s.buffer;
    m_old = s.old;
    m_changed = s.changed;
    m_modified = s.modified;
    m_insertRow = s.insertRow;
    m_lastMasterValues = s.lastMasterValues;
    m_masterValuesKnown = s.masterValuesKnown;
    clearRowCache();
    m_calcCache.clear();
    // The state is set before rowsReset, but stateChanged is emitted only when the state actually
    // differs.
    const bool stateChanges = m_state != s.state;
    m_state = s.state;
    emit rowsReset();
    if (stateChanges)
        emit stateChanged(m_state);
    emit afterScroll();
}

void DataSet::joinTransaction()
{
    const QString connection = connectionName();
    // A data set with no connection name enlists nowhere.
    if (connection.isEmpty())
        return;
    // The set enlists only when a transaction is open on its connection.
    if (Transaction *t = Transaction::current(connection))
        t->enlist(this);
}

void DataSet::reloadRow()
{
    requireActive("db.opRefresh");
    // A pending insert has no stored row to read again, so it is simply dropped.
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (m_current < 0 || m_current >= recordCount())
        return;
    // The current row is read again using its stored values, not the edit buffer, so a pending
    // change to a key field cannot make the read miss the row.
    const QVariantList values = storedRow(storageRow(m_current));
    const std::optional<QVariantList> fresh = readRow(values);
    // A pending edit is discarded only after the fresh read has succeeded.
    if (isEditing())
        cancel();
    const int row = m_current;
    const int storage = storageRow(row);
    // No row back means the row no longer exists on the server. It is removed here, and the
    // current position moves as in remove(): for example, at row 5 of 6 rows it becomes row 4.
    if (!fresh) {
        emit rowAboutToBeRemoved(row);
        m_rows.erase(m_rows.begin() + storage);
        clearRowCache();
        m_calcCache.clear();
        emit rowRemoved(row);
        m_current = std::min(row, recordCount() - 1);
        m_eof = recordCount() == 0;
        emit afterScroll();
        return;
    }
    QVariantList stored = *fresh;
    // A shorter result is padded with nulls, so every stored list has one entry per data field.
    while (stored.size() < m_dataFieldCount)
        stored << QVariant();
    m_rows.at(storage).values = std::make_shared<QVariantList>(stored);
    clearRowCache();
    m_calcCache.clear();
    emit rowChanged(row);
    emit afterScroll();
}

DataSet *RowChangedError::dataSet() const
{
    // Null once the data set that was attached has been destroyed.
    return qobject_cast<DataSet *>(m_dataSet.data());
}

void RowChangedError::setDataSet(DataSet *dataSet)
{
    m_dataSet = dataSet;
}

void DataSet::setState(State s)
{
    // Setting the same state again emits nothing.
    if (m_state == s)
        return;
    m_state = s;
    emit stateChanged(s);
}

// ----------------------------------------------------------------------------- fields

int DataSet::fieldIndex(const QString &name) const
{
    // The lookup is case-insensitive and the first match wins, found by a linear scan of all
    // fields.
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QStringList DataSet::fieldNames() const
{
    QStringList out;
    for (const FieldDef &f : m_fields)
        out << f.name;
    return out;
}

void DataSet::addCalculatedField(const QString &name, QMetaType type, CalcFunction function)
{
    FieldDef f;
    f.name = name;
    f.type = type;
    // Calculated fields never take values from setValue; their values come from the function only.
    f.readOnly = true;
    f.kind = FieldDef::Kind::Calculated;
    applyDisplay(f);
    m_fields.append(f);
    // m_calc keeps one entry per field index. Data fields get empty functions, so the function of
    // field i is always m_calc[i].
    m_calc.resize(m_fields.size());
    m_calc.back() = std::move(function);
    m_calcCache.clear();
    // An open set announces a reset, so views pick up the new column.
    if (isActive())
        emit rowsReset();
}

void DataSet::addLookupField(const QString &name, const QString &keyField, DataSet *lookup,
                             const QString &lookupKeyField, const QString &lookupResultField)
{
    FieldDef f;
    f.name = name;
    // Lookup values are always treated as text, whatever the type of the result field.
    f.type = QMetaType(QMetaType::QString);
    f.readOnly = true;
    f.kind = FieldDef::Kind::Lookup;
    f.keyField = keyField;
    f.lookupDataSet = lookup;
    f.lookupKeyField = lookupKeyField;
    f.lookupResultField = lookupResultField;
    applyDisplay(f);
    m_fields.append(f);
    m_calc.resize(m_fields.size());
    linkLookup(lookup);
    if (isActive())
        emit rowsReset();
}

void DataSet::linkLookup(DataSet *lookup)
{
    // A lookup set that is already linked is not connected again, so several lookup fields on one
    // set clear the caches only once per change.
    if (!lookup || m_linkedLookups.contains(lookup))
        return;
    m_linkedLookups << lookup;
    auto changed = [this] {
        // A change in the lookup set can alter any calculated value that reads a lookup field. The
        // constructor also ties derivedValuesChanged to dropping this set's key index.
        m_calcCache.clear();
        emit derivedValuesChanged();
    };
    connect(lookup, &DataSet::rowsReset, this, changed);
    connect(lookup, &DataSet::rowChanged, this, changed);
    connect(lookup, &DataSet::rowInserted, this, changed);
    connect(lookup, &DataSet::rowRemoved, this, changed);
    connect(lookup, &DataSet::rowsAppended, this, changed);
}

QVariant DataSet::lookupValue(const FieldDef &f, const QVariant &key) const
{
    // A missing or closed lookup set and a null key all give null, as does a key with no matching
    // row.
    if (!f.lookupDataSet || !f.lookupDataSet->isActive() || key.isNull())
        return QVariant();
    const int row = f.lookupDataSet->keyRow(f.lookupKeyField, key);
    if (row < 0)
        return QVariant();
    return f.lookupDataSet->rowValue(row, f.lookupDataSet->fieldIndex(f.lookupResultField));
}

namespace {

// Keys compare as their texts, as find() does: 7 and 7.0 and "7" are one key.
QString keyText(const QVariant &v)
{
    // A double or float uses its plain text with a point, so the double 7.0 meets the integer 7
    // and the text "7".
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return DisplayFormat::plainNumber(v.toDouble(), QLatin1Char('.'));
    return v.toString();
}

} // namespace

int DataSet::keyRow(const QString &field, const QVariant &key) const
{
    const int f = fieldIndex(field);
    // Null keys never match, and rows with a null key are left out of the index.
    if (f < 0 || !isActive() || key.isNull())
        return -1;
    // One index per field number, built on the first lookup after each change and kept in a
    // mutable member.
    auto it = m_keyIndex.find(f);
    if (it == m_keyIndex.end()) {
        // built once for the rows loaded now; any change of the rows drops it
        QHash<QString, int> index;
        const int n = recordCount();
        index.reserve(n);
        for (int r = 0; r < n; ++r) {
            const QVariant v = rowValue(r, f);
            if (v.isNull())
                continue;
            const QString k = keyText(v);
            if (!index.contains(k)) // the first row wins, as with find()
                index.insert(k, r);
        }
        // Only the rows loaded so far are indexed. Rows fetched later drop the index, which is
        // rebuilt on the next lookup.
        it = m_keyIndex.insert(f, index);
    }
    return it->value(keyText(key), -1);
}

void DataSet::clearKeyIndex() const
{
    m_keyIndex.clear();
}

// ----------------------------------------------------------------------------- display

void DataSet::applyDisplay(FieldDef &f) const
{
    // Overrides are kept by lower-case name, so they can be set before the field exists and are
    // applied again at every open.
    const auto it = m_display.constFind(f.name.toLower());
    if (it == m_display.constEnd())
        return;
    // Each override replaces only the parts it sets; the others keep the field's own values.
    if (it->label) f.label = *it->label;
    if (it->format) f.displayFormat = *it->format;
    if (it->alignment) f.alignment = *it->alignment;
    if (it->checkBox) f.checkBox = *it->checkBox;
    if (it->picture) f.picture = *it->picture;
    if (it->money) f.money = *it->money;
}

void DataSet::changeDisplay(const QString &field, const std::function<void(DisplayOverride &)> &change)
{
    // The override is stored even when no such field exists yet.
    change(m_display[field.toLower()]);
    const int i = fieldIndex(field);
    if (i < 0)
        return;
    applyDisplay(m_fields[i]);
    emit fieldDisplayChanged(m_fields.at(i).name);
}

void DataSet::setFieldLabel(const QString &field, const QString &label)
{
    changeDisplay(field, [&](DisplayOverride &d) { d.label = label; });
}

void DataSet::setFieldFormat(const QString &field, const QString &format)
{
    changeDisplay(field, [&](DisplayOverride &d) { d.format = format; });
}

void DataSet::setFieldAlignment(const QString &field, Qt::Alignment alignment)
{
    changeDisplay(field, [&](DisplayOverride &d) { d.alignment = alignment; });
}

void DataSet::setCheckBoxField(const QString &field, bool on)
{
    changeDisplay(field, [&](DisplayOverride &d) { d.checkBox = on; });
}

void DataSet::setPictureField(const QString &field, bool on)
{
    changeDisplay(field, [&](DisplayOverride &d) { d.picture = on; });
}

void DataSet::setMoneyField(const QString &field, bool on)
{
    changeDisplay(field, [&](DisplayOverride &d) { d.money = on; });
}

// ----------------------------------------------------------------------------- rows

int DataSet::recordCount() const
{
    // The pending insert row counts as a row. Example: 3 stored rows plus an insert give 4.
    return int(m_rows.size()) + (m_insertRow >= 0 ? 1 : 0);
}

// Maps a shown row to its slot. With an insert at display row 1: display 0 is slot 0, display 1 is
// the insert (-1), display 2 is slot 1 and display 3 is slot 2.
int DataSet::storageRow(int display) const
{
    if (m_insertRow < 0 || display < m_insertRow)
        return display;
    if (display == m_insertRow)
        return -1;
    return display - 1;
}

int DataSet::displayRow(int storage) const
{
    // The inverse of storageRow for stored slots: slots at or after the insert position are shown
    // one row lower.
    if (m_insertRow >= 0 && storage >= m_insertRow)
        return storage + 1;
    return storage;
}

QVariantList DataSet::sourceRow(int) const
{
    // This base has no source, so a slot without its own values reads as a row of nulls.
    return {};
}

std::optional<QVariant> DataSet::sourceValue(int, int) const
{
    // This base has no shortcut for a single cell, so peekValue falls back to decoding the whole
    // row.
    return std::nullopt;
}

void DataSet::clearRowCache() const
{
    m_rowCache.clear();
    m_rowCacheNext = 0;
    m_rowCacheLast = 0;
}

// The returned reference stays valid only until the cache is next changed, as by the next call
// that decodes a different source row.
const QVariantList &DataSet::storedRow(int storage) const
{
    const RowSlot &slot = m_rows.at(storage);
    if (slot.values)
        return *slot.values;
    // a view reads a row cell by cell: the last row first, then the ring
    if (m_rowCacheLast < m_rowCache.size() && m_rowCache[m_rowCacheLast].first == slot.source)
        return m_rowCache[m_rowCacheLast].second;
    // A linear search over at most 64 entries. A hit becomes the new "last" entry, so the next
    // cells of the same row are found at once.
    for (size_t i = 0; i < m_rowCache.size(); ++i)
        if (m_rowCache[i].first == slot.source) {
            m_rowCacheLast = i;
            return m_rowCache[i].second;
        }
    if (m_rowCache.size() < kRowCacheSize) {
        m_rowCache.emplace_back(slot.source, sourceRow(slot.source));
        m_rowCacheLast = m_rowCache.size() - 1;
    } else {
        // Once the ring is full, the oldest entry is replaced first. m_rowCacheNext starts at 0,
        // so the 65th distinct row replaces entry 0 and the 66th replaces entry 1.
        m_rowCacheLast = m_rowCacheNext;
        m_rowCache[m_rowCacheLast] = {slot.source, sourceRow(slot.source)};
        m_rowCacheNext = (m_rowCacheNext + 1) % kRowCacheSize;
    }
    return m_rowCache[m_rowCacheLast].second;
}

QVariant DataSet::rowValue(int row, int field) const
{
    // A row or field out of range gives an invalid value, not an error.
    if (field < 0 || field >= m_fields.size() || row < 0 || row >= recordCount())
        return QVariant();
    if (!m_fields.at(field).isData())
        return derivedValue(row, field);
    // In Insert, the buffer is the virtual row. In Edit, the buffer is the current row, whose
    // stored values stay untouched until post.
    const bool isBufferRow = (m_state == State::Insert && row == m_insertRow)
        || (m_state == State::Edit && row == m_current);
    if (isBufferRow)
        return m_buffer.value(field);
    return storedRow(storageRow(row)).value(field);
}

// Reads like rowValue, but it asks the source for a single cell before decoding a whole row into
// the ring. Scanning one column therefore need not push the rows a view is showing out of the
// cache.
QVariant DataSet::peekValue(int row, int field) const
{
    if (field < 0 || field >= m_fields.size() || row < 0 || row >= recordCount())
        return QVariant();
    if (!m_fields.at(field).isData())
        return derivedValue(row, field);
    const bool isBufferRow = (m_state == State::Insert && row == m_insertRow)
        || (m_state == State::Edit && row == m_current);
    if (isBufferRow)
        return m_buffer.value(field);
    const RowSlot &slot = m_rows.at(storageRow(row));
    if (slot.values)
        return slot.values->value(field);
    if (m_rowCacheLast < m_rowCache.size() && m_rowCache[m_rowCacheLast].first == slot.source)
        return m_rowCache[m_rowCacheLast].second.value(field);
    if (std::optional<QVariant> v = sourceValue(slot.source, field))
        return *v;
    return storedRow(storageRow(row)).value(field);
}

// An unknown field is a usage error. Every remaining portion is loaded first, so the list covers
// all rows.
QVariantList DataSet::columnValues(const QString &field) const
{
    const int f = fieldIndex(field);
    if (f < 0)
        throw usageError(ui::tr_("db.noSuchField").arg(field));
    // loading the rest changes what is stored, not what the set holds
    const_cast<DataSet *>(this)->fetchAll();
    QVariantList out;
    const int n = recordCount();
    out.reserve(n);
    for (int r = 0; r < n; ++r)
        out << rowValue(r, f);
    return out;
}

QVariant DataSet::derivedValue(int row, int field) const
{
    const FieldDef &f = m_fields.at(field);
    // Lookup values are not cached here. Each one goes through the lookup set's key index.
    if (f.kind == FieldDef::Kind::Lookup)
        return lookupValue(f, rowValue(row, fieldIndex(f.keyField)));
    // Calculated values are worked out when a row is read and after a post;
    // the row being edited keeps the values it had when the edit began.
    const bool isBufferRow = (m_state == State::Insert && row == m_insertRow)
        || (m_state == State::Edit && row == m_current);
    // The row being edited shows the calculated values copied into the buffer when the edit or
    // insert began.
    if (isBufferRow)
        return m_buffer.value(field);
    const int storage = storageRow(row);
    // The cache is keyed by slot and holds every calculated field of that row, all worked out
    // together on the first read.
    for (const auto &entry : m_calcCache)
        if (entry.first == storage)
            return entry.second.value(field);
    QVariantList calc;
    calc.reserve(m_fields.size());
    // The function receives a Record for this row, so it can read the other fields of the same
    // row.
    for (int i = 0; i < m_fields.size(); ++i)
        calc << ((m_fields.at(i).kind == FieldDef::Kind::Calculated && m_calc.at(i))
                     ? m_calc.at(i)(Record(this, row)) : QVariant());
    // No entry is evicted on its own: at 1024 rows the whole cache is emptied and refilled as rows
    // are read.
    if (m_calcCache.size() >= kCalcCacheSize)
        m_calcCache.clear();
    m_calcCache.emplace_back(storage, calc);
    return calc.value(field);
}

void DataSet::appendSlots(std::vector<RowSlot> &&newRows)
{
    if (newRows.empty())
        return;
    const int first = int(m_rows.size());
    // The new slots are announced as display rows. Example: with 10 rows, appending 5 announces
    // rows 10 to 14.
    emit rowsAboutToBeAppended(displayRow(first), displayRow(first) + int(newRows.size()) - 1);
    for (auto &s : newRows)
        m_rows.push_back(std::move(s));
    const int last = int(m_rows.size()) - 1;
    // The first row becomes current only if no row is current and no insert is pending.
    if (m_current < 0 && m_insertRow < 0)
        m_current = 0;
    m_eof = false;
    emit rowsAppended(displayRow(first), displayRow(last));
}

void DataSet::replaceSlots(std::vector<RowSlot> &&rows)
{
    // A pending edit or insert is posted first, so no insert row is pending and m_current indexes
    // m_rows directly.
    checkBrowseMode();
    RowSlot current;
    if (m_current >= 0 && m_current < int(m_rows.size()))
        current = m_rows.at(m_current);
    emit rowsAboutToBeReset();
    m_rows = std::move(rows);
    clearRowCache();
    m_calcCache.clear();
    int found = -1;
    for (int i = 0; i < int(m_rows.size()); ++i) {
        const RowSlot &s = m_rows.at(i);
        // The old current row is found again by its shared value list or, for a slot without
        // values, by the same source row. Otherwise the first row becomes current, or -1 when
        // there are none.
        if ((current.values && s.values == current.values) || (!current.values && current.source >= 0 && s.source == current.source)) {
            found = i;
            break;
        }
    }
    m_current = found >= 0 ? found : (m_rows.empty() ? -1 : 0);
    m_bof = m_current <= 0;
    m_eof = m_rows.empty();
    emit rowsReset();
    emit afterScroll();
}

void DataSet::disableControls()
{
    // Calls nest: only the first disable emits and blocks signals. For example, after two disables
    // and one enable, signals are still blocked.
    if (m_controlsDisabled++ > 0)
        return;
    emit controlsDisabledChanged(true);
    blockSignals(true);
}

void DataSet::enableControls()
{
    // An enable without a matching disable is ignored. Only the last enable unblocks signals and
    // tells views to start afresh.
    if (m_controlsDisabled <= 0 || --m_controlsDisabled > 0)
        return;
    blockSignals(false);
    // what happened meanwhile is unknown to the views: start them afresh
    emit rowsAboutToBeReset();
    emit rowsReset();
    emit stateChanged(m_state);
    emit afterScroll();
    emit derivedValuesChanged();
    emit controlsDisabledChanged(false);
}

void DataSet::fetchAll()
{
    // Portions are loaded until the source says there are no more.
    while (canFetchMore())
        fetchMore();
}

// ----------------------------------------------------------------------------- open / close

void DataSet::open()
{
    if (isActive())
        return;
    // An open set is not reopened and runs no hooks.
    runHooks(Event::BeforeOpen);
    QList<FieldDef> fields;
    std::vector<RowSlot> rows;
    // The source supplies the data field definitions and the first rows.
    doOpen(fields, rows);
    // data fields first, then the calculated and lookup fields defined so far
    QList<FieldDef> derived;
    std::vector<CalcFunction> derivedCalc;
    for (int i = 0; i < m_fields.size(); ++i)
        if (!m_fields.at(i).isData()) {
            derived << m_fields.at(i);
            // Calculated and lookup fields survive a reopen. Their functions move with them, so
            // m_calc keeps matching the new field numbers.
            derivedCalc.push_back(m_calc.size() > size_t(i) ? m_calc.at(i) : CalcFunction());
        }
    emit rowsAboutToBeReset();
    m_dataFieldCount = fields.size();
    m_fields = fields + derived;
    for (FieldDef &f : m_fields)
        applyDisplay(f);
    m_calc.assign(m_dataFieldCount, CalcFunction());
    m_calc.insert(m_calc.end(), derivedCalc.begin(), derivedCalc.end());
    m_rows = std::move(rows);
    clearRowCache();
    m_calcCache.clear();
    m_insertRow = -1;
    // Any pending insert is forgotten, and the first row, if there is one, becomes current.
    m_current = m_rows.empty() ? -1 : 0;
    m_bof = true;
    // The end is reached only when nothing was read and nothing more can be fetched.
    m_eof = m_rows.empty() && !canFetchMore();
    // The master values are recorded now, so the master's next scroll to the same row does not
    // reopen this set.
    if (m_master) {
        m_lastMasterValues = masterValues();
        m_masterValuesKnown = true;
    }
    setState(State::Browse);
    emit rowsReset();
    emit afterScroll();
    runHooks(Event::AfterOpen);
}

void DataSet::close()
{
    if (!isActive())
        return;
    // A pending edit is discarded, not posted.
    if (isEditing())
        cancel();
    runHooks(Event::BeforeClose);
    doClose();
    // Forgetting the master values makes the next master change reopen the set. Field definitions
    // and hooks remain for a later open.
    m_masterValuesKnown = false;
    emit rowsAboutToBeReset();
    m_rows.clear();
    clearRowCache();
    m_calcCache.clear();
    m_current = -1;
    m_bof = m_eof = true;
    setState(State::Inactive);
    emit rowsReset();
    emit afterScroll();
}

void DataSet::refresh()
{
    requireActive("db.opRefresh");
    // A pending edit is posted before the rows are read again.
    checkBrowseMode();
    QVariantList key;
    const int oldRow = m_current;
    // The current row is remembered by the values of its identity fields, so it can be found again
    // after the rows are read anew.
    const QStringList identity = rowIdentity();
    if (m_current >= 0)
        for (const QString &k : identity)
            key << value(k);

    QList<FieldDef> fields;
    std::vector<RowSlot> rows;
    doClose();
    doOpen(fields, rows);
    emit rowsAboutToBeReset();
    // Only the data field definitions are renewed, up to the old count. Calculated and lookup
    // fields keep their definitions and functions.
    for (int i = 0; i < m_dataFieldCount && i < fields.size(); ++i) {
        m_fields[i] = fields.at(i);
        applyDisplay(m_fields[i]);
    }
    m_rows = std::move(rows);
    clearRowCache();
    m_calcCache.clear();

    int target = -1;
    if (!key.isEmpty()) {
        // the same row by its key, loading portions while it is not found
        for (;;) {
            // No insert is pending here, so display rows and slots are the same.
            for (int r = 0; r < int(m_rows.size()) && target < 0; ++r) {
                bool same = true;
                for (int k = 0; k < identity.size() && same; ++k)
                    same = sameValue(rowValue(r, fieldIndex(identity.at(k))), key.at(k));
                if (same)
                    target = r;
            }
            // Portions are loaded only until the row is found or the source has no more.
            if (target >= 0 || !canFetchMore())
                break;
            fetchMore();
        }
    }
    // A row that is gone leaves the position where it was, within range. Example: at row 7 with 5
    // rows now, row 4 becomes current.
    if (target < 0 && !m_rows.empty())
        target = std::clamp(oldRow, 0, int(m_rows.size()) - 1);
    m_current = target;
    m_bof = m_current <= 0;
    m_eof = m_rows.empty() && !canFetchMore();
    emit rowsReset();
    emit afterScroll();
    runHooks(Event::AfterRefresh);
}

// ----------------------------------------------------------------------------- navigation

void DataSet::setCurrent(int row, bool force)
{
    // afterScroll is emitted only on a real move, unless force is set.
    if (row == m_current && !force)
        return;
    m_current = row;
    emit afterScroll();
}

bool DataSet::moveTo(int row)
{
    requireActive("db.opMove");
    if (row < 0)
        return false;
    // Portions are loaded until the row exists. A row beyond all of them gives false without
    // moving.
    while (row >= recordCount() && canFetchMore())
        fetchMore();
    if (row >= recordCount())
        return false;
    // Staying on the same row keeps a pending edit open.
    if (row == m_current)
        return true;
    // A move to another row posts the pending edit first.
    checkBrowseMode();
    m_bof = m_eof = false;
    setCurrent(row);
    return true;
}

void DataSet::first()
{
    requireActive("db.opMove");
    checkBrowseMode();
    setCurrent(recordCount() > 0 ? 0 : -1);
    // At the start, bof is set even when the set was already on row 0.
    m_bof = true;
    m_eof = recordCount() == 0;
}

void DataSet::last()
{
    requireActive("db.opMove");
    checkBrowseMode();
    // Every portion is loaded, so "last" means the real last row. An empty set ends at -1.
    fetchAll();
    setCurrent(recordCount() - 1);
    m_eof = true;
    m_bof = recordCount() == 0;
}

void DataSet::next()
{
    requireActive("db.opMove");
    checkBrowseMode();
    // At the last loaded row, one more portion is fetched before deciding whether an end has been
    // reached.
    if (m_current + 1 >= recordCount() && canFetchMore())
        fetchMore();
    if (m_current + 1 < recordCount()) {
        setCurrent(m_current + 1);
        m_bof = false;
        m_eof = false;
    } else {
        // At the end the row stays current, and only eof is set.
        m_eof = true;
    }
}

void DataSet::prior()
{
    requireActive("db.opMove");
    checkBrowseMode();
    if (m_current > 0) {
        setCurrent(m_current - 1);
        m_eof = false;
        m_bof = false;
    } else {
        m_bof = true;
    }
}

int DataSet::find(const QString &field, const QVariant &value, LocateOptions options) const
{
    const int f = fieldIndex(field);
    if (f < 0 || !isActive())
        return -1;
    const Qt::CaseSensitivity cs = options.testFlag(CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const bool partial = options.testFlag(PartialKey);
    // Text comparison is used for a partial key, a case-insensitive search or a text value.
    // Example: "ab" with PartialKey and CaseInsensitive matches "Abc".
    const bool textual = partial || cs == Qt::CaseInsensitive || value.metaType().id() == QMetaType::QString;
    const QString wanted = value.toString();
    for (int r = 0; r < recordCount(); ++r) {
        const QVariant v = rowValue(r, f);
        // A null value finds the first null cell. A non-null value never matches a null cell.
        if (value.isNull()) {
            if (v.isNull())
                return r;
            continue;
        }
        if (v.isNull())
            continue;
        if (textual) {
            const QString s = v.toString();
            if (partial ? s.startsWith(wanted, cs) : s.compare(wanted, cs) == 0)
                return r;
        } else if (v == value || v.toString() == wanted) {
            return r;
        }
    }
    return -1;
}

bool DataSet::locate(const QString &field, const QVariant &value, LocateOptions options)
{
    requireActive("db.opLocate");
    checkBrowseMode();
    int row = find(field, value, options);
    // After each portion, every loaded row is searched again from the first row.
    while (row < 0 && canFetchMore()) {
        fetchMore();
        row = find(field, value, options);
    }
    if (row < 0)
        return false;
    moveTo(row);
    return true;
}

// ----------------------------------------------------------------------------- editing

void DataSet::initBuffer(bool fromCurrent)
{
    m_buffer.clear();
    if (fromCurrent) {
        // Every field is copied, calculated and lookup ones included, so they show their values
        // from the start of the edit until post.
        for (int i = 0; i < m_fields.size(); ++i)
            m_buffer << rowValue(m_current, i);
    } else {
        // A new row starts as typed nulls, one per field.
        for (const FieldDef &f : m_fields)
            m_buffer << QVariant(f.type);
    }
    // The starting values are kept for doUpdate and oldValue.
    m_old = m_buffer;
    m_changed = QList<bool>(m_fields.size(), false);
    m_modified = false;
}

void DataSet::edit()
{
    requireWritable();
    if (isEditing())
        return;
    // In an empty set, edit begins an append instead.
    if (recordCount() == 0) {
        append();
        return;
    }
    runHooks(Event::BeforeEdit);
    initBuffer(true);
    setState(State::Edit);
}

void DataSet::insert()
{
    requireWritable();
    checkBrowseMode();
    // A master row still being inserted is saved first, so its key can be copied below.
    saveMasterFirst(m_master, m_master && m_master->isBlankInsert());
    runHooks(Event::BeforeInsert);
    // The new row goes before the current row, or at the top when no row is current.
    const int pos = m_current < 0 ? 0 : m_current;
    emit rowAboutToBeInserted(pos);
    m_insertRow = pos;
    initBuffer(false);
    // Link fields take the master's current values and count as changed, so they are sent with the
    // insert.
    if (m_master) {
        for (const FieldLink &l : m_links) {
            const int f = fieldIndex(l.first);
            if (f >= 0) {
                m_buffer[f] = coerce(m_fields.at(f), m_master->value(l.second));
                m_changed[f] = true;
            }
        }
    }
    m_calcCache.clear();
    // The state is set without a signal until the row is in place and current, and only then is
    // stateChanged emitted.
    m_state = State::Insert;
    emit rowInserted(pos);
    m_current = pos;
    emit stateChanged(m_state);
    emit afterScroll();
    // An Abort from a NewRecord hook cancels the new row silently. Any other exception cancels it
    // and propagates.
    try {
        runHooks(Event::NewRecord);
    } catch (const Abort &) {
        cancel();
    } catch (...) {
        cancel();
        throw;
    }
}

void DataSet::append()
{
    requireWritable();
    checkBrowseMode();
    saveMasterFirst(m_master, m_master && m_master->isBlankInsert());
    fetchAll();
    // After every portion is loaded, the current position is set just past the last row, so insert
    // puts the new row at the end.
    m_current = recordCount();
    insert();
}

// A pending edit or insert is posted; outside editing, nothing happens.
void DataSet::checkBrowseMode()
{
    if (isEditing())
        post();
}

bool DataSet::isBlankInsert() const
{
    if (m_state != State::Insert)
        return false;
    // Only data fields count. Link fields are skipped because they were filled from the master, so
    // a detail row holding only its master key is blank.
    for (int i = 0; i < m_dataFieldCount; ++i) {
        if (m_master) {
            bool link = false;
            for (const FieldLink &l : m_links)
                link = link || m_fields.at(i).name.compare(l.first, Qt::CaseInsensitive) == 0;
            if (link)
                continue;
        }
        const QVariant &v = m_buffer.at(i);
        // Null and empty text are blank; anything else, including 0, makes the row non-blank.
        if (!v.isNull() && !(v.typeId() == QMetaType::QString && v.toString().isEmpty()))
            return false;
    }
    return true;
}

void DataSet::post()
{
    if (!isEditing())
        return;
    // A stale refusal from an earlier post is cleared before the bound editors are asked.
    refusedPosts().remove(this);
    emit aboutToPost();
    // Handlers of aboutToPost may write their text into the buffer, refuse the post, or end the
    // edit. In the last two cases post stops here.
    if (refusedPosts().remove(this) || !isEditing())
        return;
    // A blank new row is dropped, not stored.
    if (isBlankInsert()) {
        // An empty new row is not stored: it goes away as an untouched insert would.
        cancel();
        return;
    }
    // what was typed is refused before a hook writes anything (and again below,
    // with what the hooks made of it)
    const bool toServer = !connectionName().isEmpty();
    // Lengths are checked only for a set with a connection, and only for changed fields, or for
    // every field of an insert.
    for (int i = 0; toServer && i < m_dataFieldCount && i < m_fields.size() && i < m_buffer.size(); ++i)
        if (m_state == State::Insert || m_changed.value(i))
            checkLength(m_fields.at(i), m_buffer.at(i));
    // When writes of this set are to be in a transaction, one is opened on the set's connection
    // before the hooks run, so their writes join it. It is committed only after the row is
    // written.
    std::optional<Transaction> unit;
    if (writesInTransaction(this) && !connectionName().isEmpty())
        unit.emplace(QSqlDatabase::database(connectionName(), false));
    // An Abort from a BeforePost hook leaves the row in its edit state, and the transaction is not
    // committed.
    try {
        runHooks(Event::BeforePost);
    } catch (const Abort &) {
        return;
    }
    // Only data fields are written; calculated and lookup values stay behind.
    QVariantList data = m_buffer.mid(0, m_dataFieldCount);
    QList<bool> changed = m_changed.mid(0, m_dataFieldCount);
    const bool inserting = m_state == State::Insert;
    // a text its column cannot hold is refused before anything is written
    for (int i = 0; toServer && i < m_dataFieldCount && i < m_fields.size(); ++i)
        if (inserting || changed.value(i))
            checkLength(m_fields.at(i), data.at(i));
    QVariantList stored;
    // The set joins the current transaction only when something will actually be written.
    if (inserting || m_modified)
        joinTransaction();
    // An edit with no changes writes nothing and keeps the old values.
    try {
        if (inserting)
            stored = doInsert(data, changed);
        else if (m_modified)
            stored = doUpdate(m_old.mid(0, m_dataFieldCount), data, changed);
        else
            stored = m_old.mid(0, m_dataFieldCount);
    } catch (RowChangedError &e) {
        // A RowChangedError leaves with this set attached, and the set stays in its edit state.
        e.setDataSet(this);
        throw;
    }
    if (unit)
        unit->commit();
    // A shorter result from the writer is padded with nulls.
    while (stored.size() < m_dataFieldCount)
        stored << QVariant();

    // During an insert the current row is the insert row, so after the new slot is placed there,
    // the same display number shows it.
    const int row = m_current;
    if (inserting) {
        RowSlot slot;
        slot.values = std::make_shared<QVariantList>(stored);
        m_rows.insert(m_rows.begin() + m_insertRow, slot);
        m_insertRow = -1;
    } else {
        // The edited row gets a new value list instead of a change in place, so snapshots keep the
        // old list.
        RowSlot &slot = m_rows.at(storageRow(row));
        slot.values = std::make_shared<QVariantList>(stored);
    }
    clearRowCache();
    m_calcCache.clear();
    m_modified = false;
    // Calculated values for the row are worked out afresh on the next read, since the cache was
    // cleared.
    setState(State::Browse);
    emit rowChanged(row);
    runHooks(Event::AfterPost);
}

void DataSet::cancel()
{
    if (!isEditing())
        return;
    emit aboutToCancel();
    runHooks(Event::BeforeCancel);
    // A pending insert disappears. The position moves to the row that took its place or to the new
    // last row: an insert at position 3 of 3 rows leaves row 2 current, and an empty set leaves
    // -1.
    if (m_state == State::Insert) {
        const int pos = m_insertRow;
        emit rowAboutToBeRemoved(pos);
        m_insertRow = -1;
        m_state = State::Browse;
        emit rowRemoved(pos);
        m_current = std::min(pos, recordCount() - 1);
        emit stateChanged(m_state);
        emit afterScroll();
    } else {
        // An edit is only left behind. The stored row was never changed, and rowChanged makes
        // views show it again.
        setState(State::Browse);
        emit rowChanged(m_current);
    }
    m_modified = false;
    m_calcCache.clear();
    runHooks(Event::AfterCancel);
}

void DataSet::remove()
{
    requireWritable();
    // Deleting a pending insert cancels it.
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    // Without a current row there is nothing to delete.
    if (m_current < 0 || recordCount() == 0)
        return;
    // As in post: the BeforeDelete hooks and the delete share one transaction, which is committed
    // only after the delete succeeds.
    std::optional<Transaction> unit;
    if (writesInTransaction(this) && !connectionName().isEmpty())
        unit.emplace(QSqlDatabase::database(connectionName(), false));
    try {
        runHooks(Event::BeforeDelete);
    } catch (const Abort &) {
        return;
    }
    const int row = m_current;
    const int storage = storageRow(row);
    joinTransaction();
    try {
        // The delete uses the stored values, not the edit buffer, so the pending changes of an
        // edited row play no part.
        doDelete(storedRow(storage));
    } catch (RowChangedError &e) {
        e.setDataSet(this);
        throw;
    }
    if (unit)
        unit->commit();
    // The edit of the deleted row ends without a post.
    if (m_state == State::Edit)
        setState(State::Browse);
    emit rowAboutToBeRemoved(row);
    m_rows.erase(m_rows.begin() + storage);
    clearRowCache();
    m_calcCache.clear();
    emit rowRemoved(row);
    m_current = std::min(row, recordCount() - 1);
    m_eof = recordCount() == 0;
    emit afterScroll();
    runHooks(Event::AfterDelete);
}

// ----------------------------------------------------------------------------- values

QVariant DataSet::value(int field) const
{
    if (field < 0 || field >= m_fields.size())
        return QVariant();
    // Calculated and lookup values need a current row. Otherwise they are null.
    if (!m_fields.at(field).isData())
        return m_current >= 0 ? derivedValue(m_current, field) : QVariant();
    // While editing or inserting, the buffer holds the current row's values.
    if (isEditing())
        return m_buffer.value(field);
    if (m_current < 0)
        return QVariant();
    return rowValue(m_current, field);
}

QVariant DataSet::value(const QString &field) const
{
    // An unknown name is a usage error here, while Record::value returns null for it.
    const int i = fieldIndex(field);
    if (i < 0)
        throw usageError(ui::tr_("db.noSuchField").arg(field));
    return value(i);
}

void DataSet::setValue(const QString &field, const QVariant &v)
{
    const int i = fieldIndex(field);
    if (i < 0)
        throw usageError(ui::tr_("db.noSuchField").arg(field));
    setValue(i, v);
}

void DataSet::setValue(int field, const QVariant &v)
{
    // Values can be set only while editing or inserting.
    if (!isEditing())
        throw usageError(ui::tr_("db.notEditing"));
    const FieldDef &f = m_fields.at(field);
    // Calculated and lookup fields cannot be set.
    if (!f.isData())
        throw usageError(ui::tr_("db.calculatedField").arg(f.name));
    const QVariant c = coerce(f, v);
    // A value equal to the one held, and of the same type, changes nothing and emits nothing. For
    // example, typing "5" into an integer field holding 5 gives integer 5 after coercion.
    if (sameValue(c, m_buffer.at(field)) && c.metaType() == m_buffer.at(field).metaType())
        return;
    m_buffer[field] = c;
    m_changed[field] = true;
    m_modified = true;
    emit fieldChanged(f.name);
    emit rowChanged(m_current);
}

bool DataSet::isNull(const QString &field) const { return value(field).isNull(); }
QString DataSet::asString(const QString &field) const { return value(field).toString(); }
int DataSet::asInt(const QString &field) const { return value(field).toInt(); }
qlonglong DataSet::asLongLong(const QString &field) const { return value(field).toLongLong(); }
double DataSet::asDouble(const QString &field) const { return value(field).toDouble(); }
QDateTime DataSet::asDateTime(const QString &field) const { return value(field).toDateTime(); }

QVariant DataSet::oldValue(const QString &field) const
{
    const int i = fieldIndex(field);
    if (i < 0)
        return QVariant();
    // In Edit, the value from when the edit began. An insert has no old values, and in browse this
    // is the current value. An unknown field gives null.
    if (m_state == State::Edit)
        return m_old.value(i);
    if (m_state == State::Insert)
        return QVariant();
    return value(i);
}

// ----------------------------------------------------------------------------- master-detail

void DataSet::setMaster(DataSet *master, const QList<FieldLink> &links)
{
    // Every connection from the previous master to this set is dropped.
    if (m_master)
        disconnect(m_master, nullptr, this, nullptr);
    m_master = master;
    m_links = links;
    if (!master)
        return;
    // The master values are marked unknown, so the next master change reopens the set even if its
    // values are equal.
    m_masterValuesKnown = false;
    connect(master, &DataSet::afterScroll, this, [this] { onMasterChanged(false); });
    connect(master, &DataSet::rowsReset, this, [this] { onMasterChanged(true); });
    connect(master, &DataSet::stateChanged, this, [this] { onMasterChanged(false); });
    // Only a change to the master's current row counts, and only outside the master's own editing,
    // since every setValue on the master emits rowChanged.
    connect(master, &DataSet::rowChanged, this, [this](int row) {
        if (m_master && row == m_master->recNo() && !m_master->isEditing())
            onMasterChanged(false);
    });
    masterValuesChanged();
}

QVariantList DataSet::masterValues() const
{
    QVariantList out;
    // A closed master, a master without a current row, or a master being inserted gives one null
    // per link, so the detail shows no rows for an unsaved master.
    const bool usable = m_master && m_master->isActive() && m_master->recNo() >= 0
        && m_master->state() != State::Insert;
    for (const FieldLink &l : m_links)
        out << (usable ? m_master->value(l.second) : QVariant());
    return out;
}

void DataSet::onMasterChanged(bool force)
{
    // m_inMasterReopen stops the signals emitted during a reopen from starting another one.
    if (m_inMasterReopen || !m_master)
        return;
    // A refresh announces itself twice (rows reset, then scroll), a post of an
    // edit that kept the key changes nothing: re-open only when it matters.
    const QVariantList values = masterValues();
    // Equal master values skip the reopen, unless it is forced by a master reset or the values
    // were never recorded.
    if (!force && m_masterValuesKnown && isActive() && values == m_lastMasterValues)
        return;
    // A rollback puts this data set back as well: rows read for these very
    // master values need no second look.
    if (Transaction::isRestoring() && m_masterValuesKnown && isActive() && values == m_lastMasterValues)
        return;
    // The master's pending edit does not move it: nothing to do until it is posted.
    if (m_master->state() == State::Edit)
        return;
    // The flag is cleared on every exit from here: normal, deferred and exceptional.
    m_inMasterReopen = true;
    try {
        // A rollback that puts the master back leaves this data set's pending
        // row without its transaction: it is dropped, never posted on its own.
        if (Transaction::isRestoring())
            cancel();
        else
            checkBrowseMode();
        // Called even when this set is closed. The rows are read only for an open set.
        masterValuesChanged();
        if (isActive()) {
            QList<FieldDef> fields;
            std::vector<RowSlot> rows;
            doClose();
            // When the session is known to be gone, the set shows no rows instead of trying to
            // read.
            if (DeferredReads::offline()) {
                deferMasterReopen();
                m_inMasterReopen = false;
                return;
            }
            try {
                doOpen(fields, rows);
            } catch (const DbError &) {
                // A read error ends in an empty, deferred set only inside a DeferredReads scope.
                // Anywhere else it propagates.
                if (!DeferredReads::active())
                    throw;
                deferMasterReopen();
                m_inMasterReopen = false;
                return;
            }
            emit rowsAboutToBeReset();
            m_rows = std::move(rows);
            clearRowCache();
            m_calcCache.clear();
            m_current = m_rows.empty() ? -1 : 0;
            m_bof = true;
            m_eof = m_rows.empty() && !canFetchMore();
            // The values are recorded only after a successful read.
            m_lastMasterValues = values;
            m_masterValuesKnown = true;
            emit rowsReset();
            emit afterScroll();
        }
    } catch (...) {
        m_inMasterReopen = false;
        throw;
    }
    m_inMasterReopen = false;
}

void DataSet::deferMasterReopen()
{
    // no rows of another master on screen; the next move of the master reads them
    emit rowsAboutToBeReset();
    // The set stays in browse but shows no rows, since doClose has already run.
    m_rows.clear();
    clearRowCache();
    m_calcCache.clear();
    m_current = -1;
    m_bof = m_eof = true;
    // Forgetting the master values makes the next master move read again, even if it lands on the
    // same values.
    m_masterValuesKnown = false;
    m_lastMasterValues.clear();
    emit rowsReset();
    emit afterScroll();
}

namespace {
// These counters are per thread, so scopes in one thread do not affect reads in another.
thread_local int t_deferredReads = 0;
thread_local bool t_offline = false;
} // namespace

// Scopes must nest. Example: an outer DeferredReads(false) and an inner DeferredReads(true) make
// offline() true inside the inner scope; after the inner one ends, offline() is false again while
// active() is still true.
DeferredReads::DeferredReads(bool sessionGone) : m_previousOffline(t_offline)
{
    ++t_deferredReads;
    // Once a scope marks the session gone, inner scopes cannot clear that mark.
    t_offline = t_offline || sessionGone;
}

DeferredReads::~DeferredReads()
{
    --t_deferredReads;
    t_offline = m_previousOffline;
}

bool DeferredReads::active()
{
    return t_deferredReads > 0;
}

bool DeferredReads::offline()
{
    return t_deferredReads > 0 && t_offline;
}

} // namespace db

namespace db {

// ----------------------------------------------------------------------------- writes with their hooks

namespace {
// The flag is kept as a dynamic property on the data set itself.
const char *const kWritesInTransaction = "db_writesInTransaction";
}

void setWritesInTransaction(DataSet *dataSet, bool on)
{
    if (dataSet)
        dataSet->setProperty(kWritesInTransaction, on);
}

bool writesInTransaction(const DataSet *dataSet)
{
    // A null data set, or one without the property, writes outside any transaction of its own.
    return dataSet && dataSet->property(kWritesInTransaction).toBool();
}

} // namespace db
