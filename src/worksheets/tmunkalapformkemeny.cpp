// The chimney area's detail levels and the chimney detail window.

#include "worksheets/tmunkalapform.h"

void TMunkalapForm::KemenyReszletekFelepit()
{
}
