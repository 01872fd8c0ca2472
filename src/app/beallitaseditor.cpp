/*
 * Turns a settings row's editor code into a TBeallitasEditor, and checks stored SQL before it is
 * run. Ertelmez tries the whole-code table first, then the prefixed forms one after another. It
 * falls back to plain text whenever a delimiter is missing or a required part is empty. EgySelectE
 * blanks out quoted text and comments, so that ";" and the leading keyword are judged only on the
 * live SQL. LikeMinta builds a contains-pattern from a user's search text.
 */
#include "app/beallitaseditor.h"

#include <QMap>
#include <QRegularExpression>

// --- editor codes ----------------------------------------------------------

TBeallitasEditor TBeallitasEditor::Ertelmez(const QString &kod)
{
    using T = Tipus;
    // e starts as the default, plain text, so every return that leaves tipus untouched yields a
    // text editor.
    TBeallitasEditor e;
    // Built on the first call; keys match whole and case-sensitively, so "c" or "CHECK" fall
    // through to the prefix tests.
    static const QMap<QString, T> pontos{
        {QStringLiteral("C"), T::Check},      {QStringLiteral("M"), T::Memo},  {QStringLiteral("S"), T::Spin},
        {QStringLiteral("CE"), T::Calc},      {QStringLiteral("SHELL"), T::Shell}, {QStringLiteral("RICH"), T::Rich},
        {QStringLiteral("PW"), T::Jelszo},    {QStringLiteral("IMAGE"), T::Kep},
        {QStringLiteral("NYOMTATO"), T::Nyomtato}};
    if (pontos.contains(kod)) {
        e.tipus = pontos.value(kod);
        return e;
    }
    // The length follows the eight-letter prefix: "TextEdit40" gives 40, while "TextEdit",
    // "TextEdit0" or "TextEditX" stay plain text.
    if (kod.startsWith(QLatin1String("TextEdit"))) {
        bool ok = false;
        const int n = kod.mid(8).toInt(&ok);
        if (ok && n > 0) {
            e.tipus = T::TextEdit;
            e.hossz = n;
        }
        return e;
    }
    // Codes with this prefix get the plain text editor.
    if (kod.startsWith(QLatin1String("FR_NYOMTATVANY")))
        return e;
    // mid(5) drops "SQL" and the two characters after it. Example: "SQL: Cím>>select a from t##a"
    // gives caption "Cím", select "select a from t" and field "a".
    if (kod.startsWith(QLatin1String("SQL"))) {
        const QString s = kod.mid(5);
        const int nyil = s.indexOf(QLatin1String(">>"));
        const int mezo = s.lastIndexOf(QLatin1String("##"));
        // The last "##" must start after ">>" ends, so a missing or overlapping "##" leaves plain
        // text.
        if (nyil < 0 || mezo < nyil + 2)
            return e;
        e.cim = s.left(nyil).trimmed();
        e.sql = s.mid(nyil + 2, mezo - nyil - 2).trimmed();
        e.mezo = s.mid(mezo + 2).trimmed();
        if (!e.sql.isEmpty() && !e.mezo.isEmpty())
            e.tipus = T::Sql;
        return e;
    }
    if (kod.startsWith(QLatin1String("LOOKUP"))) {
        // Only the first '#' and the last two count, so a '#' inside the select stays in it.
        // Example: "LOOKUP#select id,nev from t#id#nev" gives sql "select id,nev from t", key "id"
        // and shown field "nev".
        const int elso = kod.indexOf(QLatin1Char('#'));
        const int utolso = kod.lastIndexOf(QLatin1Char('#'));
        // Both fewer than three '#'s and a single '#' make kozepso <= elso. The utolso > 0 guard
        // keeps lastIndexOf from getting -1, which would search from the end.
        const int kozepso = utolso > 0 ? kod.lastIndexOf(QLatin1Char('#'), utolso - 1) : -1;
        if (elso < 0 || kozepso <= elso)
            return e;
        e.sql = kod.mid(elso + 1, kozepso - elso - 1).trimmed();
        e.mezo = kod.mid(kozepso + 1, utolso - kozepso - 1).trimmed();
        e.listaMezo = kod.mid(utolso + 1).trimmed();
        if (!e.sql.isEmpty() && !e.mezo.isEmpty() && !e.listaMezo.isEmpty())
            e.tipus = T::Lookup;
        return e;
    }
    if (kod.startsWith(QLatin1String("RG"))) {
        // mid(3) drops "RG" and one separator; pairs split at their first '#'. "RG:1#Igen_0#Nem"
        // gives ("1","Igen") and ("0","Nem"). One pair without '#' throws away every choice.
        for (const QString &par : kod.mid(3).split(QLatin1Char('_'), Qt::SkipEmptyParts)) {
            const int k = par.indexOf(QLatin1Char('#'));
            if (k < 0)
                return TBeallitasEditor{};
            e.valasztasok.append({par.left(k), par.mid(k + 1)});
        }
        // any number of choices; the cell lays them out in up to 10 columns
        if (!e.valasztasok.isEmpty())
            e.tipus = T::RadioGroup;
        return e;
    }
    // Everything after the first '#' is the operation, trimmed; "B" with nothing after '#' stays
    // plain text.
    if (kod.startsWith(QLatin1Char('B'))) {
        const int k = kod.indexOf(QLatin1Char('#'));
        if (k >= 0 && !kod.mid(k + 1).trimmed().isEmpty()) {
            e.tipus = T::Gomb;
            e.muvelet = kod.mid(k + 1).trimmed();
        }
        return e;
    }
    return e;
}

