#pragma once
// What the program reads of the operating system: who the computer is registered to, its
// memory, the user's regional number symbols, and what kind of thing a path names. One
// small interface, one implementation for each system, chosen by the build:
// system_linux.cpp and system_windows.cpp. QtCore only, so that the core library and its
// tests use it.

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
