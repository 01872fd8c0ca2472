/*
 * Draws one tool button per Button flag plus a hidden counter label, and keeps each button's
 * enabled state and the counter in step with the data set reached through the data source.
 * setDataSource and attach connect the source's and the data set's signals to updateState, which
 * recomputes everything from scratch on each change. A click goes through click, which emits
 * buttonClicked, then runs runDefault unless a handler took it, then emits buttonDone. Moves
 * follow the grid's row order when screenOrder returns one, else the data set's own order.
 * Bookmarks remember a row by its identity field values, or by record number when it has no
 * identity fields.
 */
#include "dbnavigator.h"

#include "dialogs.h"
#include "guardedapplication.h"
#include "texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include <algorithm>

namespace ui {

namespace {

// hintId is both the Texts key for the default tooltip and, without its first four characters, the
// stem of the button's object name.
struct ButtonInfo {
    const char *hintId;
    const char *glyph;
};

// in the order of the flags
const ButtonInfo kButtons[DbNavigator::ButtonCount] = {
    {"nav.first", "|◀"},     {"nav.priorPage", "◀◀"}, {"nav.prior", "◀"},   {"nav.next", "▶"},
    {"nav.nextPage", "▶▶"},  {"nav.last", "▶|"},      {"nav.insert", "+"},   {"nav.append", "+|"},
    {"nav.delete", "−"},     {"nav.edit", "▲"},       {"nav.post", "✔"},     {"nav.cancel", "✘"},
    {"nav.refresh", "↻"},    {"nav.bookmarkSave", "☆"}, {"nav.bookmarkGoto", "★"}, {"nav.filter", "▽"},
};

} // namespace

// Maps a single flag to its bit position, which is also its index into kButtons and m_buttons:
// Next (0x8) gives 3. A combined or zero value matches no bit and gives -1.
int DbNavigator::indexOf(Button button)
{
    for (int i = 0; i < ButtonCount; ++i)
        if (int(button) == (1 << i))
            return i;
    return -1;
}

QString DbNavigator::hintId(Button button)
{
    const int i = indexOf(button);
    return i < 0 ? QString() : QLatin1String(kButtons[i].hintId);
}

DbNavigator::DbNavigator(QWidget *parent) : QWidget(parent), m_visible(allButtons())
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    // Button i carries the flag 1 << i, so creation order matches both the enum and kButtons.
    for (int i = 0; i < ButtonCount; ++i) {
        auto *b = new QToolButton(this);
        const Button which = Button(1 << i);
        b->setText(QString::fromUtf8(kButtons[i].glyph));
        b->setToolTip(hint(which));
        b->setAutoRaise(false);
        // With no focus policy, a click leaves keyboard focus on whatever widget had it.
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumWidth(26);
        // Dropping the four-character prefix turns "nav.first" into the object name "firstButton".
        b->setObjectName(QLatin1String(kButtons[i].hintId).mid(4) + QStringLiteral("Button"));
        // Mouse clicks take the same path as a program call, so the hook and the enabled check
        // apply to both.
        connect(b, &QToolButton::clicked, this, [this, which] { click(which); });
        row->addWidget(b);
        m_buttons[i] = b;
    }
    m_info = new QLabel(this);
    m_info->setObjectName(QStringLiteral("infoPanel"));
    m_info->setMinimumWidth(70);
    m_info->setAlignment(Qt::AlignCenter);
    m_info->setFrameShape(QFrame::StyledPanel);
    m_info->hide();
    row->addWidget(m_info);
    row->addStretch();
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // With no data source yet, every enabled condition is false, so all buttons start disabled and
    // the counter empty.
    updateState();
}

DbNavigator::DbNavigator(db::DataSource *source, QWidget *parent) : DbNavigator(parent)
{
    setDataSource(source);
}

db::DataSet *DbNavigator::dataSet() const
{
    return m_source ? m_source->dataSet() : nullptr;
}

