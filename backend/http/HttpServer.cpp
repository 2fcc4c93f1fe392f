/*
 * Serves the API over HTTP: Impl accepts sockets and spreads them over io_context loops with one
 * thread each, and a Connection reads requests, has the Dispatcher run them on worker threads and
 * writes JSON answers. The Door holds what connections share: settings, rate limiters, the slot
 * table and the worker pool. A Connection goes by callbacks from header to admission, body,
 * operation and answer, then waits for another request or closes. Pending callbacks hold a
 * shared_ptr that keeps it alive. Workers post results back to the connection's own loop. Stop
 * ends the loops first, then the workers.
 */
#include "backend/http/HttpServer.h"

// Boost.Beast and Asio are heavy to compile: they stay in this file.
#include <spdlog/spdlog.h>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <array>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "backend/api/Json.h"
#include "backend/core/Dispatcher.h"
#include "backend/core/RateLimiter.h"
#include "backend/http/ConnectionTable.h"
#include "backend/http/WorkerPool.h"

namespace backend {

int HttpStatusOf(int errorCode) {
    switch (static_cast<ErrorCode>(errorCode)) {
        case ErrorCode::InvalidRequest:
            return 400;
        case ErrorCode::NotSignedIn:
        case ErrorCode::InvalidCredentials:
            return 401;
        case ErrorCode::AccountBanned:
        case ErrorCode::NotAllowed:
            return 403;
        case ErrorCode::AccountNotFound:
        case ErrorCode::NotFound:
        case ErrorCode::GroupNotFound:
        case ErrorCode::ItemNotFound:
        case ErrorCode::UnknownOperation:
            return 404;
        case ErrorCode::NameTaken:
        case ErrorCode::NameNotAvailable:
        case ErrorCode::InsufficientFunds:
        case ErrorCode::AlreadyOwned:
        case ErrorCode::VersionConflict:
        case ErrorCode::Conflict:
        case ErrorCode::LimitReached:
            return 409;
        case ErrorCode::Expired:
            return 410;
        case ErrorCode::RequestTooLarge:
            return 413;
        case ErrorCode::RateLimited:
            return 429;
        case ErrorCode::ServiceUnavailable:
        case ErrorCode::ConnectionFailed:
            return 503;
    }
    // Reached by a number that matches no enumerator; such an error is answered as a bad request.
    return 400;
}

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

// Room in the read buffer besides a full header: a header is parsed from one piece, and a body passes through.
constexpr std::size_t kReadRoom = std::size_t{16} * 1024;
// How long, and how much, a connection being closed keeps reading (and discarding) so that its answer is not lost
// to a reset.
constexpr std::chrono::milliseconds kLinger{1000};
constexpr std::size_t kLingerBytes = std::size_t{64} * 1024;

Error Limited(Timestamp retryAfter) {
    // A wait of 0 is raised to 1, so the client is not told to retry at once.
    return Error::Make(ErrorCode::RateLimited, "too many requests; slow down",
                       {{"RetryAfterSeconds", {std::to_string(std::max<Timestamp>(retryAfter, 1))}}});
}

std::string ErrorJson(const Error& error) {
    // The replace handler swaps invalid UTF-8 in an error's text for U+FFFD; the default one would
    // throw from dump.
    return nlohmann::json(error).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The operation named by a target "/api/v1/<Operation>" (a query is ignored), or empty.
std::string_view OperationOf(std::string_view target) {
    // Without a question mark, find gives npos and the target stays whole. The result is a view
    // into target, so a caller that needs it beyond the request must copy it. The target
    // /api/v1/Login?x=1 gives Login, while /api/v1/Login/2 gives nothing, because of the slash and
    // the digit.
    target = target.substr(0, target.find('?'));
    const std::string_view prefix = kApiPrefix;
    if (target.substr(0, prefix.size()) != prefix) {
        return {};
    }
    const std::string_view name = target.substr(prefix.size());
    if (name.empty() || name.size() > Dispatcher::kMaxNameLength) {
        return {};
    }
    for (const char c : name) {
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) {
            return {};
        }
    }
    return name;
}

// What the connections share.
struct Door {
    // Members are set up in the order of their declaration: settings must come before the
    // limiters, the table and the pool, which are built from it once s has been moved away.
    // Connection and thread counts below one become one. Behind a proxy the connections share the
    // proxy's address, so trustForwardedFor passes 0, which turns the per-address connection limit
    // off.
    Door(const Dispatcher& d, HttpSettings s, const Clock& clock)
        : dispatcher(d),
          settings(std::move(s)),
          perAddress(clock, settings.requestsPerAddressPerMinute, 60),
          perAccount(clock, settings.requestsPerAccountPerMinute, 60),
          connections(static_cast<std::size_t>(std::max(1, settings.maxConnections)),
                      settings.trustForwardedFor
                          ? 0
                          : static_cast<std::size_t>(std::max(0, settings.maxConnectionsPerAddress))),
          workers(static_cast<std::size_t>(std::max(1, settings.threads))) {}

