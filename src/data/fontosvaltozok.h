#pragma once

#include <QString>
#include <QtGlobal>

// Settings of the installation kept in "beallitasok", and the company's own
// data. One process-wide instance: FontosValtozok(). Single settings always
// go to the server; nothing is cached except the fields GetDBSajatAdatok fills.
class TFontosValtozok
{
public:
    quint8 AltalanosFizHatarido = 0;
    bool IsGridPozicio_Adatbazisbol = false;
    QString GetVarosFromIrszam;
    QString FeljebbLegyenALablec;
    QString SajatEmailreIsKuld;
    QString Sajat_Cegnev;
    QString Szamla_elotag;
    QString Sajat_cim;
    QString Sajat_bankszamla;
    QString Sajat_adoszam;
    QString Sajat_adoszamEU;
    QString sajat_telefon;
    QString sajat_email;
    QString Sajat_Irszam;
    QString Sajat_Telepules;
    QString Sajat_Kerulet;
    QString Sajat_KozteruletNev;
    QString Sajat_KozteruletJellege;
    QString Sajat_Hazszam;
    QString Sajat_Epulet;
    QString Sajat_Lepcsohaz;
    QString Sajat_Szint;
    QString Sajat_Ajto;
    bool AltalanosBongeszesColumnAutoWidth = false;
    bool AltalanosBongeszesCellAutoHeight = false;

    // GetEgyBeallitas(name): "-1" when the setting does not exist.
    QString GetEgySajatAdat(const QString &Megnevezes);
    // SetEgyBeallitas(name, value): creates or replaces; returns empty text.
    QString SetEgySajatAdat(const QString &Megnevezes, const QString &Ertek);
    // Reads the setting; when it does not exist stores Ertek and returns it.
    QString GetEgySajatAdatErtek_Beallit(const QString &Megnevezes, const QString &Ertek);

    // Loads the fields with one query, composes the own address (message
    // "FONTOS!..." when its parts are missing), creates the per-user settings
    // table when missing (with its message) and switches the layouts to the
    // database.
    void GetDBSajatAdatok();

    // Sets and stores the company data. FizetesiHatarido must be a whole
    // number 0..255, checked before anything is stored (std::invalid_argument).
    void SetSajatAdatok(const QString &Elotag, const QString &Cegnev, const QString &FizetesiHatarido,
                        const QString &Adoszam, const QString &Bankszamla, const QString &Cim);

    QString GetSajat_cegnev() const { return Sajat_Cegnev; }
    QString GetSajat_cim() const { return Sajat_cim; }
    QString GetSajat_bankszamla() const { return Sajat_bankszamla; }
    QString GetSajat_Adoszam() const { return Sajat_adoszam; }
    QString GetSajat_adoszamEU() const { return Sajat_adoszamEU; }
    QString GetSzamlaElotag() const { return Szamla_elotag; }
    quint8 GetAltalanosFizHatarido() const { return AltalanosFizHatarido; }
};

// The one instance, alive for the whole run.
TFontosValtozok &FontosValtozok();
