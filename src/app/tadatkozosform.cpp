/*
 * Puts the instance in the global AdatKozosForm; destruction clears the global only while it still
 * points here.
 */
#include "tadatkozosform.h"

TAdatKozosForm::TAdatKozosForm(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("AdatKozosForm"));
    AdatKozosForm = this;
}

TAdatKozosForm::~TAdatKozosForm()
{
    if (AdatKozosForm == this)
        AdatKozosForm = nullptr;
}
