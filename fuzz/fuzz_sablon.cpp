// The price quote's placeholders: any header text and any worksheet values;
// a value is put in once, escaped, and never searched again.
#include "worksheets/arajanlatadatok.h"
#include "db/memdataset.h"
#include "fuzzsegito.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString szoveg = FuzzSzoveg(data, size, 2048);
    db::MemDataSet m;
    const char *mezok[] = {"munkalap_cegnev", "munkalap_iranyitoszam", "munkalap_varos", "munkalap_utca",
                           "munkalap_telefon", "munkalap_email", "munkalap_megjegyzes", "munkalap_megjegyzes2"};
    QVariantList sor;
    for (const char *mezo : mezok) {
        m.addField(QString::fromLatin1(mezo), QMetaType(QMetaType::QString), 200);
        sor << FuzzSzoveg(data, size, 128);
    }
    m.appendRow(sor);
    m.open();
    const QString ki = SablonHelyettesit(szoveg, m);
    if (!szoveg.contains(QLatin1Char('#')))
        FUZZ_ASSERT(ki == szoveg);
    // a value's "<" is printed, never taken as a tag
    if (!szoveg.contains(QLatin1Char('<')))
        FUZZ_ASSERT(ki.count(QLatin1Char('<')) == ki.count(QStringLiteral("<br/>")));
    (void)ArajanlatMegszolitas(m);
    return 0;
}
