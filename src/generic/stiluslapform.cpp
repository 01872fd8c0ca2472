/*
 * A dialog that edits the grid content font, stored as a name and a size in the ini file, with a
 * live sample label, plus a start-up loader that applies the stored font to grids. The dialog
 * reads both keys when it is built, writing defaults for missing ones, and writes them back only
 * on Rendben. TablazatBetuBetoltes reads without writing and hands the font, or no font, to
 * setDefaultGridContentFont.
 */
#include "stiluslapform.h"

#include "data/inifajlfuggvenyek.h"
#include "widgets/griddefaults.h"
#include "widgets/dialogs.h"

#include <QFontComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {

const QString kFontNev = QStringLiteral("TartalomFontNev");
const QString kFontMeret = QStringLiteral("TartalomFontMeret");

} // namespace

TStilusLapForm::TStilusLapForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("StilusLapForm"));
    setWindowTitle(QStringLiteral(" Táblázatok beállításai"));

    auto *racs = new QGridLayout(this);
    FontNevBox = new QFontComboBox(this);
    FontNevBox->setObjectName(QStringLiteral("FontNevBox"));
    ProbaSzoveg = new QLabel(QStringLiteral("Próba szöveg"), this);
    ProbaSzoveg->setObjectName(QStringLiteral("ProbaSzoveg"));
    FontMeretEdit = new QSpinBox(this);
    FontMeretEdit->setObjectName(QStringLiteral("FontMeretEdit"));
    FontMeretEdit->setRange(4, 72);
    racs->addWidget(FontNevBox, 0, 0);
    racs->addWidget(FontMeretEdit, 0, 1);
    racs->addWidget(ProbaSzoveg, 1, 0, 1, 2);

    auto *gombok = new QHBoxLayout;
    RendbenGomb = new QPushButton(QStringLiteral("   Rendben"), this);
    RendbenGomb->setObjectName(QStringLiteral("RendbenGomb"));
    MegseGomb = new QPushButton(QStringLiteral("    Mégsem "), this);
    MegseGomb->setObjectName(QStringLiteral("MegseGomb"));
    RendbenGomb->setAutoDefault(false);
    MegseGomb->setAutoDefault(false);
    gombok->addStretch();
    gombok->addWidget(RendbenGomb);
    gombok->addWidget(MegseGomb);
    racs->addLayout(gombok, 2, 0, 1, 2);
    racs->setColumnStretch(0, 1);

    // Rebuilds the sample font from the current family and size; it is connected to both controls
    // and called once after loading, so the sample matches the stored values.
    auto proba = [this] {
        QFont f = FontNevBox->currentFont();
        f.setPointSize(FontMeretEdit->value());
        ProbaSzoveg->setFont(f);
    };
    connect(FontNevBox, &QFontComboBox::currentFontChanged, this, proba);
    connect(FontMeretEdit, &QSpinBox::valueChanged, this, proba);
    connect(RendbenGomb, &QPushButton::clicked, this, &TStilusLapForm::RendbenGombClick);
    connect(MegseGomb, &QPushButton::clicked, this, &QDialog::reject);

    // A missing key is written with its default and used.
    const QString nev = IniStringOlvas(StilusLapIniFajl, StilusLapIniSzekcio, kFontNev, true, QStringLiteral("Tahoma"));
    bool ok = false;
    int meret = IniStringOlvas(StilusLapIniFajl, StilusLapIniSzekcio, kFontMeret, true, QStringLiteral("8")).toInt(&ok);
    // A stored size that is not a number, or lies outside the spin box's 4 to 72, falls back to 8;
    // for example "100" and "abc" both give 8.
    if (!ok || meret < FontMeretEdit->minimum() || meret > FontMeretEdit->maximum())
        meret = 8;
    FontNevBox->setCurrentFont(QFont(nev));
    // The stored name stays as written even where this computer lacks it.
    if (FontNevBox->currentText() != nev)
        FontNevBox->setEditText(nev);
    FontMeretEdit->setValue(meret);
    proba();
    resize(351, 151);
}

void TStilusLapForm::RendbenGombClick()
{
    // A blank name is refused and the dialog stays open; nothing is written.
    if (FontNevBox->currentText().trimmed().isEmpty()) {
        ui::Dialogs::info(this, QStringLiteral("Válasszon betűtípust!"));
        return;
    }
    IniStringIr(StilusLapIniFajl, StilusLapIniSzekcio, kFontNev, true, FontNevBox->currentText().trimmed());
    IniIntegerIr(StilusLapIniFajl, StilusLapIniSzekcio, kFontMeret, true, FontMeretEdit->value());
    // Both keys are written before accept(), so Mégsem or closing the window leaves the file
    // untouched.
    ui::Dialogs::info(this, QStringLiteral("Indítsa újra a programot, hogy a beállítások érvénybe léphessenek!"));
    accept();
}

void TablazatBetuBetoltes()
{
    const QString nev = IniStringOlvasIrasNelkul(StilusLapIniFajl, StilusLapIniSzekcio, kFontNev, true).trimmed();
    // An empty name, or the text "ures", passes std::nullopt instead of a font.
    if (nev.isEmpty() || nev == QLatin1String("ures")) {
        ui::setDefaultGridContentFont(std::nullopt);
        return;
    }
    QFont betu(nev);
    bool ok = false;
    // For example "12" gives 12 points, while "3" or a blank fail the check and the size that
    // QFont(nev) was built with stays.
    const int meret = IniStringOlvasIrasNelkul(StilusLapIniFajl, StilusLapIniSzekcio, kFontMeret, true).trimmed().toInt(&ok);
    // the dialog's range; another size leaves the font's own
    if (ok && meret >= 4 && meret <= 72)
        betu.setPointSize(meret);
    ui::setDefaultGridContentFont(betu);
}
