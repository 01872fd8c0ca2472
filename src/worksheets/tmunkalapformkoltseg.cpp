// The cost-analysis menu of the worksheet window.

#include "worksheets/tmunkalapform.h"

void TMunkalapForm::KoltsegElemzesFelepit()
{
}
