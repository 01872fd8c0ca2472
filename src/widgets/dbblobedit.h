#pragma once

#include "dbfieldlink.h"

#include <QFrame>
#include <QLineEdit>

class QAction;
class QPlainTextEdit;

namespace ui {

class MemoPopup;

// A one-line editor for a long text: it shows the text's first line, and its
// button (or F4, Alt+Down) opens a pop-up memo under it where the whole text
// is edited. Ctrl+Enter or the pop-up's OK stores it; Esc or Cancel leaves
// the text as it was. Bound to a field, or unbound (plainText()).
class DbBlobEdit : public QLineEdit, public DbFieldEditor
{
    Q_OBJECT

public:
    explicit DbBlobEdit(QWidget *parent = nullptr);
    DbBlobEdit(db::DataSource *source, const QString &field, QWidget *parent = nullptr);

    // The whole text (the line shows only its beginning).
    QString plainText() const { return m_text; }
    void setPlainText(const QString &text);

    // Opens the pop-up under the editor (nullptr when it may not change).
    MemoPopup *showPopup();
    QAction *popupButton() const { return m_button; }

signals:
    void plainTextChanged(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void load();
    void show(const QString &text);

    QString m_text;
    QAction *m_button = nullptr;
};

// The pop-up of a DbBlobEdit: a memo with OK and Cancel.
class MemoPopup : public QFrame
{
    Q_OBJECT

public:
    MemoPopup(QWidget *editor, const QString &text);
    QPlainTextEdit *memo() const { return m_memo; }
    void accept();

signals:
    void accepted(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    QPlainTextEdit *m_memo;
};

} // namespace ui
