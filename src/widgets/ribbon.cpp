/*
 * Builds the ribbon: a tab bar above a QStackedWidget of pages. The tab bar's currentChanged
 * drives the stack, so tab index and page index stay equal. addPage appends to the stack, the tab
 * bar and m_pages together, which keeps all three in the same order. Name lookups walk pages, then
 * their bars, then each bar's items and sub-menus, and return the first match.
 */
#include "ribbon.h"

#include "ribbonbar.h"
#include "ribbonpage.h"

#include <QAction>
#include <QMenu>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace ui {

namespace {

// Depth first: each action is compared before its own sub-menu is entered, so a name higher in the
// tree wins over the same name deeper down.
QAction *findInMenu(QMenu *menu, const QString &name)
{
    for (QAction *a : menu->actions()) {
        if (a->objectName() == name)
            return a;
        if (QMenu *sub = a->menu())
            if (QAction *found = findInMenu(sub, name))
                return found;
    }
    return nullptr;
}

} // namespace

Ribbon::Ribbon(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Ribbon"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 0);
    layout->setSpacing(0);
    m_tabs = new QTabBar(this);
    m_tabs->setDrawBase(true);
    m_tabs->setExpanding(false);
    m_tabs->setFocusPolicy(Qt::NoFocus);
    m_stack = new QStackedWidget(this);
    m_stack->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    layout->addWidget(m_tabs);
    layout->addWidget(m_stack);
    // A fixed vertical policy on both the stack and the ribbon keeps the ribbon at its content
    // height instead of taking spare room from the window.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(m_tabs, &QTabBar::currentChanged, m_stack, &QStackedWidget::setCurrentIndex);
}

RibbonPage *Ribbon::addPage(const QString &caption)
{
    auto *p = new RibbonPage(caption, m_stack);
    m_stack->addWidget(p);
    m_tabs->addTab(caption);
    m_pages << p;
    return p;
}

RibbonPage *Ribbon::page(const QString &caption) const
{
    for (RibbonPage *p : m_pages) {
        if (p->caption() == caption)
            return p;
    }
    return nullptr;
}

RibbonPage *Ribbon::currentPage() const
{
    return qobject_cast<RibbonPage *>(m_stack->currentWidget());
}

// Switching through the tab bar lets currentChanged move the stack, so header and page stay in
// step. A page that is not in m_pages, or null, is ignored.
void Ribbon::setCurrentPage(RibbonPage *page)
{
    const qsizetype i = m_pages.indexOf(page);
    if (i >= 0)
        m_tabs->setCurrentIndex(int(i));
}

RibbonBar *Ribbon::bar(const QString &caption) const
{
    for (RibbonPage *p : m_pages) {
        if (RibbonBar *b = p->bar(caption))
            return b;
    }
    return nullptr;
}

// Searches the bars' own items before any sub-menu of the same item, page by page in tab order.
QAction *Ribbon::findItem(const QString &name) const
{
    for (RibbonPage *p : m_pages) {
        for (RibbonBar *b : p->bars()) {
            for (QAction *a : b->items()) {
                if (a->objectName() == name)
                    return a;
                if (QMenu *m = a->menu())
                    if (QAction *found = findInMenu(m, name))
                        return found;
            }
        }
    }
    return nullptr;
}

QWidget *Ribbon::findWidget(const QString &name) const
{
    for (RibbonPage *p : m_pages)
        for (RibbonBar *b : p->bars())
            if (QWidget *w = b->widget(name))
                return w;
    return nullptr;
}

bool Ribbon::tabHeadersVisible() const { return !m_tabs->isHidden(); }
void Ribbon::setTabHeadersVisible(bool visible) { m_tabs->setHidden(!visible); }
bool Ribbon::groupsVisible() const { return !m_stack->isHidden(); }
void Ribbon::setGroupsVisible(bool visible) { m_stack->setHidden(!visible); }

} // namespace ui
