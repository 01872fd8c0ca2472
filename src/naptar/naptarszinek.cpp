/*
 * Supplies the date navigator's callbacks: an Easter Sunday computed by integer arithmetic, a
 * holiday test that combines fixed month/day pairs with day offsets from that Easter, and a month
 * tint by season.
 */
#include "naptarszinek.h"

QDate HusvetVasarnap(int ev)
{
    // Gregorian computus (Meeus/Jones/Butcher)
    const int a = ev % 19, b = ev / 100, c = ev % 100, d = b / 4, e = b % 4;
    const int f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int honap = (h + l - 7 * m + 114) / 31, nap = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(ev, honap, nap);
}

bool Unnepnap(const QDate &datum)
{
    if (!datum.isValid())
        return false;
    static const int fix[][2] = {{1, 1}, {3, 15}, {5, 1}, {8, 20}, {10, 23}, {11, 1}, {12, 25}, {12, 26}};
    for (const auto &f : fix)
        if (datum.month() == f[0] && datum.day() == f[1])
            return true;
    // Offsets from Easter Sunday: 0 and 1 are Easter Sunday and Monday, 49 and 50 Whit Sunday and
    // Monday, and -2 Good Friday.
    const QDate husvet = HusvetVasarnap(datum.year());
    const qint64 tav = husvet.daysTo(datum);
    // Good Friday has been a holiday since 2017
    return tav == 0 || tav == 1 || tav == 49 || tav == 50 || (tav == -2 && datum.year() >= 2017);
}

QColor EvszakSzin(int honap)
{
    if (honap >= 6 && honap <= 8)
        return QColor(0xFE, 0x88, 0x99);
    if (honap >= 9 && honap <= 11)
        return QColor(0xFF, 0xFF, 0xD0);
    return QColor(0xD0, 0xFF, 0xD0);
}
