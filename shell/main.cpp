// Volutrix: helps a smoker prepare to stop smoking.
#include "shell/frmvolutrix.h"
#include "shell/volutrixapplication.h"

#include "platform/desktop/desktop.h"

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
