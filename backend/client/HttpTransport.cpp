/*
 * Carries calls over HTTP on worker threads and hands the answers back on the thread that polls. A
 * job goes from Send into m_jobs, a worker in Work takes it and puts the reply in m_done, and Poll
 * empties that. One mutex guards both queues and the stop flag. The free functions at the end make
 * one blocking call with the same client set-up and reply mapping, but no queue.
 */
#include "backend/client/HttpTransport.h"

#include <httplib.h>

#include <chrono>

#include "backend/api/Json.h"
#include "backend/api/Operations.h"
#include "backend/client/ReplyBatch.h"

namespace backend::client {

namespace {

RawReply Exchange(httplib::Client& http, const std::string& operation, const std::string& body,
                  const std::string& ticket) {
    httplib::Headers headers;
    if (!ticket.empty()) {
        headers.emplace("X-Session-Ticket", ticket);
    }
    RawReply reply;
    const auto res = http.Post(("/api/v1/" + operation).c_str(), headers, body, "application/json");
    if (!res) {
        reply.error = Error::Make(ErrorCode::ConnectionFailed,
                                  "cannot reach the back end (" + httplib::to_string(res.error()) + ")");
        return reply;
    }
    if (res->status == 200) {
        reply.ok = true;
        reply.body = res->body;
        return reply;
    }
    // Parsing is told not to throw: a body that is not JSON, such as a proxy's HTML page, fails
    // is_object and gets the general error below. So does an object whose fields do not convert to
    // Error.
    const auto parsed = nlohmann::json::parse(res->body, nullptr, false);
    if (parsed.is_object() && parsed.contains("code")) {
        try {
            reply.error = parsed.get<Error>();
            return reply;
        } catch (const nlohmann::json::exception&) {
        }
    }
    reply.error =
        Error::Make(ErrorCode::ServiceUnavailable, "the back end answered HTTP " + std::to_string(res->status));
    return reply;
}

std::unique_ptr<httplib::Client> MakeClient(const HttpTransportSettings& s) {
    auto http = std::make_unique<httplib::Client>(s.host, s.port);
    http->set_connection_timeout(std::chrono::milliseconds(s.connectTimeoutMs));
    http->set_read_timeout(std::chrono::milliseconds(s.readTimeoutMs));
    http->set_write_timeout(std::chrono::milliseconds(s.readTimeoutMs));
    // One connection kept for every call, and each request sent at once rather than held for the answer's
    // acknowledgement (which cost 40 ms a call).
    http->set_keep_alive(true);
    http->set_tcp_nodelay(true);
    return http;
}

}  // namespace

HttpTransport::HttpTransport(HttpTransportSettings settings) : m_settings(std::move(settings)) {
    // A setting of 0 or less still starts one worker, since without any no job would ever be sent.
    for (int i = 0; i < std::max(1, m_settings.workers); ++i) {
        m_workers.emplace_back([this] { Work(); });
    }
}

HttpTransport::~HttpTransport() {
    {
        // The flag changes under the lock, so a worker that has just tested it cannot miss the
        // wake-up and sleep on, which would hang join.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_jobs.clear();
    }
    m_wake.notify_all();
    for (auto& worker : m_workers) {
        worker.join();
    }
}

void HttpTransport::Send(const std::string& operation, std::string body, const std::string& ticket,
                         ReplyHandler onReply) {
    // Counted before the job is queued; otherwise a fast reply could be polled first and take the
    // unsigned count below zero.
    ++m_pending;
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(Job{operation, std::move(body), ticket, std::move(onReply)});
    }
    m_wake.notify_one();
}

void HttpTransport::Work() {
    // Each worker keeps its own client, so its connection is reused from job to job and never
    // shared between threads.
    const auto http = MakeClient(m_settings);
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [&] { return m_stopping || !m_jobs.empty(); });
            if (m_stopping) {
                return;
            }
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        // Runs without the lock, so Send and Poll never wait for the network.
        RawReply reply = Exchange(*http, job.operation, job.body, job.ticket);
        std::lock_guard lock(m_mutex);
        m_done.emplace_back(std::move(job.onReply), std::move(reply));
    }
}

std::size_t HttpTransport::Arrived() const {
    std::lock_guard lock(m_mutex);
    return m_done.size();
}

void HttpTransport::Poll() {
    std::deque<std::pair<ReplyHandler, RawReply>> done;
    {
        std::lock_guard lock(m_mutex);
        // Handlers run after the lock is released, because one that calls Send takes the same
        // mutex again.
        done.swap(m_done);
    }
    DeliverBatch(
        done,
        [this](std::pair<ReplyHandler, RawReply>& item) {
            // Lowered before the handler runs, so the count stays right even if it throws: that
            // item is not requeued, while the rest are still counted.
            --m_pending;
            if (item.first) {
                item.first(std::move(item.second));
            }
        },
        [this](std::deque<std::pair<ReplyHandler, RawReply>>& rest) {
            std::lock_guard lock(m_mutex);
            Requeue(m_done, rest);
        });
}

RawReply CallOverHttp(const HttpTransportSettings& settings, const std::string& operation, const std::string& body,
                      const std::string& ticket) {
    const auto http = MakeClient(settings);
    return Exchange(*http, operation, body, ticket);
}

Result<SessionInfo> CheckSessionOverHttp(const HttpTransportSettings& settings, const std::string& ticket) {
    // The ticket to check travels in the JSON body; the empty last argument means no session
    // header is sent.
    const RawReply reply = CallOverHttp(settings, std::string(operations::CheckSession::kName),
                                        nlohmann::json{{"ticket", ticket}}.dump(), "");
    if (!reply.ok) {
        return reply.error;
    }
    try {
        return nlohmann::json::parse(reply.body).get<SessionInfo>();
    } catch (const nlohmann::json::exception&) {
        return Error::Make(ErrorCode::ServiceUnavailable, "the back end's answer could not be read");
    }
}

}  // namespace backend::client
