#pragma once

// Pickers over settings rows: a variant among rows sharing one name (quote
// headers and footers), and the default worksheet report.

#include <QString>
#include <QStringList>

class QWidget;

namespace db { class DataSet; }

// A picker over the settings rows named BeallitasNev, showing their values in
// one column (OszlopCaption, "Érték" when empty), cut to the first Hossz
// characters unless Hossz is "0"; with the editor code "RICH" the values show
// as three lines of their rich text. Only "   Kiválaszt" is offered. The
// result is the chosen row's beallitasok_azon (KulcsotKer) or its value;
// empty when there is no row or nothing was chosen.
QString BeallitasErtekValaszt(QWidget *szulo, const QString &Cim, const QString &OszlopCaption,
                              const QString &BeallitasNev, bool KulcsotKer, const QString &EditorKod,
                              const QString &Hossz);

// The first `sorok` lines of a rich text (HTML) as plain text, for a list cell.
QString RichSzovegSorai(const QString &html, int sorok);

// The default worksheet reports the settings row "AlapertelmezettMunkalap" offers.
QStringList AlapertelmezettRiportok();

// Offers AlapertelmezettRiportok() in the list window (one sorted column
// "Munkalap"); the chosen text, empty when nothing was chosen.
QString RiportKivalaszt(QWidget *szulo);
// The same for a settings row: the chosen text goes into the field of the
// current row of the data set, which is posted. False when nothing was chosen.
bool RiportKivalaszt(QWidget *szulo, db::DataSet *beallitasok, const QString &mezo);
