#pragma once

#include <QColor>
#include <QDate>

// Public holidays in Hungary (fixed days, Good Friday, Easter and Whit
// Sunday and Monday).
bool Unnepnap(const QDate &datum);
QDate HusvetVasarnap(int ev);

// The date navigator's tint of a month by season: spring and winter light
// green, summer pink, autumn light yellow.
QColor EvszakSzin(int honap);
