/*
 * Keeps one editor in step with a field of whatever data set its data source currently offers.
 * setDataSource and attach follow the source to that data set, reconnecting when the source swaps
 * data sets or either object is destroyed. They turn the data set's scroll, reset, row, post and
 * state signals into reload and modifiableChanged. write and beginEdit go through the source's
 * ensureEditing, with m_writing set so the signals this causes do not reload the editor that
 * caused them. The event filter and the static display helpers serve editors that type over shown
 * text.
 */
#include "dbfieldlink.h"

#include "db/displayformat.h"

#include "dateformat.h"
#include "statuspanel.h"
#include "texts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace ui {

DbFieldLink::DbFieldLink(QObject *parent) : QObject(parent) {}

db::DataSet *DbFieldLink::dataSet() const
{
    return m_source ? m_source->dataSet() : nullptr;
}

void DbFieldLink::setDataSource(db::DataSource *source)
{
    // Setting the same source again returns here, so the connections below are never made twice.
    if (m_source == source)
        return;
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (m_source) {
        connect(m_source, &db::DataSource::dataSetChanged, this, &DbFieldLink::attach);
        connect(m_source, &db::DataSource::autoEditChanged, this, &DbFieldLink::emitModifiable);
        // When the source is destroyed the QPointer is already null, so attach finds no data set
        // and lets the old one go.
        connect(m_source, &QObject::destroyed, this, &DbFieldLink::attach);
    }
    // Runs for a null source too, so an editor made unbound drops its data set and is told its
    // unbound modifiable state.
    attach();
}

void DbFieldLink::setField(const QString &field)
{
    m_field = field;
    // A different field may be missing or read-only, so both the value and the modifiable state
    // are sent again.
    emitReload();
    emitModifiable();
}

void DbFieldLink::setReadOnly(bool on)
{
    m_readOnly = on;
    emitModifiable();
}

void DbFieldLink::attach()
{
    db::DataSet *ds = dataSet();
    // Only a different data set rewires the connections; reload and modifiable are sent in every
    // case, so a dataSetChanged with the same set still refreshes the editor.
    if (m_dataSet != ds) {
        if (m_dataSet)
            disconnect(m_dataSet, nullptr, this, nullptr);
        m_dataSet = ds;
        if (ds) {
            connect(ds, &db::DataSet::afterScroll, this, &DbFieldLink::emitReload);
            connect(ds, &db::DataSet::rowsReset, this, &DbFieldLink::emitReload);
            connect(ds, &db::DataSet::rowChanged, this, [this](int row) {
                // A change to any other row is ignored; only the current row (recNo) reloads.
                if (m_dataSet && row == m_dataSet->recNo())
                    emitReload();
            });
            connect(ds, &db::DataSet::aboutToPost, this, &DbFieldLink::aboutToPost);
            connect(ds, &db::DataSet::derivedValuesChanged, this, &DbFieldLink::emitReload);
            connect(ds, &db::DataSet::fieldDisplayChanged, this, [this](const QString &field) {
                // Field names match without regard to case, so a change to "NAME" reloads an
                // editor bound to "Name".
                if (field.compare(m_field, Qt::CaseInsensitive) == 0)
                    emitReload();
            });
            connect(ds, &db::DataSet::stateChanged, this, [this] {
                emitReload();
                emitModifiable();
            });
            connect(ds, &QObject::destroyed, this, &DbFieldLink::attach);
        }
    }
    emitReload();
    emitModifiable();
}

void DbFieldLink::emitReload()
{
    // the editor that is writing already shows what it wrote; an unbound one
    // keeps its own value
    if (!m_writing && isBound())
        emit reload();
}

void DbFieldLink::emitModifiable()
{
    emit modifiableChanged(canModify());
}

const db::FieldDef *DbFieldLink::fieldDef() const
{
    const db::DataSet *ds = dataSet();
    // A closed data set offers no fields, so every accessor below treats the field as missing
    // then.
    if (!ds || !ds->isActive())
        return nullptr;
    const int i = ds->fieldIndex(m_field);
    return i < 0 ? nullptr : &ds->field(i);
}

