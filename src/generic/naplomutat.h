#pragma once

// The event log viewer: the naplozas table in the list window.

#include <QString>

class TAltalanosBongeszesForm;

// The list window over the log, the entries that the condition lets through
// (all of them when it is blank) in time order; the title is "Naplózás "
// followed by cimResz. The caller shows and frees it.
TAltalanosBongeszesForm *NaploMutatKeszit(const QString &szuro, const QString &cimResz);
// The same, shown modally and freed.
void NaploMutat(const QString &szuro, const QString &cimResz);

// The condition of one worksheet's entries: its own and its chimneys', or
// only its chimneys'. The identifier goes in as an escaped literal.
QString NaploMunkalapSzuro(const QString &azon, bool csakKemeny);
// The log of a worksheet (its identifier), as the main window's two actions
// show it; an empty identifier says "Nincs adat!".
void NaploKijeloltMunkalapMutat(const QString &azon, bool csakKemeny);
