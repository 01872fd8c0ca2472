#pragma once

#include "dbfieldlink.h"

#include <QDateTimeEdit>

namespace ui {

// Date and time editor bound to a field, shown as "yyyy.MM.dd. HH:mm". A NULL
// value shows an empty editor; Delete or Backspace over the whole text (or
// clearValue()) writes NULL; the arrow keys from an empty editor start from
// today.
// Typed text is read as a whole (DateFormat::parseTyped), not section by
// section: the first key over a selection starts a fresh entry, a key at the
// caret edits the shown text. It is taken with Enter, Tab, on leaving the
// field and before the bound data set posts; what cannot be read is refused
// with a message and the field shows its stored value again (a post stops,
// keeping the typed text for correcting).
class DbDateTimeEdit : public QDateTimeEdit, public DbFieldEditor
{
    Q_OBJECT

public:
    explicit DbDateTimeEdit(QWidget *parent = nullptr);
    DbDateTimeEdit(db::DataSource *source, const QString &field, QWidget *parent = nullptr);

    bool isNull() const;
    // Empties the editor and writes NULL (as the user would).
    void clearValue();
    // True while typed text waits to be taken.
    bool isTyping() const { return m_typing; }
    // Takes the typed text; false when it was refused (the message is shown).
    bool commitTyped();

    QValidator::State validate(QString &input, int &pos) const override;

protected:
    DbDateTimeEdit(bool dateOnly, QWidget *parent);
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void stepBy(int steps) override;

private:
    enum class Refused { Revert, KeepText };
    void load();
    void showNull();
    void startFromToday();
    void userChanged(const QDateTime &value);
    bool takeTyped(Refused onRefusal);
    void startTyping();
    void setTyping(bool on);
    void endTyping();
    void typeKey(QKeyEvent *event);
    void beforePost();

    bool m_dateOnly = false;
    bool m_loading = false;
    bool m_typing = false;
    bool m_refusing = false;
    QString m_refusedText;
};

} // namespace ui
