#include "worksheets/arajanlat.h"

void ArajanlatNyomtatasInditas(TMunkalapForm *, const QString &, const QString &)
{
}
