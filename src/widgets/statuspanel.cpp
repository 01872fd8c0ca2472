#include "statuspanel.h"

#include <QLabel>
#include <QPointer>

namespace ui {

namespace {
QPointer<QLabel> &current()
{
    static QPointer<QLabel> p;
    return p;
}
} // namespace

void StatusPanel::setPanel(QLabel *panel) { current() = panel; }
QLabel *StatusPanel::panel() { return current().data(); }

void StatusPanel::show(const QString &text, const QColor &color, bool bold, const QColor &background,
                       int pointSize)
{
    QLabel *l = current().data();
    if (!l)
        return;
    if (text.isEmpty()) {
        l->clear();
        l->setStyleSheet(QString());
        l->setAutoFillBackground(false);
        l->setPalette(QPalette());
        l->setFont(QFont());
        l->repaint();
        return;
    }
    QFont f = l->font();
    f.setBold(bold);
    if (pointSize > 0)
        f.setPointSize(pointSize);
    l->setFont(f);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, color.isValid() ? color : QPalette().color(QPalette::WindowText));
    if (background.isValid()) {
        pal.setColor(QPalette::Window, background);
        l->setAutoFillBackground(true);
    } else {
        l->setAutoFillBackground(false);
    }
    l->setPalette(pal);
    l->setText(text);
    l->repaint();
}

QString StatusPanel::text()
{
    QLabel *l = current().data();
    return l ? l->text() : QString();
}

} // namespace ui
