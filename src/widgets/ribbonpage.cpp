/*
 * Holds one ribbon tab's bars in a horizontal layout that ends in a stretch, so the bars pack to
 * the left. m_bars lists the bars in layout order, without the stretch.
 */
#include "ribbonpage.h"

#include "ribbonbar.h"

#include <QHBoxLayout>

namespace ui {

RibbonPage::RibbonPage(const QString &caption, QWidget *parent)
    : QWidget(parent), m_caption(caption)
{
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(3, 3, 3, 3);
    m_layout->setSpacing(3);
    m_layout->addStretch(1);
}

RibbonBar *RibbonPage::addBar(const QString &caption)
{
    auto *b = new RibbonBar(caption, this);
    // count() - 1 is the stretch's index, so a new bar always lands just before it.
    m_layout->insertWidget(m_layout->count() - 1, b);
    m_bars << b;
    return b;
}

RibbonBar *RibbonPage::insertBar(int index, const QString &caption)
{
    if (index < 0 || index >= m_bars.size())
        return addBar(caption);
    auto *b = new RibbonBar(caption, this);
    // The layout position is looked up because layout indices differ from m_bars indices.
    m_layout->insertWidget(m_layout->indexOf(m_bars.at(index)), b);
    m_bars.insert(index, b);
    return b;
}

RibbonBar *RibbonPage::bar(const QString &caption) const
{
    for (RibbonBar *b : m_bars) {
        if (b->caption() == caption)
            return b;
    }
    return nullptr;
}

} // namespace ui
