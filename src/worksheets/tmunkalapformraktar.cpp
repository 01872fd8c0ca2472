// The warehouse link of the worksheet window.

#include "worksheets/tmunkalapform.h"

void TMunkalapForm::RaktarFelepit()
{
}
