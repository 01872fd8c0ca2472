#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QWidget;

// One crew member assigned to an appointment.
struct TNaptarLegenysegTag {
    int Azon = 0; // Legenyseg_AutoInc
    QString VezetekNev;
    QString KeresztNev;
    QString Nev() const { return VezetekNev + QLatin1Char(' ') + KeresztNev; }
};

// The crew of an appointment, by family and given name.
QList<TNaptarLegenysegTag> EsemenyLegenysege(const QVariant &naptarAzon);

// Is the member assigned to another appointment whose time meets
// [kezdet, vege]? Both ends count: an appointment ending exactly when this
// one starts clashes, and so does one lying inside it.
bool LegenysegUtkozik(int legenysegAzon, const QDateTime &kezdet, const QDateTime &vege, const QVariant &naptarAzon);

// The members of the appointment's crew that clash with its time as it is now.
QList<TNaptarLegenysegTag> UtkozoLegenyseg(const QVariant &naptarAzon, const QDateTime &kezdet, const QDateTime &vege);

// "Időpont ütközés:" + name + " már egy másik eseményhez van adva."
QString UtkozesUzenet(const TNaptarLegenysegTag &tag);

// The message with its crew block replaced by one listing `nevek` (an
// existing block "Legénység:" ... "/Legénység" is taken out first). The
// same crew gives the same text however often it is rewritten.
QString LegenysegBlokkAtir(const QString &uzenet, const QStringList &nevek);

// Deletes the crew rows of the appointment (in the caller's transaction).
void LegenysegTorles(const QVariant &naptarAzon);

// What the crew picker assigns: every checked member not assigned yet and not
// clashing gets a row; clashing ones are reported one by one and skipped.
// Returns the members assigned.
QList<TNaptarLegenysegTag> LegenysegHozzaad(const QVariant &naptarAzon, const QString &munkalapAzon,
                                            const QDateTime &kezdet, const QDateTime &vege,
                                            const QList<TNaptarLegenysegTag> &kivalasztottak, QWidget *parent);

// The crew window of an appointment (a list with the picker behind its insert
// button). Returns when it is closed.
void LegenysegAblak(const QVariant &naptarAzon, const QString &munkalapAzon, const QDateTime &kezdet,
                    const QDateTime &vege, QWidget *parent);
