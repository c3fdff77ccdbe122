// The consumption page: five inputs, 24 figures, and the buttons that lead through them.
#include "app/frmvolutrix.h"
#include "ui_frmVolutrix.h"

void TfrmVolutrix::setUpConsumptionPage()
{
}
