/*
 * Finds the installation settings file, reads its sections into a TTelepitesiBeallitasok with a
 * default for each blank key, and keeps the result in one cache for the whole process. Aktualis
 * reads the file on its first call only and then always returns the cached object. Ujraolvas
 * replaces it with a fresh read of whatever path FajlUtvonal gives at that moment, so a changed
 * environment variable takes effect.
 */
#include "telepitesibeallitasok.h"

#include "inifajl.h"
#include "inifajlfuggvenyek.h"

#include <QFileInfo>

#include <optional>

namespace {

// The cache is a function-local static: it is empty until Aktualis or Ujraolvas first fills it,
// and each of them reaches it through this function.
std::optional<TTelepitesiBeallitasok> &Gyorstar()
{
    static std::optional<TTelepitesiBeallitasok> b;
    return b;
}

} // namespace

QString TTelepitesiBeallitasok::FajlUtvonal()
{
    const QString env = qEnvironmentVariable("FUMARO_CONFIG");
    if (!env.isEmpty())
        return env;
    const QString telepitett = ProgramKonyvtar() + QStringLiteral("/fumaro.conf");
    if (QFileInfo::exists(telepitett))
        return telepitett;
    return QStringLiteral(FUMARO_SOURCE_DIR "/var/fumaro.conf");
}

TTelepitesiBeallitasok TTelepitesiBeallitasok::Beolvas(const QString &utvonal)
{
    const TIniFajl ini(utvonal);
    // A key that is missing, a file that cannot be read and a key present with an empty value all
    // give the default, so "name=" still yields "kemeny".
    auto v = [&ini](const char *szekcio, const char *kulcs, const char *alap = "") {
        QString e;
        if (!ini.Olvas(QLatin1String(szekcio), QLatin1String(kulcs), &e) || e.isEmpty())
            e = QLatin1String(alap);
        return e;
    };
    TTelepitesiBeallitasok b;
    b.AdatbazisHost = v("database", "host");
    b.AdatbazisPort = v("database", "port");
    b.AdatbazisNev = v("database", "name", "kemeny");
    b.RaktarAdatbazisNev = v("database", "warehouse", "uzlet");
    b.AdatbazisFelhasznalo = v("database", "user");
    b.AdatbazisJelszo = v("database", "password");
    b.JelszoKulcs = v("secrets", "password_key");
    b.LokalisBeallitasKulcs = v("secrets", "local_settings_key");
    b.AdminKezdoJelszo = v("secrets", "admin_initial_password");
    b.KeszitoHonlap = v("addresses", "maker_web");
    b.SugoBejelentkezes = v("addresses", "help_login");
    b.SugoAdatracsok = v("addresses", "help_grids");
    b.LetoltesiCim = v("addresses", "download");
    return b;
}

const TTelepitesiBeallitasok &TTelepitesiBeallitasok::Aktualis()
{
    auto &b = Gyorstar();
    if (!b)
        b = Beolvas(FajlUtvonal());
    return *b;
}

void TTelepitesiBeallitasok::Ujraolvas()
{
    Gyorstar() = Beolvas(FajlUtvonal());
}
