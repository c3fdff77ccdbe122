// The help of the program, shown in its own window.
#include "app/frmvolutrix.h"

void TfrmVolutrix::Rubriquesdelaide1Click()
{
}

void TfrmVolutrix::FormDestroy()
{
}
