#pragma once
// Operations by name, with JSON requests and results: the one entry both doors use, so the in-process mode
// serves exactly what the HTTP API serves.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "backend/api/Result.h"

namespace backend {

class Service;

struct CallContext {
    std::string ticket;         // the session ticket, empty for the public operations
    std::string clientAddress;  // empty in-process
};

class Dispatcher {
public:
    explicit Dispatcher(Service& service);
    ~Dispatcher();

    // body: a JSON object (empty text reads as {}). Returns the result as JSON text, or the error.
    Result<std::string> Call(std::string_view operation, std::string_view body, const CallContext& context) const;
    bool Knows(std::string_view operation) const;
    std::vector<std::string> Operations() const;

    // The longest operation name; anything longer is not an operation.
    static constexpr std::size_t kMaxNameLength = 64;

private:
    struct Entry;
    Service& m_service;
    std::map<std::string, Entry, std::less<>> m_entries;
};

}  // namespace backend
