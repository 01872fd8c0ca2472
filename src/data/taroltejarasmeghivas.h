#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <memory>

// The SQL call layer: one statement, at most one text value back.
//
// Call kinds (case-sensitive):
//   "proci"      sends "Call " + text                        -> empty text
//   "fuggv"      sends "select " + text + " Vissza "         -> column Vissza
//   "lekerdezes" sends the text (a SELECT naming a Vissza column) -> Vissza,
//                empty when there is no row
//   "parancs"    sends the text (one or more statements "...; commit;")
// Any other kind sends nothing and yields empty text. Vissza is found without
// regard to case; NULL reads as empty text. Errors (also of a later statement
// of a multi-statement text, or a missing Vissza column) throw db::DbError.

inline const QString HivasProci = QStringLiteral("proci");
inline const QString HivasFuggv = QStringLiteral("fuggv");
inline const QString HivasLekerdezes = QStringLiteral("lekerdezes");
inline const QString HivasParancs = QStringLiteral("parancs");

struct T_TEM_Parameter_QueryParameterek {
    QString ParameterNev; // without the colon
    QVariant ParameterErtek;
};

struct T_TEM_Parameter {
    QString sSql;
    QString HivasTipus;
    QSqlDatabase conn;
    QList<T_TEM_Parameter_QueryParameterek> QueryParameterek;
};

// On the shared connection MyConnection.
QString SqlHiv(const QString &sSql, const QString &HivasTipus);
QString SqlHivKapcsolattal(const QString &sSql, const QString &HivasTipus, const QSqlDatabase &conn);
// In the "lekerdezes" kind the items are bound to the parameters of the same
// name (":Nev" in the text, sent as bound values, never pasted in); the other
// kinds take no parameters.
QString SqlHivParameterekkel(const T_TEM_Parameter &Parameter);

// An open query on MyConnection / the given connection; the caller owns it.
std::unique_ptr<QSqlQuery> QueryNyit(const QString &sSql);
std::unique_ptr<QSqlQuery> QueryNyitKapcsolattal(const QString &sSql, const QSqlDatabase &conn);
