/*
 * Lays out one ribbon group: items run left to right in m_items above a centred caption label.
 * Large buttons stand alone. Small buttons fill grid columns of kSmallRows, and any item that is
 * not a small button closes the open column, so the next small button starts a fresh one. Buttons
 * are kept in m_actions and m_buttons at the same index. Checks, radio boxes and controls go into
 * m_widgets, and radio groups also into m_radioGroups. Lookups by name return the first match.
 */
#include "ribbonbar.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace ui {

namespace {
// Buttons per small column; the same number is the grid row given the stretch, which pushes a
// short column to the top.
constexpr int kSmallRows = 3;
}

RibbonBar::RibbonBar(const QString &caption, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("RibbonBar"));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Plain);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 3, 4, 1);
    outer->setSpacing(1);
    m_items = new QHBoxLayout;
    m_items->setSpacing(2);
    m_items->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(m_items, 1);
    m_caption = new QLabel(caption, this);
    m_caption->setObjectName(QStringLiteral("RibbonBarCaption"));
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setForegroundRole(QPalette::PlaceholderText);
    outer->addWidget(m_caption);
}

QString RibbonBar::caption() const { return m_caption->text(); }
void RibbonBar::setCaption(const QString &caption) { m_caption->setText(caption); }

QString RibbonBar::twoLines(const QString &caption)
{
    // Broken at the blank nearest the middle; one word stays as it is.
    const int middle = int(caption.size() / 2);
    // Example: "Print selected rows" has 19 characters, so middle is 9. The blanks are at 5 and
    // 14, distances 4 and 5, so the result is "Print\nselected rows". On a tie the earlier blank
    // is kept.
    int best = -1;
    for (int i = 0; i < caption.size(); ++i)
        if (caption.at(i) == u' ' && (best < 0 || qAbs(i - middle) < qAbs(best - middle)))
            best = i;
    // No blank, or a blank only at the first or last position, leaves the caption unchanged.
    if (best <= 0 || best >= caption.size() - 1)
        return caption;
    return caption.left(best) + u'\n' + caption.mid(best + 1);
}

