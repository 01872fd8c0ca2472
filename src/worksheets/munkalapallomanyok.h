#pragma once

// The worksheet's attached files and the city looked up from a postcode.

#include <QString>

class QObject;
class QWidget;
namespace db {
class DataSet;
}

// The file-name part of a stored path; both separators count, since paths
// come from the users' machines.
QString AllomanyNeve(const QString &utvonal);

// Before every post of a files row: ma_allomanynev = the file-name part of
// ma_allomanynevutvonallal. The hook lives as long as the context object.
void AllomanyokBeallit(db::DataSet *allomanyok, QObject *kontextus);

// "   Új állomány": asks for a file (through ui::Dialogs, so tests can answer)
// and posts a new row with its full path. False when no file was chosen.
// A refused post leaves the row in insert and throws.
bool UjAllomany(QWidget *szulo, db::DataSet *allomanyok);

// Opens the stored path with its default program, as a local file only; a
// path that names no file gets a message and nothing else happens.
void AllomanyMegnyit(QWidget *szulo, const QString &utvonal);

// GetVarosFromIrszam over the main connection; the postcode goes in as an
// escaped literal. Empty when the postcode is unknown.
QString VarosIranyitoszambol(const QString &irszam);

// The postcode editor's change: while the worksheet row is being edited or
// inserted, munkalap_varos takes the city of the postcode (when one is
// known). Writes nothing to the database. True when the city was set.
bool VarosBeirIranyitoszambol(db::DataSet *munkalap, const QString &irszam);
