// Volutrix: helps a smoker prepare to stop smoking.
#include "app/shell/frmvolutrix.h"
#include "app/shell/volutrixapplication.h"

int main(int argc, char *argv[])
{
    VolutrixApplication app(argc, argv);
    int status = 0;
    {
        TfrmVolutrix frmVolutrix;
        frmVolutrix.show();
        status = app.exec();
    }
    return status;
}
