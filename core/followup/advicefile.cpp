#include "core/followup/advicefile.h"

#include "core/encoding/windows1252.h"
#include "core/product/errors.h"

#include "platform/system/system.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <functional>

namespace {

constexpr char CarriageReturn = '\r';
constexpr char LineFeed = '\n';
constexpr char Nul = '\0';
constexpr qint64 ReadChunk = qint64(64) * 1024;
constexpr QFileDevice::Permissions AnyoneMayWrite =
    QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;

VolutrixError cannotOpen(const QString &fileName)
{
    return VolutrixError(QStringLiteral("Impossible d'ouvrir le fichier %1").arg(fileName));
}

VolutrixError cannotCreate(const QString &fileName)
{
    return VolutrixError(QStringLiteral("Impossible de créer le fichier %1").arg(fileName));
}

VolutrixError writeFailed()
{
    return VolutrixError(QStringLiteral("Erreur d'écriture dans le flux"));
}

VolutrixError tooLarge()
{
    return VolutrixError(QStringLiteral("Le texte dépasse la capacité du mémo"));
}

// An existing file that is not replaced by a new one: emptied and rewritten.
void rewriteInPlace(const QString &fileName, const QByteArray &bytes)
{
    switch (RewriteFileInPlace(fileName, bytes)) {
    case InPlaceWrite::Done: return;
    case InPlaceWrite::CannotOpen: throw cannotCreate(fileName);
    case InPlaceWrite::Failed: throw writeFailed();
    }
}

// A device (a character or block special file) cannot be replaced by a new file: it is
// written in place, as a device has no previous content to keep.
void writeDevice(const QString &fileName, const QByteArray &bytes)
{
    QFile device(fileName);
    if (!device.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw cannotCreate(fileName);
    if (device.write(bytes) != bytes.size())
        throw writeFailed();
}

} // namespace

QString BackupFileName(const QString &fileName)
{
    // The extension starts at the last dot of the last path component.
    const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > slash ? fileName.left(dot) : fileName;
    return stem + QStringLiteral(".bak");
}

bool AdviceLineBreaks::feed(QByteArrayView bytes, QByteArray &text)
{
    if (m_ended)
        return false;
    for (const char byte : bytes) {
        if (m_pendingCarriageReturn) {
            m_pendingCarriageReturn = false;
            text.append("\r\n", 2);
            if (byte == LineFeed)
                continue; // CR LF: the one break just written
        }
        switch (byte) {
        case CarriageReturn:
            m_pendingCarriageReturn = true; // a break, alone or with the LF that may follow
            break;
        case LineFeed: text.append("\r\n", 2); break;
        case Nul:
            m_ended = true;
            finish(text);
            return false;
        default: text.append(byte); break;
        }
    }
    return true;
}

void AdviceLineBreaks::finish(QByteArray &text)
{
    if (m_pendingCarriageReturn) {
        m_pendingCarriageReturn = false;
        text.append("\r\n", 2);
    }
}

QByteArray AdviceTextBytes(QByteArrayView fileBytes)
{
    QByteArray text;
    AdviceLineBreaks breaks;
    if (breaks.feed(fileBytes, text))
        breaks.finish(text);
    return text;
}

QString ReadAdviceFile(const QString &fileName)
{
    // A folder, a named pipe or a socket is no advice file (opening a pipe would wait
    // for a writer that never comes).
    const FileKind kind = KindOfFile(fileName);
    if (kind == FileKind::Absent || kind == FileKind::Folder || kind == FileKind::PipeOrSocket)
        throw cannotOpen(fileName);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw cannotOpen(fileName);

    // Read piece by piece: the text is checked against the capacity as it grows, so
    // that neither a huge file nor an endless device is ever held whole.
    QByteArray text;
    AdviceLineBreaks breaks;
    QByteArray chunk(ReadChunk, Qt::Uninitialized);
    for (;;) {
        const qint64 read = file.read(chunk.data(), chunk.size());
        if (read < 0)
            throw cannotOpen(fileName);
        if (read == 0) {
            breaks.finish(text);
            break;
        }
        const bool more = breaks.feed(QByteArrayView(chunk.constData(), read), text);
        if (text.size() > AdviceCapacity)
            throw tooLarge();
        if (!more)
            break;
    }
    if (text.size() > AdviceCapacity)
        throw tooLarge();
    return DecodeWindows1252(text);
}

namespace {

// Writes the advice file. `unchanged`, when given, is asked right before the old file is
// replaced or its first byte overwritten; when it answers false, nothing is replaced and
// the function returns false.
bool writeAdviceFile(const QString &fileName, const QString &text, const std::function<bool()> &unchanged)
{
    const QByteArray bytes = EncodeWindows1252(text);
    const auto stillUnchanged = [&unchanged] { return !unchanged || unchanged(); };

    const FileKind kind = KindOfFile(fileName);
    if (kind == FileKind::Device) {
        writeDevice(fileName, bytes);
        return true;
    }
    if (kind == FileKind::PipeOrSocket)
        throw cannotCreate(fileName);

    // A file that nobody may write is read-only for this program too, whoever runs it:
    // the permissions say that the advice is not to be replaced.
    if (kind != FileKind::Absent && (QFileInfo(fileName).permissions() & AnyoneMayWrite) == 0)
        throw cannotCreate(fileName);

    // Every name of a file with several (hard links) gives the new text: the file itself
    // is rewritten, not replaced by a new one under one of its names.
    const bool exists = kind == FileKind::File;
    if (exists && HardLinkCount(fileName) > 1) {
        if (!stillUnchanged())
            return false;
        rewriteInPlace(fileName, bytes);
        return true;
    }
    // The new file is given the owner and group of the one it replaces (its permissions
    // are kept by QSaveFile), as far as the system lets this user.
    const std::optional<FileOwnership> ownership = exists ? ReadFileOwnership(fileName) : std::nullopt;

    // Unbuffered: every byte goes through the write that checks for errors. A buffered
    // tail would only be written by commit(), which replaces the old file even when that
    // last write fails.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        // No temporary file can be made beside it (a folder that lets its files be written
        // but no file be made): the file is emptied and rewritten, as it was when saving
        // was not done through a temporary file.
        if (!exists)
            throw cannotCreate(fileName);
        if (!stillUnchanged())
            return false;
        rewriteInPlace(fileName, bytes);
        return true;
    }
    if (file.write(bytes) != bytes.size() || !file.flush() || file.error() != QFileDevice::NoError)
        throw writeFailed(); // the temporary file is discarded with `file`
    // The new text on the disk before the last look at the old file, so that what is left
    // between that look and the replacement is the replacement alone.
    if (!SyncToDisk(file))
        throw writeFailed();
    if (!stillUnchanged())
        return false; // the temporary file is discarded with `file`
    if (!file.commit()) {
        // The last buffered bytes fail when they are flushed; a failed replacement of
        // the old file means the new one could not be created in its place.
        if (file.error() == QFileDevice::RenameError)
            throw cannotCreate(fileName);
        throw writeFailed();
    }
    if (ownership)
        ApplyFileOwnership(fileName, *ownership);
    return true;
}

} // namespace

void WriteAdviceFile(const QString &fileName, const QString &text)
{
    writeAdviceFile(fileName, text, {});
}

bool WriteAdviceFileIfUnchanged(const QString &fileName, const QString &text, const std::function<bool()> &unchanged)
{
    return writeAdviceFile(fileName, text, unchanged);
}
