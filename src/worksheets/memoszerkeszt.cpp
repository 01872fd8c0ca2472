/*
 * A modal editor for one memo column of a data source, with a navigator for edit, post and cancel
 * and a close button. The constructor is private, so Megnyit is the only way to open it. Megnyit
 * builds the window on its own stack and records it in AktivSzerkeszto until exec returns, which
 * keeps a single editor at a time. Closing goes through reject, which offers to save only an edit
 * that began inside the editor.
 */
#include "worksheets/memoszerkeszt.h"

#include "db/dataset.h"
#include "db/datasource.h"
#include "widgets/closingguard.h"
#include "widgets/dbmemoedit.h"
#include "widgets/dbnavigator.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// A QPointer becomes null when the form on Megnyit's stack is destroyed after exec, so the next
// call builds a new editor.
QPointer<TMemoSzerkesztForm> AktivSzerkeszto;

} // namespace

// When forras is null, m_adatok stays null and reject closes without asking anything.
TMemoSzerkesztForm::TMemoSzerkesztForm(const QString &felirat, const QString &mezo, db::DataSource *forras,
                                       QWidget *szulo)
    : QDialog(szulo), m_adatok(forras ? forras->dataSet() : nullptr)
{
    setObjectName(QStringLiteral("MemoSzerkesztForm"));
    setWindowTitle(felirat);
    setModal(true);
    // Recorded before the memo edit exists, so that reject can tell the caller's edit apart from
    // one begun here.
    m_szerkesztettNyitaskor = m_adatok && m_adatok->isEditing();

    auto *fo = new QVBoxLayout(this);
    Memo = new ui::DbMemoEdit(forras, mezo);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    fo->addWidget(Memo, 1);

    auto *also = new QHBoxLayout;
    Navigator = new ui::DbNavigator(forras);
    Navigator->setObjectName(QStringLiteral("Navigator"));
    Navigator->setVisibleButtons(ui::DbNavigator::Edit | ui::DbNavigator::Post | ui::DbNavigator::Cancel);
    also->addWidget(Navigator);
    also->addStretch(1);
    BezarGomb = new QPushButton(QStringLiteral("  Bezár"));
    BezarGomb->setObjectName(QStringLiteral("BezarGomb"));
    BezarGomb->setAutoDefault(false);
    connect(BezarGomb, &QPushButton::clicked, this, &TMemoSzerkesztForm::reject);
    also->addWidget(BezarGomb);
    fo->addLayout(also);
}

void TMemoSzerkesztForm::reject()
{
    // An edit begun here is offered for saving; one that was open before the
    // editor came up belongs to the caller's window and stays as it is.
    if (m_adatok && !m_szerkesztettNyitaskor) {
        // When release answers false, the function returns and the window stays open.
        ui::ClosingGuard orseg(this);
        orseg.add(m_adatok, QStringLiteral("A megjegyzés szerkesztési üzemmódban maradt.\r\nMentsem a változtatásokat?"));
        if (!orseg.release())
            return;
    }
    QDialog::reject();
}

TMemoSzerkesztForm *TMemoSzerkesztForm::Aktiv()
{
    return AktivSzerkeszto;
}

void TMemoSzerkesztForm::Megnyit(const QString &felirat, const QString &mezo, db::DataSource *forras, int magassag,
                                 int szelesseg, QWidget *szulo)
{
    if (AktivSzerkeszto) {
        AktivSzerkeszto->raise();
        AktivSzerkeszto->activateWindow();
        return;
    }
    TMemoSzerkesztForm f(felirat, mezo, forras, szulo);
    // While exec runs, Aktiv returns this form.
    AktivSzerkeszto = &f;
    // The height counts only together with a non-zero width: Megnyit(..., 300, 0) still opens at
    // 524 x 384.
    if (szelesseg != 0)
        f.resize(szelesseg, magassag);
    else
        f.resize(524, 384);
    // Centred on the parent's screen, or on the primary screen without a parent. If neither screen
    // exists, the position is left unchanged.
    if (QScreen *kepernyo = szulo ? szulo->screen() : QGuiApplication::primaryScreen()) {
        QRect r(QPoint(), f.size());
        r.moveCenter(kepernyo->availableGeometry().center());
        f.move(r.topLeft());
    }
    f.Memo->setFocus();
    f.exec();
}
