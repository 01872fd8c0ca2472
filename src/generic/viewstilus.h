#pragma once

#include <QColor>
#include <QMap>
#include <QSet>
#include <QString>

class QWidget;
namespace ui { class DataGrid; }

// One user's stored look of one grid view (a row of _gridek).
struct TGridViewStilus {
    // content
    QString FontNev;
    int FontMeret = 0;
    QColor FontSzin;
    bool Felkover = false, Dolt = false, Alahuzott = false, Athuzott = false;
    QColor ParatlanSorSzin;
    QColor ParosSorSzin;
    // selected row
    QColor AktivSorBetuSzin;
    QColor AktivSorHatterSzin;
    bool AktivSorFelkover = false, AktivSorDolt = false;
    QString AktivSorFontNev;
    int AktivSorFontMeret = 0;
    // switches
    bool CellaAutoMagassag = true;
    bool OszlopAutoSzelesseg = false;
    bool OszlopGyorsValaszto = true;
    // footer (optional columns)
    QString LablecFontNev;
    int LablecFontMeret = 0;
    QColor LablecBetuSzin;
    bool LablecFelkover = true, LablecDolt = false, LablecAlahuzott = false, LablecAthuzott = false;
    QColor LablecHatterSzin;
    // whole window (optional columns)
    QString RibbonSema;
    QString HatterSzin;
};

// The stored looks of one window for the current user, keyed by the view's
// name in lower case, and which optional columns the installation's table has.
struct TFormGridViewStilusok {
    QMap<QString, TGridViewStilus> Viewk;
    QSet<QString> Oszlopok; // the columns of _gridek (lower case); empty = no table
};

inline const QString AlapRibbonSema = QStringLiteral("UserSkin");

// Reads the window's rows of the current user in one statement.
TFormGridViewStilusok FormGridViewStilusokOlvas(const QString &formNev);

// Puts a stored look on a view; window-wide parts (menu colour scheme of the
// window's ribbon, background of its layout forms) only when the table has
// their columns. oszlopok as FormGridViewStilusokOlvas gives them.
void GridViewStilusBeallit(QWidget *ablak, ui::DataGrid *view, const TGridViewStilus &stilus,
                           const QSet<QString> &oszlopok);

// Applies the current user's stored look of the view (window by its
// objectName(), view by its objectName()); without a row the view keeps its
// designed look.
void GridViewStilusAlkalmaz(QWidget *ablak, ui::DataGrid *view);

// The menu colour scheme a stored value gives: "UserSkin" for an empty text
// or "NINCS" in any case, the trimmed value otherwise.
QString RibbonSemaErtekbol(const QString &tarolt);
// The background a stored value gives: invalid (the default) for "0", empty
// or a text that is not a colour.
QColor HatterSzinErtekbol(const QString &tarolt);

// Opens a web address with the system's default handler; an empty address
// gives "Nincs kitöltve honlap cím!". Only web addresses (http, https, or a
// bare host name) are opened.
bool HonlapMegnyit(const QString &cim);
