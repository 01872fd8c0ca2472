#pragma once

// Shared bits of the fuzz targets.

#include <QString>

#include <cstdio>
#include <cstdlib>

// A property that must hold for every input: a violation is a finding.
#define FUZZ_ASSERT(cond)                                                                                  \
    do {                                                                                                   \
        if (!(cond)) {                                                                                     \
            std::fprintf(stderr, "FUZZ_ASSERT failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__);           \
            std::abort();                                                                                  \
        }                                                                                                  \
    } while (false)

// Up to `max` bytes of the input, up to the first NUL, as UTF-8 text; the
// rest stays for the next part.
inline QString FuzzSzoveg(const uint8_t *&data, size_t &size, size_t max)
{
    size_t n = 0;
    while (n < size && n < max && data[n] != 0)
        ++n;
    const QString s = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(n));
    const size_t tovabb = n < size ? n + 1 : n;
    data += tovabb;
    size -= tovabb;
    return s;
}
