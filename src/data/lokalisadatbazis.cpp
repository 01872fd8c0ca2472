/*
 * Wraps one keyed SQLite handle for the local settings file. Opening checks, in order, that the
 * file exists, that it is not empty and that there is a key, then opens and keys the handle. It
 * then does a first read and, for a file that already existed, an integrity check, and only after
 * that creates the settings table. Vegrehajt and Lekerdez bind QVariant values through Kot, turn
 * result cells back into QVariants, and pass each statement and its time to SqlMonitor. Failures
 * are thrown as db::DbError, and Utasitas finalizes the statement on every path, throws included.
 */
#include "lokalisadatbazis.h"

#include "telepitesibeallitasok.h"

#include "db/dberror.h"
#include "db/sqlmonitor.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QStringList>

#include <sqlite3.h>

namespace {

db::DbError Hiba(sqlite3 *db, const QString &sql)
{
    // The extended code and message describe the last failing call, so this must run right after
    // it, before another call on the same handle replaces them.
    return db::DbError(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)), sql);
}

void Naplo(const QString &sql, qint64 ms, const QString &hiba)
{
    // When monitoring is off, no Entry is built. On success the error text is empty.
    if (!db::SqlMonitor::isEnabled())
        return;
    db::SqlMonitor::Entry e;
    e.connection = QStringLiteral("lokalis");
    e.statement = sql;
    e.elapsedMs = ms;
    e.error = hiba;
    db::SqlMonitor::record(e);
}

