/*
 * Shows the group-by strip: a word-wrapped prompt while nothing is grouped, otherwise one tool
 * button per grouping column, placed between the prompt and a trailing stretch. Dropping a dragged
 * column header emits groupRequested with an insert position taken from the drop point. Clicking a
 * button emits ungroupRequested, and the context menu emits the expand-all and collapse-all
 * requests. The prompt's text and colour are refreshed on show and on palette or style changes, so
 * it stays readable on the box's background.
 */
#include "gridgroupbox.h"

#include "gridheader.h"
#include "texts.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QToolButton>

#include <cmath>

namespace ui {

GridGroupBox::GridGroupBox(QWidget *parent) : QFrame(parent), m_prompt(new QLabel(this)), m_layout(new QHBoxLayout(this))
{
    setAcceptDrops(true);
    setFrameShape(QFrame::StyledPanel);
    setBackgroundRole(QPalette::Dark);
    setAutoFillBackground(true);
    m_layout->setContentsMargins(6, 4, 6, 4);
    m_layout->setSpacing(4);
    m_prompt->setText(tr_("grid.groupByPrompt"));
    m_prompt->setForegroundRole(QPalette::BrightText);
    m_prompt->setObjectName(QStringLiteral("groupByPrompt"));
    m_prompt->setWordWrap(true); // the whole prompt, on two lines in a narrow grid
    m_layout->addWidget(m_prompt);
    m_layout->addStretch(1);
    setMinimumHeight(fontMetrics().height() + 16);
}

QString GridGroupBox::promptText() const
{
    return m_prompt->text();
}

void GridGroupBox::setGroups(const QList<QPair<QString, QString>> &groups)
{
    // Each call deletes all previous buttons and rebuilds them from the list; the prompt is hidden
    // whenever any group exists.
    qDeleteAll(m_buttons);
    m_buttons.clear();
    m_prompt->setText(tr_("grid.groupByPrompt"));
    m_prompt->setVisible(groups.isEmpty());
    for (int i = 0; i < groups.size(); ++i) {
        const QString field = groups.at(i).first;
        auto *b = new QToolButton(this);
        // Buttons after the first get a "› " prefix to show nesting, and every button ends in a
        // cross; the object name carries the field.
        b->setText((i > 0 ? QStringLiteral("› ") : QString()) + groups.at(i).second + QStringLiteral("  ✕"));
        b->setObjectName(QStringLiteral("group_") + field);
        b->setToolTip(tr_("grid.ungroup"));
        b->setAutoRaise(false);
        connect(b, &QToolButton::clicked, this, [this, field] { emit ungroupRequested(field); });
        // Inserting at count() - 1 puts each new button just before the stretch added in the
        // constructor, so the buttons stay packed to the left in list order.
        m_layout->insertWidget(m_layout->count() - 1, b);
        m_buttons << b;
    }
}

void GridGroupBox::dragEnterEvent(QDragEnterEvent *e)
{
    // Only drags carrying the header's column format are accepted, so Qt delivers no other drop to
    // dropEvent.
    if (e->mimeData()->hasFormat(QLatin1String(GridHeader::columnMimeType())))
        e->acceptProposedAction();
}

void GridGroupBox::dropEvent(QDropEvent *e)
{
    const QString field = QString::fromUtf8(e->mimeData()->data(QLatin1String(GridHeader::columnMimeType())));
    if (field.isEmpty())
        return;
    // The position is the index of the first button whose centre lies right of the drop point, or
    // the button count when none does. With three buttons, a drop between the first and second
    // centres gives 1.
    int pos = int(m_buttons.size());
    const int x = e->position().toPoint().x();
    for (int i = 0; i < m_buttons.size(); ++i)
        if (x < m_buttons.at(i)->geometry().center().x()) {
            pos = i;
            break;
        }
    e->acceptProposedAction();
    emit groupRequested(field, pos);
}

void GridGroupBox::contextMenuEvent(QContextMenuEvent *e)
{
    QMenu menu(this);
    menu.addAction(tr_("grid.expandAll"), this, &GridGroupBox::expandAllRequested);
    menu.addAction(tr_("grid.collapseAll"), this, &GridGroupBox::collapseAllRequested);
    menu.exec(e->globalPos());
}

} // namespace ui

namespace ui {

void GridGroupBox::showEvent(QShowEvent *e)
{
    // The application may install its texts after the grid was made.
    m_prompt->setText(tr_("grid.groupByPrompt"));
    updatePromptColour();
    QFrame::showEvent(e);
}

void GridGroupBox::changeEvent(QEvent *e)
{
    QFrame::changeEvent(e);
    if (e->type() == QEvent::PaletteChange || e->type() == QEvent::StyleChange)
        updatePromptColour();
}

namespace {

double luminance(const QColor &c)
{
    // Each channel is linearised (divided by 12.92 at or below 0.03928, else put through the 2.4
    // power curve), then weighted, so white gives 1 and black 0.
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    // The ratio runs from 1 for equal colours up to 21 for black against white: (1 + 0.05) / (0 +
    // 0.05).
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

void GridGroupBox::updatePromptColour()
{
    const QColor background = palette().color(backgroundRole());
    // The skin's bright text while it reads well (4.5:1), else the better of black and white.
    QColor text = palette().color(QPalette::BrightText);
    if (contrast(text, background) < 4.5)
        text = contrast(Qt::black, background) >= contrast(Qt::white, background) ? QColor(Qt::black) : QColor(Qt::white);
    QPalette p = m_prompt->palette();
    // The label's palette is left alone when it already holds the chosen colour.
    if (p.color(m_prompt->foregroundRole()) == text)
        return;
    p.setColor(m_prompt->foregroundRole(), text);
    m_prompt->setPalette(p);
}

double GridGroupBox::promptContrast() const
{
    return contrast(m_prompt->palette().color(m_prompt->foregroundRole()), palette().color(backgroundRole()));
}

} // namespace ui
