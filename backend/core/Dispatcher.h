#pragma once
// Operations by name, with JSON requests and results: the one entry both doors use, so the in-process mode
// serves exactly what the HTTP API serves. The operations are those of backend/api/Operations.h, every one.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "backend/api/Result.h"

namespace backend {

class Service;
struct DispatchEntry;

struct CallContext {
    std::string ticket;         // the session ticket, empty for the public operations
    std::string clientAddress;  // empty in-process
};

// A request the dispatcher has let in: the operation is known and, when it needs one, the ticket is good.
class Admission {
public:
    // The signed-in player; empty for a public operation.
    const std::string& AccountId() const { return m_accountId; }

private:
    friend class Dispatcher;
    Admission(const DispatchEntry* entry, std::string accountId) : m_entry(entry), m_accountId(std::move(accountId)) {}
    const DispatchEntry* m_entry;
    std::string m_accountId;
};

class Dispatcher {
public:
    // Throws std::logic_error when an operation has no entry.
    explicit Dispatcher(Service& service);
    ~Dispatcher();

    // body: a JSON object (empty text reads as {}). Returns the result as JSON text, or the error.
    Result<std::string> Call(std::string_view operation, std::string_view body, const CallContext& context) const;

    // The same in two steps, for a door that checks the ticket before it reads the body.
    Result<Admission> Admit(std::string_view operation, const CallContext& context) const;
    Result<std::string> Run(const Admission& admission, std::string_view body, const CallContext& context) const;

    bool Knows(std::string_view operation) const;
    // False for an unknown operation.
    bool NeedsTicket(std::string_view operation) const;
    std::vector<std::string> Operations() const;

    // The longest operation name; anything longer is not an operation.
    static constexpr std::size_t kMaxNameLength = 64;

private:
    Service& m_service;
    std::map<std::string, DispatchEntry, std::less<>> m_entries;
};

}  // namespace backend
