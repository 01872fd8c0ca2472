#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QButtonGroup;
class QGridLayout;
class QToolButton;

namespace ui {

// A tab strip in several rows, so that every tab stays in sight where a
// one-row tab bar would hide most of them behind scroll arrows. The tabs
// fill the rows left to right, `columns` to a row; the tab under the mouse
// is highlighted. The same signals and selection rules as QTabBar: a click
// or setCurrentIndex() changes the current tab and emits currentChanged; a
// handler may set the index back.
class TabRows : public QWidget
{
    Q_OBJECT

public:
    explicit TabRows(QWidget *parent = nullptr);

    int addTab(const QString &text);
    int count() const { return int(m_buttons.size()); }
    QString tabText(int index) const;
    QToolButton *tabButton(int index) const { return m_buttons.value(index); }
    int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);
    void setColumns(int columns);
    int columns() const { return m_columns; }

signals:
    void currentChanged(int index);

private:
    void relayout();

    QButtonGroup *m_group = nullptr;
    QGridLayout *m_grid = nullptr;
    QList<QToolButton *> m_buttons;
    int m_current = -1;
    int m_columns = 6;
};

} // namespace ui
