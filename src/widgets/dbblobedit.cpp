/*
 * A line edit keeps the whole text in m_text but shows only its first line, while a pop-up memo is
 * where the text is edited. A reload from the field link runs load, which calls show. The pop-up's
 * accepted signal writes the new text through the link, then either keeps it or reloads the stored
 * value. The pop-up deletes itself when closed, so the editor keeps no pointer to it.
 */
#include "dbblobedit.h"

#include "popupplacement.h"
#include "texts.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace ui {

DbBlobEdit::DbBlobEdit(QWidget *parent) : QLineEdit(parent)
{
    // typing goes into the pop-up, where the whole text is seen
    QLineEdit::setReadOnly(true);
    m_button = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    m_button->setObjectName(QStringLiteral("memoButton"));
    m_button->setToolTip(tr_("memo.open"));
    connect(m_button, &QAction::triggered, this, &DbBlobEdit::showPopup);
    connect(&m_link, &DbFieldLink::reload, this, &DbBlobEdit::load);
    connect(&m_link, &DbFieldLink::modifiableChanged, m_button, &QAction::setEnabled);
    // The link may already forbid changes before any modifiableChanged signal arrives, so the
    // button takes its state now.
    m_button->setEnabled(m_link.canModify());
}

DbBlobEdit::DbBlobEdit(db::DataSource *source, const QString &field, QWidget *parent) : DbBlobEdit(parent)
{
    // The field name is set before the data source, so the link knows its field when it is bound.
    m_link.setField(field);
    m_link.setDataSource(source);
}

void DbBlobEdit::setPlainText(const QString &text)
{
    // The same text again emits nothing.
    if (text == m_text)
        return;
    show(text);
    emit plainTextChanged(m_text);
}

// Does not emit, so text loaded from the row is not reported as a change. "a\nb" shows as "a …",
// and the tooltip is capped at 1000 characters plus an ellipsis.
void DbBlobEdit::show(const QString &text)
{
    m_text = text;
    const qsizetype nl = text.indexOf(QLatin1Char('\n'));
    setText(nl < 0 ? text : text.left(nl) + QStringLiteral(" …"));
    setCursorPosition(0);
    setToolTip(text.size() > 1000 ? text.left(1000) + QStringLiteral("…") : text);
}

void DbBlobEdit::load()
{
    show(DbFieldLink::displayText(m_link.value()));
}

MemoPopup *DbBlobEdit::showPopup()
{
    // Returns nullptr for a read-only or disabled editor, so no pop-up opens there.
    if (!m_link.canModify() || !isEnabled())
        return nullptr;
    auto *pop = new MemoPopup(this, m_text);
    // Unchanged text writes nothing. A refused write puts the stored value back instead of keeping
    // the edited text.
    connect(pop, &MemoPopup::accepted, this, [this](const QString &text) {
        if (text == m_text)
            return;
        if (m_link.write(text))
            setPlainText(text);
        else
            load();
    });
    return pop;
}

void DbBlobEdit::keyPressEvent(QKeyEvent *e)
{
    // F4 and Alt+Down open the pop-up instead of reaching the read-only line edit.
    if (e->key() == Qt::Key_F4 || (e->key() == Qt::Key_Down && (e->modifiers() & Qt::AltModifier))) {
        showPopup();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

MemoPopup::MemoPopup(QWidget *editor, const QString &text) : QFrame(editor, Qt::Popup), m_memo(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("memoPopup"));
    // The pop-up deletes itself on close, whether through OK, Cancel, Esc or a click outside.
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::StyledPanel);
    m_memo->setObjectName(QStringLiteral("memo"));
    m_memo->setPlainText(text);
    m_memo->moveCursor(QTextCursor::End);
    auto *ok = new QPushButton(tr_("memo.ok"), this);
    ok->setObjectName(QStringLiteral("memoOk"));
    auto *cancel = new QPushButton(tr_("memo.cancel"), this);
    cancel->setObjectName(QStringLiteral("memoCancel"));
    connect(ok, &QPushButton::clicked, this, &MemoPopup::accept);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(3, 3, 3, 3);
    l->addWidget(m_memo);
    l->addLayout(buttons);

    // At least 300 pixels wide, or as wide as the editor if that is wider, and 200 pixels tall.
    const int w = std::max(editor ? editor->width() : 0, 300);
    resize(w, 200);
    move(popupPosition(editor, size(), false));
    QFrame::show();
    m_memo->setFocus(Qt::PopupFocusReason);
}

void MemoPopup::accept()
{
    // Emitted before close, because closing deletes the pop-up.
    emit accepted(m_memo->toPlainText());
    close();
}

void MemoPopup::keyPressEvent(QKeyEvent *e)
{
    // Ctrl with Return or Enter accepts the text; every other key takes the frame's usual
    // handling.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && (e->modifiers() & Qt::ControlModifier)) {
        accept();
        return;
    }
    QFrame::keyPressEvent(e);
}

} // namespace ui
