#pragma once

#include <QFrame>
#include <QIcon>
#include <QList>

class QAction;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QMenu;
class QToolButton;

namespace ui {

// One group of a ribbon page: large buttons, columns of small buttons and
// drop-down sub-menus, with the caption underneath. Every item is a QAction
// (a sub-menu is its menu's menuAction()), found by its objectName.
class RibbonBar : public QFrame
{
    Q_OBJECT
public:
    enum class Size { Large, Small };

    explicit RibbonBar(const QString &caption, QWidget *parent = nullptr);

    QString caption() const;
    void setCaption(const QString &caption);

    // Adds a button for the action (the action keeps its own name).
    QToolButton *addButton(QAction *action, Size size = Size::Large);
    // Adds a drop-down button; fill the returned menu with actions.
    QMenu *addSubMenu(const QString &name, const QString &caption, const QIcon &icon = {},
                      Size size = Size::Large);

    // The items in their order on the bar.
    QList<QAction *> items() const;
    QAction *item(const QString &name) const;
    QToolButton *buttonFor(const QAction *action) const;

private:
    QToolButton *makeButton(QAction *action, Size size);
    void place(QToolButton *button, Size size);

    QLabel *m_caption;
    QHBoxLayout *m_items;
    QGridLayout *m_smallColumn = nullptr;
    int m_smallCount = 0;
    QList<QAction *> m_actions;
    QList<QToolButton *> m_buttons;
};

} // namespace ui
