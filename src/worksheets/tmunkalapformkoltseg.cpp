// The cost-analysis menu of the worksheet window.

#include "worksheets/tmunkalapform.h"

#include "worksheets/koltsegelemzes.h"

#include <QAction>
#include <QMenu>

void TMunkalapForm::KoltsegElemzesFelepit()
{
    const QList<QAction *> a = KoltsegElemzesMenu->actions();
    a.at(0)->setObjectName(QStringLiteral("KoltsegElemzesAktivMunkalap"));
    a.at(1)->setObjectName(QStringLiteral("KoltsegElemzesIdointervallum"));
    connect(a.at(0), &QAction::triggered, this, &TMunkalapForm::KoltsegElemzesAktivMunkalapra);
    connect(a.at(1), &QAction::triggered, this, [this] { KoltsegElemzesIdointervallumra(this); });
}

void TMunkalapForm::KoltsegElemzesAktivMunkalapra()
{
    // a worksheet being entered has no stored row the server could analyse
    KoltsegElemzesMunkalapra(this, UjMunkalapUzemmod() ? QString() : AktualisMunkalapAzon());
}
