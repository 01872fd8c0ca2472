#pragma once

#include <QString>
#include <QStringList>

// One INI file in the Windows manner: sections and keys match without regard
// to case, values are trimmed, unknown lines are kept as they are on saving.
// The text is UTF-8, or Windows-1250 as older installations wrote it (a file
// that is not valid UTF-8); saving keeps the encoding, the byte-order mark and
// the line ends the file had, so that nothing it held is lost.
class TIniFajl
{
public:
    explicit TIniFajl(const QString &utvonal);

    // False when the key is not there.
    bool Olvas(const QString &szekcio, const QString &kulcs, QString *ertek) const;
    void Ir(const QString &szekcio, const QString &kulcs, const QString &ertek);
    // Writes the file (its folder must exist); false when it cannot, or when
    // the file exists but could not be read (it would be overwritten blind).
    bool Ment() const;

private:
    enum class Kodolas { Utf8, Utf8Bom, Win1250 };
    int SzekcioSora(const QString &szekcio) const;

    QString m_utvonal;
    QStringList m_sorok;
    Kodolas m_kodolas = Kodolas::Utf8;
    bool m_crlf = false;
    bool m_olvashatatlan = false;
};
