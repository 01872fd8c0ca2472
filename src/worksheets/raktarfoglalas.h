#pragma once

// The link to the warehouse program's database: customers made there, the
// reservation of a worksheet's products (created, pushed, pulled back), the
// warehouse register for the customer choice (the product pick's is
// RaktarTermekForras, termekvalaszt.h).
//
// Every operation needs the warehouse connection (ConnectionRaktar) open and
// says so when it is not. A reservation is written in one transaction: a
// failure anywhere leaves both databases as they were. Only items of the
// warehouse's product class (mt_Termek_Osztalyozas 'T') are reserved: other
// items carry product numbers of another register, or none.

#include <QString>

#include <optional>

class QWidget;
namespace db {
class DataSet;
}

// How the customer is named in the warehouse ("Vevo felvitel módja").
enum class TVevoFelvitelMod {
    VevoEsCim = 1,        // "Vevo és cím": the person, with the address stored
    CimAVevoHelyere = 2,  // "Cím a vevo helyére": the address as the name
    VevoPluszCim = 3,     // "Vevo+cím a vevo helyére": the person "," the address
};
// The setting's first character; anything but 2 and 3 is VevoEsCim.
TVevoFelvitelMod VevoFelvitelModSzovegbol(const QString &ertek);

// What a warehouse customer is made of (the worksheet's owner or orderer).
struct TRaktarUgyfel {
    QString Nev;
    QString Iranyitoszam;
    QString Varos;
    QString Utca;
    QString Kapucsengo;
    QString Telefon;
};

// The customer name the reservation is made under.
QString RaktarVevoNev(TVevoFelvitelMod mod, const TRaktarUgyfel &ugyfel);

// Kinek: "tulajdonos" (owner) or "megrendelo" (orderer). Creates the
// worksheet's reservation, or, when it has one (a reservation number or a
// reserved item), asks whether to push the items to it. True when the
// warehouse or the worksheet changed (the caller re-reads both).
bool FoglalasRaktarban(QWidget *szulo, const QString &munkalapAzon, const QString &Kinek, TVevoFelvitelMod mod);

// Pushes the worksheet's items to its reservation without a question: new
// product items become lines, quantities and remarks of reserved items go to
// their lines; a line's remaining quantity moves only by the change of its
// quantity. Nothing of other worksheets or reservations is touched.
bool FoglalasModositasRaktarban(QWidget *szulo, const QString &munkalapAzon);

// Pulls the reservation back after asking: quantities of reserved items from
// their lines, and lines made in the warehouse program as new items, linked
// both ways (a second pull adds nothing). True when it ran.
bool FoglalasFrissitesRaktarbol(QWidget *szulo, const QString &munkalapAzon);

// Makes a warehouse customer (asking first when the name exists there);
// answers its number, nothing when the user declined or nothing was made.
// Says nothing on success: the caller reports once its own side is written.
std::optional<int> UgyfelLetrehozasRaktarban(QWidget *szulo, const TRaktarUgyfel &ugyfel);
// Takes back a customer made by UgyfelLetrehozasRaktarban whose worksheet
// side could not be written; a customer with a reservation stays. True when
// it is gone.
bool UgyfelTorlesRaktarbol(int cnr);
// The owner of the worksheet row the data set shows (its edit buffer included).
TRaktarUgyfel TulajdonosAdatai(const db::DataSet *munkalap);

// The warehouse customer register for the customer choice, with the column
// names of UgyfelListaSql().
QString RaktarUgyfelListaSql();
