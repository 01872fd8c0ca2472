/*
 * Keeps an INI file as a list of lines, each with its own line ending, so reading, writing or
 * deleting a key touches only the lines involved. Every other line is written back as it was, in
 * the encoding it was found in. Content comes either from the constructor, which reads a path, or
 * from Bajtokbol. Olvas, Ir and Torol then work on the lines, matching section and key names
 * case-insensitively in the form FajlNev escapes them to. Bajtok joins the lines back together,
 * and Ment replaces the file through QSaveFile; a file flagged as too large or unopenable is never
 * saved over.
 */
#include "inifajl.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <array>

namespace {

// Windows-1250 above 0x7F. The five unassigned bytes map to the control
// characters of the same number, as Windows reads them, so every byte comes
// back unchanged.
constexpr char16_t Win1250[128] = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// Each byte maps to exactly one character, so decoding never fails; bytes below 0x80 are taken as
// ASCII.
QString Win1250Bol(const QByteArray &b)
{
    QString s;
    s.reserve(b.size());
    for (const char c : b) {
        const uchar u = uchar(c);
        s.append(QChar(u < 0x80 ? char16_t(u) : Win1250[u - 0x80]));
    }
    return s;
}

// The Windows-1250 byte of a character above 0x7F, 0 when it has none.
uchar Win1250Bajt(char16_t c)
{
    // The reverse table is built once, on the first call, and is large enough for every code point
    // in Win1250. Each entry is 0x80 plus the table index, so 0 can only mean the character has no
    // byte.
    static const auto tabla = [] {
        std::array<uchar, 0x2200> t{};
        for (int i = 0; i < 128; ++i)
            t[Win1250[i]] = uchar(0x80 + i);
        return t;
    }();
    // Characters at or past the end of the table have no byte either.
    return c < tabla.size() ? tabla[c] : 0;
}

// False when a character has no Windows-1250 byte.
bool Win1250Be(const QString &s, QByteArray *ki)
{
    // On false, ki holds only what was converted so far; Bajtok then discards it.
    ki->clear();
    ki->reserve(s.size());
    for (const QChar c : s) {
        if (c.unicode() < 0x80) {
            ki->append(char(c.unicode()));
            continue;
        }
        const uchar b = Win1250Bajt(c.unicode());
        if (!b)
            return false;
        ki->append(char(b));
    }
    return true;
}

// For example "  [ Main ]  " gives "Main", "[]" is a header with an empty name, and "[a" is not a
// header.
bool SzekcioFejlec(const QString &sor, QString *nev)
{
    const QString t = sor.trimmed();
    if (t.size() < 2 || !t.startsWith(QLatin1Char('[')) || !t.endsWith(QLatin1Char(']')))
        return false;
    *nev = t.mid(1, t.size() - 2).trimmed();
    return true;
}

// Expects a trimmed line; blank lines count as comments, so every key search skips them.
bool Megjegyzes(const QString &t)
{
    return t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#'));
}

} // namespace

// A missing file leaves an empty, savable object, so Ment can create the file. A file that exists
// but cannot be opened is flagged, so Ment will not overwrite it.
TIniFajl::TIniFajl(const QString &utvonal) : m_utvonal(utvonal)
{
    QFile f(utvonal);
    if (!f.exists())
        return;
    if (f.size() > LegnagyobbMeret) {
        // a settings file is never this large: something else stands there
        m_olvashatatlan = m_tulNagy = true;
        IniTulNagy(utvonal, f.size());
        return;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        m_olvashatatlan = true;
        return;
    }
    // Reading one byte past the limit shows whether the file grew past it: if it did, atEnd is
    // false and the parsed lines are dropped.
    Feldolgoz(f.read(LegnagyobbMeret + 1));
    if (!f.atEnd()) { // grew while we read it
        m_sorok.clear();
        m_vegek.clear();
        m_olvashatatlan = m_tulNagy = true;
        IniTulNagy(utvonal, f.size());
    }
}

// The result has no path, so Ment returns false for it; its text is taken with Bajtok.
TIniFajl TIniFajl::Bajtokbol(const QByteArray &tartalom)
{
    TIniFajl ini;
    ini.Feldolgoz(tartalom);
    return ini;
}

