/*
 * Checks tickets against an in-memory map from ticket to display name, which LoadFile can fill
 * from a JSON object and SetDisplayName can change later. One mutex guards the map.
 */
#include "relay/server/TicketVerifier.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace relay {

std::map<std::string, std::string> TableTicketVerifier::LoadFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error("cannot read ticket table " + path);
    }
    // With exceptions turned off, a syntax error gives a discarded value, so broken text and a
    // non-object end in the same error.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        throw std::runtime_error("ticket table " + path + " is not a JSON object");
    }
    std::map<std::string, std::string> table;
    for (const auto& [ticket, name] : doc.items()) {
        if (!name.is_string() || ticket.empty() || name.get<std::string>().empty()) {
            throw std::runtime_error("ticket table " + path + ": every entry needs a ticket and a display name");
        }
        table.emplace(ticket, name.get<std::string>());
    }
    return table;
}

void TableTicketVerifier::SetDisplayName(const std::string& ticket, const std::string& name) {
    std::lock_guard lock(m_mutex);
    m_table[ticket] = name;
}

void TableTicketVerifier::Verify(const std::string& ticket, std::function<void(VerifyResult)> done) {
    VerifyResult result;
    {
        std::lock_guard lock(m_mutex);
        auto it = m_table.find(ticket);
        if (it != m_table.end()) {
            result.ok = true;
            result.code = ErrorCode::Ok;
            result.displayName = it->second;
        } else {
            result.message = "Unknown ticket.";
        }
    }
    // Runs after the lock is released, so a callback may call Verify or SetDisplayName itself
    // without deadlocking on the mutex.
    done(std::move(result));
}

}  // namespace relay
