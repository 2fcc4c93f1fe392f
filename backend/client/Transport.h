#pragma once
// How the gateway's calls reach a back end. A transport never runs a reply handler inside Send: replies wait
// until the owner's next Poll(), which runs them on the owner's thread.
#include <functional>
#include <string>

#include "backend/api/Error.h"

namespace backend::client {

struct RawReply {
    bool ok = false;
    std::string body;  // the result as JSON text, when ok
    Error error;       // otherwise
};

using ReplyHandler = std::function<void(RawReply)>;

class Transport {
public:
    virtual ~Transport() = default;
    virtual void Send(const std::string& operation, std::string body, const std::string& ticket,
                      ReplyHandler onReply) = 0;
    // Runs the handlers of the replies that have arrived; replies to calls made inside them wait for the next Poll.
    virtual void Poll() = 0;
    // Calls whose handlers have not run yet.
    virtual std::size_t Pending() const = 0;
};

}  // namespace backend::client
