#include "dbdatetimeedit.h"

#include "dateformat.h"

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
    setDisplayFormat(dateOnly ? DateFormat::shortFormat() : DateFormat::shortFormat() + QStringLiteral(" HH:mm"));
    setCalendarPopup(true);
    setMinimumDateTime(nullStamp());
    setSpecialValueText(QStringLiteral(" "));
    connect(&m_link, &DbFieldLink::reload, this, &DbDateTimeEdit::load);
    connect(&m_link, &DbFieldLink::modifiableChanged, this, [this](bool on) { setReadOnly(!on); });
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

void DbDateTimeEdit::load()
{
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
    setDateTime(nullStamp());
}

void DbDateTimeEdit::startFromToday()
{
    setDateTime(m_dateOnly ? QDateTime(QDate::currentDate(), QTime(0, 0))
                           : QDateTime(QDate::currentDate(), QTime::currentTime()));
}

void DbDateTimeEdit::keyPressEvent(QKeyEvent *event)
{
    if (!isReadOnly()) {
        const int key = event->key();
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
        if (isNull() && !event->text().isEmpty() && event->text().at(0).isDigit()) {
            startFromToday();
            setSelectedSection(sectionAt(0));
        }
    }
    QDateTimeEdit::keyPressEvent(event);
}

void DbDateTimeEdit::stepBy(int steps)
{
    if (isNull() && !isReadOnly()) {
        startFromToday();
        return;
    }
    QDateTimeEdit::stepBy(steps);
}

} // namespace ui
