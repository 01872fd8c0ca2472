#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Asks for one of the installed printers; the chosen printer's name, or an
// empty text when the question was cancelled (or there is no printer).
QString NyomtatasKivalaszt(QWidget *parent = nullptr);
// The same over a given list of printer names.
QString NyomtatasKivalaszt(const QStringList &nyomtatok, QWidget *parent = nullptr);
