/*
 * Supplies the grid's cell editors and custom cell painting, chosen per cell from the editor kind
 * the grid reports for the cell's source row and column. createEditor builds the widget and
 * remembers it in m_editor. setEditorData fills it from the model's EditRole value, and
 * setModelData writes it back through writeEditor, reporting any exception instead of letting it
 * escape. The same m_editor is what eventFilter uses to commit and close on a plain Enter. Radio,
 * image and colour cells have no editor for some kinds: paint draws them, and editorEvent turns
 * clicks and Space into model writes. In-cell buttons are hit-tested with the same rectangles that
 * paint drew them with.
 */
#include "griddelegate.h"
#include "lengthlimit.h"

#include "datagrid.h"
#include "gridcalculator.h"
#include "gridrowmodel.h"
#include "guardedapplication.h"

#include "db/dataset.h"

#include <algorithm>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QDoubleValidator>
#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QPlainTextEdit>
#include <QToolButton>

namespace ui {

namespace {

// Width of one editor button in pixels; buttonRects steps by it, and ButtonEdit's buttons are 2
// pixels wider.
constexpr int kButtonWidth = 18;

// Text with an ellipsis and further buttons.
class ButtonEdit : public QWidget
{
public:
    // Button indexes start at 0 for the ellipsis; without an ellipsis the extra buttons still
    // start at 1, so a given extra button reports the same index either way.
    ButtonEdit(const GridColumn &column, QWidget *parent) : QWidget(parent), edit(new QLineEdit(this))
    {
        auto *lay = new QHBoxLayout(this);
        lay->setContentsMargins(0, 0, 0, 0);
        lay->setSpacing(0);
        lay->addWidget(edit);
        int n = 0;
        if (column.hasEllipsis())
            add(QStringLiteral("…"), n++);
        else
            n = 1;
        for (const QString &b : column.extraButtons())
            add(b, n++);
        // The outer widget passes focus to the line edit so typing goes straight into the text.
        setFocusProxy(edit);
        edit->setFrame(false);
    }
    void add(const QString &text, int index)
    {
        auto *b = new QToolButton(this);
        b->setText(text);
        b->setFixedWidth(kButtonWidth + 2);
        b->setFocusPolicy(Qt::NoFocus);
        // makeEditor reads this index back to emit buttonClicked with the button's position, not
        // its place in the list.
        b->setProperty("buttonIndex", index);
        layout()->addWidget(b);
        buttons << b;
    }
    QLineEdit *edit;
    QList<QToolButton *> buttons;
};

// Decoded pictures are cached under a key built from the bytes' hash and length, so repainting the
// same cell does not decode the image again.
QPixmap pixmapOf(const QByteArray &bytes)
{
    const QString key = QStringLiteral("grid:%1:%2").arg(qHash(bytes)).arg(bytes.size());
    QPixmap pm;
    if (!QPixmapCache::find(key, &pm)) {
        pm.loadFromData(bytes);
        QPixmapCache::insert(key, pm);
    }
    return pm;
}

} // namespace

// The grid pointer can be cleared later by detach(), so every use below checks it first.
GridDelegate::GridDelegate(DataGrid *grid, QObject *parent) : QStyledItemDelegate(parent), m_grid(grid) {}

const GridColumn *GridDelegate::columnAt(const QModelIndex &index) const
{
    // With no grid, no column is known and callers fall back to defaults.
    return m_grid ? m_grid->columnForSection(index.column()) : nullptr;
}

GridEditorKind GridDelegate::kindAt(const QModelIndex &index) const
{
    if (!m_grid)
        return GridEditorKind::Text;
    // The row passed is the source row from SourceRowRole, not the view row, so a kind set per row
    // stays with its record after sorting or filtering.
    return m_grid->editorKindAt(index.data(GridRowModel::SourceRowRole).toInt(), index.column());
}

// Integers are read as 0xBBGGRR: 255 gives red (255,0,0) and 0xFF0000 gives blue. Any other value
// is parsed as a colour name, and a null value gives an invalid colour.
QColor GridDelegate::colourFromValue(const QVariant &v)
{
    if (v.isNull())
        return {};
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    if (ok) // red in the lowest byte, as the stored colours of the system are
        return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
    return QColor::fromString(v.toString());
}

QVariant GridDelegate::valueFromColour(const QColor &c)
{
    if (!c.isValid())
        return {};
    // Inverse of colourFromValue: red (255,0,0) becomes 255, and an invalid colour becomes a null
    // value.
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

QList<QRect> GridDelegate::buttonRects(const QRect &cell, int count)
{
    QList<QRect> out;
    // Buttons are packed against the right edge. For a cell whose right edge is 199 and count 2,
    // the rectangles start at x 164 and 182, each 17 wide, with 1 pixel trimmed on each side
    // vertically.
    for (int i = 0; i < count; ++i)
        out << QRect(cell.right() - (count - i) * kButtonWidth + 1, cell.top() + 1, kButtonWidth - 1, cell.height() - 2);
    return out;
}

namespace {

// The buttons always shown in a cell: a button column's share the cell, a
// button edit's sit at its right end.
QList<QRect> cellButtonRects(const QRect &cell, const GridColumn &column)
{
    const int n = int(column.buttonCaptions().size());
    // A bound column's buttons sit at the right end like the editor's; only an unbound column
    // spreads them across the whole cell.
    if (!column.isUnbound())
        return GridDelegate::buttonRects(cell, n);
    // each button's share follows its caption's length, so a long caption
    // beside "…" is not cut while the short one takes half the cell
    const QStringList captions = column.buttonCaptions();
    QList<int> weights;
    int total = 0;
    for (const QString &c : captions) {
        // A caption is counted as at least 3 characters, plus 4. "…" and "Details" weigh 7 and 11
        // out of 18, so in a 180-pixel cell they cover 0–70 and 70–180.
        weights << int(std::max<qsizetype>(c.size(), 3)) + 4;
        total += weights.last();
    }
    QList<QRect> out;
    int from = 0;
    for (int i = 0; i < n; ++i) {
        // Each edge is computed from the running weight sum rather than by adding widths, so
        // rounding never accumulates and the last button ends exactly at the cell's right edge.
        const int left = cell.left() + cell.width() * from / total;
        from += weights.at(i);
        const int right = cell.left() + cell.width() * from / total;
        out << QRect(left + 1, cell.top() + 1, right - left - 2, cell.height() - 2);
    }
    return out;
}

} // namespace

namespace {

// choices of a radio cell to a line; more go on further lines
constexpr int kRadioColumns = 10;

} // namespace

// Lays choices in a grid of cells. Twelve choices in a 200×40 cell make 10 columns and 2 lines of
// 20×20; the last column and the last line take any leftover pixels.
QList<QRect> GridDelegate::radioRects(const QRect &cell, int count)
{
    QList<QRect> out;
    if (count <= 0)
        return out;
    // at most kRadioColumns to a line; more choices go on further lines
    const int columns = std::min(count, kRadioColumns);
    const int lines = (count + columns - 1) / columns;
    const int w = cell.width() / columns;
    const int h = cell.height() / lines;
    for (int i = 0; i < count; ++i) {
        const int col = i % columns, line = i / columns;
        out << QRect(cell.left() + col * w, cell.top() + line * h, col == columns - 1 ? cell.width() - col * w : w,
                     line == lines - 1 ? cell.height() - line * h : h);
    }
    return out;
}

// Returns the index of the item value whose text equals the cell's value, or -1 for a null or
// unmatched value.
int GridDelegate::radioChoice(const GridColumn &column, const QVariant &value)
{
    if (value.isNull())
        return -1;
    const QVariantList values = column.itemValues();
    for (int i = 0; i < values.size(); ++i)
        if (values.at(i).toString() == value.toString())
            return i;
    return -1;
}

// The new editor is remembered so eventFilter, openEditor and the ButtonEdit handler know which
// editor is open; it is a QPointer, so it becomes null if the widget is deleted.
QWidget *GridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QWidget *editor = makeEditor(parent, option, index);
    m_editor = editor;
    return editor;
}

void GridDelegate::destroyEditor(QWidget *editor, const QModelIndex &index) const
{
    // Only the tracked editor clears the pointer, so destroying some other editor cannot forget
    // the one open now.
    if (m_editor == editor)
        m_editor = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}

bool GridDelegate::eventFilter(QObject *object, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(object);
    QWidget *editor = m_editor;
    // Only key presses aimed at the open editor or one of its children are handled here; the
    // ButtonEdit's inner line edit reaches this because it has this filter installed.
    if (event->type() == QEvent::KeyPress && w && editor && (w == editor || editor->isAncestorOf(w))) {
        auto *k = static_cast<QKeyEvent *>(event);
        const bool enter = (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
        // The open-list check relies on a combo's popup view being visible only while its list is
        // shown.
        auto *combo = qobject_cast<QComboBox *>(editor);
        // A memo takes Enter as a new line; an open drop-down chooses with it.
        if (enter && !qobject_cast<QPlainTextEdit *>(editor) && !(combo && combo->view()->isVisible())) {
            // At once, not queued: the window may act on the next key or close.
            emit commitData(editor);
            // Returning true stops the key here, so the window never receives the same Enter.
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            return true;
        }
    }
    // A child of the editor gets no base-class handling, so keys such as Tab and Escape are
    // processed by the child itself.
    if (w && editor && w != editor)
        return false; // a part of the editor: the editor itself sees the rest
    return QStyledItemDelegate::eventFilter(object, event);
}

QWidget *GridDelegate::makeEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const GridColumn *col = columnAt(index);
    // A default column stands in when the section has no column, so the code below can read
    // settings without null checks.
    const GridColumn def;
    const GridColumn &c = col ? *col : def;
    // A plain text cell with a fixed item list becomes a drop-down that writes the chosen text.
    if (!c.items().isEmpty() && kindAt(index) == GridEditorKind::Text) {
        auto *cb = new QComboBox(parent);
        cb->addItems(c.items());
        return cb;
    }
    switch (kindAt(index)) {
    case GridEditorKind::Memo: {
        auto *e = new QPlainTextEdit(parent);
        e->setTabChangesFocus(true);
        return e;
    }
    // These kinds open no editor widget; radio cells change through editorEvent, and the other two
    // are only painted.
    case GridEditorKind::Check:
    case GridEditorKind::Image:
    case GridEditorKind::Radio:
        return nullptr;
    case GridEditorKind::Lookup: {
        auto *cb = new QComboBox(parent);
        db::DataSet *ds = c.lookupDataSet();
        if (ds && ds->isActive()) {
            const int key = ds->fieldIndex(c.lookupKeyField());
            const int list = ds->fieldIndex(c.lookupListField());
            // The first, empty entry carries a null value so the user can clear the cell; every
            // other entry shows the list field and carries the key field as its data.
            cb->addItem(QString(), QVariant());
            for (int r = 0; r < ds->recordCount(); ++r)
                cb->addItem(ds->rowValue(r, list).toString(), ds->rowValue(r, key));
        }
        return cb;
    }
    case GridEditorKind::Calc: {
        auto *e = new QLineEdit(parent);
        // The validator uses the C locale, so only '.' is accepted as the decimal mark; the
        // textEdited handler below turns a typed ',' into '.' before validation sees it.
        auto *v = new QDoubleValidator(c.minimum(), c.maximum(), 10, e);
        v->setNotation(QDoubleValidator::StandardNotation);
        v->setLocale(QLocale::c());
        e->setValidator(v);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        CalculatorPopup::addButtonTo(e); // the calculator pop-up (button or F4)
        // Both decimal marks are accepted as typed.
        connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
            if (t.contains(u',')) {
                const int pos = e->cursorPosition();
                e->setText(QString(t).replace(u',', u'.'));
                // The cursor is put back where it was, because setText would otherwise move it to
                // the end.
                e->setCursorPosition(pos);
            }
        });
        return e;
    }
    case GridEditorKind::Spin: {
        auto *e = new QDoubleSpinBox(parent);
        // Only 1 to 9 decimals are used; any other setting gives a whole-number spin box, which
        // writeEditor then stores as an integer.
        e->setDecimals(c.decimals() > 0 && c.decimals() < 10 ? c.decimals() : 0);
        e->setRange(c.minimum(), c.maximum());
        e->setAlignment(Qt::AlignRight);
        return e;
    }
    case GridEditorKind::Date: {
        auto *e = new QDateEdit(parent);
        e->setDisplayFormat(QStringLiteral("yyyy.MM.dd."));
        e->setCalendarPopup(true);
        return e;
    }
    case GridEditorKind::DateTime: {
        auto *e = new QDateTimeEdit(parent);
        e->setDisplayFormat(QStringLiteral("yyyy.MM.dd. HH:mm:ss"));
        e->setCalendarPopup(true);
        return e;
    }
    case GridEditorKind::ButtonEdit: {
        auto *e = new ButtonEdit(c, parent);
        const int column = index.column();
        for (QToolButton *b : e->buttons) {
            const int bi = b->property("buttonIndex").toInt();
            // The column and button index are captured at creation, so a click reports them even
            // if the current cell has moved since.
            connect(b, &QToolButton::clicked, this, [this, column, bi] {
                emit const_cast<GridDelegate *>(this)->buttonClicked(column, bi);
            });
        }
        // The inner edit has the focus; the view only watches the outer widget.
        e->edit->installEventFilter(const_cast<GridDelegate *>(this));
        connect(e->edit, &QLineEdit::editingFinished, this, [this, e] {
            // Enter or a commit from the grid has already closed this editor and cleared or
            // replaced m_editor, so committing again here is skipped.
            if (m_editor != e)
                return; // closed already (Enter, or the grid committed it)
            auto *self = const_cast<GridDelegate *>(this);
            emit self->commitData(e);
            emit self->closeEditor(e);
        });
        return e;
    }
    case GridEditorKind::Colour: {
        auto *cb = new QComboBox(parent);
        const QList<QColor> colours{Qt::white, Qt::black, Qt::red, Qt::darkRed, Qt::green, Qt::darkGreen, Qt::blue,
                                    Qt::darkBlue, Qt::cyan, Qt::darkCyan, Qt::magenta, Qt::darkMagenta, Qt::yellow,
                                    Qt::darkYellow, Qt::gray, Qt::darkGray, Qt::lightGray};
        // The empty first item stores null; each colour item's data is its 0xBBGGRR integer, which
        // is what writeEditor stores.
        cb->addItem(QString(), QVariant());
        for (const QColor &col : colours) {
            QPixmap pm(14, 14);
            pm.fill(col);
            cb->addItem(QIcon(pm), col.name(), valueFromColour(col));
        }
        return cb;
    }
    case GridEditorKind::Text:
    default: {
        QWidget *w = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *le = qobject_cast<QLineEdit *>(w)) {
            // No silent truncation: the field's length is the editor's limit.
            limitLength(le, m_grid ? m_grid->fieldSize(index.column()) : 0);
        }
        return w;
    }
    }
}

void GridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QVariant v = index.data(Qt::EditRole);
    if (auto *e = qobject_cast<QPlainTextEdit *>(editor)) {
        e->setPlainText(v.toString());
    } else if (auto *cb = qobject_cast<QComboBox *>(editor)) {
        int i = -1;
        // Matching is done on the normalised integer, so a value stored either as a name or as a
        // number finds its item. A colour not in the list gets its own item added, so it is shown
        // rather than replaced.
        if (kindAt(index) == GridEditorKind::Colour) {
            i = cb->findData(valueFromColour(colourFromValue(v)));
            if (i < 0 && !v.isNull()) {
                const QColor col = colourFromValue(v);
                QPixmap pm(14, 14);
                pm.fill(col);
                cb->addItem(QIcon(pm), col.name(), valueFromColour(col));
                i = cb->count() - 1;
            }
        } else if (cb->itemData(1).isValid() || kindAt(index) == GridEditorKind::Lookup) {
            for (int k = 0; k < cb->count(); ++k)
                if (!v.isNull() && cb->itemData(k).toString() == v.toString())
                    i = k;
        } else {
            i = cb->findText(v.toString());
        }
        // When nothing matches, the first item is selected: the empty entry in lookup and colour
        // lists.
        cb->setCurrentIndex(std::max(i, 0));
    } else if (auto *e = qobject_cast<QDateTimeEdit *>(editor)) {
        // QDateEdit derives from QDateTimeEdit, so the narrower type is tested inside this branch;
        // an empty cell opens on today.
        if (qobject_cast<QDateEdit *>(editor))
            e->setDate(v.isNull() ? QDate::currentDate() : v.toDate());
        else
            e->setDateTime(v.isNull() ? QDateTime::currentDateTime() : v.toDateTime());
    } else if (auto *e = qobject_cast<QDoubleSpinBox *>(editor)) {
        e->setValue(v.toDouble());
    } else if (auto *be = dynamic_cast<ButtonEdit *>(editor)) {
        be->edit->setText(v.toString());
    } else if (auto *le = qobject_cast<QLineEdit *>(editor); le && kindAt(index) == GridEditorKind::Calc) {
        // Fifteen significant digits show stored doubles without binary noise: 0.1 is shown as
        // "0.1", and null gives an empty field.
        le->setText(v.isNull() ? QString() : QString::number(v.toDouble(), 'g', 15));
    } else {
        QStyledItemDelegate::setEditorData(editor, index);
    }
}

void GridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    // A detached delegate writes nothing, so editors closing while the grid is torn down leave the
    // data untouched.
    if (!m_grid)
        return;
    try {
        writeEditor(editor, model, index);
    } catch (...) {
        // e.g. the row cannot be left to edit this one: the data set keeps its state
        GuardedApplication::reportCurrentException();
    }
}

void GridDelegate::writeEditor(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *e = qobject_cast<QPlainTextEdit *>(editor)) {
        model->setData(index, e->toPlainText());
    } else if (auto *cb = qobject_cast<QComboBox *>(editor)) {
        const GridEditorKind k = kindAt(index);
        if (k == GridEditorKind::Lookup || k == GridEditorKind::Colour)
            model->setData(index, cb->currentData());
        else
            model->setData(index, cb->currentText());
    } else if (auto *e = qobject_cast<QDateEdit *>(editor)) {
        model->setData(index, e->date());
    } else if (auto *e = qobject_cast<QDateTimeEdit *>(editor)) {
        model->setData(index, e->dateTime());
    } else if (auto *e = qobject_cast<QDoubleSpinBox *>(editor)) {
        // With 0 decimals the value is rounded to an integer, so 2.5 is stored as 3 rather than as
        // a double.
        model->setData(index, e->decimals() == 0 ? QVariant(qRound64(e->value())) : QVariant(e->value()));
    } else if (auto *be = dynamic_cast<ButtonEdit *>(editor)) {
        model->setData(index, be->edit->text());
    } else if (auto *le = qobject_cast<QLineEdit *>(editor); le && kindAt(index) == GridEditorKind::Calc) {
        const QString t = le->text().trimmed().replace(u',', u'.');
        bool ok = false;
        const double d = t.toDouble(&ok);
        // Empty or unparsable text stores null. "1,5" is stored as 1.5 after the comma is
        // replaced.
        model->setData(index, t.isEmpty() || !ok ? QVariant() : QVariant(d));
    } else {
        QStyledItemDelegate::setModelData(editor, model, index);
    }
}

void GridDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (qobject_cast<QPlainTextEdit *>(editor)) {
        // The memo opens as a larger pop-up over the cell.
        QRect r = option.rect;
        // The memo grows to at least 320×160. If that runs past the parent's bottom it is moved
        // up, but never above the top: in a 300-high parent, a 160-high memo at y 250 ends up at y
        // 140.
        r.setWidth(std::max(r.width(), 320));
        r.setHeight(std::max(r.height(), 160));
        if (QWidget *p = editor->parentWidget())
            if (r.bottom() > p->height())
                r.moveBottom(std::max(r.height() - 1, p->height() - 1));
        editor->setGeometry(r);
        // Raised so it covers the neighbouring cells it overlaps.
        editor->raise();
        return;
    }
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
}

void GridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (index.data(GridRowModel::GroupRowRole).toBool()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    if (index.data(GridRowModel::GroupFooterRole).toBool())
        return; // the view paints group footers across the row
    // A row whose height includes an unfolded detail area is repainted with only its base height.
    // The recursive call sees a height no greater than the base, so this branch runs only once.
    if (m_grid && m_grid->detailRow() >= 0 && index.row() == m_grid->detailRow()
        && option.rect.height() > m_grid->detailBaseHeight() && index.model() == m_grid->rowModel()) {
        // An unfolded master row: its cells keep their own height above the details.
        QStyleOptionViewItem own(option);
        own.rect.setHeight(m_grid->detailBaseHeight());
        paint(painter, own, index);
        return;
    }
    const GridEditorKind kind = kindAt(index);
    if (kind == GridEditorKind::Radio) {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        // The item background and selection are drawn without text, and the choices are drawn over
        // them.
        opt.text.clear();
        QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        const GridColumn *col = columnAt(index);
        if (!col)
            return;
        const QStringList captions = col->items();
        const int chosen = radioChoice(*col, index.data(GridRowModel::RawValueRole));
        const QList<QRect> rects = radioRects(option.rect, int(captions.size()));
        const bool editable = index.flags() & Qt::ItemIsEditable;
        for (int i = 0; i < rects.size(); ++i) {
            QStyleOptionButton b;
            b.rect = rects.at(i).adjusted(3, 0, -2, 0);
            b.text = captions.at(i);
            // Choices appear disabled in a cell that cannot be edited, and exactly the stored
            // choice is marked on.
            b.state = (editable ? QStyle::State_Enabled : QStyle::State_None)
                | (i == chosen ? QStyle::State_On : QStyle::State_Off);
            b.palette = opt.palette;
            if (opt.state & QStyle::State_Selected)
                b.palette.setColor(QPalette::WindowText, opt.palette.color(QPalette::HighlightedText));
            b.fontMetrics = QFontMetrics(opt.font);
            painter->save();
            painter->setFont(opt.font);
            // Each radio is clipped to its own rectangle so a long caption cannot draw over the
            // next choice.
            painter->setClipRect(rects.at(i));
            style->drawControl(QStyle::CE_RadioButton, &b, painter, opt.widget);
            painter->restore();
        }
        return;
    }
    if (kind == GridEditorKind::Image || kind == GridEditorKind::Colour) {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        opt.text.clear();
        QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        const QVariant v = index.data(GridRowModel::RawValueRole);
        if (kind == GridEditorKind::Image) {
            const QPixmap pm = pixmapOf(v.toByteArray());
            if (!pm.isNull()) {
                const QRect area = option.rect.adjusted(2, 2, -2, -2);
                // The picture is scaled to fit inside a 2-pixel margin, keeping its aspect ratio,
                // and centred: a 100×50 picture in a 56×44 area becomes 56×28 at y offset 8.
                const QSize s = pm.size().scaled(area.size(), Qt::KeepAspectRatio);
                const QRect target(area.x() + (area.width() - s.width()) / 2, area.y() + (area.height() - s.height()) / 2,
                                   s.width(), s.height());
                painter->setRenderHint(QPainter::SmoothPixmapTransform);
                painter->drawPixmap(target, pm);
            }
        } else {
            const QColor c = colourFromValue(v);
            if (c.isValid()) {
                // The swatch is inset 3 pixels with a 1-pixel border in the palette's dark colour;
                // a null or unparsable value leaves only the background.
                const QRect sw = option.rect.adjusted(3, 3, -3, -3);
                painter->fillRect(sw, c);
                painter->setPen(option.palette.color(QPalette::Dark));
                painter->drawRect(sw.adjusted(0, 0, -1, -1));
            }
        }
        return;
    }
    QStyledItemDelegate::paint(painter, option, index);
    if (kind == GridEditorKind::ButtonEdit) {
        const GridColumn *col = columnAt(index);
        if (col && col->buttonsAlwaysShown()) {
            const QStringList captions = col->buttonCaptions();
            // These are the same rectangles editorEvent hit-tests, so clicks land on the buttons
            // as drawn; a button with an empty caption is neither drawn nor clickable.
            const QList<QRect> rects = cellButtonRects(option.rect, *col);
            QStyle *style = option.widget ? option.widget->style() : QApplication::style();
            for (int i = 0; i < captions.size(); ++i) {
                if (captions.at(i).isEmpty())
                    continue;
                QStyleOptionButton b;
                b.rect = rects.at(i);
                b.text = captions.at(i);
                b.state = QStyle::State_Enabled;
                b.palette = option.palette;
                style->drawControl(QStyle::CE_PushButton, &b, painter, option.widget);
            }
        }
    }
}

void GridDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Group rows keep their own font even when selected.
    if (m_grid && (option->state & QStyle::State_Selected) && !index.data(GridRowModel::GroupRowRole).toBool())
        if (const QFont *f = m_grid->selectedRowFont())
            option->font = *f;
}

QSize GridDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Picture cells have a fixed 60×48 hint, whatever their content.
    if (kindAt(index) == GridEditorKind::Image)
        return QSize(60, 48);
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (kindAt(index) == GridEditorKind::Radio) {
        // a line of choices for every kRadioColumns of them
        const GridColumn *col = columnAt(index);
        const int count = col ? int(col->items().size()) : 0;
        const int lines = std::max(1, (count + kRadioColumns - 1) / kRadioColumns);
        // Fifteen choices make 2 lines; with a font 14 pixels high the cell is at least 40 pixels
        // tall.
        size.setHeight(std::max(size.height(), lines * (option.fontMetrics.height() + 6)));
    }
    return size;
}

bool GridDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                               const QModelIndex &index)
{
    if (kindAt(index) == GridEditorKind::Radio) {
        const GridColumn *col = columnAt(index);
        // Returning false for a read-only or choiceless radio cell lets the view handle the event
        // normally.
        if (!col || !(index.flags() & Qt::ItemIsEditable) || col->items().isEmpty())
            return false;
        int choice = -1;
        if (event->type() == QEvent::MouseButtonRelease) {
            const QPoint pos = static_cast<QMouseEvent *>(event)->position().toPoint();
            const QList<QRect> rects = radioRects(option.rect, int(col->items().size()));
            for (int i = 0; i < rects.size(); ++i)
                if (rects.at(i).contains(pos))
                    choice = i;
        } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space) {
            // Space steps to the next choice, round
            const int now = radioChoice(*col, index.data(GridRowModel::RawValueRole));
            // No choice (-1) steps to the first item; the last choice wraps round to the first.
            choice = (now + 1) % int(col->items().size());
        } else {
            // Press and double-click are consumed, so only the release picks a choice; any other
            // event is left to the view.
            return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
        }
        if (choice < 0)
            return false;
        try {
            // An out-of-range choice writes a null value. The event counts as handled even when
            // the write throws and is only reported.
            model->setData(index, col->itemValues().value(choice), Qt::EditRole);
        } catch (...) {
            GuardedApplication::reportCurrentException();
        }
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease && kindAt(index) == GridEditorKind::ButtonEdit) {
        const GridColumn *col = columnAt(index);
        if (col && col->buttonsAlwaysShown()) {
            const QPoint pos = static_cast<QMouseEvent *>(event)->position().toPoint();
            const QStringList captions = col->buttonCaptions();
            const QList<QRect> rects = cellButtonRects(option.rect, *col);
            for (int i = 0; i < rects.size(); ++i)
                if (rects.at(i).contains(pos) && !captions.at(i).isEmpty()) {
                    // The index sent is the position in the button captions, the same one paint
                    // used to draw them.
                    emit buttonClicked(index.column(), i);
                    return true;
                }
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

} // namespace ui
