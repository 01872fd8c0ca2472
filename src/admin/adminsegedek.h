#pragma once

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>

// Small statement helpers of the users window and the rights editors; every
// value is bound.

QSqlQuery AdminFuttat(const QString &sql, const QVariantMap &ertekek = {});

// Runs the work in one transaction of the shared connection: a failing
// statement rolls everything back and the error goes on to the caller.
void AdminTranzakcioban(const std::function<void()> &munka);

// "insert into t (a, b)" + " values (:p0_0, :p0_1), ..." in portions of
// a few hundred rows, every value bound.
void AdminTobbSoratBeszur(const QString &eleje, const QList<QVariantList> &sorok);