// Every connection from the previous source is dropped before the new one is wired; a null source
// leaves the navigator detached.
void DbNavigator::setDataSource(db::DataSource *source)
{
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (source) {
        connect(source, &db::DataSource::dataSetChanged, this, &DbNavigator::attach);
        connect(source, &db::DataSource::rowOrderChanged, this, &DbNavigator::updateState);
        connect(source, &QObject::destroyed, this, &DbNavigator::attach);
    }
    attach();
}

// Points the navigator at whatever data set the source now has. Connections are redone only when
// that set changed, and a change forgets the bookmark, whose key belongs to the old set;
// updateState runs either way.
void DbNavigator::attach()
{
    db::DataSet *ds = dataSet();
    if (m_dataSet != ds) {
        if (m_dataSet)
            disconnect(m_dataSet, nullptr, this, nullptr);
        m_dataSet = ds;
        m_bookmarkSet = false;
        if (ds) {
            connect(ds, &db::DataSet::stateChanged, this, &DbNavigator::updateState);
            connect(ds, &db::DataSet::afterScroll, this, &DbNavigator::updateState);
            connect(ds, &db::DataSet::rowsReset, this, &DbNavigator::updateState);
            connect(ds, &db::DataSet::rowInserted, this, &DbNavigator::updateState);
            connect(ds, &db::DataSet::rowRemoved, this, &DbNavigator::updateState);
            connect(ds, &db::DataSet::rowsAppended, this, &DbNavigator::updateState);
            // The set's destruction also re-runs attach, so the buttons are recomputed once it is
            // gone.
            connect(ds, &QObject::destroyed, this, &DbNavigator::attach);
        }
    }
    updateState();
}

// Hiding is separate from enabling: a hidden button still gets its enabled state from updateState.
void DbNavigator::setVisibleButtons(Buttons buttons)
{
    m_visible = buttons;
    for (int i = 0; i < ButtonCount; ++i)
        m_buttons[i]->setVisible(buttons.testFlag(Button(1 << i)));
}

void DbNavigator::setButtonVisible(Button button, bool visible)
{
    setVisibleButtons(visible ? (m_visible | button) : (m_visible & ~Buttons(button)));
}

void DbNavigator::setButtonAllowed(Button button, bool allowed)
{
    // updateState combines the veto with the data set's own rules, so the change shows at once.
    m_disallowed.setFlag(button, !allowed);
    updateState();
}

void DbNavigator::setHint(Button button, const QString &hint)
{
    const int i = indexOf(button);
    if (i < 0)
        return;
    // Custom hints are keyed by button index and take precedence over the Texts default in hint().
    m_hints.insert(i, hint);
    m_buttons[i]->setToolTip(hint);
}

QString DbNavigator::hint(Button button) const
{
    const int i = indexOf(button);
    if (i < 0)
        return {};
    return m_hints.contains(i) ? m_hints.value(i) : Texts::get(QLatin1String(kButtons[i].hintId));
}

void DbNavigator::setHints(const QStringList &hints)
{
    // Entry i goes to the button with flag 1 << i; entries past the sixteenth are ignored.
    for (int i = 0; i < hints.size() && i < ButtonCount; ++i)
        if (!hints.at(i).isEmpty())
            setHint(Button(1 << i), hints.at(i));
}

void DbNavigator::setInfoPanelVisible(bool on)
{
    m_info->setVisible(on);
}

bool DbNavigator::isInfoPanelVisible() const
{
    // isHidden follows setInfoPanelVisible even while the navigator itself is off screen, which
    // isVisible would not.
    return !m_info->isHidden();
}

void DbNavigator::setInfoFormat(const QString &format)
{
    m_infoFormat = format;
    updateState();
}

QString DbNavigator::infoText() const
{
    return m_info->text();
}

QToolButton *DbNavigator::button(Button button) const
{
    const int i = indexOf(button);
    return i < 0 ? nullptr : m_buttons[i];
}

const db::RowOrder *DbNavigator::screenOrder() const
{
    const db::DataSet *ds = dataSet();
    const db::RowOrder *order = m_source ? m_source->rowOrder() : nullptr;
    if (!ds || !ds->isActive() || !order || !order->isReordered())
        return nullptr;
    // A new row not yet in the view's order counts in the data set's order.
    if (order->orderPosition(ds->recNo()) < 0 && ds->isEditing())
        return nullptr;
    return order;
}

