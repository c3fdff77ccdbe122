// The About dialog.
#include "app/frmvolutrix.h"

void TfrmVolutrix::Aproposde1Click()
{
}
