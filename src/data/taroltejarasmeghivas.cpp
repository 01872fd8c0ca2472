#include "taroltejarasmeghivas.h"

#include "kapcsolat.h"

#include "db/dberror.h"
#include "db/statement.h"

#include <QDateTime>
#include <QSqlRecord>
#include <QVariantMap>

namespace {

// The value of Vissza in the first row as the server writes it; empty when
// there is no row or the value is NULL.
QString VisszaOlvas(QSqlQuery &q, const QString &sql)
{
    const QSqlRecord rec = q.record();
    int index = -1;
    for (int i = 0; i < rec.count(); ++i)
        if (rec.fieldName(i).compare(QLatin1String("Vissza"), Qt::CaseInsensitive) == 0) {
            index = i;
            break;
        }
    if (index < 0)
        throw db::DbError(-1, QStringLiteral("A lekérdezés eredményében nincs Vissza mező."), sql);
    if (!q.next())
        return {};
    const QVariant v = q.value(index);
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QByteArray:
        return QString::fromUtf8(v.toByteArray());
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    default:
        return v.toString();
    }
}

// Names of the ":Name" parameters of a statement text, outside quotes (as
// the driver finds them).
QStringList Helyorzok(const QString &sql)
{
    QStringList nevek;
    QChar idezet;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!idezet.isNull()) {
            if (c == QLatin1Char('\\'))
                ++i;
            else if (c == idezet)
                idezet = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            idezet = c;
        } else if (c == QLatin1Char(':') && i + 1 < sql.size()
                   && (sql.at(i + 1).isLetter() || sql.at(i + 1) == QLatin1Char('_'))
                   && (i == 0 || sql.at(i - 1) != QLatin1Char(':'))) {
            qsizetype j = i + 1;
            while (j < sql.size() && (sql.at(j).isLetterOrNumber() || sql.at(j) == QLatin1Char('_')))
                ++j;
            nevek << sql.mid(i + 1, j - i - 1);
            i = j - 1;
        }
    }
    return nevek;
}

QString Hivas(const QString &sSql, const QString &HivasTipus, const QSqlDatabase &conn,
              const QVariantMap *parameterek)
{
    const bool proci = HivasTipus == QLatin1String("proci");
    const bool fuggv = HivasTipus == QLatin1String("fuggv");
    const bool lekerdezes = HivasTipus == QLatin1String("lekerdezes");
    const bool parancs = HivasTipus == QLatin1String("parancs");
    if (!proci && !fuggv && !lekerdezes && !parancs)
        return {};

    // The temporary query lives on the stack: it goes also when a statement fails.
    QSqlQuery q(conn);
    // Numbers come back in the server's own text form ("1.50", not 1.5).
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    QString eredmeny;
    if (proci) {
        db::run(q, QStringLiteral("Call ") + sSql);
    } else if (parancs) {
        db::run(q, sSql);
    } else if (fuggv) {
        const QString sql = QStringLiteral("select ") + sSql + QStringLiteral(" Vissza ");
        db::run(q, sql);
        eredmeny = VisszaOlvas(q, sql);
    } else {
        // Parameters, even when none are given: ":Name" is then sent as NULL.
        db::run(q, sSql, parameterek ? *parameterek : QVariantMap(), parameterek != nullptr);
        eredmeny = VisszaOlvas(q, sSql);
    }
    db::finishResults(q);
    return eredmeny;
}

} // namespace

QString SqlHiv(const QString &sSql, const QString &HivasTipus)
{
    return Hivas(sSql, HivasTipus, MyConnection(), nullptr);
}

QString SqlHivKapcsolattal(const QString &sSql, const QString &HivasTipus, const QSqlDatabase &conn)
{
    return Hivas(sSql, HivasTipus, conn, nullptr);
}

QString SqlHivParameterekkel(const T_TEM_Parameter &Parameter)
{
    if (Parameter.HivasTipus != QLatin1String("lekerdezes"))
        return Hivas(Parameter.sSql, Parameter.HivasTipus, Parameter.conn, nullptr);
    // Parameters are found by name without regard to case, as callers have
    // always written them; the driver itself matches exactly.
    const QStringList helyorzok = Helyorzok(Parameter.sSql);
    QVariantMap ertekek;
    for (const auto &p : Parameter.QueryParameterek) {
        QString nev = p.ParameterNev;
        if (!helyorzok.contains(nev))
            for (const QString &h : helyorzok)
                if (h.compare(nev, Qt::CaseInsensitive) == 0) {
                    nev = h;
                    break;
                }
        ertekek.insert(nev, p.ParameterErtek);
    }
    return Hivas(Parameter.sSql, Parameter.HivasTipus, Parameter.conn, &ertekek);
}

std::unique_ptr<QSqlQuery> QueryNyit(const QString &sSql)
{
    return QueryNyitKapcsolattal(sSql, MyConnection());
}

std::unique_ptr<QSqlQuery> QueryNyitKapcsolattal(const QString &sSql, const QSqlDatabase &conn)
{
    auto q = std::make_unique<QSqlQuery>(conn);
    db::run(*q, sSql);
    return q;
}
