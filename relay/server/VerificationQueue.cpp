/*
 * Collects verifier answers from whatever thread gives them in a locked list, which the server
 * empties from its own thread.
 */
#include "relay/server/VerificationQueue.h"

namespace relay {

void VerificationQueue::Start(TicketVerifier& verifier, const std::string& ticket, PeerId peer, uint64_t nonce,
                              std::string requested) {
    // The callback holds a weak pointer, so a late answer neither keeps the list alive nor touches
    // a destroyed queue.
    std::weak_ptr<Shared> shared = m_shared;
    Done pending{peer, nonce, std::move(requested), {}};
    verifier.Verify(ticket, [shared, pending](VerifyResult result) mutable {
        if (auto s = shared.lock()) {
            pending.result = std::move(result);
            std::lock_guard lock(s->mutex);
            s->done.push_back(std::move(pending));
        }
    });
}

std::vector<VerificationQueue::Done> VerificationQueue::Take() {
    std::vector<Done> out;
    std::lock_guard lock(m_shared->mutex);
    out.swap(m_shared->done);
    return out;
}

}  // namespace relay
