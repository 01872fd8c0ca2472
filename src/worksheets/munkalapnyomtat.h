#pragma once

// The worksheet documents (print forms 1, 2 and 5) and the print entry of
// the worksheet window; forms 3 and 4 are the price quote (arajanlat.h).

#include <QDateTime>
#include <QObject>
#include <QString>

#include <memory>

class TMunkalapForm;

namespace db {
class SqlDataSet;
}
namespace reports {
class Report;
}

// The print data sets of one worksheet, on the main connection: codes
// replaced by their names, flags by "Igen" / "Nem".
class TMunkalapNyomtatasAdatok : public QObject
{
    Q_OBJECT

public:
    explicit TMunkalapNyomtatasAdatok(QObject *parent = nullptr);

    // Opens every data set for the worksheet (read again at every print).
    void Nyit(const QString &munkalapAzon);

    db::SqlDataSet *MunkalapDataView;
    db::SqlDataSet *KemenyDataView;
    db::SqlDataSet *FenykepekDataView;
    db::SqlDataSet *KeszulekDataView;
    db::SqlDataSet *KeszulekFustcsoDataView;
    db::SqlDataSet *TetelDataView;
    db::SqlDataSet *KemenyTobbiSzintView;
};

// The form number of a worksheet: the text before the first "." of the stored
// value without surrounding blanks; an empty value takes the default setting
// (read the same way).
QString MunkalapRiportSzam(const QString &tarolt, const QString &alapertelmezett);
// "Munkalap_" + the time in the program's date-time format without ":" + "_" +
// the identifier (characters a file name cannot hold made "_") + ".pdf".
QString MunkalapPdfNev(const QDateTime &mikor, const QString &munkalapAzon);
// A stored value made fit for a file name: trimmed, with the characters a file
// name cannot hold (\ / : * ? " < > | and control characters) made "_".
QString FajlnevResz(const QString &s);
// A setting printed on the documents: "-1" (no such setting) prints nothing.
QString NyomtatottBeallitas(const QString &ertek);

// The report of a form (1, 5: MunkalapReport with the chimney page of the
// form; 2: MunkalapReportDiam1) over the data sets, with the own company's
// data; nullptr for any other form.
std::unique_ptr<reports::Report> MunkalapRiport(const QString &szam, TMunkalapNyomtatasAdatok &adatok);

// Prints the current worksheet of the window. Cel: 1 printer (with its
// dialogs), 2 preview, 3 PDF (only the quote forms here; the PDF button
// renders the others). Other form numbers print nothing.
void MunkalapNyomtat(TMunkalapForm *form, int Cel);

// Renders the report into folder/name.pdf without any dialog, with the
// document information of the program's PDFs. False with the reason in *hiba.
bool RaveToPdf(const reports::Report &riport, const QString &nev, const QString &mappa, QString *hiba = nullptr);

// The PDF button: the quote's own export for forms 3 and 4; otherwise the
// document written into the program's folder under MunkalapPdfNev(). Returns
// the file written (empty when none).
QString MunkalapPdf(TMunkalapForm *form, const QDateTime &mikor = QDateTime::currentDateTime());
