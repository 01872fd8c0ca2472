#include "dbdatetimeedit.h"

#include "dateformat.h"
#include "dialogs.h"
#include "texts.h"

#include "db/postrefusal.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace ui {

namespace {
// The empty state is the lowest value, shown by the special value text.
const QDateTime &nullStamp()
{
    static const QDateTime stamp(QDate(100, 1, 1), QTime(0, 0));
    return stamp;
}

bool isEditingKey(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        break;
    }
    return event->matches(QKeySequence::SelectAll) || event->matches(QKeySequence::Copy)
        || event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut)
        || event->matches(QKeySequence::Undo);
}

bool isTypedCharacter(const QKeyEvent *event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString t = event->text();
    return !t.isEmpty() && t.at(0).isPrint();
}
} // namespace

DbDateTimeEdit::DbDateTimeEdit(QWidget *parent) : DbDateTimeEdit(false, parent) {}

DbDateTimeEdit::DbDateTimeEdit(db::DataSource *source, const QString &field, QWidget *parent)
    : DbDateTimeEdit(false, parent)
{
    m_link.setField(field);
    m_link.setDataSource(source);
}

DbDateTimeEdit::DbDateTimeEdit(bool dateOnly, QWidget *parent) : QDateTimeEdit(parent), m_dateOnly(dateOnly)
{
    m_link.watchTyping(this);
    setDisplayFormat(dateOnly ? DateFormat::shortFormat() : DateFormat::shortFormat() + QStringLiteral(" HH:mm"));
    setCalendarPopup(true);
    setMinimumDateTime(nullStamp());
    setSpecialValueText(QStringLiteral(" "));
    connect(&m_link, &DbFieldLink::reload, this, &DbDateTimeEdit::load);
    connect(&m_link, &DbFieldLink::modifiableChanged, this, [this](bool on) { setReadOnly(!on); });
    connect(&m_link, &DbFieldLink::aboutToPost, this, &DbDateTimeEdit::beforePost);
    connect(this, &QDateTimeEdit::dateTimeChanged, this, &DbDateTimeEdit::userChanged);
    setReadOnly(!m_link.canModify());
    showNull();
}

bool DbDateTimeEdit::isNull() const
{
    return dateTime() == nullStamp();
}

void DbDateTimeEdit::showNull()
{
    m_loading = true;
    setDateTime(nullStamp());
    m_loading = false;
}

void DbDateTimeEdit::setTyping(bool on)
{
    // While typing, the spin box hears nothing of its line edit: its
    // sections would move the caret and put the old value back.
    m_typing = on;
    lineEdit()->blockSignals(on);
}

void DbDateTimeEdit::load()
{
    // a value shown from the row ends what was being typed
    setTyping(false);
    const QVariant v = m_link.value();
    m_loading = true;
    if (v.isNull() || !v.isValid())
        setDateTime(nullStamp());
    else if (v.metaType().id() == QMetaType::QDate)
        setDateTime(QDateTime(v.toDate(), QTime(0, 0)));
    else
        setDateTime(v.toDateTime());
    m_loading = false;
}

void DbDateTimeEdit::userChanged(const QDateTime &value)
{
    setTyping(false);
    if (m_loading)
        return;
    QVariant out;
    if (value == nullStamp())
        out = QVariant(m_dateOnly ? QMetaType(QMetaType::QDate) : QMetaType(QMetaType::QDateTime));
    else if (m_dateOnly)
        out = value.date();
    else
        out = value;
    if (!m_link.write(out))
        load();
}

void DbDateTimeEdit::clearValue()
{
    if (isReadOnly())
        return;
    setTyping(false);
    setDateTime(nullStamp());
}

void DbDateTimeEdit::startFromToday()
{
    setDateTime(m_dateOnly ? QDateTime(QDate::currentDate(), QTime(0, 0))
                           : QDateTime(QDate::currentDate(), QTime::currentTime()));
}

QValidator::State DbDateTimeEdit::validate(QString &input, int &pos) const
{
    // typed text is read as a whole when it is taken
    if (m_typing)
        return QValidator::Intermediate;
    return QDateTimeEdit::validate(input, pos);
}

void DbDateTimeEdit::startTyping()
{
    // The row goes into editing at the first key, as with any editor, so a
    // post or a closing window finds the typed text waiting.
    if (!m_link.beginEdit())
        return;
    m_refusedText.clear();
    setTyping(true);
}

void DbDateTimeEdit::typeKey(QKeyEvent *event)
{
    // The line edit gets the key straight, past the sections: the spin box
    // hears nothing until the text is taken.
    QCoreApplication::sendEvent(lineEdit(), event);
    event->accept();
}

