#pragma once

#include <QDialog>

#include <functional>

class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace db {
class DataSource;
}
namespace ui {
class DbTextEdit;
}

// Asks for one value of a kind: a new password (with the old one and a
// repetition), a date, a date range or a text field of a data set. Each mode
// shows only its own editor group; the caller reads the editors after the
// modal run when Rendben() is true.
class TEgyMezoSzerkesztForm : public QDialog
{
    Q_OBJECT

public:
    // Tells whether the typed old password (trimmed) is the stored one. The
    // caller compares it with the stored encrypted value, so the dialog never
    // holds the password itself.
    using RegiJelszoEllenorzo = std::function<bool(const QString &regiJelszo)>;

    explicit TEgyMezoSzerkesztForm(QWidget *parent = nullptr);
    ~TEgyMezoSzerkesztForm() override;

    void PassWordBeallit(const QString &capt, RegiJelszoEllenorzo rj);
    // The longest new password the store takes, in UTF-8 bytes (0: no limit).
    // A longer one is refused with a message saying the limit.
    void JelszoMaxHossz(int bajt) { m_jelszoMaxBajt = bajt; }
    void DateEditBeallit(const QString &capt);
    void DateEditTolIgBeallit(const QString &capt);
    void Db_SzovegBeallit(const QString &capt, db::DataSource *dt, const QString &F);
    void CsakKilepesGombLatszik(const QString &GombCaption);

    // True when the dialog was closed by accepting it.
    bool Rendben() const { return m_rendben; }
    // The new password of an accepted password change, trimmed.
    QString UjJelszo() const;
    bool JelszoValtoztatasMod() const { return m_jelszoMod; }

    QLineEdit *TextEdit1 = nullptr; // " Jelszó"
    QLineEdit *TextEdit2 = nullptr; // " Jelszó még egyszer "
    QLineEdit *TextEdit3 = nullptr; // " Régi jelszó "
    QDateEdit *DateEdit = nullptr;
    QDateEdit *DateEditTol = nullptr;
    QDateEdit *DateEditIg = nullptr;
    ui::DbTextEdit *DbTextEdit = nullptr;
    QPushButton *KivalasztGomb = nullptr;
    QPushButton *ErvenytelenitGomb = nullptr;

    QGroupBox *GrTextEdit1 = nullptr;
    QGroupBox *GrTextEdit2 = nullptr;
    QGroupBox *GrTextEdit3 = nullptr;
    QWidget *GrDateEdit = nullptr;
    QWidget *GrDateEditTolIg = nullptr;
    QWidget *GrDbTextEdit = nullptr;

    void KivalasztGombClick();
    void ErvenytelenitGombClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void reject() override;

private:
    void ModKezd(const QString &capt);
    void JelszoModVege();
    bool Ervenyes();

    QGroupBox *m_keret = nullptr;
    bool m_rendben = false;
    bool m_jelszoMod = false;
    int m_jelszoMaxBajt = 0;
    RegiJelszoEllenorzo m_regiJelszoEllenorzo;
};
