/*
 * Measures a child process through the Win32 API. RunChild passes the child a pipe as standard
 * output, reads it until the child's end closes, and takes two things from the text: the first
 * line, and the peak memory on the line after it. The child gets that second figure from
 * OwnPeakKbToReport, so both sides must keep to the same layout.
 */
#include "startupprocess.h"

#include <windows.h>

#include <cstdlib>
#include <psapi.h>
#include <string>

namespace {

std::wstring wide(const std::string &text)
{
    // The first call only asks for the length, the second fills the string. As the byte count is
    // given, no terminating null is counted; an empty text gives 0 and an empty string.
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), int(text.size()), nullptr, 0);
    std::wstring result(size_t(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), int(text.size()), result.data(), size);
    return result;
}

double fileTimeMs(const FILETIME &time)
{
    // The two 32-bit halves are joined into one 64-bit count: 156 250 units give 15.625 ms.
    ULARGE_INTEGER value;
    value.LowPart = time.dwLowDateTime;
    value.HighPart = time.dwHighDateTime;
    return double(value.QuadPart) / 10000.0; // units of 100 ns
}

} // namespace

double SharedClockMs()
{
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return double(counter.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

double ProcessorMs()
{
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user))
        return 0;
    return fileTimeMs(kernel) + fileTimeMs(user);
}

ChildRun RunChild(const std::string &self, const char *kind)
{
    ChildRun run;
    SECURITY_ATTRIBUTES inheritable {sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 0))
        return run;
    // The security attributes made both ends inheritable; the child must get the write end only.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    // Qt's notices are thrown away.
    HANDLE nothing = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &inheritable, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;
    startup.hStdOutput = writeEnd;
    startup.hStdError = nothing;
    // The quotes keep a path with blanks as one argument. CreateProcessW may write into the
    // command line, hence a string of its own and not a literal.
    std::wstring commandLine = L"\"" + wide(self) + L"\" --child " + wide(kind);
    PROCESS_INFORMATION process {};
    run.startedAt = SharedClockMs();
    const bool started =
        CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
    // ReadFile reports the end of the pipe only once every write handle is closed, this one
    // included.
    CloseHandle(writeEnd);
    CloseHandle(nothing);
    if (!started) {
        CloseHandle(readEnd);
        return run;
    }
    // The first line, then the peak memory that the child reports itself as it ends.
    std::string output;
    char buffer[256];
    DWORD n = 0;
    // Emptied before the wait below: a child blocked on a full pipe would never end.
    while (ReadFile(readEnd, buffer, sizeof buffer, &n, nullptr) && n > 0)
        output.append(buffer, n);
    CloseHandle(readEnd);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // "812.5 40.2", a line end, then "51200" gives that first line and a peak of 51200. Without a
    // line end the whole output is the first line, the peak stays 0 and the run is not ok.
    const size_t endOfFirst = output.find('\n');
    run.firstLine = output.substr(0, endOfFirst);
    if (endOfFirst != std::string::npos)
        run.peakKb = std::atof(output.c_str() + endOfFirst + 1);
    run.ok = status == 0 && !run.firstLine.empty() && run.peakKb > 0;
    return run;
}

double OwnPeakKbToReport()
{
    PROCESS_MEMORY_COUNTERS counters {};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return 0;
    return double(counters.PeakWorkingSetSize) / 1024.0;
}

void ChooseChildrenPlatform()
{
    // The system's own platform, on the display Wine draws on.
}
