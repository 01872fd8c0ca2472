#pragma once

#include <QString>

// Flags of EkezetetLecserelAngolKarakterre (combine with |).
enum EkezetTorlesFlag : int {
    EkezetSzokozTorles = 1,   // removes blanks
    EkezetJelTorles = 2,      // removes ? ! ; ( ) : . / % ' = > < "
    EkezetAlahuzasTorles = 4, // removes _
};

// Case choice: 0 keeps the case, 1 lower case, 2 upper case.
enum EkezetKisNagy : int { EkezetMarad = 0, EkezetKisbetu = 1, EkezetNagybetu = 2 };

// Replaces the Hungarian accented vowels by plain ones (á→a, é→e, í→i,
// ó ö õ ő→o, ú ü ű→u, capitals likewise), removes what the flags say and sets
// the case.
QString EkezetetLecserelAngolKarakterre(const QString &Szoveg, int Torles = 0, int KisNagy = EkezetMarad);

// A caption as a name: the above with flags 1 and 2, then only A-Z and a-z
// remain.
QString EkezetetLecserelAngolKarakterreNev(const QString &Szoveg);
