// The operating system as Linux gives it: the password database, the environment,
// /proc/meminfo, the locale of the environment (LC_ALL, LC_NUMERIC, LANG), stat(2).
#include "app/platform/system.h"
#include "app/platform/linuxrecords.h"

#include <QFile>
#include <QLocale>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysinfo.h>
#include <unistd.h>

std::optional<QString> ReadRegisteredOwner()
{
    // The returned entry belongs to the C library and must not be freed.
    const passwd *entry = getpwuid(getuid());
    if (!entry)
        return std::nullopt;
    return FullNameFromGecos(entry->pw_gecos);
}

std::optional<QString> ReadRegisteredOrganisation()
{
    // Testing first keeps an unset variable (nullopt) apart from one set to an empty text.
    if (!qEnvironmentVariableIsSet("ORGANIZATION"))
        return std::nullopt;
    return qEnvironmentVariable("ORGANIZATION");
}

MemoryStatus ReadMemoryStatus()
{
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    // A file that cannot be opened, or a text without MemTotal, falls through to sysinfo below.
    if (meminfo.open(QIODevice::ReadOnly)) {
        // /proc files report a size of 0: read to the end.
        if (const auto status = ParseMeminfo(meminfo.readAll()))
            return *status;
    }
    struct sysinfo info
    {
    };
    if (sysinfo(&info) != 0)
        return {};
    const quint64 unit = info.mem_unit ? info.mem_unit : 1;
    // The available figure here is free plus buffer memory, without the page cache.
    return MemoryStatus {quint64(info.totalram) * unit, (quint64(info.freeram) + info.bufferram) * unit};
}

RegionalNumberSymbols ReadRegionalNumberSymbols()
{
    const QLocale system = QLocale::system();
    return RegionalNumberSymbols {system.decimalPoint(), system.groupSeparator()};
}

FileKind KindOfFile(const QString &path)
{
    struct stat status = {};
    // stat follows links, so a link to a folder counts as Folder and a dangling link as Absent.
    // Any other failure, such as a parent folder that may not be searched, also gives Absent.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return FileKind::Absent;
    // The mask drops the permission bits: octal 0100644 becomes 0100000, a regular file, which
    // reaches the default case.
    switch (status.st_mode & S_IFMT) {
    case S_IFDIR: return FileKind::Folder;
    case S_IFCHR:
    case S_IFBLK: return FileKind::Device;
    case S_IFIFO:
    case S_IFSOCK: return FileKind::PipeOrSocket;
    default: return FileKind::File;
    }
}
