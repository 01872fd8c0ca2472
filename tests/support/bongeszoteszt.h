#pragma once

#include "generic/taltalanosbongeszesform.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <functional>

// Runs `act` once the next modal list window (other than `kiveve`) is up,
// from the event loop of its exec(). A window the test fails to close is
// closed after a while, so that a failure does not hang the run.
inline void AmikorMegnyilik(std::function<void(TAltalanosBongeszesForm *)> act,
                            QWidget *kiveve = nullptr)
{
    auto *t = new QTimer;
    t->setInterval(10);
    QPointer<QWidget> kivett(kiveve);
    QObject::connect(t, &QTimer::timeout, [t, act, kivett] {
        auto *w = qobject_cast<TAltalanosBongeszesForm *>(QApplication::activeModalWidget());
        if (!w || w == kivett || !w->isVisible())
            return;
        t->stop();
        t->deleteLater();
        QPointer<TAltalanosBongeszesForm> figyelt(w);
        QTimer::singleShot(5000, [figyelt] {
            if (figyelt && figyelt->isVisible()) {
                qWarning("the window stayed open; closing it");
                figyelt->Bezar(0);
            }
        });
        act(w);
    });
    t->start();
}
