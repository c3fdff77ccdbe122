#pragma once
// What bench_startup asks of the operating system, one implementation for each system:
// a clock that every process shares, the processor time of this process, and one start of
// this program again as a child whose first paint is awaited.

#include <string>

// Milliseconds on a clock that every process of the machine reads alike.
double SharedClockMs();

// The processor time this process has used since it started (the loading of its
// libraries included), milliseconds.
double ProcessorMs();

// One start of a child: when it began (SharedClockMs), what it printed on its first line
// ("<first paint at> <processor ms at the first paint>"), and its peak memory.
struct ChildRun
{
    bool ok = false;
    double startedAt = 0;
    std::string firstLine;
    double peakKb = 0;
};

// Starts `self --child <kind>` with the environment of this process, its own notices
// thrown away, and waits for its end.
ChildRun RunChild(const std::string &self, const char *kind);

// The peak memory of this process so far, KiB, where the system gives a child's only to
// the child itself (Windows, where Wine loses it with the process); 0 elsewhere.
double OwnPeakKbToReport();

// The platform the children draw on: offscreen on Linux, where the figures then do not
// follow a display server; Windows's own under Wine.
void ChooseChildrenPlatform();
