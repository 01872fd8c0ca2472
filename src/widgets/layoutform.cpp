/*
 * Builds a form from nested named groups and named items. Each group is a widget with a box
 * layout, and each item is a container with an optional caption label and a control. m_groups and
 * m_items map names to these widgets through guarded pointers, and the order lists keep insertion
 * order for the name queries. Group and item names share one name space, which requireFreeName
 * checks before every add. After each change, fitToContent lines up captions in vertical groups
 * and resizes the form to its content.
 */
#include "layoutform.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>

#include <stdexcept>

namespace ui {

namespace {
QBoxLayout::Direction boxDirection(LayoutForm::Direction d)
{
    return d == LayoutForm::Direction::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
}
} // namespace

LayoutForm::LayoutForm(QWidget *parent, const QString &rootName) : QWidget(parent), m_rootName(rootName)
{
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(4, 4, 4, 4);
    // The form can't be made smaller than its content needs.
    box->setSizeConstraint(QLayout::SetMinimumSize);
    setObjectName(rootName);
    Group root;
    root.widget = this;
    root.layout = box;
    root.border = false;
    // The root is a group like any other, so an empty group name finds it and its name can't be
    // reused.
    m_groups.insert(rootName, root);
    m_groupOrder << rootName;
}

void LayoutForm::requireFreeName(const QString &name) const
{
    if (name.isEmpty())
        throw std::invalid_argument("LayoutForm: empty name");
    if (m_groups.contains(name) || m_items.contains(name))
        throw std::invalid_argument((QStringLiteral("LayoutForm: name in use: ") + name).toStdString());
}

LayoutForm::Group &LayoutForm::findGroup(const QString &name)
{
    const QString key = name.isEmpty() ? m_rootName : name;
    auto it = m_groups.find(key);
    // A group whose widget was destroyed counts as unknown.
    if (it == m_groups.end() || !it->widget)
        throw std::invalid_argument((QStringLiteral("LayoutForm: no group named ") + key).toStdString());
    return *it;
}

QWidget *LayoutForm::addGroup(const QString &name, const QString &caption, const QString &parentGroup,
                              bool border, bool captionVisible, Direction direction)
{
    requireFreeName(name);
    Group &parent = findGroup(parentGroup);
    QWidget *w = nullptr;
    // There are four cases. Border and caption give a framed, titled box, and border alone gives a
    // framed box with no title. Caption alone gives a flat box whose frame the style sheet removes
    // for this box only, since the id selector doesn't reach nested boxes. Neither gives a plain
    // widget with no margins.
    if (border || captionVisible) {
        auto *box = new QGroupBox(captionVisible ? caption : QString(), parent.widget);
        box->setFlat(!border);
        if (!border)
            box->setStyleSheet(QStringLiteral("QGroupBox#%1 { border: none; }").arg(name));
        w = box;
    } else {
        w = new QWidget(parent.widget);
    }
    w->setObjectName(name);
    // The caption is kept as a property even when it is not shown, so it can be read back from any
    // group.
    w->setProperty("layoutCaption", caption);
    auto *box = new QBoxLayout(boxDirection(direction), w);
    if (!border && !captionVisible)
        box->setContentsMargins(0, 0, 0, 0);
    parent.layout->addWidget(w);
    // A child added to a parent that is already shown stays hidden until it is shown itself.
    w->show();
    Group g;
    g.widget = w;
    g.layout = box;
    g.border = border;
    m_groups.insert(name, g);
    m_groupOrder << name;
    fitToContent();
    return w;
}

QWidget *LayoutForm::addItem(const QString &name, QWidget *control, const QString &group, const QString &caption)
{
    requireFreeName(name);
    Group &g = findGroup(group);
    auto *container = new QWidget(g.widget);
    container->setObjectName(QStringLiteral("LayoutItem_") + name);
    auto *row = new QHBoxLayout(container);
    row->setContentsMargins(0, 0, 0, 0);
    Item item;
    item.container = container;
    if (!caption.isEmpty()) {
        auto *label = new QLabel(caption, container);
        label->setObjectName(QStringLiteral("LayoutCaption_") + name);
        // beside a tall control (memo, picture) the caption stands at its top
        const bool tall = control && (control->sizePolicy().verticalPolicy() & QSizePolicy::ExpandFlag);
        row->addWidget(label, 0, tall ? Qt::AlignTop : Qt::Alignment());
        item.caption = label;
    }
    if (control) {
        // a control the caller hid on purpose stays hidden
        const bool hidden = control->isHidden() && control->testAttribute(Qt::WA_WState_ExplicitShowHide);
        control->setParent(container);
        control->setVisible(!hidden);
        // The control's own object name is replaced by the item's name, which control() and
        // controlNames() rely on.
        control->setObjectName(name);
        row->addWidget(control, 1);
        if (item.caption)
            item.caption->setBuddy(control);
        item.control = control;
    }
    g.layout->addWidget(container);
    // shown now, so that the size below counts it (the layout would show it later)
    container->show();
    m_items.insert(name, item);
    m_itemOrder << name;
    fitToContent();
    return container;
}

// An item with neither a control nor a caption, so controlNames leaves it out.
QWidget *LayoutForm::addSpace(const QString &name, int width, int height, const QString &group)
{
    QWidget *container = addItem(name, nullptr, group);
    container->setFixedSize(width, height);
    fitToContent();
    return container;
}

// Unlike findGroup, an empty name does not mean the root here, and an unknown name gives nullptr
// rather than throwing.
QWidget *LayoutForm::group(const QString &name) const
{
    const auto it = m_groups.constFind(name);
    return it == m_groups.constEnd() ? nullptr : it->widget.data();
}

QWidget *LayoutForm::control(const QString &name) const
{
    const auto it = m_items.constFind(name);
    return it == m_items.constEnd() ? nullptr : it->control.data();
}

QWidget *LayoutForm::item(const QString &name) const
{
    const auto it = m_items.constFind(name);
    return it == m_items.constEnd() ? nullptr : it->container.data();
}

QLabel *LayoutForm::itemCaption(const QString &name) const
{
    const auto it = m_items.constFind(name);
    return it == m_items.constEnd() ? nullptr : it->caption.data();
}

QStringList LayoutForm::groupNames() const { return m_groupOrder; }
// Spaces and items whose control has been destroyed are left out.
QStringList LayoutForm::controlNames() const
{
    QStringList out;
    for (const QString &n : m_itemOrder)
        if (control(n))
            out << n;
    return out;
}

void LayoutForm::setGroupCaption(const QString &name, const QString &caption)
{
    Group &g = findGroup(name);
    g.widget->setProperty("layoutCaption", caption);
    // A plain-widget group only keeps the caption as a property.
    if (auto *box = qobject_cast<QGroupBox *>(g.widget.data()))
        box->setTitle(caption);
}

void LayoutForm::setGroupDirection(const QString &name, Direction direction)
{
    findGroup(name).layout->setDirection(boxDirection(direction));
    fitToContent();
}

LayoutForm::Direction LayoutForm::groupDirection(const QString &name) const
{
    // An unknown name answers Vertical rather than throwing.
    const auto it = m_groups.constFind(name.isEmpty() ? m_rootName : name);
    if (it == m_groups.constEnd())
        return Direction::Vertical;
    const auto d = it->layout->direction();
    return (d == QBoxLayout::LeftToRight || d == QBoxLayout::RightToLeft) ? Direction::Horizontal
                                                                          : Direction::Vertical;
}

bool LayoutForm::groupHasBorder(const QString &name) const
{
    const auto it = m_groups.constFind(name);
    return it != m_groups.constEnd() && it->border;
}

// Only the horizontal policy changes, and turning it off leaves the maximum width lifted. An
// unknown name or a space does nothing.
void LayoutForm::setItemStretched(const QString &name, bool on)
{
    QWidget *c = control(name);
    if (!c)
        return;
    QSizePolicy p = c->sizePolicy();
    p.setHorizontalPolicy(on ? QSizePolicy::Expanding : QSizePolicy::Preferred);
    c->setSizePolicy(p);
    if (on)
        c->setMaximumWidth(QWIDGETSIZE_MAX);
    fitToContent();
}

void LayoutForm::fitToContent()
{
    // the captions of a vertical group line up: all as wide as the widest
    QHash<QWidget *, int> widest;
    // Keyed by the container's parent, which is the group widget. For example, captions 60 and 90
    // pixels wide in one group give a widest of 90 there.
    for (const Item &it : std::as_const(m_items))
        if (it.caption && it.container) {
            int &w = widest[it.container->parentWidget()];
            w = qMax(w, it.caption->sizeHint().width());
        }
    for (const Item &it : std::as_const(m_items)) {
        if (!it.caption || !it.container)
            continue;
        QWidget *parent = it.container->parentWidget();
        const auto *box = qobject_cast<QBoxLayout *>(parent ? parent->layout() : nullptr);
        const bool vertical = box && (box->direction() == QBoxLayout::TopToBottom
                                      || box->direction() == QBoxLayout::BottomToTop);
        // In a vertical group, both captions of that example get a minimum width of 90, so the
        // controls start in one column. In a horizontal group the minimum is dropped again.
        it.caption->setMinimumWidth(vertical ? widest.value(parent) : 0);
    }

    // Every group layout is invalidated before the top one is activated, so nested size hints are
    // computed afresh. adjustSize then resizes the form to them.
    for (const Group &g : std::as_const(m_groups))
        if (g.layout)
            g.layout->invalidate();
    layout()->activate();
    adjustSize();
}

} // namespace ui
