#pragma once
// A print service that answers some requests and not others, as a print server behind a
// broken proxy or a scheduler stuck in one of its operations: a proxy on a port of the
// loopback in front of a real CUPS scheduler (its local socket). Each request is read
// whole; those the test lets through go to the scheduler and its answer comes back, the
// others are held, never answered, until the client gives up or the proxy goes. The
// program is pointed at it with cupsSetServer(address()) (libcups keeps its server for each
// thread). What it was asked is kept, in order, for the test to read.
//
// Requests are told apart by their IPP operation (IPP_OP_CUPS_GET_DEFAULT, ...) or, for an
// HTTP GET (a printer description), by GetRequest.

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QSet>
#include <QString>

#include <arpa/inet.h>
#include <atomic>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

class HalfAnsweringPrintService
{
public:
    // The request that is an HTTP GET rather than an IPP operation.
    static constexpr int GetRequest = -1;

    // `answered` says for each request (its IPP operation, or GetRequest) whether it is
    // passed on to the scheduler listening on `upstreamSocket`.
    HalfAnsweringPrintService(QString upstreamSocket, std::function<bool(int request)> answered)
        : m_upstream(std::move(upstreamSocket)), m_answered(std::move(answered))
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_listener < 0 || ::pipe2(m_stopPipe, O_CLOEXEC) != 0
            || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), length) != 0 || ::listen(m_listener, 64) != 0
            || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_acceptor = std::thread([this] { acceptConnections(); });
    }

    // Answers only the operations listed.
    static std::function<bool(int)> only(QSet<int> operations)
    {
        return [operations](int request) { return operations.contains(request); };
    }
    // Answers every request but those listed.
    static std::function<bool(int)> allBut(QSet<int> operations)
    {
        return [operations](int request) { return !operations.contains(request); };
    }

    ~HalfAnsweringPrintService()
    {
        m_stopping = true;
        if (m_stopPipe[1] >= 0) [[maybe_unused]]
            const auto written = ::write(m_stopPipe[1], "x", 1);
        if (m_acceptor.joinable())
            m_acceptor.join();
        for (std::thread &connection : m_connections)
            connection.join();
        for (int fd : {m_listener, m_stopPipe[0], m_stopPipe[1]})
            if (fd >= 0)
                ::close(fd);
    }
    HalfAnsweringPrintService(const HalfAnsweringPrintService &) = delete;
    HalfAnsweringPrintService &operator=(const HalfAnsweringPrintService &) = delete;

    bool isListening() const { return m_port != 0; }
    // "127.0.0.1:port", as cupsSetServer takes it.
    QByteArray address() const { return "127.0.0.1:" + QByteArray::number(m_port); }

    // The requests asked so far, in order, and whether each was answered: "CUPS-Get-Default",
    // "Get-Printer-Attributes (held)", "GET /printers/A.ppd".
    QStringList asked() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_asked;
    }
    // Whether a request was held (not answered) so far.
    bool held() const { return m_held; }