void TIniFajl::Feldolgoz(QByteArray tartalom)
{
    QString szoveg;
    // A byte-order mark fixes the encoding as UTF-8 and is removed. Without one, strict UTF-8 is
    // tried, and any invalid sequence switches the whole file to Windows-1250. Pure ASCII decodes
    // as UTF-8 and leaves m_kodolas as it was.
    if (tartalom.startsWith("\xEF\xBB\xBF")) {
        tartalom.remove(0, 3);
        m_kodolas = Kodolas::Utf8Bom;
        szoveg = QString::fromUtf8(tartalom);
    } else {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        szoveg = utf8.decode(tartalom);
        if (utf8.hasError()) {
            m_kodolas = Kodolas::Win1250;
            szoveg = Win1250Bol(tartalom);
        }
    }
    // Lines end in LF or CR LF, each as it stands; a lone CR stays inside its line.
    bool elsoVeg = true;
    // For example "a\r\nb\n" gives "a" with CrLf and "b" with Lf, and "a\nb" gives "b" with Nincs;
    // an empty input gives no lines. A final LF adds no empty line after it. The first ending
    // found becomes m_ujVege, the ending that added lines get.
    qsizetype kezdet = 0;
    const qsizetype n = szoveg.size();
    while (kezdet < n) {
        const qsizetype lf = szoveg.indexOf(QLatin1Char('\n'), kezdet);
        if (lf < 0) {
            m_sorok << szoveg.mid(kezdet);
            m_vegek << Vege::Nincs;
            break;
        }
        const bool cr = lf > kezdet && szoveg.at(lf - 1) == QLatin1Char('\r');
        m_sorok << szoveg.mid(kezdet, lf - kezdet - (cr ? 1 : 0));
        m_vegek << (cr ? Vege::CrLf : Vege::Lf);
        if (elsoVeg) {
            m_ujVege = m_vegek.last();
            elsoVeg = false;
        }
        kezdet = lf + 1;
    }
}

// Escapes a name so that it reads back as a single name. Control and line-separator characters,
// '%', ']' in section names, '=' in keys, a leading '[' (and for keys a leading ';' or '#') and
// blanks at either end all become %XX, one per UTF-8 byte in upper-case hex. For example key "a=b"
// becomes "a%3Db" and " x" becomes "%20x".
QString TIniFajl::FajlNev(const QString &nev, bool szekcio)
{
    QString out;
    out.reserve(nev.size());
    const qsizetype n = nev.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = nev.at(i);
        const char16_t u = c.unicode();
        bool vedett = u < 0x20 || u == 0x7F || u == 0x85 || u == 0x2028 || u == 0x2029 || u == u'%';
        if (szekcio)
            vedett = vedett || u == u']' || (i == 0 && u == u'[');
        else
            vedett = vedett || u == u'=' || (i == 0 && (u == u'[' || u == u';' || u == u'#'));
        // blanks at either end would be trimmed away on reading
        if ((i == 0 || i == n - 1) && c.isSpace())
            vedett = true;
        if (!vedett) {
            out += c;
            continue;
        }
        for (const char b : QString(c).toUtf8())
            out += QLatin1Char('%') + QString::number(uchar(b), 16).toUpper().rightJustified(2, QLatin1Char('0'));
    }
    return out;
}