    const Dispatcher& dispatcher;
    const HttpSettings settings;
    RateLimiter perAddress;
    RateLimiter perAccount;
    ConnectionTable connections;
    WorkerPool workers;
};

// Runs fn on a worker and hands its result to then on the connection's own executor.
template <class Executor, class Fn, class Then>
void OnWorker(Door& door, const Executor& home, Fn fn, Then then) {
    door.workers.Post([home, fn = std::move(fn), then = std::move(then)]() mutable {
        // An exception from fn becomes a ServiceUnavailable result, so the connection still has
        // something to answer with. The exception's own text goes to the log and not to the
        // client.
        auto result = [&]() -> decltype(fn()) {
            try {
                return fn();
            } catch (const std::exception& e) {
                spdlog::error("back end: a request failed: {}", e.what());
            } catch (...) {
                spdlog::error("back end: a request failed");
            }
            return Error::Make(ErrorCode::ServiceUnavailable, "the service failed; try again later");
        }();
        asio::post(home, [then = std::move(then), result = std::move(result)]() mutable { then(std::move(result)); });
    });
}

// One client connection, carrying one request at a time. One step is pending at a time, be it a
// read, a write or a job on a worker, and its callback starts the next. That is why m_admission
// and m_body need no lock: while a worker uses them, the loop leaves them alone until the result
// is posted back. The connection is destroyed when the last callback holding it is dropped.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(Door& door, tcp::socket socket, ConnectionTable::Slot slot, std::string peer)
        : m_door(door),
          m_stream(std::move(socket)),
          m_buffer(door.settings.maxHeaderBytes + kReadRoom),
          m_slot(std::move(slot)),
          m_peer(std::move(peer)) {}

    void Start() { ReadHeader(); }

    // Answers at once and closes: the connection was over a limit.
    void Refuse(int status, const Error& error) { Answer(status, ErrorJson(error), false); }

private:
    // ---- reading a request --------------------------------------------------------------------------------

    void WaitForRequest() {
        m_parser.reset();
        if (m_buffer.size() > 0) {
            ReadHeader();  // the next request came with the last one
            return;
        }
        // The wait for the next request's first byte; its header then has a deadline of its own.
        m_stream.expires_after(m_door.settings.idleTimeout);
        // read_size caps the 4096 bytes at what the buffer may still hold, so prepare does not
        // throw for want of room.
        m_stream.async_read_some(m_buffer.prepare(beast::read_size(m_buffer, 4096)),
                                 [self = shared_from_this()](beast::error_code ec, std::size_t n) {
                                     if (ec) {
                                         self->Close();
                                         return;
                                     }
                                     self->m_buffer.commit(n);
                                     self->ReadHeader();
                                 });
    }

    // What is already in the buffer is parsed here: a read that needs no bytes still completes through the loop's
    // queue, behind the loop's other work.
    void ReadHeader() {
        // A Beast parser reads a single message, so each request gets a new one, with its limits
        // set again.
        m_parser.emplace();
        m_parser->header_limit(static_cast<std::uint32_t>(m_door.settings.maxHeaderBytes));
        m_parser->body_limit(static_cast<std::uint64_t>(m_door.settings.maxBodyBytes));
        if (m_buffer.size() > 0) {
            beast::error_code ec;
            // put returns how many bytes it took, and just those leave the buffer. need_more means
            // the header is still incomplete, so half a header goes on to the socket read below,
            // while a complete header or a real parse error goes straight to OnHeader.
            m_buffer.consume(m_parser->put(m_buffer.data(), ec));
            if (ec != http::error::need_more && (ec || m_parser->is_header_done())) {
                OnHeader(ec);
                return;
            }
        }
        m_stream.expires_after(m_door.settings.headerTimeout);
        http::async_read_header(m_stream, m_buffer, *m_parser,
                                [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnHeader(ec); });
    }

