#pragma once

// The product pick of the items page: the register the products come from,
// and the pick window in which quantities are typed against them.

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

#include <optional>

class QWidget;

// Where the pick reads its products. The statement names its columns as the
// pick reads them: Termek_CikkSzam, Termek_Megnevezes, Termek_AfaKulcs,
// Termek_egysegar, Termek_Munkadij, Termek_MennyisegiEgyseg, ITJ and, where
// the register has them, Termek_SajatCikkSzam, Termek_Megnevezes2 and
// Termek_UtolsoBeszallitoNev. A column it does not give stays empty in the
// pick.
struct TTermekForras {
    QSqlDatabase Kapcsolat;
    QString Sql;
    QVariantMap Parameterek; // bound to the :names of Sql
    // The warehouse's register: the items take its classification, own names
    // and the price chosen by RaktarbolAthozottEladasiAr.
    bool Raktar = false;
};

// The one switch point of the product register: the warehouse's while its
// connection is open, the program's own otherwise. osztalyozas: "T" products,
// "S" services (the warehouse register is filtered by it; the program's own
// register lists everything).
TTermekForras TermekForras(const QString &osztalyozas);
// The program's own register (termek of the worksheet database).
TTermekForras SajatTermekForras();
// The warehouse's register, on the warehouse connection, of one classification.
TTermekForras RaktarTermekForras(const QString &osztalyozas);

// The pick list's columns, in order.
QStringList TermekValasztasMezok();

// Shows every product of the source with an editable quantity ("Mennyiseg");
// fajta: "Termék" or "Szolgáltatás". When the user presses "   Hozzáad" the
// rows with a quantity above 0, the largest quantity first (ties keep the
// list's order), each with the columns of TermekValasztasMezok(); closing it
// any other way gives nothing. Rows given a negative quantity are not added;
// a warning says how many.
QList<QVariantMap> TermekValasztas(QWidget *szulo, const QString &fajta, const TTermekForras &forras);

// The number in an answer of EladasiArKiszamolStr ("1234.56#2#17": the text
// before the first "#", with "." as the decimal point); nothing when that
// text is not a number.
std::optional<double> RaktariArErtek(const QString &valasz);
