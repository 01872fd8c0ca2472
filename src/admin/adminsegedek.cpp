/*
 * Thin wrappers that pass each statement, transaction or bulk insert of the admin windows to the
 * db helpers, each on the connection MyConnection() returns.
 */
#include "adminsegedek.h"

#include "data/kapcsolat.h"
#include "db/dberror.h"
#include "db/statement.h"

#include <QSqlDatabase>
#include <QStringList>

QSqlQuery AdminFuttat(const QString &sql, const QVariantMap &ertekek)
{
    return db::exec(MyConnection(), sql, ertekek);
}

void AdminTranzakcioban(const std::function<void()> &munka)
{
    db::inTransaction(MyConnection(), munka);
}

void AdminTobbSoratBeszur(const QString &eleje, const QList<QVariantList> &sorok)
{
    db::insertRows(MyConnection(), eleje, sorok);
}
