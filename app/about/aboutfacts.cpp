/*
 * Gathers the facts for the About dialog and turns the memory figures into its French lines. The
 * owner and memory readers ask the system, then hand the raw record to a parser that works on its
 * argument alone: FullNameFromGecos for the password entry, ParseMeminfo for the meminfo text. The
 * resulting byte counts feed PhysicalMemoryLine and FreeMemoryPercent, whose whole percentage has
 * the form ResourcesLine takes.
 */
#include "app/about/aboutfacts.h"
#include "app/numbers/numbertexts.h"

#include <QFile>
#include <QList>

#include <cmath>
#include <pwd.h>
#include <sys/sysinfo.h>
#include <unistd.h>

AboutSources SystemAboutSources()
{
    return AboutSources {ReadRegisteredOwner, ReadRegisteredOrganisation, ReadMemoryStatus};
}

std::optional<QString> FullNameFromGecos(const char *gecos)
{
    if (!gecos)
        return std::nullopt;
    const QByteArray field(gecos);
    const qsizetype comma = field.indexOf(',');
    // Without a comma the whole field is the name. "Ann Lee,Room 4" gives "Ann Lee", while ",Room
    // 4" gives an empty name and so nullopt below.
    const QString name = QString::fromLocal8Bit(comma < 0 ? field : field.left(comma));
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

std::optional<QString> ReadRegisteredOwner()
{
    // The entry lies in storage that a later password lookup may overwrite, so the name leaves
    // here as a QString of its own.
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

std::optional<MemoryStatus> ParseMeminfo(const QByteArray &text)
{
    // Lines such as "MemTotal:       16318136 kB".
    std::optional<quint64> total, available;
    quint64 freeBuffersCached = 0;
    for (const QByteArray &line : text.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray key = line.left(colon);
        // simplified() folds the column padding into single spaces, which puts the number in word
        // 0 and the unit in word 1. A missing unit reads as an empty word, and the number is then
        // taken as it stands.
        const QList<QByteArray> words = line.mid(colon + 1).simplified().split(' ');
        bool ok = false;
        const quint64 kib = words.value(0).toULongLong(&ok);
        if (!ok)
            continue;
        // For example, 16318136 kB becomes 16709771264 bytes.
        const quint64 bytes = words.value(1) == "kB" ? kib * 1024 : kib;
        if (key == "MemTotal")
            total = bytes;
        else if (key == "MemAvailable")
            available = bytes;
        else if (key == "MemFree" || key == "Buffers" || key == "Cached")
            freeBuffersCached += bytes;
    }
    if (!total)
        return std::nullopt;
    // The sum of free, buffer and cache memory counts only when no MemAvailable line was parsed.
    return MemoryStatus {*total, available ? *available : freeBuffersCached};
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
    // Both counts are in blocks of mem_unit bytes, hence the multiplication; a unit of 0 was taken
    // as 1 above.
    return MemoryStatus {quint64(info.totalram) * unit, (quint64(info.freeram) + info.bufferram) * unit};
}

QString PhysicalMemoryLine(quint64 totalBytes)
{
    // The byte count as a real number: exact in the extended format, whatever the size.
    const long double kilobytes = static_cast<long double>(totalBytes) / 1024.0L;
    return QStringLiteral("Mémoire physique totale : ") + FormatDecimal(QStringLiteral("#,###\" Ko\""), kilobytes);
}

int FreeMemoryPercent(const MemoryStatus &status)
{
    if (status.totalBytes == 0)
        return 0;
    // Capping here, with the zero total handled above, keeps the result within 0 to 100.
    if (status.availableBytes >= status.totalBytes)
        return 100;
    const long double share =
        static_cast<long double>(status.availableBytes) * 100.0L / static_cast<long double>(status.totalBytes);
    // Adding a half before floor rounds to nearest: 1 byte free of 8 is 12.5, plus 0.5 is 13, so
    // 13.
    return static_cast<int>(std::floor(share + 0.5L));
}

QString ResourcesLine(int percentFree)
{
    return QStringLiteral("Ressources système      : %1% libre.").arg(percentFree);
}
