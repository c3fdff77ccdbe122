#pragma once
// A named pipe watched for a reader: a writer can open it without waiting only once a reader
// has, and its opening then ends the reader's wait at once (it reads nothing). A text that
// names the pipe as a picture (<img src="...">) shows whether the program opened it, and a
// program that does is not held for good.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <atomic>
#include <thread>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

class PipeWatch
{
public:
    explicit PipeWatch(const QString &path)
    {
#ifndef Q_OS_WIN
        const QByteArray name = QFile::encodeName(path);
        m_made = ::mkfifo(name.constData(), 0600) == 0;
        if (!m_made)
            return;
        m_watcher = std::thread([this, name] {
            while (!m_stop) {
                const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    m_opened = true;
                    ::close(fd);
                }
                ::usleep(20000);
            }
        });
#else
        Q_UNUSED(path);
#endif
    }
    ~PipeWatch()
    {
        m_stop = true;
        if (m_watcher.joinable())
            m_watcher.join();
    }
    PipeWatch(const PipeWatch &) = delete;
    PipeWatch &operator=(const PipeWatch &) = delete;

    bool made() const
    {
        return m_made;
    }
    // Forgets that the pipe was opened, for the next look.
    void forget()
    {
        m_opened = false;
    }
    // Whether anything opened the pipe to read it so far.
    bool opened() const
    {
        return m_opened;
    }

private:
    bool m_made = false;
    std::atomic<bool> m_stop {false};
    std::atomic<bool> m_opened {false};
    std::thread m_watcher;
};
