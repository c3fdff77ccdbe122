// The system's print dialog without its box for printing to a file. Qt opens the dialog with
// that box greyed out (PD_DISABLEPRINTTOFILE) and offers no way to ask for it hidden
// (PD_HIDEPRINTTOFILE): the box is hidden when the dialog first shows, through a hook on
// the windows that the dialog's thread activates.
#include "platform/desktop/desktop.h"

#include <windows.h>

#include <dlgs.h>
#include <string_view>

namespace {

HHOOK activationHook = nullptr;
HWND printDialog = nullptr;

BOOL CALLBACK hidePrintToFileBox(HWND control, LPARAM)
{
    // chx1: the "Print to file" box of the system's print dialogs.
    if (GetDlgCtrlID(control) == chx1)
        ShowWindow(control, SW_HIDE);
    return TRUE;
}

// The first dialog box activated while the print dialog runs is the print dialog itself;
// later ones (a printer's properties) are left alone.
LRESULT CALLBACK watchActivations(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE) {
        const HWND activated = reinterpret_cast<HWND>(wParam);
        wchar_t className[16] = {};
        GetClassNameW(activated, className, 16);
        if (!printDialog && std::wstring_view(className) == L"#32770")
            printDialog = activated;
        if (activated == printDialog)
            EnumChildWindows(activated, hidePrintToFileBox, 0);
    }
    return CallNextHookEx(activationHook, code, wParam, lParam);
}

} // namespace

int ExecPrintDialogWithoutFileBox(const std::function<int()> &exec)
{
    printDialog = nullptr;
    activationHook = SetWindowsHookExW(WH_CBT, watchActivations, nullptr, GetCurrentThreadId());
    const int result = exec();
    if (activationHook)
        UnhookWindowsHookEx(activationHook);
    activationHook = nullptr;
    printDialog = nullptr;
    return result;
}
