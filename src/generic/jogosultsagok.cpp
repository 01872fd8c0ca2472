#include "jogosultsagok.h"

#include <QWidget>

void FormGridViewkBeallit(QWidget *ablak)
{
    Q_UNUSED(ablak);
}
