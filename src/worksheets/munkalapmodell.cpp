/*
 * Holds the fixed phase table and the lookup-bound column tables, maps tab numbers to phase codes,
 * builds tab and phase captions from the munkalap_tab settings, and computes row totals. Tab
 * numbers run 0..8: 0 is the new-worksheet tab, and 1..8 index MunkalapFazisok at tab-1.
 * Phase-window items run 0..7, one per phase. Both caption builders start from the built-in texts
 * and let later settings overwrite earlier ones, so the name order of the settings query decides
 * which of two rows with the same final digit wins.
 */
#include "worksheets/munkalapmodell.h"

#include "data/taroltejarasmeghivas.h"
#include "db/dataset.h"

const std::array<TMunkalapFazis, 8> MunkalapFazisok = {{
    {1, "FelmeresreVar", "Felmérésre vár", "Felmérésre vár"},
    {2, "AjanlatraVar", "Ajánlatra vár", "Ajánlatra vár"},
    {3, "Ajanlat", "Ajánlatok", "Ajánlat"},
    {4, "Megrendelt", "Megrendelt munkák", "Megrendelt"},
    {5, "Folyamatban", "Folyamatban levo munkák", "Folyamatban"},
    {6, "SzakvelemenyreVar", "Szakvéleményre vár", "Szakvéleményre vár"},
    {7, "Tartozik", "Tartozik", "Tartozik"},
    {8, "Lezart", "Lezárt munkák", "Lezárt"},
}};

QString FazisKod(int tab)
{
    // Tab 0 and anything outside 1..8 fall through to an empty code; tab 4 reads entry 3,
    // Megrendelt.
    if (tab < 1 || tab > int(MunkalapFazisok.size()))
        return {};
    return QString::fromLatin1(MunkalapFazisok[tab - 1].Kod);
}

int FazisTab(const QString &kod)
{
    // Linear search over the eight entries; the comparison is case-sensitive, so megrendelt gives
    // -1.
    for (const TMunkalapFazis &f : MunkalapFazisok)
        if (kod == QLatin1String(f.Kod))
            return f.Tab;
    return -1;
}

QString UjMunkalapTabFelirat()
{
    return QStringLiteral("Új munkalap");
}

QStringList MunkalapTabFeliratok(const QList<QPair<QString, QString>> &beallitasok)
{
    // Index 0 is the new-worksheet caption, so tab N sits at index N in a nine-item list.
    QStringList f{UjMunkalapTabFelirat()};
    for (const TMunkalapFazis &fazis : MunkalapFazisok)
        f << QString::fromUtf8(fazis.TabFelirat);
    for (const auto &[nev, ertek] : beallitasok) {
        if (nev.isEmpty())
            continue;
        const QChar c = nev.back();
        // Only the last character counts: munkalap_tab3 replaces index 3 (Ajánlatok), and a name
        // ending in 9 or a letter is skipped.
        if (c >= QLatin1Char('0') && c <= QLatin1Char('8'))
            f[c.digitValue()] = ertek;
    }
    return f;
}

QStringList MunkalapTabFeliratokAdatbazisbol()
{
    return MunkalapTabFeliratok(MunkalapTabBeallitasokAdatbazisbol());
}

QStringList FazisFeliratok(const QList<QPair<QString, QString>> &beallitasok)
{
    QStringList f;
    for (const TMunkalapFazis &fazis : MunkalapFazisok)
        f << QString::fromUtf8(fazis.FazisFelirat);
    for (const auto &[nev, ertek] : beallitasok) {
        if (nev.isEmpty())
            continue;
        const QChar c = nev.back();
        // Tab 0 has no phase item, so 0 is excluded here; munkalap_tab3 lands on item 2.
        if (c >= QLatin1Char('1') && c <= QLatin1Char('8'))
            f[c.digitValue() - 1] = ertek;
    }
    return f;
}

QList<QPair<QString, QString>> MunkalapTabBeallitasokAdatbazisbol()
{
    QList<QPair<QString, QString>> sorok;
    const auto q = QueryNyit(QStringLiteral("select beallitasok_megnevezes, beallitasok_ertek from beallitasok "
                                            "where beallitasok_megnevezes like 'munkalap\\_tab%' "
                                            "order by beallitasok_megnevezes"));
    while (q->next())
        sorok.append({q->value(0).toString(), QString::fromUtf8(q->value(1).toByteArray())});
    return sorok;
}

