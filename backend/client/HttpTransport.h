#pragma once
// The HTTP door: calls go out on worker threads (in order, with one worker), so a slow or lost server never
// blocks the owner's frame; replies wait for the next Poll().
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "backend/api/Result.h"
#include "backend/api/Types.h"
#include "backend/client/Transport.h"

namespace backend::client {

struct HttpTransportSettings {
    std::string host = "127.0.0.1";
    int port = 0;
    int connectTimeoutMs = 5000;
    int readTimeoutMs = 15000;
    int workers = 1;  // more than one lets calls overtake each other
};

class HttpTransport final : public Transport {
public:
    explicit HttpTransport(HttpTransportSettings settings);
    // Waits for the calls under way to end (bounded by the timeouts); their handlers never run.
    ~HttpTransport() override;

    void Send(const std::string& operation, std::string body, const std::string& ticket, ReplyHandler onReply) override;
    void Poll() override;
    std::size_t Pending() const override { return m_pending.load(); }
    // Replies that have come in and wait for the next Poll().
    std::size_t Arrived() const;

private:
    struct Job {
        std::string operation, body, ticket;
        ReplyHandler onReply;
    };
    void Work();

    HttpTransportSettings m_settings;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    std::deque<std::pair<ReplyHandler, RawReply>> m_done;
    std::atomic<std::size_t> m_pending{0};
    bool m_stopping = false;
    std::vector<std::thread> m_workers;
};

// One blocking call over HTTP, for a server that checks tickets from its own threads (the relay's verifier).
RawReply CallOverHttp(const HttpTransportSettings& settings, const std::string& operation, const std::string& body,
                      const std::string& ticket);
// The relay's ticket check against a back end over HTTP: the account and its current display name, or the
// refusal (NotSignedIn) or a ConnectionFailed error.
Result<SessionInfo> CheckSessionOverHttp(const HttpTransportSettings& settings, const std::string& ticket);

}  // namespace backend::client
