#pragma once
// The relay's and the chat service's ticket check against the back end's sessions: a ticket is good while its
// session is, and the player's name is the account's display name as it is now (so a rename carries over and a
// nickname change is re-checked the same way). An account without a display name yet is refused.
//
// This library knows the relay and the back end only (no engine): the server program links it as well as the
// embedded services.
//
//     auto verifier = SessionVerifier::InProcess(backend.GetService(), true);    // the back end in this process
//     auto verifier = SessionVerifier::OverHttp({"10.0.0.5", 8080});             // a back end elsewhere
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "backend/api/Result.h"
#include "backend/api/Types.h"
#include "backend/client/HttpTransport.h"
#include "relay/server/TicketVerifier.h"

namespace backend {
class Service;
}

namespace services {

class SessionVerifier final : public relay::TicketVerifier {
public:
    using Check = std::function<backend::Result<backend::SessionInfo>(const std::string& ticket)>;

    // The service core of this process (thread-safe). On the caller's thread (`onWorker` false: the embedded
    // services, where the answer must come within the same step) or on a thread of its own (a server, whose
    // relay thread should not wait for the database).
    static std::unique_ptr<SessionVerifier> InProcess(backend::Service& service, bool onWorker = false);
    // Checks on a thread of its own, so the relay's thread never waits for the network; at most `maxWaiting`
    // checks wait, further ones are refused as "unavailable" at once.
    static std::unique_ptr<SessionVerifier> OverHttp(const backend::client::HttpTransportSettings& settings,
                                                     std::size_t maxWaiting = 256);

    // `onWorker` false: `check` runs inside Verify.
    SessionVerifier(Check check, bool onWorker, std::size_t maxWaiting = 256);
    // Checks still waiting are answered "unavailable".
    ~SessionVerifier() override;
    SessionVerifier(const SessionVerifier&) = delete;
    SessionVerifier& operator=(const SessionVerifier&) = delete;

    void Verify(const std::string& ticket, std::function<void(relay::VerifyResult)> done) override;

    // The relay's answer for a session check's result.
    static relay::VerifyResult ToVerifyResult(const backend::Result<backend::SessionInfo>& session);

private:
    struct Job {
        std::string ticket;
        std::function<void(relay::VerifyResult)> done;
    };
    relay::VerifyResult Run(const std::string& ticket) const;
    void Work();

    Check m_check;
    std::size_t m_maxWaiting;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    bool m_stopping = false;
    std::thread m_worker;
};

}  // namespace services