const std::array<TListakRekord, 25> KemenyListak = {{
    {"kemeny_t_munkajellege", "torzs_megnevezes", "torzs_azon2", "MUNKA_JELLEGE"},
    {"kemeny_t_kemeny_anyaga", "torzs_megnevezes", "torzs_azon2", "KEMENY_ANYAGA"},
    {"kemeny_t_kurto_anyaga", "torzs_megnevezes", "torzs_azon2", "KURTO_ANYAGA"},
    {"kemeny_t_kemenyfej_allapota", "torzs_megnevezes", "torzs_azon2", "KEMFEJ_ALLAPOTA"},
    {"kemeny_t_tetokibuvo_allapota", "torzs_megnevezes", "torzs_azon2", "TETOKIB_ALLAPOTA"},
    {"kemeny_t_tetojarda_allapota", "torzs_megnevezes", "torzs_azon2", "TETOJARDA"},
    {"kemeny_t_kemenyajto_helye", "torzs_megnevezes", "torzs_azon2", "KEMENYAJTO_HELY"},
    {"kemeny_t_teto_anyaga", "torzs_megnevezes", "torzs_azon2", "TETO_ANYAGA"},
    {"kemeny_t_legbevezeto_helye", "torzs_megnevezes", "torzs_azon2", "LEGBEVEZ_HELY"},
    {"kemeny_t_legbevezeto_tipusa", "torzs_megnevezes", "torzs_azon2", "LEGBEVEZ_TIPUS"},
    {"kemeny_kurto_atmeroje", "", "", ""},
    {"kemeny_kurto_merete_felmereskor", "", "", ""},
    {"kemeny_kurto_merete_kivitelezes_utan", "", "", ""},
    {"kemeny_felso_ellenorzes", "", "", ""},
    {"kemeny_koromzsakszakasz_magassag", "", "", ""},
    {"kemeny_epulet_szintjeinek_szama", "", "", ""},
    {"kemeny_bekotesi_szint_magassag", "", "", ""},
    {"kemeny_padlaster_magassag", "", "", ""},
    {"kemeny_tetonkivuli_magassag", "", "", ""},
    {"kemeny_toldo_magassag", "", "", ""},
    {"kemeny_tetojarda_hossz", "", "", ""},
    {"kemeny_l_legbevezeto", "", "", ""},
    {"kemeny_l_vegleges", "", "", ""},
    {"kemeny_l_hasznalatba_veteli", "", "", ""},
    {"kemeny_l_meretezes", "", "", ""},
}};

const std::array<TListakRekord, 5> KeszulekListak = {{
    {"keszulek_fajta", "torzs_megnevezes", "torzs_azon2", "KESZULEK_FAJTA"},
    {"keszulek_tipus", "torzs_megnevezes", "torzs_azon2", "KESZ_TIPUS"},
    {"keszulek_teljesitmeny", "torzs_megnevezes", "torzs_azon2", "KESZ_TELJESIT"},
    {"keszulek_osztaly", "torzs_megnevezes", "torzs_azon2", "KESZ_OSZTALY"},
    {"keszulek_hely", "torzs_megnevezes", "torzs_azon2", "HELY"},
}};

QString TorzsListaSql()
{
    // One category per execution, bound as :azon1, with the rows ordered by the shown name.
    return QStringLiteral("Select torzs_megnevezes,torzs_azon2 from torzs where torzs_azon1= :azon1 "
                          "order by torzs_megnevezes");
}

const std::array<const char *, 6> KemenyMagassagMezok = {
    "kemeny_koromzsakszakasz_magassag", "kemeny_futott_ter_magassag", "kemeny_tetonkivuli_magassag",
    "kemeny_bekotesi_szint_magassag",   "kemeny_padlaster_magassag",  "kemeny_toldo_magassag",
};

static double Szam(const QVariant &v)
{
    bool ok = false;
    // A null value, or one that does not convert to a number such as an empty text, yields 0.0
    // rather than failing.
    const double d = v.isNull() ? 0.0 : v.toDouble(&ok);
    return ok ? d : 0.0;
}

double CalcKemenyTeljesMagassag(const db::Record &kemeny)
{
    double s = 0;
    for (const char *m : KemenyMagassagMezok)
        s += Szam(kemeny.value(QString::fromLatin1(m)));
    return s;
}

double SorOsszesen(const db::Record &tetel)
{
    const double menny = Szam(tetel.value(QStringLiteral("mt_mennyiseg")));
    // Quantity times unit price plus quantity times labour fee: 2 × 100 + 2 × 50 gives 300. With
    // no quantity the row totals 0.
    return menny * Szam(tetel.value(QStringLiteral("mt_Termek_egysegar")))
           + menny * Szam(tetel.value(QStringLiteral("mt_Termek_munkadij")));
}
