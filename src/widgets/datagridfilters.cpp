/*
 * Keeps per-field column filters in m_filters, keyed by the lower-cased field name, and applies
 * them through applyColumns, which turns them into sections for the row model. Typing in the
 * filter row marks the section pending and restarts m_filterTimer, so many keystrokes lead to one
 * applyPendingFilter. Calls made from code add the marker -1 and apply at once. Both headers, main
 * and frozen, are kept showing the same filter texts. The filter menu builds lists of conditions
 * from a custom dialog, blank tests, date periods or the column's distinct values.
 */
#include "datagrid.h"
#include "datagrid_p.h"

#include "griddatefilter.h"
#include "gridfilterdialog.h"
#include "gridheader.h"
#include "gridtableview.h"
#include "texts.h"

#include "db/datasetmodel.h"
#include "db/datasource.h"

#include <QMenu>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace ui {

using gridpriv::shownCaption;

void DataGrid::setFilterRowVisible(bool on)
{
    m_view->gridHeader()->setFilterRowVisible(on);
    m_frozen->gridHeader()->setFilterRowVisible(on);
    // Refills the editors from the stored filters, since the row may not have existed when they
    // were set.
    for (auto it = m_filters.cbegin(); it != m_filters.cend(); ++it)
        if (const int s = dataSectionOf(it.key()); s >= 0) {
            m_view->gridHeader()->setFilterText(s, it.value().rowText);
            m_frozen->gridHeader()->setFilterText(s, it.value().rowText);
        }
    // Frozen view and corner button are updated from the event loop after this call returns, not
    // inside it.
    QTimer::singleShot(0, this, [this] { updateFrozen(); updateCornerButton(); });
}

bool DataGrid::isFilterRowVisible() const
{
    return m_view->gridHeader()->isFilterRowVisible();
}

// Called for each edit in a filter row cell; button sections and sections without a field are
// ignored.
void DataGrid::onFilterEdited(int section, const QString &text)
{
    const QString field = fieldOf(section);
    if (field.isEmpty() || isButtonColumn(field))
        return;
    m_filters[field.toLower()].rowText = text;
    // Only the header whose text differs gets it, so the editor being typed in is left alone.
    for (GridTableView *v : {m_view, m_frozen})
        if (v->gridHeader()->filterText(section) != text)
            v->gridHeader()->setFilterText(section, text);
    m_pendingFilter.insert(section);
    // Each edit restarts the timer, so filtering waits until typing pauses for the filter delay.
    m_filterTimer->start();
}

void DataGrid::setFilterDelay(int ms)
{
    m_filterTimer->setInterval(ms);
}

void DataGrid::applyPendingFilter()
{
    // Stopping the timer keeps a later timeout from applying again. With nothing pending the call
    // does nothing, so a timeout after a direct apply is harmless.
    m_filterTimer->stop();
    if (m_pendingFilter.isEmpty())
        return;
    m_pendingFilter.clear();
    applyColumns();
    // The filter mark follows the row model's filter for each section, not the stored text.
    for (GridTableView *v : {m_view, m_frozen})
        for (int s = 0; s < m_rows->columnCount(); ++s)
            v->gridHeader()->setFilterActive(s, !m_rows->filter(s).isEmpty());
    emit filterChanged();
}

void DataGrid::setFilterText(const QString &field, const QString &text)
{
    m_filters[field.toLower()].rowText = text;
    // A field without a data section keeps its text stored but gets no header editor.
    if (const int s = dataSectionOf(field); s >= 0) {
        m_view->gridHeader()->setFilterText(s, text);
        m_frozen->gridHeader()->setFilterText(s, text);
        m_pendingFilter.insert(s);
    }
    // -1 makes the pending set non-empty, so the filter is applied even when the field has no
    // section.
    m_pendingFilter.insert(-1);
    applyPendingFilter();
}

QString DataGrid::filterText(const QString &field) const
{
    return m_filters.value(field.toLower()).rowText;
}

// Replaces the whole filter, row text and conditions, and applies it at once.
void DataGrid::setColumnFilter(const QString &field, const GridColumnFilter &filter)
{
    m_filters[field.toLower()] = filter;
    if (const int s = dataSectionOf(field); s >= 0) {
        m_view->gridHeader()->setFilterText(s, filter.rowText);
        m_frozen->gridHeader()->setFilterText(s, filter.rowText);
    }
    m_pendingFilter.insert(-1);
    applyPendingFilter();
}

GridColumnFilter DataGrid::columnFilter(const QString &field) const
{
    return m_filters.value(field.toLower());
}

void DataGrid::clearFilters()
{
    m_filters.clear();
    for (GridTableView *v : {m_view, m_frozen})
        for (int s = 0; s < m_rows->columnCount(); ++s)
            v->gridHeader()->setFilterText(s, QString());
    // Clearing leaves the pending set non-empty through -1, so the cleared state is applied at
    // once.
    m_pendingFilter.insert(-1);
    applyPendingFilter();
}

// Describes the non-empty filters in column order, then filters on fields with no column, joined
// by the translated word for "and".
QString DataGrid::filterDescription() const
{
    QStringList parts;
    // In the order of the columns, then any filter on a field without a column.
    QStringList done;
    auto describe = [&](const QString &field) {
        const GridColumnFilter f = m_filters.value(field.toLower());
        // done is compared in lower case, so a field is described once even if it is reached
        // twice.
        if (f.isEmpty() || done.contains(field.toLower()))
            return;
        done << field.toLower();
        const GridColumn *c = findColumn(field);
        const QString caption = shownCaption(c, dataSet(), field);
        parts << GridFilter::describe(caption, f);
    };
    for (const auto &c : m_columns)
        describe(c->m_field);
    for (auto it = m_filters.cbegin(); it != m_filters.cend(); ++it)
        describe(it.key());
    return parts.join(QLatin1Char(' ') + tr_("grid.filterAnd") + QLatin1Char(' '));
}