    void OnHeader(beast::error_code ec) {
        if (ec) {
            OnReadError(ec, "header");
            return;
        }
        const auto& request = m_parser->get();
        m_keepAlive = m_parser->keep_alive();
        // The values are copied because the worker uses the context too. A request without the
        // ticket header gets an empty ticket, which is left for the dispatcher's admission to
        // judge.
        m_context = CallContext{std::string(request[kTicketHeader]), ClientAddress()};
        const std::string_view target = request.target();
        // Answered ahead of the rate limit, so health probes use up no request allowance and no
        // worker.
        if (request.method() == http::verb::get && target == "/health") {
            Answer(200, R"({"ok":true})");
            return;
        }
        const std::string_view operation = OperationOf(target);
        if (operation.empty()) {
            AnswerError(Error::Make(ErrorCode::UnknownOperation, "there is no such operation"));
            return;
        }
        // The explicit 405 replaces the 400 that HttpStatusOf gives for InvalidRequest. An unknown
        // name has already been answered with 404, whatever its method.
        if (request.method() != http::verb::post) {
            AnswerError(Error::Make(ErrorCode::InvalidRequest, "operations are called with POST"), 405);
            return;
        }
        // A compressed body would be decoded past the limit before it could be counted.
        const auto encoding = request[http::field::content_encoding];
        const auto transfer = request[http::field::transfer_encoding];
        // Either header may be absent, and identity and plain chunked leave the body's bytes as
        // they are. A transfer encoding of "gzip, chunked" equals neither and gets 415.
        if ((!encoding.empty() && !beast::iequals(encoding, "identity")) ||
            (!transfer.empty() && !beast::iequals(transfer, "chunked"))) {
            AnswerError(Error::Make(ErrorCode::InvalidRequest, "compressed request bodies are not accepted"), 415);
            return;
        }
        // Counted before admission, so a client over its limit takes no worker. The account limit
        // has to wait for Admit, where the account becomes known.
        if (!m_door.perAddress.Allow(m_context.clientAddress)) {
            AnswerLimited(m_door.perAddress.RetryAfter(m_context.clientAddress));
            return;
        }
        m_operation = std::string(operation);
        // There are three ways on from here. An operation that needs no ticket is admitted right
        // on the loop. One whose body is already buffered gets a single worker job that both
        // admits and runs it. One whose body is still to come is admitted on a worker first, so
        // that a refused client is answered without its body being waited for.
        if (!m_door.dispatcher.NeedsTicket(m_operation)) {
            OnAdmitted(Admit());
        } else if (BodyArrived()) {
            // The body came with the header, so nothing waits for it: it is taken at once, and the worker checks
            // the ticket before the operation parses it.
            TakeArrivedBody();
        } else {
            OnWorker(
                m_door, m_stream.get_executor(), [self = shared_from_this()] { return self->Admit(); },
                [self = shared_from_this()](Result<Admission> admission) { self->OnAdmitted(std::move(admission)); });
        }
    }

    // The header has left the buffer by now, so its size counts body bytes and whatever follows.
    // With a Content-Length of 200, 150 buffered bytes give false and 230 give true; the other 30
    // belong to the next request. A chunked body does not tell its length in advance, so it goes
    // the longer way.
    bool BodyArrived() const {
        const auto length = m_parser->content_length();
        return !m_parser->chunked() && length && m_buffer.size() >= *length;
    }

