#include "backend/http/HttpServer.h"

#include <httplib.h>
#include <spdlog/spdlog.h>

#include <stdexcept>

#include "backend/api/Json.h"
#include "backend/core/Dispatcher.h"
#include "backend/core/RateLimiter.h"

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
    return 400;
}

namespace {

void WriteError(httplib::Response& res, const Error& error) {
    res.status = HttpStatusOf(error.code);
    res.set_content(nlohmann::json(error).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                    "application/json");
}

std::string ClientAddress(const httplib::Request& req, bool trustForwardedFor) {
    if (trustForwardedFor && req.has_header("X-Forwarded-For")) {
        const std::string chain = req.get_header_value("X-Forwarded-For");
        const auto comma = chain.rfind(',');
        std::string last = comma == std::string::npos ? chain : chain.substr(comma + 1);
        last.erase(0, last.find_first_not_of(' '));
        if (!last.empty() && last.size() <= 64) {
            return last;
        }
    }
    return req.remote_addr;
}

}  // namespace

class HttpServer::Impl {
public:
    Impl(const Dispatcher& dispatcher, HttpSettings settings, const Clock& clock)
        : m_dispatcher(dispatcher),
          m_settings(std::move(settings)),
          m_limiter(clock, m_settings.requestsPerAddressPerMinute, 60) {
        const int threads = std::max(1, m_settings.threads);
        m_server.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
        m_server.set_payload_max_length(m_settings.maxBodyBytes);
        m_server.set_read_timeout(10, 0);
        m_server.set_write_timeout(10, 0);
        m_server.set_keep_alive_max_count(1000);

        m_server.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
            if (m_limiter.Allow(ClientAddress(req, m_settings.trustForwardedFor))) {
                return httplib::Server::HandlerResponse::Unhandled;
            }
            WriteError(res, Error::Make(ErrorCode::RateLimited, "too many requests; slow down",
                                        {{"RetryAfterSeconds", {"60"}}}));
            return httplib::Server::HandlerResponse::Handled;
        });
        m_server.Get("/health", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"ok":true})", "application/json");
        });
        m_server.Post(R"(/api/v1/([A-Za-z]{1,64}))",
                      [this](const httplib::Request& req, httplib::Response& res) { Serve(req, res); });
        // Whatever httplib answers by itself (unknown path, oversized body, bad request line) gets the same
        // error form as the operations.
        m_server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
            if (!res.body.empty()) {
                return;
            }
            if (res.status == 413) {
                WriteError(res, Error::Make(ErrorCode::RequestTooLarge, "the request body is too large"));
            } else if (res.status == 404) {
                WriteError(res, Error::Make(ErrorCode::UnknownOperation, "there is no such operation"));
            } else {
                const int status = res.status;
                WriteError(res, Error::Make(ErrorCode::InvalidRequest, "the request could not be read"));
                res.status = status;
            }
        });
        m_server.set_exception_handler(
            [](const httplib::Request&, httplib::Response& res, const std::exception_ptr& ep) {
                try {
                    if (ep) {
                        std::rethrow_exception(ep);
                    }
                } catch (const std::exception& e) {
                    spdlog::error("back end: a request failed: {}", e.what());
                } catch (...) {
                    spdlog::error("back end: a request failed");
                }
                WriteError(res, Error::Make(ErrorCode::ServiceUnavailable, "the service failed; try again later"));
            });
    }

    void Serve(const httplib::Request& req, httplib::Response& res) {
        const std::string operation = req.matches[1];
        const CallContext context{req.get_header_value(kTicketHeader),
                                  ClientAddress(req, m_settings.trustForwardedFor)};
        const Result<std::string> result = m_dispatcher.Call(operation, req.body, context);
        if (!result) {
            WriteError(res, result.GetError());
            return;
        }
        res.status = 200;
        res.set_content(result.Value(), "application/json");
    }

    httplib::Server m_server;
    const Dispatcher& m_dispatcher;
    HttpSettings m_settings;
    RateLimiter m_limiter;
};

HttpServer::HttpServer(const Dispatcher& dispatcher, HttpSettings settings, const Clock& clock)
    : m_impl(std::make_unique<Impl>(dispatcher, std::move(settings), clock)) {}

HttpServer::~HttpServer() {
    Stop();
}

int HttpServer::Start() {
    httplib::Server& server = m_impl->m_server;
    const HttpSettings& s = m_impl->m_settings;
    if (s.port == 0) {
        m_port = server.bind_to_any_port(s.bindAddress.c_str());
    } else {
        m_port = server.bind_to_port(s.bindAddress.c_str(), s.port) ? s.port : -1;
    }
    if (m_port <= 0) {
        throw std::runtime_error("the HTTP door cannot listen on " + s.bindAddress + ":" + std::to_string(s.port));
    }
    m_thread = std::thread([&server] { server.listen_after_bind(); });
    spdlog::info("back end: HTTP API on {}:{}", s.bindAddress, m_port);
    return m_port;
}

void HttpServer::Stop() {
    if (!m_thread.joinable()) {
        return;
    }
    m_impl->m_server.stop();
    m_thread.join();
}

}  // namespace backend
