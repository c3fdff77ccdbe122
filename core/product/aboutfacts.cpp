/*
 * Turns the system's registration and memory readings into the About dialog's sources and French
 * lines, with the free percentage computed apart from its text.
 */
#include "core/product/aboutfacts.h"

#include "core/numbers/numbertexts.h"

#include <cmath>

AboutSources SystemAboutSources()
{
    return AboutSources {ReadRegisteredOwner, ReadRegisteredOrganisation, ReadMemoryStatus};
}

QString PhysicalMemoryLine(quint64 totalBytes)
{
    // The byte count as a real number: exact in the extended format, whatever the size.
    const long double kilobytes = static_cast<long double>(totalBytes) / 1024.0L;
    return QStringLiteral("Mémoire physique totale : ") + FormatDecimal(QStringLiteral("#,###\" Ko\""), kilobytes);
}

int FreeMemoryPercent(const MemoryStatus &status)
{
    // Must come before the division below, which needs a total other than zero.
    if (status.totalBytes == 0)
        return 0;
    if (status.availableBytes >= status.totalBytes)
        return 100;
    const long double share =
        static_cast<long double>(status.availableBytes) * 100.0L / static_cast<long double>(status.totalBytes);
    // Adding a half before the floor rounds to the nearest: 1 byte free of 8 gives 12.5, then 13.
    return static_cast<int>(std::floor(share + 0.5L));
}

QString ResourcesLine(int percentFree)
{
    return QStringLiteral("Ressources système      : %1% libre.").arg(percentFree);
}
