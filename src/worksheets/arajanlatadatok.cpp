/*
 * Prepares the quote's data. SablonHelyettesit fills the worksheet's fields into the header and
 * footer texts, and ArajanlatMegszolitas builds the salutation; both read one worksheet row.
 * FejlecLablecEpit queries the connection for the chosen header and footer values from
 * beallitasok. ArajanlatTetelek copies the rows of the item data set into an in-memory data set
 * with computed totals. All four feed ArajanlatNyomtat.
 */
#include "worksheets/arajanlatadatok.h"

#include "data/kapcsolat.h"
#include "db/memdataset.h"
#include "db/statement.h"

#include <QSqlQuery>

namespace {

// Turns a field value into rich text: it is HTML-escaped, and CRLF, CR and LF each become one
// <br/>, so "A & B\r\nC" gives "A &amp; B<br/>C". CRLF is replaced first so it becomes a single
// break.
QString RichErtek(const QString &s)
{
    QString e = s.toHtmlEscaped();
    e.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    e.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    e.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
    return e;
}

// A field missing from the data set gives an empty string, so its placeholder is filled with
// nothing.
QString Mezo(const db::DataSet &d, const char *mezo)
{
    const QString m = QString::fromLatin1(mezo);
    return d.hasField(m) ? d.asString(m) : QString();
}

} // namespace

QString SablonHelyettesit(const QString &Szoveg, const db::DataSet &Munkalap)
{
    // Postcode, city and street, each followed by a space, as in "1111 X Y "; empty fields leave
    // doubled spaces.
    const QString cim = Mezo(Munkalap, "munkalap_iranyitoszam") + QLatin1Char(' ') + Mezo(Munkalap, "munkalap_varos")
                        + QLatin1Char(' ') + Mezo(Munkalap, "munkalap_utca") + QLatin1Char(' ');
    const QList<QPair<QString, QString>> helyettesitok{
        {QStringLiteral("#nev#"), Mezo(Munkalap, "munkalap_cegnev")},
        {QStringLiteral("#cim#"), cim},
        {QStringLiteral("#telefonszam#"), Mezo(Munkalap, "munkalap_telefon")},
        {QStringLiteral("#email#"), Mezo(Munkalap, "munkalap_email")},
        {QStringLiteral("#megjegyzes#"), Mezo(Munkalap, "munkalap_megjegyzes")},
        {QStringLiteral("#megjegyzes2#"), Mezo(Munkalap, "munkalap_megjegyzes2")},
    };
    // One pass: a customer's value that happens to hold "#cim#" stays as typed.
    QString ki;
    ki.reserve(Szoveg.size());
    int i = 0;
    while (i < Szoveg.size()) {
        bool volt = false;
        // Only a '#' starts a match. "#megjegyzes#" cannot match the start of "#megjegyzes2#",
        // since it needs '#' right after the name, so list order does not matter. A '#' that
        // matches nothing is copied.
        if (Szoveg.at(i) == QLatin1Char('#')) {
            for (const auto &h : helyettesitok) {
                if (QStringView(Szoveg).mid(i).startsWith(h.first)) {
                    // The values are escaped; the template text itself is copied unchanged, since
                    // it is already rich text.
                    ki += RichErtek(h.second);
                    i += int(h.first.size());
                    volt = true;
                    break;
                }
            }
        }
        if (!volt)
            ki += Szoveg.at(i++);
    }
    return ki;
}

QString ArajanlatMegszolitas(const db::DataSet &Munkalap)
{
    return QStringLiteral("Tisztelt ") + Mezo(Munkalap, "munkalap_cegnev") + QLatin1Char('!');
}

