/*
 * Parses text already read by the caller into optional values, keeping no state between calls and
 * returning nullopt when the essential field is missing.
 */
#include "platform/system/linux/linuxrecords.h"

#include <QList>

std::optional<QString> FullNameFromGecos(const char *gecos)
{
    if (!gecos)
        return std::nullopt;
    const QByteArray field(gecos);
    const qsizetype comma = field.indexOf(',');
    // The password database holds UTF-8 (what Qt 6 takes as the local 8-bit code on Linux).
    const QString name = QString::fromUtf8(comma < 0 ? field : field.left(comma));
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

std::optional<MemoryStatus> ParseMeminfo(const QByteArray &text)
{
    // Lines such as "MemTotal:       16318136 kB".
    std::optional<quint64> total, available;
    quint64 freeBuffersCached = 0;
    for (const QByteArray &line : text.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        // Skips lines without a key, including the empty piece that split leaves after a final
        // newline.
        if (colon <= 0)
            continue;
        const QByteArray key = line.left(colon);
        // Collapsing the padding puts the number in word 0 and the unit, if any, in word 1.
        const QList<QByteArray> words = line.mid(colon + 1).simplified().split(' ');
        bool ok = false;
        const quint64 kib = words.value(0).toULongLong(&ok);
        if (!ok)
            continue;
        // 16318136 kB becomes 16709771264 bytes; a number without that unit is kept unscaled.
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
    // A reported MemAvailable of 0 still counts, since the test is for presence.
    return MemoryStatus {*total, available ? *available : freeBuffersCached};
}
