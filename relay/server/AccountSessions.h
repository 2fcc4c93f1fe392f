#pragma once
// One rule for the relay and the chat service: a player who signs in again expects the new session to win, so a
// login that would pass an account's session limit closes the account's oldest sessions first.
#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "relay/transport/Transport.h"

namespace relay {

// Of an account's sessions `held`, each with a nonce that grows with each connection, the ones to close, oldest
// first, so that one more fits under `limit` (at least 1).
template <class Session>
std::vector<Session> OldestPastLimit(std::vector<std::pair<uint64_t, Session>> held, size_t limit) {
    const size_t keep = std::max<size_t>(1, limit) - 1;
    if (held.size() <= keep) {
        return {};
    }
    std::sort(held.begin(), held.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Session> close;
    for (size_t i = 0; i < held.size() - keep; ++i) {
        close.push_back(held[i].second);
    }
    return close;
}

// The sessions of `userId` to close under OldestPastLimit. `peers` maps a PeerId to a session with a `nonce`.
template <class PeerMap>
std::vector<PeerId> SessionsToReplace(const std::unordered_multimap<std::string, PeerId>& sessions,
                                      const PeerMap& peers, const std::string& userId, size_t limit) {
    std::vector<std::pair<uint64_t, PeerId>> held;
    auto range = sessions.equal_range(userId);
    for (auto it = range.first; it != range.second; ++it) {
        held.emplace_back(peers.at(it->second).nonce, it->second);
    }
    return OldestPastLimit(std::move(held), limit);
}

}  // namespace relay
