#include "core/followup/advicefilerecord.h"

#include "core/encoding/windows1252.h"
#include "core/followup/advicefile.h"

#include "platform/system/system.h"

#include <QCryptographicHash>
#include <QFile>

namespace {

// An advice file that the box can hold is well within this; of a longer file its size
// and first bytes are enough to tell it from another.
constexpr qint64 DigestedBytes = 4 * AdviceCapacity;
constexpr qint64 ReadChunk = qint64(64) * 1024;

QByteArray digestOf(QByteArrayView firstBytes, qint64 size)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(firstBytes);
    hash.addData(QByteArray::number(size));
    return hash.result();
}

} // namespace

void AdviceFileRecord::wrote(const QString &text)
{
    const QByteArray bytes = EncodeWindows1252(text);
    m_digest = digestOf(QByteArrayView(bytes).first(std::min<qint64>(bytes.size(), DigestedBytes)), bytes.size());
}

bool AdviceFileRecord::changedOnDisk(const QString &fileName) const
{
    return changedFrom(AdviceFileDigest(fileName));
}

bool AdviceFileRecord::changedFrom(const std::optional<QByteArray> &digest) const
{
    return digest && digest != m_digest;
}

std::optional<QByteArray> AdviceFileDigest(const QString &fileName)
{
    // A device or a pipe is written, never replaced: nothing of it to keep.
    if (KindOfFile(fileName) != FileKind::File)
        return std::nullopt;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return std::nullopt;
    QByteArray first;
    QByteArray chunk(ReadChunk, Qt::Uninitialized);
    while (first.size() < DigestedBytes) {
        const qint64 read = file.read(chunk.data(), std::min(ReadChunk, DigestedBytes - first.size()));
        if (read < 0)
            return std::nullopt;
        if (read == 0)
            break;
        first.append(chunk.constData(), read);
    }
    return digestOf(first, file.size());
}
