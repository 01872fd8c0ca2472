/*
 * Keeps process-wide state for StatusPanel's static methods: a guarded pointer to the registered
 * label and the target of the link shown in it. The pointer becomes null when the label is
 * destroyed, after which every call does nothing. show() writes plain or auto-detected text, and
 * showLink() builds on it with a rich-text anchor whose target stays here.
 */
#include "statuspanel.h"

#include "dialogs.h"

#include <QLabel>
#include <QPointer>
#include <QTextDocumentFragment>

namespace ui {

namespace {
QPointer<QLabel> &current()
{
    static QPointer<QLabel> p;
    return p;
}

QUrl &currentLink()
{
    static QUrl u;
    return u;
}
} // namespace

void StatusPanel::setPanel(QLabel *panel)
{
    current() = panel;
    currentLink().clear();
    if (panel) {
        // Qt is kept from opening the anchor itself, so a click only emits linkActivated.
        panel->setOpenExternalLinks(false);
        // the link only says "open"; what is opened is the target kept here,
        // never an address taken from the label's text
        static QMetaObject::Connection link;
        QObject::disconnect(link);
        link = QObject::connect(panel, &QLabel::linkActivated, panel, [](const QString &) {
            if (!currentLink().isEmpty())
                Dialogs::openUrl(currentLink());
        });
    }
}
QLabel *StatusPanel::panel() { return current().data(); }

void StatusPanel::show(const QString &text, const QColor &color, bool bold, const QColor &background,
                       int pointSize)
{
    QLabel *l = current().data();
    if (!l)
        return;
    // Any new text drops the previous link target.
    currentLink().clear();
    l->setTextFormat(Qt::AutoText);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    // Empty text resets the label's style sheet, palette and font to their defaults.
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
    // A point size of 0 or less keeps the label's current size.
    if (pointSize > 0)
        f.setPointSize(pointSize);
    l->setFont(f);
    QPalette pal = l->palette();
    // An invalid colour falls back to the default palette's window text colour.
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

void StatusPanel::showLink(const QString &text, const QString &linkCaption, const QUrl &url, const QColor &color)
{
    QLabel *l = current().data();
    if (!l)
        return;
    // show() sets the font and colours and clears the old link. The rich text below then replaces
    // its plain text.
    show(text, color);
    l->setTextFormat(Qt::RichText);
    // Both parts are HTML-escaped, so markup in them appears as literal characters.
    l->setText(text.toHtmlEscaped() + QStringLiteral(" <a href=\"open\">") + linkCaption.toHtmlEscaped()
               + QStringLiteral("</a>"));
    l->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The target is stored after show(), because show() clears it.
    currentLink() = url;
    l->repaint();
}

QUrl StatusPanel::link() { return currentLink(); }

QString StatusPanel::text()
{
    QLabel *l = current().data();
    if (!l)
        return {};
    // a shown link reads as the words the user sees
    return l->textFormat() == Qt::RichText ? QTextDocumentFragment::fromHtml(l->text()).toPlainText() : l->text();
}

} // namespace ui
