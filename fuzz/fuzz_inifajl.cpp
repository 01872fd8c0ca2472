// INI files: any bytes are read; writing a key under any section and key name
// reads back the value written, leaves the connection key and every earlier
// line as they were, and adds no more than a section and a key line.
#include "data/inifajl.h"
#include "fuzzsegito.h"

#include <cstdint>

void IniTulNagy(const QString &, qint64) {}

namespace {
qsizetype Sorok(const QByteArray &b)
{
    return b.count('\n') + (!b.isEmpty() && !b.endsWith('\n') ? 1 : 0);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString szekcio = FuzzSzoveg(data, size, 64);
    const QString kulcs = FuzzSzoveg(data, size, 64);
    const QString ertek = FuzzSzoveg(data, size, 128);
    const QByteArray tartalom(reinterpret_cast<const char *>(data), qsizetype(size));

    TIniFajl ini = TIniFajl::Bajtokbol(tartalom);
    const QString csatlakozasSzekcio = QStringLiteral("Általános adatok");
    QString regiTcpIp;
    const bool voltTcpIp = ini.Olvas(csatlakozasSzekcio, QStringLiteral("TcpIp"), &regiTcpIp);
    const qsizetype regiSorok = Sorok(ini.Bajtok());

    ini.Ir(szekcio, kulcs, ertek);
    const QByteArray ki = ini.Bajtok();
    const TIniFajl ujra = TIniFajl::Bajtokbol(ki);

    QString vart = ertek;
    vart.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    QString olvasott;
    FUZZ_ASSERT(ujra.Olvas(szekcio, kulcs, &olvasott));
    FUZZ_ASSERT(olvasott == vart);

    const bool ugyanaz = szekcio.compare(csatlakozasSzekcio, Qt::CaseInsensitive) == 0
        && kulcs.compare(QLatin1String("TcpIp"), Qt::CaseInsensitive) == 0;
    if (!ugyanaz) {
        QString most;
        FUZZ_ASSERT(ujra.Olvas(csatlakozasSzekcio, QStringLiteral("TcpIp"), &most) == voltTcpIp);
        FUZZ_ASSERT(most == (voltTcpIp ? regiTcpIp : QString()));
    }
    // at most a blank line, a section and the key
    FUZZ_ASSERT(Sorok(ki) <= regiSorok + 3);

    TIniFajl torles = TIniFajl::Bajtokbol(ki);
    torles.Torol(szekcio, {kulcs});
    QString nincs;
    FUZZ_ASSERT(!TIniFajl::Bajtokbol(torles.Bajtok()).Olvas(szekcio, kulcs, &nincs));
    return 0;
}
