/*
 * Routes message boxes, file dialogs and URL opening through one static State. In test mode
 * nothing is shown: messages and URLs are recorded, questions are answered by the installed
 * handler, and file dialogs return queued answers in order. Otherwise a QMessageBox, a non-native
 * QFileDialog or QDesktopServices does the work.
 */
#include "dialogs.h"
#include "texts.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QPushButton>

namespace ui {

namespace {

struct State {
    bool testMode = false;
    Dialogs::QuestionHandler handler;
    QStringList fileAnswers;
    QList<Dialogs::Message> messages;
    QList<QUrl> urls;
};

// One State per process, created on first use and shared by every Dialogs call.
State &state()
{
    static State s;
    return s;
}

// Each file dialog takes one queued answer; once the queue is empty an empty string comes back, as
// a cancelled dialog would give.
QString takeFileAnswer()
{
    State &s = state();
    return s.fileAnswers.isEmpty() ? QString() : s.fileAnswers.takeFirst();
}

// Recorded in tests; shown otherwise. Returns true for Yes/OK.
bool show(QWidget *parent, Dialogs::Kind kind, const QString &title, const QString &text,
          bool defaultYes = false)
{
    State &s = state();
    const Dialogs::Message m{kind, title, text};
    if (s.testMode) {
        s.messages << m;
        if (kind == Dialogs::Kind::Question)
            return s.handler ? s.handler(m) : defaultYes;
        return true;
    }
    // With no parent the box is parented to the active window, if there is one.
    QMessageBox box(parent ? parent : QApplication::activeWindow());
    box.setWindowTitle(title);
    box.setText(text);
    switch (kind) {
    case Dialogs::Kind::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case Dialogs::Kind::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case Dialogs::Kind::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case Dialogs::Kind::Question: {
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.button(QMessageBox::Yes)->setText(tr_("dialog.yes"));
        box.button(QMessageBox::No)->setText(tr_("dialog.no"));
        box.setDefaultButton(defaultYes ? QMessageBox::Yes : QMessageBox::No);
        // Questions return here with the user's choice; the other kinds fall through to a plain
        // exec.
        return box.exec() == QMessageBox::Yes;
    }
    }
    box.exec();
    return true;
}

} // namespace

void Dialogs::info(QWidget *parent, const QString &text, const QString &title)
{
    show(parent, Kind::Information, title.isEmpty() ? QApplication::applicationDisplayName() : title, text);
}

void Dialogs::warning(QWidget *parent, const QString &text, const QString &title)
{
    show(parent, Kind::Warning, title.isEmpty() ? tr_("dialog.warningTitle") : title, text);
}

void Dialogs::noData(QWidget *parent)
{
    warning(parent, tr_("dialog.noData"));
}

void Dialogs::error(QWidget *parent, const QString &text)
{
    // The prefix text is joined to the message directly, with nothing added between.
    show(parent, Kind::Error, tr_("dialog.errorTitle"), tr_("dialog.errorPrefix") + text);
}

bool Dialogs::question(QWidget *parent, const QString &text, const QString &title, bool defaultYes)
{
    return show(parent, Kind::Question, title.isEmpty() ? tr_("dialog.questionTitle") : title, text, defaultYes);
}

QString Dialogs::openFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    if (state().testMode)
        return takeFileAnswer();
    return QFileDialog::getOpenFileName(parent, caption, dir, filter, nullptr, QFileDialog::DontUseNativeDialog);
}

QString Dialogs::saveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    if (state().testMode)
        return takeFileAnswer();
    return QFileDialog::getSaveFileName(parent, caption, dir, filter, nullptr, QFileDialog::DontUseNativeDialog);
}

QString Dialogs::existingDirectory(QWidget *parent, const QString &caption, const QString &dir)
{
    if (state().testMode)
        return takeFileAnswer();
    return QFileDialog::getExistingDirectory(parent, caption, dir,
                                             QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
}

bool Dialogs::openUrl(const QUrl &url)
{
    if (state().testMode) {
        state().urls << url;
        return true;
    }
    return QDesktopServices::openUrl(url);
}

void Dialogs::setTestMode(QuestionHandler handler)
{
    state().testMode = true;
    // No function in this file switches test mode back off.
    state().handler = std::move(handler);
}

void Dialogs::setFileAnswers(const QStringList &answers) { state().fileAnswers = answers; }
bool Dialogs::isTestMode() { return state().testMode; }
QList<Dialogs::Message> Dialogs::messages() { return state().messages; }
QList<QUrl> Dialogs::openedUrls() { return state().urls; }

// Recorded messages, URLs and pending file answers are emptied; test mode and the handler stay as
// they are.
void Dialogs::clear()
{
    state().messages.clear();
    state().urls.clear();
    state().fileAnswers.clear();
}

} // namespace ui
