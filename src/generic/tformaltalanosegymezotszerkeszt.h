#pragma once

#include "widgets/layoutform.h"

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>


class QPushButton;

namespace db {
class DataSource;
}

// The control kinds of UjEditor; the value is the kind's place in the list.
enum TLayoutElemek {
    iLe_Ures,
    iLe_EditBox,
    iLe_Memo,
    iLe_CheckBox,
    iLe_ListBox,
    iLe_DateEdit,
    iLe_DbDateEdit,
    iLe_Label,
    iLe_SpinEdit,
    iLe_CalcEdit,
    iLe_RadioGroup,
    iLe_CheckListBox,
    iLe_RichEdit,
    iLe_Button,
    iLe_ButtonEdit,
    iLe_DbLabel,
    iLe_DBNavigator,
    iLe_DbTextEdit,
    iLe_DbCalcEdit,
    iLe_DbMemo,
    iLe_DbCheckBox,
    iLe_DbImage,
    iLe_DBButtonEdit,
    iLe_DbColorComboBox,
};

enum class TLayoutIrany { Vizszintes, Fuggoleges };

// An empty modal dialog that its callers fill at run time: a flexible area
// (LayoutControlGroupRugalmasTerulet) over a row with "  Rendben" and
// " Mégsem ". Controls are found by the names their callers gave them.
// A dialog serves one question: controls are never removed, so the shared
// instance is released after each use (FormAltalanosEgyMezotSzerkesztElenged)
// and made anew by the next caller.
class TFormAltalanosEgyMezotSzerkeszt : public QDialog
{
    Q_OBJECT

public:
    explicit TFormAltalanosEgyMezotSzerkeszt(QWidget *parent = nullptr);
    ~TFormAltalanosEgyMezotSzerkeszt() override;

    static inline const QString RugalmasTerulet = QStringLiteral("LayoutControlGroupRugalmasTerulet");
    static inline const QString AlsoCsoport = QStringLiteral("LayoutGroupAlso");

    // When true, Enter does not close the dialog.
    bool EnterreNeLepjenKi = false;
    // The dialog whose groups CreateCsoport and UjEditor fill; empty means this one.
    QPointer<TFormAltalanosEgyMezotSzerkeszt> FormAltalanosEgyMezotSzerkesztKULSO_FORM;
    // When 1, "  Rendben" does nothing.
    quint8 BelsoStatusz = 0;

    // The button tags after the modal run: "  Rendben" 1 and " Mégsem " 0 when accepted.
    int KivalasztGombTag = 0;
    int ErvenytelenitGombTag = 0;
    bool Elfogadva() const { return KivalasztGombTag == 1; }

    ui::LayoutForm *LayoutControl() const { return m_layout; }
    QPushButton *KivalasztGomb() const { return m_kivalaszt; }
    QPushButton *ErvenytelenitGomb() const { return m_ervenytelenit; }

    QWidget *CreateCsoport(const QString &UjCsoportNev, const QString &MyCaption, const QString &ParentCsoportNev = {},
                           bool IsShowBorder = true, bool IsCaptionVisible = true,
                           TLayoutIrany MyLayoutDirection = TLayoutIrany::Fuggoleges);
    // Creates the control and places it as the last child of the group; nullptr for iLe_Ures.
    QWidget *UjEditor(const QString &sNev, int iWidth, int iHeight, TLayoutElemek ObjekumTipus,
                      const QString &MilyenGroupbaTegye);
    QWidget *UjEditor(const QString &sNev, int iWidth, int iHeight, TLayoutElemek ObjekumTipus,
                      QWidget *MilyenGroupbaTegye);
    // Hides " Mégsem "; the centred "  Rendben" takes the caption ("     Bezár" when empty).
    void CsakKilepesGombLatszik(const QString &GombCaption);

    // A control added by a caller, or nullptr.
    QWidget *Elem(const QString &nev) const;
    template <class T> T *Elem(const QString &nev) const { return qobject_cast<T *>(Elem(nev)); }

    void SetRugalmasTeruletCaption(const QString &caption);
    void SetRugalmasTeruletIrany(TLayoutIrany irany);
    // Makes an item take the whole room of its group: width, or width and height.
    void ElemKitolt(const QString &nev, bool magassagIs = false);

    // The shared instance, made (into the global reference) when there is none.
    static TFormAltalanosEgyMezotSzerkeszt *Globalis(QWidget *parent = nullptr);

    void KivalasztGombClick();
    void ErvenytelenitGombClick();

    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void reject() override;

private:
    friend void FormAltalanosEgyMezotSzerkesztElenged(TFormAltalanosEgyMezotSzerkeszt *);
    TFormAltalanosEgyMezotSzerkeszt *Cel();

    ui::LayoutForm *m_layout = nullptr;
    QPushButton *m_kivalaszt = nullptr;
    QPushButton *m_ervenytelenit = nullptr;
    bool m_sajatPeldany = false; // made by Globalis(): freed on release
};

// The shared instance; empty after it has been released.
inline TFormAltalanosEgyMezotSzerkeszt *FormAltalanosEgyMezotSzerkeszt = nullptr;

// Ends one use of a dialog: when it is the shared instance the reference is
// cleared (and the dialog freed when Globalis() made it), so the next caller
// gets an empty one. Private dialogs are left to their owners.
void FormAltalanosEgyMezotSzerkesztElenged(TFormAltalanosEgyMezotSzerkeszt *form);

// Creates a control of a numeric kind code with its layout item in the group
// `csoportNev` of the window's layout control (see the .cpp for the codes).
QWidget *LayoutElemLetrehoz(TFormAltalanosEgyMezotSzerkeszt *form, ui::LayoutForm *layout, const QString &nev,
                            const QString &csoportNev, int kod, int width, int height, const QString &caption = {});

// --- controls the kit has no ready form of -------------------------------

// A list whose items carry check boxes.
class TCheckListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit TCheckListBox(QWidget *parent = nullptr);
    bool isChecked(int row) const;
    void setChecked(int row, bool on);
protected:
    void rowsInserted(const QModelIndex &parent, int start, int end) override;
};

// A text edit with an ellipsis button at its right end.
class TButtonEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TButtonEdit(QWidget *parent = nullptr);
signals:
    void buttonClicked(int index);
};
