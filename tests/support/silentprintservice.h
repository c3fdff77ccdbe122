#pragma once
// A print service that takes connections and never answers, as an office print server that
// the machine can reach but that no longer serves: a socket listening on a port of the
// loopback. The system completes each connection for it, and nothing ever reads the request
// or answers it. The program is pointed at it with cupsSetServer(address()) on the thread
// that prints (libcups keeps its server for each thread).

#include <QByteArray>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

class SilentPrintService
{
public:
    SilentPrintService()
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr *>(&address), length) != 0
            || ::listen(m_socket, 64) != 0
            || ::getsockname(m_socket, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
    }
    ~SilentPrintService()
    {
        if (m_socket >= 0)
            ::close(m_socket);
    }
    SilentPrintService(const SilentPrintService &) = delete;
    SilentPrintService &operator=(const SilentPrintService &) = delete;

    bool isListening() const { return m_port != 0; }
    // "127.0.0.1:port", as CUPS_SERVER and cupsSetServer take it.
    QByteArray address() const { return "127.0.0.1:" + QByteArray::number(m_port); }

private:
    int m_socket = -1;
    int m_port = 0;
};