private:
    // Waits for `fd` to be readable, or for the proxy to stop; false when it stops.
    bool waitReadable(int fd) const
    {
        pollfd fds[2] = {{fd, POLLIN, 0}, {m_stopPipe[0], POLLIN, 0}};
        while (!m_stopping) {
            if (::poll(fds, 2, -1) < 0)
                continue;
            if (fds[1].revents)
                return false;
            if (fds[0].revents)
                return true;
        }
        return false;
    }

    void acceptConnections()
    {
        while (waitReadable(m_listener)) {
            const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            m_connections.emplace_back([this, client] {
                serve(client);
                ::close(client);
            });
        }
    }

    // Reads what `fd` sends until `done` says the request is whole; false when it ends first.
    bool readUntil(int fd, QByteArray &data, const std::function<bool()> &done) const
    {
        char buffer[16384];
        while (!done()) {
            if (!waitReadable(fd))
                return false;
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got <= 0)
                return false;
            data.append(buffer, got);
        }
        return true;
    }

    static bool writeAll(int fd, const QByteArray &data)
    {
        qsizetype sent = 0;
        while (sent < data.size()) {
            const ssize_t n = ::send(fd, data.constData() + sent, size_t(data.size() - sent), MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += n;
        }
        return true;
    }

    static QString operationName(int operation)
    {
        switch (operation) {
        case 0x000B: return QStringLiteral("Get-Printer-Attributes");
        case 0x0002: return QStringLiteral("Print-Job");
        case 0x4001: return QStringLiteral("CUPS-Get-Default");
        case 0x4002: return QStringLiteral("CUPS-Get-Printers");
        case 0x4005: return QStringLiteral("CUPS-Get-Classes");
        default: return QStringLiteral("operation 0x%1").arg(operation, 4, 16, QLatin1Char('0'));
        }
    }

    // One request a connection, answered or held: the scheduler closes the connection after
    // its answer, and the client opens another for its next request.
    void serve(int client)
    {
        QByteArray request;
        qsizetype headEnd = -1;
        if (!readUntil(client, request, [&] { return (headEnd = request.indexOf("\r\n\r\n")) >= 0; }))
            return;
        QList<QByteArray> head = request.left(headEnd).split('\n');
        qsizetype length = 0;
        QList<QByteArray> fields;
        for (qsizetype i = 1; i < head.size(); ++i) {
            const QByteArray line = head[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            const QByteArray name = line.left(colon).trimmed().toLower();
            if (name == "content-length")
                length = line.mid(colon + 1).trimmed().toLongLong();
            if (name != "connection" && name != "expect")
                fields << line;
        }
        const qsizetype bodyStart = headEnd + 4;
        const bool isGet = head.value(0).startsWith("GET ");
        // The operation: bytes 2 and 3 of the IPP message.
        if (!isGet && !readUntil(client, request, [&] { return request.size() >= bodyStart + 4; }))
            return;
        const int operation = isGet ? GetRequest : (uchar(request[bodyStart + 2]) << 8) | uchar(request[bodyStart + 3]);
        const bool answer = m_answered(operation);
        {
            const QMutexLocker lock(&m_mutex);
            m_asked << (isGet ? QString::fromLatin1(head.value(0).trimmed()).section(QLatin1Char(' '), 0, 1)
                              : operationName(operation))
                    + (answer ? QString() : QStringLiteral(" (held)"));
        }
        if (!answer) {
            m_held = true;
            // Held: read what comes, answer nothing, until the client goes.
            QByteArray ignored;
            readUntil(client, ignored, [] { return false; });
            return;
        }
        if (!readUntil(client, request, [&] { return request.size() >= bodyStart + length; }))
            return;

        const int upstream = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const QByteArray path = m_upstream.toLocal8Bit();
        qstrncpy(address.sun_path, path.constData(), sizeof address.sun_path);
        if (upstream < 0 || ::connect(upstream, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
            if (upstream >= 0)
                ::close(upstream);
            return;
        }
        // The scheduler is asked to close the connection after its answer, and not to wait
        // for the client's go-ahead before reading the body (it is sent whole).
        QByteArray forwarded = head.value(0).trimmed() + "\r\n";
        for (const QByteArray &field : std::as_const(fields))
            forwarded += field + "\r\n";
        forwarded += "Connection: close\r\n\r\n" + request.mid(bodyStart);
        if (writeAll(upstream, forwarded)) {
            QByteArray answerBytes;
            char buffer[16384];
            while (waitReadable(upstream)) {
                const ssize_t got = ::read(upstream, buffer, sizeof buffer);
                if (got <= 0 || !writeAll(client, QByteArray(buffer, got)))
                    break;
            }
        }
        ::close(upstream);
    }

    QString m_upstream;
    std::function<bool(int)> m_answered;
    int m_listener = -1;
    int m_stopPipe[2] = {-1, -1};
    int m_port = 0;
    std::atomic<bool> m_stopping {false};
    std::atomic<bool> m_held {false};
    std::thread m_acceptor;
    std::vector<std::thread> m_connections; // touched by the acceptor only, joined after it
    mutable QMutex m_mutex;
    QStringList m_asked;
};
