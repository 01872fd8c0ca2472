#pragma once

#include <QObject>

// Program-wide notices between windows that do not know each other: a window
// that changes shared master data says so here, the open windows that show
// it listen. Listeners connect with themselves as context, so a closed
// window stops listening.
class TErtesito : public QObject
{
    Q_OBJECT

public:
    static TErtesito &Peldany();

signals:
    // A lookup code was saved or deleted (the worksheet window reloads its lists).
    void TorzsListakValtoztak();
    // A style sheet was saved or deleted (rows coloured by style sheets repaint).
    void StilusLapokValtoztak();
    // A worksheet row was changed outside the worksheet window (phase window, calendar...).
    void MunkalapValtozott(const QString &munkalapAzon);
};