// Only the first header with that name counts, compared case-insensitively; the result is -1 when
// there is none.
int TIniFajl::SzekcioSora(const QString &szekcio) const
{
    const QString keresett = FajlNev(szekcio, true);
    QString nev;
    for (int i = 0; i < m_sorok.size(); ++i)
        if (SzekcioFejlec(m_sorok.at(i), &nev) && nev.compare(keresett, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool TIniFajl::Olvas(const QString &szekcio, const QString &kulcs, QString *ertek) const
{
    // The search stops at the next header, so a key under a later repeat of the same section is
    // not found.
    const int kezdet = SzekcioSora(szekcio);
    if (kezdet < 0)
        return false;
    const QString keresett = FajlNev(kulcs, false);
    QString nev;
    for (int i = kezdet + 1; i < m_sorok.size(); ++i) {
        const QString &sor = m_sorok.at(i);
        if (SzekcioFejlec(sor, &nev))
            break;
        const QString t = sor.trimmed();
        if (Megjegyzes(t))
            continue;
        // The key is the text before the first '=', so the value itself may contain '='.
        const int egyenlo = t.indexOf(QLatin1Char('='));
        if (egyenlo < 0 || t.left(egyenlo).trimmed().compare(keresett, Qt::CaseInsensitive) != 0)
            continue;
        // For example, the line k = " x " gives " x "; a lone quote character is too short to be
        // stripped.
        QString v = t.mid(egyenlo + 1).trimmed();
        // Quotes around the whole value are not part of it (as on Windows).
        if (v.size() >= 2 && (v.startsWith(QLatin1Char('"')) || v.startsWith(QLatin1Char('\'')))
            && v.endsWith(v.at(0)))
            v = v.mid(1, v.size() - 2);
        *ertek = v;
        return true;
    }
    // When the key is not found, *ertek is left untouched.
    return false;
}

void TIniFajl::Hozzaad(const QString &sor)
{
    Beszur(int(m_sorok.size()), sor);
}

void TIniFajl::Beszur(int hova, const QString &sor)
{
    // the line before a new last line needs its end now
    if (hova == m_sorok.size() && !m_vegek.isEmpty() && m_vegek.last() == Vege::Nincs)
        m_vegek.last() = m_ujVege;
    m_sorok.insert(hova, sor);
    // The new line always gets an ending as well, so after any Ir the text ends in a line break of
    // the file's usual kind.
    m_vegek.insert(hova, m_ujVege);
}

void TIniFajl::Ir(const QString &szekcio, const QString &kulcs, const QString &ertek)
{
    // A line break in a value would start a new key: keep the value on one line.
    QString v = ertek;
    // For example "a\r\nb" becomes "a  b".
    v.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    // What reading would take away (blanks at the ends, one pair of quotes
    // around it) is kept by a pair of quotes of its own.
    if (!v.isEmpty()
        && (v.at(0).isSpace() || v.back().isSpace()
            || (v.size() >= 2 && (v.at(0) == QLatin1Char('"') || v.at(0) == QLatin1Char('\''))
                && v.back() == v.at(0))))
        v = QLatin1Char('"') + v + QLatin1Char('"');
    // For example " a" is written as "\" a\"" and 'x' in single quotes is wrapped in double
    // quotes, so Olvas returns each value as it was given.
    const QString kulcsNev = FajlNev(kulcs, false);
    const QString ujSor = kulcsNev + QLatin1Char('=') + v;

    const int kezdet = SzekcioSora(szekcio);
    if (kezdet < 0) {
        // A new section goes at the end, after one blank line unless the last line is already
        // blank.
        if (!m_sorok.isEmpty() && !m_sorok.last().trimmed().isEmpty())
            Hozzaad(QString());
        Hozzaad(QLatin1Char('[') + FajlNev(szekcio, true) + QLatin1Char(']'));
        Hozzaad(ujSor);
        return;
    }
    // Starting at the header means that a section with no content gets the new key right after its
    // header.
    int utolsoTartalom = kezdet;
    QString nev;
    for (int i = kezdet + 1; i < m_sorok.size(); ++i) {
        const QString &sor = m_sorok.at(i);
        if (SzekcioFejlec(sor, &nev))
            break;
        const QString t = sor.trimmed();
        if (t.isEmpty())
            continue;
        // Comment lines count as content, so a new key goes after the section's last non-blank
        // line, and any blank lines before the next header stay after it.
        utolsoTartalom = i;
        if (Megjegyzes(t))
            continue;
        const int egyenlo = t.indexOf(QLatin1Char('='));
        if (egyenlo >= 0 && t.left(egyenlo).trimmed().compare(kulcsNev, Qt::CaseInsensitive) == 0) {
            // The first matching line is replaced whole, with the escaped name and no blanks
            // around '='; later repeats in the section stay.
            m_sorok[i] = ujSor;
            return;
        }
    }
    Beszur(utolsoTartalom + 1, ujSor);
}

void TIniFajl::Torol(const QString &szekcio, const QStringList &kulcsok)
{
    QStringList nevek;
    for (const QString &k : kulcsok)
        nevek << FajlNev(k, false);
    const int kezdet = SzekcioSora(szekcio);
    if (kezdet < 0)
        return;
    QString nev;
    for (int i = kezdet + 1; i < m_sorok.size();) {
        const QString &sor = m_sorok.at(i);
        if (SzekcioFejlec(sor, &nev))
            break;
        const QString t = sor.trimmed();
        const int egyenlo = Megjegyzes(t) ? -1 : int(t.indexOf(QLatin1Char('=')));
        // Unlike Ir, this removes every matching line in the section, repeats included; comment
        // lines are skipped even when they contain '='.
        if (egyenlo >= 0 && nevek.contains(t.left(egyenlo).trimmed(), Qt::CaseInsensitive)) {
            // the last line's missing end goes with it
            m_sorok.removeAt(i);
            m_vegek.removeAt(i);
            continue;
        }
        ++i;
    }
}

QByteArray TIniFajl::Bajtok() const
{
    QString szoveg;
    qsizetype hossz = 0;
    for (const QString &s : m_sorok)
        hossz += s.size() + 2;
    szoveg.reserve(hossz);
    for (int i = 0; i < m_sorok.size(); ++i) {
        szoveg += m_sorok.at(i);
        switch (m_vegek.at(i)) {
        case Vege::Lf:
            szoveg += QLatin1Char('\n');
            break;
        case Vege::CrLf:
            szoveg += QLatin1String("\r\n");
            break;
        case Vege::Nincs:
            break;
        }
    }
    QByteArray bajtok;
    // Windows-1250 is kept only when every character has a byte; otherwise the output, like
    // Utf8Bom, is UTF-8 with a mark.
    if (m_kodolas == Kodolas::Win1250 && Win1250Be(szoveg, &bajtok)) {
        // older programs of the installation read it as they wrote it
    } else if (m_kodolas == Kodolas::Utf8) {
        bajtok = szoveg.toUtf8();
    } else {
        // UTF-8 with its mark: also what a Windows-1250 file becomes when a
        // new value has a character that encoding lacks
        bajtok = "\xEF\xBB\xBF" + szoveg.toUtf8();
    }
    return bajtok;
}

bool TIniFajl::Ment() const
{
    // Flagged files and content from Bajtokbol are never written.
    if (m_olvashatatlan || m_utvonal.isEmpty())
        return false;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file whole; the result is what commit returns.
    QSaveFile f(m_utvonal);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(Bajtok());
    return f.commit();
}
