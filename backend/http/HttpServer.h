#pragma once
// The HTTP/JSON door: POST /api/v1/<Operation> with a JSON object body and the session ticket in the
// X-Session-Ticket header. Answers 200 with the result, or an error status with {code, name, message, details}.
// Plain HTTP: TLS belongs to a reverse proxy in front of it.
#include <memory>
#include <string>
#include <thread>

#include "backend/core/Clock.h"

namespace backend {

class Dispatcher;

struct HttpSettings {
    std::string bindAddress = "127.0.0.1";
    int port = 0;  // 0: any free port (see Port() after Start)
    std::size_t maxBodyBytes = std::size_t{64} * 1024;
    int requestsPerAddressPerMinute = 600;
    int threads = 8;
    // Behind a reverse proxy every request comes from the proxy: take the client's address from the last entry
    // of X-Forwarded-For instead. Only for a proxy that sets that header itself.
    bool trustForwardedFor = false;
};

inline constexpr const char* kTicketHeader = "X-Session-Ticket";
inline constexpr const char* kApiPrefix = "/api/v1/";

class HttpServer {
public:
    HttpServer(const Dispatcher& dispatcher, HttpSettings settings, const Clock& clock);
    ~HttpServer();

    // Binds and starts serving on a thread of its own; returns the bound port. Throws std::runtime_error when
    // the address cannot be bound.
    int Start();
    // Stops accepting, finishes the requests under way and joins. Safe to call twice.
    void Stop();
    int Port() const { return m_port; }

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
    std::thread m_thread;
    int m_port = 0;
};

// The HTTP status an error code is answered with.
int HttpStatusOf(int errorCode);

}  // namespace backend