    // The dispatcher's admission (a signed-in operation's ticket is read from the database, so on a worker),
    // then the account's request limit.
    Result<Admission> Admit() const {
        // This runs on the loop or on a worker, depending on the path, so it changes no member;
        // the callers store the admission.
        Result<Admission> admission = m_door.dispatcher.Admit(m_operation, m_context);
        if (admission) {
            const std::string& account = admission.Value().AccountId();
            // An empty id means there is no account to count against, and the address limit alone
            // applies.
            if (!account.empty() && !m_door.perAccount.Allow(account)) {
                return Limited(m_door.perAccount.RetryAfter(account));
            }
        }
        return admission;
    }

    void OnAdmitted(Result<Admission> admission) {
        if (!admission) {
            AnswerError(admission.GetError());
            return;
        }
        m_admission.emplace(std::move(admission).Value());
        // True here for a request without a body, which has nothing left to read.
        if (m_parser->is_done()) {
            RunOperation();
            return;
        }
        // Comes after admission on purpose: a client that waits for the 100 and is refused gets
        // its error without having sent the body.
        if (beast::iequals(m_parser->get()[http::field::expect], "100-continue")) {
            // The client waits for this before it sends the body.
            m_continue = {http::status::continue_, m_parser->get().version()};
            m_stream.expires_after(m_door.settings.writeTimeout);
            http::async_write(m_stream, m_continue, [self = shared_from_this()](beast::error_code ec, std::size_t) {
                if (ec) {
                    self->Close();
                    return;
                }
                self->ReadBody();
            });
            return;
        }
        ReadBody();
    }

    void TakeArrivedBody() {
        beast::error_code ec;
        if (!m_parser->is_done()) {  // an empty body is in with the header
            // Only this body's bytes leave the buffer; a request sent right behind it stays there
            // for WaitForRequest to find. m_admission is still empty on this path.
            m_buffer.consume(m_parser->put(m_buffer.data(), ec));
        }
        if (ec) {
            OnReadError(ec, "body");
        } else if (m_parser->is_done()) {
            RunOperation();
        } else {
            ReadBody();
        }
    }