std::optional<TFejlecLablec> FejlecLablecEpit(const QString &FejlecAzon, const QString &LablecAzon, QString *hiba)
{
    // Stores the message when hiba is given and returns an empty result.
    const auto hibas = [hiba](const QString &szoveg) {
        if (hiba)
            *hiba = szoveg;
        return std::nullopt;
    };
    bool jo1 = false, jo2 = false;
    // Identifiers are read as integers after trimming; an empty or non-numeric one counts as not
    // chosen.
    const qlonglong fejlec = FejlecAzon.trimmed().toLongLong(&jo1);
    const qlonglong lablec = LablecAzon.trimmed().toLongLong(&jo2);
    if (!jo1)
        return hibas(QStringLiteral("Nincs kiválasztott árajánlat fejléc!"));
    if (!jo2)
        return hibas(QStringLiteral("Nincs kiválasztott árajánlat lábléc!"));
    const QSqlDatabase c = MyConnection();
    const auto van = [&c](qlonglong azon) {
        QSqlQuery q = db::execPrepared(c, QStringLiteral("select count(*) from beallitasok where beallitasok_azon = :azon"),
                                       {{QStringLiteral("azon"), azon}});
        return q.next() && q.value(0).toInt() > 0;
    };
    if (!van(fejlec))
        return hibas(QStringLiteral("A kiválasztott árajánlat fejléc már nem létezik!"));
    if (!van(lablec))
        return hibas(QStringLiteral("A kiválasztott árajánlat lábléc már nem létezik!"));

    // The temporary table is recreated on every call, so rows from an earlier call never mix in.
    db::exec(c, QStringLiteral("drop temporary table if exists Y_TempTabla_FejlecLablec"));
    db::exec(c, QStringLiteral("create temporary table Y_TempTabla_FejlecLablec (fejlec longtext, lablec longtext)"));
    // The footer's value makes the single row, and the update then writes the header's value into
    // it. Both are cast to char so they come back as text.
    db::execPrepared(c, QStringLiteral("insert into Y_TempTabla_FejlecLablec (lablec)"
                                       " select cast(beallitasok_ertek as char) from beallitasok where beallitasok_azon = :azon"),
                     {{QStringLiteral("azon"), lablec}});
    db::execPrepared(c, QStringLiteral("update Y_TempTabla_FejlecLablec set fejlec ="
                                       " (select cast(beallitasok_ertek as char) from beallitasok where beallitasok_azon = :azon)"),
                     {{QStringLiteral("azon"), fejlec}});
    QSqlQuery q = db::exec(c, QStringLiteral("select fejlec, lablec from Y_TempTabla_FejlecLablec"));
    // No row means the footer select found nothing.
    if (!q.next())
        return hibas(QStringLiteral("A kiválasztott árajánlat lábléc már nem létezik!"));
    return TFejlecLablec{q.value(0).toString(), q.value(1).toString()};
}

std::unique_ptr<db::MemDataSet> ArajanlatTetelek(const db::DataSet &Tetelek, bool csakAnyag)
{
    const QStringList masolt{QStringLiteral("mt_azon"),
                             QStringLiteral("mt_Termek_Megnevezes"),
                             QStringLiteral("mt_Termek_egysegar"),
                             QStringLiteral("mt_mennyiseg"),
                             QStringLiteral("mt_Termek_MennyisegiEgyseg"),
                             QStringLiteral("mt_Termek_munkadij"),
                             QStringLiteral("mt_Termek_AfaKulcs"),
                             QStringLiteral("Lookup_TetelCsoport"),
                             QStringLiteral("Lookup_TetelCsoport_Csoport"),
                             QStringLiteral("Lookup_TetelCsoportLablec")};
    auto t = std::make_unique<db::MemDataSet>();
    for (const QString &m : masolt) {
        const int i = Tetelek.fieldIndex(m);
        // A field missing from the source is added as QString and its values stay null.
        const QMetaType tipus = i >= 0 ? Tetelek.field(i).type : QMetaType();
        t->addField(m, tipus.isValid() ? tipus : QMetaType(QMetaType::QString));
    }
    for (const char *m : {"AnyagOsszesen", "MunkadijOsszesen", "Osszesen", "NettoOsszesen", "BruttoOsszesen"})
        t->addField(QString::fromLatin1(m), QMetaType(QMetaType::Double));
    t->open();

    QList<int> indexek;
    for (const QString &m : masolt)
        indexek << Tetelek.fieldIndex(m);
    const int ar = Tetelek.fieldIndex(QStringLiteral("mt_Termek_egysegar"));
    const int menny = Tetelek.fieldIndex(QStringLiteral("mt_mennyiseg"));
    const int dij = Tetelek.fieldIndex(QStringLiteral("mt_Termek_munkadij"));
    const int afa = Tetelek.fieldIndex(QStringLiteral("mt_Termek_AfaKulcs"));
    // A missing field or a null value counts as 0.
    const auto szam = [&Tetelek](int sor, int mezo) { return mezo >= 0 ? Tetelek.rowValue(sor, mezo).toDouble() : 0.0; };
    for (int sor = 0; sor < Tetelek.recordCount(); ++sor) {
        QVariantList v;
        for (int i : indexek)
            v << (i >= 0 ? Tetelek.rowValue(sor, i) : QVariant());
        // Example: price 1000, quantity 2, labour 500 and a VAT key of 27 give material 2000 and
        // labour 1000. Osszesen is then 3000 (2000 for form 4), NettoOsszesen 3000 and
        // BruttoOsszesen 3810.
        const double anyag = szam(sor, ar) * szam(sor, menny);
        const double munka = szam(sor, dij) * szam(sor, menny);
        const QVariant kulcs = afa >= 0 ? Tetelek.rowValue(sor, afa) : QVariant();
        // A null VAT key, or a missing VAT field, takes ArajanlatAlapAfaKulcs.
        const double afaKulcs = kulcs.isNull() ? ArajanlatAlapAfaKulcs : kulcs.toDouble();
        v << anyag << munka << (csakAnyag ? anyag : anyag + munka) << anyag + munka
          << (anyag + munka) * (1 + afaKulcs / 100);
        t->appendRow(v);
    }
    // Left on the first row so the report starts from it.
    t->first();
    return t;
}
