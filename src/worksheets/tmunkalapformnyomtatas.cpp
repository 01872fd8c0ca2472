// Printing of the worksheet window: the worksheet documents, the price quote
// and the PDF button.

#include "worksheets/tmunkalapform.h"
#include "widgets/dialogs.h"

void TMunkalapForm::NyomtatasFelepit()
{
}

// Until the documents are there the buttons only check that there is something to print.
void TMunkalapForm::Nyomtatas()
{
    if (AktualisMunkalapAzon().isEmpty())
        ui::Dialogs::noData(this);
}

void TMunkalapForm::Megtekintes()
{
    if (AktualisMunkalapAzon().isEmpty())
        ui::Dialogs::noData(this);
}

void TMunkalapForm::PdfKeszites()
{
    if (AktualisMunkalapAzon().isEmpty())
        ui::Dialogs::noData(this);
}

