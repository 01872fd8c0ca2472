// What users type as numbers, dates and filters: the short date, the number
// masks of fields, and the grid's filter patterns (matched in linear time).
#include "widgets/dateformat.h"
#include "widgets/gridfilter.h"
#include "db/displayformat.h"
#include "fuzzsegito.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString minta = FuzzSzoveg(data, size, 256);
    const QString szoveg = FuzzSzoveg(data, size, 4096);
    const QString formatum = FuzzSzoveg(data, size, 64);
    double szam = 0;
    if (size >= sizeof szam)
        std::memcpy(&szam, data, sizeof szam);

    const QDate d = ui::DateFormat::fromText(szoveg);
    if (d.isValid())
        FUZZ_ASSERT(ui::DateFormat::fromText(ui::DateFormat::toText(d)) == d);
    (void)db::DisplayFormat::formatNumber(szam, formatum, QLatin1Char(','));
    (void)db::DisplayFormat::plainNumber(szam);
    bool ok = false;
    const double beirt = QString(szoveg).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (ok)
        (void)db::DisplayFormat::formatNumber(beirt, formatum);

    const QString f = ui::GridFilter::fold(szoveg);
    const QString p = ui::GridFilter::fold(minta);
    (void)ui::GridFilter::like(f, p);
    // a text always matches the pattern made of it
    FUZZ_ASSERT(ui::GridFilter::like(f, ui::GridFilter::fold(ui::GridFilter::rowPattern(szoveg))));
    return 0;
}
