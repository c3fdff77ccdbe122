// What Windows tells of a program file or of a window, for the tests of the installed
// program under Wine, in UTF-8 on the standard output:
//
//   wininfo version <file>    the version resource as the file's properties show it, one
//                             "Name=value" line each: ProductName, ProductVersion,
//                             FileVersion, FileDescription, LegalCopyright, CompanyName
//   wininfo icons <file>      the number of icons the file holds
//   wininfo controls <title>  the controls of the visible window whose title begins so, one line
//                             each: class, whether shown, whether checked, text
//   wininfo click <title> <text>
//                             clicks the button of that text in that window
//
// It exits with 1 when the file or the window is not there, or holds no such thing.
#include <windows.h>

#include <cstdio>
#include <shellapi.h>
#include <string>
#include <vector>

namespace {

std::string utf8(const std::wstring &text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), bytes.data(), size, nullptr, nullptr);
    return bytes;
}

int version(const std::wstring &file)
{
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
    if (size == 0)
        return 1;
    std::vector<char> data(size);
    if (!GetFileVersionInfoW(file.c_str(), 0, size, data.data()))
        return 1;
    struct Translation
    {
        WORD language;
        WORD codePage;
    } *translations = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void **>(&translations), &length)
        || length < sizeof(Translation))
        return 1;
    wchar_t block[64];
    std::swprintf(block, 64, L"\\StringFileInfo\\%04x%04x\\", translations[0].language, translations[0].codePage);
    for (const wchar_t *name :
         {L"ProductName", L"ProductVersion", L"FileVersion", L"FileDescription", L"LegalCopyright", L"CompanyName"}) {
        wchar_t *value = nullptr;
        UINT chars = 0;
        const std::wstring path = std::wstring(block) + name;
        if (VerQueryValueW(data.data(), path.c_str(), reinterpret_cast<void **>(&value), &chars) && value)
            std::printf("%s=%s\n", utf8(name).c_str(), utf8(value).c_str());
    }
    return 0;
}

int icons(const std::wstring &file)
{
    const UINT count = ExtractIconExW(file.c_str(), -1, nullptr, nullptr, 0);
    std::printf("%u\n", count);
    return count > 0 ? 0 : 1;
}

struct Search
{
    std::wstring title;
    HWND found = nullptr;
};

BOOL CALLBACK matchTitle(HWND window, LPARAM parameter)
{
    auto *search = reinterpret_cast<Search *>(parameter);
    std::wstring title(size_t(GetWindowTextLengthW(window)) + 1, L'\0');
    title.resize(size_t(GetWindowTextW(window, title.data(), int(title.size()))));
    if (!IsWindowVisible(window) || title.compare(0, search->title.size(), search->title) != 0)
        return TRUE;
    search->found = window;
    return FALSE;
}

// The visible window whose title begins with `title` (an installer adds the page's name).
HWND windowTitled(const std::wstring &title)
{
    Search search {title};
    EnumWindows(matchTitle, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A control's text, also an edit box's of another program (which GetWindowText does not ask).
std::wstring textOf(HWND control)
{
    std::wstring text(size_t(SendMessageW(control, WM_GETTEXTLENGTH, 0, 0)) + 1, L'\0');
    text.resize(size_t(SendMessageW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

BOOL CALLBACK printControl(HWND control, LPARAM)
{
    wchar_t className[64] = {};
    GetClassNameW(control, className, 64);
    const std::wstring text = textOf(control);
    const bool checked = SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
    std::printf("%s|%s|%s|%s\n", utf8(className).c_str(), IsWindowVisible(control) ? "shown" : "hidden",
                checked ? "checked" : "-", utf8(text).c_str());
    return TRUE;
}

int controls(const std::wstring &title)
{
    const HWND window = windowTitled(title);
    if (!window)
        return 1;
    EnumChildWindows(window, printControl, 0);
    return 0;
}

struct Click
{
    std::wstring text;
    bool clicked = false;
};

BOOL CALLBACK clickControl(HWND control, LPARAM parameter)
{
    auto *click = reinterpret_cast<Click *>(parameter);
    if (textOf(control) != click->text || !IsWindowVisible(control))
        return TRUE;
    // As a click does: the button takes it in its own time.
    PostMessageW(control, BM_CLICK, 0, 0);
    click->clicked = true;
    return FALSE;
}

int click(const std::wstring &title, const std::wstring &text)
{
    const HWND window = windowTitled(title);
    if (!window)
        return 1;
    Click click {text};
    EnumChildWindows(window, clickControl, reinterpret_cast<LPARAM>(&click));
    return click.clicked ? 0 : 1;
}

} // namespace

int main()
{
    // The arguments as Windows has them, not in the code page of the C library's.
    int argc = 0;
    wchar_t **argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc < 3) {
        std::fprintf(stderr, "usage: wininfo version|icons <file> | controls <title> | click <title> <text>\n");
        return 2;
    }
    const std::wstring what = argv[1];
    const std::wstring subject = argv[2];
    if (what == L"version")
        return version(subject);
    if (what == L"icons")
        return icons(subject);
    if (what == L"controls")
        return controls(subject);
    if (what == L"click" && argc == 4)
        return click(subject, argv[3]);
    return 2;
}
