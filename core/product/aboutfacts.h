#pragma once
// What the About dialog tells about the computer it runs on: the person and the
// organisation it is registered to, and two memory figures. The reading of each fact is
// a plain function, so that the dialog can be given other sources (AboutSources) and the
// texts can be checked without the system's own values.

#include "platform/system/system.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

// Where the About dialog takes its facts from. An empty optional means "cannot be read",
// which the dialog shows as "<Aucun>" or "<Aucune>". A source may throw a VolutrixError:
// the dialog reports it and leaves the rest of its labels as they are.
struct AboutSources
{
    std::function<std::optional<QString>()> owner;
    std::function<std::optional<QString>()> organisation;
    std::function<MemoryStatus()> memory;
};

// The sources of the running system (platform/system/system.h): the registered owner and
// organisation, and the physical memory.
AboutSources SystemAboutSources();

// "Mémoire physique totale : " and the true total in Ko (bytes / 1024), rounded to a
// whole number and grouped by threes with the regional group separator.
QString PhysicalMemoryLine(quint64 totalBytes);
// The share of physical memory that is free, in whole percent rounded to the nearest
// (a half rounds up); 0 when the total is unknown.
int FreeMemoryPercent(const MemoryStatus &status);
// "Ressources système      : N% libre."
QString ResourcesLine(int percentFree);
