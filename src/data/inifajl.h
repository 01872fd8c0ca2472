#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One INI file in the Windows manner: sections and keys match without regard
// to case, values are trimmed, unknown lines are kept as they are on saving.
// The text is UTF-8, or Windows-1250 as older installations wrote it (a file
// that is not valid UTF-8); saving keeps the encoding, the byte-order mark and
// every line's own line end, so that nothing it held is lost.
//
// Section names and keys often come from names a user gave (a browse
// window's layout key): characters that could start a line, a section or a
// comment, or end a key, are written as %XX (their UTF-8 bytes), the same way
// on reading, so no name can add a line or a section to the file.
//
// Reading is linear in the file's size. A file larger than LegnagyobbMeret is
// not read at all, and never written: IniTulNagy() is told once per file.
class TIniFajl
{
public:
    static constexpr qint64 LegnagyobbMeret = 1024 * 1024;

    explicit TIniFajl(const QString &utvonal);
    // The content as the file would hold it (nothing is read or written).
    static TIniFajl Bajtokbol(const QByteArray &tartalom);

    // False when the key is not there.
    bool Olvas(const QString &szekcio, const QString &kulcs, QString *ertek) const;
    void Ir(const QString &szekcio, const QString &kulcs, const QString &ertek);
    // Removes the keys of one section, keeping every other line.
    void Torol(const QString &szekcio, const QStringList &kulcsok);
    // Writes the file (its folder must exist); false when it cannot, or when
    // the file exists but could not be read (it would be overwritten blind),
    // or is too large to read.
    bool Ment() const;
    // The bytes Ment() writes.
    QByteArray Bajtok() const;
    bool TulNagy() const { return m_tulNagy; }

    // A section name (szekcio = true) or a key as it stands in the file.
    static QString FajlNev(const QString &nev, bool szekcio);

private:
    enum class Kodolas { Utf8, Utf8Bom, Win1250 };
    enum class Vege : char { Nincs, Lf, CrLf };
    TIniFajl() = default;
    void Feldolgoz(QByteArray tartalom);
    int SzekcioSora(const QString &szekcio) const;
    void Hozzaad(const QString &sor);
    void Beszur(int hova, const QString &sor);

    QString m_utvonal;
    QStringList m_sorok;
    QList<Vege> m_vegek; // the line end of each line, as the file had it
    Kodolas m_kodolas = Kodolas::Utf8;
    Vege m_ujVege = Vege::Lf; // for lines added
    bool m_olvashatatlan = false;
    bool m_tulNagy = false;
};

// Tells the user that an INI file is too large to be read (once per file in a
// process); the program shows it in a message box.
void IniTulNagy(const QString &utvonal, qint64 meret);
