#pragma once
// The HTTP/JSON door: POST /api/v1/<Operation> with a JSON object body and the session ticket in the
// X-Session-Ticket header. Answers 200 with the result, or an error status with {code, name, message, details}.
// Plain HTTP: TLS belongs to a reverse proxy in front of it.
//
// Event-driven: a connection holds no thread while it waits, reads or writes (it lives on one of a few event
// loops); the operations (database work) run on a pool of worker threads. Every read and write has an absolute
// deadline, so a slow sender is dropped however it trickles. The ticket of a signed-in operation is checked before
// its body is read.
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "backend/core/Clock.h"

namespace backend {

class Dispatcher;

struct HttpSettings {
    std::string bindAddress = "127.0.0.1";
    int port = 0;  // 0: any free port (see Port() after Start)
    // The body as the operation reads it: chunked bodies are counted decoded; compressed bodies are refused.
    std::size_t maxBodyBytes = std::size_t{64} * 1024;
    std::size_t maxHeaderBytes = std::size_t{8} * 1024;
    // Requests per minute: all of one client address's, and a signed-in account's. Many players may share one
    // carrier address, so the account is limited first and the address at a higher ceiling.
    int requestsPerAddressPerMinute = 6000;
    int requestsPerAccountPerMinute = 600;
    int threads = 8;  // worker threads that run the operations
    // Event-loop threads, among which the connections are shared out. A request costs its loop about twice what a
    // bare Beast server spends on one (the hand-off to a worker and back, the deadlines, the limits), so a single
    // loop would hold the door below what its workers serve.
    int loopThreads = 2;
    int maxConnections = 10'000;
    int maxConnectionsPerAddress = 128;  // not applied behind a trusted proxy, whose connections all look alike
    // From a request's first byte (or the connection's opening) to the end of its header; from there to the end
    // of its body; a kept-alive connection's wait for its next request; sending an answer.
    std::chrono::milliseconds headerTimeout{10'000};
    std::chrono::milliseconds bodyTimeout{10'000};
    std::chrono::milliseconds idleTimeout{60'000};
    std::chrono::milliseconds writeTimeout{10'000};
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

    // Binds and starts serving on threads of its own; returns the bound port. Throws std::runtime_error when
    // the address cannot be bound.
    int Start();
    // Stops accepting and serving, lets the operations under way finish and joins. Safe to call twice.
    void Stop();
    int Port() const { return m_port; }
    // Connections open now, for watching that dropped ones are let go.
    std::size_t OpenConnections() const;

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
    int m_port = 0;
};

// The HTTP status an error code is answered with.
int HttpStatusOf(int errorCode);

}  // namespace backend
