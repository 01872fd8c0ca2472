#pragma once

// The price quote (print forms 3 and 4) of the current worksheet.

#include <QString>

class TMunkalapForm;

// The quote print entry: asks for the header and footer, then prints.
// Cel: "kepernyo", "nyomtato" or "pdf"; Szam: the form number, "3" or "4".
void ArajanlatNyomtatasInditas(TMunkalapForm *form, const QString &Cel, const QString &Szam);

// The quote of the form's current worksheet with the chosen header and footer
// rows (beallitasok_azon). Form "4" leaves out the labour columns and their
// totals (the group totals count material only); "Végösszesent elrejt" in the
// window leaves out the grand-total box. "pdf" asks for the file (the
// worksheet identifier offered). False when nothing was produced.
bool ArajanlatNyomtat(TMunkalapForm *form, const QString &Cel, const QString &Szam, const QString &FejlecAzon,
                      const QString &LablecAzon);

// Setting names of the header and footer variants.
inline const QString ArajanlatFejlecek = QStringLiteral("Árajánlat fejlécek");
inline const QString ArajanlatLablecek = QStringLiteral("Árajánlat láblécek");
