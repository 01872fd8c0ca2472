#pragma once

// Choosing the owner or the orderer of a worksheet from the company register,
// and editing their e-mail addresses.

#include <QString>

class QWidget;
namespace db {
class DataSet;
class DataSource;
}

// The customer list the choice shows: the warehouse's customer register
// while the warehouse connection is open (the list then runs there), else the
// company register of the worksheet database (customers, CEGADAT_TIPUS 'V').
// Its columns are named as the choice reads them (Cegadat_Cnr,
// Cegadat_Cegnev, Cegadat_FoTelefon, Cegadat_Utca, CEGADAT_KAPUCSENGO,
// Cegadat_Varos, Cegadat_Iranyitoszam, email).
QString UgyfelListaSql();

// kinek: "Tulajdonos" (owner) or "Megrendelo" (orderer). When the user chooses
// a customer, the worksheet row is put into editing (when it is not yet) and
// the party's columns take the customer's data; the row is not posted.
// True when a customer was chosen.
bool UgyfelKivalaszt(QWidget *szulo, db::DataSet *munkalap, const QString &kinek);

// The e-mail address of a party in the single-value dialog, bound to the
// column; ki: "tulajdonos" or "megrendelõ/ügyintézõ". A change stays in the
// row's edit for the user to post; an edit the dialog started and nothing
// changed in is cancelled again.
void EmailSzerkeszt(QWidget *szulo, db::DataSource *forras, const QString &mezo, const QString &ki);
