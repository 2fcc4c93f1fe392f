#pragma once
// The counters ("Kills", "Deaths", "Score", ...) a client has posted for its own player and not yet seen come back
// from the relay. A write becomes visible only with the relay's echo, so a post that read the relay's copy would
// lose the other posts of the same frame; a post reads the pending value instead while there is one.
//
// One per relay client, made after the client and gone before it (it is one of the client's listeners).
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "relay/client/RelayClient.h"

namespace game {

class PendingCounters final : public relay::RelayListener {
public:
    explicit PendingCounters(relay::RelayClient& client);
    ~PendingCounters() override;
    PendingCounters(const PendingCounters&) = delete;
    PendingCounters& operator=(const PendingCounters&) = delete;

    relay::RelayClient& Client() const { return m_client; }

    // Writes `key` = its current value (the pending one while a post of it is on its way, else the relay's copy,
    // absent reading 0) + `amount` as a 32-bit integer, held to the 32-bit range. Only the local player's table in a
    // room can be written: a post for another player, or outside a room, is refused here with a warning (the relay
    // would refuse the first, and counts refusals against the client).
    void Post(const relay::Player& player, std::string_view key, std::int32_t amount);
    // The value the next post of `key` adds to, as Post reads it.
    std::int32_t Current(const relay::Player& player, std::string_view key) const;

private:
    struct Pending {
        std::int32_t value = 0;  // the last value written
        int unconfirmed = 0;     // writes of the key whose echo has not arrived
    };

    void OnPlayerPropertiesUpdate(const relay::Player& player, const relay::Table& changed) override;
    void OnPropertiesRefused(std::int32_t targetActor, relay::ErrorCode code, const std::string& message) override;
    void OnJoinedRoom() override { m_pending.clear(); }
    void OnLeftRoom() override { m_pending.clear(); }
    void OnDisconnected(relay::DisconnectCause) override { m_pending.clear(); }

    relay::RelayClient& m_client;
    std::map<std::string, Pending, std::less<>> m_pending;  // keys of the local player's table
};

}  // namespace game
