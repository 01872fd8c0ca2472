#pragma once

// The print form of a worksheet: its label and its choice.

#include <QString>
#include <QStringList>

class QWidget;
namespace db {
class DataSet;
}

// The five forms as the choice lists them; the stored value is the text up to
// and including its first ".".
QStringList NyomtatvanyFormak();

// The label of a stored value ("3." -> "3.Árajánlat (...)"); anything else,
// an empty value too, is " Alapértelmezett".
QString NyomtatvanyFelirat(const QString &tarolt);

// The value stored for a chosen form: its text up to and including the first
// "." (the whole text when it has none).
QString NyomtatvanyKod(const QString &forma);

// Lets the user choose a form; the worksheet row is put into editing and
// munkalap_munkalap_riport set. With mentes the row is posted, otherwise it
// stays in editing (the new-worksheet buffer stores it with the worksheet).
// True when a form was chosen.
bool NyomtatvanyValaszt(QWidget *szulo, db::DataSet *munkalap, bool mentes);
