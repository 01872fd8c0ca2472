#pragma once

#include <QString>
#include <QStringList>

// One INI file in the Windows manner: sections and keys match without regard
// to case, values are trimmed, unknown lines are kept as they are on saving.
// UTF-8 text.
class TIniFajl
{
public:
    explicit TIniFajl(const QString &utvonal);

    // False when the key is not there.
    bool Olvas(const QString &szekcio, const QString &kulcs, QString *ertek) const;
    void Ir(const QString &szekcio, const QString &kulcs, const QString &ertek);
    // Writes the file (its folder must exist); false when it cannot.
    bool Ment() const;

private:
    int SzekcioSora(const QString &szekcio) const;

    QString m_utvonal;
    QStringList m_sorok;
};
