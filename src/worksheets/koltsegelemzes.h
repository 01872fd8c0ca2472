#pragma once

// Cost analysis of worksheets: the server works out income, expense and
// result (GetEgyMunkalapKoltsegElemzes); the program chooses the worksheets
// and shows the rows the server wrote for this connection.

#include <QDate>
#include <QString>
#include <QStringList>

class QWidget;

// The message for an answer of GetEgyMunkalapKoltsegElemzes; empty when the
// answer is not one of the sentinels (the analysis succeeded). The sentinels
// are compared as texts with either decimal separator.
QString KoltsegElemzesUzenet(const QString &valasz);

// "Az aktív munkalapra": analyses one worksheet and shows its row, or says
// why it cannot be analysed.
void KoltsegElemzesMunkalapra(QWidget *szulo, const QString &azon);

// "Idointervallumra": asks for the period, then KoltsegElemzesIdoszakra.
void KoltsegElemzesIdointervallumra(QWidget *szulo);
// Analyses every worksheet closed in the period (both days included) and
// shows the rows with footer sums.
void KoltsegElemzesIdoszakra(QWidget *szulo, const QDate &tol, const QDate &ig);

// The worksheets a period analysis takes: a contract price, a captured
// overhead cost, closed between the two days (both included).
QStringList KoltsegElemzesMunkalapjai(const QDate &tol, const QDate &ig);