void Kot(sqlite3 *db, sqlite3_stmt *st, const QVariantList &ertekek, const QString &sql)
{
    // SQLite parameters are 1-based, so {"x", 5} binds "x" to the first "?" and 5 to the second.
    for (int i = 0; i < ertekek.size(); ++i) {
        const QVariant &v = ertekek.at(i);
        int rc;
        if (!v.isValid() || v.isNull()) {
            rc = sqlite3_bind_null(st, i + 1);
        } else {
            switch (v.typeId()) {
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            // Bool goes through toLongLong, so true is stored as the integer 1.
            case QMetaType::Bool:
                rc = sqlite3_bind_int64(st, i + 1, v.toLongLong());
                break;
            case QMetaType::Double:
                rc = sqlite3_bind_double(st, i + 1, v.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray b = v.toByteArray();
                // SQLITE_TRANSIENT makes SQLite copy the bytes. This is needed because b is
                // destroyed at the end of this case, before the statement is stepped.
                rc = sqlite3_bind_blob(st, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
                break;
            }
            // Every other type, QString included, is bound as UTF-8 text from toString().
            default: {
                const QByteArray t = v.toString().toUtf8();
                rc = sqlite3_bind_text(st, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            }
            }
        }
        // The first failing bind throws, and the caller's Utasitas still finalizes the statement.
        if (rc != SQLITE_OK)
            throw Hiba(db, sql);
    }
}

struct Utasitas {
    sqlite3_stmt *st = nullptr;
    // Finalizing a null statement is a no-op, so this is harmless when prepare failed and left st
    // null.
    ~Utasitas() { sqlite3_finalize(st); }
};

// True when the integrity check finds every page and index in order.
bool Ep(sqlite3 *db)
{
    QStringList sorok;
    // sqlite3_exec calls this once per result row; it appends every column, and returning 0 keeps
    // the rows coming.
    auto gyujt = [](void *cel, int oszlopok, char **ertekek, char **) -> int {
        for (int i = 0; i < oszlopok; ++i)
            static_cast<QStringList *>(cel)->append(QString::fromUtf8(ertekek[i] ? ertekek[i] : ""));
        return 0;
    };
    if (sqlite3_exec(db, "PRAGMA integrity_check;", gyujt, &sorok, nullptr) != SQLITE_OK)
        return false;
    // A sound file yields exactly one row, "ok". Any problem yields other rows, so any other list
    // counts as damaged.
    return sorok == QStringList{QStringLiteral("ok")};
}

} // namespace

int TLokalisAdatbazis::Eredmeny::OszlopIndex(const QString &nev) const
{
    // Linear search; with duplicate column names the first one wins.
    for (int i = 0; i < Oszlopok.size(); ++i)
        if (Oszlopok.at(i).compare(nev, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

TLokalisAdatbazis::TLokalisAdatbazis(sqlite3 *db, const QString &utvonal) : m_db(db), m_utvonal(utvonal) {}

TLokalisAdatbazis::~TLokalisAdatbazis()
{
    // The object owns the handle alone, since copying is deleted, so closing it here ends the
    // connection.
    sqlite3_close(m_db);
}

std::unique_ptr<TLokalisAdatbazis> TLokalisAdatbazis::Megnyit(const QString &utvonal, bool Letrehoz,
                                                              Allapot *allapot, QString *hiba)
{
    // The installation's key text is passed as UTF-8 bytes.
    return MegnyitKulccsal(utvonal, Letrehoz,
                           TTelepitesiBeallitasok::Aktualis().LokalisBeallitasKulcs.toUtf8(), allapot, hiba);
}

std::unique_ptr<TLokalisAdatbazis> TLokalisAdatbazis::MegnyitKulccsal(const QString &utvonal, bool Letrehoz,
                                                                      const QByteArray &kulcs,
                                                                      Allapot *allapot, QString *hiba)
{
    const QString nev = QFileInfo(utvonal).fileName();
    // Every failure path goes through here: it fills whichever outputs were given and returns a
    // null pointer.
    auto eredmeny = [&](Allapot a, const QString &szoveg) {
        if (allapot)
            *allapot = a;
        if (hiba)
            *hiba = szoveg;
        return std::unique_ptr<TLokalisAdatbazis>();
    };

    const QString nemHasznalom = QStringLiteral(
        "Nem használom és nem írom felül; a kapcsolódási adatokat az adatbazis.ini állományból veszem.");
    const QFileInfo info(utvonal);
    const bool letezik = info.exists();
    // A missing file that may not be created gives NincsFajl with an empty text, which callers can
    // treat as "nothing to report".
    if (!letezik && !Letrehoz)
        return eredmeny(Allapot::NincsFajl, {});
    // SQLite would take an empty file for a new database and write into it:
    // an emptied file is a damaged one, and stays as it is.
    if (letezik && info.size() == 0)
        return eredmeny(Allapot::NemOlvashato,
                        QStringLiteral("A(z) %1 állomány üres (0 bájt). ").arg(nev) + nemHasznalom);
    // Without its key the file would be written in the clear.
    if (kulcs.isEmpty())
        return eredmeny(Allapot::NincsKulcs,
                        QStringLiteral("A(z) %1 állomány kulcsa hiányzik a telepítési beállításokból "
                                       "(fumaro.conf, [secrets] local_settings_key).")
                            .arg(nev));

    sqlite3 *db = nullptr;
    // Without SQLITE_OPEN_CREATE, opening a missing path fails instead of making a file.
    const int flags = SQLITE_OPEN_READWRITE | (Letrehoz ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(utvonal.toUtf8().constData(), &db, flags, nullptr) != SQLITE_OK) {
        // The handle can be set even when opening fails; it must still be closed, and closing null
        // does nothing.
        const QString ok = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
        sqlite3_close(db);
        return eredmeny(Allapot::Hiba,
                        QStringLiteral("A(z) %1 állományt nem tudom megnyitni: %2").arg(nev, ok));
    }
    // The handle is wrapped at once so that every later early return closes it through the
    // destructor.
    std::unique_ptr<TLokalisAdatbazis> kapcsolat(new TLokalisAdatbazis(db, utvonal));
    // The key is applied before any statement touches the file, so the first read already decrypts
    // with it.
    sqlite3_key(db, kulcs.constData(), int(kulcs.size()));

    // The first read tells a wrong key or a damaged file; nothing is written
    // before it succeeds, so such a file stays as it was.
    // The header alone may be sound while a later page is not: every page is
    // checked (the file holds a handful of rows).
    const QString serult = QStringLiteral("A(z) %1 állomány nem olvasható: sérült, vagy nem ezzel a "
                                          "telepítéssel készült. ").arg(nev) + nemHasznalom;
    // Reading sqlite_master forces the first page to be decrypted. A wrong key fails here, before
    // anything is written.
    if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr) != SQLITE_OK)
        return eredmeny(Allapot::NemOlvashato, serult);
    // Only a file that already existed is checked; a newly created one has no pages yet.
    if (letezik && !Ep(db))
        return eredmeny(Allapot::NemOlvashato, serult);
    try {
        // With no values, the multi-statement path of Vegrehajt runs both statements. The unique
        // index on the name makes INSERT OR REPLACE overwrite a name's earlier row.
        kapcsolat->Vegrehajt(QStringLiteral(
            "create table IF NOT EXISTS beallitasok(beallitasok_megnevezes TEXT,beallitasok_ertek TEXT);"
            "CREATE UNIQUE INDEX IF NOT EXISTS i_megnevezes ON beallitasok(beallitasok_megnevezes);"));
    } catch (const db::DbError &e) {
        return eredmeny(Allapot::Hiba,
                        QStringLiteral("A(z) %1 állományt nem tudom előkészíteni: %2").arg(nev, e.text()));
    }
    if (allapot)
        *allapot = Allapot::Rendben;
    return kapcsolat;
}

void TLokalisAdatbazis::Vegrehajt(const QString &sql, const QVariantList &ertekek)
{
    QElapsedTimer ido;
    ido.start();
    if (ertekek.isEmpty()) {
        char *uzenet = nullptr;
        // sqlite3_exec runs each statement in turn. The message it allocates must be released with
        // sqlite3_free.
        if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &uzenet) != SQLITE_OK) {
            // Without an exec message, the handle's last message is used.
            const QString szoveg = QString::fromUtf8(uzenet ? uzenet : sqlite3_errmsg(m_db));
            sqlite3_free(uzenet);
            Naplo(sql, ido.elapsed(), szoveg);
            throw db::DbError(sqlite3_extended_errcode(m_db), szoveg, sql);
        }
        Naplo(sql, ido.elapsed(), {});
        return;
    }
    Utasitas u;
    const QByteArray szoveg = sql.toUtf8();
    // Only the first statement is compiled, because the tail is ignored. With values, any further
    // statements in the text are not run.
    if (sqlite3_prepare_v2(m_db, szoveg.constData(), int(szoveg.size()), &u.st, nullptr) != SQLITE_OK)
        throw Hiba(m_db, sql);
    Kot(m_db, u.st, ertekek, sql);
    // The statement is stepped once. SQLITE_ROW also counts as success, and any further rows are
    // dropped when it is finalized.
    const int rc = sqlite3_step(u.st);
    Naplo(sql, ido.elapsed(), rc == SQLITE_DONE || rc == SQLITE_ROW ? QString() : QString::fromUtf8(sqlite3_errmsg(m_db)));
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw Hiba(m_db, sql);
}

