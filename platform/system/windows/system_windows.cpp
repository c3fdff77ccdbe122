// The operating system as Windows gives it: the registry, GlobalMemoryStatusEx, the user's
// regional settings, the kind, the names and the security of a file as its handle tells
// them, and the calls that write a file in place.
#include "platform/system/system.h"

#include "platform/system/error.h"

#include <QVarLengthArray>

#include <windows.h>

#include <algorithm>
#include <io.h>

namespace {

// Where the registration is looked for, in this order: the key the program was written
// for, then the one where the Windows NT family keeps it (the first has no such values on
// those systems, which would show every computer as registered to nobody).
const wchar_t *const RegistrationKeys[] = {
    L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion",
    L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion",
};

class RegistryKey
{
public:
    explicit RegistryKey(const wchar_t *path)
    {
        // Read access only: reading needs no more, and a user without administrative
        // rights gets no more under HKEY_LOCAL_MACHINE.
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path, 0, KEY_QUERY_VALUE, &m_handle) != ERROR_SUCCESS)
            m_handle = nullptr;
    }
    ~RegistryKey()
    {
        if (m_handle)
            RegCloseKey(m_handle);
    }
    RegistryKey(const RegistryKey &) = delete;
    RegistryKey &operator=(const RegistryKey &) = delete;

    HKEY handle() const { return m_handle; }

private:
    HKEY m_handle = nullptr;
};

// The text of a value of the key; nothing when the key or the value is not there. A value
// of another type than text is an error, as the user must not be shown a wrong name.
std::optional<QString> readText(const RegistryKey &key, const wchar_t *name)
{
    if (!key.handle())
        return std::nullopt;
    DWORD type = 0;
    DWORD size = 0;
    LSTATUS status = RegQueryValueExW(key.handle(), name, nullptr, &type, nullptr, &size);
    if (status != ERROR_SUCCESS)
        return std::nullopt;
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        throw VolutrixError(QStringLiteral("Type de données incorrect pour '%1'").arg(QString::fromWCharArray(name)));
    QVarLengthArray<wchar_t, 128> text;
    do {
        // Room for a terminating zero that the stored text may lack; the value may grow
        // between two calls.
        text.resize(qsizetype(size / sizeof(wchar_t)) + 1);
        size = DWORD(text.size() * sizeof(wchar_t));
        status = RegQueryValueExW(key.handle(), name, nullptr, &type, reinterpret_cast<BYTE *>(text.data()), &size);
    } while (status == ERROR_MORE_DATA);
    if (status != ERROR_SUCCESS)
        return std::nullopt;
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        throw VolutrixError(QStringLiteral("Type de données incorrect pour '%1'").arg(QString::fromWCharArray(name)));
    qsizetype length = qsizetype(size / sizeof(wchar_t));
    // The text ends at its first zero.
    for (qsizetype i = 0; i < length; ++i) {
        if (text[i] == L'\0') {
            length = i;
            break;
        }
    }
    return QString::fromWCharArray(text.constData(), length);
}

std::optional<QString> readRegistration(const wchar_t *name)
{
    for (const wchar_t *path : RegistrationKeys) {
        const RegistryKey key(path);
        if (std::optional<QString> text = readText(key, name))
            return text;
    }
    return std::nullopt;
}

QString localeText(LCTYPE what)
{
    wchar_t text[16] = {};
    const int length = GetLocaleInfoW(LOCALE_USER_DEFAULT, what, text, int(std::size(text)));
    if (length <= 1) // the count includes the terminating zero
        return QString();
    return QString::fromWCharArray(text, length - 1);
}

} // namespace

std::optional<QString> ReadRegisteredOwner()
{
    return readRegistration(L"RegisteredOwner");
}

std::optional<QString> ReadRegisteredOrganisation()
{
    return readRegistration(L"RegisteredOrganization");
}

MemoryStatus ReadMemoryStatus()
{
    MEMORYSTATUSEX status = {};
    status.dwLength = sizeof(status);
    if (!GlobalMemoryStatusEx(&status))
        return {};
    return MemoryStatus {status.ullTotalPhys, status.ullAvailPhys};
}

RegionalNumberSymbols ReadRegionalNumberSymbols()
{
    return RegionalNumberSymbols {localeText(LOCALE_SDECIMAL), localeText(LOCALE_STHOUSAND)};
}

