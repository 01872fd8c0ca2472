#pragma once

#include <QDialog>
#include <QString>
#include <QtGlobal>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Shown before the program ends after the third wrong password.
inline const QString HaromRosszProbalkozasUzenet =
    QStringLiteral("Háromszor hibás felhasználói nevet vagy jelszót adott meg, ezért a program kilép!");

// The log-in window. In log-in mode it re-creates the administrator, asks for
// a name and a password (three attempts), optionally the administrator's
// password as a second step, applies the user's rights to the main window's
// actions and fills the current user. "Mégse", Escape and the third failure
// leave with felhasznalo_azon = -1, which ends the program. In splash mode it
// only shows the picture and the program name.
class TBejelentkezesForm : public QDialog
{
    Q_OBJECT
public:
    TBejelentkezesForm(QWidget *AOwner, bool BNoLoginOnlySplashScreen);

    void ProgramNevBeallit(const QString &szoveg);

    // Checks the two edits against the users table; true when the user is in.
    bool BejelentkezesEllenoriz();

    bool NoLoginOnlySplashScreen() const { return m_noLoginOnlySplashScreen; }
    // The attempt the next failure counts as (1 after creation).
    quint8 Probalkozas() const { return m_probalkozas; }

    QFrame *GrNagyKeret = nullptr;
    QLabel *ImageLogo = nullptr;
    QLabel *IdegenLogo = nullptr; // the installation's own logo, when it has one
    QLabel *LabelKeszitette = nullptr;
    QLabel *LabelWeb = nullptr;
    QLabel *LabelProgramNev = nullptr;
    QGroupBox *GroupBoxBejelentkezes = nullptr;
    QGroupBox *GroupBoxFelhasznalo = nullptr;
    QGroupBox *GroupBoxJelszo = nullptr;
    QLineEdit *EditFelhasznalo = nullptr;
    QLineEdit *EditJelszo = nullptr;
    QPushButton *RendbenGomb = nullptr;
    QPushButton *ErvenytelenitGomb = nullptr;
    QPushButton *ButtonHelp = nullptr;
    QPushButton *ElsoLepesToNegyesLepesGomb = nullptr;
    QPlainTextEdit *MemoLeiras = nullptr;
    QPushButton *GombFelhSzerzBezar = nullptr;
    QLabel *LabelUzenet = nullptr;

public slots:
    void RendbenGombClick();
    void ErvenytelenitGombClick();
    void ButtonHelpClick();
    void LabelWebClick();
    void ElsoLepesToNegyesLepesGombClick();
    void GombFelhSzerzBezarClick();
    // Any other way of closing counts as "Mégse".
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Epit();
    void FormCreate();
    void FormShow();
    bool FormKeyDown(int key);
    void IdegenLogoBetolt();
    void BelepesUtanFoablak();

    bool m_noLoginOnlySplashScreen = false;
    quint8 m_probalkozas = 1;
};
