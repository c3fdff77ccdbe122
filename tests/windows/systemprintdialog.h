#pragma once
// The system's print dialog of this process, answered from a thread of its own while the
// program waits in it, as a user answers it: what it offers read from its controls, a
// printer chosen in its list, the number of copies typed, "OK" or "Annuler" pressed. The
// controls are those of Wine's dialog (the classic print dialog, <dlgs.h>).

#include <QImage>
#include <QString>

#include <windows.h>

#include <atomic>
#include <chrono>
#include <dlgs.h>
#include <functional>
#include <string>
#include <thread>

class SystemPrintDialog
{
public:
    // Runs `answer` on the print dialog when it shows, from a thread of its own; gives up
    // after a minute.
    explicit SystemPrintDialog(std::function<void(HWND dialog)> answer)
        : m_watcher([this, answer = std::move(answer)] {
              const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
              while (std::chrono::steady_clock::now() < end) {
                  if (const HWND dialog = findDialog()) {
                      // The dialog sets its controls up before it shows: they are there.
                      answer(dialog);
                      m_answered = true;
                      return;
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(50));
              }
          })
    { }
    ~SystemPrintDialog()
    {
        if (m_watcher.joinable())
            m_watcher.join();
    }
    SystemPrintDialog(const SystemPrintDialog &) = delete;
    SystemPrintDialog &operator=(const SystemPrintDialog &) = delete;

    // Waits for the watching thread; whether it found the dialog.
    bool answered()
    {
        if (m_watcher.joinable())
            m_watcher.join();
        return m_answered;
    }

    static bool shown(HWND dialog, int control) { return IsWindowVisible(GetDlgItem(dialog, control)); }
    static bool enabled(HWND dialog, int control) { return IsWindowEnabled(GetDlgItem(dialog, control)); }
    static bool checked(HWND dialog, int control)
    {
        return SendMessageW(GetDlgItem(dialog, control), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    static QString text(HWND dialog, int control)
    {
        wchar_t text[256] = {};
        GetDlgItemTextW(dialog, control, text, 256);
        return QString::fromWCharArray(text);
    }
    // The printer chosen in the dialog's list, as a user picks it.
    static bool choosePrinter(HWND dialog, const QString &name)
    {
        const HWND list = GetDlgItem(dialog, cmb4);
        const std::wstring wide = name.toStdWString();
        if (SendMessageW(list, CB_SELECTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>(wide.c_str())) == CB_ERR)
            return false;
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(cmb4, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
        return true;
    }
    static void typeCopies(HWND dialog, int copies) { SetDlgItemInt(dialog, edt3, UINT(copies), FALSE); }
    static void press(HWND dialog, int button) { PostMessageW(GetDlgItem(dialog, button), BM_CLICK, 0, 0); }

    // A picture of the dialog as the screen shows it, once it has painted itself.
    static QImage picture(HWND dialog)
    {
        RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        RECT frame {};
        GetWindowRect(dialog, &frame);
        const int width = frame.right - frame.left;
        const int height = frame.bottom - frame.top;
        const HDC screen = GetDC(nullptr);
        const HDC memory = CreateCompatibleDC(screen);
        const HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
        const HGDIOBJ previous = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, width, height, screen, frame.left, frame.top, SRCCOPY);
        SelectObject(memory, previous);
        const QImage image = QImage::fromHBITMAP(bitmap);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
        return image;
    }

private:
    // The visible dialog box of this process titled as the system's print dialog.
    static HWND findDialog()
    {
        struct Search
        {
            DWORD process = GetCurrentProcessId();
            HWND found = nullptr;
        } search;
        EnumWindows(
            [](HWND window, LPARAM parameter) -> BOOL {
                auto *s = reinterpret_cast<Search *>(parameter);
                DWORD process = 0;
                GetWindowThreadProcessId(window, &process);
                wchar_t className[16] = {};
                GetClassNameW(window, className, 16);
                if (process != s->process || !IsWindowVisible(window) || std::wstring(className) != L"#32770"
                    || !GetDlgItem(window, cmb4))
                    return TRUE;
                s->found = window;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

    std::atomic<bool> m_answered {false};
    std::thread m_watcher;
};
