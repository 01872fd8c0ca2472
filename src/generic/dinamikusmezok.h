#pragma once

#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QWidget;
namespace db { class DataSet; class DataSource; }

// One joined row of _user_mezok_sorok and _user_mezok_view_layout: a
// user-defined field of a table and one place that shows it.
struct TUserMezoSor {
    QString TablaNev;          // ums_tablanev
    QString MezoNev;           // ums_mezonev: the real column
    QString MezoUserNev;       // ums_mezo_usernev: what people read
    int AdatTipus = 0;         // ums_adattipus
    bool TablazatbanLathato = false;   // ums_is_show_in_tablazat
    bool ReszletesbenLathato = false;  // ums_is_show_in_reszletes
    QString ExtraAdatok;       // ums_extra_adatok: the choices of type 7
    int HelyTipus = 0;         // umvl_tipus: 0 banded, 1 table, 2 layout form, 3 card view
    QString ObjektumNev;       // umvl_objektum_nev
    QString ObjektumNev2;      // umvl_objektum_nev2: group of the detail editors
};

// The typed field object of a user-defined field on a data set (tag 1). The
// kit's data sets read their columns at open, so the object records the
// column, its type and its data set for the window and for later opens.
class TDinamikusMezo : public QObject
{
    Q_OBJECT

public:
    TDinamikusMezo(const QString &mezoNev, QMetaType tipus, db::DataSet *dataSet, QObject *owner);

    QString FieldName() const { return m_mezoNev; }
    QMetaType Tipus() const { return m_tipus; }
    db::DataSet *DataSet() const { return m_dataSet; }
    int Tag() const { return 1; }

private:
    QString m_mezoNev;
    QMetaType m_tipus;
    QPointer<db::DataSet> m_dataSet;
};

// Data set field type of a data type code; invalid for codes without one (9 and above).
QMetaType DinamikusMezoTipus(int adatTipus);

// The choices of a choice field: quotes removed, split at the commas, in order.
QStringList ValasztekLista(const QString &extraAdatok);

// Adds a field object for the row to the data source's data set, named after
// the data set's objectName() followed by the field name. Throws
// std::runtime_error when the owner already has one of that name or the row's
// type has no field; returns null without a data set.
TDinamikusMezo *PersistentFieldLetrehoz(QObject *owner, const TUserMezoSor &sor, db::DataSource *forras);

// The user-field objects of a data set (under any owner below `owner`).
QList<TDinamikusMezo *> DinamikusMezok(QObject *owner, const db::DataSet *dataSet);

// Modes of DinamikusMezokBetolt.
enum TDinamikusMezokMod : int {
    DinMezoMind = 0,        // data set fields and visual elements
    DinMezoCsakMezok = 1,   // data set fields only
    DinMezoCsakLathato = 2, // visual elements only
};

inline const QString DinamikusMezokFrissitveUzenet =
    QStringLiteral("Adatmezõk frissítve.Ajánlott újraindítani a programot!");

// Loads the created user-defined fields of the table into the window: field
// objects and/or grid columns (header ending in "*"), card items and detail
// editors in the places registered for the table. Fields created since the
// last load are marked loaded, the data is refreshed and the user asked once
// to restart. Tables an installation lacks mean nothing to load.
void DinamikusMezokBetolt(QObject *owner, QWidget *ablak, const QString &tablaNev, int mod, db::DataSource *forras);
