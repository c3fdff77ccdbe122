// The printer commands of the menu.
#include "app/shell/frmvolutrix.h"

#include "app/printing/printing.h"

void TfrmVolutrix::Confi1Click()
{
    // Confirmed or cancelled, there is nothing more to do here.
    PrinterSetupDialog1Execute(this);
}
