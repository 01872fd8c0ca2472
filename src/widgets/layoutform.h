#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

class QBoxLayout;
class QLabel;

namespace ui {

// A dialog area built at run time from named groups and named items. A group
// has a caption (shown or not), a border (on or off) and a direction in which
// it lines up its children; groups nest. An item is a control with an optional
// caption label in front of it, held in a container named "LayoutItem_" +
// the control's name. Groups and controls are found by name. The area sizes
// itself to its content.
class LayoutForm : public QWidget
{
    Q_OBJECT

public:
    enum class Direction { Horizontal, Vertical };

    // The root group takes `rootName`; adding to an empty group name adds to it.
    explicit LayoutForm(QWidget *parent = nullptr, const QString &rootName = QStringLiteral("root"));

    QString rootName() const { return m_rootName; }

    // Adds a group inside `parentGroup` (the root when empty). Throws
    // std::invalid_argument for an unknown parent or a name in use.
    QWidget *addGroup(const QString &name, const QString &caption = {}, const QString &parentGroup = {},
                      bool border = true, bool captionVisible = true, Direction direction = Direction::Vertical);
    // Adds a control as the last child of the group; the form takes it over and
    // names it. Returns the item's container.
    QWidget *addItem(const QString &name, QWidget *control, const QString &group = {}, const QString &caption = {});
    // Empty room of a fixed size (no control).
    QWidget *addSpace(const QString &name, int width, int height, const QString &group = {});

    QWidget *group(const QString &name) const;
    QWidget *control(const QString &name) const;
    template <class T> T *control(const QString &name) const { return qobject_cast<T *>(control(name)); }
    // The container of an item (caption + control), or nullptr.
    QWidget *item(const QString &name) const;
    QLabel *itemCaption(const QString &name) const;
    QStringList groupNames() const;
    QStringList controlNames() const;

    void setGroupCaption(const QString &name, const QString &caption);
    void setGroupDirection(const QString &name, Direction direction);
    Direction groupDirection(const QString &name) const;
    bool groupHasBorder(const QString &name) const;

    // Makes the item's control take the group's whole width (or height).
    void setItemStretched(const QString &name, bool on);

    // Re-lays out and shrinks or grows to the content (done after every add).
    void fitToContent();

private:
    struct Group {
        QPointer<QWidget> widget;
        QBoxLayout *layout = nullptr;
        bool border = true;
    };
    struct Item {
        QPointer<QWidget> container;
        QPointer<QWidget> control;
        QPointer<QLabel> caption;
    };

    Group &findGroup(const QString &name);
    void requireFreeName(const QString &name) const;

    QString m_rootName;
    QHash<QString, Group> m_groups;
    QHash<QString, Item> m_items;
    QStringList m_groupOrder;
    QStringList m_itemOrder;
};

} // namespace ui