// Recomputes every button's enabled state and the counter text from the current data set. Example
// with a sorted grid of 7 rows and the current row at order position 6: row 6 and count 7, so
// Next, NextPage and Last are disabled.
void DbNavigator::updateState()
{
    const db::DataSet *ds = dataSet();
    const bool active = ds && ds->isActive();
    const bool editing = active && ds->isEditing();
    const int records = active ? ds->recordCount() : 0;
    // The counter and the moves follow the order on screen when a grid shows
    // the rows sorted, grouped or filtered.
    const db::RowOrder *order = screenOrder();
    const int count = order ? order->orderedCount() : records;
    // row is a position in the screen order when there is one, else the data set's record number,
    // and -1 when inactive.
    const int row = order ? order->orderPosition(ds->recNo()) : (active ? ds->recNo() : -1);
    const bool writable = active && !ds->isReadOnly();
    // In screen order, a current row missing from the order (row -1) does not count as first, so
    // Prior stays enabled and moves to position 0.
    const bool atFirst = order ? row == 0 || count == 0 : row <= 0;
    // Without a screen order, rows still to fetch keep Next enabled on the last loaded row: with 5
    // rows loaded, row 4 and canFetchMore true, atLast is false.
    const bool atLast = row >= count - 1 && !(active && !order && ds->canFetchMore());

    // Entry i belongs to the flag 1 << i.
    const bool enabled[ButtonCount] = {
        active && !atFirst,           // First
        active && !atFirst,           // PriorPage
        active && !atFirst,           // Prior
        active && !atLast,            // Next
        active && !atLast,            // NextPage
        active && !atLast,            // Last
        writable && !editing,         // Insert
        writable && !editing,         // Append
        writable && records > 0,      // Delete
        writable && !editing && records > 0, // Edit
        editing,                      // Post
        editing,                      // Cancel
        active && !editing,           // Refresh
        active && records > 0,        // BookmarkSave
        active && !editing && m_bookmarkSet, // BookmarkGoto
        active,                       // Filter
    };
    // A button is enabled only when both the data set rules and the window's veto allow it.
    for (int i = 0; i < ButtonCount; ++i)
        m_buttons[i]->setEnabled(enabled[i] && !m_disallowed.testFlag(Button(1 << i)));

    QString text;
    if (active) {
        text = m_infoFormat.isEmpty() ? Texts::get(QStringLiteral("nav.info")) : m_infoFormat;
        // Both placeholders are replaced wherever they occur; row is zero-based, so it is shown
        // plus one.
        text.replace(QLatin1String("[RecordIndex]"), QString::number(row + 1))
            .replace(QLatin1String("[RecordCount]"), QString::number(count));
    }
    m_info->setText(text);
}

// A disabled button ignores the call, so a program call cannot get round the enabled rules.
void DbNavigator::click(Button button)
{
    const int i = indexOf(button);
    if (i < 0 || !m_buttons[i]->isEnabled())
        return;
    try {
        bool handled = false;
        // A handler that sets handled replaces the default action, and buttonDone is then not
        // emitted.
        emit buttonClicked(button, handled);
        if (handled)
            return;
        runDefault(button);
        // Reached only when the default action finished without throwing.
        emit buttonDone(button);
    } catch (...) {
        // e.g. a post the server refused: the data set keeps its state and the edit
        GuardedApplication::reportCurrentException();
        // The buttons are recomputed from whatever state the data set was left in.
        updateState();
    }
}

