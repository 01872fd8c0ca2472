// The settings editor codes, the one-SELECT check and the LIKE pattern of the
// settings search.
#include "app/beallitaseditor.h"
#include "fuzzsegito.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString kod = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const TBeallitasEditor e = TBeallitasEditor::Ertelmez(kod);
    if (e.tipus == TBeallitasEditor::Tipus::TextEdit)
        FUZZ_ASSERT(e.hossz > 0);
    if (e.tipus == TBeallitasEditor::Tipus::RadioGroup)
        FUZZ_ASSERT(!e.valasztasok.isEmpty());
    QString hiba;
    if (!EgySelectE(kod, &hiba))
        FUZZ_ASSERT(!hiba.isEmpty());

    // the pattern matches the text literally: undoing its escapes gives it back
    const QString minta = LikeMinta(kod);
    FUZZ_ASSERT(minta.startsWith(QLatin1Char('%')) && minta.endsWith(QLatin1Char('%')));
    QString vissza;
    for (qsizetype i = 1; i + 1 < minta.size(); ++i) {
        QChar c = minta.at(i);
        if (c == QLatin1Char('\\')) {
            FUZZ_ASSERT(i + 2 < minta.size());
            c = minta.at(++i);
        } else {
            FUZZ_ASSERT(c != QLatin1Char('%') && c != QLatin1Char('_'));
        }
        vissza += c;
    }
    FUZZ_ASSERT(vissza == kod);
    return 0;
}
