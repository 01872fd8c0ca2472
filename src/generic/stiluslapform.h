#pragma once

#include <QDialog>

class QFontComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

// The grids' content font (" Táblázatok beállításai"): font name and size in
// "Beallitasok.ini" of the program's folder, section "Táblázat adatok";
// used from the next start of the program.
class TStilusLapForm : public QDialog
{
    Q_OBJECT

public:
    explicit TStilusLapForm(QWidget *parent = nullptr);

    QFontComboBox *FontNevBox = nullptr;
    QLabel *ProbaSzoveg = nullptr;
    QSpinBox *FontMeretEdit = nullptr;
    QPushButton *RendbenGomb = nullptr;
    QPushButton *MegseGomb = nullptr;

    void RendbenGombClick();
};

inline const QString StilusLapIniFajl = QStringLiteral("Beallitasok.ini");
inline const QString StilusLapIniSzekcio = QStringLiteral("Táblázat adatok");

// At the start of the program: the stored grid font becomes the content font
// of every grid made afterwards. Nothing is written; without a stored name
// the grids keep their designed font.
void TablazatBetuBetoltes();
