#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

struct sqlite3;

// The encrypted local settings file (SQLCipher, AES-256) with its one
// key-value table "beallitasok". The key is the installation's
// local_settings_key. Errors of statements throw db::DbError.
class TLokalisAdatbazis
{
public:
    enum class Allapot {
        Rendben,
        NincsFajl,    // the file does not exist and was not to be created
        NemOlvashato, // damaged, empty, or written with another key: left untouched
        NincsKulcs,   // the installation has no key for it
        Hiba          // could not be opened or created
    };

    struct Eredmeny {
        QStringList Oszlopok;
        QList<QVariantList> Sorok;
        // Index of a column, letter case ignored; -1 when absent.
        int OszlopIndex(const QString &nev) const;
    };

    // Opens the file at the path; Letrehoz creates it when missing. Every
    // successful open makes sure the table and its index exist. On failure
    // returns null and sets *allapot (and *hiba to a Hungarian text).
    static std::unique_ptr<TLokalisAdatbazis> Megnyit(const QString &utvonal, bool Letrehoz,
                                                      Allapot *allapot = nullptr,
                                                      QString *hiba = nullptr);
    // The same with an explicit key (tests).
    static std::unique_ptr<TLokalisAdatbazis> MegnyitKulccsal(const QString &utvonal, bool Letrehoz,
                                                              const QByteArray &kulcs,
                                                              Allapot *allapot = nullptr,
                                                              QString *hiba = nullptr);

    ~TLokalisAdatbazis();
    TLokalisAdatbazis(const TLokalisAdatbazis &) = delete;
    TLokalisAdatbazis &operator=(const TLokalisAdatbazis &) = delete;

    // Runs one statement with "?" values, or, without values, a text of
    // several statements.
    void Vegrehajt(const QString &sql, const QVariantList &ertekek = {});
    // Runs one SELECT and returns all its rows.
    Eredmeny Lekerdez(const QString &sql, const QVariantList &ertekek = {});

    QString Utvonal() const { return m_utvonal; }

private:
    TLokalisAdatbazis(sqlite3 *db, const QString &utvonal);
    sqlite3 *m_db;
    QString m_utvonal;
};
