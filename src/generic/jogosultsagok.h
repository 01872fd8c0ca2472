#pragma once

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

class QWidget;
namespace db { class SqlDataSet; }
namespace ui { class DataGrid; class DbNavigator; }

// ----------------------------------------------------------------- grid views

// The grid views of a window: its ui::DataGrid descendants in table or banded
// view that are not hidden inside it, each named by its objectName().
QList<ui::DataGrid *> FormGridViewk(QWidget *ablak);

// Applies the logged-in user's stored look (GridViewStilusAlkalmaz) and edit
// rights (GridViewJogokAlkalmaz) to every grid view of the window. The window
// is known by its objectName() (a browse window: its position key). Called
// once, when the window is first shown; tables an installation lacks are
// skipped, other errors propagate.
void FormGridViewkBeallit(QWidget *ablak);

// Edit rights of one grid view for the current user. A view without a
// description, or a user without a stored row, keeps its own settings
// (Talalt = false).
struct TGridViewSzerkesztesiJog {
    bool Talalt = false;
    bool Torolhet = true;
    bool Szerkeszthet = true;
    bool Felvihet = true;
};

// The current user's stored edit rights of the view, by the window's and the
// view's component names. Empty answer when the rights tables are missing.
TGridViewSzerkesztesiJog GridViewSzerkesztesiJogOlvas(const QString &formNev, const QString &viewNev);
// The same for every described view of one window, keyed by view name.
QMap<QString, TGridViewSzerkesztesiJog> FormSzerkesztesiJogokOlvas(const QString &formNev);

// Puts the rights on the view: deleting, editing and inserting exactly as
// stored. Editing forbidden but inserting allowed: the view edits again, but
// a guard lets a cell be edited only while its data set is inserting that
// row, so new rows can be filled in and stored ones stay as they are.
void GridViewJogAlkalmaz(ui::DataGrid *view, const TGridViewSzerkesztesiJog &jog);
// Reads and applies the current user's rights for one view of the window.
void GridViewJogokAlkalmaz(QWidget *ablak, ui::DataGrid *view);

// Keeps a navigator's Insert, Append, Delete and Edit buttons in step with
// the grid's rights (Edit stays off while only new rows may be edited).
void NavigatorGridJogokKovet(ui::DbNavigator *nav, ui::DataGrid *grid);

// ------------------------------------------------------------ data prohibition

// Adds the current user's data-prohibition condition of the logical table
// (e.g. "Munkalap") to the query's removable WHERE part, before it is opened.
// An empty answer of the server leaves the query as it was.
void QueryOpen_MezoLathatosag(const QString &TablaNev, db::SqlDataSet *Q);

// The al_azon of the fields forbidden for the user (IsNotFelhasznaloiAdatLathatosag
// answers "1"), in one statement.
QSet<int> TiltottAdatmezok(int felhasznaloAzon);
// Replaces the user's forbidden fields by these; one transaction.
void AdatLathatosagMentes(int felhasznaloAzon, const QList<int> &tiltottAlAzonok);

// -------------------------------------------------------------- general rights

// Kind of the holder of a general right (felhasznalo_jogok.tipus).
enum TJogTipus : int { JogFelhasznalo = 0, JogCsoport = 1 };

// One general right: its number (an action's tag) and name (its caption).
struct TJogosultsag {
    int ActionAzon = 0;
    QString Action;
};

// The rights of the system in their order (the actions of the main window
// with a right number); the main window's own list when it has registered.
QList<TJogosultsag> JogosultsagLista();

// Which of the rights IsFelhasznaloiJog grants to the user (tipus 0) or the
// group (tipus 1), in one statement.
QSet<int> JogosultsagokOlvas(int azon, int tipus, const QList<int> &jogAzonok);
// The numbers a user holds directly or through any of its groups.
QSet<int> FelhasznaloJogai(int felhasznaloAzon);
// Replaces the rights of one user or group (its tipus only) in one
// transaction: nothing changes when a statement fails.
void JogosultsagokMentes(int azon, int tipus, const QList<int> &jogAzonok);

// True when the table exists in the connection's database.
bool TablaLetezik(const QString &tablaNev);
// The message for a missing rights table: A "<name>" tábla nem létezik!
QString TablaNemLetezikUzenet(const QString &tablaNev);
// True for the administrator's log-in name; no rights editor opens for it.
bool IsRendszergazda(const QString &loginNev);
inline const QString RendszergazdaLoginNev = QStringLiteral("rendszergazda");
inline const QString RendszergazdaUzenet = QStringLiteral("A rendszergazdának minden jog meg van adva!");
