// The operating system as Linux gives it: the password database, the environment,
// /proc/meminfo, the locale of the environment (LC_ALL, LC_NUMERIC, LANG), stat(2) and
// the calls that write a file in place.
#include "platform/system/system.h"

#include "platform/system/linux/linuxrecords.h"

#include <QFile>
#include <QLocale>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysinfo.h>
#include <unistd.h>

std::optional<QString> ReadRegisteredOwner()
{
    const passwd *entry = getpwuid(getuid());
    if (!entry)
        return std::nullopt;
    return FullNameFromGecos(entry->pw_gecos);
}

std::optional<QString> ReadRegisteredOrganisation()
{
    if (!qEnvironmentVariableIsSet("ORGANIZATION"))
        return std::nullopt;
    return qEnvironmentVariable("ORGANIZATION");
}

MemoryStatus ReadMemoryStatus()
{
    QFile meminfo(QStringLiteral("/proc/meminfo"));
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
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return FileKind::Absent;
    switch (status.st_mode & S_IFMT) {
    case S_IFDIR: return FileKind::Folder;
    case S_IFCHR:
    case S_IFBLK: return FileKind::Device;
    case S_IFIFO:
    case S_IFSOCK: return FileKind::PipeOrSocket;
    default: return FileKind::File;
    }
}

int HardLinkCount(const QString &path)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return 0;
    return int(status.st_nlink);
}

namespace {

struct Owner
{
    uid_t user;
    gid_t group;
};

} // namespace

std::optional<FileOwnership> ReadFileOwnership(const QString &path)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    const Owner owner {status.st_uid, status.st_gid};
    return FileOwnership {QByteArray(reinterpret_cast<const char *>(&owner), sizeof owner)};
}

void ApplyFileOwnership(const QString &path, const FileOwnership &ownership)
{
    if (ownership.record.size() != sizeof(Owner))
        return;
    Owner owner {};
    std::memcpy(&owner, ownership.record.constData(), sizeof owner);
    const QByteArray name = QFile::encodeName(path);
    // Giving a file away takes root; any owner may still give it a group it belongs to.
    if (::chown(name.constData(), owner.user, owner.group) != 0)
        static_cast<void>(::chown(name.constData(), uid_t(-1), owner.group));
}

namespace {

// Writes all of `bytes` at `offset`; false when a write fails.
bool writeAt(int fd, QByteArrayView bytes, off_t offset)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t written = ::pwrite(fd, bytes.data() + done, size_t(bytes.size() - done), offset + off_t(done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

} // namespace

InPlaceWrite RewriteFileInPlace(const QString &path, QByteArrayView bytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return InPlaceWrite::CannotOpen;
    const auto failed = [fd] {
        ::close(fd);
        return InPlaceWrite::Failed;
    };
    struct stat status = {};
    if (::fstat(fd, &status) != 0)
        return failed();
    // What the new text has beyond the old length is written first, past the old bytes, and
    // made sure of on the disk (a file system may only find out at the sync that it has no
    // room): when that fails, the file is cut back to its old length, its bytes untouched.
    // Reserving the room instead (posix_fallocate) is not done: where the file system cannot,
    // the C library writes zeros over the range itself, and a full disk left them behind.
    const off_t oldSize = status.st_size;
    if (bytes.size() > oldSize) {
        if (!writeAt(fd, bytes.sliced(oldSize), oldSize) || ::fdatasync(fd) != 0) {
            static_cast<void>(::ftruncate(fd, oldSize));
            static_cast<void>(::fsync(fd));
            return failed();
        }
    }
    // Then the old bytes are overwritten, which takes no more room on a file system that
    // writes in place.
    if (!writeAt(fd, bytes.first(std::min<qsizetype>(bytes.size(), oldSize)), 0))
        return failed();
    if (::ftruncate(fd, off_t(bytes.size())) != 0 || ::fsync(fd) != 0)
        return failed();
    return ::close(fd) == 0 ? InPlaceWrite::Done : InPlaceWrite::Failed;
}

bool SyncToDisk(const QFileDevice &file)
{
    const int fd = file.handle();
    return fd < 0 || ::fsync(fd) == 0;
}
