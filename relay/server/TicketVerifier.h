#pragma once
// The seam through which the relay and the chat service check an auth ticket. The back end's session check
// implements it; TableTicketVerifier serves tests and local runs.
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "relay/wire/ErrorCode.h"

namespace relay {

struct VerifyResult {
    bool ok = false;
    std::string displayName;  // the account's current display name: the player's user id and nickname
    ErrorCode code = ErrorCode::InvalidAuthentication;
    std::string message;
};

class TicketVerifier {
public:
    virtual ~TicketVerifier() = default;
    // Checks `ticket` and calls `done` exactly once with the account's current display name. `done` may run
    // at once, later, or on another thread; the servers hand the result back to their own thread.
    virtual void Verify(const std::string& ticket, std::function<void(VerifyResult)> done) = 0;
};

// Accepts the tickets of a table, each naming its display name. Thread-safe.
class TableTicketVerifier final : public TicketVerifier {
public:
    TableTicketVerifier() = default;
    explicit TableTicketVerifier(std::map<std::string, std::string> ticketToName) : m_table(std::move(ticketToName)) {}

    // Reads a JSON object {"ticket": "display name", ...}. Throws std::runtime_error with the reason.
    static std::map<std::string, std::string> LoadFile(const std::string& path);

    void SetDisplayName(const std::string& ticket, const std::string& name);
    void Verify(const std::string& ticket, std::function<void(VerifyResult)> done) override;

private:
    std::mutex m_mutex;
    std::map<std::string, std::string> m_table;
};

}  // namespace relay
