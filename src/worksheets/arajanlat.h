#pragma once

// The price quote (print forms 3 and 4) of the current worksheet.

#include <QString>

class TMunkalapForm;

// The quote print entry: asks for the header and footer, then prints.
// Cel: "kepernyo", "nyomtato" or "pdf"; Szam: the form number, "3" or "4".
void ArajanlatNyomtatasInditas(TMunkalapForm *form, const QString &Cel, const QString &Szam);
