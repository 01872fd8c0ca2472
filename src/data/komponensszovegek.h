#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The Hungarian texts of the controls. KomponensSzovegekTelepit() installs the
// table into ui::Texts and Qt's own Hungarian catalog (qtbase_hu.qm) into the
// application; call it once the application object exists and before the
// first window is made. Returns false when Qt's catalog could not be loaded
// (our own texts are installed all the same).
bool KomponensSzovegekTelepit();

// identifier -> Hungarian text
QHash<QString, QString> KomponensSzovegekTabla();

// The identifiers of the eleven appointment labels, in their order.
QStringList SchedulerCimkeAzonositok();
// The ui::Texts identifier of a label ("scxEventLabel0" -> "scheduler.label0").
QString SchedulerCimkeSzovegAzon(const QString &belsoAzonosito);

// When the table y_scheduler_forditas exists in the connection's database,
// every label takes the name stored for it there (empty without a row).
// Returns whether the table was found.
bool SchedulerCimkekBetolt(const QSqlDatabase &conn);
