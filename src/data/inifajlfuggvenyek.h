#pragma once

#include <QString>

// The program's folder: the executable's folder, unless the environment
// variable FUMARO_PROGRAM_DIR names another. No trailing separator.
QString ProgramKonyvtar();

// The INI operations. ProgramKonyvtarbol = true: the file is in the program's
// folder; false: the name is a path used as it is, its folder is created.
//
// Reading a missing key, or one holding the text "ures", writes the default
// under the key and returns it.
QString IniStringOlvas(const QString &Fajl, const QString &Szekcio, const QString &Kulcs,
                       bool ProgramKonyvtarbol, const QString &Alapertelmezett);
void IniStringIr(const QString &Fajl, const QString &Szekcio, const QString &Kulcs,
                 bool ProgramKonyvtarbol, const QString &Ertek);
// A read that gives -1 (key missing, -1 stored or no number) writes the
// default and returns it.
int IniIntegerOlvas(const QString &Fajl, const QString &Szekcio, const QString &Kulcs,
                    bool ProgramKonyvtarbol, int Alapertelmezett);
void IniIntegerIr(const QString &Fajl, const QString &Szekcio, const QString &Kulcs,
                  bool ProgramKonyvtarbol, int Ertek);

// Reads without writing anything back; empty when missing.
QString IniStringOlvasIrasNelkul(const QString &Fajl, const QString &Szekcio, const QString &Kulcs,
                                 bool ProgramKonyvtarbol);

// The full path the operations above use for a file name.
QString IniFajlUtvonal(const QString &Fajl, bool ProgramKonyvtarbol);
