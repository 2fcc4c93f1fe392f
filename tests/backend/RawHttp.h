#pragma once
// A bare HTTP client for the door's hostile tests: it sends exactly the bytes it is given, when it likes, from
// any loopback address (127.0.0.0/8), and reads what the server answers with deadlines of its own.
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace backend::test {

struct RawResponse {
    int status = 0;
    std::string head;  // status line and header fields
    std::string body;
};

class RawConnection {
public:
    // Connects to 127.0.0.1:port from `from`; throws std::runtime_error when it cannot.
    explicit RawConnection(int port, const std::string& from = "127.0.0.1");
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    // False once the server has closed or reset the connection.
    bool Send(std::string_view bytes);
    std::size_t Sent() const { return m_sent; }
    // The next whole answer (header and Content-Length body), or none by the deadline or at the close.
    std::optional<RawResponse> Read(std::chrono::milliseconds within = std::chrono::seconds(10));
    // True when the server closes the connection within the time (what it sends meanwhile is dropped).
    bool ClosedWithin(std::chrono::milliseconds within);

private:
    // Reads more into m_pending until the deadline; false at a close, an error or the deadline.
    bool Fill(std::chrono::steady_clock::time_point deadline);

    int m_fd = -1;
    std::size_t m_sent = 0;
    std::string m_pending;
};

// "POST /api/v1/<operation>" with a JSON body, kept alive, and any further header lines ("Name: value\r\n").
std::string PostRequest(const std::string& operation, const std::string& body, const std::string& ticket = "",
                        const std::string& extraHeaders = "");

}  // namespace backend::test
