#pragma once
// How Linux records the facts the About dialog shows: the GECOS field of the password
// database and the text of /proc/meminfo. Plain text functions, built and tested on every
// system; system_linux.cpp reads the records with them.

#include "platform/system/system.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The full name of a password-database GECOS field: the text before its first comma.
// Unix keeps no difference between a missing and an empty full name, so an empty one
// (or no field at all) counts as not registered.
std::optional<QString> FullNameFromGecos(const char *gecos);

// MemTotal and MemAvailable of a /proc/meminfo text (in kibibytes there). Kernels older
// than 3.14 have no MemAvailable: MemFree + Buffers + Cached stands in for it. No
// MemTotal: nothing.
std::optional<MemoryStatus> ParseMeminfo(const QByteArray &text);
