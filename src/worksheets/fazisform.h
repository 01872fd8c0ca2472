#pragma once

// The phase window: moves the worksheet window's current worksheet into
// another phase. Closing it captures the overhead cost per hour of the moment.

#include <QDialog>
#include <QPointer>

class QPushButton;

namespace db {
class DataSet;
}
namespace ui {
class DbRadioGroup;
}

class TFazisForm : public QDialog
{
    Q_OBJECT

public:
    // munkalap: the worksheet window's data set, its current row is moved.
    TFazisForm(QWidget *parent, db::DataSet *munkalap);

    ui::DbRadioGroup *FazisRadioGroup = nullptr;
    QPushButton *MentesGomb = nullptr;  // "    Kilépés Mentéssel"
    QPushButton *KilepesGomb = nullptr; // "    Kilépés mentés nélkül"

    // Ticks the item of a phase tab of the worksheet window (tab N -> item N-1).
    void FazisTabKijelol(int tab);
    // True once the new phase is saved.
    bool Mentve() const { return m_mentve; }

    void MentesGombClick();

private:
    QPointer<db::DataSet> m_munkalap;
    bool m_mentve = false;
};

// Builds the phase window for the current row of munkalap with the item of
// the worksheet window's tab ticked, shows it modally and answers whether
// the new phase was saved. Tab 0 (the new worksheet) or no current worksheet
// says "Nincs adat!" and does nothing.
bool FazisValtas(QWidget *szulo, db::DataSet *munkalap, int tab);