void DbDateTimeEdit::endTyping()
{
    setTyping(false);
    // shows the value again, replacing the typed text
    const bool wasLoading = m_loading;
    m_loading = true;
    setDateTime(dateTime());
    m_loading = wasLoading;
}

bool DbDateTimeEdit::commitTyped()
{
    return takeTyped(Refused::KeepText);
}

bool DbDateTimeEdit::takeTyped(Refused onRefusal)
{
    if (!m_typing)
        return true;
    const QString typed = lineEdit()->text();
    const DateFormat::Typed r
        = DateFormat::parseTyped(typed, !m_dateOnly, isNull() ? QDate() : dateTime().date());
    using R = DateFormat::Typed::Result;
    if (r.result == R::Value || r.result == R::Empty) {
        const QDateTime value = r.result == R::Empty ? nullStamp() : r.value;
        setTyping(false);
        if (value == dateTime())
            endTyping(); // nothing to write; the text shows the value as stored
        else
            setDateTime(value); // writes as a pick from the calendar would
        return true;
    }
    const QString kept = isNull() ? Texts::get(QStringLiteral("date.empty")) : textFromDateTime(dateTime());
    const QString id = r.result == R::TimeNotAllowed ? QStringLiteral("date.timeNotAllowed")
        : m_dateOnly                                 ? QStringLiteral("date.invalid")
                                                     : QStringLiteral("date.invalidDateTime");
    if (onRefusal == Refused::Revert)
        endTyping();
    else
        lineEdit()->selectAll();
    // the same text refused once (Enter, then leaving the field) is said once
    if (!m_refusing && typed != m_refusedText) {
        m_refusing = true;
        Dialogs::warning(window(), Texts::get(id).arg(typed.trimmed(), kept));
        m_refusing = false;
    }
    m_refusedText = onRefusal == Refused::Revert ? QString() : typed;
    return false;
}

void DbDateTimeEdit::beforePost()
{
    // a post under way stops rather than store something else than typed,
    // and says why each time
    m_refusedText.clear();
    if (m_typing && !takeTyped(Refused::KeepText)) {
        if (db::DataSet *ds = m_link.dataSet())
            db::refusePost(ds);
    }
}

void DbDateTimeEdit::keyPressEvent(QKeyEvent *event)
{
    if (isReadOnly()) {
        QDateTimeEdit::keyPressEvent(event);
        return;
    }
    const int key = event->key();
    if (m_typing) {
        switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!takeTyped(Refused::KeepText)) {
                event->accept(); // no default button for a refused entry
                return;
            }
            break;
        case Qt::Key_Escape:
            endTyping();
            event->accept();
            return;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            if (!takeTyped(Refused::KeepText)) {
                event->accept();
                return;
            }
            break;
        default:
            if (isTypedCharacter(event) || isEditingKey(event)) {
                typeKey(event);
                return;
            }
            break;
        }
        QDateTimeEdit::keyPressEvent(event);
        return;
    }

    const bool allSelected = lineEdit()->hasSelectedText()
        && lineEdit()->selectedText().trimmed() == text().trimmed();
    if ((key == Qt::Key_Delete || key == Qt::Key_Backspace) && (allSelected || isNull())) {
        clearValue();
        return;
    }
    if (isNull() && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        startFromToday();
        return;
    }
    const bool character = isTypedCharacter(event);
    if (character || key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        // Over a selection (a section, or an empty field) a fresh entry
        // starts; at the caret the shown text is edited.
        const bool fresh = character && (isNull() || lineEdit()->hasSelectedText());
        startTyping();
        if (m_typing) {
            if (fresh)
                lineEdit()->clear();
            typeKey(event);
            return;
        }
    }
    QDateTimeEdit::keyPressEvent(event);
}

void DbDateTimeEdit::focusOutEvent(QFocusEvent *event)
{
    if (m_typing) {
        const Qt::FocusReason reason = event->reason();
        if (m_refusing || reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) {
            // a menu, the calendar, another program or the message itself:
            // the typed text waits
            QCoreApplication::sendEvent(lineEdit(), event);
            QWidget::focusOutEvent(event);
            return;
        }
        takeTyped(Refused::Revert);
    }
    QDateTimeEdit::focusOutEvent(event);
}

bool DbDateTimeEdit::focusNextPrevChild(bool next)
{
    if (m_typing) {
        if (!takeTyped(Refused::KeepText))
            return true;
        return QWidget::focusNextPrevChild(next);
    }
    return QDateTimeEdit::focusNextPrevChild(next);
}

void DbDateTimeEdit::stepBy(int steps)
{
    if (m_typing && !takeTyped(Refused::KeepText))
        return;
    if (isNull() && !isReadOnly()) {
        startFromToday();
        return;
    }
    QDateTimeEdit::stepBy(steps);
}

} // namespace ui
