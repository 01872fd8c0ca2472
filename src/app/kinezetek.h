#pragma once

#include <QString>

// The 53 numbered looks: theme name in the skin package and the Hungarian
// caption the settings window lists. Number 52 has no theme: the plain look.
class Kinezetek
{
public:
    static constexpr int Darab = 53;
    static constexpr int NincsKinezet = 52;
    static constexpr int Alapertelmezett = 3;

    static bool Ervenyes(int szam) { return szam >= 0 && szam < Darab; }
    // Empty for number 52 and for numbers out of range.
    static QString TemaNev(int szam);
    static QString Felirat(int szam);
};