    void ReadBody() {
        // Replaces the header's deadline with the body's own. The parser keeps its state, so the
        // read goes on from what the buffer already holds, and a body over the limit ends in
        // OnReadError.
        m_stream.expires_after(m_door.settings.bodyTimeout);
        http::async_read(m_stream, m_buffer, *m_parser, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) {
                self->OnReadError(ec, "body");
                return;
            }
            self->RunOperation();
        });
    }

    void RunOperation() {
        m_body = std::move(m_parser->get().body());
        OnWorker(
            m_door, m_stream.get_executor(),
            [self = shared_from_this()]() -> Result<std::string> {
                // Empty when the body came with the header and the separate admission was skipped.
                // Admitting here, in the same job, saves a trip between loop and worker and still
                // comes before Run sees the body.
                if (!self->m_admission) {
                    Result<Admission> admission = self->Admit();
                    if (!admission) {
                        return admission.GetError();
                    }
                    self->m_admission.emplace(std::move(admission).Value());
                }
                return self->m_door.dispatcher.Run(*self->m_admission, self->m_body, self->m_context);
            },
            [self = shared_from_this()](Result<std::string> result) {
                // Must be cleared before the connection is kept: with an old admission left in
                // place, a next request whose body arrives with its header would skip Admit and
                // run under the previous one.
                self->m_admission.reset();
                self->m_body.clear();
                if (!result) {
                    self->AnswerError(result.GetError());
                    return;
                }
                self->Answer(200, std::move(result).Value());
            });
    }

    // Answers only where the client can still be told something: limits give 413 or 431, other
    // parser errors 400. After end_of_stream, partial_message or a socket error the client has
    // stopped sending, so the connection just closes.
    void OnReadError(beast::error_code ec, const char* part) {
        if (ec == http::error::body_limit) {
            AnswerError(Error::Make(ErrorCode::RequestTooLarge, "the request body is too large"));
        } else if (ec == http::error::header_limit || ec == http::error::buffer_overflow) {
            AnswerError(Error::Make(ErrorCode::RequestTooLarge, "the request header is too large"), 431);
        } else if (ec == beast::error::timeout) {
            // The stream has closed itself.
            spdlog::debug("back end: dropped {}: its request {} was not in within its time", m_peer, part);
        } else if (ec.category() == http::make_error_code(http::error::bad_target).category() &&
                   ec != http::error::end_of_stream && ec != http::error::partial_message) {
            // bad_target serves in the test above only to name Beast's HTTP error category, which
            // the parser's errors belong to.
            AnswerError(Error::Make(ErrorCode::InvalidRequest, "the request could not be read"));
        } else {
            Close();
        }
    }

    // Takes the rightmost X-Forwarded-For entry, since a proxy appends the address it saw: "a, b"
    // gives b. An entry that is missing, blank or longer than 64 characters falls back to the
    // socket's peer. The result is the key of the per-address request limit.
    std::string ClientAddress() const {
        if (m_door.settings.trustForwardedFor) {
            const std::string_view chain = m_parser->get()["X-Forwarded-For"];
            const auto comma = chain.rfind(',');
            std::string_view last = comma == std::string_view::npos ? chain : chain.substr(comma + 1);
            // For an entry of spaces alone, find_first_not_of gives npos; min turns that into the
            // whole length, as remove_prefix must not go past the end.
            last.remove_prefix(std::min(last.find_first_not_of(' '), last.size()));
            if (!last.empty() && last.size() <= 64) {
                return std::string(last);
            }
        }
        return m_peer;
    }

    // ---- answering ----------------------------------------------------------------------------------------

    void AnswerError(const Error& error, int status = 0) {
        // A status of 0 means the caller named none, and the error's code decides.
        Answer(status ? status : HttpStatusOf(error.code), ErrorJson(error));
    }

    void AnswerLimited(Timestamp retryAfter) { AnswerError(Limited(retryAfter)); }

    // Keeps the connection for the next request when the client wants it and this request was read whole.
    void Answer(int status, std::string body, bool mayKeep = true) {
        // If the request was not read to its end, leftover body bytes would be parsed as the next
        // request, so is_done is required. It also covers a header that failed to parse, when
        // m_keepAlive still holds the previous request's value.
        const bool keep = mayKeep && m_keepAlive && m_parser && m_parser->is_done();
        // 11 stands for HTTP/1.1 and is used by Refuse, which answers before there is a parser.
        m_response = {static_cast<http::status>(status), m_parser ? m_parser->get().version() : 11};
        m_response.set(http::field::content_type, "application/json");
        m_response.keep_alive(keep);
        m_response.body() = std::move(body);
        // Sets Content-Length from the body, so it has to follow the body's assignment.
        m_response.prepare_payload();
        m_stream.expires_after(m_door.settings.writeTimeout);
        http::async_write(m_stream, m_response, [self = shared_from_this(), keep](beast::error_code ec, std::size_t) {
            if (ec) {
                self->Close();
            } else if (keep) {
                self->WaitForRequest();
            } else {
                self->Linger();
            }
        });
    }

    // Closes after the answer: stops sending, and reads and discards what the client still sends for a moment,
    // so that its answer is not lost to a reset.
    void Linger() {
        beast::error_code ignored;
        m_stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
        // Set once and not renewed by Discard, so the whole linger ends within one second, or
        // within the write timeout if that is shorter, however many reads it takes.
        m_stream.expires_after(std::min(kLinger, m_door.settings.writeTimeout));
        Discard();
    }

    void Discard() {
        m_stream.async_read_some(asio::buffer(m_discard),
                                 [self = shared_from_this()](beast::error_code ec, std::size_t n) {
                                     self->m_discarded += n;
                                     // Ends when the client closes, the deadline passes or 65536
                                     // bytes have been dropped, which is 16 full reads of 4096.
                                     if (ec || self->m_discarded >= kLingerBytes) {
                                         self->Close();
                                         return;
                                     }
                                     self->Discard();
                                 });
    }

    void Close() {
        // The peer may have closed already, so a failing shutdown changes nothing here.
        beast::error_code ignored;
        m_stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
        m_stream.close();
    }

    Door& m_door;
    beast::tcp_stream m_stream;
    // Lives across requests: bytes read beyond one request are the start of the next, so it must
    // not be cleared between them.
    beast::flat_buffer m_buffer;
    // Gives its place back to the table when the connection is destroyed. It is empty for a
    // refused connection, which is therefore not counted.
    ConnectionTable::Slot m_slot;
    const std::string m_peer;
    std::optional<http::request_parser<http::string_body>> m_parser;
    bool m_keepAlive = false;
    CallContext m_context;
    std::string m_operation;
    std::optional<Admission> m_admission;
    std::string m_body;
    // This and m_response are members because an asynchronous write refers to its message until
    // the callback runs; a local would be gone by then.
    http::response<http::empty_body> m_continue;
    http::response<http::string_body> m_response;
    std::array<char, 4096> m_discard{};
    std::size_t m_discarded = 0;
};

}  // namespace

