#pragma once

#include <QString>

// Editors of the rights of users and groups, each a modal generic browse
// window built at run time over an in-memory list, and the group windows.

// Texts the editors show.
inline const QString JogokKeszUzenet = QStringLiteral("Jogosultságok beállítása kész!");
inline const QString AdatTiltasKeszUzenet = QStringLiteral("Jogosultságok beálítása kész!");
inline const QString NemEngedelyezettUzenet = QStringLiteral("Ebben a programban ez a művelet nem engedélyezett!");

// General rights of a user (tipus 0, `loginNev` given so that the
// administrator is refused) or a group (tipus 1). `nev` goes into the title.
// "   Mentés" replaces the holder's rights of that tipus in one transaction.
void AltalanosJogokSzerkeszt(int azon, int tipus, const QString &nev, const QString &loginNev = {});

// Fields of adat_lathatosag forbidden for the user.
void AdatTiltasSzerkeszt(int felhasznaloAzon, const QString &nev, const QString &loginNev);

// Per-object visibility of the user (1 visible, 0 hidden, 2 read-only).
void ObjektumLathatosagSzerkeszt(int felhasznaloAzon, const QString &nev, const QString &loginNev);

// Delete / insert / edit rights of the user on the described grid views.
void SzerkesztesiJogokSzerkeszt(int felhasznaloAzon, const QString &nev, const QString &loginNev);

// The list of user groups (rows of beallitasok named "FelhasznaloiCsoportok"),
// editable, with "Csoport jogok" for the current group.
void FelhasznaloiCsoportokSzerkeszt();

// Ticks the groups of the user; closing with "     Bezár" replaces the
// user's memberships by the ticked groups.
void CsoportHozzarendeles(int felhasznaloAzon, const QString &nev);

// Group keys the user is a member of, in key order.
QList<int> FelhasznaloCsoportjai(int felhasznaloAzon);
