#pragma once

#include <QIcon>

// The main window's image list, drawn in code so that it scales and needs
// no image files. Indexes are those the ribbon items refer to.
class Kepek
{
public:
    static constexpr int Munkalap = 0;
    static constexpr int KiegeszitoAdatok = 13;
    static constexpr int Beallitasok = 19;
    static constexpr int Kilepes = 24;

    static QIcon Kep(int index);
    static QIcon ProgramIkon();
};
