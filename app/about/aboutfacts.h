#pragma once
// What the About dialog tells about the computer it runs on: the person and the
// organisation it is registered to, and two memory figures. The reading of each fact is
// a plain function, so that the dialog can be given other sources (AboutSources) and the
// texts can be checked without the system's own values.

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

// Physical memory, in bytes.
struct MemoryStatus
{
    quint64 totalBytes = 0;
    quint64 availableBytes = 0; // what can be given to programs without swapping
};

// Where the About dialog takes its facts from. An empty optional means "cannot be read",
// which the dialog shows as "<Aucun>" or "<Aucune>". A source may throw a VolutrixError:
// the dialog reports it and leaves the rest of its labels as they are.
struct AboutSources
{
    std::function<std::optional<QString>()> owner;
    std::function<std::optional<QString>()> organisation;
    std::function<MemoryStatus()> memory;
};

// The sources of the running system: the full name of the current user in the password
// database, the ORGANIZATION environment variable, and /proc/meminfo.
AboutSources SystemAboutSources();

// The full name of a password-database GECOS field: the text before its first comma.
// Unix keeps no difference between a missing and an empty full name, so an empty one
// (or no field at all) counts as not registered.
std::optional<QString> FullNameFromGecos(const char *gecos);
// The full name of the current user, when the password database has one.
std::optional<QString> ReadRegisteredOwner();
// The ORGANIZATION environment variable: unset is not registered, set to an empty text
// gives an empty organisation.
std::optional<QString> ReadRegisteredOrganisation();

// MemTotal and MemAvailable of a /proc/meminfo text (in kibibytes there). Kernels older
// than 3.14 have no MemAvailable: MemFree + Buffers + Cached stands in for it. No
// MemTotal: nothing.
std::optional<MemoryStatus> ParseMeminfo(const QByteArray &text);
// The memory of the running system: /proc/meminfo, or sysinfo(2) where it cannot be
// read; all zero when neither answers.
MemoryStatus ReadMemoryStatus();

// "Mémoire physique totale : " and the true total in Ko (bytes / 1024), rounded to a
// whole number and grouped by threes with the regional group separator.
QString PhysicalMemoryLine(quint64 totalBytes);
// The share of physical memory that is free, in whole percent rounded to the nearest
// (a half rounds up); 0 when the total is unknown.
int FreeMemoryPercent(const MemoryStatus &status);
// "Ressources système      : N% libre."
QString ResourcesLine(int percentFree);
