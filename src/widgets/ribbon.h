#pragma once

#include <QList>
#include <QWidget>

class QAction;
class QStackedWidget;
class QTabBar;

namespace ui {

class RibbonBar;
class RibbonPage;

// The ribbon: tab headers over a stack of pages, each page a row of bars.
// Items can be added at any time and are found by name across all bars and
// their sub-menus.
class Ribbon : public QWidget
{
    Q_OBJECT
public:
    explicit Ribbon(QWidget *parent = nullptr);

    RibbonPage *addPage(const QString &caption);
    RibbonPage *page(const QString &caption) const;
    QList<RibbonPage *> pages() const { return m_pages; }
    RibbonPage *currentPage() const;
    void setCurrentPage(RibbonPage *page);

    // The first bar with this caption on any page, or null.
    RibbonBar *bar(const QString &caption) const;
    // An item of any bar, or an action inside one of their sub-menus.
    QAction *findItem(const QString &name) const;
    // A check, radio or edit item of any bar.
    QWidget *findWidget(const QString &name) const;

    bool tabHeadersVisible() const;
    void setTabHeadersVisible(bool visible);
    bool groupsVisible() const;
    void setGroupsVisible(bool visible);

    // A name only; the colours come from the application's palette.
    QString colorScheme() const { return m_colorScheme; }
    void setColorScheme(const QString &scheme) { m_colorScheme = scheme; }

private:
    QTabBar *m_tabs;
    QStackedWidget *m_stack;
    QList<RibbonPage *> m_pages;
    QString m_colorScheme;
};

} // namespace ui
