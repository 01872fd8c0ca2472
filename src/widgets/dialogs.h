#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class QWidget;

namespace ui {

// Every message box, file dialog and "open with the default program" goes
// through here, so that window tests can answer them and read what was said.
class Dialogs
{
public:
    enum class Kind { Information, Warning, Error, Question };

    struct Message {
        Kind kind;
        QString title;
        QString text;
    };

    // Plain information with one OK button.
    static void info(QWidget *parent, const QString &text, const QString &title = {});
    // Warning icon, one OK button ("Figyelmeztetés" unless told otherwise).
    static void warning(QWidget *parent, const QString &text, const QString &title = {});
    // The warning "Nincs adat!".
    static void noData(QWidget *parent);
    // "Hiba:" followed by the message.
    static void error(QWidget *parent, const QString &text);
    // Yes/No question titled "Kérdés" unless told otherwise; true for Yes.
    static bool question(QWidget *parent, const QString &text, const QString &title = {},
                         bool defaultYes = false);

    static QString openFileName(QWidget *parent, const QString &caption, const QString &dir = {},
                                const QString &filter = {});
    static QString saveFileName(QWidget *parent, const QString &caption, const QString &dir = {},
                                const QString &filter = {});
    static QString existingDirectory(QWidget *parent, const QString &caption, const QString &dir = {});

    // Opens a file, folder or web address with the system's default handler.
    static bool openUrl(const QUrl &url);

    // --- for tests -------------------------------------------------------
    // With a handler installed nothing is shown: questions are answered by the
    // handler (true = Yes) and every message is recorded.
    using QuestionHandler = std::function<bool(const Message &)>;
    static void setTestMode(QuestionHandler handler);
    static void setFileAnswers(const QStringList &answers); // taken one per file dialog
    static bool isTestMode();
    static QList<Message> messages();
    static QList<QUrl> openedUrls();
    static void clear();
};

} // namespace ui