int DbFieldLink::fieldType() const
{
    const db::FieldDef *f = fieldDef();
    return f ? f->type.id() : QMetaType::UnknownType;
}

bool DbFieldLink::hasValue() const
{
    const db::DataSet *ds = dataSet();
    // ds is not null here, because fieldDef() succeeded. A row is current (recNo >= 0), or the set
    // is editing, as when it inserts into an empty set.
    return fieldDef() && (ds->recNo() >= 0 || ds->isEditing());
}

QVariant DbFieldLink::value() const
{
    return hasValue() ? dataSet()->value(m_field) : QVariant();
}

bool DbFieldLink::canModify() const
{
    if (!isBound())
        return !m_readOnly;
    const db::DataSet *ds = dataSet();
    const db::FieldDef *f = fieldDef();
    if (m_readOnly || !f || !f->isData() || f->readOnly || ds->isReadOnly())
        return false;
    // Browsing with automatic editing counts as modifiable because write() starts the edit itself.
    return ds->isEditing() || m_source->autoEdit();
}

bool DbFieldLink::write(const QVariant &value)
{
    if (!canModify())
        return false;
    if (!isBound())
        return true; // the editor holds the value itself
    // ensureEditing and setValue emit state and value signals that reach emitReload, which skips
    // them while this is set. Both paths clear the flag, the catch before rethrowing, so a
    // throwing write does not leave reloads silenced.
    m_writing = true;
    try {
        const bool editing = m_source->ensureEditing();
        // When the edit cannot start, nothing is written and false is returned.
        if (editing)
            dataSet()->setValue(m_field, value);
        m_writing = false;
        return editing;
    } catch (...) {
        m_writing = false;
        throw;
    }
}

bool DbFieldLink::beginEdit()
{
    if (!canModify())
        return false;
    if (!isBound())
        return true;
    m_writing = true;
    try {
        // Same guard as write(), but only the edit is started; the editor writes its typed value
        // later.
        const bool editing = m_source->ensureEditing();
        m_writing = false;
        return editing;
    } catch (...) {
        m_writing = false;
        throw;
    }
}

bool DbFieldLink::waitsForEdit() const
{
    if (!isBound() || m_readOnly)
        return false;
    const db::DataSet *ds = dataSet();
    const db::FieldDef *f = fieldDef();
    // Each case where a change is already possible, or never possible, gives false; only a
    // browsing row without automatic editing remains.
    if (!f || !f->isData() || f->readOnly || ds->isReadOnly() || ds->isEditing() || m_source->autoEdit())
        return false;
    // An empty data set has no row to edit, so typing there is not reported.
    return ds->recNo() >= 0;
}

void DbFieldLink::watchTyping(QWidget *editor)
{
    editor->installEventFilter(this);
}

bool DbFieldLink::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(event);
        // Only printable text without Ctrl, Alt or Meta counts as typing, so shortcuts such as
        // Ctrl+C pass without a beep; Shift is allowed.
        const bool typed = !k->text().isEmpty() && k->text().at(0).isPrint()
            && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if ((typed || k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete) && waitsForEdit()) {
            QApplication::beep();
            StatusPanel::show(tr_("edit.needsEdit"));
            emit typingNeedsEdit();
        }
    }
    // The base filter does not consume the key, so the editor still receives it.
    return QObject::eventFilter(watched, event);
}

QString DbFieldLink::displayText(const QVariant &value)
{
    // Null and invalid values both show as empty text.
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return DateFormat::toText(value.toDate());
    case QMetaType::QDateTime:
        // Date-times use the short date format followed by seconds-precision time.
        return value.toDateTime().toString(DateFormat::shortFormat() + QStringLiteral(" HH:mm:ss"));
    default:
        if (db::DisplayFormat::isNumeric(value))
            return db::DisplayFormat::plainNumber(value);
        return value.toString();
    }
}

QString DbFieldLink::shownText() const
{
    const db::FieldDef *f = fieldDef();
    // The field's own format is used when the field exists; otherwise the generic text.
    return f ? f->displayText(value()) : displayText(value());
}

Qt::Alignment DbFieldLink::alignment() const
{
    const db::FieldDef *f = fieldDef();
    return f ? f->effectiveAlignment() : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter);
}

} // namespace ui
