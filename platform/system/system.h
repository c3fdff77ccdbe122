#pragma once
// What the program reads of the operating system: who the computer is registered to, its
// memory, the user's regional number symbols, what kind of thing a path names, and what
// writing a file over an existing one must keep of it. One
// small interface, one implementation for each system, chosen by the build:
// system_linux.cpp and system_windows.cpp. QtCore only, so that the core library and its
// tests use it.

#include <QByteArray>
#include <QByteArrayView>
#include <QFileDevice>
#include <QString>
#include <QtGlobal>

#include <optional>

// Physical memory, in bytes.
struct MemoryStatus
{
    quint64 totalBytes = 0;
    quint64 availableBytes = 0; // what can be given to programs without swapping
};

// The person and the organisation the computer is registered to. An empty optional means
// that the system records none; an empty text that it records an empty one. A record that
// exists but cannot be read as a text throws a VolutrixError.
//   Linux: the full name (first GECOS field) of the current user in the password
//          database; the ORGANIZATION environment variable.
//   Windows: the registry values "RegisteredOwner" and "RegisteredOrganization".
std::optional<QString> ReadRegisteredOwner();
std::optional<QString> ReadRegisteredOrganisation();

// The physical memory of the running system, its true total (no 32-bit cap); all zero
// when the system does not tell.
MemoryStatus ReadMemoryStatus();

// The decimal symbol and the digit grouping symbol of the user's regional settings as
// the system gives them at this moment (an empty text where it gives none).
struct RegionalNumberSymbols
{
    QString decimal;
    QString group;
};
RegionalNumberSymbols ReadRegionalNumberSymbols();

// What a path names, as far as reading and writing a text file cares: a device is written
// in place, a pipe or a socket is never opened (it would wait for a peer).
enum class FileKind {
    Absent,
    File,
    Folder,
    Device,
    PipeOrSocket,
};
// Follows symbolic links.
FileKind KindOfFile(const QString &path);

// The number of names (hard links) the file at `path` has, following symbolic links; 0
// when there is no such file. A file with more than one name is rewritten in place, so
// that every name gives the new text.
//   Linux: stat's st_nlink. Windows: GetFileInformationByHandle's nNumberOfLinks.
int HardLinkCount(const QString &path);

// Who owns a file and who may use it, as the system records it: a new file that replaces
// it is given the same, as far as the system lets this user.
//   Linux: the owner and the group (only root may give a file away; a member of a group
//          may give it that group). The permission bits are kept by the write itself.
//   Windows: the owner, the group and the access list of the file's security descriptor.
struct FileOwnership
{
    QByteArray record; // the system's own record, kept as it is
};
std::optional<FileOwnership> ReadFileOwnership(const QString &path);
// Gives the file at `path` the ownership read from the file it replaced; what the system
// refuses is left as it is.
void ApplyFileOwnership(const QString &path, const FileOwnership &ownership);

// Rewrites the existing file at `path` with `bytes`, in place: what a file whose folder
// lets no new file be made, or a file with several names, is written with. What the new
// content has beyond the old length is written first, past the old bytes, and synced to
// the disk; when that fails (a full disk) the file is cut back to its old length and is
// byte for byte as it was. Then the old bytes are overwritten, the file cut to its new
// length and synced. A failure after that (a disk error, or a file system that writes
// every change elsewhere and runs out of room) leaves the file part new.
enum class InPlaceWrite {
    Done,
    CannotOpen, // the file cannot be opened for writing
    Failed, // writing, cutting or syncing failed
};
InPlaceWrite RewriteFileInPlace(const QString &path, QByteArrayView bytes);

// Has what was written to the open `file` reach the disk; false when the system reports
// that it could not. A file that has no handle of the system's is left to its own sync.
//   Linux: fsync on the file's descriptor. Windows: FlushFileBuffers on its handle.
bool SyncToDisk(const QFileDevice &file);
