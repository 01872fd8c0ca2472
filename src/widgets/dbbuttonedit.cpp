/*
 * A bound text editor carrying buttons as trailing line-edit actions. Each button's trigger emits
 * buttonClicked with the index it got when added. The constructor adds the ellipsis first, so it
 * is always index 0.
 */
#include "dbbuttonedit.h"

#include <QAction>
#include <QPainter>
#include <QPixmap>

namespace ui {

namespace {
// A small icon with a text on it: line edit actions show icons only.
QIcon textIcon(const QString &text)
{
    // The icon is 8 pixels per character plus 8, with at least one character counted, and 16
    // pixels high: "…" gives 16 by 16, "ab" gives 24 by 16.
    QPixmap pm(16 * qMax(1, int(text.size())) / 2 + 8, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.drawText(pm.rect(), Qt::AlignCenter, text);
    return QIcon(pm);
}
} // namespace

DbButtonEdit::DbButtonEdit(QWidget *parent) : DbTextEdit(parent)
{
    addButton(QStringLiteral("…"));
}

DbButtonEdit::DbButtonEdit(db::DataSource *source, const QString &field, QWidget *parent) : DbButtonEdit(parent)
{
    setField(field);
    setDataSource(source);
}

int DbButtonEdit::addButton(const QString &text, const QString &hint, const QIcon &icon)
{
    auto *a = new QAction(icon.isNull() ? textIcon(text) : icon, text, this);
    a->setToolTip(hint.isEmpty() ? text : hint);
    // The index is the count before appending, so buttons are numbered 0, 1, 2 in the order they
    // are added.
    const int index = int(m_buttons.size());
    connect(a, &QAction::triggered, this, [this, index] { emit buttonClicked(index); });
    addAction(a, QLineEdit::TrailingPosition);
    m_buttons << a;
    return index;
}

void DbButtonEdit::setTextEditable(bool on)
{
    setReadOnlyField(!on);
}

} // namespace ui