// Owns the Door, the loops with their threads, and the acceptor. The acceptor and its retry timer
// belong to the first loop, so accepting goes on in that one thread and m_nextLoop needs no lock;
// the first Accept is made by Start before any thread exists.
class HttpServer::Impl {
public:
    Impl(const Dispatcher& dispatcher, HttpSettings settings, const Clock& clock)
        : m_door(dispatcher, std::move(settings), clock) {}

    ~Impl() { Stop(); }

    int Start() {
        const HttpSettings& s = m_door.settings;
        beast::error_code ec;
        const auto address = asio::ip::make_address(s.bindAddress, ec);
        // Each step runs only while ec is clear, so the exception below reports the first failure.
        if (!ec) {
            m_acceptor.open(address.is_v6() ? tcp::v6() : tcp::v4(), ec);
        }
        if (!ec) {
            m_acceptor.set_option(asio::socket_base::reuse_address(true), ec);
        }
        if (!ec) {
            m_acceptor.bind(tcp::endpoint(address, static_cast<unsigned short>(s.port)), ec);
        }
        if (!ec) {
            m_acceptor.listen(asio::socket_base::max_listen_connections, ec);
        }
        if (ec) {
            throw std::runtime_error("the HTTP door cannot listen on " + s.bindAddress + ":" + std::to_string(s.port) +
                                     ": " + ec.message());
        }
        // Asked of the socket, because with a configured port of 0 the system picks one.
        const int port = m_acceptor.local_endpoint().port();
        Accept();
        for (auto& loop : m_loops) {
            // A loop waits for connections to come even while it has none.
            m_idle.emplace_back(loop->get_executor());
            m_threads.emplace_back([&io = *loop] { Run(io); });
        }
        spdlog::info("back end: HTTP API on {}:{}", s.bindAddress, port);
        return port;
    }

    // Returns at once if Start never got as far as its threads or if Stop has already run, so the
    // destructors may call it again. It must not be called on a loop's thread, which would then
    // join itself. The acceptor and the loops are gone afterwards, so the object cannot be started
    // a second time.
    void Stop() {
        if (m_threads.empty()) {
            return;
        }
        for (auto& loop : m_loops) {
            loop->stop();
        }
        for (auto& thread : m_threads) {
            thread.join();
        }
        m_threads.clear();
        // The operations under way finish; their answers go with their connections.
        m_door.workers.Join();
        m_idle.clear();
        m_pause.reset();
        m_acceptorStorage.reset();
        // Last, because workers finishing during Join still post to these loops, and the timer and
        // the acceptor belong to the first. Destroying a loop drops its pending callbacks, and
        // with them the connections they hold.
        m_loops.clear();
    }

    std::size_t OpenConnections() const { return m_door.connections.Open(); }

private:
    static void Run(asio::io_context& loop) {
        // An exception from a callback leaves run, and calling run again carries on with the
        // remaining work. A normal return means the loop was stopped, since its work guard keeps
        // it from running dry.
        for (;;) {
            try {
                loop.run();
                return;
            } catch (const std::exception& e) {
                spdlog::error("back end: the HTTP door's loop failed: {}", e.what());
            }
        }
    }

    // Each connection lives on one loop, taken in turn, so its handlers never run at once.
    void Accept() {
        // With three loops, connections go to loops 0, 1, 2 and then 0 again. The socket is bound
        // to the chosen loop's executor, where its later callbacks run.
        const asio::any_io_executor loop = m_loops[m_nextLoop++ % m_loops.size()]->get_executor();
        m_acceptor.async_accept(loop,
                                [this](beast::error_code ec, tcp::socket socket) { OnAccept(ec, std::move(socket)); });
    }

