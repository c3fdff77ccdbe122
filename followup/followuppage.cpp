// The follow-up page: four scales and the advice text.
#include "app/frmvolutrix.h"
#include "ui_frmVolutrix.h"

void TfrmVolutrix::setUpFollowUpPage()
{
}
