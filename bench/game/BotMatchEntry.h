#pragma once
// The game benchmarks' way into a match: `clients` players signed in on the embedded services, the first making a
// room with bots, the others joining it.
#include <fmt/format.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "NetHarness.h"
#include "engine/core/World.h"
#include "game/core/MatchEntry.h"
#include "game/core/MatchReferences.h"

namespace benchgame {

inline game::MatchReferences* HubOf(engine::World& world) {
    engine::World::Scope scope(world);
    return world.FindObjectOfType<game::MatchReferences>();
}

// False when a client did not get into the room and its map.
inline bool EnterBotMatch(harness::NetHarness& h, std::vector<std::unique_ptr<game::MatchEntry>>& entries, int clients,
                          std::int32_t matchSeconds) {
    game::MatchRoomSettings room;
    room.timeRoom = matchSeconds;
    room.maxScore = 1000;  // the match runs its whole time
    room.withBots = true;
    room.botDifficulty = 1;
    for (int i = 0; i < clients; ++i) {
        const std::string name = fmt::format("Player{}", i);
        engine::World& world = h.AddClient(name);
        if (!h.SignInAndConnect(world, name)) {
            return false;
        }
        relay::RelayClient& relay = harness::NetHarness::Net(world).Relay();
        entries.push_back(std::make_unique<game::MatchEntry>(world, relay));
        const bool entered = i == 0 ? entries.back()->CreateRoom("Bench", room) : entries.back()->JoinRoom("Bench");
        if (!entered || !h.RunUntil([&] { return relay.InRoom() && HubOf(world); }, 10)) {
            return false;
        }
    }
    return true;
}

}  // namespace benchgame
