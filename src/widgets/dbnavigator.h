#pragma once

#include "db/datasource.h"

#include <QHash>
#include <QPointer>
#include <QVariantList>
#include <QWidget>

class QLabel;
class QToolButton;

namespace ui {

// A row of buttons that moves through and edits a data set. Which buttons show
// is a flag set; their hints default to the "nav.*" texts. Enabled states
// follow the data set (post and cancel only while editing, edit and delete not
// on an empty set, first and prior not on the first row...). A window can take
// over a button: buttonClicked is emitted first, and a handler that sets
// `handled` stops the default action.
class DbNavigator : public QWidget
{
    Q_OBJECT

public:
    enum Button {
        First = 0x1, PriorPage = 0x2, Prior = 0x4, Next = 0x8, NextPage = 0x10, Last = 0x20,
        Insert = 0x40, Append = 0x80, Delete = 0x100, Edit = 0x200, Post = 0x400, Cancel = 0x800,
        Refresh = 0x1000, BookmarkSave = 0x2000, BookmarkGoto = 0x4000, Filter = 0x8000,
    };
    Q_DECLARE_FLAGS(Buttons, Button)
    Q_FLAG(Buttons)

    static constexpr int ButtonCount = 16;
    static Buttons movementButtons() { return {First, PriorPage, Prior, Next, NextPage, Last}; }
    static Buttons editingButtons() { return {Insert, Delete, Edit, Post, Cancel}; }
    static Buttons allButtons() { return Buttons(0xFFFF); }

    explicit DbNavigator(QWidget *parent = nullptr);
    explicit DbNavigator(db::DataSource *source, QWidget *parent = nullptr);

    void setDataSource(db::DataSource *source);
    db::DataSource *dataSource() const { return m_source; }
    db::DataSet *dataSet() const;

    void setVisibleButtons(Buttons buttons);
    Buttons visibleButtons() const { return m_visible; }
    void setButtonVisible(Button button, bool visible);

    // A window's own veto on a button (e.g. no edit on the administrator's
    // row); the button is enabled when allowed and the data set allows it.
    void setButtonAllowed(Button button, bool allowed);
    bool isButtonAllowed(Button button) const { return !m_disallowed.testFlag(button); }

    void setHint(Button button, const QString &hint);
    QString hint(Button button) const;
    // Hints in the button order First ... Filter; empty entries keep the default.
    void setHints(const QStringList &hints);

    // Delete asks ui::Texts "grid.deleteRecord" first when on (default off).
    void setConfirmDelete(bool on) { m_confirmDelete = on; }
    bool confirmDelete() const { return m_confirmDelete; }
    void setDeleteQuestion(const QString &text) { m_deleteQuestion = text; }

    // Rows moved by prior page / next page (default 10).
    void setPageSize(int rows) { m_pageSize = qMax(1, rows); }
    int pageSize() const { return m_pageSize; }

    // The counter at the right end: "[RecordIndex] / [RecordCount]" filled in.
    void setInfoPanelVisible(bool on);
    bool isInfoPanelVisible() const;
    void setInfoFormat(const QString &format);
    QString infoText() const;

    QToolButton *button(Button button) const;
    // Runs a button as a click would (hook, then the default action).
    void click(Button button);
    bool hasBookmark() const { return m_bookmarkSet; }

    static QString hintId(Button button);

signals:
    // Before the default action; set handled to skip it.
    void buttonClicked(ui::DbNavigator::Button button, bool &handled);
    // After the default action of a button has run.
    void buttonDone(ui::DbNavigator::Button button);
    void filterRequested();

private:
    void attach();
    void updateState();
    void runDefault(Button button);
    // The grid's order when it shows the rows reordered, else nullptr.
    const db::RowOrder *screenOrder() const;
    // First/prior/next/last... along that order; false without one.
    bool moveInScreenOrder(Button button);
    void saveBookmark();
    void gotoBookmark();
    static int indexOf(Button button);

    QPointer<db::DataSource> m_source;
    QPointer<db::DataSet> m_dataSet;
    QToolButton *m_buttons[ButtonCount] = {};
    QHash<int, QString> m_hints;
    QLabel *m_info = nullptr;
    QString m_infoFormat;
    Buttons m_visible;
    Buttons m_disallowed;
    bool m_confirmDelete = false;
    QString m_deleteQuestion;
    int m_pageSize = 10;
    bool m_bookmarkSet = false;
    QVariantList m_bookmarkKey;
    QStringList m_bookmarkFields;
    int m_bookmarkRow = -1;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(DbNavigator::Buttons)

} // namespace ui
