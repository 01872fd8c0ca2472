#pragma once

#include "lokalisadatbazis.h"

#include <QString>

#include <memory>

// Connection parameters as the local stores hold them.
struct T_SL_AAPK_AdatbazisRekord {
    QString IpCim;
    QString Port;
    QString DbNev;
    QString fh;
    QString jsz;
};

// The local settings file in the program's folder ("adbs.qrv").
inline constexpr const char *LokalisBeallitasFajl = "adbs.qrv";
// The connection INI file in the program's folder.
inline constexpr const char *KapcsolatIniFajl = "adatbazis.ini";

// Value under the key; empty when the file or the key does not exist. An
// unreadable file is reported once (ui::Dialogs) and reads as missing.
QString LokalisBeallitasOlvas(const QString &Kulcs, const QString &FajlNev = QLatin1String(LokalisBeallitasFajl));

// Stores the value under the key. A missing file is created first, with the
// message "Létrehoztam az adbs.qrv állományt. Indítsa újra a programot!". An
// unreadable file is reported once and never overwritten; false then.
bool LokalisBeallitasIr(const QString &Kulcs, const QString &Ertek,
                        const QString &FajlNev = QLatin1String(LokalisBeallitasFajl));

// Host, port and database from the local file; when the file is missing or
// any of the three is empty, all three from the connection INI file (section
// "Általános adatok", defaults "localhost", "3307", AlapertelmezettDbNev).
// User and password come only from the local file.
T_SL_AAPK_AdatbazisRekord LokalisAdatbazisParameterekOlvas(
    const QString &AlapertelmezettDbNev,
    const QString &IniFajl = QLatin1String(KapcsolatIniFajl),
    const QString &FajlNev = QLatin1String(LokalisBeallitasFajl));

// The skin number of the workstation: "skin" of the local file; when it is
// empty, 3 is stored and used. A value out of 0..52 reads as 3.
int LokalisSkinOlvas(const QString &FajlNev = QLatin1String(LokalisBeallitasFajl));

// The call layer's twin for the local file: kinds "lekerdezes" and "parancs"
// only (any other kind sends nothing and yields empty text).
QString LokalisSqlHivKapcsolattal(const QString &sSql, const QString &HivasTipus,
                                  TLokalisAdatbazis &kapcsolat);
// Opens the local file in the program's folder; null when it does not exist
// (or cannot be read, which is reported once).
std::unique_ptr<TLokalisAdatbazis> LokalisKapcsolatKeszit(
    const QString &FajlNev = QLatin1String(LokalisBeallitasFajl));
// Runs a SELECT on the local file and returns its rows.
TLokalisAdatbazis::Eredmeny LokalisQueryNyit(const QString &sSql, TLokalisAdatbazis &kapcsolat);
