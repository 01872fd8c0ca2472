#pragma once

// The worksheet's data model as the client sees it: the phases and their
// tabs, the lookup-bound chimney and device columns, and the values the
// client works out from a row.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>

namespace db {
class Record;
}

// One phase: its code in munkalap_fazis, the default caption of its tab in
// the worksheet window and its caption in the phase window.
struct TMunkalapFazis {
    int Tab;               // 1..8
    const char *Kod;       // stored in munkalap_fazis; never changes
    const char *TabFelirat;
    const char *FazisFelirat;
};

// Tabs 1..8 in order (tab 0, "Új munkalap", has no code).
extern const std::array<TMunkalapFazis, 8> MunkalapFazisok;

QString FazisKod(int tab);                 // empty for tab 0 or out of range
int FazisTab(const QString &kod);          // -1 for an unknown code
QString UjMunkalapTabFelirat();            // "Új munkalap"

// Captions of the tabs 0..8 with the munkalap_tab settings applied: a
// setting row named munkalap_tabN replaces the caption of tab N (N = the
// last character of the name). The settings come as (name, value) pairs in
// name order; rows whose last character is not 0..8 are ignored.
QStringList MunkalapTabFeliratok(const QList<QPair<QString, QString>> &beallitasok);
// The same, read from the beallitasok table over the main connection.
QStringList MunkalapTabFeliratokAdatbazisbol();
// The munkalap_tab settings as (name, value) pairs in name order.
QList<QPair<QString, QString>> MunkalapTabBeallitasokAdatbazisbol();
// Captions of the phase window's items 0..7: the phase captions, each
// replaced by the caption setting of its tab (tab N -> item N-1) where one
// exists; tab 0 has no item.
QStringList FazisFeliratok(const QList<QPair<QString, QString>> &beallitasok);

// A column bound to a lookup list (or, with an empty category, a column only).
struct TListakRekord {
    const char *Mezonev;
    const char *ListFieldNames;   // column of the list shown
    const char *KeyFieldNames;    // column of the list stored
    const char *TorzsKeresesiMezo; // lookup category
};

// 25 chimney columns: the first ten with list settings, then fifteen plain ones.
extern const std::array<TListakRekord, 25> KemenyListak;
// 5 device columns, all with list settings.
extern const std::array<TListakRekord, 5> KeszulekListak;

// The statement of one lookup list, the category bound as :azon1.
QString TorzsListaSql();

// Computed values: a missing value counts as 0.
double CalcKemenyTeljesMagassag(const db::Record &kemeny);
double SorOsszesen(const db::Record &tetel);

// The six heights whose sum is the chimney's computed total height.
extern const std::array<const char *, 6> KemenyMagassagMezok;
