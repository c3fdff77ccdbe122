#pragma once
// What this window last read from the advice file or wrote to it, so that a save does not
// silently replace a file that someone else wrote meanwhile: another program, or another
// window of Volutrix started in the same folder, which reads and writes the same file.
//
// A file is known by a digest of its bytes (the first few mebibytes, and its size), taken
// when the window reads it at start, whether its text could be loaded or not, and of the
// bytes the window writes. A window that started without a file knows none.

#include <QByteArray>
#include <QString>

#include <optional>

class AdviceFileRecord
{
public:
    // What the file held when the window read it: AdviceFileDigest, taken then.
    void read(std::optional<QByteArray> digest) { m_digest = std::move(digest); }
    // The text the window wrote to the file (lines separated by CR LF).
    void wrote(const QString &text);

    // Whether the file at `fileName` now holds something else than what the window last
    // read or wrote, or holds something where the window knew of no file. A file that is
    // not there, or cannot be read, has nothing to lose: no change.
    bool changedOnDisk(const QString &fileName) const;
    // The same, for what the file holds as AdviceFileDigest gave it.
    bool changedFrom(const std::optional<QByteArray> &digest) const;

private:
    std::optional<QByteArray> m_digest;
};

// The digest of the file at `fileName`; nothing when it is not a file that can be read.
std::optional<QByteArray> AdviceFileDigest(const QString &fileName);
