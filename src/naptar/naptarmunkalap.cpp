/*
 * Supplies the worksheet an appointment is planned for, either from the row currently shown in the
 * worksheet window or by looking up its id on the server. Both paths fill the same struct, trim
 * only the id, and return an empty struct in every case where there is nothing to use.
 */
#include "naptarmunkalap.h"

#include "data/kapcsolat.h"
#include "db/sqldataset.h"
#include "db/statement.h"
#include "worksheets/munkalapadatok.h"
#include "worksheets/tmunkalapform.h"

#include <QSqlQuery>

QString TNaptarMunkalap::NevCim() const
{
    // Joins the fields with no space after the comma, for example "Cegnev,1234 Varos Utca". Empty
    // fields still leave their separators.
    return Cegnev + QLatin1Char(',') + Iranyitoszam + QLatin1Char(' ') + Varos + QLatin1Char(' ') + Utca;
}

TNaptarMunkalap KijeloltMunkalap()
{
    TNaptarMunkalap m;
    TMunkalapForm *w = MunkalapForm();
    // A missing window or data holder, or a new worksheet being entered, gives an empty result
    // that Ures() reports as empty.
    if (!w || !w->Adatok || UjMunkalapFelvitel)
        return m;
    db::SqlDataSet *q = w->Adatok->MunkalapQuery;
    if (!q || !q->isActive() || q->recordCount() == 0)
        return m;
    m.Azon = q->asString(QStringLiteral("munkalap_azon")).trimmed();
    m.Cegnev = q->asString(QStringLiteral("munkalap_cegnev"));
    m.Iranyitoszam = q->asString(QStringLiteral("munkalap_iranyitoszam"));
    m.Varos = q->asString(QStringLiteral("munkalap_varos"));
    m.Utca = q->asString(QStringLiteral("munkalap_utca"));
    return m;
}

TNaptarMunkalap MunkalapAdatai(const QString &azon)
{
    TNaptarMunkalap m;
    // A blank id returns empty without querying; otherwise the trimmed id is matched, so padded
    // ids still find their row.
    if (azon.trimmed().isEmpty())
        return m;
    QSqlQuery q = db::exec(MyConnection(),
                           QStringLiteral("select munkalap_azon, munkalap_cegnev, munkalap_iranyitoszam, munkalap_varos,"
                                          " munkalap_utca from munkalap where munkalap_azon = :azon"),
                           {{QStringLiteral("azon"), azon.trimmed()}});
    if (!q.next())
        return m;
    m.Azon = q.value(0).toString().trimmed();
    m.Cegnev = q.value(1).toString();
    m.Iranyitoszam = q.value(2).toString();
    m.Varos = q.value(3).toString();
    m.Utca = q.value(4).toString();
    return m;
}