    void OnAccept(beast::error_code ec, tcp::socket socket) {
        // The accept was cancelled or the acceptor is closed, so no further one is started.
        if (ec == asio::error::operation_aborted || !m_acceptor.is_open()) {
            return;
        }
        if (ec) {
            // Out of descriptors, most likely: try again shortly instead of spinning.
            spdlog::warn("back end: the HTTP door cannot accept a connection: {}", ec.message());
            m_pause->expires_after(std::chrono::milliseconds(100));
            m_pause->async_wait([this](beast::error_code waited) {
                if (!waited) {
                    Accept();
                }
            });
            return;
        }
        beast::error_code ignored;
        socket.set_option(tcp::no_delay(true), ignored);
        const auto remote = socket.remote_endpoint(ignored);
        // The port is left out, so connections from one address share an entry in the table.
        const std::string peer = remote.address().to_string();
        ConnectionTable::Refusal refusal = ConnectionTable::Refusal::None;
        // A refused client gets an empty slot but still becomes a Connection, which is needed to
        // write the refusal and linger.
        ConnectionTable::Slot slot = m_door.connections.Take(peer, refusal);
        // Read before the socket is moved into the connection.
        const asio::any_io_executor home = socket.get_executor();
        auto connection = std::make_shared<Connection>(m_door, std::move(socket), std::move(slot), peer);
        // Started on its own loop, which may be another than the acceptor's.
        asio::dispatch(home, [connection, refusal] {
            if (refusal == ConnectionTable::Refusal::AddressFull) {
                connection->Refuse(429, Error::Make(ErrorCode::RateLimited, "too many connections from this address",
                                                    {{"RetryAfterSeconds", {"1"}}}));
            } else if (refusal == ConnectionTable::Refusal::ServerFull) {
                connection->Refuse(503,
                                   Error::Make(ErrorCode::ServiceUnavailable, "the server is full; try again later",
                                               {{"RetryAfterSeconds", {"1"}}}));
            } else {
                connection->Start();
            }
        });
        // Goes on after a refusal too, so a full server keeps telling new clients that it is full.
        Accept();
    }

    static std::vector<std::unique_ptr<asio::io_context>> MakeLoops(int count) {
        std::vector<std::unique_ptr<asio::io_context>> loops;
        // A count of 0 or less still gives one loop; front() and the modulo in Accept rely on
        // there being one.
        for (int i = 0; i < std::max(1, count); ++i) {
            loops.push_back(std::make_unique<asio::io_context>(1));
        }
        return loops;
    }

    // Declared first, so that its settings exist when MakeLoops reads them.
    Door m_door;
    // Destroyed before the door: the connections still waiting in the loops give their slots back to it.
    std::vector<std::unique_ptr<asio::io_context>> m_loops = MakeLoops(m_door.settings.loopThreads);
    // Optional, like the timer, so that Stop can destroy it before the loop it belongs to.
    std::optional<tcp::acceptor> m_acceptorStorage{std::in_place, *m_loops.front()};
    std::optional<asio::steady_timer> m_pause{std::in_place, *m_loops.front()};
    // Refers into the storage above and must not be used once Stop has reset it.
    tcp::acceptor& m_acceptor = *m_acceptorStorage;
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> m_idle;
    std::size_t m_nextLoop = 0;
    std::vector<std::thread> m_threads;
};

HttpServer::HttpServer(const Dispatcher& dispatcher, HttpSettings settings, const Clock& clock)
    : m_impl(std::make_unique<Impl>(dispatcher, std::move(settings), clock)) {}

HttpServer::~HttpServer() {
    // Impl's destructor calls Stop again, which then finds no threads and returns.
    Stop();
}

int HttpServer::Start() {
    // If listening fails, the exception passes through and m_port keeps its former value.
    m_port = m_impl->Start();
    return m_port;
}

void HttpServer::Stop() {
    m_impl->Stop();
}

std::size_t HttpServer::OpenConnections() const {
    // The table locks for the reading, so this may be called while the loops run. Refused
    // connections that still linger are not included.
    return m_impl->OpenConnections();
}

}  // namespace backend
