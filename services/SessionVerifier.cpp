/*
 * Answers ticket checks by running a given check function and translating its result for the
 * relay. Without a worker the check and its callback run inside Verify; with one, Verify queues a
 * job and Work runs it on the worker's thread. The mutex guards the queue and the stop flag, and
 * callbacks are called without holding it.
 */
#include "services/SessionVerifier.h"

#include "backend/core/Service.h"

namespace services {

namespace {

relay::VerifyResult Unavailable(std::string message) {
    return relay::VerifyResult{false, {}, relay::ErrorCode::VerifierUnavailable, std::move(message)};
}

}  // namespace

relay::VerifyResult SessionVerifier::Run(const std::string& ticket) const {
    try {
        // An exception must not escape: on the worker it would end the process, and the caller
        // would get no answer.
        return ToVerifyResult(m_check(ticket));
    } catch (const std::exception& e) {
        return Unavailable(std::string("The ticket check failed: ") + e.what());
    }
}

std::unique_ptr<SessionVerifier> SessionVerifier::InProcess(backend::Service& service, bool onWorker) {
    // The service is captured by reference and must outlive the verifier.
    return std::make_unique<SessionVerifier>(
        [&service](const std::string& ticket) { return service.Accounts().CheckSession(ticket); }, onWorker);
}

std::unique_ptr<SessionVerifier> SessionVerifier::OverHttp(const backend::client::HttpTransportSettings& settings,
                                                           std::size_t maxWaiting) {
    return std::make_unique<SessionVerifier>(
        [settings](const std::string& ticket) { return backend::client::CheckSessionOverHttp(settings, ticket); }, true,
        maxWaiting);
}

SessionVerifier::SessionVerifier(Check check, bool onWorker, std::size_t maxWaiting)
    : m_check(std::move(check)), m_maxWaiting(maxWaiting) {
    if (onWorker) {
        // Started in the body, once every member that Work uses has been constructed.
        m_worker = std::thread([this] { Work(); });
    }
}

SessionVerifier::~SessionVerifier() {
    if (!m_worker.joinable()) {
        return;
    }
    std::deque<Job> left;
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        // Takes the waiting jobs in the same locked step that sets the flag, so the worker can't
        // start another. The join then waits for a check already running, and the rest are
        // answered on this thread.
        left.swap(m_jobs);
    }
    m_wake.notify_all();
    m_worker.join();
    for (Job& job : left) {
        job.done(Unavailable("The server is stopping."));
    }
}

relay::VerifyResult SessionVerifier::ToVerifyResult(const backend::Result<backend::SessionInfo>& session) {
    if (session) {
        if (session.Value().displayName.empty()) {
            return relay::VerifyResult{
                false, {}, relay::ErrorCode::InvalidAuthentication, "The account has no display name yet."};
        }
        return relay::VerifyResult{true, session.Value().displayName, relay::ErrorCode::Ok, {}};
    }
    const backend::Error& e = session.GetError();
    // These errors say nothing about the ticket itself, so they are reported as an unavailable
    // verifier and not as a bad login.
    if (e.Is(backend::ErrorCode::ConnectionFailed) || e.Is(backend::ErrorCode::ServiceUnavailable) ||
        e.Is(backend::ErrorCode::RateLimited)) {
        return Unavailable("The back end could not check the ticket: " + e.message);
    }
    return relay::VerifyResult{false, {}, relay::ErrorCode::InvalidAuthentication, e.message};
}

void SessionVerifier::Verify(const std::string& ticket, std::function<void(relay::VerifyResult)> done) {
    if (!m_worker.joinable()) {
        done(Run(ticket));
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        // The limit counts waiting jobs only; the one being checked has already left the queue.
        if (!m_stopping && m_jobs.size() < m_maxWaiting) {
            m_jobs.push_back(Job{ticket, std::move(done)});
            m_wake.notify_one();
            return;
        }
    }
    done(Unavailable("Too many logins are waiting for the back end."));
}

void SessionVerifier::Work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            if (m_stopping) {
                return;
            }
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        // Runs outside the lock, so Verify can go on queueing during a slow check.
        job.done(Run(job.ticket));
    }
}

}  // namespace services
