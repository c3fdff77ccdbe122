// The motivation test page.
#include "app/frmvolutrix.h"
#include "ui_frmVolutrix.h"

void TfrmVolutrix::setUpMotivationPage()
{
}
