#pragma once

#include <QDate>
#include <QString>

namespace db {
class DataSet;
class DataSource;
}

// Small modal questions built at run time on the single-field editor.

// A picture of the field, 800 x 600, with a close button only; the caller
// posts or cancels the data set afterwards.
void KepDialogus(const QString &caption, db::DataSource *forras, const QString &mezoNev);

// The chosen date; a null QDate when the question was not confirmed ("0").
QDate DatumBekeres(const QString &caption, const QDate &kezdoDatum);

// What SzovegBekeres returns when the question was not confirmed.
inline const QString NemIrtamBele = QStringLiteral("NemIrtamBele");

// The longest text SzovegBekeres takes without a limit of its own.
inline constexpr int SzovegBekeresHatar = 1 << 20;

// One line of text; `maxHossz` 0 means SzovegBekeresHatar, `editSzelesseg` 0
// the default width. Text beyond the limit is refused with a message saying it.
QString SzovegBekeres(const QString &caption, const QString &kezdoSzoveg, bool jelszo = false, int maxHossz = 0,
                      int editSzelesseg = 0);

// A colour of the field of `query`, which the caller has put into edit state.
// Confirmed: the query is posted and the colour returned; otherwise the edit
// is cancelled and -1 returned.
int SzinBekeres(const QString &caption, const QString &mezoCaption, db::DataSet *query, int magassag, int szelesseg,
                const QString &mezoNev);
