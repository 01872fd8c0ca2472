/*
 * Thin helpers over TIniFajl that turn a file name into a path, read one key and, when the value
 * is missing or counts as unset, write the default back before returning it. Nothing is cached
 * between calls. A read builds one TIniFajl from the file. A write-back builds another, reads the
 * file again, changes one key and saves. ProgramKonyvtar and IniFajlUtvonal decide where a file
 * lives, and Utvonal also creates the folder of an explicit path. IniTulNagy keeps a process-wide
 * set of the paths already reported.
 */
#include "inifajlfuggvenyek.h"

#include "inifajl.h"

#include "widgets/dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSet>

QString ProgramKonyvtar()
{
    // The environment variable takes precedence over the executable's folder; an empty value
    // counts as unset.
    QString dir = qEnvironmentVariable("FUMARO_PROGRAM_DIR");
    if (dir.isEmpty())
        dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    // cleanPath drops a trailing separator and doubled ones, so callers can append '/' and a name.
    dir = QDir::cleanPath(dir);
    return dir;
}

QString IniFajlUtvonal(const QString &Fajl, bool ProgramKonyvtarbol)
{
    // Only the program-folder case adds a prefix; otherwise the name is used as given, and a
    // relative one resolves against the current directory.
    if (ProgramKonyvtarbol)
        return ProgramKonyvtar() + QLatin1Char('/') + Fajl;
    return Fajl;
}

void IniTulNagy(const QString &utvonal, qint64 meret)
{
    // The mutex makes the check and the insert one step across threads; its scope ends before the
    // dialog, so the message box never runs under the lock.
    static QMutex zar;
    static QSet<QString> jelzett;
    {
        const QMutexLocker l(&zar);
        if (jelzett.contains(utvonal))
            return;
        // The path is recorded before the warning, so a second call for the same path returns
        // early even while the first box is still open.
        jelzett.insert(utvonal);
    }
    ui::Dialogs::warning(nullptr, QStringLiteral("A(z) %1 állomány túl nagy (%2 bájt; legfeljebb %3 bájt lehet), ezért "
                                                 "nem olvasom be, és nem is írok bele. A program az alapértelmezett "
                                                 "értékekkel dolgozik.")
                                      .arg(QDir::toNativeSeparators(utvonal))
                                      .arg(meret)
                                      .arg(TIniFajl::LegnagyobbMeret));
}

namespace {

// Every call in this file passes mappaKell = true; folder creation is skipped for the program
// folder.
QString Utvonal(const QString &Fajl, bool ProgramKonyvtarbol, bool mappaKell)
{
    const QString ut = IniFajlUtvonal(Fajl, ProgramKonyvtarbol);
    if (!ProgramKonyvtarbol && mappaKell) {
        const QString mappa = QFileInfo(ut).absolutePath();
        // mkpath's result is not checked: a folder that cannot be made shows up later as a failed
        // Ment, which Beir ignores.
        if (!QFileInfo::exists(mappa))
            QDir().mkpath(mappa);
    }
    return ut;
}

// Writing back a default is a convenience: a read-only folder must not
// stop the read.
void Beir(const QString &ut, const QString &Szekcio, const QString &Kulcs, const QString &Ertek)
{
    // Constructing reads the current file, so the one key is merged into the existing lines rather
    // than replacing the file.
    TIniFajl ini(ut);
    ini.Ir(Szekcio, Kulcs, Ertek);
    ini.Ment();
}

} // namespace

QString IniStringOlvas(const QString &Fajl, const QString &Szekcio, const QString &Kulcs,
                       bool ProgramKonyvtarbol, const QString &Alapertelmezett)
{
    const QString ut = Utvonal(Fajl, ProgramKonyvtarbol, true);
    QString ertek;
    // A missing key and the literal text 'ures' both fall through; an empty stored value is
    // returned as it is. Example: a key holding 'ures' with default 'x' writes 'x' and returns
    // 'x'.
    if (TIniFajl(ut).Olvas(Szekcio, Kulcs, &ertek) && ertek != QLatin1String("ures"))
        return ertek;
    Beir(ut, Szekcio, Kulcs, Alapertelmezett);
    return Alapertelmezett;
}

void IniStringIr(const QString &Fajl, const QString &Szekcio, const QString &Kulcs,
                 bool ProgramKonyvtarbol, const QString &Ertek)
{
    Beir(Utvonal(Fajl, ProgramKonyvtarbol, true), Szekcio, Kulcs, Ertek);
}

int IniIntegerOlvas(const QString &Fajl, const QString &Szekcio, const QString &Kulcs,
                    bool ProgramKonyvtarbol, int Alapertelmezett)
{
    const QString ut = Utvonal(Fajl, ProgramKonyvtarbol, true);
    QString szoveg;
    // -1 means 'no usable value'. A stored -1 is therefore treated like a missing key and replaced
    // by the default, and a default of -1 is written again on every read.
    int ertek = -1;
    if (TIniFajl(ut).Olvas(Szekcio, Kulcs, &szoveg)) {
        bool ok = false;
        // Text that is not a whole number, such as '12a', leaves ertek at -1.
        const int v = szoveg.toInt(&ok);
        if (ok)
            ertek = v;
    }
    if (ertek != -1)
        return ertek;
    Beir(ut, Szekcio, Kulcs, QString::number(Alapertelmezett));
    return Alapertelmezett;
}

void IniIntegerIr(const QString &Fajl, const QString &Szekcio, const QString &Kulcs,
                  bool ProgramKonyvtarbol, int Ertek)
{
    Beir(Utvonal(Fajl, ProgramKonyvtarbol, true), Szekcio, Kulcs, QString::number(Ertek));
}

QString IniStringOlvasIrasNelkul(const QString &Fajl, const QString &Szekcio, const QString &Kulcs,
                                 bool ProgramKonyvtarbol)
{
    QString ertek;
    // No folder is created and nothing is written. The result of Olvas is ignored, so the returned
    // value is whatever Olvas left in ertek.
    TIniFajl(IniFajlUtvonal(Fajl, ProgramKonyvtarbol)).Olvas(Szekcio, Kulcs, &ertek);
    return ertek;
}
