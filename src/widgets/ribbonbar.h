#pragma once

#include <QFrame>
#include <QIcon>
#include <QList>
#include <QPair>

class QAction;
class QButtonGroup;
class QCheckBox;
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

    // A check item; its check box carries the name.
    QCheckBox *addCheck(const QString &name, const QString &caption, bool checked = false);
    // A radio group of items (caption, value); the group's id of an item is its
    // index, its value is in the button's "value" property. The first is ticked.
    QButtonGroup *addRadioGroup(const QString &name, const QList<QPair<QString, QString>> &items,
                                Qt::Orientation orientation = Qt::Vertical);
    // Any control as an edit item (a line edit, a spin box, a date edit ...),
    // with an optional caption before it; the control carries the name.
    QWidget *addWidget(const QString &name, QWidget *control, const QString &caption = {});
    // A check, radio or edit item by name, or null.
    QWidget *widget(const QString &name) const;
    QButtonGroup *radioGroup(const QString &name) const;
    // The value of the ticked item of a radio group (empty when none).
    QString radioValue(const QString &name) const;
    bool setRadioValue(const QString &name, const QString &value);

    // The items in their order on the bar.
    QList<QAction *> items() const;
    QAction *item(const QString &name) const;
    QToolButton *buttonFor(const QAction *action) const;

private:
    QToolButton *makeButton(QAction *action, Size size);
    // A long caption of a large button on two lines.
    static QString twoLines(const QString &caption);
    void place(QToolButton *button, Size size);

    QLabel *m_caption;
    QHBoxLayout *m_items;
    QGridLayout *m_smallColumn = nullptr;
    int m_smallCount = 0;
    QList<QAction *> m_actions;
    QList<QToolButton *> m_buttons;
    QList<QWidget *> m_widgets;
    QList<QButtonGroup *> m_radioGroups;
};

} // namespace ui
