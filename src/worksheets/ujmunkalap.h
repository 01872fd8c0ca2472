#pragma once

// The new-worksheet mode's data: one worksheet row and its chimneys held in
// memory until the user saves them, and the save itself.

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace db {
class DataSet;
class DataSource;
class MemDataSet;
class SqlDataSet;
}
class TMunkalapAdatok;

class TUjMunkalap : public QObject
{
    Q_OBJECT

public:
    // Builds the buffers with the columns of munkalap and kemeny as the
    // database has them now, and the worksheet row with its starting values
    // (arrival and notification now, identifier "Nem mentett", city
    // "Budapest"). Throws db::DbError.
    explicit TUjMunkalap(QObject *parent = nullptr);

    db::MemDataSet *MunkalapPuffer() const { return m_munkalap; }
    db::MemDataSet *KemenyPuffer() const { return m_kemeny; }
    // Typing into a bound editor starts the edit: the new-worksheet mode has
    // no navigator for the buffers.
    db::DataSource *MunkalapPufferForras() const { return m_munkalapForras; }
    db::DataSource *KemenyPufferForras() const { return m_kemenyForras; }

    // Writes the worksheet (with a new identifier, in the phase FelmeresreVar)
    // and its chimneys in buffer order through the window's data sets, so
    // their hooks (the journal) run, all in one transaction: when anything
    // fails nothing is stored, the data sets show what they showed, the
    // buffers keep what the user typed, and the error is thrown for the
    // caller to show. Returns the new identifier; once saved, a further call
    // returns it again without writing.
    QString Ment(TMunkalapAdatok &adatok);
    // The same on a worksheet list and its chimney detail; `kovetok` are
    // further data sets that show these rows (another view of the chimneys)
    // and must show again what they showed when the save fails.
    QString Ment(db::SqlDataSet &munkalap, db::SqlDataSet &kemeny, const QList<db::DataSet *> &kovetok = {});

    QString MentettAzon() const { return m_mentettAzon; }

    // The buffer columns a save copies, in the order it copies them: the
    // columns the user can enter, not those the save or the server sets.
    QStringList MunkalapMasolandoMezok() const;
    QStringList KemenyMasolandoMezok() const;

    // A text column's limit: characters, and bytes where the server counts
    // bytes (the TEXT kinds; 0 otherwise).
    struct THossz {
        int Karakter = 0;
        int Bajt = 0;
    };

private:
    void Ellenoriz(const db::DataSet &forras, const QHash<QString, THossz> &hosszak, const QStringList &mezok,
                   int sor) const;

    db::MemDataSet *m_munkalap = nullptr;
    db::MemDataSet *m_kemeny = nullptr;
    db::DataSource *m_munkalapForras = nullptr;
    db::DataSource *m_kemenyForras = nullptr;
    QHash<QString, THossz> m_munkalapHossz;
    QHash<QString, THossz> m_kemenyHossz;
    QString m_mentettAzon;
};
