#pragma once

// The long-remark editor: one memo column of a data source in a window of
// its own, with a navigator offering edit, post and cancel.

#include <QDialog>
#include <QPointer>

namespace db {
class DataSet;
class DataSource;
}
namespace ui {
class DbMemoEdit;
class DbNavigator;
}

class TMemoSzerkesztForm : public QDialog
{
    Q_OBJECT

public:
    // Shows the editor modally at the centre of the screen. A width other
    // than 0 sizes the window (with the height); otherwise it keeps 524 x 384.
    // Only one editor exists at a time: a second call while one is open
    // brings that one forward.
    static void Megnyit(const QString &felirat, const QString &mezo, db::DataSource *forras, int magassag = 0,
                        int szelesseg = 0, QWidget *szulo = nullptr);

    // The editor that is open now, or null (tests drive it through this).
    static TMemoSzerkesztForm *Aktiv();

    ui::DbMemoEdit *Memo = nullptr;
    ui::DbNavigator *Navigator = nullptr;
    QPushButton *BezarGomb = nullptr;

protected:
    // "  Bezár", Esc and the close box all come here.
    void reject() override;

private:
    TMemoSzerkesztForm(const QString &felirat, const QString &mezo, db::DataSource *forras, QWidget *szulo);

    QPointer<db::DataSet> m_adatok;
    bool m_szerkesztettNyitaskor = false;
};
