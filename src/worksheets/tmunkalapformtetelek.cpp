// The items page: product pick, item groups, copy and paste, date stamp.

#include "worksheets/tmunkalapform.h"

void TMunkalapForm::TetelekFelepit()
{
}
