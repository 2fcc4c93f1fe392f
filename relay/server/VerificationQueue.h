#pragma once
// Hands ticket verifications back to the server's own thread: a verifier may answer at once, later or on
// another thread. Answers for a server that is gone are dropped.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "relay/server/TicketVerifier.h"
#include "relay/transport/Transport.h"

namespace relay {

class VerificationQueue {
public:
    struct Done {
        PeerId peer = 0;
        uint64_t nonce = 0;     // tells a peer from a later one with the same id
        std::string requested;  // a nickname asked for, empty for a login
        VerifyResult result;
    };

    void Start(TicketVerifier& verifier, const std::string& ticket, PeerId peer, uint64_t nonce,
               std::string requested = {});
    // The verifications finished since the last call, in the order they finished.
    std::vector<Done> Take();

private:
    struct Shared {
        std::mutex mutex;
        std::vector<Done> done;
    };
    std::shared_ptr<Shared> m_shared = std::make_shared<Shared>();
};

}  // namespace relay
