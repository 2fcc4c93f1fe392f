#pragma once
// One rule for the relay and the chat service: a player who signs in again expects the new session to win, so a
// login that would pass an account's session limit closes the account's oldest sessions first.
#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "relay/transport/Transport.h"

namespace relay {

// The sessions of `userId` to close, oldest first, so that one more fits under `limit` (at least 1). `peers`
// maps a PeerId to a session with a `nonce` that grows with each connection.
template <class PeerMap>
std::vector<PeerId> SessionsToReplace(const std::unordered_multimap<std::string, PeerId>& sessions,
                                      const PeerMap& peers, const std::string& userId, size_t limit) {
    std::vector<std::pair<uint64_t, PeerId>> held;
    auto range = sessions.equal_range(userId);
    for (auto it = range.first; it != range.second; ++it) {
        held.emplace_back(peers.at(it->second).nonce, it->second);
    }
    const size_t keep = std::max<size_t>(1, limit) - 1;
    if (held.size() <= keep) {
        return {};
    }
    std::sort(held.begin(), held.end());
    std::vector<PeerId> close;
    for (size_t i = 0; i < held.size() - keep; ++i) {
        close.push_back(held[i].second);
    }
    return close;
}

}  // namespace relay
