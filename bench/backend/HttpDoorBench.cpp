// The HTTP door under load: the cheapest signed-in read (GetPlayerData of one key: the ticket check and one
// indexed read) from 64 kept-alive connections, one player each, beside a bare Boost.Beast server on the same
// machine answering a constant, in the same run and with the same load. Prints requests per second, median and
// 99th-percentile latency of both, and the door's ratio to the bare server (goal: at least 0.5, p99 under 5 ms).
// The two are measured in alternating slices, so that a change in what else the machine runs meets both alike.
// Loopback only; each measurement runs a fixed time.
//
//     bench_backend_http [--seconds S] [--connections N] [--slices K]
#include <fmt/format.h>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "backend/core/Backend.h"
#include "backend/http/HttpServer.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

// ---- the bare server: Beast's own loop answering a constant -------------------------------------------------

class BareSession : public std::enable_shared_from_this<BareSession> {
public:
    explicit BareSession(tcp::socket socket) : m_stream(std::move(socket)) {}
    // One round of the loop: read a request, write the answer, then read again. Each handler holds
    // a shared pointer to the session, which is what keeps it alive; when an error ends the chain,
    // the last pointer goes and the socket closes with it.
    void Read() {
        // Beast parses into the message it is given, so the previous request is cleared first. The
        // buffer is kept, as it may already hold bytes of the next request.
        m_request = {};
        http::async_read(m_stream, m_buffer, m_request, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) {
                return;
            }
            // The response is a member because the asynchronous write only refers to it, and it
            // must last until the write handler runs.
            self->m_response = {http::status::ok, self->m_request.version()};
            self->m_response.set(http::field::content_type, "application/json");
            self->m_response.keep_alive(self->m_request.keep_alive());
            self->m_response.body() = R"({"Player":"{}"})";
            // Sets Content-Length from the body, so it has to come after the body is assigned.
            // Without a length, the client could not tell where the answer ends on a connection
            // that stays open.
            self->m_response.prepare_payload();
            http::async_write(self->m_stream, self->m_response, [self](beast::error_code written, std::size_t) {
                if (!written) {
                    self->Read();
                }
            });
        });
    }

private:
    beast::tcp_stream m_stream;
    beast::flat_buffer m_buffer;
    http::request<http::string_body> m_request;
    http::response<http::string_body> m_response;
};

class BareServer {
public:
    // Port 0 lets the system pick a free port, which Port() then reports. The first accept is
    // queued before the thread starts, because run() returns at once when an io_context has no
    // work.
    BareServer() : m_acceptor(m_io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {
        Accept();
        m_thread = std::thread([this] { m_io.run(); });
    }
    ~BareServer() {
        // Stopping makes run() return even with accepts and reads still pending. The join must
        // come before the members are destroyed, since the thread uses them.
        m_io.stop();
        m_thread.join();
    }
    int Port() const { return m_acceptor.local_endpoint().port(); }

private:
    void Accept() {
        m_acceptor.async_accept([this](beast::error_code ec, tcp::socket socket) {
            if (ec) {
                return;
            }
            socket.set_option(tcp::no_delay(true));
            std::make_shared<BareSession>(std::move(socket))->Read();
            // An accept serves a single connection, so the next one is queued here. After an error
            // no further accept is queued and the server takes no new connections.
            Accept();
        });
    }

    // Declared before the acceptor, which is built on it and must be destroyed first. The hint of
    // 1 tells Asio that a single thread runs it.
    asio::io_context m_io{1};
    tcp::acceptor m_acceptor;
    std::thread m_thread;
};

// ---- the load: N connections, each sending its next request when the last is answered --------------------

// What the slices of one server measured together.
struct Samples {
    // One entry for each answered request inside the measured time, so its size is also the
    // request count.
    std::vector<double> latenciesMs;
    // Measured time summed over the slices, without their warm-ups.
    double seconds = 0;
    std::size_t failed = 0;
};

// Stays all zero, except for the failures, when nothing was measured.
struct Measured {
    double requestsPerSecond = 0;
    double p50Ms = 0;
    double p99Ms = 0;
    std::size_t failed = 0;
};

class LoadConnection : public std::enable_shared_from_this<LoadConnection> {
public:
    LoadConnection(asio::io_context& io, const std::string& target, const std::string& ticket, const std::string& body,
                   const std::atomic<bool>& stop, Clock::time_point measureFrom)
        : m_stream(io), m_stop(stop), m_from(measureFrom) {
        // Built once and sent unchanged for the whole slice, so composing the request adds nothing
        // to the measured latency. The 11 stands for HTTP/1.1.
        m_request = {http::verb::post, target, 11};
        m_request.set(http::field::host, "127.0.0.1");
        m_request.set(http::field::content_type, "application/json");
        if (!ticket.empty()) {
            m_request.set(backend::kTicketHeader, ticket);
        }
        m_request.body() = body;
        m_request.keep_alive(true);
        m_request.prepare_payload();
    }

