/*
 * Keeps the grid's column list, m_columns, in step with the data set and the table, frozen and
 * card views. Column changes reach applyColumns, directly or through columnChanged, and it is
 * deferred between beginUpdate and endUpdate. applyColumns first rebuilds automatic columns, then
 * pushes captions, widths, visibility and order to both headers, and turns the filters, sort and
 * groups, which are kept by field name, into section numbers for the row model. Button columns are
 * named in m_unboundColumns and sit after the data set's fields, so mapping a field to a section
 * and back goes through sectionOf and fieldOf. onSectionMoved feeds drags the user makes in the
 * header back into m_columns.
 */
#include "datagrid.h"
#include "datagrid_p.h"

#include "gridcardview.h"
#include "gridheader.h"
#include "gridtableview.h"

#include "db/datasetmodel.h"
#include "db/datasource.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <optional>

namespace ui {

using gridpriv::shownCaption;

// Returns the column itself so setters can be chained; a column not yet attached to a grid reports
// nothing.
GridColumn &GridColumn::changed()
{
    if (m_grid)
        m_grid->columnChanged();
    return *this;
}

// The first explicit call ends automatic mode. Asking again for an existing field (matched
// case-insensitively) updates that column in place, and the returned reference stays usable while
// the column remains in m_columns.
GridColumn &DataGrid::addColumn(const QString &field, const QString &caption, int width)
{
    // Automatic columns are dropped once, on the first call; after that the caller's list is kept.
    if (m_autoColumns) {
        // the fields' automatic columns go; button columns stay
        std::erase_if(m_columns, [](const auto &c) { return !c->m_unbound; });
        m_autoColumns = false;
    }
    if (GridColumn *c = findColumn(field)) {
        // An empty caption or a width of 0 or less leaves the existing value unchanged.
        if (!caption.isEmpty())
            c->m_caption = caption;
        if (width > 0)
            c->m_width = width;
        columnChanged();
        return *c;
    }
    auto c = std::make_unique<GridColumn>(field);
    c->m_caption = caption;
    c->m_width = width;
    c->m_grid = this;
    GridColumn &added = *c;
    // The column joins the end of the list, which also decides its default place in the header.
    m_columns.push_back(std::move(c));
    columnChanged();
    return added;
}

// Creates the column, or turns an existing button column into one with new buttons. A name already
// used by a field's column is refused with a warning and returned unchanged.
GridColumn &DataGrid::addButtonColumn(const QString &name, const QString &caption, const QStringList &buttons)
{
    GridColumn *c = findColumn(name);
    if (!c) {
        auto made = std::make_unique<GridColumn>(name);
        made->m_grid = this;
        c = made.get();
        m_columns.push_back(std::move(made));
        // The position in m_unboundColumns is the column's offset after the bound sections;
        // sectionOf and fieldOf depend on it.
        m_unboundColumns << name;
    } else if (!c->m_unbound) {
        qWarning("DataGrid::addButtonColumn: %s is a field's column", qPrintable(name));
        return *c;
    }
    c->m_unbound = true;
    c->m_caption = caption;
    c->m_editor = GridEditorKind::ButtonEdit;
    c->m_ellipsis = false;
    c->m_buttons = buttons;
    c->m_buttonsAlways = true;
    // The row model adds this many extra columns after the fields, one per name in
    // m_unboundColumns.
    updateUnboundCount();
    columnChanged();
    return *c;
}

bool DataGrid::isButtonColumn(const QString &name) const
{
    return m_unboundColumns.contains(name, Qt::CaseInsensitive);
}

void DataGrid::updateUnboundCount()
{
    m_rows->setUnboundColumnCount(int(m_unboundColumns.size()));
}

// Linear, case-insensitive search that never creates automatic columns, so it can run in const
// code; column and columns call ensureAutoColumns first.
GridColumn *DataGrid::findColumn(const QString &field) const
{
    for (const auto &c : m_columns)
        if (c->m_field.compare(field, Qt::CaseInsensitive) == 0)
            return c.get();
    return nullptr;
}

GridColumn *DataGrid::column(const QString &field)
{
    ensureAutoColumns();
    return findColumn(field);
}

QList<GridColumn *> DataGrid::columns()
{
    ensureAutoColumns();
    QList<GridColumn *> out;
    for (const auto &c : m_columns)
        out << c.get();
    return out;
}

// Erases only the first column whose name matches, and drops the name from the button list so that
// the later button sections shift down by one.
void DataGrid::removeColumn(const QString &field)
{
    for (auto it = m_columns.begin(); it != m_columns.end(); ++it)
        if ((*it)->m_field.compare(field, Qt::CaseInsensitive) == 0) {
            m_columns.erase(it); // only this column goes; the others stay where they are
            break;
        }
    // removeIf returns how many names went; the row model is resized only when at least one did.
    if (m_unboundColumns.removeIf([&](const QString &n) { return n.compare(field, Qt::CaseInsensitive) == 0; }) > 0)
        updateUnboundCount();
    applyColumns();
}

// Fields of visible, bound columns that currently map to a header section, in column order.
QStringList DataGrid::visibleFields() const
{
    QStringList out;
    for (const auto &c : m_columns)
        if (c->m_visible && !c->m_unbound && sectionOf(c->m_field) >= 0)
            out << c->m_field;
    return out;
}

// Returns the new band's index. A plain table becomes banded as soon as a band exists; the other
// view kinds are left as they are.
int DataGrid::addBand(const QString &caption, bool fixed)
{
    m_bands.append({caption, fixed});
    if (m_viewKind == ViewKind::Table)
        m_viewKind = ViewKind::Banded;
    applyColumns();
    return int(m_bands.size()) - 1;
}

void DataGrid::setBandCaption(int band, const QString &caption)
{
    // An out-of-range index changes nothing, but the headers still get the bands again.
    if (band >= 0 && band < m_bands.size())
        m_bands[band].caption = caption;
    applyBands();
}

void DataGrid::columnChanged()
{
    applyColumns();
}

void DataGrid::beginUpdate()
{
    ++m_updateDepth;
}

// Nesting is counted, and an unmatched endUpdate is ignored. Only the outermost endUpdate applies,
// and only if something asked for it meanwhile.
void DataGrid::endUpdate()
{
    if (m_updateDepth == 0)
        return;
    if (--m_updateDepth == 0 && m_applyPending)
        applyColumns();
}

// Rebuilds the automatic columns whenever the bound column names differ from the data set's field
// names, in content or in order.
void DataGrid::ensureAutoColumns()
{
    db::DataSet *ds = dataSet();
    // Nothing happens until the grid has a model and an active data set, or after the first
    // explicit addColumn.
    if (!m_autoColumns || !ds || !ds->isActive() || !m_model)
        return;
    QStringList have;
    for (const auto &c : m_columns)
        if (!c->m_unbound)
            have << c->m_field;
    // The comparison is exact and keeps order: a reordered field list also causes a rebuild.
    if (have == ds->fieldNames())
        return;
    // Columns of fields still there keep their objects (and their settings).
    std::vector<std::unique_ptr<GridColumn>> old;
    old.swap(m_columns);
    for (int i = 0; i < ds->fieldCount(); ++i) {
        const QString name = ds->field(i).name;
        // Matching is case-sensitive here; moved-out slots are null and are skipped.
        auto it = std::find_if(old.begin(), old.end(),
                               [&](const auto &o) { return o && !o->m_unbound && o->m_field == name; });
        // Example: columns [a, b, btn] with fields now [b, c] become [b (same object), c (new),
        // btn]. The object for a is destroyed when old goes out of scope.
        std::unique_ptr<GridColumn> c = it != old.end() ? std::move(*it) : std::make_unique<GridColumn>(name);
        c->m_grid = this;
        m_columns.push_back(std::move(c));
    }
    for (auto &o : old) // button columns after the fields
        if (o && o->m_unbound)
            m_columns.push_back(std::move(o));
}

// Returns -1 when there is no data set or model, when the name is empty, or when the field has no
// section.
int DataGrid::sectionOf(const QString &field) const
{
    const db::DataSet *ds = dataSet();
    if (!ds || !m_model || field.isEmpty())
        return -1;
    // Button columns come after the fields, in the order they were added.
    const int bound = m_rows->boundColumnCount();
    // Example: with 5 bound sections and buttons [edit, del], del is section 6. It is -1 if the
    // row model has no bound columns or lacks that many columns.
    for (int k = 0; k < m_unboundColumns.size(); ++k)
        if (m_unboundColumns.at(k).compare(field, Qt::CaseInsensitive) == 0)
            return bound > 0 && bound + k < m_rows->columnCount() ? bound + k : -1;
    // A field index is a section only below the bound count that the row model reports.
    const int s = ds->fieldIndex(field);
    return s < bound ? s : -1;
}

// Button columns hold no data, so filters, sort and groups never get a section for them.
int DataGrid::dataSectionOf(const QString &field) const
{
    return isButtonColumn(field) ? -1 : sectionOf(field);
}

// The inverse of sectionOf. An out-of-range button offset gives an empty name through value().
QString DataGrid::fieldOf(int section) const
{
    const int bound = m_rows->boundColumnCount();
    if (bound > 0 && section >= bound)
        return m_unboundColumns.value(section - bound);
    const db::DataSet *ds = dataSet();
    if (!ds || section < 0 || section >= ds->fieldCount())
        return {};
    return ds->field(section).name;
}

const GridColumn *DataGrid::columnForSection(int section) const
{
    return findColumn(fieldOf(section));
}

// Only string fields report a size; every other type, and any section outside the fields, gives 0.
int DataGrid::fieldSize(int section) const
{
    const db::DataSet *ds = dataSet();
    if (!ds || section < 0 || section >= ds->fieldCount())
        return 0;
    const db::FieldDef &f = ds->field(section);
    return f.type.id() == QMetaType::QString ? f.size : 0;
}

GridEditorKind DataGrid::editorKindAt(int sourceRow, int section) const
{
    const GridColumn *c = columnForSection(section);
    // Without a column, the default is a text editor.
    GridEditorKind kind = c ? c->m_editor : GridEditorKind::Text;
    // the field's description, where the column says nothing else
    if (kind == GridEditorKind::Text && dataSet() && section >= 0 && section < dataSet()->fieldCount()) {
        const db::FieldDef &f = dataSet()->field(section);
        if (f.checkBox)
            kind = GridEditorKind::Check;
        else if (f.picture)
            kind = GridEditorKind::Image;
    }
    // The per-row hook can override the result only for a real source row and a bound section;
    // callers that pass -1 get the column's kind.
    if (m_editorKindFn && sourceRow >= 0 && !m_rows->isUnboundColumn(section))
        kind = m_editorKindFn(sourceRow, fieldOf(section), kind);
    return kind;
}

// Pushes the whole column setup to the views. Re-entry returns at once, and inside
// beginUpdate/endUpdate the call only marks the work pending.
void DataGrid::applyColumns()
{
    if (m_applying)
        return;
    if (m_updateDepth > 0) {
        m_applyPending = true;
        return;
    }
    m_applyPending = false;
    ensureAutoColumns();
    // The flag is set only for the header work below, so onSectionMoved ignores the section moves
    // made here; applying.reset() restores it before the filters are configured.
    std::optional<QScopedValueRollback<bool>> applying(std::in_place, m_applying, true);
    const int n = m_rows->columnCount();
    GridHeader *mh = m_view->gridHeader();
    GridHeader *fh = m_frozen->gridHeader();
    QHash<int, QString> names, hints;
    QSet<int> plain;
    QList<int> order;
    QList<int> fixedOrder;
    // Columns of fixed bands lead, and the rest follow, each group in m_columns order. Example:
    // banded view, A (fixed band) at section 2, B at 0, C (fixed band) at 1 gives the order [2, 1,
    // 0].
    for (const auto &col : m_columns) {
        const GridColumn &c = *col;
        const int s = sectionOf(c.m_field);
        if (s < 0)
            continue;
        // Bands count only in the banded view; a column whose band index is out of range counts as
        // not fixed.
        const bool fixed = c.m_band >= 0 && c.m_band < m_bands.size() && m_bands.at(c.m_band).fixed
            && m_viewKind == ViewKind::Banded;
        (fixed ? fixedOrder : order) << s;
    }
    order = fixedOrder + order;
    // Every section of the row model gets info, including sections with no column, which get
    // defaults and stay hidden.
    for (int s = 0; s < n; ++s) {
        const GridColumn *c = columnForSection(s);
        if (m_rows->isUnboundColumn(s))
            plain.insert(s); // nothing to filter, nor to drag into a group
        else
            names.insert(s, fieldOf(s));
        GridRowModel::ColumnInfo info;
        if (c) {
            info.caption = c->m_caption;
            info.format = c->m_format;
            info.alignment = c->m_alignment;
            info.readOnly = c->m_readOnly;
            info.image = c->m_editor == GridEditorKind::Image;
            info.displayText = c->m_displayText;
            info.headerStyle = c->m_headerStyle;
            // Lookup settings are passed on only while the editor is a lookup, so a column changed
            // to another editor stops resolving lookups.
            if (c->m_editor == GridEditorKind::Lookup) {
                info.lookup = c->m_lookup;
                info.lookupKey = c->m_lookupKey;
                info.lookupList = c->m_lookupList;
            }
            if (!c->m_hint.isEmpty())
                hints.insert(s, c->m_hint);
            info.check = c->m_editor == GridEditorKind::Check;
            if (c->m_editor == GridEditorKind::Radio && !info.displayText) {
                // exports and tips show the chosen caption
                const QVariantList values = c->m_itemValues;
                const QStringList captions = c->m_items;
                // Compares the stored values as text. Example: values [1, 2] and captions [Yes,
                // No] turn a value of 2 into No. A null value becomes empty, and an unmatched
                // value keeps its own text.
                info.displayText = [values, captions](const QVariant &v, const QString &text) {
                    for (int i = 0; i < values.size(); ++i)
                        if (!v.isNull() && values.at(i).toString() == v.toString())
                            return captions.value(i);
                    return v.isNull() ? QString() : text;
                };
            }
        }
        m_rows->setColumnInfo(s, info);
        // A column must be visible and have a place in the order to be shown in the main header.
        const bool visible = c && c->m_visible && order.contains(s);
        mh->setSectionHidden(s, !visible);
        // Widths of 0 or less leave the header's current size alone; both headers get the same
        // width so that the frozen part lines up.
        if (c && c->m_width > 0) {
            mh->resizeSection(s, c->m_width);
            fh->resizeSection(s, c->m_width);
        }
        // The frozen header shows just the visible sections of fixed bands.
        const bool fixed = visible && fixedOrder.contains(s);
        fh->setSectionHidden(s, !fixed);
    }
    // Puts each ordered section at its visual index in both headers. Sections left out of order
    // fall after them.
    for (int i = 0; i < order.size(); ++i) {
        const int s = order.at(i);
        if (mh->visualIndex(s) != i)
            mh->moveSection(mh->visualIndex(s), i);
        if (fh->visualIndex(s) != i)
            fh->moveSection(fh->visualIndex(s), i);
    }
    mh->setFieldNames(names);
    fh->setFieldNames(names);
    mh->setHints(hints);
    fh->setHints(hints);
    mh->setPlainSections(plain);
    fh->setPlainSections(plain);
    applying.reset();

    // Filters, sort, groups and summaries follow the fields to their sections.
    QHash<int, GridColumnFilter> filters;
    // m_filters is keyed by field name, so filters follow their fields when sections shift;
    // filters on fields without a data section stay stored but are not applied.
    for (auto it = m_filters.cbegin(); it != m_filters.cend(); ++it) {
        const int s = dataSectionOf(it.key());
        if (s >= 0)
            filters.insert(s, it.value());
    }
    QList<int> groups;
    for (const QString &g : m_groupFields)
        if (const int s = dataSectionOf(g); s >= 0)
            groups << s;
    m_rows->configure(filters, dataSectionOf(m_sortField), m_sortOrder, groups);
    updateSummaries();
    applyBands();

    // Card view: the shown columns in order.
    QList<GridCardView::Field> cardFields;
    // Card fields follow the header order: bound columns with their shown caption and image flag,
    // button columns with their raw caption and buttons.
    for (int s : order) {
        const GridColumn *c = columnForSection(s);
        if (c && c->m_visible && !c->m_unbound)
            cardFields.append({s, shownCaption(c, dataSet(), c->m_field), editorKindAt(-1, s) == GridEditorKind::Image, {}});
        else if (c && c->m_visible)
            cardFields.append({s, c->m_caption, false, c->buttonCaptions()});
    }
    m_card->setFields(cardFields);
    // -1 when there is no sort field or it has no section, which hides the sort arrow in both
    // headers.
    const int sortSection = dataSectionOf(m_sortField);
    for (GridHeader *h : {mh, fh}) {
        h->setSortIndicatorShown(sortSection >= 0);
        if (sortSection >= 0)
            h->setSortIndicator(sortSection, m_sortOrder);
        h->layoutEditors();
    }
    if (m_autoWidth)
        setColumnAutoWidth(true);
    updateFrozen();
    updateFooter();
    updateGroupBox();
    emit columnsChanged();
}

// The bands go to the headers only in the banded view; any other view passes empty lists so the
// band row goes away.
void DataGrid::applyBands()
{
    QList<GridHeader::Band> bands;
    QHash<int, int> bandOf;
    if (m_viewKind == ViewKind::Banded) {
        for (const BandDef &b : m_bands)
            bands.append({b.caption, b.fixed});
        // Maps each section to its column's band index; columns without a band (-1) or without a
        // section are left out.
        for (const auto &c : m_columns) {
            const int s = sectionOf(c->m_field);
            if (s >= 0 && c->m_band >= 0)
                bandOf.insert(s, c->m_band);
        }
    }
    m_view->gridHeader()->setBands(bands, bandOf);
    m_frozen->gridHeader()->setBands(bands, bandOf);
}

// Runs after a section is moved in the main header, and does nothing while applyColumns is moving
// sections itself.
void DataGrid::onSectionMoved()
{
    if (m_applying)
        return;
    GridHeader *h = m_view->gridHeader();
    // Reorders m_columns by the main header's visual order. Columns without a section sort last,
    // and the stable sort keeps their relative order.
    std::stable_sort(m_columns.begin(), m_columns.end(), [&](const auto &a, const auto &b) {
        const int sa = sectionOf(a->m_field), sb = sectionOf(b->m_field);
        const int va = sa >= 0 ? h->visualIndex(sa) : INT_MAX, vb = sb >= 0 ? h->visualIndex(sb) : INT_MAX;
        return va < vb;
    });
    // The card view gets its current field list back unchanged; only the footer is recomputed for
    // the new order.
    m_card->setFields(m_card->fields());
    updateFooter();
}

} // namespace ui