bool EgySelectE(const QString &sql, QString *hiba)
{
    // Stores the message only when the caller gave a place for it, and always yields false, so
    // each rejection is one return.
    const auto nem = [hiba](const QString &ok) {
        if (hiba)
            *hiba = ok;
        return false;
    };
    // Scan outside quotes and comments: a ";" there ends the statement.
    QString kod; // the text with quoted parts and comments blanked
    const int n = int(sql.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        // A backslash skips the next character except inside backticks, and a doubled quote stays
        // inside the string: 'it''s' ends at its last quote.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            int j = i + 1;
            for (; j < n; ++j) {
                if (sql.at(j) == QLatin1Char('\\') && c != QLatin1Char('`')) {
                    ++j;
                    continue;
                }
                if (sql.at(j) == c) {
                    if (j + 1 < n && sql.at(j + 1) == c) {
                        ++j;
                        continue;
                    }
                    break;
                }
            }
            // The scan ran off the end without meeting the closing quote.
            if (j >= n)
                return nem(QStringLiteral("Lezáratlan idézőjel az SQL utasításban."));
            kod += QLatin1Char(' ');
            i = j;
        } else if (c == QLatin1Char('#') || (c == QLatin1Char('-') && sql.mid(i, 3).startsWith(QLatin1String("--"))
                                             && (i + 2 >= n || sql.at(i + 2).isSpace()))) {
            // "#", and "--" followed by whitespace or the end of the text, run to the newline;
            // "a--b" stays code. The newline itself is replaced by the one space added.
            while (i < n && sql.at(i) != QLatin1Char('\n'))
                ++i;
            kod += QLatin1Char(' ');
        } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            // "/*!" and "/*M!" are run by the server: not a comment here
            if (i + 2 < n && (sql.at(i + 2) == QLatin1Char('!') || sql.at(i + 2) == QLatin1Char('M')))
                return nem(QStringLiteral("Végrehajtható megjegyzés nem lehet az SQL utasításban."));
            const int vege = sql.indexOf(QLatin1String("*/"), i + 2);
            if (vege < 0)
                return nem(QStringLiteral("Lezáratlan megjegyzés az SQL utasításban."));
            kod += QLatin1Char(' ');
            i = vege + 1;
        } else {
            kod += c;
        }
    }
    QString t = kod.trimmed();
    // Only one trailing ";" is forgiven; any other outside quotes and comments, as in "select 1;
    // select 2", means a second statement.
    if (t.endsWith(QLatin1Char(';')))
        t.chop(1);
    if (t.contains(QLatin1Char(';')))
        return nem(QStringLiteral("Csak egyetlen SQL utasítás futtatható."));
    const QString elso = t.section(QRegularExpression(QStringLiteral("\\s+")), 0, 0).toLower();
    if (elso != QLatin1String("select") && !t.toLower().startsWith(QLatin1String("select(")))
        return nem(QStringLiteral("Csak SELECT utasítás futtatható."));
    // Whole-word match: "into_x" passes because '_' is a word character, while quoted 'into' was
    // blanked before this test.
    if (QRegularExpression(QStringLiteral("\\binto\\b"), QRegularExpression::CaseInsensitiveOption).match(t).hasMatch())
        return nem(QStringLiteral("A SELECT nem írhat (INTO)."));
    return true;
}

QString LikeMinta(const QString &szoveg)
{
    QString s = szoveg;
    // Backslashes are doubled first so the escapes added next are not doubled again; the pattern
    // relies on backslash being the LIKE escape character. Example: "50%_a" becomes "%50\%\_a%".
    s.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    s.replace(QLatin1Char('%'), QLatin1String("\\%"));
    s.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QLatin1Char('%') + s + QLatin1Char('%');
}
