/*
 * Limits a line edit by character count through a private validator kept on the edit, instead of
 * through the edit's own maximum length. limitLength installs or updates that validator, and
 * limitToField takes the limit from a data set's text field. The last refusal text is kept in a
 * dynamic property for lastLengthRefusal.
 */
#include "lengthlimit.h"

#include "db/dataset.h"
#include "texts.h"

#include <QApplication>
#include <QLineEdit>
#include <QToolTip>
#include <QValidator>

#include <climits>

namespace ui {

namespace {

constexpr char kRefusalProperty[] = "fumaro_lengthRefusal";

class LengthValidator : public QValidator
{
public:
    LengthValidator(int limit, QLineEdit *edit) : QValidator(edit), m_limit(limit), m_edit(edit) {}
    void setLimit(int limit) { m_limit = limit; }
    int limit() const { return m_limit; }

    // Invalid makes the edit undo a keystroke or a paste; a value set from
    // code stays whole either way (the edit only notes it as not acceptable).
    State validate(QString &input, int &) const override
    {
        // When the text is within the limit in UTF-16 units, it is accepted without counting;
        // otherwise db::characterCount decides.
        if (m_limit <= 0 || input.size() <= m_limit)
            return Acceptable;
        const qsizetype chars = db::characterCount(input);
        if (chars <= m_limit)
            return Acceptable;
        const QString text = tr_("edit.tooLong").arg(m_limit).arg(chars);
        // Stored even when the edit lacks focus, so a refusal can be read later.
        m_edit->setProperty(kRefusalProperty, text);
        if (m_edit->hasFocus()) {
            QApplication::beep();
            QToolTip::showText(m_edit->mapToGlobal(QPoint(0, m_edit->height())), text, m_edit);
        }
        return Invalid;
    }

private:
    int m_limit;
    QLineEdit *m_edit;
};

} // namespace

void limitLength(QLineEdit *edit, int characters)
{
    if (!edit)
        return;
    edit->setMaxLength(INT_MAX);
    // An edit limited before gets its validator's limit changed, never a second validator. A limit
    // of 0 or less then lets everything through.
    if (auto *own = dynamic_cast<LengthValidator *>(const_cast<QValidator *>(edit->validator()))) {
        own->setLimit(characters);
        return;
    }
    if (edit->validator() || characters <= 0)
        return;
    edit->setValidator(new LengthValidator(characters, edit));
}

void limitToField(QLineEdit *edit, const db::DataSet *dataSet, const QString &field)
{
    int limit = 0;
    if (dataSet && dataSet->hasField(field)) {
        const db::FieldDef &f = dataSet->field(dataSet->fieldIndex(field));
        // Only text fields with a positive size give a limit. Every other case passes 0, which
        // lifts any limit.
        if (f.type.id() == QMetaType::QString && f.size > 0)
            limit = f.size;
    }
    limitLength(edit, limit);
}

int lengthLimit(const QLineEdit *edit)
{
    if (!edit)
        return 0;
    if (const auto *own = dynamic_cast<const LengthValidator *>(edit->validator()); own && own->limit() > 0)
        return own->limit();
    // Without a positive own limit this is the edit's maximum length, which limitLength sets to
    // INT_MAX.
    return edit->maxLength();
}

QString lastLengthRefusal(const QLineEdit *edit)
{
    return edit ? edit->property(kRefusalProperty).toString() : QString();
}

} // namespace ui
