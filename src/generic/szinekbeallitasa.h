#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

class QWidget;
class TAltalanosBongeszesForm;

// The editor of the stored grid looks ("Színek beállítása"): every row of
// _gridek in a browse window, with resetting, deleting, the menu colour
// scheme and the background of a whole window.

// Key of the editor's window and of the scheme picker.
inline const QString SzinekBeallitasaAblakNev = QStringLiteral("Qg_ViewBeallit_SzinekBeallitasa");
inline const QString MenuSemaValasztoAblakNev = QStringLiteral("JelentesViewRibbonKivalaszt");

// The menu colour schemes offered.
QStringList MenuSemak();

// Builds the editor (not shown; the caller owns it). Null after a warning
// when the table is missing or has no rows.
TAltalanosBongeszesForm *SzinekBeallitasaKeszit(QWidget *szulo = nullptr);

// Builds the editor and shows it modally.
void SzinekBeallitasaMegnyit(QWidget *szulo);

// "Visszaállítás": the current row's own and footer columns back to their
// defaults, the menu scheme and background of its window to none.
void SzinekVisszaallitas(TAltalanosBongeszesForm *form);

// "Törlés": deletes the current row, except a row of a browse window's own
// views ("Tabla", "Tabla2").
void SzinekTorles(TAltalanosBongeszesForm *form);

// The ".." of "Menü séma": offers MenuSemak() in a picker and stores the one
// chosen for the current row's window.
void SzinekMenuSemaValaszt(TAltalanosBongeszesForm *form);

// Stores the menu scheme for every row of the current row's window and
// re-reads the rows. False when nothing was stored.
bool SzinekMenuSemaBeallit(TAltalanosBongeszesForm *form, const QString &sema);

// Saves the current row and stores its background (a colour value as the
// colour editor gives it; null = default "0") for every row of its window.
bool SzinekHatterSzinBeallit(TAltalanosBongeszesForm *form, const QVariant &szin);
