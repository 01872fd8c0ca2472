#pragma once

#include <QString>
#include <QtGlobal>

// The logged-in user, filled by the log-in.
struct TAktFelhasznalo {
    qint32 Azon = 0;
    QString LoginNev;
    QString FelhasznaloNev;
    QString Telefonszam;
    QString Email;
};

inline TAktFelhasznalo AktFelhasznalo;

// felhasznalo_azon of the logged-in user: 0 before the log-in, -1 when the
// log-in was abandoned.
inline qint32 felhasznalo_azon = 0;
