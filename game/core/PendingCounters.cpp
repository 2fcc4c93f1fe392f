#include "game/core/PendingCounters.h"

#include <algorithm>
#include <limits>

#include "engine/core/Debug.h"

namespace game {

PendingCounters::PendingCounters(relay::RelayClient& client) : m_client(client) {
    m_client.AddListener(*this);
}

PendingCounters::~PendingCounters() {
    m_client.RemoveListener(*this);
}

std::int32_t PendingCounters::Current(const relay::Player& player, std::string_view key) const {
    if (player.actorNumber == m_client.LocalActor()) {
        if (auto it = m_pending.find(key); it != m_pending.end()) {
            return it->second.value;
        }
    }
    auto it = player.props.find(key);
    return it == player.props.end() ? 0 : it->second.Or<std::int32_t>(0);
}

void PendingCounters::Post(const relay::Player& player, std::string_view key, std::int32_t amount) {
    if (!m_client.InRoom() || player.actorNumber != m_client.LocalActor()) {
        engine::Debug::LogWarning("Counter '{}' of {} not posted: only the local player's counters in a room can be",
                                  key, player.ToString());
        return;
    }
    const std::int64_t sum = std::int64_t{Current(player, key)} + amount;
    const auto value = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                                          std::numeric_limits<std::int32_t>::max()));
    if (!m_client.SetPlayerProperties(player.actorNumber, {{std::string(key), relay::Value(value)}})) {
        return;
    }
    Pending& pending = m_pending[std::string(key)];
    pending.value = value;
    ++pending.unconfirmed;
}

void PendingCounters::OnPlayerPropertiesUpdate(const relay::Player& player, const relay::Table& changed) {
    if (player.actorNumber != m_client.LocalActor()) {
        return;
    }
    // Only this client writes its player's table and the relay echoes every write in order, so each change of a
    // key is the echo of one of this client's writes of it.
    for (const auto& entry : changed) {
        auto it = m_pending.find(entry.first);
        if (it != m_pending.end() && --it->second.unconfirmed <= 0) {
            m_pending.erase(it);
        }
    }
}

void PendingCounters::OnPropertiesRefused(std::int32_t targetActor, relay::ErrorCode, const std::string&) {
    // A refused write never echoes: from now on the relay's copy is the one to add to.
    if (targetActor == m_client.LocalActor()) {
        m_pending.clear();
    }
}

}  // namespace game