void DataGrid::showFilterMenu(const QString &field, const QPoint &globalPos)
{
    // Only sections that hold data get a filter menu.
    const int s = dataSectionOf(field);
    if (s < 0)
        return;
    using Op = GridFilterCondition::Op;
    // Taken when the menu opens; the dialog is seeded from it and the check marks are set from it.
    GridColumnFilter current = columnFilter(field);
    // Replaces only the conditions and keeps the filter row's text, then applies.
    auto setConditions = [this, field](const QList<GridFilterCondition> &conds) {
        GridColumnFilter f = columnFilter(field);
        f.conditions = conds;
        setColumnFilter(field, f);
    };
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("filterMenu"));
    // Clearing the conditions shows all rows again.
    menu.addAction(tr_("grid.filterAll"), this, [=] { setConditions({}); });
    menu.addAction(tr_("grid.filterCustom"), this, [=, this] {
        const GridColumn *c = findColumn(field);
        // Starts from the first current condition, or a default one when there is none.
        GridFilterDialog dlg(shownCaption(c, dataSet(), field), current.conditions.value(0), this);
        if (dlg.exec() == QDialog::Accepted)
            setConditions({dlg.condition()});
    });
    menu.addAction(tr_("grid.filterBlanks"), this, [=] { setConditions({{Op::Blank, {}}}); });
    menu.addAction(tr_("grid.filterNonBlanks"), this, [=] { setConditions({{Op::NonBlank, {}}}); });
    menu.addSeparator();
    const db::DataSet *ds = dataSet();
    // The section is the field's index in the data set, since dataSectionOf only returns sections
    // below the bound count.
    const int typeId = ds ? ds->field(s).type.id() : 0;
    if (typeId == QMetaType::QDate || typeId == QMetaType::QDateTime)
        addPeriodItems(menu, field, s, setConditions, current);
    // Each distinct text becomes an Equals condition; it is checked only when the filter is
    // exactly that one condition with the same text.
    for (const QString &v : m_rows->distinctTexts(s)) {
        QAction *a = menu.addAction(v, this, [=] { setConditions({{Op::Equals, v}}); });
        a->setCheckable(true);
        a->setChecked(current.conditions.size() == 1 && current.conditions.first().op == Op::Equals
                      && current.conditions.first().value.toString() == v);
    }
    menu.exec(globalPos);
}

// Adds the relative periods and then a submenu for each year found in the column, each listing its
// months.
void DataGrid::addPeriodItems(QMenu &menu, const QString &field, int section,
                              const std::function<void(const QList<GridFilterCondition> &)> &setConditions,
                              const GridColumnFilter &current)
{
    Q_UNUSED(field)
    using Op = GridFilterCondition::Op;
    // The period that is checked: set only when the filter is a single InPeriod condition.
    const QString chosen = current.conditions.size() == 1 && current.conditions.first().op == Op::InPeriod
        ? current.conditions.first().value.toString()
        : QString();
    auto add = [&](QMenu *to, const QString &period) {
        QAction *a = to->addAction(GridDateFilter::text(period), this, [=] { setConditions({{Op::InPeriod, period}}); });
        a->setObjectName(QStringLiteral("period_") + period);
        a->setCheckable(true);
        a->setChecked(period == chosen);
    };
    for (const QString &p : GridDateFilter::relativePeriods()) {
        // Empty entries in the period list mark where separators go.
        if (p.isEmpty())
            menu.addSeparator();
        else
            add(&menu, p);
    }
    // The years the column holds, latest first, each with its months found.
    QSet<int> months;
    if (const db::DataSet *ds = dataSet()) {
        // Every record the data set holds is scanned, read as a date; invalid dates are skipped.
        for (int r = 0, n = ds->recordCount(); r < n; ++r) {
            const QDate d = ds->rowValue(r, section).toDate();
            // Year and month are packed into one number: month 3 of year 10 is 10*12 + 2 = 122,
            // and m/12 and m%12+1 give them back.
            if (d.isValid())
                months.insert(d.year() * 12 + d.month() - 1);
        }
    }
    QList<int> sorted(months.cbegin(), months.cend());
    // Sorted downwards, so the latest month comes first and the months of one year are adjacent.
    std::sort(sorted.begin(), sorted.end(), std::greater<int>());
    if (!sorted.isEmpty())
        menu.addSeparator();
    QMenu *year = nullptr;
    for (int m : sorted) {
        const QString yp = GridDateFilter::yearPeriod(m / 12);
        // A new submenu starts whenever the year changes. Each one starts with the whole-year
        // item, followed by its months, latest first.
        if (!year || year->property("period").toString() != yp) {
            year = menu.addMenu(GridDateFilter::text(yp));
            year->setObjectName(QStringLiteral("year_") + QString::number(m / 12));
            year->setProperty("period", yp);
            add(year, yp);
            year->addSeparator();
        }
        add(year, GridDateFilter::monthPeriod(m / 12, m % 12 + 1));
    }
    menu.addSeparator();
}

} // namespace ui