TLokalisAdatbazis::Eredmeny TLokalisAdatbazis::Lekerdez(const QString &sql, const QVariantList &ertekek)
{
    QElapsedTimer ido;
    ido.start();
    Utasitas u;
    const QByteArray szoveg = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, szoveg.constData(), int(szoveg.size()), &u.st, nullptr) != SQLITE_OK) {
        Naplo(sql, ido.elapsed(), QString::fromUtf8(sqlite3_errmsg(m_db)));
        throw Hiba(m_db, sql);
    }
    Kot(m_db, u.st, ertekek, sql);
    Eredmeny e;
    // Column names are read before stepping. A statement with no columns gives empty Oszlopok and
    // empty rows.
    const int oszlopok = sqlite3_column_count(u.st);
    for (int i = 0; i < oszlopok; ++i)
        e.Oszlopok << QString::fromUtf8(sqlite3_column_name(u.st, i));
    int rc;
    while ((rc = sqlite3_step(u.st)) == SQLITE_ROW) {
        QVariantList sor;
        sor.reserve(oszlopok);
        for (int i = 0; i < oszlopok; ++i) {
            // Each cell is converted by its own storage type, so one column can give different
            // QVariant types in different rows; integers come back as qint64.
            switch (sqlite3_column_type(u.st, i)) {
            case SQLITE_INTEGER:
                sor << QVariant(qint64(sqlite3_column_int64(u.st, i)));
                break;
            case SQLITE_FLOAT:
                sor << QVariant(sqlite3_column_double(u.st, i));
                break;
            case SQLITE_NULL:
                sor << QVariant();
                break;
            case SQLITE_BLOB:
                // The blob is copied, because SQLite's pointer is valid only until the next step.
                sor << QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(u.st, i)),
                                           sqlite3_column_bytes(u.st, i)));
                break;
            default:
                // The length comes from sqlite3_column_bytes, so text is not cut at an embedded
                // zero byte.
                sor << QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(u.st, i)),
                                                  sqlite3_column_bytes(u.st, i)));
            }
        }
        e.Sorok << sor;
    }
    // The loop ends on SQLITE_DONE or on an error. An error throws and drops the rows already
    // collected.
    Naplo(sql, ido.elapsed(), rc == SQLITE_DONE ? QString() : QString::fromUtf8(sqlite3_errmsg(m_db)));
    if (rc != SQLITE_DONE)
        throw Hiba(m_db, sql);
    return e;
}
