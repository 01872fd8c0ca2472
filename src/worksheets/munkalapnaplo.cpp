/*
 * Writes worksheet and chimney changes to the log through the WriteNaplo database procedure.
 * MunkalapNaplozasBekapcsol hooks both data sets, so a log row is written before each post that
 * inserts or changes a row and before each delete. IsMunkalapNaplozasBe reads the
 * IsMunkalapNaplozas setting.
 */
#include "worksheets/munkalapnaplo.h"

#include "data/aktfelhasznalo.h"
#include "data/kapcsolat.h"
#include "data/taroltejarasmeghivas.h"
#include "db/dataset.h"
#include "db/literal.h"
#include "db/writetransaction.h"

bool IsMunkalapNaplozasBe()
{
    // Only the text 1 counts as on; any other value, including an empty result, counts as off.
    return SqlHiv(QStringLiteral("GetEgyBeallitas('IsMunkalapNaplozas')"), HivasFuggv) == QLatin1String("1");
}

void WriteNaplo(const QString &muvelet, const QString &hivatkozas, const QString &szuloHivatkozas)
{
    const QSqlDatabase kapcsolat = MyConnection();
    // Every argument goes in as an escaped literal on the main connection; the last two procedure
    // arguments are always empty texts.
    const auto l = [&](const QString &s) { return db::literal(s, kapcsolat); };
    SqlHiv(QStringLiteral("WriteNaplo(%1,%2,%3,%4,%5,'','')")
               .arg(l(QStringLiteral("Munkalap")), l(muvelet), l(AktFelhasznalo.LoginNev), l(hivatkozas),
                    l(szuloHivatkozas)),
           HivasProci);
}

namespace {

QString Szoveg(const db::DataSet &d, const char *mezo)
{
    const QString m = QString::fromLatin1(mezo);
    // A missing field gives an empty text rather than failing, and present values are trimmed.
    return d.hasField(m) ? d.value(m).toString().trimmed() : QString();
}

// Nothing is written when an edited row is posted unchanged.
bool IrniFog(const db::DataSet &d)
{
    return d.state() == db::DataSet::State::Insert || d.isModified();
}

} // namespace

void MunkalapNaplozasBekapcsol(db::DataSet *munkalap, db::DataSet *kemeny, QObject *kontextus)
{
    if (munkalap) {
        db::setWritesInTransaction(munkalap, true);
        munkalap->addHook(db::DataSet::Event::BeforePost, kontextus, [](db::DataSet &d) {
            if (!IrniFog(d))
                return;
            // An insert is logged as Felvitel and an edit as Módosítás, both with the worksheet id
            // and no parent reference.
            WriteNaplo(d.state() == db::DataSet::State::Insert ? QStringLiteral("Felvitel(Munkalap)")
                                                               : QStringLiteral("Módosítás(Munkalap)"),
                       Szoveg(d, "munkalap_azon"), QString());
        });
        munkalap->addHook(db::DataSet::Event::BeforeDelete, kontextus, [](db::DataSet &d) {
            WriteNaplo(QStringLiteral("Törlés(Munkalap)"), Szoveg(d, "munkalap_azon"), QString());
        });
    }
    if (kemeny) {
        db::setWritesInTransaction(kemeny, true);
        // The worksheet of a chimney is its own link column; a new row gets it
        // from the master link before its hooks run.
        kemeny->addHook(db::DataSet::Event::BeforePost, kontextus, [](db::DataSet &d) {
            if (!IrniFog(d))
                return;
            const bool uj = d.state() == db::DataSet::State::Insert;
            // On insert the chimney's own id is left empty in the log, while the worksheet id from
            // its link column goes in as the parent reference.
            WriteNaplo(uj ? QStringLiteral("Felvitel(Kémény)") : QStringLiteral("Módosítás(Kémény)"),
                       uj ? QString() : Szoveg(d, "kemeny_azon"), Szoveg(d, "kemeny_munkalap_azon"));
        });
        // Deletes are logged without the unchanged-row check, with both the chimney id and its
        // worksheet id.
        kemeny->addHook(db::DataSet::Event::BeforeDelete, kontextus, [](db::DataSet &d) {
            WriteNaplo(QStringLiteral("Törlés(Kémény)"), Szoveg(d, "kemeny_azon"), Szoveg(d, "kemeny_munkalap_azon"));
        });
    }
}
