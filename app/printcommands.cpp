// The printer commands of the menu.
#include "app/frmvolutrix.h"

void TfrmVolutrix::Confi1Click()
{
}
