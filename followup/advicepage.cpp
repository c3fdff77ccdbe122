// The advice text of the follow-up page: loaded and backed up at start, edited, saved, printed.
#include "app/frmvolutrix.h"
#include "ui_frmVolutrix.h"

void TfrmVolutrix::LoadAdvice()
{
}

void TfrmVolutrix::WriteAdviceBackup()
{
}

void TfrmVolutrix::ApplyAdviceScrollBars()
{
}
