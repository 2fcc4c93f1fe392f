/*
 * Formats a player as text and finds or lists a room's players; returned pointers lead into the
 * room's own map, so they last only as long as its entries.
 */
#include "relay/client/Records.h"

#include <fmt/format.h>

namespace relay {

std::string Player::ToString() const {
    return fmt::format("#{:02} '{}'", actorNumber, nickname);
}

const Player* Room::FindPlayer(int32_t actor) const {
    auto it = players.find(actor);
    return it == players.end() ? nullptr : &it->second;
}

std::vector<const Player*> Room::PlayerList() const {
    std::vector<const Player*> out;
    out.reserve(players.size());
    for (const auto& [actor, player] : players) {
        out.push_back(&player);
    }
    return out;
}

}  // namespace relay
