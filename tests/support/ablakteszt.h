#pragma once

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

// Runs `act` once the next modal dialog of class T is up, from the event
// loop of its exec(). A dialog the test fails to close is closed after a
// while, so that a failure does not hang the run.
template <typename T>
void AmikorModal(std::function<void(T *)> act)
{
    auto *t = new QTimer;
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [t, act] {
        auto *w = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!w || !w->isVisible())
            return;
        t->stop();
        t->deleteLater();
        QPointer<T> figyelt(w);
        QTimer::singleShot(5000, [figyelt] {
            if (figyelt && figyelt->isVisible()) {
                qWarning("the dialog stayed open; closing it");
                figyelt->done(QDialog::Rejected);
            }
        });
        act(w);
    });
    t->start();
}

// With FUMARO_SHOTS set, windows are saved there as pictures to look at.
inline void AblakKep(QWidget *w, const QString &nev)
{
    const QString mappa = qEnvironmentVariable("FUMARO_SHOTS");
    if (!mappa.isEmpty()) {
        QTest::qWait(50);
        w->grab().save(QDir(mappa).filePath(nev + QStringLiteral(".png")));
    }
}
