#pragma once

#include <QList>
#include <QPair>
#include <QString>

// What a row's editor code asks for. A code that cannot be read (a missing
// "#", "##" or ">>", a length that is no number) is plain text.
struct TBeallitasEditor {
    enum class Tipus {
        Szoveg, Check, Memo, Spin, Calc, Shell, TextEdit, Rich, Jelszo, Kep, Gomb, Nyomtato, Sql, Lookup, RadioGroup
    };
    Tipus tipus = Tipus::Szoveg;
    int hossz = 0;           // TextEdit: the longest value
    QString muvelet;         // B: the operation its button runs
    QString cim;             // SQL: the picker's caption
    QString sql;             // SQL, LOOKUP: the select
    QString mezo;            // SQL: the field taken; LOOKUP: the key field
    QString listaMezo;       // LOOKUP: the field shown
    QList<QPair<QString, QString>> valasztasok; // RG: value, caption

    static TBeallitasEditor Ertelmez(const QString &kod);
};

// Checks that a stored statement is exactly one SELECT (one trailing ";" is
// allowed); otherwise false with the reason in Hungarian.
bool EgySelectE(const QString &sql, QString *hiba = nullptr);

// The LIKE pattern that finds `szoveg` anywhere, its \ % _ taken literally.
QString LikeMinta(const QString &szoveg);
