#include "inifajl.h"

#include <QFile>
#include <QSaveFile>

namespace {

bool SzekcioFejlec(const QString &sor, QString *nev)
{
    const QString t = sor.trimmed();
    if (t.size() < 2 || !t.startsWith(QLatin1Char('[')) || !t.endsWith(QLatin1Char(']')))
        return false;
    *nev = t.mid(1, t.size() - 2).trimmed();
    return true;
}

bool Megjegyzes(const QString &t)
{
    return t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#'));
}

} // namespace

TIniFajl::TIniFajl(const QString &utvonal) : m_utvonal(utvonal)
{
    QFile f(utvonal);
    if (!f.open(QIODevice::ReadOnly))
        return;
    QByteArray tartalom = f.readAll();
    if (tartalom.startsWith("\xEF\xBB\xBF"))
        tartalom.remove(0, 3);
    QString szoveg = QString::fromUtf8(tartalom);
    szoveg.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    m_sorok = szoveg.split(QLatin1Char('\n'));
    if (!m_sorok.isEmpty() && m_sorok.last().isEmpty())
        m_sorok.removeLast();
}

int TIniFajl::SzekcioSora(const QString &szekcio) const
{
    QString nev;
    for (int i = 0; i < m_sorok.size(); ++i)
        if (SzekcioFejlec(m_sorok.at(i), &nev) && nev.compare(szekcio, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool TIniFajl::Olvas(const QString &szekcio, const QString &kulcs, QString *ertek) const
{
    const int kezdet = SzekcioSora(szekcio);
    if (kezdet < 0)
        return false;
    QString nev;
    for (int i = kezdet + 1; i < m_sorok.size(); ++i) {
        const QString &sor = m_sorok.at(i);
        if (SzekcioFejlec(sor, &nev))
            break;
        const QString t = sor.trimmed();
        if (Megjegyzes(t))
            continue;
        const int egyenlo = t.indexOf(QLatin1Char('='));
        if (egyenlo < 0 || t.left(egyenlo).trimmed().compare(kulcs, Qt::CaseInsensitive) != 0)
            continue;
        QString v = t.mid(egyenlo + 1).trimmed();
        // Quotes around the whole value are not part of it (as on Windows).
        if (v.size() >= 2 && (v.startsWith(QLatin1Char('"')) || v.startsWith(QLatin1Char('\'')))
            && v.endsWith(v.at(0)))
            v = v.mid(1, v.size() - 2);
        *ertek = v;
        return true;
    }
    return false;
}

void TIniFajl::Ir(const QString &szekcio, const QString &kulcs, const QString &ertek)
{
    // A line break in a value would start a new key: keep the value on one line.
    QString v = ertek;
    v.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QString ujSor = kulcs + QLatin1Char('=') + v;

    const int kezdet = SzekcioSora(szekcio);
    if (kezdet < 0) {
        if (!m_sorok.isEmpty() && !m_sorok.last().trimmed().isEmpty())
            m_sorok << QString();
        m_sorok << QLatin1Char('[') + szekcio + QLatin1Char(']') << ujSor;
        return;
    }
    int utolsoTartalom = kezdet;
    QString nev;
    for (int i = kezdet + 1; i < m_sorok.size(); ++i) {
        const QString &sor = m_sorok.at(i);
        if (SzekcioFejlec(sor, &nev))
            break;
        const QString t = sor.trimmed();
        if (t.isEmpty())
            continue;
        utolsoTartalom = i;
        if (Megjegyzes(t))
            continue;
        const int egyenlo = t.indexOf(QLatin1Char('='));
        if (egyenlo >= 0 && t.left(egyenlo).trimmed().compare(kulcs, Qt::CaseInsensitive) == 0) {
            m_sorok[i] = ujSor;
            return;
        }
    }
    m_sorok.insert(utolsoTartalom + 1, ujSor);
}

bool TIniFajl::Ment() const
{
    QSaveFile f(m_utvonal);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    f.write(m_sorok.join(QLatin1Char('\n')).toUtf8());
    f.write("\n");
    return f.commit();
}
