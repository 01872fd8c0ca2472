// The skin package: any file is loaded or refused with a reason, and every
// look it holds gives a palette.
#include "widgets/skinpackage.h"
#include "fuzzsegito.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>

namespace {
// Created once in LLVMFuzzerInitialize and kept for all inputs, so each input reuses one
// directory.
std::unique_ptr<QTemporaryDir> mappa;
}

// The arguments are static because QApplication keeps references to them beyond this call. The
// offscreen platform lets it run without a display.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int n = 1;
    static char *args[] = {(*argv)[0], nullptr};
    (void)argc;
    new QApplication(n, args);
    mappa = std::make_unique<QTemporaryDir>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Every input overwrites the same file.
    const QString ut = mappa->filePath(QStringLiteral("kinezetek.qrv"));
    {
        QFile f(ut);
        if (!f.open(QIODevice::WriteOnly))
            return 0;
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    ui::SkinPackage p;
    if (!p.load(ut)) {
        FUZZ_ASSERT(!p.errorString().isEmpty());
        return 0;
    }
    // Each name the package lists must be found again by hasTheme; palette and styleName only have
    // to return without crashing.
    for (const QString &nev : p.themeNames()) {
        FUZZ_ASSERT(p.hasTheme(nev));
        (void)p.palette(nev);
        (void)p.styleName(nev);
    }
    return 0;
}
