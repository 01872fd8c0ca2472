#pragma once

#include "db/datasource.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

class QWidget;

namespace ui {

// The binding every data-aware editor shares: a data source and a field name.
// It tells the editor when to show the current value again (after a move,
// refresh, post, cancel or another control's change) and whether the user may
// change it, and writes the user's value into the data set's buffer.
// Without a data source the editor is unbound: it keeps the value the user or
// the code gave it, may be changed unless read-only, and is never reloaded.
class DbFieldLink : public QObject
{
    Q_OBJECT

public:
    explicit DbFieldLink(QObject *parent = nullptr);

    void setDataSource(db::DataSource *source);
    db::DataSource *dataSource() const { return m_source; }
    db::DataSet *dataSet() const;
    void setField(const QString &field);
    QString field() const { return m_field; }
    bool isBound() const { return m_source != nullptr; }

    // The editor's own read-only switch, on top of what the data set allows.
    void setReadOnly(bool on);
    bool isReadOnly() const { return m_readOnly; }

    // True when the data set is open, has the field and a current row.
    bool hasValue() const;
    QVariant value() const;
    // The field's description, or nullptr when it is not there.
    const db::FieldDef *fieldDef() const;
    // The value type the field stores (invalid when unknown).
    int fieldType() const;

    // Whether the user may change the value now: the data set is editing, or
    // browsing with automatic editing on; unbound, unless read-only.
    bool canModify() const;
    // Starts the edit where allowed and stores the value; false when it could
    // not (nothing is written then). The editor is not told to reload by its
    // own write.
    bool write(const QVariant &value);
    // Starts the edit where allowed without writing anything (an editor
    // whose typed text is taken later); false when it could not.
    bool beginEdit();

    // Value as text for display ("yyyy.MM.dd." for dates, numbers as plain
    // digits with the decimal comma): what an editor shows to be typed over.
    static QString displayText(const QVariant &value);
    // The current value as the field shows it (its format, money mask).
    QString shownText() const;
    // The field's alignment (numbers right), AlignLeft when unbound.
    Qt::Alignment alignment() const;

    // True when only the missing edit keeps the value from being changed: the
    // row is there and may be edited, but is not, and typing does not start it.
    bool waitsForEdit() const;
    // Keys typed into the editor while it waits for the edit are not lost
    // without a word: a beep and the status bar say what to press.
    void watchTyping(QWidget *editor);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    // Show value() again.
    void reload();
    // canModify() may have changed.
    void modifiableChanged(bool modifiable);
    // A key was typed while the value waited for the edit.
    void typingNeedsEdit();
    // The data set is about to post: write what is still typed, or refuse
    // the post (DataSet::refusePost).
    void aboutToPost();

private:
    void attach();
    void emitReload();
    void emitModifiable();

    QPointer<db::DataSource> m_source;
    QPointer<db::DataSet> m_dataSet;
    QString m_field;
    bool m_readOnly = false;
    bool m_writing = false;
};

// What every data-aware editor forwards to its link, said once: the editors
// inherit it beside their Qt widget (class DbTextEdit : public QLineEdit,
// public DbFieldEditor). Without setDataSource() they work unbound.
class DbFieldEditor
{
public:
    void setDataSource(db::DataSource *source) { m_link.setDataSource(source); }
    db::DataSource *dataSource() const { return m_link.dataSource(); }
    void setField(const QString &field) { m_link.setField(field); }
    QString field() const { return m_link.field(); }
    // Read-only on top of what the data set allows.
    void setReadOnlyField(bool on) { m_link.setReadOnly(on); }
    bool isBound() const { return m_link.isBound(); }
    DbFieldLink &link() { return m_link; }
    const DbFieldLink &link() const { return m_link; }

protected:
    DbFieldEditor() = default;
    ~DbFieldEditor() = default;

    DbFieldLink m_link;
};

} // namespace ui
