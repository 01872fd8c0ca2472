#pragma once

#include <QList>
#include <QWidget>

class QHBoxLayout;

namespace ui {

class RibbonBar;

// One tab of the ribbon: a row of bars.
class RibbonPage : public QWidget
{
    Q_OBJECT
public:
    explicit RibbonPage(const QString &caption, QWidget *parent = nullptr);

    QString caption() const { return m_caption; }

    RibbonBar *addBar(const QString &caption);
    // A bar put before the bar at `index` (appended when index is out of range).
    RibbonBar *insertBar(int index, const QString &caption);
    // The first bar with this caption, or null.
    RibbonBar *bar(const QString &caption) const;
    QList<RibbonBar *> bars() const { return m_bars; }

private:
    QString m_caption;
    QHBoxLayout *m_layout;
    QList<RibbonBar *> m_bars;
};

} // namespace ui
