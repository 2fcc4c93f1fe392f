/*
 * Opens blocking TCP connections between loopback addresses, writes request bytes unchanged and
 * cuts HTTP/1.x answers out of the received stream. Read looks in m_pending for a whole answer and
 * calls Fill while bytes are missing; whatever follows that answer stays buffered for the next
 * Read. Both reading methods fix their deadline once at entry, so many small receives cannot
 * stretch the wait. ClosedWithin takes bytes straight from the socket and drops them, so answers
 * still wanted must be Read before it. PostRequest only builds text, which the caller hands to
 * Send.
 */
#include "RawHttp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace backend::test {

namespace {

int MillisecondsLeft(std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // A negative timeout would make poll wait without limit, so a deadline already past becomes 0:
    // data that is ready is still noticed, but nothing is waited for.
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

sockaddr_in Loopback(const std::string& address, int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    if (inet_pton(AF_INET, address.c_str(), &a.sin_addr) != 1 || (ntohl(a.sin_addr.s_addr) >> 24) != 127) {
        throw std::runtime_error("not a loopback address: " + address);
    }
    return a;
}

}  // namespace

RawConnection::RawConnection(int port, const std::string& from) {
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_fd < 0) {
        throw std::runtime_error(std::string("socket: ") + std::strerror(errno));
    }
    const int on = 1;
    ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    // Port 0 fixes only the source address and leaves the source port to the kernel.
    const sockaddr_in local = Loopback(from, 0);
    const sockaddr_in server = Loopback("127.0.0.1", port);
    if (::bind(m_fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 ||
        ::connect(m_fd, reinterpret_cast<const sockaddr*>(&server), sizeof server) != 0) {
        // The text is taken before close, which may overwrite errno. A constructor that throws
        // gets no destructor call, so the socket has to be closed here.
        const std::string reason = std::strerror(errno);
        ::close(m_fd);
        throw std::runtime_error("cannot connect from " + from + ": " + reason);
    }
}

RawConnection::~RawConnection() {
    ::close(m_fd);
}

bool RawConnection::Send(std::string_view bytes) {
    while (!bytes.empty()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a SIGPIPE
        // that would end the test process. send may accept only part of the bytes, hence the loop.
        const ssize_t n = ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        m_sent += static_cast<std::size_t>(n);
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool RawConnection::Fill(std::chrono::steady_clock::time_point deadline) {
    pollfd p{m_fd, POLLIN, 0};
    if (::poll(&p, 1, MillisecondsLeft(deadline)) <= 0) {
        return false;
    }
    char chunk[4096];
    const ssize_t n = ::recv(m_fd, chunk, sizeof chunk, 0);
    if (n <= 0) {
        return false;
    }
    m_pending.append(chunk, static_cast<std::size_t>(n));
    return true;
}

std::optional<RawResponse> RawConnection::Read(std::chrono::milliseconds within) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    std::size_t end = 0;
    while ((end = m_pending.find("\r\n\r\n")) == std::string::npos) {
        if (!Fill(deadline)) {
            return std::nullopt;
        }
    }
    RawResponse response;
    response.head = m_pending.substr(0, end);
    // "HTTP/1.1 200" is exactly 12 characters, with the status at offset 9, so a shorter head has
    // no full status to cut out.
    if (response.head.rfind("HTTP/1.", 0) != 0 || response.head.size() < 12) {
        return std::nullopt;
    }
    response.status = std::stoi(response.head.substr(9, 3));
    std::size_t length = 0;
    for (std::size_t at = response.head.find("\r\n"); at != std::string::npos;
         at = response.head.find("\r\n", at + 2)) {
        // The last header line has no line end inside head; find then gives npos, and substr stops
        // at the end of the text.
        const std::string line = response.head.substr(at + 2, response.head.find("\r\n", at + 2) - at - 2);
        const std::string name = "content-length:";
        std::string lower = line.substr(0, name.size());
        for (char& c : lower) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        if (lower == name) {
            length = std::stoul(line.substr(name.size()));
        }
    }
    // The 4 is the blank-line separator. On a timeout nothing has been erased, so a later Read
    // starts again at the same answer.
    while (m_pending.size() < end + 4 + length) {
        if (!Fill(deadline)) {
            return std::nullopt;
        }
    }
    response.body = m_pending.substr(end + 4, length);
    m_pending.erase(0, end + 4 + length);
    return response;
}

bool RawConnection::ClosedWithin(std::chrono::milliseconds within) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    for (;;) {
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, MillisecondsLeft(deadline)) <= 0) {
            return false;
        }
        char chunk[4096];
        // 0 is an orderly close and a negative result an error such as a reset; both count as
        // closed.
        if (::recv(m_fd, chunk, sizeof chunk, 0) <= 0) {
            return true;
        }
    }
}

std::string PostRequest(const std::string& operation, const std::string& body, const std::string& ticket,
                        const std::string& extraHeaders) {
    std::string request = "POST /api/v1/" + operation + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    request += "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
    if (!ticket.empty()) {
        request += "X-Session-Ticket: " + ticket + "\r\n";
    }
    return request + extraHeaders + "\r\n" + body;
}

}  // namespace backend::test
