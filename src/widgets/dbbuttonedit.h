#pragma once

#include "dbtextedit.h"

#include <QIcon>
#include <QList>

class QAction;

namespace ui {

// A bound text editor with an ellipsis button at its right end and optional
// further buttons; pressing one emits buttonClicked with its index (0 = ellipsis).
class DbButtonEdit : public DbTextEdit
{
    Q_OBJECT

public:
    explicit DbButtonEdit(QWidget *parent = nullptr);
    DbButtonEdit(db::DataSource *source, const QString &field, QWidget *parent = nullptr);

    // Adds a button; returns its index.
    int addButton(const QString &text, const QString &hint = {}, const QIcon &icon = {});
    int buttonCount() const { return int(m_buttons.size()); }
    QAction *button(int index) const { return m_buttons.value(index); }
    // Hides the text part: the editor is then only a button holder (read-only).
    void setTextEditable(bool on);

signals:
    void buttonClicked(int index);

private:
    QList<QAction *> m_buttons;
};

} // namespace ui
