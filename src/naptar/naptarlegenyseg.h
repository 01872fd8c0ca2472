#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>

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

// One stretch of time an appointment takes: a plain or changed appointment,
// or one occurrence of a series. An all-day appointment takes its days only
// (it ends at the midnight after its last day, which belongs to the next day).
struct TNaptarIdopont {
    QDateTime Kezdet;
    QDateTime Vege;
    bool EgeszNapos = false;
};

// How far ahead a series is checked: a year of occurrences, counted from
// today or from the series' first occurrence when that is later.
inline constexpr int NaptarUtkozesHorizontNapok = 365;

// The times a crew member of the appointment must be free for: a plain or
// changed appointment's own time; a series' occurrences within the horizon
// (libical, as the views expand them; deleted ones left out, changed ones
// at their own times). `kijelolt` (the occurrence worked on, if valid) is
// always among them.
QList<TNaptarIdopont> EsemenyIdopontjai(const QVariant &naptarAzon, const TNaptarIdopont &kijelolt = {});

// The first of `idopontok` at which the member is busy with another
// appointment: their plain and changed appointments and every occurrence of
// their series. Timed appointments meet with both ends counted (one ending
// exactly when this starts clashes); the appointment itself and its own
// series do not count. Invalid when the member is free at all of them.
QDateTime ElsoUtkozes(int legenysegAzon, const QList<TNaptarIdopont> &idopontok, const QVariant &naptarAzon);

// Is the member assigned to another appointment whose time meets
// [kezdet, vege]? Both ends count: an appointment ending exactly when this
// one starts clashes, and so does one lying inside it.
bool LegenysegUtkozik(int legenysegAzon, const QDateTime &kezdet, const QDateTime &vege, const QVariant &naptarAzon,
                      bool egeszNapos = false);

// The members of the appointment's crew (with its series' crew, for a
// changed occurrence) that clash at the times given, with the first
// clashing time of each.
QList<std::pair<TNaptarLegenysegTag, QDateTime>> UtkozoLegenyseg(const QVariant &naptarAzon,
                                                                 const QList<TNaptarIdopont> &idopontok);
QList<TNaptarLegenysegTag> UtkozoLegenyseg(const QVariant &naptarAzon, const QDateTime &kezdet, const QDateTime &vege);

// "Időpont ütközés:" + name + " már egy másik eseményhez van adva.", with the
// clashing time after it when one is given (a series clashes on a date).
QString UtkozesUzenet(const TNaptarLegenysegTag &tag, const QDateTime &mikor = {});

// The message with its crew block replaced by one listing `nevek` (an
// existing block "Legénység:" ... "/Legénység" is taken out first). The
// same crew gives the same text however often it is rewritten.
QString LegenysegBlokkAtir(const QString &uzenet, const QStringList &nevek);

// Deletes the crew rows of the appointment (in the caller's transaction).
void LegenysegTorles(const QVariant &naptarAzon);
// Deletes the changed and deleted occurrences of a series with their crew
// rows (in the caller's transaction).
void SorozatKiveteleiTorles(const QVariant &sorozatAzon);

// What the crew picker assigns: every checked member not assigned yet and not
// clashing gets a row; clashing ones are reported one by one and skipped.
// Each member's check and row go in one transaction that first locks the
// member's row, so two workstations cannot book the same person at once.
// A series is checked at all its times (EsemenyIdopontjai), `kijelolt` too.
// Returns the members assigned.
QList<TNaptarLegenysegTag> LegenysegHozzaad(const QVariant &naptarAzon, const QString &munkalapAzon,
                                            const TNaptarIdopont &kijelolt,
                                            const QList<TNaptarLegenysegTag> &kivalasztottak, QWidget *parent);

// The crew window of an appointment (a list with the picker behind its insert
// button). Returns when it is closed.
void LegenysegAblak(const QVariant &naptarAzon, const QString &munkalapAzon, const TNaptarIdopont &kijelolt,
                    QWidget *parent);
