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
    QSqlDatabase conn = MyConnection();
    if (!conn.transaction())
        throw db::DbError(0, QStringLiteral("A tranzakció nem indítható."));
    try {
        munka();
    } catch (...) {
        conn.rollback();
        throw;
    }
    if (!conn.commit()) {
        conn.rollback();
        throw db::DbError(0, QStringLiteral("A tranzakció nem zárható le."));
    }
}

void AdminTobbSoratBeszur(const QString &eleje, const QList<QVariantList> &sorok)
{
    // Portions keep the statement well under the server's placeholder limit.
    constexpr int adag = 500;
    for (int kezd = 0; kezd < sorok.size(); kezd += adag) {
        QStringList reszek;
        QVariantMap ertekek;
        for (int i = kezd; i < qMin(kezd + adag, int(sorok.size())); ++i) {
            QStringList nevek;
            for (int k = 0; k < sorok.at(i).size(); ++k) {
                const QString nev = QStringLiteral("p%1_%2").arg(i).arg(k);
                nevek << QLatin1Char(':') + nev;
                ertekek.insert(nev, sorok.at(i).at(k));
            }
            reszek << QLatin1Char('(') + nevek.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
        AdminFuttat(eleje + QStringLiteral(" values ") + reszek.join(QStringLiteral(", ")), ertekek);
    }
}