    void Start(const tcp::endpoint& server) {
        // A failure here, or later in a write or read, ends this connection's chain without a
        // retry. Each connection therefore adds at most one to the failed count.
        m_stream.async_connect(server, [self = shared_from_this()](beast::error_code ec) {
            if (ec) {
                ++self->m_failed;
                return;
            }
            self->m_stream.socket().set_option(tcp::no_delay(true));
            self->Send();
        });
    }

    // The results are plain members filled by the io threads, so they may be read only after those
    // threads have been joined.
    const std::vector<double>& LatenciesMs() const { return m_latenciesMs; }
    std::size_t Failed() const { return m_failed; }

private:
    // Sends one request and, from the handler of its answer, the next, so a connection has never
    // more than one under way. That also means its handlers follow one another, and no lock is
    // needed although two threads run the io_context.
    void Send() {
        // The stop flag is looked at only between requests. A request already sent is still
        // answered and counted, and then the chain ends.
        if (m_stop) {
            return;
        }
        m_sent = Clock::now();
        http::async_write(m_stream, m_request, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) {
                ++self->m_failed;
                return;
            }
            self->m_response = {};
            http::async_read(
                self->m_stream, self->m_buffer, self->m_response, [self](beast::error_code read, std::size_t) {
                    if (read || self->m_response.result() != http::status::ok) {
                        ++self->m_failed;
                        return;
                    }
                    // Judged by the time of sending: a request sent during the warm-up is left out
                    // even if its answer comes after it.
                    if (self->m_sent >= self->m_from) {
                        self->m_latenciesMs.push_back(
                            std::chrono::duration<double, std::milli>(Clock::now() - self->m_sent).count());
                    }
                    self->Send();
                });
        });
    }

    beast::tcp_stream m_stream;
    beast::flat_buffer m_buffer;
    http::request<http::string_body> m_request;
    http::response<http::string_body> m_response;
    // Refers to the flag in LoadSlice, which has to outlive the connection's handlers.
    const std::atomic<bool>& m_stop;
    Clock::time_point m_from;
    Clock::time_point m_sent;
    std::vector<double> m_latenciesMs;
    std::size_t m_failed = 0;
};

// One slice: the connections (one per ticket; empty for the bare server) open, warm up, then load the server for
// the given time; their latencies and failures are added to into.
void LoadSlice(int port, const std::string& target, const std::vector<std::string>& tickets, const std::string& body,
               double seconds, Samples& into) {
    asio::io_context io;
    std::atomic<bool> stop{false};
    const auto warmUp = std::chrono::milliseconds(300);
    const auto from = Clock::now() + warmUp;
    std::vector<std::shared_ptr<LoadConnection>> connections;
    const tcp::endpoint server(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port));
    for (const std::string& ticket : tickets) {
        connections.push_back(std::make_shared<LoadConnection>(io, target, ticket, body, stop, from));
        // Queued before the threads start, so that run() finds work and does not return at once.
        connections.back()->Start(server);
    }
    std::vector<std::thread> threads;
    for (int i = 0; i < 2; ++i) {
        threads.emplace_back([&io] { io.run(); });
    }
    std::this_thread::sleep_for(warmUp + std::chrono::duration<double>(seconds));
    // Nothing cancels the connections. Each finishes its request and sends no more, and when the
    // last has done so the io_context is out of work, run() returns and the joins complete.
    stop = true;
    // Taken before the joins, so waiting for the last answers does not lengthen the measured time.
    // The actual span since the end of the warm-up is used, as the sleep starts later than from
    // was computed and may overrun.
    const auto until = Clock::now();
    for (auto& thread : threads) {
        thread.join();
    }
    into.seconds += std::chrono::duration<double>(until - from).count();
    for (const auto& c : connections) {
        into.latenciesMs.insert(into.latenciesMs.end(), c->LatenciesMs().begin(), c->LatenciesMs().end());
        into.failed += c->Failed();
    }
}

// Takes the samples by value because sorting reorders them; the caller moves them in and avoids a
// copy.
Measured Summarize(Samples samples) {
    Measured m;
    m.failed = samples.failed;
    std::vector<double>& all = samples.latenciesMs;
    if (all.empty() || samples.seconds <= 0) {
        return m;
    }
    std::sort(all.begin(), all.end());
    m.requestsPerSecond = static_cast<double>(all.size()) / samples.seconds;
    m.p50Ms = all[all.size() / 2];
    // With 200 samples this is index 198, the second slowest, and the median above is index 100.
    // Integer division rounds the index down.
    m.p99Ms = all[std::min(all.size() - 1, all.size() * 99 / 100)];
    return m;
}

