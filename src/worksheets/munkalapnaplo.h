#pragma once

// The event log of worksheets and chimneys: entries written through the
// server procedure WriteNaplo, in the same transaction as the change they
// record, so every entry has its change and every logged change its entry.

#include <QString>

class QObject;
namespace db {
class DataSet;
}

// GetEgyBeallitas("IsMunkalapNaplozas") is exactly "1".
bool IsMunkalapNaplozasBe();

// One entry of category "Munkalap" by the logged-in user. The values go to the
// server as escaped literals. Throws db::DbError.
void WriteNaplo(const QString &muvelet, const QString &hivatkozas, const QString &szuloHivatkozas);

// Hooks that write the entries before the worksheet and chimney data sets'
// posts and deletes; the entry and the change commit together, and a change
// the server refuses leaves no entry. A post that writes nothing (an edit
// without changes) writes no entry either. Either data set may be null. The
// hooks live as long as the context object.
void MunkalapNaplozasBekapcsol(db::DataSet *munkalap, db::DataSet *kemeny, QObject *kontextus);
