#pragma once

#include <QString>

// The worksheet an appointment is planned for: its id and the address that
// goes into the appointment's caption or message.
struct TNaptarMunkalap {
    QString Azon;
    QString Cegnev;
    QString Iranyitoszam;
    QString Varos;
    QString Utca;

    bool Ures() const { return Azon.trimmed().isEmpty(); }
    // "cégnév,irányítószám város utca"
    QString NevCim() const;
};

// The worksheet selected in the worksheet window; empty when the window is
// not open, has no current row, or a new worksheet is being entered (its
// buffer row is not saved yet, nothing may be planned for it).
TNaptarMunkalap KijeloltMunkalap();

// The worksheet of this id as the server holds it (empty when there is none).
TNaptarMunkalap MunkalapAdatai(const QString &azon);
