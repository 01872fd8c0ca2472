/*
 * Builds the names and folders of export files and carries out the write-then-rename step. A
 * caller picks a target with listFileName or stampedFileName inside programSubFolder or
 * programDir, writes to temporaryName(target), then calls commit to move the finished file over
 * the target. Every caption or prefix passes through baseName, so it adds no path separators or
 * dots and stays within MaxBaseLength characters.
 */
#include "exportfiles.h"
#include "texts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <filesystem>
#include <system_error>

namespace ui {

namespace {

// Long captions would make names that some file systems refuse.
constexpr int MaxBaseLength = 80;

} // namespace

QString ExportFiles::programDir()
{
    QString dir = qEnvironmentVariable("FUMARO_PROGRAM_DIR");
    if (dir.isEmpty())
        dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return QDir::cleanPath(dir);
}

QString ExportFiles::baseName(const QString &caption)
{
    QString out;
    bool blank = false;
    for (const QChar ch : caption) {
        if (ch.isLetterOrNumber()) {
            // An underscore goes in only between two kept runs, so leading and trailing blanks
            // leave none: "  Havi  lista " gives "Havi_lista".
            if (blank && !out.isEmpty())
                out += QLatin1Char('_');
            blank = false;
            out += ch;
        } else if (ch.isSpace() || ch == QLatin1Char('_')) {
            blank = true;
        }
        // anything else, path separators and dots included, is dropped
    }
    // The cut comes after filtering. A caption made only of symbols gives an empty part, and the
    // list name then starts with "_Lista_".
    return out.left(MaxBaseLength);
}

QString ExportFiles::stamp(const QDateTime &when)
{
    return when.toString(QStringLiteral("yyyyMMdd_HHmmss"));
}

QString ExportFiles::listFileName(const QString &folder, const QString &caption, const QString &extension,
                                  const QDateTime &when)
{
    return QDir(folder).filePath(baseName(caption) + QStringLiteral("_Lista_") + stamp(when)
                                 + QLatin1Char('.') + extension);
}

QString ExportFiles::stampedFileName(const QString &folder, const QString &prefix, const QString &extension,
                                     const QDateTime &when)
{
    return QDir(folder).filePath(baseName(prefix) + QLatin1Char('_') + stamp(when) + QLatin1Char('.')
                                 + extension);
}

QString ExportFiles::programSubFolder(const QString &name)
{
    const QString path = QDir(programDir()).filePath(baseName(name));
    // mkpath also succeeds when the folder already exists; the isDir check then refuses a plain
    // file of that name.
    if (!QDir().mkpath(path) || !QFileInfo(path).isDir())
        return {};
    return path;
}

QString ExportFiles::temporaryName(const QString &target)
{
    const QFileInfo fi(target);
    for (;;) {
        // A hidden name (leading dot) with a random base-36 number; the loop repeats until it
        // finds a name not yet on disk.
        const QString name = fi.dir().filePath(QLatin1Char('.') + fi.fileName() + QLatin1Char('.')
                                               + QString::number(QRandomGenerator::global()->generate(), 36)
                                               + QStringLiteral(".tmp"));
        if (!QFileInfo::exists(name))
            return name;
    }
}

bool ExportFiles::commit(const QString &temporary, const QString &target, QString *error)
{
    // std::filesystem::rename replaces an existing target on every platform
    // (two exports in the same second give the same name).
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(temporary.toStdU16String()),
                            std::filesystem::path(target.toStdU16String()), ec);
    if (!ec)
        return true;
    if (error)
        *error = QString::fromLocal8Bit(ec.message().c_str());
    // Removing the temporary file here means a failed commit leaves no file behind.
    QFile::remove(temporary);
    return false;
}

QString ExportFiles::cannotWriteMessage(const QString &fileName, const QString &reason)
{
    QString text = tr_("export.cannotSave") + QDir::toNativeSeparators(fileName);
    if (!reason.isEmpty())
        text += QStringLiteral("\n") + reason;
    return text;
}

} // namespace ui
