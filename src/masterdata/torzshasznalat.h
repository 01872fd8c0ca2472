#pragma once

// Where the codes of the lookup lists are stored: a code still held by a
// worksheet, chimney or device row must not be deleted, or that row would
// show an empty value.

#include <QList>
#include <QString>

// One lookup list: its tab caption and its list code (torzs_azon1).
struct TTorzsLista {
    const char *Felirat;
    const char *Kod;
};

// The lists in the order of the lookup-code window's tabs.
extern const QList<TTorzsLista> TorzsListak;

// A column that stores codes of a list.
struct TTorzsOszlop {
    QString Tabla;
    QString Mezo;
};

// The columns that store codes of the list (the chimney and device columns
// bound to it, and the coded worksheet columns).
QList<TTorzsOszlop> TorzsListaOszlopai(const QString &listaKod);

// Where the code of the list is still stored, one line per column that holds
// it ("kemeny.kemeny_t_munkajellege: 3 sor"); empty when nowhere. Throws db::DbError.
QStringList TorzsKodHasznalat(const QString &listaKod, const QString &kod);
