#pragma once

// The data sets of the worksheet window: the worksheet list by phase, the
// current worksheet's chimneys and what hangs below them, its files, items
// and item groups, and the lookup lists of the coded columns. The window, the
// new-worksheet save and the benchmark work on these; nothing here shows
// anything.

#include <QHash>
#include <QObject>
#include <QString>

namespace db {
class DataSet;
class DataSource;
class MemDataSet;
class SqlDataSet;
}

class TMunkalapAdatok : public QObject
{
    Q_OBJECT

public:
    // Builds the data sets on the main connection (MyConnection()); opens none.
    explicit TMunkalapAdatok(QObject *parent = nullptr);
    ~TMunkalapAdatok() override;

    // Worksheets of one phase (":fazis"), or all of them, always under the
    // user's row-visibility condition.
    db::SqlDataSet *MunkalapQuery;
    // Chimneys of the current worksheet; the current chimney's row again, for
    // the "Többi szint" view (a save in one reads the row again in the other).
    db::SqlDataSet *KemenyQuery;
    db::SqlDataSet *KemenyKiegeszitesQuery;
    // Below the current chimney: photos, devices and their flue pipes.
    db::SqlDataSet *KemenyFenykepekQuery;
    db::SqlDataSet *KemenyKeszulekekQuery;
    db::SqlDataSet *KemenyKeszulekFustcsoQuery;
    // Further levels of the current worksheet's chimneys (the grid links them
    // to their chimney by kts_kemeny_azon).
    db::SqlDataSet *KemenyTobbiSzintQuery;
    // Files, items and item groups of the current worksheet.
    db::SqlDataSet *MunkalapAllomanyQuery;
    db::SqlDataSet *MunkalapTetelQuery;
    db::SqlDataSet *QueryTetelCsopLookup;
    // The MUNKA_JELLEGE codes.
    db::DataSet *MunkaJellegeListaQuery;

    db::DataSource *MunkalapSource;
    db::DataSource *KemenySource;
    db::DataSource *KemenyKiegeszitesSource;
    db::DataSource *KemenyFenykepekSource;
    db::DataSource *KemenyKeszulekekSource;
    db::DataSource *KemenyKeszulekFustcsoSource;
    db::DataSource *KemenyTobbiSzintSource;
    db::DataSource *MunkalapAllomanySource;
    db::DataSource *MunkalapTetelSource;
    db::DataSource *TetelCsopLookupSource;

    // Phase of the list (a code of MunkalapFazisok); takes effect at the next
    // open or refresh of MunkalapQuery.
    void SetFazis(const QString &kod);
    QString Fazis() const;

    // All worksheets instead of one phase. Rebuilds the removable WHERE part
    // (the user's visibility condition is read again); takes effect at the
    // next open or refresh.
    void SetOsszesMunkalap(bool osszes);
    bool OsszesMunkalap() const { return m_osszes; }
    // Rebuilds the WHERE part for the present mode.
    void MunkalapFeltetelBeallit();

    // Refreshes MunkalapQuery when it is open, opens it otherwise.
    void MunkalapNyit();
    // Refreshes or opens what the detailed view shows below the worksheet; a
    // data set being edited is not read over.
    void ReszletekNyit();

    // The lookup list of a lookup category (torzs_megnevezes shown,
    // torzs_azon2 stored), made on first use; the chimney categories are
    // ordered by name, the others by code. Every list comes from one
    // statement that reads all categories at once.
    db::DataSet *TorzsLista(const QString &kategoria);
    // Reads the lookup lists when they have not been read yet.
    void ListakNyit();
    // Reads every lookup list again (a lookup code was saved or deleted).
    void ListakFeltolt();

    // Number of further levels of a chimney, as KemenySzintekSzama shows it.
    int SzintekSzama(int kemenyAzon) const;

private:
    // Reads the chimney's row of the data set again, when it shows it.
    static void SorUjraOlvas(db::DataSet *d, int kemenyAzon);
    void SzintSzamokOlvas();
    void SzintSzamFrissit(int kemenyAzon);

    QString m_fazis;
    bool m_osszes = false;
    // kemeny_azon -> number of levels, for KemenySzintekSzama; read with one
    // grouped statement whenever the chimney rows are read.
    db::MemDataSet *m_szintSzamok;
    bool m_szintSzamokElavult = true;
    void TorzsSorokOlvas();
    void TorzsListaKitolt(db::MemDataSet *lista, const QString &kategoria) const;

    QHash<QString, db::MemDataSet *> m_listak;
    db::MemDataSet *m_munkaJellege;
    // the rows of every lookup category, as last read
    QHash<QString, QList<QVariantList>> m_torzsSorok;
    bool m_torzsOlvasva = false;
};
