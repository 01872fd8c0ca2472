// Printing of the worksheet window: the worksheet documents, the price quote
// and the PDF button.

#include "worksheets/tmunkalapform.h"
#include "worksheets/munkalapnyomtat.h"

void TMunkalapForm::NyomtatasFelepit()
{
}

void TMunkalapForm::Nyomtatas()
{
    MunkalapNyomtat(this, 1);
}

void TMunkalapForm::Megtekintes()
{
    MunkalapNyomtat(this, 2);
}

void TMunkalapForm::PdfKeszites()
{
    MunkalapPdf(this);
}
