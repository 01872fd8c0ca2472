#include "masterdata/torzshasznalat.h"

#include "worksheets/munkalapmodell.h"

#include "data/kapcsolat.h"
#include "db/statement.h"

const QList<TTorzsLista> TorzsListak = {
    {"Munka jellege", "MUNKA_JELLEGE"},
    {"Kémény anyaga", "KEMENY_ANYAGA"},
    {"Tető anyaga", "TETO_ANYAGA"},
    {"Bélelés anyaga", "KURTO_ANYAGA"},
    {"Készülék Fajta", "KESZULEK_FAJTA"},
    {"Készülék Típus", "KESZ_TIPUS"},
    {"Készülék Teljesítmény", "KESZ_TELJESIT"},
    {"Készülék Osztály", "KESZ_OSZTALY"},
    {"Hely", "HELY"},
    {"Kéményfej állapota", "KEMFEJ_ALLAPOTA"},
    {"Tetőkibújó állapota", "TETOKIB_ALLAPOTA"},
    {"Tetőjárda", "TETOJARDA"},
    {"Kéményajtó helye", "KEMENYAJTO_HELY"},
    {"Légbevezető helye", "LEGBEVEZ_HELY"},
    {"Légbevezető típusa", "LEGBEVEZ_TIPUS"},
    {"Hol hallott rólunk?", "HOLHALLOTT"},
    {"Mennyire sürgős?", "SURGOSSEGI_FOK"},
    {"Kéménybélelés oka", "KEMENYBELEL_OK"},
};

namespace {

// The worksheet's own coded columns (the chimney and device ones come from
// their list settings).
const TListakRekord MunkalapListak[] = {
    {"munkalap_holhallott_rolunk", "torzs_megnevezes", "torzs_azon2", "HOLHALLOTT"},
    {"munkalap_mennyire_surgos", "torzs_megnevezes", "torzs_azon2", "SURGOSSEGI_FOK"},
    {"munkalap_kemenybeleles_oka", "torzs_megnevezes", "torzs_azon2", "KEMENYBELEL_OK"},
};

template <class Lista>
void Hozzaad(QList<TTorzsOszlop> &oszlopok, const QString &tabla, const Lista &lista, const QString &listaKod)
{
    for (const TListakRekord &r : lista)
        if (*r.TorzsKeresesiMezo && listaKod.compare(QLatin1String(r.TorzsKeresesiMezo), Qt::CaseInsensitive) == 0)
            oszlopok.append({tabla, QString::fromLatin1(r.Mezonev)});
}

} // namespace

QList<TTorzsOszlop> TorzsListaOszlopai(const QString &listaKod)
{
    const QString kod = listaKod.trimmed();
    QList<TTorzsOszlop> oszlopok;
    Hozzaad(oszlopok, QStringLiteral("munkalap"), MunkalapListak, kod);
    Hozzaad(oszlopok, QStringLiteral("kemeny"), KemenyListak, kod);
    Hozzaad(oszlopok, QStringLiteral("keszulek"), KeszulekListak, kod);
    return oszlopok;
}

QStringList TorzsKodHasznalat(const QString &listaKod, const QString &kod)
{
    QStringList helyek;
    if (kod.isEmpty())
        return helyek;
    // Table and column names come from the fixed lists above; the code is bound.
    for (const TTorzsOszlop &o : TorzsListaOszlopai(listaKod)) {
        QSqlQuery q = db::exec(MyConnection(),
                               QStringLiteral("select count(*) from %1 where %2 = :kod").arg(o.Tabla, o.Mezo),
                               {{QStringLiteral("kod"), kod}});
        const qlonglong db = q.next() ? q.value(0).toLongLong() : 0;
        if (db > 0)
            helyek << QStringLiteral("%1.%2: %3 sor").arg(o.Tabla, o.Mezo).arg(db);
    }
    return helyek;
}
