// Report layouts (JSON): any text is read or refused with a reason.
#include "reports/reportlayout.h"
#include "fuzzsegito.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString hiba;
    const reports::ReportLayout l =
        reports::ReportLayout::fromJson(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), &hiba);
    (void)l;
    return 0;
}
