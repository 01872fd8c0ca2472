#pragma once

// What a price quote prints, worked out before the report runs: the header
// and footer with the worksheet's values in place of the placeholders, the
// salutation, and the items with their row totals.

#include <QString>

#include <memory>
#include <optional>

namespace db { class DataSet; class MemDataSet; }

// Replaces, with exact letter case and in this order, "#nev#", "#cim#",
// "#telefonszam#", "#email#", "#megjegyzes#" and "#megjegyzes2#" by the
// worksheet's values (the current row of Munkalap). The text is rich text
// (HTML): the values are escaped for it, so "<" or "&" print as typed, and
// line breaks stay line breaks. An inserted value is never searched again.
QString SablonHelyettesit(const QString &Szoveg, const db::DataSet &Munkalap);

// The salutation: "Tisztelt " + the owner's name + "!".
QString ArajanlatMegszolitas(const db::DataSet &Munkalap);

struct TFejlecLablec {
    QString fejlec;
    QString lablec;
};

// Builds the connection's temporary table Y_TempTabla_FejlecLablec with the
// values of the two settings rows (beallitasok_azon) and reads its row back.
// Without an identifier, or when a row is missing, nothing is sent and the
// Hungarian reason goes to *hiba. Server errors throw.
std::optional<TFejlecLablec> FejlecLablecEpit(const QString &FejlecAzon, const QString &LablecAzon, QString *hiba);

// The quote's items: the worksheet's items in their order, with the group
// fields and the row totals AnyagOsszesen (price x quantity),
// MunkadijOsszesen (labour fee x quantity), Osszesen (the group total: both,
// material only when csakAnyag), NettoOsszesen (both) and BruttoOsszesen
// (both, with the item's VAT; 27 % when it has none). Fields of the items are copied by name; missing ones stay empty.
std::unique_ptr<db::MemDataSet> ArajanlatTetelek(const db::DataSet &Tetelek, bool csakAnyag);

// VAT rate of an item without one.
inline constexpr int ArajanlatAlapAfaKulcs = 27;