// Returns true for movement buttons whenever a non-empty screen order exists, even when the row
// does not change, so runDefault never falls back to the data set's order for them.
bool DbNavigator::moveInScreenOrder(Button button)
{
    const db::RowOrder *order = screenOrder();
    db::DataSet *ds = dataSet();
    if (!order || order->orderedCount() == 0)
        return false;
    const int count = order->orderedCount();
    const int pos = order->orderPosition(ds->recNo());
    int target = pos;
    switch (button) {
    case First: target = 0; break;
    case Last: target = count - 1; break;
    // A current row outside the order starts every relative move at position 0.
    case Prior: target = pos < 0 ? 0 : pos - 1; break;
    case Next: target = pos < 0 ? 0 : pos + 1; break;
    case PriorPage: target = pos < 0 ? 0 : pos - m_pageSize; break;
    case NextPage: target = pos < 0 ? 0 : pos + m_pageSize; break;
    default: return false;
    }
    // Keeps the target inside the order: with count 7, position 5 and NextPage at page size 10, 15
    // is clamped to 6.
    target = std::clamp(target, 0, count - 1);
    // moveTo gets the data set row that sits at the target position of the screen order.
    if (target != pos)
        ds->moveTo(order->orderedRow(target));
    return true;
}

void DbNavigator::runDefault(Button button)
{
    db::DataSet *ds = dataSet();
    // Filter is handled before the active check, so it works even without an open data set.
    if (button == Filter) {
        emit filterRequested();
        return;
    }
    if (!ds || !ds->isActive())
        return;
    // Screen-order moves end here; other buttons, and moves in data set order, continue below.
    if (moveInScreenOrder(button)) {
        updateState();
        return;
    }
    const int row = ds->recNo();
    switch (button) {
    case First: ds->first(); break;
    case Prior: ds->prior(); break;
    case Next: ds->next(); break;
    case Last: ds->last(); break;
    // Paging by record number stops at the first row: row 3 at page size 10 goes to row 0.
    case PriorPage: ds->moveTo(qMax(0, row - m_pageSize)); break;
    case NextPage:
        // When moveTo reports failure for the target row, the move lands on the last row instead.
        if (!ds->moveTo(row + m_pageSize))
            ds->last();
        break;
    case Insert: ds->insert(); break;
    case Append: ds->append(); break;
    case Delete: {
        const QString question = m_deleteQuestion.isEmpty() ? Texts::get(QStringLiteral("grid.deleteRecord"))
                                                            : m_deleteQuestion;
        // a pending new row just goes away
        if (m_confirmDelete && ds->state() != db::DataSet::State::Insert
            && !Dialogs::question(this, question))
            return;
        // Reached when confirmation is off, was answered yes, or the row is a pending insert.
        ds->remove();
        break;
    }
    case Edit: ds->edit(); break;
    case Post: ds->post(); break;
    case Cancel: ds->cancel(); break;
    case Refresh: ds->refresh(); break;
    case BookmarkSave: saveBookmark(); break;
    case BookmarkGoto: gotoBookmark(); break;
    case Filter: break;
    }
    updateState();
}

// Keeps the values of the row identity fields as the key, plus the record number used when the set
// has no identity fields.
void DbNavigator::saveBookmark()
{
    db::DataSet *ds = dataSet();
    m_bookmarkFields = ds->rowIdentity();
    m_bookmarkKey.clear();
    for (const QString &f : m_bookmarkFields)
        m_bookmarkKey << ds->value(f);
    m_bookmarkRow = ds->recNo();
    m_bookmarkSet = true;
}

void DbNavigator::gotoBookmark()
{
    db::DataSet *ds = dataSet();
    if (m_bookmarkFields.isEmpty()) {
        // Without identity fields the saved record number is used, held to the last row.
        ds->moveTo(qMin(m_bookmarkRow, ds->recordCount() - 1));
        return;
    }
    // the row with the saved key, wherever sorting or refreshing put it
    ds->fetchAll();
    // The first row whose key fields all match becomes current; when none matches, the current row
    // stays.
    for (int r = 0; r < ds->recordCount(); ++r) {
        bool same = true;
        for (int k = 0; k < m_bookmarkFields.size() && same; ++k) {
            const QVariant v = ds->rowValue(r, ds->fieldIndex(m_bookmarkFields.at(k)));
            // A field matches when the values are equal or their string forms are, so 5 stored as
            // a number matches "5" read back as text.
            same = v == m_bookmarkKey.at(k) || v.toString() == m_bookmarkKey.at(k).toString();
        }
        if (same) {
            ds->moveTo(r);
            return;
        }
    }
}

} // namespace ui
