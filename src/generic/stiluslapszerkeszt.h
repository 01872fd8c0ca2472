#pragma once

#include "widgets/gridrowmodel.h"
#include "widgets/windowref.h"

#include <QDialog>
#include <QString>

#include <optional>

class QLabel;
class QPushButton;

namespace db { class DataSource; class SqlDataSet; }
namespace ui { class DataGrid; class DbCheckBox; class DbColorCombo; class DbFontComboBox; class DbNavigator;
               class DbTextEdit; }

// Style sheets: named row looks (text and background colour, font name, bold,
// italic, underline, strike-out) kept in the table stiluslap. Grids find them
// through the run-time repository below by the row's identifier
// (munkalap_Stiluslap_autoinc on worksheets).

// Rebuilds the repository from stiluslap, then tells the open windows
// (TErtesito::StilusLapokValtoztak) so that styled rows repaint.
void BetoltAdatBazisbolStilusba();

// The style of the row with this identifier; nothing when the repository
// holds none (unknown or deleted style: the grid's normal look stays).
std::optional<ui::GridRowStyle> GetStilusFromAdatbazisAzon(int azon);

// Opens the editor as a picker. True when a style was chosen: its name and
// identifier are then in the two globals; otherwise the name is empty and
// the identifier 0.
bool StilusLapKivalaszt(QWidget *szulo = nullptr);

extern QString StilusLapKivalasztottNev;
extern int StilusLapKivalasztottAzon;

// The style sheet editor ("Stíluslap szerkeszto"): the list of styles on the
// left, the chosen style's name, font, font styles and colours on the right
// with a preview. A change of font or colour is saved at once; the name is
// saved with the navigator. Every save and delete rebuilds the repository.
class TFormStiluslapSzerkeszt : public QDialog
{
    Q_OBJECT

public:
    explicit TFormStiluslapSzerkeszt(QWidget *parent = nullptr);
    ~TFormStiluslapSzerkeszt() override;

    // Picking: "Kiválaszt" and "Mégsem" show, "Bezár" hides.
    void KivalasztasMod(bool be);
    // A new style, saved at once under a name to overwrite, then in editing.
    void UjStilus();

    db::SqlDataSet *StiluslapQuery = nullptr;
    db::DataSource *StiluslapDataSource = nullptr;
    ui::DataGrid *StiluslapLista = nullptr;
    ui::DbNavigator *ListaNavigator = nullptr;
    ui::DbTextEdit *MegnevezesEdit = nullptr;
    ui::DbFontComboBox *FontNevBox = nullptr;
    ui::DbCheckBox *FelkoverBox = nullptr;
    ui::DbCheckBox *DoltBox = nullptr;
    ui::DbCheckBox *AlahuzottBox = nullptr;
    ui::DbCheckBox *AthuzottBox = nullptr;
    ui::DbColorCombo *SzinBox = nullptr;
    ui::DbColorCombo *HatterSzinBox = nullptr;
    QLabel *Minta = nullptr;
    ui::DbNavigator *Navigator = nullptr;
    QPushButton *KivalasztGomb = nullptr;
    QPushButton *MegseGomb = nullptr;
    QPushButton *BezarGomb = nullptr;

    void done(int r) override;
    void reject() override;

private:
    void felepit();
    // Saves what is pending (asking nothing) and closes; stays open with the
    // edit when the save is refused. 1 = the current style is chosen.
    void Bezar(int kivalasztas);
    void MintaFrissit();
    void StilusValtozott();

    bool m_kivalasztasMod = false;
    bool m_kivalasztva = false;
    bool m_mentesVar = false;
};

// The one editor; made on first use.
inline ui::WindowRef<TFormStiluslapSzerkeszt> FormStiluslapSzerkeszt;
// Opens the editor modally for editing (the main window's "Stílus lapok").
void StiluslapSzerkesztMegnyit(QWidget *szulo = nullptr);
