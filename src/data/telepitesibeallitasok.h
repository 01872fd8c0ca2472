#pragma once

#include <QString>

// The installation's settings (fumaro.conf, INI form). Read once, on first
// use. Holds secrets: never log or show its values.
//
// The file: the environment variable FUMARO_CONFIG when set; otherwise
// "fumaro.conf" in the program's folder when it exists (installed copies);
// otherwise var/fumaro.conf of the source checkout.
class TTelepitesiBeallitasok
{
public:
    // [database]
    QString AdatbazisHost;
    QString AdatbazisPort;
    QString AdatbazisNev;        // worksheet database, "kemeny" when not set
    QString RaktarAdatbazisNev;  // warehouse database, "uzlet" when not set
    QString AdatbazisFelhasznalo; // the design-time database user
    QString AdatbazisJelszo;
    // [secrets]
    QString JelszoKulcs;         // AES key of the stored user passwords
    QString LokalisBeallitasKulcs; // key of the encrypted local settings file
    QString AdminKezdoJelszo;
    // [addresses]
    QString KeszitoHonlap;
    QString SugoBejelentkezes;
    QString SugoAdatracsok;
    QString LetoltesiCim;

    static const TTelepitesiBeallitasok &Aktualis();
    static QString FajlUtvonal();
    // Reads the file again (tests change FUMARO_CONFIG).
    static void Ujraolvas();

private:
    static TTelepitesiBeallitasok Beolvas(const QString &utvonal);
};
