// The patient sheet, printed from the consumption page and from the menu.
#include "app/frmvolutrix.h"
#include "ui_frmVolutrix.h"

void TfrmVolutrix::btnImprimerClick()
{
}