QToolButton *RibbonBar::makeButton(QAction *action, Size size)
{
    auto *b = new QToolButton(this);
    b->setDefaultAction(action);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    if (size == Size::Large) {
        // A long caption goes on two lines under the icon, as on a real
        // ribbon, and the button never gets narrower than its caption.
        const QString text = action->iconText();
        // The split is written back to the action's iconText, so the break stays with the action.
        // An existing break is left alone.
        if (text.size() > 14 && !text.contains(u'\n'))
            action->setIconText(twoLines(text));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setIconSize(QSize(32, 32));
        b->setMinimumWidth(56);
        b->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    } else {
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setIconSize(QSize(16, 16));
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    // A tool button follows its action's enabled state but not its
    // visibility; rights hide actions, so the button must go with them.
    b->setVisible(action->isVisible());
    // Comparing against isVisibleTo the parent skips setVisible on changes that do not touch
    // visibility (text, enabled state). It also checks the button's own flag, not whether the bar
    // happens to be on screen.
    connect(action, &QAction::changed, b, [b, action] {
        if (b->isVisibleTo(b->parentWidget()) != action->isVisible())
            b->setVisible(action->isVisible());
    });
    return b;
}

void RibbonBar::place(QToolButton *button, Size size)
{
    if (size == Size::Large) {
        m_smallColumn = nullptr;
        m_items->addWidget(button);
        return;
    }
    // Small items stack in columns of three, as on a real ribbon.
    if (!m_smallColumn || m_smallCount == kSmallRows) {
        m_smallColumn = new QGridLayout;
        m_smallColumn->setSpacing(0);
        m_smallColumn->setRowStretch(kSmallRows, 1);
        m_items->addLayout(m_smallColumn);
        m_smallCount = 0;
    }
    m_smallColumn->addWidget(button, m_smallCount++, 0, Qt::AlignLeft);
}

QToolButton *RibbonBar::addButton(QAction *action, Size size)
{
    QToolButton *b = makeButton(action, size);
    place(b, size);
    m_actions << action;
    m_buttons << b;
    return b;
}

QMenu *RibbonBar::addSubMenu(const QString &name, const QString &caption, const QIcon &icon, Size size)
{
    auto *menu = new QMenu(caption, this);
    menu->setObjectName(name);
    // The menu's own menuAction is the item, carrying the same name as the menu, so item() and the
    // ribbon's findItem find it. InstantPopup opens the menu on any click.
    QAction *a = menu->menuAction();
    a->setObjectName(name);
    a->setIcon(icon);
    QToolButton *b = makeButton(a, size);
    b->setPopupMode(QToolButton::InstantPopup);
    place(b, size);
    m_actions << a;
    m_buttons << b;
    return menu;
}

QList<QAction *> RibbonBar::items() const { return m_actions; }

QAction *RibbonBar::item(const QString &name) const
{
    for (QAction *a : m_actions) {
        if (a->objectName() == name)
            return a;
    }
    return nullptr;
}

QToolButton *RibbonBar::buttonFor(const QAction *action) const
{
    // Indices agree because addButton and addSubMenu append to m_actions and m_buttons together;
    // checks and other widgets are in neither list.
    const qsizetype i = m_actions.indexOf(const_cast<QAction *>(action));
    return i < 0 ? nullptr : m_buttons.at(i);
}

QCheckBox *RibbonBar::addCheck(const QString &name, const QString &caption, bool checked)
{
    auto *c = new QCheckBox(caption, this);
    c->setObjectName(name);
    c->setChecked(checked);
    c->setFocusPolicy(Qt::NoFocus);
    m_smallColumn = nullptr;
    m_items->addWidget(c);
    m_widgets << c;
    return c;
}

QButtonGroup *RibbonBar::addRadioGroup(const QString &name, const QList<QPair<QString, QString>> &items,
                                       Qt::Orientation orientation)
{
    auto *box = new QWidget(this);
    box->setObjectName(name);
    QBoxLayout *l = orientation == Qt::Vertical ? static_cast<QBoxLayout *>(new QVBoxLayout(box))
                                                : static_cast<QBoxLayout *>(new QHBoxLayout(box));
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    auto *group = new QButtonGroup(box);
    group->setObjectName(name);
    for (int i = 0; i < items.size(); ++i) {
        auto *r = new QRadioButton(items.at(i).first, box);
        // Buttons are named after the group plus their index, for example "view_0" and "view_1",
        // and the same index is their id in the group.
        r->setObjectName(name + QLatin1Char('_') + QString::number(i));
        r->setProperty("value", items.at(i).second);
        r->setFocusPolicy(Qt::NoFocus);
        group->addButton(r, i);
        l->addWidget(r);
        // With the first item ticked, radioValue returns its value until another is chosen; an
        // empty items list leaves nothing ticked and the value empty.
        if (i == 0)
            r->setChecked(true);
    }
    m_smallColumn = nullptr;
    m_items->addWidget(box);
    m_widgets << box;
    m_radioGroups << group;
    return group;
}

QWidget *RibbonBar::addWidget(const QString &name, QWidget *control, const QString &caption)
{
    control->setObjectName(name);
    m_smallColumn = nullptr;
    // With a caption, the label and the control share a row widget, and the layout reparents the
    // control into it. m_widgets still records the control, so widget(name) returns the control,
    // not the row.
    if (caption.isEmpty()) {
        control->setParent(this);
        m_items->addWidget(control);
    } else {
        auto *row = new QWidget(this);
        auto *l = new QHBoxLayout(row);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(3);
        auto *label = new QLabel(caption, row);
        label->setBuddy(control);
        l->addWidget(label);
        l->addWidget(control);
        m_items->addWidget(row);
    }
    m_widgets << control;
    return control;
}

QWidget *RibbonBar::widget(const QString &name) const
{
    for (QWidget *w : m_widgets)
        if (w->objectName() == name)
            return w;
    return nullptr;
}

QButtonGroup *RibbonBar::radioGroup(const QString &name) const
{
    for (QButtonGroup *g : m_radioGroups)
        if (g->objectName() == name)
            return g;
    return nullptr;
}

QString RibbonBar::radioValue(const QString &name) const
{
    const QButtonGroup *g = radioGroup(name);
    const QAbstractButton *b = g ? g->checkedButton() : nullptr;
    return b ? b->property("value").toString() : QString();
}

bool RibbonBar::setRadioValue(const QString &name, const QString &value)
{
    QButtonGroup *g = radioGroup(name);
    if (!g)
        return false;
    // Values compare as strings and the first match is ticked; the group is exclusive by default,
    // so the previous choice unticks. An unknown group or value returns false.
    for (QAbstractButton *b : g->buttons())
        if (b->property("value").toString() == value) {
            b->setChecked(true);
            return true;
        }
    return false;
}

} // namespace ui
