#include "worksheets/ujmunkalap.h"

#include "worksheets/munkalapadatok.h"
#include "worksheets/munkalapmodell.h"

#include "data/aktfelhasznalo.h"
#include "data/kapcsolat.h"
#include "data/taroltejarasmeghivas.h"
#include "db/datasource.h"
#include "db/dberror.h"
#include "db/memdataset.h"
#include "db/sqldataset.h"
#include "db/statement.h"
#include "db/transaction.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>

#include <climits>

namespace {

const QString MunkalapAzon = QStringLiteral("munkalap_azon");
const QString KemenyMunkalapAzon = QStringLiteral("kemeny_munkalap_azon");
const QString UjFazis = QStringLiteral("FelmeresreVar");

// The worksheet columns in the order the save has always copied them; the
// rest the user can enter follow in table order.
const char *const MunkalapElsoMezok[] = {
    "munkalap_munkalapcim", "munkalap_cegnev", "munkalap_cnr", "munkalap_telefon", "munkalap_iranyitoszam",
    "munkalap_varos", "munkalap_utca", "munkalap_ugyintezo_nev", "munkalap_ugyintezo_telefon",
    "munkalap_egyeb_elerhetoseg", "munkalap_email", "munkalap_ugyintezo_email", "munkalap_datum_erkezett",
    "munkalap_kapucsengo", "munkalap_megjegyzes", "munkalap_holhallott_rolunk", "munkalap_mennyire_surgos",
    "munkalap_kemenybeleles_oka", "munkalap_is_lift", "munkalap_is_tetore_kijutas",
    "munkalap_kell_kemenysep_szakvel", "munkalap_vallalasi_osszeg", "munkalap_datum_felmeres",
};

// Set by the save or by the server, never taken from the buffer.
const char *const MunkalapNemMasolt[] = {
    "munkalap_azon", "munkalap_fazis", "munkalap_idobelyeg", "munkalap_felhasznalo", "sor_modosito", "sor_modositva",
};
const char *const KemenyNemMasolt[] = {
    "kemeny_azon", "kemeny_munkalap_azon", "sor_modosito", "sor_modositva",
};

const char *const KemenyJelzok[] = {
    "kemeny_l_legbevezeto", "kemeny_l_vegleges", "kemeny_l_hasznalatba_veteli", "kemeny_l_meretezes",
};

QStringList Sorrend(const db::DataSet &puffer, const QStringList &elol, const char *const *kihagy, size_t kihagySzam)
{
    QStringList kizart;
    for (size_t i = 0; i < kihagySzam; ++i)
        kizart << QString::fromLatin1(kihagy[i]);
    QStringList out;
    auto felvesz = [&](const QString &mezo) {
        if (puffer.hasField(mezo) && !kizart.contains(mezo, Qt::CaseInsensitive)
            && !out.contains(mezo, Qt::CaseInsensitive))
            out << mezo;
    };
    for (const QString &m : elol)
        felvesz(m);
    for (int i = 0; i < puffer.fieldCount(); ++i) {
        if (puffer.field(i).isData())
            felvesz(puffer.field(i).name);
    }
    return out;
}

// The text columns' limits as the server keeps them: characters, and bytes
// for the TEXT kinds.
QHash<QString, TUjMunkalap::THossz> Hosszak(const QString &tabla)
{
    QHash<QString, TUjMunkalap::THossz> out;
    QSqlQuery q = db::execPrepared(MyConnection(),
                                   QStringLiteral("SELECT COLUMN_NAME, CHARACTER_MAXIMUM_LENGTH, CHARACTER_OCTET_LENGTH, DATA_TYPE "
                                                  "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                                                  "AND TABLE_NAME = :t AND CHARACTER_MAXIMUM_LENGTH IS NOT NULL"),
                                   {{QStringLiteral("t"), tabla}});
    while (q.next()) {
        const bool szoveg = q.value(3).toString().endsWith(QLatin1String("text"), Qt::CaseInsensitive);
        out.insert(q.value(0).toString().toLower(),
                   {int(qMin<qint64>(q.value(1).toLongLong(), INT_MAX)),
                    szoveg ? int(qMin<qint64>(q.value(2).toLongLong(), INT_MAX)) : 0});
    }
    return out;
}

QSqlRecord UresSor(const QString &tabla)
{
    return db::exec(MyConnection(), QStringLiteral("Select %1.* from %1 where 0").arg(tabla)).record();
}

void Masol(db::DataSet &cel, const db::DataSet &forras, const QStringList &mezok)
{
    for (const QString &m : mezok) {
        const QVariant v = forras.value(m);
        // An empty buffer value leaves the server's default (a survey date
        // that was never entered stays empty).
        if (v.isNull() || !cel.hasField(m))
            continue;
        cel.setValue(m, v);
    }
}

} // namespace

TUjMunkalap::TUjMunkalap(QObject *parent) : QObject(parent)
{
    m_munkalap = new db::MemDataSet(this);
    m_munkalap->setObjectName(QStringLiteral("UjMunkalapVirtualTable"));
    m_munkalap->copyStructure(UresSor(QStringLiteral("munkalap")));
    m_kemeny = new db::MemDataSet(this);
    m_kemeny->setObjectName(QStringLiteral("UjKemenyekVirtualTable"));
    m_kemeny->copyStructure(UresSor(QStringLiteral("kemeny")));

    m_munkalapHossz = Hosszak(QStringLiteral("munkalap"));
    m_kemenyHossz = Hosszak(QStringLiteral("kemeny"));

    m_munkalap->open();
    m_munkalap->append();
    const QDateTime most = QDateTime::currentDateTime();
    for (const char *m : {"munkalap_datum_erkezett", "munkalap_datum_bejelentve"}) {
        const QString mezo = QString::fromLatin1(m);
        const int i = m_munkalap->fieldIndex(mezo);
        // a date column keeps no time part
        if (i >= 0)
            m_munkalap->setValue(mezo, m_munkalap->field(i).type.id() == QMetaType::QDate ? QVariant(most.date())
                                                                                            : QVariant(most));
    }
    m_munkalap->setValue(MunkalapAzon, QStringLiteral("Nem mentett"));
    m_munkalap->setValue(QStringLiteral("munkalap_varos"), QStringLiteral("Budapest"));
    m_munkalap->setValue(QStringLiteral("munkalap_felhasznalo"), AktFelhasznalo.FelhasznaloNev);
    m_munkalap->post();

    m_kemeny->addHook(db::DataSet::Event::NewRecord, this, [](db::DataSet &d) {
        for (const char *m : KemenyJelzok)
            d.setValue(QString::fromLatin1(m), 0);
    });
    m_kemeny->open();

    m_munkalapForras = new db::DataSource(m_munkalap, this);
    m_munkalapForras->setAutoEdit(true);
    m_kemenyForras = new db::DataSource(m_kemeny, this);
    m_kemenyForras->setAutoEdit(true);
}

QStringList TUjMunkalap::MunkalapMasolandoMezok() const
{
    QStringList elol;
    for (const char *m : MunkalapElsoMezok)
        elol << QString::fromLatin1(m);
    return Sorrend(*m_munkalap, elol, MunkalapNemMasolt, std::size(MunkalapNemMasolt));
}

QStringList TUjMunkalap::KemenyMasolandoMezok() const
{
    QStringList elol{QStringLiteral("kemeny_t_munkajellege"), QStringLiteral("kemeny_megjegyzes")};
    for (const TListakRekord &r : KemenyListak)
        elol << QString::fromLatin1(r.Mezonev);
    return Sorrend(*m_kemeny, elol, KemenyNemMasolt, std::size(KemenyNemMasolt));
}

void TUjMunkalap::Ellenoriz(const db::DataSet &forras, const QHash<QString, THossz> &hosszak, const QStringList &mezok,
                            int sor) const
{
    for (const QString &m : mezok) {
        const auto h = hosszak.constFind(m.toLower());
        if (h == hosszak.cend() || !forras.hasField(m))
            continue;
        // the column's limits as the server keeps them, under the buffer's caption
        db::FieldDef f = forras.field(forras.fieldIndex(m));
        f.type = QMetaType(QMetaType::QString);
        f.size = h->Bajt > 0 ? 0 : h->Karakter;
        f.byteLimit = h->Bajt;
        const QString hiba = db::tooLongText(f, forras.value(m));
        if (hiba.isEmpty())
            continue;
        if (sor < 0)
            throw db::DbError(1406, QStringLiteral("A munkalap: ") + hiba);
        throw db::DbError(1406, QStringLiteral("A(z) %1. kémény: ").arg(sor + 1) + hiba);
    }
}

QString TUjMunkalap::Ment(TMunkalapAdatok &adatok)
{
    // the second view of the chimneys re-reads them after each chimney's save
    return Ment(*adatok.MunkalapQuery, *adatok.KemenyQuery, {adatok.KemenyKiegeszitesQuery});
}

QString TUjMunkalap::Ment(db::SqlDataSet &munkalap, db::SqlDataSet &kemeny, const QList<db::DataSet *> &kovetok)
{
    if (!m_mentettAzon.isEmpty())
        return m_mentettAzon;

    // What the editors still hold goes into the buffers first; they keep it
    // whatever happens below.
    m_munkalap->checkBrowseMode();
    m_kemeny->checkBrowseMode();
    if (!munkalap.isActive())
        munkalap.open();
    if (!kemeny.isActive())
        kemeny.open();

    const QStringList munkalapMezok = MunkalapMasolandoMezok();
    const QStringList kemenyMezok = KemenyMasolandoMezok();
    // The chimney list bound to the buffer stays on its row, also after a failure.
    struct PozicioVissza {
        db::MemDataSet *d;
        int sor;
        ~PozicioVissza()
        {
            try {
                if (sor >= 0 && sor < d->recordCount())
                    d->moveTo(sor);
            } catch (...) {
                // the buffer row was posted before the save began: only the position is lost
            }
        }
    } pozicioVissza{m_kemeny, m_kemeny->recNo()};
    // The chimney list on screen does not follow the walk over the buffer;
    // it is told once at the end (before the row above is restored).
    db::ControlsDisabled kemenyCsendben(m_kemeny);
    // Refuse an over-long value with its name before anything is written,
    // rather than with the server's words half-way through.
    Ellenoriz(*m_munkalap, m_munkalapHossz, munkalapMezok, -1);
    for (int i = 0; i < m_kemeny->recordCount(); ++i) {
        m_kemeny->moveTo(i);
        Ellenoriz(*m_kemeny, m_kemenyHossz, kemenyMezok, i);
    }

    QString azon;
    db::Transaction::run(munkalap.database(), [&] {
        // Both are remembered as they are now, before any row of this save is
        // put into insert: a rollback shows the list again, not a half-made
        // row that the next move of the list would post on its own.
        if (db::Transaction *t = db::Transaction::current(munkalap.database().connectionName())) {
            t->enlist(&munkalap);
            t->enlist(&kemeny);
            for (db::DataSet *d : kovetok) {
                if (d && d->isActive())
                    t->enlist(d);
            }
        }
        azon = SqlHivKapcsolattal(QStringLiteral("generate_munkalap_azon()"), HivasFuggv, munkalap.database());
        munkalap.append();
        munkalap.setValue(MunkalapAzon, azon);
        munkalap.setValue(QStringLiteral("munkalap_felhasznalo"), AktFelhasznalo.FelhasznaloNev);
        munkalap.post();

        munkalap.edit();
        munkalap.setValue(QStringLiteral("munkalap_fazis"), UjFazis);
        Masol(munkalap, *m_munkalap, munkalapMezok);
        munkalap.post();

        for (int i = 0; i < m_kemeny->recordCount(); ++i) {
            m_kemeny->moveTo(i);
            kemeny.append();
            kemeny.setValue(KemenyMunkalapAzon, azon);
            for (const char *m : KemenyJelzok)
                kemeny.setValue(QString::fromLatin1(m), 0);
            Masol(kemeny, *m_kemeny, kemenyMezok);
            kemeny.post();
        }
    });
    m_mentettAzon = azon;
    return azon;
}
