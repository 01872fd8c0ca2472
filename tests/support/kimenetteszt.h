#pragma once

#include <QTemporaryDir>
#include <QtGlobal>

// With FUMARO_KEEP_TEST_FILES set, the files a test writes into `dir` stay
// there after the run, for a look.
inline void KimenetMegtart(QTemporaryDir &dir)
{
    if (qEnvironmentVariableIsSet("FUMARO_KEEP_TEST_FILES")) {
        dir.setAutoRemove(false);
        qInfo("files in %s", qPrintable(dir.path()));
    }
}
