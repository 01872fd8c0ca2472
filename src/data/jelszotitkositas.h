#pragma once

#include <QByteArray>
#include <QString>

// Stored form of user passwords: what the server's AES_ENCRYPT(jelszo, kulcs)
// gives (AES-128-ECB, PKCS#7 padding, the key folded into 16 bytes), worked
// out here so that neither the password nor the key is ever sent to the
// server or written into its logs. Existing rows, made by the server, stay
// valid.

// Under the installation's key (TTelepitesiBeallitasok::Aktualis().JelszoKulcs).
QByteArray JelszoTitkosit(const QString &jelszo);

// True when the password's stored form is `tarolt` (compared in constant time).
// A NULL or empty stored value never matches.
bool JelszoEllenoriz(const QString &jelszo, const QByteArray &tarolt);

// The same with an explicit key: both texts as UTF-8, as the server sees them
// over a utf8mb4 connection.
QByteArray JelszoTitkositKulccsal(const QString &jelszo, const QString &kulcs);

// The longest password (in UTF-8 bytes) whose stored form fits a column of
// `oszlopBajt` bytes: the stored form is the password padded to whole
// 16-byte blocks, with at least one byte of padding.
constexpr int JelszoMaxBajt(int oszlopBajt)
{
    return oszlopBajt < 16 ? 0 : (oszlopBajt / 16) * 16 - 1;
}
