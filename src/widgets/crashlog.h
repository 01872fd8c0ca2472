#pragma once

#include <QString>

namespace ui {

// Appends time, message and a backtrace of the calling thread to crash.log in
// the user's data folder. Returns the file's path, empty when it could not be
// written.
class CrashLog
{
public:
    static QString write(const QString &message);
    static QString path();
};

} // namespace ui
