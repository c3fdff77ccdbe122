#pragma once
// The advice file as the window's creation reads it and backs it up, done on a thread of
// its own while the window is being built: the backup's sync to disk takes half a
// millisecond on a quiet disk and fifty or more on a busy one, and the window waits for it
// only if it is not done by the time the window has been built. What the start-up steps
// get from it is what doing the two steps in order gives: the text, or the error of the
// read (and then no backup is written); then the error of the backup, if any.

#include <QByteArray>
#include <QString>

#include <exception>
#include <future>
#include <optional>

class AdviceStartUpCopy
{
public:
    // Starts reading `fileName` and writing its backup (BackupFileName) from its text.
    explicit AdviceStartUpCopy(const QString &fileName);

    // Waits for the read, then returns its text or throws its error.
    QString text();
    // Waits for the read, then returns the digest of the file read (AdviceFileDigest),
    // whether its text could be taken or not; nothing when there was no file to read.
    std::optional<QByteArray> digest();
    // Waits for the backup, then throws its error, if any.
    void checkBackup();

private:
    struct Outcome
    {
        QString text;
        std::optional<QByteArray> digest;
        std::exception_ptr readError;
        std::exception_ptr backupError;
    };
    static Outcome readAndBackUp(const QString &fileName);
    const Outcome &outcome();

    std::future<Outcome> m_running; // its destructor waits for the thread; empty once taken
    Outcome m_outcome;
};
