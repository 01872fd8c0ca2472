#include "bekerodialogusok.h"

#include "db/dataset.h"
#include "db/datasource.h"

void KepDialogus(const QString &, db::DataSource *, const QString &)
{
}

QDate DatumBekeres(const QString &, const QDate &)
{
    return {};
}

QString SzovegBekeres(const QString &, const QString &, bool, int, int)
{
    return NemIrtamBele;
}

int SzinBekeres(const QString &, const QString &, db::DataSet *, int, int, const QString &)
{
    return -1;
}
