/*
 * Keeps the global FormAltalanosEgyMezotSzerkeszt pointing at the newest dialog built, and clears
 * it only when that same dialog is destroyed.
 */
#include "tformaltalanosegymezotszerkeszt.h"

TFormAltalanosEgyMezotSzerkeszt::TFormAltalanosEgyMezotSzerkeszt(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormAltalanosEgyMezotSzerkeszt"));
    FormAltalanosEgyMezotSzerkeszt = this;
}

TFormAltalanosEgyMezotSzerkeszt::~TFormAltalanosEgyMezotSzerkeszt()
{
    if (FormAltalanosEgyMezotSzerkeszt == this)
        FormAltalanosEgyMezotSzerkeszt = nullptr;
}
