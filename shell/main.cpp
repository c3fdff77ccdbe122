// Volutrix: helps a smoker prepare to stop smoking.
#include "app/platform/desktop.h"
#include "app/shell/frmvolutrix.h"
#include "app/shell/volutrixapplication.h"

int main(int argc, char *argv[])
{
    VolutrixApplication app(argc, argv);
    EnterWorkingFolder();
    int status = 0;
    {
        TfrmVolutrix frmVolutrix;
        frmVolutrix.show();
        status = app.exec();
    }
    return status;
}