void Print(const char* what, const Measured& m) {
    // The text made by fmt::format is a temporary that lives until the printf call is complete, so
    // its pointer stays valid for the call.
    std::printf("%-52s %9.0f requests/s   p50 %6.3f ms   p99 %6.3f ms%s\n", what, m.requestsPerSecond, m.p50Ms, m.p99Ms,
                m.failed ? fmt::format("   ({} failed)", m.failed).c_str() : "");
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 3;
    int connections = 64;
    int slices = 4;
    // Arguments are taken in pairs of option and value, hence the step of two.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--seconds") {
            // A value that is not a number reads as 0 and is raised to the lower bound of 0.5,
            // while 100 is lowered to 60.
            seconds = std::clamp(std::atof(argv[i + 1]), 0.5, 60.0);
        } else if (option == "--connections") {
            connections = std::clamp(std::atoi(argv[i + 1]), 1, 1000);
        } else if (option == "--slices") {
            slices = std::clamp(std::atoi(argv[i + 1]), 1, 20);
        } else {
            std::fprintf(stderr, "usage: bench_backend_http [--seconds S] [--connections N] [--slices K]\n");
            return 2;
        }
    }

    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / fmt::format("fireteam-bench-http-{}", ::getpid());
    std::filesystem::create_directories(dir);
    int status = 0;
    // The servers and the database live inside this block, so they are gone, whether it ends
    // normally or by an exception, before the directory is removed below.
    try {
        backend::BackendConfig config;
        config.databaseUrl = "sqlite:" + (dir / "bench.db").string();
        config.settings.passwordCost = backend::PasswordCost::Minimum();
        config.settings.catalogue = backend::Catalogue::FromJsonText("{}");
        backend::Backend service(std::move(config));

        // One player per connection, each with the one key the read asks for.
        std::vector<std::string> tickets;
        for (int i = 0; i < connections; ++i) {
            const auto signedIn = service.GetService().Accounts().SignInWithDevice(
                {fmt::format("bench-http-device-{}", i), "bench-device-secret-0123", true, {}}, "");
            if (!signedIn) {
                throw std::runtime_error(signedIn.GetError().message);
            }
            // Position i belongs to player i, and LoadSlice opens one connection for each entry.
            tickets.push_back(signedIn.Value().sessionTicket);
            (void)service.GetService().Players().UpdatePlayerData({signedIn.Value().accountId},
                                                                  {"", {{"Player", R"({"AK47":"1"})"}}, {}});
        }

        backend::HttpSettings settings;  // the defaults, but for the request limits, which the load would pass
        settings.requestsPerAddressPerMinute = 1'000'000'000;
        settings.requestsPerAccountPerMinute = 1'000'000'000;
        backend::HttpServer door(service.GetDispatcher(), settings, service.GetService().GetClock());
        const int doorPort = door.Start();
        BareServer bare;

        std::printf(
            "bench_backend_http: %d kept-alive connections on loopback, %.1f s each in %d alternating slices, "
            "%u cores\n",
            connections, seconds, slices, std::thread::hardware_concurrency());
        // Empty tickets, as many as there are players: the bare server gets the same number of
        // connections, without the ticket header.
        const std::vector<std::string> noTickets(tickets.size());
        Samples bareSamples;
        Samples doorSamples;
        for (int slice = 0; slice < slices; ++slice) {
            // The total is shared out, so more slices mean finer alternation and not a longer
            // measurement: 3 s in 4 slices is 0.75 s each, plus a warm-up per slice.
            const double sliceSeconds = seconds / slices;
            LoadSlice(bare.Port(), "/api/v1/GetPlayerData", noTickets, "{}", sliceSeconds, bareSamples);
            LoadSlice(doorPort, "/api/v1/GetPlayerData", tickets, R"({"keys":["Player"]})", sliceSeconds, doorSamples);
        }
        const Measured baseline = Summarize(std::move(bareSamples));
        const Measured measured = Summarize(std::move(doorSamples));
        Print("bare Beast server, constant answer", baseline);
        Print("door: GetPlayerData (ticket check + one read)", measured);
        const double ratio =
            baseline.requestsPerSecond > 0 ? measured.requestsPerSecond / baseline.requestsPerSecond : 0;
        std::printf("ratio_to_bare %.2f (goal >= 0.5)   door p99 %.3f ms (goal < 5 ms)\n", ratio, measured.p99Ms);
        door.Stop();
        // Only failed requests change the exit status here. Missing the printed goals does not.
        if (measured.failed || baseline.failed) {
            status = 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_backend_http: %s\n", e.what());
        status = 1;
    }
    std::filesystem::remove_all(dir);
    return status;
}