FileKind KindOfFile(const QString &path)
{
    const auto *name = reinterpret_cast<const wchar_t *>(path.utf16());
    // The kind of what the name opens: the C library's stat does not report the devices
    // ("NUL", "CON"…) alike on every system, the handle's type does. No access is asked,
    // so a file that another program holds open is still seen; folders open only with
    // the backup flag.
    const HANDLE handle = CreateFileW(name, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
        const DWORD type = GetFileType(handle);
        BY_HANDLE_FILE_INFORMATION information = {};
        const bool folder = type == FILE_TYPE_DISK && GetFileInformationByHandle(handle, &information)
            && (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        CloseHandle(handle);
        switch (type) {
        case FILE_TYPE_CHAR: return FileKind::Device;
        case FILE_TYPE_PIPE: return FileKind::PipeOrSocket;
        default: return folder ? FileKind::Folder : FileKind::File;
        }
    }
    // What cannot be opened at all is told by its attributes, if it exists.
    const DWORD attributes = GetFileAttributesW(name);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return FileKind::Absent;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? FileKind::Folder : FileKind::File;
}

namespace {

const wchar_t *nativeName(const QString &path)
{
    return reinterpret_cast<const wchar_t *>(path.utf16());
}

// A handle that is closed when it goes.
class FileHandle
{
public:
    explicit FileHandle(HANDLE handle) : m_handle(handle) { }
    ~FileHandle()
    {
        if (isOpen())
            CloseHandle(m_handle);
    }
    FileHandle(const FileHandle &) = delete;
    FileHandle &operator=(const FileHandle &) = delete;

    bool isOpen() const { return m_handle != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return m_handle; }
    // Closes the handle now; false when the system reports an error.
    bool close()
    {
        const bool closed = CloseHandle(m_handle) != 0;
        m_handle = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE m_handle;
};

bool moveTo(HANDLE file, qint64 offset)
{
    LARGE_INTEGER at;
    at.QuadPart = offset;
    return SetFilePointerEx(file, at, nullptr, FILE_BEGIN) != 0;
}

// Writes all of `bytes` at `offset`; false when a write fails.
bool writeAt(HANDLE file, QByteArrayView bytes, qint64 offset)
{
    if (!moveTo(file, offset))
        return false;
    for (qsizetype done = 0; done < bytes.size();) {
        const DWORD piece = DWORD(std::min<qsizetype>(bytes.size() - done, qsizetype(1) << 20));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data() + done, piece, &written, nullptr) || written == 0)
            return false;
        done += written;
    }
    return true;
}

} // namespace

int HardLinkCount(const QString &path)
{
    const FileHandle file(CreateFileW(nativeName(path), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION information = {};
    if (!file.isOpen() || !GetFileInformationByHandle(file.get(), &information))
        return 0;
    return int(information.nNumberOfLinks);
}

std::optional<FileOwnership> ReadFileOwnership(const QString &path)
{
    const SECURITY_INFORMATION wanted =
        OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
    DWORD size = 0;
    GetFileSecurityW(nativeName(path), wanted, nullptr, 0, &size);
    if (size == 0)
        return std::nullopt;
    QByteArray record(qsizetype(size), Qt::Uninitialized);
    if (!GetFileSecurityW(nativeName(path), wanted, reinterpret_cast<PSECURITY_DESCRIPTOR>(record.data()), size, &size))
        return std::nullopt;
    return FileOwnership {record};
}

void ApplyFileOwnership(const QString &path, const FileOwnership &ownership)
{
    if (ownership.record.isEmpty())
        return;
    auto *descriptor = reinterpret_cast<PSECURITY_DESCRIPTOR>(const_cast<char *>(ownership.record.constData()));
    // Giving a file to another owner takes a privilege; the access list is the file's own
    // to set, as it was just made.
    for (const SECURITY_INFORMATION what :
         {SECURITY_INFORMATION(OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION),
          SECURITY_INFORMATION(GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION),
          SECURITY_INFORMATION(DACL_SECURITY_INFORMATION)}) {
        if (SetFileSecurityW(nativeName(path), what, descriptor))
            return;
    }
}

InPlaceWrite RewriteFileInPlace(const QString &path, QByteArrayView bytes)
{
    FileHandle file(CreateFileW(nativeName(path), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.isOpen())
        return InPlaceWrite::CannotOpen;
    // What the new text has beyond the old length is written first, past the old bytes, and
    // flushed to the disk: when that fails (a full disk), the file is cut back to its old
    // length, its bytes untouched. Then the old bytes are overwritten.
    LARGE_INTEGER size = {};
    if (!GetFileSizeEx(file.get(), &size))
        return InPlaceWrite::Failed;
    const qint64 oldSize = size.QuadPart;
    if (bytes.size() > oldSize) {
        if (!writeAt(file.get(), bytes.sliced(oldSize), oldSize) || !FlushFileBuffers(file.get())) {
            if (moveTo(file.get(), oldSize))
                SetEndOfFile(file.get());
            FlushFileBuffers(file.get());
            return InPlaceWrite::Failed;
        }
    }
    if (!writeAt(file.get(), bytes.first(std::min<qsizetype>(bytes.size(), oldSize)), 0))
        return InPlaceWrite::Failed;
    if (!moveTo(file.get(), bytes.size()) || !SetEndOfFile(file.get()) || !FlushFileBuffers(file.get()))
        return InPlaceWrite::Failed;
    return file.close() ? InPlaceWrite::Done : InPlaceWrite::Failed;
}

bool SyncToDisk(const QFileDevice &file)
{
    // Qt gives a C run-time descriptor for the file's handle.
    const int descriptor = file.handle();
    if (descriptor < 0)
        return true;
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
    return handle == INVALID_HANDLE_VALUE || FlushFileBuffers(handle) != 0;
}
