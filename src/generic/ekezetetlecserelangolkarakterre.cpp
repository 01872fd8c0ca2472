/*
 * Turns text into plain unaccented form. Each character first passes the optional removal of
 * blanks, marks or underscores, then accented Hungarian vowels map to plain letters. The case is
 * set last, on the whole result. The name variant runs this with blanks and marks removed, then
 * keeps only ASCII letters.
 */
#include "ekezetetlecserelangolkarakterre.h"

namespace {

// Any character not listed, including other accented letters, comes back unchanged.
QChar Ekezetnelkul(QChar c)
{
    switch (c.unicode()) {
    case 0x00E1: return QLatin1Char('a'); // á
    case 0x00E9: return QLatin1Char('e'); // é
    case 0x00ED: return QLatin1Char('i'); // í
    case 0x00F3: // ó
    case 0x00F6: // ö
    case 0x00F5: // õ
    case 0x0151: return QLatin1Char('o'); // ő
    case 0x00FA: // ú
    case 0x00FC: // ü
    case 0x0171: return QLatin1Char('u'); // ű
    case 0x00C1: return QLatin1Char('A');
    case 0x00C9: return QLatin1Char('E');
    case 0x00CD: return QLatin1Char('I');
    case 0x00D3:
    case 0x00D6:
    case 0x00D5:
    case 0x0150: return QLatin1Char('O');
    case 0x00DA:
    case 0x00DC:
    case 0x0170: return QLatin1Char('U');
    default: return c;
    }
}

bool Jel(QChar c)
{
    static const QString jelek = QStringLiteral("?!;():./%'=><\"");
    return jelek.contains(c);
}

} // namespace

// Removal is checked before mapping, so a removed character never reaches Ekezetnelkul. For
// example "Ő út" with flag 1 and lower case becomes "Out", then "out".
QString EkezetetLecserelAngolKarakterre(const QString &Szoveg, int Torles, int KisNagy)
{
    QString r;
    r.reserve(Szoveg.size());
    for (const QChar c : Szoveg) {
        if ((Torles & EkezetSzokozTorles) && c == QLatin1Char(' '))
            continue;
        if ((Torles & EkezetJelTorles) && Jel(c))
            continue;
        if ((Torles & EkezetAlahuzasTorles) && c == QLatin1Char('_'))
            continue;
        r += Ekezetnelkul(c);
    }
    if (KisNagy == EkezetKisbetu)
        return r.toLower();
    if (KisNagy == EkezetNagybetu)
        return r.toUpper();
    return r;
}

// Digits and unmapped letters survive the first pass but are dropped here, so "Kém 2." becomes
// "Kem2", then "Kem".
QString EkezetetLecserelAngolKarakterreNev(const QString &Szoveg)
{
    const QString s = EkezetetLecserelAngolKarakterre(Szoveg, EkezetSzokozTorles | EkezetJelTorles, EkezetMarad);
    QString r;
    r.reserve(s.size());
    for (const QChar c : s)
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')))
            r += c;
    return r;
}
